#pragma once
// The sizes of the band faces the pages share, drawn by ButtonSkins.cpp. A button takes its face's
// size whenever it redraws, so the pages place these controls at the sizes drawn: a shelf slope
// list in a band's Q field, a bypass lamp under a band column.

#include <QSize>

constexpr QSize kShelfList{38, 16};
constexpr QSize kBypassLamp{22, 18};
