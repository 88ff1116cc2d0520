/*
 * Feeds firmware files to CUpdateFile and checks the packets it puts in the command queue, or that
 * a damaged file yields none. A load sets the image flags and send steps in globals; later calls
 * to QueueNextFirmwarePackets add a few packets at a time until the update is through, and
 * DrainPackets collects them by emptying the queue between calls. A file holds an MCU part, a DSP
 * part, or a DSP part with an MCU part behind it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "FirmwareFiles.h"
#include "HexText.h"
#include "link/Frames.h"
#include "link/KTVCommand.h"
#include "link/LinkReset.h"
#include "link/LinkState.h"
#include "link/UpdateFile.h"
#include "model/Bytes.h"
#include "model/DataDefine.h"
#include "model/FirmwareTexts.h"
#include "model/LinkGroups.h"
#include "model/ModelState.h"

namespace {

struct Sent {
    int code;
    std::string hex;
};

class UpdateFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetModelState();
        ResetLinkState();
        // A new object drops any image left from the case before. m_MostQueued is not reset here,
        // so a test that reads it has to clear it.
        m_File = CUpdateFile();
        m_Command.ClearCommands();
    }

    bool Load(const Bytes& file) { return m_File.LoadFirmwareImage(file.data(), file.size()).loaded; }

    // Asks for packets as the firmware-mode sender does, each time the queue has run empty.
    std::vector<Sent> DrainPackets()
    {
        std::vector<Sent> sent;
        for (;;) {
            // Called only on an empty queue; a call that adds nothing marks the end of the update
            // and ends the loop.
            m_File.QueueNextFirmwarePackets(m_Command);
            const int queued = m_Command.GetCommandCount();
            if (queued == 0) return sent;
            m_MostQueued = std::max(m_MostQueued, queued);
            while (CSendData* head = m_Command.GetHeadCommand()) {
                sent.push_back({head->GetCommandCode(), ToHex(head->GetData(), head->GetLength())});
                m_Command.PopCommand();
            }
        }
    }

    // "FF 36 3A 3Bx5958 39": the opcodes in order, runs counted.
    static std::string OpcodeRuns(const std::vector<Sent>& sent)
    {
        std::string text;
        for (size_t i = 0; i < sent.size();) {
            size_t run = 1;
            while (i + run < sent.size() && sent[i + run].code == sent[i].code) ++run;
            const uint8_t code = static_cast<uint8_t>(sent[i].code);
            text += (text.empty() ? "" : " ") + ToHex(&code, 1) + (run > 1 ? "x" + std::to_string(run) : "");
            i += run;
        }
        return text;
    }

    CUpdateFile m_File;
    CKTVCommand m_Command;
    int m_MostQueued = 0;
};

struct GoldenCase {
    const char* name;
    std::function<Bytes()> file;
    int index;  // position in the update, negative from the end
    const char* hex;
};

// Each frame has 14 header bytes, the data, a check byte and AA. Header bytes 12 and 13, counted
// from 0, hold the data length, low byte first: 30 00 is 48. The check byte is the XOR from A1 to
// the end of the data, so the 39 frame with data 00 gives A1 ^ 01 ^ 09 ^ 39 ^ 01 = 91, and with
// data 73 gives E2. The 73 is the XOR over the three 38 packets, 05 ^ 71 ^ 07, without the four
// bytes sent with 37.
const GoldenCase kGoldenCases[] = {
    {"boot entry", [] { return McuFile(kMcuHex); }, 0,
     "72 72 72 EE A1 01 00 09 FF 00 00 00 30 00 43 11 43 11 43 11 43 11 43 11 43 11 43 11 43 11 43 11 43 11 "
     "43 11 43 11 43 11 43 11 43 11 43 11 43 11 43 11 43 11 43 11 43 11 43 11 43 11 43 11 66 AA"},
    {"HEXApply", [] { return McuFile(kMcuHex); }, 1,
     "72 72 72 EE A1 01 00 09 36 00 00 00 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 8F AA"},
    {"HEXStart carries the first four image bytes", [] { return McuFile(kMcuHex); }, 2,
     "72 72 72 EE A1 01 00 09 37 00 00 00 04 00 3A 30 32 30 92 AA"},
    {"first HEXData", [] { return McuFile(kMcuHex); }, 3,
     "72 72 72 EE A1 01 00 09 38 00 00 00 30 00 30 30 30 30 34 30 38 30 30 46 32 0D 0A 3A 31 30 30 30 30 30 "
     "30 30 30 30 30 31 30 32 30 33 30 34 30 35 30 36 30 37 30 38 30 39 30 41 30 42 30 43 A4 AA"},
    {"last HEXData padded with FF", [] { return McuFile(kMcuHex); }, -2,
     "72 72 72 EE A1 01 00 09 38 00 00 00 30 00 45 31 46 36 38 0D 0A 3A 30 30 30 30 30 30 30 31 46 46 0D 0A "
     "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF A6 AA"},
    {"HEXEnd carries the XOR of the HEXData bytes", [] { return McuFile(kMcuHex); }, -1,
     "72 72 72 EE A1 01 00 09 39 00 00 00 01 00 73 E2 AA"},
    {"erase request", [] { return DspFile(); }, 2,
     "72 72 72 EE A1 01 00 09 3A 00 00 00 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 83 AA"},
    {"first DSP block at address 0", [] { return DspFile(); }, 3,
     "72 72 72 EE A1 01 00 09 3B 00 00 00 30 00 00 00 00 00 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F "
     "10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F 20 21 22 23 24 25 26 27 28 29 2A 2B A2 AA"},
    {"last DSP block: 35 bytes at 262108, zeros after", [] { return DspFile(); }, -2,
     "72 72 72 EE A1 01 00 09 3B 00 00 00 30 00 DC FF 03 00 DC DD DE DF E0 E1 E2 E3 E4 E5 E6 E7 E8 E9 EA EB "
     "EC ED EE EF F0 F1 F2 F3 F4 F5 F6 F7 F8 F9 FA FB FC FD FE 00 00 00 00 00 00 00 00 00 7D AA"},
    {"DSP-only HEXEnd carries the start byte", [] { return DspFile(); }, -1,
     "72 72 72 EE A1 01 00 09 39 00 00 00 01 00 00 91 AA"},
    {"HEXEnd after DSP and MCU images", [] { return DspMcuFile(); }, -1,
     "72 72 72 EE A1 01 00 09 39 00 00 00 01 00 73 E2 AA"},
};

TEST_F(UpdateFileTest, GoldenPackets)
{
    for (const GoldenCase& c : kGoldenCases) {
        SetUp();
        // A previous frame with a link flag, a bank and a record index, and a previous MCU load:
        // none of them may show in the update packets.
        g_LinkGroups[3] = 2;
        BuildRecordFrame(BLOCK_OUTPUT, 2, 5);
        BuildBlockFrame(3, BLOCK_OUTPUT, 2, false, true);
        ASSERT_TRUE(Load(McuFile(kMcuHex)));

        ASSERT_TRUE(Load(c.file())) << c.name;
        const std::vector<Sent> sent = DrainPackets();
        // Negative positions count from the end: the MCU file sends 7 packets, so -2 becomes index
        // 5, the last 38 packet.
        const int index = c.index >= 0 ? c.index : static_cast<int>(sent.size()) + c.index;
        ASSERT_TRUE(index >= 0 && index < static_cast<int>(sent.size())) << c.name;
        EXPECT_EQ(sent[index].hex, CompactHex(c.hex)) << c.name;
        EXPECT_EQ(sent[index].code, FromHex(c.hex)[kFrameChannel]) << c.name;
    }
}

TEST_F(UpdateFileTest, UpdatesSendTheirSequencesAFewPacketsAtATime)
{
    struct Case {
        const char* name;
        Bytes file;
        const char* runs;
        int mostQueued;
    };
    // The combined file sends 36 and 3A once, then the DSP blocks, and only then the MCU part from
    // 37 on; a single 39 closes the update for both parts.
    const Case kCases[] = {
        {"MCU file", McuFile(kMcuHex), "FF 36 37 38x3 39", 3},
        {"DSP file", DspFile(), "FF 36 3A 3Bx5958 39", 3},
        {"DSP file with MCU part", DspMcuFile(), "FF 36 3A 3Bx5958 37 38x3 39", 3},
    };
    for (const Case& c : kCases) {
        SetUp();
        m_MostQueued = 0;
        ASSERT_TRUE(Load(c.file)) << c.name;
        const std::vector<Sent> sent = DrainPackets();
        EXPECT_EQ(OpcodeRuns(sent), c.runs) << c.name;
        EXPECT_EQ(m_MostQueued, c.mostQueued) << c.name;
        for (const Sent& packet : sent) {
            const Bytes frame = FromHex(packet.hex);
            // The length field counts the data alone; 14 header bytes and 2 closing ones make an
            // overhead of 16, so 48 data bytes give a frame of 64.
            EXPECT_EQ(GetU16(frame.data(), kFrameLength) + kFrameOverhead, frame.size()) << c.name;
            EXPECT_EQ(frame[kFrameRecord], 0) << c.name;
            EXPECT_EQ(frame[kFrameLinkFlag], 0) << c.name;
            EXPECT_EQ(frame[kFrameLinkFlag + 1], 0) << c.name;
        }
        EXPECT_EQ(m_File.DspBytesLeft(), 0u) << c.name;
        EXPECT_EQ(m_File.McuBytesLeft(), 0u) << c.name;
    }
}

TEST_F(UpdateFileTest, DspBlocksStepBy44Bytes)
{
    ASSERT_TRUE(Load(DspFile()));
    const std::vector<Sent> sent = DrainPackets();
    uint32_t expected = 0;
    for (const Sent& packet : sent) {
        if (packet.code != FW_IAP_DSP_DATA) continue;
        const Bytes frame = FromHex(packet.hex);
        // The address is four bytes, low byte first, read as two 16-bit halves: DC FF 03 00 is
        // 0x3FFDC, or 262108, the start of the last block.
        const uint32_t address = GetU16(frame.data(), kFrameHeaderSize) |
                                 static_cast<uint32_t>(GetU16(frame.data(), kFrameHeaderSize + 2)) << 16;
        ASSERT_EQ(address, expected);
        // The test image repeats the low byte of each offset, so the first data byte of a block
        // must match its address.
        EXPECT_EQ(frame[kFrameHeaderSize + 4], static_cast<uint8_t>(expected));
        expected += kDspBlockDataSize;
    }
    // 5957 full blocks and one of 35 bytes cover the 262143 image bytes. The loop counts the last
    // one as 44 too, so expected ends 9 past the image.
    EXPECT_EQ(expected, 5958u * 44);
}

TEST_F(UpdateFileTest, LoadSetsImagesFlagsAndProgressBound)
{
    const std::string mcuPart = "WMCU" + kMcuHex;
    struct Case {
        const char* name;
        Bytes file;
        int dsp;
        int mcu;
        int mcuStep;
        int progressMax;
        size_t mcuSize;
    };
    // For progressMax the MCU file gives 124 / 48 + 6 = 8 and the DSP file 5957 + 6 = 5963; an MCU
    // part behind the DSP image adds 124 / 48 = 2, for 5965. mcuSize is 124 less the four tag
    // characters. With a DSP part the MCU step starts at 1, and a combined update sends no second
    // 36 after the DSP blocks.
    const Case kCases[] = {
        {"DSP file of exactly 0x40004 bytes", DspFile(), 1, 0, 1, 5963, 0},
        {"DSP file with MCU part", DspMcuFile(), 1, 1, 1, (0x40004 + 124 - 5 - 0x3FFFF) / 48 + 5957 + 6, 120},
        {"MCU file of 124 bytes", McuFile(kMcuHex), 0, 1, 0, 124 / 48 + 6, 120},
    };
    for (const Case& c : kCases) {
        SetUp();
        ASSERT_TRUE(Load(c.file)) << c.name;
        EXPECT_EQ(g_bDspImageLoaded, c.dsp) << c.name;
        EXPECT_EQ(g_bMcuImageLoaded, c.mcu) << c.name;
        EXPECT_EQ(g_McuSendStep, c.mcuStep) << c.name;
        EXPECT_EQ(g_DspSendStep, 0) << c.name;
        EXPECT_EQ(g_bBootEntryPending, 1) << c.name;
        EXPECT_EQ(g_UpdateProgressMax, c.progressMax) << c.name;
        EXPECT_EQ(m_File.DspBytesLeft(), c.dsp ? kDspImageSize : 0) << c.name;
        EXPECT_EQ(m_File.McuBytesLeft(), c.mcuSize) << c.name;
    }
}

TEST_F(UpdateFileTest, McuImageOfWholeBlocksEndsWithoutPadding)
{
    // 4 + 48 * 2 characters: HEXStart, then two full HEXData blocks.
    const std::string hex = HexRecord(4, 0, {0x08, 0x00}) + HexRecord(0, 0, Counting(0, 16)) +
                            HexRecord(0, 0x10, Counting(16, 6)) + HexRecord(1, 0, {});
    // The records take 17 + 45 + 25 + 13 characters with their line ends; 4 go out with 37 and the
    // other 96 fill two packets exactly.
    ASSERT_EQ(hex.size(), 100u);
    ASSERT_TRUE(Load(McuFile(hex)));
    const std::vector<Sent> sent = DrainPackets();
    ASSERT_EQ(OpcodeRuns(sent), "FF 36 37 38x2 39");
    const Bytes last = FromHex(sent[4].hex);
    EXPECT_EQ(std::string(last.begin() + kFrameHeaderSize, last.begin() + kFrameHeaderSize + 48), hex.substr(52));
}

TEST_F(UpdateFileTest, HexTextVariantsThatLoad)
{
    std::string lowerCase = kMcuHex;
    // Only the image text is lowered; McuFile still puts the tag in front in capitals, since a
    // lower-case tag is refused.
    std::transform(lowerCase.begin(), lowerCase.end(), lowerCase.begin(), [](char c) { return std::tolower(c); });
    const std::string kVariants[] = {
        HexRecord(0, 0, Counting(0, 16), "\n") + HexRecord(1, 0, {}, "\n"),
        lowerCase,
        HexRecord(0, 0, Counting(0, 16)) + HexRecord(1, 0, {}, ""),
        HexRecord(1, 0, {}),
    };
    for (const std::string& hex : kVariants) EXPECT_TRUE(Load(McuFile(hex))) << hex;
}

struct DamagedCase {
    const char* name;
    std::function<Bytes()> file;
};

// Overwrites as many characters as it puts in, so the length and all later positions stay. The
// text is taken by value, which leaves kMcuHex as it is.
std::string Replaced(std::string text, size_t pos, const std::string& with)
{
    return text.replace(pos, with.size(), with);
}

// The positions count characters of kMcuHex, whose records start at 0, 17, 62 and 107. So 70 cuts
// the third record, 107 drops just the end-of-file record, 17 is the second record's colon, 58 its
// checksum 78, and 30 its third data byte, 02. In that record the count 10 and the data 00 to 0F
// add up to 88 in hex, and the checksum 78 brings the sum to 100, whose low byte is zero.
const DamagedCase kDamagedCases[] = {
    {"empty file", [] { return Bytes{}; }},
    {"truncated inside the tag", [] { return Text("WMC"); }},
    {"tag without image", [] { return Text("WMCU"); }},
    {"truncated inside a record", [] { return McuFile(kMcuHex.substr(0, 70)); }},
    {"truncated before the end-of-file record", [] { return McuFile(kMcuHex.substr(0, 107)); }},
    {"wrong MCU tag", [] { return McuFile(kMcuHex, "WMCX"); }},
    {"MCU tag in lower case", [] { return McuFile(kMcuHex, "wmcu"); }},
    {"bad record checksum", [] { return McuFile(Replaced(kMcuHex, 58, "79")); }},
    {"changed data byte", [] { return McuFile(Replaced(kMcuHex, 30, "FF")); }},
    {"non-hex character", [] { return McuFile(Replaced(kMcuHex, 31, "G")); }},
    {"blank inside a record", [] { return McuFile(Replaced(kMcuHex, 31, " ")); }},
    {"text after the end-of-file record", [] { return McuFile(kMcuHex + HexRecord(0, 0x20, Counting(0, 4))); }},
    {"second end-of-file record", [] { return McuFile(kMcuHex + HexRecord(1, 0, {})); }},
    {"line end before the first record", [] { return McuFile("\r\n" + kMcuHex); }},
    {"record without its mark", [] { return McuFile(Replaced(kMcuHex, 17, "0")); }},
    {"byte count longer than the line",
     [] {
         // The count is raised to 3 while the line holds two data bytes and a checksum, so the
         // line ends one byte early.
         return McuFile(HexRecord(0, 0, {1, 2}).replace(1, 2, "03") + HexRecord(1, 0, {}));
     }},
    {"unknown record type", [] { return McuFile(HexRecord(6, 0, {}) + HexRecord(1, 0, {})); }},
    {"end-of-file record with data", [] { return McuFile(HexRecord(1, 0, {0})); }},
    {"DSP-length file without WDSP",
     [] {
         Bytes f = DspFile();
         f[3] = 'Q';
         return f;
     }},
    {"DSP file one byte short",
     [] {
         Bytes f = DspFile();
         f.pop_back();
         return f;
     }},
    {"one byte behind the DSP image", [] { return DspFile({'W'}); }},
    {"MCU tag behind the DSP image cut short", [] { return DspFile(Text("WMC")); }},
    {"MCU tag behind the DSP image without image", [] { return DspFile(Text("WMCU")); }},
    {"misspelt MCU tag behind the DSP image", [] { return DspFile(McuFile(kMcuHex, "WMUC")); }},
    {"bad checksum in the MCU part", [] { return DspMcuFile(Replaced(kMcuHex, 58, "79")); }},
    {"MCU part truncated", [] { return DspMcuFile(kMcuHex.substr(0, 100)); }},
};

TEST_F(UpdateFileTest, DamagedFilesAreRefusedAndSendNothing)
{
    for (const DamagedCase& c : kDamagedCases) {
        SetUp();
        ASSERT_TRUE(Load(DspMcuFile())) << c.name;  // what was loaded before goes too
        const Bytes file = c.file();
        // For the empty file data() may be null, so the loader must go by the size before it reads
        // a byte.
        const FirmwareLoadResult result = m_File.LoadFirmwareImage(file.data(), file.size());
        EXPECT_FALSE(result.loaded) << c.name;
        ASSERT_TRUE(result.message) << c.name;
        EXPECT_STREQ(result.message->en, "Update file error!") << c.name;
        EXPECT_STREQ(result.message->cn, "更新文件错误!") << c.name;
        EXPECT_EQ(g_bDspImageLoaded, 0) << c.name;
        EXPECT_EQ(g_bMcuImageLoaded, 0) << c.name;
        EXPECT_TRUE(DrainPackets().empty()) << c.name;
    }
}

class UpdateFileOnDiskTest : public UpdateFileTest {
protected:
    std::filesystem::path TempPath(const char* name) { return std::filesystem::path(testing::TempDir()) / name; }
};

TEST_F(UpdateFileOnDiskTest, LoadsTheChosenFile)
{
    const std::filesystem::path path = TempPath("update.bin");
    const Bytes file = DspMcuFile();
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // it is loaded.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
    g_UpdateFilePath = path.string();
    EXPECT_TRUE(m_File.LoadFirmwareFile().loaded);
    EXPECT_EQ(g_UpdateFilePath, path.string());
    EXPECT_EQ(std::string(m_File.GetFirmwareTag().begin(), m_File.GetFirmwareTag().end()), "WMCU");
    EXPECT_EQ(OpcodeRuns(DrainPackets()), "FF 36 3A 3Bx5958 37 38x3 39");
    std::filesystem::remove(path);
}

TEST_F(UpdateFileOnDiskTest, MissingFileClearsThePathAndSendsNothing)
{
    ASSERT_TRUE(Load(McuFile(kMcuHex)));
    g_UpdateFilePath = TempPath("no-such-update.bin").string();
    const FirmwareLoadResult result = m_File.LoadFirmwareFile();
    EXPECT_FALSE(result.loaded);
    EXPECT_EQ(result.message, &g_MsgUpdateFileError);
    // A failed load empties the path, while a good one keeps it, as the test above checks. The MCU
    // image loaded first has to go as well, or the drain would still find packets.
    EXPECT_TRUE(g_UpdateFilePath.empty());
    EXPECT_TRUE(DrainPackets().empty());
}

TEST_F(UpdateFileOnDiskTest, FolderIsRefused)
{
    // The path exists but names a directory, so a mere check for existence would let it through.
    g_UpdateFilePath = testing::TempDir();
    EXPECT_FALSE(m_File.LoadFirmwareFile().loaded);
    EXPECT_TRUE(DrainPackets().empty());
}

}  // namespace
