/*
 * Asks a question with three fixed buttons and returns the result value tied to the one chosen.
 * The constructor copies the answers and lays out the controls without texts; DoModal has
 * OnInitDialog fill these in, then runs the dialog. Clicks and reject() both go through Answer,
 * which sets the m_nResult that DoModal returns.
 */
#include "ui/QuestionDlg.h"

#include <QLabel>
#include <QPushButton>

#include "model/ProgramResources.h"
#include "res/DialogStyle.h"
#include "ui/DialogPresenter.h"

namespace {

// Layout in pixels: the message box's size, three buttons in a row under the text.
constexpr QSize kSize{276, 128};
constexpr QRect kQuestionRect{8, 18, 260, 56};
// The row has even gaps of 12 pixels: 12 + 76 + 12 = 100, and the last button ends at 264 of 276.
constexpr QRect kButtonRects[3] = {{12, 86, 76, 26}, {100, 86, 76, 26}, {188, 86, 76, 26}};

}  // namespace

CQuestionDlg::CQuestionDlg(TextPair question, const QuestionButton (&buttons)[3], QWidget* parent)
    : QDialog(parent), m_Question(question)
{
    SetUpDialog(*this, kSize);
    const QFont font = DialogFont();
    m_pQuestion = new QLabel(this);
    m_pQuestion->setGeometry(kQuestionRect);
    m_pQuestion->setAlignment(Qt::AlignCenter);
    m_pQuestion->setWordWrap(true);
    m_pQuestion->setFont(font);
    for (int k = 0; k < 3; ++k) {
        m_Answers[k] = buttons[k];
        m_pButtons[k] = new QPushButton(this);
        m_pButtons[k]->setGeometry(kButtonRects[k]);
        m_pButtons[k]->setFont(font);
        // The index is captured by value, since k is gone when the click comes.
        connect(m_pButtons[k], &QPushButton::clicked, this, [this, k] { Answer(m_Answers[k]); });
    }
    m_pButtons[0]->setDefault(true);
}

// Gives the first button whose answer has this id, or nullptr when none has it.
QPushButton* CQuestionDlg::Button(int controlId) const
{
    for (int k = 0; k < 3; ++k)
        if (m_Answers[k].controlId == controlId) return m_pButtons[k];
    return nullptr;
}

void CQuestionDlg::OnInitDialog()
{
    // Texts are chosen at opening rather than in the constructor, so they follow the language set
    // at that moment.
    for (int k = 0; k < 3; ++k) m_pButtons[k]->setText(TextOf(m_Answers[k].text));
    m_pQuestion->setText(TextOf(m_Question));
    setWindowTitle(QString::fromUtf8(Tr(g_CaptionPromptEn, g_CaptionPromptCn)));
    m_pButtons[0]->setFocus();
}

int CQuestionDlg::DoModal()
{
    OnInitDialog();
    RunDialog(*this);
    return m_nResult;
}

void CQuestionDlg::Answer(const QuestionButton& button)
{
    // Stored before done(), which ends the dialog and lets DoModal go on to read it.
    m_nResult = button.result;
    done(button.endsOk ? Accepted : Rejected);
}

void CQuestionDlg::reject()
{
    Answer(m_Answers[2]);
}
