/*
 * Joins the windows' recipe lists into one table sorted by image id and looks rows up in it. The
 * first call of SkinCatalogue builds the table, and later calls reuse it, so a lookup is only a
 * binary search. The Add helpers append to the caller's vector and are shared by the windows'
 * lists.
 */
#include "res/SkinCatalogue.h"

#include <algorithm>

#include "res/ButtonSkins.h"
#include "res/CaptionViewSkins.h"
#include "res/GraphSkins.h"
#include "res/LevelDelaySkins.h"
#include "res/NumFieldSkins.h"
#include "res/SkinRecipes.h"
#include "res/SliderSkins.h"

namespace {

// Every window's recipes, each from a file of its own; a window adds one line.
std::vector<SkinRecipe> (*const kWindowSkins[])() = {
    MainViewSkins, PresetPanelSkins, VersionDlgSkins, GraphSkins,     NumFieldSkins,   ButtonSkins,
    SliderSkins,   CaptionViewSkins, AdvSetingSkins,  InputPageSkins, OutputPageSkins, LevelDelaySkins,
};

std::vector<SkinRecipe> BuildCatalogue()
{
    std::vector<SkinRecipe> rows;
    for (auto windowSkins : kWindowSkins) {
        const std::vector<SkinRecipe> window = windowSkins();
        rows.insert(rows.end(), window.begin(), window.end());
    }
    // FindSkinRecipe's binary search depends on this order. The sort is not stable, so of two rows
    // with one id either may come first.
    std::sort(rows.begin(), rows.end(), [](const SkinRecipe& a, const SkinRecipe& b) { return a.id < b.id; });
    return rows;
}

}  // namespace

void AddImage(std::vector<SkinRecipe>& rows, int id, QSize size, SkinKind kind, SkinState state, SkinLanguage language,
              TextPair caption)
{
    rows.push_back({id, size, kind, state, language, caption, SkinGlyph::None, {}});
}

void AddFaces(std::vector<SkinRecipe>& rows, SkinKind kind, std::initializer_list<int> ids, QSize size,
              SkinLanguage language, TextPair caption, SkinGlyph glyph, QColor accent)
{
    // The position in the list picks the state, so at most three ids may be passed; a fourth would
    // read past this array. Two ids give Normal and Hover.
    const SkinState states[] = {SkinState::Normal, SkinState::Hover, SkinState::Pressed};
    int k = 0;
    for (int id : ids) rows.push_back({id, size, kind, states[k++], language, caption, glyph, accent});
}

void AddButtonFaces(std::vector<SkinRecipe>& rows, std::initializer_list<int> ids, QSize size, SkinLanguage language,
                    TextPair caption, SkinGlyph glyph, QColor accent)
{
    AddFaces(rows, SkinKind::Button, ids, size, language, caption, glyph, accent);
}

const std::vector<SkinRecipe>& SkinCatalogue()
{
    // Built once and constant from then on, so the row pointers that FindSkinRecipe returns stay
    // valid.
    static const std::vector<SkinRecipe> rows = BuildCatalogue();
    return rows;
}

const SkinRecipe* FindSkinRecipe(int id)
{
    const std::vector<SkinRecipe>& rows = SkinCatalogue();
    auto it = std::lower_bound(rows.begin(), rows.end(), id, [](const SkinRecipe& r, int v) { return r.id < v; });
    // The search stops at the first id that is not smaller: with rows 10 and 20, a search for 15
    // lands on 20. Hence the test for equality, and null for an unknown id.
    return it != rows.end() && it->id == id ? &*it : nullptr;
}
