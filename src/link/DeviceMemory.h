#pragma once
// What the device is known to hold of its version, its live scene and its system records: the
// bytes it answered with, and those it took from frames it accepted, exactly as they travelled.
// A part the link has not seen, or that a frame still on its way may have changed, is not known.
// After a lost connection is taken up again, the device's answers are gathered into a second one
// and compared with this, so that another unit on the same address is not taken for this one.

#include <array>
#include <cstdint>
#include <vector>

#include "model/DataDefine.h"

class CSendData;

class CDeviceMemory {
public:
    void Forget();  // nothing known
    // The data of a reply: a live block (read, or recalled from a stored bank) or a system record.
    void TakeReply(int bank, int blockType, int channel, int mark, const uint8_t* data, int length);
    // A frame the device accepted.
    void TakeAccepted(const CSendData& packet);
    // A frame that may or may not have reached the device.
    void ForgetWhatMayChange(const CSendData& packet);
    // Every part known here is known in read, with the same bytes.
    bool AgreesWith(const CDeviceMemory& read) const;

private:
    enum Part : int {
        kVersion,
        kName,
        kBank,
        kInputSettings,
        kDeviceSettings,
        kChannelTypes,
        kMusic0,
        kOutput0 = kMusic0 + kChannelCount,
        kPartCount = kOutput0 + kChannelCount,
    };
    struct Known {
        bool known = false;
        std::vector<uint8_t> bytes;
    };

    // The part a frame's block type and channel or sub-id name; -1 for one not kept here.
    static int PartOf(int blockType, int channel);
    // A live block and the name have a bank; every other system record is the device's own.
    static bool IsLive(int part, int bank) { return (part != kName && part < kMusic0) || bank == 0; }
    void Keep(int part, const uint8_t* data, int length);
    void ForgetRecall();

    std::array<Known, kPartCount> m_Parts;
};
