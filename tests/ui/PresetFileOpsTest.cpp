/*
 * Runs the preset, all-presets and output-map file operations in a started program, with scripted
 * answers in place of the file dialogs and a recorder in place of the message boxes. A test queues
 * the paths a user would pick, calls an operation, then checks the bytes on disk, the remembered
 * folders, the global scene state and the command queue. Much of that state is global, so tests
 * first set it to values that differ from the expected result, which makes a missing change
 * visible. The last tests leave the program out and check the Qt file dialogs by themselves.
 */
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include "../FileSizeLimit.h"
#include "ShellTestSupport.h"
#include "link/Frames.h"
#include "model/AllPresetsFile.h"
#include "model/ChannelClipboard.h"
#include "model/InputSourceTable.h"
#include "model/OutputMapFile.h"
#include "model/PresetFile.h"
#include "model/PresetFileFixtures.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Settings key under which the folder values below are kept.
const QString kKey = QString::fromUtf8(g_RegPcFile.key);
// The four remembered folders: preset, all-presets, output map and hex. Tests loop over them to
// clear, set or compare them together.
const char* const kFolderValues[] = {g_RegPcFile.filePath, g_RegPcFile.allFilePath, g_RegPcFile.mapPath,
                                     g_RegPcFile.hex};

QString Stored(const char* value)
{
    return Settings().ReadString(kKey, QString::fromUtf8(value), QStringLiteral("<none>"));
}

// A file that cannot be opened gives an empty vector, so a missing file shows up in the callers as
// a wrong size or wrong bytes.
Bytes ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return Bytes(bytes.begin(), bytes.end());
}

// Replaces the file if it is there. The ASSERT leaves only this helper, so after a failed open the
// calling test is marked failed but runs on. The data is on disk on return, because the QFile
// closes as it goes out of scope.
void WriteBytes(const QString& path, const Bytes& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// The text of a pair as a QString, for comparison with what the box recorder took down.
QString Text(const TextPair& pair)
{
    return QString::fromUtf8(pair.Text());
}

// Starts the program with no folder remembered and gives each test its own temporary folder, a box
// recorder and short ways to the objects under test.
class PresetFileOpsTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        Settings settings;
        // The folder values must go before Start(): start-up then writes them anew as the
        // documents folder, which several tests take as their starting point.
        for (const char* value : kFolderValues) settings.Remove(kKey, QString::fromUtf8(value));
        g_AllPresetsPath.clear();
        ASSERT_TRUE(Start());
        ASSERT_TRUE(m_Folder.isValid());
        // Taken last, so that whatever start-up itself called is not counted against a test.
        m_nStartCalls = m_pServices->calls.size();
    }
    void TearDown() override
    {
        // Without this the recorder would live until the fixture object is destroyed, which is
        // after the base TearDown.
        m_Boxes.reset();
        ProgramFixture::TearDown();
    }

    CPresetFileOps& Ops() { return View().FileOps(); }
    CKTV_Data& Model() { return *View().Data(); }
    QString Path(const QString& name) const { return m_Folder.filePath(name); }
    // The services called since start-up.
    std::vector<std::string> CallsSinceStart() const
    {
        // Copies the tail of the list from the count taken at the end of SetUp. This holds as long
        // as the list only grows.
        return {m_pServices->calls.begin() + static_cast<long>(m_nStartCalls), m_pServices->calls.end()};
    }
    // Queues the path for a coming dialog. A dialog that finds no name queued counts as cancelled,
    // and an overwrite question with no answer queued counts as "no"; several tests rely on both.
    void Answer(const QString& name) { m_pDialogs->names.push_back(name); }
    // The old recorder lets go of the boxes before the new one takes them.
    void NewBoxes()
    {
        // Assigning the new recorder directly would build it while the old one is still alive.
        m_Boxes.reset();
        m_Boxes = std::make_unique<BoxRecorder>();
    }

    QTemporaryDir m_Folder;
    // Made together with the fixture, so it is already in place while SetUp starts the program.
    std::unique_ptr<BoxRecorder> m_Boxes = std::make_unique<BoxRecorder>();
    size_t m_nStartCalls = 0;
};

// Saves under four typed names, checks file and live state after each, then loads one file back to
// show that the model's values went through it.
TEST_F(PresetFileOpsTest, SavingAddsTheDefaultExtensionAndNamesTheLivePresetAfterTheFile)
{
    struct Case {
        const char* typed;
        const char* file;
        const char* presetName;
    };
    // Only the preset extension itself counts as present. "car.1" keeps its dot and becomes
    // "car.1.qvbs", and the preset is named "car.1": just the added extension is taken off again.
    const Case cases[] = {
        {"car 1", "car 1.qvbs", "car 1"},
        {"car 1.qvbs", "car 1.qvbs", "car 1"},
        {"car.1", "car.1.qvbs", "car.1"},
        {"old.qvas", "old.qvas.qvbs", "old.qvas"},  // any other extension gets the default one too
    };
    for (const Case& c : cases) {
        // The first two cases end in the same file, so it is removed to make each case write it
        // anew.
        QFile::remove(Path(c.file));
        g_LastPresetName.clear();
        // Level, name and change flag are set on each round so that the save has something to
        // store, to name and to clear.
        Model().GetOutput(2)->SetLevel(123);
        g_bChangeSent = 1;
        Answer(Path(c.typed));
        m_pDialogs->replace.push_back(true);
        ASSERT_EQ(Ops().SavePresetFile(), SaveResult::Saved) << c.typed;

        const Bytes bytes = ReadBytes(Path(c.file));
        // An ASSERT, because the checks below index into the bytes and would run past the end of a
        // short file.
        ASSERT_EQ(bytes.size(), kPresetFileSize) << c.typed;
        // Byte 0 is the length of the tag that follows: 18 characters in bytes 1 to 18.
        EXPECT_EQ(bytes[0], 18) << c.typed;
        EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 19), g_PresetTag) << c.typed;
        // The file holds the live scene as it was; then the live preset takes the file's name.
        EXPECT_TRUE(std::equal(g_LiveScene.begin() + kSceneReservedOffset, g_LiveScene.end(),
                               bytes.begin() + kPresetSceneOffset + kSceneReservedOffset))
            << c.typed;
        EXPECT_EQ(g_LastPresetName, c.presetName) << c.typed;
        EXPECT_EQ(g_bChangeSent, 0) << c.typed;
        EXPECT_EQ(Stored(g_RegPcFile.filePath), m_Folder.path()) << c.typed;
    }
    EXPECT_TRUE(NoBoxShown(m_Boxes->texts));
    // The first dialog opened before any save had remembered a folder, so it still starts in the
    // documents folder; later ones do not.
    const FileDialogRequest& first = m_pDialogs->asked.front();
    EXPECT_TRUE(first.save);
    EXPECT_STREQ(first.defaultExt, "qvbs");
    EXPECT_STREQ(first.filter, g_PresetFileFilter);
    EXPECT_EQ(first.initialDir, CPresetFileOps::DocumentsFolder());

    // The model's own values went into the file: loading it gives them back.
    Model().GetOutput(2)->SetLevel(60);
    // The level is now 60, so the 123 checked below can only have come from the file.
    Answer(Path("car 1.qvbs"));
    ASSERT_TRUE(Ops().LoadPresetFile());
    EXPECT_EQ(Model().GetOutput(2)->GetLevel(), 123);
}

// The typed name has no extension, yet the question must be about the file that would really be
// replaced.
TEST_F(PresetFileOpsTest, OverwriteIsAskedAboutTheNameWithItsExtension)
{
    WriteBytes(Path("car 1.qvbs"), {'o', 'l', 'd'});
    Answer(Path("car 1"));  // "no" to replacing: the dialog comes again, and is cancelled
    EXPECT_EQ(Ops().SavePresetFile(), SaveResult::Cancelled);
    // One question for the first try only: the second dialog was cancelled before a name could be
    // checked.
    EXPECT_EQ(m_pDialogs->replaceAsked, std::vector<QString>{Path("car 1.qvbs")});
    ASSERT_EQ(m_pDialogs->asked.size(), 2u);
    // The dialog that comes again opens in the folder of the refused name, not in the one the
    // first dialog started from.
    EXPECT_EQ(m_pDialogs->asked[1].initialDir, m_Folder.path());
    EXPECT_EQ(ReadBytes(Path("car 1.qvbs")), (Bytes{'o', 'l', 'd'}));
    EXPECT_TRUE(g_LastPresetName.empty());

    Answer(Path("car 1"));
    m_pDialogs->replace.push_back(true);
    EXPECT_EQ(Ops().SavePresetFile(), SaveResult::Saved);
    EXPECT_EQ(ReadBytes(Path("car 1.qvbs")).size(), kPresetFileSize);
    // The recorder keeps adding up: one question from the refused save, one from this one.
    EXPECT_EQ(m_pDialogs->replaceAsked.size(), 2u);
}

// Makes the save fail in two ways, and in both languages, and checks that disk, preset name and
// change flag stay as they were.
TEST_F(PresetFileOpsTest, AFailedSaveKeepsTheOldFileAndTheCurrentName)
{
    // "plain" is a regular file, so a path such as "plain/car 1" can never be created.
    WriteBytes(Path("plain"), {'x'});
    const Bytes old{'o', 'l', 'd'};
    struct Case {
        const char* name;
        const char* typed;
        bool chinese;
        bool limitFileSize;  // the new file cannot be completed, so it cannot replace the old one
    };
    const Case cases[] = {
        {"folder under a regular file", "plain/car 1", false, false},
        {"file that cannot be completed", "car 1", false, true},
        {"Chinese text and caption", "plain/car 1", true, false},
    };
    for (const Case& c : cases) {
        WriteBytes(Path("car 1.qvbs"), old);
        NewBoxes();
        g_LastPresetName.clear();
        g_bChinese = c.chinese;
        g_bChangeSent = 1;
        const SceneImage live = g_LiveScene;
        Answer(Path(c.typed));
        m_pDialogs->replace.push_back(true);
        SaveResult result;
        {
            // The limit lives only in this block. It must be lifted before the checks and before
            // the next round writes its files.
            std::optional<FileSizeLimit> limit;
            if (c.limitFileSize) limit.emplace(1024);
            result = Ops().SavePresetFile();
        }
        EXPECT_EQ(result, SaveResult::Failed) << c.name;
        EXPECT_EQ(m_Boxes->texts, std::vector<QString>{Text(g_MsgSavePresetFileError)}) << c.name;
        EXPECT_EQ(m_Boxes->captions, std::vector<QString>{c.chinese ? "提示" : "Prompting"}) << c.name;
        EXPECT_EQ(ReadBytes(Path("car 1.qvbs")), old) << c.name;
        // The two files are "plain" and "car 1.qvbs"; a leftover temporary file would make it
        // three.
        EXPECT_EQ(QDir(m_Folder.path()).entryList(QDir::Files).size(), 2) << c.name;  // no half-written file left
        EXPECT_TRUE(g_LastPresetName.empty()) << c.name;
        // The name sits in the first kSceneNameSize bytes of the scene, and a failed save must not
        // put the new title there.
        EXPECT_TRUE(std::equal(live.begin(), live.begin() + kSceneNameSize, g_LiveScene.begin())) << c.name;
        EXPECT_EQ(g_bChangeSent, 1) << c.name;
    }
    // The loop compares the box with the same text pair the program uses, so the wording itself is
    // pinned here.
    EXPECT_EQ(std::string(g_MsgSavePresetFileError.cn), "保存场景文件错误!");
}

// Loads a preset while connected, then checks the queued commands, the lock, the side effects and
// the resulting model.
TEST_F(PresetFileOpsTest, ThePresetFileIsAppliedUnderTheLockUntilItIsQueued)
{
    // Fill 3 goes into the file and fill 9 stays live, so a load that did nothing would be
    // noticed.
    FillScene(g_LiveScene, 3);
    const Bytes file = PresetFile::Encode();
    WriteBytes(Path("road.qvbs"), file);
    FillScene(g_LiveScene, 9);
    Model().LoadFromScene(g_LiveScene, -1);
    // A selected clipboard source must be dropped by the load, which shows below as source -1.
    g_ChannelClipboard.Select(2);
    g_bChangeSent = 1;

    m_pServices->connected = true;
    Answer(Path("road.qvbs"));
    ASSERT_TRUE(Ops().LoadPresetFile());
    // The live scene goes to the device as one batch between a master mute and its restore.
    EXPECT_EQ(g_LastPresetName, "road");
    ASSERT_EQ(View().Command().GetCommandCount(), 15);
    EXPECT_EQ(View().Command().GetHeadCommand()->GetData()[kFrameChannel], SYS_DEVICE_SETTINGS);
    EXPECT_EQ(m_pDialogs->shownUnderLock, 0);
    EXPECT_TRUE(NoBoxShown(m_Boxes->texts));
    EXPECT_EQ(g_ChannelClipboard.source, -1);
    EXPECT_EQ(g_bChangeSent, 0);
    EXPECT_EQ(Stored(g_RegPcFile.filePath), m_Folder.path());
    EXPECT_FALSE(m_pDialogs->asked.back().save);
    EXPECT_STREQ(m_pDialogs->asked.back().defaultExt, "qvbs");

    // The model holds what a model loaded from the file's scene holds.
    Model().WriteLiveImage();
    // Copied now, because applying the decoded file below overwrites g_LiveScene.
    const SceneImage loaded = g_LiveScene;
    const std::optional<PresetFile> decoded = PresetFile::Decode(file.data(), file.size());
    ASSERT_TRUE(decoded);
    decoded->Apply();
    // A second model takes the same file and writes its image back. Both sides of the comparison
    // have then passed through a model, so anything a model changes on the way is the same in
    // both.
    CKTV_Data fromFile;
    fromFile.LoadFromScene(g_LiveScene, -1);
    fromFile.WriteLiveImage();
    // The name apart: the live preset took the file's title.
    EXPECT_TRUE(std::equal(g_LiveScene.begin() + kSceneReservedOffset, g_LiveScene.end(),
                           loaded.begin() + kSceneReservedOffset));
    EXPECT_EQ(Model().GetOutput(4)->GetLevel(), fromFile.GetOutput(4)->GetLevel());
}

// Writes one set of scenes and input settings, replaces them with another, and expects the load to
// bring the first set back.
TEST_F(PresetFileOpsTest, TheAllPresetsFileIsAppliedAndSentInOrder)
{
    FillAllScenes(4);
    g_InputSettings[kInputSelected] = 3;
    g_InputSettings[kInputMode] = 1;
    // Source 255 in the file must come back as kInputSourceOff; the current source is set to 2
    // below so that the change shows.
    g_InputSettings[kInputSource] = 255;
    g_InputSettings[kInputLayout] = 5;  // no correction of the selected input
    WriteBytes(Path("all.qvba"), AllPresetsFile::Encode());
    // Copied before the second fill, as the banks the load has to restore.
    const auto banks = g_SceneBanks;
    FillAllScenes(11);
    g_InputSettings[kInputSelected] = 1;
    g_InputSources.current = 2;

    m_pServices->connected = true;
    Answer(Path("all.qvba"));
    ASSERT_TRUE(Ops().LoadAllPresets());
    // Every scene goes to the device: the live blocks, then each bank's name and blocks.
    EXPECT_EQ(View().Command().GetCommandCount(), 94);
    EXPECT_TRUE(g_SceneBanks == banks);
    EXPECT_EQ(g_CurInput, 3);
    EXPECT_EQ(g_InputMode, 1);
    EXPECT_EQ(g_InputSources.current, kInputSourceOff);
    EXPECT_EQ(Stored(g_RegPcFile.allFilePath), m_Folder.path());
    EXPECT_STREQ(m_pDialogs->asked.back().defaultExt, "qvba");
    EXPECT_STREQ(m_pDialogs->asked.back().filter, g_AllPresetsFileFilter);
}

// Choosing only settles and remembers the path; the data is gathered when the file is written.
TEST_F(PresetFileOpsTest, TheAllPresetsFileIsChosenFirstAndWrittenLater)
{
    Answer(Path("whole car"));
    ASSERT_TRUE(Ops().ChooseAllPresetsFile());
    EXPECT_EQ(g_AllPresetsPath, Path("whole car.qvba"));
    EXPECT_FALSE(QFileInfo::exists(g_AllPresetsPath));
    EXPECT_EQ(Stored(g_RegPcFile.allFilePath), m_Folder.path());

    // The scenes are filled after the choice and before the write, between the two steps.
    FillAllScenes(2);
    ASSERT_TRUE(Ops().SaveAllPresetsFile());
    const Bytes bytes = ReadBytes(g_AllPresetsPath);
    EXPECT_EQ(bytes.size(), kAllPresetsFileSize);
    EXPECT_TRUE(AllPresetsFile::Decode(bytes.data(), bytes.size()));

    WriteBytes(Path("plain"), {'x'});
    // The path is set directly, so no dialog is needed to reach the failing write.
    g_AllPresetsPath = Path("plain/whole car.qvba");
    EXPECT_FALSE(Ops().SaveAllPresetsFile());
    EXPECT_EQ(m_Boxes->texts, std::vector<QString>{"Save all presets file error!"});
}

// Round trip of the output map, with a check that the preset and hex folders are left alone.
TEST_F(PresetFileOpsTest, TheOutputMapIsSavedAndLoadedAndOnlyItsFolderIsRemembered)
{
    // A value unlike the others, so that a save which rewrote every folder would be caught.
    Settings().WriteString(kKey, g_RegPcFile.hex, "/somewhere/hex");
    Model().GetOutput(1)->SetSpeakerType(4);
    // A map the speaker rules allow: both front sides mid-tweeter and woofer, and the subwoofer.
    g_DeviceChannelTypes = {4, 3, 10, 9, 0, 24, 7, 7};
    Answer(Path("map"));
    ASSERT_TRUE(Ops().SaveOutputMapFile());
    EXPECT_EQ(ReadBytes(Path("map.qvbc")).size(), kOutputMapFileSize);
    EXPECT_EQ(Stored(g_RegPcFile.mapPath), m_Folder.path());
    EXPECT_EQ(Stored(g_RegPcFile.hex), "/somewhere/hex");
    EXPECT_EQ(Stored(g_RegPcFile.filePath), CPresetFileOps::DocumentsFolder());

    // Types and crossovers are cleared after the save, so what is found after the load was read
    // from the file.
    g_DeviceChannelTypes = {};
    const auto crossovers = g_OutputMapCrossovers;
    g_OutputMapCrossovers = {};
    Answer(Path("map.qvbc"));
    ASSERT_TRUE(Ops().LoadOutputMapFile());
    // The first six types come back as saved. The last two were 7 and 7 when saved and are 0 after
    // the load.
    EXPECT_EQ(g_DeviceChannelTypes, (std::array<uint8_t, kSystemRecordSize>{4, 3, 10, 9, 0, 24, 0, 0}));
    EXPECT_TRUE(g_OutputMapCrossovers == crossovers);
    EXPECT_STREQ(m_pDialogs->asked.back().filter, g_MapFileFilter);
    EXPECT_TRUE(NoBoxShown(m_Boxes->texts));

    WriteBytes(Path("plain"), {'x'});
    Answer(Path("plain/map"));
    EXPECT_FALSE(Ops().SaveOutputMapFile());
    EXPECT_EQ(m_Boxes->texts, std::vector<QString>{"Save output map error!"});
}

// One kind of file: a good one from the model, the load, and its read message.
struct LoadKind {
    const char* name;
    // Called anew for each kind of damage, so every case starts from an intact file.
    std::function<Bytes()> encode;
    size_t speakerTypeOffset;  // of output 0 in the file
    std::function<bool(CPresetFileOps&)> load;
    // The English text the box must show when the load is refused.
    const char* text;
};

// Runs every damage against every kind of file: each load must fail with one box and leave no
// trace in model, queue, clipboard or services.
TEST_F(PresetFileOpsTest, ADamagedFileShowsItsTextAndChangesNothing)
{
    // Where the speaker type of output 0 lies within a scene: 31 records into its block, then byte
    // 7. The first two kinds add the place of the scene in their file; the map has its types at an
    // offset of their own.
    const size_t outputType = OutputBlockOffset(0) + 31 * kRecordSize + 7;
    const LoadKind kinds[] = {
        {"preset", [] { return PresetFile::Encode(); }, kPresetSceneOffset + outputType,
         [](CPresetFileOps& ops) { return ops.LoadPresetFile(); }, "Read presets file  error!"},
        {"all presets", [] { return AllPresetsFile::Encode(); }, kAllPresetsLiveOffset + outputType,
         [](CPresetFileOps& ops) { return ops.LoadAllPresetsFile(); }, "Read all presets file error!"},
        {"output map", [] { return OutputMapFile::Encode(); }, kOutputMapTypesOffset,
         [](CPresetFileOps& ops) { return ops.LoadOutputMapFile(); }, "Read output map error!"},
    };
    struct Damage {
        const char* name;
        std::function<void(Bytes&, const LoadKind&)> apply;  // nothing written: no file at all
    };
    // The changes leave the size right except for the first two, so tag and content checks are
    // reached as well. In a preset file the tag starts at byte 1, so b[1] is its first character
    // and b[5] its fifth. Type 25 is refused, while 24 loads in the output map test.
    const Damage damages[] = {
        {"one byte short", [](Bytes& b, const LoadKind&) { b.pop_back(); }},
        {"one byte long", [](Bytes& b, const LoadKind&) { b.push_back(0); }},
        {"tag in another case", [](Bytes& b, const LoadKind&) { b[1] = 'v'; }},
        {"tag one character off", [](Bytes& b, const LoadKind&) { b[5] = 'X'; }},
        {"speaker type 25", [](Bytes& b, const LoadKind& k) { b[k.speakerTypeOffset] = 25; }},
        {"missing file", nullptr},
    };
    FillAllScenes(6);
    for (const LoadKind& kind : kinds) {
        for (const Damage& damage : damages) {
            const std::string name = std::string(kind.name) + ", " + damage.name;
            Bytes bytes = kind.encode();
            // Each pair of kind and damage has its own file name, so the missing file cannot be
            // found as a leftover of another case.
            const QString path = Path(QString::fromStdString(name));
            if (damage.apply) {
                damage.apply(bytes, kind);
                WriteBytes(path, bytes);
            }
            // Loading the model from the scene and writing it back first makes the two agree. The
            // same write after the failed load then changes nothing unless the model did.
            Model().LoadFromScene(g_LiveScene, -1);
            Model().WriteLiveImage();
            g_bChangeSent = 1;
            g_ChannelClipboard.Select(1);
            // Must come after all the setup above, as it is compared with a snapshot taken after
            // the load.
            const ModelSnapshot before;
            // The count is compared with its value before the load, so commands already waiting do
            // not matter.
            const int queued = View().Command().GetCommandCount();
            NewBoxes();

            Answer(path);
            EXPECT_FALSE(kind.load(Ops())) << name;
            EXPECT_EQ(m_Boxes->texts, std::vector<QString>{kind.text}) << name;
            EXPECT_EQ(m_Boxes->captions, std::vector<QString>{"Prompting"}) << name;
            EXPECT_EQ(m_Boxes->shownUnderLock, 0) << name;
            Model().WriteLiveImage();  // the model as it stands, into the scene it came from
            EXPECT_TRUE(ModelSnapshot() == before) << name;
            EXPECT_EQ(View().Command().GetCommandCount(), queued) << name;
            EXPECT_EQ(g_ChannelClipboard.source, 1) << name;
            EXPECT_TRUE(CallsSinceStart().empty()) << name;
        }
    }
}

// No names are queued, so every dialog is cancelled.
TEST_F(PresetFileOpsTest, ACancelledDialogChangesNothing)
{
    // Saving a preset gives a SaveResult, not a bool, so it is turned round here: false means
    // cancelled for all of them.
    const std::function<bool(CPresetFileOps&)> operations[] = {
        [](CPresetFileOps& ops) { return ops.SavePresetFile() != SaveResult::Cancelled; },
        [](CPresetFileOps& ops) { return ops.LoadPresetFile(); },
        [](CPresetFileOps& ops) { return ops.ChooseAllPresetsFile(); },
        [](CPresetFileOps& ops) { return ops.LoadAllPresetsFile(); },
        [](CPresetFileOps& ops) { return ops.SaveOutputMapFile(); },
        [](CPresetFileOps& ops) { return ops.LoadOutputMapFile(); },
    };
    Settings settings;
    // All folders point to one that exists, so none of the operations has cause to fall back to
    // the documents folder and write a value.
    for (const char* value : kFolderValues) settings.WriteString(kKey, value, m_Folder.path());
    const ModelSnapshot before;
    for (const auto& operation : operations) EXPECT_FALSE(operation(Ops()));
    // One dialog for each operation; a cancelled one does not come again.
    EXPECT_EQ(m_pDialogs->asked.size(), std::size(operations));
    for (const FileDialogRequest& request : m_pDialogs->asked) EXPECT_EQ(request.initialDir, m_Folder.path());
    EXPECT_TRUE(ModelSnapshot() == before);
    EXPECT_TRUE(g_AllPresetsPath.isEmpty());
    EXPECT_TRUE(CallsSinceStart().empty());
    EXPECT_TRUE(NoBoxShown(m_Boxes->texts));
    for (const char* value : kFolderValues) EXPECT_EQ(Stored(value), m_Folder.path());
}

// Follows the folder values through start-up, a save, a restart, a deleted folder and a missing
// key.
TEST_F(PresetFileOpsTest, FoldersAreRememberedPerKindAndFallBackToTheDocumentsFolder)
{
    const QString documents = CPresetFileOps::DocumentsFolder();
    // Start-up made the key, every folder the documents folder.
    for (const char* value : kFolderValues) EXPECT_EQ(Stored(value), documents) << value;

    // Kind 0 writes nothing once the key is there.
    Settings().WriteString(kKey, g_RegPcFile.mapPath, m_Folder.path());
    Ops().WriteFileDirs(CPresetFileOps::kKeyOnly);
    EXPECT_EQ(Stored(g_RegPcFile.mapPath), m_Folder.path());

    // The next dialog of a kind opens where the last one ended, also after a restart.
    QDir(m_Folder.path()).mkdir("cars");
    Answer(Path("cars/car 1"));
    ASSERT_EQ(Ops().SavePresetFile(), SaveResult::Saved);
    // A second object knows nothing of what the first one holds, so the folder it reports must
    // come from the settings.
    CPresetFileOps restarted(*View().Data(), View(), View().PresetOps(), m_pDialogs);
    restarted.ReadFileDirs(CPresetFileOps::kPresetFolder);
    EXPECT_EQ(restarted.m_szFileDir, Path("cars"));

    // A deleted folder gives way to the documents folder, and the value is written again.
    ASSERT_TRUE(QDir(Path("cars")).removeRecursively());
    // Returns false because the dialog is cancelled, but the folder was checked and replaced
    // before the dialog opened.
    EXPECT_FALSE(Ops().LoadPresetFile());
    EXPECT_EQ(m_pDialogs->asked.back().initialDir, documents);
    EXPECT_EQ(Stored(g_RegPcFile.filePath), documents);

    // A missing key is made again with every folder the documents folder.
    Settings settings;
    for (const char* value : kFolderValues) settings.Remove(kKey, value);
    // Reading one kind is enough to bring back all four values, and the hex folder member with
    // them.
    Ops().ReadFileDirs(CPresetFileOps::kMapFolder);
    for (const char* value : kFolderValues) EXPECT_EQ(Stored(value), documents) << value;
    EXPECT_EQ(Ops().m_szHexDir, documents);
}

// A regular file, a missing path and an empty string all count as not a directory.
TEST_F(PresetFileOpsTest, OnlyAnExistingDirectoryIsADirectory)
{
    WriteBytes(Path("plain"), {'x'});
    EXPECT_FALSE(CPresetFileOps::IsNotDirectory(m_Folder.path()));
    EXPECT_TRUE(CPresetFileOps::IsNotDirectory(Path("plain")));
    EXPECT_TRUE(CPresetFileOps::IsNotDirectory(Path("gone")));
    EXPECT_TRUE(CPresetFileOps::IsNotDirectory(QString()));
}

// No names are queued, so each command gets as far as its dialog and ends there. The dialogs asked
// for, in order, tell which operation each command reached.
TEST_F(PresetFileOpsTest, TheMenuCommandsReachTheFileOperations)
{
    View().OnCommand(ID_LOAD_PC_FILE);
    View().OnCommand(ID_SAVE_PC_FILE);
    View().OnCommand(ID_LOAD_ALL_PRESETS);
    ASSERT_EQ(m_pDialogs->asked.size(), 3u);
    EXPECT_FALSE(m_pDialogs->asked[0].save);
    EXPECT_TRUE(m_pDialogs->asked[1].save);
    EXPECT_STREQ(m_pDialogs->asked[2].defaultExt, "qvba");
}

TEST(FileDialogsTest, FiltersBecomeNameFilters)
{
    struct Case {
        const char* filter;
        QStringList expected;
    };
    // Each description and pattern pair of the filter string becomes one Qt name filter, and an
    // empty string gives an empty list.
    const Case cases[] = {
        {g_PresetFileFilter, {"Data1 Files (*.qvas)", "Data2 File (*.qvbs)"}},
        {g_AllPresetsFileFilter, {"Data1 Files (*.qvaa)", "Data2 File (*.qvba)"}},
        {g_MapFileFilter, {"Data1 Files (*.qvbc)", "Data2 File (*.qvbc)"}},
        {g_UpdateFileFilter, {".bin (*.bin)"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(NameFilters(c.filter), c.expected) << c.filter;
}

// Opens the real dialog once for saving and once for loading, and operates it from a timer.
TEST(FileDialogsTest, TheQtDialogStartsInTheFolderWithTheFiltersAndGivesTheChosenPath)
{
    QTemporaryDir folder;
    // The loading case must pick a file that exists; the saving case names a new one.
    WriteBytes(folder.filePath("road.qvbs"), {'x'});
    struct Case {
        bool save;
        const char* chosen;
        QFileDialog::AcceptMode mode;
    };
    const Case cases[] = {
        {true, "car 1", QFileDialog::AcceptSave},
        {false, "road.qvbs", QFileDialog::AcceptOpen},
    };
    for (const Case& c : cases) {
        QFileDialog::AcceptMode mode{};
        QStringList filters;
        QString directory;
        // GetFileName blocks until the dialog closes, so the timer is set beforehand and fires
        // inside the dialog's own event loop. The captured locals outlive it, since the call
        // returns within this round.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            mode = dialog->acceptMode();
            filters = dialog->nameFilters();
            directory = dialog->directory().absolutePath();
            dialog->selectFile(folder.filePath(c.chosen));
            // accept() is protected in QFileDialog but public in QDialog. The cast makes the call
            // possible, and as it is virtual, QFileDialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept();  // the button's way, with its checks
        });
        CFileDialogs dialogs;
        const std::optional<QString> path =
            dialogs.GetFileName(nullptr, {c.save, g_PresetFileExt, g_PresetFileFilter, folder.path()});
        // For saving, the path comes back as "car 1" without an extension, so adding one is left
        // to the caller.
        EXPECT_EQ(path, folder.filePath(c.chosen)) << c.chosen;
        EXPECT_EQ(mode, c.mode) << c.chosen;
        EXPECT_EQ(filters, NameFilters(g_PresetFileFilter)) << c.chosen;
        EXPECT_EQ(directory, folder.path()) << c.chosen;
    }
}

TEST(FileDialogsTest, TheOverwriteQuestionNamesTheFileAndNoKeepsIt)
{
    BoxRecorder boxes;  // answers with Cancel: "no" for a yes/no box
    CFileDialogs dialogs;
    EXPECT_FALSE(dialogs.ConfirmOverwrite(nullptr, "/tmp/car 1.qvbs"));
    ASSERT_EQ(boxes.texts.size(), 1u);
    // Only the path is looked for, so the wording around it may change.
    EXPECT_TRUE(boxes.texts[0].contains("/tmp/car 1.qvbs"));
}

}  // namespace
