#pragma once
// Texts of the speaker-type menus. The menu holds type 0 and a "Front" submenu with "Left" (types
// 1..6), "Right" (7..12) and "Rear"; "Rear" holds "Left" (13..15), "Right" (16..18), "Center"
// (19..21) and "Subwoofer" (22..24). Item ids are 4100 + type.

#include "model/TextPair.h"

constexpr int kSpeakerTypeMenuFirstId = 4100;
constexpr int kSpeakerTypeMenuEnglish = 107;
constexpr int kSpeakerTypeMenuChinese = 106;

enum SpeakerSubmenu {
    SPK_MENU_FRONT,
    SPK_MENU_LEFT,
    SPK_MENU_RIGHT,
    SPK_MENU_REAR,
    SPK_MENU_CENTER,
    SPK_MENU_SUBWOOFER,
    SPK_MENU_COUNT,
};

extern const TextPair kSpeakerSubmenuTexts[SPK_MENU_COUNT];

// The menu text of a speaker type; nullptr for a type outside 0..24.
const TextPair* SpeakerTypeText(int type);
