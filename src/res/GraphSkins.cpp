#include "res/GraphSkins.h"

std::vector<SkinRecipe> GraphSkins()
{
    // 26 x 13, drawn in the top-left corner of the plot while the shown output is linked.
    return {{709,
             {26, 13},
             SkinKind::Button,
             SkinState::Checked,
             SkinLanguage::Any,
             {nullptr, nullptr},
             SkinGlyph::Link,
             {}}};
}
