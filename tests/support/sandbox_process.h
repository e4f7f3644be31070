#pragma once
#include <QDate>
#include <QProcess>
#include <QUrl>

namespace testing_support {

// Starts the sandbox program on a free loopback port for one test and stops it afterwards.
class SandboxProcess {
public:
    SandboxProcess();
    ~SandboxProcess();
    // Starts and waits for the "listening" line; false (with a warning) when it does not come.
    bool start(const QStringList& extraArgs = {});
    quint16 port() const { return port_; }
    // The running program's process id (0 when it is not running), for tests that watch it.
    qint64 processId() const { return process_.processId(); }
    bool isRunning() const { return process_.state() == QProcess::Running; }
    // The most memory the program has held so far, in MB (0 where the system does not say).
    int peakMemoryMb() const;
    QUrl baseUrl() const;
    QUrl apiRoot() const;   // baseUrl + "/api/"
    QString output() const { return output_; }
    // Reads what the sandbox printed since, waiting up to waitMs for more; returns all output so far.
    QString drainOutput(int waitMs = 200);
    // An exam of the sandbox's catalogue as it names it: the exam and the year of its track's exam
    // day, which falls in the month three months after the sandbox started ("NEET SS 2027").
    static QString examSession(const QString& exam) {
        return exam + QLatin1Char(' ') + QString::number(QDate::currentDate().addMonths(3).year());
    }

private:
    QProcess process_;
    quint16 port_ = 0;
    QString output_;
};

}  // namespace testing_support
