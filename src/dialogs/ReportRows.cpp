/*
 * Turns a CKTV_Data into a table of text cells, one row per parameter and one column per output.
 * BuildReportTable walks the rows, taking the name from ReportRowName and the values from
 * OutputCell, which hands band rows to BandCell and the others to TailCell. Names and values are
 * looked up separately from the same row number, so both paths must split it alike: by division
 * and remainder below kBandRows, by offset into the tail from there on.
 */
#include "dialogs/ReportRows.h"

#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/TextPair.h"

namespace {

// Five rows a band: type, gain, frequency, Q, spacer.
constexpr int kRowsPerBand = 5;
constexpr int kBandRows = CKTV_OutData::kBandCount * kRowsPerBand;  // 155

constexpr TextPair kNameHeading{"Args", "参数"};
constexpr TextPair kBandParts[] = {{" Type", "类型"}, {" Gain", "增益"}, {" Freq", "频率"}, {" Q", "Q值"}};
constexpr const char* kBandPrefix[] = {"EQ", "均衡"};

// Rows 155..173; an empty pair is a spacer.
constexpr TextPair kTailRows[] = {
    {"HPF_Type", "低切类型"},
    {"HPF_Freq", "低切频率"},
    {"HPF_Oct", "低切斜率"},
    {"", ""},
    {"LPF_Type", "高切类型"},
    {"LPF_Freq", "高切频率"},
    {"LPF_Oct", "高切斜率"},
    {"", ""},
    {"POL", "相  位"},
    {"Delay", "延  时"},
    {"Gain", "增益"},
    {"IN L", "输入左"},
    {"IN R", "输入右"},
    {"Mute", "静  音"},
    {"", ""},
    {"Threshold", "限幅电平"},
    {"Attack", "响应时间"},
    {"Release", "释放时间"},
    {"", ""},
};
static_assert(kBandRows + static_cast<int>(std::size(kTailRows)) == kReportRowCount);

// Offsets into kTailRows, counted from report row 155. The jumps to 4, 8 and 15 step over the
// spacers at 3, 7 and 14. A row moved in kTailRows must move here too, or values appear beside the
// wrong names: the assertion above checks only the count, 155 + 19 = 174.
enum TailRow : int {
    kHpfType = 0,
    kHpfFreq,
    kHpfSlope,
    kLpfType = 4,
    kLpfFreq,
    kLpfSlope,
    kPolarity = 8,
    kDelay,
    kLevel,
    kInLeft,
    kInRight,
    kOn,
    kLimThreshold = 15,
    kLimAttack,
    kLimRelease,
};

std::string BandCell(const CFilter& band, int part)
{
    switch (part) {
    case 0: return band.FormatType();
    case 1: return band.FormatGain();
    case 2: return band.FormatFrequency();
    // A shelf has a slope where a peaking band has its Q.
    case 3: return band.GetType() == FILTER_PEQ ? band.FormatQ() : band.FormatSlope();
    default: return {};
    }
}

std::string TailCell(const CKTV_OutData& output, int tailRow)
{
    switch (tailRow) {
    case kHpfType: return output.GetHighPass()->FormatFamily();
    case kHpfFreq: return output.GetHighPass()->FormatFrequency();
    case kHpfSlope: return output.GetHighPass()->FormatCrossoverSlope();
    case kLpfType: return output.GetLowPass()->FormatFamily();
    case kLpfFreq: return output.GetLowPass()->FormatFrequency();
    case kLpfSlope: return output.GetLowPass()->FormatCrossoverSlope();
    case kPolarity: return output.FormatPolarity();
    case kDelay: return output.FormatDelay();
    case kLevel: return output.FormatLevel();
    case kInLeft: return output.FormatInLeft();
    case kInRight: return output.FormatInRight();
    case kOn: return output.FormatOn();
    case kLimThreshold: return output.FormatLimiterThreshold();
    case kLimAttack: return output.FormatLimiterAttack();
    case kLimRelease: return output.FormatLimiterRelease();
    default: return {};
    }
}

std::string OutputCell(const CKTV_OutData& output, int row)
{
    // Row 7 gives 7 / 5 = 1 and 7 % 5 = 2, the second band's frequency, which ReportRowName calls
    // "EQ2 Freq". Row 165 gives tail row 10, the level. The row must be within 0..173, as it is
    // not checked here.
    if (row < kBandRows) return BandCell(*output.GetBand(row / kRowsPerBand), row % kRowsPerBand);
    return TailCell(output, row - kBandRows);
}

}  // namespace

std::string ReportRowName(int row, bool chinese)
{
    if (row < 0 || row >= kReportRowCount) return {};
    if (row >= kBandRows) return kTailRows[row - kBandRows].In(chinese);
    const int part = row % kRowsPerBand;
    // Part 4 is the spacer and has no entry in kBandParts; BandCell leaves its value empty as
    // well.
    if (part >= static_cast<int>(std::size(kBandParts))) return {};
    return kBandPrefix[chinese ? 1 : 0] + std::to_string(row / kRowsPerBand + 1) + kBandParts[part].In(chinese);
}

ReportTable BuildReportTable(const CKTV_Data& data)
{
    ReportTable table;
    table.headings.push_back(kNameHeading.Text());
    for (int channel = 0; channel < kChannelCount; ++channel)
        table.headings.push_back("CH" + std::to_string(channel + 1));
    // Read once, so that the row names of one table share a language.
    const bool chinese = g_bChinese;
    table.rows.resize(kReportRowCount);
    for (int row = 0; row < kReportRowCount; ++row) {
        std::vector<std::string>& cells = table.rows[row];
        cells.push_back(ReportRowName(row, chinese));
        for (int channel = 0; channel < kChannelCount; ++channel)
            cells.push_back(OutputCell(*data.GetOutput(channel), row));
    }
    return table;
}
