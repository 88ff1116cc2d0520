#pragma once
// The images of the level and delay page: its backgrounds in both languages, the car's speaker
// places and link toggles, the column buttons, the upright sliders and the unit buttons.

#include <vector>

#include "res/SkinRecipe.h"

class QPainter;

std::vector<SkinRecipe> LevelDelaySkins();

// Paints a SkinKind::LevelDelayPage recipe: the panels, the car and the captions of the art.
void DrawLevelDelayPage(QPainter& p, const SkinRecipe& recipe, bool chinese);
