/*
 * Feeds reply bytes to CKTVCommand through TCP buffers, HID reports and single serial bytes, then
 * checks the return value, the packets left in the queue, the global model and the recorded
 * messages. A reply is judged against the packet at the head of the queue, so packets are queued
 * before the bytes are read. The case tables run inside one test body and call SetUp again for
 * every row, because the model and link state are globals that would carry over from row to row.
 * The sleeps, ResetParser and the cleared status flag play the parts of the clock, the worker and
 * the view between replies.
 */
#include <gtest/gtest.h>

#include <thread>

#include <chrono>

#include <algorithm>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "HexText.h"
#include "RecordingLink.h"
#include "link/Frames.h"
#include "link/KTVCommand.h"
#include "link/LinkReset.h"
#include "link/LinkState.h"
#include "link/UpdateFile.h"
#include "model/DataDefine.h"
#include "model/ModelState.h"
#include "model/TextPair.h"

namespace {

// A reply frame from its header bytes 4..13 and data: preamble, checksum and trailer added.
std::string Reply(const std::string& headerAndData)
{
    std::vector<uint8_t> bytes = FromHex(headerAndData);
    // The checksum is the XOR of everything from byte 4 to the last data byte, without the
    // preamble. For kAccepted that is 51^01^04^1F = 4B, so the frame ends in 4B AA.
    uint8_t x = 0;
    for (uint8_t b : bytes) x ^= b;
    bytes.push_back(x);
    bytes.push_back(0xAA);
    return "727272EE" + ToHex(bytes.data(), bytes.size());
}

std::string Repeat(const std::string& hex, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i) text += hex;
    return text;
}

// Sixteen bytes, held as 32 hex digits without spaces, so the cases can cut it by digit: substr(6)
// drops the three 0x72, substr(0, 28) drops checksum and trailer, substr(0, 30) drops just the
// trailer.
const std::string kAccepted = Reply("51 01 00 04 00 1F 00 00 00 00");
// Differs from kAccepted in the reply code, 52 for 51, and so in the checksum, 48 for 4B.
const std::string kRefused = Reply("52 01 00 04 00 1F 00 00 00 00");

class ReplyParserTest : public testing::Test {
protected:
    // Runs before each test and again for each table row, so it has to undo whatever a row may
    // leave behind. The two receivers are registered after ResetLinkState, so that the reset
    // cannot take them away again.
    void SetUp() override
    {
        ResetModelState();
        ResetLinkState();
        m_Notify.posted.clear();
        // Assigned in place, so the object keeps its address while its lists empty and its
        // position goes back to 0.
        m_Progress = RecordingProgress{};
        m_pCommand = std::make_unique<CKTVCommand>();
        m_pCommand->SetNotifyWnd(&m_Notify);
        g_pLinkProgress = &m_Progress;
    }

    // The packets are plain status requests; what they ask for does not matter to most cases, just
    // that a head is there to be answered.
    void Queue(int count)
    {
        for (int i = 0; i < count; ++i) Cmd().AddCommand(BuildSystemRequestFrame(SYS_STATUS, 0));
    }

    // One receive buffer over TCP.
    bool Read(const std::string& hex)
    {
        const std::vector<uint8_t> bytes = FromHex(hex);
        // ParseNetBytes is given a count alone, so the bytes have to be in the shared receive
        // buffer before the call.
        std::memcpy(g_NetRxBuffer, bytes.data(), bytes.size());
        return Cmd().ParseNetBytes(static_cast<int>(bytes.size()));
    }

    // The bytes as 64-byte input reports, the last padded with zeros; one result per report.
    std::string ReadReports(const std::string& hex)
    {
        const std::vector<uint8_t> bytes = FromHex(hex);
        std::string results;
        for (size_t at = 0; at < bytes.size(); at += 64) {
            // Clearing the whole report first gives the zero padding; without it a short last
            // report would still carry bytes of the one before.
            std::memset(g_HidInReport, 0, sizeof g_HidInReport);
            // Byte 0 is the report number and stays 0; the 64 data bytes start at byte 1.
            std::memcpy(g_HidInReport + 1, bytes.data() + at, std::min<size_t>(64, bytes.size() - at));
            results += Cmd().ParseHidReport(kHidReportSize) ? '1' : '0';
        }
        return results;
    }

    // Held by pointer so that SetUp can swap in a new channel, with an empty queue, for each row.
    std::unique_ptr<CKTVCommand> m_pCommand;
    CKTVCommand& Cmd() { return *m_pCommand; }
    RecordingNotify m_Notify;
    RecordingProgress m_Progress;
};

struct ParseCase {
    const char* name;
    // Runs after SetUp and before the packets are queued, so it can preset globals that the reset
    // would otherwise clear.
    std::function<void()> arrange;
    int queued;
    std::vector<std::string> reads;  // one TCP receive each
    // One digit per read, in order: "01" means that the first read left the transaction open and
    // the second one ended it.
    const char* results;  // '1' where the read completed the transaction
    int left;  // packets still queued
    // Compared just when a packet is left; with an empty queue there is no head to ask.
    int rejected;  // the head's refused flag afterwards
};

// Calling an empty std::function throws, so rows with nothing to prepare name this function
// instead.
void Nothing() {}

// 296 bytes, the data of one output block. The length field has its low byte first, so a header
// announces it as 28 01, which is 0x0128.
const std::string kOutput5Data = Repeat("11", 296);

// EE has to follow exactly three 0x72, and the count carries over from read to read. A length of
// 29 01 is 297, one above the largest block, and FF FF is dropped without waiting for 65535 bytes,
// so a good frame behind it is still found. A value out of range, such as channel 6, bank 7 or
// speaker type 0x19 (25), gives "0" and leaves the packet queued, while an unknown sub-id still
// answers it. A refusal does not end the read: an answer behind it in the same buffer counts.
const ParseCase kParseCases[] = {
    {"preamble split over two reads", Nothing, 1, {"72 72", "72" + kAccepted.substr(6)}, "01", 0, 0},
    {"four 0x72 are not a preamble", Nothing, 1, {"72" + kAccepted}, "0", 1, 0},
    {"three 0x72 then a fourth split off", Nothing, 1, {"72", kAccepted}, "00", 1, 0},
    {"72 72 EE is not a preamble", Nothing, 1, {kAccepted.substr(2)}, "0", 1, 0},
    {"bad checksum is dropped, the next frame is found",
     Nothing,
     1,
     {kAccepted.substr(0, 28) + "FF AA", kAccepted},
     "01",
     0,
     0},
    {"bad trailer is dropped", Nothing, 1, {kAccepted.substr(0, 30) + "AB", kAccepted}, "01", 0, 0},
    {"declared length above any frame is dropped",
     Nothing,
     1,
     {"727272EE 53 01 00 04 05 77 00 00 29 01" + kOutput5Data, kAccepted},
     "01",
     0,
     0},
    {"oversize header then a good frame in the same read",
     Nothing,
     1,
     {"727272EE 53 01 00 04 05 77 00 00 FF FF 00 00" + kAccepted},
     "1",
     0,
     0},
    {"frame over several reads",
     Nothing,
     1,
     {Reply("53 01 00 04 05 77 00 00 28 01" + kOutput5Data).substr(0, 100),
      Reply("53 01 00 04 05 77 00 00 28 01" + kOutput5Data).substr(100, 300),
      Reply("53 01 00 04 05 77 00 00 28 01" + kOutput5Data).substr(400)},
     "001",
     0,
     0},
    {"several frames in one read: the first completes, the rest is dropped",
     Nothing,
     2,
     {kAccepted + kAccepted},
     "1",
     1,
     0},
    {"a refusal then an answer in one read", Nothing, 1, {kRefused + kAccepted}, "1", 0, 0},
    {"refusal keeps the head, rewound and marked", Nothing, 1, {kRefused}, "0", 1, 1},
    {"unknown command is ignored and not complete",
     Nothing,
     1,
     {Reply("50 01 00 04 00 1F 00 00 00 00"), kAccepted},
     "01",
     0,
     0},
    {"unknown block type is ignored", Nothing, 1, {Reply("53 01 00 05 00 00 00 00 01 00 01"), kAccepted}, "01", 0, 0},
    {"ignored mode answer, then the normal one",
     [] { g_bAwaitModeReply = 1; },
     1,
     {Reply("53 01 00 09 CC 00 00 00 01 00 02"), Reply("53 01 00 09 04 00 00 00 01 00 41"),
      Reply("53 01 00 09 CC 00 00 00 01 00 00")},
     "001",
     0,
     0},
    {"reply with no queued packet changes nothing",
     Nothing,
     0,
     {kAccepted, Reply("53 01 00 09 34 00 00 00 01 00 03")},
     "00",
     0,
     0},
    {"output channel 6 is dropped", Nothing, 1, {Reply("53 01 00 04 06 77 00 00 01 00 01")}, "0", 1, 0},
    {"music channel 6 is dropped", Nothing, 1, {Reply("53 01 00 03 06 00 00 00 01 00 01")}, "0", 1, 0},
    {"bank 7 is dropped", Nothing, 1, {Reply("53 01 07 09 00 00 00 00 01 00 41")}, "0", 1, 0},
    {"bank select 7 is dropped", Nothing, 1, {Reply("53 01 00 09 34 00 00 00 01 00 07")}, "0", 1, 0},
    {"speaker type 25 is dropped",
     Nothing,
     1,
     {Reply("53 01 00 09 06 00 00 00 08 00 01 19 00 00 00 00 00 00")},
     "0",
     1,
     0},
    {"mode table longer than its record is dropped",
     Nothing,
     1,
     {Reply("53 01 00 09 40 00 00 00 33 00" + Repeat("01", 51))},
     "0",
     1,
     0},
    {"status longer than its table is dropped",
     Nothing,
     1,
     {Reply("53 01 00 09 03 00 00 00 11 00" + Repeat("01", 17))},
     "0",
     1,
     0},
    {"music block longer than the block is dropped",
     Nothing,
     1,
     {Reply("53 01 00 03 00 00 00 00 21 01" + Repeat("01", 289))},
     "0",
     1,
     0},
    {"unknown sub-id stores nothing and answers the head",
     Nothing,
     1,
     {Reply("53 01 00 09 07 00 00 00 01 00 01")},
     "1",
     0,
     0},
};

TEST_F(ReplyParserTest, StreamCases)
{
    for (const ParseCase& c : kParseCases) {
        // The framework called SetUp once for the whole test; the rows need it again so that no
        // half frame, queue or flag of the row before leaks in.
        SetUp();
        c.arrange();
        Queue(c.queued);
        // Copied after arrange has run, so a change made by the row itself does not count as one
        // made by the reply.
        const SceneImage live = g_LiveScene;
        std::string results;
        for (const std::string& read : c.reads) results += Read(read) ? '1' : '0';
        EXPECT_EQ(results, c.results) << c.name;
        EXPECT_EQ(Cmd().GetCommandCount(), c.left) << c.name;
        // The head is absent once the last packet has been answered, hence the test for null
        // before its flags are read.
        if (CSendData* head = Cmd().GetHeadCommand()) {
            EXPECT_EQ(head->GetRejected(), c.rejected) << c.name;
            EXPECT_EQ(head->GetSendOffset(), 0) << c.name;
        }
        // No packet was answered here, so the reply must not have touched the model either. For
        // example, the bank select 3 that arrives with an empty queue leaves g_CurrentBank at 0.
        if (c.queued == 0 || c.left == c.queued) {
            EXPECT_EQ(g_LiveScene, live) << c.name;
            EXPECT_EQ(g_CurrentBank, 0) << c.name;
        }
    }
}

// What the worker does when bytes come from a new connection: a half frame and a stray 0x72 left
// from the old one count for nothing, so the next reply is read whole.
TEST_F(ReplyParserTest, AResetForgetsTheHalfFrameAndThePreambleCount)
{
    Queue(1);
    const std::string reply = Reply("53 01 00 09 34 00 00 00 01 00 03");
    // The cut falls just before the length field in bytes 12 and 13. Without the reset, the first
    // 72 72 of the next reply would be taken as that length.
    EXPECT_FALSE(Read(reply.substr(0, 2 * 12)));  // 12 of its 17 bytes
    Cmd().ResetParser();
    EXPECT_TRUE(Read(reply));
    Queue(1);
    // Without the reset this stray byte and the three of kAccepted would make four 0x72, which is
    // not a preamble, as the stream cases show.
    EXPECT_FALSE(Read("72"));
    Cmd().ResetParser();
    EXPECT_TRUE(Read(kAccepted));
    EXPECT_EQ(Cmd().GetCommandCount(), 0);
}

// The idle poll answers hundreds of times a second; the view is woken only when the table it
// shows changed, and at most 60 times a second.
TEST_F(ReplyParserTest, TheStatusWakesTheViewOnlyWhenItChanged)
{
    // Builds a 16-byte table (length 10 00) that is zero but for byte 6, a level meter: 6 zeros,
    // the meter, 9 zeros.
    auto status = [](uint8_t meter) {
        return Reply("53 01 00 09 03 00 00 00 10 00 " + Repeat("00", 6) + ToHex(&meter, 1) + Repeat("00", 9));
    };
    // Returns the total since the test began, not the number since the last call. It also changes
    // state: while g_bDeviceStatusQueued is set no further status message is posted, so each check
    // doubles as the view handling its message.
    auto told = [&] {
        const int count = static_cast<int>(std::count_if(m_Notify.posted.begin(), m_Notify.posted.end(),
                                                         [](const auto& p) { return p.message == WM_DEVICE_STATUS; }));
        g_bDeviceStatusQueued = 0;  // as the view's handler does
        return count;
    };
    Cmd().ClearCommands();
    for (int meter : {1, 1, 1}) {
        Queue(1);
        Read(status(meter));
    }
    EXPECT_EQ(told(), 1);  // the first status of a link, then no change
    // 20 ms is longer than the 1/60 s (about 16.7 ms) that must lie between two messages, so the
    // next change is not held back.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Queue(1);
    Read(status(2));
    EXPECT_EQ(told(), 2);
    Queue(1);
    Read(status(3));  // too soon after the last: waits
    EXPECT_EQ(told(), 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Queue(1);
    // The table equals the one just received but not the one last told, and the latter decides.
    // Comparing with the last received table would lose the change to 3 for good.
    Read(status(3));  // unchanged, but not yet told
    EXPECT_EQ(told(), 3);
    EXPECT_EQ(g_DeviceStatus[6], 3);

    // With the meters shown nowhere, their change alone wakes nobody; the next change of what
    // shows elsewhere is told with the newest meters.
    Cmd().SetLevelMetersShown(false);
    // Once this wait is over, the rate limit cannot be the reason why the change to 4 stays
    // untold.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Queue(1);
    Read(status(4));
    EXPECT_EQ(told(), 3);
    EXPECT_EQ(g_DeviceStatus[6], 4);
    // No wait is needed: the change to 4 posted nothing, so the last message still dates from
    // before the sleep. Byte 14 goes from 0 to 2 here, and it lies outside the meters.
    Queue(1);
    Read(Reply("53 01 00 09 03 00 00 00 10 00 " + Repeat("00", 6) + "05" + Repeat("00", 7) + "02 00"));
    EXPECT_EQ(told(), 4);

    // Meters that moved unseen are told once they show, though they stand still by then.
    const std::string still =
        Reply("53 01 00 09 03 00 00 00 10 00 " + Repeat("00", 6) + "06" + Repeat("00", 7) + "02 00");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Queue(1);
    Read(still);
    // Only the meter moved, from 5 to 6, and it is hidden, so the count stays at 4.
    EXPECT_EQ(told(), 4);
    Cmd().SetLevelMetersShown(true);
    // The same bytes as before now count, because the view was last told a meter of 5 and the
    // table holds 6.
    Queue(1);
    Read(still);
    EXPECT_EQ(told(), 5);
    // The 6 has been told by now, so a repeat adds nothing.
    Queue(1);
    Read(still);
    EXPECT_EQ(told(), 5);
}

// Away from the level and delay page the level meters show nowhere: a change of them alone is
// not worth waking the view for, a change of anything else is.
TEST(StatusChangeShownTest, MetersCountOnlyWhileTheyShow)
{
    // All zeros, so the 7 written into a row's copy is sure to be a difference.
    std::array<int, kDeviceStatusCount> told{};
    struct Case {
        int index;  // the byte that changes, -1 none
        bool metersShown;
        bool shown;
    };
    // The rows sit on both edges of the meter range: its first and last index are ignored while
    // hidden, and the index on either side of it counts.
    const Case kCases[] = {
        {-1, true, false},
        {-1, false, false},
        {kStatusMeterFirst, true, true},
        {kStatusMeterFirst, false, false},
        {kStatusMeterFirst + kStatusMeterCount - 1, false, false},
        {kStatusMeterFirst + kStatusMeterCount, false, true},  // the input
        {kStatusMeterFirst - 1, false, true},
        {0, false, true},
        {kDeviceStatusCount - 1, false, true},
    };
    for (const Case& c : kCases) {
        std::array<int, kDeviceStatusCount> status = told;
        // An index of -1 leaves the two tables equal, which must not count whether the meters show
        // or not.
        if (c.index >= 0) status[static_cast<size_t>(c.index)] = 7;
        EXPECT_EQ(StatusChangeShown(told, status, c.metersShown), c.shown) << c.index << " " << c.metersShown;
    }
    // A table of another length always counts.
    EXPECT_TRUE(StatusChangeShown(std::span<const int>(told).first(8), told, false));
}

TEST_F(ReplyParserTest, FrameAcrossInputReports)
{
    Queue(1);
    // 309 bytes: four full reports and one of 53 bytes and padding.
    EXPECT_EQ(ReadReports(Reply("53 01 00 04 05 77 00 00 28 01" + kOutput5Data)), "00001");
    EXPECT_EQ(Cmd().GetCommandCount(), 0);
    // The reply names bank 0 and carries the 77 mark, so its data belongs in output block 5 of the
    // live scene.
    EXPECT_EQ(ToHex(g_LiveScene.data() + OutputBlockOffset(5), kOutputBlockSize), kOutput5Data);
    // A report that only pads after a complete frame leaves the parser hunting.
    Queue(1);
    // The 16 bytes of the frame are followed by 48 zeros in the same report, and these do not undo
    // the result.
    EXPECT_EQ(ReadReports(kAccepted), "1");
}

// An ordinary refused packet stays at the head, marked for another try. A long operation is taken
// out instead and the view is told, so the mark must not land on the packet that moves up.
TEST_F(ReplyParserTest, RefusedLongOperationIsDroppedAndTheNextPacketStaysClean)
{
    auto wifi = BuildSystemFrame(SYS_WIFI_DEFAULTS, 0);
    wifi->SetLongOperation(1);
    Cmd().AddCommand(std::move(wifi));
    Queue(1);
    EXPECT_FALSE(Read(kRefused));
    ASSERT_EQ(Cmd().GetCommandCount(), 1);
    EXPECT_EQ(Cmd().GetHeadCommand()->GetRejected(), 0);
    EXPECT_EQ(m_Notify.Text(), "52C(0,0)");
}

// A version reply with length 0 ends the read but is no answer: the request stays queued, the
// firmware flag goes up, and 4A0 is posted in place of the 4A1 that a version text brings.
TEST_F(ReplyParserTest, EmptyDataAsksForFirmwareOnceAndKeepsTheHead)
{
    Queue(1);
    EXPECT_TRUE(Read(Reply("53 01 00 09 04 00 00 00 00 00")));
    EXPECT_EQ(Cmd().GetCommandCount(), 1);
    EXPECT_EQ(g_bDeviceNeedsFirmware.load(), 1);
    EXPECT_EQ(m_Notify.Text(), "4A0(0,0)");
}

// What a data reply stores and tells the view.
struct DispatchCase {
    const char* name;
    std::function<void()> arrange;
    std::string reply;
    // A function rather than a value, because the model has to be looked at after the reply has
    // been read.
    std::function<std::string()> observe;
    const char* seen;
    // In the form of RecordingNotify::Text; an empty string demands that no message at all was
    // recorded.
    const char* messages;
};

// Bank 0 stands for the live scene; bank n from 1 up is g_SceneBanks[n - 1].
std::string OutputBlockOf(int bank)
{
    return ToHex(SceneOfBank(bank)->data() + OutputBlockOffset(5), kOutputBlockSize);
}

std::string Bytes(const uint8_t* data, size_t n)
{
    return ToHex(data, n);
}

const std::string kOutput5 = Repeat("5A", 296);

// Header byte 6 names the bank, byte 7 the block type, byte 8 the channel or sub-id. With 77 in
// byte 9 an output block goes into the named bank; without it the same block goes into the live
// scene and the message carries the bank number, as in 46E(3,0). Of a received name 13 bytes
// survive and bytes 13 to 15 end as 0, while a bank select copies 15 characters and puts 0 in the
// sixteenth byte.
const DispatchCase kDispatchCases[] = {
    {"output 5 of bank 3 marked goes into bank 3, no message", Nothing,
     Reply("53 01 03 04 05 77 00 00 28 01" + kOutput5), [] { return OutputBlockOf(3) == kOutput5 ? "bank 3" : "?"; },
     "bank 3", ""},
    {"output 5 of bank 3 unmarked is a recall into the live scene", Nothing,
     Reply("53 01 03 04 05 00 00 00 28 01" + kOutput5), [] { return OutputBlockOf(0) == kOutput5 ? "live" : "?"; },
     "live", "46E(3,0)"},
    {"output 5 of bank 6 marked ends the all-presets read", Nothing, Reply("53 01 06 04 05 77 00 00 28 01" + kOutput5),
     [] { return OutputBlockOf(6) == kOutput5 ? "bank 6" : "?"; }, "bank 6", "46F(6,0)"},
    {"output 5 of bank 0 marked ends the live read", Nothing, Reply("53 01 00 04 05 77 00 00 28 01" + kOutput5),
     [] { return OutputBlockOf(0) == kOutput5 ? "live" : "?"; }, "live", "46E(0,0)"},
    {"short music block fills only its bytes", Nothing, Reply("53 01 02 03 01 77 00 00 02 00 AB CD"),
     [] { return Bytes(g_SceneBanks[1].data() + MusicBlockOffset(1), 3); }, "ABCD00", ""},
    {"mic and effect data are not stored", [] { g_SceneBanks[0] = g_LiveScene; },
     Reply("53 01 00 02 00 00 00 00 02 00 AB CD"),
     [] { return std::string(g_LiveScene == g_SceneBanks[0] ? "unchanged" : "changed"); }, "unchanged", ""},
    {"bank select 0 leaves the live name", [] { std::memcpy(g_LiveScene.data(), "LIVE", 4); },
     Reply("53 01 00 09 34 00 00 00 01 00 00"),
     [] { return Bytes(g_LiveScene.data(), 4) + " " + std::to_string(g_CurrentBank); }, "4C495645 0", ""},
    {"bank select 2 copies bank 2's name", [] { std::memcpy(g_SceneBanks[1].data(), "ABCDEFGHIJKLMNOP", 16); },
     Reply("53 01 00 09 34 00 00 00 01 00 02"),
     [] { return Bytes(g_LiveScene.data(), 16) + " " + std::to_string(g_CurrentBank); },
     "4142434445464748494A4B4C4D4E4F00 2", ""},
    {"name bytes: control and high bytes become 0, 13 and 14 are cleared", Nothing,
     Reply("53 01 04 09 00 00 00 00 10 00 41 42 43 44 45 07 47 48 49 4A 4B 80 4D 4E 4F 50"),
     [] { return Bytes(g_SceneBanks[3].data(), 16); }, "4142434445004748494A4B004D000000", ""},
    {"input settings", Nothing, Reply("53 01 00 09 02 00 00 00 08 00 01 02 03 04 05 06 07 08"),
     [] { return Bytes(g_InputSettings.data(), 8); }, "0102030405060708", ""},
    {"device settings copy byte 3 into byte 7", Nothing, Reply("53 01 00 09 05 00 00 00 08 00 3C 00 01 09 00 00 01 00"),
     [] { return Bytes(g_DeviceSettings.data(), 8); }, "3C00010900000109", ""},
    {"channel types clear bytes 6 and 7 and are sent synchronously", Nothing,
     Reply("53 01 00 09 06 00 00 00 08 00 01 02 03 04 17 18 05 06"),
     [] { return Bytes(g_DeviceChannelTypes.data(), 8); }, "0102030417180000", "470!(0,0)"},
    {"mode table", Nothing, Reply("53 01 00 09 40 00 00 00 03 00 09 08 07"),
     [] { return Bytes(g_ModeTable.data(), 4); }, "09080700", "470(0,0)"},
    {"version text", Nothing, Reply("53 01 00 09 04 00 00 00 0B 00 4B 52 51 56 2D 54 42 31 2E 30 30"),
     [] { return Bytes(g_DeviceVersion, kDeviceVersionSize); }, "4B5251562D5442312E303000", "4A1(0,0)"},
    {"status table, one message while one waits", [] { g_bDeviceStatusQueued = 1; },
     Reply("53 01 00 09 03 00 00 00 10 00 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"),
     [] { return std::to_string(g_DeviceStatus[6]) + " " + std::to_string(g_DeviceStatus[15]); }, "6 15", ""},
    {"status table posts its length", Nothing, Reply("53 01 00 09 03 00 00 00 03 00 07 08 09"),
     [] { return std::to_string(g_DeviceStatus[2]); }, "9", "471(0,3)"},
};

TEST_F(ReplyParserTest, DataDispatch)
{
    for (const DispatchCase& c : kDispatchCases) {
        SetUp();
        c.arrange();
        Queue(1);
        EXPECT_TRUE(Read(c.reply)) << c.name;
        // Even a reply whose data is not stored, such as the mic and effect one, takes its packet
        // off the queue.
        EXPECT_EQ(Cmd().GetCommandCount(), 0) << c.name;
        EXPECT_EQ(c.observe(), c.seen) << c.name;
        EXPECT_EQ(m_Notify.Text(), c.messages) << c.name;
    }
}

TEST_F(ReplyParserTest, ProgressFollowsTheBatchAlsoThroughRefusals)
{
    for (int seq = 1; seq <= 3; ++seq) {
        auto packet = BuildSystemRequestFrame(SYS_NAME, seq);
        packet->SetSequence(seq);
        if (seq == 3) packet->SetLastOfRead(1);
        Cmd().AddCommand(std::move(packet));
    }
    // The last-of-read flag counts once the packet is fully sent or the link is up. Nothing is
    // sent in this test, so the link type has to make it count.
    g_LinkType = LINK_USB;
    EXPECT_TRUE(Read(kAccepted));
    EXPECT_FALSE(Read(kRefused));  // the refused packet stays; its resend is answered
    EXPECT_TRUE(Read(kAccepted));
    EXPECT_TRUE(Read(Reply("53 01 03 09 00 00 00 00 01 00 41")));
    // The refusal reports the sequence of the packet it leaves at the head, so 2 comes twice: once
    // refused, once answered.
    EXPECT_EQ(m_Progress.transferPositions, (std::vector<int>{1, 2, 2, 3}));
    EXPECT_EQ(m_Notify.Text(), "496(0,0)");

    // The last packet of a write batch, refused.
    auto write = BuildSystemFrame(SYS_BANK, 0);
    write->SetSequence(7);
    write->SetLastOfWrite(1);
    Cmd().AddCommand(std::move(write));
    // The refusal of the last write still ends the batch, with 1 as the second parameter where a
    // good end has 0.
    EXPECT_FALSE(Read(kRefused));
    EXPECT_EQ(m_Notify.Text(), "496(0,0) 496(0,1)");

    // A packet that ends the transfer at once.
    auto ends = BuildSystemRequestFrame(SYS_STATUS, 0);
    ends->SetEndsTransfer(1);
    // A refused packet stays at the head, so it has to go first, or the next reply would answer it
    // instead of the new one.
    Cmd().ClearCommands();
    Cmd().AddCommand(std::move(ends));
    EXPECT_TRUE(Read(kAccepted));
    EXPECT_EQ(m_Notify.Text(), "496(0,0) 496(0,1) 496(0,0)");
}

struct FirmwareCase {
    int opcode;
    // Goes into g_bMcuImageLoaded: with 1, a second image is still to come after the DSP one.
    int mcuFollows;
    int startPosition;
    int position;
    const char* text;
    const char* messages;
};

// A step adds 1 but stops at 99; 100 is kept for the end, which also posts 497. The end of the DSP
// image is the end of the update just when no MCU image follows; otherwise it is a plain step, 60
// to 61, without text or message.
const FirmwareCase kFirmwareCases[] = {
    {FW_HEX_APPLY, 0, 0, 1, "Firmware update begins Do not interrupt", ""},
    {FW_HEX_START, 0, 4, 5, "", ""},
    {FW_HEX_DATA, 0, 99, 99, "Programming Do not interrupt", ""},
    {FW_HEX_END, 0, 50, 100, "Update successfully", "497(0,57)"},
    {FW_IAP_DSP_REQUEST_INFO, 0, 1, 2, "Programming Do not interrupt", ""},
    {FW_IAP_DSP_DATA, 0, 99, 99, "Programming Do not interrupt", ""},
    {FW_IAP_DSP_END_INF, 0, 60, 100, "Update successfully", "497(0,57)"},
    {FW_IAP_DSP_END_INF, 1, 60, 61, "", ""},
};

TEST_F(ReplyParserTest, FirmwareProgressStep)
{
    for (const FirmwareCase& c : kFirmwareCases) {
        SetUp();
        // Set after SetUp, which resets the link state.
        g_bMcuImageLoaded = c.mcuFollows;
        m_Progress.updatePosition = c.startPosition;
        auto packet = BuildSystemRequestFrame(SYS_STATUS, 0);
        // The step is chosen by the command code of the queued packet, not by the reply: every row
        // reads the same kAccepted.
        packet->SetCommandCode(c.opcode);
        Cmd().AddCommand(std::move(packet));
        EXPECT_TRUE(Read(kAccepted)) << c.opcode;
        EXPECT_EQ(m_Progress.updatePosition, c.position) << c.opcode;
        EXPECT_EQ(m_Progress.statusTexts.empty() ? "" : m_Progress.statusTexts.back(), c.text) << c.opcode;
        EXPECT_EQ(m_Notify.Text(), c.messages) << c.opcode;
        // The DSP end reaches 100 and posts 497 too, yet it leaves this flag at 0.
        EXPECT_EQ(g_bFirmwareDone.load(), c.opcode == FW_HEX_END ? 1 : 0) << c.opcode;
    }
}

TEST_F(ReplyParserTest, AbortLeavesTheUpdateDialogAlone)
{
    g_bUpdateAborting = 1;
    g_bChinese = 1;
    auto packet = BuildSystemRequestFrame(SYS_STATUS, 0);
    packet->SetCommandCode(FW_HEX_APPLY);
    Cmd().AddCommand(std::move(packet));
    // The reply still ends its transaction; it is just the dialog that is left alone, where the
    // same code would otherwise show a text and move 0 to 1.
    EXPECT_TRUE(Read(kAccepted));
    EXPECT_TRUE(m_Progress.statusTexts.empty());
    EXPECT_EQ(m_Progress.updatePosition, 0);
}

TEST_F(ReplyParserTest, FinishUpdateOverTcp)
{
    g_bChinese = 1;
    Queue(1);
    // No reply is read here: the call itself empties the queue and leaves the same position, flag
    // and message as the reply to FW_HEX_END.
    Cmd().FinishUpdate();
    EXPECT_EQ(Cmd().GetCommandCount(), 0);
    EXPECT_EQ(m_Progress.updatePosition, 100);
    EXPECT_EQ(m_Progress.statusTexts, (std::vector<std::string>{"更新完成"}));
    EXPECT_EQ(g_bFirmwareDone.load(), 1);
    EXPECT_EQ(m_Notify.Text(), "497(0,57)");
}

TEST_F(ReplyParserTest, SerialBytesOneByOne)
{
    Queue(1);
    // Gives one digit per byte, so a test sees at which byte the transaction ended.
    auto feed = [this](const std::string& hex) {
        std::string results;
        for (uint8_t b : FromHex(hex)) results += Cmd().ParseSerialByte(b) ? '1' : '0';
        return results;
    };
    // Fifteen zeros, one for each byte of a 16-byte frame but the last; the digit added below is
    // the result of the trailer.
    const std::string none(kAccepted.size() / 2 - 1, '0');
    // The checksum is 00 where 4B is due, so even the trailer brings no result.
    EXPECT_EQ(feed(kAccepted.substr(0, 28) + "00AA"), none + "0");
    EXPECT_EQ(g_SerialReplyState[5], 1);  // bad frame
    // A refusal is a complete frame but leaves the packet to be sent again, hence 0 at its last
    // byte.
    EXPECT_EQ(feed(kRefused), none + "0");
    EXPECT_EQ(g_SerialReplyState[1], 1);  // frame complete
    EXPECT_EQ(feed(kAccepted), none + "1");
}

}  // namespace
