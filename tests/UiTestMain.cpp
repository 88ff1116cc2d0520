#include <gtest/gtest.h>

#include <QApplication>

#include "TestEnv.h"
#include "res/UiResources.h"

int main(int argc, char** argv)
{
    TestFolders folders;
    FixDisplayAt96Dpi();
    // Listing the tests runs without the tests' environment: no display is needed either way.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CreateSharedResources();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
