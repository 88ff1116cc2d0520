#pragma once
// The level lamp: a bar of 12 segments, nine green ones for the signal level and three warning
// segments (amber, orange, red), fed with one byte of the device's level report. It asks for a
// paint only when a segment changes, and only from the first to the last changed segment; the six
// lamps of a report then paint together. A new lamp shows every segment lit.

#include <QRect>
#include <QSize>
#include <QWidget>

#include <array>
#include <cstdint>

class CSLamp : public QWidget {
public:
    static constexpr int kSegments = 12;
    static constexpr int kLevelSegments = 9;

    explicit CSLamp(int controlId, QWidget* parent = nullptr);
    int ControlId() const { return m_nControlId; }

    // Takes the client rectangle; the owner calls it once the lamp has its final size.
    void Layout();
    // Low four bits: 0..9 lit level segments (10..15 keep them); 0x40, 0x20, 0x10: the amber,
    // orange and red segments; 0x80 is not shown.
    void SetLevel(uint8_t flags);
    // Every segment off; the next level paints whatever it is.
    void Clear();

    bool IsLit(int segment) const { return m_bLit[static_cast<size_t>(segment)] != 0; }
    // Segment i as painted: one pixel below the top, separated by one pixel of background.
    QRect SegmentRect(int segment) const;
    // Segment i's column with the gap to its right: what a change of the segment paints again.
    QRect SlotRect(int segment) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nControlId;
    QRect m_rcClient;
    QSize m_szSegment;
    QRect m_rcSegment;
    std::array<uint8_t, kSegments> m_bLit;
    std::array<uint8_t, kSegments> m_bShown;
    bool m_bDirty = true;
};
