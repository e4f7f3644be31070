#pragma once
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <optional>

#include "app/modules/error_book/store/error_book_models.h"

// Which answered questions the Quiz-Me player walks through.
enum class QuizMeFilter { all, correct, incorrect, bookmarked };

// One play of the Quiz-Me retry player, without widgets: the working list, the current
// position, the pick and its verdict, the per-position results, and the retries owed to the
// server. A pick is judged by the entry's one correct position (`ErrorBookEntry::correctPosition`)
// so the tile, the verdict, the results and the retry never disagree. Each entry sends at most
// one retry per play: a question revisited and picked again after its solution was shown is
// judged and counted again, but re-picking cannot walk an entry's streak up to graduation.
class QuizMePlay {
public:
    // A retry to send: the entry id, the verdict, the seconds spent, and the working-list position
    // its reply replaces.
    struct Retry {
        QString entryId;
        bool isCorrect = false;
        qint64 seconds = 0;
        int position = 0;
    };

    QuizMePlay(QList<ErrorBookEntry> entries, bool reviewOnly, qint64 nowMs);

    const QList<ErrorBookEntry>& entries() const { return entries_; }
    int size() const { return int(entries_.size()); }
    int position() const { return position_; }
    bool reviewOnly() const { return reviewOnly_; }
    // The entry at the current position; null past the end (the done view).
    const ErrorBookEntry* current() const;
    // The picked option position, -1 when none.
    int picked() const { return picked_; }
    bool revealed() const { return revealed_; }
    // The verdict of the current pick (false when none).
    bool pickedCorrect() const;
    std::optional<bool> resultAt(int position) const;
    // The whole seconds the pick at `position` took (0 before a pick).
    qint64 secondsAt(int position) const { return seconds_.value(position, 0); }
    int answeredCount() const { return int(results_.size()); }
    // Entries of the working list that are graduated now (replies included).
    int graduatedCount() const;
    QuizMeFilter filter() const { return filter_; }

    // Picks option `option` of the current question; the retry to send, when one is owed.
    // Ignored (nothing) when already revealed, in review mode, past the end or out of range.
    std::optional<Retry> pick(int option, qint64 nowMs);
    // A retry reply: the updated entry replaces the one at the position that was answered, with
    // the answer and error type it was shown with ("last time" is the attempt before this one).
    void applyReply(int position, const ErrorBookEntry& entry);

    // Positions in the filter's order, ascending.
    QList<int> filteredIndices() const;
    std::optional<int> nextIndex() const;
    std::optional<int> previousIndex() const;
    bool canGoNext() const { return nextIndex().has_value() || revealed_; }
    // Next in the filtered order, else the position after this one (the done view past the end).
    void next(qint64 nowMs);
    void previous(qint64 nowMs);
    void jumpTo(int position, qint64 nowMs);
    // Sets the filter; jumps to its first position when the current one is not in it.
    void setFilter(QuizMeFilter filter, qint64 nowMs);
    int countFor(QuizMeFilter filter) const;

private:
    void enter(int position, qint64 nowMs);

    QList<ErrorBookEntry> entries_;
    bool reviewOnly_ = false;
    int position_ = 0;
    int picked_ = -1;
    bool revealed_ = false;
    qint64 questionStartMs_ = 0;
    QHash<int, bool> results_;
    QHash<int, qint64> seconds_;
    QSet<QString> retried_;  // entry ids that already sent their retry in this play
    QuizMeFilter filter_ = QuizMeFilter::all;
};
