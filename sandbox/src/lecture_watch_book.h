#pragma once
#include <QHash>
#include <QSet>
#include <QString>

#include "sandbox/src/sandbox_json.h"

namespace sandbox {

class SandboxState;

// How far each student got with each seeded lecture, and which lectures they bookmarked: one
// book per sandbox, so the catalogue's counts, the lecture rows and the watch routes agree.
// Every student starts from the demo history the study-plan routes also assume (the first
// seeded lecture watched to the end, the second half-way); what the player reports comes on top.
// A reset of the sandbox empties it.
class LectureWatchBook {
public:
    struct Entry {
        qint64 positionSeconds = 0;
        qint64 durationSeconds = 0;
        bool completed = false;
    };

    // The book of `state` (made on first use).
    static LectureWatchBook& of(SandboxState& state);

    Entry entry(const QString& userId, const QString& contentId) const;
    bool bookmarked(const QString& userId, const QString& contentId) const { return bookmarks_.value(userId).contains(contentId); }

    // A watch position, a duration and whether the lecture is finished (negative values ignored).
    void recordProgress(const QString& userId, const QString& contentId, std::optional<qint64> position,
                        std::optional<qint64> duration, std::optional<bool> completed);
    void markCompleted(const QString& userId, const QString& contentId);
    // Flips the bookmark; the new state.
    bool toggleBookmark(const QString& userId, const QString& contentId);
    // Sets the bookmark; whether it changed.
    bool setBookmark(const QString& userId, const QString& contentId, bool bookmarked);

    // The demo history every student starts from.
    void seedDemo(const Json& videos);

private:
    void clear();
    Entry& own(const QString& userId, const QString& contentId);

    QHash<QString, Entry> demo_;
    QHash<QString, QHash<QString, Entry>> byUser_;
    QHash<QString, QSet<QString>> bookmarks_;
};

}  // namespace sandbox
