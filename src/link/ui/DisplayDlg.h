#pragma once
// The transfer dialog: a small topmost window with a label and the batch progress bar, shown
// while a numbered batch travels or the network module restores its factory settings. The window
// behind it is disabled meanwhile; it hides itself once g_bTransferActive is cleared.

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include "controls/GradientProgressCtrl.h"

class CFontStatic;

class CDisplayDlg : public QDialog {
public:
    static constexpr int kDialogId = 104;
    static constexpr int kProgressId = 2777;
    static constexpr int kLabelId = 1433;
    static constexpr int kTimerPeriodMs = 200;
    static constexpr int kFactoryResetSteps = 110;

    explicit CDisplayDlg(QWidget* parent);

    void OnInitDialog();
    void ShowProgress(int bOverDialog);
    void HideProgress();
    void BeginFactoryReset();
    int IsOverDialog() const { return m_nOverDialog; }
    // The dialogs a transfer may be shown over; either may be null.
    void SetOverDialogs(QWidget* advanced, QWidget* program);
    QWidget* ProgramDialog() const { return m_pProgramDlg; }

    // One tick of timer 8.
    void OnTimer();

    CGradientProgressCtrl* Progress() { return &m_Progress; }
    CFontStatic* Label() const { return m_pLabel; }
    const QTimer& Timer() const { return m_Timer; }
    QWidget* DisabledWindow() const { return m_pDisabled; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SetLabel(const char* english, const char* chinese);

    QWidget* m_pParent;
    CGradientProgressCtrl m_Progress;
    CFontStatic* m_pLabel;
    QTimer m_Timer;
    QString m_strLabelCn, m_strLabelEn;
    int m_nBlink = 0;
    int m_nOverDialog = 0;
    int m_nFactoryMode = 0;
    int m_nFactoryCount = 0;
    QPointer<QWidget> m_pAdvancedDlg;
    QPointer<QWidget> m_pProgramDlg;
    QPointer<QWidget> m_pDisabled;
};

extern CDisplayDlg* g_pProgressDlg;
extern CGradientProgressCtrl* g_pProgressBar;
