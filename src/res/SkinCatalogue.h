#pragma once
// The recipes of every image id the windows ask for, joined from the windows' own lists.
// Each window adds its rows in a file of its own (see SkinRecipes.h).

#include <vector>

#include "res/SkinRecipe.h"

const std::vector<SkinRecipe>& SkinCatalogue();
const SkinRecipe* FindSkinRecipe(int id);
