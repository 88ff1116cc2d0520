#pragma once
// The speaker map: for every speaker type whether it may still be chosen, and the type of every
// output channel. Choosing a type blocks the types that cannot coexist with it, and the left and
// right sides of the front and of the rear follow each other.

#include <cstdint>

constexpr int kSpeakerTypeCount = 25;  // 0..24
constexpr int kSpeakerMapChannels = 8;  // outputs 0..7; only 0..5 exist

enum SpeakerType : uint8_t {
    SPK_NONE = 0,
    SPK_FRONT_L_TWEETER = 1,
    SPK_FRONT_L_MIDRANGE,
    SPK_FRONT_L_WOOFER,
    SPK_FRONT_L_MID_TWEETER,
    SPK_FRONT_L_MID_WOOFER,
    SPK_FRONT_L_FULL,
    SPK_FRONT_R_TWEETER,
    SPK_FRONT_R_MIDRANGE,
    SPK_FRONT_R_WOOFER,
    SPK_FRONT_R_MID_TWEETER,
    SPK_FRONT_R_MID_WOOFER,
    SPK_FRONT_R_FULL,
    SPK_REAR_L_TWEETER,
    SPK_REAR_L_WOOFER,
    SPK_REAR_L_FULL,
    SPK_REAR_R_TWEETER,
    SPK_REAR_R_WOOFER,
    SPK_REAR_R_FULL,
    SPK_CENTER_TWEETER,
    SPK_CENTER_WOOFER,
    SPK_CENTER_FULL,
    SPK_SUB_L,
    SPK_SUB_R,
    SPK_SUB,
};

enum SpeakerState : uint8_t {
    SPK_STATE_BLOCKED = 1,
    SPK_STATE_USED = 2,
    SPK_STATE_FREE = 3,
};

struct SpeakerMap {
    uint8_t state[26];  // per type 0..25; entry 25 is not used
    uint8_t channelType[kSpeakerMapChannels];  // 6 and 7 do not exist and stay 0
};

extern SpeakerMap g_SpeakerMap;
extern SpeakerMap g_DefaultSpeakerMap;
extern int g_OutputMapLocked;  // 1 while the output page has locked the map

// Every state free, and the type of outputs 0..5 is 3 until the caller sets the types again;
// outputs 6 and 7 keep type 0.
void ResetSpeakerStates();

// Selects the type of each of outputs 0..5 in turn: the states after new channel types.
void RecalcSpeakerStates();

// Take or release a type and block or free the types that conflict with it. A type outside
// 0..24 (device or file data) changes nothing. The channel matters only for type 0.
void SelectSpeakerType(int type, int channel);
void DeselectSpeakerType(int type, int channel);

// Sets to 0 every later output that repeats an earlier output's type; true when any was cleared.
bool ClearDuplicateTypes();

// True when the types of outputs 0..5 (file data) can stand together: each within 0..24, none on
// two outputs, and none that the speaker rules block beside the types of the outputs before it.
// g_SpeakerMap stays as it was.
bool SpeakerTypesFit(const uint8_t* types);

// True when one of outputs 0..5 has a type other than 0.
bool AnyOutputTyped();

// 0 for an output on the left side (front, rear, subwoofer), 1 on the right, -1 otherwise.
int SpeakerSide(int channel);

// True when other is a further way of the same multi-way speaker as channel (front left or right,
// rear left or right, centre); the response graph draws those curves together.
bool IsMultiWayDriver(int channel, int other);
bool IsFrontLeftWay(int channel);
bool IsFrontRightWay(int channel);
bool IsRearLeftWay(int channel);
bool IsRearRightWay(int channel);
bool IsCenterWay(int channel);

// Types 1, 7, 13, 16 and 19.
bool IsTweeterType(int type);
// The crossover a tweeter may have: a high-pass below 1000 Hz is raised to 1000 Hz (and a
// low-pass below that opened to 20000 Hz), and an open high-pass slope (code 8) becomes 1.
void CorrectTweeterCrossover(int* highPass, int* lowPass, int* highPassSlope);
// A tweeter output of the live scene gets a high-pass of at least 1000 Hz and never an open
// high-pass slope. Applied to a scene that has just arrived, before the model is loaded from it.
void EnforceTweeterCrossover();
