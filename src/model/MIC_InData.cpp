/*
 * Adapts the shared input channel to the microphone: each record override lets the base class run
 * first, then handles the level step in byte 0.
 */
#include "model/MIC_InData.h"

#include "model/DataDefine.h"
#include "model/ModelLock.h"
#include "model/TextPair.h"
#include "model/ValueText.h"

CMIC_InData::CMIC_InData() : CInputChannel(BLOCK_MIC, kBandCount, 400)
{
    m_Name = "Mic 1";
}

void CMIC_InData::CreateFilters(int lastBand, int crossoverIndex, int lpfFrequency)
{
    m_Eq.CreateMicFilters(lastBand, crossoverIndex, lpfFrequency);
}

void CMIC_InData::SetName(const std::string& name)
{
    CInputChannel::SetName(name.substr(0, kNameSize));
}

void CMIC_InData::SetLevelStep(int step)
{
    ModelLock lock;
    m_nLevelStep = step;
    // The mark takes the online state, so a step set offline leaves it at zero.
    SetBasicChanged(g_bOnline.load());
}

void CMIC_InData::LoadBasic(const uint8_t* record)
{
    // Unlike a music input, byte 0 is the level step and a zero level mutes.
    CInputChannel::LoadBasic(record);
    m_nLevelStep = record[0];
    // Needs the level the base call has just loaded.
    m_bMuted = m_nLevel == 0;
}

void CMIC_InData::PutBasic(uint8_t* record) const
{
    CInputChannel::PutBasic(record);
    // Must follow the base call so the step is what byte 0 ends up holding.
    record[0] = static_cast<uint8_t>(m_nLevelStep);
}

std::string CMIC_InData::ReadName(const uint8_t* field) const
{
    // A name of eight characters has no terminating zero, so the field size also ends the scan.
    size_t length = 0;
    while (length < kNameSize && field[length] != 0) ++length;
    return std::string(reinterpret_cast<const char*>(field), length);
}

std::string CMIC_InData::FormatLevelStep() const
{
    if (g_bChinese) return m_nLevelStep == 0 ? " 关 " : FormatText(" %d级", m_nLevelStep);
    return m_nLevelStep == 0 ? " OFF " : FormatText(" %dLevel", m_nLevelStep);
}
