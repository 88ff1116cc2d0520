/*
 * Stands in for the main view and writes down what it is asked to do instead of doing it. The
 * overrides go through one formatting helper, which picks the list: three calls that concern the
 * other page land in m_PageCalls, the others in m_Calls. The order is kept within each list, but
 * not between the two.
 */
#pragma once
// The main view as a page or dialog sees it: each call in order, as "Name arg arg"; what the view
// passes on to the other page is kept apart. Answers are "done" (true).

#include <string>
#include <vector>

#include "ui/ViewActions.h"

class RecordingViewActions : public IViewActions {
public:
    void ReadPreset(int bank, int flag) override { Note("ReadPreset", bank, flag); }
    void SendPreset(int bank, int fromModel) override { Note("SendPreset", bank, fromModel); }
    void ShowPresetName(int sendName) override { Note("ShowPresetName", sendName); }
    bool LoadAllPresets() override { return Note("LoadAllPresets"); }
    bool ReadAllPresets() override { return Note("ReadAllPresets"); }

    bool ApplyLinkPairs(int direction) override { return Note("ApplyLinkPairs", direction); }
    void CopyOutputChannel(int from, int to) override { Note("CopyOutputChannel", from, to); }
    void MarkDeviceSettingsChanged(int flag) override { Note("MarkDeviceSettingsChanged", flag); }
    void MarkInputSettingsChanged(int flag) override { Note("MarkInputSettingsChanged", flag); }
    void ResendInputChannel(int input) override { Note("ResendInputChannel", input); }
    void ResendOutputChannel(int channel) override { Note("ResendOutputChannel", channel); }
    void ResetInputEq(int input) override { Note("ResetInputEq", input); }
    void ResetOutputEq() override { Note("ResetOutputEq"); }
    void SendChannelType(int channel, int all) override { Note("SendChannelType", channel, all); }
    void SendSystemRecord(int subId, int bank) override { Note("SendSystemRecord", subId, bank); }
    void SendBankSelect(int bank) override { Note("SendBankSelect", bank); }
    void RefreshInputSourceButton() override { Note("RefreshInputSourceButton"); }
    void WriteLineSetting() override { Note("WriteLineSetting"); }
    void OnNetworkEndpointApplied() override { Note("OnNetworkEndpointApplied"); }
    void PostInputSelectedToLevelPage(int flag, int input) override
    {
        // Goes to NoteIn directly, since Note writes to m_Calls only; a test that expects an exact
        // m_Calls list is not disturbed by this call.
        NoteIn(m_PageCalls, "PostInputSelectedToLevelPage", flag, input);
    }
    void PostInputSelectedToInputPage(int flag, int input) override
    {
        NoteIn(m_PageCalls, "PostInputSelectedToInputPage", flag, input);
    }
    void ValidateInputSource(int input, int mode) override { NoteIn(m_PageCalls, "ValidateInputSource", input, mode); }

    void ToggleConnection() override { Note("ToggleConnection"); }
    bool SaveOutputMapFile() override { return Note("SaveOutputMapFile"); }
    bool LoadOutputMapFile() override { return Note("LoadOutputMapFile"); }

    std::vector<std::string> m_Calls;
    std::vector<std::string> m_PageCalls;

private:
    // Builds the line and returns true in every case, so a bool override can return the result as
    // its answer while a void override drops it. The arguments must be numbers, as std::to_string
    // takes nothing else.
    template <typename... Args>
    static bool NoteIn(std::vector<std::string>& calls, const char* name, Args... args)
    {
        // The fold below runs from left to right, so the arguments keep their order: "ReadPreset"
        // with 3 and 1 becomes "ReadPreset 3 1". With no arguments it does nothing and the bare
        // name is stored.
        std::string call = name;
        ((call += " " + std::to_string(args)), ...);
        calls.push_back(call);
        return true;
    }
    template <typename... Args>
    bool Note(const char* name, Args... args)
    {
        return NoteIn(m_Calls, name, args...);
    }
};
