#include "bench_sandbox.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <cstdio>

#include "app/helpers/service_roots.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/preferences.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"

BenchSandbox::BenchSandbox() { process_.setProcessChannelMode(QProcess::MergedChannels); }

BenchSandbox::~BenchSandbox() {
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
    while (!deadline.hasExpired() && port_ == 0) {
        process_.waitForReadyRead(200);
        output += QString::fromLocal8Bit(process_.readAll());
        const auto m = listening.match(output);
        if (m.hasMatch()) port_ = static_cast<quint16>(m.captured(1).toUInt());
    }
    if (port_ == 0) {
        std::fprintf(stderr, "sandbox did not start: %s\n", qPrintable(output));
        return false;
    }
    // The sandbox logs every request; nobody reads it here.
    process_.setReadChannel(QProcess::StandardOutput);
    QObject::connect(&process_, &QProcess::readyRead, &process_, [this] { process_.readAll(); });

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
    messenger_->setMethodHandler(QString::fromLatin1(engine::channels::kSecureStorage),
                                 [this](engine::MethodCall call) -> QCoro::Task<QVariant> {
                                     const QString key = call.argMap().value(QStringLiteral("key")).toString();
                                     if (call.method == QLatin1String("read")) co_return secure_.value(key);
                                     co_return QVariant();
                                 });
    return true;
}
