#pragma once
// The reachability watch thread: while its timer is armed it runs one poll step per tick. Ticks
// that come while a step runs are coalesced. Every pause inside a step ends as soon as the timer
// is disarmed or the thread is told to quit.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class CPing_Net_Thread {
public:
    using PollStep = std::function<void(CPing_Net_Thread&)>;
    static constexpr const char* kThreadName = "sorv-watch";  // as the system lists the thread

    explicit CPing_Net_Thread(PollStep step);  // the thread runs at once, its timer disarmed
    ~CPing_Net_Thread() { Quit(); }
    CPing_Net_Thread(const CPing_Net_Thread&) = delete;
    CPing_Net_Thread& operator=(const CPing_Net_Thread&) = delete;

    // Arms the timer with period ms; armed again, it restarts: there is only ever one timer.
    void StartTimer(int ms);
    // Disarms the timer and returns once no poll step runs any more.
    void StopTimer();
    // Ends the thread (the timer first).
    void Quit();

    bool IsActive() const;
    // Waits ms on the watch thread; false at once when the timer is disarmed or the thread quits.
    bool Pause(int ms);

private:
    void Run();

    PollStep m_Step;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_bActive = false;
    bool m_bBusy = false;
    bool m_bQuit = false;
    int m_nPeriodMs = 500;
    unsigned m_nTimerId = 0;  // changes with every StartTimer
    std::thread m_Thread;
};
