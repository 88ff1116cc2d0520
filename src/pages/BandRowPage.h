#pragma once
// What the shared band-row handlers (pages/BandRowCommands.h) need of an equaliser page: its
// rows, the band of the channel it shows, its rules for that channel (pages/rules/BandEditRules.h)
// and how it shows an edit. The output and the input page implement it.

class CBandRow;
class CFilter;

class IBandRowPage {
public:
    virtual ~IBandRowPage() = default;
    virtual CBandRow& BandRow(int band) = 0;
    // Band `band` of the channel the page shows; null while it shows none or outside its rows.
    virtual CFilter* EditedBand(int band) = 0;
    // The value of a field (BandRowField) into the band, and into the link group where the page has
    // one: true when it differed and was set.
    virtual bool CommitBandValue(int band, int field, int value) = 0;
    // The bypass pressed while showing buttonOn: the band's state afterwards.
    virtual bool PressBandBypass(int band, bool buttonOn) = 0;
    // The bypass-all button after a band's bypass may have changed.
    virtual void RefreshAllBypass() = 0;
    // The graph, the label and the field highlight on the band after an edit of field.
    virtual void ShowBandEdited(int band, int field) = 0;
    // The highlighted field takes the focus.
    virtual void FocusLitField() = 0;
};
