#pragma once
// The bitmap slider's rules without the widget: where a position puts the thumb along the slider's
// axis, which position a pixel stands for, how a press and a drag move the position, and how values
// and frequencies become positions. Position 0 is at the top (vertical) or left (horizontal) end.

enum SliderValueMode : int {
    SVM_REVERSED = 0,  // value = maximum - position
    SVM_FREQUENCY = 1,  // position from the frequency grid
    SVM_FREQUENCY_HIGH = 2,  // the same, for the grid's upper end
    SVM_GAIN = 10,  // value = maximum - position + 80: a 0..240 slider covers gain codes 80..320
};

// One axis of the slider, in pixels.
struct SliderAxis {
    int start = 0;  // top or left margin
    int end = 0;  // bottom or right margin
    int extent = 0;  // channel height or width
    int thumb = 0;  // thumb height or width
};

// The pixels the thumb centre travels: extent - start - end - thumb.
int SliderTrack(const SliderAxis& axis);

// Thumb centre of position p. An empty range or track puts every position at the first centre pixel.
int SliderPositionToPixel(const SliderAxis& axis, int minimum, int maximum, int p);
// Position of the centre pixel x, not clamped. An empty range or track gives the minimum.
int SliderPixelToPosition(const SliderAxis& axis, int minimum, int maximum, int x);
// x kept among the allowed centre pixels [start + thumb / 2, extent - end - thumb / 2]. When the
// track is too short for any, a vertical slider ends at the lower bound and a horizontal one at the
// upper (the order in which the two bounds are applied).
int SliderClampCentre(const SliderAxis& axis, bool vertical, int x);

// p within [minimum, maximum]; the minimum when the range is empty.
int SliderClampPosition(int p, int minimum, int maximum);

// The clamped position that shows a value, and the value a position shows.
int SliderPositionOfValue(SliderValueMode mode, int minimum, int maximum, int value);
int SliderValueOfPosition(SliderValueMode mode, int maximum, int position);

// The clamped position for a frequency in hertz; modes without a frequency keep the position.
int SliderPositionOfFrequency(SliderValueMode mode, int minimum, int maximum, int position, int hz);
// The grid frequency (whole hertz) a position stands for; the grid index is kept within the grid.
int SliderFrequencyOfPosition(SliderValueMode mode, int maximum, int position);

// A left-button press at the mouse coordinate along the axis. On the thumb (within half its size
// of its centre) it grabs the thumb at that offset; beside it, it steps the position by one toward
// the press and does not drag.
struct SliderPress {
    int dragOffset = 0;  // grab point less the thumb centre
    bool stepped = false;
    int position = 0;  // the position after the press
};
SliderPress SliderPressAt(const SliderAxis& axis, bool vertical, int minimum, int maximum, int position, int mouse);

// A mouse move while dragging: the new position, and whether the move counts as one.
struct SliderDrag {
    bool moved = false;
    int position = 0;
};
SliderDrag SliderDragTo(const SliderAxis& axis, bool vertical, int minimum, int maximum, int position, int mouse,
                        int dragOffset);

// Whole wheel notches (120 each) gathered from the deltas so far, with the rest kept in the
// accumulator, so the small deltas of a touchpad add up. Positive: away from the user.
int SliderWheelNotches(int* accumulator, int delta);
