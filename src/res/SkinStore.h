#pragma once
// Every bitmap and PNG id of the windows, drawn once by our own code and cached. A source turns
// an id into an image; the program's source paints the recipes of SkinCatalogue, tests swap in
// one that paints a solid colour per id. An id without an image gets a visible placeholder (and
// one log line), never a null image.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QSet>
#include <QSize>

#include <memory>

class ISkinSource {
public:
    virtual ~ISkinSource() = default;
    // A null image when the source has nothing for the id.
    virtual QImage Draw(int id, bool chinese) = 0;
    // True when the id's image differs by language, so the cache keeps one per language.
    virtual bool DependsOnLanguage(int id) const = 0;
    // The size Draw gives the id's image, told without drawing it; an empty size when the
    // source cannot tell so (the image is then drawn to find out).
    virtual QSize SizeOf(int) const { return {}; }
};

// Paints the catalogue's recipes in the console look.
class RecipeSkinSource : public ISkinSource {
public:
    QImage Draw(int id, bool chinese) override;
    bool DependsOnLanguage(int id) const override;
    QSize SizeOf(int id) const override;  // the recipe's size
};

// One solid colour per id, at the recipe's size or kDefaultSize for ids without one.
class SolidSkinSource : public ISkinSource {
public:
    static constexpr QSize kDefaultSize{40, 20};
    static QColor ColourOf(int id);
    QImage Draw(int id, bool chinese) override;
    bool DependsOnLanguage(int) const override { return false; }
    QSize SizeOf(int id) const override;
};

class SkinStore {
public:
    static SkinStore& Instance();

    // The id's image in the present language (g_bChinese), or in the one given.
    QPixmap Image(int id);
    QPixmap Image(int id, bool chinese);
    // The id's image drawn for a window that keeps only the part it shows; not cached.
    QImage Draw(int id);
    // The size of the id's image; from the recipe, so that only the faces shown are drawn.
    QSize Size(int id);
    // False when the source has no image for the id (the placeholder would be shown).
    bool Has(int id);

    // nullptr goes back to the drawn recipes. Clears the cache.
    void SetSource(std::unique_ptr<ISkinSource> source);

    static QImage Placeholder(int id);

    // The cache keeps at most this many bytes of images, the least recently used going first:
    // every page's background and faces in one language, while those of the other language,
    // after a switch, do not pile up.
    static constexpr qint64 kCacheBytes = 8 << 20;
    qint64 CachedBytes() const { return m_nCachedBytes; }

private:
    struct Cached {
        QPixmap pixmap;
        quint64 lastUse = 0;
    };
    SkinStore();
    QImage DrawOrPlaceholder(int id, bool chinese);
    void EvictBeyondBudget(qint64 keep);

    std::unique_ptr<ISkinSource> m_Source;
    QHash<qint64, Cached> m_Cache;
    qint64 m_nCachedBytes = 0;
    quint64 m_nUses = 0;
    QSet<int> m_Missing;  // logged once
};

// Loads the image of a resource id into out; false (out untouched) when there is none.
bool LoadImageFromResource(int id, QImage* out);

class QPainter;
class QRect;
class QRegion;
class QWidget;

// A control showing image id takes the image's size; id 0 leaves the control as it is.
void FitToSkinImage(QWidget& control, int id);
// Image id over the rectangle; id 0 paints the console's panel colour instead.
void DrawSkinImage(QPainter& p, const QRect& r, int id);
// The parts of a window's background, drawn at at, that the paint exposes (exposed is in the
// background's own pixels). Qt hands a copy of many rows to painting threads of its own, which
// then stay; these copies go in bands small enough to stay on the user-interface thread.
void DrawExposed(QPainter& p, const QRegion& exposed, const QPixmap& background, QPoint at = {});
