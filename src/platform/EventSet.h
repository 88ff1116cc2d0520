#pragma once
// A small set of manual-reset events that one thread waits on together: a set event stays set
// until it is reset, and a wait returns the lowest-numbered set event among those it waits for.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

class EventSet {
public:
    static constexpr int kMaxEvents = 32;
    static constexpr int kTimedOut = -1;
    static constexpr uint32_t kAll = ~0u;

    void Set(int event);
    void Reset(int event);
    void ResetAll();
    bool IsSet(int event) const;

    // The lowest set event of mask, or kTimedOut when none is set within timeout.
    int Wait(std::chrono::milliseconds timeout, uint32_t mask = kAll) const;
    // The lowest set event of mask, however long that takes.
    int Wait(uint32_t mask) const;

    static constexpr uint32_t Bit(int event) { return 1u << event; }

private:
    mutable std::mutex m_Mutex;
    mutable std::condition_variable m_Changed;
    uint32_t m_Signalled = 0;
};
