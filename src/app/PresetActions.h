#pragma once
// The main view's preset operations that the preset panel's choices and the preset dialogs lead
// to. The view implements them; tests record the calls.

enum class FileSaveResult {
    Saved,
    Cancelled,  // the user closed the file dialog
    Failed,     // the file could not be written; the user has been told
};

class IPresetActions {
public:
    virtual ~IPresetActions() = default;
    // Recall: the device makes stored preset bank its live scene and sends it back.
    virtual void ReadPreset(int bank) = 0;
    // Store: the model into the live image and into stored preset bank on the device, names too.
    virtual void SendPreset(int bank, bool fromModel) = 0;
    // Shows the live preset's name; with sendName the change scan sends it.
    virtual void ShowPresetName(bool sendName) = 0;
    // The all-presets file: load it and send everything, or read every stored preset into one.
    virtual void LoadAllPresets() = 0;
    virtual bool ReadAllPresets() = 0;
    // The single-preset save with its file dialog: the live preset into a file on the PC.
    virtual FileSaveResult SavePresetFile() = 0;
};
