/*
 * Adapts CInputChannel to a 31-band music input; after a basic record loads, each band takes the
 * graphic-EQ mode as its frequency lock.
 */
#include "model/Music_InData.h"

#include "model/DataDefine.h"

CMusic_InData::CMusic_InData() : CInputChannel(BLOCK_MUSIC, kBandCount, 600) {}

void CMusic_InData::CreateFilters(int lastBand, int crossoverIndex, int lpfFrequency)
{
    m_Eq.CreateMusicFilters(lastBand, crossoverIndex, lpfFrequency);
}

void CMusic_InData::LoadBasic(const uint8_t* record)
{
    CInputChannel::LoadBasic(record);
    for (int i = 0; i < kBandCount; ++i) GetBand(i)->SetFrequencyLocked(m_nGeqMode);
}
