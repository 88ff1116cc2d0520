/*
 * Draws every numeric field set-up into one image and checks the highlight along the way. Each
 * language gets its own harness window, which is grabbed row by row, first with the focus on the
 * window and then with each field focused in turn. The language is set before the harness is
 * built, and the window must be active before focus can be tested.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>

#include "NumFieldHarness.h"
#include "model/TextPair.h"
#include "res/Fonts.h"
#include "res/SkinStore.h"

namespace {

// A sheet of every field set-up, unfocused and focused, in English and Chinese, written into the
// build folder for review. The delay fields show their read-only form with the step overlay.
TEST(NumFieldSheetTest, EverySetUpFocusedAndUnfocusedInBothLanguages)
{
    SkinStore::Instance().SetSource(nullptr);
    const int rows = static_cast<int>(std::size(kFieldSetups));
    // Four columns of 300 start at 10, 320, 630 and 940, so the last ends at 1240 of 1250. The
    // extra 60 in height holds the column titles and a margin.
    QImage sheet(4 * 300 + 50, rows * NumFieldHarness::kRowHeight + 60, QImage::Format_RGB32);
    sheet.fill(QColor(0x10, 0x12, 0x15));
    QPainter p(&sheet);
    p.setFont(MakeFont(QStringLiteral("Arial"), 16));
    p.setPen(SkinColour::kText);
    for (int cn = 0; cn < 2; ++cn) {
        g_bChinese = cn;
        NumFieldHarness h;
        for (const FieldSetup& s : kFieldSetups) {
            if (s.overlay) h.Edit(s.editId)->SetReadOnly(true);
            h.Edit(s.editId)->RelabelOff();
        }
        h.show();
        h.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&h));
        // Activation can give a field the focus, which would show up highlighted in the unfocused
        // column.
        h.setFocus();
        for (int focused = 0; focused < 2; ++focused) {
            const int column = cn * 2 + focused;
            const int x = 10 + column * 310;
            p.drawText(QRect(x, 8, 300, 30), Qt::AlignVCenter,
                       QStringLiteral("%1, %2").arg(cn ? QStringLiteral("中文") : QStringLiteral("English"),
                                                    focused ? QStringLiteral("focused") : QStringLiteral("unfocused")));
            for (int r = 0; r < rows; ++r) {
                CNumEdit* field = h.Edit(kFieldSetups[r].editId);
                if (focused) field->setFocus(Qt::TabFocusReason);
                // The harness starts its rows at 8, so each band begins 4 pixels above its row: 4,
                // 30, 56 and so on.
                const QRect band(0, 8 + r * NumFieldHarness::kRowHeight - 4, h.width(), NumFieldHarness::kRowHeight);
                p.drawImage(QPoint(x, 40 + band.top()), h.grab(band).toImage());
                EXPECT_EQ(field->IsHighlighted(), focused == 1) << kFieldSetups[r].name;
            }
            h.setFocus();
        }
    }
    g_bChinese = 0;
    // The painter must let go of the image before it is saved.
    p.end();
    for (int id = 800; id <= 803; ++id) EXPECT_TRUE(SkinStore::Instance().Has(id)) << id;
    EXPECT_TRUE(sheet.save(QStringLiteral("numeric-fields-sheet.png")));
}

}  // namespace
