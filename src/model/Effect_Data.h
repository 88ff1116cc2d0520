#pragma once
// The effect block: echo and reverb groups, a three-band equaliser with a crossover pair, and a
// name. Carried along, not edited: it is filled from a scene and can write itself back; no page
// shows it and the change scan never sends it.

#include <atomic>
#include <optional>
#include <string>

#include "model/ChannelCurve.h"
#include "model/CurveColors.h"
#include "model/KTVEQ.h"
#include "model/LoadedName.h"
#include "model/PendingSend.h"

class CEffect_Data {
public:
    static constexpr int kBandCount = 3;
    // Records of the effect block. Single-record frames carry these positions as their record
    // number, as for every other block, since the frame builder takes the bytes from there.
    static constexpr int kCrossoverRecord = 15;
    static constexpr int kEchoRecord = 16;
    static constexpr int kReverbRecord = 17;
    static constexpr int kNameRecord = 18;

    CEffect_Data();
    CEffect_Data(const CEffect_Data&) = delete;
    CEffect_Data& operator=(const CEffect_Data&) = delete;

    void LoadFromDeviceBlock(const uint8_t* block);
    void LoadCrossover(const uint8_t* record);
    // Into the effect block of g_LiveScene, nothing sent.
    void WriteDeviceBlock();
    std::optional<PendingSend> WriteCrossover(int send);
    void SetAllChangeMarks(int mark);

    // Senders of single parts: each writes its part into the live block and returns its record.
    std::optional<PendingSend> WriteName(int send);
    std::optional<PendingSend> WriteEcho(int send);
    std::optional<PendingSend> WriteReverb(int send);
    std::optional<PendingSend> WriteBand(int band, int id);
    PendingSend WriteBlock();  // every part, then the whole block

    // Setters; each marks its group from g_bOnline.
    void SetName(const std::string& name);
    void SetEchoBalance(int value);
    void SetEchoDelay(int value);
    void SetEchoValue2(int value);
    void SetEchoValue3(int value);
    void SetEchoValue6(int value);
    void SetReverbTime(int value);
    void SetReverbValue1(int value);
    void SetReverbValue2(int value);
    void SetReverbValue3(int value);
    void SetReverbValue4(int value);
    void SetReverbDelay(int value);

    std::string GetName() const;
    int GetEchoBalance() const { return m_nEchoBalance; }
    int GetEchoDelay() const { return m_nEchoDelay; }
    int GetEchoValue2() const { return m_nEchoValue2; }
    int GetEchoValue3() const { return m_nEchoValue3; }
    int GetEchoValue6() const { return m_nEchoValue6; }
    int GetReverbTime() const { return m_nReverbTime; }
    int GetReverbValue1() const { return m_nReverbValue1; }
    int GetReverbValue2() const { return m_nReverbValue2; }
    int GetReverbValue3() const { return m_nReverbValue3; }
    int GetReverbValue4() const { return m_nReverbValue4; }
    int GetReverbDelay() const { return m_nReverbDelay; }
    int GetNameChanged() const { return m_nNameChanged; }
    int GetEchoChanged() const { return m_nEchoChanged; }
    int GetReverbChanged() const { return m_nReverbChanged; }

    void SetChannel(int channel) { m_nChannel = channel; }
    int GetChannel() const { return m_nChannel; }
    void SetHandleColor(ColorRef color) { m_HandleColor = color; }
    ColorRef GetHandleColor() const { return m_HandleColor; }
    void SetCurveArgb(Argb argb) { m_CurveArgb = argb; }
    Argb GetCurveArgb() const { return m_CurveArgb; }

    CKTVEQ& GetEq() { return m_Eq; }
    int GetFilterCount() const { return m_Eq.GetSize(); }
    CFilter* GetFilter(int i) const { return m_Eq.GetAt(i); }
    CFilter* GetHighPass() const { return m_Eq.GetAt(kBandCount); }
    CFilter* GetLowPass() const { return m_Eq.GetAt(kBandCount + 1); }
    void SetEqBypass(int flag);  // every filter
    int UpdateAllBypassed();
    bool StepCrossover();

    void SetCurveRect(const Rect& rect);
    void UpdateCurve();
    const ChannelCurve& GetCurve() const { return m_Curve; }

    std::string FormatEchoBalance() const;
    std::string FormatEchoDelay() const;
    std::string FormatEchoPercent2() const;
    std::string FormatEchoPercent3() const;
    std::string FormatEchoValue6() const;
    std::string FormatReverbTime() const;
    std::string FormatReverbPercent1() const;
    std::string FormatReverbValue2() const;
    std::string FormatReverbPercent3() const;
    std::string FormatReverbPercent4() const;
    std::string FormatReverbDelay() const;

private:
    struct GroupByte {
        size_t at;  // byte in the block
        int CEffect_Data::*field;
    };
    static const GroupByte kGroupBytes[];

    void PutGroup(int record);  // the group's bytes into the live block
    uint8_t* LiveBlock() const;
    std::optional<PendingSend> Frame(int send, int record) const;

    std::string m_Name = "Effect";
    LoadedName m_LoadedName;
    int m_nEchoBalance = 20;  // 0..99 right, 100 off, 101..195 left
    int m_nEchoDelay = 84;  // 2 ms steps
    int m_nEchoValue3 = 68;  // per cent
    int m_nEchoValue6 = 0;
    int m_nEchoValue2 = 50;  // per cent
    int m_nReverbValue4 = 50;  // per cent
    int m_nReverbTime = 18;  // 0.1 s steps
    int m_nReverbValue1 = 50;  // per cent
    int m_nReverbValue2 = 0;
    int m_nReverbValue3 = 40;  // per cent
    int m_nReverbDelay = 0;  // ms
    CKTVEQ m_Eq;
    ChannelCurve m_Curve;
    int m_nChannel = 0;
    ColorRef m_HandleColor = Rgb(255, 0, 0);
    Argb m_CurveArgb = g_ClrEffect;
    int m_bAllBypassed = 0;
    std::atomic<int> m_nNameChanged{0};
    std::atomic<int> m_nEchoChanged{0};
    std::atomic<int> m_nReverbChanged{0};
};
