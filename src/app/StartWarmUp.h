#pragma once
// Loads at start-up, each on a thread of its own, what the user-interface thread would otherwise
// wait for before the first frame: the system's font configuration (several ms of reading
// configuration files before the first text is measured) and the session bus that Qt's
// accessibility bridge connects to with the first widget (where no bus runs, as under a bare X
// server, the bus library tries to launch one first). Both come out as they would have: the
// threads only do the same work earlier, beside the rest of the start.

#include <thread>

class StartWarmUp {
public:
    StartWarmUp();  // starts on the font configuration; needs nothing of Qt
    ~StartWarmUp();
    StartWarmUp(const StartWarmUp&) = delete;
    StartWarmUp& operator=(const StartWarmUp&) = delete;

    // Once the QApplication exists.
    void ConnectSessionBus();
    // Before the first font is resolved.
    void WaitForFontConfig();

private:
    std::thread m_FontConfig;
    std::thread m_SessionBus;
};
