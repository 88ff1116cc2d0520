#pragma once
// The advanced settings dialog's image ids, declared once: the dialog puts them on its buttons
// and AdvSetingSkins.cpp draws them.

namespace AdvSetingFaces {

// Normal, hover, pressed, disabled.
constexpr unsigned kApplyEn[4] = {7200, 7201, 7202, 7203};
constexpr unsigned kApplyCn[4] = {7204, 7205, 7206, 7207};
constexpr unsigned kWifiEn[4] = {7210, 7211, 7212, 7213};
constexpr unsigned kWifiCn[4] = {7214, 7215, 7216, 7217};
// Normal, hover, pressed, then the same checked: 704/706 off, 705/707 on.
constexpr unsigned kEqOptionEn[6] = {704, 704, 705, 705, 705, 704};
constexpr unsigned kEqOptionCn[6] = {706, 706, 707, 707, 707, 706};
constexpr unsigned kCloseEn[3] = {790, 792, 791};
constexpr unsigned kCloseCn[3] = {793, 795, 794};
// The mix-source button: base + source 0..6; the hover face also shows pressed.
constexpr unsigned kSourceEn = 3220;
constexpr unsigned kSourceHoverEn = 3230;
constexpr unsigned kSourceCn = 3200;
constexpr unsigned kSourceHoverCn = 3210;

}  // namespace AdvSetingFaces
