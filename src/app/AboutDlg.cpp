/*
 * Builds a small fixed-size box from a layout table, with a version text and an OK button that
 * accepts the dialog. The constructor places the controls and then calls OnInitDialog itself to
 * fill in the texts; painting covers the box with the dialog brush.
 */
#include "app/AboutDlg.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "model/ProgramResources.h"
#include "res/ControlLayout.h"
#include "res/UiResources.h"

namespace {

constexpr QSize kDialogSize{300, 100};

const ControlPlace kLayout[] = {
    {CAboutDlg::IDC_VERSION, {20, 24, 180, 18}},
    {CAboutDlg::IDC_OK, {210, 20, 75, 24}},
};

// The Chinese caption is the one the box has always had.
constexpr TextPair kCaption{"About", "帮助"};
constexpr TextPair kOk{"OK", "确定"};

}  // namespace

QRect CAboutDlg::ControlRect(int id)
{
    return FindControlRect(kLayout, id);
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent), m_pVersion(new QLabel(this)), m_pOk(new QPushButton(this))
{
    setFixedSize(kDialogSize);
    m_pVersion->setGeometry(ControlRect(IDC_VERSION));
    m_pOk->setGeometry(ControlRect(IDC_OK));
    m_pOk->setDefault(true);
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
    // Called last, since it writes to both controls and no framework call runs it.
    OnInitDialog();
}

void CAboutDlg::OnInitDialog()
{
    setWindowTitle(QString::fromUtf8(kCaption.Text()));
    m_pVersion->setText(QString::fromLatin1(kVersionText));
    m_pOk->setText(QString::fromUtf8(kOk.Text()));
}

void CAboutDlg::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), g_DialogBrush);
}
