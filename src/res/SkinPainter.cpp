// The console look: every face is a rounded rectangle of radius 3 with a one-pixel bevel, on the
// near-black page colours, grey captions that turn white on hover and cyan when pressed or checked.

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

#include "res/Fonts.h"
#include "res/LevelDelaySkins.h"
#include "res/NumFieldSkins.h"
#include "res/SkinCatalogue.h"
#include "res/SkinPainter.h"
#include "res/SkinStore.h"
#include "res/SliderSkins.h"
#include "res/UiResources.h"

namespace {

constexpr qreal kRadius = 3.0;

struct FaceColours {
    QColor top, bottom, border, caption;
};

// The accent matters only for Pressed and Checked; the other states have fixed colours, and
// DrawButton adds its own accent handling on top.
FaceColours ColoursFor(SkinState state, const QColor& accent)
{
    using namespace SkinColour;
    switch (state) {
    case SkinState::Normal: return {QColor(0x30, 0x36, 0x3E), QColor(0x24, 0x28, 0x2E), kBorder, kTextGrey};
    case SkinState::Hover: return {QColor(0x3B, 0x43, 0x4D), QColor(0x2D, 0x33, 0x3A), QColor(0x5A, 0x65, 0x72), kText};
    case SkinState::Pressed: return {QColor(0x17, 0x1A, 0x1E), QColor(0x20, 0x24, 0x29), accent, accent};
    // The factors divide the accent's brightness by 3.3 and 4.2: a value of 255 falls to about 77
    // at the top and 61 at the bottom, dark enough for the light caption.
    case SkinState::Checked: return {accent.darker(330), accent.darker(420), accent, kText};
    case SkinState::Disabled:
        return {QColor(0x1E, 0x21, 0x25), QColor(0x1E, 0x21, 0x25), QColor(0x2E, 0x33, 0x3A), QColor(0x5C, 0x63, 0x6D)};
    }
    return {};
}

QString CaptionOf(const SkinRecipe& recipe, bool chinese)
{
    // The English text decides whether there is a caption at all; without it the Chinese one is
    // not looked at.
    if (!recipe.caption.en) return {};
    // A recipe bound to a language ignores the flag; only Any follows it. An English recipe gives
    // English text even when chinese is true.
    const bool cn = recipe.language == SkinLanguage::Chinese || (recipe.language == SkinLanguage::Any && chinese);
    return QString::fromUtf8(recipe.caption.In(cn));
}

void DrawFace(QPainter& p, const QRectF& r, const FaceColours& c, bool sunken)
{
    QPainterPath path;
    // The half-pixel inset puts the one-pixel border on pixel centres, so it stays sharp under
    // antialiasing. On a face 20 wide the path runs from 0.5 to 19.5 and the pen covers 0 to 20.
    path.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, c.top);
    fill.setColorAt(1, c.bottom);
    p.fillPath(path, fill);
    // Bevel: light above, dark below; swapped when pressed in.
    QColor light(255, 255, 255, sunken ? 0 : 28), dark(0, 0, 0, sunken ? 90 : 60);
    // Raised, the top line is faint white (alpha 28) and the bottom one black (60). Sunken, the
    // top line is black (90) and the bottom one has alpha 0, so it doesn't show.
    p.setPen(QPen(sunken ? dark : light, 1));
    // Starts and ends one radius in, clear of the rounded corners, and runs in the pixel row just
    // inside the border.
    p.drawLine(QPointF(r.left() + kRadius, r.top() + 1.5), QPointF(r.right() - kRadius, r.top() + 1.5));
    p.setPen(QPen(sunken ? light : dark, 1));
    p.drawLine(QPointF(r.left() + kRadius, r.bottom() - 1.5), QPointF(r.right() - kRadius, r.bottom() - 1.5));
    p.setPen(QPen(c.border, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// The glyph's box is a square at the left of the caption, or the centre when there is none.
void DrawGlyph(QPainter& p, SkinGlyph glyph, const QRectF& box, const QColor& colour)
{
    p.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF c = box.center();
    // Every glyph is scaled from the box's height, never its width: a box 22 high gives s of about
    // 6.2.
    const qreal s = box.height() * 0.28;
    switch (glyph) {
    case SkinGlyph::None:
    case SkinGlyph::Scale: break;  // a channel's marking, drawn with the channel
    case SkinGlyph::Minimise:
        p.drawLine(QPointF(c.x() - s, c.y() + s * 0.6), QPointF(c.x() + s, c.y() + s * 0.6));
        break;
    case SkinGlyph::Close:
        p.drawLine(QPointF(c.x() - s, c.y() - s), QPointF(c.x() + s, c.y() + s));
        p.drawLine(QPointF(c.x() - s, c.y() + s), QPointF(c.x() + s, c.y() - s));
        break;
    case SkinGlyph::Globe:
        p.drawEllipse(c, s * 1.2, s * 1.2);
        p.drawEllipse(c, s * 0.5, s * 1.2);
        p.drawLine(QPointF(c.x() - s * 1.2, c.y()), QPointF(c.x() + s * 1.2, c.y()));
        break;
    case SkinGlyph::Menu:
        for (int k = -1; k <= 1; ++k)
            p.drawLine(QPointF(c.x() - s, c.y() + k * s * 0.7), QPointF(c.x() + s, c.y() + k * s * 0.7));
        break;
    case SkinGlyph::Link:
        // The two links reach from -1.3 s to 0.2 s and from -0.2 s to 1.3 s, so they overlap by
        // 0.4 s and the pair is centred.
        p.drawRoundedRect(QRectF(c.x() - s * 1.3, c.y() - s * 0.5, s * 1.5, s), s * 0.5, s * 0.5);
        p.drawRoundedRect(QRectF(c.x() - s * 0.2, c.y() - s * 0.5, s * 1.5, s), s * 0.5, s * 0.5);
        break;
    }
}

// Draws a caption in the shape FitCaption picks: one line, stacked words, or turned by a quarter.
// The alignment applies only to the first two; turned text is always centred.
void DrawCaption(QPainter& p, const QRectF& r, const QString& text, const QColor& colour, int height, int alignment)
{
    const QFont font = MakeFont(QStringLiteral("Arial"), height);
    p.setFont(font);
    p.setPen(colour);
    const CaptionFit fit = FitCaption(r.size(), text, font);
    if (fit.shape == CaptionFit::Turned) {
        // Turned text runs along the face's height, so that is the room it is measured against.
        NoteCaptionWidth(font, text, r.height());
        // Read from below, as the captions beside vertical scales are.
        p.save();
        p.translate(r.center());
        p.rotate(-90);
        // The origin is now the face's centre and the axes are turned, so width and height change
        // places: a face of 20 by 80 gives the rectangle (-40, -10, 80, 20).
        p.drawText(QRectF(-r.height() / 2, -r.width() / 2, r.height(), r.width()), Qt::AlignCenter | Qt::TextSingleLine,
                   text);
        // Without this the rotation would apply to whatever is drawn next.
        p.restore();
        return;
    }
    if (fit.shape == CaptionFit::OneLine) return DrawCaptionLine(p, r, text, alignment);
    // Each stacked word is a line of its own and is checked against the full width separately.
    for (const QString& line : fit.lines) NoteCaptionWidth(font, line, r.width());
    p.drawText(r, alignment | Qt::AlignVCenter, fit.lines.join(u'\n'));
}

void DrawButton(QPainter& p, const SkinRecipe& recipe, const QString& caption)
{
    // An invalid accent means the recipe has none of its own.
    const QColor accent = recipe.accent.isValid() ? recipe.accent : SkinColour::kAccent;
    // A button with an accent of its own (close, connected) shows it from hover on.
    FaceColours c = ColoursFor(recipe.state, accent);
    // ColoursFor ignores the accent on hover, so a recipe's own accent is put in here. Recipes
    // without one keep the grey hover face.
    if (recipe.accent.isValid() && recipe.state == SkinState::Hover) {
        c.top = accent.darker(200);
        c.bottom = accent.darker(260);
        c.border = accent;
    }
    const QRectF r(0, 0, recipe.size.width(), recipe.size.height());
    DrawFace(p, r, c, recipe.state == SkinState::Pressed);
    const qreal h = r.height();
    // Used only for a glyph beside a caption: at rest it shows the recipe's own accent while the
    // text stays grey. A glyph standing alone takes the caption colour.
    const QColor ink = recipe.accent.isValid() && recipe.state == SkinState::Normal ? accent : c.caption;
    if (caption.isEmpty()) {
        DrawGlyph(p, recipe.glyph, r, c.caption);
        return;
    }
    // The box spans x = 4 to x = h, and ButtonCaptionBox starts the text at h, so the two never
    // overlap.
    if (recipe.glyph != SkinGlyph::None) DrawGlyph(p, recipe.glyph, QRectF(4, 0, h - 4, h), ink);
    DrawCaption(p, ButtonCaptionBox(recipe), caption, c.caption, ButtonCaptionHeight(recipe), Qt::AlignHCenter);
}

// Draws a sunken box with a label part on the left, 52 pixels wide, and a divider after it. The
// rest is left empty, and the caption goes only into the label. Checked marks the current box by
// turning border, divider and label text to the accent.
void DrawNameBox(QPainter& p, const SkinRecipe& recipe, const QString& caption)
{
    const QRectF r(0, 0, recipe.size.width(), recipe.size.height());
    const bool current = recipe.state == SkinState::Checked;
    FaceColours c{SkinColour::kPageDark, SkinColour::kPageDark, current ? SkinColour::kAccent : SkinColour::kBorder,
                  SkinColour::kTextGrey};
    DrawFace(p, r, c, true);
    const QRectF label(1, 1, 52, r.height() - 2);
    // The left edge moves in by two pixels so that the square fill doesn't cover the rounded
    // corner.
    p.fillRect(label.adjusted(kRadius - 1, 1, 0, -1), SkinColour::kPanel);
    p.setPen(QPen(c.border, 1));
    p.drawLine(QPointF(53.5, 2), QPointF(53.5, r.height() - 2));
    DrawCaption(p, label, caption, current ? SkinColour::kAccent : SkinColour::kTextGrey, 14, Qt::AlignHCenter);
}

void DrawBackground(QPainter& p, const SkinRecipe& recipe)
{
    using namespace SkinColour;
    const QRectF r(0, 0, recipe.size.width(), recipe.size.height());
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, kPage);
    fill.setColorAt(1, kPageDark);
    p.fillRect(r, fill);
    // Title strip with the program's name, and the work area below it.
    const QRectF title(0, 0, r.width(), 36);
    p.fillRect(title, kPanel);
    p.setPen(QPen(kBorder, 1));
    p.drawLine(QPointF(0, 36.5), QPointF(r.width(), 36.5));
    p.fillRect(QRectF(14, 10, 3, 16), kAccent);
    DrawCaption(p, QRectF(24, 0, 300, 36), QString::fromUtf8(g_AppTitle), kText, 20, Qt::AlignLeft);
    QPainterPath work;
    // The subtracted 17 and 53 leave a margin of 8.5 on the left, right and bottom: 44.5 + height
    // - 53 ends at height - 8.5.
    work.addRoundedRect(QRectF(8.5, 44.5, r.width() - 17, r.height() - 53), kRadius, kRadius);
    p.setPen(QPen(kBorder, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(work);
    p.setPen(QPen(kBorder, 1));
    p.setBrush(Qt::NoBrush);
    // The outer frame comes last, as the title strip's fill would otherwise cover its top edge.
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

// Draws no face: apart from the accent bar and the text, the image stays transparent and shows
// what lies below it.
void DrawPicture(QPainter& p, const SkinRecipe& recipe, const QString& caption)
{
    const QRectF r(0, 0, recipe.size.width(), recipe.size.height());
    p.fillRect(QRectF(0, 6, 3, r.height() - 12), SkinColour::kAccent);
    DrawCaption(p, r.adjusted(10, 0, 0, 0), caption, SkinColour::kText, 20, Qt::AlignLeft);
}

// A panel face with its caption in a title strip across the top.
void DrawPanel(QPainter& p, const SkinRecipe& recipe, const QString& caption)
{
    using namespace SkinColour;
    const QRectF r(0, 0, recipe.size.width(), recipe.size.height());
    QPainterPath face;
    face.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    p.fillPath(face, kPanel);
    QPainterPath title;
    // The strip is drawn whether or not there is a caption, so a panel without one still has an
    // empty title bar.
    title.addRoundedRect(QRectF(1, 1, r.width() - 2, 21), kRadius - 1, kRadius - 1);
    p.fillPath(title, kPage);
    p.setPen(QPen(kBorder, 1));
    p.drawLine(QPointF(1, 21.5), QPointF(r.width() - 1, 21.5));
    p.fillRect(QRectF(7, 6, 3, 10), kAccent);
    DrawCaption(p, QRectF(15, 1, r.width() - 20, 20), caption, kTextGrey, 15, Qt::AlignLeft);
    p.setPen(QPen(kBorder, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(face);
}

// A round switch: a ring, lit on hover, with the accent's dot when pressed in (selected).
void DrawRadio(QPainter& p, const SkinRecipe& recipe)
{
    const QRectF r(0, 0, recipe.size.width(), recipe.size.height());
    const QPointF c = r.center();
    // The margin of one pixel leaves room for the outer half of the 1.2 pen. A 14 by 14 face gives
    // a ring of radius 6.
    const qreal ring = std::min(r.width(), r.height()) / 2 - 1;
    const FaceColours colours = ColoursFor(recipe.state, SkinColour::kAccent);
    p.setPen(QPen(colours.border, 1.2));
    p.setBrush(recipe.state == SkinState::Hover ? colours.top : SkinColour::kPageDark);
    p.drawEllipse(c, ring, ring);
    // Pressed is the only state that draws the dot; Checked would change just the ring's colour.
    if (recipe.state == SkinState::Pressed) {
        p.setPen(Qt::NoPen);
        p.setBrush(SkinColour::kAccent);
        p.drawEllipse(c, ring * 0.5, ring * 0.5);
    }
}

void DrawEmblem(QPainter& p, const SkinRecipe& recipe)
{
    using namespace SkinColour;
    const QRectF r(0, 0, recipe.size.width(), recipe.size.height());
    DrawFace(p, r, {kPanel, kPageDark, kBorder, kText}, false);
    // Seven equaliser bars over a baseline, the middle ones highest.
    const qreal base = r.height() * 0.62, width = r.width() / 11.0;
    const qreal heights[] = {0.30, 0.48, 0.66, 0.80, 0.62, 0.44, 0.26};
    for (int k = 0; k < 7; ++k) {
        const qreal h = heights[k] * r.height() * 0.5;
        p.fillRect(QRectF(width * (1.5 + k * 1.2), base - h, width * 0.8, h), k == 3 ? kText : kAccent);
    }
    p.fillRect(QRectF(width, base + 2, r.width() - 2 * width, 1), kBorder);
    // The name takes the space under the baseline and ends four pixels above the bottom edge.
    DrawCaption(p, QRectF(0, base + 4, r.width(), r.height() - base - 8), QString::fromUtf8(g_AppTitle), kText, 22,
                Qt::AlignHCenter);
}

// A sunken field with a triangle in a box on the right; the button draws its text over the rest.
void DrawDropField(QPainter& p, const SkinRecipe& recipe)
{
    using namespace SkinColour;
    const QRectF r(0, 0, recipe.size.width(), recipe.size.height());
    const bool hover = recipe.state == SkinState::Hover, disabled = recipe.state == SkinState::Disabled;
    // Hover is tested first, then disabled; the triangle's colour below follows the same order.
    const QColor border = hover ? kAccent : disabled ? QColor(0x2E, 0x33, 0x3A) : kBorder;
    DrawFace(p, r, {kPageDark, disabled ? kPageDark : kPage, border, kTextGrey}, true);
    // A narrow list (a shelf slope in a Q field's place) keeps a narrower arrow box.
    const qreal box = r.width() < 48 ? 10 : 14;
    p.setPen(QPen(border, 1));
    p.drawLine(QPointF(r.width() - box + 0.5, 3), QPointF(r.width() - box + 0.5, r.height() - 3));
    const QPointF c(r.width() - box / 2, r.height() / 2 + 1);
    const qreal s = 3.5;
    // Points down, 7 wide and 4.2 high, whatever the size of the field.
    const QPointF triangle[] = {{c.x() - s, c.y() - s * 0.6}, {c.x() + s, c.y() - s * 0.6}, {c.x(), c.y() + s * 0.6}};
    p.setPen(Qt::NoPen);
    p.setBrush(hover ? kAccent : disabled ? QColor(0x5C, 0x63, 0x6D) : kTextGrey);
    p.drawPolygon(triangle, 3);
}

// A small key with a round lamp: dark when off, the accent's glow when on; lighter under the mouse.
void DrawLamp(QPainter& p, const SkinRecipe& recipe)
{
    using namespace SkinColour;
    const QRectF r(0, 0, recipe.size.width(), recipe.size.height());
    // The four states stand for two switches: Normal is off, Hover off under the mouse, Checked
    // on, and Pressed on under the mouse.
    const bool lit = recipe.state == SkinState::Checked || recipe.state == SkinState::Pressed;
    const bool hover = recipe.state == SkinState::Hover || recipe.state == SkinState::Pressed;
    // Asks only for the Hover or Normal colours, so the key itself stays grey when lit; just the
    // border and the lamp change.
    FaceColours c = ColoursFor(hover ? SkinState::Hover : SkinState::Normal, kAccent);
    if (lit) c.border = hover ? kText : kAccent;
    DrawFace(p, r, c, false);
    const QPointF centre = r.center();
    const qreal ring = r.height() * 0.26;
    if (lit) {
        // The glow fades out at twice the lamp's radius and is painted before the lamp, which
        // would otherwise be tinted by it.
        QRadialGradient glow(centre, ring * 2);
        glow.setColorAt(0, QColor(kAccent.red(), kAccent.green(), kAccent.blue(), hover ? 150 : 110));
        glow.setColorAt(1, Qt::transparent);
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(centre, ring * 2, ring * 2);
    }
    p.setPen(QPen(lit ? kText : hover ? kTextGrey : kBorder, 1));
    p.setBrush(lit ? kAccent : kPageDark);
    p.drawEllipse(centre, ring, ring);
}

}  // namespace

CaptionFit FitCaption(const QSizeF& box, const QString& text, const QFont& font)
{
    const QFontMetricsF metrics(font);
    const auto fits = [&](const QStringList& lines, qreal width, qreal height) {
        qreal widest = 0;
        for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
        return widest <= width && metrics.height() * lines.size() <= height;
    };
    // Only a face taller than it is wide changes shape; every other caption keeps its one line.
    const QStringList one{text};
    // A face that is not taller than wide leaves here even when its text is too wide, so OneLine
    // doesn't promise a fit.
    if (fits(one, box.width(), box.height()) || box.height() <= box.width()) return {CaptionFit::OneLine, one};
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    if (words.size() > 1 && fits(words, box.width(), box.height())) return {CaptionFit::Stacked, words};
    if (fits(one, box.height(), box.width())) return {CaptionFit::Turned, one};
    // Nothing fits, so the caption stays on one line and runs over; OverflowingCaptions is the way
    // to find such faces.
    return {CaptionFit::OneLine, one};
}

// Finds overflows by really drawing the face and throwing the image away, so the check uses the
// same fonts and boxes as the screen. An unknown id draws nothing and gives an empty list.
std::vector<CaptionOverflow> OverflowingCaptions(int id, bool chinese)
{
    std::vector<CaptionOverflow> found;
    NoteCaptionOverflows(&found);
    RecipeSkinSource().Draw(id, chinese);
    // Ends the collection before returning, because the list handed over above is a local
    // variable.
    NoteCaptionOverflows(nullptr);
    return found;
}

// Gives the room for a button's text; DrawButton draws into this same box.
QRectF ButtonCaptionBox(const SkinRecipe& recipe)
{
    const QRectF r(0, 0, recipe.size.width(), recipe.size.height());
    // Narrow faces keep less of their width free, so that a short word still fits.
    const qreal pad = std::clamp(r.width() / 10, 1.0, 6.0);
    QRectF text = r.adjusted(pad, 0, -pad, 0);
    // The glyph's square replaces the left padding, the right one stays: a face of 72 by 22 has
    // its text from 22 to 66.
    if (recipe.glyph != SkinGlyph::None) text.setLeft(r.height());
    return text;
}

int ButtonCaptionHeight(const SkinRecipe& recipe)
{
    // Small faces take the fields' size of text, tiny ones two pixels less than their height.
    const int h = recipe.size.height();
    // A height of 30 gives 16, 22 gives 15, 16 gives 13 and 14 gives 12.
    return h >= 30 ? 16 : h >= 20 ? 15 : std::min(13, h - 2);
}

// Looks the recipe up, prepares a transparent image of its size and lets one painter fill it. An
// unknown id gives a null image.
QImage RecipeSkinSource::Draw(int id, bool chinese)
{
    const SkinRecipe* recipe = FindSkinRecipe(id);
    if (!recipe) return {};
    QImage image(recipe->size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the corners outside a rounded face are never
    // painted, so they must be cleared first.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QString caption = CaptionOf(*recipe, chinese);
    // A recipe with a paint function of its own is drawn by that alone; its kind is then ignored.
    if (recipe->paint) {
        recipe->paint(p, *recipe, caption);
        return image;
    }
    switch (recipe->kind) {
    case SkinKind::Background: DrawBackground(p, *recipe); break;
    case SkinKind::Button: DrawButton(p, *recipe, caption); break;
    case SkinKind::NameBox: DrawNameBox(p, *recipe, caption); break;
    case SkinKind::Picture: DrawPicture(p, *recipe, caption); break;
    case SkinKind::Panel: DrawPanel(p, *recipe, caption); break;
    case SkinKind::Radio: DrawRadio(p, *recipe); break;
    case SkinKind::Emblem: DrawEmblem(p, *recipe); break;
    case SkinKind::DropField: DrawDropField(p, *recipe); break;
    case SkinKind::Lamp: DrawLamp(p, *recipe); break;
    case SkinKind::StepBar: DrawStepBar(p, *recipe); break;
    case SkinKind::SliderChannel:
    case SkinKind::SliderThumb: DrawSliderSkin(p, *recipe); break;
    // The language comes from the recipe and not from the chinese argument, so each such page is
    // tied to one language.
    case SkinKind::LevelDelayPage: DrawLevelDelayPage(p, *recipe, recipe->language == SkinLanguage::Chinese); break;
    }
    return image;
}

// Answers from the recipe without drawing; an unknown id gives an invalid QSize.
QSize RecipeSkinSource::SizeOf(int id) const
{
    const SkinRecipe* recipe = FindSkinRecipe(id);
    return recipe ? recipe->size : QSize();
}

// True only for a known id that is bound to no language and has a caption, since only then does
// CaptionOf look at the language flag.
bool RecipeSkinSource::DependsOnLanguage(int id) const
{
    const SkinRecipe* recipe = FindSkinRecipe(id);
    return recipe && recipe->language == SkinLanguage::Any && recipe->caption.en;
}
