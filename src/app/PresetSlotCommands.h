#pragma once
// What the output page does with the preset panel's messages: recall a stored preset, store the
// live one into a bank under a name asked for with the name dialog, or hand the file buttons to
// the view. A refused choice (no link, empty, blank or taken name) tells the user and changes
// nothing.

#include <cstdint>

class IPresetActions;

// mode 1 recall, 2 store; slots outside 1..6 and other modes are ignored.
void RunPresetSlot(int mode, int slot, IPresetActions& actions);

// True when the message was one of the panel's.
bool OnPresetPanelMessage(unsigned message, uintptr_t wParam, intptr_t lParam, IPresetActions& actions);
