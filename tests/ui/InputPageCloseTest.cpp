// The input page closed while a band field holds typed text.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>

#include "controls/NumEdit.h"
#include "model/KTV_Data.h"
#include "pages/InPutDlg.h"

namespace {

TEST(InputPageCloseTest, AFieldThatCommitsAsThePageClosesReachesNoHandler)
{
    // Declared before the page, so it outlives the page and can still be read after the reset.
    CKTV_Data data;
    auto page = std::make_unique<CInPutDlg>();
    page->AttachModel(&data);
    page->LoadSelectedInput();
    page->show();
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    CNumEdit* edit = page->Edit(IDC_BAND_GAIN + 2);
    edit->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(edit->hasFocus());
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("4.5"));
    // Taken after typing, while the text is still uncommitted in the field.
    const int before = data.GetMusic(g_CurInput)->GetBand(2)->GetGainCode();
    // Destroying the page takes the focus from the field, which makes it commit; the 4.5 must not
    // reach the band then.
    page.reset();
    EXPECT_EQ(data.GetMusic(g_CurInput)->GetBand(2)->GetGainCode(), before);
}

}  // namespace
