#include "res/CaptionViewSkins.h"

#include "res/SkinRecipes.h"

// The start page's background: the main window's console look, under its two start buttons.
std::vector<SkinRecipe> CaptionViewSkins()
{
    std::vector<SkinRecipe> rows;
    AddImage(rows, 2270, {1204, 672}, SkinKind::Background, SkinState::Normal, SkinLanguage::Any);
    return rows;
}
