/*
 * Holds the effect channel's settings as fields and filters and copies them into its block of the
 * live scene. Loading unpacks a device block into the name, the echo and reverb values, the
 * crossover and the bands. Setters change a field together with its group's change mark; the Write
 * methods then bring the live block up to date and, where a send is wanted, return a PendingSend
 * naming the record. Transmission itself is left to the caller.
 */
#include "model/Effect_Data.h"
#include "model/ResponseHold.h"

#include "model/ChannelRecords.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/ModelLock.h"
#include "model/ModelNotify.h"
#include "model/NameFields.h"
#include "model/ValueText.h"

namespace {

constexpr size_t kNameFieldSize = LoadedName::kSize;

// Byte positions inside the effect block.
constexpr size_t kCrossoverAt = kRecordSize * CEffect_Data::kCrossoverRecord;  // 120
// Echo bytes 128..134 fall in record 16 and reverb bytes 136..143 in record 17; PutGroup tells the
// groups apart by this division by 8.
constexpr size_t kEchoBalanceAt = 128;
constexpr size_t kEchoDelayAt = 129;
constexpr size_t kEchoValue2At = 130;
constexpr size_t kEchoValue3At = 131;
constexpr size_t kEchoValue6At = 134;
constexpr size_t kReverbTimeAt = 136;
constexpr size_t kReverbValue1At = 137;
constexpr size_t kReverbValue2At = 138;
constexpr size_t kReverbValue3At = 139;
constexpr size_t kReverbValue4At = 140;
constexpr size_t kReverbDelayAt = 143;
constexpr size_t kNameAt = kRecordSize * CEffect_Data::kNameRecord;  // 144

uint8_t LowByte(int value)
{
    return static_cast<uint8_t>(value & 0xFF);
}

}  // namespace

// Where each value of the two groups lives in the block.
const CEffect_Data::GroupByte CEffect_Data::kGroupBytes[] = {
    {kEchoBalanceAt, &CEffect_Data::m_nEchoBalance},   {kEchoDelayAt, &CEffect_Data::m_nEchoDelay},
    {kEchoValue2At, &CEffect_Data::m_nEchoValue2},     {kEchoValue3At, &CEffect_Data::m_nEchoValue3},
    {kEchoValue6At, &CEffect_Data::m_nEchoValue6},     {kReverbTimeAt, &CEffect_Data::m_nReverbTime},
    {kReverbValue1At, &CEffect_Data::m_nReverbValue1}, {kReverbValue2At, &CEffect_Data::m_nReverbValue2},
    {kReverbValue3At, &CEffect_Data::m_nReverbValue3}, {kReverbValue4At, &CEffect_Data::m_nReverbValue4},
    {kReverbDelayAt, &CEffect_Data::m_nReverbDelay},
};

CEffect_Data::CEffect_Data()
{
    m_Eq.CreateEffectFilters(kBandCount - 1, 8, 20000);
}

void CEffect_Data::LoadFromDeviceBlock(const uint8_t* block)
{
    ModelLock lock;
    const ResponseHold hold(m_Eq);
    m_Name = BufferToString(block + kNameAt, kNameFieldSize);
    m_LoadedName.Keep(block + kNameAt, m_Name);
    // Values are stored directly, not through the setters, so a load leaves the echo and reverb
    // change marks as they were. PutGroup uses the same table, which keeps the read and write
    // positions of a value identical.
    for (const GroupByte& g : kGroupBytes) this->*g.field = block[g.at];
    // LoadCrossover takes a ModelLock while this method still holds one, so the lock has to allow
    // nesting on one thread.
    LoadCrossover(block + kCrossoverAt);
    LoadBandRecords(m_Eq, block, kBandCount);
}

void CEffect_Data::LoadCrossover(const uint8_t* record)
{
    ModelLock lock;
    const CrossoverRecord crossover = CrossoverRecord::FromBytes(record);
    LoadCrossoverFilter(*GetHighPass(), crossover.hpfFrequency, crossover.hpfFamily, crossover.hpfSlope);
    LoadCrossoverFilter(*GetLowPass(), crossover.lpfFrequency, crossover.lpfFamily, crossover.lpfSlope);
}

uint8_t* CEffect_Data::LiveBlock() const
{
    return g_LiveScene.data() + kEffectBlockOffset;
}

std::optional<PendingSend> CEffect_Data::Frame(int send, int record) const
{
    // Without send the caller has still updated the live block; it just gets no frame.
    if (!send) return std::nullopt;
    return PendingSend::Record(BLOCK_EFFECT, LowByte(m_nChannel), record);
}

std::optional<PendingSend> CEffect_Data::WriteName(int send)
{
    ModelLock lock;
    if (!m_LoadedName.Write(LiveBlock() + kNameAt, m_Name)) ReportNameTooLong();
    return Frame(send, kNameRecord);
}

void CEffect_Data::PutGroup(int record)
{
    uint8_t* block = LiveBlock();
    for (const GroupByte& g : kGroupBytes) {
        // Only bytes with a table entry are touched: 132, 133 and 135 keep what the live block
        // held. LowByte keeps eight bits, so 300 would be stored as 44.
        if (g.at / kRecordSize == static_cast<size_t>(record)) block[g.at] = LowByte(this->*g.field);
    }
}

std::optional<PendingSend> CEffect_Data::WriteEcho(int send)
{
    ModelLock lock;
    PutGroup(kEchoRecord);
    return Frame(send, kEchoRecord);
}

std::optional<PendingSend> CEffect_Data::WriteReverb(int send)
{
    ModelLock lock;
    PutGroup(kReverbRecord);
    return Frame(send, kReverbRecord);
}

std::optional<PendingSend> CEffect_Data::WriteBand(int band, int id)
{
    ModelLock lock;
    // band picks the bytes written, id only the record number the frame carries.
    WriteBandRecord(m_Eq, band, LiveBlock() + kRecordSize * band);
    return Frame(1, id);
}

std::optional<PendingSend> CEffect_Data::WriteCrossover(int send)
{
    ModelLock lock;
    // Uses the sent frequencies, so during a stepped change the block holds the current step and
    // not the target.
    CrossoverRecord::FromFilters(*GetHighPass(), *GetLowPass()).ToBytes(LiveBlock() + kCrossoverAt);
    return Frame(send, kCrossoverRecord);
}

void CEffect_Data::WriteDeviceBlock()
{
    ModelLock lock;
    // The part writers run with send 0, so their empty results can be dropped.
    WriteName(0);
    WriteEcho(0);
    WriteReverb(0);
    WriteBandRecords(m_Eq, LiveBlock(), kBandCount);
    WriteCrossover(0);
}

PendingSend CEffect_Data::WriteBlock()
{
    // The live block is refreshed first because the returned item is given only the block type and
    // channel, no data.
    WriteDeviceBlock();
    return PendingSend::Block(0, BLOCK_EFFECT, LowByte(m_nChannel));
}

void CEffect_Data::SetAllChangeMarks(int mark)
{
    ModelLock lock;
    m_nNameChanged = mark;
    m_nEchoChanged = mark;
    m_nReverbChanged = mark;
    SettleFilters(m_Eq, mark);
}

void CEffect_Data::SetName(const std::string& name)
{
    StoreMarked(m_Name, name, m_nNameChanged);
}

std::string CEffect_Data::GetName() const
{
    ModelLock lock;
    return m_Name;
}

// The echo setters share m_nEchoChanged because the group travels as one record: changing the
// delay alone marks the whole group.
void CEffect_Data::SetEchoBalance(int value)
{
    StoreMarked(m_nEchoBalance, value, m_nEchoChanged);
}
void CEffect_Data::SetEchoDelay(int value)
{
    StoreMarked(m_nEchoDelay, value, m_nEchoChanged);
}
void CEffect_Data::SetEchoValue2(int value)
{
    StoreMarked(m_nEchoValue2, value, m_nEchoChanged);
}
void CEffect_Data::SetEchoValue3(int value)
{
    StoreMarked(m_nEchoValue3, value, m_nEchoChanged);
}
void CEffect_Data::SetEchoValue6(int value)
{
    StoreMarked(m_nEchoValue6, value, m_nEchoChanged);
}
// Reverb values have a mark of their own, so an echo edit does not mark them as changed.
void CEffect_Data::SetReverbTime(int value)
{
    StoreMarked(m_nReverbTime, value, m_nReverbChanged);
}
void CEffect_Data::SetReverbValue1(int value)
{
    StoreMarked(m_nReverbValue1, value, m_nReverbChanged);
}
void CEffect_Data::SetReverbValue2(int value)
{
    StoreMarked(m_nReverbValue2, value, m_nReverbChanged);
}
void CEffect_Data::SetReverbValue3(int value)
{
    StoreMarked(m_nReverbValue3, value, m_nReverbChanged);
}
void CEffect_Data::SetReverbValue4(int value)
{
    StoreMarked(m_nReverbValue4, value, m_nReverbChanged);
}
void CEffect_Data::SetReverbDelay(int value)
{
    StoreMarked(m_nReverbDelay, value, m_nReverbChanged);
}

void CEffect_Data::SetEqBypass(int flag)
{
    SetBandsEqBypass(m_Eq, m_Eq.GetSize(), flag);
}

int CEffect_Data::UpdateAllBypassed()
{
    ModelLock lock;
    m_bAllBypassed = AllBandsBypassed(m_Eq, m_Eq.GetSize());
    return m_bAllBypassed;
}

bool CEffect_Data::StepCrossover()
{
    ModelLock lock;
    bool marked = false;
    for (CFilter* filter : {GetHighPass(), GetLowPass()}) {
        // The mark is read before the step, so a step that clears it still makes the result true
        // and the caller learns of the last move.
        if (!filter->GetChangeMark()) continue;
        filter->StepSentFrequency(0);
        marked = true;
    }
    return marked;
}

void CEffect_Data::SetCurveRect(const Rect& rect)
{
    ModelLock lock;
    // SetRect resets the integer points to a flat line, so the curve has to be recalculated
    // straight after.
    m_Curve.SetRect(rect, m_Eq);
    UpdateCurve();
}

void CEffect_Data::UpdateCurve()
{
    ModelLock lock;
    m_Curve.Update(m_Eq, true);
}

// The scale is centred on 100 and shows the distance from it: 0 gives R_100%, 99 gives R_1%, 101
// gives L_1% and 195 gives L_95%. A value above 195 yields an empty string.
std::string CEffect_Data::FormatEchoBalance() const
{
    const int v = m_nEchoBalance;
    if (v <= 99) return FormatText("R_%d%%", 100 - v);
    if (v == 100) return "OFF";
    if (v <= 195) return FormatText("L_%d%%", v - 100);
    return {};
}

// One unit is 2 ms, so a stored 100 shows as 200ms.
std::string CEffect_Data::FormatEchoDelay() const
{
    return FormatText("%dms", 2 * m_nEchoDelay);
}
std::string CEffect_Data::FormatEchoPercent2() const
{
    return FormatText("%d%%", m_nEchoValue2);
}
std::string CEffect_Data::FormatEchoPercent3() const
{
    return FormatText("%d%%", m_nEchoValue3);
}
std::string CEffect_Data::FormatEchoValue6() const
{
    return FormatText("%d", m_nEchoValue6);
}
// The field counts tenths of a second: 25 shows as 2.5s.
std::string CEffect_Data::FormatReverbTime() const
{
    return FormatText("%0.1fs", 0.1 * m_nReverbTime);
}
std::string CEffect_Data::FormatReverbPercent1() const
{
    return FormatText("%d%%", m_nReverbValue1);
}
std::string CEffect_Data::FormatReverbValue2() const
{
    return FormatText("%d", m_nReverbValue2);
}
std::string CEffect_Data::FormatReverbPercent3() const
{
    return FormatText("%d%%", m_nReverbValue3);
}
std::string CEffect_Data::FormatReverbPercent4() const
{
    return FormatText("%d%%", m_nReverbValue4);
}
std::string CEffect_Data::FormatReverbDelay() const
{
    return FormatText("%dms", m_nReverbDelay);
}
