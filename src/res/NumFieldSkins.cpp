/*
 * Lists the step bar's images and paints them: a shaded bar which, unless inactive, has a down
 * arrow at its left end and an up arrow at its right. The rows of NumFieldSkins() differ only in
 * id, so DrawStepBar looks the id up in kStepBarFaces again to learn whether to draw the arrows
 * and which one is lit.
 */
#include "res/NumFieldSkins.h"

#include <QPainter>
#include <QPainterPath>

#include "res/UiResources.h"

namespace {

constexpr QSize kStepBarSize{66, 18};
const QColor kLitArrow{0xE5, 0x3B, 0x35};  // the lit end is red
const QColor kArrow{0x9A, 0xA3, 0xAF};

enum class Arrows { None, Both, LeftLit, RightLit };

struct StepBarFace {
    int id;
    Arrows arrows;
};

// Inactive (the field has no focus), left end lit, active, right end lit.
const StepBarFace kStepBarFaces[] = {
    {800, Arrows::None}, {801, Arrows::LeftLit}, {802, Arrows::Both}, {803, Arrows::RightLit}};

void DrawArrow(QPainter& p, const QPointF& centre, qreal size, int direction, const QColor& colour)
{
    QPainterPath arrow;
    arrow.moveTo(centre.x() - size, centre.y() - direction * size * 0.5);
    arrow.lineTo(centre.x() + size, centre.y() - direction * size * 0.5);
    arrow.lineTo(centre.x(), centre.y() + direction * size * 0.6);
    arrow.closeSubpath();
    p.fillPath(arrow, colour);
}

}  // namespace

std::vector<SkinRecipe> NumFieldSkins()
{
    std::vector<SkinRecipe> rows;
    for (const StepBarFace& face : kStepBarFaces)
        rows.push_back({face.id,
                        kStepBarSize,
                        SkinKind::StepBar,
                        SkinState::Normal,
                        SkinLanguage::Any,
                        {nullptr, nullptr},
                        SkinGlyph::None,
                        {}});
    return rows;
}

void DrawStepBar(QPainter& p, const SkinRecipe& recipe)
{
    // An id that is not in the table keeps None and gives the plain inactive bar.
    Arrows arrows = Arrows::None;
    for (const StepBarFace& face : kStepBarFaces)
        if (face.id == recipe.id) arrows = face.arrows;
    const QRectF r(0.5, 0.5, recipe.size.width() - 1.0, recipe.size.height() - 1.0);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, QColor(0x3A, 0x40, 0x48));
    fill.setColorAt(1, QColor(0x2A, 0x2F, 0x35));
    p.setPen(QPen(arrows == Arrows::None ? SkinColour::kBorder : QColor(0x5A, 0x65, 0x72), 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, 3, 3);
    if (arrows == Arrows::None) return;
    // For a 66 x 18 bar each end is 12 wide and size is min(12, 17) * 0.3 = 3.6, with the arrows
    // centred at x 6.5 and 59.5.
    const qreal end = recipe.size.width() / 5.5;
    const qreal size = std::min(end, r.height()) * 0.3;
    DrawArrow(p, QPointF(end / 2 + 0.5, r.center().y()), size, +1, arrows == Arrows::LeftLit ? kLitArrow : kArrow);
    DrawArrow(p, QPointF(recipe.size.width() - end / 2 - 0.5, r.center().y()), size, -1,
              arrows == Arrows::RightLit ? kLitArrow : kArrow);
}
