#pragma once
// One PNG image of the program's skins, with its alpha channel, loaded by image id. An image with
// a caption follows a language switch: it is loaded again in the present language when asked for.

#include <QImage>

class CPngResourceBitmap {
public:
    // False (and the bitmap empty) when the skins have no image for the id.
    bool Load(int id);
    bool IsEmpty() const { return m_Image.isNull(); }
    const QImage& Image() const;

private:
    int m_nId = 0;
    mutable QImage m_Image;
    mutable int m_bChinese = 0;  // the language m_Image was drawn in
};
