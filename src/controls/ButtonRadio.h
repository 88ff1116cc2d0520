#pragma once
// A radio button of the system's own drawing that sits on a skinned dialog: its text is drawn in
// a chosen colour and its background is the parent's.

#include <QColor>
#include <QRadioButton>

class CButtonRadio : public QRadioButton {
public:
    explicit CButtonRadio(const QString& text = {}, QWidget* parent = nullptr);

    void SetTextColor(QColor colour);
    QColor GetTextColor() const { return m_TextColor; }

private:
    QColor m_TextColor{0, 0, 0};
};
