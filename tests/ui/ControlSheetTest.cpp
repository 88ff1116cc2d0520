/*
 * Renders sliders, lamps and the link indicator in many states and lays the pictures out on one
 * captioned PNG sheet. Small helpers each build a control, bring it into the wanted state and hand
 * it to Grab, which photographs it on a page of the skin's colour. WriteControlSheet then arranges
 * the shots in a grid. The test itself asserts only that the sheet can be written and read back,
 * so the look of the controls is left to a person to judge.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <vector>

#include "controls/BitmapSlider.h"
#include "controls/SLamp.h"
#include "controls/Show_Link.h"
#include "model/ProgramResources.h"
#include "res/Fonts.h"
#include "res/SkinStore.h"
#include "res/UiResources.h"

namespace {

// A contact sheet of the sliders, lamps and the indicator in each of their states, in both
// languages, enlarged up to three times, for reviewing them as the technician sees them.
struct Shot {
    QString caption;
    QImage image;
};

// An upper bound; a wide control is enlarged less so that it stays within its cell.
constexpr int kEnlarge = 3;
constexpr int kCellWidth = 330;
constexpr int kCellHeight = 200;
constexpr int kColumns = 6;

QImage Grab(QWidget& control)
{
    QWidget page;  // the page colour behind controls that let it through
    page.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, SkinColour::kPage);
    page.setPalette(palette);
    control.setParent(&page);
    // Placing and showing come after setParent, which hides a widget and resets its position.
    control.move(4, 4);
    control.show();
    // Leaves 4 pixels of page on each side: a lamp of 56 x 12 gives a picture of 64 x 20.
    page.resize(control.width() + 8, control.height() + 8);
    QImage image = page.grab().toImage();
    // The control belongs to the caller and must leave the page before the page is destroyed, as a
    // QWidget deletes its children.
    control.setParent(nullptr);
    return image;
}

QImage GainSlider(int value, const std::function<void(CBitmapSlider&)>& state, bool graphic = false)
{
    CBitmapSlider slider(5100);
    slider.SetBitmapChannel(graphic ? 614 : 610, 0, false, 0, 0, 0);
    slider.SetBitmapThumb(611, 613, true, CBitmapSlider::kKeyFromPixel, 0, 0);
    slider.SetRange(0, 240, false);
    slider.SetValueMode(SVM_GAIN);
    slider.SetMargin(4, 1, 1, 1);
    // Takes a gain code and not a slider position. By the captions 80 is -12 dB, 200 is 0 dB and
    // 320 is +12 dB, so 10 codes make one dB and the 240 codes between the ends match the range.
    slider.SetValue(value);
    // Runs last so that a state can override the bitmaps and flags set above, as the shot outside
    // the pass band does with the thumb.
    state(slider);
    return Grab(slider);
}

QImage HorizontalSlider(unsigned channel, unsigned thumb, unsigned active, int maximum, int position, QMargins margins,
                        bool focus)
{
    CBitmapSlider slider(2571);
    slider.SetBitmapChannel(channel, channel == 772 ? 772 : 0, false, 0, 0, 0);
    slider.SetBitmapThumb(thumb, active, true, CBitmapSlider::kKeyFromPixel, 0, 0);
    slider.SetRange(0, maximum, false);
    slider.SetVertical(false);
    slider.SetMargin(margins.left(), margins.top(), margins.right(), margins.bottom());
    // Here the number is a plain position within the range, unlike the gain codes above.
    slider.SetPos(position);
    slider.SetFocusState(focus);
    return Grab(slider);
}

QImage Lamp(const std::vector<int>& levels)
{
    CSLamp lamp(4800);
    lamp.resize(56, 12);
    lamp.Layout();
    // The levels are applied in turn to the same lamp and a negative one clears it, so {0x03,
    // 0x0C} shows what is left after the second level. An empty list shows the lamp as created.
    for (int level : levels) level < 0 ? lamp.Clear() : lamp.SetLevel(static_cast<uint8_t>(level));
    return Grab(lamp);
}

QImage Indicator(bool chinese, bool connected, int ticks)
{
    // Declared before the control, which receives its address, so it is destroyed after the
    // control.
    const QFont font = MakeFont("Arial", 16, 400);
    CShow_Link link(2776);
    link.resize(180, 18);
    link.SetFont(&font);
    link.SetText(QString::fromUtf8(connected ? (chinese ? g_MsgConnectedCn : g_MsgConnectedEn)
                                             : (chinese ? g_MsgNotConnectedCn : g_MsgNotConnectedEn)));
    if (!connected) link.StartBlink();
    // Blink ticks are delivered by hand, so the picture does not depend on real time: by the
    // captions, none shows the off phase and one the on phase.
    for (int k = 0; k < ticks; ++k) link.OnTimer(CShow_Link::kBlinkTimerId);
    return Grab(link);
}

bool WriteControlSheet(const QString& file, const std::vector<Shot>& shots)
{
    // Rounds up, so a partly filled last row still gets its space: 22 shots give (22 + 5) / 6 = 4
    // rows.
    const int rows = static_cast<int>((shots.size() + kColumns - 1) / kColumns);
    QImage sheet(kColumns * kCellWidth, rows * kCellHeight, QImage::Format_RGB32);
    sheet.fill(QColor(0x10, 0x12, 0x15));
    QPainter p(&sheet);
    for (size_t k = 0; k < shots.size(); ++k) {
        const QRect cell(static_cast<int>(k % kColumns) * kCellWidth, static_cast<int>(k / kColumns) * kCellHeight,
                         kCellWidth - 8, kCellHeight - 8);
        p.fillRect(cell, QColor(0x1A, 0x1D, 0x21));
        const QImage& image = shots[k].image;
        // Whole factors keep the pixels even. A lamp picture of 64 x 20 in a cell of 322 x 192
        // fits min(322 / 64, 158 / 20) = 5 times and is held to 3. The 34 pixels are kept for the
        // top margin and the caption.
        const int fits = std::min(cell.width() / image.width(), (cell.height() - 34) / image.height());
        // A picture larger than its cell gives 0 for fits, and the lower bound of 1 still draws it
        // at its own size.
        const QSize shown = image.size() * std::max(1, std::min(kEnlarge, fits));
        p.drawImage(
            QRect(cell.left() + (cell.width() - shown.width()) / 2, cell.top() + 8, shown.width(), shown.height()),
            image);
        p.setFont(MakeFont("Arial", 15));
        p.setPen(SkinColour::kTextGrey);
        p.drawText(QRect(cell.left(), cell.bottom() - 22, cell.width(), 20), Qt::AlignCenter, shots[k].caption);
    }
    return sheet.save(file, "PNG");
}

TEST(ControlSheetTest, TheSlidersLampsAndIndicatorInEveryStateAreWrittenIntoTheBuildFolder)
{
    // The store is shared by the whole process, so a source set by an earlier test could otherwise
    // still be in force here.
    SkinStore::Instance().SetSource(nullptr);
    auto none = [](CBitmapSlider&) {};
    const std::vector<Shot> shots = {
        {"gain 0 dB", GainSlider(200, none)},
        {"gain +12 dB, focus", GainSlider(320, [](CBitmapSlider& s) { s.SetFocusState(true); })},
        {"gain -12 dB, disabled", GainSlider(80, [](CBitmapSlider& s) { s.Enable(false); })},
        {"gain, outside the pass band",
         GainSlider(260, [](CBitmapSlider& s) { s.SetBitmapThumb(612, 612, true, 0xFF000000, 0, 0); })},
        {"gain, graphic EQ", GainSlider(230, none, true)},
        {"gain, first band scale",
         GainSlider(200, [](CBitmapSlider& s) { s.SetBitmapChannel(615, 0, false, 0, 0, 0); })},
        {"master OFF", HorizontalSlider(357, 358, 282, 66, 0, {2, 2, 0, 2}, false)},
        {"master 0 dB, focus", HorizontalSlider(357, 358, 282, 66, 60, {2, 2, 0, 2}, true)},
        {"delay 0", HorizontalSlider(772, 777, 778, 259, 0, {1, 1, 1, 1}, false)},
        {"delay 259, focus", HorizontalSlider(772, 777, 778, 259, 259, {1, 1, 1, 1}, true)},
        {"lamp, new", Lamp({})},
        {"lamp 0x05", Lamp({0x05})},
        {"lamp 0x79", Lamp({0x79})},
        {"lamp 0x0C after 0x03", Lamp({0x03, 0x0C})},
        {"lamp cleared", Lamp({-1})},
        {"lamp 0x49", Lamp({0x49})},
        {"linked, English", Indicator(false, true, 0)},
        {"not linked, English, off", Indicator(false, false, 0)},
        {"not linked, English, on", Indicator(false, false, 1)},
        {"linked, Chinese", Indicator(true, true, 0)},
        {"not linked, Chinese, off", Indicator(true, false, 0)},
        {"not linked, Chinese, on", Indicator(true, false, 1)},
    };
    // The name is relative, so the sheet lands in the directory the test is run from.
    ASSERT_TRUE(WriteControlSheet(QStringLiteral("control-sheet.png"), shots));
    EXPECT_FALSE(QImage(QStringLiteral("control-sheet.png")).isNull());
}

}  // namespace
