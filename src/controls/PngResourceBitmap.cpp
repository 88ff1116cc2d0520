#include "controls/PngResourceBitmap.h"

#include "model/ProgramResources.h"
#include "res/SkinStore.h"

bool CPngResourceBitmap::Load(int id)
{
    m_Image = QImage();
    m_nId = id;
    m_bChinese = g_bChinese;
    return id != 0 && LoadImageFromResource(id, &m_Image);
}

const QImage& CPngResourceBitmap::Image() const
{
    if (!m_Image.isNull() && m_bChinese != g_bChinese) {
        m_bChinese = g_bChinese;
        LoadImageFromResource(m_nId, &m_Image);
    }
    return m_Image;
}
