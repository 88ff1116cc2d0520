#pragma once
// The faces of the drop-down buttons and of the band-bypass lamps that the pages share.

#include <QSize>

#include <vector>

#include "res/SkinRecipe.h"

// A button takes its face's size whenever it redraws, so the pages place these controls at the
// sizes drawn: a shelf slope list in a band's Q field, a bypass lamp under a band column.
constexpr QSize kShelfList{38, 16};
constexpr QSize kBypassLamp{22, 18};

std::vector<SkinRecipe> ButtonSkins();
