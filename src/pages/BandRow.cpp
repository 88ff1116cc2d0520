/*
 * Creates the controls of one equaliser band on a page and moves values between a band and those
 * controls. The constructor sets ranges, faces and the flat gain, Connect then ties user actions
 * to the page's handlers, and Load fills the row from a band. The Show functions change only what
 * is displayed and leave the band as it is. Gain appears in both a spin and a slider, so it goes
 * through ShowGain to keep the two equal.
 */
#include "pages/BandRow.h"

#include "controls/BitmapSlider.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"
#include "model/Filter.h"
#include "res/BandFaces.h"

namespace {

constexpr int kLabelHeight = 18;

struct FieldSetUp {
    NumEditMode mode;
    int min, max;
};
// In the order of BandRowField, which also indexes m_pFields and m_pSpins. The limits are codes: Q
// runs over the 296 entries of the Q table, and gain codes 80 to 320 are -12 to +12 dB.
const FieldSetUp kFieldSetUps[3] = {{NEM_INTEGER, 20, 20000}, {NEM_Q, 0, 295}, {NEM_DB, 80, 320}};

}  // namespace

// The look is kept by pointer and read again by ShowLabelLit, so it must outlive the row.
CBandRow::CBandRow(QWidget* page, const BandRowLook& look, int band) : m_pLook(&look)
{
    const BandControlIds& ids = look.ids;
    m_pLabel = new CFontStatic(ids.label + band, page);
    m_pLabel->SetText(QString::number(band + 1));
    ShowLabelLit(false);
    const int fieldIds[3] = {ids.frequency, ids.q, ids.gain};
    const int spinIds[3] = {look.frequencySpin, look.qSpin, look.gainSpin};
    for (int f = 0; f < 3; ++f) {
        auto* field = m_pFields[f] = new CNumEdit(fieldIds[f] + band, page);
        auto* spin = m_pSpins[f] = new CNumSpin(spinIds[f] + band, page);
        spin->SetUpBuddy(field, kFieldSetUps[f].mode, kFieldSetUps[f].min, kFieldSetUps[f].max);
        if (f == kBandGain) {
            // Step and offset match the gain code's scale: code 215 is 215 x 0.1 - 20 = 1.5 dB.
            field->SetStep(0.1);
            field->SetOffset(20.0);
        }
        if (look.fieldTextLimit) field->LimitText(look.fieldTextLimit);
        field->setFont(*look.fieldFont);
        if (look.centredFields) field->setAlignment(Qt::AlignCenter);
    }
    m_pSpins[kBandGain]->SetPos(kGainCodeFlat);

    CNumEdit* gain = m_pFields[kBandGain];
    m_pSlider = new CBitmapSlider(ids.slider + band, page);
    m_pSlider->SetBitmapChannel(look.sliderChannel, 0, false, 0, 0, 0);
    m_pSlider->SetBitmapThumb(look.thumb, look.thumbActive, true, CBitmapSlider::kKeyFromPixel, 0, 0);
    if (look.thumbDisabled) m_pSlider->SetBitmapThumbDisabled(look.thumbDisabled);
    // 240 steps, as many as lie between gain codes 80 and 320, so one step is 0.1 dB.
    m_pSlider->SetRange(0, 240, false);
    const int* margin = look.sliderMargin;
    m_pSlider->SetMargin(margin[0], margin[1], margin[2], margin[3]);
    m_pSlider->EnableHoverReport(true);
    m_pSlider->SetValueMode(SVM_GAIN);
    m_pSlider->SetBuddyEdit(gain);
    m_pSlider->SetValue(kGainCodeFlat);
    QObject::connect(gain, &CNumEdit::FocusStateChanged, m_pSlider, &CBitmapSlider::SetFocusState);

    m_pBypass = new CXPButton(ids.bypass + band, page);
    m_pBypass->SetBitmaps(kBypassOn, kBypassOnHover, kBypassOnHover, kBypassOff, kBypassOffHover, kBypassOffHover);
    m_pBypass->SetOn(false);
    m_pBypass->EnableHoverReport(true);
    // Without a focus policy, a click on the button leaves the keyboard focus where it was.
    if (!look.bypassTakesFocus) m_pBypass->setFocusPolicy(Qt::NoFocus);
}

// Meant to run once per row: a second call would add a second set of connections, and each action
// would then run its handler twice.
void CBandRow::Connect(QObject* page, const std::function<void(int field)>& onField,
                       const std::function<void(bool released)>& onSlider, const std::function<void()>& onBypass) const
{
    for (int f = 0; f < 3; ++f) {
        // The handler is copied into the lambda, so the caller's function object may go away.
        // Field and spin share it, and the page cannot tell which of them was used.
        const auto run = [onField, f] { onField(f); };
        QObject::connect(m_pFields[f], &CNumEdit::Command, page, run);
        QObject::connect(m_pSpins[f], &CNumSpin::Command, page, run);
    }
    QObject::connect(m_pSlider, &CBitmapSlider::SliderMoving, page, [onSlider] { onSlider(false); });
    QObject::connect(m_pSlider, &CBitmapSlider::SliderMoved, page, [onSlider] { onSlider(true); });
    QObject::connect(m_pBypass, &QAbstractButton::clicked, page, onBypass);
}

void CBandRow::Load(CFilter& band, bool withQ) const
{
    m_pSpins[kBandFrequency]->SetPos(band.GetFrequency());
    // Without withQ the spin keeps the position it had, possibly that of the band loaded before.
    if (withQ) m_pSpins[kBandQ]->SetPos(band.GetBandwidthCode());
    ShowGain(band.GetGainCode());
    band.SetLinkedSlider(m_pSlider);
    // Has to follow ShowGain, because a bypassed band replaces the kept gain on display with the
    // flat one.
    ShowBypass(band.IsBypassed());
}

void CBandRow::ShowGain(int code) const
{
    m_pSpins[kBandGain]->SetPos(code);
    m_pSlider->SetValue(code);
}

void CBandRow::ShowBypass(bool bypassed) const
{
    m_pBypass->SetOn(bypassed);
    // Leaving bypass does not bring the kept gain back; the caller has to call ShowGain for that.
    if (bypassed) ShowGain(kGainCodeFlat);
}

void CBandRow::ShowLabelLit(bool lit) const
{
    m_pLabel->SetFontStyle(QString(), kLabelHeight, lit ? QColor(Qt::red) : m_pLook->labelColour, m_pLook->labelFlags);
}

std::array<std::pair<int, QWidget*>, CBandRow::kControlCount> CBandRow::Controls() const
{
    // One label, three fields, three spins, the slider and the button make kControlCount; a
    // control added to the row needs an entry here and a higher count.
    return {{{m_pLabel->ControlId(), m_pLabel},
             {m_pFields[0]->ControlId(), m_pFields[0]},
             {m_pFields[1]->ControlId(), m_pFields[1]},
             {m_pFields[2]->ControlId(), m_pFields[2]},
             {m_pSpins[0]->ControlId(), m_pSpins[0]},
             {m_pSpins[1]->ControlId(), m_pSpins[1]},
             {m_pSpins[2]->ControlId(), m_pSpins[2]},
             {m_pSlider->ControlId(), m_pSlider},
             {m_pBypass->ControlId(), m_pBypass}}};
}
