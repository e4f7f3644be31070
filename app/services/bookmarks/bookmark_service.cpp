/*
 * Keeps a short list of recently opened bookmarked questions and the last chosen tab in the
 * preferences store. Each recent is one JSON text in a string list, newest first; recordOpen
 * rewrites that list, and recents turns it back into records. Nothing is held in memory, so each
 * read goes to the store. Store trouble while recording or listing recents is absorbed here, since
 * losing a recent must not disturb the screen that opened the question.
 */
#include "app/services/bookmarks/bookmark_service.h"

#include "app/helpers/clock.h"
#include "app/services/bookmarks/bookmarks_log.h"
#include "app/services/storage/preferences.h"

namespace {
// Null or missing reads as empty text, while a number or other form throws, which makes recents
// skip that entry.
QString recentTextOf(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    if (v.is_null()) return {};
    if (!v.is_string()) throw json_kit::ModelReadError(key, "text", json_kit::kindName(v));
    return QString::fromStdString(v.get<std::string>());
}
}  // namespace

// A missing "isMaster" means false, but a value such as 1 is refused, so an entry is never filed
// under the wrong kind. An "openedAt" that is text but no valid time falls back to now; one that
// is not text throws.
BookmarkRecent BookmarkRecent::fromJson(const Json& j) {
    BookmarkRecent r;
    r.questionId = recentTextOf(j, "questionId");
    r.examId = recentTextOf(j, "examId");
    r.label = recentTextOf(j, "label");
    r.subjectName = recentTextOf(j, "subjectName");
    const Json& master = json_kit::valueAt(j, "isMaster");
    if (!master.is_null() && !master.is_boolean()) throw json_kit::ModelReadError("isMaster", "boolean", json_kit::kindName(master));
    r.isMaster = master.is_boolean() && master.get<bool>();
    const QDateTime opened = QDateTime::fromString(recentTextOf(j, "openedAt"), Qt::ISODateWithMs);
    r.openedAt = opened.isValid() ? opened : Clock::now();
    return r;
}

Json BookmarkRecent::toJson() const {
    return Json{{"questionId", questionId.toStdString()}, {"examId", examId.toStdString()}, {"label", label.toStdString()},
                {"subjectName", subjectName.toStdString()}, {"isMaster", isMaster},
                {"openedAt", openedAt.toString(Qt::ISODateWithMs).toStdString()}};
}

// Chosen at each use, so a service built without a store reaches for the shared instance only when
// it first reads or writes.
Preferences& BookmarkService::prefs() const { return preferences_ ? *preferences_ : Preferences::instance(); }

// Moves the question to the front of the list. An older entry for the same question is dropped
// whatever its exam, so a question appears once. The store is written as the last step, so an
// exception before it leaves the old list as it was.
void BookmarkService::recordOpen(const QString& examId, bool isMaster, const QString& label, const QString& questionId) {
    if (questionId.isEmpty()) return;
    try {
        QStringList kept;
        for (const QString& text : prefs().getStringList(QString::fromLatin1(kRecentsKey)).value_or(QStringList())) {
            const Json entry = json_kit::parse(text.toUtf8());
            if (!entry.is_object()) continue;
            const Json& id = json_kit::valueAt(entry, "questionId");
            if (id.is_string() && QString::fromStdString(id.get<std::string>()) == questionId) continue;
            // The stored text is kept as it stands, not rebuilt from a record, so fields this code
            // does not read survive the rewrite.
            kept.append(text);
        }
        // Filled by position: the fields must stay in the order the struct declares them, because
        // swapped texts would still compile.
        const BookmarkRecent fresh{questionId, examId, label, QString(), isMaster, Clock::now().toLocalTime()};
        Json written = fresh.toJson();
        // Local time without a zone, as the rail shows it.
        written["openedAt"] = fresh.openedAt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
        // With 12 entries stored, reopening one leaves 11 and makes 12 again; a new question makes
        // 13 and the oldest, at the end, falls off.
        kept.prepend(QString::fromStdString(written.dump()));
        while (kept.size() > kMaxRecents) kept.removeLast();
        prefs().setStringList(QString::fromLatin1(kRecentsKey), kept);
    } catch (const std::exception& e) {
        qCDebug(lcBookmarks).noquote() << QStringLiteral("BookmarkService.recordOpen failed: ") + QString::fromUtf8(e.what());
    }
}

// The cut to kMaxRecents comes before parsing, so an unreadable entry among the first 12 shortens
// the result and is not replaced by a later one. The inner catch gives up one entry, the outer one
// the whole list.
QList<BookmarkRecent> BookmarkService::recents() const {
    QList<BookmarkRecent> out;
    try {
        const QStringList stored = prefs().getStringList(QString::fromLatin1(kRecentsKey)).value_or(QStringList());
        for (const QString& text : stored.mid(0, kMaxRecents)) {
            const Json entry = json_kit::parse(text.toUtf8());
            if (!entry.is_object()) continue;
            try {
                out.append(BookmarkRecent::fromJson(entry));
            } catch (const json_kit::ModelReadError&) {
            }
        }
    } catch (...) {
        return {};
    }
    return out;
}

// Keeps the newest-first order and stops adding at kMaxPerKind: of 9 master and 3 regular recents,
// 8 or 3 come back.
QList<BookmarkRecent> BookmarkService::recentsByKind(bool isMaster) const {
    QList<BookmarkRecent> out;
    for (const BookmarkRecent& r : recents())
        if (r.isMaster == isMaster && out.size() < kMaxPerKind) out.append(r);
    return out;
}

QString BookmarkService::lastTab() const {
    const QString tab = prefs().getString(QString::fromLatin1(kLastTabKey)).value_or(QString());
    return tab.isEmpty() ? QStringLiteral("regular") : tab;
}

// Any other text is ignored and the earlier choice stays.
void BookmarkService::setLastTab(const QString& tab) {
    if (tab == QLatin1String("regular") || tab == QLatin1String("master")) prefs().setString(QString::fromLatin1(kLastTabKey), tab);
}

void BookmarkService::clear() {
    prefs().remove(QString::fromLatin1(kRecentsKey));
    prefs().remove(QString::fromLatin1(kLastTabKey));
}
