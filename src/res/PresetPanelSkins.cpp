/*
 * Builds one panel's recipe rows from literal image ids and returns them for the catalogue to
 * join. The shared helpers give out Normal, Hover and Pressed by position, so the order inside
 * each braced list carries meaning.
 */
#include "res/SkinRecipes.h"

// The preset slot panel: background, mode switches, slots 1..7, the file buttons and the two
// buttons that lead to the output map.
std::vector<SkinRecipe> PresetPanelSkins()
{
    std::vector<SkinRecipe> rows;
    const SkinLanguage en = SkinLanguage::English, cn = SkinLanguage::Chinese, any = SkinLanguage::Any;

    const TextPair presets{"Machine Presets", "机器预置"};
    AddImage(rows, 783, {163, 133}, SkinKind::Panel, SkinState::Normal, cn, presets);
    AddImage(rows, 844, {163, 133}, SkinKind::Panel, SkinState::Normal, en, presets);
    // The ids are not in ascending order: 815 is normal, 814 hover and 816 pressed.
    AddFaces(rows, SkinKind::Radio, {815, 814, 816}, {14, 14}, any, kNoCaption);
    struct SlotFaces {
        int normal, hover, pressed;
        TextPair name;
    };
    // The ids follow no fixed step (slot 1 has 818, 817, 819 and slot 2 has 821, 820, 823), so
    // they are listed and not calculated.
    const SlotFaces slotFaces[] = {{818, 817, 819, {"1", "1"}}, {821, 820, 823, {"2", "2"}},
                                   {824, 822, 825, {"3", "3"}}, {827, 826, 829, {"4", "4"}},
                                   {830, 828, 831, {"5", "5"}}, {833, 832, 834, {"6", "6"}},
                                   {836, 835, 837, {"7", "7"}}};
    for (const SlotFaces& f : slotFaces) AddButtonFaces(rows, {f.normal, f.hover, f.pressed}, {20, 20}, any, f.name);
    const TextPair loadAll{"Load All", "加载整机"}, saveAll{"Save All", "保存整机"};
    AddButtonFaces(rows, {839, 838, 840}, {72, 22}, cn, loadAll);
    AddButtonFaces(rows, {850, 849, 851}, {72, 22}, en, loadAll);
    AddButtonFaces(rows, {842, 841, 843}, {72, 22}, cn, saveAll);
    AddButtonFaces(rows, {853, 852, 854}, {72, 22}, en, saveAll);
    // One set of ids serves both languages here; the caption follows the language at drawing time.
    AddButtonFaces(rows, {889, 890, 891}, {72, 22}, any, {"L/R Link", "左右联调"});
    AddButtonFaces(rows, {892, 893, 894}, {76, 22}, any, {"Reset Map", "重置输出"});
    return rows;
}
