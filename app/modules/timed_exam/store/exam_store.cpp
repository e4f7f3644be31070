/*
 * Holds a timed exam attempt in memory and gets its answers to the server. Edits to a record go
 * through putRecord, which stamps a new version; runBatch sends the unsaved records and uses those
 * versions to book only what has not changed since. Moving to another question books the running
 * tracker's time into the one left and restores the state of the one entered. Questions come from
 * setData or a load call, startTimer begins the periodic saving, onAnsSave does the closing save,
 * and disposeStore empties the store for another attempt.
 */
#include "app/modules/timed_exam/store/exam_store.h"

#include <utility>
#include "app/core/signal_wait.h"

#include "app/modules/timed_exam/store/exam_palette_model.h"

#include <QCoroSignal>
#include <QDateTime>
#include <QPointer>

#include "app/api_service/api_service.h"
#include "app/core/task_starter.h"
#include "app/modules/timed_exam/store/exam_type_rules.h"
#include "app/modules/timed_exam/store/hms_text.h"

Q_LOGGING_CATEGORY(lcTimedExam, "app.timed_exam")

using test_data::TestData;

namespace {
namespace exam_store_detail {

QString questionIdOf(const TestData& q) { return q.sId.value_or(QString()); }

// The index of the first option whose value is `value`; −1 when none or no options.
int optionIndexOf(const TestData& q, const QString& value) {
    // An empty value matches nothing, so an option without a value is not taken for the choice of
    // a record that has none.
    if (!q.options || value.isEmpty()) return -1;
    for (int i = 0; i < q.options->size(); ++i)
        if (q.options->at(i).value.value_or(QString()) == value) return i;
    return -1;
}

}  // namespace exam_store_detail
}  // namespace

using namespace exam_store_detail;

// isOnline is not set here; when it is empty, online() uses the store's own connection check
// instead.
ExamStoreBackend ExamStoreBackend::production() {
    ExamStoreBackend b;
    // Each call keeps its client in its own frame: a coroutine must not run on a temporary.
    b.loadExamQuestions = [](QString type, QString examId) -> QCoro::Task<QList<TestData>> {
        const ApiService api;
        auto load = api.getExamQuestionsList(type, examId);
        co_return co_await std::move(load);
    };
    b.loadMcqQuestions = [](QString testId, QString type) -> QCoro::Task<QList<TestData>> {
        const ApiService api;
        auto load = api.getMcqExamQuestionList(testId, type);
        co_return co_await std::move(load);
    };
    b.saveAnswers = [](QList<ExamAnsModel> answers, QString type) -> QCoro::Task<AnswerBatchOutcome> {
        const ExamAnswerBatchApi api;
        auto save = api.save(answers, type);
        co_return co_await std::move(save);
    };
    return b;
}

ExamStore::ExamStore(ExamStoreBackend backend, QObject* parent) : InternetStore(parent), backend_(std::move(backend)) {}

ExamStore::~ExamStore() = default;

// The result points into ansList_, so use it before the next putRecord or clear, either of which
// may move or remove the record.
const ExamAnsModel* ExamStore::answerFor(const QString& questionId) const {
    const int i = indexOfAnswer(questionId);
    return i < 0 ? nullptr : &ansList_[i];
}

// Writes straight into questionList_ without emitting questionListChanged. question_ is a separate
// copy and keeps the colours it had.
void ExamStore::writePaletteColours(bool lightTheme) {
    for (test_data::TestData& q : questionList_) {
        const exam_palette::CellColours colours = exam_palette::coloursOf(answerFor(q.sId.value_or(QString())), lightTheme);
        q.statusColor = qint64(colours.status);
        if (colours.text) q.txtColor = qint64(*colours.text);
    }
}

int ExamStore::indexOfAnswer(const QString& questionId) const {
    for (int i = 0; i < ansList_.size(); ++i)
        if (ansList_[i].questionId == questionId) return i;
    return -1;
}

// Matches by id first, then by question number, which serves a question whose id is empty or not
// in the list. Returns −1 when neither matches.
int ExamStore::indexOfQuestion(const TestData& q) const {
    const QString id = questionIdOf(q);
    if (!id.isEmpty())
        for (int i = 0; i < questionList_.size(); ++i)
            if (questionIdOf(questionList_[i]) == id) return i;
    if (q.questionNumber)
        for (int i = 0; i < questionList_.size(); ++i)
            if (questionList_[i].questionNumber == q.questionNumber) return i;
    return -1;
}

int ExamStore::unsavedCount() const { return collectUnsaved().size(); }

QList<ExamAnsModel> ExamStore::unsavedRecords() const {
    QList<ExamAnsModel> out;
    for (const Sent& s : collectUnsaved()) out.append(s.record);
    return out;
}

int ExamStore::queuedCount() const {
    int n = 0;
    // A record edited after it was queued has a newer version, so it drops out of this count and
    // is due to be sent again.
    for (const ExamAnsModel& r : ansList_)
        if (!r.isSaved && queuedVersions_.value(r.questionId) == versions_.value(r.questionId)) ++n;
    return n;
}

// Keeps a refused option out of further batches: collectUnsaved skips the question until a
// different option is recorded or answerTaken lifts the hold.
void ExamStore::holdBackRefused(const QString& questionId, const QString& option) {
    if (questionId.isEmpty() || option.isEmpty()) return;
    const ExamAnsModel* record = answerFor(questionId);
    // A choice made since the refused write was sent is not what the server refused.
    if (!record || record->selectedOption != option) return;
    refusedOptions_.insert(questionId, option);
    emit deliveryChanged();
}

// Lifts the hold only for the very option that was refused. If its record is still unsaved, the
// next batch may take it up again. Returns whether a hold was lifted.
bool ExamStore::answerTaken(const QString& questionId, const QString& option) {
    const auto held = refusedOptions_.constFind(questionId);
    if (held == refusedOptions_.constEnd() || *held != option) return false;
    refusedOptions_.erase(held);
    emit deliveryChanged();
    return true;
}

bool ExamStore::heldBack(const QString& questionId, const QString& option) const {
    const auto held = refusedOptions_.constFind(questionId);
    return !option.isEmpty() && held != refusedOptions_.constEnd() && *held == option;
}

void ExamStore::changeType(const QString& type) {
    if (type_ == type) return;
    type_ = type;
    emit typeChanged();
}

void ExamStore::setUserExamId(const QString& id) { userExamId_ = id; }

// An empty list clears the shown question too. The answers and the current index are left as they
// are.
void ExamStore::setData(const QList<TestData>& questions, const QString& type) {
    replaceQuestions(questions);
    setQuestion(questions.isEmpty() ? std::nullopt : std::optional<TestData>(questions.first()));
    changeType(type);
}

// Every change of a record gets a new version, so a batch reply can tell whether the record it
// carried is still the current one.
void ExamStore::putRecord(const ExamAnsModel& record) {
    // Replacing on a match is what keeps one record per question, which the searches by id rely
    // on.
    const int i = indexOfAnswer(record.questionId);
    if (i < 0)
        ansList_.append(record);
    else
        ansList_[i] = record;
    // A batch in flight still holds the old version, so its reply will not mark this newer content
    // as saved.
    versions_[record.questionId] = nextVersion_++;
    // A different option lifts a refusal. A change of time or review flag alone does not, so the
    // record stays held back.
    if (refusedOptions_.value(record.questionId) != record.selectedOption) refusedOptions_.remove(record.questionId);
    emit ansListChanged();
    emit deliveryChanged();
}

// Stores the student's answer. The first record for a question goes in as given and
// previousSelection is ignored; a later one carries it and is forced unsaved, whatever the caller
// set, so that the next batch takes it.
void ExamStore::onAns(const ExamAnsModel& record, std::optional<QString> previousSelection) {
    if (indexOfAnswer(record.questionId) < 0) {
        putRecord(record);
        return;
    }
    qCDebug(lcTimedExam).noquote() << "previous selection:" << previousSelection.value_or(QString());
    ExamAnsModel copy = record;
    copy.previousSelected = std::move(previousSelection);
    copy.isSaved = false;
    copy.timeSpentMs.reset();
    putRecord(copy);
}

// Marks each record as saved before storing it, so batches leave it alone until it next changes. A
// record already held for the same question is overwritten.
void ExamStore::restoreSaved(const QList<ExamAnsModel>& records) {
    for (ExamAnsModel r : records) {
        r.isSaved = true;
        putRecord(r);
    }
}

// Books the time spent on the question being left into its record (a skipped record when it
// has none, unless it is shown again). `proceed` turns false when no record can be made for lack of an attempt id.
void ExamStore::bookLeftQuestion(const TestData& next, bool* proceed) {
    if (!question_ || questionIdOf(*question_).isEmpty()) return;
    const QString qid = questionIdOf(*question_);
    // Read here because moveTo disposes of the tracker as soon as this method returns.
    const QString reading = tracker_.getCurrentTime();
    const int i = indexOfAnswer(qid);
    // Showing the current question again (the screen's first show) leaves nothing behind.
    if (i < 0 && questionIdOf(next) == qid) return;
    // An existing record is booked even when its own question is shown again, so it becomes
    // unsaved and goes out with the new reading.
    if (i >= 0) {
        ExamAnsModel copy = ansList_[i];
        copy.isSaved = false;
        copy.timePerQuestion = reading;
        copy.previousSelected.reset();
        copy.timeSpentMs.reset();
        putRecord(copy);
        return;
    }
    // The attempt id already in use by the first record wins over the one given to setUserExamId.
    QString attemptId = ansList_.isEmpty() ? QString() : ansList_.first().userExamId;
    if (attemptId.isEmpty()) attemptId = userExamId_;
    if (attemptId.isEmpty()) {
        *proceed = false;
        return;
    }
    ExamAnsModel skipped;
    skipped.userExamId = attemptId;
    skipped.questionId = qid;
    skipped.skipped = true;
    skipped.timePerQuestion = reading;
    putRecord(skipped);
}

void ExamStore::onChange(const TestData& next) { moveTo(next); }

// The order matters: the time is booked while the tracker still has it, the flags are cleared
// before restoreFrom so that a question without a record shows blank, and the tracker starts last
// because restoreFrom may replace it. Returns false with question, flags and index untouched when
// the question being left cannot be booked.
bool ExamStore::moveTo(const TestData& next) {
    bool proceed = true;
    bookLeftQuestion(next, &proceed);
    if (!proceed) return false;
    tracker_.dispose();
    setQuestion(next);
    setSelected(-1);
    setMarked(false);
    setGuessFlag(false);
    const int c = indexOfQuestion(next);
    restoreFrom(c);
    tracker_.start();
    setCurrentIndex(c);
    return true;
}

// Shows the saved state of the question at `questionIndex` and carries on its time.
void ExamStore::restoreFrom(int questionIndex) {
    // Also catches the −1 that indexOfQuestion gives for an unknown question, which then keeps the
    // blank state set by moveTo.
    if (questionIndex < 0 || questionIndex >= questionList_.size()) return;
    const TestData& q = questionList_[questionIndex];
    const ExamAnsModel* record = answerFor(questionIdOf(q));
    if (!record) return;
    // The record holds the option's value rather than its position, so the position is looked up;
    // −1 selects nothing.
    setSelected(optionIndexOf(q, record->selectedOption));
    setMarked(record->markedForReview);
    setGuessFlag(!record->guess.isEmpty());
    try {
        tracker_ = TimeTracker(record->timePerQuestion);
    } catch (const TimeTracker::FormatError&) {
        // A record without a readable time (an answer made before the question was ever left)
        // starts its question's clock from zero rather than losing the question.
        tracker_ = TimeTracker();
    }
}

void ExamStore::changeIndex(int index) {
    if (index < 0 || index >= questionList_.size()) return;
    // A move that did not happen leaves the index with the question still shown.
    if (moveTo(questionList_[index])) setCurrentIndex(index);
}

void ExamStore::onOptionSelect(int index) { setSelected(index); }

// Restarts the shown question's clock from the time in its record, and puts back the recorded
// selection and flags with it. The check on isRunning keeps a live clock from being thrown back to
// the last booked time.
void ExamStore::resumeCurrentQuestion() {
    if (!question_ || tracker_.isRunning()) return;
    restoreFrom(indexOfQuestion(*question_));
    tracker_.start();
}
// questionTimeHeld_ remembers that it was the hold that stopped the clock, so a release without
// one starts nothing. The exchange clears it in the same step, which makes a second release
// harmless.
void ExamStore::holdQuestionTime(bool held) {
    if (held && tracker_.isRunning()) {
        tracker_.stop();
        questionTimeHeld_ = true;
    } else if (!held && std::exchange(questionTimeHeld_, false) && question_) {
        tracker_.start();
    }
}

void ExamStore::changeMarkReview(bool flag) { setMarked(flag); }
void ExamStore::changeGuess(bool flag) { setGuessFlag(flag); }

// The clock of the attempt has the last word on its time. The questions' clocks leave out the
// moments between one question and the next, the first frames of each opening and the part of a
// second each reading drops; all of it passed with the current question on screen (or on the
// way to it), so it is booked there and the report's time is the time the student saw used.
void ExamStore::settleTimeUsed(qint64 usedSeconds) {
    if (!question_) return;
    const int current = indexOfAnswer(questionIdOf(*question_));
    // Without a record for the current question there is nowhere to book the time, and nothing
    // changes.
    if (current < 0) return;
    qint64 others = 0;
    for (int i = 0; i < ansList_.size(); ++i)
        if (i != current) others += exam_type_rules::parseHmsToSeconds(ansList_[i].timePerQuestion);
    // With 600 seconds used and 540 booked on the other questions, the current one gets 60,
    // "00:01:00". The lower bound covers others that already add up to more than the total.
    const QString own = hms_text::format(qMax<qint64>(0, usedSeconds - others));
    // Without this return, a repeated call would turn a saved record unsaved for no change.
    if (ansList_[current].timePerQuestion == own) return;
    ExamAnsModel copy = ansList_[current];
    copy.timePerQuestion = own;
    copy.isSaved = false;
    copy.previousSelected.reset();
    copy.timeSpentMs.reset();
    putRecord(copy);
}

void ExamStore::setSubmit(bool flag) {
    if (isSubmit_ == flag) return;
    isSubmit_ = flag;
    emit isSubmitChanged();
}

// Each record is copied along with its version at this moment, so that a later reply can be
// matched although the list goes on changing.
QList<ExamStore::Sent> ExamStore::collectUnsaved() const {
    QList<Sent> out;
    for (const ExamAnsModel& r : ansList_) {
        if (r.isSaved) continue;
        // A question that was never queued reads as 0 below, so numbering has to begin above 0 or
        // a new record would pass for queued.
        const quint64 version = versions_.value(r.questionId);
        if (queuedVersions_.value(r.questionId) == version) continue;  // the queue carries this one
        if (refusedOptions_.contains(r.questionId)) continue;           // the server will not take it
        out.append({r, version});
    }
    return out;
}

// Books a batch reply on the records it carried. A rejected batch changes nothing, so its records
// go out again next time. Any outcome other than saved and rejected, signInRequired included,
// books the version as queued: isSaved stays false, but the record is not collected again until it
// is edited.
void ExamStore::applyOutcome(const QList<Sent>& sent, AnswerBatchOutcome outcome) {
    if (outcome == AnswerBatchOutcome::rejected) return;
    bool changed = false;
    for (const Sent& s : sent) {
        const int i = indexOfAnswer(s.record.questionId);
        // Changed while in flight: the newer record still has to go.
        if (i < 0 || versions_.value(s.record.questionId) != s.version) continue;
        if (outcome == AnswerBatchOutcome::saved)
            ansList_[i].isSaved = true;
        else
            queuedVersions_[s.record.questionId] = s.version;
        changed = true;
    }
    if (changed) {
        emit ansListChanged();
        emit deliveryChanged();
    }
    // Comes last, so that a listener finds the records already booked.
    if (outcome == AnswerBatchOutcome::signInRequired) emit signInRequired();
}

QCoro::Task<std::optional<AnswerBatchOutcome>> ExamStore::saveUnsaved() { return runBatch(); }

// Sends what is unsaved, one batch at a time. An empty result means there was nothing to send, or
// that the store was destroyed meanwhile; a save that throws is reported as rejected.
QCoro::Task<std::optional<AnswerBatchOutcome>> ExamStore::runBatch(bool periodic) {
    QPointer<ExamStore> self(this);
    // A loop because several waiters can wake on one batchIdle, and the first to go on may already
    // have started another batch.
    while (batchInFlight_) {
        SignalWait idle(this, &ExamStore::batchIdle);
        co_await idle;
        if (!self) co_return std::nullopt;
    }
    // Collected after the wait, so edits made during the earlier batch are included and what it
    // saved is left out.
    const QList<Sent> sent = collectUnsaved();
    qCDebug(lcTimedExam).noquote() << QDateTime::currentDateTime().toString(Qt::ISODateWithMs) << "===>" << sent.size();
    if (periodic) qCDebug(lcTimedExam) << "Triggering action: saving answers...";
    if (sent.isEmpty()) co_return std::nullopt;
    // disposeStore raises the epoch, so a reply that arrives after it is not applied to the next
    // attempt's records.
    const quint64 epoch = attemptEpoch_;
    QList<ExamAnsModel> records;
    for (const Sent& s : sent) records.append(s.record);
    // Nothing suspends between the loop's check and this line, which is what keeps two batches
    // from overlapping.
    batchInFlight_ = true;
    std::optional<AnswerBatchOutcome> outcome;
    try {
        auto save = backend_.saveAnswers(records, type_);
        outcome = co_await std::move(save);
    } catch (const std::exception& e) {
        qCWarning(lcTimedExam).noquote() << "Exception occurred during action trigger: " << e.what();
    }
    // The store may be gone after the wait; from here on only locals may be used unless self still
    // stands.
    if (!self) co_return outcome;
    batchInFlight_ = false;
    if (periodic)
        qCDebug(lcTimedExam) << (outcome && *outcome != AnswerBatchOutcome::rejected ? "Successfully triggered action." : "Error while triggering action.");
    if (outcome && epoch == attemptEpoch_) applyOutcome(sent, *outcome);
    // Follows applyOutcome, since a waiter collects at once and would otherwise resend what was
    // just saved. It is emitted after a failure too, or waiters would stay suspended.
    emit batchIdle();
    co_return outcome ? outcome : std::optional<AnswerBatchOutcome>(AnswerBatchOutcome::rejected);
}

QCoro::Task<bool> ExamStore::onAnsSave() {
    QPointer<ExamStore> self(this);
    setSaving(true);
    std::optional<AnswerBatchOutcome> outcome;
    // An answer changed while its batch was in flight goes out in a second round, so the
    // submission never leaves one behind.
    for (int round = 0; round < 2; ++round) {
        auto batch = runBatch();
        const std::optional<AnswerBatchOutcome> last = co_await std::move(batch);
        if (!self) co_return false;
        // A second round with nothing to send returns empty and must not wipe out the outcome of
        // the first.
        if (last) outcome = last;
        if (!last || *last == AnswerBatchOutcome::rejected || unsavedCount() == 0) break;
    }
    lastSaveOutcome_ = outcome;
    // Nothing to send is a success too, as long as nothing is left behind.
    const bool ok = outcome != AnswerBatchOutcome::rejected && unsavedCount() == 0;
    // When nothing was sent, the submit flag keeps its value.
    if (ok && outcome) setSubmit(false);
    if (!ok) emit saveFailed(kSaveFailedMessage);
    setSaving(false);
    co_return ok;
}

QCoro::Task<bool> ExamStore::online() {
    if (backend_.isOnline) {
        auto ask = backend_.isOnline();
        const bool on = co_await std::move(ask);
        // Stored as well as returned, so that the store's connection status agrees with the answer
        // given here.
        setConnectionStatus(on);
        co_return on;
    }
    auto check = checkConnectionStatus();
    co_await std::move(check);
    co_return isConnected();
}

QCoro::Task<void> ExamStore::onTestApiCall(QString type, QString examId) {
    QPointer<ExamStore> self(this);
    setLoading(true);
    auto ask = online();
    const bool on = co_await std::move(ask);
    if (!self) co_return;
    if (!on) {
        emit routeRequested(kOfflineRoute);
        setLoading(false);
        co_return;
    }
    QList<TestData> loaded;
    try {
        auto load = backend_.loadExamQuestions(type, examId);
        loaded = co_await std::move(load);
    } catch (const std::exception&) {
        // A failed load is treated as an empty one: the list is replaced by nothing, while the
        // question shown stays.
        loaded.clear();
    }
    if (!self) co_return;
    replaceQuestions(loaded);
    if (!loaded.isEmpty()) setQuestion(loaded.first());
    setLoading(false);
}

// Unlike onTestApiCall, being offline ends this quietly with no route requested, and a load that
// throws keeps the questions already in the list.
QCoro::Task<void> ExamStore::onMcqQuestionListCall(QString testId, QString type) {
    QPointer<ExamStore> self(this);
    auto ask = online();
    const bool on = co_await std::move(ask);
    if (!self || !on) co_return;
    setLoading(true);
    try {
        auto load = backend_.loadMcqQuestions(testId, type);
        const QList<TestData> loaded = co_await std::move(load);
        if (!self) co_return;
        replaceQuestions(loaded);
        if (!loaded.isEmpty()) setQuestion(loaded.first());
    } catch (const std::exception& e) {
        qCDebug(lcTimedExam).noquote() << "Error fetching onMcqQuestionListCall:" << e.what();
    }
    // Also reached after a throw, when the store may have been destroyed during the load.
    if (self) setLoading(false);
}

void ExamStore::startTimer() {
    // A firing during a batch is dropped because runBatch would otherwise leave one more waiter
    // suspended each time.
    batchTimer_.start(kBatchSaveMs, [this] {
        // A batch still in flight: what changed meanwhile goes at the next firing.
        if (!batchInFlight_) startTask(QStringLiteral("ExamStore batch save"), batchSaveTick());
    });
}

QCoro::Task<void> ExamStore::batchSaveTick() {
    auto batch = runBatch(true);
    co_await std::move(batch);
}

// Empties the store without destroying it. Answers not yet sent are discarded, so a closing save
// has to finish first.
void ExamStore::disposeStore() {
    qCDebug(lcTimedExam) << "Disposing store...";
    // Raised so that a batch still in flight finds another epoch on its return. batchInFlight_ is
    // left alone, because runBatch clears it itself.
    ++attemptEpoch_;
    setQuestion(std::nullopt);
    setCurrentIndex(0);
    qCDebug(lcTimedExam) << "Question reset: " << "null";
    setSelected(-1);
    qCDebug(lcTimedExam) << "Selected option reset: " << selectedOptionIndex_;
    replaceQuestions({});
    qCDebug(lcTimedExam) << "Question list cleared: " << questionList_.size();
    ansList_.clear();
    qCDebug(lcTimedExam) << "Answer list cleared: " << ansList_.size();
    // nextVersion_ is not reset with the maps, so the numbering carries on into the next attempt.
    versions_.clear();
    queuedVersions_.clear();
    refusedOptions_.clear();
    userExamId_.clear();
    emit ansListChanged();
    emit deliveryChanged();
    tracker_.dispose();
    qCDebug(lcTimedExam) << "Tracker stopped";
    qCDebug(lcTimedExam).noquote() << "Tracker reset: " << tracker_.getCurrentTime();
    setMarked(false);
    setGuessFlag(false);
    qCDebug(lcTimedExam) << "Flags reset";
    setSaving(false);
    qCDebug(lcTimedExam) << "Flags reset";
    setSubmit(false);
    qCDebug(lcTimedExam) << "Flags reset";
    batchTimer_.stop();
}

void ExamStore::replaceQuestions(const QList<TestData>& questions) {
    questionList_ = questions;
    emit questionListChanged();
}

// Emits without comparing, unlike the setters below, so showing the same question again still
// refreshes its listeners.
void ExamStore::setQuestion(std::optional<TestData> q) {
    question_ = std::move(q);
    emit questionChanged();
}

void ExamStore::setCurrentIndex(int index) {
    // changeIndex sets the index again after moveTo; when both agree, this check keeps it to one
    // signal.
    if (currentQuestionIndex_ == index) return;
    currentQuestionIndex_ = index;
    emit currentQuestionIndexChanged();
}

void ExamStore::setSelected(int index) {
    // A move clears the selection before restoring it, so going from option 2 to a question
    // answered with option 0 emits twice, for −1 and then 0.
    if (selectedOptionIndex_ == index) return;
    selectedOptionIndex_ = index;
    emit selectedOptionIndexChanged();
}

void ExamStore::setMarked(bool on) {
    if (isMarkedForReview_ == on) return;
    isMarkedForReview_ = on;
    emit isMarkedForReviewChanged();
}

void ExamStore::setGuessFlag(bool on) {
    if (isGuess_ == on) return;
    isGuess_ = on;
    emit isGuessChanged();
}

void ExamStore::setSaving(bool on) {
    if (isSaving_ == on) return;
    isSaving_ = on;
    emit isSavingChanged();
}

void ExamStore::setLoading(bool on) {
    if (isLoading_ == on) return;
    isLoading_ = on;
    emit isLoadingChanged();
}
