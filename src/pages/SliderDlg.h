#pragma once
// A delay slider panel of the output page: a horizontal slider of 0..259 samples with a step key
// on each side. It knows no channel: it reports its value with its slot to the page, and the page
// sets it back when the delay changes elsewhere.

#include <QWidget>

class CBitButton;
class CBitmapSlider;
class MessagePort;

enum SliderPanelMessage : unsigned {
    WM_DELAY_SLIDER_CHANGED = 0x7EA,  // slot 1..6, value 0..259
};

class CSliderDlg : public QWidget {
public:
    static constexpr int kDialogId = 759;
    static constexpr int kSliderId = 2845;
    static constexpr int kDownId = 2844;
    static constexpr int kUpId = 2843;

    explicit CSliderDlg(QWidget* parent = nullptr);

    void OnInitDialog();
    // Moves the thumb; posts nothing.
    void SetValue(int value);
    int GetValue() const { return m_nSliderPos; }
    void SetSlot(int slot) { m_nSlot = slot; }
    int GetSlot() const { return m_nSlot; }
    CBitmapSlider* Slider() const { return m_Slider; }
    CBitButton* DownButton() const { return m_btnDown; }
    CBitButton* UpButton() const { return m_btnUp; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnSlider(int sliderId);
    void OnStep(int delta);
    void Report();

    int m_nPanel = 0;  // background image
    CBitmapSlider* m_Slider = nullptr;
    CBitButton* m_btnDown = nullptr;
    CBitButton* m_btnUp = nullptr;
    int m_nSliderPos = 0;
    int m_nSliderMin = 0;
    int m_nSliderMax = 259;
    int m_nSlot = 0;
};
