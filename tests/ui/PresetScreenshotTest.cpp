#include <gtest/gtest.h>

#include <QImage>

#include "app/SaveData_Dlg.h"
#include "dialogs/LoadSaveDlg.h"
#include "dialogs/ReMap_Dlg.h"
#include "dialogs/SaveDlg.h"
#include "model/DataDefine.h"
#include "model/ModelState.h"
#include "model/NameFields.h"
#include "model/ProgramResources.h"
#include "res/SkinStore.h"

namespace {

// Pictures of the preset panel and dialogs in both languages, written into the build folder for
// review; each must be drawn from the skins, not from placeholders.
TEST(PresetScreenshotTest, PanelAndDialogsInBothLanguages)
{
    ResetModelState();
    SkinStore::Instance().SetSource(nullptr);
    StringToBuffer(SceneOfBank(2)->data() + kSceneNameOffset, kSceneNameSize, "Front stage");
    for (int cn = 0; cn < 2; ++cn) {
        g_bChinese = cn;
        const QString language = cn ? QStringLiteral("cn") : QStringLiteral("en");

        CLoadSaveDlg panel;
        if (!cn) {  // as the output page sets them for English
            panel.SetBackground(844);
            panel.SetLoadAllBitmaps(850, 849, 851);
            panel.SetSaveAllBitmaps(853, 852, 854);
        }
        panel.OnStoreMode();
        CSaveDlg name;
        name.m_nBank = 2;
        name.OnInitDialog();
        CSaveData_Dlg exit;
        exit.OnInitDialog();
        CReMap_Dlg remap;
        remap.OnInitDialog();

        const std::pair<QWidget*, const char*> shots[] = {
            {&panel, "panel"}, {&name, "name"}, {&exit, "exit"}, {&remap, "remap"}};
        for (const auto& [widget, what] : shots) {
            const QImage image = widget->grab().toImage();
            EXPECT_EQ(image.size(), widget->size()) << what;
            EXPECT_TRUE(image.save(QStringLiteral("preset-%1-%2.png").arg(QLatin1String(what), language))) << what;
        }
    }
    for (int id = 814; id <= 894; ++id)
        if (id <= 854 || id >= 889) {
            EXPECT_TRUE(SkinStore::Instance().Has(id)) << id;
        }
    g_bChinese = 0;
}

}  // namespace
