#pragma once
// What the output page does with the preset panel's messages: recall a stored preset, store the
// live one into a bank under a name asked for with the name dialog, or hand the file buttons to
// the view. A refused choice (no link, empty, blank or taken name) tells the user and changes
// nothing.

#include <cstdint>
#include <string>

#include "model/TextPair.h"

class IPresetActions;

// The prompt caption of the present language, without auto-close.
int PresetPromptCode();

// Recall of bank slot 1..6: its name becomes the live preset's, and the device is asked for it.
void RecallPreset(int slot, int flag, IPresetActions& actions);

// Stores the live preset as bank slot 1..6 under name, names first. A refused name (empty: told
// with emptyText and emptyCode; blank, too long, or another bank's) or a lost link is told and
// changes nothing, in the program and on the device. True when the store was sent.
bool StorePresetAs(int slot, const std::string& name, const TextPair& emptyText, int emptyCode,
                   IPresetActions& actions);

// mode 1 recall, 2 store; slots outside 1..6 and other modes are ignored.
void RunPresetSlot(int mode, int slot, IPresetActions& actions);

// True when the message was one of the panel's.
bool OnPresetPanelMessage(unsigned message, uintptr_t wParam, intptr_t lParam, IPresetActions& actions);
