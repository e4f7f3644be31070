#pragma once
#include <QProcess>
#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

namespace engine {
class Messenger;
}

// What the network benchmarks share: a sandbox on a free loopback port (stopped on exit), the
// API root pointed at it, app folders in a temporary directory and a signed-in account whose
// token the fake credential store answers.
class BenchSandbox {
public:
    BenchSandbox();
    ~BenchSandbox();
    bool start();
    quint16 port() const { return port_; }
    QString baseUrl() const;

private:
    QProcess process_;
    quint16 port_ = 0;
    QTemporaryDir dir_;
    std::unique_ptr<engine::Messenger> messenger_;
    QVariantMap secure_;
};
