#pragma once
// Opens a file or a web address with the desktop's viewer, as the shell's "open" does. Tests put
// an opener of their own in its place.

#include <QUrl>

#include <functional>

using ShellOpener = std::function<bool(const QUrl&)>;

// False when nothing could open it.
bool ShellOpen(const QUrl& url);
void SetShellOpener(ShellOpener opener);  // empty: the desktop's viewer
