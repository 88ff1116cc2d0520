#pragma once
// One PNG image of the program's skins, with its alpha channel, loaded by image id. It is drawn
// when it is first shown, so a control that is never shown, or a state never entered, costs no
// drawing; an image with a caption follows a language switch: it is drawn again in the present
// language when asked for.

#include <QImage>
#include <QSize>

class CPngResourceBitmap {
public:
    // False (and the bitmap empty) when the skins have no image for the id.
    bool Load(int id);
    bool IsEmpty() const { return m_nId == 0; }
    QSize Size() const;
    const QImage& Image() const;

private:
    int m_nId = 0;
    mutable QImage m_Image;  // drawn at the first Image()
    mutable int m_bChinese = 0;  // the language m_Image was drawn in
};
