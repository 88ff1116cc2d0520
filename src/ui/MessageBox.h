#pragma once
// The program's own message box: a centred text, one or two buttons captioned in the program's
// language, a caption picked by a code, and for the codes 2000 and 2001 (and any other positive
// code, in milliseconds) a timer that closes the box by itself. Callers read m_nResult.

#include <QDialog>
#include <QString>
#include <QTimer>

#include "res/MessageBoxCodes.h"

class QLabel;
class QPushButton;

class CMessageBox : public QDialog {
public:
    CMessageBox(const QString& text, int type, const QString& caption, int code);
    explicit CMessageBox(QWidget* parent);
    // The two-step form: the caption argument is not used, the box takes the program's title.
    void SetMessage(const QString& text, int type, const QString& caption, int code);

    // Opens the box (through the presenter when one is set) and returns m_nResult.
    int DoModal();

    void OnInitDialog();
    void OnOK();  // OK button, Enter
    void OnCancel();  // Cancel button, Escape, the close box
    void OnTimer(int timerId);

    QPushButton* OkButton() const { return m_pOk; }
    QPushButton* CancelButton() const { return m_pCancel; }
    QLabel* TextStatic() const { return m_pText; }
    const QTimer& CloseTimer() const { return m_Timer; }

    int m_nResult = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override { OnCancel(); }

private:
    void BuildControls();
    void SetButtonTexts();
    void ArrangeButtons();
    int OkAnswer() const;
    int CancelAnswer() const;
    void Finish(int answer, int dialogCode);

    QPushButton* m_pCancel = nullptr;
    QPushButton* m_pOk = nullptr;
    QLabel* m_pText = nullptr;
    QString m_strMessage;
    int m_nType = MB_OK;
    int m_nCode = 0;
    QString m_strCaption;
    QTimer m_Timer;
};

// Shows a message box without a modal loop of its own; tests answer boxes through one.
class IMessageBoxPresenter {
public:
    virtual ~IMessageBoxPresenter() = default;
    // The box is initialised; the presenter closes it through its buttons, keys or timer.
    virtual void Present(CMessageBox& box) = 0;
};
void SetMessageBoxPresenter(IMessageBoxPresenter* presenter);  // nullptr: the modal loop

// The box of the (text, type, caption, code) form, modal to the whole program: the caption given,
// unless the code names one. Only the user-interface thread shows boxes; from any other thread
// nothing is shown and the answer is 0.
int RunMessageBox(const QString& text, int type, const QString& caption, int code);
// The application's hook behind every AfxMessageBox: the box with the program's title.
int DoMessageBox(const QString& text, int type, int helpId);
int AfxMessageBox(const QString& text, int type = MB_OK, int helpId = 0);

// What most of the program calls; owner, caption and language are not used: the caption comes
// from the code and the language from g_bChinese.
int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, int type, int language, int code);
