#pragma once
// The start page's images.

#include <vector>

#include "res/SkinRecipe.h"

std::vector<SkinRecipe> CaptionViewSkins();
