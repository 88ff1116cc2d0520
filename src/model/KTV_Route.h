#pragma once
// The model root's collections of channels: the microphone, the six music inputs and the six
// outputs. Each owns its channels, in index order, and loads, writes and clears them together.

#include <array>
#include <cstdint>
#include <memory>

#include "model/KTV_OutData.h"
#include "model/MIC_InData.h"
#include "model/Music_InData.h"

template <typename Channel, int Count>
class CKTV_Route {
public:
    static constexpr int kCount = Count;

    // nullptr for an index outside the collection.
    Channel* At(int i) const { return i >= 0 && i < Count ? m_Channels[i].get() : nullptr; }
    std::unique_ptr<Channel>& operator[](int i) { return m_Channels[i]; }
    auto begin() const { return m_Channels.begin(); }
    auto end() const { return m_Channels.end(); }

    // Channel i from its block of a scene image; no marks result.
    void ApplyBlock(uint8_t* block, int i) { m_Channels[i]->LoadFromBlock(block); }
    // Every channel into its block of the live scene, nothing sent.
    void WriteImages()
    {
        for (const auto& channel : m_Channels) channel->WriteImage();
    }
    void SetAllChangeMarks(int flag)
    {
        for (const auto& channel : m_Channels) channel->SetAllChangeMarks(flag);
    }

private:
    std::array<std::unique_ptr<Channel>, Count> m_Channels;
};

using CKTV_MicRoute = CKTV_Route<CMIC_InData, 1>;
using CKTV_MusicRoute = CKTV_Route<CMusic_InData, kChannelCount>;

class CKTV_OutRoute : public CKTV_Route<CKTV_OutData, kChannelCount> {
public:
    // An output's crossover slopes are clamped by its position before the block loads.
    void ApplyBlock(uint8_t* block, int i)
    {
        (*this)[i]->SetCrossoverClampIndex(i);
        (*this)[i]->LoadFromBlock(block);
    }
};
