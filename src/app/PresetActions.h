#pragma once
// The main view's preset operations that the preset dialogs lead to. The view implements them;
// tests record the calls.

enum class FileSaveResult {
    Saved,
    Cancelled,  // the user closed the file dialog
    Failed,     // the file could not be written; the user has been told
};

class IPresetActions {
public:
    virtual ~IPresetActions() = default;
    // The single-preset save with its file dialog: the live preset into a file on the PC.
    virtual FileSaveResult SavePresetFile() = 0;
};
