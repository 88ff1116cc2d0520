#pragma once
// The up-down control paired with every CNumEdit. It holds no value of its own: each step reads
// the field's current value (typed text included), steps it by the spin's stepping mode and writes
// it back (controls/rules/NumSpinSteps.h). Pages read a field through GetPos and set it through
// SetPos.
//
// The Up and Down keys inside the field step it (every spin has the arrow-key style). The spins of
// the pages stay hidden, as a spin starts; the dynamics dialog shows its spins beside their fields
// (PlaceBesideBuddy) and they step with the mouse too: a press steps at once and repeats while held,
// and the parent hears of a held spin at most once per hold period (400 ms) and once more on the
// release, and nothing when the value did not change.
//
// Stepping mode: SetRange32 copies the field's mode at that moment, so the field's mode comes first
// (SetUpBuddy keeps that order). 40 steps ratios, 4, 8 and 9 step along the frequency grid, 2 steps
// delays by the unit the field shows (0 ms, 1 cm, 2 inch), and anything else steps by one. The
// delay spins, whose field changes its mode with the unit, set theirs with SetStepMode(2).
//
// Reports: Command(id), a direct signal (the sent WM_COMMAND), after each step of a key, of the
// step overlay (Step) and of a mouse release or hold period that changed the value; a key step at
// an end of the range reports too. After the Command of a delay step, WM_DELAY_SPIN_STEP(id, delta)
// is posted to the parent when the parent is a MessageTarget, so that linked delays follow.
// A disabled field (CNumEdit::SetEnabled(false)) makes its spin inert.

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "controls/rules/NumEditModes.h"

class CNumEdit;

enum NumSpinMessage : unsigned {
    WM_DELAY_SPIN_STEP = 0x84C,  // wParam spin id, lParam step delta (+1 or -1)
};

class CNumSpin : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 16;
    static constexpr int kHoldPeriodMs = 400;
    static constexpr int kRepeatDelayMs = 500;
    static constexpr int kRepeatPeriodMs = 50;

    explicit CNumSpin(int controlId, QWidget* parent = nullptr);
    int ControlId() const { return m_nControlId; }

    virtual void SetBuddy(CNumEdit* edit);
    virtual CNumEdit* GetBuddy() const { return m_pBuddy; }
    virtual void GetRange32(int& lower, int& upper) const;
    // Sets the field's range (its value goes to lower) and copies its mode as the stepping mode.
    virtual void SetRange32(int lower, int upper);
    // The pages' set-up of a pair: binds the field, gives it its mode, then the range, so that the
    // spin steps by that mode; the field shows its lowest value.
    void SetUpBuddy(CNumEdit* edit, NumEditMode mode, int lower, int upper);
    // The field's value, pending typed text read first.
    virtual int GetPos();
    // A value outside the range is clamped (logged once per spin, never asked about); the field
    // shows it. No report.
    virtual void SetPos(int value);
    virtual bool IsBuddyModified() const;

    void SetStepMode(int mode) { m_nStepMode = mode; }
    int GetStepMode() const { return m_nStepMode; }
    NumEditMode GetBuddyMode() const;
    // The channel or delay position a page attaches; -1 none.
    void SetChannelTag(int tag) { m_nChannelTag = tag; }
    int GetChannelTag() const { return m_nChannelTag; }

    // One step of the arrows or the Up and Down keys.
    void OnDeltaPos(int delta);
    // One step of the step overlay: plain ±1, or the shown centimetre or inch of a delay; it reports
    // even when the value stays.
    void Step(int delta);
    // The delay field's commit rule, as the field's own focus loss would run it.
    int ReadBuddyDelay();

    // Beside the right edge of the field, as high as the field (both must share a parent).
    void PlaceBesideBuddy();
    // Scaled periods for tests.
    void SetTimings(int holdPeriodMs, int repeatDelayMs, int repeatPeriodMs);
    bool IsPressed() const { return m_bPressed; }

signals:
    void Command(int controlId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Apply(int before, int after, bool setBuddy, bool report, bool announce, int delta);
    void OnHoldTimer();
    void OnRepeatTimer();

    int m_nControlId;
    QPointer<CNumEdit> m_pBuddy;
    int m_nPos = 0;
    int m_nMin = 0;
    int m_nMax = 0;
    int m_nHoldPeriod = kHoldPeriodMs;
    int m_nRepeatDelay = kRepeatDelayMs;
    int m_nRepeatPeriod = kRepeatPeriodMs;
    bool m_bPressed = false;
    bool m_bChanged = false;  // the value changed since the last report
    bool m_bRangeLogged = false;
    int m_nStepMode = 0;
    int m_nChannelTag = -1;
    int m_nPressDelta = 0;  // the half held: +1 up, -1 down
    QTimer m_HoldTimer;
    QTimer m_RepeatTimer;
};
