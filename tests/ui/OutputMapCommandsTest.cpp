// The output page's map commands and left/right link: offline over the whole program, and end to
// end against the simulated processor.

#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cstring>

#include "DialogScript.h"
#include "ScriptedAnswers.h"
#include "app/TavrinView.h"
#include "controls/BitButton.h"
#include "controls/BtnPng.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "dialogs/All_Link_Dlg.h"
#include "dialogs/ReMap_Dlg.h"
#include "model/AllPresetsFile.h"
#include "model/KTV_Data.h"
#include "model/LinkGroups.h"
#include "model/OutputMapFile.h"
#include "model/SpeakerMap.h"
#include "pages/OutputDlg.h"
#include "pages/OutputPageLayout.h"
#include "pages/OutputPageTexts.h"
#include "pages/rules/DelayLinks.h"
#include "ui/LinkedProgram.h"

namespace {

using namespace OutputPageIds;
using Types = std::array<uint8_t, 6>;
using Groups = std::array<int, 6>;

// Indexed by output, each entry is that output's type. The mirrored pairs lie side by side, 6 with
// 12, 15 with 18 and 22 with 23, which is what lets the link tests work on outputs 0-1, 2-3 and
// 4-5.
constexpr Types kDefaultMap{6, 12, 15, 18, 22, 23};
// Value initialisation makes all six entries 0, and type 0 stands for an output without a type.
constexpr Types kNoTypes{};
constexpr int kTypeButton = 2636;  // of a strip
constexpr int kStripLinkButton = 2845;
// Image ids a strip's link button reports: the first while its output is linked with the current
// one, the second otherwise.
constexpr unsigned kLinkLit = 786, kLinkDark = 784;

// The next reset question answered with one of its buttons.
ScriptedDialogs::Script ResetAnswer(int buttonId)
{
    // The id is captured by value because the script runs later, when the dialog opens and this
    // function has long returned. The cast is unchecked, so the script may only meet the reset
    // question.
    return
        [buttonId](QDialog& d) { QTest::mouseClick(static_cast<CQuestionDlg&>(d).Button(buttonId), Qt::LeftButton); };
}

// The next link dialog answered with a direction and OK, or with Cancel (-1).
ScriptedDialogs::Script LinkAnswer(int direction)
{
    // Direction 0 clicks no choice and relies on left to right being selected when the dialog
    // opens; only direction 1 selects its button first. A negative direction goes straight to
    // Cancel.
    return [direction](QDialog& d) {
        auto& dialog = static_cast<CAll_Link_Dlg&>(d);
        if (direction == 1) QTest::mouseClick(dialog.Button(CAll_Link_Dlg::IDC_RIGHT_TO_LEFT), Qt::LeftButton);
        QTest::mouseClick(dialog.Button(direction < 0 ? CLinkChoiceDlg::IDC_CANCEL : CLinkChoiceDlg::IDC_OK),
                          Qt::LeftButton);
    };
}

// Snapshot by value, so that a test can compare the whole map in one expectation and a later
// change of the global does not alter it.
Types MapTypes()
{
    Types types;
    std::copy_n(g_SpeakerMap.channelType, 6, types.begin());
    return types;
}

// Outputs that carry the same number are linked with each other.
Groups LinkGroups()
{
    Groups groups;
    std::copy_n(g_LinkGroups, 6, groups.begin());
    return groups;
}

// With no link each output is alone in a group that bears its own index.
constexpr Groups kOwnGroups{0, 1, 2, 3, 4, 5};

// Offline fixture: the whole program runs, dialogs are answered by scripts, message boxes by
// m_Boxes. The helpers fall into three kinds: those that put the globals and the page into a known
// state (UseMap, SetLock), those that act as a user would (Press, Link), and the Expect helpers,
// which check that globals, model and controls all tell the same story.
class OutputMapCommandsTest : public ProgramFixture {
protected:
    // The base must be set up before Start runs the program. A failed assertion here keeps the
    // test body from running at all.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_TRUE(m_Folder.isValid());
    }

    COutputDlg& Page() { return View().OutputPage(); }
    // Returns a reference into the program's live data, so setters called on it change what the
    // page and the link see. The index must be 0 to 5.
    CKTV_OutData& Out(int c) { return *View().Data()->GetOutput(c); }
    // The cast gives null for a control of another class, so the id must name a bit button;
    // callers use the result directly.
    CBitButton* Button(int id) { return dynamic_cast<CBitButton*>(Page().Control(id)); }
    CBtnPng* PositionButton(int id) { return dynamic_cast<CBtnPng*>(Page().Control(id)); }
    // The lock, load and save buttons are hidden: their handlers run as a click would run them.
    void Press(int id) { Button(id)->click(); }
    // Needed after PostMessage, whose handler does not run within the call. Further passes pick up
    // events that were posted while earlier ones were handled.
    void Pump()
    {
        for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
    }
    QString Path(const char* name) const { return m_Folder.filePath(QString::fromLatin1(name)); }
    // Queues the name for the next file question; it has to be called before the command that
    // asks.
    void Answer(const QString& path) { m_pDialogs->names.push_back(path); }
    // The file is flushed and closed when the local object goes out of scope, so it can be loaded
    // as soon as this returns. An open failure ends only this helper, not the test that called it.
    void WriteFile(const char* name, const std::vector<uint8_t>& bytes)
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }

    // The program's map becomes types, as the speaker map leaves it.
    void UseMap(const Types& types)
    {
        // The order matters: states are cleared while the old types still stand, then the types
        // are written to both global copies, and only then are the states derived from them. The
        // outputs get their types next, and the page is refreshed last so that it draws the
        // finished map.
        ResetSpeakerStates();
        std::copy(types.begin(), types.end(), g_SpeakerMap.channelType);
        std::copy(types.begin(), types.end(), g_DeviceChannelTypes.begin());
        RecalcSpeakerStates();
        for (int c = 0; c < 6; ++c) Out(c).SetSpeakerType(types[c]);
        Page().RefreshAllChannels();
    }
    // Sets the flag directly, without the question the lock button asks. The lock is applied after
    // the refresh, so that the controls' enabled state is settled last.
    void SetLock(bool locked)
    {
        g_OutputMapLocked = locked;
        Page().RefreshAllChannels();
        Page().ApplyMapLock();
    }
    // isVisibleTo asks whether a mark would show if the page did, so the result does not depend on
    // the page itself being on screen.
    void ExpectLinkLook(bool on, const Groups& groups)
    {
        EXPECT_EQ(g_LRLinkActive, on ? 1 : 0);
        EXPECT_EQ(Button(IDC_LR_LINK)->GetCheck(), on);
        EXPECT_EQ(LinkGroups(), groups);
        for (int id : {IDC_LINK_MARK_1, IDC_LINK_MARK_2, IDC_LINK_MARK_3})
            EXPECT_EQ(Page().Control(id)->isVisibleTo(&Page()), on) << id;
    }
    // The type buttons are checked only for a locked map; for an unlocked one nothing is claimed
    // about them.
    void ExpectLocked(bool locked)
    {
        EXPECT_EQ(g_OutputMapLocked, locked ? 1 : 0);
        EXPECT_EQ(Button(IDC_MAP_LOCK)->GetCheck(), locked);
        // A locked map greys every strip's type button.
        if (locked) {
            for (int i = 0; i < 6; ++i) EXPECT_FALSE(Page().Strip(i).Button(kTypeButton)->isEnabled()) << i;
        }
    }
    // The output's crossover is the preset of its type.
    void ExpectPresetCrossover(int c)
    {
        // Type 0 must have a preset as well, since the emptied map is checked through here too.
        CrossoverRecord preset;
        ASSERT_TRUE(CrossoverPresetOf(g_SpeakerMap.channelType[c], &preset));
        EXPECT_EQ(Out(c).GetHighPass()->GetFrequency(), preset.hpfFrequency) << c;
        EXPECT_EQ(Out(c).GetHighPass()->GetSlope(), preset.hpfSlope) << c;
        EXPECT_EQ(Out(c).GetLowPass()->GetFrequency(), preset.lpfFrequency) << c;
        EXPECT_EQ(Out(c).GetLowPass()->GetSlope(), preset.lpfSlope) << c;
    }
    // The click returns only after the script has answered the dialog. Pressing the button while a
    // link is active ends that link without a dialog, so this may only be called with the link
    // off.
    void Link(int direction)
    {
        ScriptedDialogs dialog(LinkAnswer(direction));
        QTest::mouseClick(Button(IDC_LR_LINK), Qt::LeftButton);
        ASSERT_EQ(dialog.m_nShown, 1);
    }

    // Each test gets a folder of its own, which is deleted together with its files when the
    // fixture goes.
    QTemporaryDir m_Folder;
    // Supplies the yes or no for coming message boxes and records the text and caption of those
    // shown.
    ScriptedAnswers m_Boxes;
};

TEST_F(OutputMapCommandsTest, ResetEmptiesOrRestoresTheMapAndUnlocksIt)
{
    // Differs from both the empty and the default map, so each of the three answers leaves a
    // result that cannot be mistaken for another.
    const Types kCustom{2, 3, 8, 9, 14, 17};
    struct Case {
        const char* name;
        int button;
        Types types;
        bool lockedAfter;
    };
    const Case kCases[] = {
        {"Emptied", 1, kNoTypes, false},
        {"Default", CReMap_Dlg::IDC_DEFAULT, kDefaultMap, false},
        {"Cancel", 2, kCustom, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the locked custom map; only then do a replaced map and a released
        // lock prove that the answer did something, and Cancel that it did not.
        UseMap(kCustom);
        SetLock(true);
        ScriptedDialogs dialog(ResetAnswer(c.button));
        QTest::mouseClick(Button(IDC_MAP_RESET), Qt::LeftButton);
        EXPECT_EQ(dialog.m_nShown, 1);
        EXPECT_EQ(MapTypes(), c.types);
        // One type is held in four places, the speaker map, the device's channel types, the output
        // and the strip's caption, and a reset has to change them together.
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(g_DeviceChannelTypes[i], c.types[i]) << i;
            EXPECT_EQ(Out(i).GetSpeakerType(), c.types[i]) << i;
            EXPECT_EQ(Page().Strip(i).TypeText(), QString::fromUtf8(OutputPageTexts::kTypeCaptions[c.types[i]].en))
                << i;
            // This holds for Cancel as well, where nothing was reset: taking on a type in UseMap
            // already gives an output the crossover of that type.
            ExpectPresetCrossover(i);
            // Each typed output stands at its position on the picture; an untyped one nowhere.
            const CBtnPng* position = Page().DelayFieldOf(i).pPositionButton;
            EXPECT_EQ(position != nullptr, c.types[i] != 0) << i;
            if (position) {
                EXPECT_TRUE(position->isVisibleTo(&Page())) << i;
            }
        }
        ExpectLocked(c.lockedAfter);
        EXPECT_TRUE(NoBoxShown(m_Boxes.texts));
    }
    // The preset panel's reset button asks the same question.
    ScriptedDialogs dialog(ResetAnswer(1));
    // The Cancel case ran last and left the custom map standing, so the empty map found below can
    // only come from this call.
    Page().OnPanelResetMap();
    EXPECT_EQ(dialog.m_nShown, 1);
    EXPECT_EQ(MapTypes(), kNoTypes);
}

TEST_F(OutputMapCommandsTest, EmptiedLeavesFlatCrossoversAndAMapThatCannotBeLocked)
{
    ScriptedDialogs dialog(ResetAnswer(1));
    QTest::mouseClick(Button(IDC_MAP_RESET), Qt::LeftButton);
    for (int i = 0; i < 6; ++i) {
        // The high pass at 20 and the low pass at 20000 sit at the two ends of the audible range,
        // so an untyped output is not narrowed.
        EXPECT_EQ(Out(i).GetHighPass()->GetFrequency(), 20) << i;
        EXPECT_EQ(Out(i).GetLowPass()->GetFrequency(), 20000) << i;
    }
    // These are the position buttons on the picture; with no typed output none of them may show.
    for (int id = 4600; id <= 4623; ++id) EXPECT_FALSE(Page().Control(id)->isVisibleTo(&Page())) << id;
    // The answer is yes, so what keeps the map unlocked is its emptiness and not a refusal by the
    // user.
    m_Boxes.answers = {true};
    Press(IDC_MAP_LOCK);
    EXPECT_EQ(m_Boxes.texts, std::vector<QString>{"All output map is empty, the output map could not be locked."});
    ExpectLocked(false);
}

TEST_F(OutputMapCommandsTest, AResetUnlinksEveryDelayGroupAndLeavesEveryFieldEditable)
{
    struct Case {
        int button;
        int subState;  // the subwoofers' group after the reset
    };
    // The default map has two subwoofers, types 22 and 23 on outputs 4 and 5, so their group
    // exists and is unlinked, state 0. The emptied map has none, which is state -1.
    for (const Case& c : {Case{CReMap_Dlg::IDC_DEFAULT, 0}, Case{1, -1}}) {
        UseMap(kDefaultMap);
        // The look names the button that toggles the group's link; 0 would mean there is none to
        // click.
        const int toggle = DelayLinkLookOf(SPK_GROUP_SUB).button;
        ASSERT_NE(toggle, 0);
        // Linking the group makes the delay field of output 4 follow its partner, hence read-only.
        // Without this start the reset would have nothing to release.
        QTest::mouseClick(Page().Control(toggle), Qt::LeftButton);
        ASSERT_EQ(DelayGroupState(SPK_GROUP_SUB), 1);
        ASSERT_TRUE(Page().DelayFieldOf(4).pEdit->isReadOnly());
        // Taken before the reset, because in an emptied map output 4 no longer has a position. The
        // very field that was read-only must be editable again, whoever uses it afterwards.
        CNumEdit* field = Page().DelayFieldOf(4).pEdit;

        ScriptedDialogs dialog(ResetAnswer(c.button));
        QTest::mouseClick(Button(IDC_MAP_RESET), Qt::LeftButton);
        EXPECT_EQ(DelayGroupState(SPK_GROUP_SUB), c.subState) << c.button;
        EXPECT_FALSE(field->isReadOnly()) << c.button;
        const auto* shown = dynamic_cast<CBtnPng*>(Page().Control(toggle));
        // A group of one member or none has no toggle; a group of two shows it unlinked.
        EXPECT_EQ(shown->isVisibleTo(&Page()), c.subState == 0) << c.button;
        if (c.subState == 0) {
            EXPECT_FALSE(shown->GetCheck());
        }
    }
}

TEST_F(OutputMapCommandsTest, LockAndUnlockAskFirst)
{
    struct Case {
        const char* name;
        int chinese;
        Types types;
        bool lockedBefore;
        bool yes;
        const char* text;
        const char* caption;
        bool lockedAfter;
    };
    // The yes in the empty map rows is queued for the notice; no lock question may follow it,
    // which the comparison with a single text proves.
    const Case kCases[] = {
        {"lock, yes", 0, kDefaultMap, false, true, "Whether locking output map?", "Prompting", true},
        {"lock, no", 0, kDefaultMap, false, false, "Whether locking output map?", "Prompting", false},
        {"unlock, yes", 0, kDefaultMap, true, true, "Whether unlocked output map?", "Prompting", false},
        {"unlock, no", 0, kDefaultMap, true, false, "Whether unlocked output map?", "Prompting", true},
        {"empty map", 0, kNoTypes, false, true, "All output map is empty, the output map could not be locked.",
         "Prompting", false},
        {"lock in Chinese", 1, kDefaultMap, false, true, "是否锁定输出配置?", "提示", true},
        {"unlock in Chinese", 1, kDefaultMap, true, true, "是否解锁输出配置?", "提示", false},
        {"empty map in Chinese", 1, kNoTypes, false, true, "所有输出配置为空，输出配置不能锁定。", "提示", false},
        // A map with one typed output can be locked; its untyped strips are disabled whole.
        {"one output typed", 0, {0, 0, 0, 0, 0, 24}, false, true, "Whether locking output map?", "Prompting", true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The language is set before UseMap, whose refresh draws the page's texts, and before the
        // question is asked.
        g_bChinese = c.chinese;
        UseMap(c.types);
        SetLock(c.lockedBefore);
        // The recorder lives as long as the test, so texts of the previous case are dropped before
        // the whole list is compared.
        m_Boxes.texts.clear();
        m_Boxes.captions.clear();
        m_Boxes.answers = {c.yes};
        Press(IDC_MAP_LOCK);
        EXPECT_EQ(m_Boxes.texts, std::vector<QString>{QString::fromUtf8(c.text)});
        EXPECT_EQ(m_Boxes.captions, std::vector<QString>{QString::fromUtf8(c.caption)});
        ExpectLocked(c.lockedAfter);
        // With only output 5 typed and the map locked, strips 0 to 4 are disabled and strip 5
        // stays enabled, although its type button is grey. Unlocked, all six are enabled whatever
        // their types.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(Page().Strip(i).isEnabled(), !c.lockedAfter || c.types[i] != 0) << i;
    }
}

TEST_F(OutputMapCommandsTest, TheLinkCopiesEachSideOntoItsPartnerAndLocksTheMap)
{
    // sources[k] is copied onto destinations[k]; groups is what the link leaves in the link
    // groups.
    struct Case {
        int direction;
        Groups groups;
        int sources[3], destinations[3];
    };
    // A pair takes the index of its source as group number: outputs 0 and 1 become group 0 when
    // the left side is copied and group 1 when the right side is.
    const Case kCases[] = {
        {0, {0, 0, 2, 2, 4, 4}, {0, 2, 4}, {1, 3, 5}},
        {1, {1, 1, 3, 3, 5, 5}, {1, 3, 5}, {0, 2, 4}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.direction);
        // Levels run from 300 to 350, all different. Direction 0 turns output 1 from 310 into 300,
        // direction 1 turns output 0 from 300 into 310, so a copy the wrong way round is noticed.
        for (int i = 0; i < 6; ++i) Out(i).SetLevel(300 + 10 * i);
        UseMap(kDefaultMap);
        // The first case leaves the map locked; unlocking it here makes sure the lock found
        // afterwards was set by this link.
        SetLock(false);
        Link(c.direction);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(Out(c.destinations[k]).GetLevel(), 300 + 10 * c.sources[k]) << c.destinations[k];
        ExpectLocked(true);
        ExpectLinkLook(true, c.groups);
        // Output 1 is current: its partner's strip is selected and both strips light their chain.
        EXPECT_TRUE(Page().Strip(1).IsSelected());
        EXPECT_FALSE(Page().Strip(2).IsSelected());
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Page().Strip(i).Button(kStripLinkButton)->CurrentImageId(), i < 2 ? kLinkLit : kLinkDark) << i;
        // Copied onto the current output, the page shows the copy.
        EXPECT_EQ(Page().Strip(0).LevelSpin()->GetPos(), Out(0).GetLevel());
        EXPECT_TRUE(NoBoxShown(m_Boxes.texts));

        // Pressed again, the link ends; the map stays locked.
        QTest::mouseClick(Button(IDC_LR_LINK), Qt::LeftButton);
        ExpectLinkLook(false, kOwnGroups);
        ExpectLocked(true);
        EXPECT_FALSE(Page().Strip(1).IsSelected());
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Page().Strip(i).Button(kStripLinkButton)->CurrentImageId(), kLinkDark) << i;
    }
}

TEST_F(OutputMapCommandsTest, UnlockingTheMapEndsTheLink)
{
    // The link also locks the map, so the press below is an unlock and meets the unlock question.
    Link(0);
    ExpectLinkLook(true, {0, 0, 2, 2, 4, 4});
    m_Boxes.answers = {true};
    Press(IDC_MAP_LOCK);
    ExpectLocked(false);
    ExpectLinkLook(false, kOwnGroups);
    EXPECT_FALSE(Page().Strip(1).IsSelected());
}

TEST_F(OutputMapCommandsTest, EveryLinkTriggerOpensTheSameDialogAndCancelChangesNothing)
{
    // The triggers take the page as a parameter and share one signature, so the same checks run on
    // each of them.
    const std::function<void(COutputDlg&)> kTriggers[] = {
        [](COutputDlg& page) { QTest::mouseClick(page.Control(IDC_LR_LINK), Qt::LeftButton); },
        [](COutputDlg& page) { page.OnPanelLinkLR(); },
        // A strip's link button; its parameters do not matter.
        [this](COutputDlg& page) {
            PostMessage(page.Port(), WM_TOGGLE_LR_LINK, 3, 1);
            // The dialog opens and is answered inside this call, not in PostMessage, so the count
            // of dialogs is right only after it.
            Pump();
        },
    };
    for (const auto& trigger : kTriggers) {
        ScriptedDialogs dialog(LinkAnswer(-1));
        trigger(Page());
        EXPECT_EQ(dialog.m_nShown, 1);
        ExpectLocked(false);
        ExpectLinkLook(false, kOwnGroups);
    }
    EXPECT_TRUE(NoBoxShown(m_Boxes.texts));
}

TEST_F(OutputMapCommandsTest, AMapWithoutMirroredPairsCannotBeLinked)
{
    // The second map has types but no mirrored two among them. In the third, 6 would need 12
    // beside it, as in the default map, and 11 is not its mirror.
    for (const Types& types : {kNoTypes, Types{6, 0, 21, 24, 0, 0}, Types{6, 11, 0, 0, 0, 0}}) {
        UseMap(types);
        m_Boxes.texts.clear();
        ScriptedDialogs dialog(LinkAnswer(0));
        QTest::mouseClick(Button(IDC_LR_LINK), Qt::LeftButton);
        // The refusal comes before the direction is asked: the prepared script stays unused and
        // only the message box appears.
        EXPECT_EQ(dialog.m_nShown, 0);
        EXPECT_EQ(m_Boxes.texts, std::vector<QString>{"No link L&R output !"});
        ExpectLocked(false);
        ExpectLinkLook(false, kOwnGroups);
    }
}

TEST_F(OutputMapCommandsTest, RevalidateMapLockFollowsTheTypesLeftByALoad)
{
    struct Case {
        const char* name;
        Types types;
        bool lockedBefore;
        int currentBefore;
        bool lockedAfter;
        int currentAfter;
    };
    // A locked map needs a typed current output. In the third case output 0 has no type, so the
    // first typed one, output 2, becomes current. Without any typed output the lock itself goes
    // and the current output stays as it was.
    const Case kCases[] = {
        {"unlocked stays unlocked", kNoTypes, false, 0, false, 0},
        {"locked with a typed current output", kDefaultMap, true, 3, true, 3},
        {"locked, current output untyped", {0, 0, 15, 18, 0, 0}, true, 0, true, 2},
        {"locked, no output typed", kNoTypes, true, 1, false, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        UseMap(c.types);
        SetLock(c.lockedBefore);
        // Written directly, so that no selection handler runs and RevalidateMapLock alone decides
        // what becomes of it.
        g_CurOutput = c.currentBefore;
        Page().RevalidateMapLock();
        ExpectLocked(c.lockedAfter);
        EXPECT_EQ(g_CurOutput, c.currentAfter);
    }
}

TEST_F(OutputMapCommandsTest, AnAllPresetsFileWithoutTypesUnlocksALockedMap)
{
    // Encode takes the types from this global, so it is cleared before the file is written. UseMap
    // then restores the default map, and the load meets a program that is typed, linked and
    // locked.
    g_DeviceChannelTypes.fill(0);
    WriteFile("no types.qvba", AllPresetsFile::Encode());
    UseMap(kDefaultMap);
    Link(0);
    Answer(Path("no types.qvba"));
    ASSERT_TRUE(View().FileOps().LoadAllPresetsFile());
    EXPECT_EQ(MapTypes(), kNoTypes);
    ExpectLocked(false);
    ExpectLinkLook(false, kOwnGroups);
}

TEST_F(OutputMapCommandsTest, SelectingALinkedOutputShowsItsLinks)
{
    // Only the group is changed and the link flag stays off: the marks and chains must follow the
    // groups of the selected output, not the flag.
    g_LinkGroups[1] = 0;  // outputs 1 and 2
    // The first parameter is the index of the output, counted from 0.
    PostMessage(Page().Port(), WM_SELECT_OUTPUT, 1, 0);
    Pump();
    ASSERT_EQ(g_CurOutput, 1);
    for (int id : {IDC_LINK_MARK_1, IDC_LINK_MARK_2, IDC_LINK_MARK_3})
        EXPECT_TRUE(Page().Control(id)->isVisibleTo(&Page())) << id;
    EXPECT_TRUE(Page().Strip(0).IsSelected());
    EXPECT_TRUE(Page().Strip(1).IsSelected());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Page().Strip(i).Button(kStripLinkButton)->CurrentImageId(), i < 2 ? kLinkLit : kLinkDark) << i;
    // The positions of both: front left full and front right full.
    EXPECT_TRUE(PositionButton(4608)->GetCheck());
    EXPECT_TRUE(PositionButton(4614)->GetCheck());

    // Output 3 has no partner: the marks of output 2 go.
    PostMessage(Page().Port(), WM_SELECT_OUTPUT, 2, 0);
    Pump();
    for (int id : {IDC_LINK_MARK_1, IDC_LINK_MARK_2, IDC_LINK_MARK_3})
        EXPECT_FALSE(Page().Control(id)->isVisibleTo(&Page())) << id;
    EXPECT_FALSE(Page().Strip(0).IsSelected());
    EXPECT_FALSE(Page().Strip(1).IsSelected());
    EXPECT_TRUE(Page().Strip(2).IsSelected());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Page().Strip(i).Button(kStripLinkButton)->CurrentImageId(), kLinkDark) << i;
    EXPECT_FALSE(PositionButton(4608)->GetCheck());
    EXPECT_FALSE(PositionButton(4614)->GetCheck());
    // The position of output 2, which has type 15 in the default map.
    EXPECT_TRUE(PositionButton(4619)->GetCheck());
}

// The helpers that carry one output's on state and polarity to its partners.
TEST_F(OutputMapCommandsTest, OnStatesAndPolarityReachTheLinkedStrips)
{
    Link(0);
    constexpr int kOn = 1001, kPolarity = 4001;  // of a strip
    const auto stripButton = [this](int i, int id) { return Page().Strip(i).Button(id)->GetCheck(); };
    for (int i = 0; i < 6; ++i) Out(i).SetOn(1);
    // The on state to be passed on comes from the page's member, not from the model: output 2
    // still holds 1 there, yet its partner 3 receives 0.
    Page().m_bOutputOn = 0;
    Page().CopyOnToLinked(2);
    EXPECT_EQ(Out(3).GetOn(), 0);
    EXPECT_FALSE(stripButton(3, kOn));
    EXPECT_EQ(Out(2).GetOn(), 1);  // the page's own output is left to its caller
    // Output 1 belongs to another group and must keep its state.
    EXPECT_EQ(Out(1).GetOn(), 1);

    Out(5).SetPolarity(1);
    // Only the partner's strip is redrawn, and from the partner's own polarity: output 5 holds 1
    // and shows it, while strip 4 is left alone.
    Page().RefreshLinkedPolarity(4);
    EXPECT_TRUE(stripButton(5, kPolarity));
    EXPECT_FALSE(stripButton(4, kPolarity));

    // Each pair's destination strip shows its source's on state: right ones for direction 0.
    Out(0).SetOn(0);
    // Outputs 0 and 3 are now off, 1 and 2 on. Strip 1 shows output 0, so off. Strip 3 shows
    // output 2, so on, although output 3 itself is off.
    Page().ShowPairOnStates(0);
    EXPECT_EQ(stripButton(1, kOn), false);
    EXPECT_EQ(stripButton(3, kOn), true);
    // The other way round strip 0 shows output 1, so on, and strip 2 shows output 3, so off.
    Page().ShowPairOnStates(1);
    EXPECT_EQ(stripButton(0, kOn), true);
    EXPECT_EQ(stripButton(2, kOn), false);
}

TEST_F(OutputMapCommandsTest, APasteCopiesOneOutputOntoAnotherAndRefreshes)
{
    Out(0).SetLevel(123);
    Out(3).SetLevel(456);
    // The first parameter is the source, the second the destination.
    PostMessage(Page().Port(), WM_PASTE_OUTPUT, 0, 3);
    Pump();
    EXPECT_EQ(Out(3).GetLevel(), 123);
    EXPECT_EQ(Page().Strip(3).LevelSpin()->GetPos(), 123);
    // Outputs the program does not have are not pasted.
    PostMessage(Page().Port(), WM_PASTE_OUTPUT, 0, 6);
    // The destination is valid here and only the source is out of range, so a copy made by mistake
    // would show on output 3.
    PostMessage(Page().Port(), WM_PASTE_OUTPUT, 7, 3);
    Pump();
    EXPECT_EQ(Out(3).GetLevel(), 123);
}

TEST_F(OutputMapCommandsTest, TheHiddenMapFileButtonsSaveAndLoad)
{
    // Saved as it stands: the default map.
    Answer(Path("saved.qvbc"));
    Press(IDC_MAP_SAVE);
    ASSERT_TRUE(QFile::exists(Path("saved.qvbc")));

    // A file of another map with crossovers of its own.
    const Types kFileTypes{2, 3, 8, 9, 14, 17};
    // Encode writes what these two globals hold, so the foreign file is composed in them directly,
    // past the page and its rules.
    std::copy(kFileTypes.begin(), kFileTypes.end(), g_DeviceChannelTypes.begin());
    // Output 0 gets 100 and 5000, output 5 gets 105 and 5005. As no two are alike, records loaded
    // onto the wrong output would be noticed.
    for (int c = 0; c < 6; ++c) g_OutputMapCrossovers[c] = CrossoverRecord{100 + c, 1, 1, 5000 + c, 2, 1};
    // A copy of what went into the file, because the steps that follow may change the global
    // before the comparison.
    const auto fileCrossovers = g_OutputMapCrossovers;
    WriteFile("other.qvbc", OutputMapFile::Encode());
    // Puts the default map back, so that the load has every type to change.
    UseMap(kDefaultMap);

    Link(0);
    Answer(Path("other.qvbc"));
    Press(IDC_MAP_LOAD);
    EXPECT_EQ(MapTypes(), kFileTypes);
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(g_DeviceChannelTypes[c], kFileTypes[c]) << c;
        EXPECT_EQ(Out(c).GetSpeakerType(), kFileTypes[c]) << c;
        // The crossovers must be those of the file, not the presets that belong to the loaded
        // types.
        EXPECT_EQ(Out(c).GetHighPass()->GetFrequency(), fileCrossovers[c].hpfFrequency) << c;
        EXPECT_EQ(Out(c).GetLowPass()->GetFrequency(), fileCrossovers[c].lpfFrequency) << c;
    }
    // Loading unlocks the map and so ends the link.
    ExpectLocked(false);
    ExpectLinkLook(false, kOwnGroups);

    // The saved file brings the default map back.
    Answer(Path("saved.qvbc"));
    Press(IDC_MAP_LOAD);
    EXPECT_EQ(MapTypes(), kDefaultMap);
    EXPECT_TRUE(NoBoxShown(m_Boxes.texts));
}

TEST_F(OutputMapCommandsTest, AMapFileWhoseTypesCannotStandTogetherIsRefusedWhole)
{
    struct Case {
        const char* name;
        Types types;
    };
    // Each map breaks one rule between types; the rest of it is left acceptable or empty, so that
    // this rule alone causes the refusal.
    const Case kCases[] = {
        {"one type on two outputs", {6, 12, 15, 18, 22, 6}},
        {"midrange-woofer beside a midrange", {5, 2, 0, 0, 0, 0}},
        {"front left full beside a front right tweeter", {6, 7, 0, 0, 0, 0}},
        {"centre full beside a centre tweeter", {0, 0, 19, 21, 0, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Encoding does not check the types, which is how a file can be made that the page itself
        // would not produce. Each case overwrites the same file.
        std::copy(c.types.begin(), c.types.end(), g_DeviceChannelTypes.begin());
        WriteFile("bad.qvbc", OutputMapFile::Encode());
        UseMap(kDefaultMap);
        m_Boxes.texts.clear();
        Answer(Path("bad.qvbc"));
        Press(IDC_MAP_LOAD);
        EXPECT_EQ(m_Boxes.texts, std::vector<QString>{"Read output map error!"});
        // The types are checked before any is applied, so not even the acceptable ones of the file
        // may have reached the map or the device's types.
        EXPECT_EQ(MapTypes(), kDefaultMap);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(g_DeviceChannelTypes[i], kDefaultMap[i]) << i;
    }
}

// End to end: what the commands send arrives at the simulated processor.
class OutputMapDeviceTest : public LinkedProgramTest {
protected:
    // The device is plugged in before the program starts, so that the start finds it and reads
    // from it. The waits below keep a test from clicking on a view that is still disabled.
    void SetUp() override
    {
        LinkedProgramTest::SetUp();
        m_Bus.Plug(&m_Device);
        ASSERT_TRUE(Start());
        // Online, and the transfer window that held the view disabled during the read is gone.
        ASSERT_TRUE(Online());
        ASSERT_TRUE(RunUntil([&] { return View().isEnabled(); }));
        // The device's pattern holds values the model keeps otherwise: each output is sent once
        // as the program holds it, so that a copy compares byte for byte.
        for (int c = 0; c < 6; ++c) View().ResendOutputChannel(c);
        ASSERT_TRUE(Arrives({}));
    }
    COutputDlg& Page() { return View().OutputPage(); }
    QWidget* Control(int id) { return Page().Control(id); }
    // Where the device's output blocks differ from the program's, and where a destination's band
    // records (bands 1..31) differ from its source's, on the device; empty when nowhere.
    std::string OutputDifferences(std::initializer_list<std::pair<int, int>> copies)
    {
        // The device's scene is copied first, and the lock then covers the comparison with
        // g_LiveScene, which the link also uses. It is released on return, so the transfer can go
        // on between two polls.
        const DeviceSimulator::Scene live = m_Device.GetScene(0);
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        std::string differences;
        // The offset of output 6 serves only as the end of output 5's block. Dividing the distance
        // from the start by the block size gives the output, the remainder gives the byte within
        // it.
        for (size_t b = OutputBlockOffset(0); b < OutputBlockOffset(6); ++b)
            if (live[b] != g_LiveScene[b])
                differences += " output " + std::to_string((b - OutputBlockOffset(0)) / kOutputBlockSize) + " byte " +
                               std::to_string((b - OutputBlockOffset(0)) % kOutputBlockSize);
        for (const auto& [from, to] : copies)
            if (std::memcmp(live.data() + OutputBlockOffset(from), live.data() + OutputBlockOffset(to),
                            kRecordSize * CKTV_OutData::kBandCount) != 0)
                differences += " bands of " + std::to_string(to) + " not those of " + std::to_string(from);
        return differences;
    }
    // The comparison is repeated after the wait so that a timeout prints which bytes differ, where
    // the bare result would only say that something did.
    bool Arrives(std::initializer_list<std::pair<int, int>> copies)
    {
        const bool arrived = RunUntil([&] { return OutputDifferences(copies).empty(); });
        EXPECT_EQ(OutputDifferences(copies), "");
        return arrived;
    }
    void Link(int direction)
    {
        ScriptedDialogs dialog(LinkAnswer(direction));
        QTest::mouseClick(Control(IDC_LR_LINK), Qt::LeftButton);
        ASSERT_EQ(dialog.m_nShown, 1);
    }
};

TEST_F(OutputMapDeviceTest, AMapResetTheLinkInEachDirectionAndAPasteReachTheDevice)
{
    {
        // The braces end this script before Link installs its own.
        ScriptedDialogs dialog(ResetAnswer(CReMap_Dlg::IDC_DEFAULT));
        QTest::mouseClick(Control(IDC_MAP_RESET), Qt::LeftButton);
    }
    // The channel types and every output's crossover preset.
    ASSERT_TRUE(RunUntil([&] {
        // The device's record is longer than the map: the two entries after the six outputs must
        // be 0.
        const DeviceSimulator::Record types = m_Device.GetChannelTypes();
        return std::equal(kDefaultMap.begin(), kDefaultMap.end(), types.begin()) && types[6] == 0 && types[7] == 0;
    }));
    ASSERT_TRUE(Arrives({}));
    const DeviceSimulator::Scene live = m_Device.GetScene(0);
    for (int c = 0; c < 6; ++c) {
        CrossoverRecord preset;
        ASSERT_TRUE(CrossoverPresetOf(kDefaultMap[c], &preset));
        // The crossover is one record within the output's block, found by skipping
        // kCrossoverRecord records of kRecordSize bytes each.
        const CrossoverRecord sent = CrossoverRecord::FromBytes(live.data() + OutputBlockOffset(c) +
                                                                kRecordSize * CKTV_OutData::kCrossoverRecord);
        EXPECT_EQ(sent, preset) << c;
    }

    Link(0);
    EXPECT_TRUE(Arrives({{0, 1}, {2, 3}, {4, 5}}));
    QTest::mouseClick(Control(IDC_LR_LINK), Qt::LeftButton);  // off
    // The link must be off before the next one, since a press with the link on would end it and
    // open no dialog.
    ASSERT_EQ(g_LRLinkActive, 0);
    // Outputs that differ again, so that the other direction shows.
    for (int c : {1, 3, 5}) View().Data()->GetOutput(c)->GetBand(2)->SetGainCode(210 + c);
    // The new codes 211, 213 and 215 have to be on the device first, so that the next wait sees
    // the effect of the link and not of these edits.
    ASSERT_TRUE(Arrives({}));
    Link(1);
    EXPECT_TRUE(Arrives({{1, 0}, {3, 2}, {5, 4}}));
    QTest::mouseClick(Control(IDC_LR_LINK), Qt::LeftButton);

    // 260 does not fit in one byte, so a paste that carried only the low byte of the gain would be
    // noticed.
    View().Data()->GetOutput(4)->GetBand(5)->SetGainCode(260);
    PostMessage(Page().Port(), WM_PASTE_OUTPUT, 4, 2);
    // This cannot succeed before the paste is handled: band 2 still holds 215 on output 4 and 213
    // on output 2, left by the link from the right side.
    EXPECT_TRUE(Arrives({{4, 2}}));
    EXPECT_EQ(View().Data()->GetOutput(2)->GetBand(5)->GetGainCode(), 260);
    EXPECT_TRUE(NoBoxShown(m_Boxes.texts));
}

}  // namespace
