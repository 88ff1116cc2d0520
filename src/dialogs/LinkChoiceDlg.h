#pragma once
// What the two link dialogs share: a prompt, a pair of choices of which one is checked, OK and
// Cancel, in the program's dialog look. The choice shown and the dialog's member always agree:
// a click on a choice and OK both take it into the member (UpdateData).

#include <QDialog>
#include <QRect>

#include <span>

#include "res/ControlLayout.h"

class CButtonRadio;
class CTransparentStatic;
class QAbstractButton;
class QPushButton;

class CLinkChoiceDlg : public QDialog {
public:
    enum ControlId : int { IDC_OK = 1, IDC_CANCEL = 2 };

    // Initialises and opens the dialog (through the presenter when one is set): IDOK once OK
    // was pressed, else IDCANCEL.
    int DoModal();
    // Checks the choice the member holds; the subclasses then put in their texts.
    virtual void OnInitDialog();
    // save: the member takes the checked choice (-1 for none); else the member's choice is checked.
    void UpdateData(bool save);

    QAbstractButton* Button(int controlId) const;  // OK, Cancel and the two choices
    CTransparentStatic* Prompt() const { return m_pPrompt; }

protected:
    struct Ids {
        int prompt, first, second;
    };
    CLinkChoiceDlg(QSize size, std::span<const ControlPlace> layout, Ids ids, QWidget* parent);
    void accept() override;
    // The member that holds the choice: 0 the first, 1 the second.
    virtual int& Choice() = 0;
    void SetChoiceTexts(const QString& first, const QString& second);

    QPushButton* m_pOk;
    QPushButton* m_pCancel;
    CTransparentStatic* m_pPrompt;
    CButtonRadio* m_pChoices[2];

private:
    Ids m_Ids;
};
