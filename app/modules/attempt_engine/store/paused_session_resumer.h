#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "app/models/json_kit.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/attempt_engine/store/mcq_session_state.h"

class McqSessionPersistence;
class ResumeQuestionStore;
class SessionResumeService;

// What resuming a paused session comes to.
struct APP_EXPORT ResumeOutcome {
    enum class Kind {
        route,             // open `routeName` with `arguments`
        noExamId,          // nothing to open: the session lacks an exam id (an older app saved it)
        challengeDeleted,  // a challenge opens nothing; it was deleted
        openElsewhere,     // another window of this home has the attempt open: opened there only
    };
    // What the student is told for `openElsewhere`.
    static QString openElsewhereMessage();
    Kind kind = Kind::route;
    QString routeName;
    QVariantMap arguments;
    bool customModule = false;  // the route is the custom module's (no exam id needed)
};

// The saved paper of a session: the decoded JSON object and, when it reads, the paper model.
struct APP_EXPORT DecodedPaper {
    std::optional<Json> raw;
    std::optional<TestExamPaperListModel> paper;
};

// The shared steps by which the paused exam banner and the paused sessions sheet resume a saved
// session: hand-over as the pending resume, the custom-module shortcut, the saved paper, the
// exam id, the test store filled with the paper's questions, and the route by session type.
class APP_EXPORT PausedSessionResumer {
public:
    PausedSessionResumer(SessionResumeService& resume, McqSessionPersistence& sessions)
        : resume_(resume), sessions_(sessions) {}

    // `store` (may be null) is the app-wide test store the screens open with.
    QCoro::Task<ResumeOutcome> resume(McqSessionState session, ResumeQuestionStore* store);
    // The same from the places that list paused sessions among other work (the home's paused
    // row, the MCQ bank's cards, Continue learning): straight into the attempt, a mock's too.
    QCoro::Task<ResumeOutcome> resumeFromList(McqSessionState session, ResumeQuestionStore* store);

    static DecodedPaper decodePaper(const McqSessionState& session);
    // mockExamId, else the paper's "_id" or "id", else the raw paper's "_id", "examId",
    // "exam_id", "id"; empty when none.
    static QString resolveExamId(const McqSessionState& session, const DecodedPaper& paper);
    // The argument maps of the four route kinds.
    static QVariantMap testArguments(const McqSessionState& session, const QVariant& paper, const QString& examId,
                                     bool practice);
    // A paused timed test opens the timed exam screen again ("examScreen"), not the practice
    // player: its countdown goes on from the time it had left, with its marks and guesses.
    static QVariantMap timedTestArguments(const McqSessionState& session, const QVariant& paper, const QString& examId);
    static QVariantMap mockArguments(const McqSessionState& session, const QVariant& paper, const QString& examId);
    // A timed mock goes on in the screen its first sitting was drawn in ("examScreen", as a
    // "MockExam"), at its question with its answers and marks, and with the time its clock has
    // left now: a real mock's clock runs on while it is left, so the time since the attempt
    // began counts, never less than the session booked.
    static QVariantMap timedMockArguments(const McqSessionState& session, const QVariant& paper, const QString& examId);
    static std::optional<qint64> mockSecondsLeft(const McqSessionState& session, const QVariant& paper);
    // A mock's attempt sat as a practice (its saved paper says so) goes on in the practice mock
    // screen, with the paper's questions and the attempt.
    static bool isPracticeMock(const McqSessionState& session);
    static QVariantMap practiceMockArguments(const McqSessionState& session, const QVariant& paper, const QString& examId);
    // A timed mock whose clock ran out before it was resumed is not opened at 0: it is handed in
    // (the listing that drops it queues its submission) and its report opens, with these
    // arguments (the report asks the server for it, which also submits it there).
    static QVariantMap ranOutReportArguments(const McqSessionState& session, const QString& examId);
    static QVariantMap sectionedMockArguments(const McqSessionState& session, const QVariant& paper, const QString& examId);
    // A bank test left section by section goes back to its test's page ("testInstructionScreen"),
    // which continues its kept attempt at once, in the section and with the clocks it was left with.
    static QVariantMap sectionWiseTestArguments(const McqSessionState& session, const QVariant& paper, const QString& examId);
    // A paused practice of custom module `moduleId` opens the practice player again, as the
    // module's hub opens it: its saved paper, its attempt and its position.
    static QVariantMap customPracticeArguments(const McqSessionState& session, const QVariant& paper, const QString& moduleId);
    // A custom module's test sat in the classic timed screen goes on in that screen, handed in
    // and reported as the module's test is when sat without a pause.
    static bool isClassicModuleTest(const McqSessionState& session);
    static QVariantMap classicModuleTestArguments(const McqSessionState& session, const QVariant& paper, const QString& moduleId);

private:
    SessionResumeService& resume_;
    McqSessionPersistence& sessions_;
};
