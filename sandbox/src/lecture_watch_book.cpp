#include "sandbox/src/lecture_watch_book.h"

#include <QDateTime>
#include <algorithm>
#include <map>
#include <memory>

#include "sandbox/src/sandbox_state.h"

namespace sandbox {

LectureWatchBook& LectureWatchBook::of(SandboxState& state) {
    static std::map<SandboxState*, std::unique_ptr<LectureWatchBook>> books;
    auto& slot = books[&state];
    if (!slot) {
        slot = std::make_unique<LectureWatchBook>();
        const Json& content = state.seed().get("content");
        QSet<QString> demoUsers;
        for (const Json& u : state.accounts().users())
            if (u.value("demo", false)) demoUsers.insert(QString::fromStdString(u.value("_id", std::string())));
        if (content.is_object() && content.contains("videos")) slot->seedDemo(content["videos"], demoUsers);
        LectureWatchBook* book = slot.get();
        state.onReset([book] { book->clear(); });
    }
    return *slot;
}

qint64 LectureWatchBook::seedSeconds(const Json& value) {
    if (value.is_number()) return qint64(value.get<double>());
    if (!value.is_string()) return 0;
    qint64 seconds = 0;
    for (const QString& part : QString::fromStdString(value.get<std::string>()).split(QLatin1Char(':'))) seconds = seconds * 60 + part.toLongLong();
    return seconds;
}

// The same figures as the study-plan routes: the first lecture watched to its end and the
// second half-way, each by its own length (a four-second sample is not ten minutes watched).
void LectureWatchBook::seedDemo(const Json& videos, QSet<QString> demoUsers) {
    demo_.clear();
    lengths_.clear();
    demoUsers_ = std::move(demoUsers);
    if (!videos.is_array()) return;
    for (const Json& v : videos) lengths_.insert(QString::fromStdString(v.value("_id", std::string())), seedSeconds(v.value("duration", Json())));
    for (std::size_t i = 0; i < std::min<std::size_t>(2, videos.size()); ++i) {
        const QString id = QString::fromStdString(videos[i].value("_id", std::string()));
        const qint64 length = lengths_.value(id);
        if (length <= 0) continue;
        Entry history;
        history.positionSeconds = i == 0 ? length : length / 2;
        history.durationSeconds = length;
        history.completed = i == 0;
        history.playedTotalSeconds = history.positionSeconds;
        demo_.insert(id, history);
    }
}

qint64 LectureWatchBook::lengthOf(const QString& contentId, const Entry& e) const {
    return e.durationSeconds > 0 ? e.durationSeconds : lengths_.value(contentId);
}

void LectureWatchBook::clear() {
    byUser_.clear();
    bookmarks_.clear();
}

const QHash<QString, LectureWatchBook::Entry>& LectureWatchBook::historyOf(const QString& userId) const {
    static const QHash<QString, Entry> none;
    return demoUsers_.contains(userId) ? demo_ : none;
}

LectureWatchBook::Entry LectureWatchBook::entry(const QString& userId, const QString& contentId) const {
    const auto mine = byUser_.value(userId);
    if (mine.contains(contentId)) return mine.value(contentId);
    return historyOf(userId).value(contentId);
}

LectureWatchBook::Entry& LectureWatchBook::own(const QString& userId, const QString& contentId) {
    auto& mine = byUser_[userId];
    if (!mine.contains(contentId)) mine.insert(contentId, historyOf(userId).value(contentId));
    return mine[contentId];
}

LectureWatchBook::Totals LectureWatchBook::totalsOf(const QString& userId, const Json& videos) const {
    Totals t;
    if (!videos.is_array()) return t;
    for (const Json& v : videos) {
        const Entry e = entry(userId, QString::fromStdString(v.value("_id", std::string())));
        if (e.positionSeconds <= 0 && !e.completed) continue;
        ++t.started;
        t.completed += e.completed ? 1 : 0;
        t.watchedSeconds += e.completed && e.durationSeconds > 0 ? e.durationSeconds : e.durationSeconds > 0 ? std::min(e.playedTotalSeconds, e.durationSeconds) : e.playedTotalSeconds;
    }
    return t;
}

qint64 LectureWatchBook::recordProgress(const QString& userId, const QString& contentId, std::optional<qint64> position,
                                        std::optional<qint64> duration, std::optional<bool> completed) {
    Entry& e = own(userId, contentId);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    qint64 watched = 0;
    if (duration && *duration > 0) e.durationSeconds = *duration;
    if (position && *position >= 0) {
        // Time played cannot outrun the clock between two reports. The player reports every
        // few seconds while it plays and when play starts, so a report after a longer silence
        // starts a viewing: the lecture was closed or paused, and where it starts again may
        // have been sought. The first report of a lecture has no report before it: it counts
        // no more than the lecture lasts, nor than the clock ran since the student opened it.
        const auto since = [now](qint64 atMs) { return (now - atMs + 999) / 1000 + kReportSlack; };
        const qint64 ranMs = now - e.reportedAtMs;
        qint64 ran = ranMs > kViewingGapSeconds * 1000 ? 0 : since(e.reportedAtMs);
        if (e.reportedAtMs <= 0) {
            const qint64 length = lengthOf(contentId, e);
            ran = std::min(length > 0 ? length : kMaxWatchStep, e.openedAtMs > 0 ? since(e.openedAtMs) : kMaxWatchStep);
        }
        watched = std::clamp<qint64>(*position - e.positionSeconds, 0, std::min(ran, kMaxWatchStep));
        e.positionSeconds = *position;
    }
    e.reportedAtMs = now;
    const bool finishedNow = completed && *completed && !e.completed;
    if (completed) e.completed = e.completed || *completed;
    const QDate today = QDateTime::currentDateTimeUtc().date();
    if (e.playedOn != today) e.playedOn = today, e.playedSeconds = 0;
    e.playedSeconds += watched;
    e.playedTotalSeconds += watched;
    // A report that played next to nothing (a lecture's place sent again, a player opened and
    // left at once) is no lecture watched that day.
    if (e.playedSeconds >= kWatchedSeconds || finishedNow) e.watchedOn = today;
    return watched;
}

void LectureWatchBook::markCompleted(const QString& userId, const QString& contentId) {
    Entry& e = own(userId, contentId);
    if (e.completed) return;  // finished again: no new lecture watched that day
    e.completed = true;
    e.watchedOn = QDateTime::currentDateTimeUtc().date();
}

void LectureWatchBook::markOpened(const QString& userId, const QString& contentId) {
    Entry& e = own(userId, contentId);
    e.openedAtMs = QDateTime::currentMSecsSinceEpoch();
}

QHash<QDate, int> LectureWatchBook::watchedByDay(const QString& userId) const {
    QHash<QDate, int> out;
    for (const Entry& e : byUser_.value(userId))
        if (e.watchedOn.isValid()) ++out[e.watchedOn];
    return out;
}

bool LectureWatchBook::setBookmark(const QString& userId, const QString& contentId, bool bookmarked) {
    QSet<QString>& mine = bookmarks_[userId];
    if (!bookmarked) return mine.remove(contentId);
    if (mine.contains(contentId)) return false;
    mine.insert(contentId);
    return true;
}

bool LectureWatchBook::toggleBookmark(const QString& userId, const QString& contentId) {
    QSet<QString>& mine = bookmarks_[userId];
    if (mine.remove(contentId)) return false;
    mine.insert(contentId);
    return true;
}

}  // namespace sandbox
