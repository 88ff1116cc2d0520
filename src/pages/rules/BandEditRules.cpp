/*
 * Turns the equaliser edits of the output and input pages into writes on the model's filters. Band
 * or InputBand first resolves the indices to a filter, null when there is none, and the shared
 * helpers skip a null or an unchanged value and otherwise write it. An output edit is then
 * repeated on the same band of the linked outputs, while an input edit ends at its own filter. The
 * whole-EQ commands put their question before the first write, so a No leaves the model as it was.
 */
#include "pages/rules/BandEditRules.h"

#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/Music_InData.h"
#include "model/ProgramResources.h"
#include "pages/rules/BandLayout.h"

const TextPair kAskBypassAllEq{g_MsgBypassEqEn, g_MsgBypassEqCn};
const TextPair kAskRestoreAllEq{g_MsgRestoreEqEn, g_MsgRestoreEqCn};
const TextPair kAskPeqToGeq{g_MsgPeqToGeqEn, g_MsgPeqToGeqCn};
const TextPair kAskGeqToPeq{g_MsgGeqToPeqEn, g_MsgGeqToPeqCn};
const TextPair kAskResetEq{g_MsgResetEqEn, g_MsgResetEqCn};
const TextPair kEqQuestionCaption{g_CaptionPromptEn, g_CaptionPromptCn};

namespace {

CKTV_OutData* Output(CKTV_Data& data, int output)
{
    // The range test comes before GetOutput, and callers test the result for null instead of
    // checking the index themselves.
    return output >= 0 && output < kChannelCount ? data.GetOutput(output) : nullptr;
}

// Band b of output, or null outside the output's bands.
CFilter* Band(CKTV_Data& data, int output, int band)
{
    CKTV_OutData* out = Output(data, output);
    return out && band >= 0 && band < CKTV_OutData::kBandCount ? out->GetBand(band) : nullptr;
}

// Band b of music input `input`, or null outside its bands.
CFilter* InputBand(CKTV_Data& data, int input, int band)
{
    CMusic_InData* in = data.GetMusic(input);
    return in && band >= 0 && band < CMusic_InData::kBandCount ? in->GetBand(band) : nullptr;
}

// The same setter on band b of every other output of the group; the inputs have no groups.
struct OutputLinks {
    int output;
    int band;
    template <typename Apply>
    void operator()(Apply apply) const
    {
        // The partner's band is dereferenced untested, so this may run only after Band has
        // accepted the same band number; the users in this namespace and below call it once the
        // edited filter is known to exist.
        for (CKTV_OutData* partner : LinkedOutputsOf(output)) apply(*partner->GetBand(band));
    }
};
// The empty counterpart of OutputLinks, so that SetFrequencyIfNew serves the inputs with the same
// code.
struct NoLinks {
    template <typename Apply>
    void operator()(Apply) const
    {
    }
};

// Only the edited band decides whether anything happens: if it already holds hz, the partners are
// not written either. Otherwise they get the requested hz itself, unlike Q and gain, which the
// Copy functions read back from the edited filter.
template <typename Links>
bool SetFrequencyIfNew(CFilter* filter, int hz, Links links)
{
    if (!filter || filter->GetFrequency() == hz) return false;
    filter->SetFrequency(hz, true);
    links([hz](CFilter& b) { b.SetFrequency(hz, true); });
    return true;
}

bool SetQIfNew(CFilter* filter, int bwCode)
{
    if (!filter || filter->GetBandwidthCode() == bwCode) return false;
    filter->SetBandwidthCode(bwCode);
    return true;
}

// Entering the code the band already has never reaches SetGainCode, so a band bypassed by its
// button at code 230 stays bypassed when 230 is entered again.
bool SetGainIfNew(CFilter* filter, int gainCode)
{
    if (!filter || filter->GetGainCode() == gainCode) return false;
    filter->SetGainCode(gainCode);
    return true;
}

// The band's state after the press (a band at 0.0 dB stays bypassed).
bool ToggleBypass(CFilter* filter, bool buttonOn)
{
    // Without a filter the button keeps the look it had.
    if (!filter) return buttonOn;
    filter->SetBypass(!buttonOn);
    // Read back instead of returning !buttonOn, because the filter may refuse to leave bypass.
    return filter->IsBypassed();
}

// The question decided from the bands' states after the change, before anything changes.
template <typename Channel>
AllBypassResult DecideAllBypass(Channel* channel, int index, bool buttonOn, const AskYesNo& ask)
{
    if (!channel) return {false, buttonOn, {}};
    // The button shows the present state, so a press asks for the opposite: 0 lifts the bypass, 1
    // sets it.
    const int wish = buttonOn ? 0 : 1;
    // A trial only: the result can be 1 for a wish of 0 when the bands are bypassed one by one.
    // With the button on, a result of 0 leads to the restore question, and a result of 1 ends here
    // with the button still on.
    const int state = channel->AllBypassedUnderEqBypass(wish);
    if (!wish && state) return {false, true, {}};
    if (!ask(state ? kAskBypassAllEq : kAskRestoreAllEq)) return {false, buttonOn, {}};
    channel->SetEqBypass(state);
    // The edited channel opens the resend list; RunAllBypass appends the partners behind it.
    return {true, state != 0, {index}};
}

template <typename Channel>
bool SwitchEqMode(Channel* channel, bool graphicOn, const AskYesNo& ask)
{
    if (!channel) return false;
    // 1 stands for GEQ and 0 for PEQ, both in the choice of question and in SetGeqMode.
    const int wish = graphicOn ? 0 : 1;
    if (!ask(wish ? kAskPeqToGeq : kAskGeqToPeq)) return false;
    channel->SetGeqMode(wish);
    return true;
}

}  // namespace

int LastShownBand(int output)
{
    return OutputBandCount(output) - 1;
}

bool ApplyEdgeBandShape(CKTV_Data& data, int output, int band, int shape)
{
    CFilter* filter = Band(data, output, band);
    if (!filter) return false;
    // Band 0 can be a low shelf and the last shown band a high shelf; both can go back to peaking.
    // On output index 4 the last shown band is 7, so a high shelf is accepted there and turned
    // down on band 9.
    const bool first = band == 0 && (shape == FILTER_PEQ || shape == FILTER_LOW_SHELF);
    const bool last = band == LastShownBand(output) && (shape == FILTER_PEQ || shape == FILTER_HIGH_SHELF);
    if (!first && !last) return false;
    // Returning before the setter also keeps a frequency typed beyond a shelf's limit from being
    // moved when the same shape is chosen again.
    if (filter->GetType() == shape) return false;
    // The model's shape setter moves a shelf to its side of 2000 Hz.
    filter->SetEqType(shape);
    // Only the shape is copied; each partner's setter applies the shelf limit to that partner's
    // own frequency.
    CopyBandShapeToLinked(data, output, band);
    return true;
}

void CopyBandShapeToLinked(CKTV_Data& data, int output, int band)
{
    if (CFilter* filter = Band(data, output, band))
        OutputLinks{output, band}([shape = filter->GetType()](CFilter& b) { b.SetEqType(shape); });
}

void CopyBandSlopeToLinked(CKTV_Data& data, int output, int band)
{
    if (CFilter* filter = Band(data, output, band))
        OutputLinks{output, band}([slope = filter->GetSlopeCode()](CFilter& b) { b.SetSlope(slope, true); });
}

bool CommitBandFrequency(CKTV_Data& data, int output, int band, int hz)
{
    // The links go into the helper, so no separate copy call follows as it does for Q and gain.
    return SetFrequencyIfNew(Band(data, output, band), hz, OutputLinks{output, band});
}

bool CommitBandQ(CKTV_Data& data, int output, int band, int bwCode)
{
    if (!SetQIfNew(Band(data, output, band), bwCode)) return false;
    // Must come after the set, since the copy reads the code from the edited band.
    CopyBandQToLinked(data, output, band);
    return true;
}

bool CommitBandGain(CKTV_Data& data, int output, int band, int gainCode)
{
    if (!SetGainIfNew(Band(data, output, band), gainCode)) return false;
    CopyBandGainToLinked(data, output, band);
    return true;
}

bool CommitBandSlope(CKTV_Data& data, int output, int band, int slope)
{
    CFilter* filter = Band(data, output, band);
    if (!filter || filter->GetSlopeCode() == slope) return false;
    filter->SetSlope(slope, true);
    // The partners receive the slope code the filter holds after the set, not the argument.
    CopyBandSlopeToLinked(data, output, band);
    return true;
}

bool ToggleBandBypass(CKTV_Data& data, int output, int band, bool buttonOn)
{
    const bool bypassed = ToggleBypass(Band(data, output, band), buttonOn);
    // Copies the state that resulted, not the one asked for: if the edited band stays bypassed at
    // 0.0 dB, the partners are bypassed too, whatever their own gain.
    CopyBandBypassToLinked(data, output, band);
    return bypassed;
}

void CopyBandToLinked(CKTV_Data& data, int output, int band)
{
    CFilter* filter = Band(data, output, band);
    if (!filter) return;
    // Read once up front; the lambda may hold them by reference because it runs before this
    // function returns.
    const int hz = filter->GetFrequency(), bw = filter->GetBandwidthCode(), gain = filter->GetGainCode();
    OutputLinks{output, band}([&](CFilter& b) {
        b.SetFrequency(hz, true);
        b.SetBandwidthCode(bw);
        // The bypass state is not copied on its own here; it follows from the gain code in each
        // partner's setter.
        b.SetGainCode(gain);
    });
}

void CopyBandQToLinked(CKTV_Data& data, int output, int band)
{
    if (const CFilter* filter = Band(data, output, band))
        OutputLinks{output, band}([bw = filter->GetBandwidthCode()](CFilter& b) { b.SetBandwidthCode(bw); });
}

void CopyBandGainToLinked(CKTV_Data& data, int output, int band)
{
    if (const CFilter* filter = Band(data, output, band))
        OutputLinks{output, band}([gain = filter->GetGainCode()](CFilter& b) { b.SetGainCode(gain); });
}

void CopyBandBypassToLinked(CKTV_Data& data, int output, int band)
{
    if (const CFilter* filter = Band(data, output, band))
        OutputLinks{output, band}([bypassed = filter->IsBypassed()](CFilter& b) { b.SetBypass(bypassed); });
}

AllBypassResult RunAllBypass(CKTV_Data& data, int output, bool buttonOn, const AskYesNo& ask)
{
    // The question is asked once, for the edited output; the partners follow its answer without a
    // decision of their own.
    AllBypassResult result = DecideAllBypass(Output(data, output), output, buttonOn, ask);
    if (!result.changed) return result;
    // After a change buttonOn is the new bypass state, so the partners get the value already
    // written to the edited output.
    const int state = result.buttonOn ? 1 : 0;
    for (CKTV_OutData* partner : LinkedOutputsOf(output)) {
        partner->SetEqBypass(state);
        result.resend.push_back(partner->GetChannelIndex());
    }
    return result;
}

bool RunEqModeSwitch(CKTV_Data& data, int output, bool graphicOn, const AskYesNo& ask)
{
    // No loop over the partners here, because SetGeqMode carries the mode to the group itself.
    return SwitchEqMode(Output(data, output), graphicOn, ask);
}

bool AskResetEq(const AskYesNo& ask)
{
    return ask(kAskResetEq);
}

bool CommitInputBandFrequency(CKTV_Data& data, int input, int band, int hz)
{
    // NoLinks makes this a change to one filter.
    return SetFrequencyIfNew(InputBand(data, input, band), hz, NoLinks{});
}

bool CommitInputBandQ(CKTV_Data& data, int input, int band, int bwCode)
{
    return SetQIfNew(InputBand(data, input, band), bwCode);
}

bool CommitInputBandGain(CKTV_Data& data, int input, int band, int gainCode)
{
    return SetGainIfNew(InputBand(data, input, band), gainCode);
}

bool ToggleInputBandBypass(CKTV_Data& data, int input, int band, bool buttonOn)
{
    return ToggleBypass(InputBand(data, input, band), buttonOn);
}

AllBypassResult RunInputAllBypass(CKTV_Data& data, int input, bool buttonOn, const AskYesNo& ask)
{
    // A null music input is handled inside, and after a Yes the resend list holds just this input.
    return DecideAllBypass(data.GetMusic(input), input, buttonOn, ask);
}

bool RunInputEqModeSwitch(CKTV_Data& data, int input, bool graphicOn, const AskYesNo& ask)
{
    return SwitchEqMode(data.GetMusic(input), graphicOn, ask);
}
