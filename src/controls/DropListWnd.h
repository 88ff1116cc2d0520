#pragma once
// The top-most popup that holds a CDropListBox below (or above) a drop-down button. A pick in the
// list hides the popup and, when the mouse is inside the popup (the pick was a click), reports
// DropListSelect to the owner, sent at once; a change that came from elsewhere (a keyboard move
// with the mouse outside) puts the list back on its saved selection and reports nothing. A group
// header is no pick: the list stays open.

#include <QElapsedTimer>
#include <QRect>
#include <QWidget>

class CDropListBox;

// The list's height: the greatest height, or less when all count items fit in it.
int DropListHeight(int count, int itemHeight, int maxHeight);
// Screen rectangle of a list of the given width and height under a button (its screen rectangle):
// from one pixel over the button's bottom edge down; when that would pass the work area's bottom
// and mayOpenAbove is set, above the button, its bottom at the button's top edge.
QRect DropListRect(const QRect& button, int width, int height, const QRect& workArea, bool mayOpenAbove);

class CDropListWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int kListId = 1825;

    // The owner receives the picks and destroys the popup with itself.
    explicit CDropListWnd(QWidget* owner);
    bool Create();
    CDropListBox* List() const { return m_pList; }
    bool IsShown() const { return m_bShown; }

    // A left press on the owner button: while the list is open, a press outside it closes it;
    // otherwise the list opens under the button (see DropListRect), width pixels wide and as high
    // as its items up to maxHeight, and takes the keyboard focus.
    void OnOwnerPress(const QWidget* button, QPoint globalPress, int width, int maxHeight, bool mayOpenAbove);
    // Where the list was last placed, in screen coordinates.
    QRect ListRect() const { return m_rcList; }
    // The list lost the keyboard focus.
    void CloseForFocusLoss();

    // The work area of the screen the widget is on.
    static QRect WorkArea(const QWidget* widget);

signals:
    // WM_DROPLIST_SELECT of the list, sent (direct connection) to the owner: the picked index.
    void DropListSelect(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnSelChange();
    // True for a short while after the popup closed because its list lost the focus: the press
    // on the owner that took the focus away must not open it again.
    bool JustClosedByFocus() const;

    CDropListBox* m_pList = nullptr;
    bool m_bShown = false;
    QRect m_rcList;
    QElapsedTimer m_ClosedByFocus;
};
