/*
 * Lets two threads work on one model: the test thread keeps changing outputs and music channels
 * while a worker takes pending changes under g_LinkLock. The worker is joined before anything is
 * checked, and what it left pending is drained first. Only then are the values in g_LiveScene
 * compared with those the model holds.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ModelFixture.h"
#include "model/Bytes.h"
#include "model/Filter.h"
#include "model/LinkGroups.h"

namespace {

class ChangeScanThreadTest : public ModelTest {};

// The user-interface thread edits while the link worker scans; in the end the newest values are
// in the live scene and nothing is left pending.
TEST_F(ChangeScanThreadTest, EditsAndTheScanNeverRace)
{
    g_bOnline = 1;
    g_LinkGroups[1] = 0;
    std::atomic<bool> editing{true};
    constexpr int kRounds = 2000;

    std::thread worker([&] {
        int sends = 0;
        // The second condition gives the worker at least 100 sends, even if the edits finish
        // before it first gets the lock.
        while (editing || sends < 100) {
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            Model().SendNextPending();
            ++sends;
        }
    });

    for (int round = 0; round < kRounds; ++round) {
        const int i = round % kChannelCount;
        Out(i).SetLevel(round % 601);
        Out(i).SetCompThreshold(round % 360);
        Out(i).SetLimiterAttack(round % 207);
        Out(i).SetLeftRatio(round % 101);
        Out(i).GetBand(round % 31)->SetGainCode(80 + round % 241);
        Out(i).GetHighPass()->SetFrequency(20 + (round * 37) % 2000, 1);
        Model().GetMusic(i)->SetLevel(round % 601);
        Model().GetMusic(i)->GetBand(round % 31)->SetFrequency(20 + (round * 53) % 19980, 1);
    }
    editing = false;
    worker.join();

    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    // The count bounds the drain: a change that never cleared would end the loop and fail the
    // assertion below instead of hanging the test.
    for (int guard = 0; guard < 10000 && Model().SendNextPending().kind != SendKind::Poll; ++guard) {
    }
    ASSERT_EQ(Model().SendNextPending(), PendingSend::Poll());
    for (int i = 0; i < kChannelCount; ++i) {
        const uint8_t* block = g_LiveScene.data() + OutputBlockOffset(i);
        EXPECT_EQ(GetU16(block, kRecordSize * 31 + 2), Out(i).GetLevel()) << i;
        EXPECT_EQ(GetU16(block, kRecordSize * 34), Out(i).GetCompThreshold()) << i;
        EXPECT_EQ(GetU16(block, kRecordSize * 32), Out(i).GetHighPass()->GetFrequency()) << i;
        EXPECT_EQ(GetU16(g_LiveScene.data() + MusicBlockOffset(i), kRecordSize * 31 + 6),
                  Model().GetMusic(i)->GetLevel());
    }
}

}  // namespace
