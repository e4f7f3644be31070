#pragma once
#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>

#include "sandbox/src/attempt_book.h"
#include "sandbox/src/content_bank.h"

namespace sandbox {

// The time each student spent studying, by day and by kind: reading notes (the pages' dwell the
// reader reports), watching lectures (how far the player moved on), and answering (each attempt's
// own time, read from the attempt book on the day the attempt counts on, each challenge run's time
// on its picks, and the time on each recall item and flashcard reviewed). The home's
// study minutes, the study leaderboard's row, the progress page's time spent and the figures are
// all this one reading, so no two screens show different study times. A new account has none.
class StudyTime {
public:
    // `cards` is the time on a recall item or a flashcard reviewed: answering, as `mcq` is.
    enum class Kind { notes, video, mcq, cards };
    // Each kind's minutes, and the minutes of all of it together. A day's seconds are rounded to
    // the nearest minute (a 49-second test is a minute's study, 20 seconds are none), its kinds'
    // added before they are rounded, so the whole is never less than any of its parts (80 s of
    // reading and 80 s of watching are 3 minutes, not 1 + 1); a span of days is its days'
    // minutes added, so the week reads what the home said each day.
    struct Minutes {
        int notes = 0, video = 0, mcq = 0;
        int all = 0;
        int total() const { return all; }
    };

    // Seconds of reading or watching on `day` (today by default); negative values are ignored.
    void record(const QString& userId, Kind kind, qint64 seconds, QDate day = QDate());
    // A page the student read on `day` (once a page a day).
    void readPage(const QString& userId, const QString& contentId, int page, QDate day = QDate());

    // The minutes of the days from `from` to `to`, inclusive.
    Minutes between(const AttemptBook& book, const ContentBank& content, const QString& userId, QDate from, QDate to) const;
    Minutes on(const AttemptBook& book, const ContentBank& content, const QString& userId, QDate day) const {
        return between(book, content, userId, day, day);
    }
    int pagesReadOn(const QString& userId, QDate day) const;

    // The day an attempt's time counts on: its submission, else its last answer, else its start.
    static QDate dayOf(const AttemptBook::UserExam& ue);
    static QDate today();

    void clear();

private:
    struct Day {
        qint64 notes = 0, video = 0, cards = 0;
        QSet<QString> pages;  // "content#page"
    };
    QHash<QString, QHash<QDate, Day>> byUser_;
};

}  // namespace sandbox
