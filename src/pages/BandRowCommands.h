#pragma once
// The band-row handlers of both equaliser pages: a field, its spin, the slider or the bypass of
// row `band` goes through the page's rules into the channel it shows, the row shows the result,
// and the page highlights the band. Nothing happens while the page shows no channel.

class IBandRowPage;

// The frequency, Q or gain (BandRowField) committed from its field or spin; the slider follows
// the gain field, changed or not.
void CommitBandRowField(IBandRowPage& page, int band, int field);
// The slider moving, or released: the gain field follows it, and after a release the highlighted
// field takes the focus.
void CommitBandRowSlider(IBandRowPage& page, int band, bool released);
// The bypass pressed: a band that stays active shows its kept gain again.
void PressBandRowBypass(IBandRowPage& page, int band);
