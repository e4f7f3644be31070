/*
 * Keeps seconds and pages read per user and day in memory, and turns them into minutes on request.
 * record() and readPage() fill the day entries. between() combines those in range with the
 * attempts and challenge runs, read afresh from the attempt book, and rounds only at the end.
 * today() and the days derived from the book are UTC dates.
 */
#include "sandbox/src/study_time.h"

#include <QDateTime>
#include <QMap>

namespace sandbox {

QDate StudyTime::today() { return QDateTime::currentDateTimeUtc().date(); }

void StudyTime::record(const QString& userId, Kind kind, qint64 seconds, QDate day) {
    if (seconds <= 0 || kind == Kind::mcq) return;  // answering time is the attempt book's
    Day& d = byUser_[userId][day.isValid() ? day : today()];
    (kind == Kind::notes ? d.notes : kind == Kind::video ? d.video : d.cards) += seconds;
}

void StudyTime::readPage(const QString& userId, const QString& contentId, int page, QDate day) {
    // Page 3 of "n1" is stored as "n1#3", so reading it again that day adds nothing.
    byUser_[userId][day.isValid() ? day : today()].pages.insert(contentId + QLatin1Char('#') + QString::number(page));
}

QDate StudyTime::dayOf(const AttemptBook::UserExam& ue) {
    if (ue.submitted && ue.submittedAt.isValid()) return ue.submittedAt.toUTC().date();
    QString last;
    // Compared as text, which matches time order while the stamps share one format and zone. With
    // no answers the string stays empty, fails to parse, and the creation day is used.
    for (const AttemptBook::Answer& a : ue.answers) last = std::max(last, a.updatedAt);
    const QDateTime at = QDateTime::fromString(last, Qt::ISODateWithMs);
    return at.isValid() ? at.toUTC().date() : ue.createdAt.toUTC().date();
}

StudyTime::Minutes StudyTime::between(const AttemptBook& book, const ContentBank& content, const QString& userId, QDate from,
                                      QDate to) const {
    struct Seconds {
        qint64 notes = 0, video = 0, mcq = 0;
    };
    QMap<QDate, Seconds> byDay;
    // value() gives an unknown user an empty set of days without adding an entry.
    const QHash<QDate, Day> days = byUser_.value(userId);
    for (auto it = days.begin(); it != days.end(); ++it)
        if (it.key() >= from && it.key() <= to) {
            Seconds& d = byDay[it.key()];
            d.notes += it->notes, d.video += it->video, d.mcq += it->cards;
        }
    for (const AttemptBook::UserExam* ue : book.ofUser(userId)) {
        const QDate day = dayOf(*ue);
        if (day >= from && day <= to && !ue->answers.isEmpty()) byDay[day].mcq += book.score(*ue, content).seconds;
    }
    for (const AttemptBook::RunPicks* run : book.runPicksOf(userId)) {
        const QDate day = run->at.toUTC().date();
        if (day >= from && day <= to) byDay[day].mcq += run->seconds;
    }
    // Each day is its own minutes, to the nearest; a span is its days' minutes added.
    const auto minutes = [](qint64 seconds) { return int((seconds + 30) / 60); };
    Minutes out;
    for (const Seconds& d : byDay) {
        out.notes += minutes(d.notes);
        out.video += minutes(d.video);
        out.mcq += minutes(d.mcq);
        // Rounded from the summed seconds: 20 s of each kind shows 0, 0 and 0, yet 1 minute in
        // all.
        out.all += minutes(d.notes + d.video + d.mcq);
    }
    return out;
}

int StudyTime::pagesReadOn(const QString& userId, QDate day) const {
    return int(byUser_.value(userId).value(day).pages.size());
}

// Time derived from the attempt book is not stored here, so it still counts afterwards.
void StudyTime::clear() { byUser_.clear(); }

}  // namespace sandbox
