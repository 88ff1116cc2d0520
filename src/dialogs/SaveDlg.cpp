/*
 * Asks for a preset name in a modal dialog. The constructor builds and places the controls once;
 * each DoModal then refills them through OnInitDialog, so a changed bank or language shows at the
 * next opening. m_nBank must therefore be set before DoModal. Only OnOK writes m_strName, so after
 * a cancel it still holds what it held before.
 */
#include "dialogs/SaveDlg.h"

#include <QLabel>
#include <QPushButton>

#include "controls/ChEnEdit.h"
#include "model/DataDefine.h"
#include "model/NameFields.h"
#include "res/ControlLayout.h"
#include "res/DialogStyle.h"
#include "res/MessageBoxCodes.h"
#include "ui/DialogPresenter.h"

namespace {

// Layout in pixels.
constexpr QSize kSize{300, 116};
constexpr int kLabelId = -1;  // the label has no id of its own
const ControlPlace kLayout[] = {
    {kLabelId, {16, 22, 62, 26}},
    {CSaveDlg::IDC_NAME, {84, 22, 200, 26}},
    {IDOK, {66, 72, 76, 26}},
    {IDCANCEL, {158, 72, 76, 26}},
};

constexpr TextPair kLabelText{"No.", "序号:"};
constexpr TextPair kCaption{"Please enter the preset name", "请输入场景名"};

}  // namespace

CSaveDlg::CSaveDlg(QWidget* parent) : QDialog(parent)
{
    SetUpDialog(*this, kSize);
    const QFont font = DialogFont();
    m_pLabel = new QLabel(this);
    m_pEdit = new CChEnEdit(IDC_NAME, this);
    m_pOk = new QPushButton(QStringLiteral("OK"), this);
    m_pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    PlaceControl(m_pLabel, kLayout, kLabelId);
    m_pLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PlaceControl(m_pEdit, kLayout, IDC_NAME);
    PlaceControl(m_pOk, kLayout, IDOK);
    PlaceControl(m_pCancel, kLayout, IDCANCEL);
    for (QWidget* w : std::initializer_list<QWidget*>{m_pLabel, m_pEdit, m_pOk, m_pCancel}) w->setFont(font);
    m_pOk->setDefault(true);
    // OK goes through OnOK rather than straight to accept(), because the text must be copied into
    // m_strName first.
    connect(m_pOk, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_pCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void CSaveDlg::OnInitDialog()
{
    m_pEdit->LimitText(kNameLimit);
    m_pEdit->AllowDoubleByte(false);
    // The stored name is the device's bytes; each byte is shown as its Latin-1 character.
    const SceneImage* bank = SceneOfBank(m_nBank);
    // A bank number below 1, or one without a scene, starts the edit empty.
    const std::string stored =
        m_nBank >= 1 && bank ? BufferToString(bank->data() + kSceneNameOffset, kSceneNameSize) : std::string();
    m_pEdit->SetWindowText(QString::fromLatin1(stored.data(), static_cast<qsizetype>(stored.size())));
    m_strLabel = TextOf(kLabelText) + QString::number(m_nBank);
    m_pLabel->setText(m_strLabel);
    m_pOk->setText(TextOf(g_TextOk));
    m_pCancel->setText(TextOf(g_TextCancel));
    setWindowTitle(TextOf(kCaption));
    m_pEdit->setFocus();
}

int CSaveDlg::DoModal()
{
    OnInitDialog();
    RunDialog(*this);
    return result();
}

void CSaveDlg::OnOK()
{
    // Reverses the fromLatin1 of OnInitDialog: a stored byte 0xE9 is shown as one character and
    // comes back as 0xE9, so an unedited name keeps its bytes.
    const QByteArray bytes = m_pEdit->text().toLatin1();
    m_strName.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
    accept();
}
