/*
 * Covers the settings store over an ini file: where the default file lies, how values read back
 * through a new instance, and what absent or unreadable values give. Reads fall back to the
 * caller's default, while writes and removals report success as a bool. A name stays one key even
 * when it holds slashes, as device paths do. The tests that write use a temporary folder and leave
 * the user's own settings alone.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "model/ProgramResources.h"
#include "platform/Settings.h"

namespace {

TEST(SettingsTest, DefaultFileLiesUnderTheConfigFolder)
{
    // The expected path is built from the variable alone, so the test environment has to set it.
    EXPECT_EQ(Settings::DefaultFile(), QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/sorv/sorv.ini");
}

TEST(SettingsTest, ValuesSurviveANewInstanceAndDevicePathsStayOneName)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("sorv.ini");
    const QString usbPath = "/dev/hidraw3";
    {
        // The inner scope ends the writer's life before the next instance opens the file, so what
        // is read below has outlived it.
        Settings settings(file);
        EXPECT_TRUE(settings.WriteString(g_RegDspMcu.key, g_RegDspMcu.path, "/home/u/fw 1.bin"));
        EXPECT_TRUE(settings.WriteInt(g_RegLineSet.key, g_RegLineSet.lineSet, 0));
        EXPECT_TRUE(settings.WriteString(g_RegUsb.key, usbPath, g_RegUsb.inUseData));
        // A backslash and a literal %2F must survive whatever escaping names get, without turning
        // into a slash.
        EXPECT_TRUE(settings.WriteString(g_RegUsb.key, "a\\b%2F", "1"));
    }
    Settings settings(file);
    EXPECT_EQ(settings.ReadString(g_RegDspMcu.key, g_RegDspMcu.path), "/home/u/fw 1.bin");
    // The fallback 1 differs from the stored 0, so a lost value would show.
    EXPECT_EQ(settings.ReadInt(g_RegLineSet.key, g_RegLineSet.lineSet, 1), 0);
    EXPECT_EQ(settings.ReadString(g_RegUsb.key, usbPath), "0");
    EXPECT_EQ(settings.ReadString(g_RegUsb.key, "a\\b%2F"), "1");
    EXPECT_EQ(settings.ReadString(g_RegUsb.key, "/dev"), "");  // no group was made of the path
    EXPECT_EQ(settings.ReadString(g_RegUsb.key, "a/b"), "");

    EXPECT_TRUE(settings.Remove(g_RegUsb.key, usbPath));
    EXPECT_EQ(settings.ReadString(g_RegUsb.key, usbPath, "gone"), "gone");
    EXPECT_FALSE(settings.Contains(g_RegUsb.key, usbPath));

    // A value stored as an empty text is there all the same.
    EXPECT_TRUE(settings.WriteString(g_RegLineSet.key, g_RegLineSet.lineSet, ""));
    EXPECT_TRUE(settings.Contains(g_RegLineSet.key, g_RegLineSet.lineSet));
    EXPECT_FALSE(settings.Contains(g_RegLineSet.key, "Other"));
}

TEST(SettingsTest, ANumberThatDoesNotReadGivesTheFallback)
{
    QTemporaryDir dir;
    Settings settings(dir.filePath("sorv.ini"));
    EXPECT_EQ(settings.ReadInt(g_RegLineSet.key, g_RegLineSet.lineSet, 7), 7);
    settings.WriteString(g_RegLineSet.key, g_RegLineSet.lineSet, "x1");
    EXPECT_EQ(settings.ReadInt(g_RegLineSet.key, g_RegLineSet.lineSet, 7), 7);
}

TEST(SettingsTest, AFileThatCannotBeWrittenSaysSo)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("ro");
    QFile::setPermissions(dir.filePath("ro"), QFile::ReadOwner | QFile::ExeOwner);
    Settings settings(dir.filePath("ro/sorv.ini"));
    // Root may write despite the folder's permissions, and the check below would then mean
    // nothing; creating a probe file finds that out.
    if (QFile(dir.filePath("ro/probe")).open(QIODevice::WriteOnly)) GTEST_SKIP() << "running as root";
    EXPECT_FALSE(settings.WriteString(g_RegPcFile.key, g_RegPcFile.filePath, "/tmp"));
}

}  // namespace
