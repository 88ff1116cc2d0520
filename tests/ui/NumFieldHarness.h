#pragma once
// A small page holding the numeric field set-ups of the pages, for driving them with Qt Test
// events. It records every report in arrival order and acts as a page: Tab and Enter from a field
// move the focus along its ring (Tab as Right, Enter down the ring), Escape takes the focus.

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/SpinBtn.h"
#include "controls/VirtualKeys.h"
#include "controls/rules/NumSpinSteps.h"
#include "platform/Messages.h"
#include "res/UiResources.h"

struct FieldSetup {
    const char* name;
    int editId;
    int spinId;
    NumEditMode mode;
    int min, max;
    double step, offset;
    int textLimit;
    int stepMode;  // -1: the one the range copies from the field
    int value;  // what the page puts in first
    bool overlay;  // the delay fields' step overlay
    bool visibleSpin;  // the dynamics dialog's spins
};

// The pages' set-ups; rows differ only by numbers.
inline const FieldSetup kFieldSetups[] = {
    {"delay ms", 6000, 6020, NEM_DELAY_MS, 0, 259, 0, 0, 10, kSpinStepDelay, 48, true, false},
    {"delay cm", 6001, 6021, NEM_DELAY_CM, 0, 259, 0, 0, 10, kSpinStepDelay, 48, true, false},
    {"delay inch", 6002, 6022, NEM_DELAY_INCH, 0, 259, 0, 0, 10, kSpinStepDelay, 48, true, false},
    {"band frequency", 5200, 5240, NEM_INTEGER, 20, 20000, 0, 0, 5, -1, 1000, false, false},
    {"band Q", 4500, 4540, NEM_Q, 0, 295, 0, 0, 5, -1, 140, false, false},
    {"band gain", 5000, 5040, NEM_DB, 80, 320, 0.1, 20, 5, -1, 200, false, false},
    {"crossover frequency", 1004, 1351, NEM_HZ, 20, 20000, 0, 0, 7, -1, 80, false, false},
    {"master volume", 2572, 2573, NEM_DB_OFF_AT_MIN, 0, 66, 1, 60, 6, -1, 0, false, false},
    {"level", 4002, 4003, NEM_DB_OFF_AT_ZERO, 0, 600, 0.1, 60, 6, -1, 1, false, false},
    {"limiter level", 5620, 5650, NEM_DBU, 0, 420, 0.1, 30, 7, -1, 0, false, false},
    {"compressor ratio", 9510, 9550, NEM_RATIO, 1, 191, 0, 0, 8, -1, 11, false, true},
};

class NumFieldHarness : public QWidget, public MessageTarget {
public:
    static constexpr int kRowHeight = 26;
    static constexpr int kFieldX = 180;

    NumFieldHarness()
    {
        setFont(g_FontArial14);
        int y = 8;
        for (const FieldSetup& s : kFieldSetups) {
            auto* label = new QLabel(QString::fromUtf8(s.name), this);
            label->setGeometry(10, y, 160, 20);
            label->setStyleSheet(QStringLiteral("color: #AEB6C2"));
            auto* edit = new CNumEdit(s.editId, this);
            auto* spin = new CNumSpin(s.spinId, this);
            edit->setGeometry(kFieldX, y + 1, s.overlay ? 66 : 80, 18);
            edit->setFont(g_FontArial14);
            edit->SetMode(s.mode);
            edit->SetStep(s.step);
            edit->SetOffset(s.offset);
            spin->SetBuddy(edit);
            spin->SetRange32(s.min, s.max);
            if (s.stepMode >= 0) spin->SetStepMode(s.stepMode);
            edit->LimitText(s.textLimit);
            if (s.overlay) {
                edit->CreateStepButton(5980 + s.editId - 6000);
                edit->StepButton()->SetBitmaps(800, 801, 802, 803);
                edit->BindStepButton(s.spinId, spin);
            }
            if (s.visibleSpin) {
                spin->PlaceBesideBuddy();
                spin->show();
            }
            spin->SetPos(s.value);
            m_Connections.push_back(QObject::connect(edit, &CNumEdit::Command, [this](int id) { Log("command", id); }));
            m_Connections.push_back(QObject::connect(spin, &CNumSpin::Command, [this](int id) { Log("command", id); }));
            m_Edits[s.editId] = edit;
            m_Spins[s.editId] = spin;
            m_Ring.push_back(edit);
            y += kRowHeight;
        }
        setFixedSize(300, y + 6);
    }
    // A field commits when it loses the focus as the window goes; by then nothing of the harness
    // but its QWidget part is left to log it. Only the harness's own connections go: the children
    // keep Qt's, which tell the style sheet caches when they are destroyed.
    ~NumFieldHarness() override
    {
        for (const QMetaObject::Connection& c : m_Connections) QObject::disconnect(c);
    }

    CNumEdit* Edit(int id) const { return m_Edits.at(id); }
    CNumSpin* SpinOf(int editId) const { return m_Spins.at(editId); }

    // The reports so far, posted ones included, and forgets them.
    std::vector<std::string> TakeReports()
    {
        for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
        std::vector<std::string> out;
        out.swap(m_Reports);
        return out;
    }

    intptr_t OnMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override
    {
        const int id = static_cast<int>(wParam);
        switch (message) {
        case WM_EDIT_NAVIGATE:
            Log("navigate", id, static_cast<int>(lParam));
            if (lParam == VK_RIGHT) Move(id, +1);
            if (lParam == VK_LEFT) Move(id, -1);
            break;
        case WM_EDIT_ENTER:
            Log("enter", id);
            Move(id, +1);
            break;
        case WM_DELAY_SPIN_STEP: Log("delay-step", id, static_cast<int>(lParam)); break;
        default: break;
        }
        return 0;
    }

protected:
    // The page's own key handling: what the fields hand on.
    void keyPressEvent(QKeyEvent* event) override
    {
        auto* field = qobject_cast<CNumEdit*>(QApplication::focusWidget());
        if (field && event->key() == Qt::Key_Tab)
            PostMessage(Port(), WM_EDIT_NAVIGATE, static_cast<uintptr_t>(field->ControlId()), VK_RIGHT);
        else if (field && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
            PostMessage(Port(), WM_EDIT_ENTER, static_cast<uintptr_t>(field->ControlId()), 0);
        else if (event->key() == Qt::Key_Escape)
            setFocus();
        else
            return QWidget::keyPressEvent(event);
        event->accept();
    }
    bool focusNextPrevChild(bool) override { return false; }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), SkinColour::kPage);
    }

private:
    void Log(const char* what, int id, std::optional<int> extra = std::nullopt)
    {
        std::string line = std::string(what) + " " + std::to_string(id);
        if (extra) line += " " + std::to_string(*extra);
        m_Reports.push_back(line);
    }
    void Move(int fromId, int direction)
    {
        const int n = static_cast<int>(m_Ring.size());
        for (int k = 0; k < n; ++k) {
            if (m_Ring[k]->ControlId() != fromId) continue;
            for (int step = 1; step < n; ++step) {
                CNumEdit* next = m_Ring[((k + direction * step) % n + n) % n];
                if (next->IsShown()) {
                    next->setFocus(Qt::TabFocusReason);
                    return;
                }
            }
        }
    }

    std::map<int, CNumEdit*> m_Edits;
    std::map<int, CNumSpin*> m_Spins;
    std::vector<CNumEdit*> m_Ring;
    std::vector<std::string> m_Reports;
    std::vector<QMetaObject::Connection> m_Connections;
};
