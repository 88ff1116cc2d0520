#pragma once
// Whether a host answers one ping: the system ping, run with an argument list (never through a
// shell), counted as answered when it exits with status 0.

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

class PingProbe {
public:
    explicit PingProbe(QString program = QStringLiteral("ping")) : m_Program(std::move(program)) {}

    // ping -n -c 1 -W 3 <address>
    static QStringList Arguments(const std::string& address);

    // False at once, without a process, for anything but an allowed dotted IPv4 address. A ping
    // still running after timeoutMs, or when keepGoing turns false, is killed and fails.
    bool Ping(const std::string& address, int timeoutMs, const std::function<bool()>& keepGoing) const;

private:
    QString m_Program;
};
