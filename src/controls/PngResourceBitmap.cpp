#include "controls/PngResourceBitmap.h"

#include "res/SkinStore.h"

bool CPngResourceBitmap::Load(int id)
{
    m_Image = QImage();
    return id != 0 && LoadImageFromResource(id, &m_Image);
}
