#pragma once
// The numeric field of every page and dialog: an integer value with a range, shown as text by its
// display mode (controls/rules/NumEditModes.h). It is drawn white and transparent over the page's
// background and light blue while it has the focus (or a slider or curve that owns it says so).
//
// Set-up, in this order: the paired CNumSpin's SetBuddy(&edit), SetMode, then the spin's
// SetRange32(min, max) (the pair owns the range: SetRange32 sets the edit's range and copies its
// mode into the spin's stepping mode, so a mode set later would not step; CNumSpin::SetUpBuddy does
// these three), SetStep, SetOffset, LimitText, setFont. Pages put values in with
// CNumSpin::SetPos (which clamps) and read them with CNumSpin::GetPos; both ends of the pair report
// with Command(their own id) and pages map both ids to one handler.
//
// Reports, all on the user-interface thread:
// - Command(id), a direct signal (the sent WM_COMMAND): when a typed value is committed, and when
//   the user presses the mouse on the enabled field, before it takes the focus (pages select the
//   band or channel of the field with it).
// - WM_EDIT_NAVIGATE(id, virtual key), posted to the parent when the parent is a MessageTarget:
//   after every key press in the field without Ctrl or Shift, once the field has handled the key
//   (Left and Right move the caret first; Up and Down step the field through its spin, whose
//   report comes first).
// - Enter, Tab and Escape are handed to the parent window as unaccepted key events (after the
//   navigate post): the page acts on them in its keyPressEvent and moves the focus along its own
//   ring. Tab never moves Qt's focus from inside a field; a page also returns false from
//   focusNextPrevChild, and takes no click focus itself, so that a click reaches the field first.
//
// Order when the user clicks from field A (typed into) to field B: Command(B) for the click,
// then A's commit Command(A) as B takes the focus, then B shows the focus (selected text, highlight).
// A page that moves the focus on a key sees A's commit when it gives B the focus.
//
// Commit: when the field loses the focus, the mode's commit rule reads the text (only typed
// text, except the frequency modes, which re-read their text silently); a taken value rewrites the
// text and reports Command(id). The typed-text flag stays set until GetValue reads the value, so
// each further focus loss commits and reports again until the page's handler has read it. Typed
// text without a number (letters, blanks, nothing) is no value: the field shows its value again,
// forgets the typing and reports nothing, so nothing is sent.
//
// Typing: only ASCII characters; LimitText stops typing beyond the limit, but text that the program
// shows is never cut ("-59.9dB" in a 6-character level field).

#include <QLineEdit>
#include <QPointer>

#include <string>

#include "controls/rules/NumEditModes.h"

class CNumSpin;
class CSpinBtn;

// Posted to the parent (the page or strip that holds the field).
enum NumEditMessage : unsigned {
    WM_EDIT_NAVIGATE = 0x6BC,  // wParam control id, lParam virtual key (controls/VirtualKeys.h)
    WM_EDIT_ENTER = 0x6BD,  // wParam control id, lParam 0; posted by the pages' own key handling
};

class CNumEdit : public QLineEdit {
    Q_OBJECT
public:
    // ShowWindow commands.
    static constexpr int SW_HIDE = 0;
    static constexpr int SW_SHOW = 5;
    static const QColor kHighlight;  // RGB(137, 172, 209)

    explicit CNumEdit(int controlId, QWidget* parent = nullptr);
    int ControlId() const { return m_nControlId; }

    // The unit text matters only by being set in the delay modes, whose unit words follow the
    // language. Refreshes the text.
    void SetMode(NumEditMode mode, const std::string& unit = std::string());
    NumEditMode GetMode() const { return m_Field.mode; }
    // Puts the value at min; the text stays until the next refresh.
    void SetRange(int min, int max);
    int GetMin() const { return m_Field.min; }
    int GetMax() const { return m_Field.max; }
    void SetStep(double step) { m_Field.step = step; }
    void SetOffset(double offset) { m_Field.offset = offset; }
    // Air temperature in °C plus 50 (75 = 25 °C), for the distance modes. Refreshes.
    void SetTemperature(int code);
    // A value outside the range is ignored; a value inside is shown.
    void SetValue(int value);
    // Pending typed text is read first by the mode's pending-text rule; clears the typed-text flag.
    int GetValue();
    bool IsModified() const { return m_bModified; }
    void SetModified(bool modified) { m_bModified = modified; }
    // Characters the user may type; 0: no limit.
    void LimitText(int characters) { m_nTextLimit = characters; }

    // Shows the value by the display rule, also on the step overlay.
    virtual bool RefreshText();
    // After a language switch: the delay modes are shown again, an OFF text takes the new language.
    void RelabelOff();

    // Hide (SW_HIDE) or show (SW_SHOW); returns whether the field was shown as last requested.
    virtual bool ShowWindow(int command);
    bool IsShown() const { return m_bShown; }
    // False greys the text, refuses typing and stops the spin; the field still takes clicks but never
    // keeps the focused look.
    virtual void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_bEnabled; }
    // Read-only shows the step overlay over the field (when one was created); editable hides it.
    virtual void SetReadOnly(bool readOnly);

    // The focused look, for the slider or limiter curve that owns the field while it has the focus.
    void SetHighlight(bool highlight);
    bool IsHighlighted() const { return m_bHighlight; }
    QColor ShownTextColor() const;

    // value + delta within the range, shown and reported.
    void StepBy(int delta);
    // The commit rule of the delay modes (with its rewrite and report); other modes change nothing.
    int ReadDelayText();

    // The step overlay of the delay fields: created hidden over the field, then bound to the spin
    // whose value its ends step. Its images are set on StepButton().
    void CreateStepButton(int id);
    void BindStepButton(int spinId, CNumSpin* spin);
    CSpinBtn* StepButton() const { return m_pStepButton; }

    CNumSpin* Spin() const;

signals:
    void Command(int controlId);
    // The slider that follows the field's focus connects its SetFocusState here.
    void FocusStateChanged(bool hasFocus);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class CNumSpin;
    friend class CSpinBtn;
    class TypingFilter;
    void SetWindowText(const QString& text);
    // The click report and the focus; the overlay forwards its presses here.
    void OnClick();
    void OnKillFocus();
    void Commit();
    void ApplyLook();
    bool InStyledWindow() const;

    int m_nControlId;
    NumField m_Field;
    bool m_bModified = false;  // the user typed since the value was last read
    bool m_bHighlight = false;
    bool m_bShown = true;
    bool m_bEnabled = true;
    bool m_bSetting = false;  // the program is putting text in
    bool m_bFocusPress = false;  // the press that gave the focus places no caret and drags nothing
    int m_nTextLimit = 0;
    QString m_strBefore;  // the text before the edit under way
    QPointer<CNumSpin> m_pSpin;
    CSpinBtn* m_pStepButton = nullptr;
};
