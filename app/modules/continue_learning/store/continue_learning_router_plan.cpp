/*
 * Decides which route reopens an item and builds its argument map. plan() switches on the kind,
 * and the attempt kinds go through helpers that decode the saved paper and work out the question
 * to resume at. A mock is first tested for sections: a sectioned one gets its position and times
 * as separate arguments, a timed one is handed over as a session. Nothing here navigates, and
 * missing data becomes null, empty or zero arguments rather than an error.
 */
#include "app/modules/continue_learning/store/continue_learning_router_plan.h"

#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/attempt_engine/attempt_engine.h"

namespace ContinueLearningRouterPlan {
namespace {

// A missing paper, JSON that is not an object and a model that throws all give an invalid
// QVariant, so the route still gets its "testData" or paper key, only without a value.
QVariant routerDecodedPaper(const std::optional<QString>& paperJson) {
    if (!paperJson || paperJson->isEmpty()) return QVariant();
    const Json raw = json_kit::parse(paperJson->toStdString());
    if (!raw.is_object()) return QVariant();
    try {
        return QVariant::fromValue(TestExamPaperListModel::fromJson(raw));
    } catch (const std::exception&) {
        return QVariant();
    }
}

// The 0-based question to reopen at: the one the saved attempt was left on, where its card says
// it stands; an item that does not know it counts on from the answers.
qint64 routerResumeIndex(const ContinueLearningItem& item) {
    // With no stored index, 7 answers give index 7, the eighth question. With neither value the
    // attempt reopens at the first question.
    return item.currentQuestionIndex ? qint64(*item.currentQuestionIndex) : item.answeredCount.value_or(0);
}

// Serves practice, tests and the error book, and also a custom item without a module id. The
// practice flag sets both the argument and the failure text.
ContinueLearningRoutePlan routerMcqAttempt(const ContinueLearningItem& item, bool practice) {
    QVariantMap args{{"testData", routerDecodedPaper(item.paperJson)},
                     {"userexamId", item.userExamId.value_or(QString())},
                     {"mainId", QString()},
                     {"type", QStringLiteral("topic")},
                     {"isPracticeExam", practice},
                     {"isAll", false},
                     {"startIndex", routerResumeIndex(item)}};
    // The key is present only for bookmark practice; other attempts leave it out rather than send
    // false.
    if (item.sessionType == McqSessionType::bookmarkPractice) args.insert(QStringLiteral("isFromBookmarks"), true);
    return {QStringLiteral("practicetestExams"), args,
            practice ? QStringLiteral("Could not open practice — try again from MCQ Bank")
                     : QStringLiteral("Could not open test — try again from MCQ Bank")};
}

ContinueLearningRoutePlan routerMock(const ContinueLearningItem& item) {
    const QVariant paper = routerDecodedPaper(item.paperJson);
    // The id inside the paper comes first, then the item's exam id, then the item's own id, so
    // there is a value even when the paper is missing.
    const QString examId = examIdFromPaper(item.paperJson).value_or(item.examId.value_or(item.id));
    const QString failure = QStringLiteral("Could not open mock — try again from Mock Exams");
    // The section screen receives the position within the section when the item knows it,
    // otherwise the overall resume index. A missing user-exam id is passed as null, not as an
    // empty text.
    if (looksSectioned(item)) {
        return {QStringLiteral("startsectioninstructionscreen"),
                QVariantMap{{"testExamPaper", paper},
                            {"id", examId},
                            {"isPractice", false},
                            {"isResuming", true},
                            {"pausedUserExamId", item.userExamId ? QVariant(*item.userExamId) : QVariant()},
                            {"resumeQuestionIndex", item.currentSectionQuestionIndex ? qint64(*item.currentSectionQuestionIndex)
                                                                                     : routerResumeIndex(item)},
                            {"resumeElapsedSeconds", item.elapsedSeconds.value_or(0)},
                            {"resumeWallClockElapsedSeconds", item.wallClockElapsedSeconds.value_or(0)}},
                failure};
    }
    // A timed mock goes on in the timed exam screen it was first sat in, with the record the
    // item carries (its answers and marks come from the session handed over with it).
    McqSessionState staged = stagedSession(item).value_or(McqSessionState{});
    // Only gaps are filled, so values from a saved session win over the item's. When stagedSession
    // gave none, the default state gets its ids and name here, before the arguments are made from
    // it.
    if (staged.sessionId.isEmpty()) staged.sessionId = item.id;
    if (!staged.userExamId) staged.userExamId = item.userExamId;
    if (!staged.mockExamId) staged.mockExamId = examId;
    if (staged.examName.isEmpty()) staged.examName = item.title;
    return {QStringLiteral("examScreen"), PausedSessionResumer::timedMockArguments(staged, paper, examId), failure};
}

ContinueLearningRoutePlan routerCustom(const ContinueLearningItem& item) {
    // A blank module id cannot address the custom screen, so the item reopens as an ordinary test
    // attempt. Otherwise "queNo" counts from 1 while the resume index counts from 0: index 4 is
    // sent as 5.
    const QString moduleId = item.customModuleId.value_or(QString()).trimmed();
    if (moduleId.isEmpty()) return routerMcqAttempt(item, false);
    // The custom-test attempt screen reads the module, the user-exam id and the position; it
    // continues the staged session when its user-exam id matches.
    return {QStringLiteral("customTestExams"),
            QVariantMap{{"testId", moduleId},
                        {"isResume", true},
                        {"testData", routerDecodedPaper(item.paperJson)},
                        {"userexamId", item.userExamId.value_or(QString())},
                        {"id", moduleId},
                        {"type", QStringLiteral("topic")},
                        {"queNo", routerResumeIndex(item) + 1},
                        {"isPracticeExam", item.sessionType == McqSessionType::customPractice},
                        {"isPractice", item.sessionType == McqSessionType::customPractice},
                        {"fromPallete", false}},
            QStringLiteral("Could not open custom module — open from Custom Modules")};
}

}  // namespace

bool looksSectioned(const ContinueLearningItem& item) {
    // The section check takes a whole session, so a throwaway one is filled with just the type,
    // title and paper. The type is set to mock whatever the item's own session type is.
    McqSessionState probe;
    probe.sessionType = McqSessionType::mock;
    probe.examName = item.title;
    probe.paperJson = item.paperJson;
    return resume_meta::detectSectionMode(probe);
}

// The model is asked first because it is the form the screens use; the raw keys are a second
// chance when it throws or yields no id.
std::optional<QString> examIdFromPaper(const std::optional<QString>& paperJson) {
    if (!paperJson || paperJson->isEmpty()) return std::nullopt;
    const Json raw = json_kit::parse(paperJson->toStdString());
    if (!raw.is_object()) return std::nullopt;
    QString fromModel;
    try {
        const TestExamPaperListModel paper = TestExamPaperListModel::fromJson(raw);
        fromModel = paper.sId.value_or(QString()).trimmed();
        // The numeric id counts only when the text id is missing or blank.
        if (fromModel.isEmpty() && paper.id) fromModel = QString::number(*paper.id);
    } catch (const std::exception&) {
    }
    if (!fromModel.isEmpty()) return fromModel;
    // The order of the keys decides. A blank text is passed over but a number is taken at once:
    // when the model gave no id, {"_id": " ", "examId": 42} yields the text form of 42.
    for (const char* key : {"_id", "examId", "exam_id", "id"}) {
        const Json& v = json_kit::valueAt(raw, key);
        if (v.is_string() && !json_kit::toQString(v.get<std::string>()).trimmed().isEmpty())
            return json_kit::toQString(v.get<std::string>()).trimmed();
        if (v.is_number()) return json_kit::textForm(v);
    }
    return std::nullopt;
}

// U+203A is the "›" between the parts. Blank parts never replace the last good one, so "A › B › "
// gives "B", and a missing subtitle gives an empty text.
QString subtitleTopic(const ContinueLearningItem& item) {
    const QString crumb = item.subtitle.value_or(QString()).trimmed();
    QString last;
    for (const QString& part : crumb.split(QChar(0x203A))) {
        if (!part.trimmed().isEmpty()) last = part.trimmed();
    }
    return last;
}

std::optional<McqSessionState> stagedSession(const ContinueLearningItem& item) {
    // Both conditions come before the saved session is looked at, so an item with a saved map but
    // no paper still gives none.
    if (!item.sessionType || !item.paperJson) return std::nullopt;
    if (item.savedSession) {
        try {
            return McqSessionState::fromMap(*item.savedSession);
        } catch (const std::exception&) {
            // An unreadable saved map: the session is rebuilt from the item's own fields below.
        }
    }
    // The rebuilt session carries only what the item knows; fields not set here keep their
    // defaults. A missing total or elapsed time becomes 0.
    McqSessionState s;
    s.sessionId = item.id;
    s.sessionType = *item.sessionType;
    s.startedAt = IsoInstant::fromDateTime(item.pausedAt);
    s.totalQuestions = int(item.totalCount.value_or(0));
    s.elapsedSeconds = item.elapsedSeconds.value_or(0);
    s.wallClockElapsedSeconds = item.wallClockElapsedSeconds.value_or(0);
    s.currentQuestionIndex = int(routerResumeIndex(item));
    s.mockExamId = item.examId;
    s.customModuleId = item.customModuleId;
    s.examName = item.title;
    s.userExamId = item.userExamId;
    s.paperJson = item.paperJson;
    s.currentSectionIndex = item.currentSectionIndex;
    s.currentSectionQuestionIndex = item.currentSectionQuestionIndex;
    return s;
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when a kind is added. Such a kind would reach the end and return an empty route.
ContinueLearningRoutePlan plan(const ContinueLearningItem& item) {
    switch (item.kind) {
    case ContinueLearningKind::mcqPractice:
    case ContinueLearningKind::errorBook: return routerMcqAttempt(item, true);
    case ContinueLearningKind::mcqTest: return routerMcqAttempt(item, false);
    case ContinueLearningKind::mock: return routerMock(item);
    case ContinueLearningKind::custom: return routerCustom(item);
    case ContinueLearningKind::notes:
        // The item keeps one id, which serves as both title and content id. The topic name is
        // recovered from the subtitle, since the item has no field read for it here, and an
        // unknown page becomes 0.
        return {QStringLiteral("notesreadview"),
                QVariantMap{{"titleId", item.id},
                            {"contentId", item.id},
                            {"title", item.title},
                            {"topic_name", subtitleTopic(item)},
                            {"category_name", QString()},
                            {"subcategory_name", QString()},
                            {"isDownloaded", false},
                            {"isCompleted", false},
                            {"pageNo", item.pageNo.value_or(0)}},
                QStringLiteral("Could not open notes — try again from Notes")};
    case ContinueLearningKind::video:
        // "pauseTime" is text in whole seconds: a position of 750 is sent as "750" and a known 0
        // as "0", while an unknown one is sent empty. Without a topic id the item's own id stands
        // in.
        return {QStringLiteral("videoplaydetail"),
                QVariantMap{{"topicId", item.topicId.value_or(item.id)},
                            {"titleId", item.id},
                            {"contentId", item.id},
                            {"title", item.title},
                            {"pauseTime", item.positionSeconds ? QString::number(*item.positionSeconds) : QString()},
                            {"categoryId", item.categoryId ? QVariant(*item.categoryId) : QVariant()},
                            {"subcategoryId", item.subcategoryId ? QVariant(*item.subcategoryId) : QVariant()}},
                QStringLiteral("Could not open video — try again from Video lectures")};
    case ContinueLearningKind::serverExam:
        // Only the id travels: a server row has no saved paper or position to pass on, so the
        // student lands on the test's page and not inside an attempt.
        return {QStringLiteral("selecttestlist"), QVariantMap{{"id", item.id}, {"type", QStringLiteral("topic")}},
                QStringLiteral("Could not open MCQ — try again from MCQ Bank")};
    case ContinueLearningKind::serverMock: {
        // The mock's name and series go with it: its page reads the rest of its paper (marking,
        // sections) from that series, as when it is opened from the series.
        TestExamPaperListModel paper;
        // The same fallback as the route's "id" below; keep the two alike, or the page would get a
        // paper naming a different exam.
        paper.sId = item.examId.value_or(item.id);
        paper.examName = item.title;
        paper.categoryId = item.categoryId;
        return {QStringLiteral("allselecttestlist"),
                QVariantMap{{"id", item.examId.value_or(item.id)}, {"type", QStringLiteral("topic")}, {"showPredictive", true},
                            {"testExamPaperListModel", QVariant::fromValue(paper)}},
                QStringLiteral("Could not open mock — try again from Mock Exams")};
    }
    }
    return {};
}

}  // namespace ContinueLearningRouterPlan
