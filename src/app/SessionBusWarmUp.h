#pragma once
// Connects to the session bus on a thread of its own at start-up. Qt's accessibility bridge asks
// for that bus with the first widget the view makes, and waits for it there; where no bus runs
// (a bare X server) the bus library first tries to launch one, about 5 ms. The connection, made
// or failed, is Qt's to keep: the bridge then finds it as it would have, only sooner.

#include <thread>

class SessionBusWarmUp {
public:
    SessionBusWarmUp();  // once the QApplication exists
    ~SessionBusWarmUp();
    SessionBusWarmUp(const SessionBusWarmUp&) = delete;
    SessionBusWarmUp& operator=(const SessionBusWarmUp&) = delete;

private:
    std::thread m_Thread;
};
