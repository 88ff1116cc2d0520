#pragma once
// Little-endian access to the device's byte images. Every multi-byte field of a scene, a system
// record or a frame goes through these, never through a cast or a packed struct.

#include <cstddef>
#include <cstdint>

inline void PutU16(uint8_t* buf, size_t offset, uint16_t value)
{
    buf[offset] = static_cast<uint8_t>(value & 0xFF);
    buf[offset + 1] = static_cast<uint8_t>(value >> 8);
}

inline uint16_t GetU16(const uint8_t* buf, size_t offset)
{
    return static_cast<uint16_t>(buf[offset] | (buf[offset + 1] << 8));
}

inline int16_t GetS16(const uint8_t* buf, size_t offset)
{
    return static_cast<int16_t>(GetU16(buf, offset));
}
