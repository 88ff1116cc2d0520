#pragma once
// One equaliser band of a page's band area: its number label, the frequency, Q and gain fields
// with their spins, the gain slider and the bypass button. The output and the input page build
// their rows from one description each (BandRowLook) and show a band, its bypass and its gain,
// and the label's highlight through the row; where the row sits is the band layout's
// (pages/rules/BandLayout.h).

#include <QColor>
#include <QFont>

#include <array>
#include <functional>
#include <utility>

#include "pages/rules/BandLayout.h"

class CBitmapSlider;
class CFilter;
class CFontStatic;
class CNumEdit;
class CNumSpin;
class CXPButton;
class QObject;
class QWidget;

// The fields of a row, in the order of the page's highlight and commit handlers.
enum BandRowField : int { kBandFrequency = 0, kBandQ = 1, kBandGain = 2 };

// What a page's rows look like; the controls of band b take the ids base + b.
struct BandRowLook {
    BandControlIds ids;
    int frequencySpin = 0;
    int qSpin = 0;
    int gainSpin = 0;
    QColor labelColour;  // unlit; a lit label is red
    unsigned labelFlags = 0;
    const QFont* fieldFont = nullptr;
    bool centredFields = false;
    int fieldTextLimit = 0;  // characters; 0 sets none
    unsigned sliderChannel = 0;
    unsigned thumb = 0;
    unsigned thumbActive = 0;
    unsigned thumbDisabled = 0;  // 0: the slider has no disabled thumb
    int sliderMargin[4] = {};  // left, top, right, bottom
    bool bypassTakesFocus = true;
};

class CBandRow {
public:
    static constexpr int kControlCount = 9;

    // The row's controls on page for band `band`, at 0.0 dB with the bypass off.
    CBandRow(QWidget* page, const BandRowLook& look, int band);

    // Field kind committed from its field or spin, the slider moving or released, the bypass
    // pressed: the page's handlers of this row.
    void Connect(QObject* page, const std::function<void(int field)>& onField,
                 const std::function<void(bool released)>& onSlider, const std::function<void()>& onBypass) const;

    // The band's values into the row, the Q only where withQ (a shelf's list covers it), and the
    // band's slider follows a drag in the graph.
    void Load(CFilter& band, bool withQ) const;
    // The gain code in the gain field and on the slider.
    void ShowGain(int code) const;
    // A bypassed band shows 0.0 dB whatever gain it keeps.
    void ShowBypass(bool bypassed) const;
    void ShowLabelLit(bool lit) const;

    CFontStatic* Label() const { return m_pLabel; }
    CNumEdit* Field(int field) const { return m_pFields[field]; }
    CNumSpin* Spin(int field) const { return m_pSpins[field]; }
    CBitmapSlider* Slider() const { return m_pSlider; }
    CXPButton* Bypass() const { return m_pBypass; }
    // Every control of the row by its id, for the page's id table.
    std::array<std::pair<int, QWidget*>, kControlCount> Controls() const;

private:
    const BandRowLook* m_pLook;
    CFontStatic* m_pLabel = nullptr;
    std::array<CNumEdit*, 3> m_pFields{};
    std::array<CNumSpin*, 3> m_pSpins{};
    CBitmapSlider* m_pSlider = nullptr;
    CXPButton* m_pBypass = nullptr;
};
