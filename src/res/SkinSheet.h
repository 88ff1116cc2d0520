#pragma once
// A contact sheet of every image of the skin catalogue, English look on the left and Chinese on
// the right, for reviewing the set as a whole.

#include <QString>

// False when the file cannot be written.
bool WriteSkinSheet(const QString& file);
