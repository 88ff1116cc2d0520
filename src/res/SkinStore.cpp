/*
 * Turns image ids into pixmaps through a replaceable source and keeps them in a cache bounded by
 * bytes. Image looks up a key made of id and language; on a miss it draws through
 * DrawOrPlaceholder, stores the result and evicts old entries. m_Cache and m_nCachedBytes must
 * change together, or eviction works from a wrong total. The free functions at the end serve
 * windows through the one shared store.
 */
#include "res/SkinStore.h"

#include <QDebug>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <algorithm>

#include "model/ProgramResources.h"
#include "res/SkinCatalogue.h"
#include "res/UiResources.h"

namespace {

qint64 BytesOf(const QPixmap& pixmap)
{
    // Used both when an entry is added and when it is evicted, so the running total stays exact.
    // An 11x8 pixmap of 32 bits per pixel counts 352 bytes.
    return qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8;
}

}  // namespace

QColor SolidSkinSource::ColourOf(int id)
{
    // Spread neighbouring ids far apart, so a test can tell any two of them by one pixel.
    const uint32_t h = static_cast<uint32_t>(id) * 2654435761u;
    // The unsigned product wraps at 32 bits. Id 1 gives 0x9E3779B1, hence red 0x79, green 0x37 and
    // blue 0x9E.
    return QColor((h >> 8) & 0xFF, (h >> 16) & 0xFF, (h >> 24) & 0xFF);
}

QImage SolidSkinSource::Draw(int id, bool)
{
    const SkinRecipe* recipe = FindSkinRecipe(id);
    QImage image(recipe ? recipe->size : kDefaultSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(ColourOf(id));
    return image;
}

QSize SolidSkinSource::SizeOf(int id) const
{
    const SkinRecipe* recipe = FindSkinRecipe(id);
    return recipe ? recipe->size : kDefaultSize;
}

SkinStore& SkinStore::Instance()
{
    static SkinStore store;
    return store;
}

SkinStore::SkinStore() : m_Source(std::make_unique<RecipeSkinSource>()) {}

void SkinStore::SetSource(std::unique_ptr<ISkinSource> source)
{
    m_Source = source ? std::move(source) : std::make_unique<RecipeSkinSource>();
    // Cached pixmaps came from the previous source, and so did the record of missing ids; with
    // both emptied, the new source is asked afresh and may log its own gaps.
    m_Cache.clear();
    m_nCachedBytes = 0;
    m_Missing.clear();
}

bool SkinStore::Has(int id)
{
    if (m_Source->SizeOf(id).isValid()) return true;
    // Image must run first: it is the draw that enters an id without an image in m_Missing. The
    // placeholder itself is not null, so the null test alone would not reveal it.
    return !Image(id).isNull() && !m_Missing.contains(id);
}

QSize SkinStore::Size(int id)
{
    const QSize size = m_Source->SizeOf(id);
    return size.isValid() ? size : Image(id).size();
}

QPixmap SkinStore::Image(int id)
{
    return Image(id, g_bChinese != 0);
}

QPixmap SkinStore::Image(int id, bool chinese)
{
    // The lowest bit holds the language: id 275 gives 550, or 551 for Chinese when its image
    // depends on language. Other images use the even key in both languages and are stored once.
    const qint64 key = (static_cast<qint64>(id) << 1) | (chinese && m_Source->DependsOnLanguage(id) ? 1 : 0);
    auto cached = m_Cache.find(key);
    if (cached != m_Cache.end()) {
        cached->lastUse = ++m_nUses;
        return cached->pixmap;
    }
    QPixmap pixmap = QPixmap::fromImage(DrawOrPlaceholder(id, chinese));
    m_Cache.insert(key, {pixmap, ++m_nUses});
    m_nCachedBytes += BytesOf(pixmap);
    // The total already includes the new entry, which is named here so that it is not the one
    // thrown out.
    EvictBeyondBudget(key);
    return pixmap;
}

QImage SkinStore::Draw(int id)
{
    return DrawOrPlaceholder(id, g_bChinese != 0);
}

QImage SkinStore::DrawOrPlaceholder(int id, bool chinese)
{
    QImage image = m_Source->Draw(id, chinese);
    if (!image.isNull()) return image;
    if (!m_Missing.contains(id)) {
        m_Missing.insert(id);
        qWarning("skin image %d has no recipe; drawing a placeholder", id);
    }
    return Placeholder(id);
}

void SkinStore::EvictBeyondBudget(qint64 keep)
{
    // Stopping at one entry lets a single image larger than the whole budget stay. With two or
    // more, at least one is not the kept key, so the search below finds an entry to erase.
    while (m_nCachedBytes > kCacheBytes && m_Cache.size() > 1) {
        auto oldest = m_Cache.end();
        for (auto it = m_Cache.begin(); it != m_Cache.end(); ++it)
            if (it.key() != keep && (oldest == m_Cache.end() || it->lastUse < oldest->lastUse)) oldest = it;
        m_nCachedBytes -= BytesOf(oldest->pixmap);
        m_Cache.erase(oldest);
    }
}

QImage SkinStore::Placeholder(int id)
{
    QImage image(64, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xFF, 0x00, 0xC8));
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 3));
    // Starts left of the image so that the slanted stripes also cover its left edge.
    for (int x = -24; x < 64; x += 12) p.drawLine(x, 24, x + 24, 0);
    p.fillRect(QRect(8, 5, 48, 14), Qt::black);
    p.setPen(Qt::white);
    QFont font;
    font.setPixelSize(11);
    p.setFont(font);
    p.drawText(QRect(8, 5, 48, 14), Qt::AlignCenter, QString::number(id));
    return image;
}

bool LoadImageFromResource(int id, QImage* out)
{
    SkinStore& store = SkinStore::Instance();
    // Asked before Image, which would otherwise hand back the placeholder as if it were a real
    // image.
    if (!store.Has(id)) return false;
    *out = store.Image(id).toImage();
    return true;
}

void FitToSkinImage(QWidget& control, int id)
{
    if (!id) return;
    const QSize size = SkinStore::Instance().Size(id);
    if (size != control.size()) control.resize(size);
}

void DrawSkinImage(QPainter& p, const QRect& r, int id)
{
    if (id)
        p.drawPixmap(r, SkinStore::Instance().Image(id));
    else
        p.fillRect(r, SkinColour::kPanel);
}

void DrawExposed(QPainter& p, const QRegion& exposed, const QPixmap& background, QPoint at)
{
    // Qt splits a copy of more than 95 rows over its painting threads.
    constexpr int kBandRows = 64;
    for (const QRect& r : exposed) {
        // Exposed areas outside the background give an empty rectangle, whose bottom lies above
        // its top, so the band loop does not run.
        const QRect part = r & background.rect();
        for (int y = part.top(); y <= part.bottom(); y += kBandRows) {
            // bottom() is the last row inside the rectangle, hence the + 1. A part of 100 rows
            // from 0 is copied as rows 0 to 63, then 64 to 99.
            const QRect band(part.left(), y, part.width(), std::min(kBandRows, part.bottom() + 1 - y));
            p.drawPixmap(band.translated(at), background, band);
        }
    }
}
