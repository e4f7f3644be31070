#include "sandbox/src/study_time.h"

#include <QDateTime>

namespace sandbox {

QDate StudyTime::today() { return QDateTime::currentDateTimeUtc().date(); }

void StudyTime::record(const QString& userId, Kind kind, qint64 seconds, QDate day) {
    if (seconds <= 0 || kind == Kind::mcq) return;  // answering time is the attempt book's
    Day& d = byUser_[userId][day.isValid() ? day : today()];
    (kind == Kind::notes ? d.notes : kind == Kind::video ? d.video : d.cards) += seconds;
}

void StudyTime::readPage(const QString& userId, const QString& contentId, int page, QDate day) {
    byUser_[userId][day.isValid() ? day : today()].pages.insert(contentId + QLatin1Char('#') + QString::number(page));
}

QDate StudyTime::dayOf(const AttemptBook::UserExam& ue) {
    if (ue.submitted && ue.submittedAt.isValid()) return ue.submittedAt.toUTC().date();
    QString last;
    for (const AttemptBook::Answer& a : ue.answers) last = std::max(last, a.updatedAt);
    const QDateTime at = QDateTime::fromString(last, Qt::ISODateWithMs);
    return at.isValid() ? at.toUTC().date() : ue.createdAt.toUTC().date();
}

StudyTime::Minutes StudyTime::between(const AttemptBook& book, const ContentBank& content, const QString& userId, QDate from,
                                      QDate to) const {
    qint64 notes = 0, video = 0, mcq = 0;
    const QHash<QDate, Day> days = byUser_.value(userId);
    for (auto it = days.begin(); it != days.end(); ++it)
        if (it.key() >= from && it.key() <= to) notes += it->notes, video += it->video, mcq += it->cards;
    for (const AttemptBook::UserExam* ue : book.ofUser(userId)) {
        const QDate day = dayOf(*ue);
        if (day >= from && day <= to && !ue->answers.isEmpty()) mcq += book.score(*ue, content).seconds;
    }
    for (const AttemptBook::RunPicks* run : book.runPicksOf(userId)) {
        const QDate day = run->at.toUTC().date();
        if (day >= from && day <= to) mcq += run->seconds;
    }
    return Minutes{int(notes / 60), int(video / 60), int(mcq / 60), int((notes + video + mcq) / 60)};
}

int StudyTime::pagesReadOn(const QString& userId, QDate day) const {
    return int(byUser_.value(userId).value(day).pages.size());
}

void StudyTime::clear() { byUser_.clear(); }

}  // namespace sandbox
