#pragma once
// The images of the response graph: the chain-link badge of a linked output.

#include <vector>

#include "res/SkinRecipe.h"

std::vector<SkinRecipe> GraphSkins();
