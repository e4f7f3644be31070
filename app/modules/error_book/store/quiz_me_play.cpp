/*
 * Runs one play as a small state machine over a working list. enter is the single place where the
 * position changes, and it resets the timer, the pick and the reveal together; pick then records
 * the verdict and hands back a retry, whose reply comes in through applyReply. Results are kept by
 * position, so entries must not be reordered or removed during a play. The clock is passed in as
 * milliseconds, so the class never reads the time itself.
 */
#include "app/modules/error_book/store/quiz_me_play.h"

#include <algorithm>

QuizMePlay::QuizMePlay(QList<ErrorBookEntry> entries, bool reviewOnly, qint64 nowMs)
    : entries_(std::move(entries)), reviewOnly_(reviewOnly) {
    // enter reads both the list and reviewOnly_, so it has to run after they are set. An empty
    // list starts at the done view.
    enter(0, nowMs);
}

const ErrorBookEntry* QuizMePlay::current() const {
    // Points into entries_, where applyReply overwrites elements in place, so fetch it again after
    // a reply.
    return position_ >= 0 && position_ < entries_.size() ? &entries_.at(position_) : nullptr;
}

bool QuizMePlay::pickedCorrect() const {
    const ErrorBookEntry* e = current();
    return e && picked_ >= 0 && e->isCorrectPick(picked_);
}

std::optional<bool> QuizMePlay::resultAt(int position) const {
    const auto it = results_.constFind(position);
    if (it == results_.constEnd()) return std::nullopt;
    return *it;
}

int QuizMePlay::graduatedCount() const {
    return int(std::count_if(entries_.cbegin(), entries_.cend(), [](const ErrorBookEntry& e) { return e.isGraduated; }));
}

std::optional<QuizMePlay::Retry> QuizMePlay::pick(int option, qint64 nowMs) {
    const ErrorBookEntry* e = current();
    if (!e || revealed_ || reviewOnly_ || option < 0 || option >= e->questionOptions.size()) return std::nullopt;
    const bool correct = e->isCorrectPick(option);
    // Whole seconds, rounded down (1900 ms gives 1), and never negative should the clock step
    // back.
    const qint64 secs = std::max<qint64>(0, (nowMs - questionStartMs_) / 1000);
    picked_ = option;
    revealed_ = true;
    results_.insert(position_, correct);
    seconds_.insert(position_, secs);
    // The verdict and time are stored before this test, so a repeated pick still updates them even
    // though no retry is returned. Retries are tracked by id, not position, so two positions
    // holding the same entry owe one between them.
    if (e->id.isEmpty() || retried_.contains(e->id)) return std::nullopt;
    retried_.insert(e->id);
    return Retry{e->id, correct, secs, position_};
}

// Takes the position from the Retry and not the current one, as the player may have moved on
// before the reply arrives.
void QuizMePlay::applyReply(int position, const ErrorBookEntry& entry) {
    if (position < 0 || position >= entries_.size()) return;
    // The server's entry already counts this retry as the student's latest answer; the page's
    // "Last time you chose …" is the attempt before this one, so it keeps what it showed.
    ErrorBookEntry updated = entry;
    // These two fields must be read from the old entry before the last line overwrites it.
    updated.studentAnswer = entries_[position].studentAnswer;
    updated.errorType = entries_[position].errorType;
    entries_[position] = updated;
}

// Worked out afresh on each call, because a pick changes which positions count as correct or
// incorrect.
QList<int> QuizMePlay::filteredIndices() const {
    QList<int> out;
    for (int i = 0; i < entries_.size(); ++i) {
        const std::optional<bool> r = resultAt(i);
        switch (filter_) {
        case QuizMeFilter::all: out << i; break;
        case QuizMeFilter::correct: if (r && *r) out << i; break;
        case QuizMeFilter::incorrect: if (r && !*r) out << i; break;
        case QuizMeFilter::bookmarked: if (entries_.at(i).errorType == ErrorType::bookmarked) out << i; break;
        }
    }
    return out;
}

std::optional<int> QuizMePlay::nextIndex() const {
    const QList<int> order = filteredIndices();
    const qsizetype at = order.indexOf(position_);
    // No answer when the current position is outside the filter. With order {1, 4, 6} and position
    // 4 the next is 6.
    if (at < 0 || at + 1 >= order.size()) return std::nullopt;
    return order.at(at + 1);
}

std::optional<int> QuizMePlay::previousIndex() const {
    const QList<int> order = filteredIndices();
    const qsizetype at = order.indexOf(position_);
    if (at <= 0) return std::nullopt;
    return order.at(at - 1);
}

void QuizMePlay::enter(int position, qint64 nowMs) {
    position_ = position;
    questionStartMs_ = nowMs;
    const ErrorBookEntry* e = current();
    // Review mode opens with the solution shown and the right option marked as picked; nothing
    // goes into results_, so the answered count stays at 0.
    revealed_ = reviewOnly_ && e;
    picked_ = reviewOnly_ && e ? e->correctPosition() : -1;
}

void QuizMePlay::next(qint64 nowMs) {
    if (const std::optional<int> n = nextIndex()) return enter(*n, nowMs);
    // The step past the filtered order may land outside the filter; the bound stops the position
    // at the list's size, the done view.
    if (position_ < entries_.size()) enter(position_ + 1, nowMs);
}

void QuizMePlay::previous(qint64 nowMs) {
    if (const std::optional<int> p = previousIndex()) enter(*p, nowMs);
}

void QuizMePlay::jumpTo(int position, qint64 nowMs) {
    if (position >= 0 && position < entries_.size()) enter(position, nowMs);
}

void QuizMePlay::setFilter(QuizMeFilter filter, qint64 nowMs) {
    filter_ = filter;
    const QList<int> order = filteredIndices();
    // An empty filter leaves the position alone, since there is nowhere to jump to.
    if (!order.isEmpty() && !order.contains(position_)) enter(order.first(), nowMs);
}

// Takes the filter as an argument so that each can be counted without selecting it. Its conditions
// must stay in step with filteredIndices, or a count would disagree with the list it opens.
int QuizMePlay::countFor(QuizMeFilter filter) const {
    int n = 0;
    for (int i = 0; i < entries_.size(); ++i) {
        const std::optional<bool> r = resultAt(i);
        if (filter == QuizMeFilter::all || (filter == QuizMeFilter::correct && r && *r) || (filter == QuizMeFilter::incorrect && r && !*r) ||
            (filter == QuizMeFilter::bookmarked && entries_.at(i).errorType == ErrorType::bookmarked))
            ++n;
    }
    return n;
}
