#pragma once
// One PNG image of the program's skins, with its alpha channel, loaded by image id.

#include <QImage>

class CPngResourceBitmap {
public:
    // False (and the bitmap empty) when the skins have no image for the id.
    bool Load(int id);
    bool IsEmpty() const { return m_Image.isNull(); }
    const QImage& Image() const { return m_Image; }

private:
    QImage m_Image;
};
