#pragma once
// The equaliser band rules of the output and input pages, without windows. Every edit goes into band b of the
// output being edited and then, with the same setter and value, into band b of every other output
// of its link group (LinkedOutputsOf). The questions (bypass all, PEQ/GEQ, reset) are asked
// through the caller's answer function and decided before the model changes; the page shows the
// results and calls the view for resends and resets.

#include <functional>
#include <vector>

#include "model/TextPair.h"

class CKTV_Data;

// The questions of the equaliser commands, caption "Prompting" / "提示".
extern const TextPair kAskBypassAllEq;
extern const TextPair kAskRestoreAllEq;
extern const TextPair kAskPeqToGeq;
extern const TextPair kAskGeqToPeq;
extern const TextPair kAskResetEq;
extern const TextPair kEqQuestionCaption;

// Answers a Yes/No question: true for Yes.
using AskYesNo = std::function<bool(const TextPair& question)>;

// A shelf's frequency stays on its side of this: a low shelf at or below, a high shelf at or above.
constexpr int kShelfLimitHz = 2000;

// The edge band of an output's shown bands: first 0, last 7 on outputs 5 and 6 and 9 on the others.
int LastShownBand(int output);

// The shape 0 peaking, 1 low shelf (first band), 2 high shelf (last band) of an edge band; the
// shelf's frequency moves to its side of 2000 Hz, on every output of the group. Nothing happens
// (false) when the band already has the shape, for a band that is not an edge band of the output
// or for a shape the band cannot take. The caller shows the band's frequency and Q afterwards.
bool ApplyEdgeBandShape(CKTV_Data& data, int output, int band, int shape);

// Band b's shape (with the shelf's 2000 Hz rule) or shelf slope as it is now on output, to band b
// of every other output of its group.
void CopyBandShapeToLinked(CKTV_Data& data, int output, int band);
void CopyBandSlopeToLinked(CKTV_Data& data, int output, int band);

// Band edits from a field, a spin or a slider: true when the value differed and was set (and
// copied). A typed frequency is taken as it is, even on a shelf.
bool CommitBandFrequency(CKTV_Data& data, int output, int band, int hz);
bool CommitBandQ(CKTV_Data& data, int output, int band, int bwCode);
// The gain code 80..320; 200 (0.0 dB) bypasses the band, any other takes it out of bypass.
bool CommitBandGain(CKTV_Data& data, int output, int band, int gainCode);
// A shelf's slope 0..3.
bool CommitBandSlope(CKTV_Data& data, int output, int band, int slope);

// The bypass button of band b pressed while showing on (bypassed) or off: the band's state after
// the press (a band at 0.0 dB stays bypassed), which every linked output's band b takes too.
bool ToggleBandBypass(CKTV_Data& data, int output, int band, bool buttonOn);

// After a drag of band b in the graph: its frequency, Q and gain to band b of the link group.
void CopyBandToLinked(CKTV_Data& data, int output, int band);

// One value of band b of output to band b of the link group: what the commits above end with.
void CopyBandQToLinked(CKTV_Data& data, int output, int band);
void CopyBandGainToLinked(CKTV_Data& data, int output, int band);
void CopyBandBypassToLinked(CKTV_Data& data, int output, int band);

// Bypass all (button 1976) pressed while showing buttonOn. The question follows from what the
// bands would be after the change; nothing changes before the answer, and a No changes nothing.
// A restore that would leave every band bypassed (each on its own) asks nothing and changes
// nothing: the button stays on.
struct AllBypassResult {
    bool changed = false;  // Yes: the output and its group took the whole-EQ state
    bool buttonOn = false;  // the button's look afterwards
    std::vector<int> resend;  // outputs the view sends again whole, the edited one first
};
AllBypassResult RunAllBypass(CKTV_Data& data, int output, bool buttonOn, const AskYesNo& ask);

// The PEQ/GEQ button pressed while showing graphicOn: on Yes the output (and through the model its
// group) takes the other mode and true is returned; the caller then lays the bands out for the
// new mode and has the view reset the group's equaliser. No: nothing changes.
bool RunEqModeSwitch(CKTV_Data& data, int output, bool graphicOn, const AskYesNo& ask);

// The reset button: true on Yes, and the caller has the view reset the group's equaliser.
bool AskResetEq(const AskYesNo& ask);

// The input page's: the same rules on band b of music input `input` (0..5), which has no link
// group; its 31 bands take part in bypass all. The view resends only the input itself.
bool CommitInputBandFrequency(CKTV_Data& data, int input, int band, int hz);
bool CommitInputBandQ(CKTV_Data& data, int input, int band, int bwCode);
bool CommitInputBandGain(CKTV_Data& data, int input, int band, int gainCode);
bool ToggleInputBandBypass(CKTV_Data& data, int input, int band, bool buttonOn);
AllBypassResult RunInputAllBypass(CKTV_Data& data, int input, bool buttonOn, const AskYesNo& ask);
bool RunInputEqModeSwitch(CKTV_Data& data, int input, bool graphicOn, const AskYesNo& ask);
