#include "tests/app/modules/attempt_engine/store/attempt_world.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>

#include "app/api_service/figure_reply_caches.h"
#include "app/helpers/service_roots.h"
#include "app/services/platform/exam_mode_service.h"
#include "app/services/session/sign_in_session.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"

namespace attempt_testing {

AttemptWorld::AttemptWorld(bool autoAdvance)
    : messenger_(std::make_unique<engine::Messenger>()), transport_(std::make_unique<testing_support::FakeTransport>()) {
    messenger_->makeCurrent();
    QDir().mkpath(dirs_.appSupport());
    AppSupportFolder::setPath(dirs_.appSupport());
    Preferences::instance().open(AppSupportFolder::filePath(QStringLiteral("preferences.json")));
    AppDatabase::instance().close();
    SecureTokenStore::instance().resetForTesting();
    SignInSession::instance().resetForTesting();
    // Boxes still open from an earlier world are closed before the folder changes, so the next
    // openBox() works in this world's folder.
    BoxStore::instance().closeAll();
    BoxStore::instance().setFolder(dirs_.appSupport());
    clock_.setAutoAdvance(autoAdvance);
    Clock::setSource(&clock_);
    FigureReplyCaches::followStudentActivity(&figureCaches_);
    ExamModeService::instance().setWakeLock([this](bool on) -> QCoro::Task<void> {
        recorded.wakeLock.append(on);
        co_return;
    });
    build();
}

AttemptWorld::~AttemptWorld() {
    // The services go first, while the transport, clock and singletons they use still exist;
    // settle() then delivers what they left queued.
    services_.reset();
    settle();
    ExamModeService::instance().setExamMode(false);
    // The recording callback captures `this`, so it is replaced before the world is gone.
    ExamModeService::instance().setWakeLock([](bool) -> QCoro::Task<void> { co_return; });
    transport_.reset();
    // clock_ is a member, and the global source would otherwise keep pointing at a destroyed
    // object.
    Clock::setSource(nullptr);
    BoxStore::instance().closeAll();
    SecureTokenStore::instance().resetForTesting();
    SignInSession::instance().resetForTesting();
    AppDatabase::instance().close();
    AppSupportFolder::setPath(QString());
}

void AttemptWorld::build() {
    AttemptEngineDependencies d;
    d.preferences = &Preferences::instance();
    d.boxes = &BoxStore::instance();
    d.examMode = &ExamModeService::instance();
    d.databasePath = [path = databasePath()] { return path; };
    d.deviceName = [] { return QStringLiteral("Test desk"); };
    d.applicationName = [] { return QStringLiteral("Pelskora"); };
    d.recordStudySession = [this](QString contentId, QString, QDateTime start, QDateTime end, Json metadata) -> QCoro::Task<void> {
        recorded.studySessions.append({contentId, metadata});
        recorded.studySpans.append({start, end});
        co_return;
    };
    d.enqueueReplay = [this](QString path, QString key, Json payload) -> QCoro::Task<QString> {
        recorded.replayQueue.append({path, key, payload});
        // The id is fixed before the send can suspend, so another entry queued meanwhile cannot
        // change it. The first entry is "entry-1".
        const QString id = QStringLiteral("entry-%1").arg(recorded.replayQueue.size());
        if (replaySender) {
            auto send = replaySender(path, payload);
            co_await std::move(send);
        }
        co_return id;
    };
    d.userProgressBox = [] { return &BoxStore::instance().openBox(QStringLiteral("user_progress")); };
    services_ = std::make_unique<AttemptEngineServices>(d);
}

// Preferences, the clock, the transport and `recorded` carry over; closing the boxes makes the new
// services open them again from their files.
void AttemptWorld::restart() {
    services_.reset();
    settle();
    BoxStore::instance().closeAll();
    build();
}

// net() must not be called after this, since it dereferences the transport released here.
void AttemptWorld::useRealNetworkAndClock() {
    transport_.reset();
    Clock::setSource(nullptr);
}

Preferences& AttemptWorld::prefs() { return Preferences::instance(); }

QString AttemptWorld::databasePath() const { return dirs_.appSupport() + QStringLiteral("/notes.db"); }

void AttemptWorld::advance(qint64 ms) {
    settle();  // signals emitted before now arrive at the time they were emitted
    clock_.advance(ms);
    settle();
}

void AttemptWorld::settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

void AttemptWorld::signIn(const QString& token, const QString& userId) {
    Preferences::instance().setString(QStringLiteral("token"), token);
    Preferences::instance().setString(QStringLiteral("user_id"), userId);
}

// The user_id preference stays; the token goes from both places.
void AttemptWorld::signOut() {
    SecureTokenStore::instance().resetForTesting();
    Preferences::instance().remove(QStringLiteral("token"));
}

QString AttemptWorld::api(const QString& path) { return QUrl(ServiceRoots::apiRoot()).path() + path; }

}  // namespace attempt_testing
