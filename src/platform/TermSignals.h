#pragma once
// SIGTERM and SIGINT, as the end of a desktop session or `kill` sends them, turned into a Qt
// signal on the thread that made the watch: the handler only writes a byte into a pipe that a
// socket notifier reads. One watch at a time; its end restores the default actions.

#include <QObject>

class QSocketNotifier;

class TermSignals : public QObject {
    Q_OBJECT
public:
    explicit TermSignals(QObject* parent = nullptr);
    ~TermSignals() override;
    TermSignals(const TermSignals&) = delete;
    TermSignals& operator=(const TermSignals&) = delete;

    bool IsWatching() const { return m_pNotifier != nullptr; }

signals:
    void Received(int signal);

private:
    void OnReadable();

    QSocketNotifier* m_pNotifier = nullptr;
};
