/*
 * Moves names between fixed-length byte fields and strings, and looks for duplicate preset names.
 * Reading trims blanks but writing does not, so outer blanks stay in the field and vanish when it
 * is read back. The duplicate search compares raw bytes, so case and padding count.
 */
#include "model/NameFields.h"

#include <algorithm>
#include <cstring>

#include "model/DataDefine.h"

uint8_t g_NameScratch[kNameScratchSize]{};

namespace {

const char kBlanks[] = " \t\r\n\v\f";

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(kBlanks);
    // Without this exit, substr would get npos as its start and throw.
    if (first == std::string::npos) return std::string();
    const size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::string UpToNul(const uint8_t* bytes, size_t count)
{
    // With no 0 in range, find returns the end and all count bytes are taken.
    const uint8_t* end = std::find(bytes, bytes + count, 0);
    return std::string(reinterpret_cast<const char*>(bytes), end - bytes);
}

}  // namespace

std::string BufferToString(const uint8_t* bytes, size_t n)
{
    if (n == 0) return std::string();
    return Trimmed(UpToNul(bytes, n - 1));
}

std::string ReadNameField(const uint8_t* bytes, size_t n)
{
    return Trimmed(UpToNul(bytes, n));
}

bool StringToBuffer(uint8_t* bytes, size_t n, const std::string& text)
{
    // One byte stays free for the closing 0: with n = 16, 15 characters fit and 16 do not.
    if (text.size() >= n) return false;
    std::memcpy(bytes, text.data(), text.size());
    std::memset(bytes + text.size(), 0, n - text.size());
    return true;
}

bool WriteNameField(uint8_t* bytes, const std::string& text, size_t n)
{
    return StringToBuffer(bytes, n, text);
}

bool IsPresetNameTaken(int skipIndex, const uint8_t* name, bool inBanks, size_t length)
{
    length = std::min(length, kSceneNameSize);
    if (inBanks) {
        for (int bank = 1; bank <= kBankCount; ++bank) {
            // Banks count from 1 and skipIndex from 0, so skipIndex 2 passes over bank 3.
            if (bank == skipIndex + 1) continue;
            if (std::memcmp(SceneOfBank(bank)->data() + kSceneNameOffset, name, length) == 0) return true;
        }
        return false;
    }
    for (int preset = 0; preset < kEffectPresetCount; ++preset) {
        if (preset == skipIndex) continue;
        if (std::memcmp(g_EffectPresets[preset], name, length) == 0) return true;
    }
    return false;
}

bool IsBlankText(const std::string& text)
{
    return Trimmed(text).empty();
}
