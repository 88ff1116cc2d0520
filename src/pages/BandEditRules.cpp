/*
 * Applies edits of an output's equaliser bands to the model and passes most of them on to the
 * outputs linked with it. Each edit looks up its band or output first and does nothing when there
 * is none. The commit functions then compare, set the band itself and repeat the setter on the
 * partners; their result tells the caller whether anything changed. The bypass-all and mode
 * switches put a question through the caller's callback before they touch the model.
 */
#include "pages/BandEditRules.h"

#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/ProgramResources.h"
#include "pages/BandLayout.h"

// Each pair holds both languages, so Text() chooses by the language flag at the moment it is
// called.
const TextPair kAskBypassAllEq{g_MsgBypassEqEn, g_MsgBypassEqCn};
const TextPair kAskRestoreAllEq{g_MsgRestoreEqEn, g_MsgRestoreEqCn};
const TextPair kAskPeqToGeq{g_MsgPeqToGeqEn, g_MsgPeqToGeqCn};
const TextPair kAskGeqToPeq{g_MsgGeqToPeqEn, g_MsgGeqToPeqCn};
const TextPair kAskResetEq{g_MsgResetEqEn, g_MsgResetEqCn};
const TextPair kEqQuestionCaption{g_CaptionPromptEn, g_CaptionPromptCn};

namespace {

CKTV_OutData* Output(CKTV_Data& data, int output)
{
    return output >= 0 && output < kChannelCount ? data.GetOutput(output) : nullptr;
}

// Band b of output, or null outside the output's bands.
CFilter* Band(CKTV_Data& data, int output, int band)
{
    CKTV_OutData* out = Output(data, output);
    return out && band >= 0 && band < CKTV_OutData::kBandCount ? out->GetBand(band) : nullptr;
}

// The same setter on band b of every other output of the group.
template <typename Apply>
void ForLinkedBand(int output, int band, Apply apply)
{
    // The partner's band is dereferenced without a test, so callers must have validated the band
    // number through Band() first.
    for (CKTV_OutData* partner : LinkedOutputsOf(output)) apply(*partner->GetBand(band));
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
    // Only the two ends of the shown bands can be shelves: band 0 a low shelf, the last one a high
    // shelf. With ten bands shown, band 9 takes FILTER_HIGH_SHELF and band 4 takes no shape here,
    // not even FILTER_PEQ.
    const bool first = band == 0 && (shape == FILTER_PEQ || shape == FILTER_LOW_SHELF);
    const bool last = band == LastShownBand(output) && (shape == FILTER_PEQ || shape == FILTER_HIGH_SHELF);
    if (!first && !last) return false;
    if (filter->GetType() == shape) return false;
    // The model's shape setter moves a shelf to its side of 2000 Hz.
    filter->SetEqType(shape);
    ForLinkedBand(output, band, [shape](CFilter& b) { b.SetEqType(shape); });
    return true;
}

bool CommitBandFrequency(CKTV_Data& data, int output, int band, int hz)
{
    CFilter* filter = Band(data, output, band);
    // An unchanged value ends here, before the partners: a partner that differs is not brought
    // into line by committing the same value again. The Q, gain and slope commits work the same
    // way.
    if (!filter || filter->GetFrequency() == hz) return false;
    filter->SetFrequency(hz, true);
    ForLinkedBand(output, band, [hz](CFilter& b) { b.SetFrequency(hz, true); });
    return true;
}

bool CommitBandQ(CKTV_Data& data, int output, int band, int bwCode)
{
    CFilter* filter = Band(data, output, band);
    if (!filter || filter->GetBandwidthCode() == bwCode) return false;
    filter->SetBandwidthCode(bwCode);
    ForLinkedBand(output, band, [bwCode](CFilter& b) { b.SetBandwidthCode(bwCode); });
    return true;
}

bool CommitBandGain(CKTV_Data& data, int output, int band, int gainCode)
{
    CFilter* filter = Band(data, output, band);
    if (!filter || filter->GetGainCode() == gainCode) return false;
    filter->SetGainCode(gainCode);
    ForLinkedBand(output, band, [gainCode](CFilter& b) { b.SetGainCode(gainCode); });
    return true;
}

bool CommitBandSlope(CKTV_Data& data, int output, int band, int slope)
{
    CFilter* filter = Band(data, output, band);
    if (!filter || filter->GetSlopeCode() == slope) return false;
    filter->SetSlope(slope, true);
    ForLinkedBand(output, band, [slope](CFilter& b) { b.SetSlope(slope, true); });
    return true;
}

bool ToggleBandBypass(CKTV_Data& data, int output, int band, bool buttonOn)
{
    CFilter* filter = Band(data, output, band);
    // Without a band the button keeps the state it showed.
    if (!filter) return buttonOn;
    filter->SetBypass(!buttonOn);
    // Read back from the band rather than taken from the button, so the partners and the caller
    // get the state the band really has.
    const bool bypassed = filter->IsBypassed();
    ForLinkedBand(output, band, [bypassed](CFilter& b) { b.SetBypass(bypassed); });
    return bypassed;
}

void CopyBandToLinked(CKTV_Data& data, int output, int band)
{
    CFilter* filter = Band(data, output, band);
    if (!filter) return;
    // Only these three values are copied; the partners keep their own shape, slope and bypass.
    const int hz = filter->GetFrequency(), bw = filter->GetBandwidthCode(), gain = filter->GetGainCode();
    ForLinkedBand(output, band, [&](CFilter& b) {
        b.SetFrequency(hz, true);
        b.SetBandwidthCode(bw);
        b.SetGainCode(gain);
    });
}

AllBypassResult RunAllBypass(CKTV_Data& data, int output, bool buttonOn, const AskYesNo& ask)
{
    CKTV_OutData* out = Output(data, output);
    if (!out) return {false, buttonOn, {}};
    const int wish = buttonOn ? 0 : 1;
    // The question asked and the value set both follow this answer, not the wish. With the button
    // off the wish is 1, yet an answer of 0 asks kAskRestoreAllEq and sets 0.
    const int state = out->AllBypassedUnderEqBypass(wish);
    // Switching off would still leave everything bypassed, so the button stays on and no question
    // is asked.
    if (!wish && state) return {false, true, {}};
    if (!ask(state ? kAskBypassAllEq : kAskRestoreAllEq)) return {false, buttonOn, {}};
    // The list starts with the output itself; the linked outputs are added as they are set.
    AllBypassResult result{true, state != 0, {output}};
    out->SetEqBypass(state);
    for (CKTV_OutData* partner : LinkedOutputsOf(output)) {
        partner->SetEqBypass(state);
        result.resend.push_back(partner->GetChannelIndex());
    }
    return result;
}

bool RunEqModeSwitch(CKTV_Data& data, int output, bool graphicOn, const AskYesNo& ask)
{
    CKTV_OutData* out = Output(data, output);
    if (!out) return false;
    // The wish is the opposite of what the button shows: graphicOn gives 0, asks kAskGeqToPeq and
    // sets mode 0. No linked output is switched here.
    const int wish = graphicOn ? 0 : 1;
    if (!ask(wish ? kAskPeqToGeq : kAskGeqToPeq)) return false;
    out->SetGeqMode(wish);
    return true;
}

bool AskResetEq(const AskYesNo& ask)
{
    // Only asks; the reset itself is left to the caller.
    return ask(kAskResetEq);
}
