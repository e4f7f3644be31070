#include "app/modules/timed_exam/view/exam_answer_recorder.h"

#include "app/api_service/api_service.h"
#include "app/api_service/refused_answer_write.h"
#include "app/core/task_starter.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/shared_attempt/shared_attempt.h"
#include "app/modules/timed_exam/store/exam_store.h"
#include "app/modules/timed_exam/store/exam_type_rules.h"
#include "app/services/engagement/analytics_service.h"

namespace {
namespace exam_answer_recorder_detail {

QCoro::Task<void> quietly(QCoro::Task<void> task) {
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        qCDebug(lcTimedExam) << "ignored:" << e.what();
    }
}

QCoro::Task<void> postQuietly(ApiService::AnswerWrite write, bool mock, QPointer<ExamStore> store) {
    try {
        const ApiService api;
        auto post = mock ? api.userAnswerMasterExamTest(write) : api.userAnswerExamTest(write);
        co_await std::move(post);
        // Sent again and taken (or carried by the queue): an earlier refusal no longer holds.
        if (store) store->answerTaken(write.questionId, write.selectedOption);
    } catch (const std::exception& e) {
        // The answer stays unsaved in the store and goes with the next batch.
        qCDebug(lcTimedExam) << "answer post failed:" << e.what();
    }
}

}  // namespace exam_answer_recorder_detail
}  // namespace

using namespace exam_answer_recorder_detail;

ExamAnswerRecorder::ExamAnswerRecorder(const ExamLaunch& launch, QPointer<ExamStore> store, QPointer<AttemptEngineServices> services)
    : launch_(launch), store_(std::move(store)), services_(std::move(services)) {}

void ExamAnswerRecorder::startEngine() {
    const QString attemptId = launch_.userexamId;
    if (attemptId.isEmpty() || !services_) return;
    try {
        ExamEngine& engine = services_->engine();
        if (engine.state() && engine.state()->attemptId == attemptId) {
            startTask(QStringLiteral("trackExamCrashRecovery"), AnalyticsService::trackExamCrashRecovery(attemptId));
            return;
        }
        const QList<test_data::TestData> questions = launch_.questions();
        QStringList ids;
        for (const test_data::TestData& q : questions) ids << q.sId.value_or(QString());
        const qint64 seconds = exam_type_rules::examSeconds(launch_.timeText(), int(questions.size()));
        const QString name = launch_.paper && launch_.paper->examName ? *launch_.paper->examName : QString();
        engine.startNewAttempt(attemptId, attemptId, name.isEmpty() ? QStringLiteral("Exam") : name, false,
                               {SectionSeed{QStringLiteral("main"), QStringLiteral("Exam"), ids, seconds}});
    } catch (const std::exception& e) {
        qCWarning(lcTimedExam).noquote() << "[AACL] normal ExamEngine start failed: " << e.what();
    }
}

QString ExamAnswerRecorder::chosenValue() const {
    const auto& q = store_->question();
    const int i = store_->selectedOptionIndex();
    if (!q || !q->options || i < 0 || i >= q->options->size()) return {};
    return (*q->options)[i].value.value_or(QString());
}

void ExamAnswerRecorder::save(bool afterOptionChange, const QString& timeText) {
    if (!store_) return;
    const auto& q = store_->question();
    if (!q) return;
    const QString questionId = q->sId.value_or(QString());
    qCDebug(lcTimedExam) << "INDEX ==== > " << store_->currentQuestionIndex() << "Question ID ==== > " << questionId;
    const QString chosen = chosenValue();
    const bool marked = store_->isMarkedForReview();
    const bool guessed = store_->isGuess();
    if (afterOptionChange) {
        const ExamAnsModel* earlier = store_->answerFor(questionId);
        previousSelected_ = earlier && !earlier->selectedOption.isEmpty() && earlier->selectedOption != chosen
                                ? std::optional<QString>(earlier->selectedOption)
                                : std::nullopt;
    }
    ExamAnsModel record = makeExamAnswer({launch_.userexamId, questionId, chosen, marked, guessed, timeText, store_->tracker().getCurrentTime()});
    store_->onAns(record, previousSelected_);
    if (!afterOptionChange) previousSelected_.reset();
    record.previousSelected = previousSelected_;
    const int index = store_->currentQuestionIndex();
    // Each write of the engine and the session rewrites the whole attempt record (every
    // answer), so the re-save of an answer that did not change (the save before every move)
    // skips them.
    // An answer the server refused stays in the session on this device all the same: the test
    // is not handed in without it, and a resume brings it back unsent, so it goes to the server
    // again rather than being lost.
    const auto state = std::make_tuple(chosen, marked, guessed);
    const auto last = savedLocally_.constFind(questionId);
    const qint64 questionSeconds = exam_type_rules::parseHmsToSeconds(record.timePerQuestion);
    if (last == savedLocally_.constEnd() || *last != state || !sessionHolds(questionId, chosen)) {
        mirror(index, chosen, marked, guessed);
        // An option taken back is written as none (an absent option would keep the old one).
        if (services_) services_->sessions().updateAnswer(questionId, index, chosen, guessed && !chosen.isEmpty(), marked, questionSeconds);
        savedLocally_.insert(questionId, state);
    }
    // The question carries its right option while the attempt runs, so the answer's event says
    // whether the choice on screen is right (an answer taken back counts as not right).
    const bool correct = !chosen.isEmpty() && chosen == q->correctOption.value_or(QString());
    const QString topic = launch_.paper && launch_.paper->examName && !launch_.paper->examName->isEmpty() ? *launch_.paper->examName : launch_.examName;
    startTask(QStringLiteral("trackMcqAnswer"),
              quietly(AnalyticsService::trackMcqAnswer(questionId, topic, correct, int(questionSeconds), guessed)));
    postAnswer(record);
}

bool ExamAnswerRecorder::sessionHolds(const QString& questionId, const QString& chosen) const {
    // Another window or a resume may have rewritten the session meanwhile: a save that finds it
    // holding something else writes the answer on screen again.
    if (chosen.isEmpty() || !services_) return true;
    const auto& session = services_->sessions().currentSession();
    if (!session) return true;
    for (const McqQuestionAnswer& a : session->answers)
        if (a.questionId == questionId) return a.selectedOptionId.value_or(QString()) == chosen;
    return false;
}

void ExamAnswerRecorder::mirror(int index, const QString& chosen, bool marked, bool guessed) {
    if (services_) attempt_engine_mirror::mirrorAnswer(services_->engine(), launch_.userexamId, index, chosen, marked, guessed);
}

void ExamAnswerRecorder::postAnswer(const ExamAnsModel& record) {
    const auto post = exam_type_rules::rulesFor(launch_.type).perAnswerPost;
    if (post == exam_type_rules::PerAnswerPost::none || record.userExamId.isEmpty() || record.questionId.isEmpty()) return;
    const bool mock = post == exam_type_rules::PerAnswerPost::fullTestAnswer;
    ApiService::AnswerWrite w{record.userExamId, record.questionId, record.selectedOption, record.attempted, record.attemptedMarkedForReview,
                              record.skipped, record.markedForReview, record.guess, record.time,
                              mock ? record.timePerQuestion : QString(), record.previousSelected.value_or(QString())};
    startTask(QStringLiteral("ExamAnswerRecorder.postAnswer"), postQuietly(w, mock, store_));
}

void ExamAnswerRecorder::takeBackRefused(const QString& tag, const QString& body) {
    const std::optional<RefusedAnswerWrite> refused = RefusedAnswerWrite::from(tag, body);
    if (!refused || !store_ || launch_.userexamId.isEmpty() || refused->attemptId != launch_.userexamId) return;
    store_->holdBackRefused(refused->questionId, refused->selectedOption);
}
