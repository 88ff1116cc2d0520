/*
 * Drives a simulated device with raw bytes and compares its replies, byte for byte, with frames
 * written out by hand. Frame completes a request, Reply feeds it in and joins the pieces that come
 * back as hex text, and Expect builds the same text for a reply sent in one piece. Beside that
 * exchange the tests read the simulator's scenes, status, counters and update images directly. The
 * tests build their own devices, because requests change the live scene, the counters and the
 * loader state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HexText.h"
#include "devsim/DeviceSimulator.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/ModelState.h"
#include "model/Music_InData.h"
#include "model/PresetArchive.h"
#include "model/SpeakerMap.h"
#include "model/ValueRanges.h"

namespace {

// Frames written out by hand, checksum included, so the simulator is checked against the byte
// layout itself rather than against the program's builders.
std::vector<uint8_t> Frame(const std::string& headerAndData)
{
    std::vector<uint8_t> bytes = FromHex("72 72 72 EE " + headerAndData);
    uint8_t x = 0;
    // The XOR starts at byte 4, behind the four fixed lead bytes. For the mode reply 53 01 00 09
    // CC 00 00 00 01 00 00 it gives 96; the closing AA is added afterwards and is not part of it.
    for (size_t i = 4; i < bytes.size(); ++i) x ^= bytes[i];
    bytes.push_back(x);
    bytes.push_back(0xAA);
    return bytes;
}

std::string Joined(const std::vector<std::vector<uint8_t>>& pieces)
{
    std::string text;
    // The bar after each piece keeps the boundaries visible, so a reply split in two differs from
    // the same bytes sent whole. A silent device gives an empty string.
    for (const auto& piece : pieces) text += ToHex(piece.data(), piece.size()) + "|";
    return text;
}

std::string Reply(DeviceSimulator& device, const std::vector<uint8_t>& bytes)
{
    return Joined(device.OnHostBytes(bytes.data(), bytes.size()));
}

std::string Expect(const std::string& headerAndData)
{
    const std::vector<uint8_t> bytes = Frame(headerAndData);
    return ToHex(bytes.data(), bytes.size()) + "|";
}

// The data of a plain request. It must stay above the tables and strings built from it, since
// globals in one file are initialised from top to bottom.
const std::string kZeros8 = "00 00 00 00 00 00 00 00";

struct AnswerCase {
    const char* name;
    // The last two header bytes hold the data length, low byte first: 08 00 is 8 and 20 01 is 288.
    std::string request;  // header bytes 4..13 and data
    std::string reply;
};

// A reply repeats the request's address bytes and changes the first one: 53 brings data, 51
// accepts a write and 52 refuses, the last two with length 0. Index 25 is the first one past an
// output block: hex 25 is 37, and 37 records of 8 bytes fill its 296 bytes.
const AnswerCase kAnswers[] = {
    {"mode request answers 0", "A2 01 00 09 CC 00 00 00 08 00 " + kZeros8, "53 01 00 09 CC 00 00 00 01 00 00"},
    {"version text", "A2 01 00 09 04 00 00 00 08 00 " + kZeros8,
     "53 01 00 09 04 00 00 00 0B 00 4B 52 51 56 2D 54 42 31 2E 30 30"},
    {"bank byte", "A2 01 00 09 34 00 00 00 08 00 " + kZeros8, "53 01 00 09 34 00 00 00 01 00 00"},
    {"channel types", "A2 01 00 09 06 00 00 00 08 00 " + kZeros8,
     "53 01 00 09 06 00 00 00 08 00 06 0C 0F 12 16 17 00 00"},
    {"name of bank 2", "A2 01 02 09 00 00 00 00 08 00 " + kZeros8,
     "53 01 02 09 00 00 00 00 10 00 50 52 45 53 45 54 20 32 00 00 00 00 00 00 00 00"},
    {"bank select write", "A1 01 00 09 34 00 00 00 01 00 03", "51 01 00 09 34 00 00 00 00 00"},
    {"bank select above 6 refused", "A1 01 00 09 34 00 00 00 01 00 07", "52 01 00 09 34 00 00 00 00 00"},
    {"record write echoes its index", "A1 01 00 04 00 1F 00 00 08 00 01 02 03 04 05 06 07 08",
     "51 01 00 04 00 1F 00 00 00 00"},
    {"record index past the block refused", "A1 01 00 04 00 25 00 00 08 00 " + kZeros8,
     "52 01 00 04 00 25 00 00 00 00"},
    {"output channel 6 refused", "A2 01 00 04 06 77 00 00 08 00 " + kZeros8, "52 01 00 04 06 77 00 00 00 00"},
    {"bank 7 refused", "A2 01 07 09 00 00 00 00 08 00 " + kZeros8, "52 01 07 09 00 00 00 00 00 00"},
    {"unknown sub-id refused", "A2 01 00 09 07 00 00 00 08 00 " + kZeros8, "52 01 00 09 07 00 00 00 00 00"},
};

TEST(DeviceSimulatorTest, AnswersEachRequestAndWrite)
{
    for (const AnswerCase& c : kAnswers) {
        // A new device for each row keeps an earlier write, such as the bank select, out of the
        // later answers and makes the write count 0 or 1.
        DeviceSimulator device;
        EXPECT_EQ(Reply(device, Frame(c.request)), Expect(c.reply)) << c.name;
        // Writes are counted whether taken or refused.
        EXPECT_EQ(device.WritesReceived(), c.request.rfind("A1", 0) == 0 ? 1 : 0) << c.name;
    }
}

// What a technician finds in a new device: the program reads every value as it is, inside the
// range of the field that shows it, with speaker types the speaker rules allow together; the
// stored scenes can be told apart from the live one.
TEST(DeviceSimulatorTest, FactoryMemoryIsAPlausibleScene)
{
    ResetModelState();
    DeviceSimulator device;
    const DeviceSimulator::Record types = device.GetChannelTypes();
    EXPECT_EQ(types, (DeviceSimulator::Record{6, 12, 15, 18, 22, 23, 0, 0}));
    ResetSpeakerStates();
    for (int c = 0; c < 6; ++c) {
        // The order matters: the type is checked while the earlier channels' types are already
        // selected, so one that they rule out fails here. Selecting first would test the type
        // against itself.
        EXPECT_EQ(g_SpeakerMap.state[types[c]], SPK_STATE_FREE) << "type " << int(types[c]);
        SelectSpeakerType(types[c], c);
    }
    const auto inRange = [](int value, ValueRange range) { return value >= range.min && value <= range.max; };
    const auto flat = [&](const CFilter& band) {
        return band.IsBypassed() && inRange(band.GetFrequency(), kFrequencyRange);
    };
    const DeviceSimulator::Record input = device.GetInputSettings();
    EXPECT_TRUE(input[7] >= 2 && input[7] <= 30) << "mixer release";
    EXPECT_TRUE(inRange(device.GetDeviceSettings()[kDevNoiseThreshold], kGateRange));
    // Bank 0 is the live scene and the banks from 1 to kBanks are the stored ones, hence the
    // inclusive bound.
    for (int bank = 0; bank <= DeviceSimulator::kBanks; ++bank) {
        const DeviceSimulator::Scene scene = device.GetScene(bank);
        SceneImage image;
        std::copy(scene.begin(), scene.end(), image.begin());
        EXPECT_TRUE(IsSceneInRange(image)) << bank;
        CKTV_Data model;
        model.LoadFromScene(image, bank);
        // LoadFromScene may correct values in the image it is given. An image still equal to the
        // scene means that nothing had to be corrected.
        EXPECT_TRUE(std::equal(scene.begin(), scene.end(), image.begin())) << "corrected as read: " << bank;
        for (int c = 0; c < 6; ++c) {
            const CKTV_OutData& o = *model.GetOutput(c);
            EXPECT_EQ(o.GetSpeakerType(), types[c]);
            EXPECT_TRUE(inRange(o.GetLevel(), kLevelRange) && inRange(o.GetDelay(), kDelayRange)) << bank << c;
            EXPECT_TRUE(inRange(o.GetLimiterThreshold(), kLimThresholdRange) &&
                        inRange(o.GetLimiterAttack(), kAttackRange) && inRange(o.GetLimiterRelease(), kReleaseRange));
            // Besides the separate ranges, two values are tied together: the compressor threshold
            // may not lie above the limiter threshold.
            EXPECT_TRUE(o.GetCompThreshold() <= o.GetLimiterThreshold() && inRange(o.GetCompAttack(), kAttackRange) &&
                        inRange(o.GetCompRelease(), kReleaseRange) && o.GetCompRatio() >= 1 && o.GetCompRatio() <= 191);
            const CMusic_InData& m = *model.GetMusic(c);
            EXPECT_TRUE(inRange(m.GetLevel(), kLevelRange) && inRange(m.GetGateThreshold(), kGateRange));
            for (int k = 0; k < 31; ++k) EXPECT_TRUE(flat(*o.GetBand(k)) && flat(*m.GetBand(k))) << bank << c << k;
        }
        if (bank > 0) {
            // The first 16 bytes hold the scene's name. They are skipped so that a different name
            // alone cannot make a stored scene count as different from the live one.
            EXPECT_FALSE(std::equal(scene.begin() + 16, scene.end(), device.GetScene(0).begin() + 16));
        }
    }
    // The output curve knob keeps the scene in range and sets each output's mode.
    for (bool graphic : {true, false}) {
        device.SetOutputEqMode(graphic);
        SceneImage curve;
        const DeviceSimulator::Scene scene = device.GetScene(0);
        std::copy(scene.begin(), scene.end(), curve.begin());
        EXPECT_TRUE(IsSceneInRange(curve));
        CKTV_Data model;
        model.LoadFromScene(curve, 0);
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(model.GetOutput(c)->GetGeqMode(), graphic ? 1 : 0) << c;
            EXPECT_EQ(model.GetOutput(c)->GetBand(0)->GetGainCode(), 240) << c;
        }
    }
    // The pattern also shows that IsSceneInRange can fail, so the range checks above mean
    // something. The name at the start of the scene survives the fill.
    device.FillPattern();
    SceneImage pattern;
    const DeviceSimulator::Scene filled = device.GetScene(1);
    std::copy(filled.begin(), filled.end(), pattern.begin());
    EXPECT_FALSE(IsSceneInRange(pattern)) << "the pattern knob still gives values out of range";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(filled.data())), "PRESET 1");
}

// Another unit of the fleet reads as plausibly as a new one, and no scene of it equals the new
// one's; it still answers the same version on the same address.
TEST(DeviceSimulatorTest, AnotherUnitHoldsATuningOfItsOwn)
{
    ResetModelState();
    DeviceSimulator factory;
    DeviceSimulator first;
    // Unit 1 is the factory tuning itself, as the loop confirms bank by bank; unit 2 must differ
    // in each bank and still stay in range.
    first.TuneAsUnit(1);
    DeviceSimulator other;
    other.TuneAsUnit(2);
    for (int bank = 0; bank <= DeviceSimulator::kBanks; ++bank) {
        EXPECT_EQ(first.GetScene(bank), factory.GetScene(bank)) << bank;
        const DeviceSimulator::Scene scene = other.GetScene(bank);
        EXPECT_NE(scene, factory.GetScene(bank)) << bank;
        SceneImage image;
        std::copy(scene.begin(), scene.end(), image.begin());
        EXPECT_TRUE(IsSceneInRange(image)) << bank;
    }
    EXPECT_EQ(Reply(other, Frame("A2 01 00 09 04 00 00 00 08 00 " + kZeros8)),
              Reply(factory, Frame("A2 01 00 09 04 00 00 00 08 00 " + kZeros8)));
}

TEST(DeviceSimulatorTest, BadChecksumIsRefused)
{
    DeviceSimulator device;
    std::vector<uint8_t> bytes = Frame("A2 01 00 09 CC 00 00 00 08 00 " + kZeros8);
    // The checksum is the last byte but one, in front of the closing AA. Flipping one bit of it
    // leaves the header readable, so the refusal can still repeat the address.
    bytes[bytes.size() - 2] ^= 1;
    EXPECT_EQ(Reply(device, bytes), Expect("52 01 00 09 CC 00 00 00 00 00"));
}

TEST(DeviceSimulatorTest, FramesInAnyChunkingAndReportPadding)
{
    DeviceSimulator device;
    std::vector<uint8_t> stream;
    for (int i = 0; i < 3; ++i) {
        std::vector<uint8_t> frame = Frame("A2 01 00 09 34 00 00 00 08 00 " + kZeros8);
        // The frame is 24 bytes: 4 lead bytes, 10 of header, 8 of data, the checksum and the end
        // byte. The other 40 are zeros that the simulator has to skip before the next frame.
        frame.resize(64, 0);  // a report payload, padded
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    std::string replies;
    // Three payloads make 192 bytes, or 27 chunks of 7 and a last one of 3. As 64 is no multiple
    // of 7, chunks also run across the border between two payloads, so the simulator must keep a
    // partial frame between calls.
    for (size_t at = 0; at < stream.size(); at += 7) {
        replies += Joined(device.OnHostBytes(stream.data() + at, std::min<size_t>(7, stream.size() - at)));
    }
    const std::string one = Expect("53 01 00 09 34 00 00 00 01 00 00");
    EXPECT_EQ(replies, one + one + one);
    EXPECT_EQ(device.FramesReceived(), 3);
}

TEST(DeviceSimulatorTest, RecallMakesTheBankLiveAndStoreWritesIt)
{
    DeviceSimulator device;
    // Copied before the recall, so the comparisons below use what the bank held beforehand.
    const DeviceSimulator::Scene bank4 = device.GetScene(4);
    // Request of output block 0 of bank 4 without the stored-bank mark: a recall.
    const std::string reply = Reply(device, Frame("A2 01 04 04 00 00 00 00 08 00 " + kZeros8));
    EXPECT_EQ(reply.substr(0, 28), CompactHex("727272EE 53 01 04 04 00 00 00 00 2801"));
    // Text offset 28 is where the data starts: 14 bytes of lead and header at two digits each.
    // Output block 0 lies at scene byte 2024, behind a first part of 296 bytes and six music
    // blocks of 288.
    EXPECT_EQ(reply.substr(28, 2 * 296), ToHex(bank4.data() + 2024, 296));
    EXPECT_EQ(device.GetScene(0), bank4);
    EXPECT_EQ(device.GetCurrentBank(), 4);

    // A music block written to bank 2.
    std::string data;
    for (int i = 0; i < 288; ++i) data += "5A";
    EXPECT_EQ(Reply(device, Frame("A1 01 02 03 01 00 00 00 20 01 " + data)), Expect("51 01 02 03 01 00 00 00 00 00"));
    const DeviceSimulator::Scene bank2 = device.GetScene(2);
    // Music block 1 follows the 296-byte first part and music block 0, so it starts at byte 584.
    // Bank 2 takes the write although bank 4 is the current one.
    EXPECT_EQ(ToHex(bank2.data() + 296 + 288, 288), data);
}

TEST(DeviceSimulatorTest, StatusMetersMoveWithEachPoll)
{
    DeviceSimulator device;
    const auto before = device.GetStatus();
    const std::vector<uint8_t> poll = Frame("A2 01 00 09 03 00 00 00 08 00 " + kZeros8);
    const std::string first = Reply(device, poll);
    // The reply carries the status as it stood before the poll; the meters move afterwards, which
    // is why GetStatus then differs from the copy taken first.
    EXPECT_EQ(first.substr(28, 32), ToHex(before.data(), 16));
    EXPECT_NE(device.GetStatus(), before);
    EXPECT_EQ(device.PollCount(), 1);
}

TEST(DeviceSimulatorTest, ScriptedStatusReplacesTheReportedBytes)
{
    DeviceSimulator device;
    const std::vector<uint8_t> poll = Frame("A2 01 00 09 03 00 00 00 08 00 " + kZeros8);
    // The three entries replace status byte 14, byte 15 and bytes 6 to 11. An entry left empty
    // keeps the device's own value, here the source in byte 15.
    device.SetStatusReport({9, std::nullopt, std::array<uint8_t, 6>{1, 2, 3, 4, 5, 6}});
    const auto scripted = device.GetStatus();
    EXPECT_EQ(ToHex(scripted.data() + 6, 6), "010203040506");
    EXPECT_EQ(scripted[14], 9);
    EXPECT_EQ(scripted[15], device.GetInputSettings()[4]);  // the device's own source
    EXPECT_EQ(Reply(device, poll).substr(28, 32), ToHex(scripted.data(), 16));
    EXPECT_EQ(device.GetStatus(), scripted);  // held for every later poll

    // An empty report ends the script, and byte 14 comes from the input settings again.
    device.SetStatusReport({});
    EXPECT_EQ(device.GetStatus()[14], device.GetInputSettings()[0]);
}

TEST(DeviceSimulatorTest, FaultKnobs)
{
    // Each block below makes its own device, so a fault set in one cannot reach the next.
    const std::vector<uint8_t> mode = Frame("A2 01 00 09 CC 00 00 00 08 00 " + kZeros8);
    const std::string normal = Expect("53 01 00 09 CC 00 00 00 01 00 00");
    const std::string refused = Expect("52 01 00 09 CC 00 00 00 00 00");
    {
        DeviceSimulator device;
        // The count is used up by refusals: two requests are refused and the third is answered
        // normally.
        device.RefuseNext(2);
        EXPECT_EQ(Reply(device, mode), refused);
        EXPECT_EQ(Reply(device, mode), refused);
        EXPECT_EQ(Reply(device, mode), normal);
    }
    {
        DeviceSimulator device;
        // No header byte can be -1, so that entry matches whatever stands there. The other three
        // are compared, and the request with 34 in place of CC is answered as usual.
        device.RefuseMatching({0xA2, -1, 9, 0xCC});
        EXPECT_EQ(Reply(device, mode), refused);
        EXPECT_EQ(Reply(device, Frame("A2 01 00 09 34 00 00 00 08 00 " + kZeros8)),
                  Expect("53 01 00 09 34 00 00 00 01 00 00"));
        device.StopRefusingMatching();
        EXPECT_EQ(Reply(device, mode), normal);
    }
    {
        DeviceSimulator device;
        device.SetSilent(true);
        EXPECT_EQ(Reply(device, mode), "");
    }
    {
        // Answers the matching frame, then nothing.
        DeviceSimulator device;
        // The silence starts behind the matching reply, not with it: the bank request before it
        // and the mode request itself are answered. It then covers both requests until
        // SetSilent(false) lifts it.
        device.SilenceAfterMatching({0xA2, -1, 9, 0xCC});
        const std::vector<uint8_t> bank = Frame("A2 01 00 09 34 00 00 00 08 00 " + kZeros8);
        EXPECT_EQ(Reply(device, bank), Expect("53 01 00 09 34 00 00 00 01 00 00"));
        EXPECT_EQ(Reply(device, mode), normal);
        EXPECT_EQ(Reply(device, bank), "");
        EXPECT_EQ(Reply(device, mode), "");
        device.SetSilent(false);
        EXPECT_EQ(Reply(device, mode), normal);
    }
    {
        DeviceSimulator device;
        device.SetModeByte(2);
        EXPECT_EQ(Reply(device, mode), Expect("53 01 00 09 CC 00 00 00 01 00 02"));
        // The reply stays a data reply, 53, but with length 0, although a mode byte of 2 is still
        // set. A reader must therefore check the length before it takes the first data byte.
        device.SetEmptyDataReplies(true);
        EXPECT_EQ(Reply(device, mode), Expect("53 01 00 09 CC 00 00 00 00 00"));
    }
    {
        DeviceSimulator device;
        device.CorruptNextChecksums(1);
        // The mode reply's checksum is 96; corrupted, every bit of it flips.
        std::string bad = normal;
        // The text ends in 96AA and the bar, so the checksum starts five characters from the end.
        // This makes sure the replacement below hits it: 96 with its bits flipped is 69.
        ASSERT_EQ(bad.substr(bad.size() - 5, 2), "96");
        bad.replace(bad.size() - 5, 2, "69");
        EXPECT_EQ(Reply(device, mode), bad);
        EXPECT_EQ(Reply(device, mode), normal);
    }
    {
        DeviceSimulator device;
        device.SetSplitSize(5);
        const auto pieces = device.OnHostBytes(mode.data(), mode.size());
        // The mode reply has 4 lead bytes, 10 of header, 1 of data, the checksum and the end byte,
        // which gives pieces of 5, 5, 5 and 2.
        ASSERT_EQ(pieces.size(), 4u);  // 17 bytes in pieces of 5
        EXPECT_EQ(pieces[3].size(), 2u);
        device.SetReplyDelayMs(30);
        EXPECT_EQ(device.ReplyDelayMs(), 30);
    }
    {
        DeviceSimulator device;
        device.SetVersionText("KRQV-TB2.00");
        EXPECT_EQ(Reply(device, Frame("A2 01 00 09 04 00 00 00 08 00 " + kZeros8)),
                  Expect("53 01 00 09 04 00 00 00 0B 00 4B 52 51 56 2D 54 42 32 2E 30 30"));
    }
}

// The boot loader's side of an update, frame by frame.
const std::string kZeros16 = kZeros8 + " " + kZeros8;
const std::string kApply = "A1 01 00 09 36 00 00 00 10 00 " + kZeros16;

// Gives the hex text of size bytes: the first count of them rise by one from first, the rest are
// pad. Block(1, 5, 0xFF, 48) is 01 to 05 and then 43 times FF.
std::string Block(uint8_t first, size_t count, uint8_t pad, size_t size)
{
    std::string hex;
    for (size_t i = 0; i < size; ++i) {
        const uint8_t b = i < count ? static_cast<uint8_t>(first + i) : pad;
        hex += ToHex(&b, 1) + " ";
    }
    return hex;
}

TEST(DeviceSimulatorTest, TheLoaderTakesAnUpdateAndChecksItsEndByte)
{
    DeviceSimulator device;
    // Update packets are refused outside the loader.
    EXPECT_EQ(Reply(device, Frame("A1 01 00 09 3A 00 00 00 10 00 " + kZeros16)),
              Expect("52 01 00 09 3A 00 00 00 00 00"));
    EXPECT_EQ(Reply(device, Frame(kApply)), Expect("51 01 00 09 36 00 00 00 00 00"));
    EXPECT_TRUE(device.IsInLoader());
    // The restart is handed out once: the first call takes it and the second finds nothing until
    // another restart is due.
    EXPECT_TRUE(device.TakeRestart());
    EXPECT_FALSE(device.TakeRestart());

    EXPECT_EQ(Reply(device, Frame("A1 01 00 09 3A 00 00 00 10 00 " + kZeros16)),
              Expect("51 01 00 09 3A 00 00 00 00 00"));
    // Block at address 44 (2C 00 00 00), then at 0; an address off the block grid is refused.
    EXPECT_EQ(Reply(device, Frame("A1 01 00 09 3B 00 00 00 30 00 2C 00 00 00 " + Block(100, 44, 0, 44))),
              Expect("51 01 00 09 3B 00 00 00 00 00"));
    EXPECT_EQ(Reply(device, Frame("A1 01 00 09 3B 00 00 00 30 00 00 00 00 00 " + Block(0, 44, 0, 44))),
              Expect("51 01 00 09 3B 00 00 00 00 00"));
    EXPECT_EQ(Reply(device, Frame("A1 01 00 09 3B 00 00 00 30 00 01 00 00 00 " + Block(0, 44, 0, 44))),
              Expect("52 01 00 09 3B 00 00 00 00 00"));
    // The blocks are placed by their address, not in order of arrival: the one sent first begins
    // at byte 44. The size of 88 also shows that the refused block at address 1 added nothing.
    const std::vector<uint8_t> dsp = device.GetDspImage();
    ASSERT_EQ(dsp.size(), 88u);
    EXPECT_EQ(dsp[43], 43);
    EXPECT_EQ(dsp[44], 100);

    // MCU: 4 bytes, one block of 5 bytes padded with FF; the end byte is the XOR of those 5.
    EXPECT_EQ(Reply(device, Frame("A1 01 00 09 37 00 00 00 04 00 3A 31 30 30")),
              Expect("51 01 00 09 37 00 00 00 00 00"));
    EXPECT_EQ(Reply(device, Frame("A1 01 00 09 38 00 00 00 30 00 " + Block(1, 5, 0xFF, 48))),
              Expect("51 01 00 09 38 00 00 00 00 00"));
    // The XOR comes to 1. The 43 padding bytes must stay out of it: with them, an odd number of FF
    // would turn the result into FE.
    const uint8_t endByte = 1 ^ 2 ^ 3 ^ 4 ^ 5;
    // A wrong end byte is refused without ending the update, so the right one can still follow and
    // complete it.
    EXPECT_EQ(Reply(device, Frame("A1 01 00 09 39 00 00 00 01 00 00")), Expect("52 01 00 09 39 00 00 00 00 00"));
    EXPECT_EQ(Reply(device, Frame("A1 01 00 09 39 00 00 00 01 00 " + ToHex(&endByte, 1))),
              Expect("51 01 00 09 39 00 00 00 00 00"));
    // The 4 bytes of the first packet come in front of the block's 5, and the padding is not kept.
    EXPECT_EQ(device.GetMcuImage(), (std::vector<uint8_t>{0x3A, 0x31, 0x30, 0x30, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(device.IsInLoader());
    EXPECT_TRUE(device.TakeRestart());
    EXPECT_EQ(device.HexApplyCount(), 1);
    // Two end packets were sent, but the refused one does not count.
    EXPECT_EQ(device.HexEndCount(), 1);
    EXPECT_EQ(device.EraseCount(), 1);
}

TEST(DeviceSimulatorTest, BootEntryReportsAreCountedAndNotAnswered)
{
    DeviceSimulator device;
    std::vector<uint8_t> report(65, 0);
    // Byte 0 stays zero and the pairs 43 11 start at byte 1. The 65 bytes hold 32 pairs, the last
    // at 63 and 64, so writing i + 1 stays inside the report.
    for (size_t i = 1; i < report.size(); i += 2) {
        report[i] = 0x43;
        report[i + 1] = 0x11;
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Reply(device, report), "");
    EXPECT_EQ(device.BootEntryReports(), 3);
    // These reports have no frame around them, so they must not raise the frame count, nor leave
    // anything that would be taken for one.
    EXPECT_EQ(device.FramesReceived(), 0);
}

TEST(DeviceSimulatorTest, HexApplyUnansweredStillRestarts)
{
    DeviceSimulator device;
    // Only the answer is held back: the device still enters the loader and restarts, so a missing
    // reply does not tell the host that the packet was ignored.
    device.SetAnswerHexApply(false);
    EXPECT_EQ(Reply(device, Frame(kApply)), "");
    EXPECT_TRUE(device.IsInLoader());
    EXPECT_TRUE(device.TakeRestart());
}

}  // namespace
