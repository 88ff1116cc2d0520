#pragma once
// Left/right output pairs: two outputs whose types are the same way on the two sides. The L/R link
// of the output page joins them.

#include <array>

struct SpeakerPair {
    int leftChannel;
    int rightChannel;
    int used;
};

constexpr int kSpeakerPairCount = 4;
using SpeakerPairs = std::array<SpeakerPair, kSpeakerPairCount>;

extern SpeakerPairs g_LRPairs;  // left-side output first
extern SpeakerPairs g_PairScan;  // only tells whether any pair exists

// The type of the same way on the other side, or -1 (centre, single subwoofer, none).
int MirrorType(int type);

// Fills g_PairScan with the mirrored pairs of outputs 0..5; true when any exists.
bool FindMirroredPairs();

// Fills g_LRPairs the same way, each pair with its left-side output first; true when any exists.
bool BuildLRPairs();
