/*
 * Keeps limiter level and compressor threshold in order, turns an input-side choice into flags and
 * reads a port as it is typed.
 */
#include "pages/rules/DynamicsRules.h"

#include <algorithm>

#include "model/DataDefine.h"

int ClampLimiterLevel(int level, int compThreshold)
{
    return std::max(level, compThreshold);
}

int ClampCompThreshold(int threshold, int limiterLevel)
{
    return std::min(threshold, limiterLevel);
}

std::optional<InputSideFlags> InputSideOf(int selection)
{
    switch (selection) {
    case 0: return InputSideFlags{0, 1};
    case 1: return InputSideFlags{1, 0};
    case 2: return InputSideFlags{0, 0};
    default: return std::nullopt;
    }
}

PortTyping ReadTypedPort(const QString& text)
{
    qint64 value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') break;
        // The cap prevents overflow on long digit runs yet stays above 65535, so such input still
        // ends in the rewrite.
        value = std::min<qint64>(value * 10 + (c.unicode() - u'0'), 1000000);
    }
    if (value > 65535) return {65535, QStringLiteral("65535")};
    return {static_cast<int>(value), std::nullopt};
}
