/*
 * Lists the images of the main view as recipe rows of id, size, kind, state, language, caption,
 * glyph and accent; nothing is painted here. MainViewSkins() adds the single images and the window
 * buttons directly and sends the buttons with separate faces per language through
 * AddLanguageFaces. The ids come from MainViewFaces, so the rows and the view's controls refer to
 * the same numbers.
 */
#include "res/MainViewFaces.h"
#include "res/SkinRecipes.h"

namespace {

using namespace MainViewFaces;

const QColor kCloseRed{0xD9, 0x43, 0x3B};
const QColor kOnlineGreen{0x3C, 0xCF, 0x7A};

// A control's faces in both languages; count is 3 (normal, hover, pressed) or 2 (the first face
// and the one of every other state).
void AddLanguageFaces(std::vector<SkinRecipe>& rows, const LanguageFaces& faces, int count, QSize size,
                      TextPair caption, SkinGlyph glyph = SkinGlyph::None, QColor accent = {})
{
    const auto ids = [count](const unsigned* f) {
        // A count of 2 leaves the third id unread. The menus give no third id, so it is 0, and the
        // connect button repeats its second; reading it would add a row with id 0 or the same id
        // twice.
        return count == 3 ? std::vector<int>{int(f[0]), int(f[1]), int(f[2])} : std::vector<int>{int(f[0]), int(f[1])};
    };
    // Matched to the ids by position, so with two faces the second is entered as Hover and no
    // Pressed row is added.
    const SkinState states[] = {SkinState::Normal, SkinState::Hover, SkinState::Pressed};
    for (SkinLanguage language : {SkinLanguage::English, SkinLanguage::Chinese}) {
        const std::vector<int> list = ids(language == SkinLanguage::English ? faces.en : faces.cn);
        for (size_t k = 0; k < list.size(); ++k)
            rows.push_back({list[k], size, SkinKind::Button, states[k], language, caption, glyph, accent});
    }
}

}  // namespace

std::vector<SkinRecipe> MainViewSkins()
{
    std::vector<SkinRecipe> rows;
    const SkinLanguage en = SkinLanguage::English, cn = SkinLanguage::Chinese, any = SkinLanguage::Any;

    AddImage(rows, kBackground, {1204, 672}, SkinKind::Background, SkinState::Normal, any);
    AddImage(rows, kNameBoxLocked, {240, 26}, SkinKind::NameBox, SkinState::Disabled, any, {"Preset", "预置"});
    AddImage(rows, kNameBoxEditable, {240, 26}, SkinKind::NameBox, SkinState::Checked, any, {"Preset", "预置"});
    AddImage(rows, kPictureEn, {180, 30}, SkinKind::Picture, SkinState::Normal, en, {"DSP Tuning", "数字调音"});
    AddImage(rows, kPictureCn, {180, 30}, SkinKind::Picture, SkinState::Normal, cn, {"DSP Tuning", "数字调音"});
    AddButtonFaces(rows, {kMinimise[0], kMinimise[1]}, {34, 26}, any, kNoCaption, SkinGlyph::Minimise);
    AddButtonFaces(rows, {kExit[0], kExit[1]}, {34, 26}, any, kNoCaption, SkinGlyph::Close, kCloseRed);

    const TextPair language{"EN", "中文"};
    AddButtonFaces(rows, {kLanguageCn}, {72, 26}, cn, language, SkinGlyph::Globe);
    AddButtonFaces(rows, {kLanguageEn}, {72, 26}, en, language, SkinGlyph::Globe);
    // Hover and pressed are entered once for any language, while the normal face has a row for
    // each look.
    rows.push_back({kLanguageHover, {72, 26}, SkinKind::Button, SkinState::Hover, any, language, SkinGlyph::Globe, {}});
    rows.push_back(
        {kLanguagePressed, {72, 26}, SkinKind::Button, SkinState::Pressed, any, language, SkinGlyph::Globe, {}});

    const TextPair pages[] = {{"Output", "输出"}, {"Input", "输入"}, {"Level & Delay", "电平与延时"}};
    // p picks both the ids and the caption, so pages must keep the order of kPages: p = 2 pairs
    // 4306..4308 and 4316..4318 with "Level & Delay".
    for (int p = 0; p < 3; ++p) AddLanguageFaces(rows, kPages[p], 3, {120, 30}, pages[p]);
    // The input buttons' faces are the input page's buttons for inputs 1..3 (res/InputPageSkins.cpp).

    AddLanguageFaces(rows, kPresetMenu, 2, {96, 28}, {"Preset", "预置"}, SkinGlyph::Menu);
    AddLanguageFaces(rows, kSettingsMenu, 2, {96, 28}, {"Settings", "设置"}, SkinGlyph::Menu);

    // The connect button's second face serves for hover and pressed.
    const TextPair disconnect{"Disconnect", "断开"}, connect{"Connect", "连接"};
    AddLanguageFaces(rows, kConnectOnline, 2, {110, 30}, disconnect, SkinGlyph::Link, kOnlineGreen);
    AddLanguageFaces(rows, kConnectOffline, 2, {110, 30}, connect, SkinGlyph::Link);
    return rows;
}
