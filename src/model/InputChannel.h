#pragma once
// What the music inputs and the microphone share: an equaliser with a crossover pair and a
// block of the same shape (bands, basic record, crossover, noise gate, a carried group, name).
// The microphone differs only in its band count, its block and its basic record's byte 0.

#include <atomic>
#include <optional>
#include <string>

#include "model/ChannelCurve.h"
#include "model/CurveColors.h"
#include "model/DataDefine.h"
#include "model/KTVEQ.h"
#include "model/LoadedName.h"
#include "model/PendingSend.h"

class CInputChannel {
public:
    CInputChannel(int blockType, int bandCount, int level);
    virtual ~CInputChannel() = default;
    CInputChannel(const CInputChannel&) = delete;
    CInputChannel& operator=(const CInputChannel&) = delete;

    void SetName(const std::string& name);
    std::string GetName() const;
    void SetChannelIndex(int index) { m_nChannel = index; }
    int GetChannelIndex() const { return m_nChannel; }
    void SetCurveColor(ColorRef color) { m_CurveColor = color; }
    ColorRef GetCurveColor() const { return m_CurveColor; }
    void SetCurveArgb(Argb argb) { m_CurveArgb = argb; }
    Argb GetCurveArgb() const { return m_CurveArgb; }

    // Basic record; each setter marks it from g_bOnline.
    void SetLevel(int code);  // the muted flag is not touched
    void SetOn(int on);
    void SetPolarity(int polarity);
    void SetDelay(int code);
    void SetGeqMode(int mode);  // also locks or frees the band frequencies
    int GetLevel() const { return m_bMuted ? 0 : m_nLevel; }
    int IsMuted() const { return m_bMuted; }
    int GetOn() const { return m_nOn; }
    int GetPolarity() const { return m_nPolarity; }
    int GetDelay() const { return m_nDelay; }
    int GetGeqMode() const { return m_nGeqMode; }

    void SetGateThreshold(int code);  // dBu = code - 120, 0 = off
    int GetGateThreshold() const { return m_nGate; }
    void SetGroupValue(int value);
    void SetGroupByte1(int value);
    void SetGroupByte2(int value);
    int GetGroupValue() const { return m_nGroupValue; }
    int GetGroupByte1() const { return m_nGroupByte1; }
    int GetGroupByte2() const { return m_nGroupByte2; }

    // The parameter ids the record frames carry.
    void SetBasicRecordId(int id) { m_nBasicId = id; }
    int GetBasicRecordId() const { return m_nBasicId; }
    void SetGateRecordId(int id) { m_nGateId = id; }
    int GetGateRecordId() const { return m_nGateId; }
    void SetGroupRecordId(int id) { m_nGroupId = id; }
    int GetGroupRecordId() const { return m_nGroupId; }
    void SetNameRecordId(int id) { m_nNameId = id; }
    int GetNameRecordId() const { return m_nNameId; }

    CKTVEQ& GetEq() { return m_Eq; }
    const CKTVEQ& GetEq() const { return m_Eq; }
    CFilter* GetBand(int i) const { return m_Eq.GetAt(i); }
    CFilter* GetHighPass() const { return m_Eq.GetAt(m_nBandCount); }
    CFilter* GetLowPass() const { return m_Eq.GetAt(m_nBandCount + 1); }
    int GetBandCount() const { return m_nBandCount; }
    void SetEqBypass(int flag);  // the bands only, not the crossover pair
    int UpdateAllBypassed();
    int AllBypassedUnderEqBypass(int flag) const;  // UpdateAllBypassed after SetEqBypass(flag), changing nothing
    int GetAllBypassed() const { return m_bAllBypassed; }

    void SetBasicChanged(int flag) { m_nBasicChanged = flag; }
    int GetBasicChanged() const { return m_nBasicChanged; }
    void SetNameChanged(int flag) { m_nNameChanged = flag; }
    int GetNameChanged() const { return m_nNameChanged; }
    void SetGateChanged(int flag) { m_nGateChanged = flag; }
    int GetGateChanged() const { return m_nGateChanged; }
    void SetGroupChanged(int flag) { m_nGroupChanged = flag; }
    int GetGroupChanged() const { return m_nGroupChanged; }
    // Every mark := flag and every filter settled at its target.
    void SetAllChangeMarks(int flag);
    // A store: the channel's live block into stored as the program shows it; pending marks
    // become the store's.
    void TakeIntoStore(SceneImage& stored);

    void SetCurveRect(const Rect& rect);
    void UpdateCurve();
    const ChannelCurve& GetCurve() const { return m_Curve; }

    // The block of a scene into the model, without marks.
    void LoadFromBlock(const uint8_t* block);
    // Writers into the channel's block of g_LiveScene; with send set they also return the
    // record to send. Nothing is written for a channel index that names no block.
    std::optional<PendingSend> WriteBasic(int send);
    std::optional<PendingSend> WriteGate(int send);
    std::optional<PendingSend> WriteGroup(int send);
    std::optional<PendingSend> WriteCrossover(int send);
    std::optional<PendingSend> WriteBand(int band, int id);
    void WriteImage();

    std::string FormatLevel() const;
    std::string FormatOn() const;
    std::string FormatGateThreshold() const;

protected:
    // The parts of the basic record and of the name field in which the two kinds differ.
    virtual void LoadBasic(const uint8_t* record);  // every byte but 0
    virtual void PutBasic(uint8_t* record) const;
    virtual std::string ReadName(const uint8_t* field) const;

    uint8_t* LiveRecord(int record) const;  // nullptr for a channel that names no block
    std::optional<PendingSend> Frame(int send, int id) const;
    int BasicRecord() const { return m_nBandCount; }
    int CrossoverRecordIndex() const { return m_nBandCount + 1; }
    int GateRecord() const { return m_nBandCount + 2; }
    int GroupRecord() const { return m_nBandCount + 3; }
    int NameRecord() const { return m_nBandCount + 4; }

    CKTVEQ m_Eq;
    std::string m_Name;
    LoadedName m_LoadedName;
    int m_nOn = 1;
    int m_nPolarity = 0;
    int m_nLevel;
    int m_nGeqMode = 1;
    int m_bMuted = 0;
    int m_nDelay = 0;
    int m_nGate = 40;
    int m_nGroupValue = 500;
    int m_nGroupByte1 = 0;
    int m_nGroupByte2 = 0;

private:
    const int m_nBlockType;
    const int m_nBandCount;
    int m_nBasicId;
    int m_nGateId;
    int m_nGroupId;
    int m_nNameId;
    std::atomic<int> m_nBasicChanged{0};
    std::atomic<int> m_nNameChanged{0};
    std::atomic<int> m_nGateChanged{0};
    std::atomic<int> m_nGroupChanged{0};
    int m_nChannel = 0;
    ColorRef m_CurveColor = 0;
    Argb m_CurveArgb = 0;
    int m_bAllBypassed = 0;
    ChannelCurve m_Curve;
};
