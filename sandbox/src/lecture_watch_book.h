#pragma once
#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>

#include "sandbox/src/sandbox_json.h"

namespace sandbox {

class SandboxState;

// How far each student got with each seeded lecture, and which lectures they bookmarked: one
// book per sandbox, so the catalogue's counts, the lecture rows and the watch routes agree.
// The seeded demo accounts start from the demo history the study-plan routes also assume (the
// first seeded lecture watched to the end, the second half-way); every other account starts with
// nothing watched. What the player reports comes on top. A reset of the sandbox empties it.
// Nothing in it runs past a lecture's own length: neither the demo history nor the time a
// report counts as watched.
class LectureWatchBook {
public:
    struct Entry {
        qint64 positionSeconds = 0;
        qint64 durationSeconds = 0;
        bool completed = false;
        QDate watchedOn;  // the last day it was watched (played a while, or finished); none for the demo history
        QDate playedOn;            // the day `playedSeconds` counts
        qint64 playedSeconds = 0;  // the seconds played on `playedOn`
        qint64 reportedAtMs = 0;  // when the player last reported on it; 0 before its first report
        qint64 openedAtMs = 0;    // when the student last opened it; 0 when the book was not told
        qint64 playedTotalSeconds = 0;  // every second played, on any day: a seek plays none
    };

    // A seed length ("MM:SS", "HH:MM:SS" or seconds) in whole seconds; 0 when it has none.
    static qint64 seedSeconds(const Json& value);

    // The book of `state` (made on first use).
    static LectureWatchBook& of(SandboxState& state);

    Entry entry(const QString& userId, const QString& contentId) const;
    bool bookmarked(const QString& userId, const QString& contentId) const { return bookmarks_.value(userId).contains(contentId); }

    // A watch position, a duration and whether the lecture is finished (negative values ignored);
    // the seconds watched since the last report: how far the position moved on, but no more than
    // the clock ran since that report (give or take kReportSlack) and at most kMaxWatchStep. A
    // seek forward, by the bar or a chapter, moves the position without playing it. A report
    // more than kViewingGapSeconds after the one before starts a viewing and counts nothing: it is
    // where play starts again. The first report of a lecture counts no more than the lecture's
    // length, and, once the student opened it, no more than the clock ran since: a player that
    // opens at a resume point reports that point first, and it was not played.
    static constexpr qint64 kMaxWatchStep = 600;
    static constexpr qint64 kReportSlack = 2;
    static constexpr qint64 kViewingGapSeconds = 30;
    // The seconds a lecture must play on a day to count as watched that day: a place reported
    // again, a seek or a player opened and closed plays a few seconds of slack at most.
    static constexpr qint64 kWatchedSeconds = 10;
    qint64 recordProgress(const QString& userId, const QString& contentId, std::optional<qint64> position,
                        std::optional<qint64> duration, std::optional<bool> completed);
    void markCompleted(const QString& userId, const QString& contentId);
    // The student opened the lecture: its first report counts no more than the time since.
    void markOpened(const QString& userId, const QString& contentId);
    // Flips the bookmark; the new state.
    bool toggleBookmark(const QString& userId, const QString& contentId);
    // Sets the bookmark; whether it changed.
    bool setBookmark(const QString& userId, const QString& contentId, bool bookmarked);

    // The seeded lectures' lengths, and the demo history the demo accounts (`demoUsers`) start from.
    void seedDemo(const Json& videos, QSet<QString> demoUsers);

    // The student's lectures: how many were started, finished, and the seconds watched: a
    // finished lecture's length, else the seconds it played (a seek forward watches nothing).
    struct Totals {
        int started = 0, completed = 0;
        qint64 watchedSeconds = 0;
    };
    Totals totalsOf(const QString& userId, const Json& videos) const;
    // The lectures the student watched (any part of) on each day, by the player's reports.
    QHash<QDate, int> watchedByDay(const QString& userId) const;

private:
    void clear();
    Entry& own(const QString& userId, const QString& contentId);
    // The lecture's length: what the player last reported, else the seed's.
    qint64 lengthOf(const QString& contentId, const Entry& e) const;

    const QHash<QString, Entry>& historyOf(const QString& userId) const;

    QHash<QString, qint64> lengths_;
    QHash<QString, Entry> demo_;
    QSet<QString> demoUsers_;
    QHash<QString, QHash<QString, Entry>> byUser_;
    QHash<QString, QSet<QString>> bookmarks_;
};

}  // namespace sandbox
