// Every text a control shows fits the control, in both languages, for every value it can show.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>

#include <memory>

#include "OutputPageSetup.h"
#include "app/UiState.h"
#include "controls/BitButton.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "link/LinkReset.h"
#include "model/KTV_Data.h"
#include "model/ModelState.h"
#include "model/ProgramResources.h"
#include "pages/OutRoute_Dlg.h"
#include "res/SkinPainter.h"

namespace {

// The room a line edit gives its text before it scrolls it: the contents rectangle less the text
// margins, the frame, the two-pixel margin on each side and the cursor's pixel.
int LineEditRoom(const QLineEdit& edit)
{
    const QMargins margins = edit.textMargins();
    const int frame = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit) : 0;
    return edit.contentsRect().width() - margins.left() - margins.right() - 2 * frame - 2 * 2 - 1;
}

int Advance(const QFont& font, const QString& text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

// A cut reads as a cut: the strip's level field shows its minus sign, and its on button reads
// "Muted" whole, in both languages.
TEST(TextFitTest, TheStripShowsACutWithItsSignAndMutedWhole)
{
    for (int chinese : {0, 1}) {
        SCOPED_TRACE(chinese ? "zh" : "en");
        ResetModelState();
        ResetLinkState();
        ResetUiState();
        g_bChinese = chinese;
        CKTV_Data model;
        std::unique_ptr<COutputDlg> page = OpenOutputPage(model);
        COutRoute_Dlg& strip = page->Strip(0);
        for (const auto& [level, text] : {std::pair{447, "-15.3dB"}, std::pair{1, "-59.9dB"}}) {
            strip.LevelSpin()->SetPos(level);
            CNumEdit* field = strip.LevelEdit();
            EXPECT_EQ(field->text(), QString::fromUtf8(text));
            EXPECT_LE(Advance(field->font(), field->text()), LineEditRoom(*field)) << text;
        }
        CBitButton* on = strip.Button(1001);
        for (unsigned image : on->ImageIds())
            for (const CaptionOverflow& o : OverflowingCaptions(static_cast<int>(image), chinese))
                ADD_FAILURE() << "image " << image << " \"" << o.text.toStdString() << "\" needs " << o.width << " of "
                              << o.room;
    }
    g_bChinese = 0;
}

}  // namespace
