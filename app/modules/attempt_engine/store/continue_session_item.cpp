/*
 * Turns a saved question session into the item a continue-learning card shows. fromMcqSession()
 * logs the session, copies its counts, ids and times, and reads the stored paper JSON for names
 * and for ids the session lacks. Title and subtitle come from what both hold, and a mock's running
 * time is worked out from the app clock. The helpers report missing or unfit data as an empty
 * result, so a paper that is not a JSON object costs the card some details but still leaves an
 * item.
 */
#include "app/modules/attempt_engine/store/continue_session_item.h"
#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/store/resume_meta.h"

#include <QLoggingCategory>
#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcContinueBuilder, "mF9hB")

namespace ContinueLearningBuilder {
namespace {

const QString kCrumbSeparator = QStringLiteral(" \u203A ");

// A session type without a case of its own becomes mcqPractice, so a newly added type shows as a
// practice until it gets a case here.
ContinueLearningKind builderKindForSession(McqSessionType type) {
    switch (type) {
    case McqSessionType::test: return ContinueLearningKind::mcqTest;
    case McqSessionType::mock: return ContinueLearningKind::mock;
    case McqSessionType::customPractice:
    case McqSessionType::customTest: return ContinueLearningKind::custom;
    case McqSessionType::errorBook: return ContinueLearningKind::errorBook;
    default: return ContinueLearningKind::mcqPractice;
    }
}

QString builderOrNull(const std::optional<QString>& value) { return value ? *value : QStringLiteral("null"); }

void builderLogSession(const McqSessionState& s) {
    const bool snapshot = s.cumulativeAnswered || s.totalQuestionsAcrossAllSections || s.currentSectionIndex;
    const bool paper = s.paperJson && !s.paperJson->isEmpty();
    qCDebug(lcContinueBuilder).noquote()
        << "fromMcqSession" << QStringLiteral("sessionId=") + s.sessionId
        << QStringLiteral("sessionType=") + McqSessionTypeX::describe(s.sessionType)
        << QStringLiteral("examName=\"%1\"").arg(s.examName) << QStringLiteral("examNameLength=%1").arg(s.examName.size())
        << QStringLiteral("examNameTrimmed=\"%1\"").arg(s.examName.trimmed())
        << QStringLiteral("answersCount=%1").arg(s.answers.size()) << QStringLiteral("userExamId=") + builderOrNull(s.userExamId)
        << QStringLiteral("hasCumulativeSnapshot=") + (snapshot ? QStringLiteral("true") : QStringLiteral("false"))
        << QStringLiteral("categoryId=") + builderOrNull(s.categoryId) << QStringLiteral("topicId=") + builderOrNull(s.topicId)
        << QStringLiteral("paperJson!=null=") + (paper ? QStringLiteral("true") : QStringLiteral("false"));
}

// Takes the best time known: the recorded pause, else the last save (milliseconds since the epoch,
// where anything below 1 means no save), else the start.
QDateTime builderPausedAt(const McqSessionState& s) {
    if (s.pausedAt) return s.pausedAt->toDateTime();
    if (s.lastSaveTimestamp >= 1) return QDateTime::fromMSecsSinceEpoch(s.lastSaveTimestamp).toLocalTime();
    return s.startedAt.toDateTime();
}

}  // namespace

// Trims the parts and leaves out blank ones, so no separator stands beside a gap: "Biology", " ",
// "Cells " gives "Biology › Cells". When all are blank the result is empty, which fromMcqSession()
// takes as no subtitle.
QString crumbLine(const QStringList& parts) {
    QStringList kept;
    for (const QString& p : parts)
        if (!p.trimmed().isEmpty()) kept << p.trimmed();
    return kept.join(kCrumbSeparator);
}

// The order of the keys is their priority. A value that is not a string, or is blank, passes the
// turn to the next key: with the keys "exam_name" and "title", {"exam_name": " ", "title": "
// Algebra "} gives "Algebra". A numeric id is therefore not picked up.
std::optional<QString> firstStringOf(const Json& object, const QStringList& keys) {
    if (!object.is_object()) return std::nullopt;
    for (const QString& key : keys) {
        const Json& v = json_kit::valueAt(object, key.toUtf8().constData());
        if (!v.is_string()) continue;
        const QString text = json_kit::toQString(v.get<std::string>()).trimmed();
        if (!text.isEmpty()) return text;
    }
    return std::nullopt;
}

bool detectSectionedFromSession(const McqSessionState& s) {
    if (s.sessionType != McqSessionType::mock) return false;
    // The presence of the index counts, not its value, so a mock still in its first section (index
    // 0) is sectioned too.
    if (s.currentSectionIndex) return true;
    if (s.completedSectionIds && !s.completedSectionIds->isEmpty()) return true;
    if (s.completedSectionSummaries && s.completedSectionSummaries->is_object() && !s.completedSectionSummaries->empty())
        return true;
    // With no section data saved, the name decides: "Physics - Sections" counts as sectioned,
    // "Sections of Physics" does not.
    const QString name = s.examName.trimmed();
    return name.endsWith(QStringLiteral("\u2014 Sections")) || name.endsWith(QStringLiteral("- Sections"));
}

// The index is a position in the summaries object, in its own iteration order, and not a key. With
// {"a": {"total": 20}, "b": {"total": 30}}, index 1 gives 30 and index 2 gives nothing. A
// fractional total is cut to its whole part, and one stored as text gives nothing.
std::optional<qint64> sectionTotalFromSummaries(const std::optional<Json>& summaries, std::optional<int> index) {
    if (!summaries || !summaries->is_object() || summaries->empty() || !index) return std::nullopt;
    if (*index < 0 || *index >= int(summaries->size())) return std::nullopt;
    auto it = summaries->begin();
    std::advance(it, *index);
    if (!it->is_object()) return std::nullopt;
    const Json& total = json_kit::valueAt(*it, "total");
    if (!total.is_number()) return std::nullopt;
    return qint64(std::trunc(total.get<double>()));
}

ContinueLearningItem fromMcqSession(const McqSessionState& s) {
    builderLogSession(s);
    ContinueLearningItem item;
    item.kind = builderKindForSession(s.sessionType);
    // The counts across all sections win whenever they are present, even at 0. With 45 answered in
    // all and 15 in the session's own answers, the card shows 45.
    item.answeredCount = s.cumulativeAnswered.value_or(s.answeredCount());
    item.totalCount = s.totalQuestionsAcrossAllSections.value_or(s.totalQuestions);
    item.categoryId = s.categoryId;
    item.subcategoryId = s.subcategoryId;
    item.topicId = s.topicId;
    QStringList names;
    QString paperTitle;
    if (s.paperJson && !s.paperJson->isEmpty()) {
        const Json paper = json_kit::parse(s.paperJson->toStdString());
        if (paper.is_object()) {
            paperTitle = firstStringOf(paper, {"exam_name", "examName", "title"}).value_or(QString());
            // The session's own ids come first; the paper fills only those that have no value.
            if (!item.categoryId) item.categoryId = firstStringOf(paper, {"categoryId", "category_id", "categoryID"});
            if (!item.subcategoryId)
                item.subcategoryId = firstStringOf(paper, {"subcategoryId", "subcategory_id", "subCategoryId"});
            if (!item.topicId) item.topicId = firstStringOf(paper, {"topicId", "topic_id"});
            // Ordered from broad to narrow, as the crumb line reads. A name not found is added as
            // empty text, which crumbLine() drops.
            names << firstStringOf(paper, {"categoryName", "category_name", "subject", "subjectName", "subject_name"}).value_or(QString())
                  << firstStringOf(paper, {"subcategoryName", "subcategory_name", "subCategoryName", "chapterName", "chapter_name"})
                         .value_or(QString())
                  << firstStringOf(paper, {"topicName", "topic_name", "topic", "testName", "test_name"}).value_or(QString());
        }
    }
    item.pausedAt = builderPausedAt(s);
    const QString crumb = crumbLine(names);
    if (!crumb.isEmpty()) item.subtitle = crumb;
    // The attempt id identifies the card where there is one; an absent or empty one falls back to
    // the session id.
    item.id = s.userExamId && !s.userExamId->isEmpty() ? *s.userExamId : s.sessionId;
    // A session saved without its name still carries its paper, which names the test: the card
    // says which session it is rather than a generic "Paused …".
    const QString name = s.examName.trimmed().isEmpty() ? paperTitle : s.examName.trimmed();
    // The saved name comes first, then the paper's title, then the fallback text of the item's
    // kind.
    item.title = name.isEmpty() ? ContinueLearningKindX::fallbackTitle(item.kind) : name;
    item.examId = s.mockExamId;
    item.customModuleId = s.customModuleId;
    item.userExamId = s.userExamId;
    item.paperJson = s.paperJson;
    item.sessionType = s.sessionType;
    if ((s.sessionType == McqSessionType::practice || s.sessionType == McqSessionType::customTest) && s.examType && !s.examType->isEmpty())
        item.testType = s.examType;
    item.elapsedSeconds = s.elapsedSeconds;
    // Holds the last saved reading, which the step below replaces for a mock with a known start.
    // Started at 10:00:00 and read at 10:25:30, it becomes 1530 seconds whatever was saved; a
    // start later than the present clock gives 0.
    item.wallClockElapsedSeconds = s.wallClockElapsedSeconds;
    // A mock's clock runs from its start whether the app is open or not: its cards read the time
    // since the start, as the resume prompt does, not the last saved reading.
    if (s.sessionType == McqSessionType::mock && s.startedAt.micros() > 0)
        item.wallClockElapsedSeconds = std::max<qint64>((Clock::nowMs() * 1000 - s.startedAt.micros()) / 1'000'000, 0);
    // The question the card names is the one the session goes on at, as the paused sheet and the
    // module's banner name it (a practice left on an answered question goes on to the next).
    item.currentQuestionIndex = s.questionToResume();
    item.currentSectionIndex = s.currentSectionIndex;
    item.currentSectionQuestionIndex = s.currentSectionQuestionIndex;
    // A limit below one second means the session has none, so the field is left unset and no limit
    // of 0 appears.
    if (s.totalTimeLimitSeconds >= 1) item.timeLimitSeconds = s.totalTimeLimitSeconds;
    item.clockRunsWhileLeft = resume_meta::clockRunsWhileLeft(s);
    item.isSectioned = detectSectionedFromSession(s);
    item.completedSectionSummaries = s.completedSectionSummaries;
    item.currentSectionName = s.currentSectionName;
    // Stays empty when the current section has no entry at that position in the summaries.
    item.currentSectionTotal = sectionTotalFromSummaries(s.completedSectionSummaries, s.currentSectionIndex);
    item.savedSession = s.toMap();
    return item;
}

}  // namespace ContinueLearningBuilder
