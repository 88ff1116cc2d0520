#pragma once
// Device names are fixed-length byte fields in the scene image and in records. These helpers turn
// them into strings and back; the bytes are kept as they are (no character conversion).

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/TextPair.h"

constexpr size_t kNameScratchSize = 16;
extern uint8_t g_NameScratch[kNameScratchSize];  // a candidate preset name before it is stored

// The message the caller shows when a text does not fit its field.
inline constexpr TextPair g_MsgCharLenError{"Char len error!", "字符长度错误!"};

// The first n - 1 bytes up to the first 0, blanks trimmed at both ends.
std::string BufferToString(const uint8_t* bytes, size_t n);
// The first n bytes up to the first 0, blanks trimmed at both ends.
std::string ReadNameField(const uint8_t* bytes, size_t n);

// Writes text and pads with 0 up to byte n - 1. A text of n or more characters does not fit:
// the field is left unchanged and the result is false.
bool StringToBuffer(uint8_t* bytes, size_t n, const std::string& text);
bool WriteNameField(uint8_t* bytes, const std::string& text, size_t n);

// True when the first length bytes of name equal those of a stored scene 1..6 other than scene
// skipIndex + 1 (inBanks), or of an effect preset other than preset skipIndex (not inBanks).
bool IsPresetNameTaken(int skipIndex, const uint8_t* name, bool inBanks, size_t length);

bool IsBlankText(const std::string& text);
