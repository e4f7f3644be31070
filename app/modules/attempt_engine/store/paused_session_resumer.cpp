#include "app/modules/attempt_engine/store/paused_session_resumer.h"

#include <algorithm>

#include "app/modules/attempt_engine/store/mcq_session_persistence.h"
#include "app/modules/attempt_engine/store/resume_meta.h"
#include "app/modules/attempt_engine/store/resume_question_store.h"
#include "app/modules/attempt_engine/store/session_resume_service.h"

using namespace json_kit;

namespace {
namespace paused_session_resumer_detail {

bool isBookmarkTestType(const QString& type) {
    return type == QLatin1String("McqBookmark") || type == QLatin1String("MockBookmark");
}

}  // namespace paused_session_resumer_detail
}  // namespace

using namespace paused_session_resumer_detail;

DecodedPaper PausedSessionResumer::decodePaper(const McqSessionState& session) {
    DecodedPaper out;
    if (!session.paperJson || session.paperJson->isEmpty()) return out;
    const Json raw = parse(session.paperJson->toStdString());
    if (!raw.is_object()) return out;
    out.raw = raw;
    try {
        out.paper = TestExamPaperListModel::fromJson(raw);
    } catch (const std::exception&) {
        // The raw paper still names the exam.
    }
    return out;
}

QString PausedSessionResumer::resolveExamId(const McqSessionState& session, const DecodedPaper& decoded) {
    QString id = session.mockExamId.value_or(QString()).trimmed();
    if (id.isEmpty() && decoded.paper) {
        id = decoded.paper->sId.value_or(QString()).trimmed();
        if (id.isEmpty() && decoded.paper->id) id = QString::number(*decoded.paper->id);
    }
    if (id.isEmpty() && decoded.raw) {
        for (const char* key : {"_id", "examId", "exam_id", "id"}) {
            const Json& v = valueAt(*decoded.raw, key);
            if (v.is_string() && !toQString(v.get<std::string>()).trimmed().isEmpty())
                return toQString(v.get<std::string>()).trimmed();
            if (v.is_number()) return textForm(v);
        }
    }
    return id;
}

QVariantMap PausedSessionResumer::testArguments(const McqSessionState& s, const QVariant& paper, const QString& examId,
                                                bool practice) {
    QVariantMap args{{"testData", paper},
                     {"userexamId", s.userExamId.value_or(QString())},
                     {"id", examId},
                     {"mainId", QString()},
                     {"type", QStringLiteral("topic")},
                     {"isPracticeExam", practice},
                     {"fromPallete", false},
                     {"isAll", false},
                     {"startIndex", s.resumeQuestionIndex()}};
    if (s.sessionType == McqSessionType::bookmarkPractice) args.insert(QStringLiteral("isFromBookmarks"), true);
    return args;
}

QVariantMap PausedSessionResumer::timedTestArguments(const McqSessionState& s, const QVariant& paper, const QString& examId) {
    const QString attempt = s.userExamId.value_or(QString()).isEmpty() ? s.sessionId : *s.userExamId;
    return QVariantMap{{"testData", paper},
                       {"id", examId},
                       {"userexamId", attempt},
                       {"remainingTime", s.remainingTimeText()},
                       {"examName", s.examName},
                       {"type", QStringLiteral("McqExam")}};
}

QVariantMap PausedSessionResumer::mockArguments(const McqSessionState& s, const QVariant& paper, const QString& examId) {
    return QVariantMap{{"testData", paper},
                       {"userexamId", s.userExamId.value_or(QString())},
                       {"id", examId},
                       {"type", QStringLiteral("topic")},
                       {"isPracticeExam", false},
                       {"fromPallete", false},
                       {"showPredictive", true},
                       {"queNo", s.currentQuestionIndex + 1}};
}

std::optional<qint64> PausedSessionResumer::mockSecondsLeft(const McqSessionState& s, const QVariant& paper) {
    qint64 total = s.totalTimeLimitSeconds;
    const bool ownLimit = total > 0;
    if (!ownLimit && paper.canConvert<TestExamPaperListModel>()) {
        // A record rebuilt from a list's row knows no limit (nor when the attempt began): the
        // paper's own duration is it, less the time the record booked.
        const QStringList hms = paper.value<TestExamPaperListModel>().timeDuration.value_or(QString()).split(QLatin1Char(':'));
        if (hms.size() == 3) total = hms[0].toLongLong() * 3600 + hms[1].toLongLong() * 60 + hms[2].toLongLong();
    }
    if (total <= 0) return std::nullopt;
    const qint64 sinceStart = ownLimit && s.startedAt.micros() > 0 ? s.startedAt.secondsUntil(IsoInstant::now()) : 0;
    const qint64 spent = std::max({s.elapsedSeconds, s.wallClockElapsedSeconds, sinceStart, qint64(0)});
    return std::max<qint64>(0, total - spent);
}

QVariantMap PausedSessionResumer::timedMockArguments(const McqSessionState& s, const QVariant& paper, const QString& examId) {
    QString remaining;  // none known: the paper's whole duration
    if (const std::optional<qint64> left = mockSecondsLeft(s, paper))
        remaining = QStringLiteral("%1:%2:%3")
                        .arg(*left / 3600, 2, 10, QLatin1Char('0'))
                        .arg(*left / 60 % 60, 2, 10, QLatin1Char('0'))
                        .arg(*left % 60, 2, 10, QLatin1Char('0'));
    return QVariantMap{{"testData", paper},
                       {"id", examId},
                       {"userexamId", s.userExamId.value_or(s.sessionId)},
                       {"remainingTime", remaining},
                       {"examName", s.examName},
                       {"type", QStringLiteral("MockExam")}};
}

QVariantMap PausedSessionResumer::ranOutReportArguments(const McqSessionState& s, const QString& examId) {
    const DecodedPaper decoded = decodePaper(s);
    const QString title = !s.examName.isEmpty() ? s.examName : decoded.paper ? decoded.paper->examName.value_or(QString()) : QString();
    return QVariantMap{{"title", title},
                       {"userexamId", s.userExamId.value_or(s.sessionId)},
                       {"examId", examId},
                       {"category_id", decoded.paper ? decoded.paper->categoryId.value_or(QString()) : QString()},
                       {"isTrend", false},
                       {"showPredictive", true}};
}

bool PausedSessionResumer::isPracticeMock(const McqSessionState& s) {
    if (s.sessionType != McqSessionType::mock) return false;
    const DecodedPaper decoded = decodePaper(s);
    return decoded.paper && decoded.paper->isPracticeMode == std::optional<bool>(true);
}

QVariantMap PausedSessionResumer::practiceMockArguments(const McqSessionState& s, const QVariant& paper, const QString& examId) {
    QVariantMap args{{"testData", paper},
                     {"userexamId", s.userExamId.value_or(s.sessionId)},
                     {"id", examId},
                     {"isPracticeExam", true},
                     {"showPredictive", true}};
    // No countdown is handed on: the practice screen shows none. Its time goes on from the one
    // the session counted, which the screen takes up with the answers.
    if (s.categoryId) args.insert(QStringLiteral("category_id"), *s.categoryId);
    return args;
}

QVariantMap PausedSessionResumer::sectionWiseTestArguments(const McqSessionState& s, const QVariant& paper, const QString& examId) {
    return QVariantMap{{"type", QStringLiteral("topic")},
                       {"testExamPaperListModel", paper},
                       {"id", examId},
                       {"userExamId", s.userExamId.value_or(s.sessionId)},
                       {"continueKept", true}};
}

QVariantMap PausedSessionResumer::sectionedMockArguments(const McqSessionState& s, const QVariant& paper,
                                                         const QString& examId) {
    const int question = s.currentSectionQuestionIndex.value_or(s.currentQuestionIndex);
    return QVariantMap{{"testExamPaper", paper},
                       {"id", examId},
                       {"type", QStringLiteral("topic")},
                       {"isPractice", false},
                       {"isResuming", true},
                       {"pausedUserExamId", s.userExamId ? QVariant(*s.userExamId) : QVariant()},
                       {"resumeQuestionIndex", question},
                       {"resumeElapsedSeconds", s.elapsedSeconds},
                       {"resumeWallClockElapsedSeconds", s.wallClockElapsedSeconds},
                       {"pausedAt", s.pausedAt ? QVariant(s.pausedAt->toIso()) : QVariant()},
                       {"startSectionIndex", s.currentSectionIndex.value_or(0)},
                       {"startQuestionIndex", question},
                       {"restoreElapsedSeconds", s.elapsedSeconds},
                       {"restoreWallClockElapsedSeconds", s.wallClockElapsedSeconds}};
}

QVariantMap PausedSessionResumer::customPracticeArguments(const McqSessionState& s, const QVariant& paper, const QString& moduleId) {
    QVariantMap args = testArguments(s, paper, moduleId, true);
    args.insert(QStringLiteral("mainId"), moduleId);
    args.insert(QStringLiteral("type"), QStringLiteral("Custom"));
    args.insert(QStringLiteral("isCustom"), true);
    args.insert(QStringLiteral("isAll"), true);
    return args;
}

// Both timed screens keep a custom test as a practice of type "Custom" for its module; the classic
// screen keeps it under the module as its exam (a module's paper has no id of its own), the timed
// exam under the attempt it created.
bool PausedSessionResumer::isClassicModuleTest(const McqSessionState& s) {
    if (s.sessionType != McqSessionType::practice || s.examType.value_or(QString()) != QLatin1String("Custom")) return false;
    const QString moduleId = s.topicId.value_or(QString()).trimmed();
    return !moduleId.isEmpty() && s.mockExamId.value_or(QString()).trimmed() == moduleId;
}

// The arguments the module's instruction page starts the test with; the screen takes the
// answers and the time left from the kept session.
QVariantMap PausedSessionResumer::classicModuleTestArguments(const McqSessionState& s, const QVariant& paper, const QString& moduleId) {
    const QString attempt = s.userExamId.value_or(QString()).isEmpty() ? s.sessionId : *s.userExamId;
    return QVariantMap{{"testData", paper},  {"userexamId", attempt}, {"isPracticeExam", false},
                       {"id", moduleId},     {"isAll", true},         {"isCustom", true},
                       {"mainId", moduleId}, {"type", QStringLiteral("Custom")}};
}

QString ResumeOutcome::openElsewhereMessage() {
    return QStringLiteral("This session is open in another window. Carry on there, or close it there to continue here.");
}

QCoro::Task<ResumeOutcome> PausedSessionResumer::resumeFromList(McqSessionState session, ResumeQuestionStore* store) {
    // Every place that lists a paused session resumes it straight into its attempt, a mock too.
    auto steps = resume(std::move(session), store);
    co_return co_await std::move(steps);
}

QCoro::Task<ResumeOutcome> PausedSessionResumer::resume(McqSessionState session, ResumeQuestionStore* store) {
    if (sessions_.openInAnotherWindow(session.sessionId)) co_return ResumeOutcome{ResumeOutcome::Kind::openElsewhere, {}, {}, false};
    // The place offering it read the record earlier: another window may have gone on with the
    // attempt since, and its answers are the ones to continue from.
    session = sessions_.freshest(session);
    resume_.setPendingResume(session);
    const QString moduleId = session.customModuleId.value_or(QString()).trimmed();
    if (!moduleId.isEmpty() && session.sessionType == McqSessionType::customPractice) {
        // The timed custom test screen cannot continue a practice (it reads neither the saved
        // paper nor the practice's answers): the practice player does, with its questions in the
        // store as the hub leaves them.
        // A module is no bank exam: its questions come from the saved paper alone.
        const DecodedPaper decoded = decodePaper(session);
        if (store && decoded.paper && decoded.paper->test && !decoded.paper->test->isEmpty()) store->setQuestionList(*decoded.paper->test);
        co_return ResumeOutcome{ResumeOutcome::Kind::route, QStringLiteral("practicetestExams"),
                                customPracticeArguments(session, decoded.paper ? QVariant::fromValue(*decoded.paper) : QVariant(), moduleId),
                                false};
    }
    if (!moduleId.isEmpty()) {
        ResumeOutcome out{ResumeOutcome::Kind::route, QStringLiteral("customTestExams"),
                          {{"testId", moduleId}, {"isResume", true}}, true};
        co_return out;
    }
    const DecodedPaper decoded = decodePaper(session);
    if (isClassicModuleTest(session) && decoded.paper) {
        // A module has no bank exam to read the paper from: the kept paper is the test.
        co_return ResumeOutcome{ResumeOutcome::Kind::route, QStringLiteral("testExams"),
                                classicModuleTestArguments(session, QVariant::fromValue(*decoded.paper), *session.topicId), false};
    }
    const QString examId = resolveExamId(session, decoded);
    if (examId.isEmpty()) co_return ResumeOutcome{ResumeOutcome::Kind::noExamId, {}, {}, false};

    auto hydrate = SessionResumeService::hydrate(store, decoded.paper, examId);
    const std::optional<TestExamPaperListModel> paper = co_await std::move(hydrate);
    const QVariant paperValue = paper ? QVariant::fromValue(*paper) : QVariant();

    if (session.sessionType == McqSessionType::practice && !session.examType.value_or(QString()).isEmpty()) {
        // A test of bookmarks or a custom test left in the timed exam screen goes back to that
        // screen, with its time left and its type (the practice player has no clock).
        QVariantMap args = timedTestArguments(session, paperValue, examId);
        args.insert(QStringLiteral("type"), *session.examType);
        if (session.topicId && !session.topicId->isEmpty()) args.insert(QStringLiteral("customTestId"), *session.topicId);
        // A test of bookmarks kept without its test is the one over every bookmark of its kind:
        // its hand-in reads that pseudo-test's attempts again, as it would have unpaused.
        else if (isBookmarkTestType(*session.examType)) args.insert(QStringLiteral("isAllQSolve"), true);
        co_return ResumeOutcome{ResumeOutcome::Kind::route, QStringLiteral("examScreen"), args, false};
    }
    if (resume_meta::isSectionWiseTest(session))
        co_return ResumeOutcome{ResumeOutcome::Kind::route, QStringLiteral("testInstructionScreen"),
                                sectionWiseTestArguments(session, paperValue, examId), false};
    switch (session.sessionType) {
    case McqSessionType::test:
        co_return ResumeOutcome{ResumeOutcome::Kind::route, QStringLiteral("examScreen"),
                                timedTestArguments(session, paperValue, examId), false};
    case McqSessionType::customTest:
        co_return ResumeOutcome{ResumeOutcome::Kind::route, QStringLiteral("practicetestExams"),
                                testArguments(session, paperValue, examId, false), false};
    case McqSessionType::mock:
        if (resume_meta::detectSectionMode(session))
            co_return ResumeOutcome{ResumeOutcome::Kind::route, QStringLiteral("startsectioninstructionscreen"),
                                    sectionedMockArguments(session, paperValue, examId), false};
        if (isPracticeMock(session))
            co_return ResumeOutcome{ResumeOutcome::Kind::route, QStringLiteral("practicemastertestExams"),
                                    practiceMockArguments(session, paperValue, examId), false};
        if (McqSessionPersistence::clockRanOut(session)) {
            sessions_.listResumable();  // drops it and queues its submission
            co_return ResumeOutcome{ResumeOutcome::Kind::route, QStringLiteral("mastertestreportscreen"),
                                    ranOutReportArguments(session, examId), false};
        }
        co_return ResumeOutcome{ResumeOutcome::Kind::route, QStringLiteral("examScreen"),
                                timedMockArguments(session, paperValue, examId), false};
    case McqSessionType::challenge:
        try {
            sessions_.deleteSessionById(session.sessionId);
        } catch (...) {
        }
        co_return ResumeOutcome{ResumeOutcome::Kind::challengeDeleted, {}, {}, false};
    default:
        co_return ResumeOutcome{ResumeOutcome::Kind::route, QStringLiteral("practicetestExams"),
                                testArguments(session, paperValue, examId, true), false};
    }
}
