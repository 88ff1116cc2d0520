#pragma once
// The 8-byte records that several channel kinds share: the crossover pair and the compressor.

#include <cstddef>
#include <cstdint>

class CFilter;

// Byte positions inside a crossover record.
constexpr size_t kXoHpfFrequency = 0;
constexpr size_t kXoHpfFamily = 2;
constexpr size_t kXoHpfSlope = 3;
constexpr size_t kXoLpfFrequency = 4;
constexpr size_t kXoLpfFamily = 6;
constexpr size_t kXoLpfSlope = 7;

// HPF frequency (16-bit), family, slope, LPF frequency (16-bit), family, slope.
struct CrossoverRecord {
    int hpfFrequency = 0;  // read as signed 16-bit
    uint8_t hpfFamily = 0;
    uint8_t hpfSlope = 0;
    int lpfFrequency = 0;
    uint8_t lpfFamily = 0;
    uint8_t lpfSlope = 0;

    static CrossoverRecord FromBytes(const uint8_t* record);
    void ToBytes(uint8_t* record) const;
    // The pair as the device holds it: the sent frequencies.
    static CrossoverRecord FromFilters(const CFilter& hpf, const CFilter& lpf);
    bool operator==(const CrossoverRecord&) const = default;
};

// Threshold, attack and release codes (16-bit each), ratio code, and a byte the model only carries.
// The limiter's threshold, attack and release codes, as the limiter curve copies them.
struct LimiterValues {
    uint16_t threshold = 420;
    uint16_t attack = 56;
    uint16_t release = 100;
    bool operator==(const LimiterValues&) const = default;
};

struct CompressorRecord {
    uint16_t threshold = 300;
    uint16_t attack = 56;  // same scale as the limiter attack
    uint16_t release = 100;
    uint8_t ratio = 1;
    uint8_t spare = 0;

    static CompressorRecord FromBytes(const uint8_t* record);
    void ToBytes(uint8_t* record) const;
    bool operator==(const CompressorRecord&) const = default;
};

// Loads a crossover pair from device data without marks: frequency, family, slope, then one
// step, which clears the mark because both frequencies now agree.
void LoadCrossoverFilter(CFilter& filter, int frequency, int family, int slope);

class CKTVEQ;

// Band records 0..count-1 of a block into the bands and back; a band's record from the set's
// shared buffer is copied out at once.
void LoadBandRecords(CKTVEQ& eq, const uint8_t* block, int count);
void WriteBandRecord(CKTVEQ& eq, int band, uint8_t* record);
void WriteBandRecords(CKTVEQ& eq, uint8_t* block, int count);

// Every filter's sent frequency := its target, then its mark := mark: nothing is left stepping,
// so a link that comes up again never sends stale steps.
void SettleFilters(CKTVEQ& eq, int mark);

// The whole-EQ bypass of bands 0..count-1, and whether every one of them is bypassed.
void SetBandsEqBypass(CKTVEQ& eq, int count, int flag);
int AllBandsBypassed(const CKTVEQ& eq, int count);
// AllBandsBypassed after SetBandsEqBypass(flag), without changing anything.
int AllBandsBypassedUnderEqBypass(const CKTVEQ& eq, int count, int flag);

// A store of a channel whose equaliser is eq: its live block (size bytes) into the same block of a
// stored scene, with the frequencies of bands 0..count-1 and of the crossover pair (record
// crossoverRecord) at their targets where an edit is still stepping towards them. Every filter's
// pending mark becomes the store's.
void TakeBlockIntoStore(CKTVEQ& eq, int count, int crossoverRecord, const uint8_t* live, size_t size, uint8_t* stored);

// The first of bands 0..count-1 with a change mark, or -1.
int FirstMarkedBand(const CKTVEQ& eq, int count);
