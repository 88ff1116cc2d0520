// Every window's layout relations, and a recipe for every image it names.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "LayoutRelations.h"
#include "ShellTestSupport.h"
#include "app/VersionDlg.h"
#include "controls/ButtonRadio.h"
#include "controls/ChEnEdit.h"
#include "dialogs/LoadSaveDlg.h"
#include "dialogs/SaveDlg.h"
#include "link/ui/ConnectDlg.h"
#include "res/SkinCatalogue.h"
#include "ui/MessageBox.h"

namespace {

using WindowLayoutTest = ProgramFixture;

TEST(SkinCatalogueTest, NoTwoWindowsDrawTheSameId)
{
    // Only neighbours are compared, so a duplicate is found when equal ids stand next to each
    // other, as they do in a list sorted by id. Starting at 1 keeps k - 1 in range and lets an
    // empty list pass.
    const std::vector<SkinRecipe>& rows = SkinCatalogue();
    for (size_t k = 1; k < rows.size(); ++k) EXPECT_NE(rows[k - 1].id, rows[k].id) << "image " << rows[k].id;
}

TEST_F(WindowLayoutTest, TheMainViewInBothLanguagesAndLinkStates)
{
    ASSERT_TRUE(Start());
    CTavrinView& view = View();
    LayoutControls controls;
    // Filled once for all four rounds, which relies on the view keeping the same control objects
    // when the language or the link state changes.
    for (const ControlPlace& place : CTavrinView::Layout()) controls[place.id] = view.Control(place.id);
    for (int chinese : {0, 1})
        for (int linked : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "chinese " << chinese << " linked " << linked);
            // The button toggles the language, so it is pressed only when the present one differs.
            // From English that is once, on reaching chinese 1 with linked 0; the round with
            // linked 1 leaves it alone.
            if (g_bChinese != chinese) view.OnLanguageButton();
            view.ShowLinkState(linked);
            ExpectLayoutRelations(view, controls);
            ExpectFacesHaveRecipes(view);
        }
}

TEST(PresetPanelLayoutTest, EveryFaceHasARecipe)
{
    for (int chinese : {0, 1}) {
        g_bChinese = chinese;
        CLoadSaveDlg panel;
        ExpectFacesHaveRecipes(panel);
    }
    // This test has no fixture to restore the language, so it does so itself.
    g_bChinese = 0;
}

TEST(VersionDlgLayoutTest, TheControlsLieInsideTheBoxApart)
{
    CVersionDlg box("KRQV-TB1.00");
    LayoutControls controls;
    for (const ControlPlace& place : CVersionDlg::Layout())
        for (QWidget* child : box.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->geometry() == place.rect) controls[place.id] = child;
    // A place without a matching child adds no entry, so a control that is missing or has moved
    // makes the map smaller than the table.
    EXPECT_EQ(controls.size(), CVersionDlg::Layout().size());
    ExpectLayoutRelations(box, controls);
    EXPECT_NE(FindSkinRecipe(275), nullptr);
}

TEST(DialogLayoutTest, TheSmallDialogsKeepTheirControlsInsideAndApart)
{
    CMessageBox box(QStringLiteral("Connection failure!"), MB_OKCANCEL, QString(), 0);
    // Key 0 stands for the text; it only has to differ from the ids of the buttons.
    ExpectLayoutRelations(box, {{IDOK, box.OkButton()}, {IDCANCEL, box.CancelButton()}, {0, box.TextStatic()}});
    CSaveDlg save;
    ExpectLayoutRelations(save, {{0, save.Label()},
                                 {CSaveDlg::IDC_NAME, save.NameEdit()},
                                 {IDOK, save.OkButton()},
                                 {IDCANCEL, save.CancelButton()}});
    // The function passed in adds nothing to the port vector, so the result does not depend on the
    // serial ports of the machine.
    CConnectDlg connect(nullptr, [](std::vector<SerialPortInfo>&, bool) { return std::string(); });
    ExpectLayoutRelations(connect, {{CConnectDlg::IDC_RADIO_USB, connect.Radio(CConnectDlg::KIND_USB)},
                                    {CConnectDlg::IDC_RADIO_WIFI, connect.Radio(CConnectDlg::KIND_WIFI)},
                                    {CConnectDlg::IDC_RADIO_COM, connect.Radio(CConnectDlg::KIND_COM)},
                                    {CConnectDlg::IDC_COMBO_PORT, connect.PortList()}});
}

}  // namespace
