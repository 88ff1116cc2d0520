/*
 * Paints the catalogue's images into one widget that is never put on screen, then grabs that
 * widget into a PNG. The sheet has two halves, English then Chinese, each filtered by RecipesOf
 * and filled row by row, four cells across. SkinStore::Image(id) takes its language from the
 * global g_bChinese, so paintEvent sets that for each half and puts the old value back at the end.
 * The constructor sizes the widget from the same recipe counts that paintEvent later lays out.
 */
#include "res/SkinSheet.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

#include "model/ProgramResources.h"
#include "res/Fonts.h"
#include "res/SkinCatalogue.h"
#include "res/SkinStore.h"
#include "res/UiResources.h"

namespace {

constexpr int kColumns = 4;
constexpr int kCellWidth = 190;
constexpr int kCellHeight = 130;
constexpr int kMargin = 16;
constexpr int kHeader = 40;
constexpr QSize kImageBox{170, 96};
constexpr int kMaxEnlarge = 4;

// Leaves out only the recipes fixed to the other language, so a recipe marked Any shows up in both
// halves.
std::vector<const SkinRecipe*> RecipesOf(bool chinese)
{
    std::vector<const SkinRecipe*> out;
    const SkinLanguage other = chinese ? SkinLanguage::English : SkinLanguage::Chinese;
    for (const SkinRecipe& r : SkinCatalogue())
        if (r.language != other) out.push_back(&r);
    return out;
}

int HalfHeight(size_t count)
{
    // Rounds up to whole rows: 9 recipes give (9 + 3) / 4 = 3 rows, so 40 + 3 * 130 + 16 = 446
    // pixels.
    return kHeader + static_cast<int>((count + kColumns - 1) / kColumns) * kCellHeight + kMargin;
}

class SkinSheetWidget : public QWidget {
public:
    SkinSheetWidget()
    {
        const int rows = std::max(HalfHeight(RecipesOf(false).size()), HalfHeight(RecipesOf(true).size()));
        setFixedSize(2 * (kColumns * kCellWidth + kMargin) + kMargin, rows);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x10, 0x12, 0x15));
        const int saved = g_bChinese;
        for (int half = 0; half < 2; ++half) {
            g_bChinese = half;
            const int left = kMargin + half * (kColumns * kCellWidth + kMargin);
            p.setFont(MakeFont(QStringLiteral("Arial"), 22));
            p.setPen(SkinColour::kText);
            p.drawText(QRect(left, 0, 400, kHeader), Qt::AlignVCenter,
                       half ? QStringLiteral("中文") : QStringLiteral("English"));
            std::vector<const SkinRecipe*> recipes = RecipesOf(half == 1);
            for (size_t k = 0; k < recipes.size(); ++k) {
                const QRect cell(left + static_cast<int>(k % kColumns) * kCellWidth,
                                 kHeader + static_cast<int>(k / kColumns) * kCellHeight, kCellWidth - 10,
                                 kCellHeight - 10);
                DrawCell(p, cell, recipes[k]->id);
            }
        }
        g_bChinese = saved;
    }

private:
    static void DrawCell(QPainter& p, const QRect& cell, int id)
    {
        p.fillRect(cell, QColor(0x1A, 0x1D, 0x21));
        QPixmap image = SkinStore::Instance().Image(id);
        QSize shown = image.size();
        if (shown.width() > kImageBox.width() || shown.height() > kImageBox.height()) {
            // Shrinks to the largest size of the same proportions inside the box: 340x96 becomes
            // 170x48.
            shown.scale(kImageBox, Qt::KeepAspectRatio);
        } else {
            // Small faces (thumbs, switches) are enlarged by whole pixels so they can be judged.
            const int factor = std::min({kMaxEnlarge, kImageBox.width() / std::max(1, shown.width()),
                                         kImageBox.height() / std::max(1, shown.height())});
            shown *= std::max(1, factor);
        }
        const QRect target(cell.left() + (cell.width() - shown.width()) / 2,
                           cell.top() + 8 + (kImageBox.height() - shown.height()) / 2, shown.width(), shown.height());
        // Smoothing is only for shrunken images; enlarged ones keep hard pixel edges.
        p.setRenderHint(QPainter::SmoothPixmapTransform, shown.width() < image.width());
        p.drawPixmap(target, image);
        p.setFont(MakeFont(QStringLiteral("Arial"), 13));
        p.setPen(SkinColour::kTextGrey);
        p.drawText(QRect(cell.left(), cell.bottom() - 18, cell.width(), 16), Qt::AlignCenter,
                   QStringLiteral("%1  %2×%3").arg(id).arg(image.width()).arg(image.height()));
    }
};

}  // namespace

bool WriteSkinSheet(const QString& file)
{
    SkinSheetWidget sheet;
    return sheet.grab().save(file, "PNG");
}
