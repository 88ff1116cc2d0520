#pragma once
// What a test says about the message boxes a recorder kept: an unexpected box names its text.

#include <gtest/gtest.h>

#include <QString>

#include <vector>

// Passes when no box was shown; a failure quotes every box that was.
inline testing::AssertionResult NoBoxShown(const std::vector<QString>& texts)
{
    if (texts.empty()) return testing::AssertionSuccess();
    testing::AssertionResult shown = testing::AssertionFailure();
    shown << texts.size() << " message box(es) shown:";
    for (const QString& text : texts) shown << " \"" << text.toStdString() << "\"";
    return shown;
}
