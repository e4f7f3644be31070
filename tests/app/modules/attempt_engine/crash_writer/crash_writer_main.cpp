// A child process for the crash test: it runs a timed attempt and an MCQ session on the real
// stores in the folder it is given and answers questions as fast as it can, printing
// "ack <question> <sequence>" once both stores have reported an answer saved. The test kills it
// with SIGKILL at random moments and checks what the stores hold afterwards.
#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <cstdio>

#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/services/platform/exam_mode_service.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/preferences.h"

namespace {

constexpr int kQuestions = 12;

QStringList questionIds() {
    QStringList ids;
    for (int i = 0; i < kQuestions; ++i) ids << QStringLiteral("q%1").arg(i);
    return ids;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Nothing may leave the machine: the services' network calls go nowhere.
    qputenv("PELSKORA_API_ROOT", "http://127.0.0.1:9/api");
    AppSupportFolder::setPath(folder);
    Preferences::instance().open(folder + QStringLiteral("/preferences.json"));
    BoxStore::instance().setFolder(folder);
    ExamModeService::instance().setWakeLock([](bool) -> QCoro::Task<void> { co_return; });

    AttemptEngineDependencies d;
    d.preferences = &Preferences::instance();
    d.boxes = &BoxStore::instance();
    d.examMode = &ExamModeService::instance();
    d.databasePath = [folder] { return folder + QStringLiteral("/notes.db"); };
    d.deviceName = [] { return QStringLiteral("crash-writer"); };
    AttemptEngineServices services(d);

    ExamEngine& engine = services.engine();
    engine.startNewAttempt(QStringLiteral("crash"), QStringLiteral("crash"), QStringLiteral("Crash mock"), false,
                           {SectionSeed{QStringLiteral("s1"), QStringLiteral("All"), questionIds(), 3600}});
    McqSessionPersistence& sessions = services.sessions();
    sessions.bootstrap();
    McqSessionState session;
    session.sessionId = QStringLiteral("crash");
    session.sessionType = McqSessionType::mock;
    session.totalQuestions = kQuestions;
    session.questionIds = questionIds();
    session.examName = QStringLiteral("Crash mock");
    session.paperJson = QStringLiteral(R"({"_id":"crash","test":[]})");
    sessions.startSession(session);
    std::printf("ready\n");
    std::fflush(stdout);

    for (int seq = 1;; ++seq) {
        const int question = int(QRandomGenerator::global()->bounded(kQuestions));
        const QString option = QStringLiteral("o%1").arg(seq);
        engine.selectAnswer(question, option);
        sessions.updateAnswer(QStringLiteral("q%1").arg(question), question, option);
        std::printf("ack %d %d\n", question, seq);
        std::fflush(stdout);
    }
}
