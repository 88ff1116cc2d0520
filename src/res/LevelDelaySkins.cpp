/*
 * Lists the images of the level and delay page as recipe rows and paints the page's background.
 * LevelDelaySkins() only fills the list, through Add, AddToggle and AddFaces; nothing is painted
 * then. DrawLevelDelayPage paints a background row, in the language its caller passes, from the
 * helpers Panel, Car and Caption. Both halves take ids and the page grid from LevelDelayFaces, so
 * the art lines up with controls placed by the same constants. The helpers leave their pen and
 * brush set on the painter, so the order of the drawing steps matters.
 */
#include "res/LevelDelaySkins.h"

#include <QPainter>
#include <QPainterPath>

#include "model/ProgramResources.h"
#include "res/CaptionLine.h"
#include "res/Fonts.h"
#include "res/LevelDelayFaces.h"
#include "res/SkinRecipes.h"
#include "res/UiResources.h"

namespace {

using namespace LevelDelayFaces;

const QColor kDeviceChosen{0xF2, 0xA5, 0x3A};  // an input the device chose itself

// Indexed by input: entry i captions the ids base + i in all eight series of input faces, so a
// changed order would put names on the wrong buttons.
constexpr TextPair kInputNames[6] = {{"S/PDIF", "数字"}, {"Hi.Level", "高电平"}, {"Phone", "蓝牙"},
                                     {"AUX1", "AUX1"},   {"AUX2", "AUX2"},       {"AUX3", "AUX3"}};

// Short names of speaker types 0..24, as the output columns show them.
constexpr TextPair kTypeLabels[25] = {
    {"None", "无"},         {"FL Tw", "左前高"},    {"FL Mid", "左前中"},   {"FL Wf", "左前低"},
    {"FL M-T", "左前中高"}, {"FL M-W", "左前中低"}, {"FL Full", "左前全"},  {"FR Tw", "右前高"},
    {"FR Mid", "右前中"},   {"FR Wf", "右前低"},    {"FR M-T", "右前中高"}, {"FR M-W", "右前中低"},
    {"FR Full", "右前全"},  {"RL Tw", "左后高"},    {"RL Wf", "左后低"},    {"RL Full", "左后全"},
    {"RR Tw", "右后高"},    {"RR Wf", "右后低"},    {"RR Full", "右后全"},  {"C Tw", "中置高"},
    {"C Wf", "中置低"},     {"C Full", "中置全"},   {"Sub L", "左超低"},    {"Sub R", "右超低"},
    {"Sub", "超低"},
};

constexpr TextPair kUnits[3] = {{"ms", "毫秒"}, {"cm", "厘米"}, {"inch", "英寸"}};
constexpr TextPair kOn{"On", "开"};

// Appends one row with no glyph. A row that needs one is either pushed directly, as the connectors
// are, or has its glyph set right after the call.
void Add(std::vector<SkinRecipe>& rows, int id, QSize size, SkinKind kind, SkinState state, SkinLanguage language,
         TextPair caption = kNoCaption, QColor accent = {})
{
    rows.push_back({id, size, kind, state, language, caption, SkinGlyph::None, accent});
}

// Six ids from first: three unchecked faces, then three checked ones.
void AddToggle(std::vector<SkinRecipe>& rows, int first, QSize size, SkinKind kind, SkinLanguage language, TextPair off,
               TextPair on)
{
    // By offset from first. The checked hover face has the same state as the checked normal one.
    // From 4890, ids 4893 and 4894 come out Checked and 4895 Pressed, the state 4892 has too;
    // those two can differ only in caption.
    const SkinState states[6] = {SkinState::Normal,  SkinState::Hover,   SkinState::Pressed,
                                 SkinState::Checked, SkinState::Checked, SkinState::Pressed};
    for (int k = 0; k < 6; ++k) Add(rows, first + k, size, kind, states[k], language, k < 3 ? off : on);
}

struct Texts {
    TextPair logo{"Level & Delay", "电平与延时"};
    TextPair master{"Master", "总音量"};
    TextPair input{"Input", "输入"};
    TextPair delay{"Set Output Delay", "输出延时设置"};
    TextPair output{"Output", "输出"};
    TextPair level{"Level", "电平"};
    TextPair on{"On", "开关"};
    TextPair polarity{"Phase", "相位"};
    TextPair type{"Type", "类型"};
    TextPair signal{"Signal", "信号"};
    TextPair front{"FRONT", "前"};
    TextPair rear{"REAR", "后"};
};

void Caption(QPainter& p, const QRectF& r, const TextPair& text, bool chinese, int height, const QColor& colour,
             int alignment = Qt::AlignHCenter)
{
    p.setFont(MakeFont(QStringLiteral("Arial"), height));
    p.setPen(colour);
    DrawCaptionLine(p, r, QString::fromUtf8(text.In(chinese)), alignment);
}

void Panel(QPainter& p, const QRect& area, const TextPair& caption, bool chinese)
{
    using namespace SkinColour;
    // Half a pixel in, so that a one pixel outline falls on whole pixels: the master panel, at x
    // 296 and 90 wide, is outlined from 296.5 to 385.5.
    const QRectF r = QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath face;
    face.addRoundedRect(r, 3, 3);
    p.fillPath(face, kPanel);
    // The title strip leaves the outermost pixel to the outline. The rule below it ends at
    // QRect::right(), which is x + width - 1, so on the master panel strip and rule both stop at x
    // 385.
    p.fillRect(QRectF(area.x() + 1, area.y() + 1, area.width() - 2, 21), kPage);
    p.setPen(QPen(kBorder, 1));
    p.drawLine(QPointF(area.x() + 1, area.y() + 22.5), QPointF(area.right(), area.y() + 22.5));
    p.fillRect(QRectF(area.x() + 7, area.y() + 6, 3, 11), kAccent);
    Caption(p, QRectF(area.x() + 15, area.y() + 1, area.width() - 20, 21), caption, chinese, 15, kTextGrey,
            Qt::AlignLeft);
    p.setBrush(Qt::NoBrush);
    p.drawPath(face);
}

// The car from above, its nose at the top: body, wheels, windscreen, seats and rear window, below
// the centre's controls.
void Car(QPainter& p, const Texts& t, bool chinese)
{
    using namespace SkinColour;
    const QRectF body(kCarBody);
    p.setPen(QPen(kBorder.lighter(125), 1.2));
    p.setBrush(kPage);
    // The wheels go first so that the body covers their inner 3 pixels: a left wheel spans 161 to
    // 169 and the body starts at 166, which leaves 5 showing.
    for (qreal y : {body.top() + 40, body.bottom() - 80})
        for (qreal x : {body.left() - 5, body.right() - 3}) p.drawRoundedRect(QRectF(x, y, 8, 30), 3, 3);
    p.setBrush(QColor(0x2C, 0x32, 0x39));
    p.drawRoundedRect(body, 24, 30);
    p.setBrush(kPageDark);
    const QRectF windscreen(body.left() + 8, body.top() + 114, body.width() - 16, 20);
    const QRectF rearWindow(body.left() + 10, body.bottom() - 38, body.width() - 20, 18);
    p.drawRoundedRect(windscreen, 6, 6);
    p.drawRoundedRect(rearWindow, 6, 6);
    p.setBrush(QColor(0x34, 0x3B, 0x44));
    // Two rows of two seats, 10 in from the sides: (68 - 20 - 8) / 2 makes them 20 wide, at x 176
    // and 204. The rows run from y 400 to 436 and from 444 to 480, between the windscreen's end at
    // 392 and the rear window's start at 490.
    const qreal gap = 8, seatW = (body.width() - 20 - gap) / 2, seatH = 36;
    for (qreal y : {body.top() + 142, body.top() + 186})
        for (qreal x : {body.left() + 10, body.left() + 10 + seatW + gap})
            p.drawRoundedRect(QRectF(x, y, seatW, seatH), 5, 5);
    Caption(p, windscreen, t.front, chinese, 12, kTextGrey);
    Caption(p, rearWindow, t.rear, chinese, 12, kTextGrey);
}

}  // namespace

std::vector<SkinRecipe> LevelDelaySkins()
{
    std::vector<SkinRecipe> rows;
    const SkinLanguage en = SkinLanguage::English, cn = SkinLanguage::Chinese, any = SkinLanguage::Any;
    const SkinKind button = SkinKind::Button;

    Add(rows, kBackgroundEn, kPageSize, SkinKind::LevelDelayPage, SkinState::Normal, en);
    Add(rows, kBackgroundCn, kPageSize, SkinKind::LevelDelayPage, SkinState::Normal, cn);
    rows.push_back({kConnectors, kConnectorsSize, button, SkinState::Checked, any, kNoCaption, SkinGlyph::Link, {}});

    // The speaker places, their link toggles and the outputs' on and polarity faces are the
    // output page's images (OutputPageSkins.cpp).
    for (int i = 0; i < 6; ++i) {
        const QSize size = i == 5 ? kWideInputButtonSize : kInputButtonSize;
        const struct {
            SkinLanguage language;
            int normal, hover, checked, device;
        } sets[2] = {{en, kInputEn, kInputHoverEn, kInputCheckedEn, kInputDeviceEn},
                     {cn, kInputCn, kInputHoverCn, kInputCheckedCn, kInputDeviceCn}};
        for (const auto& set : sets) {
            Add(rows, set.normal + i, size, button, SkinState::Normal, set.language, kInputNames[i]);
            Add(rows, set.hover + i, size, button, SkinState::Hover, set.language, kInputNames[i]);
            Add(rows, set.checked + i, size, button, SkinState::Checked, set.language, kInputNames[i]);
            // Same state as the row before; the accent alone sets it apart. For input 5 the
            // English pass adds 4815, 4825, 4835 and 4845, in the wider size.
            Add(rows, set.device + i, size, button, SkinState::Checked, set.language, kInputNames[i], kDeviceChosen);
        }
    }
    AddToggle(rows, kMasterOnEn, kMasterOnSize, button, en, kOn, kOn);
    AddToggle(rows, kMasterOnCn, kMasterOnSize, button, cn, kOn, kOn);

    // The ids run 4200..4224 and 4230..4254, so the English labels end before the Chinese ones
    // begin. Type 0 in English gives the row that kNoSpeaker also names.
    for (int type = 0; type < 25; ++type) {
        Add(rows, int(kTypeLabelEn) + type, kColumnButtonSize, button, SkinState::Disabled, en, kTypeLabels[type]);
        Add(rows, int(kTypeLabelCn) + type, kColumnButtonSize, button, SkinState::Disabled, cn, kTypeLabels[type]);
    }
    for (int u = 0; u < 3; ++u) {
        const int first = 3 * u;
        AddFaces(rows, button, {int(kUnitEn) + first, int(kUnitEn) + first + 1, int(kUnitEn) + first + 2}, kUnitSize,
                 en, kUnits[u]);
        AddFaces(rows, button, {int(kUnitCn) + first, int(kUnitCn) + first + 1, int(kUnitCn) + first + 2}, kUnitSize,
                 cn, kUnits[u]);
    }

    Add(rows, int(kInputChannel), kInputChannelSize, SkinKind::SliderChannel, SkinState::Normal, any);
    // back() is the row just added, so this must come before the next Add.
    rows.back().glyph = SkinGlyph::Scale;
    Add(rows, int(kOutputChannel), kOutputChannelSize, SkinKind::SliderChannel, SkinState::Normal, any);
    rows.back().glyph = SkinGlyph::Scale;
    Add(rows, int(kInputThumb), kThumbSize, SkinKind::SliderThumb, SkinState::Normal, any);
    Add(rows, int(kOutputThumb), kThumbSize, SkinKind::SliderThumb, SkinState::Normal, any);
    Add(rows, int(kThumbActive), kThumbSize, SkinKind::SliderThumb, SkinState::Pressed, any);
    return rows;
}

// Only the recipe's size is read. The language comes from the flag, and the parts sit at fixed
// grid positions, so the art fits a row of kPageSize.
void DrawLevelDelayPage(QPainter& p, const SkinRecipe& recipe, bool chinese)
{
    using namespace SkinColour;
    const Texts t;
    const QRectF r(0, 0, recipe.size.width(), recipe.size.height());
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, kPage);
    fill.setColorAt(1, kPageDark);
    p.fillRect(r, fill);

    // The logo area: the page's name under an accent bar.
    p.fillRect(QRectF(kLogoArea.x() + 14, kLogoArea.y() + 70, 4, 48), kAccent);
    Caption(p, QRectF(kLogoArea.x() + 28, kLogoArea.y() + 66, kLogoArea.width() - 30, 30), {g_AppTitle, g_AppTitle},
            chinese, 22, kText, Qt::AlignLeft);
    Caption(p, QRectF(kLogoArea.x() + 28, kLogoArea.y() + 94, kLogoArea.width() - 30, 26), t.logo, chinese, 16,
            kTextGrey, Qt::AlignLeft);

    Panel(p, kMasterPanel, t.master, chinese);
    Panel(p, kInputPanel, t.input, chinese);
    Panel(p, kDelayPanel, t.delay, chinese);
    Panel(p, kOutputPanel, t.output, chinese);
    // Drawn after the panels, since the car stands inside the delay panel, whose fill would cover
    // it.
    Car(p, t, chinese);

    // The output columns' names, and the names of their rows on the left.
    for (int c = 0; c < 8; ++c) {
        const QRectF name(kOutputCentre + c * kOutputStep - 30, kChannelNameTop, 60, 16);
        // Columns 6 and 7, which have no controls, are named in a dimmer colour.
        Caption(p, name, {g_ChannelNames[c], g_ChannelNames[c]}, chinese, 14, c < 6 ? kText : kBorder.lighter(140));
        if (c > 0) {
            const qreal x = kOutputCentre + c * kOutputStep - kOutputStep / 2.0 + 0.5;
            p.setPen(QPen(kBorder, 1, Qt::DotLine));
            p.drawLine(QPointF(x, kChannelNameTop), QPointF(x, kLampTop + kLampSize.height()));
        }
    }
    // The row names span x 420 to 500, clear of the first column's name, which starts at 510.
    const struct {
        int top, height;
        TextPair text;
    } rowNames[] = {{kOutputFieldTop, kFieldHeight, t.level},
                    {kOnTop, 22, t.on},
                    {kPolarityTop, 22, t.polarity},
                    {kTypeTop, 22, t.type},
                    {kLampTop, 12, t.signal}};
    for (const auto& row : rowNames)
        Caption(p, QRectF(kOutputPanel.x() + 10, row.top, 80, row.height), row.text, chinese, 13, kTextGrey,
                Qt::AlignLeft);
    p.setPen(QPen(kBorder, 1));
    // The car leaves its seat colour as the brush; without this, drawRect would fill the whole
    // page with it.
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}
