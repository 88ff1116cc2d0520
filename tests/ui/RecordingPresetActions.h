/*
 * Turns preset calls into text lines in one shared list, so a test can compare names, arguments
 * and order in a single check. Nothing is carried out, and the two bool calls answer true, so the
 * caller goes on as after a success.
 */
#pragma once
// The view's preset operations as a test sees them: each call in order.

#include <string>
#include <vector>

#include "app/PresetActions.h"

class RecordingPresetActions : public IPresetActions {
public:
    void ReadPreset(int bank, int flag) override
    {
        m_Calls.push_back("ReadPreset " + std::to_string(bank) + " " + std::to_string(flag));
    }
    void SendPreset(int bank, int fromModel) override
    {
        m_Calls.push_back("SendPreset " + std::to_string(bank) + " " + std::to_string(fromModel));
    }
    void ShowPresetName(int sendName) override { m_Calls.push_back("ShowPresetName " + std::to_string(sendName)); }
    void SendBankSelect(int bank) override { m_Calls.push_back("SendBankSelect " + std::to_string(bank)); }
    void SendSystemRecord(int subId, int bank) override
    {
        m_Calls.push_back("SendSystemRecord " + std::to_string(subId) + " " + std::to_string(bank));
    }
    bool LoadAllPresets() override
    {
        m_Calls.push_back("LoadAllPresets");
        return true;
    }
    bool ReadAllPresets() override
    {
        m_Calls.push_back("ReadAllPresets");
        return true;
    }

    // Grows with the calls and is not emptied here; ReadPreset(2, 1) adds "ReadPreset 2 1".
    std::vector<std::string> m_Calls;
};
