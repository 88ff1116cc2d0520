/*
 * Keeps two side-by-side text logs, one for written data and one for read data, each with a
 * centred label above it. The constructor places the controls from one layout table, then fills in
 * the texts and publishes the two spare edits through globals. Both pairs of append methods end in
 * one shared routine, which adds the optional time stamp and line break and scrolls to the newest
 * text. Text accumulates until the logs are cleared, by the button or when the dialog is shown
 * through ShowCleared.
 */
#include "app/LockDataDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "model/NumberText.h"
#include "model/ProgramResources.h"
#include "res/ControlLayout.h"
#include "res/Fonts.h"
#include "res/UiResources.h"

CLockDataDlg* g_pDataMonitorDlg = nullptr;
QLineEdit* g_pMonitorEdit1 = nullptr;
QLineEdit* g_pMonitorEdit2 = nullptr;

namespace {

constexpr QSize kDialogSize{714, 356};

// Each label shares its box's x and width, so its centred text sits over the box. The boxes end at
// y 36 + 274 = 310, 10 pixels above the bottom row at 320.
const ControlPlace kLayout[] = {
    {CLockDataDlg::IDC_SENT, {12, 36, 333, 274}},      {CLockDataDlg::IDC_RECEIVED, {358, 36, 311, 274}},
    {CLockDataDlg::IDC_SENT_LABEL, {12, 12, 333, 18}}, {CLockDataDlg::IDC_RECEIVED_LABEL, {358, 12, 311, 18}},
    {CLockDataDlg::IDC_CLEAR, {236, 320, 75, 24}},     {CLockDataDlg::IDC_SPARE_1, {54, 320, 60, 24}},
    {CLockDataDlg::IDC_SPARE_2, {375, 320, 60, 24}},
};

constexpr TextPair kCaption{"Lock", "Lock"};
constexpr TextPair kSentLabel{"Write data", "写数据"};
constexpr TextPair kReceivedLabel{"Read data", "读数据"};
constexpr TextPair kClear{"Clear", "Clear"};

QString Text(const TextPair& pair)
{
    return QString::fromUtf8(pair.Text());
}

// Returns the control it was given, so creation and placement fit in one member initializer.
template <typename T>
T* Place(T* control, int id)
{
    control->setGeometry(CLockDataDlg::ControlRect(id));
    return control;
}

// Without wrapping, a long record stays on one line and is reached by the horizontal bar.
QPlainTextEdit* NewBox(QWidget* parent, int id)
{
    auto* box = Place(new QPlainTextEdit(parent), id);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

QLabel* NewLabel(QWidget* parent, int id)
{
    auto* label = Place(new QLabel(parent), id);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

QRect CLockDataDlg::ControlRect(int id)
{
    return FindControlRect(kLayout, id);
}

CLockDataDlg::CLockDataDlg(QWidget* parent)
    : QDialog(parent),
      m_pSent(NewBox(this, IDC_SENT)),
      m_pReceived(NewBox(this, IDC_RECEIVED)),
      m_pSentLabel(NewLabel(this, IDC_SENT_LABEL)),
      m_pReceivedLabel(NewLabel(this, IDC_RECEIVED_LABEL)),
      m_pClear(Place(new QPushButton(this), IDC_CLEAR)),
      m_pSpare1(Place(new QLineEdit(this), IDC_SPARE_1)),
      m_pSpare2(Place(new QLineEdit(this), IDC_SPARE_2)),
      m_Counter(PerfCounter)
{
    setFixedSize(kDialogSize);
    // The boxes show raw bytes as text: one font with fixed digit widths keeps the columns.
    const QFont mono = MakeFont(QStringLiteral("Courier New"), -12);
    m_pSent->setFont(mono);
    m_pReceived->setFont(mono);
    connect(m_pClear, &QPushButton::clicked, this, &CLockDataDlg::OnClear);
    OnInitDialog();
}

void CLockDataDlg::OnInitDialog()
{
    setWindowTitle(Text(kCaption));
    m_pSentLabel->setText(Text(kSentLabel));
    m_pReceivedLabel->setText(Text(kReceivedLabel));
    m_pClear->setText(Text(kClear));
    // The edits stay owned by this dialog as their parent; constructing another dialog repoints
    // both globals.
    g_pMonitorEdit1 = m_pSpare1;
    g_pMonitorEdit2 = m_pSpare2;
}

void CLockDataDlg::OnClear()
{
    m_pSent->clear();
    m_pReceived->clear();
}

void CLockDataDlg::ShowCleared()
{
    OnClear();
    show();
}

void CLockDataDlg::Append(QPlainTextEdit* box, const QString& text, int bStamp, int bNewLine)
{
    QString all = box->toPlainText() + text;
    // The stamp goes before the line break so that it stays on its record's line: "AA 55" with
    // both flags becomes "AA 55 (", the tick text, ")" and the break. The counter is read only
    // when a stamp is wanted.
    if (bStamp) all += QStringLiteral(" (") + QString::fromUtf8(FormatTickSeconds(m_Counter())) + u')';
    if (bNewLine) all += u'\n';  // the box's line break
    box->setPlainText(all);
    // Replacing the whole text resets the scroll position, so the bar is moved to its end
    // afterwards.
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
}

void CLockDataDlg::AppendSent(const QString& text, int bStamp, int bNewLine)
{
    Append(m_pSent, text, bStamp, bNewLine);
}

void CLockDataDlg::AppendSent(const char* text, int bStamp, int bNewLine)
{
    // Latin-1 turns each byte into one character, 0xE9 into U+00E9 for example, and the text ends
    // at the first zero byte.
    Append(m_pSent, QString::fromLatin1(text), bStamp, bNewLine);
}

void CLockDataDlg::AppendReceived(const QString& text, int bStamp, int bNewLine)
{
    Append(m_pReceived, text, bStamp, bNewLine);
}

void CLockDataDlg::AppendReceived(const char* text, int bStamp, int bNewLine)
{
    Append(m_pReceived, QString::fromLatin1(text), bStamp, bNewLine);
}

void CLockDataDlg::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), g_DialogBrush);
}
