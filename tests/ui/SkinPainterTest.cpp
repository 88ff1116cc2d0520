/*
 * Checks how captions are fitted to button faces: on one line, stacked by words, or turned on
 * their side. The tests take a box from a skin recipe or a table, build a font with CaptionFont,
 * pass both to FitCaption and measure the returned lines again with Inside. Fixed cases pin down
 * the shape chosen, and a walk over the catalogue checks the fit on tall faces.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "model/ProgramResources.h"
#include "res/Fonts.h"
#include "res/SkinCatalogue.h"
#include "res/SkinPainter.h"
#include "res/SkinRecipe.h"

namespace {

QFont CaptionFont(int height)
{
    return MakeFont(QStringLiteral("Arial"), height);
}

// Every line of the fitted caption lies inside the box (turned: along its height).
bool Inside(const CaptionFit& fit, const QSizeF& box, const QFont& font)
{
    const QFontMetricsF metrics(font);
    const bool turned = fit.shape == CaptionFit::Turned;
    // Turned text runs along the height, so the sides change places: a box of 20 by 90 offers 90
    // for the length of a line and 20 for the lines' total height.
    const qreal width = turned ? box.height() : box.width(), height = turned ? box.width() : box.height();
    for (const QString& line : fit.lines)
        if (metrics.horizontalAdvance(line) > width) return false;
    // Each line counts with the full font height: for a font 17 high, two stacked lines need 34.
    return metrics.height() * fit.lines.size() <= height;
}

TEST(SkinPainterTest, TheGainAxisPicturesStackTheirCaptionInBothLanguages)
{
    struct Case {
        int id;
        QStringList lines;
    };
    const Case cases[] = {{797, {"Gain", "dB"}}, {796, {QString::fromUtf8("增益"), "dB"}}};
    for (const Case& c : cases) {
        const SkinRecipe* recipe = FindSkinRecipe(c.id);
        ASSERT_NE(recipe, nullptr);
        const QSizeF box = ButtonCaptionBox(*recipe).size();
        const QFont font = CaptionFont(ButtonCaptionHeight(*recipe));
        // The recipe's own language picks the caption here, not the program's language flag.
        const bool chinese = recipe->language == SkinLanguage::Chinese;
        const CaptionFit fit = FitCaption(box, QString::fromUtf8(recipe->caption.In(chinese)), font);
        EXPECT_EQ(fit.shape, CaptionFit::Stacked) << c.id;
        EXPECT_EQ(fit.lines, c.lines) << c.id;
        EXPECT_TRUE(Inside(fit, box, font)) << c.id;
    }
}

TEST(SkinPainterTest, OnlyATallFaceChangesTheShapeOfACaptionTooWideForIt)
{
    struct Case {
        const char* name;
        QSizeF box;
        const char* text;
        CaptionFit::Shape shape;
    };
    // The same text in the same width gives two results: "Gain dB" in 36 by 70 is stacked, while
    // in 36 by 20 it stays on one line.
    const Case cases[] = {
        {"fits: one line", {36, 70}, "dB", CaptionFit::OneLine},
        {"wide face keeps its one line", {36, 20}, "Gain dB", CaptionFit::OneLine},
        {"tall face stacks the words", {36, 70}, "Gain dB", CaptionFit::Stacked},
        {"a word wider than the face turns", {20, 90}, "Threshold", CaptionFit::Turned},
        {"too long either way: one line", {10, 12}, "Threshold", CaptionFit::OneLine},
    };
    const QFont font = CaptionFont(15);
    for (const Case& c : cases) {
        const CaptionFit fit = FitCaption(c.box, QString::fromUtf8(c.text), font);
        EXPECT_EQ(fit.shape, c.shape) << c.name;
        // One-line results are not measured, because some rows keep one line although the caption
        // is larger than the box.
        if (c.shape != CaptionFit::OneLine) {
            EXPECT_TRUE(Inside(fit, c.box, font)) << c.name;
        }
    }
}

// A button face taller than it is wide holds its caption in both languages.
TEST(SkinPainterTest, TallButtonFacesHoldTheirCaptions)
{
    for (const SkinRecipe& r : SkinCatalogue()) {
        // Wide and square faces are passed over because FitCaption may leave a caption there that
        // is too wide. Rows with paint set or without an English caption are skipped as well.
        if (r.kind != SkinKind::Button || r.paint || !r.caption.en || r.size.height() <= r.size.width()) continue;
        const QSizeF box = ButtonCaptionBox(r).size();
        const QFont font = CaptionFont(ButtonCaptionHeight(r));
        for (bool chinese : {false, true}) {
            // A recipe tied to one language is measured in that language; one marked Any goes
            // through both rounds.
            if (r.language != SkinLanguage::Any && chinese != (r.language == SkinLanguage::Chinese)) continue;
            const QString text = QString::fromUtf8(r.caption.In(chinese));
            EXPECT_TRUE(Inside(FitCaption(box, text, font), box, font)) << r.id << " " << text.toStdString();
        }
    }
}

}  // namespace
