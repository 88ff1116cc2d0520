#include "res/ButtonSkins.h"

#include "res/BandFaces.h"

std::vector<SkinRecipe> ButtonSkins()
{
    constexpr TextPair kNone{nullptr, nullptr};
    const SkinLanguage any = SkinLanguage::Any;
    const SkinKind field = SkinKind::DropField, lamp = SkinKind::Lamp;
    // Drop-down faces carry no caption: the button draws the selected item over them.
    return {
        // Crossover family and slope lists: normal, hover, disabled.
        {697, {90, 20}, field, SkinState::Normal, any, kNone, SkinGlyph::None, {}},
        {698, {90, 20}, field, SkinState::Hover, any, kNone, SkinGlyph::None, {}},
        {699, {90, 20}, field, SkinState::Disabled, any, kNone, SkinGlyph::None, {}},
        // Shelf slope lists: normal, hover.
        {2827, kShelfList, field, SkinState::Normal, any, kNone, SkinGlyph::None, {}},
        {2828, kShelfList, field, SkinState::Hover, any, kNone, SkinGlyph::None, {}},
        // Band-bypass lamps: off (band active) normal and hover, on (bypassed) normal and hover;
        // a lamp's Pressed face is the lit one under the mouse.
        {kBypassOff, kBypassLamp, lamp, SkinState::Normal, any, kNone, SkinGlyph::None, {}},
        {kBypassOffHover, kBypassLamp, lamp, SkinState::Hover, any, kNone, SkinGlyph::None, {}},
        {kBypassOn, kBypassLamp, lamp, SkinState::Checked, any, kNone, SkinGlyph::None, {}},
        {kBypassOnHover, kBypassLamp, lamp, SkinState::Pressed, any, kNone, SkinGlyph::None, {}},
    };
}
