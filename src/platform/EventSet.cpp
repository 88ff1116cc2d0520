/*
 * Keeps up to 32 events as bits of one word under a mutex, with a condition variable waking the
 * waiters.
 */
#include "platform/EventSet.h"

#include <bit>

void EventSet::Set(int event)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Signalled |= Bit(event);
    }
    // Notified after the lock is released, so a woken waiter need not block on it.
    m_Changed.notify_all();
}

void EventSet::Reset(int event)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Signalled &= ~Bit(event);
}

void EventSet::ResetAll()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Signalled = 0;
}

bool EventSet::IsSet(int event) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return (m_Signalled & Bit(event)) != 0;
}

int EventSet::Wait(std::chrono::milliseconds timeout, uint32_t mask) const
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    // The condition is tested before sleeping, so an event already set returns at once.
    if (!m_Changed.wait_for(lock, timeout, [&] { return (m_Signalled & mask) != 0; })) return kTimedOut;
    // With events 2 and 3 set, the bits are 1100 and the result is 2.
    return std::countr_zero(m_Signalled & mask);
}

int EventSet::Wait(uint32_t mask) const
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Changed.wait(lock, [&] { return (m_Signalled & mask) != 0; });
    return std::countr_zero(m_Signalled & mask);
}
