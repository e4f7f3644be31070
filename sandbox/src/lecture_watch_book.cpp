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

// The same figures as the study-plan routes: a ten-minute lecture watched to the end and one
// watched half-way.
void LectureWatchBook::seedDemo(const Json& videos, QSet<QString> demoUsers) {
    demo_.clear();
    demoUsers_ = std::move(demoUsers);
    if (!videos.is_array()) return;
    for (std::size_t i = 0; i < std::min<std::size_t>(2, videos.size()); ++i) {
        const QString id = QString::fromStdString(videos[i].value("_id", std::string()));
        demo_.insert(id, Entry{i == 0 ? 600 : 300, 600, i == 0, QDate()});
    }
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
        t.watchedSeconds += e.completed && e.durationSeconds > 0 ? e.durationSeconds : e.positionSeconds;
    }
    return t;
}

qint64 LectureWatchBook::recordProgress(const QString& userId, const QString& contentId, std::optional<qint64> position,
                                        std::optional<qint64> duration, std::optional<bool> completed) {
    Entry& e = own(userId, contentId);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    qint64 watched = 0;
    if (position && *position >= 0) {
        // Time played cannot outrun the clock between two reports; the first report of a
        // lecture has only the step's own bound. The player reports every few seconds while it
        // plays and when play starts, so a report after a longer silence starts a viewing: the
        // lecture was closed or paused, and where it starts again may have been sought.
        const qint64 ranMs = now - e.reportedAtMs;
        const qint64 ran = e.reportedAtMs <= 0 ? kMaxWatchStep : ranMs > kViewingGapSeconds * 1000 ? 0 : (ranMs + 999) / 1000 + kReportSlack;
        watched = std::clamp<qint64>(*position - e.positionSeconds, 0, std::min(ran, kMaxWatchStep));
        e.positionSeconds = *position;
    }
    e.reportedAtMs = now;
    if (duration && *duration > 0) e.durationSeconds = *duration;
    if (completed) e.completed = e.completed || *completed;
    e.watchedOn = QDateTime::currentDateTimeUtc().date();
    return watched;
}

void LectureWatchBook::markCompleted(const QString& userId, const QString& contentId) {
    Entry& e = own(userId, contentId);
    e.completed = true;
    e.watchedOn = QDateTime::currentDateTimeUtc().date();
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
