#include <gtest/gtest.h>

#include <QImage>
#include <QTableWidget>

#include <algorithm>

#include "DialogScript.h"
#include "ShellTestSupport.h"
#include "devsim/DeviceSimulator.h"
#include "dialogs/DataViewDlg.h"
#include "dialogs/ReportRows.h"
#include "model/KTV_Data.h"

namespace {

// Pictures of the report over the simulated processor's memory, in both languages, written into
// the build folder for review.
TEST(ReportScreenshotTest, ReportOfTheSimulatedDeviceInBothLanguages)
{
    ResetModelState();
    CKTV_Data model;
    const DeviceSimulator::Scene live = DeviceSimulator().GetScene(0);
    SceneImage scene{};
    std::copy(live.begin(), live.end(), scene.begin());
    model.LoadFromScene(scene, 0);
    ScriptedFileDialogs files;
    for (int cn = 0; cn < 2; ++cn) {
        g_bChinese = cn;
        CDataViewDlg dialog(&files);
        dialog.m_pData = &model;
        ScriptedDialogs script([](QDialog&) {});
        dialog.DoModal();
        // The device's values differ from output to output.
        bool differ = false;
        for (int row = 0; row < dialog.List()->rowCount(); ++row)
            differ = differ || dialog.List()->item(row, 1)->text() != dialog.List()->item(row, 2)->text();
        EXPECT_TRUE(differ);
        const QImage image = dialog.grab().toImage();
        EXPECT_EQ(image.size(), dialog.size());
        EXPECT_TRUE(image.save(QStringLiteral("report-%1.png").arg(cn ? QStringLiteral("cn") : QStringLiteral("en"))));
    }
    g_bChinese = 0;
}

}  // namespace
