/*
 * Runs a modal choice between two radio buttons, with the subclass supplying size, layout, control
 * ids and, through Choice(), the integer that holds the answer. DoModal checks the button for that
 * integer, opens the window and reports OK or Cancel; in between, each click writes the integer
 * back.
 */
#include "dialogs/LinkChoiceDlg.h"

#include <QPushButton>

#include "controls/ButtonRadio.h"
#include "controls/StaticStyle.h"
#include "controls/TransparentStatic.h"
#include "res/DialogStyle.h"
#include "res/MessageBoxCodes.h"
#include "res/UiResources.h"
#include "ui/DialogPresenter.h"

CLinkChoiceDlg::CLinkChoiceDlg(QSize size, std::span<const ControlPlace> layout, Ids ids, QWidget* parent)
    : QDialog(parent),
      m_pOk(new QPushButton(QString::fromUtf8(g_TextOk.en), this)),
      m_pCancel(new QPushButton(QString::fromUtf8(g_TextCancel.en), this)),
      m_pPrompt(new CTransparentStatic(ids.prompt, this, SS_CENTER)),
      m_pChoices{new CButtonRadio(QString(), this), new CButtonRadio(QString(), this)},
      m_Ids(ids)
{
    SetUpDialog(*this, size);
    const QFont font = DialogFont();
    setFont(font);
    PlaceControl(m_pOk, layout, IDC_OK);
    PlaceControl(m_pCancel, layout, IDC_CANCEL);
    PlaceControl(m_pPrompt, layout, ids.prompt);
    m_pPrompt->SetTextColor(SkinColour::kText);
    const int choiceIds[2] = {ids.first, ids.second};
    for (int k = 0; k < 2; ++k) {
        PlaceControl(m_pChoices[k], layout, choiceIds[k]);
        m_pChoices[k]->SetTextColor(SkinColour::kText);
        // Choice() is pure virtual in this class, so it must not be reached during construction;
        // this lambda runs only on a later click.
        connect(m_pChoices[k], &QAbstractButton::clicked, this, [this] { UpdateData(true); });
    }
    m_pOk->setDefault(true);
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
    // Cancel restores nothing: a click has already changed the member, so a caller that must keep
    // the old choice has to go by DoModal's result.
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QAbstractButton* CLinkChoiceDlg::Button(int controlId) const
{
    if (controlId == IDC_OK) return m_pOk;
    if (controlId == IDC_CANCEL) return m_pCancel;
    if (controlId == m_Ids.first) return m_pChoices[0];
    if (controlId == m_Ids.second) return m_pChoices[1];
    return nullptr;
}

void CLinkChoiceDlg::OnInitDialog()
{
    UpdateData(false);
    m_pOk->setFocus();
}

void CLinkChoiceDlg::UpdateData(bool save)
{
    int& choice = Choice();
    if (save) {
        choice = m_pChoices[0]->isChecked() ? 0 : m_pChoices[1]->isChecked() ? 1 : -1;
        return;
    }
    // With any other value, such as -1, the buttons stay as they are.
    if (choice == 0 || choice == 1) m_pChoices[choice]->setChecked(true);
}

void CLinkChoiceDlg::SetChoiceTexts(const QString& first, const QString& second)
{
    m_pChoices[0]->setText(first);
    m_pChoices[1]->setText(second);
}

// The OK button is connected to QDialog::accept, which is virtual, so its click arrives here.
void CLinkChoiceDlg::accept()
{
    UpdateData(true);
    QDialog::accept();
}

int CLinkChoiceDlg::DoModal()
{
    OnInitDialog();
    RunDialog(*this);
    return result() == Accepted ? IDOK : IDCANCEL;
}
