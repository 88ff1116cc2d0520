#pragma once
// The version check of an MCU image: single Intel HEX record lines read into an image, and the
// version text that the image carries in its record at 0x08008000 compared with the device's
// version tag before the user is asked. No update path runs it; an update is sent unchecked.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/TextPair.h"

inline constexpr TextPair g_MsgUpdateFileIsError{"Update file is error!", "更新文件错误!"};
inline constexpr TextPair g_MsgUpdateVersionError{"Update version error!", "更新版本错误!"};

class CHexVersionCheck {
public:
    static constexpr uint16_t kVersionExtAddress = 0x0800;
    static constexpr uint16_t kVersionRecordAddress = 0x8000;
    static constexpr size_t kVersionTextSize = 11;
    static constexpr size_t kVersionCompareSize = 8;

    // What the check shows: a message (prompt caption), or the yes/no question; true for Yes.
    struct Prompts {
        std::function<void(const TextPair& message)> tell;
        std::function<bool(const std::string& question)> ask;
    };

    // One record line ":LLAAAATT<data>CC". False for a line that is not a whole record (no mark,
    // a character that is no hex digit, fewer data pairs than its length); nothing is kept then.
    // Data records go into the image; an extended linear address record (type 4) sets the high
    // half of the addresses that follow.
    bool ParseHexRecord(const std::string& line);

    // The address mark must be that of the version record, the version's first 8 characters those
    // of deviceTag; then the user decides.
    bool ConfirmFirmwareVersion(const std::string& deviceTag, const Prompts& prompts) const;

    const std::vector<uint8_t>& Image() const { return m_McuImage; }
    const std::array<uint8_t, 4>& AddressMark() const { return m_AddressMark; }
    // The version text up to its first zero byte.
    std::string VersionText() const;
    uint16_t LastRecordAddress() const { return m_nLastAddress; }
    uint16_t ExtendedAddress() const { return m_nExtAddress; }

private:
    std::vector<uint8_t> m_McuImage;
    uint16_t m_nExtAddress = 0;
    uint16_t m_nLastAddress = 0;
    std::array<uint8_t, 4> m_AddressMark{};
    std::array<uint8_t, kVersionTextSize> m_Version{};
};
