#pragma once
// The PNG push and check button: one image with alpha per state, drawn over whatever the parent
// shows behind the button at that moment. States: normal, hover, pressed (pressed counts only
// while hovering), each unchecked and checked, and disabled unchecked and checked. A second,
// Chinese set of the six enabled states is used while g_bChinese is set, when it was given.
//
// A state without its image shows the image of the nearest state before it in the order normal,
// hover, pressed, checked normal, checked hover, checked pressed (so a button without checked
// images shows its pressed image while checked); disabled without disabled images shows the
// normal (or checked normal) image. The button takes the size of its normal image.
//
// Hover comes when the mouse has rested on the button for the hover time (1 ms), not on the
// first move. Clicks arrive as clicked(); the check state changes only through SetCheck.

#include <QAbstractButton>
#include <QPointer>
#include <QTimer>

#include "controls/PngResourceBitmap.h"

class CBtnPng : public QAbstractButton {
    Q_OBJECT
public:
    // The composed states, in the order in which a missing image falls back.
    enum State {
        StateNormal,
        StateHover,
        StatePressed,
        StateCheckedNormal,
        StateCheckedHover,
        StateCheckedPressed,
        StateDisabled,
        StateDisabledChecked,
        kStateCount
    };

    explicit CBtnPng(int controlId, QWidget* parent = nullptr);
    int ControlId() const { return m_nControlId; }

    // Image ids of the skins; 0 or an id without an image leaves that state without one.
    // Sizes the button to the normal image and brings it to the top of its siblings.
    void SetPngImages(int normal, int hover, int pressed);
    void SetCheckedPngImages(int normal, int hover, int pressed);
    void SetChinesePngImages(int normal, int hover, int pressed, int checkedNormal, int checkedHover,
                             int checkedPressed);
    void SetDisabledPngImages(int unchecked, int checked);  // sizes the button to the first
    // Rotation in quarter turns and mirroring applied to every image.
    void SetRotateFlip(int quarterTurns, bool flipX);

    // Unchanged: nothing happens. Otherwise the hover state goes to the linked buttons.
    void SetCheck(bool checked);
    bool GetCheck() const { return m_bChecked; }
    void SetChannelTag(int tag) { m_nChannelTag = tag; }
    int GetChannelTag() const { return m_nChannelTag; }  // -1 until set
    // Buttons that light up with this one while it is not checked; null for none.
    void SetLinkedButtons(CBtnPng* first, CBtnPng* second);
    void EnableHoverReport(bool enable) { m_bHoverReport = enable; }
    void Redraw() { update(); }
    // Hiding forgets the linked buttons and clears the hover and pressed look.
    void setVisible(bool visible) override;

    void SetHoverTime(int ms) { m_HoverTimer.setInterval(ms); }
    bool IsHover() const { return m_bHover; }
    bool HasChineseSet() const { return m_bChineseSet; }
    // The state a paint would show now, and the image it draws (null: only the parent shows).
    State CurrentState() const;
    const QImage& CurrentImage() const;

signals:
    // WM_CTRL_HOVER, sent (direct connection) with the mouse key flags of the move and the control id.
    void CtrlHover(unsigned keyFlags, int controlId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Load(CPngResourceBitmap* images, std::initializer_list<int> ids);
    void SizeTo(const CPngResourceBitmap& image);
    void OnMouseHover();
    void SetHover(bool hover);
    void PassHover(bool hover);
    const QImage& ImageOf(const CPngResourceBitmap* set, int state) const;

    int m_nControlId;
    CPngResourceBitmap m_Images[kStateCount];
    CPngResourceBitmap m_Chinese[StateDisabled];
    bool m_bChineseSet = false;
    bool m_bHover = false;
    bool m_bPressed = false;
    bool m_bChecked = false;
    int m_nQuarterTurns = 0;
    bool m_bFlipX = false;
    bool m_bHoverReport = false;
    QPoint m_LastHoverPoint{-1, -1};
    int m_nChannelTag = -1;
    QPointer<CBtnPng> m_pLinked[2];
    QTimer m_HoverTimer;
};
