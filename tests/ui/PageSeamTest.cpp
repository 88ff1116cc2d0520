// A page stands alone on the page-facing interface: built, shown and switched between languages
// with a recorder in the view's place.

#include <gtest/gtest.h>

#include "LayoutRelations.h"
#include "RecordingViewActions.h"
#include "model/KTV_Data.h"
#include "pages/OutputDlg.h"

namespace {

TEST(PageSeamTest, TheOutputPageRunsWithARecorderForTheView)
{
    RecordingViewActions view;
    CKTV_Data data;
    COutputDlg page;
    page.m_pView = &view;
    page.AttachModel(&data);
    page.resize(1188, 590);
    for (int chinese : {0, 1}) {
        g_bChinese = chinese;
        page.ApplyLanguage();
        page.ShowPage(SW_SHOW);
        EXPECT_FALSE(page.isHidden());
        ExpectFacesHaveRecipes(page);
    }
    page.SetConnectButtonBitmaps(8743, 8752, 8752, 0, 0, 0);
    EXPECT_EQ(page.ConnectButtonBitmaps()[0], 8743u);
    page.ShowPage(SW_HIDE);
    EXPECT_TRUE(page.isHidden());
    // Showing and redrawing asks nothing of the view.
    EXPECT_TRUE(view.m_Calls.empty());
    g_bChinese = 0;
}

}  // namespace
