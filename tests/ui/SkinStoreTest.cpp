/*
 * Checks skin images from the catalogue to the controls that show them, and the fonts used for
 * text. The catalogue tests draw through the store and compare whole images; the cache tests
 * compare pixmap keys, which tell a kept drawing from an equal new one. Tests that need
 * predictable faces or a record of the drawing give the store a solid-colour source instead. The
 * store and the language flag are shared by the whole program, so they have to be put back between
 * tests.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QGlyphRun>
#include <QImage>
#include <QTextLayout>

#include <set>
#include <utility>
#include <vector>

#include "controls/BitButton.h"
#include "controls/BtnPng.h"
#include "model/ProgramResources.h"
#include "res/Fonts.h"
#include "res/SkinCatalogue.h"
#include "res/SkinSheet.h"
#include "res/SkinStore.h"

namespace {

// Resets the language to English and the store to its default source on both sides of a test. A
// source left in place would paint the faces of the next test, and a flag left at 1 would change
// its captions.
class SkinStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_bChinese = 0;
        SkinStore::Instance().SetSource(nullptr);
    }
    void TearDown() override
    {
        g_bChinese = 0;
        SkinStore::Instance().SetSource(nullptr);
    }
};

// Global because a Qt message handler is a plain function and cannot carry a counter of its own.
int g_Warnings = 0;
void CountWarnings(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type == QtWarningMsg) ++g_Warnings;
}

TEST_F(SkinStoreTest, EveryCatalogueIdIsDrawnAtItsSizeInBothLanguages)
{
    std::set<int> ids;
    for (const SkinRecipe& r : SkinCatalogue()) {
        // The second member of the result is false when the id was already in the set, so a
        // duplicate id is reported here.
        EXPECT_TRUE(ids.insert(r.id).second) << "id twice: " << r.id;
        // Compares addresses: the lookup must return the catalogue's own row, not an equal copy.
        EXPECT_EQ(FindSkinRecipe(r.id), &r);
        for (int cn = 0; cn < 2; ++cn) {
            g_bChinese = cn;
            EXPECT_TRUE(SkinStore::Instance().Has(r.id)) << r.id;
            QImage image = SkinStore::Instance().Image(r.id).toImage();
            EXPECT_EQ(image.size(), r.size) << r.id;
            // The blank takes over the image's format because QImage treats images of different
            // formats as unequal. With another format, a fully transparent face would pass the
            // check below.
            QImage blank(r.size, image.format());
            blank.fill(Qt::transparent);
            EXPECT_NE(image, blank) << r.id;
        }
    }
    EXPECT_EQ(FindSkinRecipe(1), nullptr);
}

TEST_F(SkinStoreTest, EveryStateOfAControlLooksDifferent)
{
    const std::vector<SkinRecipe>& rows = SkinCatalogue();
    // Two rows belong to one control when kind, glyph, language, size and English caption agree.
    // The captions become QStrings so that their text is compared and not their pointers, and so
    // that a null caption is allowed.
    auto sameControl = [](const SkinRecipe& a, const SkinRecipe& b) {
        return a.kind == b.kind && a.glyph == b.glyph && a.language == b.language && a.size == b.size &&
               QString(a.caption.en) == QString(b.caption.en);
    };
    int pairs = 0;
    for (const SkinRecipe& a : rows) {
        for (const SkinRecipe& b : rows) {
            // The order of the ids lets each pair through once and drops a row paired with itself:
            // 4300 with 4301 is compared, 4301 with 4300 is not.
            if (a.id >= b.id || a.state == b.state || !sameControl(a, b)) continue;
            ++pairs;
            EXPECT_NE(SkinStore::Instance().Image(a.id).toImage(), SkinStore::Instance().Image(b.id).toImage())
                << a.id << " and " << b.id;
        }
    }
    // Without this count the test would also pass if sameControl matched nothing and no images
    // were compared.
    EXPECT_GT(pairs, 20);
}

TEST_F(SkinStoreTest, CaptionsFollowTheLanguageOnlyWhereTheIdHasNoneOfItsOwn)
{
    SkinStore& store = SkinStore::Instance();
    // The English images are kept from before the switch, because the same ids are asked for again
    // in Chinese below.
    const QImage nameBoxEn = store.Image(718).toImage(), pageEn = store.Image(4300).toImage(),
                 minimiseEn = store.Image(4946).toImage();
    g_bChinese = 1;
    EXPECT_NE(store.Image(718).toImage(), nameBoxEn);
    EXPECT_EQ(store.Image(4300).toImage(), pageEn);  // an English id stays English
    EXPECT_EQ(store.Image(4946).toImage(), minimiseEn);
    EXPECT_NE(store.Image(4310).toImage(), pageEn);
}

TEST_F(SkinStoreTest, ImagesAreCachedUntilTheSourceChanges)
{
    SkinStore& store = SkinStore::Instance();
    // Equal cache keys mean that the pixmaps share one drawing, so this shows a cache hit, which
    // comparing pixels could not.
    const qint64 first = store.Image(4300).cacheKey();
    EXPECT_EQ(store.Image(4300).cacheKey(), first);

    store.SetSource(std::make_unique<SolidSkinSource>());
    QImage solid = store.Image(4300).toImage();
    EXPECT_EQ(solid.size(), QSize(120, 30));
    EXPECT_EQ(solid.pixelColor(3, 3), SolidSkinSource::ColourOf(4300));
    QImage unknown = store.Image(10).toImage();  // the test source paints any id
    EXPECT_EQ(unknown.size(), SolidSkinSource::kDefaultSize);
    EXPECT_NE(SolidSkinSource::ColourOf(10), SolidSkinSource::ColourOf(11));
}

// Solid faces, with every drawing noted: id and language.
class CountingSkinSource : public SolidSkinSource {
public:
    // The list is borrowed, not owned, and must exist whenever Draw is called.
    explicit CountingSkinSource(std::vector<std::pair<int, bool>>* drawn) : m_pDrawn(drawn) {}
    QImage Draw(int id, bool chinese) override
    {
        m_pDrawn->push_back({id, chinese});
        return SolidSkinSource::Draw(id, chinese);
    }
    // Every id counts as depending on the language here, even 4300, which the default source draws
    // the same in both.
    bool DependsOnLanguage(int) const override { return true; }

private:
    std::vector<std::pair<int, bool>>* m_pDrawn;
};

// A control takes its size from the recipe; only the face it shows is drawn, when it shows it,
// in the language shown then, and once for both controls that show it.
TEST_F(SkinStoreTest, FacesAreDrawnWhenFirstShownAtTheirRecipeSize)
{
    std::vector<std::pair<int, bool>> drawn;
    SkinStore::Instance().SetSource(std::make_unique<CountingSkinSource>(&drawn));
    QWidget parent;
    parent.resize(400, 200);
    CBitButton button(1, &parent);
    button.SetBitmaps(4300, 4301, 4302);
    CBtnPng png(2, &parent);
    png.SetPngImages(4300, 4301, 4302);
    EXPECT_EQ(button.size(), QSize(120, 30));
    EXPECT_EQ(png.size(), QSize(120, 30));
    EXPECT_TRUE(drawn.empty());
    // Asking whether an id exists must not draw it either, so the list is checked again
    // afterwards.
    EXPECT_TRUE(SkinStore::Instance().Has(4301));
    EXPECT_TRUE(drawn.empty());

    g_bChinese = 1;  // the faces were given in English
    // Both controls start at the parent's top left corner. Moved down by 40, the second 30-pixel
    // face is clear of the first, and the pixel at (5, 45) is its own pixel (5, 5).
    png.move(0, 40);
    const QImage shot = parent.grab().toImage();
    const std::vector<std::pair<int, bool>> shown = {{4300, true}};
    EXPECT_EQ(drawn, shown);
    EXPECT_EQ(shot.pixelColor(5, 45), SolidSkinSource::ColourOf(4300));
}

// The cache stays within its budget; what is used often stays in it while the rest goes.
TEST_F(SkinStoreTest, TheCacheKeepsItsBudgetAndTheImagesInUse)
{
    SkinStore& store = SkinStore::Instance();
    store.SetSource(std::make_unique<SolidSkinSource>());
    const qint64 kept = store.Image(4300).cacheKey();
    const QSize size = SolidSkinSource::kDefaultSize;
    // Counts four bytes for each pixel, so an image of 100 by 30 would take 12000.
    const int perImage = size.width() * size.height() * 4;
    // Enough ids to fill the budget three times over, so the store has to drop images on the way.
    const int count = static_cast<int>(3 * SkinStore::kCacheBytes / perImage);
    const qint64 first = store.Image(200000).cacheKey();
    for (int k = 1; k < count; ++k) {
        store.Image(200000 + k);
        // Asking for 4300 again at every hundredth image keeps it in recent use. An unchanged key
        // shows that it was not dropped and redrawn in between.
        if (k % 100 == 0) {
            EXPECT_EQ(store.Image(4300).cacheKey(), kept) << k;
        }
        ASSERT_LE(store.CachedBytes(), SkinStore::kCacheBytes);
    }
    // The lower bound shows that the cache really fills up: it may end less than two images short
    // of its budget.
    EXPECT_GT(store.CachedBytes(), SkinStore::kCacheBytes - 2 * perImage);
    // The first one went and is drawn anew, the same.
    const QPixmap again = store.Image(200000);
    EXPECT_NE(again.cacheKey(), first);
    EXPECT_EQ(again.toImage().pixelColor(1, 1), SolidSkinSource::ColourOf(200000));
}

TEST_F(SkinStoreTest, AMissingIdDrawsAPlaceholderAndLogsOnce)
{
    g_Warnings = 0;
    // The counting handler is installed just around the two requests and removed before the
    // checks, so their messages go to the usual handler.
    QtMessageHandler previous = qInstallMessageHandler(CountWarnings);
    QPixmap first = SkinStore::Instance().Image(99999);
    QPixmap again = SkinStore::Instance().Image(99999);
    qInstallMessageHandler(previous);

    EXPECT_FALSE(first.isNull());
    // The pixmap may come back in another format than the placeholder, and images of different
    // formats are not equal, hence the conversion.
    EXPECT_EQ(first.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), SkinStore::Placeholder(99999));
    EXPECT_EQ(again.toImage(), first.toImage());
    EXPECT_EQ(g_Warnings, 1);
    EXPECT_FALSE(SkinStore::Instance().Has(99999));
}

TEST_F(SkinStoreTest, LoadImageFromResourceLeavesTheOutputAloneForAMissingId)
{
    QImage out(3, 3, QImage::Format_RGB32);
    out.fill(Qt::red);
    EXPECT_FALSE(LoadImageFromResource(99998, &out));
    EXPECT_EQ(out.size(), QSize(3, 3));
    EXPECT_TRUE(LoadImageFromResource(285, &out));
    EXPECT_EQ(out.size(), QSize(1204, 672));
}

TEST_F(SkinStoreTest, ContactSheetIsWrittenIntoTheBuildFolder)
{
    // A relative name, so the sheet lands in the working directory of the test run.
    const QString file = QStringLiteral("skin-sheet.png");
    ASSERT_TRUE(WriteSkinSheet(file));
    QImage sheet(file);
    ASSERT_FALSE(sheet.isNull());
    EXPECT_GT(sheet.width(), 1000);
    EXPECT_GT(sheet.height(), 500);
    EXPECT_EQ(g_bChinese, 0);  // the sheet puts the language back
}

TEST(FontsTest, CellHeightsBecomePixelSizes)
{
    // Liberation Sans has Arial's cell of 2288 units per 2048-unit em.
    struct Case {
        int height;
        int pixels;
    };
    // A positive height is scaled by 2048 / 2288 and rounded: 16 gives 14.32 and so 14, 108 gives
    // 96.67 and so 97. A negative height is already the pixel size with its sign turned, so -12
    // gives 12. Zero stays zero.
    const Case kCases[] = {{16, 14}, {13, 12}, {14, 13}, {18, 16}, {108, 97}, {-12, 12}, {0, 0}};
    for (const Case& c : kCases) EXPECT_EQ(PixelSizeForHeight("Arial", c.height), c.pixels) << c.height;
    EXPECT_EQ(MakeFont("Arial", 16).pixelSize(), 14);
}

TEST(FontsTest, FacesResolveToTheInstalledFamilies)
{
    // QFontInfo tells which font is really used, while QFont would just repeat the name asked for.
    // The test therefore needs both families installed.
    EXPECT_EQ(QFontInfo(MakeFont("Arial", 16)).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(MakeFont("宋体", 12)).family(), "WenQuanYi Micro Hei");
}

TEST(FontsTest, ChineseTextInTheArialFontHasAGlyphForEveryCharacter)
{
    const QString text = QString::fromUtf8("连接失败  请检查USB线缆 提示 警告 确定 取消 输出 电平与延时");
    QTextLayout layout(text, MakeFont("Arial", 16));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int glyphs = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (quint32 index : run.glyphIndexes()) {
            // Index 0 is the glyph a font draws for a character it does not have.
            EXPECT_NE(index, 0u) << "missing glyph in " << run.rawFont().familyName().toStdString();
            ++glyphs;
        }
    }
    // The text holds eight spaces, which may yield no glyph; the count allows for those and no
    // more.
    EXPECT_GE(glyphs, text.size() - 8);
}

}  // namespace
