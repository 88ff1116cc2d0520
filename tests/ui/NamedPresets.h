#pragma once
// A linked program whose six stored presets are named "Preset 1".."Preset 6" and whose live
// preset is named "Live".

#include <gtest/gtest.h>

#include <string>

#include "model/DataDefine.h"
#include "model/ModelState.h"
#include "model/NameFields.h"
#include "model/ProgramResources.h"

class NamedPresetsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetModelState();
        g_bOnline = 1;
        for (int bank = 1; bank <= kBankCount; ++bank)
            StringToBuffer(Name(bank), kSceneNameSize, "Preset " + std::to_string(bank));
        StringToBuffer(Name(0), kSceneNameSize, "Live");
    }
    void TearDown() override { g_bChinese = 0; }

    static uint8_t* Name(int bank) { return SceneOfBank(bank)->data() + kSceneNameOffset; }
    static std::string NameText(int bank) { return BufferToString(Name(bank), kSceneNameSize); }
};
