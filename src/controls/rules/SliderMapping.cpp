/*
 * Converts between slider positions, thumb pixels, values and grid frequencies, and applies
 * presses, drags and wheel deltas on top of those conversions. Pixel mapping runs between the
 * first and last thumb centre, and an empty range or track is caught before any division. The
 * functions keep no state: the caller holds the position, passes the dragOffset of a press on to
 * each drag, and owns the wheel accumulator.
 */
#include "controls/rules/SliderMapping.h"

#include <algorithm>
#include <cstdlib>

#include "model/Tables.h"

namespace {

constexpr int kGainOffset = 80;  // gain code at the bottom of a 0..240 gain slider
constexpr int kHighGridOffset = 192;  // grid index of the high-frequency slider's top
constexpr int kWheelNotch = 120;

int FirstCentre(const SliderAxis& axis)
{
    return axis.start + axis.thumb / 2;
}

int LastCentre(const SliderAxis& axis)
{
    // Halves round down, so with an odd thumb this lies one pixel beyond the centre of the maximum
    // position. A pixel read there can map past the maximum, which is why press and drag clamp the
    // position afterwards.
    return axis.extent - axis.end - axis.thumb / 2;
}

// The mapping divides by both; either being empty leaves nothing to map.
bool CanMap(const SliderAxis& axis, int minimum, int maximum)
{
    return maximum > minimum && SliderTrack(axis) > 0;
}

}  // namespace

int SliderTrack(const SliderAxis& axis)
{
    return axis.extent - axis.start - axis.end - axis.thumb;
}

int SliderPositionToPixel(const SliderAxis& axis, int minimum, int maximum, int p)
{
    if (!CanMap(axis, minimum, maximum)) return FirstCentre(axis);
    // The product is formed in double, so a long track times a wide range cannot overflow an int.
    // With a track of 180, a first centre of 10 and a range of 0..240, position 120 gives 90 + 10
    // = 100.
    const double offset = static_cast<double>(SliderTrack(axis)) * (p - minimum) / (maximum - minimum);
    return static_cast<int>(offset) + FirstCentre(axis);
}

int SliderPixelToPosition(const SliderAxis& axis, int minimum, int maximum, int x)
{
    if (!CanMap(axis, minimum, maximum)) return minimum;
    const double share = static_cast<double>(x - FirstCentre(axis)) / SliderTrack(axis);
    // Not an exact inverse when positions outnumber pixels: on that same axis position 121 also
    // lands on pixel 100, which reads back as 120.
    return static_cast<int>(minimum + share * (maximum - minimum));
}

int SliderClampCentre(const SliderAxis& axis, bool vertical, int x)
{
    if (vertical) return std::max(std::min(x, LastCentre(axis)), FirstCentre(axis));
    return std::min(std::max(x, FirstCentre(axis)), LastCentre(axis));
}

int SliderClampPosition(int p, int minimum, int maximum)
{
    // std::clamp is undefined when its upper bound is below the lower one.
    if (maximum < minimum) return minimum;
    return std::clamp(p, minimum, maximum);
}

int SliderPositionOfValue(SliderValueMode mode, int minimum, int maximum, int value)
{
    long long p = static_cast<long long>(maximum) - value;
    // For a range of 0..240, gain code 100 gives 240 - 100 + 80 = 220, and SliderValueOfPosition
    // turns 220 back into 100.
    if (mode == SVM_GAIN) p += kGainOffset;
    p = std::clamp<long long>(p, minimum, std::max(minimum, maximum));
    return static_cast<int>(p);
}

int SliderValueOfPosition(SliderValueMode mode, int maximum, int position)
{
    return maximum - position + (mode == SVM_GAIN ? kGainOffset : 0);
}

int SliderPositionOfFrequency(SliderValueMode mode, int minimum, int maximum, int position, int hz)
{
    if (mode == SVM_FREQUENCY) position = maximum - FreqToIndex(hz);
    // Grid index 192 lands on position maximum, and higher frequencies on smaller positions.
    if (mode == SVM_FREQUENCY_HIGH) position = maximum - FreqToIndex(hz) + kHighGridOffset;
    return SliderClampPosition(position, minimum, maximum);
}

int SliderFrequencyOfPosition(SliderValueMode mode, int maximum, int position)
{
    // 1000 Hz sits at grid index 136; the frequency slider shows the point just below it there.
    if (mode == SVM_FREQUENCY && position == 136) position = 135;
    long long index = static_cast<long long>(maximum) - position;
    if (mode == SVM_FREQUENCY_HIGH) index += kHighGridOffset;
    index = std::clamp<long long>(index, 0, kFreqPointCount - 1);
    return static_cast<int>(g_FreqPoints[static_cast<size_t>(index)]);
}

SliderPress SliderPressAt(const SliderAxis& axis, bool vertical, int minimum, int maximum, int position, int mouse)
{
    SliderPress press;
    press.position = position;
    const int centre = SliderPositionToPixel(axis, minimum, maximum, position);
    const int d = mouse - centre;
    press.dragOffset = std::abs(d) <= axis.thumb / 2 ? d : 0;
    // For a grabbed thumb the subtraction gives back its own centre, so a press on it does not
    // step.
    const int x = SliderClampCentre(axis, vertical, mouse - press.dragOffset);
    if (x != centre) {
        // Equal positions count as toward the end. Pixels round down to a position, so a press a
        // little beyond the thumb can still read the current one: with range 0..2 and track 180, a
        // press 40 pixels past position 0 reads 0, yet must step to 1.
        const bool towardStart = position - SliderPixelToPosition(axis, minimum, maximum, x) > 0;
        press.position = SliderClampPosition(towardStart ? position - 1 : position + 1, minimum, maximum);
        press.stepped = true;
    }
    return press;
}

SliderDrag SliderDragTo(const SliderAxis& axis, bool vertical, int minimum, int maximum, int position, int mouse,
                        int dragOffset)
{
    SliderDrag drag;
    drag.position = position;
    const int x = SliderClampCentre(axis, vertical, mouse - dragOffset);
    const int atX = SliderClampPosition(SliderPixelToPosition(axis, minimum, maximum, x), minimum, maximum);
    // The position number itself is first read as a pixel: near the start this always takes the
    // mouse's position, even when the thumb already stands at x.
    if (SliderPixelToPosition(axis, minimum, maximum, drag.position) <= 0) {
        drag.position = atX;
        drag.moved = true;
    }
    // Compares pixels rather than positions, so a position that already draws at x is kept even if
    // x reads back as a neighbour. Where pixels outnumber positions, moved can be true with the
    // position unchanged.
    if (SliderPositionToPixel(axis, minimum, maximum, drag.position) != x) {
        drag.position = atX;
        drag.moved = true;
    }
    return drag;
}

int SliderWheelNotches(int* accumulator, int delta)
{
    const long long sum = static_cast<long long>(*accumulator) + delta;
    // Division truncates toward zero, so the rest keeps the sign of the sum: three deltas of 50
    // give one notch and leave 30, three of -50 give -1 and leave -30.
    const long long notches = sum / kWheelNotch;
    *accumulator = static_cast<int>(sum - notches * kWheelNotch);
    return static_cast<int>(notches);
}
