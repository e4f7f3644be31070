#include "tests/support/sandbox_process.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QDebug>
#include <QRegularExpression>
#include "tests/support/build_paths.h"

namespace testing_support {

SandboxProcess::SandboxProcess() { process_.setProcessChannelMode(QProcess::MergedChannels); }

SandboxProcess::~SandboxProcess() {
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(3000)) process_.kill();
        process_.waitForFinished(1000);
    }
}

bool SandboxProcess::start(const QStringList& extraArgs) {
    // The generated pictures, papers and lecture samples are kept in the build folder, shared by
    // every test: made once (a lecture sample takes seconds to encode), not in each test's own
    // temporary home.
    const QStringList media{QStringLiteral("--media-dir"), build_paths::built(QStringLiteral("sandbox-media"))};
    process_.start(build_paths::built(QStringLiteral("bin/sandbox")),
                   QStringList{QStringLiteral("--port"), QStringLiteral("0")} + media + extraArgs);
    if (!process_.waitForStarted(5000)) {
        qWarning() << "sandbox did not start:" << process_.errorString();
        return false;
    }
    static const QRegularExpression listening(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)"));
    // Generous: on a loaded machine a sandbox may wait for another that is still making media
    // files (the build makes them first, so this is rare).
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        if (!process_.waitForReadyRead(200) && process_.state() == QProcess::NotRunning) break;
        output_ += QString::fromLocal8Bit(process_.readAll());
        const auto m = listening.match(output_);
        if (m.hasMatch()) {
            port_ = static_cast<quint16>(m.captured(1).toUInt());
            return true;
        }
    }
    qWarning().noquote() << "sandbox never said it was listening:" << output_;
    return false;
}

QString SandboxProcess::drainOutput(int waitMs) {
    process_.waitForReadyRead(waitMs);
    output_ += QString::fromLocal8Bit(process_.readAll());
    return output_;
}

int SandboxProcess::peakMemoryMb() const {
    QFile status(QStringLiteral("/proc/%1/status").arg(process_.processId()));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return int(line.mid(6).trimmed().split(' ').first().toLongLong() / 1024);
    return 0;
}

QUrl SandboxProcess::baseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port_)); }

QUrl SandboxProcess::apiRoot() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/api/").arg(port_)); }

}  // namespace testing_support
