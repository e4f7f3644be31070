#pragma once
#include <QObject>
#include <QString>
#include <memory>

#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "engine/messenger.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_app_dirs.h"

class Preferences;

// QCOMPARE for JSON values, which QtTest cannot print or compare itself.
#define JSON_COMPARE(actual, expected)                                                                  \
    do {                                                                                                \
        const Json actualJson_ = (actual);                                                              \
        const Json expectedJson_ = (expected);                                                          \
        QVERIFY2(actualJson_ == expectedJson_,                                                          \
                 qPrintable(QStringLiteral("%1 != %2").arg(QString::fromStdString(actualJson_.dump()),  \
                                                            QString::fromStdString(expectedJson_.dump())))); \
    } while (false)

namespace attempt_testing {

// A clean world for one attempt test: temporary app-support folder, fresh preferences, boxes and
// database file, a virtual clock (moved by hand unless auto-advance is asked for), a fake
// transport, and the attempt services built on them with recording stand-ins for the
// neighbouring services.
class AttemptWorld {
public:
    explicit AttemptWorld(bool autoAdvance = false);
    ~AttemptWorld();

    AttemptEngineServices& services() { return *services_; }
    VirtualClock& clock() { return clock_; }
    testing_support::FakeTransport& net() { return *transport_; }
    Preferences& prefs();
    QString appSupport() const { return dirs_.appSupport(); }
    QString databasePath() const;

    // Lets queued signals arrive, moves the clock by `ms`, and lets the signals of the timers
    // that fired arrive.
    void advance(qint64 ms);
    // Delivers queued signals and finished tasks.
    static void settle();

    void signIn(const QString& token = QStringLiteral("tok-1"), const QString& userId = QStringLiteral("user-1"));
    void signOut();
    // The path the fake transport sees for an API path ("/mock/m1/submit").
    static QString api(const QString& path);

    // What the stand-ins recorded.
    struct Recorded {
        QList<QPair<QString, Json>> studySessions;  // content id, metadata
        QList<QPair<QDateTime, QDateTime>> studySpans;  // start, end of each study session
        QList<std::tuple<QString, QString, Json>> replayQueue;  // path, key, payload
        QList<bool> wakeLock;
    };
    Recorded recorded;

    // Rebuilds the services on the same storage (a program restart).
    void restart();
    // End-to-end tests: the system clock and real connections (the API root is the caller's).
    void useRealNetworkAndClock();
    // When set, the replay-queue stand-in also sends what it records, as the sync engine would.
    std::function<QCoro::Task<void>(QString path, Json payload)> replaySender;

private:
    void build();
    testing_support::TempAppDirs dirs_;
    std::unique_ptr<engine::Messenger> messenger_;
    VirtualClock clock_;
    std::unique_ptr<testing_support::FakeTransport> transport_;
    std::unique_ptr<AttemptEngineServices> services_;
    // Owns the stored replies' following of the student's work, as the program's start does.
    QObject figureCaches_;
};

}  // namespace attempt_testing
