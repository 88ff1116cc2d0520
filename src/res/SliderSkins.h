#pragma once
// The images of the bitmap sliders: their channels (grooves with a scale) and their thumbs.

#include <vector>

#include "res/SkinRecipe.h"

class QPainter;

std::vector<SkinRecipe> SliderSkins();

// Paints a SliderChannel or SliderThumb recipe onto a transparent image of its size.
void DrawSliderSkin(QPainter& p, const SkinRecipe& recipe);
