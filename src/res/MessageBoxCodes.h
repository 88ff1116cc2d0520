#pragma once
// The message box's button sets, answers and caption codes, for every window that asks a
// question through a box.

// Button sets (the low four bits of a type).
enum MessageBoxType : int {
    MB_OK = 0,
    MB_OKCANCEL = 1,
    MB_YESNO = 4,
    MB_CANCELTRYCONTINUE = 6,  // shown as the Cancel button alone, captioned "Quit"
};

enum DialogResult : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDYES = 6,
    IDNO = 7,
};

// Caption codes.
constexpr int kCodePromptTimed = 2000;  // "Prompting" / "提示", closes after 2000 ms
constexpr int kCodeWarningTimed = 2001;  // "Warning" / "警告", closes after 2001 ms
constexpr int kCodePromptCn = -2;
constexpr int kCodePromptEn = -3;
constexpr int kCodeWarningCn = -4;
constexpr int kCodeWarningEn = -5;

constexpr int kMessageBoxTimerId = 300;
