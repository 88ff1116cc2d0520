/*
 * Builds the filter set of one channel, sums its response and converts its bands to and from
 * device records. The Create methods append the bands first and the high-pass and low-pass last,
 * an order GetHighPass and GetLowPass rely on because they count from the end. The curve methods
 * read the response each filter supplies and turn decibels into pixels, so SetCurveRect has to
 * supply the plot size before them.
 */
#include "model/KTVEQ.h"

#include <algorithm>
#include <mutex>

#include "model/Bytes.h"
#include "model/DataDefine.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// An index outside the table gives 1000 Hz instead of a read beyond the array.
template <size_t N>
int TableFrequency(const std::array<int, N>& table, int i)
{
    return i >= 0 && i < static_cast<int>(N) ? table[i] : 1000;
}

}  // namespace

CFilter* CKTVEQ::GetAt(int index) const
{
    if (index < 0 || index >= GetSize()) return nullptr;
    return m_Filters[index].get();
}

// The set owns the new filter. The returned pointer stays good while more filters are added,
// because the growing vector moves the unique_ptrs and not the filters; DeleteAll ends it.
CFilter* CKTVEQ::AddBand(int hz)
{
    m_Filters.push_back(std::make_unique<CFilter>());
    CFilter* band = m_Filters.back().get();
    band->SetFrequency(hz, true);
    return band;
}

CFilter* CKTVEQ::AddCrossover(int type)
{
    m_Filters.push_back(std::make_unique<CFilter>());
    CFilter* filter = m_Filters.back().get();
    filter->SetType(type);
    return filter;
}

// The loop order puts the low-pass last, where GetLowPass looks for it. Both filters get the same
// crossoverIndex because one record carries the pair.
void CKTVEQ::AddInputCrossovers(int crossoverIndex, int lpfFrequency)
{
    for (int type : {FILTER_HPF, FILTER_LPF}) {
        CFilter* filter = AddCrossover(type);
        filter->SetSlope(0, true);
        filter->SetFamily(FAMILY_BUTTERWORTH, true);
        filter->SetHandleMode(0);
        filter->SetFrequency(type == FILTER_HPF ? 20 : lpfFrequency, true);
        filter->SetBandIndex(crossoverIndex);
        filter->SetSlopeListVariant(1);
    }
}

// n is an index and not a count: n = 8 makes nine bands, with band 0 a low shelf and band 8 a high
// shelf, and eleven filters once the crossover pair is added.
void CKTVEQ::CreateMicFilters(int n, int crossoverIndex, int lpfFrequency)
{
    for (int i = 0; i <= n; ++i) {
        CFilter* band = AddBand(TableFrequency(g_Band15Freqs, i));
        if (i == 0 || i == n) {
            band->SetSlope(0, true);
            band->SetType(i == 0 ? FILTER_LOW_SHELF : FILTER_HIGH_SHELF);
        }
        band->SetBandIndex(i);
    }
    AddInputCrossovers(crossoverIndex, lpfFrequency);
}

void CKTVEQ::CreateMusicFilters(int n, int crossoverIndex, int lpfFrequency)
{
    for (int i = 0; i <= n; ++i) {
        // Past the end of the first table the second one is read at the same i; it does not start
        // again at 0.
        const int hz = i < kBand15FreqCount ? TableFrequency(g_Band15Freqs, i) : TableFrequency(g_OutputBandFreqs, i);
        AddBand(hz)->SetBandIndex(i);
    }
    AddInputCrossovers(crossoverIndex, lpfFrequency);
}

void CKTVEQ::CreateEffectFilters(int n, int crossoverIndex, int lpfFrequency)
{
    for (int i = 0; i <= n; ++i) AddBand(TableFrequency(g_EffectBandFreqs, i))->SetBandIndex(i);
    for (int type : {FILTER_HPF, FILTER_LPF}) {
        CFilter* filter = AddCrossover(type);
        filter->SetHandleMode(0);
        filter->SetFamily(FAMILY_BUTTERWORTH, true);
        filter->SetFrequency(type == FILTER_HPF ? 20 : lpfFrequency, true);
        filter->SetBandIndex(crossoverIndex);
        filter->SetSlopeListVariant(1);
        filter->SetDragMode(8);
    }
}

// Sets neither family nor slope, so the pair keeps what CFilter starts with until a speaker type
// or a crossover record supplies them.
void CKTVEQ::CreateOutputFilters(int n, int crossoverIndex, int hpfDragMode, int hpfFrequency, int lpfFrequency)
{
    for (int i = 0; i <= n; ++i) AddBand(TableFrequency(g_OutputBandFreqs, i))->SetBandIndex(i);
    for (int type : {FILTER_HPF, FILTER_LPF}) {
        CFilter* filter = AddCrossover(type);
        filter->SetHandleMode(0);
        filter->SetFrequency(type == FILTER_HPF ? hpfFrequency : lpfFrequency, false);
        filter->SetBandIndex(crossoverIndex);
        filter->SetDragMode(type == FILTER_HPF ? hpfDragMode : 12);
    }
}

void CKTVEQ::SetCurveRect(const Rect& plot)
{
    m_nPlotHeight = plot.Height();
    m_nPlotWidth = plot.Width();
    for (int i = 0; i < kFreqPointCount; ++i) {
        // Only x is final here. y rests on the middle line of the plot until one of the Calc
        // methods fills it in.
        m_Curve[i] = {FreqToPixel(g_FreqPoints[i], m_nPlotWidth) + kPlotLeft, m_nPlotHeight / 2};
    }
    for (auto& filter : m_Filters) filter->SetCurveRect(plot);
}

// Filters in series multiply their gains, so their decibel values add: +6 from one band and -2
// from another give +4 at that point. The crossover pair counts too, and an empty set gives a flat
// 0.
void CKTVEQ::CalcSum(double* sums) const
{
    std::fill(sums, sums + kFreqPointCount, 0.0);
    for (const auto& filter : m_Filters) {
        const auto& response = filter->GetResponse();
        for (int i = 0; i < kFreqPointCount; ++i) sums[i] += response[i];
    }
}

void CKTVEQ::CalcSumCurve()
{
    double sums[kFreqPointCount];
    CalcSum(sums);
    for (int i = 0; i < kFreqPointCount; ++i) {
        m_Curve[i].y = DbToPixel(sums[i], m_nPlotHeight) + kPlotTop;
        m_SmoothCurve[i].y = static_cast<float>(DbToPixelF(sums[i], m_nPlotHeight) + kPlotTop);
    }
}

// Leaves m_Curve untouched, so GetCurve may still return an earlier sum or a single band's curve.
void CKTVEQ::CalcSumCurveFloat()
{
    double sums[kFreqPointCount];
    CalcSum(sums);
    for (int i = 0; i < kFreqPointCount; ++i) {
        m_SmoothCurve[i].y = static_cast<float>(DbToPixelF(sums[i], m_nPlotHeight) + kPlotTop);
    }
}

// Overwrites the m_Curve that CalcSumCurve also fills, so the sum has to be calculated again
// before GetCurve returns it. An index outside the set leaves the old curve in place.
void CKTVEQ::CalcBandCurve(int index)
{
    const CFilter* filter = GetAt(index);
    if (!filter) return;
    const auto& response = filter->GetResponse();
    for (int i = 0; i < kFreqPointCount; ++i) m_Curve[i].y = DbToPixel(response[i], m_nPlotHeight) + kPlotTop;
}

void CKTVEQ::CalcBandCurve3(int index)
{
    CalcBandCurve(index);
}

EqBandRecord CKTVEQ::GetBandRecord(int index) const
{
    EqBandRecord record{};
    const CFilter* filter = GetAt(index);
    if (!filter) return record;
    Lock lock(g_LinkLock);
    // While an edit is still stepping towards its final value, this is the step to send and not
    // the edited frequency.
    PutU16(record.data(), kBandRecFrequency, static_cast<uint16_t>(filter->GetSentFrequency()));
    // A bypassed band's gain code is 200: gain field 600.
    PutU16(record.data(), kBandRecGain, static_cast<uint16_t>(filter->GetGainCode() + kBandGainFieldOffset));
    PutU16(record.data(), kBandRecBandwidth, static_cast<uint16_t>(filter->GetBandwidthCode()));
    record[kBandRecSlope] = filter->GetSlopeCode();
    record[kBandRecType] = filter->GetTypeCode();
    return record;
}

// Undoes the gain offset that GetBandRecord adds. That offset is 400, as code 200 goes out as 600,
// so a gain field of 350 comes back as code -50.
bool CKTVEQ::SetBandRecord(const uint8_t* record, int index)
{
    CFilter* filter = GetAt(index);
    if (!filter) return false;
    Lock lock(g_LinkLock);
    // Out-of-range codes are stored as they came; the band's response treats them as a flat filter.
    filter->SetGainCode(GetS16(record, kBandRecGain) - kBandGainFieldOffset);
    filter->SetBandwidthCode(GetS16(record, kBandRecBandwidth));
    filter->SetSlope(record[kBandRecSlope], true);
    filter->SetType(record[kBandRecType]);
    filter->SetFrequency(GetS16(record, kBandRecFrequency), false);
    // Has to come last: the setters above may leave a change mark, and this step clears it, so a
    // record just taken in is not sent out again.
    filter->StepSentFrequency(0);
    return true;
}

// Filters are paired by position. With different band counts a band would land on a crossover
// filter, hence the need for the same layout; filters beyond the shorter set keep their values.
void CKTVEQ::CopyFrom(const CKTVEQ& other)
{
    const int count = std::min(GetSize(), other.GetSize());
    for (int i = 0; i < count; ++i) m_Filters[i]->CopyFrom(*other.m_Filters[i]);
}
