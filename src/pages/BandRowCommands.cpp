/*
 * Carries a user's edit of a band row into the model through the page interface, then makes the
 * row show what the model holds. Each handler fetches the band first, reads the new value from the
 * control, commits it and finally has the page highlight the band. Gain edits from the field and
 * from the slider meet in CommitGain.
 */
#include "pages/BandRowCommands.h"

#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"
#include "model/Filter.h"
#include "pages/BandRow.h"
#include "pages/BandRowPage.h"

namespace {

// The gain into the band; a change may bypass it (0.0 dB) or take it out of bypass.
void CommitGain(IBandRowPage& page, const CFilter& filter, int band, int code)
{
    if (page.CommitBandValue(band, kBandGain, code)) {
        // The filter is read after the commit, so this is the bypass state the new gain led to.
        page.BandRow(band).ShowBypass(filter.IsBypassed());
        page.RefreshAllBypass();
    }
    page.ShowBandEdited(band, kBandGain);
}

}  // namespace

void CommitBandRowField(IBandRowPage& page, int band, int field)
{
    const CFilter* filter = page.EditedBand(band);
    if (!filter) return;
    const CBandRow& row = page.BandRow(band);
    const int value = row.Spin(field)->GetPos();
    if (field != kBandGain) {
        page.CommitBandValue(band, field, value);
        page.ShowBandEdited(band, field);
        return;
    }
    // The slider is set before the commit, because ShowBypass may then move it to the flat gain;
    // the other order would undo that.
    row.Slider()->SetValue(value);
    CommitGain(page, *filter, band, value);
}

void CommitBandRowSlider(IBandRowPage& page, int band, bool released)
{
    const CFilter* filter = page.EditedBand(band);
    if (!filter) return;
    const CBandRow& row = page.BandRow(band);
    const int code = row.Slider()->GetValue();
    row.Spin(kBandGain)->SetPos(code);
    CommitGain(page, *filter, band, code);
    if (released) page.FocusLitField();
}

void PressBandRowBypass(IBandRowPage& page, int band)
{
    const CFilter* filter = page.EditedBand(band);
    if (!filter) return;
    const CBandRow& row = page.BandRow(band);
    // The button still shows the state from before the press, which is what PressBandBypass
    // expects.
    if (page.PressBandBypass(band, row.Bypass()->IsOn())) {
        row.ShowBypass(true);
    } else {
        // ShowBypass(false) would leave the flat gain on display, so the kept gain is written back
        // explicitly.
        row.ShowGain(filter->GetGainCode());
        row.Bypass()->SetOn(false);
    }
    page.RefreshAllBypass();
    page.ShowBandEdited(band, kBandGain);
    page.FocusLitField();
}
