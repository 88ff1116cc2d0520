#pragma once
// The speaker-type popup of the output strips, built in code in either language. Item ids are
// ID_SPEAKER_TYPE_BASE + type, carried as each action's data:
//   "NULL" (type 0), "Front" > "Left" 1..6 / "Right" 7..12, "Rear" > "Left" 13..15 / "Right" 16..18,
//   "Center" 19..21, "Subwoofer" 22..24.

#include <QMenu>

#include <memory>

#include "model/SpeakerTypeTexts.h"

constexpr int ID_SPEAKER_TYPE_BASE = kSpeakerTypeMenuFirstId;

std::unique_ptr<QMenu> BuildChannelTypeMenu(bool chinese);

// The shared popup; LoadChannelTypeMenu replaces it when the language changes.
extern std::unique_ptr<QMenu> g_ChannelTypeMenu;
void LoadChannelTypeMenu(bool chinese);
