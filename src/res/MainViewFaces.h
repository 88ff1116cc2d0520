#pragma once
// The main view's image ids, declared once: the view puts them on its controls and
// MainViewSkins.cpp draws them.

namespace MainViewFaces {

// One control's faces in English, then in Chinese: normal, hover, pressed.
struct LanguageFaces {
    unsigned en[3];
    unsigned cn[3];
};

constexpr int kBackground = 285;
constexpr unsigned kNameBoxLocked = 718;  // the preset name while it cannot be edited
constexpr unsigned kNameBoxEditable = 716;
constexpr unsigned kPictureEn = 756;
constexpr unsigned kPictureCn = 757;
constexpr unsigned kMinimise[2] = {4946, 4947};  // normal, hover; the hover face also shows pressed
constexpr unsigned kExit[2] = {4948, 4949};
// The language button: the normal face of the Chinese and of the English look, then the two
// faces both looks use for hover and pressed.
constexpr unsigned kLanguageCn = 846;
constexpr unsigned kLanguageEn = 847;
constexpr unsigned kLanguageHover = 845;
constexpr unsigned kLanguagePressed = 848;

// The page buttons, in button order output, input, level and delay; the pressed face is also the
// checked one.
constexpr LanguageFaces kPages[3] = {
    {{4300, 4301, 4302}, {4310, 4311, 4312}},
    {{4303, 4304, 4305}, {4313, 4314, 4315}},
    {{4306, 4307, 4308}, {4316, 4317, 4318}},
};
// Input buttons 1..3.
constexpr LanguageFaces kInputs[3] = {
    {{8101, 8111, 8121}, {8131, 8141, 8151}},
    {{8102, 8112, 8122}, {8132, 8142, 8152}},
    {{8103, 8113, 8123}, {8133, 8143, 8153}},
};
// Menu buttons: the first face, then the one of every other state.
constexpr LanguageFaces kPresetMenu{{8720, 8730}, {8701, 8710}};
constexpr LanguageFaces kSettingsMenu{{8721, 8731}, {8702, 8711}};
// The connect button while linked (it offers to disconnect), then while not linked.
constexpr LanguageFaces kConnectOnline{{8743, 8752, 8752}, {8741, 8750, 8750}};
constexpr LanguageFaces kConnectOffline{{8753, 8742, 8742}, {8751, 8740, 8740}};

}  // namespace MainViewFaces
