#include "sandbox/src/lecture_watch_book.h"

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
        if (content.is_object() && content.contains("videos")) slot->seedDemo(content["videos"]);
        LectureWatchBook* book = slot.get();
        state.onReset([book] { book->clear(); });
    }
    return *slot;
}

// The same figures as the study-plan routes: a ten-minute lecture watched to the end and one
// watched half-way.
void LectureWatchBook::seedDemo(const Json& videos) {
    demo_.clear();
    if (!videos.is_array()) return;
    for (std::size_t i = 0; i < std::min<std::size_t>(2, videos.size()); ++i) {
        const QString id = QString::fromStdString(videos[i].value("_id", std::string()));
        demo_.insert(id, Entry{i == 0 ? 600 : 300, 600, i == 0});
    }
}

void LectureWatchBook::clear() {
    byUser_.clear();
    bookmarks_.clear();
}

LectureWatchBook::Entry LectureWatchBook::entry(const QString& userId, const QString& contentId) const {
    const auto mine = byUser_.value(userId);
    if (mine.contains(contentId)) return mine.value(contentId);
    return demo_.value(contentId);
}

LectureWatchBook::Entry& LectureWatchBook::own(const QString& userId, const QString& contentId) {
    auto& mine = byUser_[userId];
    if (!mine.contains(contentId)) mine.insert(contentId, demo_.value(contentId));
    return mine[contentId];
}

void LectureWatchBook::recordProgress(const QString& userId, const QString& contentId, std::optional<qint64> position,
                                      std::optional<qint64> duration, std::optional<bool> completed) {
    Entry& e = own(userId, contentId);
    if (position && *position >= 0) e.positionSeconds = *position;
    if (duration && *duration > 0) e.durationSeconds = *duration;
    if (completed) e.completed = e.completed || *completed;
}

void LectureWatchBook::markCompleted(const QString& userId, const QString& contentId) { own(userId, contentId).completed = true; }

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
