#pragma once
// One of the six output channels: 31 bands and a crossover pair, level, delay, on, polarity,
// graphic-EQ mode, speaker type, compressor, limiter, mix and name, each change marked for the
// change scan; level, compressor and limiter edits reach the outputs of its link group. Also its
// 296-byte block in the scene image and the report texts.

#include <atomic>
#include <optional>
#include <string>

#include "model/ChannelCurve.h"
#include "model/ChannelRecords.h"
#include "model/CurveColors.h"
#include "model/DataDefine.h"
#include "model/KTVEQ.h"
#include "model/LoadedName.h"
#include "model/PendingSend.h"

// The slope code an output at position 0..5 can take: 0..1 on the four main outputs, 0..3 on
// Center and ULF.
int ClampCrossoverSlope(int position, int slope);

// The crossover a speaker type starts with; false for a code outside 0..24.
bool CrossoverPresetOf(int speakerType, CrossoverRecord* preset);

// The HPF drag rule of a speaker type: 11 for the tweeters, else 12.
int HighPassDragModeOf(int speakerType);

class CKTV_OutData {
public:
    static constexpr int kBandCount = 31;
    static constexpr int kEditBandCount = 10;  // the bands the output page edits
    static constexpr int kInputByteCount = 8;

    // Records of the output block.
    static constexpr int kBasicRecord = 31;
    static constexpr int kCrossoverRecord = 32;
    static constexpr int kMixRecord = 33;
    static constexpr int kCompressorRecord = 34;
    static constexpr int kLimiterRecord = 35;
    static constexpr int kNameRecord = 36;

    CKTV_OutData();
    CKTV_OutData(const CKTV_OutData&) = delete;
    CKTV_OutData& operator=(const CKTV_OutData&) = delete;

    void CreateFilters(int lastBand, int crossoverIndex, int hpfDragMode, int hpfFrequency, int lpfFrequency);
    void SetName(const std::string& name);
    std::string GetName() const;
    void SetChannelIndex(int index);
    int GetChannelIndex() const { return m_nChannel; }
    void SetCrossoverClampIndex(int position) { m_nClampIndex = position; }
    int GetCrossoverClampIndex() const { return m_nClampIndex; }
    void SetCurveColor(ColorRef color) { m_CurveColor = color; }
    ColorRef GetCurveColor() const { return m_CurveColor; }
    void SetCurveArgb(Argb argb) { m_CurveArgb = argb; }
    Argb GetCurveArgb() const { return m_CurveArgb; }

    // Basic record (31).
    void SetLevel(int code);  // 0 mutes; copied to the link group
    void SetDelay(int code);
    void SetOn(int on);
    bool SetLevelSwitchingOn(int code);  // a new level switches the output on; true when it did
    void SetPolarity(int polarity);  // the link group gets this output's level and mode, not its polarity
    void SetGeqMode(int mode);
    int GetLevel() const { return m_bMuted ? 0 : m_nLevel; }
    int IsMuted() const { return m_bMuted; }
    int GetDelay() const { return m_nDelay; }
    int GetOn() const { return m_nOn; }
    int GetPolarity() const { return m_nPolarity; }
    int GetGeqMode() const { return m_nGeqMode; }
    int GetSpeakerType() const { return m_nSpeakerType; }

    // Speaker type and crossover (32, through the filters' own marks).
    void SetSpeakerType(int type);
    void SetSpeakerTypeKeepCrossover(int type);
    void SetSpeakerTypeAndCrossover(int type, const CrossoverRecord& crossover);
    // Device data into the model without marks; the slope codes are clamped by the output's
    // position and the clamped codes written back into crossover.
    void SetCrossover(CrossoverRecord& crossover);
    CrossoverRecord GetCrossover() const;
    CFilter* GetHighPass() const { return m_Eq.GetAt(GetHighPassIndex()); }
    CFilter* GetLowPass() const { return m_Eq.GetAt(GetLowPassIndex()); }
    int GetHighPassIndex() const { return m_Eq.GetSize() - 2; }
    int GetLowPassIndex() const { return m_Eq.GetSize() - 1; }
    // One octave step of each marked crossover filter; the mark the step goes out under (1 when
    // either filter has a new edit), 0 when neither was marked.
    int StepCrossover();

    // Compressor (34); copied to the link group.
    void SetCompThreshold(int code);  // nothing happens for the stored value
    void SetCompAttack(int code);
    void SetCompRelease(int code);
    void SetCompRatio(int code);
    int GetCompThreshold() const { return m_Compressor.threshold; }
    int GetCompAttack() const { return m_Compressor.attack; }
    int GetCompRelease() const { return m_Compressor.release; }
    int GetCompRatio() const { return m_Compressor.ratio; }
    CompressorRecord GetCompressor() const { return m_Compressor; }

    // Limiter (35); copied to the link group. Each setter does nothing for the stored value.
    void SetLimiterThreshold(int code);
    void SetLimiterAttack(int code);
    void SetLimiterRelease(int code);
    int GetLimiterThreshold() const { return m_nLimThreshold; }
    int GetLimiterAttack() const { return m_nLimAttack; }
    int GetLimiterRelease() const { return m_nLimRelease; }
    LimiterValues GetLimiter() const;

    // The input bytes never leave the PC; the mix (33) does.
    void SetInLeftOff(int off);
    void SetInRightOff(int off);
    int GetInLeftOff() const { return m_InputOff[0]; }
    int GetInRightOff() const { return m_InputOff[1]; }
    int GetInputByte(int i) const { return m_InputBytes[i]; }
    void SetLeftRatio(int percent);
    void SetRightRatio(int percent);
    int GetLeftRatio() const { return m_Mix[2]; }
    int GetRightRatio() const { return m_Mix[3]; }
    int GetMixByte(int i) const { return m_Mix[i]; }

    CKTVEQ& GetEq() { return m_Eq; }
    const CKTVEQ& GetEq() const { return m_Eq; }
    CFilter* GetBand(int i) const { return m_Eq.GetAt(i); }
    int GetEditBandCount() const { return kEditBandCount; }
    void SetEqBypass(int flag);  // the edited bands 0..9
    int UpdateAllBypassed();
    int AllBypassedUnderEqBypass(int flag) const;  // UpdateAllBypassed after SetEqBypass(flag), changing nothing
    int GetAllBypassed() const { return m_bAllBypassed; }

    void SetNameChanged(int flag) { m_nNameChanged = flag; }
    int GetNameChanged() const { return m_nNameChanged; }
    void SetBasicChanged(int flag) { m_nBasicChanged = flag; }
    int GetBasicChanged() const { return m_nBasicChanged; }
    void SetLimiterChanged(int flag) { m_nLimiterChanged = flag; }
    int GetLimiterChanged() const { return m_nLimiterChanged; }
    void SetCompChanged(int flag) { m_nCompChanged = flag; }
    int GetCompChanged() const { return m_nCompChanged; }
    void SetMixChanged(int flag) { m_nMixChanged = flag; }
    int GetMixChanged() const { return m_nMixChanged; }
    int GetInputsChanged() const { return m_nInputsChanged; }
    // Every mark := flag and every filter settled at its target.
    void SetAllChangeMarks(int flag);
    // A store: the output's live block into stored as the program shows it; pending marks become
    // the store's.
    void TakeIntoStore(SceneImage& stored);

    void SetCurveRect(const Rect& rect);
    void UpdateCurve();
    const ChannelCurve& GetCurve() const { return m_Curve; }

    // EQ, level and mode, compressor and limiter of another output, without marks; the crossover
    // slopes are clamped to this output's position.
    void CopyChannelFrom(const CKTV_OutData& other);

    // The link copies, applied to a target of the group.
    void ApplyLinkedBasic(const CKTV_OutData& source);
    void ApplyLinkedCompressor(const CKTV_OutData& source);
    void ApplyLinkedLimiter(const CKTV_OutData& source);

    // The block of a scene into the model, without marks; record 32 of block gets the clamped
    // slope codes.
    void LoadFromBlock(uint8_t* block);
    // Writers into the output's block of g_LiveScene; with send set they also return the record
    // to send. Nothing is written for a channel index that names no output.
    std::optional<PendingSend> WriteName();
    std::optional<PendingSend> WriteBasic(int send);
    std::optional<PendingSend> WriteCrossover(int send);
    std::optional<PendingSend> WriteCrossoverNow();  // from the targets, settling both filters
    std::optional<PendingSend> WriteMix(int send);
    std::optional<PendingSend> WriteCompressor(int send);
    std::optional<PendingSend> WriteLimiter(int send);
    std::optional<PendingSend> WriteBand(int band, int id);
    void WriteImage();

    std::string FormatLevel() const;
    std::string FormatPolarity() const;
    std::string FormatOn() const;
    std::string FormatDelay() const;
    std::string FormatLimiterThreshold() const;
    std::string FormatLimiterAttack() const;
    std::string FormatLimiterRelease() const;
    std::string FormatInLeft() const;
    std::string FormatInRight() const;
    std::string FormatInThird() const;
    std::string FormatBlank1() const { return {}; }
    std::string FormatBlank2() const { return {}; }

private:
    template <typename Apply>
    void ForEachLinked(Apply apply);
    void CopyBasicToLinked();
    void CopyCompressorToLinked();
    void CopyLimiterToLinked();
    void LockBandFrequencies(int locked);
    void SetInputOff(int slot, int off);
    uint8_t* LiveRecord(int record) const;
    std::optional<PendingSend> Frame(int send, int record) const;
    std::string FormatInputShare(int slot, int byte) const;

    std::string m_Name;
    LoadedName m_LoadedName;
    CKTVEQ m_Eq;
    int m_nPolarity = 0;
    int m_nOn = 1;
    int m_nLevel = 600;  // dB = code x 0.1 - 60
    int m_bMuted = 0;
    int m_nDelay = 0;  // 1/48 ms steps
    int m_nGeqMode = 0;
    int m_nSpeakerType = 0;
    int m_nLimThreshold = 420;  // dBu = code x 0.1 - 30
    int m_nLimAttack = 56;
    int m_nLimRelease = 100;  // milliseconds - 50
    CompressorRecord m_Compressor;
    uint8_t m_InputBytes[kInputByteCount] = {50, 50, 50, 40, 0, 80, 50, 16};
    uint8_t m_Mix[8] = {};
    int m_InputOff[5] = {1, 1, 0, 0, 0};  // of input bytes 0, 1, 2, 3 and 5
    std::atomic<int> m_nNameChanged{0};
    std::atomic<int> m_nInputsChanged{0};
    std::atomic<int> m_nBasicChanged{0};
    std::atomic<int> m_nLimiterChanged{0};
    std::atomic<int> m_nCompChanged{0};
    std::atomic<int> m_nMixChanged{0};
    int m_nChannel = 0;
    ColorRef m_CurveColor = 0;
    Argb m_CurveArgb = 0;
    int m_bAllBypassed = 0;
    int m_nClampIndex = 0;
    ChannelCurve m_Curve;
};
