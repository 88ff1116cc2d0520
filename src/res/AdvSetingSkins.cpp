/*
 * Builds the image recipes for the advanced settings dialog: two push buttons with a disabled
 * face, the two-state EQ option, the close button and the mix-source button. Nothing is painted
 * here; the rows tie the ids of AdvSetingFaces to a size, state, language and caption. The
 * returned list holds English and Chinese ids side by side.
 */
#include "model/InputSourceTable.h"
#include "res/AdvSetingFaces.h"
#include "res/SkinRecipes.h"

// The advanced settings dialog's buttons in both languages.
std::vector<SkinRecipe> AdvSetingSkins()
{
    using namespace AdvSetingFaces;
    std::vector<SkinRecipe> rows;
    const SkinLanguage en = SkinLanguage::English, cn = SkinLanguage::Chinese;
    const auto addButton = [&rows](const unsigned* f, QSize size, SkinLanguage language, TextPair caption) {
        AddButtonFaces(rows, {int(f[0]), int(f[1]), int(f[2])}, size, language, caption);
        AddImage(rows, int(f[3]), size, SkinKind::Button, SkinState::Disabled, language, caption);
    };
    const TextPair apply{"Apply", "应用"}, wifi{"Default", "恢复出厂"};
    addButton(kApplyEn, {76, 24}, en, apply);
    addButton(kApplyCn, {76, 24}, cn, apply);
    addButton(kWifiEn, {84, 24}, en, wifi);
    addButton(kWifiCn, {84, 24}, cn, wifi);

    const TextPair option{"Show EQ", "显示EQ"};
    // The six places hold two distinct ids, in English 704 at 0, 1 and 5 and 705 at 2, 3 and 4, so
    // places 0 and 2 cover them.
    for (auto [f, language] : {std::pair{kEqOptionEn, en}, std::pair{kEqOptionCn, cn}}) {
        AddImage(rows, int(f[0]), {84, 24}, SkinKind::Button, SkinState::Normal, language, option);
        AddImage(rows, int(f[2]), {84, 24}, SkinKind::Button, SkinState::Checked, language, option);
    }
    const TextPair close{"Close", "关闭"};
    AddButtonFaces(rows, {int(kCloseEn[0]), int(kCloseEn[1]), int(kCloseEn[2])}, {80, 26}, en, close);
    AddButtonFaces(rows, {int(kCloseCn[0]), int(kCloseCn[1]), int(kCloseCn[2])}, {80, 26}, cn, close);

    // The four bases lie ten apart: s = 6 gives 3226 and 3236, and an eleventh source would run
    // into the next block.
    for (int s = 0; s < kInputSourceCount; ++s) {
        const TextPair& name = kInputSourceTexts[s];
        AddImage(rows, int(kSourceEn) + s, {100, 22}, SkinKind::Button, SkinState::Normal, en, name);
        AddImage(rows, int(kSourceHoverEn) + s, {100, 22}, SkinKind::Button, SkinState::Hover, en, name);
        AddImage(rows, int(kSourceCn) + s, {100, 22}, SkinKind::Button, SkinState::Normal, cn, name);
        AddImage(rows, int(kSourceHoverCn) + s, {100, 22}, SkinKind::Button, SkinState::Hover, cn, name);
    }
    return rows;
}
