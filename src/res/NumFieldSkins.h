#pragma once
// The images of the numeric fields' controls: the step overlay's bar in its four zones.

#include <vector>

#include "res/SkinRecipe.h"

class QPainter;

std::vector<SkinRecipe> NumFieldSkins();

// Paints a SkinKind::StepBar recipe.
void DrawStepBar(QPainter& p, const SkinRecipe& recipe);
