#pragma once
// The main view's preset operations that the preset panel's choices lead to. The view implements
// them; tests record the calls.

class IPresetActions {
public:
    virtual ~IPresetActions() = default;
    // Recall: the device makes stored preset bank its live scene and sends it back (flag unused).
    virtual void ReadPreset(int bank, int flag) = 0;
    // Store: the model into the live image and into stored preset bank on the device, names too.
    virtual void SendPreset(int bank, int fromModel) = 0;
    // Shows the live preset's name; with sendName set the change scan sends it.
    virtual void ShowPresetName(int sendName) = 0;
    // The all-presets file: load it and send everything, or read every stored preset into one.
    virtual bool LoadAllPresets() = 0;
    virtual bool ReadAllPresets() = 0;
};
