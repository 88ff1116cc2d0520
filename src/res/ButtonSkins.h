#pragma once
// The faces of the drop-down buttons and of the band-bypass lamps that the pages share.

#include <vector>

#include "res/SkinRecipe.h"

std::vector<SkinRecipe> ButtonSkins();
