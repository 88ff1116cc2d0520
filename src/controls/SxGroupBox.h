#pragma once
// A group box that draws its own frame with two line colours and its caption in a gap of the top
// line, left, right or centred.

#include <QColor>
#include <QFont>
#include <QWidget>

class CSxGroupBox : public QWidget {
public:
    enum Align : int { kAlignLeft = 0x100, kAlignRight = 0x200, kAlignCentre = 0x300 };
    enum BoxType : int { kBoxEtched = 11, kBoxDouble = 12, kBoxFlat = 0x8000 };

    explicit CSxGroupBox(int controlId, QWidget* parent = nullptr, int align = kAlignCentre);
    int ControlId() const { return m_nControlId; }

    void SetText(const QString& text, bool redraw);
    QString Caption() const { return m_strCaption; }
    // 0 stands for the matching default colour.
    void SetLineColors(QColor dark, QColor light, bool redraw);
    void GetLineColors(QColor* dark, QColor* light) const;
    void SetTextColor(QColor colour, bool redraw);
    // nullptr gives the dialog font: Arial 8 points, normal weight.
    void SetFont(const QFont* font);
    const QFont& CaptionFont() const { return m_Font; }
    void SetAlignment(int align);
    int Alignment() const { return m_nAlign; }
    void SetCaptionOffsets(int x, int y);
    void SetBoxType(int type);
    int BoxType() const { return m_nBoxType; }
    void Refresh();

    // The open part of the top line, in box coordinates.
    void CaptionGap(int* x0, int* x1) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nControlId;
    QColor m_DefaultDark;
    QColor m_DefaultLight;
    QColor m_LineDark;
    QColor m_LineLight;
    int m_nLineWidth = 1;
    QColor m_TextColor{0, 0, 0};
    QFont m_Font;
    QString m_strCaption;
    int m_nAlign = kAlignLeft;
    int m_nCaptionOffsetX = 8;
    int m_nCaptionOffsetY = 0;
    int m_nBoxType = kBoxEtched;
};
