#include "app/modules/attempt_engine/store/session_resume_service.h"

#include <QPointer>
#include <algorithm>
#include <utility>

#include "app/modules/attempt_engine/store/attempt_log.h"
#include "app/modules/attempt_engine/store/paused_session_resumer.h"
#include "app/modules/attempt_engine/store/resume_meta.h"
#include "app/modules/attempt_engine/store/resume_question_store.h"

std::optional<McqSessionState> SessionResumeService::consumePendingResume() {
    std::optional<McqSessionState> taken = std::move(pendingResume_);
    pendingResume_.reset();
    return taken;
}

bool SessionResumeService::claimLaunchCheck(const QString& student) {
    if (launchChecked_) return false;
    launchChecked_ = true;
    // The sessions kept here were left by the student whose sign-in ended: another student who
    // signs in on this computer is not offered them.
    const std::optional<QString> deferred = std::exchange(deferredFor_, std::nullopt);
    return !deferred || deferred->isEmpty() || student.isEmpty() || *deferred == student;
}

void SessionResumeService::deferLaunchCheck(const QString& student) {
    launchChecked_ = false;
    deferredFor_ = student;
}

void SessionResumeService::noteHandedIn(const McqSessionState& session) {
    for (const McqSessionState& s : std::as_const(handedIn_))
        if (s.sessionId == session.sessionId) return;
    handedIn_.append(session);
}

QList<McqSessionState> SessionResumeService::takeHandedIn() { return std::exchange(handedIn_, {}); }

// Every session the program keeps when it quits is offered, so that work left in a practice or
// a custom test is not found only by looking for it: a mock first (its clock runs on), then the
// timed attempts, then the untimed ones, the newest save first within each. A challenge is sat
// in one go and is never offered.
std::optional<McqSessionState> SessionResumeService::pickLaunchCandidate(const QList<McqSessionState>& resumable) {
    const auto rank = [](const McqSessionState& s) {
        if (s.sessionType == McqSessionType::mock) return 0;
        if (isTimedAttempt(s)) return 1;
        return 2;
    };
    QList<McqSessionState> offered;
    for (const McqSessionState& s : resumable)
        if (s.sessionType != McqSessionType::challenge) offered.append(s);
    if (offered.isEmpty()) return std::nullopt;
    std::stable_sort(offered.begin(), offered.end(), [&](const McqSessionState& a, const McqSessionState& b) {
        if (rank(a) != rank(b)) return rank(a) < rank(b);
        return a.lastSaveTimestamp > b.lastSaveTimestamp;
    });
    return offered.first();
}

bool SessionResumeService::isTimedAttempt(const McqSessionState& s) {
    // A test of bookmarks or a custom test sat in the timed exam screen is kept as a practice
    // with the type of its test.
    return s.sessionType == McqSessionType::test || s.sessionType == McqSessionType::customTest ||
           (s.sessionType == McqSessionType::practice && !s.examType.value_or(QString()).isEmpty());
}

// A linear mock goes as the other places open it: straight into its attempt, in the screen it
// was sat in (a practice of it in the practice mock screen), or to its report when its clock ran out.
bool SessionResumeService::hasLaunchRoute(const McqSessionState& s) {
    return s.sessionType == McqSessionType::test || (s.sessionType == McqSessionType::mock && resume_meta::paperLooksSectioned(s));
}

bool SessionResumeService::launchRouteNeedsPaper(const McqSessionState& s) {
    switch (s.sessionType) {
    case McqSessionType::mock: return resume_meta::paperLooksSectioned(s);
    case McqSessionType::practice:
    case McqSessionType::test:
    case McqSessionType::bookmarkPractice:
    case McqSessionType::errorBook:
    case McqSessionType::vozaza: return true;
    default: return false;
    }
}

std::optional<ResumeRoute> SessionResumeService::launchRoute(const McqSessionState& s,
                                                             const std::optional<TestExamPaperListModel>& paper) {
    const QString id = s.mockExamId.value_or(QString());
    if (id.isEmpty()) return std::nullopt;
    const QVariant paperValue = paper ? QVariant::fromValue(*paper) : QVariant();
    switch (s.sessionType) {
    case McqSessionType::mock:
        if (!resume_meta::paperLooksSectioned(s)) return std::nullopt;  // opened as listed (see hasLaunchRoute)
        return ResumeRoute{QStringLiteral("startsectioninstructionscreen"), PausedSessionResumer::sectionedMockArguments(s, paperValue, id)};
    case McqSessionType::test:
        if (resume_meta::isSectionWiseTest(s))
            return ResumeRoute{QStringLiteral("testInstructionScreen"), PausedSessionResumer::sectionWiseTestArguments(s, paperValue, id)};
        return ResumeRoute{QStringLiteral("examScreen"), PausedSessionResumer::timedTestArguments(s, paperValue, id)};
    case McqSessionType::practice:
    case McqSessionType::bookmarkPractice:
    case McqSessionType::errorBook:
    case McqSessionType::vozaza: {
        QVariantMap args{{"testData", paperValue},         {"id", id},          {"mainId", QString()},
                         {"type", QStringLiteral("topic")}, {"isPracticeExam", false}, {"fromPallete", false},
                         {"isAll", false},                  {"startIndex", s.resumeQuestionIndex()}};
        if (s.sessionType == McqSessionType::bookmarkPractice) args.insert(QStringLiteral("isFromBookmarks"), true);
        // The attempt id lets the player find the saved session and its answers, and send new
        // answers to the same attempt.
        const QString attempt = s.userExamId.value_or(QString()).isEmpty() ? s.sessionId : *s.userExamId;
        if (!attempt.isEmpty()) args.insert(QStringLiteral("userexamId"), attempt);
        return ResumeRoute{QStringLiteral("practicetestExams"), args};
    }
    default: return std::nullopt;
    }
}

QString SessionResumeService::noRouteLogLine(const McqSessionState& s) {
    return QStringLiteral("[SessionResumeService] No route resolved for resume: sessionType=%1 mockExamId=\"%2\" "
                          "customModuleId=\"%3\" userExamId=\"%4\"")
        .arg(McqSessionTypeX::apiValue(s.sessionType), s.mockExamId.value_or(QString()), s.customModuleId.value_or(QString()),
             s.userExamId.value_or(QString()));
}

QString SessionResumeService::noRouteMessage(const McqSessionState& s) {
    const QString name = s.examName.isEmpty() ? QStringLiteral("the test") : s.examName;
    return QStringLiteral("Couldn't open this session automatically. Open \"%1\" from the MCQ Bank to resume.").arg(name);
}

std::optional<TestExamPaperListModel> SessionResumeService::savedPaper(const McqSessionState& s) {
    if (!s.paperJson || s.paperJson->isEmpty()) return std::nullopt;
    const Json raw = json_kit::parse(s.paperJson->toStdString());
    if (!raw.is_object()) return std::nullopt;
    try {
        return TestExamPaperListModel::fromJson(raw);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QCoro::Task<std::optional<TestExamPaperListModel>> SessionResumeService::hydrate(ResumeQuestionStore* storePtr,
                                                                                 std::optional<TestExamPaperListModel> paper,
                                                                                 QString examId) {
    QPointer<ResumeQuestionStore> store(storePtr);
    if (!store) co_return paper;
    try {
        if (paper && paper->test && !paper->test->isEmpty()) {
            store->setQuestionList(*paper->test);
            co_return paper;
        }
        auto fetch = store->onGetExamPaperDataApiCall(examId, false);
        co_await std::move(fetch);
        if (!store) co_return paper;
        QList<test_data::TestData> converted;
        for (const ExamPaperDataModel& q : store->examPaperData()) converted.append(testDataFromPaperQuestion(q));
        store->setQuestionList(converted);
        if (paper) paper->test = converted;
    } catch (const std::exception& e) {
        qCDebug(lcAttempt).noquote() << "[SessionResumeService] hydration stopped: " + QString::fromUtf8(e.what());
    }
    co_return paper;
}
