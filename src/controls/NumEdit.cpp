#include "controls/NumEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QValidator>

#include <algorithm>

#include "controls/NumSpin.h"
#include "controls/PostToParent.h"
#include "controls/SpinBtn.h"
#include "controls/VirtualKeys.h"
#include "model/TextPair.h"

const QColor CNumEdit::kHighlight{137, 172, 209};

namespace {

const QColor kEnabledText{255, 255, 255};
const QColor kDisabledText{200, 200, 200};
const QColor kHighlightedText{0, 0, 0};

// Characters the user may not type: anything beyond printable ASCII (no Chinese input).
int UntypableCount(const QString& text)
{
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() > 0x7E; }));
}

}  // namespace

// Every change the user makes passes here; the program's own text is never refused or cut.
class CNumEdit::TypingFilter : public QValidator {
public:
    explicit TypingFilter(CNumEdit& edit) : QValidator(&edit), m_Edit(edit) {}
    State validate(QString& text, int&) const override
    {
        if (m_Edit.m_bSetting) return Acceptable;
        const QString& before = m_Edit.m_strBefore;
        if (UntypableCount(text) > UntypableCount(before)) return Invalid;
        const int limit = m_Edit.m_nTextLimit;
        if (limit > 0 && text.size() > limit && text.size() > before.size()) return Invalid;
        return Acceptable;
    }

private:
    CNumEdit& m_Edit;
};

CNumEdit::CNumEdit(int controlId, QWidget* parent) : QLineEdit(parent), m_nControlId(controlId)
{
    setFrame(false);
    setAcceptDrops(false);
    // The field takes the focus itself on a press, after its click report (see OnClick).
    setFocusPolicy(Qt::TabFocus);
    setValidator(new TypingFilter(*this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { m_strBefore = text; });
    connect(this, &QLineEdit::textEdited, this, [this] { m_bModified = true; });
    ApplyLook();
}

void CNumEdit::SetMode(NumEditMode mode, const std::string& unit)
{
    m_Field.mode = mode;
    m_Field.unit = unit;
    RefreshText();
}

void CNumEdit::SetRange(int min, int max)
{
    m_Field.min = min;
    m_Field.max = max;
    m_Field.value = min;
}

void CNumEdit::SetTemperature(int code)
{
    m_Field.temperatureCode = code;
    RefreshText();
}

void CNumEdit::SetValue(int value)
{
    if (value < m_Field.min || value > m_Field.max) return;
    m_Field.value = value;
    RefreshText();
}

int CNumEdit::GetValue()
{
    if (m_bModified) {
        m_Field.value = NumEditPendingValue(m_Field, text().toStdString());
        m_bModified = false;
    }
    return m_Field.value;
}

void CNumEdit::SetWindowText(const QString& text)
{
    m_bSetting = true;
    setText(text);
    m_bSetting = false;
    if (m_pStepButton) m_pStepButton->SetText(text);
    update();
}

bool CNumEdit::RefreshText()
{
    const NumDisplay shown = NumEditDisplay(m_Field, g_bChinese);
    if (shown.hasText) {
        m_Field.value = shown.value;
        SetWindowText(QString::fromStdString(shown.text));
    } else if (m_pStepButton) {
        m_pStepButton->SetText(text());
    }
    return true;
}

void CNumEdit::RelabelOff()
{
    if (const std::optional<std::string> text = NumEditRelabelOff(m_Field, g_bChinese, this->text().toStdString()))
        SetWindowText(QString::fromStdString(*text));
}

bool CNumEdit::ShowWindow(int command)
{
    const bool was = m_bShown;
    if (command == SW_HIDE || command == SW_SHOW) {
        m_bShown = command == SW_SHOW;
        setVisible(m_bShown);
    }
    return was;
}

void CNumEdit::SetEnabled(bool enabled)
{
    if (enabled != m_bEnabled) {
        m_bEnabled = enabled;
        ApplyLook();
    }
    QLineEdit::setReadOnly(!enabled);
}

void CNumEdit::SetReadOnly(bool readOnly)
{
    if (m_pStepButton) m_pStepButton->setVisible(readOnly);
    QLineEdit::setReadOnly(readOnly);
    update();
}

CNumSpin* CNumEdit::Spin() const
{
    return m_pSpin;
}

void CNumEdit::SetHighlight(bool highlight)
{
    if (highlight == m_bHighlight) return;
    m_bHighlight = highlight;
    ApplyLook();
}

QColor CNumEdit::ShownTextColor() const
{
    if (m_bHighlight) return kHighlightedText;
    return m_bEnabled ? kEnabledText : kDisabledText;
}

void CNumEdit::ApplyLook()
{
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Text, ShownTextColor());
    setPalette(p);
    // Without a sheet the palette keeps the field transparent. A window's sheet (a dialog's) would
    // paint its field look over the palette, so there the field takes a sheet of its own too; only
    // there, since Qt keeps style rules for each widget with one.
    if (InStyledWindow())
        setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: %1; }").arg(ShownTextColor().name()));
    update();
}

void CNumEdit::StepBy(int delta)
{
    m_Field.value = static_cast<int>(std::clamp<long long>(static_cast<long long>(m_Field.value) + delta, m_Field.min,
                                                           std::max(m_Field.min, m_Field.max)));
    RefreshText();
    emit Command(m_nControlId);
}

int CNumEdit::ReadDelayText()
{
    const NumEditMode m = m_Field.mode;
    if (m == NEM_DELAY_MS || m == NEM_DELAY_MS_60 || m == NEM_DELAY_CM || m == NEM_DELAY_INCH) Commit();
    return m_Field.value;
}

void CNumEdit::CreateStepButton(int id)
{
    if (m_pStepButton) return;
    m_pStepButton = new CSpinBtn(id, this);
    m_pStepButton->setGeometry(rect());
    m_pStepButton->setFont(font());
    m_pStepButton->SetText(text());
    m_pStepButton->hide();
}

void CNumEdit::BindStepButton(int spinId, CNumSpin* spin)
{
    if (m_pStepButton) m_pStepButton->SetBuddy(spinId, spin);
}

void CNumEdit::Commit()
{
    const NumCommit c = NumEditCommit(m_Field, text().toStdString(), m_bModified);
    switch (c.action) {
    case NumCommitAction::None: return;
    case NumCommitAction::Silent: m_Field.value = c.value; return;
    case NumCommitAction::Rewrite:
        // The typed text is gone: a later focus loss must not take the shown value as typed.
        m_bModified = false;
        RefreshText();
        return;
    case NumCommitAction::RewriteAndReport:
        m_Field.value = c.value;
        RefreshText();
        emit Command(m_nControlId);
        return;
    }
}

void CNumEdit::OnClick()
{
    emit Command(m_nControlId);
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
}

void CNumEdit::OnKillFocus()
{
    Commit();
    if (m_pStepButton) m_pStepButton->SetActive(false);
    SetHighlight(false);
    emit FocusStateChanged(false);
}

bool CNumEdit::InStyledWindow() const
{
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (!w->styleSheet().isEmpty()) return true;
    return false;
}

bool CNumEdit::event(QEvent* event)
{
    // Polished once it sits in its window, which decides whether its look needs a sheet.
    if (event->type() == QEvent::Polish) ApplyLook();
    // Tab belongs to the page's ring, not to Qt's focus chain: the field handles it as any key.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CNumEdit::paintEvent(QPaintEvent* event)
{
    if (m_bHighlight) {
        QPainter p(this);
        p.fillRect(rect(), kHighlight);
    }
    QLineEdit::paintEvent(event);
}

void CNumEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::PopupFocusReason) return;  // back from its context menu: nothing was left
    SetHighlight(true);
    emit FocusStateChanged(true);
    if (isReadOnly()) {
        if (m_pStepButton) m_pStepButton->SetActive(true);
    } else {
        selectAll();
    }
}

void CNumEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A context menu takes no focus from the field.
    if (event->reason() != Qt::PopupFocusReason) OnKillFocus();
}

void CNumEdit::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (isReadOnly() && (mods & Qt::ShiftModifier)) {
        event->accept();
        return;
    }
    const int key = event->key();
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && m_pSpin) {
        m_pSpin->OnDeltaPos(key == Qt::Key_Up ? 1 : -1);
        event->accept();
    } else {
        QLineEdit::keyPressEvent(event);
    }
    if (!(mods & (Qt::ControlModifier | Qt::ShiftModifier)))
        PostToParent(*this, WM_EDIT_NAVIGATE, static_cast<uintptr_t>(m_nControlId), VirtualKeyOf(key));
}

void CNumEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    if (!m_bEnabled) {
        // It takes the click but never looks focused: the focus loss runs once the click is done.
        setFocus(Qt::MouseFocusReason);
        QLineEdit::mousePressEvent(event);
        QMetaObject::invokeMethod(
            this, [this] { OnKillFocus(); }, Qt::QueuedConnection);
        return;
    }
    if (!hasFocus()) {
        m_bFocusPress = true;
        OnClick();
        return;
    }
    emit Command(m_nControlId);
    QLineEdit::mousePressEvent(event);
}

void CNumEdit::mouseMoveEvent(QMouseEvent* event)
{
    if (isReadOnly() || m_bFocusPress) return;
    QLineEdit::mouseMoveEvent(event);
}

void CNumEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_bFocusPress) {
        m_bFocusPress = false;
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CNumEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    if (!isReadOnly()) selectAll();
}
