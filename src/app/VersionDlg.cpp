/*
 * Builds a fixed-size box whose controls are created and positioned in the constructor's
 * initialiser list from one table of pixel rectangles. The device text comes in as bytes, is
 * stored as a QString and is joined to its label in OnInitDialog, which the constructor calls last
 * because it writes to controls that must already exist. The captions are English and Chinese
 * pairs, and Text() turns the chosen half into a QString.
 */
#include "app/VersionDlg.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <initializer_list>

#include "controls/HyLink.h"
#include "controls/StaticStyle.h"
#include "controls/TransparentStatic.h"
#include "model/ProgramResources.h"
#include "res/ControlLayout.h"
#include "res/Fonts.h"
#include "res/SkinStore.h"
#include "res/UiResources.h"

namespace {

constexpr QSize kBoxSize{320, 158};
constexpr int kPictureId = 275;

// The help and quit rectangles differ by one pixel in x (220 and 219), so the two buttons cover
// nearly the same spot; the constructor hides the first and leaves the second visible.
const ControlPlace kLayout[] = {
    {CVersionDlg::IDC_PICTURE, {2, 22, 110, 114}},
    {CVersionDlg::IDC_LINK, {126, 94, 186, 15}},
    {CVersionDlg::IDC_NOTICE, {126, 73, 186, 15}},
    {CVersionDlg::IDC_HELP_BUTTON, {220, 122, 75, 26}},
    {CVersionDlg::IDC_SOFTWARE_VERSION, {126, 54, 186, 15}},
    {CVersionDlg::IDC_DEVICE_VERSION, {126, 36, 186, 15}},
    {CVersionDlg::IDC_EMPTY, {124, 9, 94, 15}},
    {CVersionDlg::IDC_QUIT, {219, 122, 75, 26}},
};

constexpr TextPair kCaption{"About", "关于"};
constexpr TextPair kHelp{"Help", "帮助"};
constexpr TextPair kQuit{"Quit", "退出"};
constexpr TextPair kDeviceVersion{"Device version ", "设备版本 "};
constexpr TextPair kSoftwareVersionLabel{"Software version ", "软件版本 "};
constexpr TextPair kNotice{"Car audio DSP tuning", "车载音频数字调音"};
constexpr const char* kLinkAddress = "https://example.org/";

// The pairs hold Chinese characters, so the bytes are decoded as UTF-8; Latin-1 would turn each
// byte of such a character into a separate wrong one.
QString Text(const TextPair& pair)
{
    return QString::fromUtf8(pair.Text());
}

// Hands the control back once it is positioned, so that a member can be created, placed and stored
// in a single initialiser.
template <typename T>
T* Place(T* control, int id)
{
    return PlaceControl(control, kLayout, id);
}

}  // namespace

std::span<const ControlPlace> CVersionDlg::Layout()
{
    return kLayout;
}

QRect CVersionDlg::ControlRect(int id)
{
    return FindControlRect(kLayout, id);
}

// Latin-1 maps each byte of deviceText to exactly one character, so no byte value can fail to
// decode, and passing the size keeps zero bytes inside the text.
CVersionDlg::CVersionDlg(const std::string& deviceText, QWidget* parent)
    : QDialog(parent),
      m_strDeviceText(QString::fromLatin1(deviceText.data(), static_cast<qsizetype>(deviceText.size()))),
      m_pPicture(Place(new QLabel(this), IDC_PICTURE)),
      m_pLink(Place(new CHyLink(IDC_LINK, this, SS_NOPREFIX), IDC_LINK)),
      m_pNotice(Place(new CTransparentStatic(IDC_NOTICE, this, SS_NOPREFIX), IDC_NOTICE)),
      m_pHelp(Place(new QPushButton(this), IDC_HELP_BUTTON)),
      m_pSoftware(Place(new CTransparentStatic(IDC_SOFTWARE_VERSION, this, SS_NOPREFIX), IDC_SOFTWARE_VERSION)),
      m_pDevice(Place(new CTransparentStatic(IDC_DEVICE_VERSION, this, SS_NOPREFIX), IDC_DEVICE_VERSION)),
      m_pEmpty(Place(new CTransparentStatic(IDC_EMPTY, this), IDC_EMPTY)),
      m_pQuit(Place(new QPushButton(this), IDC_QUIT))
{
    setFixedSize(kBoxSize);
    // The texts only: the buttons keep the program's font, as they always showed.
    for (QWidget* text : std::initializer_list<QWidget*>{m_pLink, m_pNotice, m_pSoftware, m_pDevice, m_pEmpty})
        text->setFont(MakeFont(QStringLiteral("Arial"), -12));
    m_pPicture->setPixmap(SkinStore::Instance().Image(kPictureId));
    m_pLink->SetWindowText(QString::fromLatin1(kLinkAddress));
    m_pLink->hide();
    m_pNotice->SetWindowText(Text(kNotice));
    // The help button has no work: the box keeps it, hidden, for its place in the layout.
    m_pHelp->hide();
    m_pQuit->setDefault(true);
    connect(m_pQuit, &QPushButton::clicked, this, &QDialog::accept);
    OnInitDialog();
}

void CVersionDlg::OnInitDialog()
{
    setWindowTitle(Text(kCaption));
    m_pHelp->setText(Text(kHelp));
    m_pQuit->setText(Text(kQuit));
    // A device text of V2 gives "Device version V2" in English; an empty one leaves the label
    // alone.
    m_pDevice->SetText(Text(kDeviceVersion) + m_strDeviceText);
    m_pSoftware->SetText(Text(kSoftwareVersionLabel) + QString::fromLatin1(kSoftwareVersion));
}

void CVersionDlg::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), g_DialogBrush);
}
