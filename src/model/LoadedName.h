#pragma once
// A channel's 8-byte name field as it was last loaded from the device or a file, with the text the
// channel read of it. Such a name is bytes that need no terminating zero: while the channel's name
// is still that text, the same bytes go back. A name set since is written as text and refused
// when it does not fit.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class LoadedName {
public:
    static constexpr size_t kSize = 8;

    void Keep(const uint8_t* field, const std::string& text);
    // The loaded bytes when name is the loaded text, else WriteNameField; false (field unchanged)
    // for a name that does not fit.
    bool Write(uint8_t* field, const std::string& name) const;

private:
    std::array<uint8_t, kSize> m_Bytes{};
    std::string m_Text;
};
