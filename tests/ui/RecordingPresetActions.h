#pragma once
// The view's preset operations as a test sees them: each call in order, and a chosen answer.

#include <string>
#include <vector>

#include "app/PresetActions.h"

class RecordingPresetActions : public IPresetActions {
public:
    void ReadPreset(int bank) override { m_Calls.push_back("ReadPreset " + std::to_string(bank)); }
    void SendPreset(int bank, bool fromModel) override
    {
        m_Calls.push_back("SendPreset " + std::to_string(bank) + " " + std::to_string(fromModel));
    }
    void ShowPresetName(bool sendName) override { m_Calls.push_back("ShowPresetName " + std::to_string(sendName)); }
    void LoadAllPresets() override { m_Calls.push_back("LoadAllPresets"); }
    bool ReadAllPresets() override
    {
        m_Calls.push_back("ReadAllPresets");
        return true;
    }
    FileSaveResult SavePresetFile() override
    {
        m_Calls.push_back("SavePresetFile");
        return m_SaveAnswer;
    }

    FileSaveResult m_SaveAnswer = FileSaveResult::Saved;
    std::vector<std::string> m_Calls;
};
