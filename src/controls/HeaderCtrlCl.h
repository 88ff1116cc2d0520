#pragma once
// The header of the coloured report list: every column title painted over a vertical gradient
// that darkens by a fixed step per pixel row, titles aligned by the character their column was
// inserted with. The owning list (CListCtrlCl) records the titles, alignments and widths.

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

// The colour of pixel row `row` (0 = top) of a gradient that starts at (r, g, b) and takes
// `step` from each component per row, no component below 0.
QColor HeaderGradientColor(int r, int g, int b, int step, int row);

class CHeaderCtrlCl : public QWidget {
public:
    static constexpr int kDefaultHeight = 20;  // the height the list lays out before the factor

    explicit CHeaderCtrlCl(QWidget* parent = nullptr);

    // The header's height at its next layout: kDefaultHeight * m_fHeightFactor, truncated.
    int LayoutHeight() const;
    int ItemCount() const { return static_cast<int>(m_Widths.size()); }
    QRect ItemRect(int item) const;  // empty for an item the header does not have

    QStringList m_Titles;  // in InsertColumn call order
    QString m_Align;  // one of "0" left, "1" centre, "2" right per InsertColumn call
    int m_nR = 180;
    int m_nG = 179;
    int m_nB = 179;
    int m_nStep = 3;
    float m_fHeightFactor = 1.0f;
    QColor m_TextColor{0, 0, 0};
    std::vector<int> m_Widths;  // by column index

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintGradient(class QPainter& p, int left, int right, int top, int bottom) const;
};
