#pragma once
// The rules of the dynamics and advanced settings dialogs, without their windows.

#include <QString>

#include <optional>

// The model keeps a limiter or compressor release as milliseconds - 50 (code 0 = 50 ms).
constexpr int kReleaseOffsetMs = 50;
constexpr int ReleaseFieldValue(int code)
{
    return code + kReleaseOffsetMs;
}
constexpr int ReleaseCode(int milliseconds)
{
    return milliseconds - kReleaseOffsetMs;
}

// The edited output's compressor threshold stays at or below its limiter level: a limiter level
// below the threshold rises to it, a threshold above the level falls to it.
int ClampLimiterLevel(int level, int compThreshold);
int ClampCompThreshold(int threshold, int limiterLevel);

// The two input flags (left off, right off) of an input-side choice: 0 "L", 1 "R", 2 "L+R";
// none for no choice.
struct InputSideFlags {
    int leftOff;
    int rightOff;
};
std::optional<InputSideFlags> InputSideOf(int selection);

// The port field while it is typed in: the text as an integer (its leading digits, 0 for none);
// above 65535 it becomes 65535 and the text says so.
struct PortTyping {
    int value;
    std::optional<QString> rewrite;
};
PortTyping ReadTypedPort(const QString& text);
