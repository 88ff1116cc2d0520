#pragma once
// The model of the output page's rule tests: outputs 1 and 2 (0 and 1) in one link group, output 3
// alone, outputs 5 and 6 (4 and 5) a mirrored pair; no speaker types; every crossover open.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/ModelState.h"
#include "model/SpeakerMap.h"

// What a table reads of every output.
using Read = std::function<int(CKTV_OutData&)>;

// One edit and every output's value afterwards; kSame stands for the value before the edit.
constexpr int kSame = -1;
struct EditCase {
    const char* name;
    std::function<void(CKTV_Data&)> edit;
    Read read;
    std::vector<int> after;
};

class OutputRulesTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_pData.reset();
        ResetModelState();
        m_pData = std::make_unique<CKTV_Data>();
        g_LinkGroups[1] = g_LinkGroups[0];
        g_LinkGroups[5] = g_LinkGroups[4];
        for (int c = 0; c < 6; ++c) {
            g_SpeakerMap.channelType[c] = 0;
            Out(c).GetHighPass()->SetFrequency(20, false);
            Out(c).GetLowPass()->SetFrequency(20000, false);
        }
    }
    CKTV_Data& Data() { return *m_pData; }
    CKTV_OutData& Out(int c) { return *m_pData->GetOutput(c); }

    std::vector<int> Values(const Read& read)
    {
        std::vector<int> values;
        for (int c = 0; c < 6; ++c) values.push_back(read(Out(c)));
        return values;
    }

    void ExpectEdit(const EditCase& c)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        const std::vector<int> before = Values(c.read);
        c.edit(Data());
        const std::vector<int> after = Values(c.read);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(after[i], c.after[i] == kSame ? before[i] : c.after[i]) << "output " << i;
    }

    std::unique_ptr<CKTV_Data> m_pData;
};
