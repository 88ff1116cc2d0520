#include "controls/ButtonRadio.h"

#include <QPalette>

CButtonRadio::CButtonRadio(const QString& text, QWidget* parent) : QRadioButton(text, parent)
{
    // Nothing of its own is filled, so the dialog's background shows through.
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground);
    SetTextColor(m_TextColor);
}

void CButtonRadio::SetTextColor(QColor colour)
{
    m_TextColor = colour;
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    setPalette(palette);
}
