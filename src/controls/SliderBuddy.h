#pragma once
// The numeric field that belongs to a bitmap slider: it shows its focus colours while the slider
// holds the keyboard focus.

class ISliderBuddy {
public:
    virtual ~ISliderBuddy() = default;
    virtual void SetHighlight(bool on) = 0;
};
