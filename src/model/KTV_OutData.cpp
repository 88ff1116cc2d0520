/*
 * Holds the parameters of one output and moves them between the editing calls, the linked outputs
 * and the records of a scene. A typical setter stores its value under the model lock, passes it to
 * the linked outputs where it is shared, and sets the record's mark to g_bOnline, so an offline
 * edit leaves no mark. The change scan then calls the matching Write method, which fills the
 * record in g_LiveScene and names the frame to send. LoadFromBlock and WriteImage carry a whole
 * block in or out. CreateFilters must run before anything that touches bands or crossover.
 */
#include "model/KTV_OutData.h"
#include "model/ResponseHold.h"

#include <cstring>

#include "model/Bytes.h"
#include "model/DataDefine.h"
#include "model/DelaySteps.h"
#include "model/Filter.h"
#include "model/LinkGroups.h"
#include "model/ModelLock.h"
#include "model/ModelNotify.h"
#include "model/NameFields.h"
#include "model/SpeakerMap.h"
#include "model/TextPair.h"
#include "model/ValueRanges.h"
#include "model/ValueText.h"

namespace {

constexpr size_t kNameFieldSize = LoadedName::kSize;
constexpr int kMainOutputCount = 4;  // FL, FR, SL, SR keep slope codes 0..1

// Basic record bytes.
constexpr size_t kBasicOn = 0;
constexpr size_t kBasicPolarity = 1;
constexpr size_t kBasicLevel = 2;  // 16-bit
constexpr size_t kBasicDelay = 4;  // 16-bit
constexpr size_t kBasicGeqMode = 6;
constexpr size_t kBasicSpeakerType = 7;

// Limiter record bytes; 6..7 belong to the device.
constexpr size_t kLimThreshold = 0;
constexpr size_t kLimAttack = 2;
constexpr size_t kLimRelease = 4;

constexpr int kDragModeTweeter = 11;
constexpr int kDragModePlain = 12;

// The same types that CrossoverPresetOf gives the 2200 Hz high-pass; the two lists have to be
// changed together.
bool IsTweeter(int type)
{
    return type == 1 || type == 7 || type == 13 || type == 16 || type == 19;
}

// Both slopes are code 1, which ClampCrossoverSlope lets through at every position, so a preset
// fits any output.
CrossoverRecord Preset(int hpf, int hpfFamily, int lpf, int lpfFamily)
{
    CrossoverRecord r;
    r.hpfFrequency = hpf;
    r.hpfFamily = static_cast<uint8_t>(hpfFamily);
    r.hpfSlope = 1;
    r.lpfFrequency = lpf;
    r.lpfFamily = static_cast<uint8_t>(lpfFamily);
    r.lpfSlope = 1;
    return r;
}

// Leaves the filter marked, so that StepCrossover finds it and the scan sends the crossover.
// Loading from a scene goes through LoadCrossoverFilter instead.
void SetFilterMarked(CFilter& filter, int frequency, int family, int slope)
{
    filter.SetFrequency(frequency, 1);
    filter.SetFamily(family, 1);
    filter.SetSlope(slope, 1);
}

// The frequency goes out as it is now: no octave steps, no mark.
void PutSettledFilter(CFilter& filter, uint8_t* field)
{
    const int frequency = filter.GetFrequency();
    PutU16(field, 0, static_cast<uint16_t>(frequency));
    // With the sent frequency already at the final one, the step below has no distance left to
    // cover and just clears the mark.
    filter.SetSentFrequency(frequency);
    field[2] = static_cast<uint8_t>(filter.GetFamily());
    field[3] = filter.GetSlopeCode();
    filter.StepSentFrequency(0);
}

}  // namespace

// Only the upper end is limited. Slope 2 becomes 1 at position 3 but stays 2 at position 4, where
// codes up to 3 are allowed.
int ClampCrossoverSlope(int position, int slope)
{
    const int highest = position < kMainOutputCount ? 1 : 3;
    return slope > highest ? highest : slope;
}

// Every type from 0 to 24 has a preset; any other returns false and leaves *preset unwritten.
// Types in one group share their crossover: 2 and 8 both give 600 Hz to 1500 Hz.
bool CrossoverPresetOf(int speakerType, CrossoverRecord* preset)
{
    constexpr int kLinkwitzRiley = 0, kBessel = 1;
    switch (speakerType) {
    case 0:
    case 6:
    case 12:
    case 15:
    case 18:
    case 21: *preset = Preset(20, kLinkwitzRiley, 20000, kLinkwitzRiley); return true;
    case 1:
    case 7:
    case 13:
    case 16:
    case 19: *preset = Preset(2200, kBessel, 20000, kBessel); return true;
    case 2:
    case 8: *preset = Preset(600, kBessel, 1500, kBessel); return true;
    case 3:
    case 9:
    case 14:
    case 17:
    case 20: *preset = Preset(20, kBessel, 500, kBessel); return true;
    case 4:
    case 10: *preset = Preset(600, kBessel, 20000, kBessel); return true;
    case 5:
    case 11: *preset = Preset(20, kBessel, 1600, kBessel); return true;
    case 22:
    case 23:
    case 24: *preset = Preset(20, kLinkwitzRiley, 150, kLinkwitzRiley); return true;
    default: return false;
    }
}

int HighPassDragModeOf(int speakerType)
{
    return IsTweeter(speakerType) ? kDragModeTweeter : kDragModePlain;
}

CKTV_OutData::CKTV_OutData() = default;

void CKTV_OutData::CreateFilters(int lastBand, int crossoverIndex, int hpfDragMode, int hpfFrequency, int lpfFrequency)
{
    ModelLock lock;
    m_Eq.CreateOutputFilters(lastBand, crossoverIndex, hpfDragMode, hpfFrequency, lpfFrequency);
}

void CKTV_OutData::SetName(const std::string& name)
{
    StoreMarked(m_Name, name, m_nNameChanged);
}

std::string CKTV_OutData::GetName() const
{
    ModelLock lock;
    return m_Name;
}

// The index also ties the object to its block in g_LiveScene and to its link group. Only the slot
// named below is switched on here; the opposite one keeps its value.
void CKTV_OutData::SetChannelIndex(int index)
{
    ModelLock lock;
    m_nChannel = index;
    // Each output starts fed by one input side: the even ones by the left, the odd by the right.
    if (index == 0 || index == 2 || index == 4) {
        m_InputBytes[0] = 1;
        m_InputOff[0] = 0;
    } else if (index == 1 || index == 3 || index == 5) {
        m_InputBytes[1] = 1;
        m_InputOff[1] = 0;
    }
}

// The group may contain this output as well, hence the test. The targets are changed through the
// ApplyLinked methods, which do not pass anything on themselves, so a change travels one hop and
// cannot circle between linked outputs.
template <typename Apply>
void CKTV_OutData::ForEachLinked(Apply apply)
{
    for (CKTV_OutData* target : LinkedOutputsOf(m_nChannel))
        if (target != this) apply(*target);
}

void CKTV_OutData::CopyBasicToLinked()
{
    ForEachLinked([this](CKTV_OutData& target) { target.ApplyLinkedBasic(*this); });
}

void CKTV_OutData::CopyCompressorToLinked()
{
    ForEachLinked([this](CKTV_OutData& target) { target.ApplyLinkedCompressor(*this); });
}

void CKTV_OutData::CopyLimiterToLinked()
{
    ForEachLinked([this](CKTV_OutData& target) { target.ApplyLinkedLimiter(*this); });
}

// Takes over the level and the GEQ mode; the other fields of the basic record stay the target's
// own. The target gets its own mark, because its record has to be sent separately.
void CKTV_OutData::ApplyLinkedBasic(const CKTV_OutData& source)
{
    ModelLock lock;
    m_nLevel = source.m_nLevel;
    m_bMuted = m_nLevel == 0;
    if (m_nGeqMode != source.m_nGeqMode) {
        m_nGeqMode = source.m_nGeqMode;
        LockBandFrequencies(m_nGeqMode);
    }
    m_nBasicChanged = g_bOnline.load();
}

// Copies the whole compressor and not just the field that was edited, so after any one edit the
// linked outputs agree with the source in all of it.
void CKTV_OutData::ApplyLinkedCompressor(const CKTV_OutData& source)
{
    ModelLock lock;
    m_Compressor = source.m_Compressor;
    m_nCompChanged = g_bOnline.load();
}

void CKTV_OutData::ApplyLinkedLimiter(const CKTV_OutData& source)
{
    ModelLock lock;
    m_nLimThreshold = source.m_nLimThreshold;
    m_nLimAttack = source.m_nLimAttack;
    m_nLimRelease = source.m_nLimRelease;
    m_nLimiterChanged = g_bOnline.load();
}

// Reaches the bands only, not the crossover pair behind them. The pointer from GetAt is used
// without a test, so the set must already hold at least kBandCount filters.
void CKTV_OutData::LockBandFrequencies(int locked)
{
    for (int i = 0; i < kBandCount; ++i) m_Eq.GetAt(i)->SetFrequencyLocked(locked);
}

void CKTV_OutData::SetLevel(int code)
{
    ModelLock lock;
    m_nLevel = code;
    // Muted follows from the level: code 0 mutes and any other code unmutes. The other places that
    // take over a level derive it in the same way.
    m_bMuted = code == 0;
    CopyBasicToLinked();
    m_nBasicChanged = g_bOnline.load();
}

void CKTV_OutData::SetDelay(int code)
{
    StoreMarked(m_nDelay, code, m_nBasicChanged);
}

void CKTV_OutData::SetOn(int on)
{
    StoreMarked(m_nOn, on, m_nBasicChanged);
}

// Returns true only when the output was off and had to be switched on. The lock is held across
// both setters, so a scan cannot run between them. Linked outputs receive the level but not the
// switch.
bool CKTV_OutData::SetLevelSwitchingOn(int code)
{
    ModelLock lock;
    SetLevel(code);
    if (m_nOn) return false;
    SetOn(1);
    return true;
}

void CKTV_OutData::SetPolarity(int polarity)
{
    ModelLock lock;
    m_nPolarity = polarity;
    CopyBasicToLinked();
    m_nBasicChanged = g_bOnline.load();
}

void CKTV_OutData::SetGeqMode(int mode)
{
    ModelLock lock;
    m_nGeqMode = mode;
    // The mode itself serves as the lock flag for this output's bands. Linked outputs lock theirs
    // in ApplyLinkedBasic, and only when their mode differs.
    LockBandFrequencies(mode);
    CopyBasicToLinked();
    m_nBasicChanged = g_bOnline.load();
}

// A type without a preset changes nothing at all. Type 1, for example, gives the high-pass drag
// mode 11 and 2200 Hz and the low-pass 20000 Hz, both Bessel with slope 1, and leaves both filters
// marked.
void CKTV_OutData::SetSpeakerType(int type)
{
    CrossoverRecord preset;
    if (!CrossoverPresetOf(type, &preset)) return;
    ModelLock lock;
    m_nSpeakerType = type;
    GetHighPass()->SetDragMode(HighPassDragModeOf(type));
    SetFilterMarked(*GetHighPass(), preset.hpfFrequency, preset.hpfFamily, preset.hpfSlope);
    SetFilterMarked(*GetLowPass(), preset.lpfFrequency, preset.lpfFamily, preset.lpfSlope);
}

// Only the high-pass drag mode follows the new type; the frequency, family and slope of both
// filters stay as they are.
void CKTV_OutData::SetSpeakerTypeKeepCrossover(int type)
{
    if (type < 0 || type >= kSpeakerTypeCount) return;
    ModelLock lock;
    m_nSpeakerType = type;
    GetHighPass()->SetDragMode(HighPassDragModeOf(type));
}

void CKTV_OutData::SetSpeakerTypeAndCrossover(int type, const CrossoverRecord& crossover)
{
    // The range test takes the place of the preset lookup, as the caller brings the crossover.
    if (type < 0 || type >= kSpeakerTypeCount) return;
    ModelLock lock;
    m_nSpeakerType = type;
    SetFilterMarked(*GetHighPass(), crossover.hpfFrequency, crossover.hpfFamily, crossover.hpfSlope);
    SetFilterMarked(*GetLowPass(), crossover.lpfFrequency, crossover.lpfFamily, crossover.lpfSlope);
}

// Clamps the slopes in the caller's record and not in a copy, so LoadFromBlock can write the
// corrected values back into its block.
void CKTV_OutData::SetCrossover(CrossoverRecord& crossover)
{
    ModelLock lock;
    crossover.hpfSlope = static_cast<uint8_t>(ClampCrossoverSlope(m_nClampIndex, crossover.hpfSlope));
    crossover.lpfSlope = static_cast<uint8_t>(ClampCrossoverSlope(m_nClampIndex, crossover.lpfSlope));
    LoadCrossoverFilter(*GetHighPass(), crossover.hpfFrequency, crossover.hpfFamily, crossover.hpfSlope);
    LoadCrossoverFilter(*GetLowPass(), crossover.lpfFrequency, crossover.lpfFamily, crossover.lpfSlope);
}

CrossoverRecord CKTV_OutData::GetCrossover() const
{
    ModelLock lock;
    return CrossoverRecord::FromFilters(*GetHighPass(), *GetLowPass());
}

// Both filters step in the same call because they share one record. The result is 0 when neither
// is marked, and a fresh edit outranks a stored one: marks of kMarkStored and 1 give 1 in either
// order, so NoteSent does not miss the edit.
int CKTV_OutData::StepCrossover()
{
    // MarkedCount covers the filters of all channels, so zero settles the question for this output
    // before the lock is taken.
    if (CFilter::MarkedCount() == 0) return 0;
    ModelLock lock;
    int sent = 0;
    for (CFilter* filter : {GetHighPass(), GetLowPass()}) {
        const int mark = filter->GetChangeMark();
        if (!mark) continue;
        filter->StepSentFrequency(0);
        if (!sent || mark != kMarkStored) sent = mark;
    }
    return sent;
}

void CKTV_OutData::SetCompThreshold(int code)
{
    ModelLock lock;
    // An unchanged threshold ends here, with no mark set and nothing copied to the linked outputs.
    if (code == m_Compressor.threshold) return;
    m_Compressor.threshold = static_cast<uint16_t>(code);
    CopyCompressorToLinked();
    m_nCompChanged = g_bOnline.load();
}

void CKTV_OutData::SetCompAttack(int code)
{
    ModelLock lock;
    m_Compressor.attack = static_cast<uint16_t>(code);
    CopyCompressorToLinked();
    m_nCompChanged = g_bOnline.load();
}

void CKTV_OutData::SetCompRelease(int code)
{
    ModelLock lock;
    m_Compressor.release = static_cast<uint16_t>(code);
    CopyCompressorToLinked();
    m_nCompChanged = g_bOnline.load();
}

void CKTV_OutData::SetCompRatio(int code)
{
    ModelLock lock;
    m_Compressor.ratio = static_cast<uint8_t>(code);
    CopyCompressorToLinked();
    m_nCompChanged = g_bOnline.load();
}

// The three limiter setters ignore a value that is already set. Repeating it causes no send, and
// linked outputs with other limiter values are not brought into line by it.
void CKTV_OutData::SetLimiterThreshold(int code)
{
    ModelLock lock;
    if (code == m_nLimThreshold) return;
    m_nLimThreshold = code;
    CopyLimiterToLinked();
    m_nLimiterChanged = g_bOnline.load();
}

void CKTV_OutData::SetLimiterAttack(int code)
{
    ModelLock lock;
    if (code == m_nLimAttack) return;
    m_nLimAttack = code;
    CopyLimiterToLinked();
    m_nLimiterChanged = g_bOnline.load();
}

void CKTV_OutData::SetLimiterRelease(int code)
{
    ModelLock lock;
    if (code == m_nLimRelease) return;
    m_nLimRelease = code;
    CopyLimiterToLinked();
    m_nLimiterChanged = g_bOnline.load();
}

LimiterValues CKTV_OutData::GetLimiter() const
{
    // The codes travel as 16-bit values.
    return {static_cast<uint16_t>(m_nLimThreshold), static_cast<uint16_t>(m_nLimAttack),
            static_cast<uint16_t>(m_nLimRelease)};
}

// Keeps two views of one switch in step: the off flag and its inverse in the input byte, so off =
// 1 gives byte 0. slot is not checked; the callers here pass 0 for left and 1 for right.
void CKTV_OutData::SetInputOff(int slot, int off)
{
    ModelLock lock;
    m_InputOff[slot] = off;
    m_InputBytes[slot] = off ? 0 : 1;
    m_nInputsChanged = g_bOnline.load();
}

void CKTV_OutData::SetInLeftOff(int off)
{
    SetInputOff(0, off);
}

void CKTV_OutData::SetInRightOff(int off)
{
    SetInputOff(1, off);
}

void CKTV_OutData::SetLeftRatio(int percent)
{
    // Element 2 is the left share and element 3 the right. WriteMix copies the array as it stands,
    // so these positions are also the record's layout.
    StoreMarked(m_Mix[2], percent, m_nMixChanged);
}

void CKTV_OutData::SetRightRatio(int percent)
{
    StoreMarked(m_Mix[3], percent, m_nMixChanged);
}

// Works on the same kEditBandCount bands as the two bypass queries below, so their answers match
// what is switched here.
void CKTV_OutData::SetEqBypass(int flag)
{
    SetBandsEqBypass(m_Eq, kEditBandCount, flag);
}

int CKTV_OutData::AllBypassedUnderEqBypass(int flag) const
{
    ModelLock lock;
    return AllBandsBypassedUnderEqBypass(m_Eq, kEditBandCount, flag);
}

int CKTV_OutData::UpdateAllBypassed()
{
    ModelLock lock;
    m_bAllBypassed = AllBandsBypassed(m_Eq, kEditBandCount);
    return m_bAllBypassed;
}

void CKTV_OutData::SetAllChangeMarks(int flag)
{
    ModelLock lock;
    m_nNameChanged = flag;
    m_nInputsChanged = flag;
    m_nBasicChanged = flag;
    m_nLimiterChanged = flag;
    m_nCompChanged = flag;
    m_nMixChanged = flag;
    // The filters carry marks of their own, apart from the record marks above, and have to be
    // settled as well.
    SettleFilters(m_Eq, flag);
}

void CKTV_OutData::SetCurveRect(const Rect& rect)
{
    ModelLock lock;
    m_Curve.SetRect(rect, m_Eq);
    // The new plot size moves every pixel, so the curve is calculated again once the rectangle is
    // in place.
    UpdateCurve();
}

void CKTV_OutData::UpdateCurve()
{
    ModelLock lock;
    m_Curve.Update(m_Eq, false);
}

// Copies the sound settings only. Name, on state, polarity, delay, speaker type, inputs and mix
// stay as this output had them.
void CKTV_OutData::CopyChannelFrom(const CKTV_OutData& other)
{
    ModelLock lock;
    m_Eq.CopyFrom(other.m_Eq);
    // The source may sit at a position with a higher limit: slope 3 copied from output 4 to output
    // 1 has to come down to 1.
    for (CFilter* filter : {GetHighPass(), GetLowPass()}) {
        const int slope = ClampCrossoverSlope(m_nClampIndex, filter->GetSlope());
        if (slope != filter->GetSlope()) filter->SetSlope(slope, 0);
    }
    m_nLevel = other.m_nLevel;
    m_bMuted = m_nLevel == 0;
    m_nGeqMode = other.m_nGeqMode;
    LockBandFrequencies(m_nGeqMode);
    m_Compressor = other.m_Compressor;
    m_nLimThreshold = other.m_nLimThreshold;
    m_nLimAttack = other.m_nLimAttack;
    m_nLimRelease = other.m_nLimRelease;
    UpdateCurve();
}

void CKTV_OutData::LoadFromBlock(uint8_t* block)
{
    ModelLock lock;
    // Declared after the lock, so it is destroyed first and its end still falls under the lock.
    const ResponseHold hold(m_Eq);
    LoadBandRecords(m_Eq, block, kBandCount);
    m_Name = ReadNameField(block + kRecordSize * kNameRecord, kNameFieldSize);
    m_LoadedName.Keep(block + kRecordSize * kNameRecord, m_Name);

    const uint8_t* basic = block + kRecordSize * kBasicRecord;
    m_nOn = basic[kBasicOn];
    m_nPolarity = basic[kBasicPolarity];
    m_nDelay = GetU16(basic, kBasicDelay);
    m_nLevel = GetU16(basic, kBasicLevel);
    m_bMuted = m_nLevel == 0;
    m_nGeqMode = basic[kBasicGeqMode];
    LockBandFrequencies(m_nGeqMode);
    m_nSpeakerType = basic[kBasicSpeakerType];  // stored only: a scene load keeps its crossover

    uint8_t* crossoverBytes = block + kRecordSize * kCrossoverRecord;
    CrossoverRecord crossover = CrossoverRecord::FromBytes(crossoverBytes);
    SetCrossover(crossover);
    // Writes the clamped slopes back, so the block and the filters agree: slope 3 in the block of
    // output 0 is 1 in both afterwards.
    crossover.ToBytes(crossoverBytes);

    m_Compressor = CompressorRecord::FromBytes(block + kRecordSize * kCompressorRecord);
    const uint8_t* limiter = block + kRecordSize * kLimiterRecord;
    m_nLimThreshold = GetU16(limiter, kLimThreshold);
    m_nLimAttack = GetU16(limiter, kLimAttack);
    m_nLimRelease = GetU16(limiter, kLimRelease);
    std::memcpy(m_Mix, block + kRecordSize * kMixRecord, sizeof m_Mix);
}

// Points into g_LiveScene, not into a copy, so a write through it changes the live scene at once.
// An index outside the channels gives nullptr, which the Write methods test before touching
// memory.
uint8_t* CKTV_OutData::LiveRecord(int record) const
{
    if (m_nChannel < 0 || m_nChannel >= kChannelCount) return nullptr;
    return g_LiveScene.data() + OutputBlockOffset(m_nChannel) + kRecordSize * record;
}

// With send at 0 only the live image is brought up to date, as WriteImage needs. The empty result
// is the same one a bad channel index gives.
std::optional<PendingSend> CKTV_OutData::Frame(int send, int record) const
{
    if (!send) return std::nullopt;
    return PendingSend::Record(BLOCK_OUTPUT, m_nChannel, record);
}

std::optional<PendingSend> CKTV_OutData::WriteName()
{
    ModelLock lock;
    uint8_t* record = LiveRecord(kNameRecord);
    if (!record) return std::nullopt;
    // A name that does not fit keeps the old record, which still goes out.
    if (!m_LoadedName.Write(record, m_Name)) ReportNameTooLong();
    return Frame(1, kNameRecord);
}

std::optional<PendingSend> CKTV_OutData::WriteBasic(int send)
{
    ModelLock lock;
    uint8_t* record = LiveRecord(kBasicRecord);
    if (!record) return std::nullopt;
    record[kBasicOn] = static_cast<uint8_t>(m_nOn);
    record[kBasicPolarity] = static_cast<uint8_t>(m_nPolarity);
    PutU16(record, kBasicDelay, static_cast<uint16_t>(m_nDelay));
    record[kBasicGeqMode] = static_cast<uint8_t>(m_nGeqMode);
    record[kBasicSpeakerType] = static_cast<uint8_t>(m_nSpeakerType);
    PutU16(record, kBasicLevel, static_cast<uint16_t>(m_bMuted ? 0 : m_nLevel));
    return Frame(send, kBasicRecord);
}

std::optional<PendingSend> CKTV_OutData::WriteCrossover(int send)
{
    ModelLock lock;
    uint8_t* record = LiveRecord(kCrossoverRecord);
    if (!record) return std::nullopt;
    CrossoverRecord::FromFilters(*GetHighPass(), *GetLowPass()).ToBytes(record);
    return Frame(send, kCrossoverRecord);
}

// Sends the final frequencies in one frame instead of in steps. Both filters lose their marks, so
// the scan does not send the crossover again.
std::optional<PendingSend> CKTV_OutData::WriteCrossoverNow()
{
    ModelLock lock;
    uint8_t* record = LiveRecord(kCrossoverRecord);
    if (!record) return std::nullopt;
    PutSettledFilter(*GetHighPass(), record);
    // PutSettledFilter writes four bytes, a 16-bit frequency, the family and the slope, so the
    // low-pass begins at byte 4.
    PutSettledFilter(*GetLowPass(), record + 4);
    return Frame(1, kCrossoverRecord);
}

std::optional<PendingSend> CKTV_OutData::WriteMix(int send)
{
    ModelLock lock;
    uint8_t* record = LiveRecord(kMixRecord);
    if (!record) return std::nullopt;
    std::memcpy(record, m_Mix, sizeof m_Mix);
    return Frame(send, kMixRecord);
}

std::optional<PendingSend> CKTV_OutData::WriteCompressor(int send)
{
    ModelLock lock;
    uint8_t* record = LiveRecord(kCompressorRecord);
    if (!record) return std::nullopt;
    m_Compressor.ToBytes(record);
    return Frame(send, kCompressorRecord);
}

// Writes bytes 0..5 and leaves 6 and 7 alone, so what the device put there survives in the live
// scene.
std::optional<PendingSend> CKTV_OutData::WriteLimiter(int send)
{
    ModelLock lock;
    uint8_t* record = LiveRecord(kLimiterRecord);
    if (!record) return std::nullopt;
    PutU16(record, kLimThreshold, static_cast<uint16_t>(m_nLimThreshold));
    PutU16(record, kLimAttack, static_cast<uint16_t>(m_nLimAttack));
    PutU16(record, kLimRelease, static_cast<uint16_t>(m_nLimRelease));
    return Frame(send, kLimiterRecord);
}

// band selects the record within the block and the filter in the set, while id is the record
// number the frame names. The scan has already stepped the band's sent frequency before it calls
// this.
std::optional<PendingSend> CKTV_OutData::WriteBand(int band, int id)
{
    ModelLock lock;
    uint8_t* record = LiveRecord(band);
    if (!record) return std::nullopt;
    WriteBandRecord(m_Eq, band, record);
    return Frame(1, id);
}

void CKTV_OutData::TakeIntoStore(SceneImage& stored)
{
    ModelLock lock;
    const uint8_t* live = LiveRecord(0);
    if (!live) return;
    TakeBlockIntoStore(m_Eq, kBandCount, kCrossoverRecord, live, kOutputBlockSize,
                       stored.data() + OutputBlockOffset(m_nChannel));
    // The marks are turned into stored ones and not cleared: records not sent yet still go out,
    // but no longer make the scan rename the live scene.
    for (std::atomic<int>* mark :
         {&m_nNameChanged, &m_nInputsChanged, &m_nBasicChanged, &m_nLimiterChanged, &m_nCompChanged, &m_nMixChanged})
        MarkAsStored(*mark);
}

// Leaves the record marks as they are, so edits still waiting go out as before. The 0 passed to
// each Write method keeps it from naming a frame.
void CKTV_OutData::WriteImage()
{
    ModelLock lock;
    uint8_t* block = LiveRecord(0);
    if (!block) return;
    WriteBandRecords(m_Eq, block, kBandCount);
    if (!m_LoadedName.Write(block + kRecordSize * kNameRecord, m_Name)) ReportNameTooLong();
    WriteBasic(0);
    WriteCrossover(0);
    WriteCompressor(0);
    WriteLimiter(0);
    WriteMix(0);
}

std::string CKTV_OutData::FormatLevel() const
{
    return FormatLevelText(m_nLevel, m_bMuted);
}

std::string CKTV_OutData::FormatPolarity() const
{
    if (g_bChinese) return m_nPolarity ? "反相" : "正相";
    return m_nPolarity ? "Pol-" : "Pol+";
}

std::string CKTV_OutData::FormatOn() const
{
    return FormatOnText(m_nOn);
}

std::string CKTV_OutData::FormatDelay() const
{
    // Clamped for the text only; m_nDelay keeps the code as it was loaded or set.
    return FormatText("%0.1fms", kDelayRange.Clamp(m_nDelay) * g_DelayStepMs);
}

std::string CKTV_OutData::FormatLimiterThreshold() const
{
    // Steps of 0.1 dB counted up from -30: a code of 100, where the range allows it, reads
    // -20.0dBu.
    return FormatText("%0.1fdBu", kLimThresholdRange.Clamp(m_nLimThreshold) * 0.1 - 30);
}

std::string CKTV_OutData::FormatLimiterAttack() const
{
    const int attack = kAttackRange.Clamp(m_nLimAttack);
    // Two scales meet here. Codes up to 6 count tenths of a millisecond from 0.3, and above 6
    // whole milliseconds: code 0 reads 0.3ms, 6 reads 0.9ms and 7 reads 1ms.
    if (attack > 6) return FormatText("%dms", attack - 6);
    return FormatText("%0.1fms", (attack + 3) * 0.1);
}

std::string CKTV_OutData::FormatLimiterRelease() const
{
    // The release code counts milliseconds above 50.
    return FormatText("%dms", kReleaseRange.Clamp(m_nLimRelease) + 50);
}

// The off flag wins over the stored byte. Slot and byte are separate arguments because they differ
// for the third input, which has its flag at 4 and its byte at 5.
std::string CKTV_OutData::FormatInputShare(int slot, int byte) const
{
    return m_InputOff[slot] ? "0%" : FormatText("%d%%", m_InputBytes[byte]);
}

std::string CKTV_OutData::FormatInLeft() const
{
    return FormatInputShare(0, 0);
}

std::string CKTV_OutData::FormatInRight() const
{
    return FormatInputShare(1, 1);
}

std::string CKTV_OutData::FormatInThird() const
{
    return FormatInputShare(4, 5);
}
