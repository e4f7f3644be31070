/*
 * Runs a mock exam that is taken section by section. An inner ExamStore holds the section on
 * screen, while this store keeps what outlasts it: the overall time, the finished sections'
 * questions and answers, and the answers still to be delivered. Setting or resuming a section
 * fills the inner store; closing it moves its results here before the inner store is emptied.
 * Saves send the carried answers of earlier sections first and then the current section's. The
 * saving methods are coroutines that watch the store through a QPointer and test it after a wait
 * before touching members again.
 */
#include "app/modules/sectioned_exam/store/section_exam_store.h"
#include "app/core/signal_wait.h"

#include <QCoroSignal>
#include <QPointer>

#include "app/core/task_starter.h"
#include "app/services/prefetch/mock_prefetch_service.h"

Q_LOGGING_CATEGORY(lcSectionedExam, "app.sectioned_exam")

using test_data::TestData;

// markActivity is left unset here and may be filled in by whoever builds the store, which is why
// its callers test it first.
SectionExamBackend SectionExamBackend::production() {
    SectionExamBackend b;
    b.exam = ExamStoreBackend::production();
    b.cachedPaper = [](QString sectionId) -> QCoro::Task<std::optional<Json>> {
        auto load = MockPrefetchService::instance().loadCachedPayload(sectionId);
        co_return co_await std::move(load);
    };
    return b;
}

// Accepts a bare array or an object that wraps one. The first of the three keys that is present
// decides, in the order listed. A payload of another shape gives an empty list, which
// onTestApiCall treats the same as having no copy.
QList<TestData> questionsFromCachedPaper(const Json& payload) {
    const Json* list = &payload;
    if (payload.is_object()) {
        for (const char* key : {"data", "questions", "items"}) {
            if (payload.contains(key)) {
                list = &payload[key];
                break;
            }
        }
    }
    QList<TestData> out;
    if (!list->is_array()) return out;
    for (const Json& element : *list) {
        if (!element.is_object()) continue;
        // The try sits inside the loop so that one malformed question costs only itself: three
        // objects of which one fails to parse still give two questions, in their original order.
        try {
            out.append(TestData::fromJson(element));
        } catch (const std::exception& e) {
            qCDebug(lcSectionedExam).noquote() << "cached question skipped:" << e.what();
        }
    }
    return out;
}

SectionExamStore::SectionExamStore(SectionExamBackend backend, QObject* parent)
    : InternetStore(parent), backend_(std::move(backend)), section_(new ExamStore(backend_.exam, this)) {
    // The inner store's signals are passed on, so a screen can listen to this store alone and stay
    // connected across sections, since the inner store is emptied and refilled rather than
    // replaced.
    connect(section_, &ExamStore::questionChanged, this, &SectionExamStore::questionChanged);
    connect(section_, &ExamStore::questionListChanged, this, &SectionExamStore::questionListChanged);
    connect(section_, &ExamStore::ansListChanged, this, &SectionExamStore::ansListChanged);
    connect(section_, &ExamStore::deliveryChanged, this, &SectionExamStore::deliveryChanged);
    // Four separate control signals are folded into one; a listener has to read all the control
    // values again, as it is not told which one changed.
    for (auto changed : {&ExamStore::selectedOptionIndexChanged, &ExamStore::isMarkedForReviewChanged,
                         &ExamStore::isGuessChanged, &ExamStore::currentQuestionIndexChanged})
        connect(section_, changed, this, &SectionExamStore::controlsChanged);
}

SectionExamStore::~SectionExamStore() = default;

// Replaces the whole list and signals even when the new list equals the old one, unlike the flag
// and time setters below.
void SectionExamStore::setSectionList(const QList<GetSectionListModel>& sections) {
    sections_ = sections;
    emit sectionListChanged();
}

void SectionExamStore::setSectionData(const QList<TestData>& questions, const TestExamPaperListModel& paper,
                                      std::optional<QString> overallTime) {
    // A new epoch makes a release still due from the previous section harmless, see
    // releaseSection.
    ++sectionEpoch_;
    section_->setData(questions, kType);
    paper_ = paper;
    // Without a time the current one stays, which is how the remainder left by disposeSectiomStore
    // reaches the next section.
    if (overallTime) {
        qCDebug(lcSectionedExam).noquote() << "overall time handed to the section:" << *overallTime;
        setTimeDuration(*overallTime);
    }
}

// The section's exam store asks; this store's own flag follows its answer.
QCoro::Task<bool> SectionExamStore::online() {
    QPointer<SectionExamStore> self(this);
    auto ask = section_->online();
    const bool on = co_await std::move(ask);
    // The store may be gone by now; the caller still gets the answer, only the flag is left alone.
    if (self) setConnectionStatus(on);
    co_return on;
}

// Rebuilds the answer records from the choices stored in the questions themselves. setSectionData
// has to run first, because each record is stamped with timeDuration_, which that call may change.
void SectionExamStore::resumeSection(const QList<TestData>& questions, const TestExamPaperListModel& paper,
                                     std::optional<QString> overallTime, const QString& userExamId) {
    setSectionData(questions, paper, std::move(overallTime));
    setUserExamId(userExamId);
    QList<ExamAnsModel> saved;
    for (const TestData& q : questions) {
        const QString chosen = q.selectedOption.value_or(QString());
        // A question with neither a choice nor a skip was not answered and gets no record. A
        // skipped one does get a record, with an empty choice, so that it still counts as skipped
        // after resuming.
        if (chosen.isEmpty() && !q.skipped.value_or(false)) continue;
        saved.append(makeExamAnswer({userExamId, q.sId.value_or(QString()), chosen, false, false, timeDuration_,
                                     QStringLiteral("00:00:00")}));
    }
    section_->restoreSaved(saved);
}

// Tries the server when online, then the cached paper, and moves to the offline route only if both
// give nothing and there is no connection. The loading flag is cleared on each path on which the
// store still exists.
QCoro::Task<void> SectionExamStore::onTestApiCall(QString sectionId) {
    QPointer<SectionExamStore> self(this);
    setLoading(true);
    auto ask = online();
    const bool on = co_await std::move(ask);
    if (!self) co_return;
    std::optional<QList<TestData>> loaded;
    if (on) {
        try {
            auto load = backend_.exam.loadExamQuestions(kType, sectionId);
            loaded = co_await std::move(load);
        } catch (const std::exception& e) {
            qCDebug(lcSectionedExam).noquote() << "section questions failed, trying the cached paper:" << e.what();
        }
        if (!self) co_return;
    }
    // Empty here means offline or a failed request. A server reply with zero questions is a result
    // of its own and does not fall back to the cache.
    if (!loaded) {
        std::optional<Json> cached;
        if (backend_.cachedPaper) {
            try {
                auto load = backend_.cachedPaper(sectionId);
                cached = co_await std::move(load);
            } catch (const std::exception&) {
                // An unreadable cached copy counts as none rather than passing its error on:
                // the screen starts this load as a task of its own, which nobody awaits, so the
                // error would end it uncaught and the student would see nothing. As no copy, the
                // paper reads as not downloaded (offline: the downloaded content opens).
                cached.reset();
            }
            if (!self) co_return;
        }
        QList<TestData> fromCache = cached ? questionsFromCachedPaper(*cached) : QList<TestData>();
        // Offline without a cached copy the list stays as it was; the student is sent to the
        // downloaded content instead.
        if (fromCache.isEmpty() && !on) {
            emit routeRequested(kOfflineRoute);
            setLoading(false);
            co_return;
        }
        // Online with no usable copy, this is an empty list, so the section is set with no
        // questions instead of the student being routed away.
        loaded = std::move(fromCache);
    }
    section_->setData(*loaded, kType);
    setLoading(false);
}

// resetSection stops this timer, so each section that wants background saves has to start it
// again.
void SectionExamStore::startTimer() {
    batchTimer_.start(kBatchSaveMs, [this] { startTask(QStringLiteral("SectionExamStore batch save"), triggerAction()); });
}

QCoro::Task<void> SectionExamStore::triggerAction() {
    QPointer<SectionExamStore> self(this);
    answerCountSinceLastTrigger_ = 0;
    auto carried = sendCarried();
    // The result is ignored on purpose of the flow: the section's own answers are sent even if the
    // carried ones failed, whereas sendUnsaved stops at that point.
    co_await std::move(carried);
    if (!self) co_return;
    auto batch = section_->saveUnsaved();
    const std::optional<AnswerBatchOutcome> outcome = co_await std::move(batch);
    // No outcome is not treated as a failure, here or in sendUnsaved.
    if (!self || !outcome) co_return;
    // The streak is refreshed by the section's own saves, not by this background one.
    if (*outcome == AnswerBatchOutcome::rejected) qCDebug(lcSectionedExam) << "Error while triggering action.";
}

// The streak is marked only when sendUnsaved reports that nothing at all is left to send, not
// after a partial delivery.
QCoro::Task<void> SectionExamStore::saveRecorded() {
    QPointer<SectionExamStore> self(this);
    auto send = sendUnsaved();
    const bool delivered = co_await std::move(send);
    if (self && delivered && backend_.markActivity) backend_.markActivity();
}

// Returns true only if no request was rejected and both the section and the carried list are empty
// at the end. Example: answer A is sent, the student changes it to B during the request, so the
// count is 1 again and the second round sends B. A further change during that round leaves the
// count at 1 and the result is false; a later save picks it up.
QCoro::Task<bool> SectionExamStore::sendUnsaved() {
    QPointer<SectionExamStore> self(this);
    auto carried = sendCarried();
    bool ok = co_await std::move(carried);
    if (!self) co_return false;
    // A second round sends an answer that changed while the first was in flight.
    for (int round = 0; ok && round < 2 && unsavedCount() > 0; ++round) {
        auto batch = section_->saveUnsaved();
        const std::optional<AnswerBatchOutcome> outcome = co_await std::move(batch);
        if (!self) co_return false;
        ok = !outcome || *outcome != AnswerBatchOutcome::rejected;
    }
    co_return ok && unsavedCount() == 0 && carried_.isEmpty();
}

// Sends the answers a finished section left unsent. They never change again, so a reply only
// has to drop what it delivered; a flight in progress is not doubled.
QCoro::Task<bool> SectionExamStore::sendCarried() {
    QPointer<SectionExamStore> self(this);
    // A loop, not a single wait, because deliveryChanged is also emitted for other reasons, such
    // as a section reset. Each waiter has to check again that the flight has really ended, and
    // that another waiter has not begun a new one.
    while (carriedInFlight_) {
        SignalWait landed(this, &SectionExamStore::deliveryChanged);
        co_await landed;
        if (!self) co_return false;
    }
    if (carried_.isEmpty()) co_return true;
    // A copy, since a section closed while the request is out appends its own unsent records to
    // carried_.
    const QList<ExamAnsModel> sending = carried_;
    carriedInFlight_ = true;
    std::optional<AnswerBatchOutcome> outcome;
    try {
        auto save = backend_.exam.saveAnswers(sending, kType);
        outcome = co_await std::move(save);
    } catch (const std::exception& e) {
        qCWarning(lcSectionedExam).noquote() << "carried answers failed:" << e.what();
    }
    if (!self) co_return false;
    // Cleared before the signal below and after a failure too, since the catch lets control arrive
    // here. Were it left set, waiters would wake, find it true and wait again without end.
    carriedInFlight_ = false;
    // An exception leaves the outcome empty, and here that counts as not delivered, so the records
    // stay for the next attempt.
    const bool delivered = outcome && *outcome != AnswerBatchOutcome::rejected;
    if (delivered) carried_.erase(carried_.begin(), carried_.begin() + sending.size());
    emit deliveryChanged();  // also wakes a save waiting for this flight
    co_return delivered;
}

// Saves on the student's or the clock's behalf and reports failures through notice. The connection
// is tested before the unsent count, so while offline the result is false even if nothing is
// waiting to be sent.
QCoro::Task<bool> SectionExamStore::onAnsSave(bool flag) {
    QPointer<SectionExamStore> self(this);
    setSaving(true);
    auto ask = online();
    const bool on = co_await std::move(ask);
    if (!self) co_return false;
    if (!on) {
        emit notice(kOfflineMessage);
        setSaving(false);
        co_return false;
    }
    if (unsavedCount() == 0 && carried_.isEmpty()) {
        setSaving(false);
        co_return true;
    }
    auto send = sendUnsaved();
    const bool ok = co_await std::move(send);
    if (!self) co_return false;
    if (ok) {
        if (backend_.markActivity) backend_.markActivity();
        // Both flags move only after delivery. A failed onAnsSave(true) leaves isSubmit_ as it
        // was, so sectionTimeUp does not mistake the attempt for a submitted one.
        setShowSheet(flag);
        setSubmit(flag);
    } else {
        emit notice(kSaveFailedMessage);
    }
    setSaving(false);
    co_return ok;
}

void SectionExamStore::onAns(const ExamAnsModel& record, std::optional<QString> previousSelection) {
    ++answerCountSinceLastTrigger_;
    // The record has to be in the section store before the save below starts, because that save
    // works from what the section store lists as unsent.
    section_->onAns(record, std::move(previousSelection));
    // A save in flight is waited for, then whatever is still unsent goes: answers given in
    // quick succession share one request.
    if (savesEachAnswer_) startTask(QStringLiteral("SectionExamStore answer save"), saveRecorded());
}

// The diagnostic line lists the section's question numbers, so a jump that lands elsewhere
// can be read against the list it searched.
void SectionExamStore::onChange(const TestData& question) {
    QStringList numbers;
    for (const TestData& q : questionList()) numbers << (q.questionNumber ? QString::number(*q.questionNumber) : QStringLiteral("null"));
    qCDebug(lcSectionedExam).noquote() << "Question Number: " + numbers.join(QStringLiteral(", "));
    section_->onChange(question);
}
void SectionExamStore::changeIndex(int index) { section_->changeIndex(index); }
void SectionExamStore::onOptionSelect(int index) { section_->onOptionSelect(index); }
void SectionExamStore::changeMarkReview(bool flag) { section_->changeMarkReview(flag); }
void SectionExamStore::changeGuess(bool flag) { section_->changeGuess(flag); }

// Closes a finished section and keeps its results. The lists and unsent records must be copied
// before resetSection empties the section store. Each call adds one inner list, so after two
// sections sectionAnsList_ holds two lists, one per section, in the order they were closed. The
// time survives because resetSection does not touch it.
void SectionExamStore::disposeSectiomStore(const QString& overallRemaining) {
    setTimeDuration(overallRemaining);
    sectionAnsList_.append(ansList());
    sectionQuestionList_.append(questionList());
    // What the section's last save could not deliver goes with the next save; answers the
    // offline queue already carries are not sent twice.
    carried_.append(section_->unsavedRecords());
    qCDebug(lcSectionedExam) << "Disposing store...";
    resetSection();
}

// Drops the current section without filing its answers or questions. Results of sections already
// closed, carried answers and the overall time remain.
void SectionExamStore::disposeStore() {
    qCDebug(lcSectionedExam) << "Disposing store...";
    resetSection();
}

// Lets a section be released late without harm: a release for epoch 4 does nothing once
// setSectionData has moved the counter to 5, so it cannot wipe the section that took its place.
void SectionExamStore::releaseSection(quint64 epoch) {
    if (epoch == sectionEpoch_) disposeStore();
}

// Goes further than disposeStore: the finished sections, carried answers and time are dropped too.
// Raising the epoch first also voids any release still to come from the old section.
void SectionExamStore::clearAll() {
    ++sectionEpoch_;
    resetSection();
    paper_.reset();
    sectionAnsList_.clear();
    sectionQuestionList_.clear();
    carried_.clear();
    answerCountSinceLastTrigger_ = 0;
    setShowSheet(false);
    setTimeDuration(kStartDuration);
    setSectionList({});
    // resetSection already sent this signal, but at a moment when carried_ was still filled;
    // listeners need it again to see the emptied list.
    emit deliveryChanged();
}

// Handles a section whose time has run out. Only a failed save in the last section is queued, and
// only with an attempt id and a queue that still exists; in an earlier section the unsent answers
// can still travel with the next one. The result speaks of the answers' delivery, so it stays
// false even after the submission has been queued.
QCoro::Task<bool> SectionExamStore::sectionTimeUp(PendingSubmissionQueue* queue, QString mockExamId, QString userExamId,
                                                  bool lastSection) {
    if (isSubmit_) co_return true;
    QPointer<SectionExamStore> self(this);
    // The queue belongs to someone else and may be deleted while the save is awaited.
    QPointer<PendingSubmissionQueue> pending(queue);
    auto save = onAnsSave(true);
    const bool delivered = co_await std::move(save);
    if (!self) co_return delivered;
    if (!delivered && lastSection && !userExamId.isEmpty() && pending) {
        const Json payload{{"userExam_id", userExamId.toStdString()},
                           {"auto_submitted", true},
                           {"auto_submit_reason", "section_timer_expired"}};
        auto enqueue = pending->enqueue(mockExamId, payload, userExamId);
        co_await std::move(enqueue);
    }
    co_return delivered;
}

// Delivery comes first, and a failure returns with the section and the saved session untouched, so
// the student can submit again. Only then is the section emptied and the session marked complete.
QCoro::Task<bool> SectionExamStore::submitAttempt(McqSessionPersistence* sessions) {
    QPointer<SectionExamStore> self(this);
    QPointer<McqSessionPersistence> store(sessions);
    auto save = onAnsSave(true);
    const bool delivered = co_await std::move(save);
    if (!self || !delivered) co_return false;
    disposeStore();
    if (store) store->completeSession();
    co_return true;
}

// Shared by the ways of leaving a section. Timer and per-answer saving go off first, so that no
// new background save starts for a section being emptied; one already under way is not cancelled.
// carried_ is left alone, as those answers still have to be sent.
void SectionExamStore::resetSection() {
    batchTimer_.stop();
    savesEachAnswer_ = false;
    section_->disposeStore();
    // These lines read the state after the section store was emptied, so they show what the reset
    // really left behind.
    qCDebug(lcSectionedExam).noquote() << QStringLiteral("Question reset: ") + (question() ? QStringLiteral("present") : QStringLiteral("null"));
    qCDebug(lcSectionedExam).noquote() << QStringLiteral("Selected option reset: ") + QString::number(selectedOptionIndex());
    qCDebug(lcSectionedExam).noquote() << QStringLiteral("Question list cleared: ") + QString::number(questionList().size());
    qCDebug(lcSectionedExam).noquote() << QStringLiteral("Answer list cleared: ") + QString::number(ansList().size());
    qCDebug(lcSectionedExam).noquote() << QStringLiteral("Saved answers cleared: 0");
    qCDebug(lcSectionedExam).noquote() << QStringLiteral("Tracker stopped");
    qCDebug(lcSectionedExam).noquote() << QStringLiteral("Tracker reset: ") + tracker().getCurrentTime();
    setSaving(false);
    // Left set, this would make sectionTimeUp return early in the next section, as if that one had
    // been submitted.
    setSubmit(false);
    qCDebug(lcSectionedExam).noquote() << QStringLiteral("Flags reset");
    emit deliveryChanged();
}

namespace {
QString sectionStoreFlag(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }
QString sectionStoreText(const std::optional<QString>& t) { return t ? *t : QStringLiteral("null"); }
// The callback turns an item into text and may itself call this function, which gives nested
// output such as [[q1, q2], [q3]] for two finished sections.
template <typename T, typename F>
QString sectionStoreList(const QList<T>& list, F describe) {
    QStringList items;
    for (const T& item : list) items << describe(item);
    return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}
}  // namespace

// A text dump of the state for diagnosis. Questions appear by their id and answers by the id of
// their question. isSubmitting, savedAnsList, reportsMasterExam and reportsExam are fixed texts,
// so nothing can be concluded from them.
QString SectionExamStore::toString() const {
    const auto questionOf = [](const test_data::TestData& q) { return sectionStoreText(q.sId); };
    const auto answerOf = [](const ExamAnsModel& a) { return a.questionId; };
    const QList<QPair<QString, QString>> values{
        {"isLoading", sectionStoreFlag(isLoading_)},
        {"isSubmitting", sectionStoreFlag(false)},
        {"answerCountSinceLastTrigger", QString::number(answerCountSinceLastTrigger_)},
        {"timeDuration", timeDuration_},
        {"questionList", sectionStoreList(questionList(), questionOf)},
        {"testExamPaperListModel", paper_ ? sectionStoreText(paper_->sId) : QStringLiteral("null")},
        {"getSectionListModel", sectionStoreList(sections_, [](const GetSectionListModel& m) { return sectionStoreText(m.sectionId); })},
        {"ansList", sectionStoreList(ansList(), answerOf)},
        {"savedAnsList", QStringLiteral("[]")},
        {"sectionAnsList", sectionStoreList(sectionAnsList_, [&](const QList<ExamAnsModel>& l) { return sectionStoreList(l, answerOf); })},
        {"sectionQuestionList", sectionStoreList(sectionQuestionList_, [&](const QList<test_data::TestData>& l) { return sectionStoreList(l, questionOf); })},
        {"type", type()},
        {"question", question() ? questionOf(*question()) : QStringLiteral("null")},
        {"currentQuestionIndex", QString::number(currentQuestionIndex())},
        {"selectedOptionIndex", QString::number(selectedOptionIndex())},
        {"tracker", tracker().getCurrentTime()},
        {"reportsMasterExam", QStringLiteral("null")},
        {"isGuess", sectionStoreFlag(isGuess())},
        {"isMarkedForReview", sectionStoreFlag(isMarkedForReview())},
        {"showSheet", sectionStoreFlag(showSheet_)},
        {"isSaving", sectionStoreFlag(isSaving_)},
        {"isSubmit", sectionStoreFlag(isSubmit_)},
        {"reportsExam", QStringLiteral("null")},
    };
    QString out;
    for (qsizetype i = 0; i < values.size(); ++i) out += (i ? QStringLiteral(",\n") : QString()) + values[i].first + QStringLiteral(": ") + values[i].second;
    return out + QStringLiteral("\n    ");
}

// One body for the four flags, with the signal passed as a member pointer. It stays silent when
// the value is unchanged, and writes the field before emitting so that a slot reading the flag
// sees the new value.
void SectionExamStore::setFlag(bool& field, bool on, void (SectionExamStore::*changed)()) {
    if (field == on) return;
    field = on;
    emit(this->*changed)();
}

void SectionExamStore::setLoading(bool on) { setFlag(isLoading_, on, &SectionExamStore::isLoadingChanged); }
void SectionExamStore::setSaving(bool on) { setFlag(isSaving_, on, &SectionExamStore::isSavingChanged); }
void SectionExamStore::setSubmit(bool on) { setFlag(isSubmit_, on, &SectionExamStore::isSubmitChanged); }
void SectionExamStore::setShowSheet(bool on) { setFlag(showSheet_, on, &SectionExamStore::showSheetChanged); }

void SectionExamStore::setTimeDuration(const QString& text) {
    // Setting the same text twice, say 00:45:00, signals only once.
    if (timeDuration_ == text) return;
    timeDuration_ = text;
    emit timeDurationChanged();
}
