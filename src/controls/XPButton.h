#pragma once
// The bitmap push button whose whole face is a skin image: an on set and an off set, each with a
// normal, a hover and a hover-and-pressed image; SetOn chooses the set. The button draws no text
// (captions are part of the images, so a language switch means SetBitmaps with the other ids) and
// never changes its on state itself: a click arrives as clicked() and the owner calls SetOn.
//
// Image choice: disabled flag -> the set's disabled image; else latched flag -> the set's latched
// image; else hover -> hover image, or pressed image while the left button is down; else normal.
// An id of 0 on that path draws nothing new: the button keeps showing what it showed last. The
// button takes the size of the image it shows.
//
// Reports: CtrlHover (sent) once per arrival of the mouse, when hover reports are on;
// ButtonRepeat (posted) every 80 ms while held, when repeat is on, counting 1, 2, 3 ...

#include <QAbstractButton>
#include <QPointer>
#include <QTimer>

#include "controls/FontStatic.h"

class CXPButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kRepeatTimerId = 7;
    static constexpr int kRepeatPeriodMs = 80;

    explicit CXPButton(int controlId, QWidget* parent = nullptr);
    int ControlId() const { return m_nControlId; }

    void SetBitmaps(unsigned onNormal, unsigned onHover, unsigned onPressed, unsigned offNormal, unsigned offHover,
                    unsigned offPressed);
    // Paints at once, also when the value does not change.
    void SetOn(bool on);
    bool IsOn() const { return m_bOn; }
    void EnableHoverReport(bool enable) { m_bHoverReport = enable; }

    void SetDisabledBitmaps(unsigned on, unsigned off);
    // Shows the disabled image and disables the window (or enables both again).
    void SetDisabled(bool disabled);
    void SetLatchedBitmaps(unsigned on, unsigned off);
    void SetLatched(bool latched);
    bool IsLatched() const { return m_bLatched; }
    bool IsHovered() const { return m_bHover; }
    void SetHandCursor(bool use);
    void EnableHoverSound(bool on) { m_bHoverSound = on; }
    // An empty name beeps; the program has no wave of its own, so a named sound plays nothing.
    void SetSound(bool armed, const QString& name);
    void EnableRepeat(bool on) { m_bRepeat = on; }
    int GetRepeatCount() const { return m_nRepeatCount; }
    // A label over the button, repainted after the button paints while the button has a text.
    void SetLinkedLabel(CFontStatic* label) { m_pLinkedLabel = label; }

    // The id the present state asks for (0: none), and the one a paint draws.
    unsigned WantedImageId() const;
    unsigned ShownImageId() const { return m_nShown; }
    QTimer& RepeatTimer() { return m_RepeatTimer; }
    void OnTimer(int timerId);

signals:
    // WM_CTRL_HOVER, sent (direct connection) with the mouse key flags of the move and the control id.
    void CtrlHover(unsigned keyFlags, int controlId);
    // WM_BUTTON_REPEAT, posted: emitted from the event loop after the timer tick, in tick order.
    void ButtonRepeat(int controlId, int count);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ShowState();
    void PlayHoverSound();

    int m_nControlId;
    unsigned m_Images[2][3] = {};  // [on][normal, hover, pressed]
    unsigned m_nDisabled[2] = {};  // [on]
    unsigned m_nLatched[2] = {};  // [on]
    unsigned m_nShown = 0;
    bool m_bOn = true;
    bool m_bLatched = false;
    bool m_bDisabled = false;
    bool m_bHover = false;
    bool m_bPressed = false;
    bool m_bHoverReport = false;
    QPoint m_LastReport{-1, -1};
    bool m_bHoverSound = false;
    bool m_bSoundArmed = false;
    QString m_strSound;
    bool m_bRepeat = false;
    int m_nRepeatCount = 0;
    QTimer m_RepeatTimer;
    QPointer<CFontStatic> m_pLinkedLabel;
};
