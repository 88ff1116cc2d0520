/*
 * Shows the progress of a transfer in a small window on top and disables the window it covers
 * until the transfer ends. ShowProgress picks the texts and the window to disable, then the timer
 * watches g_bTransferActive and calls HideProgress after it has cleared. For a factory reset
 * BeginFactoryReset must run before ShowProgress, since the mode it sets decides the texts, the
 * disabled window and how the bar moves.
 */
#include "link/ui/DisplayDlg.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "controls/FontStatic.h"
#include "link/LinkState.h"
#include "model/TextPair.h"

CDisplayDlg* g_pProgressDlg = nullptr;
CGradientProgressCtrl* g_pProgressBar = nullptr;

namespace {

const QColor kBackground(229, 229, 229);
const QColor kLabelBackground(230, 230, 230);
const QColor kLabelNormal(0, 0, 128);
const QColor kLabelBlink(255, 0, 0);
constexpr unsigned kLabelStyle = 33;

QString InLanguage(const char* english, const char* chinese)
{
    return QString::fromUtf8(g_bChinese ? chinese : english);
}

}  // namespace

// The window flags give a title bar without a close button. m_Progress is a member that also has
// this dialog as parent; it is destroyed before the QWidget base and leaves the child list then,
// so it is not deleted twice.
CDisplayDlg::CDisplayDlg(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_pParent(parent),
      m_Progress(kProgressId, this),
      m_pLabel(new CFontStatic(kLabelId, this))
{
    setFixedSize(300, 90);
    m_pLabel->setGeometry(16, 14, 268, 24);
    m_Progress.setGeometry(16, 50, 268, 18);
    m_Timer.setInterval(kTimerPeriodMs);
    connect(&m_Timer, &QTimer::timeout, this, [this] { OnTimer(); });
    OnInitDialog();
}

void CDisplayDlg::OnInitDialog()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    setPalette(pal);
    setAutoFillBackground(true);
    m_pLabel->SetFontStyle(QString(), 18, kLabelNormal, kLabelStyle);
    m_pLabel->SetBkColor(kLabelBackground);
    m_strLabelCn = QStringLiteral("数据正在传输中");
    m_strLabelEn = QStringLiteral("Data transmission");
    m_nOverDialog = 0;
    m_nFactoryMode = 0;
}

void CDisplayDlg::SetOverDialogs(QWidget* advanced, QWidget* program)
{
    m_pAdvancedDlg = advanced;
    m_pProgramDlg = program;
}

void CDisplayDlg::SetLabel(const char* english, const char* chinese)
{
    m_pLabel->SetText(InLanguage(english, chinese));
}

void CDisplayDlg::ShowProgress(int bOverDialog)
{
    m_nOverDialog = bOverDialog;
    // Placed like every dialog: centred over the main window when it is shown.
    if (m_nFactoryMode) {
        SetLabel("Load factory defaults", "正在恢复出厂设置");
        setWindowTitle(InLanguage("Advanced", "高级"));
    } else {
        m_pLabel->SetText(g_bChinese ? m_strLabelCn : m_strLabelEn);
        setWindowTitle(InLanguage("Data transmission", "数据传输"));
    }
    // With bOverDialog set, a factory reset disables the advanced dialog and any other transfer
    // the program dialog; with 0 it is the parent. A null pointer disables nothing.
    if (m_nOverDialog)
        m_pDisabled = m_nFactoryMode ? m_pAdvancedDlg : m_pProgramDlg;
    else
        m_pDisabled = m_pParent;
    if (m_pDisabled) m_pDisabled->setEnabled(false);
    show();
    raise();
    m_Timer.start();
}

void CDisplayDlg::HideProgress()
{
    // The covered window is enabled before this one hides, so it can become active again. A second
    // call finds m_pDisabled null and enables nothing.
    m_Timer.stop();
    // QPointer: a dialog that has gone in the meantime is left alone.
    if (m_pDisabled) m_pDisabled->setEnabled(true);
    m_pDisabled = nullptr;
    m_nOverDialog = 0;
    m_nFactoryMode = 0;
    hide();
}

void CDisplayDlg::BeginFactoryReset()
{
    m_nFactoryMode = 1;
    m_Progress.SetRange(0, kFactoryResetSteps);
    m_Progress.SetPos(0);
}

void CDisplayDlg::OnTimer()
{
    const int upper = m_Progress.GetRangeUpper();
    if (g_bTransferActive) {
        m_nBlink = !m_nBlink;
        m_pLabel->SetTextColor(m_nBlink ? kLabelNormal : kLabelBlink);
        if (m_nFactoryMode) {
            // The bar creeps towards the end and waits two steps short of it for the result.
            m_nFactoryCount = m_Progress.GetPos();
            // With an upper end of 100 the bar climbs one step per tick to 98 and stays there
            // while the transfer is active.
            if (m_nFactoryCount < upper - 2) ++m_nFactoryCount;
            m_Progress.SetPos(m_nFactoryCount);
        }
        return;
    }
    // An ordinary transfer closes the window on the first tick that finds g_bTransferActive clear,
    // so the flag must be set before that tick.
    if (!m_nFactoryMode) {
        SetLabel("End of data transmission", "数据传输结束");
        HideProgress();
        return;
    }
    // The full bar stays for about two seconds before the dialog hides.
    if (m_nFactoryCount > upper + 10) {
        SetLabel("Load factory default success", "恢复出厂设置成功");
        HideProgress();
    } else if (m_nFactoryCount >= upper) {
        ++m_nFactoryCount;
    } else {
        m_nFactoryCount = upper;
        m_Progress.SetPos(m_nFactoryCount);
    }
}

void CDisplayDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter and Esc do not close it.
    event->accept();
}

void CDisplayDlg::closeEvent(QCloseEvent* event)
{
    // Refuses close requests from the window system; HideProgress uses hide(), which does not pass
    // through here.
    event->ignore();
}
