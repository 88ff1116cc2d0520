#pragma once
// Numbered messages between threads and windows. A MessageTarget receives them on the thread
// that created it, through OnMessage. Other threads keep a MessagePort, which stays safe to use
// after the target is gone: messages to a destroyed target are dropped.
//
// Message numbers are named constants in one enum per receiver, beside the receiver, because
// one number means different things to different windows.

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>

class MessageChannel;

class MessagePort {
public:
    MessagePort() = default;
    bool IsOpen() const;  // false once the target is destroyed

private:
    friend class MessageTarget;
    friend bool PostMessage(const MessagePort&, unsigned, uintptr_t, intptr_t);
    friend bool PostStatusMessage(const MessagePort&, unsigned, uintptr_t, intptr_t);
    friend int WithdrawMessages(const MessagePort&, unsigned);
    friend std::optional<intptr_t> SendMessage(const MessagePort&, unsigned, uintptr_t, intptr_t, std::stop_token);
    explicit MessagePort(std::shared_ptr<MessageChannel> channel) : m_Channel(std::move(channel)) {}
    std::shared_ptr<MessageChannel> m_Channel;
};

class MessageTarget {
public:
    MessageTarget();
    virtual ~MessageTarget();
    MessageTarget(const MessageTarget&) = delete;
    MessageTarget& operator=(const MessageTarget&) = delete;

    MessagePort Port() const { return MessagePort(m_Channel); }

    // Runs on the target's thread. A handler must not delete its own target (deleteLater does).
    virtual intptr_t OnMessage(unsigned message, uintptr_t wParam, intptr_t lParam) = 0;

private:
    std::shared_ptr<MessageChannel> m_Channel;
};

// Queues the message for the target's thread; messages keep the order in which they were posted.
// False when the target is gone.
bool PostMessage(const MessagePort& port, unsigned message, uintptr_t wParam, intptr_t lParam);

// For messages that are posted far more often than they can be shown (status and level meters):
// while one with this number is still waiting, it takes the new parameters instead of a second
// one being queued, so at most one is pending and the newest values arrive.
bool PostStatusMessage(const MessagePort& port, unsigned message, uintptr_t wParam, intptr_t lParam);

// Withdraws every posted message with this number that still waits for the target (plain and
// status posts alike); messages of other numbers stay queued in their order, and later posts are
// delivered as usual. Returns how many were withdrawn. No event loop runs inside.
int WithdrawMessages(const MessagePort& port, unsigned message);

// On the target's thread the handler is called directly. From another thread the call waits until
// the target has handled it; it gives up when stop is requested before the handler starts (the
// message is then withdrawn and never handled) and when the target is destroyed. nullopt when it
// was not handled.
std::optional<intptr_t> SendMessage(const MessagePort& port, unsigned message, uintptr_t wParam, intptr_t lParam,
                                    std::stop_token stop = {});
