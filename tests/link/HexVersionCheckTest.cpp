/*
 * Checks how firmware hex lines are parsed and when an update to them is confirmed. The tests
 * build their records in code, feed them one by one to a fresh checker, and then look at its image
 * and version or ask it for confirmation. Messages and questions go to a recorder instead of the
 * screen, so a test can tell a refusal by message from a question answered with no.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/HexVersionCheck.h"
#include "model/DataDefine.h"
#include "model/ModelState.h"

namespace {

// One record line with its checksum.
std::string Record(int type, int address, const std::vector<uint8_t>& data)
{
    // Byte order is data length, address high, address low, type, then the data. The length is a
    // single byte, so data must stay at or below 255 bytes.
    std::vector<uint8_t> bytes{static_cast<uint8_t>(data.size()), static_cast<uint8_t>(address >> 8),
                               static_cast<uint8_t>(address), static_cast<uint8_t>(type)};
    bytes.insert(bytes.end(), data.begin(), data.end());
    uint8_t sum = 0;
    for (uint8_t b : bytes) sum = static_cast<uint8_t>(sum + b);
    // The negated sum makes all bytes of the record add up to 0 modulo 256. For type 4 with data
    // 08 00 the sum is 0x0E, the checksum F2 and the line ":020000040800F2".
    bytes.push_back(static_cast<uint8_t>(-sum));
    std::string line = ":";
    char pair[3];
    for (uint8_t b : bytes) {
        std::snprintf(pair, sizeof pair, "%02X", b);
        line += pair;
    }
    return line;
}

std::vector<uint8_t> Text(const std::string& text)
{
    return {text.begin(), text.end()};
}

const std::string kExt0800 = Record(4, 0, {0x08, 0x00});

struct Shown {
    std::vector<std::string> told;
    std::vector<std::string> asked;
    bool answer = true;
    // The callbacks capture this, so the Shown object must outlive them. They read answer when the
    // question comes, not when they are made.
    CHexVersionCheck::Prompts Prompts()
    {
        return {[this](const TextPair& m) { told.push_back(m.Text()); },
                [this](const std::string& q) {
                    asked.push_back(q);
                    return answer;
                }};
    }
};

class HexVersionCheckTest : public testing::Test {
protected:
    void SetUp() override { ResetModelState(); }
};

TEST_F(HexVersionCheckTest, RecordsFillTheImageAndTheVersionRecordIsKept)
{
    CHexVersionCheck check;
    ASSERT_TRUE(check.ParseHexRecord(kExt0800));
    ASSERT_TRUE(check.ParseHexRecord(Record(0, 0x7FF0, {1, 2, 3})));
    ASSERT_TRUE(check.ParseHexRecord(Record(0, 0x8000, Text("KRQV-TB1.05XYZ"))));
    EXPECT_EQ(check.ExtendedAddress(), 0x0800);
    EXPECT_EQ(check.LastRecordAddress(), 0x8000);
    EXPECT_EQ(check.Image().size(), 3u + 14u);
    EXPECT_EQ(check.VersionText(), "KRQV-TB1.05");  // the first 11 data bytes
    // The mark joins the extended address 0x0800 and the record address 0x8000, high bytes first.
    EXPECT_EQ(check.AddressMark(), (std::array<uint8_t, 4>{0x08, 0x00, 0x80, 0x00}));
}

TEST_F(HexVersionCheckTest, ALineThatIsNoWholeRecordIsRefusedAndKeepsNothing)
{
    const std::string good = Record(0, 0x10, {0xAA, 0xBB});
    const std::string lines[] = {
        "",
        "10000000",  // no mark
        ":0",  // header cut short
        good.substr(0, good.size() - 4),  // fewer data pairs than its length
        ":02001000AAGG00",  // not a hex digit
    };
    for (const std::string& line : lines) {
        // A new checker for each line, so an empty image speaks for that line alone. In the last
        // line AA is valid before GG fails, and even that byte must not be kept.
        CHexVersionCheck check;
        EXPECT_FALSE(check.ParseHexRecord(line)) << line;
        EXPECT_TRUE(check.Image().empty()) << line;
    }
}

TEST_F(HexVersionCheckTest, ConfirmationRefusesOrAsksByMarkAndVersion)
{
    // A null told or asked means that nothing of that kind may appear.
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        bool chinese;
        const char* told;
        const char* asked;
    };
    // The first row has a fitting version text but no extended address record, so the text alone
    // is not enough.
    const Case cases[] = {
        {"no version record", {Record(0, 0x8000, Text("KRQV-TB1.05"))}, false, "Update file is error!", nullptr},
        {"another version",
         {kExt0800, Record(0, 0x8000, Text("KRQX-TB1.05"))},
         false,
         "Update version error!",
         nullptr},
        {"short version", {kExt0800, Record(0, 0x8000, Text("KRQV"))}, false, "Update version error!", nullptr},
        {"same family",
         {kExt0800, Record(0, 0x8000, Text("KRQV-TB1.07"))},
         false,
         nullptr,
         "Firmware Update toKRQV-TB1.07?"},
        {"in Chinese",
         {kExt0800, Record(0, 0x8000, Text("KRQV-TB1.07"))},
         true,
         nullptr,
         "是否将当前固件更新到KRQV-TB1.07版本?"},
    };
    for (const Case& c : cases) {
        g_bChinese = c.chinese;
        CHexVersionCheck check;
        for (const std::string& line : c.lines) ASSERT_TRUE(check.ParseHexRecord(line)) << c.name;
        Shown shown;
        const bool confirmed = check.ConfirmFirmwareVersion("KRQV-TB1.00", shown.Prompts());
        // The recorder answers yes by default, so confirmation succeeds exactly in the rows that
        // expect a question.
        EXPECT_EQ(confirmed, c.asked != nullptr) << c.name;
        EXPECT_EQ(shown.told, c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{}) << c.name;
        EXPECT_EQ(shown.asked, c.asked ? std::vector<std::string>{c.asked} : std::vector<std::string>{}) << c.name;
    }
}

TEST_F(HexVersionCheckTest, ANoToTheQuestionRefusesTheUpdate)
{
    CHexVersionCheck check;
    check.ParseHexRecord(kExt0800);
    check.ParseHexRecord(Record(0, 0x8000, Text("KRQV-TB1.07")));
    Shown shown;
    shown.answer = false;
    EXPECT_FALSE(check.ConfirmFirmwareVersion("KRQV-TB1.00", shown.Prompts()));
    // One recorded question shows that the answer caused the refusal, not the mark or version
    // check.
    EXPECT_EQ(shown.asked.size(), 1u);
}

}  // namespace
