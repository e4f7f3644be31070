/*
 * Turns loosely typed route arguments into a launch value, then derives from it what a solution
 * review shows. The path runs from fromArguments to displayedQuestions, whose list feeds
 * startJump, bundle and calculateExamMetrics, so positions and counts refer to the filtered list
 * when that list is passed on. Within bundle, each question becomes a RawQuestion whose missing
 * fields mostly collapse to empty values. Nothing is shared between calls; only FrameSteps changes
 * state, in its own two flags.
 */
#include "app/modules/practice_player/store/practice_solution_rules.h"

#include "app/modules/practice_player/store/practice_attempt_rules.h"

namespace practice_solution_rules {

namespace {
namespace practice_solution_detail {

// The stored type is checked instead of converting, because QVariant would turn the number 5 into
// "5". A missing key yields an invalid variant, which fails the same check and comes back as
// absent.
std::optional<QString> text(const QVariantMap& args, const char* key) {
    const QVariant v = args.value(QLatin1String(key));
    if (v.metaType().id() == QMetaType::QString) return v.toString();
    return std::nullopt;
}

// Only a real bool counts: an int 1 or the string "true" is absent, not true. The optional lets
// isCorrect tell "no filter" from "wrong answers only".
std::optional<bool> flag(const QVariantMap& args, const char* key) {
    const QVariant v = args.value(QLatin1String(key));
    if (v.metaType().id() == QMetaType::Bool) return v.toBool();
    return std::nullopt;
}

// Expects an index from 0 to 25, giving "A" to "Z". optionMaps and optionShares both key by it, so
// a share can be looked up with the key of its option.
QString letter(int i) { return QString(QChar(char16_t(u'A' + i))); }

// Keeps absent and empty apart: no list stays nullopt, while an empty list becomes an empty JSON
// array.
std::optional<Json> annotationList(const std::optional<QList<Json>>& items) {
    if (!items) return std::nullopt;
    Json list = Json::array();
    for (const Json& item : *items) list.push_back(item);
    return list;
}

}  // namespace practice_solution_detail
}  // namespace

using namespace practice_solution_detail;

SolutionLaunch SolutionLaunch::fromArguments(const QVariantMap& args) {
    SolutionLaunch l;
    // The paper is read as the practice player reads it: the model itself, or a map with its
    // name and questions.
    l.paper = practice_attempt_rules::Launch::fromArguments({{QStringLiteral("testData"), args.value(QStringLiteral("testData"))}}).paper;
    // For the text arguments a missing value and an empty one end up the same, which is why
    // bundleId tests isEmpty.
    l.userExamId = text(args, "userexamId").value_or(QString());
    const QVariant queNo = args.value(QStringLiteral("queNo"));
    // Both integer widths are accepted, since a literal int and a qint64 arrive as different
    // variant types. A number held as text or as a double leaves queNo absent.
    if (queNo.metaType().id() == QMetaType::Int || queNo.metaType().id() == QMetaType::LongLong) l.queNo = queNo.toLongLong();
    l.isCorrect = flag(args, "isCorrect");
    l.id = text(args, "id").value_or(QString());
    l.type = text(args, "type").value_or(QString());
    l.isPracticeExam = flag(args, "isPracticeExam").value_or(false);
    return l;
}

// The launch's own id wins, then the paper's; with neither the result is an empty string.
QString SolutionLaunch::bundleId() const {
    if (!id.isEmpty()) return id;
    return paper ? paper->sId.value_or(QString()) : QString();
}

// The fallback replaces only an absent name; a name that is present but empty is returned as it
// is.
QString SolutionLaunch::title(const QString& fallback) const {
    return paper && paper->examName ? *paper->examName : fallback;
}

QList<test_data::TestData> displayedQuestions(const SolutionLaunch& launch) {
    if (!launch.paper || !launch.paper->test) return {};
    // Without the filter the whole list is returned, including questions that have no verdict.
    if (!launch.isCorrect) return *launch.paper->test;
    QList<test_data::TestData> kept;
    // The verdict's presence is tested before its value, so an unanswered question is not taken
    // for a wrong one. The paper's order is kept.
    for (const test_data::TestData& q : *launch.paper->test)
        if (q.isCorrect && *q.isCorrect == *launch.isCorrect) kept << q;
    return kept;
}

// The result is a position in the list given, not in the paper: if questions 1, 2 and 3 are
// filtered to 1 and 3, then queNo 3 gives 1.
int startJump(const QList<test_data::TestData>& questions, const std::optional<qint64>& queNo) {
    for (int i = 0; i < questions.size(); ++i)
        if (questions[i].questionNumber == queNo) return i;
    return -1;
}

QList<Json> optionMaps(const QList<test_data::Options>& options, const QString& correctOption) {
    // A letter match wins; a value match counts only when no letter matches, so a key whose
    // letters and values overlap never marks two options.
    int correct = -1;
    // The test on correct ends the loop at the first match and also skips the value loop below.
    // With the values "B", "C", "D" and the key "B", this loop picks position 1, and the value "B"
    // at position 0 is not considered.
    for (int i = 0; i < options.size() && correct < 0; ++i)
        if (letter(i) == correctOption) correct = i;
    for (int i = 0; i < options.size() && correct < 0; ++i)
        if (options[i].value.value_or(QString()) == correctOption) correct = i;
    QList<Json> maps;
    for (int i = 0; i < options.size(); ++i) {
        const test_data::Options& o = options[i];
        // A title that is present but empty still wins over the value.
        const QString shown = o.answerTitle ? *o.answerTitle : o.value.value_or(QString());
        maps << Json{{"key", letter(i).toStdString()},
                     {"text", shown.toStdString()},
                     {"image", o.answerImage.value_or(QString()).toStdString()},
                     {"isCorrect", i == correct}};
    }
    return maps;
}

QHash<QString, double> optionShares(const QList<test_data::Options>& options) {
    QHash<QString, double> shares;
    for (int i = 0; i < options.size(); ++i) {
        bool ok = false;
        const double share = options[i].percentage.value_or(QString()).trimmed().toDouble(&ok);
        if (ok) shares.insert(letter(i), share);
    }
    return shares;
}

RawQuestion rawQuestion(const test_data::TestData& q) {
    RawQuestion raw;
    raw.questionId = q.sId.value_or(QString());
    raw.questionText = q.questionText.value_or(QString());
    raw.questionTextFormatted = q.questionTextFormatted.value_or(QString());
    raw.questionImages = q.questionImage.value_or(QStringList());
    raw.correctOption = q.correctOption.value_or(QString());
    const QList<test_data::Options> options = q.options.value_or(QList<test_data::Options>());
    // Uses the correct option set just above, so the marked option and raw.correctOption come from
    // the same key.
    raw.options = optionMaps(options, raw.correctOption);
    raw.optionPercentages = optionShares(options);
    // An empty choice is left unset, in line with calculateExamMetrics, which counts it as
    // unattempted.
    if (q.selectedOption && !q.selectedOption->isEmpty()) raw.selectedOption = q.selectedOption;
    raw.explanation = q.explanation.value_or(QString());
    raw.conciseExplanation = q.conciseExplanation.value_or(QString());
    raw.explanationImages = q.explanationImage.value_or(QStringList());
    raw.explanationTables = q.explanationTables.value_or(QList<Json>());
    raw.questionTables = q.questionTables.value_or(QList<Json>());
    // These fields are handed over without a default, unlike the text fields above.
    raw.topicName = q.topicName;
    raw.subtopicName = q.subtopicName;
    raw.difficulty = q.difficulty;
    raw.calibratedDifficultyLabel = q.calibratedDifficultyLabel;
    if (q.estimatedTimeSeconds) raw.estimatedTimeSeconds = int(*q.estimatedTimeSeconds);
    raw.isBookmarked = q.bookmarks.value_or(false);
    raw.enrichment = q.solutionEnrichment;
    raw.mcqDisplayId = q.mcqDisplayId.value_or(QString());
    raw.textbookRefs = q.textbookRefs.value_or(QList<Json>());
    raw.annotationData = annotationList(q.annotationData);
    raw.isHighlight = q.isHighlight.value_or(false);
    return raw;
}

// The order of the questions becomes the order of the raw list, so the caller decides both filter
// and order. A paper without a name is titled "Test".
SolutionReviewBundle bundle(const SolutionLaunch& launch, const QList<test_data::TestData>& questions) {
    QList<RawQuestion> raws;
    for (const test_data::TestData& q : questions) raws << rawQuestion(q);
    return BundleBuilder::build(launch.bundleId(), launch.title(QStringLiteral("Test")), SolutionExamType::normal, raws, launch.userExamId);
}

ExamMetrics calculateExamMetrics(const QList<test_data::TestData>& questions) {
    ExamMetrics m;
    for (const test_data::TestData& q : questions) {
        // An absent choice reads as empty, so both forms of "not answered" take the same branch.
        const QString chosen = q.selectedOption.value_or(QString());
        if (chosen.isEmpty()) {
            ++m.totalUnattempted;
            continue;
        }
        if (chosen == q.correctOption.value_or(QString())) ++m.attemptedCorrect;
        else ++m.attemptedIncorrect;
    }
    // Summed once after the loop, so attempted plus unattempted equals the list's size. Five
    // questions with two right, one wrong and two blank give 2, 1, 3 and 2.
    m.totalAttempted = m.attemptedCorrect + m.attemptedIncorrect;
    return m;
}

QMap<QString, int> ExamMetrics::toMap() const {
    return {{QStringLiteral("attempted_correct"), attemptedCorrect},
            {QStringLiteral("attempted_incorrect"), attemptedIncorrect},
            {QStringLiteral("total_attempted"), totalAttempted},
            {QStringLiteral("total_unattempted"), totalUnattempted}};
}

// The old atEnd is read before it is set, and that decides the result: from a fresh value the
// first call returns false and the second true.
bool FrameSteps::next() {
    atFirst = false;
    const bool opens = atEnd;
    atEnd = true;
    return opens;
}

// Clears the end mark in one step, however often next was called, so the following next returns
// false again.
void FrameSteps::previous() {
    atEnd = false;
    atFirst = true;
}

// An absent model gives the same zeros as a model with no counts. The unanswered figure is taken
// from the model's notVisited count.
SummaryCounts SummaryCounts::from(const std::optional<ReportPracticeCountModel>& model) {
    SummaryCounts c;
    if (!model) return c;
    c.correct = model->correctAnswers.value_or(0);
    c.incorrect = model->incorrectAnswers.value_or(0);
    c.totalQuestions = model->totalQuestions.value_or(0);
    c.unanswered = model->notVisited.value_or(0);
    c.bookmarked = model->bookmarkCount.value_or(0);
    return c;
}

// Compares values, not letters or titles, and returns the first position when two options share a
// value.
int chosenOptionOf(const test_data::TestData& q, const QString& selectedOption) {
    const QList<test_data::Options> options = q.options.value_or(QList<test_data::Options>());
    for (int i = 0; i < options.size(); ++i)
        if (options[i].value.value_or(QString()) == selectedOption) return i;
    return -1;
}

}  // namespace practice_solution_rules
