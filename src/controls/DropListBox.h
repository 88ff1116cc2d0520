#pragma once
// The owner-drawn list of a drop-down list: dark items with white text, the item under the mouse
// highlighted (hot tracking selects it without a report), optional group headers drawn bold with
// a rule. A click on an item or a keyboard move reports SelChange; the list window decides what a
// change means. Losing the keyboard focus hides the list window that holds it.
//
// Groups: the first item added makes group 1, which has no header; AddGroupItem with the next
// group number starts a new group with a header item.

#include <QColor>
#include <QFont>
#include <QListWidget>

#include <vector>

class CDropListBox : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultItemHeight = 16;
    static const QColor kBkColor;  // RGB(27, 34, 50)
    static const QColor kHighlightColor;  // RGB(13, 133, 138)

    explicit CDropListBox(QWidget* parent = nullptr);

    int AddString(const QString& text);  // the new index
    int InsertString(int index, const QString& text);
    // -1 when the group is beyond the next new one; the next new group makes the item its header.
    int AddGroupItem(const QString& text, int group, QColor textColour, QColor hiTextColour);
    // -1 for an index out of range. A header goes with every item of its group.
    int DeleteString(int index);
    void ResetContent();
    void SetSavedSel(int index) { m_nSavedSel = index; }
    int GetSavedSel() const { return m_nSavedSel; }
    // Only the first call counts: the font, its bold copy for headers, and the item height.
    void SetListFont(const QFont& font);
    void SetBkColor(QColor colour);
    void SetHighlightColor(QColor colour);

    int GetCount() const { return count(); }
    int GetCurSel() const { return currentRow(); }
    void SetCurSel(int index);
    QString GetText(int index) const;
    int GetItemHeight() const { return m_nItemHeight; }
    int GroupCount() const { return m_nGroups; }
    bool IsGroupHeader(int index) const;

    struct ItemRecord {
        bool header;
        QColor text;
        QColor hiText;
    };
    const ItemRecord& Record(int index) const { return m_Items[static_cast<size_t>(index)]; }
    QColor BkColor() const { return m_BkColor; }
    QColor HighlightColor() const { return m_HiColor; }
    const QFont& BoldFont() const { return m_BoldFont; }

signals:
    void SelChange();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int Insert(int index, const QString& text, const ItemRecord& record);
    void ApplyItemHeight();

    int m_nGroups = 0;
    int m_nSavedSel = 0;
    std::vector<ItemRecord> m_Items;
    bool m_bFontSet = false;
    QFont m_BoldFont;
    int m_nItemHeight = kDefaultItemHeight;
    QColor m_BkColor = kBkColor;
    QColor m_HiColor = kHighlightColor;
};
