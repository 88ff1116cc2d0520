#pragma once
// A question with three answers (the exit and the map-reset questions): the question text and
// three buttons in the program's language, the prompt caption. The answer is kept in m_nResult,
// which callers read; Esc and the close box give the third button's answer.

#include <QDialog>

#include "model/TextPair.h"

class QLabel;
class QPushButton;

struct QuestionButton {
    int controlId;
    TextPair text;
    int result;
    bool endsOk;  // the dialog ends accepted
};

class CQuestionDlg : public QDialog {
public:
    // Opens the question (through the presenter when one is set) and returns m_nResult.
    int DoModal();
    void OnInitDialog();

    QPushButton* Button(int controlId) const;
    QLabel* Question() const { return m_pQuestion; }

    int m_nResult = 1;

protected:
    CQuestionDlg(TextPair question, const QuestionButton (&buttons)[3], QWidget* parent);
    void reject() override;

private:
    void Answer(const QuestionButton& button);

    TextPair m_Question;
    QuestionButton m_Answers[3];
    QPushButton* m_pButtons[3] = {};
    QLabel* m_pQuestion = nullptr;
};
