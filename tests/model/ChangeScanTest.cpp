/*
 * Checks which record SendNextPending picks next from the marked edits, what it packs into
 * g_LiveScene, and when it falls back to the poll. Tests set marks through the model's setters
 * while g_bOnline is 1, call the scan repeatedly and compare the results as a list, so order and
 * repetition both count. Frequency moves take several sends, and the first edit after a recall or
 * a store also brings name frames that rename the live scene. Tests that are not about the name
 * call SettleLiveName first to keep those frames out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "ModelFixture.h"
#include "model/Bytes.h"
#include "model/Filter.h"
#include "model/NameFields.h"

namespace {

PendingSend Sys(int subId)
{
    return PendingSend::System(subId, 0);
}
PendingSend Music(int channel, int record)
{
    return PendingSend::Record(BLOCK_MUSIC, channel, record);
}
PendingSend Output(int channel, int record)
{
    return PendingSend::Record(BLOCK_OUTPUT, channel, record);
}

// Turns a send into readable text, so a failed comparison of long lists shows something like
// "output 0 record 2". Record leaves the switch and is put together below it.
std::string Describe(const PendingSend& p)
{
    switch (p.kind) {
    case SendKind::Poll: return "poll";
    case SendKind::System: return "system " + std::to_string(p.index);
    case SendKind::Block: return "block " + std::to_string(p.blockType) + "/" + std::to_string(p.channel);
    case SendKind::Record: break;
    }
    return (p.blockType == BLOCK_MUSIC    ? "music "
            : p.blockType == BLOCK_OUTPUT ? "output "
                                          : "block ") +
           std::to_string(p.channel) + " record " + std::to_string(p.index);
}

std::vector<std::string> Describe(const std::vector<PendingSend>& sends)
{
    std::vector<std::string> texts;
    for (const PendingSend& p : sends) texts.push_back(Describe(p));
    return texts;
}

class ChangeScanTest : public ModelTest {
protected:
    // The lock is held over all the calls, so no other thread taking it can get between two sends.
    // It is recursive, so a test that already holds it can still call Scan on the same thread, as
    // the store test does.
    std::vector<PendingSend> Scan(int calls)
    {
        std::vector<PendingSend> sends;
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        for (int i = 0; i < calls; ++i) sends.push_back(Model().SendNextPending());
        return sends;
    }
    // The live scene was edited before and already carries "Custom": no name frames follow edits.
    void SettleLiveName()
    {
        // All four values belong together: the name in the scene and the last preset name agree,
        // no bank is current, and a change counts as sent already.
        StringToBuffer(g_LiveScene.data(), kSceneNameSize, g_CustomName);
        g_LastPresetName = g_CustomName;
        g_CurrentBank = 0;
        g_bChangeSent = 1;
    }
    // Gives the frequency as packed in the live scene, which during a move is the step last sent
    // and not the target.
    int LiveBandFrequency(int output, int band)
    {
        return GetU16(g_LiveScene.data() + OutputBlockOffset(output) + kRecordSize * band, 0);
    }
};

TEST_F(ChangeScanTest, NothingPendingGivesThePoll)
{
    // Polls may repeat without end and do not count as a change sent.
    EXPECT_EQ(Scan(3), std::vector<PendingSend>(3, PendingSend::Poll()));
    EXPECT_EQ(g_bChangeSent, 0);
}

TEST_F(ChangeScanTest, EveryMarkSetGoesOutInTheFixedOrder)
{
    g_bOnline = 1;
    // A current bank other than 0 makes the first record sent an edit of a recalled preset, which
    // brings in the two name frames. The scan sets it back to 0.
    g_CurrentBank = 3;
    g_bDeviceSettingsPending = 1;
    g_bInputSettingsPending = 1;
    g_bNameChanged = 1;
    // The effect and the microphone are marked too, yet no send for them is expected below.
    Model().GetEffect().SetAllChangeMarks(1);
    Model().GetMic(0)->SetAllChangeMarks(1);
    for (int i = 0; i < kChannelCount; ++i) {
        Model().GetMusic(i)->SetAllChangeMarks(1);
        Out(i).SetAllChangeMarks(1);
    }

    std::vector<PendingSend> expected = {Sys(SYS_DEVICE_SETTINGS), Sys(SYS_INPUT_SETTINGS), Sys(SYS_NAME)};
    for (int i = 0; i < kChannelCount; ++i) {
        expected.push_back(Music(i, 31));
        // The first record sent renames the live scene: "Custom" into it, then the preset name.
        if (i == 0) expected.insert(expected.end(), {Sys(SYS_NAME), Sys(SYS_NAME)});
        // Of a music channel, records 31 and 33 and the bands go out by themselves. Records 32, 34
        // and 35 are marked as well but do not appear.
        expected.push_back(Music(i, 33));
        for (int j = 0; j < 31; ++j) expected.push_back(Music(i, j));
    }
    for (int i = 0; i < kChannelCount; ++i) {
        // An output's name goes first and record 33 last before its bands, so the order does not
        // follow the record numbers.
        for (int record : {36, 31, 32, 34, 35, 33}) expected.push_back(Output(i, record));
        for (int j = 0; j < 31; ++j) expected.push_back(Output(i, j));
    }
    expected.push_back(PendingSend::Poll());

    // One call per expected entry. The last is the poll, and two more calls below show that all
    // marks are used up.
    const std::vector<PendingSend> sent = Scan(static_cast<int>(expected.size()));
    EXPECT_EQ(Describe(sent), Describe(expected));
    EXPECT_EQ(g_CurrentBank, 0);
    EXPECT_EQ(m_Notify.MessageCount(), 2u);
    EXPECT_EQ(BufferToString(g_LiveScene.data(), kSceneNameSize), "Custom");
    EXPECT_EQ(Scan(2), std::vector<PendingSend>(2, PendingSend::Poll()));
}

// The scan skips its walk over the bands while no filter is marked: the count of marked filters
// follows every mark, its steps, its clearing and a marked filter's end.
TEST_F(ChangeScanTest, TheCountOfMarkedFiltersFollowsEveryMark)
{
    SettleLiveName();
    ASSERT_EQ(CFilter::MarkedCount(), 0);
    g_bOnline = 1;
    Out(0).GetBand(2)->SetFrequency(1600, 1);
    Out(3).GetBand(4)->SetGainCode(230);
    Out(5).GetHighPass()->SetFrequency(80, 1);
    EXPECT_EQ(CFilter::MarkedCount(), 3);
    {
        CFilter own;
        own.SetFrequency(500, 1);
        EXPECT_EQ(CFilter::MarkedCount(), 4);
    }
    EXPECT_EQ(CFilter::MarkedCount(), 3);
    // The frequency steps keep band 2 marked until its last step is out.
    const std::vector<PendingSend> sent = Scan(12);
    EXPECT_EQ(sent.back(), PendingSend::Poll());
    // The number of steps depends on the band's starting frequency, so the check asks for more
    // than one. A gain change has no steps and goes out exactly once.
    EXPECT_GT(std::count(sent.begin(), sent.end(), Output(0, 2)), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), Output(3, 4)), 1);
    EXPECT_EQ(CFilter::MarkedCount(), 0);

    Out(1).GetBand(0)->SetFrequency(8000, 1);
    Out(1).GetLowPass()->SetFrequency(5000, 1);
    EXPECT_EQ(CFilter::MarkedCount(), 2);
    // Clearing must lower the count as sending does. A count left above 0 would keep the scan
    // walking over the bands for nothing.
    Model().ClearChangeMarks(0);
    EXPECT_EQ(CFilter::MarkedCount(), 0);
    EXPECT_EQ(Scan(1), std::vector<PendingSend>{PendingSend::Poll()});
}

TEST_F(ChangeScanTest, BothSettingsFirstThenTheName)
{
    g_bDeviceSettingsPending = 1;
    g_bInputSettingsPending = 1;
    g_bNameChanged = 1;
    EXPECT_EQ(Scan(4), (std::vector<PendingSend>{Sys(SYS_DEVICE_SETTINGS), Sys(SYS_INPUT_SETTINGS), Sys(SYS_NAME),
                                                 PendingSend::Poll()}));
}

TEST_F(ChangeScanTest, FrequencyStepsAreNeverInterleaved)
{
    SettleLiveName();
    Out(0).GetBand(2)->SetFrequency(100, 1);  // offline: sent follows at once
    g_bOnline = 1;
    Out(0).GetBand(2)->SetFrequency(1600, 1);
    Out(0).GetBand(5)->SetGainCode(230);
    Out(1).SetDelay(12);

    std::vector<PendingSend> sent;
    std::vector<int> frequencies;
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    // Eight calls cover five for the moving band, one for band 5, one for the delay on output 1
    // and the poll. The live value is read after each call to catch every step.
    for (int i = 0; i < 8; ++i) {
        sent.push_back(Model().SendNextPending());
        frequencies.push_back(LiveBandFrequency(0, 2));
    }
    EXPECT_EQ(Describe(sent), Describe({Output(0, 2), Output(0, 2), Output(0, 2), Output(0, 2), Output(0, 2),
                                        Output(0, 5), Output(1, 31), PendingSend::Poll()}));
    // Each step doubles the sent value, from 100 to 200, 400, 800 and 1600. The mark is still set
    // when 1600 is reached, so the record goes out once more with the same value.
    EXPECT_EQ(std::vector<int>(frequencies.begin(), frequencies.begin() + 5),
              (std::vector<int>{200, 400, 800, 1600, 1600}));
}

TEST_F(ChangeScanTest, MusicEditsHoldBackTheOutputs)
{
    SettleLiveName();
    g_bOnline = 1;
    // Set before the music edits and still sent after them, since an output gets its turn when no
    // music edit is left.
    Out(0).SetLevel(100);
    Model().GetMusic(3)->SetGateThreshold(20);
    Model().GetMusic(3)->SetLevel(300);
    Model().GetMusic(3)->GetBand(4)->SetGainCode(190);
    EXPECT_EQ(Describe(Scan(5)),
              Describe({Music(3, 31), Music(3, 33), Music(3, 4), Output(0, 31), PendingSend::Poll()}));
}

TEST_F(ChangeScanTest, MusicCrossoverNameAndGroupOnlyTravelInBlocks)
{
    SettleLiveName();
    g_bOnline = 1;
    CMusic_InData& music = *Model().GetMusic(0);
    music.SetName("Aux");
    music.SetGroupValue(7);
    music.GetHighPass()->SetFrequency(25, 1);
    EXPECT_EQ(Scan(1), std::vector<PendingSend>{PendingSend::Poll()});
    // The mark stays set although the scan returns the poll, so a mark on a music crossover does
    // not mean that something is about to be sent.
    EXPECT_EQ(music.GetHighPass()->GetChangeMark(), 1);
}

TEST_F(ChangeScanTest, EditedRecallBecomesCustom)
{
    // With the notifier acting as the view, the messages sent by the scan are answered, unlike in
    // the test without the view below.
    m_Notify.ActAsView();
    g_CurrentBank = 2;
    StringToBuffer(g_LiveScene.data(), kSceneNameSize, "Evening");
    g_LastPresetName = "Evening";
    g_bOnline = 1;
    Out(3).GetBand(1)->SetGainCode(210);

    // The recalled preset's first edit is followed by four name frames. The second edit further
    // down brings none, because the bank is 0 and the names read "Custom" by then.
    EXPECT_EQ(Describe(Scan(6)), Describe({Output(3, 1), Sys(SYS_NAME), Sys(SYS_NAME), Sys(SYS_NAME), Sys(SYS_NAME),
                                           PendingSend::Poll()}));
    EXPECT_EQ(g_CurrentBank, 0);
    EXPECT_EQ(g_LastPresetName, "Custom");
    EXPECT_EQ(BufferToString(g_LiveScene.data(), kSceneNameSize), "Custom");
    EXPECT_EQ(m_Notify.MessageCount(), 2u);

    Out(3).GetBand(1)->SetGainCode(215);
    EXPECT_EQ(Describe(Scan(2)), Describe({Output(3, 1), PendingSend::Poll()}));
}

TEST_F(ChangeScanTest, WithoutTheViewEveryCallResendsTheName)
{
    g_CurrentBank = 4;
    StringToBuffer(g_LiveScene.data(), kSceneNameSize, "Custom");
    g_bChangeSent = 1;
    // Nobody answers the message here, so each of the three calls returns the name frame again and
    // adds a message, and the scan does not reach the poll.
    EXPECT_EQ(Scan(3), std::vector<PendingSend>(3, Sys(SYS_NAME)));
    EXPECT_EQ(m_Notify.MessageCount(), 3u);
}

TEST_F(ChangeScanTest, OfflineEditsNeverGoOut)
{
    Out(0).SetLevel(10);
    Out(0).SetName("Kick");
    Out(0).GetBand(0)->SetFrequency(8000, 1);
    Model().GetMusic(0)->SetLevel(5);
    g_bOnline = 1;
    // Going online and clearing the marks must leave nothing behind from the four earlier edits.
    Model().ClearChangeMarks(0);
    EXPECT_EQ(Scan(2), std::vector<PendingSend>(2, PendingSend::Poll()));
}

TEST_F(ChangeScanTest, ClearingMarksDropsStepsAndSettings)
{
    SettleLiveName();
    g_bOnline = 1;
    Out(2).GetBand(7)->SetFrequency(20000, 1);
    Out(2).SetName("Door");
    Out(2).SetRightRatio(40);
    g_bInputSettingsPending = 1;
    // With 1 the call leaves the device settings pending, while the input settings, the name, the
    // delay-type edit and the band are dropped.
    Model().ClearChangeMarks(1);
    // The sent frequency jumps to the target, so no steps are left to be made up later.
    EXPECT_EQ(Out(2).GetBand(7)->GetSentFrequency(), 20000);
    EXPECT_EQ(Scan(2), (std::vector<PendingSend>{Sys(SYS_DEVICE_SETTINGS), PendingSend::Poll()}));
}

TEST_F(ChangeScanTest, ScanPacksTheNewestValue)
{
    SettleLiveName();
    g_bOnline = 1;
    Out(4).SetLevel(100);
    Out(4).SetLevel(250);
    // Two edits of one record before a scan share one mark, so one send goes out and carries 250.
    // The 100 is never seen in the scene.
    EXPECT_EQ(Scan(2), (std::vector<PendingSend>{Output(4, 31), PendingSend::Poll()}));
    EXPECT_EQ(GetU16(g_LiveScene.data() + OutputBlockOffset(4) + kRecordSize * 31, 2), 250);
    EXPECT_EQ(g_bChangeSent, 1);
}

TEST_F(ChangeScanTest, CrossoverMoveGoesOutInOctaveSteps)
{
    SettleLiveName();
    g_bOnline = 1;
    Out(1).GetLowPass()->SetFrequency(2000, 1);
    std::vector<int> sent;
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    // Runs until the poll, because the number of steps is part of what is tested. The low-pass
    // frequency is at byte 4 of the crossover record.
    for (PendingSend p = Model().SendNextPending(); p.kind != SendKind::Poll; p = Model().SendNextPending()) {
        EXPECT_EQ(p, Output(1, 32));
        sent.push_back(GetU16(g_LiveScene.data() + OutputBlockOffset(1) + kRecordSize * 32, 4));
    }
    // A lower frequency never moves a crossover's sent frequency at once.
    EXPECT_EQ(sent, (std::vector<int>{10000, 5000, 2500, 2000, 2000}));
}

// A store takes the edits still on their way: the stored blocks hold the values the program shows,
// the rest of the steps reach the live scene without renaming it, and the next edit renames it.
TEST_F(ChangeScanTest, AStoreTakesTheEditsStillOnTheirWay)
{
    m_Notify.ActAsView();
    Out(0).GetBand(2)->SetFrequency(100, 1);  // offline: sent follows at once
    g_bOnline = 1;
    Out(0).GetBand(2)->SetFrequency(1600, 1);
    Out(1).SetDelay(12);
    Out(1).GetLowPass()->SetFrequency(2000, 1);
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    // One step is sent before the store, so the move is caught halfway: 200 is in the live scene
    // and 1600 is still the target.
    ASSERT_EQ(Model().SendNextPending(), Output(0, 2));
    ASSERT_EQ(LiveBandFrequency(0, 2), 200);

    SceneImage stored{};
    Model().TakeLiveSceneIntoStore(stored);
    StringToBuffer(g_LiveScene.data(), kSceneNameSize, "Stage");  // the stored name, as the store gives it
    // The stored copy takes the final values, while the live scene must stay at the step the
    // device already has. If the live value jumped too, the remaining steps would be lost.
    EXPECT_EQ(GetU16(stored.data() + OutputBlockOffset(0) + kRecordSize * 2, 0), 1600);
    EXPECT_EQ(GetU16(stored.data() + OutputBlockOffset(1) + kRecordSize * 32, 4), 2000);
    EXPECT_EQ(0, std::memcmp(stored.data() + OutputBlockOffset(1) + kRecordSize * 31,
                             g_LiveScene.data() + OutputBlockOffset(1) + kRecordSize * 31, kRecordSize));
    EXPECT_EQ(LiveBandFrequency(0, 2), 200);  // the live scene holds what the device has
    // With this flag back at 0, the next edit counts as the first since the store and renames the
    // scene.
    EXPECT_EQ(g_bChangeSent, 0);

    std::vector<PendingSend> rest;
    for (PendingSend p = Model().SendNextPending(); p.kind != SendKind::Poll; p = Model().SendNextPending())
        rest.push_back(p);
    // The band still needs four sends, 400, 800, 1600 and 1600 again. Then come the delay and five
    // sends for the crossover, and no name frame among them.
    EXPECT_EQ(Describe(rest), Describe({Output(0, 2), Output(0, 2), Output(0, 2), Output(0, 2), Output(1, 31),
                                        Output(1, 32), Output(1, 32), Output(1, 32), Output(1, 32), Output(1, 32)}));
    EXPECT_EQ(LiveBandFrequency(0, 2), 1600);
    EXPECT_EQ(BufferToString(g_LiveScene.data(), kSceneNameSize), "Stage");
    // No message means that the leftover steps were not taken for a new edit, so the name "Stage"
    // stays.
    EXPECT_EQ(m_Notify.MessageCount(), 0u);

    // The same band edited again is an edit after the store.
    Out(0).GetBand(2)->SetGainCode(210);
    EXPECT_EQ(Describe(Scan(2)), Describe({Output(0, 2), Sys(SYS_NAME)}));
    EXPECT_EQ(BufferToString(g_LiveScene.data(), kSceneNameSize), "Custom");
    EXPECT_EQ(m_Notify.MessageCount(), 1u);
}

TEST_F(ChangeScanTest, StoreCrossoversTakesTheSentPairs)
{
    Model().StoreCrossovers();
    // Both outputs are at their fresh values, 20 and 20000. The third and sixth fields are 1 for
    // output 0 and 0 for output 5, so the pairs depend on the output's position.
    EXPECT_EQ(g_OutputMapCrossovers[0], (CrossoverRecord{20, 0, 1, 20000, 0, 1}));
    EXPECT_EQ(g_OutputMapCrossovers[5], (CrossoverRecord{20, 0, 0, 20000, 0, 0}));
}

}  // namespace
