/*
 * Lists the image recipes of the input page and its input selector, and holds the painters for
 * their two backgrounds. InputPageSkins appends rows for the ids of InputPageFaces; most describe
 * a standard face by kind, state, caption and glyph, while the background rows also carry a paint
 * function. That function later receives the painter and the row itself, so size and language
 * reach it through the recipe. Captions are matched to ids by position in several parallel tables,
 * which have to be kept in the same order.
 */
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <tuple>

#include "res/CaptionLine.h"
#include "res/Fonts.h"
#include "res/InputPageFaces.h"
#include "res/OutputPageFaces.h"
#include "res/SkinRecipes.h"
#include "res/UiResources.h"

namespace {

using namespace InputPageFaces;

const QColor kFlagAmber{0xF2, 0xA9, 0x3B};  // an input the device chose itself
const SkinLanguage kEn = SkinLanguage::English, kCn = SkinLanguage::Chinese;

// The index is the input number that is added to the id bases such as kInputNormalEn, so the order
// is fixed by the ids.
const TextPair kInputNames[kInputCount] = {{"S/PDIF", "数字"}, {"Hi.Level", "高电平"}, {"Phone", "蓝牙"},
                                           {"AUX1", "AUX1"},   {"AUX2", "AUX2"},       {"AUX3", "AUX3"}};
// The index is the source number: the first six are the inputs in the order of kInputNames, and 6
// is OFF.
const TextPair kSourceNames[kSourceCount] = {{"S/PDIF", "数字"}, {"Hi.Level", "高电平"}, {"Phone", "蓝牙"},
                                             {"AUX1", "AUX1"},   {"AUX2", "AUX2"},       {"AUX3", "AUX3"},
                                             {"OFF", "关闭"}};

struct Group {
    QRectF rect;
    TextPair caption;
};
// The frames share one column and are stacked 8 pixels apart: the first ends at 8 + 212 = 220 and
// the second starts at 228.
const Group kGroups[] = {
    {{8, 8, 196, 212}, {"Source", "音源选择"}},
    {{8, 228, 196, 66}, {"Mix", "混音"}},
    {{8, 302, 196, 98}, {"High-level mode", "高电平模式"}},
    {{8, 408, 196, 130}, {"AUX low-level mode", "AUX 低电平模式"}},
};
const TextPair kRowCaptions[] = {{"Band", "段"}, {"Freq", "频率"}, {"Q", "Q值"}, {"Gain", "增益"}, {"Bypass", "直通"}};
// Goes in step with kRowCaptions, as PaintPage walks both with one index. The jump from 294 to 400
// leaves the height between the Gain and Bypass captions free.
const int kRowTops[] = {238, 258, 276, 294, 400};
const TextPair kSelectorTitle{"Input panel", "输入面板"};

// Any language other than Chinese, SkinLanguage::Any included, gets the English text.
QString Caption(const TextPair& text, const SkinRecipe& recipe)
{
    return QString::fromUtf8(recipe.language == kCn ? text.cn : text.en);
}

// The font has to be set before DrawCaptionLine, which measures the text with the painter's font.
// Font and pen stay changed afterwards, so callers set their own pen before drawing more outlines.
void Text(QPainter& p, const QRectF& r, const QString& text, const QColor& colour, int height, int alignment)
{
    p.setFont(MakeFont(QStringLiteral("Arial"), height));
    p.setPen(colour);
    DrawCaptionLine(p, r, text, alignment);
}

void Frame(QPainter& p, const QRectF& r, const QString& caption)
{
    using namespace SkinColour;
    // The half-pixel inset centres the 1-pixel pen inside a pixel: an edge at 8 is stroked along
    // 8.5 and covers 8 to 9, not two half-covered pixels.
    QPainterPath face;
    face.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.fillPath(face, kPanel);
    p.setPen(QPen(kBorder, 1));
    p.drawPath(face);
    p.fillRect(QRectF(r.left() + 7, r.top() + 7, 3, 10), kAccent);
    // The text starts 15 pixels in and its room is 20 less than the frame, so 5 pixels stay free
    // on the right; a 196-wide frame leaves 176.
    Text(p, QRectF(r.left() + 15, r.top() + 2, r.width() - 20, 20), caption, kTextGrey, 14, Qt::AlignLeft);
}

// The page: four framed groups in the left column, the band area with its row captions and a
// light chip behind each band number (the numbers are black), and the selector's place.
void PaintPage(QPainter& p, const SkinRecipe& recipe, const QString&)
{
    using namespace SkinColour;
    const QRectF r(0, 0, recipe.size.width(), recipe.size.height());
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, kPage);
    fill.setColorAt(1, kPageDark);
    p.fillRect(r, fill);
    for (const Group& g : kGroups) Frame(p, g.rect, Caption(g.caption, recipe));

    // Ends at 208 + 968 = 1176, which keeps the 8-pixel margin to the right edge of the 1184-wide
    // page.
    const QRectF bands(208, 234, 968, 188);
    QPainterPath area;
    area.addRoundedRect(bands.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.fillPath(area, kPanel);
    p.setPen(QPen(kBorder, 1));
    p.drawPath(area);
    // The Bypass row is 18 high, the height of kBypassLamp, so its centred caption lines up with a
    // lamp placed at the same top.
    for (int row = 0; row < 5; ++row)
        Text(p, QRectF(212, kRowTops[row], 50, row == 4 ? 18 : 16), Caption(kRowCaptions[row], recipe), kTextGrey, 13,
             Qt::AlignLeft);
    // Columns are 58 pixels apart and the chip sits 8 into its column: the first starts at 274,
    // the last at 266 + 14 * 58 + 8 = 1086 and ends at 1114, inside the band area.
    for (int b = 0; b < 15; ++b) {
        QPainterPath chip;
        chip.addRoundedRect(QRectF(266 + b * 58 + 8, 238, 28, 16), 3, 3);
        p.fillPath(chip, kTextGrey);
    }
}

// The selector: the device's input panel, its connectors drawn by the selector's buttons.
void PaintSelector(QPainter& p, const SkinRecipe& recipe, const QString& title)
{
    using namespace SkinColour;
    const QRectF r(0, 0, recipe.size.width(), recipe.size.height());
    QPainterPath face;
    face.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, kPanel);
    fill.setColorAt(1, kPageDark);
    // Filling the rounded path instead of the whole rectangle leaves the pixels outside the
    // corners untouched.
    p.fillPath(face, fill);
    p.setPen(QPen(kBorder, 1));
    p.drawPath(face);
    // The title comes in as an argument, unlike the page's texts, which PaintPage picks itself by
    // the recipe's language.
    Text(p, QRectF(14, 4, 300, 22), title, kTextGrey, 14, Qt::AlignLeft);
    // An odd k is on the right and k below 2 at the top, so 0 to 3 run top left, top right, bottom
    // left, bottom right.
    for (int k = 0; k < 4; ++k) {  // screw heads
        const QPointF at(k % 2 ? r.width() - 10 : 10, k < 2 ? 10 : r.height() - 10);
        p.setBrush(kBorder);
        p.setPen(Qt::NoPen);
        p.drawEllipse(at, 3, 3);
    }
}

// The ids must come in the order normal, hover, pressed. An accent left out is passed on as an
// invalid QColor.
void AddThree(std::vector<SkinRecipe>& rows, const unsigned* ids, QSize size, SkinLanguage language, TextPair caption,
              QColor accent = {})
{
    AddFaces(rows, SkinKind::Button, {int(ids[0]), int(ids[1]), int(ids[2])}, size, language, caption, SkinGlyph::None,
             accent);
}

// A switch's two disabled faces (check off, on); its enabled faces are the output page's, which
// has the same switches (res/OutputPageSkins.cpp).
void AddDisabledSwitch(std::vector<SkinRecipe>& rows, const SwitchFaces& f, SkinLanguage language, TextPair off,
                       TextPair on)
{
    // Both rows have the state Disabled, so the check is told by the caption alone.
    rows.push_back({int(f.disabled[0]),
                    OutputPageFaces::kEqCommand,
                    SkinKind::Button,
                    SkinState::Disabled,
                    language,
                    off,
                    SkinGlyph::None,
                    {}});
    rows.push_back({int(f.disabled[1]),
                    OutputPageFaces::kEqCommand,
                    SkinKind::Button,
                    SkinState::Disabled,
                    language,
                    on,
                    SkinGlyph::None,
                    {}});
}

}  // namespace

std::vector<SkinRecipe> InputPageSkins()
{
    std::vector<SkinRecipe> rows;
    const QSize page{1184, 616}, wide{172, 26};
    // Both language backgrounds use the same painter; the language in the row decides which
    // captions it writes.
    rows.push_back({kBackgroundEn,
                    page,
                    SkinKind::Background,
                    SkinState::Normal,
                    kEn,
                    kNoCaption,
                    SkinGlyph::None,
                    {},
                    PaintPage});
    rows.push_back({kBackgroundCn,
                    page,
                    SkinKind::Background,
                    SkinState::Normal,
                    kCn,
                    kNoCaption,
                    SkinGlyph::None,
                    {},
                    PaintPage});

    const TextPair reset{"Reset EQ", "重置均衡"}, bypass{"All Bypass", "全部旁通"}, peq{"PEQ", "参量均衡"},
        geq{"GEQ", "图示均衡"};
    // Reset and bypass pass one text twice, so their off and on ids get the same picture. The EQ
    // mode differs: in English 749 reads PEQ and 751 reads GEQ.
    AddDisabledSwitch(rows, kReset.en, kEn, reset, reset);
    AddDisabledSwitch(rows, kReset.cn, kCn, reset, reset);
    AddDisabledSwitch(rows, kBypassAll.en, kEn, bypass, bypass);
    AddDisabledSwitch(rows, kBypassAll.cn, kCn, bypass, bypass);
    AddDisabledSwitch(rows, kEqMode.en, kEn, peq, geq);
    AddDisabledSwitch(rows, kEqMode.cn, kCn, peq, geq);

    const TextPair modes[3] = {{"2 CH x 3", "2CH x 3"}, {"4 CH + 2 CH", "4CH + 2CH"}, {"6 CH", "6CH"}};
    for (int m = 0; m < 3; ++m) {
        AddThree(rows, kInputModeFaces[m].en, wide, kEn, modes[m]);
        AddThree(rows, kInputModeFaces[m].cn, wide, kCn, modes[m]);
    }
    const TextPair highLevel[2] = {{"Full range", "全频"}, {"2-way", "二分频"}};
    for (int m = 0; m < 2; ++m) {
        AddThree(rows, kHighLevelMode[m].en, wide, kEn, highLevel[m]);
        AddThree(rows, kHighLevelMode[m].cn, wide, kCn, highLevel[m]);
    }
    // The id blocks are ten apart, so there is room for ten inputs at most; input 5 gives 8105,
    // 8115, 8125 and, for the flag, 8215.
    for (unsigned i = 0; i < kInputCount; ++i) {
        const TextPair& name = kInputNames[i];
        const unsigned en[3] = {kInputNormalEn + i, kInputHoverEn + i, kInputPressedEn + i};
        const unsigned cn[3] = {kInputNormalCn + i, kInputHoverCn + i, kInputPressedCn + i};
        AddThree(rows, en, wide, kEn, name);
        AddThree(rows, cn, wide, kCn, name);
        // Added by hand because it is a single face: it takes the Pressed state like the third
        // face above, with amber as its accent to set it apart.
        rows.push_back({int(kInputFlagEn + i), wide, SkinKind::Button, SkinState::Pressed, kEn, name, SkinGlyph::None,
                        kFlagAmber});
        rows.push_back({int(kInputFlagCn + i), wide, SkinKind::Button, SkinState::Pressed, kCn, name, SkinGlyph::None,
                        kFlagAmber});
    }
    const TextPair mix{"Mix: ", "混音："};
    for (unsigned s = 0; s < kSourceCount; ++s) {
        const TextPair& name = kSourceNames[s];
        // Two ids are given, normal and hover, as the hover face also serves for pressed. Source
        // 6, OFF, gets 3126 and 3136.
        AddButtonFaces(rows, {int(kSourceNormalEn + s), int(kSourceHoverEn + s)}, wide, kEn, name, SkinGlyph::Menu);
        AddButtonFaces(rows, {int(kSourceNormalCn + s), int(kSourceHoverCn + s)}, wide, kCn, name, SkinGlyph::Menu);
    }
    AddButtonFaces(rows, {int(kSourceButtonStart), int(kSourceButtonStartHover)}, wide, SkinLanguage::Any, mix,
                   SkinGlyph::Menu);
    // Band sliders: the first column's channel carries the scale; the graphic equaliser's are taller.
    const SkinKind channel = SkinKind::SliderChannel, thumb = SkinKind::SliderThumb;
    const SkinLanguage any = SkinLanguage::Any;
    const QSize peqChannel{18, 82}, geqChannel{18, 120}, cap{14, 8};
    // The first row names std::tuple and so fixes the element type; the braced rows after it must
    // convert to the same three types.
    for (const auto& [id, size, glyph] : {std::tuple{620, geqChannel, SkinGlyph::None},
                                          {621, geqChannel, SkinGlyph::Scale},
                                          {622, geqChannel, SkinGlyph::None},
                                          {623, peqChannel, SkinGlyph::None},
                                          {624, peqChannel, SkinGlyph::Scale},
                                          {625, peqChannel, SkinGlyph::None}})
        rows.push_back({id, size, channel, SkinState::Normal, any, kNoCaption, glyph, {}});
    rows.push_back({int(kThumb), cap, thumb, SkinState::Normal, any, kNoCaption, SkinGlyph::None, {}});
    rows.push_back({int(kThumbActive), cap, thumb, SkinState::Pressed, any, kNoCaption, SkinGlyph::None, {}});
    rows.push_back({int(kThumbDisabled), cap, thumb, SkinState::Disabled, any, kNoCaption, SkinGlyph::None, {}});

    rows.push_back({kSelectorBackground,
                    kSelectorSize,
                    SkinKind::Background,
                    SkinState::Normal,
                    SkinLanguage::Any,
                    kSelectorTitle,
                    SkinGlyph::None,
                    {},
                    PaintSelector});
    // Matched to kSelectorButtons by position, not by id: a button added, removed or moved there
    // needs the same change here.
    const TextPair selectorNames[] = {{"S/PDIF", "数字"},       {"Hi.Level", "高电平"}, {"Phone", "蓝牙"},
                                      {"AUX1", "AUX1"},         {"AUX2", "AUX2"},       {"AUX3", "AUX3"},
                                      {"AUX1 4CH", "AUX1 4CH"}, {"AUX2", "AUX2"},       {"AUX1 6CH", "AUX1 6CH"},
                                      {"AUX3", "AUX3"},         {"AUX2", "AUX2"}};
    int k = 0;
    for (const SelectorButton& b : kSelectorButtons) {
        // The size comes from the selector's layout, so picture and control agree: 2704 is drawn
        // at 150 x 110, 2710 at 190 x 90. An id without a place there would get an empty size.
        const QSize size = FindControlRect(kSelectorLayout, b.id).size();
        // A first id of 0 means the button has no images, as for 2712 and 2714; without the test,
        // rows with id 0 would be added.
        if (b.en[0]) AddThree(rows, b.en, size, kEn, selectorNames[k]);
        if (b.cn[0]) AddThree(rows, b.cn, size, kCn, selectorNames[k]);
        // Counts skipped buttons too, or the names after them would shift.
        ++k;
    }
    return rows;
}
