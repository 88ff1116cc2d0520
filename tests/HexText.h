#pragma once
// Bytes as upper-case hex text, and hex text with spaces taken out, so golden frames can be
// written the way they are read: "72 72 72 EE A1 ...".

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline std::string ToHex(const uint8_t* bytes, size_t count)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

inline std::string CompactHex(const std::string& spaced)
{
    std::string text;
    for (char c : spaced) {
        if (c != ' ') text += c;
    }
    return text;
}

inline std::vector<uint8_t> FromHex(const std::string& spaced)
{
    const std::string text = CompactHex(spaced);
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 2) bytes.push_back(std::stoi(text.substr(i, 2), nullptr, 16));
    return bytes;
}
