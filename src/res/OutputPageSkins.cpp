#include "res/OutputPageFaces.h"
#include "res/SkinRecipes.h"

using namespace OutputPageFaces;

namespace {

const QColor kLinkOrange{0xFF, 0x8A, 0x1E};

void Add(std::vector<SkinRecipe>& rows, int id, QSize size, SkinState state, SkinLanguage language, TextPair caption,
         SkinGlyph glyph = SkinGlyph::None, QColor accent = {})
{
    rows.push_back({id, size, SkinKind::Button, state, language, caption, glyph, accent});
}

// A check button's six faces where the ids are normal, hover, pressed / checked normal, hover,
// pressed; an id that repeats keeps its first recipe.
void AddCheckFaces(std::vector<SkinRecipe>& rows, const int (&ids)[6], QSize size, SkinLanguage language, TextPair off,
                   TextPair on, SkinGlyph glyph = SkinGlyph::None, QColor accent = {})
{
    const SkinState states[6] = {SkinState::Normal,  SkinState::Hover,   SkinState::Pressed,
                                 SkinState::Checked, SkinState::Checked, SkinState::Checked};
    for (int k = 0; k < 6; ++k) {
        bool seen = false;
        for (int j = 0; j < k; ++j) seen = seen || ids[j] == ids[k];
        if (!seen) Add(rows, ids[k], size, states[k], language, k < 3 ? off : on, glyph, accent);
    }
}

void AddStripSkins(std::vector<SkinRecipe>& rows)
{
    const SkinLanguage en = SkinLanguage::English, cn = SkinLanguage::Chinese, any = SkinLanguage::Any;
    AddImage(rows, kStripBack, kStripSize, SkinKind::Panel, SkinState::Normal, any);
    AddImage(rows, kStripBackNarrow, kStripSize, SkinKind::Panel, SkinState::Normal, any);
    static const TextPair kChannels[6] = {{"CH1 FL", "通道1 前左"}, {"CH2 FR", "通道2 前右"},
                                          {"CH3 SL", "通道3 后左"}, {"CH4 SR", "通道4 后右"},
                                          {"CH5 C", "通道5 中置"},  {"CH6 SUB", "通道6 超低"}};
    for (int i = 0; i < 6; ++i) {
        const TextPair& name = kChannels[i];
        AddCheckFaces(rows, {400 + i, 420 + i, 420 + i, 410 + i, 410 + i, 410 + i}, kChannelButton, cn, name, name);
        AddCheckFaces(rows, {856 + 3 * i, 855 + 3 * i, 855 + 3 * i, 857 + 3 * i, 857 + 3 * i, 857 + 3 * i},
                      kChannelButton, en, name, name);
        Add(rows, 633 + i, kChannelButton, SkinState::Disabled, any, name);
    }
    const TextPair mute{"Muted", "静音"}, sounding{"On", "开启"};
    AddCheckFaces(rows, {529, 530, 531, 526, 527, 528}, kStripOn, any, mute, sounding);
    Add(rows, 4376, kStripOn, SkinState::Disabled, any, mute);
    Add(rows, 4377, kStripOn, SkinState::Disabled, any, sounding);
    AddButtonFaces(rows, {773, 774}, kStepKey, any, {"+", "+"});
    AddButtonFaces(rows, {775, 776}, kStepKey, any, {"-", "-"});
    Add(rows, 784, kLinkButton, SkinState::Normal, any, kNoCaption, SkinGlyph::Link);
    Add(rows, 785, kLinkButton, SkinState::Hover, any, kNoCaption, SkinGlyph::Link);
    Add(rows, 786, kLinkButton, SkinState::Checked, any, kNoCaption, SkinGlyph::Link, kLinkOrange);
    // The type button draws its caption itself.
    AddButtonFaces(rows, {594, 595, 596}, kTypeButton, any, kNoCaption, SkinGlyph::Menu);
    AddButtonFaces(rows, {591, 592, 593}, kTypeButton, any, kNoCaption, SkinGlyph::Menu, kLinkOrange);
    Add(rows, 641, kTypeButton, SkinState::Disabled, any, kNoCaption, SkinGlyph::Menu);
    const TextPair zero{"0°", "0°"}, inverted{"180°", "180°"};
    AddCheckFaces(rows, {4380, 4381, 4382, 4383, 4384, 4385}, kStripPolarity, cn, zero, inverted);
    AddCheckFaces(rows, {4370, 4371, 4372, 4373, 4374, 4375}, kStripPolarity, en, zero, inverted);
    Add(rows, 4388, kStripPolarity, SkinState::Disabled, cn, zero);
    Add(rows, 4389, kStripPolarity, SkinState::Disabled, cn, inverted);
    Add(rows, 4378, kStripPolarity, SkinState::Disabled, en, zero);
    Add(rows, 4379, kStripPolarity, SkinState::Disabled, en, inverted);
    const TextPair mono{"Mono", "单声道"}, stereo{"Stereo", "立体声"};
    AddCheckFaces(rows, {902, 903, 903, 904, 904, 902}, kShareButton, cn, mono, mono);
    AddCheckFaces(rows, {905, 907, 907, 908, 908, 905}, kShareButton, cn, stereo, stereo);
    AddCheckFaces(rows, {909, 910, 910, 911, 911, 909}, kShareButton, en, mono, mono);
    AddCheckFaces(rows, {912, 913, 913, 914, 914, 912}, kShareButton, en, stereo, stereo);
    AddImage(rows, kSliderPanelBack, kSliderPanel, SkinKind::Panel, SkinState::Normal, any);
    // The level slider; its active thumb is the master volume's (282).
    rows.push_back(
        {539, kLevelChannel, SkinKind::SliderChannel, SkinState::Normal, any, kNoCaption, SkinGlyph::Scale, {}});
    rows.push_back({538, kLevelThumb, SkinKind::SliderThumb, SkinState::Normal, any, kNoCaption, SkinGlyph::None, {}});
    rows.push_back(
        {4410, kLevelThumb, SkinKind::SliderThumb, SkinState::Disabled, any, kNoCaption, SkinGlyph::None, {}});
}

void AddCrossoverAndBandSkins(std::vector<SkinRecipe>& rows)
{
    const SkinLanguage en = SkinLanguage::English, cn = SkinLanguage::Chinese, any = SkinLanguage::Any;
    const TextPair peak{"P", "P"}, lowShelf{"LS", "LS"}, highShelf{"HS", "HS"};
    AddCheckFaces(rows, {2830, 2831, 2832, 2832, 2832, 2832}, kShapeButton, any, peak, peak);
    AddCheckFaces(rows, {2833, 2834, 2835, 2835, 2835, 2835}, kShapeButton, any, lowShelf, lowShelf);
    AddCheckFaces(rows, {2836, 2837, 2838, 2838, 2838, 2838}, kShapeButton, any, highShelf, highShelf);
    struct Slope {
        int normal, hover, pressed;
        TextPair caption;
    };
    const Slope slopes[] = {{808, 810, 809, {"6 dB", "6 dB"}},
                            {811, 813, 812, {"12 dB", "12 dB"}},
                            {878, 879, 880, {"18 dB", "18 dB"}},
                            {881, 882, 883, {"24 dB", "24 dB"}}};
    for (const Slope& s : slopes)
        AddCheckFaces(rows, {s.normal, s.hover, s.pressed, s.pressed, s.pressed, s.pressed}, kSlopeButton, any,
                      s.caption, s.caption);
    AddCheckFaces(rows, {798, 799, 787, 887, 886, 888}, kCrossoverOn, any, {"Off", "关"}, {"On", "开"});

    const TextPair allBypass{"All Bypass", "全部旁通"}, reset{"Reset EQ", "重置均衡"};
    AddCheckFaces(rows, {7000, 7005, 7005, 7002, 7001, 7001}, kEqCommand, cn, allBypass, allBypass);
    AddCheckFaces(rows, {8820, 8821, 8821, 8822, 8823, 8823}, kEqCommand, en, allBypass, allBypass);
    AddButtonFaces(rows, {7004, 7003}, kEqCommand, cn, reset);
    AddButtonFaces(rows, {359, 360}, kEqCommand, en, reset);
    // The mode button shows the mode it is in; its off set's hover shows the mode a click gives.
    const TextPair peq{"PEQ", "参量均衡"}, geq{"GEQ", "图示均衡"};
    Add(rows, 746, kEqCommand, SkinState::Checked, cn, geq);
    Add(rows, 745, kEqCommand, SkinState::Hover, cn, geq);
    Add(rows, 744, kEqCommand, SkinState::Normal, cn, peq);
    Add(rows, 747, kEqCommand, SkinState::Hover, cn, geq);
    Add(rows, 742, kEqCommand, SkinState::Checked, en, geq);
    Add(rows, 741, kEqCommand, SkinState::Hover, en, geq);
    Add(rows, 740, kEqCommand, SkinState::Normal, en, peq);
    Add(rows, 743, kEqCommand, SkinState::Pressed, en, geq);
    // Over the band rows' captions in the graphic layout: its gain rows.
    Add(rows, 797, kGeqPicture, SkinState::Disabled, en, {"Gain dB", "增益 dB"});
    Add(rows, 796, kGeqPicture, SkinState::Disabled, cn, {"Gain dB", "增益 dB"});
}

void AddRightColumnSkins(std::vector<SkinRecipe>& rows)
{
    const SkinLanguage en = SkinLanguage::English, cn = SkinLanguage::Chinese;
    const TextPair normal{"Polarity 0°", "相位 0°"}, inverted{"Polarity 180°", "相位 180°"};
    AddCheckFaces(rows, {4360, 4361, 4362, 4363, 4364, 4365}, kPolarity, cn, normal, inverted);
    AddCheckFaces(rows, {4350, 4351, 4352, 4353, 4354, 4355}, kPolarity, en, normal, inverted);
    Add(rows, 712, kPolarityPicture, SkinState::Disabled, SkinLanguage::Any, {"In phase", "正相"});
    Add(rows, 713, kPolarityPicture, SkinState::Disabled, SkinLanguage::Any, {"Inverted", "反相"}, SkinGlyph::None,
        kLinkOrange);

    const TextPair lock{"Lock Map", "锁定输出"}, locked{"Map Locked", "输出已锁"};
    AddCheckFaces(rows, {4394, 4392, 4390, 4411, 4393, 4393}, kPageCommand, cn, lock, locked);
    AddCheckFaces(rows, {600, 599, 597, 4412, 607, 607}, kPageCommand, en, lock, locked);
    const TextPair link{"L/R Link", "左右联调"}, linked{"L/R Linked", "左右已联"};
    AddCheckFaces(rows, {4399, 4397, 4395, 4413, 4398, 4398}, kPageCommand, cn, link, linked);
    AddCheckFaces(rows, {604, 603, 601, 4414, 608, 608}, kPageCommand, en, link, linked);
    struct Command {
        int cn[3];
        int en[3];
        TextPair caption;
    };
    const Command commands[] = {
        {{4403, 4402, 4402}, {4407, 4406, 4406}, {"Reset Map", "重置输出"}},
        {{4930, 4931, 4932}, {4940, 4941, 4942}, {"Load Map", "加载输出"}},
        {{4933, 4934, 4935}, {4943, 4944, 4945}, {"Save Map", "保存输出"}},
        {{694, 695, 696}, {691, 692, 693}, {"Level & Delay", "电平与延时"}},
    };
    for (const Command& c : commands) {
        AddCheckFaces(rows, {c.cn[0], c.cn[1], c.cn[2], c.cn[0], c.cn[1], c.cn[2]}, kPageCommand, cn, c.caption,
                      c.caption);
        AddCheckFaces(rows, {c.en[0], c.en[1], c.en[2], c.en[0], c.en[1], c.en[2]}, kPageCommand, en, c.caption,
                      c.caption);
    }
    static const TextPair kInputs[6] = {{"In: S/PDIF", "输入: 光纤"}, {"In: Hi.Level", "输入: 高电平"},
                                        {"In: Phone", "输入: 手机"},  {"In: AUX1", "输入: AUX1"},
                                        {"In: AUX2", "输入: AUX2"},   {"In: AUX3", "输入: AUX3"}};
    for (int i = 0; i < 6; ++i) {
        Add(rows, 452 + i, kInputIndicator, SkinState::Disabled, en, kInputs[i]);
        Add(rows, 459 + i, kInputIndicator, SkinState::Disabled, cn, kInputs[i]);
    }
}

void AddSpeakerMapSkins(std::vector<SkinRecipe>& rows)
{
    const SkinLanguage any = SkinLanguage::Any;
    struct Position {
        int first;
        TextPair caption;
    };
    const Position positions[] = {
        {7100, {"TW", "高音"}},     {7103, {"MID", "中音"}},    {7106, {"WF", "低音"}},   {7110, {"TW", "高音"}},
        {7113, {"MID", "中音"}},    {7116, {"WF", "低音"}},     {7120, {"C-TW", "中高"}}, {7123, {"C-WF", "中低"}},
        {585, {"SUB L", "左超低"}}, {588, {"SUB R", "右超低"}}, {582, {"SUB", "超低"}},
    };
    for (const Position& p : positions)
        AddButtonFaces(rows, {p.first, p.first + 1, p.first + 2}, kPositionButton, any, p.caption);
    for (int n = 7330; n <= 7440; n += 10)
        AddCheckFaces(rows, {n, n + 1, n + 2, n + 3, n + 4, n + 5}, kDelayLink, any, kNoCaption, kNoCaption,
                      SkinGlyph::Link);
    rows.push_back({4341, kUnitButton, SkinKind::Radio, SkinState::Normal, any, kNoCaption, SkinGlyph::None, {}});
    rows.push_back({4340, kUnitButton, SkinKind::Radio, SkinState::Hover, any, kNoCaption, SkinGlyph::None, {}});
    rows.push_back({4342, kUnitButton, SkinKind::Radio, SkinState::Pressed, any, kNoCaption, SkinGlyph::None, {}});
    Add(rows, 708, kLinkMark, SkinState::Disabled, any, kNoCaption, SkinGlyph::Link, kLinkOrange);
}

}  // namespace

std::vector<SkinRecipe> OutputPageSkins()
{
    std::vector<SkinRecipe> rows;
    // The page's own art is painted over these by the page (pages/OutputPageArt.h).
    for (int id : {kBackEn, kBackCn, kBackEn56, kBackCn56})
        AddImage(rows, id, kPageSize, SkinKind::Panel, SkinState::Normal, SkinLanguage::Any);
    AddStripSkins(rows);
    AddCrossoverAndBandSkins(rows);
    AddRightColumnSkins(rows);
    AddSpeakerMapSkins(rows);
    return rows;
}
