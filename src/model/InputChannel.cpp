/*
 * Carries one channel's settings between its model fields and a block of fixed-size records in a
 * scene. LoadFromBlock fills the fields and filters from a block, the setters change single fields
 * and their marks, and the Write methods put the fields back into g_LiveScene and can hand back a
 * frame for sending. Writing neither reads nor clears the marks. Several methods call others while
 * holding ModelLock, so that lock must allow nesting on one thread.
 */
#include "model/InputChannel.h"
#include "model/ResponseHold.h"

#include "model/Bytes.h"
#include "model/ChannelRecords.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/ModelLock.h"
#include "model/ModelNotify.h"
#include "model/NameFields.h"
#include "model/ValueText.h"

namespace {

constexpr size_t kNameFieldSize = LoadedName::kSize;

// Basic record bytes.
constexpr size_t kBasicPolarity = 1;
constexpr size_t kBasicGeqMode = 2;
constexpr size_t kBasicOn = 3;
constexpr size_t kBasicDelay = 4;  // 16-bit
constexpr size_t kBasicLevel = 6;  // 16-bit

}  // namespace

// Ids start out equal to the record's place in the block: with 10 bands, basic is 10, gate 12,
// group 13 and name 14, while 11 is the crossover, which has no id field. Changing an id later
// alters only what the frame carries, not where the record is written.
CInputChannel::CInputChannel(int blockType, int bandCount, int level)
    : m_nLevel(level),
      m_nBlockType(blockType),
      m_nBandCount(bandCount),
      m_nBasicId(bandCount),
      m_nGateId(bandCount + 2),
      m_nGroupId(bandCount + 3),
      m_nNameId(bandCount + 4)
{
}

void CInputChannel::SetName(const std::string& name)
{
    StoreMarked(m_Name, name, m_nNameChanged);
}

// Returns a copy made under the lock, so the caller's string stays valid when the name changes
// afterwards.
std::string CInputChannel::GetName() const
{
    ModelLock lock;
    return m_Name;
}

void CInputChannel::SetLevel(int code)
{
    StoreMarked(m_nLevel, code, m_nBasicChanged);
}

void CInputChannel::SetOn(int on)
{
    StoreMarked(m_nOn, on, m_nBasicChanged);
}

void CInputChannel::SetPolarity(int polarity)
{
    StoreMarked(m_nPolarity, polarity, m_nBasicChanged);
}

void CInputChannel::SetDelay(int code)
{
    StoreMarked(m_nDelay, code, m_nBasicChanged);
}

void CInputChannel::SetGeqMode(int mode)
{
    ModelLock lock;
    m_nGeqMode = mode;
    // Stops at the band count, so the crossover pair behind the bands keeps its frequencies free.
    for (int i = 0; i < m_nBandCount; ++i) m_Eq.GetAt(i)->SetFrequencyLocked(mode);
    // Follows the online state both ways: a change made offline sets the mark to 0.
    m_nBasicChanged = g_bOnline.load();
}

void CInputChannel::SetGateThreshold(int code)
{
    StoreMarked(m_nGate, code, m_nGateChanged);
}

void CInputChannel::SetGroupValue(int value)
{
    StoreMarked(m_nGroupValue, value, m_nGroupChanged);
}

void CInputChannel::SetGroupByte1(int value)
{
    StoreMarked(m_nGroupByte1, value, m_nGroupChanged);
}

void CInputChannel::SetGroupByte2(int value)
{
    StoreMarked(m_nGroupByte2, value, m_nGroupChanged);
}

void CInputChannel::SetEqBypass(int flag)
{
    SetBandsEqBypass(m_Eq, m_nBandCount, flag);
}

// Refreshes the cached flag that GetAllBypassed returns. SetEqBypass leaves that cache as it was,
// so call this after it.
int CInputChannel::UpdateAllBypassed()
{
    ModelLock lock;
    m_bAllBypassed = AllBandsBypassed(m_Eq, m_nBandCount);
    return m_bAllBypassed;
}

int CInputChannel::AllBypassedUnderEqBypass(int flag) const
{
    ModelLock lock;
    return AllBandsBypassedUnderEqBypass(m_Eq, m_nBandCount, flag);
}

void CInputChannel::SetAllChangeMarks(int flag)
{
    ModelLock lock;
    m_nBasicChanged = flag;
    m_nNameChanged = flag;
    m_nGateChanged = flag;
    m_nGroupChanged = flag;
    // Bands and crossover have no mark among the four above; their pending state lies in the
    // filters.
    SettleFilters(m_Eq, flag);
}

void CInputChannel::SetCurveRect(const Rect& rect)
{
    ModelLock lock;
    m_Curve.SetRect(rect, m_Eq);
    UpdateCurve();
}

void CInputChannel::UpdateCurve()
{
    ModelLock lock;
    m_Curve.Update(m_Eq, true);
}

void CInputChannel::LoadFromBlock(const uint8_t* block)
{
    ModelLock lock;
    // Declared after the lock and so destroyed before it: the filters are released while the model
    // is still locked.
    const ResponseHold hold(m_Eq);
    LoadBandRecords(m_Eq, block, m_nBandCount);
    m_Name = ReadName(block + kRecordSize * NameRecord());
    // Keeps the raw field beside the decoded name, since WriteImage writes the name back through
    // m_LoadedName.
    m_LoadedName.Keep(block + kRecordSize * NameRecord(), m_Name);
    LoadBasic(block + kRecordSize * BasicRecord());
    const CrossoverRecord crossover = CrossoverRecord::FromBytes(block + kRecordSize * CrossoverRecordIndex());
    LoadCrossoverFilter(*GetHighPass(), crossover.hpfFrequency, crossover.hpfFamily, crossover.hpfSlope);
    LoadCrossoverFilter(*GetLowPass(), crossover.lpfFrequency, crossover.lpfFamily, crossover.lpfSlope);
    m_nGate = block[kRecordSize * GateRecord()];
    const uint8_t* group = block + kRecordSize * GroupRecord();
    m_nGroupValue = GetS16(group, 0);
    m_nGroupByte1 = group[2];
    m_nGroupByte2 = group[3];
}

void CInputChannel::LoadBasic(const uint8_t* record)
{
    m_nOn = record[kBasicOn];
    m_nPolarity = record[kBasicPolarity];
    m_nLevel = GetS16(record, kBasicLevel);
    m_nDelay = GetS16(record, kBasicDelay);
    m_nGeqMode = record[kBasicGeqMode];
}

// A muted channel is written with level 0 while m_nLevel keeps its value; loading such a record
// back therefore gives level 0. Byte 0 of the record stays as it was.
void CInputChannel::PutBasic(uint8_t* record) const
{
    record[kBasicOn] = static_cast<uint8_t>(m_nOn);
    record[kBasicPolarity] = static_cast<uint8_t>(m_nPolarity);
    PutU16(record, kBasicLevel, static_cast<uint16_t>(m_bMuted ? 0 : m_nLevel));
    PutU16(record, kBasicDelay, static_cast<uint16_t>(m_nDelay));
    record[kBasicGeqMode] = static_cast<uint8_t>(m_nGeqMode);
}

std::string CInputChannel::ReadName(const uint8_t* field) const
{
    return ReadNameField(field, kNameFieldSize);
}

void CInputChannel::TakeIntoStore(SceneImage& stored)
{
    ModelLock lock;
    size_t offset = 0, size = 0;
    // With no block for this channel, both the stored image and the marks stay untouched.
    if (!SceneBlockSpan(m_nBlockType, m_nChannel, &offset, &size)) return;
    // One offset serves both images, so stored must have the layout of g_LiveScene.
    TakeBlockIntoStore(m_Eq, m_nBandCount, CrossoverRecordIndex(), g_LiveScene.data() + offset, size,
                       stored.data() + offset);
    for (std::atomic<int>* mark : {&m_nBasicChanged, &m_nNameChanged, &m_nGateChanged, &m_nGroupChanged})
        MarkAsStored(*mark);
}

// The pointer leads straight into g_LiveScene, so callers hold ModelLock for as long as they use
// it. The record index is not checked against the block's size.
uint8_t* CInputChannel::LiveRecord(int record) const
{
    size_t offset = 0, size = 0;
    if (!SceneBlockSpan(m_nBlockType, m_nChannel, &offset, &size)) return nullptr;
    return g_LiveScene.data() + offset + kRecordSize * record;
}

// The frame names block, channel and id but is given no record bytes, so callers fill the live
// record first.
std::optional<PendingSend> CInputChannel::Frame(int send, int id) const
{
    if (!send) return std::nullopt;
    return PendingSend::Record(m_nBlockType, m_nChannel & 0xFF, id);
}

// The live record is updated even when send is 0. An empty result thus means either that no frame
// was asked for or that the channel has no block.
std::optional<PendingSend> CInputChannel::WriteBasic(int send)
{
    ModelLock lock;
    uint8_t* record = LiveRecord(BasicRecord());
    if (!record) return std::nullopt;
    PutBasic(record);
    return Frame(send, m_nBasicId);
}

std::optional<PendingSend> CInputChannel::WriteGate(int send)
{
    ModelLock lock;
    uint8_t* record = LiveRecord(GateRecord());
    if (!record) return std::nullopt;
    record[0] = static_cast<uint8_t>(m_nGate);
    return Frame(send, m_nGateId);
}

std::optional<PendingSend> CInputChannel::WriteGroup(int send)
{
    ModelLock lock;
    uint8_t* record = LiveRecord(GroupRecord());
    if (!record) return std::nullopt;
    PutU16(record, 0, static_cast<uint16_t>(m_nGroupValue));
    record[2] = static_cast<uint8_t>(m_nGroupByte1);
    record[3] = static_cast<uint8_t>(m_nGroupByte2);
    return Frame(send, m_nGroupId);
}

// Both filters share one record, so a change to either one writes the pair. The record's place
// doubles as its id.
std::optional<PendingSend> CInputChannel::WriteCrossover(int send)
{
    ModelLock lock;
    uint8_t* record = LiveRecord(CrossoverRecordIndex());
    if (!record) return std::nullopt;
    CrossoverRecord::FromFilters(*GetHighPass(), *GetLowPass()).ToBytes(record);
    return Frame(send, CrossoverRecordIndex());
}

// band picks the record to write and id is what the frame carries; the two may differ. There is no
// send flag: a frame comes back whenever the block exists.
std::optional<PendingSend> CInputChannel::WriteBand(int band, int id)
{
    ModelLock lock;
    uint8_t* record = LiveRecord(band);
    if (!record) return std::nullopt;
    WriteBandRecord(m_Eq, band, record);
    return Frame(1, id);
}

// Rewrites the whole block without producing frames. This is the only writer here that covers the
// name.
void CInputChannel::WriteImage()
{
    ModelLock lock;
    uint8_t* block = LiveRecord(0);
    if (!block) return;
    WriteBandRecords(m_Eq, block, m_nBandCount);
    // A name that does not fit is reported, and the remaining records are still written.
    if (!m_LoadedName.Write(block + kRecordSize * NameRecord(), m_Name)) ReportNameTooLong();
    WriteBasic(0);
    WriteCrossover(0);
    WriteGroup(0);
    WriteGate(0);
}

// Passes the kept level and the muted flag separately, unlike GetLevel, which folds them into 0.
std::string CInputChannel::FormatLevel() const
{
    return FormatLevelText(m_nLevel, m_bMuted);
}

std::string CInputChannel::FormatOn() const
{
    return FormatOnText(m_nOn);
}

std::string CInputChannel::FormatGateThreshold() const
{
    return FormatGateText(m_nGate);
}
