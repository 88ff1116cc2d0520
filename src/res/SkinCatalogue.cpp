#include "res/SkinCatalogue.h"

#include <algorithm>

#include "res/GraphSkins.h"
#include "res/NumFieldSkins.h"

namespace {

constexpr TextPair kNoCaption{nullptr, nullptr};
const QColor kCloseRed{0xD9, 0x43, 0x3B};
const QColor kOnlineGreen{0x3C, 0xCF, 0x7A};

// The normal, hover and pressed faces of one control, in the order of the ids given.
void AddFaces(std::vector<SkinRecipe>& rows, SkinKind kind, std::initializer_list<int> ids, QSize size,
              SkinLanguage language, TextPair caption, SkinGlyph glyph = SkinGlyph::None, QColor accent = {})
{
    const SkinState states[] = {SkinState::Normal, SkinState::Hover, SkinState::Pressed};
    int k = 0;
    for (int id : ids) rows.push_back({id, size, kind, states[k++], language, caption, glyph, accent});
}

// A button in one language whose ids for the normal, hover and pressed faces are given.
void AddButtonFaces(std::vector<SkinRecipe>& rows, std::initializer_list<int> ids, QSize size, SkinLanguage language,
                    TextPair caption, SkinGlyph glyph = SkinGlyph::None, QColor accent = {})
{
    AddFaces(rows, SkinKind::Button, ids, size, language, caption, glyph, accent);
}

std::vector<SkinRecipe> BuildCatalogue()
{
    std::vector<SkinRecipe> rows;
    const SkinLanguage en = SkinLanguage::English, cn = SkinLanguage::Chinese, any = SkinLanguage::Any;

    // Main window.
    rows.push_back({285, {1204, 672}, SkinKind::Background, SkinState::Normal, any, kNoCaption, SkinGlyph::None, {}});
    rows.push_back(
        {718, {240, 26}, SkinKind::NameBox, SkinState::Disabled, any, {"Preset", "预置"}, SkinGlyph::None, {}});
    rows.push_back(
        {716, {240, 26}, SkinKind::NameBox, SkinState::Checked, any, {"Preset", "预置"}, SkinGlyph::None, {}});
    rows.push_back(
        {756, {180, 30}, SkinKind::Picture, SkinState::Normal, en, {"DSP Tuning", "数字调音"}, SkinGlyph::None, {}});
    rows.push_back(
        {757, {180, 30}, SkinKind::Picture, SkinState::Normal, cn, {"DSP Tuning", "数字调音"}, SkinGlyph::None, {}});
    AddButtonFaces(rows, {4946, 4947}, {34, 26}, any, kNoCaption, SkinGlyph::Minimise);
    AddButtonFaces(rows, {4948, 4949}, {34, 26}, any, kNoCaption, SkinGlyph::Close, kCloseRed);

    // Language button: 846 / 847 are the normal faces of the Chinese and English look; 845 and 848
    // serve as hover and pressed faces in both.
    const TextPair language{"EN", "中文"};
    AddButtonFaces(rows, {846}, {72, 26}, cn, language, SkinGlyph::Globe);
    AddButtonFaces(rows, {847}, {72, 26}, en, language, SkinGlyph::Globe);
    rows.push_back({845, {72, 26}, SkinKind::Button, SkinState::Hover, any, language, SkinGlyph::Globe, {}});
    rows.push_back({848, {72, 26}, SkinKind::Button, SkinState::Pressed, any, language, SkinGlyph::Globe, {}});

    // Page buttons; their pressed face is also the checked one.
    const TextPair pages[] = {{"Output", "输出"}, {"Input", "输入"}, {"Level & Delay", "电平与延时"}};
    for (int p = 0; p < 3; ++p) {
        AddButtonFaces(rows, {4300 + 3 * p, 4301 + 3 * p, 4302 + 3 * p}, {120, 30}, en, pages[p]);
        AddButtonFaces(rows, {4310 + 3 * p, 4311 + 3 * p, 4312 + 3 * p}, {120, 30}, cn, pages[p]);
    }

    // Input buttons 1..3.
    const TextPair inputs[] = {{"Input 1", "输入 1"}, {"Input 2", "输入 2"}, {"Input 3", "输入 3"}};
    for (int i = 0; i < 3; ++i) {
        AddButtonFaces(rows, {8101 + i, 8111 + i, 8121 + i}, {84, 26}, en, inputs[i]);
        AddButtonFaces(rows, {8131 + i, 8141 + i, 8151 + i}, {84, 26}, cn, inputs[i]);
    }

    // Menu buttons: the first face, then the one shown in every other state.
    const TextPair preset{"Preset", "预置"}, settings{"Settings", "设置"};
    AddButtonFaces(rows, {8701, 8710}, {96, 28}, cn, preset, SkinGlyph::Menu);
    AddButtonFaces(rows, {8720, 8730}, {96, 28}, en, preset, SkinGlyph::Menu);
    AddButtonFaces(rows, {8702, 8711}, {96, 28}, cn, settings, SkinGlyph::Menu);
    AddButtonFaces(rows, {8721, 8731}, {96, 28}, en, settings, SkinGlyph::Menu);

    // Connect buttons: while linked they offer to disconnect.
    const TextPair disconnect{"Disconnect", "断开"}, connect{"Connect", "连接"};
    AddButtonFaces(rows, {8741, 8750}, {110, 30}, cn, disconnect, SkinGlyph::Link, kOnlineGreen);
    AddButtonFaces(rows, {8743, 8752}, {110, 30}, en, disconnect, SkinGlyph::Link, kOnlineGreen);
    AddButtonFaces(rows, {8751, 8740}, {110, 30}, cn, connect, SkinGlyph::Link);
    AddButtonFaces(rows, {8753, 8742}, {110, 30}, en, connect, SkinGlyph::Link);

    // Preset slot panel: background, mode switches, slots 1..7, the file buttons and the two
    // buttons that lead to the output map.
    const TextPair presets{"Machine Presets", "机器预置"};
    rows.push_back({783, {163, 133}, SkinKind::Panel, SkinState::Normal, cn, presets, SkinGlyph::None, {}});
    rows.push_back({844, {163, 133}, SkinKind::Panel, SkinState::Normal, en, presets, SkinGlyph::None, {}});
    AddFaces(rows, SkinKind::Radio, {815, 814, 816}, {14, 14}, any, kNoCaption);
    struct SlotFaces {
        int normal, hover, pressed;
        TextPair name;
    };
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
    AddButtonFaces(rows, {889, 890, 891}, {72, 22}, any, {"L/R Link", "左右联调"});
    AddButtonFaces(rows, {892, 893, 894}, {72, 22}, any, {"Reset Map", "重置输出"});

    // Version box.
    rows.push_back({275, {110, 114}, SkinKind::Emblem, SkinState::Normal, any, kNoCaption, SkinGlyph::None, {}});

    for (const SkinRecipe& r : GraphSkins()) rows.push_back(r);
    for (const SkinRecipe& r : NumFieldSkins()) rows.push_back(r);

    std::sort(rows.begin(), rows.end(), [](const SkinRecipe& a, const SkinRecipe& b) { return a.id < b.id; });
    return rows;
}

}  // namespace

const std::vector<SkinRecipe>& SkinCatalogue()
{
    static const std::vector<SkinRecipe> rows = BuildCatalogue();
    return rows;
}

const SkinRecipe* FindSkinRecipe(int id)
{
    const std::vector<SkinRecipe>& rows = SkinCatalogue();
    auto it = std::lower_bound(rows.begin(), rows.end(), id, [](const SkinRecipe& r, int v) { return r.id < v; });
    return it != rows.end() && it->id == id ? &*it : nullptr;
}
