#pragma once
// The microphone input. The model only carries it: it is loaded from every scene applied to the
// model, written back with the whole model and printed, but never edited or sent.

#include "model/InputChannel.h"

class CMIC_InData : public CInputChannel {
public:
    static constexpr int kBandCount = 9;
    static constexpr size_t kNameSize = LoadedName::kSize;

    CMIC_InData();

    void CreateFilters(int lastBand, int crossoverIndex, int lpfFrequency);
    void SetName(const std::string& name);  // keeps the first 8 characters
    void SetLevelStep(int step);
    int GetLevelStep() const { return m_nLevelStep; }
    std::optional<PendingSend> WriteGroup12(int send) { return WriteGroup(send); }

    std::string FormatLevelStep() const;

protected:
    void LoadBasic(const uint8_t* record) override;
    void PutBasic(uint8_t* record) const override;
    std::string ReadName(const uint8_t* field) const override;

private:
    int m_nLevelStep = 0;  // 0 is shown as off
};
