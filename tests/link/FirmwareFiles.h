#pragma once
// Firmware update files made by the tests: Intel HEX records, MCU files and DSP files.

#include <cstdint>
#include <string>
#include <vector>

#include "HexText.h"
#include "link/UpdateFile.h"

using Bytes = std::vector<uint8_t>;

// One Intel HEX record: ':', byte count, 16-bit address, type, data, and the two's complement of
// the sum of those bytes; upper-case digits, CR LF.
inline std::string HexRecord(uint8_t type, uint16_t address, const Bytes& data, const char* lineEnd = "\r\n")
{
    Bytes fields = {static_cast<uint8_t>(data.size()), static_cast<uint8_t>(address >> 8),
                    static_cast<uint8_t>(address & 0xFF), type};
    fields.insert(fields.end(), data.begin(), data.end());
    uint8_t sum = 0;
    for (uint8_t b : fields) sum = static_cast<uint8_t>(sum + b);
    fields.push_back(static_cast<uint8_t>(-sum));
    return ":" + ToHex(fields.data(), fields.size()) + lineEnd;
}

inline Bytes Counting(uint8_t first, size_t count)
{
    Bytes data(count);
    for (size_t i = 0; i < count; ++i) data[i] = static_cast<uint8_t>(first + i);
    return data;
}

// Extended linear address 0x0800, 32 data bytes 00..1F at 0, end of file: 120 characters.
inline const std::string kMcuHex = HexRecord(4, 0, {0x08, 0x00}) + HexRecord(0, 0x0000, Counting(0, 16)) +
                                   HexRecord(0, 0x0010, Counting(16, 16)) + HexRecord(1, 0, {});

inline Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

inline Bytes McuFile(const std::string& hex, const char* tag = "WMCU")
{
    return Text(tag + hex);
}

// "WDSP", image byte i = i & 0xFF, the unused byte, then the given tail (an MCU part or damage).
inline Bytes DspFile(const Bytes& tail = {})
{
    Bytes file = Text("WDSP");
    for (size_t i = 0; i < kDspImageSize; ++i) file.push_back(static_cast<uint8_t>(i));
    file.push_back(0xEE);
    file.insert(file.end(), tail.begin(), tail.end());
    return file;
}

inline Bytes DspMcuFile(const std::string& hex = kMcuHex)
{
    return DspFile(McuFile(hex));
}
