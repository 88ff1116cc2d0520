// Typed text into every display mode, with page-like and odd ranges, steps and offsets: the readings
// never leave the range, never misbehave, and the number reader never gives a non-finite value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "controls/rules/NumEditModes.h"
#include "controls/rules/NumSpinSteps.h"
#include "controls/rules/NumText.h"

namespace {

constexpr int kModes[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                          18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 40, 33, -1};
constexpr double kSteps[] = {1, 0.1, 0.01, 0.5, 2, 0, -1, 1e300};
constexpr double kOffsets[] = {0, 20, 30, 60, 100, 120, 1, -5};
constexpr const char* kUnits[] = {"", "dBu", "dB", "s"};

template <typename T>
T Take(const uint8_t*& data, size_t& size)
{
    T v{};
    if (size >= sizeof v) {
        std::memcpy(&v, data, sizeof v);
        data += sizeof v;
        size -= sizeof v;
    }
    return v;
}

void Check(bool ok)
{
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const uint8_t pick = Take<uint8_t>(data, size);
    const uint8_t flags = Take<uint8_t>(data, size);
    NumField f;
    f.mode = static_cast<NumEditMode>(kModes[pick % std::size(kModes)]);
    f.step = kSteps[(pick / 64 + flags) % std::size(kSteps)];
    f.offset = kOffsets[(flags / 8) % std::size(kOffsets)];
    f.unit = kUnits[(flags / 64) % std::size(kUnits)];
    if (flags & 1) {  // a wide, odd range
        const int a = Take<int32_t>(data, size);
        const int b = Take<int32_t>(data, size);
        f.min = a < b ? a : b;
        f.max = a < b ? b : a;
    } else {  // a page-sized range
        f.min = Take<uint8_t>(data, size) % 100;
        f.max = f.min + Take<uint16_t>(data, size);
    }
    if (flags & 2) f.temperatureCode = Take<int16_t>(data, size);
    const int delta = static_cast<int8_t>(Take<uint8_t>(data, size));
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    f.value = f.min + static_cast<int>((static_cast<long long>(f.max) - f.min) / 2);

    const std::optional<double> decimal = ReadDecimal(text);
    Check(!decimal || std::isfinite(*decimal));
    // Text the integer reading takes starts with a number for the decimal reading too.
    if (ReadInteger(text)) Check(decimal.has_value());
    // A text without a number, other than an OFF text, leaves the value.
    const bool keeps = !decimal && text != "OFF" && text != "关闭";

    for (bool typed : {true, false}) {
        const NumCommit c = NumEditCommit(f, text, typed);
        Check(c.value >= f.min && c.value <= f.max);
        Check(!keeps || (c.value == f.value && c.action != NumCommitAction::RewriteAndReport));
        NumField shown = f;
        shown.value = c.value;
        const NumDisplay d = NumEditDisplay(shown, (flags & 4) != 0);
        Check(d.value >= f.min && d.value <= f.max);
        (void)NumEditRelabelOff(shown, (flags & 4) != 0, d.text);
    }
    const int pending = NumEditPendingValue(f, text);
    Check(pending >= f.min && pending <= f.max);
    Check(!keeps || pending == f.value);

    for (bool held : {false, true}) {
        const NumSpinStep a = NumSpinArrowStep(f.mode, f.mode, pending, f.min, f.max, delta, held);
        Check(a.value >= f.min && a.value <= f.max);
        const NumSpinStep b = NumSpinButtonStep(kSpinStepDelay, f.mode, pending, f.min, f.max, delta, held);
        Check(b.value >= f.min && b.value <= f.max);
    }
    return 0;
}
