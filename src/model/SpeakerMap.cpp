#include "model/SpeakerMap.h"

#include <cstring>
#include <mutex>

#include "model/Bytes.h"
#include "model/ChannelRecords.h"
#include "model/DataDefine.h"
#include "model/SpeakerGroupTable.h"

SpeakerMap g_SpeakerMap{};
SpeakerMap g_DefaultSpeakerMap{};
int g_OutputMapLocked = 0;

namespace {

constexpr uint8_t U = SPK_STATE_USED;
constexpr uint8_t B = SPK_STATE_BLOCKED;
constexpr uint8_t F = SPK_STATE_FREE;

// The three ways of a rear side, the centre and the subwoofers start after these types.
constexpr int kRearLeftBase = 12;
constexpr int kRearRightBase = 15;
constexpr int kCenterBase = 18;
constexpr int kSubBase = 21;
constexpr int kFrontRightBase = 6;

uint8_t& S(int type)
{
    return g_SpeakerMap.state[type];
}

bool IsUsed(int type)
{
    return S(type) == U;
}

uint8_t Keep(int type)
{
    return IsUsed(type) ? U : F;
}

// Pk: front way k (1 tweeter .. 5 midrange-woofer) is in use on neither side.
bool P(int way)
{
    return !IsUsed(way) && !IsUsed(way + kFrontRightBase);
}

bool FrontPartsUnused()
{
    for (int way = 1; way <= 5; ++way) {
        if (!P(way)) return false;
    }
    return true;
}

bool RearPartsUnused()
{
    return !IsUsed(SPK_REAR_L_TWEETER) && !IsUsed(SPK_REAR_L_WOOFER) && !IsUsed(SPK_REAR_R_TWEETER) &&
           !IsUsed(SPK_REAR_R_WOOFER);
}

// The side that was not changed takes the other side's states, except where it is in use itself;
// a way in use on the changed side stays free on this one.
void Mirror(int fromBase, int toBase, int ways)
{
    for (int k = 1; k <= ways; ++k) {
        if (IsUsed(toBase + k)) continue;
        S(toBase + k) = IsUsed(fromBase + k) ? F : S(fromBase + k);
    }
}

// Front ways 1..6 of one side; base 0 is the left side, 6 the right. Each test reads the states as
// the assignments before it left them.
void SelectFront(int way, int base)
{
    auto s = [base](int k) -> uint8_t& { return S(base + k); };
    auto keepIf = [base](int k, bool keep) { S(base + k) = keep ? Keep(base + k) : B; };
    switch (way) {
    case 1:
        s(1) = U;
        keepIf(2, P(5));
        keepIf(3, P(5));
        s(4) = B;
        keepIf(5, P(2) && P(3));
        s(6) = B;
        break;
    case 2:
        s(1) = Keep(base + 1);
        s(2) = U;
        s(3) = Keep(base + 3);
        s(4) = s(5) = s(6) = B;
        break;
    case 3:
        keepIf(1, P(4));
        keepIf(2, P(4));
        s(3) = U;
        keepIf(4, P(2) && P(1));
        s(5) = s(6) = B;
        break;
    case 4:
        s(1) = s(2) = B;
        s(3) = Keep(base + 3);
        s(4) = U;
        s(5) = s(6) = B;
        break;
    case 5:
        s(1) = Keep(base + 1);
        s(2) = s(3) = s(4) = B;
        s(5) = U;
        s(6) = B;
        break;
    case 6:
        s(1) = s(2) = s(3) = s(4) = s(5) = B;
        s(6) = U;
        break;
    }
}

void ReleaseFront(int way, int base)
{
    auto s = [base](int k) -> uint8_t& { return S(base + k); };
    const int otherFull = (base == 0 ? kFrontRightBase : 0) + 6;
    switch (way) {
    case 1:
        s(1) = F;
        if (P(2) && P(1) && P(5)) s(4) = F;
        break;
    case 2:
        s(2) = F;
        // The tweeter and the woofer must be unused on both sides: on this side alone a way
        // the other side uses reads free, and freeing the coaxial ways next to it would let a
        // later choice overwrite a used type.
        if (P(2)) {
            if (P(1)) s(4) = F;
            if (P(3)) s(5) = F;
        }
        break;
    case 3:
        s(3) = F;
        if (P(2) && P(3) && P(4)) s(5) = F;
        break;
    case 4:
        s(4) = F;
        if (P(4)) s(1) = s(2) = F;
        if (P(4) && P(3)) s(5) = F;
        break;
    case 5:
        s(5) = F;
        if (P(5)) s(2) = s(3) = F;
        if (P(5) && P(1)) s(4) = F;
        break;
    case 6:
        if (!IsUsed(otherFull)) s(1) = s(2) = s(3) = s(4) = s(5) = F;
        s(6) = F;
        return;
    }
    s(6) = FrontPartsUnused() ? F : B;
}

// Tweeter, woofer and full range of a rear side, the centre or the subwoofers.
void SelectThreeWay(int way, int base)
{
    auto s = [base](int k) -> uint8_t& { return S(base + k); };
    switch (way) {
    case 1:
        s(1) = U;
        s(2) = Keep(base + 2);
        s(3) = B;
        break;
    case 2:
        s(1) = Keep(base + 1);
        s(2) = U;
        s(3) = B;
        break;
    case 3:
        s(1) = s(2) = B;
        s(3) = U;
        break;
    }
}

void ReleaseRear(int way, int base)
{
    auto s = [base](int k) -> uint8_t& { return S(base + k); };
    const int otherFull = (base == kRearLeftBase ? kRearRightBase : kRearLeftBase) + 3;
    if (way == 3) {
        if (!IsUsed(otherFull)) s(2) = s(1) = F;
        s(3) = F;
    } else {
        s(way) = F;
        s(3) = RearPartsUnused() ? F : B;
    }
}

// The centre and the subwoofers have no mirror: the full range is blocked while the other way is used.
void ReleaseSingle(int way, int base)
{
    auto s = [base](int k) -> uint8_t& { return S(base + k); };
    if (way == 3) {
        s(1) = s(2) = s(3) = F;
    } else {
        s(way) = F;
        s(3) = IsUsed(base + 3 - way) ? B : F;
    }
}

using WayRule = void (*)(int way, int base);
enum PositionKind { FRONT_SIDE, REAR_SIDE, SINGLE_POSITION };

// The types of a position are base + 1 .. base + ways; a side mirrors itself onto the other side.
struct Position {
    int base;
    int mirrorBase;  // -1: no mirror
    int ways;
    PositionKind kind;
};

constexpr Position kPositions[] = {
    {0, kFrontRightBase, 6, FRONT_SIDE},           {kFrontRightBase, 0, 6, FRONT_SIDE},
    {kRearLeftBase, kRearRightBase, 3, REAR_SIDE}, {kRearRightBase, kRearLeftBase, 3, REAR_SIDE},
    {kCenterBase, -1, 3, SINGLE_POSITION},         {kSubBase, -1, 3, SINGLE_POSITION},
};

// Runs the rule of the type's position, then mirrors the side onto the other one.
void ApplyPositionRule(int type, WayRule front, WayRule rear, WayRule single)
{
    for (const Position& p : kPositions) {
        if (type <= p.base || type > p.base + p.ways) continue;
        const WayRule rule = p.kind == FRONT_SIDE ? front : p.kind == REAR_SIDE ? rear : single;
        rule(type - p.base, p.base);
        if (p.mirrorBase >= 0) Mirror(p.base, p.mirrorBase, p.ways);
        return;
    }
}

bool OtherOutputHasNoType(int channel)
{
    for (int c = 0; c < kChannelCount; ++c) {
        if (c != channel && g_SpeakerMap.channelType[c] == SPK_NONE) return true;
    }
    return false;
}

int ChannelType(int channel)
{
    if (channel < 0 || channel >= kChannelCount) return -1;
    return g_SpeakerMap.channelType[channel];
}

}  // namespace

void ResetSpeakerStates()
{
    std::memset(g_SpeakerMap.state, F, sizeof g_SpeakerMap.state);
    std::memset(g_SpeakerMap.channelType, 0, sizeof g_SpeakerMap.channelType);
    std::memset(g_SpeakerMap.channelType, 3, kChannelCount);
}

void RecalcSpeakerStates()
{
    for (int c = 0; c < kChannelCount; ++c) SelectSpeakerType(g_SpeakerMap.channelType[c], c);
}

void SelectSpeakerType(int type, int /*channel*/)
{
    if (type < 0 || type >= kSpeakerTypeCount) return;
    if (type == SPK_NONE) {
        S(SPK_NONE) = U;
        return;
    }
    ApplyPositionRule(type, SelectFront, SelectThreeWay, SelectThreeWay);
}

void DeselectSpeakerType(int type, int channel)
{
    if (type < 0 || type >= kSpeakerTypeCount) return;
    if (type == SPK_NONE) {
        S(SPK_NONE) = OtherOutputHasNoType(channel) ? U : F;
        return;
    }
    ApplyPositionRule(type, ReleaseFront, ReleaseRear, ReleaseSingle);
}

bool ClearDuplicateTypes()
{
    bool cleared = false;
    for (int i = 0; i < kChannelCount; ++i) {
        const uint8_t type = g_SpeakerMap.channelType[i];
        if (type == SPK_NONE) continue;
        for (int j = i + 1; j < kChannelCount; ++j) {
            if (g_SpeakerMap.channelType[j] != type) continue;
            g_SpeakerMap.channelType[j] = SPK_NONE;
            cleared = true;
        }
    }
    return cleared;
}

bool SpeakerTypesFit(const uint8_t* types)
{
    // The rules run on the program's own map, which the link worker may read meanwhile.
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    const SpeakerMap kept = g_SpeakerMap;
    std::memset(g_SpeakerMap.state, F, sizeof g_SpeakerMap.state);
    bool fit = true;
    for (int c = 0; c < kChannelCount && fit; ++c) {
        const int type = types[c];
        if (type == SPK_NONE) continue;
        // A type already used is a duplicate; a blocked one clashes with an earlier output's.
        fit = type < kSpeakerTypeCount && S(type) == F;
        if (fit) SelectSpeakerType(type, c);
    }
    g_SpeakerMap = kept;
    return fit;
}

bool AnyOutputTyped()
{
    for (int c = 0; c < kChannelCount; ++c) {
        if (g_SpeakerMap.channelType[c] != SPK_NONE) return true;
    }
    return false;
}

int SpeakerSide(int channel)
{
    const int type = ChannelType(channel);
    if ((type >= SPK_FRONT_L_TWEETER && type <= SPK_FRONT_L_FULL) ||
        (type >= SPK_REAR_L_TWEETER && type <= SPK_REAR_L_FULL) || type == SPK_SUB_L) {
        return 0;
    }
    if ((type >= SPK_FRONT_R_TWEETER && type <= SPK_FRONT_R_FULL) ||
        (type >= SPK_REAR_R_TWEETER && type <= SPK_REAR_R_FULL) || type == SPK_SUB_R) {
        return 1;
    }
    return -1;
}

namespace {

SpeakerGroupId WayGroup(int channel)
{
    const SpeakerGroupId group = SpeakerGroupOfType(ChannelType(channel));
    return group == SPK_GROUP_SUB ? SPK_GROUP_NONE : group;  // the subwoofers are separate speakers
}

}  // namespace

bool IsMultiWayDriver(int channel, int other)
{
    const SpeakerGroupId group = WayGroup(channel);
    return group != SPK_GROUP_NONE && group == WayGroup(other);
}

bool IsFrontLeftWay(int channel)
{
    return WayGroup(channel) == SPK_GROUP_FRONT_LEFT;
}
bool IsFrontRightWay(int channel)
{
    return WayGroup(channel) == SPK_GROUP_FRONT_RIGHT;
}
bool IsRearLeftWay(int channel)
{
    return WayGroup(channel) == SPK_GROUP_REAR_LEFT;
}
bool IsRearRightWay(int channel)
{
    return WayGroup(channel) == SPK_GROUP_REAR_RIGHT;
}
bool IsCenterWay(int channel)
{
    return WayGroup(channel) == SPK_GROUP_CENTER;
}

namespace {

// CrossoverRecord, record 32 of an output block.
constexpr size_t kCrossoverRecordOffset = 32 * kRecordSize;
constexpr uint8_t kSlopeCodeOff = 8;
constexpr int kTweeterMinHighPass = 1000;
constexpr int kOpenLowPass = 20000;

}  // namespace

bool IsTweeterType(int type)
{
    return type == SPK_FRONT_L_TWEETER || type == SPK_FRONT_R_TWEETER || type == SPK_REAR_L_TWEETER ||
           type == SPK_REAR_R_TWEETER || type == SPK_CENTER_TWEETER;
}

void CorrectTweeterCrossover(int* highPass, int* lowPass, int* highPassSlope)
{
    if (*highPass < kTweeterMinHighPass) {
        *highPass = kTweeterMinHighPass;
        if (*lowPass < kTweeterMinHighPass) *lowPass = kOpenLowPass;
    }
    if (*highPassSlope == kSlopeCodeOff) *highPassSlope = 1;
}

void EnforceTweeterCrossover()
{
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    for (int c = 0; c < kChannelCount; ++c) {
        if (!IsTweeterType(g_SpeakerMap.channelType[c])) continue;
        uint8_t* record = g_LiveScene.data() + OutputBlockOffset(c) + kCrossoverRecordOffset;
        int highPass = GetS16(record, kXoHpfFrequency), lowPass = GetS16(record, kXoLpfFrequency);
        int slope = record[kXoHpfSlope];
        const int oldHighPass = highPass, oldLowPass = lowPass;
        CorrectTweeterCrossover(&highPass, &lowPass, &slope);
        // Only corrected fields are rewritten, so the other bytes stay as the device sent them.
        if (highPass != oldHighPass) PutU16(record, kXoHpfFrequency, static_cast<uint16_t>(highPass));
        if (lowPass != oldLowPass) PutU16(record, kXoLpfFrequency, static_cast<uint16_t>(lowPass));
        record[kXoHpfSlope] = static_cast<uint8_t>(slope);
    }
}
