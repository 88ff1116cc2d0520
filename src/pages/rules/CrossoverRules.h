#pragma once
// The output page's crossover rules, without windows. Each change goes to the output being edited
// and then, with the same setter and value, to the same filter of every other output of its link
// group (LinkedOutputsOf); outputs outside the group keep theirs. A copied slope is clamped to the
// partner's range. The page writes the returned, corrected values back into its fields.

#include <optional>

class CKTV_Data;

// The high-pass never starts below this on a tweeter output (types 1, 7, 13, 16, 19).
constexpr int kTweeterMinHpf = 1000;
constexpr int kHpfOffFrequency = 20;
constexpr int kLpfOffFrequency = 20000;

// A frequency committed from a crossover field or spin: the value the filter holds afterwards
// (what the field shows) and whether the model changed.
struct CrossoverCommit {
    int frequency = 0;
    bool changed = false;
};

// The high-pass of output: a tweeter output's entry below 1000 Hz becomes 1000 Hz; an entry equal
// to the filter's frequency changes nothing; then an entry above the low-pass becomes the
// low-pass frequency (equal is allowed). The tweeter rule comes first, so on a tweeter with the
// low-pass below 1000 Hz the high-pass lands on the low-pass.
CrossoverCommit CommitHpfFrequency(CKTV_Data& data, int output, int entered);

// The low-pass of output: an entry equal to the filter's frequency changes nothing; an entry
// below the high-pass becomes the high-pass frequency (equal is allowed). No speaker-type rule.
CrossoverCommit CommitLpfFrequency(CKTV_Data& data, int output, int entered);

// After a drag of a crossover handle in the graph: the filter's frequency to the link group.
void CopyHpfFrequencyToLinked(CKTV_Data& data, int output);
void CopyLpfFrequencyToLinked(CKTV_Data& data, int output);

// The high-pass or low-pass family, or slope, of output as it is now, to its link group; each
// linked output takes the slope clamped to its range and applies its own Bessel rule.
void CopyCrossoverFamilyToLinked(CKTV_Data& data, int output, bool highPass);
void CopyCrossoverSlopeToLinked(CKTV_Data& data, int output, bool highPass);

// Family 0..2 of the high-pass or low-pass; true when it changed (and was copied).
bool SetCrossoverFamily(CKTV_Data& data, int output, bool highPass, int family);

// Slope 0..3 of the high-pass or low-pass; true when it changed. The filter's own rule applies
// (a Bessel filter at 6 dB/oct becomes Butterworth), on each linked output to its own family, and
// each linked output takes the slope clamped to its range (0..1 on outputs 1..4).
bool SetCrossoverSlope(CKTV_Data& data, int output, bool highPass, int slope);

// A 6 dB/oct filter has no family: the family list is enabled for slopes other than 0.
bool IsFamilyListEnabled(int slope);

// The on button's memory of one filter (high-pass or low-pass), per output: the frequency it
// switches back on to and the frequency last committed from the field.
struct CrossoverOnMemory {
    int offFrequency;
    int restore[6];
    int entered[6];
    explicit CrossoverOnMemory(int off) : offFrequency(off)
    {
        for (int c = 0; c < 6; ++c) restore[c] = entered[c] = off;
    }
};

// The on button of output's filter pressed while the filter is on or off: the frequency to commit
// (through CommitHpfFrequency / CommitLpfFrequency), or none when there is no frequency to switch
// back on to. A frequency last set by a drag in the graph stays the one to restore.
std::optional<int> CrossoverOnOffFrequency(CrossoverOnMemory& memory, int output, bool isOn, bool graphMoved);
