/*
 * Runs a small panel with a slider between a minus and a plus key. Dragging and stepping both end
 * in Report, which posts the panel's slot and the slider's position to the parent. OnInitDialog
 * creates the controls, so it has to run before SetValue or any report. m_nSliderPos mirrors the
 * slider's position and is what a step counts from.
 */
#include "pages/SliderDlg.h"

#include <QPainter>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/PostToParent.h"
#include "res/ControlLayout.h"
#include "res/OutputPageFaces.h"
#include "res/SkinStore.h"

namespace {

// In the panel's 100 x 22 window.
const ControlPlace kPanelLayout[] = {
    {CSliderDlg::kDownId, {4, 3, 16, 16}},
    {CSliderDlg::kSliderId, {24, 3, 48, 17}},
    {CSliderDlg::kUpId, {80, 3, 16, 16}},
};

}  // namespace

CSliderDlg::CSliderDlg(QWidget* parent) : QWidget(parent) {}

void CSliderDlg::OnInitDialog()
{
    m_nPanel = OutputPageFaces::kSliderPanelBack;
    m_Slider = PlaceControl(new CBitmapSlider(kSliderId, this), kPanelLayout, kSliderId);
    m_Slider->SetVertical(false);
    m_Slider->SetBitmapChannel(772, 772, false, 0, 0, 0);
    m_Slider->SetBitmapThumb(777, 778, true, CBitmapSlider::kKeyFromPixel, 0, 0);
    m_Slider->SetRange(0, 259, false);
    m_Slider->SetMargin(1, 1, 1, 1);
    m_Slider->EnableHoverReport(true);
    m_Slider->SetPos(0);
    // These limits repeat the slider's range above; OnStep checks them, so change both together.
    m_nSliderMin = 0;
    m_nSliderMax = 259;
    m_nSliderPos = 0;
    // Both signals lead to OnSlider, which ignores the position they carry and reads it from the
    // slider.
    connect(m_Slider, &CBitmapSlider::SliderMoving, this, [this](int id, int) { OnSlider(id); });
    connect(m_Slider, &CBitmapSlider::SliderMoved, this, [this](int id, int) { OnSlider(id); });
    m_btnDown = PlaceControl(new CBitButton(kDownId, this), kPanelLayout, kDownId);
    m_btnDown->SetBitmaps(OutputPageFaces::kMinusKey, OutputPageFaces::kMinusKeyHover, OutputPageFaces::kMinusKeyHover);
    m_btnUp = PlaceControl(new CBitButton(kUpId, this), kPanelLayout, kUpId);
    m_btnUp->SetBitmaps(OutputPageFaces::kPlusKey, OutputPageFaces::kPlusKeyHover, OutputPageFaces::kPlusKeyHover);
    connect(m_btnDown, &QAbstractButton::clicked, this, [this] { OnStep(-1); });
    connect(m_btnUp, &QAbstractButton::clicked, this, [this] { OnStep(+1); });
}

void CSliderDlg::SetValue(int value)
{
    m_Slider->SetPos(value);
    // Read back rather than copied from value, so the next step starts from the position the
    // slider really holds.
    m_nSliderPos = m_Slider->GetPos();
}

void CSliderDlg::Report()
{
    PostToParent(*this, WM_DELAY_SLIDER_CHANGED, static_cast<uintptr_t>(m_nSlot), m_Slider->GetPos());
}

void CSliderDlg::OnSlider(int sliderId)
{
    if (sliderId != kSliderId) return;
    m_nSliderPos = m_Slider->GetPos();
    Report();
}

void CSliderDlg::OnStep(int delta)
{
    // At an end the panel still reports: the page finds the delay unchanged.
    if ((delta < 0 && m_nSliderMin < m_nSliderPos) || (delta > 0 && m_nSliderPos < m_nSliderMax)) {
        m_nSliderPos += delta;
        m_Slider->SetPos(m_nSliderPos);
    }
    Report();
}

void CSliderDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // An image number of 0 means no background is drawn.
    if (m_nPanel) p.drawPixmap(0, 0, SkinStore::Instance().Image(m_nPanel));
}
