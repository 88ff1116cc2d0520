/*
 * Brings SIGTERM and SIGINT into the Qt event loop through a pipe. The handler only writes the
 * signal number; the notifier on the read end then wakes OnReadable, which emits Received for each
 * byte, outside signal context, where slots may do ordinary work.
 */
#include "platform/TermSignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};
int g_SignalPipe[2] = {-1, -1};

void OnSignal(int signal)
{
    // write may change errno, which the interrupted code could be about to read.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    // A full pipe already holds a pending end; the byte may be dropped.
    [[maybe_unused]] const ssize_t written = write(g_SignalPipe[1], &byte, 1);
    errno = saved;
}

void SetAction(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals) sigaction(signal, &action, nullptr);
}

}  // namespace

TermSignals::TermSignals(QObject* parent) : QObject(parent)
{
    // The pipe is global, so a second object alive at the same time stays inactive. Non-blocking
    // ends keep the handler from stalling and let the read loop stop once the pipe is empty.
    if (g_SignalPipe[0] >= 0 || pipe2(g_SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    m_pNotifier = new QSocketNotifier(g_SignalPipe[0], QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, &TermSignals::OnReadable);
    SetAction(OnSignal);
}

TermSignals::~TermSignals()
{
    if (!m_pNotifier) return;
    // The default actions return before the pipe closes, so no later signal writes to a closed
    // descriptor.
    SetAction(SIG_DFL);
    delete m_pNotifier;
    close(g_SignalPipe[0]);
    close(g_SignalPipe[1]);
    g_SignalPipe[0] = g_SignalPipe[1] = -1;
}

void TermSignals::OnReadable()
{
    unsigned char byte = 0;
    while (read(g_SignalPipe[0], &byte, 1) == 1) emit Received(byte);
}
