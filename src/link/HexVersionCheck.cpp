/*
 * Gathers the data bytes of Intel HEX lines into one image and picks out the version record on the
 * way. Each line goes through ParseHexRecord, which carries the extended address from one call to
 * the next, so lines must be fed in file order. ConfirmFirmwareVersion then judges what the
 * parsing left behind: the address mark first, the version text next and the user's answer last.
 */
#include "link/HexVersionCheck.h"

#include <algorithm>
#include <cstring>

#include "model/ProgramResources.h"

namespace {

constexpr int kTypeData = 0;
constexpr int kTypeExtendedLinear = 4;
constexpr size_t kHeaderPairs = 4;  // length, address (2), type

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Pair i after the mark, or -1.
int PairAt(const std::string& line, size_t i)
{
    // The mark takes character 0, so pair 3, the type, sits at characters 7 and 8.
    const size_t pos = 1 + 2 * i;
    if (pos + 1 >= line.size()) return -1;
    const int high = HexDigit(line[pos]);
    const int low = HexDigit(line[pos + 1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

}  // namespace

bool CHexVersionCheck::ParseHexRecord(const std::string& line)
{
    if (line.empty() || line[0] != ':') return false;
    int header[kHeaderPairs];
    for (size_t i = 0; i < kHeaderPairs; ++i)
        if ((header[i] = PairAt(line, i)) < 0) return false;
    const size_t length = static_cast<size_t>(header[0]);
    std::vector<uint8_t> data(length);
    // No member changes until this loop has read every pair, so a line that fails part-way leaves
    // the image and both addresses as they were.
    for (size_t i = 0; i < length; ++i) {
        const int value = PairAt(line, kHeaderPairs + i);
        if (value < 0) return false;
        data[i] = static_cast<uint8_t>(value);
    }
    const uint16_t address = static_cast<uint16_t>(header[1] << 8 | header[2]);
    const int type = header[3];
    // Other record types, and a type 4 record with fewer than two bytes, change nothing but still
    // return true.
    if (type == kTypeExtendedLinear && length >= 2) {
        m_nExtAddress = static_cast<uint16_t>(data[0] << 8 | data[1]);
    } else if (type == kTypeData) {
        m_nLastAddress = address;
        m_McuImage.insert(m_McuImage.end(), data.begin(), data.end());
        if (address == kVersionRecordAddress && m_nExtAddress == kVersionExtAddress) {
            m_AddressMark = {static_cast<uint8_t>(m_nExtAddress >> 8), static_cast<uint8_t>(m_nExtAddress),
                             static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address)};
            // Cleared first so that a short record leaves zeros behind its text; of a 16-byte
            // record the first 11 bytes are taken.
            m_Version.fill(0);
            std::memcpy(m_Version.data(), data.data(), std::min(data.size(), m_Version.size()));
        }
    }
    return true;
}

std::string CHexVersionCheck::VersionText() const
{
    // Without a zero byte the search ends at the array's end and the text has all 11 characters.
    const auto end = std::find(m_Version.begin(), m_Version.end(), 0);
    return std::string(m_Version.begin(), end);
}

bool CHexVersionCheck::ConfirmFirmwareVersion(const std::string& deviceTag, const Prompts& prompts) const
{
    // The mark of the record the parser keeps: a file without that record is refused.
    const std::array<uint8_t, 4> expected{kVersionExtAddress >> 8, kVersionExtAddress & 0xFF,
                                          kVersionRecordAddress >> 8, kVersionRecordAddress & 0xFF};
    if (m_AddressMark != expected) {
        prompts.tell(g_MsgUpdateFileIsError);
        return false;
    }
    const std::string version = VersionText();
    // The size test is needed because compare stops at the end of either string: a version and a
    // tag that are both "V1.0" would otherwise pass as equal.
    if (version.size() < kVersionCompareSize ||
        version.compare(0, kVersionCompareSize, deviceTag, 0, kVersionCompareSize) != 0) {
        prompts.tell(g_MsgUpdateVersionError);
        return false;
    }
    const std::string question =
        g_bChinese ? "是否将当前固件更新到" + version + "版本?" : "Firmware Update to" + version + "?";
    return prompts.ask(question);
}
