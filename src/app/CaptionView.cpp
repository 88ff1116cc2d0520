/*
 * Paints a background picture with two skin buttons and a caption under each, and turns a click
 * into a start-mode command for the main window. The layout table places the buttons, and
 * paintEvent derives the captions from the same rectangles, so moving a button moves its text.
 */
#include "app/CaptionView.h"

#include <QPainter>

#include "app/MainFrm.h"
#include "controls/xSkinButton.h"
#include "model/ProgramResources.h"
#include "res/ControlLayout.h"
#include "res/Fonts.h"
#include "res/SkinStore.h"
#include "res/UiResources.h"

namespace {

constexpr int kBackgroundId = 2270;

// The form's layout scaled to the main window.
const ControlPlace kLayout[] = {
    {CCaptionView::IDC_MODE_2, {434, 377, 128, 48}},
    {CCaptionView::IDC_MODE_1, {884, 377, 118, 48}},
};

// Under each button, the start mode it chooses.
constexpr TextPair kMode2Caption{"Start mode 2", "启动模式 2"};
constexpr TextPair kMode1Caption{"Start mode 1", "启动模式 1"};

}  // namespace

QRect CCaptionView::ControlRect(int id)
{
    return FindControlRect(kLayout, id);
}

CCaptionView::CCaptionView(QWidget* parent)
    : QWidget(parent),
      m_pMode2(new CxSkinButton(IDC_MODE_2, CxSkinButton::BS_PUSHBUTTON, this)),
      m_pMode1(new CxSkinButton(IDC_MODE_1, CxSkinButton::BS_PUSHBUTTON, this)),
      m_Background(SkinStore::Instance().Image(kBackgroundId))
{
    setFixedSize(CMainFrame::kSize);
    setFont(MakeFont(QStringLiteral("Arial"), 16));
    m_pMode2->setGeometry(ControlRect(IDC_MODE_2));
    m_pMode1->setGeometry(ControlRect(IDC_MODE_1));
    connect(m_pMode1, &QAbstractButton::clicked, this, [this] { SendToMainWindow(ID_START_MODE_1); });
    connect(m_pMode2, &QAbstractButton::clicked, this, [this] { SendToMainWindow(ID_START_MODE_2); });
}

void CCaptionView::SendToMainWindow(int command)
{
    // window() is the top-level ancestor. Outside a CMainFrame the cast gives null and the click
    // does nothing.
    if (auto* frame = dynamic_cast<CMainFrame*>(window())) frame->OnCommand(command);
}

void CCaptionView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_Background);
    painter.setPen(SkinColour::kTextGrey);
    // Only the top (gap of 8) and the height (24) of this rectangle are used.
    const QRect below(0, 8, 0, 24);
    const auto caption = [&](int id, const TextPair& text) {
        const QRect button = ControlRect(id);
        // QRect::bottom() is top + height - 1, so the button at y 377 with height 48 ends at 424
        // and its caption starts at 432. The 40 pixels added on each side make the caption 208
        // wide under a button of 128.
        const QRect rect(button.left() - 40, button.bottom() + below.top(), button.width() + 80, below.height());
        painter.drawText(rect, Qt::AlignCenter, QString::fromUtf8(text.Text()));
    };
    caption(IDC_MODE_2, kMode2Caption);
    caption(IDC_MODE_1, kMode1Caption);
}
