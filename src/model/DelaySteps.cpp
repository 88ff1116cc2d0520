#include "model/DelaySteps.h"

#include <cmath>

double RoundToDecimals(double x, int n)
{
    if (n < 0) n = 0;
    for (int k = 0; k <= n; ++k) x *= 10;
    // Beyond this the value has no dropped digit to judge, and the integer could not hold it.
    if (!(std::fabs(x) < 9e15)) {
        for (int k = 0; k <= n; ++k) x /= 10;
        return x;
    }
    long long i = static_cast<long long>(x);
    const long long d = i % 10;
    i -= d;
    if (d >= 5) i += 10;
    double result = static_cast<double>(i);
    for (int k = 0; k <= n; ++k) result /= 10;
    return result;
}

namespace {

double ShownDelayMs(int index)
{
    return index == kDelayMaxIndex ? kDelayMaxShownMs : index * g_DelayStepMs;
}

int ShownDelayCmOf(int index)
{
    return static_cast<int>(RoundToDecimals(kSpeedOfSound / 1000 * ShownDelayMs(index) * 100, 0));
}

int ShownDelayInchOf(int index)
{
    const double inches = index == kDelayMaxIndex ? kSpeedOfSoundInchMax / 1000 * kDelayMaxShownMs * kInchesPerMetre
                                                  : kSpeedOfSound / 1000 * index * g_DelayStepMs * kInchesPerMetre;
    return static_cast<int>(RoundToDecimals(inches, 0));
}

int Clamp(int index)
{
    return index < 0 ? 0 : (index > kDelayMaxIndex ? kDelayMaxIndex : index);
}

// Walks from index in the direction of step to the first index whose shown distance differs; an
// end of the range when none does.
int StepShown(int index, int step, int (*shown)(int))
{
    if (step == 0) return Clamp(index);
    step = step > 0 ? 1 : -1;
    if (index > kDelayMaxIndex) return step > 0 && index == kDelay20msIndex ? kDelay20msIndex : kDelayMaxIndex;
    index = Clamp(index);
    const int start = shown(index);
    for (int n = index + step; n >= 0 && n <= kDelayMaxIndex; n += step) {
        if (shown(n) != start) return n;
    }
    return step > 0 ? kDelayMaxIndex : 0;
}

// The delay index whose time best matches a whole-inch distance at 346.4 m/s.
int NearestIndexOfInches(int inches)
{
    const double ms = inches / kInchesPerMetre * 1000 / kSpeedOfSoundInchMax;
    if (ms >= kDelay20msIndex * g_DelayStepMs) return kDelayMaxIndex;
    return Clamp(static_cast<int>(std::lround(ms / g_DelayStepMs)));
}

}  // namespace

int ShownDelayCm(int index)
{
    return ShownDelayCmOf(Clamp(index));
}

int ShownDelayInch(int index)
{
    return ShownDelayInchOf(Clamp(index));
}

int StepDelayCm(int index, int step)
{
    return StepShown(index, step, ShownDelayCmOf);
}

int StepDelayInch(int index, int step)
{
    const int found = StepShown(index, step, ShownDelayInchOf);
    // A search that found a new distance inside the range lands where that distance fits best.
    if (found <= 0 || found >= kDelayMaxIndex || found == Clamp(index)) return found;
    return NearestIndexOfInches(ShownDelayInchOf(found));
}
