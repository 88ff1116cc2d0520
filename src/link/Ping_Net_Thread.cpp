/*
 * Runs the caller's step on a thread of its own while the timer is armed. One mutex guards the
 * flags, and one condition variable works both ways: it wakes the thread when the timer changes
 * and tells StopTimer that a step has ended. The mutex is free during a step, so the step can call
 * IsActive and Pause.
 */
#include "link/Ping_Net_Thread.h"

#include <pthread.h>

#include <chrono>

CPing_Net_Thread::CPing_Net_Thread(PollStep step) : m_Step(std::move(step)), m_Thread([this] { Run(); }) {}

void CPing_Net_Thread::StartTimer(int ms)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_nPeriodMs = ms;
    m_bActive = true;
    ++m_nTimerId;
    m_Wake.notify_all();
}

void CPing_Net_Thread::StopTimer()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_bActive = false;
    m_Wake.notify_all();
    // Waiting here for m_bBusy to fall would be the step waiting for itself.
    if (m_Thread.get_id() == std::this_thread::get_id()) return;  // from inside a step
    m_Wake.wait(lock, [this] { return !m_bBusy; });
}

void CPing_Net_Thread::Quit()
{
    StopTimer();
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bQuit = true;
        m_Wake.notify_all();
    }
    // A second Quit, such as the destructor's, finds nothing to join.
    if (m_Thread.joinable() && m_Thread.get_id() != std::this_thread::get_id()) m_Thread.join();
}

bool CPing_Net_Thread::IsActive() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_bActive && !m_bQuit;
}

bool CPing_Net_Thread::Pause(int ms)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    return !m_Wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !m_bActive || m_bQuit; });
}

void CPing_Net_Thread::Run()
{
    // Named, so that the watch can be told from the program's other threads from outside.
    pthread_setname_np(pthread_self(), kThreadName);
    std::unique_lock<std::mutex> lock(m_Mutex);
    while (!m_bQuit) {
        if (!m_bActive) {
            m_Wake.wait(lock, [this] { return m_bActive || m_bQuit; });
            continue;
        }
        const unsigned timer = m_nTimerId;
        // Armed with 500 ms and again after 300, the timer ticks at 800: the changed id ends this
        // wait and a full one begins.
        const bool restarted = m_Wake.wait_for(lock, std::chrono::milliseconds(m_nPeriodMs),
                                               [&] { return m_bQuit || !m_bActive || m_nTimerId != timer; });
        if (restarted) continue;
        // Set before the mutex is released, so StopTimer cannot miss a step about to start.
        m_bBusy = true;
        lock.unlock();
        m_Step(*this);
        lock.lock();
        m_bBusy = false;
        m_Wake.notify_all();
    }
}
