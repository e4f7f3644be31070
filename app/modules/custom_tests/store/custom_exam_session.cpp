/*
 * Turns the arguments of an exam route into a Launch, derives the session, resume and handoff
 * values from it, and runs the attempt's countdown. Launch::fromArguments comes first, since
 * newSession and handoffState read its record, ids and question count. For a resumed attempt,
 * resumedRemaining and resumedIndex work from a saved session instead. Countdown holds the only
 * state that changes here, and reports to its owner through a signal and two callbacks.
 */
#include "app/modules/custom_tests/store/custom_exam_session.h"

#include <algorithm>

#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/custom_tests/store/custom_test_durations.h"

// Defines the metatype that the header declares as extern. It belongs in exactly one source file,
// or the program has duplicate definitions.
QT_IMPL_METATYPE_EXTERN_TAGGED(my_custom_test_list_model::Data, MyCustomTestData)

namespace custom_exam_session {

namespace {
// A custom record, or the paper a practice retake hands over (its questions read as custom ones).
std::optional<my_custom_test_list_model::Data> sessionRecordOf(const QVariant& value) {
    // The stored type must match exactly; a variant of any type but these two gives no record.
    if (value.metaType() == QMetaType::fromType<my_custom_test_list_model::Data>()) return value.value<my_custom_test_list_model::Data>();
    if (value.metaType() != QMetaType::fromType<TestExamPaperListModel>()) return std::nullopt;
    const TestExamPaperListModel paper = value.value<TestExamPaperListModel>();
    my_custom_test_list_model::Data d;
    d.sId = paper.sId;
    d.testName = paper.examName;
    d.timeDuration = paper.timeDuration;
    QList<my_custom_test_list_model::TestData> questions;
    for (const auto& q : paper.test.value_or(QList<test_data::TestData>{})) {
        // Field by field: the paper's questions read their numbers leniently, the custom reader
        // does not, so a JSON round trip could drop a question over a number sent as text.
        my_custom_test_list_model::TestData c;
        c.questionImage = q.questionImage;
        c.explanationImage = q.explanationImage;
        c.sId = q.sId;
        c.examId = q.examId;
        c.questionText = q.questionText;
        c.questionTextFormatted = q.questionTextFormatted;
        c.correctOption = q.correctOption;
        c.selectedOption = q.selectedOption;
        c.explanation = q.explanation;
        c.conciseExplanation = q.conciseExplanation;
        c.solutionEnrichment = q.solutionEnrichment;
        c.questionNumber = q.questionNumber;
        c.bookmarks = q.bookmarks;
        c.topicName = q.topicName;
        c.subtopicName = q.subtopicName;
        c.mcqDisplayId = q.mcqDisplayId;
        c.difficulty = q.difficulty;
        c.calibratedDifficultyLabel = q.calibratedDifficultyLabel;
        c.questionType = q.questionType;
        c.estimatedTimeSeconds = q.estimatedTimeSeconds;
        // Options that are absent stay absent on the copy, so a question without a list differs
        // from one with an empty list.
        if (q.options) {
            QList<my_custom_test_list_model::Options> options;
            for (const auto& o : *q.options) {
                my_custom_test_list_model::Options m;
                m.answerImage = o.answerImage;
                m.answerTitle = o.answerTitle;
                m.sId = o.sId;
                m.value = o.value;
                options << m;
            }
            c.options = options;
        }
        questions << c;
    }
    // Set even when the paper had no questions, so a record made from a paper has a list, possibly
    // an empty one.
    d.test = questions;
    return d;
}
}  // namespace

// No missing or unreadable argument makes this fail; the field keeps its default or becomes an
// empty text.
Launch Launch::fromArguments(const QVariantMap& args) {
    Launch l;
    l.record = sessionRecordOf(args.value(QStringLiteral("testData")));
    l.userExamId = args.value(QStringLiteral("userexamId")).toString();
    if (args.contains(QStringLiteral("queNo"))) {
        bool ok = false;
        const qint64 n = args.value(QStringLiteral("queNo")).toLongLong(&ok);
        // A number sent as text such as "12" converts and is kept, while "abc" leaves the field
        // unset rather than 0.
        if (ok) l.queNo = n;
    }
    l.isPracticeExam = args.value(QStringLiteral("isPracticeExam")).toBool();
    if (args.contains(QStringLiteral("remainingTime"))) {
        bool ok = false;
        const int s = args.value(QStringLiteral("remainingTime")).toInt(&ok);
        // A negative time becomes 0, which means no time left and differs from unset, where no
        // time was handed over.
        if (ok) l.remainingSeconds = std::max(0, s);
    }
    l.moduleId = args.value(QStringLiteral("id")).toString();
    // The fallback also applies when "id" is present but empty.
    if (l.moduleId.isEmpty()) l.moduleId = args.value(QStringLiteral("testId")).toString();
    l.fromPallete = args.value(QStringLiteral("fromPallete")).toBool();
    const QVariant practice = args.value(QStringLiteral("isPractice"));
    // toBool alone would accept 1 or the text "true", so the stored type is checked first. The
    // other flags here take such values.
    l.isPractice = practice.metaType() == QMetaType::fromType<bool>() && practice.toBool();
    l.isResume = args.value(QStringLiteral("isResume")).toBool();
    return l;
}

int Launch::questionCount() const { return record && record->test ? int(record->test->size()) : 0; }

McqSessionState newSession(const Launch& launch, const IsoInstant& now) {
    McqSessionState s;
    s.sessionId = launch.userExamId;
    s.sessionType = launch.isPractice ? McqSessionType::customPractice : McqSessionType::customTest;
    s.startedAt = now;
    const QString duration = launch.record ? launch.record->timeDuration.value_or(QString()) : QString();
    s.totalTimeLimitSeconds = custom_test_durations::sessionLimitSeconds(duration);
    s.totalQuestions = launch.questionCount();
    s.customModuleId = launch.moduleId;
    s.userExamId = launch.userExamId;
    s.examName = launch.record ? launch.record->testName.value_or(QString()) : QString();
    // A question without an id adds an empty text instead of being skipped, so the ids stay in
    // step with the question positions and totalQuestions equals their count.
    if (launch.record && launch.record->test)
        for (const auto& q : *launch.record->test) s.questionIds << q.sId.value_or(QString());
    return s;
}

// None means there is nothing to resume from, while 0 means the time is used up. The empty id is
// refused first because a held session without an id would otherwise compare equal to it.
std::optional<int> resumedRemaining(int totalSeconds, const std::optional<McqSessionState>& held, const QString& userExamId) {
    if (userExamId.isEmpty() || !held || held->userExamId.value_or(QString()) != userExamId) return std::nullopt;
    if (totalSeconds <= 0) return std::nullopt;
    qint64 elapsed = held->wallClockElapsedSeconds;
    if (elapsed < 1) elapsed = held->elapsedSeconds;
    if (elapsed <= 0) return std::nullopt;
    // The elapsed time is capped at the limit, so the result stays between 0 and the limit. With a
    // limit of 3600, 600 elapsed leaves 3000 and 4000 elapsed leaves 0.
    return int(totalSeconds - std::min<qint64>(totalSeconds, elapsed));
}

std::optional<HandoffState> handoffState(const Launch& launch) {
    if (launch.userExamId.isEmpty()) return std::nullopt;
    const QString title = launch.record ? launch.record->testName.value_or(QString()) : QString();
    HandoffState h;
    h.type = HandoffType::customModule;
    h.data = Json{{"session_id", json_kit::toStd(launch.userExamId)}, {"module_id", json_kit::toStd(launch.moduleId)},
                  {"total_questions", launch.questionCount()}, {"title", json_kit::toStd(title)}};
    h.sessionId = launch.userExamId;
    // The title's fallback is for the preview alone; the data above keeps the empty title.
    // Question 3 of 20 shows as "3/20" after the title, and without a queNo the count starts at 1.
    h.previewText = (title.isEmpty() ? QStringLiteral("Custom Module") : title) + QStringLiteral(" \u00B7 ") +
                    QString::number(launch.queNo.value_or(1)) + QLatin1Char('/') + QString::number(launch.questionCount());
    return h;
}

int resumedIndex(const McqSessionState& session, int questionCount) {
    // The inner max keeps the upper bound at 0 for an empty list, since clamp needs bounds in
    // order. A saved index of 25 in a list of 20 becomes 19.
    return std::clamp(session.currentQuestionIndex, 0, std::max(0, questionCount - 1));
}

Countdown::Countdown(int totalSeconds, int remainingSeconds, QObject* parent)
    : QObject(parent), total_(std::max(0, totalSeconds)), remaining_(std::max(0, remainingSeconds)) {}

void Countdown::start() {
    ticker_.start(1000, [this] { tick(); });
}

void Countdown::tick() {
    // Time is up on the tick after 0 was shown: from 1, one tick emits 0 and the next one ends the
    // countdown.
    if (remaining_ < 1) {
        ticker_.stop();
        // The ticker is stopped first, so running() is already false inside the callback. Calling
        // a local copy keeps the function alive if the callback replaces onTimeUp or destroys this
        // object, and no member is touched afterwards.
        if (auto done = onTimeUp) done();
        return;
    }
    --remaining_;
    emit remainingChanged(remaining_);
    // Checkpoints follow the time left, not the time run: with a total of 65, the one at 60 left
    // reports 5. The max covers a remaining time above the total, which would give a negative
    // figure.
    if (remaining_ % 10 == 0 && onCheckpoint) onCheckpoint(std::max(0, total_ - remaining_));
}

}  // namespace custom_exam_session
