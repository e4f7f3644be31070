/*
 * Runs one attempt at a featured test: the current question, the chosen option with its review
 * flags, the countdown and the saving of answers. next() turns the selection into a record, sends
 * it and moves on only if it was not refused. Moving clears the selection and starts loadStored(),
 * which restores what was saved earlier for the question arrived at. Replies and timer firings can
 * come late, so generation_ and tickGeneration_ number the loads and timers, and outdated ones are
 * ignored. The countdown begins with start(), not with construction. Two static functions
 * translate the palette records for display.
 */
#include "app/modules/featured/store/featured_test_session.h"

#include <QLoggingCategory>
#include <QPointer>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"

Q_LOGGING_CATEGORY(lcFeaturedTest, "pelskora.featured")

FeaturedTestSession::FeaturedTestSession(featured_list_model::TestsPaper test, QString userExamId, std::optional<qint64> queNo,
                                         AnswerSender send, AnswerReader read, QObject* parent)
    : QObject(parent), test_(std::move(test)), userExamId_(std::move(userExamId)), send_(std::move(send)), read_(std::move(read)) {
    // A missing or malformed duration gives 0, and then the first firing after start() reports
    // that time is up.
    total_ = parseDuration(test_.timeDuration.value_or(QString()));
    remaining_ = total_;
    const auto& questions = test_.questions.value_or(QList<featured_list_model::FeaturedTestData>{});
    // Looks for the question to open at. If none matches, position and edge flags keep their
    // declared values and no stored answer is loaded here.
    for (int i = 0; i < questions.size(); ++i) {
        if (questions[i].questionNumber != queNo) continue;
        index_ = i;
        first_ = false;
        last_ = i >= int(questions.size()) - 1;
        startTask(QStringLiteral("featured stored answer"), loadStored(i, generation_));
        break;
    }
}

int FeaturedTestSession::count() const { return test_.questions ? int(test_.questions->size()) : 0; }

// The pointer leads into test_ and is null without questions or with an index out of range, so
// callers test it before use.
const featured_list_model::FeaturedTestData* FeaturedTestSession::question() const {
    if (!test_.questions || index_ < 0 || index_ >= test_.questions->size()) return nullptr;
    return &(*test_.questions)[index_];
}

QString FeaturedTestSession::hms(qint64 s) {
    s = qMax<qint64>(0, s);
    // Two digits are a minimum, not a limit: 3723 gives "01:02:03" and 360000 gives "100:00:00".
    return QStringLiteral("%1:%2:%3").arg(s / 3600, 2, 10, QLatin1Char('0')).arg(s / 60 % 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

// Zero stands for anything that is not three non-negative numbers, so a caller cannot tell bad
// text from "00:00:00".
qint64 FeaturedTestSession::parseDuration(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 3) return 0;
    qint64 total = 0;
    for (const QString& p : parts) {
        bool ok = false;
        const qint64 n = p.trimmed().toLongLong(&ok);
        if (!ok || n < 0) return 0;
        total = total * 60 + n;
    }
    return total;
}

// Turns the selection and flags into one of five outcomes, tested in order. An option without a
// value text counts as no selection. With "B" chosen, attemptedMarked_ sends it as the selected
// option under review, guess_ sends it in guess with markedForReview, and otherwise it is a plain
// attempt.
ApiService::AnswerWrite FeaturedTestSession::answerToSend() const {
    ApiService::AnswerWrite a;
    a.userExamId = userExamId_;
    const auto* q = question();
    a.questionId = q ? q->sId.value_or(QString()) : QString();
    QString value;
    if (q && selected_ >= 0 && q->options && selected_ < q->options->size()) value = (*q->options)[selected_].value.value_or(QString());
    if (value.isEmpty() && !marked_) a.skipped = true;
    else if (!value.isEmpty() && attemptedMarked_) {
        a.attemptedMarkedForReview = true;
        a.selectedOption = value;
    } else if (value.isEmpty()) a.markedForReview = true;
    else if (guess_) {
        a.markedForReview = true;
        a.guess = value;
    } else {
        a.attempted = true;
        a.selectedOption = value;
    }
    // This is the time used of the whole test, not of this question: 3600 in total with 3550 left
    // sends "00:00:50".
    a.time = hms(total_ - remaining_);
    return a;
}

void FeaturedTestSession::start() {
    // A second call while running would start another chain of timers and make the clock run twice
    // as fast.
    if (running_) return;
    running_ = true;
    scheduleTick();
}

// The countdown is a chain of one-second single shots, each arming the next. A firing counts only
// if its number is still the newest, so one left over from before stop() does nothing even when
// start() follows within the same second.
void FeaturedTestSession::scheduleTick() {
    const int generation = ++tickGeneration_;
    QPointer<FeaturedTestSession> self(this);
    Clock::singleShot(1000, this, [self, generation] {
        if (!self || !self->running_ || generation != self->tickGeneration_) return;
        // Tested before the decrement: with 1 second left, one firing emits tick(0) and the next
        // emits timeUp.
        if (self->remaining_ <= 0) {
            self->running_ = false;
            emit self->timeUp();
            return;
        }
        --self->remaining_;
        emit self->tick(self->remaining_);
        self->scheduleTick();
    });
}

// The remaining time is kept, so a later start() carries on from there.
void FeaturedTestSession::stop() {
    running_ = false;
    ++tickGeneration_;
}

void FeaturedTestSession::clearFlags() {
    marked_ = attemptedMarked_ = guess_ = false;
}

// Tapping the chosen option again removes it along with its flags. Tapping another one keeps the
// flags, so a guess carries over to the new option.
void FeaturedTestSession::tapOption(int option) {
    if (option == selected_) {
        selected_ = -1;
        clearFlags();
    } else {
        selected_ = option;
    }
    emit changed();
}

// The selection decides which flag is switched: marked_ for a question without an answer,
// attemptedMarked_ for one with. A guess is dropped in both cases.
void FeaturedTestSession::toggleMarkForReview() {
    guess_ = false;
    if (selected_ < 0) marked_ = !marked_;
    else attemptedMarked_ = !attemptedMarked_;
    emit changed();
}

bool FeaturedTestSession::toggleGuess() {
    if (selected_ < 0) {
        emit message(QStringLiteral("Please Select Option"), 4000);
        return false;
    }
    guess_ = !guess_;
    // A guess and a review mark exclude each other, as in toggleMarkForReview.
    marked_ = attemptedMarked_ = false;
    qCDebug(lcFeaturedTest) << "isGuess:" << guess_;
    emit changed();
    return true;
}

QCoro::Task<void> FeaturedTestSession::next() {
    // One save at a time: a second press while the first is on its way would send the answer
    // twice or skip a question.
    if (saving_ || !question() || !send_) co_return;
    QPointer<FeaturedTestSession> self(this);
    first_ = false;
    // Taken before the wait, so the record holds the selection and the time as they were at the
    // press.
    const ApiService::AnswerWrite answer = answerToSend();
    qCDebug(lcFeaturedTest).noquote() << "usedtime " + answer.time;
    saving_ = true;
    emit changed();
    auto sent = send_(answer);
    const SaveOutcome outcome = co_await std::move(sent);
    if (!self) co_return;
    saving_ = false;
    // A refusal leaves the selection and flags in place, so pressing next again sends the same
    // answer. A queued answer moves on like a saved one.
    if (outcome == SaveOutcome::refused) {
        emit message(QStringLiteral("Couldn't save this answer — try again"), 4000);
        emit changed();
        co_return;
    }
    if (outcome == SaveOutcome::queued)
        emit message(QStringLiteral("Answer saved on this device — it will be sent when you're back online"), 3000);
    // Read before moveTo(), which works last_ out anew.
    const bool wasLast = last_;
    clearFlags();
    selected_ = -1;
    if (wasLast) emit submitRequested();
    // On the last question the position stays put: with 10 questions, index 9 gives min(10, 9) =
    // 9, and its stored answer is loaded again.
    moveTo(qMin(index_ + 1, count() - 1));
}

void FeaturedTestSession::previous() {
    selected_ = -1;
    clearFlags();
    last_ = false;
    // first_ is set by a press made while already on question 0, not by arriving there from
    // question 1. The selection was cleared above, so the stored answer is loaded again.
    if (index_ == 0) {
        first_ = true;
        emit changed();
        startTask(QStringLiteral("featured stored answer"), loadStored(index_, ++generation_));
        return;
    }
    --index_;
    emit changed();
    startTask(QStringLiteral("featured stored answer"), loadStored(index_, ++generation_));
}

void FeaturedTestSession::jumpTo(int position) {
    if (position < 0 || position >= count()) return;
    selected_ = -1;
    clearFlags();
    first_ = position == 0 && first_;
    moveTo(position);
}

// Callers clear the selection before coming here. Raising generation_ makes any load still under
// way for another question outdated.
void FeaturedTestSession::moveTo(int index) {
    index_ = qMax(0, index);
    last_ = index_ >= count() - 1;
    emit changed();
    startTask(QStringLiteral("featured stored answer"), loadStored(index_, ++generation_));
}

QCoro::Task<void> FeaturedTestSession::loadStored(int index, int generation) {
    QPointer<FeaturedTestSession> self(this);
    if (!read_ || !test_.questions || index >= test_.questions->size()) co_return;
    // Copied before the wait, to be compared with the id in the reply.
    const QString questionId = (*test_.questions)[index].sId.value_or(QString());
    auto read = read_(userExamId_, questionId);
    const std::optional<UserExamAnswer> stored = co_await std::move(read);
    // Only this question's own record counts: a late reply for another question, or a record the
    // store kept from another question, never marks this one.
    if (!self || generation != generation_ || index != index_ || !stored || stored->questionId != questionId) co_return;
    // A guess comes first because answerToSend() puts a guessed value in guess and leaves the
    // selected option unset.
    const QString value = stored->guess && !stored->guess->isEmpty() ? *stored->guess : stored->selectedOption.value_or(QString());
    selected_ = -1;
    const auto& options = (*test_.questions)[index].options.value_or(QList<featured_list_model::Options>{});
    // The record holds the option's text, not its position, so the first option with the same text
    // is chosen. If none matches, nothing is selected but the flags below are still restored.
    for (int i = 0; i < options.size(); ++i)
        if (!value.isEmpty() && options[i].value == value) {
            selected_ = i;
            break;
        }
    guess_ = stored->guess && !stored->guess->isEmpty();
    marked_ = stored->markedForReview.value_or(false);
    attemptedMarked_ = stored->attemptedMarkedForReview.value_or(false);
    emit changed();
}

// Gives one status per question, in question order. The first palette entry with the question's id
// decides, and its flags are tested in order: attempted together with guess gives 5, not 1. No
// entry, or an entry with no flag set, gives 0.
QList<int> FeaturedTestSession::palletStatuses(const QList<featured_list_model::FeaturedTestData>& questions,
                                               const QList<QuestionPalleteModel>& palette) {
    // 0 unseen, 1 answered, 2 answered and flagged, 3 skipped, 4 marked, 5 guess
    QList<int> out;
    for (const auto& q : questions) {
        int status = 0;
        for (const auto& e : palette) {
            if (e.questionId != q.sId) continue;
            if (e.attemptedMarkedForReview.value_or(false)) status = 2;
            else if (e.attempted.value_or(false) && e.guess.value_or(false)) status = 5;
            else if (e.attempted.value_or(false)) status = 1;
            else if (e.markedForReview.value_or(false)) status = 4;
            else if (e.guess.value_or(false)) status = 5;
            else if (e.skipped.value_or(false)) status = 3;
            break;
        }
        out << status;
    }
    return out;
}

// The first flag set in the order below picks the colour. An entry with no flag keeps the colour
// that position had in previous, or own if previous is shorter; a question without an entry is
// notVisited whatever it was before.
QList<FeaturedTestSession::DrawerColour> FeaturedTestSession::drawerColours(const QList<featured_list_model::FeaturedTestData>& questions,
                                                                            const QList<QuestionPalleteModel>& palette,
                                                                            const QList<DrawerColour>& previous) {
    QList<DrawerColour> out;
    for (int i = 0; i < questions.size(); ++i) {
        const QuestionPalleteModel* entry = nullptr;
        for (const auto& e : palette)
            if (e.questionId == questions[i].sId) {
                entry = &e;
                break;
            }
        DrawerColour colour = DrawerColour::notVisited;
        if (entry) {
            if (entry->attempted.value_or(false)) colour = DrawerColour::attempted;
            else if (entry->markedForReview.value_or(false)) colour = DrawerColour::marked;
            else if (entry->attemptedMarkedForReview.value_or(false)) colour = DrawerColour::attemptedMarked;
            else if (entry->skipped.value_or(false)) colour = DrawerColour::skipped;
            else if (entry->guess.value_or(false)) colour = DrawerColour::guess;
            else colour = previous.value(i, DrawerColour::own);
        }
        out << colour;
    }
    return out;
}

void FeaturedTestSession::recolourDrawer(const QList<QuestionPalleteModel>& palette) {
    // The current colours go in as the previous ones, so positions whose entry has no flag keep
    // theirs from one call to the next.
    drawer_ = drawerColours(test_.questions.value_or(QList<featured_list_model::FeaturedTestData>{}), palette, drawer_);
}
