/*
 * Lists the recipe rows for one page's images: for each image id a size, a kind, a state, a
 * language, a caption pair, a glyph and an accent. OutputPageSkins creates one vector and passes
 * it by reference through four group functions, which append to it through the local Add and
 * AddCheckFaces and the shared AddImage and AddButtonFaces. Nothing is drawn here; the catalogue
 * later joins these rows with the other windows' and sorts them by id. Lookup goes by id alone, so
 * an id given by two separate calls leaves it open which row is found.
 */
#include "res/OutputPageFaces.h"
#include "res/SkinRecipes.h"

using namespace OutputPageFaces;

namespace {

const QColor kLinkOrange{0xFF, 0x8A, 0x1E};

// Appends one row whose kind is fixed to Button, so sliders and radios are pushed by hand instead.
// Left out, the accent is an invalid QColor, which DrawButton replaces with the common accent.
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
    // All three checked faces get the one state Checked, so where their ids differ they are still
    // drawn alike.
    const SkinState states[6] = {SkinState::Normal,  SkinState::Hover,   SkinState::Pressed,
                                 SkinState::Checked, SkinState::Checked, SkinState::Checked};
    for (int k = 0; k < 6; ++k) {
        bool seen = false;
        // Only earlier entries are compared, so the first use of an id decides its state and
        // caption. For {a, h, h, c, c, c} the entry at k = 2 is found at j = 1 and skipped, which
        // leaves three rows: a Normal, h Hover, c Checked.
        for (int j = 0; j < k; ++j) seen = seen || ids[j] == ids[k];
        // The first half of the ids takes the off caption and the second half the on caption; an
        // id shared by both halves therefore keeps the off caption.
        if (!seen) Add(rows, ids[k], size, states[k], language, k < 3 ? off : on, glyph, accent);
    }
}

void AddStripSkins(std::vector<SkinRecipe>& rows)
{
    const SkinLanguage en = SkinLanguage::English, cn = SkinLanguage::Chinese, any = SkinLanguage::Any;
    AddImage(rows, kStripBack, kStripSize, SkinKind::Panel, SkinState::Normal, any);
    AddImage(rows, kStripBackNarrow, kStripSize, SkinKind::Panel, SkinState::Normal, any);
    // Each pair holds the English text first and the Chinese second. The position in this table is
    // also the channel's offset in the id ranges below, so the order must not change on its own.
    static const TextPair kChannels[6] = {{"CH1 FL", "通道1 前左"}, {"CH2 FR", "通道2 前右"},
                                          {"CH3 SL", "通道3 后左"}, {"CH4 SR", "通道4 后右"},
                                          {"CH5 C", "通道5 中置"},  {"CH6 SUB", "通道6 超低"}};
    for (int i = 0; i < 6; ++i) {
        const TextPair& name = kChannels[i];
        // The Chinese ids of a group lie next to each other, one per channel: i = 2 is the base
        // plus 2.
        const int hoverCn = kChannelHoverCn + i, checkedCn = kChannelCheckedCn + i;
        // Hover stands in for pressed too, so each channel gets three rows. A braced list with
        // fewer than six ids would still compile and fill the rest with id 0, so all six are
        // written out.
        AddCheckFaces(rows, {kChannelCn + i, hoverCn, hoverCn, checkedCn, checkedCn, checkedCn}, kChannelButton, cn,
                      name, name);
        // The English ids are three apart, so i = 2 is the base plus 6. The two languages'
        // formulas can't be exchanged.
        const int hoverEn = kChannelHoverEn + 3 * i, checkedEn = kChannelCheckedEn + 3 * i;
        AddCheckFaces(rows, {kChannelEn + 3 * i, hoverEn, hoverEn, checkedEn, checkedEn, checkedEn}, kChannelButton, en,
                      name, name);
        // One disabled face serves both languages: with Any, the caption is chosen by the language
        // flag passed when the face is drawn.
        Add(rows, kChannelDisabled + i, kChannelButton, SkinState::Disabled, any, name);
    }
    const TextPair mute{"Muted", "静音"}, sounding{"On", "开启"};
    // The caption tells the present state, not what a click does: unchecked reads muted, checked
    // reads on.
    AddCheckFaces(rows, kOnFaces, kStripOn, any, mute, sounding);
    // A disabled button still shows its setting, so there are two dimmed faces, index 0 for off
    // and index 1 for on.
    Add(rows, kOnDisabled[0], kStripOn, SkinState::Disabled, any, mute);
    Add(rows, kOnDisabled[1], kStripOn, SkinState::Disabled, any, sounding);
    // Two ids give only Normal and Hover, as the helper hands out states by position; these keys
    // get no pressed row.
    AddButtonFaces(rows, {kPlusKey, kPlusKeyHover}, kStepKey, any, {"+", "+"});
    AddButtonFaces(rows, {kMinusKey, kMinusKeyHover}, kStepKey, any, {"-", "-"});
    Add(rows, kLinkFace, kLinkButton, SkinState::Normal, any, kNoCaption, SkinGlyph::Link);
    Add(rows, kLinkFaceHover, kLinkButton, SkinState::Hover, any, kNoCaption, SkinGlyph::Link);
    // Only the checked face has an accent of its own: its fill is a darkened orange and its border
    // plain orange, while the other two stay grey. With no caption the glyph sits in the middle of
    // the face.
    Add(rows, kLinkFaceChecked, kLinkButton, SkinState::Checked, any, kNoCaption, SkinGlyph::Link, kLinkOrange);
    // The type button draws its caption itself.
    AddButtonFaces(rows, {kTypeFaces[0], kTypeFaces[1], kTypeFaces[2]}, kTypeButton, any, kNoCaption, SkinGlyph::Menu);
    AddButtonFaces(rows, {kTypeFacesSelected[0], kTypeFacesSelected[1], kTypeFacesSelected[2]}, kTypeButton, any,
                   kNoCaption, SkinGlyph::Menu, kLinkOrange);
    Add(rows, kTypeDisabled, kTypeButton, SkinState::Disabled, any, kNoCaption, SkinGlyph::Menu);
    const TextPair zero{"0°", "0°"}, inverted{"180°", "180°"};
    // The text is the same in both languages, but the ids are not, so each set is bound to its own
    // language.
    AddCheckFaces(rows, kStripPolarityCn, kStripPolarity, cn, zero, inverted);
    AddCheckFaces(rows, kStripPolarityEn, kStripPolarity, en, zero, inverted);
    // As with the on button, index 0 is the dimmed off setting and index 1 the dimmed on setting.
    Add(rows, kStripPolarityDisabledCn[0], kStripPolarity, SkinState::Disabled, cn, zero);
    Add(rows, kStripPolarityDisabledCn[1], kStripPolarity, SkinState::Disabled, cn, inverted);
    Add(rows, kStripPolarityDisabledEn[0], kStripPolarity, SkinState::Disabled, en, zero);
    Add(rows, kStripPolarityDisabledEn[1], kStripPolarity, SkinState::Disabled, en, inverted);
    const TextPair mono{"Mono", "单声道"}, stereo{"Stereo", "立体声"};
    // Off and on carry the same caption here, so the checked state shows by colour alone.
    AddCheckFaces(rows, kMonoCn, kShareButton, cn, mono, mono);
    AddCheckFaces(rows, kStereoCn, kShareButton, cn, stereo, stereo);
    AddCheckFaces(rows, kMonoEn, kShareButton, en, mono, mono);
    AddCheckFaces(rows, kStereoEn, kShareButton, en, stereo, stereo);
    AddImage(rows, kSliderPanelBack, kSliderPanel, SkinKind::Panel, SkinState::Normal, any);
    // The level slider; its active thumb is the master volume's (282).
    rows.push_back({kLevelChannelFace,
                    kLevelChannel,
                    SkinKind::SliderChannel,
                    SkinState::Normal,
                    any,
                    kNoCaption,
                    SkinGlyph::Scale,
                    {}});
    // Pushed directly because Add would make it a Button; the kind is what sends the row to the
    // slider painter.
    rows.push_back(
        {kLevelThumbFace, kLevelThumb, SkinKind::SliderThumb, SkinState::Normal, any, kNoCaption, SkinGlyph::None, {}});
    // The disabled thumb is a separate image under its own id, with the same size as the normal
    // one.
    rows.push_back({kLevelThumbDisabled,
                    kLevelThumb,
                    SkinKind::SliderThumb,
                    SkinState::Disabled,
                    any,
                    kNoCaption,
                    SkinGlyph::None,
                    {}});
}

void AddCrossoverAndBandSkins(std::vector<SkinRecipe>& rows)
{
    const SkinLanguage en = SkinLanguage::English, cn = SkinLanguage::Chinese, any = SkinLanguage::Any;
    // The pairs repeat one text because these letters are not translated; a single set of ids then
    // serves both languages.
    const TextPair peak{"P", "P"}, lowShelf{"LS", "LS"}, highShelf{"HS", "HS"};
    AddCheckFaces(rows, kPeqFaces, kShapeButton, any, peak, peak);
    AddCheckFaces(rows, kLowShelfFaces, kShapeButton, any, lowShelf, lowShelf);
    AddCheckFaces(rows, kHighShelfFaces, kShapeButton, any, highShelf, highShelf);
    const TextPair slopes[4] = {{"6 dB", "6 dB"}, {"12 dB", "12 dB"}, {"18 dB", "18 dB"}, {"24 dB", "24 dB"}};
    for (int k = 0; k < 4; ++k) {
        const SlopeFaces& s = kSlopeFaces[k];
        // The pressed id fills places 2 to 5. Its first use is at k = 2, so it is recorded as
        // Pressed and a chosen slope has the pressed look, not the checked one.
        AddCheckFaces(rows, {s.normal, s.hover, s.pressed, s.pressed, s.pressed, s.pressed}, kSlopeButton, any,
                      slopes[k], slopes[k]);
    }
    // The caption changes with the setting here, so the off and on texts differ.
    AddCheckFaces(rows, kCrossoverOnFaces, kCrossoverOn, any, {"Off", "关"}, {"On", "开"});

    const TextPair allBypass{"All Bypass", "全部旁通"}, reset{"Reset EQ", "重置均衡"};
    AddCheckFaces(rows, kAllBypassCn, kEqCommand, cn, allBypass, allBypass);
    AddCheckFaces(rows, kAllBypassEn, kEqCommand, en, allBypass, allBypass);
    AddButtonFaces(rows, {kEqResetCn, kEqResetHoverCn}, kEqCommand, cn, reset);
    AddButtonFaces(rows, {kEqResetEn, kEqResetHoverEn}, kEqCommand, en, reset);
    // The mode button shows the mode it is in; its off set's hover shows the mode a click gives.
    const TextPair peq{"PEQ", "参量均衡"}, geq{"GEQ", "图示均衡"};
    // Written row by row because AddCheckFaces gives its three off faces one caption, while here
    // index 0 reads PEQ and the off set's next face reads GEQ. It would also record index 4 as
    // Checked; here that face is Hover and gets the grey hover fill.
    Add(rows, kEqModeCn[3], kEqCommand, SkinState::Checked, cn, geq);
    Add(rows, kEqModeCn[4], kEqCommand, SkinState::Hover, cn, geq);
    Add(rows, kEqModeCn[0], kEqCommand, SkinState::Normal, cn, peq);
    Add(rows, kEqModeCn[1], kEqCommand, SkinState::Hover, cn, geq);
    Add(rows, kEqModeEn[3], kEqCommand, SkinState::Checked, en, geq);
    Add(rows, kEqModeEn[4], kEqCommand, SkinState::Hover, en, geq);
    Add(rows, kEqModeEn[0], kEqCommand, SkinState::Normal, en, peq);
    Add(rows, kEqModeEn[2], kEqCommand, SkinState::Pressed, en, geq);
    // Over the band rows' captions in the graphic layout: its gain rows.
    Add(rows, kGeqPictureEn, kGeqPicture, SkinState::Disabled, en, {"Gain dB", "增益 dB"});
    // Disabled gives a flat, dim face, which suits a label that is not pressed. Each id is bound
    // to one language, so only one half of the pair is used for it.
    Add(rows, kGeqPictureCn, kGeqPicture, SkinState::Disabled, cn, {"Gain dB", "增益 dB"});
}

void AddRightColumnSkins(std::vector<SkinRecipe>& rows)
{
    const SkinLanguage en = SkinLanguage::English, cn = SkinLanguage::Chinese;
    const TextPair normal{"Polarity 0°", "相位 0°"}, inverted{"Polarity 180°", "相位 180°"};
    // The caption states the polarity in force, so it changes between the off and on halves.
    AddCheckFaces(rows, kPolarityCn, kPolarity, cn, normal, inverted);
    AddCheckFaces(rows, kPolarityEn, kPolarity, en, normal, inverted);
    Add(rows, kInPhasePicture, kPolarityPicture, SkinState::Disabled, SkinLanguage::Any, {"In phase", "正相"});
    Add(rows, kInvertedPicture, kPolarityPicture, SkinState::Disabled, SkinLanguage::Any, {"Inverted", "反相"},
        SkinGlyph::None, kLinkOrange);

    const TextPair lock{"Lock Map", "锁定输出"}, locked{"Map Locked", "输出已锁"};
    // The same pattern as polarity: the off caption names the action, the on caption the state
    // reached.
    AddCheckFaces(rows, kMapLockCn, kPageCommand, cn, lock, locked);
    AddCheckFaces(rows, kMapLockEn, kPageCommand, en, lock, locked);
    const TextPair link{"L/R Link", "左右联调"}, linked{"L/R Linked", "左右已联"};
    AddCheckFaces(rows, kLRLinkCn, kPageCommand, cn, link, linked);
    AddCheckFaces(rows, kLRLinkEn, kPageCommand, en, link, linked);
    // Ties a command's id table to its caption. The table is held by reference, so the ids are
    // read from it in the loop below and not copied here.
    struct Command {
        const CommandFaces& faces;
        TextPair caption;
    };
    const Command commands[] = {
        {kMapResetFaces, {"Reset Map", "重置输出"}},
        {kMapLoadFaces, {"Load Map", "加载输出"}},
        {kMapSaveFaces, {"Save Map", "保存输出"}},
        {kLevelPageFaces, {"Level & Delay", "电平与延时"}},
    };
    for (const Command& command : commands) {
        const CommandFaces& c = command.faces;
        // The second half repeats the first, so places 3 to 5 are always dropped. A command
        // therefore has Normal, Hover and Pressed faces at most and never a checked one.
        AddCheckFaces(rows, {c.cn[0], c.cn[1], c.cn[2], c.cn[0], c.cn[1], c.cn[2]}, kPageCommand, cn, command.caption,
                      command.caption);
        AddCheckFaces(rows, {c.en[0], c.en[1], c.en[2], c.en[0], c.en[1], c.en[2]}, kPageCommand, en, command.caption,
                      command.caption);
    }
    // The index is the offset from both id bases below, so the order of the inputs is tied to the
    // order of the ids.
    static const TextPair kInputs[6] = {{"In: S/PDIF", "输入: 光纤"}, {"In: Hi.Level", "输入: 高电平"},
                                        {"In: Phone", "输入: 手机"},  {"In: AUX1", "输入: AUX1"},
                                        {"In: AUX2", "输入: AUX2"},   {"In: AUX3", "输入: AUX3"}};
    for (int i = 0; i < 6; ++i) {
        // The indicators only display, so each has a single dim face per language.
        Add(rows, kInputIndicatorEn + i, kInputIndicator, SkinState::Disabled, en, kInputs[i]);
        Add(rows, kInputIndicatorCn + i, kInputIndicator, SkinState::Disabled, cn, kInputs[i]);
    }
}

void AddSpeakerMapSkins(std::vector<SkinRecipe>& rows)
{
    const SkinLanguage any = SkinLanguage::Any;
    // A position needs only its first id, because its three faces are consecutive.
    struct Position {
        int first;
        TextPair caption;
    };
    const Position positions[] = {
        {kLeftTweeterFaces, {"TW", "高音"}},
        {kLeftMidFaces, {"MID", "中音"}},
        {kLeftWooferFaces, {"WF", "低音"}},
        {kRightTweeterFaces, {"TW", "高音"}},
        {kRightMidFaces, {"MID", "中音"}},
        {kRightWooferFaces, {"WF", "低音"}},
        {kCentreTweeterFaces, {"C-TW", "中高"}},
        {kCentreWooferFaces, {"C-WF", "中低"}},
        {kSubLeftFaces, {"SUB L", "左超低"}},
        {kSubRightFaces, {"SUB R", "右超低"}},
        {kSubFaces, {"SUB", "超低"}},
    };
    // The ids first, first + 1 and first + 2 become Normal, Hover and Pressed. Left and right
    // share captions but not ids.
    for (const Position& p : positions)
        AddButtonFaces(rows, {p.first, p.first + 1, p.first + 2}, kPositionButton, any, p.caption);
    // Six consecutive ids, all different, so no row is dropped: the last three are all Checked.
    for (const DelayLinkFaces& link : kDelayLinkFaces) {
        const int n = link.first;
        AddCheckFaces(rows, {n, n + 1, n + 2, n + 3, n + 4, n + 5}, kDelayLink, any, kNoCaption, kNoCaption,
                      SkinGlyph::Link);
    }
    // No checked row is needed for this switch: the radio painter draws its dot for Pressed, which
    // stands for selected.
    rows.push_back({kUnitFace, kUnitButton, SkinKind::Radio, SkinState::Normal, any, kNoCaption, SkinGlyph::None, {}});
    rows.push_back(
        {kUnitFaceHover, kUnitButton, SkinKind::Radio, SkinState::Hover, any, kNoCaption, SkinGlyph::None, {}});
    rows.push_back(
        {kUnitFacePressed, kUnitButton, SkinKind::Radio, SkinState::Pressed, any, kNoCaption, SkinGlyph::None, {}});
    Add(rows, kLinkMarkFace, kLinkMark, SkinState::Disabled, any, kNoCaption, SkinGlyph::Link, kLinkOrange);
}

}  // namespace

std::vector<SkinRecipe> OutputPageSkins()
{
    std::vector<SkinRecipe> rows;
    // The page's own art is painted over these by the page (pages/OutputPageArt.h).
    for (int id : {kBackEn, kBackCn, kBackEn56, kBackCn56})
        AddImage(rows, id, kPageSize, SkinKind::Panel, SkinState::Normal, SkinLanguage::Any);
    // The groups only append and the catalogue sorts afterwards, so they can be called in any
    // order.
    AddStripSkins(rows);
    AddCrossoverAndBandSkins(rows);
    AddRightColumnSkins(rows);
    AddSpeakerMapSkins(rows);
    return rows;
}
