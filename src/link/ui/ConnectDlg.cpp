/*
 * Lets the user choose how to reach the device and writes the choice to the shared link settings
 * only when the dialog is accepted. The constructor builds the controls from tables indexed by
 * link kind, then OnInitDialog adds the texts, checks the current type and lists the ports.
 * accept() turns the checked radio back into a link type through the same tables.
 */
#include "link/ui/ConnectDlg.h"

#include <QComboBox>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

#include "controls/ButtonRadio.h"
#include "link/LinkState.h"
#include "model/TextPair.h"
#include "res/ControlLayout.h"
#include "res/UiResources.h"

namespace {

constexpr TextPair kRadioTexts[3] = {
    {"Use the USB connect to the device", "使用USB连接到设备"},
    {"Use the WIFI connect to the device", "使用WIFI无线连接到设备"},
    {"Use the COM connect to the device", "使用COM连接到设备"},
};
constexpr TextPair kLinkText = {"Link", "联机"};
constexpr int kRadioIds[3] = {CConnectDlg::IDC_RADIO_USB, CConnectDlg::IDC_RADIO_WIFI, CConnectDlg::IDC_RADIO_COM};
// Shares its index, the KIND_ value, with kRadioTexts and kRadioIds: 1 gives the WIFI text,
// IDC_RADIO_WIFI and LINK_NET. Reordering one table alone would store a link type that does not
// match the radio's text.
constexpr int kLinkTypes[3] = {LINK_USB, LINK_NET, LINK_SERIAL};

const QColor kRadioTextColour = SkinColour::kPanel;  // dark on the light dialog brush

// The dialog's layout in pixels (Arial 13 px).
const QSize kDialogSize{300, 144};
const ControlPlace kLayout[] = {
    {CConnectDlg::IDC_RADIO_USB, {20, 12, 270, 22}}, {CConnectDlg::IDC_RADIO_WIFI, {20, 38, 270, 22}},
    {CConnectDlg::IDC_RADIO_COM, {20, 64, 270, 22}}, {CConnectDlg::IDC_COMBO_PORT, {20, 104, 170, 24}},
    {CConnectDlg::IDC_LINK, {204, 104, 76, 24}},
};

}  // namespace

CConnectDlg::CConnectDlg(QWidget* parent, PortLister lister)
    : QDialog(parent), m_PortName(g_SerialPortName), m_Lister(std::move(lister))
{
    setFixedSize(kDialogSize);
    // A default-constructed g_FontArial13 counts as not set up, and the dialog then keeps its
    // inherited font.
    if (g_FontArial13 != QFont()) setFont(g_FontArial13);
    for (int kind = 0; kind < 3; ++kind) {
        m_pRadios[kind] = new CButtonRadio(QString(), this);
        m_pRadios[kind]->setObjectName(QString::number(kRadioIds[kind]));
        PlaceControl(m_pRadios[kind], kLayout, kRadioIds[kind]);
        m_pRadios[kind]->SetTextColor(kRadioTextColour);
        // Only the serial link needs a port.
        connect(m_pRadios[kind], &QRadioButton::clicked, this,
                [this, kind] { m_pPortList->setEnabled(kind == KIND_COM); });
    }
    m_pPortList = new QComboBox(this);
    m_pPortList->setObjectName(QString::number(IDC_COMBO_PORT));
    PlaceControl(m_pPortList, kLayout, IDC_COMBO_PORT);
    connect(m_pPortList, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { m_PortName = text.toStdString(); });
    m_pLinkButton = new QPushButton(this);
    m_pLinkButton->setObjectName(QString::number(IDC_LINK));
    PlaceControl(m_pLinkButton, kLayout, IDC_LINK);
    m_pLinkButton->setDefault(true);
    connect(m_pLinkButton, &QPushButton::clicked, this, &QDialog::accept);
    // Comes last because it uses the radios, the button and the port list, which must all exist by
    // then.
    OnInitDialog();
}

void CConnectDlg::OnInitDialog()
{
    for (int kind = 0; kind < 3; ++kind) m_pRadios[kind]->setText(QString::fromUtf8(kRadioTexts[kind].Text()));
    m_pLinkButton->setText(QString::fromUtf8(kLinkText.Text()));
    setWindowTitle(QString::fromUtf8(kLinkText.Text()));
    const int* type = std::find(std::begin(kLinkTypes), std::end(kLinkTypes), g_LinkType.load());
    // With LINK_NONE no entry matches, no radio is checked here and LinkKind() gives KIND_NONE
    // until the user picks one.
    if (type != std::end(kLinkTypes)) m_pRadios[type - std::begin(kLinkTypes)]->setChecked(true);
    // setChecked() does not emit clicked, so the radio handlers have not run and the list's state
    // must be set here.
    m_pPortList->setEnabled(g_LinkType == LINK_SERIAL);
    FillPortList(*m_pPortList, m_Lister, m_PortName);
}

void CConnectDlg::FillPortList(QComboBox& list, const PortLister& lister, std::string& remembered)
{
    // The lister returns an error text; an empty string means success.
    std::vector<SerialPortInfo> ports;
    // A refused enumeration shows as a machine without ports.
    if (!lister(ports, false).empty()) ports.clear();
    auto chosen = std::find_if(ports.begin(), ports.end(),
                               [&remembered](const SerialPortInfo& p) { return p.friendlyName == remembered; });
    if (chosen == ports.end()) {
        chosen = std::find_if(ports.begin(), ports.end(), [](const SerialPortInfo& p) { return p.usb; });
        // Only a USB fallback changes the remembered name. With ports A and B, B on USB and C
        // remembered, B is selected and remembered; without a USB port A is selected, but C stays
        // remembered.
        if (chosen != ports.end()) remembered = chosen->friendlyName;
    }
    const int index = chosen == ports.end() ? 0 : static_cast<int>(chosen - ports.begin());
    // clear() and addItem() would emit currentTextChanged, and the dialog's handler would then
    // overwrite m_PortName, the very string that remembered refers to here.
    const QSignalBlocker quiet(&list);
    list.clear();
    for (const std::string& entry : SerialPortEntries(ports)) list.addItem(QString::fromStdString(entry));
    list.setCurrentIndex(index);
}

int CConnectDlg::LinkKind() const
{
    for (int kind = 0; kind < 3; ++kind) {
        if (m_pRadios[kind]->isChecked()) return kind;
    }
    return KIND_NONE;
}

void CConnectDlg::accept()
{
    const int kind = LinkKind();
    // Without a checked radio the dialog is still accepted and g_LinkType keeps its old value.
    if (kind != KIND_NONE) g_LinkType = kLinkTypes[kind];
    if (kind == KIND_COM) g_SerialPortName = m_pPortList->currentText().toStdString();
    // The base call comes last, so the globals are already set when the accepted signal goes out.
    QDialog::accept();
}

void CConnectDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), g_DialogBrush);
}
