/*
 * Load only checks that the skins know the id and drops the old picture; Image draws it on first
 * use and again after g_bChinese changes.
 */
#include "controls/PngResourceBitmap.h"

#include "model/ProgramResources.h"
#include "res/SkinStore.h"

bool CPngResourceBitmap::Load(int id)
{
    m_Image = QImage();
    // Id 0 stands for empty, so the store is not asked about it.
    m_nId = id != 0 && SkinStore::Instance().Has(id) ? id : 0;
    return m_nId != 0;
}

QSize CPngResourceBitmap::Size() const
{
    return m_nId ? SkinStore::Instance().Size(m_nId) : QSize();
}

const QImage& CPngResourceBitmap::Image() const
{
    if (m_nId && (m_Image.isNull() || m_bChinese != g_bChinese)) {
        m_bChinese = g_bChinese;
        m_Image = SkinStore::Instance().Image(m_nId).toImage();
    }
    return m_Image;
}
