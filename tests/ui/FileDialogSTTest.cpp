/*
 * Drives CFileDialogST without a window: a fake IFileDialogs hands back scripted answers and
 * records what it was asked. A test fills the answer queues first, then calls DoModal or
 * BrowseForFolder, and then reads the getters, which report the last accepted choice. An exhausted
 * queue counts as a cancel, so a test that scripts nothing takes the cancel path.
 * OFN_ALLOWMULTISELECT in the flags decides whether the answer comes from the single or the
 * multiple queue.
 */
#include <gtest/gtest.h>

#include <deque>

#include "ui/FileDialogST.h"
#include "ui/FileDialogs.h"
#include "ui/MessageBox.h"

namespace {

// Answers each dialog with the next scripted answer; none left: cancelled.
class Answers : public IFileDialogs {
public:
    std::optional<QString> GetFileName(QWidget*, const FileDialogRequest& request) override
    {
        // Recorded before the answer is looked up, so the request of a cancelled dialog can be
        // checked too.
        asked.push_back(request);
        return Next(single);
    }
    bool ConfirmOverwrite(QWidget*, const QString&) override { return false; }
    std::optional<QStringList> GetFileNames(QWidget*, const FileDialogRequest& request) override
    {
        asked.push_back(request);
        return Next(multiple);
    }
    std::optional<QString> GetFolder(QWidget*, const QString& title, const QString& start) override
    {
        folderAsked.push_back(title + u'|' + start);
        return Next(folders);
    }
    // A scripted nullopt and an empty queue look the same to the caller; scripting one is needed
    // only to put a cancel ahead of a later answer.
    template <typename T>
    static std::optional<T> Next(std::deque<std::optional<T>>& answers)
    {
        if (answers.empty()) return std::nullopt;
        std::optional<T> answer;
        answer.swap(answers.front());
        answers.pop_front();
        return answer;
    }
    std::deque<std::optional<QString>> single, folders;
    std::deque<std::optional<QStringList>> multiple;
    std::vector<FileDialogRequest> asked;
    std::vector<QString> folderAsked;
};

TEST(FileDialogST, PathPartsOfTheChosenFile)
{
    struct Case {
        const char* path;
        const char* name;
        const char* title;
        const char* ext;
        const char* folder;
        const char* drive;
    };
    // The name splits at its last dot: car.v2.qvbs gives the title car.v2 and the extension .qvbs.
    // Without a dot the extension is empty. The folder keeps its closing separator, and a path
    // without a drive letter has an empty drive.
    const Case cases[] = {
        {"C:\\data\\a.txt", "a.txt", "a", ".txt", "C:\\data\\", "C:"},
        {"/home/tech/presets/car.v2.qvbs", "car.v2.qvbs", "car.v2", ".qvbs", "/home/tech/presets/", ""},
        {"/home/tech/README", "README", "README", "", "/home/tech/", ""},
    };
    for (const Case& c : cases) {
        Answers answers;
        answers.single = {QString::fromUtf8(c.path)};
        // The default extension is qvbs in each case, yet a.txt keeps its own and README gets none
        // added.
        CFileDialogST dialog(answers, true, "qvbs", QString(), 0, "Data (*.qvbs)|*.qvbs||");
        ASSERT_EQ(dialog.DoModal(), IDOK) << c.path;
        EXPECT_EQ(dialog.GetPathName(), c.path);
        EXPECT_EQ(dialog.GetFileName(), c.name);
        EXPECT_EQ(dialog.GetFileTitle(), c.title);
        EXPECT_EQ(dialog.GetFileExt(), c.ext);
        EXPECT_EQ(dialog.GetFolderPart(), c.folder);
        EXPECT_EQ(dialog.GetDrivePart(), c.drive);
    }
}

TEST(FileDialogST, TheRequestCarriesKindExtensionFilterAndStartFolder)
{
    Answers answers;
    // The flags lack OFN_EXPLORER because the dialog adds it itself. The start folder is the
    // initial path less its file name, with the slash kept.
    CFileDialogST save(answers, false, "qvba", QStringLiteral("/tmp/presets/all.qvba"), 0x2, "A|*.qvba||");
    EXPECT_EQ(save.Flags(), 0x2u | OFN_EXPLORER);
    EXPECT_EQ(save.DoModal(), IDCANCEL);
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_TRUE(answers.asked[0].save);
    EXPECT_STREQ(answers.asked[0].defaultExt, "qvba");
    EXPECT_STREQ(answers.asked[0].filter, "A|*.qvba||");
    EXPECT_EQ(answers.asked[0].initialDir, "/tmp/presets/");

    CFileDialogST empty(answers);
    EXPECT_TRUE(empty.IsOpenFileDialog());
    EXPECT_EQ(empty.Flags(), static_cast<unsigned>(OFN_EXPLORER));
}

TEST(FileDialogST, CancellingLeavesTheBuffersAsTheyWere)
{
    Answers answers;
    answers.single = {QStringLiteral("/a/b.txt"), std::nullopt};
    CFileDialogST dialog(answers, true, "txt", QString(), 0, "");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetPathName(), "/a/b.txt");
    EXPECT_EQ(dialog.GetFileName(), "b.txt");
}

TEST(FileDialogST, AMultipleSelectionIsWalkedNameByName)
{
    Answers answers;
    answers.multiple = {QStringList{"/data/one.qvbs", "/data/two.qvbs"}, QStringList{"/data/only.qvbs"}};
    CFileDialogST dialog(answers, true, "qvbs", QString(), OFN_ALLOWMULTISELECT, "");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // GetNextPathName moves the position on and sets it to -1 as it returns the last name, so a
    // walk tests the position before each call.
    CFileDialogST::Position position = dialog.GetStartPosition();
    EXPECT_EQ(dialog.GetNextPathName(position), "/data/one.qvbs");
    EXPECT_NE(position, -1);
    EXPECT_EQ(dialog.GetNextPathName(position), "/data/two.qvbs");
    EXPECT_EQ(position, -1);

    // A single selection with several allowed comes back whole, and the walk ends.
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The second DoModal replaced the list, so the walk needs a new start position.
    position = dialog.GetStartPosition();
    EXPECT_EQ(dialog.GetNextPathName(position), "/data/only.qvbs");
    EXPECT_EQ(position, -1);
}

TEST(FileDialogST, ABrowsedFolderIsKeptOnlyWhenChosen)
{
    Answers answers;
    answers.folders = {QStringLiteral("/home/tech/firmware"), std::nullopt};
    CFileDialogST dialog(answers);
    EXPECT_EQ(dialog.BrowseForFolder(QStringLiteral("Folder"), QStringLiteral("/home"), 0), IDOK);
    EXPECT_EQ(dialog.GetBrowsedFolder(), "/home/tech/firmware");
    // The fake joins title and start folder with a bar.
    EXPECT_EQ(answers.folderAsked, std::vector<QString>{"Folder|/home"});
    EXPECT_EQ(dialog.BrowseForFolder(QStringLiteral("Folder"), QString(), 0), IDCANCEL);
    EXPECT_EQ(dialog.GetBrowsedFolder(), "/home/tech/firmware");
}

}  // namespace
