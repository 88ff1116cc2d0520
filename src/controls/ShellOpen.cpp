/*
 * Opens a URL through the installed opener, or through QDesktopServices while none is set.
 */
#include "controls/ShellOpen.h"

#include <QDesktopServices>

namespace {
ShellOpener g_Opener;
}

bool ShellOpen(const QUrl& url)
{
    return g_Opener ? g_Opener(url) : QDesktopServices::openUrl(url);
}

void SetShellOpener(ShellOpener opener)
{
    g_Opener = std::move(opener);
}
