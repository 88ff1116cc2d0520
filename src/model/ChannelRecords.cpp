/*
 * Converts channel settings between 8-byte records and filter objects in both directions. Device
 * bytes reach the filters through LoadCrossoverFilter and LoadBandRecords; FromFilters and
 * WriteBandRecord build records from the filters again. The remaining helpers walk an equaliser's
 * filters to settle, store, bypass or scan them. Crossover records are built from sent
 * frequencies, while a store puts in the targets, so the two can differ during an edit.
 */
#include "model/ChannelRecords.h"

#include <algorithm>

#include "model/Bytes.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/KTVEQ.h"

CrossoverRecord CrossoverRecord::FromBytes(const uint8_t* record)
{
    CrossoverRecord r;
    // Read as signed, so bytes FF FF give -1; ToBytes casts back to uint16_t and writes the same
    // two bytes.
    r.hpfFrequency = GetS16(record, kXoHpfFrequency);
    r.hpfFamily = record[kXoHpfFamily];
    r.hpfSlope = record[kXoHpfSlope];
    r.lpfFrequency = GetS16(record, kXoLpfFrequency);
    r.lpfFamily = record[kXoLpfFamily];
    r.lpfSlope = record[kXoLpfSlope];
    return r;
}

void CrossoverRecord::ToBytes(uint8_t* record) const
{
    PutU16(record, kXoHpfFrequency, static_cast<uint16_t>(hpfFrequency));
    record[kXoHpfFamily] = hpfFamily;
    record[kXoHpfSlope] = hpfSlope;
    PutU16(record, kXoLpfFrequency, static_cast<uint16_t>(lpfFrequency));
    record[kXoLpfFamily] = lpfFamily;
    record[kXoLpfSlope] = lpfSlope;
}

CrossoverRecord CrossoverRecord::FromFilters(const CFilter& hpf, const CFilter& lpf)
{
    CrossoverRecord r;
    r.hpfFrequency = hpf.GetSentFrequency();
    r.hpfFamily = static_cast<uint8_t>(hpf.GetFamily());
    r.hpfSlope = hpf.GetSlopeCode();
    r.lpfFrequency = lpf.GetSentFrequency();
    r.lpfFamily = static_cast<uint8_t>(lpf.GetFamily());
    r.lpfSlope = lpf.GetSlopeCode();
    return r;
}

CompressorRecord CompressorRecord::FromBytes(const uint8_t* record)
{
    CompressorRecord r;
    r.threshold = GetU16(record, 0);
    r.attack = GetU16(record, 2);
    r.release = GetU16(record, 4);
    r.ratio = record[6];
    r.spare = record[7];
    return r;
}

void CompressorRecord::ToBytes(uint8_t* record) const
{
    PutU16(record, 0, threshold);
    PutU16(record, 2, attack);
    PutU16(record, 4, release);
    record[6] = ratio;
    record[7] = spare;
}

void LoadCrossoverFilter(CFilter& filter, int frequency, int family, int slope)
{
    filter.SetFrequency(frequency, 0);
    filter.SetFamily(family, 0);
    filter.SetSlope(slope, 0);
    filter.StepSentFrequency(0);
}

void LoadBandRecords(CKTVEQ& eq, const uint8_t* block, int count)
{
    // Band k starts at byte 8 * k, so band 3 is read from byte 24 on.
    for (int k = 0; k < count; ++k) eq.SetBandRecord(block + kRecordSize * k, k);
}

void WriteBandRecord(CKTVEQ& eq, int band, uint8_t* record)
{
    const EqBandRecord built = eq.GetBandRecord(band);
    std::copy(built.begin(), built.end(), record);
}

void WriteBandRecords(CKTVEQ& eq, uint8_t* block, int count)
{
    for (int k = 0; k < count; ++k) WriteBandRecord(eq, k, block + kRecordSize * k);
}

void TakeBlockIntoStore(CKTVEQ& eq, int count, int crossoverRecord, const uint8_t* live, size_t size, uint8_t* stored)
{
    // The raw copy must come first: done after the loop, it would overwrite the target frequencies
    // with live ones that are still stepping.
    std::copy(live, live + size, stored);
    for (int k = 0; k < count; ++k)
        PutU16(stored + kRecordSize * k, kBandRecFrequency, static_cast<uint16_t>(eq.GetAt(k)->GetFrequency()));
    uint8_t* crossover = stored + kRecordSize * crossoverRecord;
    PutU16(crossover, kXoHpfFrequency, static_cast<uint16_t>(eq.GetHighPass()->GetFrequency()));
    PutU16(crossover, kXoLpfFrequency, static_cast<uint16_t>(eq.GetLowPass()->GetFrequency()));
    // Runs over the whole set, not just count bands, so filters beyond the bands hand over their
    // marks too.
    for (int i = 0; i < eq.GetSize(); ++i) eq.GetAt(i)->TakeMarkIntoStore();
}

void SettleFilters(CKTVEQ& eq, int mark)
{
    for (int i = 0; i < eq.GetSize(); ++i) {
        CFilter* filter = eq.GetAt(i);
        // Sent value and target are made equal before the step, so the step has no distance left
        // to cover.
        filter->SetSentFrequency(filter->GetFrequency());
        filter->StepSentFrequency(mark);
    }
}

void SetBandsEqBypass(CKTVEQ& eq, int count, int flag)
{
    for (int i = 0; i < count; ++i) eq.GetAt(i)->SetEqBypass(flag);
}

int AllBandsBypassed(const CKTVEQ& eq, int count)
{
    for (int i = 0; i < count; ++i) {
        // One active band settles the answer; with count 0 the loop is skipped and the result is
        // 1.
        if (!eq.GetAt(i)->IsBypassed()) return 0;
    }
    return 1;
}

int AllBandsBypassedUnderEqBypass(const CKTVEQ& eq, int count, int flag)
{
    for (int i = 0; i < count; ++i) {
        if (!eq.GetAt(i)->IsBypassedUnderEqBypass(flag != 0)) return 0;
    }
    return 1;
}

int FirstMarkedBand(const CKTVEQ& eq, int count)
{
    // The scan asks every channel at every poll: with no mark anywhere it need not walk the bands.
    if (CFilter::MarkedCount() == 0) return -1;
    for (int j = 0; j < count; ++j) {
        // The lowest index wins: with marks on bands 2 and 5 this returns 2 until that mark is
        // cleared.
        if (eq.GetAt(j)->GetChangeMark()) return j;
    }
    return -1;
}
