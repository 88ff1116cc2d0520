#pragma once
// One of the six music inputs: 31 bands and a crossover pair, and its 288-byte block.

#include "model/InputChannel.h"

class CMusic_InData : public CInputChannel {
public:
    static constexpr int kBandCount = 31;

    CMusic_InData();

    void CreateFilters(int lastBand, int crossoverIndex, int lpfFrequency);
    std::optional<PendingSend> WriteGroup34(int send) { return WriteGroup(send); }

protected:
    void LoadBasic(const uint8_t* record) override;  // the graphic-EQ mode locks the bands
};
