#pragma once
// How a window's image recipes are written. Each window keeps its recipes in a file of its own
// (res/<Window>Skins.cpp) and registers it with one line in SkinCatalogue.cpp.

#include <initializer_list>
#include <vector>

#include "res/SkinRecipe.h"

constexpr TextPair kNoCaption{nullptr, nullptr};

// One image.
void AddImage(std::vector<SkinRecipe>& rows, int id, QSize size, SkinKind kind, SkinState state, SkinLanguage language,
              TextPair caption = kNoCaption);
// The normal, hover and pressed faces of one control, in the order of the ids given.
void AddFaces(std::vector<SkinRecipe>& rows, SkinKind kind, std::initializer_list<int> ids, QSize size,
              SkinLanguage language, TextPair caption, SkinGlyph glyph = SkinGlyph::None, QColor accent = {});
// A button in one language whose ids for the normal, hover and pressed faces are given.
void AddButtonFaces(std::vector<SkinRecipe>& rows, std::initializer_list<int> ids, QSize size, SkinLanguage language,
                    TextPair caption, SkinGlyph glyph = SkinGlyph::None, QColor accent = {});

// Every window's recipes.
std::vector<SkinRecipe> MainViewSkins();
std::vector<SkinRecipe> PresetPanelSkins();
std::vector<SkinRecipe> VersionDlgSkins();
std::vector<SkinRecipe> InputPageSkins();
std::vector<SkinRecipe> OutputPageSkins();
std::vector<SkinRecipe> AdvSetingSkins();
