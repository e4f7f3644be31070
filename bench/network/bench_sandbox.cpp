/*
 * Runs the sandbox as a child process and points this process's services at it. The constructor
 * only routes the child's output to a log; start() launches the child, polls that log for the
 * port, then sets up the API root, storage and credentials. Until then port_ is 0 and baseUrl() is
 * of no use.
 */
#include "bench_sandbox.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QRegularExpression>
#include <cstdio>

#include "app/helpers/service_roots.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/preferences.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"

// The sandbox logs a line per request. Read through a pipe, every line would wake this process
// in the middle of the timed work, so its output goes to a file that is read only for the port.
BenchSandbox::BenchSandbox() {
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setStandardOutputFile(dir_.filePath(QStringLiteral("sandbox.log")));
}

BenchSandbox::~BenchSandbox() {
    // Members are destroyed after this body, and dir_ then deletes its folder, so a database still
    // open inside it is closed first.
    AppDatabase::instance().close();
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(3000)) process_.kill();
    }
}

QString BenchSandbox::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

bool BenchSandbox::start() {
    process_.start(QStringLiteral(SANDBOX_BINARY), {QStringLiteral("--port"), QStringLiteral("0")});
    if (!process_.waitForStarted(5000)) return false;
    static const QRegularExpression listening(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)"));
    QString output;
    QDeadlineTimer deadline(15000);
    QFile log(dir_.filePath(QStringLiteral("sandbox.log")));
    // A port found, the child's exit or 15 seconds gone ends the wait; the last two leave port_ at
    // 0, which is reported below as a failure along with the log text.
    while (!deadline.hasExpired() && port_ == 0 && process_.state() == QProcess::Running) {
        QThread::msleep(20);
        if (!log.isOpen() && !log.open(QIODevice::ReadOnly)) continue;
        output += QString::fromLocal8Bit(log.readAll());
        const auto m = listening.match(output);
        if (m.hasMatch()) port_ = static_cast<quint16>(m.captured(1).toUInt());
    }
    if (port_ == 0) {
        std::fprintf(stderr, "sandbox did not start: %s\n", qPrintable(output));
        return false;
    }

    qputenv("PELSKORA_API_ROOT", (baseUrl() + QStringLiteral("/api/")).toUtf8());
    ServiceRoots::reload();
    AppSupportFolder::setPath(dir_.path());
    AppDatabase::instance().open(dir_.path() + QStringLiteral("/notes.db"));
    Preferences::instance().open(dir_.path() + QStringLiteral("/preferences.json"));
    Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("bench-user"));
    secure_ = {{QStringLiteral("auth.token"), QStringLiteral("bench-token")},
               {QStringLiteral("auth.user_id"), QStringLiteral("bench-user")}};
    messenger_ = std::make_unique<engine::Messenger>();
    messenger_->makeCurrent();
    // Only "read" looks into secure_; an absent key or another method gets an invalid QVariant, so
    // a write through this channel leaves the bench token as it was. The lambda holds this, so the
    // object must outlive its calls.
    messenger_->setMethodHandler(QString::fromLatin1(engine::channels::kSecureStorage),
                                 [this](engine::MethodCall call) -> QCoro::Task<QVariant> {
                                     const QString key = call.argMap().value(QStringLiteral("key")).toString();
                                     if (call.method == QLatin1String("read")) co_return secure_.value(key);
                                     co_return QVariant();
                                 });
    return true;
}
