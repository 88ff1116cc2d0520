/*
 * Builds and runs the program's message box and maps each way of closing it to an answer. The free
 * functions lead down to RunMessageBox, which makes a CMessageBox and calls DoModal; that fills
 * the controls in OnInitDialog and then waits in the presenter or in Qt's modal loop. Buttons,
 * keys, the close box and the timer all end in Finish, which stores the answer that DoModal
 * returns. The low four bits of the type choose the buttons and answers, and the code chooses the
 * caption and the closing time.
 */
#include "ui/MessageBox.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QThread>

#include "model/ProgramResources.h"
#include "res/ControlLayout.h"
#include "res/DialogStyle.h"

namespace {

// Not owned: a presenter must stay alive until another one or nullptr is set, since DoModal calls
// through this pointer.
IMessageBoxPresenter* g_pPresenter = nullptr;

// Box layout, in pixels.
constexpr int kBoxWidth = 276;
constexpr int kBoxHeight = 128;
constexpr int kTextId = -1;  // the text has no id of its own
// The two buttons stand centred as a pair: OK starts at 56, and Cancel ends at 144 + 76 = 220,
// which leaves 56 of the 276 pixels on the right.
const ControlPlace kLayout[] = {
    {kTextId, {0, 18, kBoxWidth, 56}},
    {IDOK, {56, 86, 76, 26}},
    {IDCANCEL, {144, 86, 76, 26}},
};

const TextPair kTextQuit{"Quit", "退出"};

}  // namespace

CMessageBox::CMessageBox(const QString& text, int type, const QString& caption, int code)
    : QDialog(nullptr), m_strMessage(text), m_nType(type), m_nCode(code), m_strCaption(caption)
{
    BuildControls();
}

CMessageBox::CMessageBox(QWidget* parent) : QDialog(parent)
{
    BuildControls();
}

// Only stores the values. They reach the controls in OnInitDialog, so this must come before
// DoModal.
void CMessageBox::SetMessage(const QString& text, int type, const QString&, int code)
{
    m_strMessage = text;
    m_nType = type;
    m_strCaption = QString::fromUtf8(g_AppTitle);
    m_nCode = code;
}

// Both constructors make both buttons, whatever the type; ArrangeButtons hides the one not needed
// later. The captions given here remain for types that SetButtonTexts leaves alone.
void CMessageBox::BuildControls()
{
    SetUpDialog(*this, {kBoxWidth, kBoxHeight});
    const QFont font = DialogFont();
    m_pOk = new QPushButton(QStringLiteral("OK"), this);
    m_pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_pText = new QLabel(this);
    PlaceControl(m_pOk, kLayout, IDOK);
    PlaceControl(m_pCancel, kLayout, IDCANCEL);
    PlaceControl(m_pText, kLayout, kTextId);
    for (QWidget* w : {static_cast<QWidget*>(m_pOk), static_cast<QWidget*>(m_pCancel), static_cast<QWidget*>(m_pText)})
        w->setFont(font);
    m_pText->setWordWrap(true);
    m_pOk->setDefault(true);
    connect(m_pOk, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_pCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    m_Timer.setSingleShot(true);
    connect(&m_Timer, &QTimer::timeout, this, [this] { OnTimer(kMessageBoxTimerId); });
}

void CMessageBox::OnInitDialog()
{
    m_pText->setAlignment(Qt::AlignCenter);
    m_pText->setText(m_strMessage);
    QString caption = m_strCaption;
    // The timed codes take the caption in the program's current language, while the Cn and En
    // codes fix it. Any other code keeps the stored caption.
    switch (m_nCode) {
    case kCodePromptTimed: caption = QString::fromUtf8(Tr(g_CaptionPromptEn, g_CaptionPromptCn)); break;
    case kCodeWarningTimed: caption = QString::fromUtf8(Tr(g_CaptionWarningEn, g_CaptionWarningCn)); break;
    case kCodePromptCn: caption = QString::fromUtf8(g_CaptionPromptCn); break;
    case kCodePromptEn: caption = QString::fromUtf8(g_CaptionPromptEn); break;
    case kCodeWarningCn: caption = QString::fromUtf8(g_CaptionWarningCn); break;
    case kCodeWarningEn: caption = QString::fromUtf8(g_CaptionWarningEn); break;
    default: break;
    }
    setWindowTitle(caption);
    // A negative code read as an unsigned period lies beyond any timer's reach: no auto-close.
    if (m_nCode > 0) {
        // The code itself is the time in milliseconds: 2000 closes the box after two seconds. With
        // code 0 the timer is not started.
        m_Timer.setInterval(m_nCode);
        m_Timer.start();
    }
    SetButtonTexts();
    ArrangeButtons();
}

void CMessageBox::SetButtonTexts()
{
    // A type with any of bits 4 to 7 set keeps the captions from BuildControls. ArrangeButtons and
    // the two answer methods make the same test, so captions, buttons and answers stay in step.
    if (m_nType & 0xF0) return;
    switch (m_nType & 0x0F) {
    case MB_OK: m_pOk->setText(TextOf(g_TextOk)); break;
    case MB_OKCANCEL:
        m_pOk->setText(TextOf(g_TextOk));
        m_pCancel->setText(TextOf(g_TextCancel));
        break;
    case MB_YESNO:
        m_pOk->setText(TextOf(g_TextYes));
        m_pCancel->setText(TextOf(g_TextNo));
        break;
    case MB_CANCELTRYCONTINUE: m_pCancel->setText(TextOf(kTextQuit)); break;
    default: break;
    }
}

void CMessageBox::ArrangeButtons()
{
    if (m_nType & 0xF0) return;
    // Only x changes: a 76-pixel button in a 276-pixel box moves to (276 - 76) / 2 = 100.
    auto centre = [this](QPushButton* b) { b->move((width() - b->width()) / 2, b->y()); };
    switch (m_nType & 0x0F) {
    case MB_OK:
        m_pCancel->hide();
        centre(m_pOk);
        break;
    case MB_CANCELTRYCONTINUE:
        m_pOk->hide();
        centre(m_pCancel);
        break;
    default: break;
    }
}

int CMessageBox::OkAnswer() const
{
    // The test covers the whole choice: 0x24 gives -1, not 4, so it matches no case and takes the
    // default answer.
    switch (m_nType & 0xF0 ? -1 : m_nType & 0x0F) {
    case MB_YESNO: return IDYES;
    // Enter on a box whose only button is Quit means Quit.
    case MB_CANCELTRYCONTINUE: return IDCANCEL;
    default: return IDOK;
    }
}

int CMessageBox::CancelAnswer() const
{
    switch (m_nType & 0xF0 ? -1 : m_nType & 0x0F) {
    // With OK as the only button, Escape, the close box and the timer also answer IDOK.
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    default: return IDCANCEL;
    }
}

void CMessageBox::Finish(int answer, int dialogCode)
{
    // The answer is stored before done() ends the modal loop, after which DoModal reads it.
    // Stopping the timer keeps a late timeout from replacing the answer.
    m_nResult = answer;
    m_Timer.stop();
    done(dialogCode);
}

void CMessageBox::OnOK()
{
    Finish(OkAnswer(), QDialog::Accepted);
}

void CMessageBox::OnCancel()
{
    Finish(CancelAnswer(), QDialog::Rejected);
}

void CMessageBox::OnTimer(int timerId)
{
    // The answer of Cancel; the dialog itself ends the OK way.
    if (timerId == kMessageBoxTimerId) Finish(CancelAnswer(), QDialog::Accepted);
}

void CMessageBox::keyPressEvent(QKeyEvent* event)
{
    // Enter is handled here because QDialog would click the default button only while it is
    // visible, and OK is hidden on a Quit box.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: OnOK(); break;
    case Qt::Key_Escape: OnCancel(); break;
    default: QDialog::keyPressEvent(event); break;
    }
}

// If a presenter returns without closing the box, the result is what m_nResult held before, 0 for
// a new box.
int CMessageBox::DoModal()
{
    OnInitDialog();
    if (g_pPresenter)
        g_pPresenter->Present(*this);
    else
        exec();
    return m_nResult;
}

void SetMessageBoxPresenter(IMessageBoxPresenter* presenter)
{
    g_pPresenter = presenter;
}

int RunMessageBox(const QString& text, int type, const QString& caption, int code)
{
    // A box is a window: a worker that wants one posts its message to the view instead.
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
        qWarning("message box asked for off the user-interface thread; not shown: %s", qPrintable(text));
        return 0;
    }
    CMessageBox box(text, type, caption, code);
    // The box has no parent, so it is made modal to the whole application to block every other
    // window.
    box.setWindowModality(Qt::ApplicationModal);
    return box.DoModal();
}

int DoMessageBox(const QString& text, int type, int helpId)
{
    // helpId is passed on as the box's code, so it picks the caption and may start the timer.
    return RunMessageBox(text, type, QString::fromUtf8(g_AppTitle), helpId);
}

int AfxMessageBox(const QString& text, int type, int helpId)
{
    return DoMessageBox(text, type, helpId);
}

int ShowMessageBox(QWidget*, const QString& text, const QString&, int type, int, int code)
{
    return AfxMessageBox(text, type, code);
}
