/*
 * Commits crossover changes to one output's high-pass or low-pass and repeats them on its link
 * group. An entry is corrected against the output's other filter before it is stored, and the
 * stored value is what the partners and the caller's field receive. Family and slope are set on
 * the edited filter first and then read back for the partners. The on button's logic touches no
 * filter: it only picks the frequency the caller commits next.
 */
#include "pages/rules/CrossoverRules.h"

#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/SpeakerMap.h"

namespace {

CKTV_OutData* Output(CKTV_Data& data, int output)
{
    return output >= 0 && output < kChannelCount ? data.GetOutput(output) : nullptr;
}

CFilter* Crossover(CKTV_OutData& output, bool highPass)
{
    return highPass ? output.GetHighPass() : output.GetLowPass();
}

void CopyFrequency(int output, bool highPass, int hz)
{
    // The value arrives already corrected for the edited output and is passed on as it is.
    for (CKTV_OutData* partner : LinkedOutputsOf(output)) Crossover(*partner, highPass)->SetFrequency(hz, true);
}

}  // namespace

CrossoverCommit CommitHpfFrequency(CKTV_Data& data, int output, int entered)
{
    CKTV_OutData* out = Output(data, output);
    // Without an output the entry is handed back, so the field keeps what was typed.
    if (!out) return {entered, false};
    CFilter* hpf = out->GetHighPass();
    int hz = entered;
    // Runs before the comparison: 500 entered on a tweeter already at 1000 returns 1000 and
    // unchanged, and the field still gets corrected.
    if (IsTweeterType(g_SpeakerMap.channelType[output]) && hz < kTweeterMinHpf) hz = kTweeterMinHpf;
    if (hz == hpf->GetFrequency()) return {hz, false};
    const int lpf = out->GetLowPass()->GetCutoffFrequency();
    // Keeps the high-pass from crossing the low-pass: 6000 entered with the low-pass at 5000
    // stores 5000.
    if (hz > lpf) hz = lpf;
    hpf->SetFrequency(hz, true);
    CopyFrequency(output, true, hz);
    return {hz, true};
}

CrossoverCommit CommitLpfFrequency(CKTV_Data& data, int output, int entered)
{
    CKTV_OutData* out = Output(data, output);
    if (!out) return {entered, false};
    CFilter* lpf = out->GetLowPass();
    int hz = entered;
    if (hz == lpf->GetFrequency()) return {hz, false};
    const int hpf = out->GetHighPass()->GetFrequency();
    // The mirror of the high-pass limit: 300 entered with the high-pass at 500 stores 500.
    if (hz < hpf) hz = hpf;
    lpf->SetFrequency(hz, true);
    CopyFrequency(output, false, hz);
    return {hz, true};
}

void CopyHpfFrequencyToLinked(CKTV_Data& data, int output)
{
    if (CKTV_OutData* out = Output(data, output)) CopyFrequency(output, true, out->GetHighPass()->GetFrequency());
}

void CopyLpfFrequencyToLinked(CKTV_Data& data, int output)
{
    if (CKTV_OutData* out = Output(data, output)) CopyFrequency(output, false, out->GetLowPass()->GetFrequency());
}

void CopyCrossoverFamilyToLinked(CKTV_Data& data, int output, bool highPass)
{
    CKTV_OutData* out = Output(data, output);
    if (!out) return;
    const int family = Crossover(*out, highPass)->GetFamily();
    for (CKTV_OutData* partner : LinkedOutputsOf(output)) Crossover(*partner, highPass)->SetFamily(family, true);
}

void CopyCrossoverSlopeToLinked(CKTV_Data& data, int output, bool highPass)
{
    CKTV_OutData* out = Output(data, output);
    if (!out) return;
    const int slope = Crossover(*out, highPass)->GetSlope();
    // The clamp uses each partner's own index, so slope 3 becomes 1 on a partner limited to 0..1
    // and stays 3 on one with the full range.
    for (CKTV_OutData* partner : LinkedOutputsOf(output))
        Crossover(*partner, highPass)->SetSlope(ClampCrossoverSlope(partner->GetCrossoverClampIndex(), slope), true);
}

bool SetCrossoverFamily(CKTV_Data& data, int output, bool highPass, int family)
{
    CKTV_OutData* out = Output(data, output);
    if (!out) return false;
    CFilter* filter = Crossover(*out, highPass);
    if (filter->GetFamily() == family) return false;
    filter->SetFamily(family, true);
    // Comes after the set, because the copy reads the family from the edited filter.
    CopyCrossoverFamilyToLinked(data, output, highPass);
    return true;
}

bool SetCrossoverSlope(CKTV_Data& data, int output, bool highPass, int slope)
{
    CKTV_OutData* out = Output(data, output);
    if (!out) return false;
    CFilter* filter = Crossover(*out, highPass);
    if (filter->GetSlope() == slope) return false;
    filter->SetSlope(slope, true);
    // Passes on the slope the filter holds now, which the copy then fits to each partner.
    CopyCrossoverSlopeToLinked(data, output, highPass);
    return true;
}

bool IsFamilyListEnabled(int slope)
{
    return slope != 0;
}

std::optional<int> CrossoverOnOffFrequency(CrossoverOnMemory& memory, int output, bool isOn, bool graphMoved)
{
    // Guards the per-output arrays of the memory against a foreign index.
    if (output < 0 || output >= kChannelCount) return std::nullopt;
    const int off = memory.offFrequency;
    // An entry at the off frequency is not remembered, since that is what switching off commits.
    // With off at 20 and 80 entered, a press while on stores 80 and returns 20; the next press,
    // while off, returns 80. After a drag the older entry must not overwrite the restore value.
    if (memory.entered[output] != off && !graphMoved) memory.restore[output] = memory.entered[output];
    // Both arrays start at the off frequency, so until another one is remembered a press yields
    // nothing, even while the filter is on.
    if (memory.restore[output] == off) return std::nullopt;
    return isOn ? off : memory.restore[output];
}
