#include "platform/Messages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <condition_variable>
#include <map>
#include <mutex>

namespace {

// The parameters of a status message while it waits in the queue; the newest post writes them.
struct StatusSlot {
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// A send from another thread: the sender waits on it until the handler has run.
struct SendState {
    enum Step { Waiting, Running, Handled, Dropped, Withdrawn };
    std::mutex mutex;
    std::condition_variable_any done;
    Step step = Waiting;
    intptr_t result = 0;

    void Finish(Step last, intptr_t value = 0)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            step = last;
            result = value;
        }
        done.notify_all();
    }
};

QEvent::Type MessageEventType()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

class MessageEvent : public QEvent {
public:
    MessageEvent(unsigned message, uintptr_t wParam, intptr_t lParam)
        : QEvent(MessageEventType()), m_Message(message), m_wParam(wParam), m_lParam(lParam)
    {
    }
    // An event that Qt throws away undelivered (its receiver was destroyed) releases its sender.
    ~MessageEvent() override
    {
        if (!m_Send) return;
        std::unique_lock<std::mutex> lock(m_Send->mutex);
        if (m_Send->step != SendState::Waiting) return;
        lock.unlock();
        m_Send->Finish(SendState::Dropped);
    }

    unsigned m_Message;
    uintptr_t m_wParam;
    intptr_t m_lParam;
    std::shared_ptr<SendState> m_Send;
    std::shared_ptr<StatusSlot> m_Status;
    uint64_t m_nSerial = 0;  // the channel's count of posts when it was queued
};

}  // namespace

class MessageReceiver;

class MessageChannel {
public:
    std::mutex mutex;
    MessageTarget* target = nullptr;  // null once the target is being destroyed
    MessageReceiver* receiver = nullptr;
    std::map<unsigned, std::shared_ptr<StatusSlot>> pendingStatus;
    uint64_t posted = 0;  // posts so far; each queued message takes the next serial
    std::map<unsigned, uint64_t> withdrawnUpTo;  // per message number: posts up to this serial are withdrawn
    std::map<unsigned, int> waiting;  // posted plain and status messages not yet delivered

    // Queues the event while the target lives; the lock keeps the receiver from going away meanwhile.
    bool Post(std::unique_ptr<MessageEvent> event);
};

class MessageReceiver : public QObject {
public:
    explicit MessageReceiver(MessageChannel* channel) : m_Channel(channel) {}

    bool event(QEvent* e) override
    {
        if (e->type() != MessageEventType()) return QObject::event(e);
        auto* m = static_cast<MessageEvent*>(e);
        uintptr_t wParam = m->m_wParam;
        intptr_t lParam = m->m_lParam;
        if (!m->m_Send) {
            std::lock_guard<std::mutex> lock(m_Channel->mutex);
            if (m->m_Status) {
                wParam = m->m_Status->wParam;
                lParam = m->m_Status->lParam;
                auto pending = m_Channel->pendingStatus.find(m->m_Message);
                if (pending != m_Channel->pendingStatus.end() && pending->second == m->m_Status)
                    m_Channel->pendingStatus.erase(pending);
            }
            auto cut = m_Channel->withdrawnUpTo.find(m->m_Message);
            if (cut != m_Channel->withdrawnUpTo.end() && m->m_nSerial <= cut->second) return true;
            auto count = m_Channel->waiting.find(m->m_Message);
            if (count != m_Channel->waiting.end() && --count->second == 0) m_Channel->waiting.erase(count);
        }
        if (m->m_Send) {
            std::lock_guard<std::mutex> lock(m->m_Send->mutex);
            if (m->m_Send->step == SendState::Withdrawn) return true;
            m->m_Send->step = SendState::Running;
        }
        // Delivery and destruction both happen on this thread, so the target is whole here.
        intptr_t result = m_Channel->target->OnMessage(m->m_Message, wParam, lParam);
        if (m->m_Send) m->m_Send->Finish(SendState::Handled, result);
        return true;
    }

private:
    MessageChannel* m_Channel;
};

bool MessageChannel::Post(std::unique_ptr<MessageEvent> event)
{
    // Called with the mutex held.
    if (!target) return false;
    event->m_nSerial = ++posted;
    if (!event->m_Send) ++waiting[event->m_Message];
    QCoreApplication::postEvent(receiver, event.release());
    return true;
}

MessageTarget::MessageTarget() : m_Channel(std::make_shared<MessageChannel>())
{
    m_Channel->target = this;
    m_Channel->receiver = new MessageReceiver(m_Channel.get());
}

MessageTarget::~MessageTarget()
{
    {
        std::lock_guard<std::mutex> lock(m_Channel->mutex);
        m_Channel->target = nullptr;
        m_Channel->pendingStatus.clear();
    }
    // Deleting the receiver discards its queued events, which releases any waiting sender.
    delete m_Channel->receiver;
    m_Channel->receiver = nullptr;
}

bool MessagePort::IsOpen() const
{
    if (!m_Channel) return false;
    std::lock_guard<std::mutex> lock(m_Channel->mutex);
    return m_Channel->target != nullptr;
}

bool PostMessage(const MessagePort& port, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (!port.m_Channel) return false;
    std::lock_guard<std::mutex> lock(port.m_Channel->mutex);
    return port.m_Channel->Post(std::make_unique<MessageEvent>(message, wParam, lParam));
}

bool PostStatusMessage(const MessagePort& port, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (!port.m_Channel) return false;
    MessageChannel& channel = *port.m_Channel;
    std::lock_guard<std::mutex> lock(channel.mutex);
    if (!channel.target) return false;
    auto pending = channel.pendingStatus.find(message);
    if (pending != channel.pendingStatus.end()) {
        pending->second->wParam = wParam;
        pending->second->lParam = lParam;
        return true;
    }
    auto slot = std::make_shared<StatusSlot>(StatusSlot{wParam, lParam});
    auto event = std::make_unique<MessageEvent>(message, wParam, lParam);
    event->m_Status = slot;
    channel.pendingStatus.emplace(message, slot);
    return channel.Post(std::move(event));
}

int WithdrawMessages(const MessagePort& port, unsigned message)
{
    if (!port.m_Channel) return 0;
    MessageChannel& channel = *port.m_Channel;
    std::lock_guard<std::mutex> lock(channel.mutex);
    auto count = channel.waiting.find(message);
    if (!channel.target || count == channel.waiting.end()) return 0;
    // The queued events stay where they are and are skipped when they come up.
    const int withdrawn = count->second;
    channel.waiting.erase(count);
    channel.withdrawnUpTo[message] = channel.posted;
    channel.pendingStatus.erase(message);
    return withdrawn;
}

std::optional<intptr_t> SendMessage(const MessagePort& port, unsigned message, uintptr_t wParam, intptr_t lParam,
                                    std::stop_token stop)
{
    if (!port.m_Channel) return std::nullopt;
    MessageChannel& channel = *port.m_Channel;
    auto state = std::make_shared<SendState>();
    {
        std::unique_lock<std::mutex> lock(channel.mutex);
        if (!channel.target) return std::nullopt;
        if (channel.receiver->thread() == QThread::currentThread()) {
            MessageTarget* target = channel.target;
            lock.unlock();
            return target->OnMessage(message, wParam, lParam);
        }
        auto event = std::make_unique<MessageEvent>(message, wParam, lParam);
        event->m_Send = state;
        channel.Post(std::move(event));
    }

    std::unique_lock<std::mutex> lock(state->mutex);
    auto finished = [&] { return state->step == SendState::Handled || state->step == SendState::Dropped; };
    state->done.wait(lock, stop, finished);
    if (finished()) {
        if (state->step == SendState::Handled) return state->result;
        return std::nullopt;
    }
    if (state->step == SendState::Waiting) {
        state->step = SendState::Withdrawn;
        return std::nullopt;
    }
    // The handler has started: let it finish, since it may still read what lParam points at.
    state->done.wait(lock, finished);
    return state->step == SendState::Handled ? std::optional<intptr_t>(state->result) : std::nullopt;
}
