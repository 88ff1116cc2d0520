/*
 * Shows one message centred above a default button that accepts the dialog. The constructor builds
 * and places the controls but leaves the message and the button label unset; OnInitDialog fills
 * both, so it has to run after SetMessage.
 */
#include "app/WarnDlg.h"

#include <QPainter>
#include <QPushButton>

#include "controls/StaticStyle.h"
#include "controls/TransparentStatic.h"
#include "model/ProgramResources.h"
#include "res/ControlLayout.h"
#include "res/Fonts.h"
#include "res/UiResources.h"

namespace {

constexpr QSize kDialogSize{245, 102};

// The text ends at y = 62 (4 + 58), five pixels above the button's top at 67.
const ControlPlace kLayout[] = {
    {CWarnDlg::IDC_OK, {85, 67, 75, 24}},
    {CWarnDlg::IDC_TEXT, {6, 4, 234, 58}},
};

constexpr TextPair kQuit{"Quit", "退出"};

}  // namespace

QRect CWarnDlg::ControlRect(int id)
{
    return FindControlRect(kLayout, id);
}

CWarnDlg::CWarnDlg(QWidget* parent)
    : QDialog(parent),
      m_pOk(new QPushButton(this)),
      m_pText(new CTransparentStatic(IDC_TEXT, this, SS_CENTER | SS_CENTERIMAGE))
{
    setFixedSize(kDialogSize);
    // The message only: the button keeps the program's font, as it always showed.
    m_pText->setFont(MakeFont(QStringLiteral("Arial"), -11));
    setWindowTitle(QString::fromLatin1(kCaption));
    m_pOk->setGeometry(ControlRect(IDC_OK));
    m_pText->setGeometry(ControlRect(IDC_TEXT));
    m_pOk->setDefault(true);
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
}

// Copies the stored message into the label; a later SetMessage changes only m_strMessage until
// this runs again.
void CWarnDlg::OnInitDialog()
{
    m_pText->SetText(m_strMessage);
    m_pOk->setText(QString::fromUtf8(kQuit.Text()));
}

void CWarnDlg::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), g_DialogBrush);
}
