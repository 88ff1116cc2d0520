#pragma once
// Qt's ports and sockets need an application object on the thread that opens them.

#include <QCoreApplication>

inline void EnsureCoreApplication()
{
    static int argc = 1;
    static char name[] = "sorv_link_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) static QCoreApplication app(argc, argv);
}
