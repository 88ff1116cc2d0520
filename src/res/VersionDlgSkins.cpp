#include "res/SkinRecipes.h"

// The version box: the program's emblem.
std::vector<SkinRecipe> VersionDlgSkins()
{
    std::vector<SkinRecipe> rows;
    AddImage(rows, 275, {110, 114}, SkinKind::Emblem, SkinState::Normal, SkinLanguage::Any);
    return rows;
}
