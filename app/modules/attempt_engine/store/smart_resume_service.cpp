/*
 * Keeps one continue card per kind of activity in a single JSON preference. The record methods
 * build an entry and hand it to put, which loads the slots, replaces or adds one and saves them
 * together; patchExtras and clear follow the same load, change and save path. Nothing is cached
 * between calls, so all and latest read the preference again. Writers look a card up by the kind
 * of its slot, while readers get the entry alone.
 */
#include "app/modules/attempt_engine/store/smart_resume_service.h"

#include <algorithm>

#include "app/modules/attempt_engine/store/attempt_log.h"
#include "app/services/storage/preferences.h"

using namespace json_kit;

namespace {
namespace smart_resume_detail {

// Must list each ResumeKind: a kind left out here would still be written under its name but read
// back as note.
constexpr ResumeKind kKinds[] = {ResumeKind::mockExam, ResumeKind::customTest, ResumeKind::video, ResumeKind::note,
                                 ResumeKind::liveClass};

// The match is exact, so "Video" or an empty name gives note.
ResumeKind kindFrom(const QString& name) {
    for (ResumeKind k : kKinds)
        if (SmartResumeService::kindName(k) == name) return k;
    return ResumeKind::note;
}

QString textOrEmpty(const Json& j, const char* key) { return text(j, key).value_or(QString()); }

}  // namespace smart_resume_detail
}  // namespace


// These names serve both as the JSON keys of the slots and as the kind stored in a card, so after
// a rename the cards already stored under the old name would be read as notes.
QString SmartResumeService::kindName(ResumeKind kind) {
    switch (kind) {
    case ResumeKind::mockExam: return QStringLiteral("mockExam");
    case ResumeKind::customTest: return QStringLiteral("customTest");
    case ResumeKind::video: return QStringLiteral("video");
    case ResumeKind::note: return QStringLiteral("note");
    case ResumeKind::liveClass: return QStringLiteral("liveClass");
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return QStringLiteral("note");
}

Json ResumeEntry::toJson() const {
    return Json{{"kind", toStd(SmartResumeService::kindName(kind))},
                {"primaryId", toStd(primaryId)},
                {"title", toStd(title)},
                {"subtitle", toStd(subtitle)},
                {"progress", progress},
                {"updatedAt", toStd(updatedAt.toIso())},
                {"extras", extras}};
}

ResumeEntry ResumeEntry::fromJson(const Json& j) {
    expectObject(j, "ResumeEntry");
    ResumeEntry e;
    const Json& kind = valueAt(j, "kind");
    // A kind that is not text counts as an unknown name and gives note, so it does not cost the
    // card.
    e.kind = smart_resume_detail::kindFrom(kind.is_string() ? toQString(kind.get<std::string>()) : QString());
    e.primaryId = smart_resume_detail::textOrEmpty(j, "primaryId");
    e.title = smart_resume_detail::textOrEmpty(j, "title");
    e.subtitle = smart_resume_detail::textOrEmpty(j, "subtitle");
    e.progress = real(j, "progress").value_or(0);
    const Json& updated = valueAt(j, "updatedAt");
    // A time that is missing, not text or not parsable becomes the moment of loading, which places
    // the card among the newest in all().
    e.updatedAt = (updated.is_string() ? IsoInstant::parse(toQString(updated.get<std::string>())) : std::nullopt)
                      .value_or(IsoInstant::now());
    const Json& extras = valueAt(j, "extras");
    // patchExtras assigns into this value by key, so anything but an object gives way to an empty
    // one.
    e.extras = extras.is_object() ? extras : Json::object();
    return e;
}

SmartResumeService::Cards SmartResumeService::loadAll() const {
    Cards cards;
    const QString stored = preferences_.getString(QString::fromLatin1(kKey)).value_or(QString());
    // An empty text means no cards yet and returns before the parser sees it.
    if (stored.isEmpty()) return cards;
    const Json root = parse(stored.toStdString());
    if (!root.is_object()) {
        qCWarning(lcAttempt).noquote() << "SmartResumeService load failed: the stored value is not a JSON object";
        return cards;
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        try {
            // The key decides the slot (a key that names no kind is the note slot); the card
            // keeps the kind it names itself.
            Slot slot{smart_resume_detail::kindFrom(toQString(it.key())), ResumeEntry::fromJson(it.value())};
            // Two keys can share a slot: "foo" and "note" both map to note, and the one met second
            // overwrites the first in place. This keeps the list at one slot per kind, which the
            // lookups in put and patchExtras rely on.
            const auto same = std::find_if(cards.begin(), cards.end(), [&slot](const Slot& c) { return c.kind == slot.kind; });
            if (same != cards.end()) *same = slot;
            else cards.append(slot);
        } catch (const std::exception&) {
            // An unreadable card is dropped; the next write leaves it out.
        }
    }
    return cards;
}

bool SmartResumeService::saveAll(const Cards& cards) {
    Json root = Json::object();
    // The key comes from the slot, so a card loaded from "video" that calls itself a note goes
    // back under "video".
    for (const Slot& slot : cards) root[toStd(kindName(slot.kind))] = slot.entry.toJson();
    return preferences_.setString(QString::fromLatin1(kKey), QString::fromStdString(root.dump()));
}

// Replaces the whole entry, extras included, so keys added earlier by patchExtras are gone unless
// the new entry brings them.
bool SmartResumeService::put(const ResumeEntry& entry) {
    Cards cards = loadAll();
    const auto same = std::find_if(cards.begin(), cards.end(), [&entry](const Slot& c) { return c.kind == entry.kind; });
    if (same != cards.end()) same->entry = entry;  // a replaced card keeps its place
    else cards.append(Slot{entry.kind, entry});
    return saveAll(cards);
}

bool SmartResumeService::recordMockExam(int currentQuestion, const QString& examId, const QString& title, int totalQuestions,
                                        const QString& primaryId, std::optional<qint64> remainingSeconds) {
    ResumeEntry e;
    e.kind = ResumeKind::mockExam;
    e.primaryId = primaryId;
    e.title = title;
    e.subtitle = QStringLiteral("Q%1 of %2").arg(currentQuestion).arg(totalQuestions);
    // The casts keep the fraction: question 5 of 20 gives 0.25, where integer division would give
    // 0. A total of 0 gives 0 instead of a division by zero.
    e.progress = totalQuestions == 0 ? 0.0 : double(currentQuestion) / double(totalQuestions);
    e.updatedAt = IsoInstant::now();
    e.extras = Json{{"examId", toStd(examId)},
                    {"remainingSeconds", remainingSeconds ? Json(*remainingSeconds) : Json(nullptr)},
                    {"currentQuestion", currentQuestion},
                    {"totalQuestions", totalQuestions}};
    return put(e);
}

// Fills a slot of its own, so a custom test leaves the mock card alone, and patchExtras does not
// reach it.
bool SmartResumeService::recordCustomTest(int currentQuestion, const QString& examId, const QString& title, int totalQuestions,
                                          const QString& primaryId) {
    ResumeEntry e;
    e.kind = ResumeKind::customTest;
    e.primaryId = primaryId;
    e.title = title;
    e.subtitle = QStringLiteral("Q%1 of %2").arg(currentQuestion).arg(totalQuestions);
    e.progress = totalQuestions == 0 ? 0.0 : double(currentQuestion) / double(totalQuestions);
    e.updatedAt = IsoInstant::now();
    e.extras = Json{{"examId", toStd(examId)}, {"currentQuestion", currentQuestion}, {"totalQuestions", totalQuestions}};
    return put(e);
}

bool SmartResumeService::recordVideo(const std::optional<QString>& subjectName, const QString& title,
                                     const std::optional<QString>& topicName, const QString& lectureId) {
    ResumeEntry e;
    e.kind = ResumeKind::video;
    e.primaryId = lectureId;
    e.title = title;
    // A missing name falls through to the next; an empty one is shown as it is.
    e.subtitle = topicName ? *topicName : subjectName ? *subjectName : QStringLiteral("Lecture");
    // Progress is not set here and keeps its default of 0, matching the zero position and duration
    // below.
    e.updatedAt = IsoInstant::now();
    e.extras = Json{{"positionSeconds", 0},
                    {"durationSeconds", 0},
                    {"topicName", topicName ? Json(toStd(*topicName)) : Json(nullptr)},
                    {"subjectName", subjectName ? Json(toStd(*subjectName)) : Json(nullptr)}};
    return put(e);
}

bool SmartResumeService::recordLiveClass(int durationMinutes, const QString& joinUrl, const QString& meetingId,
                                         const QString& startTime, const QString& title) {
    ResumeEntry e;
    e.kind = ResumeKind::liveClass;
    e.primaryId = meetingId;
    // Only an empty title is replaced; one made of spaces is kept.
    e.title = title.isEmpty() ? QStringLiteral("Live class") : title;
    e.subtitle = QStringLiteral("Tap to rejoin Zoom");
    e.updatedAt = IsoInstant::now();
    e.extras = Json{{"joinUrl", toStd(joinUrl)}, {"startTime", toStd(startTime)}, {"durationMinutes", durationMinutes}};
    return put(e);
}

bool SmartResumeService::patchExtras(const Json& extras) {
    Cards cards = loadAll();
    const auto mock = std::find_if(cards.begin(), cards.end(), [](const Slot& c) { return c.kind == ResumeKind::mockExam; });
    if (mock == cards.end()) return true;  // nothing to patch is not a failure
    // The merge is one level deep: a nested object replaces the old value whole, and a null is
    // stored as null rather than removing the key.
    if (extras.is_object())
        for (auto it = extras.begin(); it != extras.end(); ++it) mock->entry.extras[it.key()] = it.value();
    // The time moves even when the patch is empty or no object, so any call that finds a mock card
    // makes it the most recent.
    mock->entry.updatedAt = IsoInstant::now();
    return saveAll(cards);
}

bool SmartResumeService::clear(ResumeKind kind) {
    Cards cards = loadAll();
    // Clearing a kind without a card still writes the rest back, and clearing the last card stores
    // an empty object, which loadAll reads as no cards.
    cards.erase(std::remove_if(cards.begin(), cards.end(), [kind](const Slot& c) { return c.kind == kind; }), cards.end());
    return saveAll(cards);
}

QList<ResumeEntry> SmartResumeService::all() const {
    QList<ResumeEntry> out;
    for (const Slot& slot : loadAll()) out.append(slot.entry);
    // The comparison must stay strict, because the sort needs a card not to come before itself;
    // stability then keeps equal times in stored order.
    std::stable_sort(out.begin(), out.end(),
                     [](const ResumeEntry& a, const ResumeEntry& b) { return a.updatedAt.micros() > b.updatedAt.micros(); });
    return out;
}

// Takes the head of the sorted list, so of two cards with the same time the one stored first wins.
std::optional<ResumeEntry> SmartResumeService::latest() const {
    const QList<ResumeEntry> cards = all();
    if (cards.isEmpty()) return std::nullopt;
    return cards.first();
}
