// What the device-side storage services talk to: where a student stopped in a lecture (on any
// device) and the versioned notes annotations (upserts, deletes, a changes feed paged by
// version, tag listings and a tag histogram).
#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <map>

#include "sandbox/src/auth.h"
#include "sandbox/src/clock.h"
#include "sandbox/src/lecture_watch_book.h"
#include "sandbox/src/media_catalogue.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/record_shape.h"

using namespace sandbox;

namespace {

// A text field of a stored or sent object; anything that is not text reads as `fallback` (the
// client decides what it sends, and a wrong type must not take the server down).
std::string syncFieldText(const Json& object, const char* key, const std::string& fallback = std::string()) {
    if (!object.is_object()) return fallback;
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool isLive(const Json& record) {
    const auto it = record.find("deleted_at");
    return it == record.end() || it->is_null();
}

qint64 versionOf(const Json& record) {
    const auto it = record.find("version");
    return it != record.end() && it->is_number_integer() ? it->get<qint64>() : 0;
}

// Where a student stands in a lecture, as the watch book (the catalogue's rows and counts read
// the same book) holds it.
Json watchPosition(const LectureWatchBook::Entry& e) {
    return Json{{"position_seconds", e.positionSeconds}, {"duration_seconds", e.durationSeconds}, {"completed", e.completed},
                {"last_watched_at", e.reportedAtMs > 0 ? Json(QDateTime::fromMSecsSinceEpoch(e.reportedAtMs, Qt::UTC)
                                                                  .toString(Qt::ISODateWithMs).toStdString())
                                                       : Json(nullptr)}};
}

// Annotations per user: one version counter per user, every record keyed by its id.
struct AnnotationBook {
    struct UserNotes {
        qint64 version = 0;
        std::map<std::string, Json> byId;  // "content_id\nannotation_id" -> record
        bool seeded = false;
    };
    QHash<QString, UserNotes> byUser;

    // The user's annotations; a seeded account's first read finds the highlights it left on
    // another device, an account registered here has none.
    UserNotes& of(const QString& userId, bool seededAccount) {
        UserNotes& notes = byUser[userId];
        if (!notes.seeded) {
            notes.seeded = true;
            if (seededAccount) seed(notes);
        }
        return notes;
    }

    static std::string key(const std::string& contentId, const std::string& annotationId) { return contentId + "\n" + annotationId; }

    // The annotation is kept as sent, its text fields checked for their type.
    static Json upsert(UserNotes& notes, const std::string& contentId, const std::string& id, const BodyReader& in) {
        Json& record = notes.byId[key(contentId, id)];
        const bool fresh = record.is_null();
        const std::string now = utcNowString();
        static const RecordShape shape{{"type", RecordShape::Kind::text},          {"type_simple", RecordShape::Kind::text},
                                       {"color", RecordShape::Kind::text},         {"tag", RecordShape::Kind::text},
                                       {"selected_text", RecordShape::Kind::text}, {"content_title", RecordShape::Kind::text}};
        Json next = shape.keep(in);
        next["annotation_id"] = id;
        next["content_id"] = contentId;
        if (syncFieldText(next, "type_simple").empty()) next["type_simple"] = syncFieldText(next, "type", "highlight");
        next["version"] = ++notes.version;
        next["created_at"] = fresh || !record.contains("created_at") ? Json(now) : record["created_at"];
        next["updated_at"] = now;
        next["deleted_at"] = nullptr;
        record = next;
        return Json{{"annotation_id", id}, {"version", notes.version}};
    }

    static std::optional<Json> remove(UserNotes& notes, const std::string& contentId, const std::string& id) {
        auto it = notes.byId.find(key(contentId, id));
        if (it == notes.byId.end()) return std::nullopt;
        it->second["version"] = ++notes.version;
        it->second["deleted_at"] = utcNowString();
        it->second["updated_at"] = utcNowString();
        return Json{{"annotation_id", id}, {"version", notes.version}};
    }

    // The demo student's highlights of the cardiology notes, each over its line of the PDF, made
    // in the note a student finds first under Cardiology (Acute coronary syndromes: core concepts),
    // so that note's side panel and My Highlights list the same marks. Each is drawn in a light
    // tint of its tag's colour (amber for high-yield, purple for revise later), so the mark on the
    // page and its tag in the list say the same thing.
    static void seed(UserNotes& notes) {
        const struct {
            const char* id;
            int page;
            const char* color;
            const char* text;
            const char* tag;
        } rows[] = {
            {"seed-ann-1", 1, "#FFE066", "Troponin rises 3-4 h after onset and stays up for 10-14 days.", "high-yield"},
            {"seed-ann-2", 1, "#D6BCFA", "Door-to-balloon time under 90 minutes.", "revise"},
            {"seed-ann-3", 2, "#FFE066", "NYHA class IV: symptoms at rest.", "high-yield"},
        };
        const MediaGenerator::Document notesPdf = cardiologyNotes();
        for (const auto& row : rows) {
            // Pages count from 1. left, top, width, height in PDF points.
            const QRectF box = MediaGenerator::lineBox(notesPdf, row.page - 1, QString::fromUtf8(row.text));
            const Json annotation{{"annotation_id", row.id}, {"type", "highlight"}, {"type_simple", "highlight"}, {"page_index", row.page},
                                  {"bbox", Json::array({box.left(), box.top(), box.width(), box.height()})},
                                  {"color", row.color}, {"selected_text", row.text}, {"tag", row.tag},
                                  {"content_title", "Acute coronary syndromes: core concepts"}};
            upsert(notes, "lnote-card-acs-core", row.id, BodyReader(annotation, QString()));
        }
    }

    static MediaGenerator::Document cardiologyNotes() {
        for (const auto& document : MediaCatalogue::documents())
            if (document.name == QLatin1String("pdf/cardiology-notes.pdf")) return document;
        return {};
    }
};

std::optional<qint64> intQuery(const Request& q, const char* name, qint64 fallback) {
    const QString text = q.queryValue(QString::fromLatin1(name));
    if (text.isEmpty()) return fallback;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok && value >= 0 ? std::optional<qint64>(value) : std::nullopt;
}

}  // namespace

SANDBOX_ROUTES(storage_sync) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    auto annotations = std::make_shared<AnnotationBook>();
    s->onReset([annotations] { annotations->byUser.clear(); });

    // ---- watch positions -------------------------------------------------------------------------
    router.add("GET", "/api/video/:id/position", [s](const Request& q, Response& r) {
        const auto user = signedInUser(*s, q, r);
        if (!user) return;
        Json out = watchPosition(LectureWatchBook::of(*s).entry(*user, q.params.value(QStringLiteral("id"))));
        out["success"] = true;
        reply::json(r, out);
    });
    router.add("POST", "/api/video/progress", [s](const Request& q, Response& r) {
        const auto user = signedInUser(*s, q, r);
        if (!user) return;
        const BodyReader& body = q.body;
        const QString contentId = body.text("content_id");
        if (contentId.isEmpty()) return reply::fail(r, Status::BadRequest, QStringLiteral("content_id is required"));
        // Whole seconds of a lecture of a day at most.
        const std::optional<double> position = body.optionalNumber("position_seconds", 0, 86400);
        const std::optional<double> duration = body.optionalNumber("duration_seconds", 0, 86400);
        const std::optional<bool> completed = body.optionalFlag("completed");
        const auto whole = [](const std::optional<double>& v) { return v ? std::optional<qint64>(qint64(*v)) : std::nullopt; };
        // The catalogue's counts and the resume point follow what the player reports.
        LectureWatchBook& book = LectureWatchBook::of(*s);
        const qint64 watched = book.recordProgress(*user, contentId, whole(position), whole(duration), completed);
        s->studyTime().record(*user, StudyTime::Kind::video, watched);
        reply::json(r, Json{{"success", true}, {"data", watchPosition(book.entry(*user, contentId))}});
    });

    // ---- notes annotations -----------------------------------------------------------------------
    router.add("POST", "/api/notes-annotations-v2/upsert", [s, annotations](const Request& q, Response& r) {
        const auto user = signedInUser(*s, q, r);
        if (!user) return;
        const BodyReader& body = q.body;
        const std::string contentId = body.text("contentId").toStdString();
        if (contentId.empty() || !body.value("annotations").is_array())
            return reply::fail(r, Status::BadRequest, QStringLiteral("contentId and annotations are required"));
        const std::vector<BodyReader> items = body.objects("annotations");
        if (items.size() > 500) return reply::fail(r, Status::PayloadTooLarge, QStringLiteral("at most 500 annotations per call"));
        auto& notes = annotations->of(*user, s->accounts().isSeeded(*user));
        Json applied = Json::array();
        for (const BodyReader& item : items) {
            // An annotation without an id has nothing to be kept under.
            const std::string id = item.text("annotation_id", item.text("id")).toStdString();
            if (!id.empty()) applied.push_back(AnnotationBook::upsert(notes, contentId, id, item));
        }
        reply::json(r, Json{{"success", true}, {"applied", applied}});
    });
    router.add("POST", "/api/notes-annotations-v2/delete", [s, annotations](const Request& q, Response& r) {
        const auto user = signedInUser(*s, q, r);
        if (!user) return;
        const BodyReader& body = q.body;
        const std::string contentId = body.text("contentId").toStdString();
        if (contentId.empty() || !body.value("annotationIds").is_array())
            return reply::fail(r, Status::BadRequest, QStringLiteral("contentId and annotationIds are required"));
        auto& notes = annotations->of(*user, s->accounts().isSeeded(*user));
        Json applied = Json::array();
        for (const QString& id : body.texts("annotationIds"))
            if (auto done = AnnotationBook::remove(notes, contentId, id.toStdString())) applied.push_back(*done);
        reply::json(r, Json{{"success", true}, {"applied", applied}});
    });
    router.add("GET", "/api/notes-annotations-v2/changes", [s, annotations](const Request& q, Response& r) {
        const auto user = signedInUser(*s, q, r);
        if (!user) return;
        const std::string contentId = q.queryValue(QStringLiteral("contentId")).toStdString();
        const auto since = intQuery(q, "sinceVersion", 0);
        const auto limit = intQuery(q, "limit", 500);
        if (contentId.empty() || !since || !limit || *limit < 1)
            return reply::fail(r, Status::BadRequest, QStringLiteral("contentId, sinceVersion and limit must be valid"));
        std::vector<const Json*> changed;
        for (const auto& [k, record] : annotations->of(*user, s->accounts().isSeeded(*user)).byId)
            if (syncFieldText(record, "content_id") == contentId && versionOf(record) > *since)
                changed.push_back(&record);
        std::sort(changed.begin(), changed.end(),
                  [](const Json* a, const Json* b) { return versionOf(*a) < versionOf(*b); });
        Json items = Json::array();
        qint64 maxVersion = *since;
        for (const Json* record : changed) {
            if (qint64(items.size()) >= qMin<qint64>(*limit, 500)) break;
            items.push_back(*record);
            maxVersion = versionOf(*record);
        }
        reply::json(r, Json{{"success", true}, {"items", items}, {"maxVersion", maxVersion}});
    });
    router.add("GET", "/api/notes-annotations-v2/by-tag", [s, annotations](const Request& q, Response& r) {
        const auto user = signedInUser(*s, q, r);
        if (!user) return;
        const QString tag = q.queryValue(QStringLiteral("tag"));
        const QString search = q.queryValue(QStringLiteral("q")).trimmed();
        const qint64 limit = qMin<qint64>(intQuery(q, "limit", 200).value_or(200), 200);
        const qint64 skip = intQuery(q, "skip", 0).value_or(0);
        Json matches = Json::array();
        for (const auto& [k, record] : annotations->of(*user, s->accounts().isSeeded(*user)).byId) {
            if (!isLive(record)) continue;
            const QString recordTag = QString::fromStdString(syncFieldText(record, "tag"));
            // No tag (the "All" chip) and "__any__" (a search over all) both list every tagged mark.
            if (recordTag.isEmpty() || (!tag.isEmpty() && tag != QLatin1String("__any__") && recordTag != tag)) continue;
            const QString text = QString::fromStdString(syncFieldText(record, "selected_text"));
            if (!search.isEmpty() && !text.contains(search, Qt::CaseInsensitive)) continue;
            matches.push_back(Json{{"annotation_id", syncFieldText(record, "annotation_id")},
                                   {"content_id", syncFieldText(record, "content_id")},
                                   {"content_title", syncFieldText(record, "content_title")},
                                   {"page_index", record.value("page_index", Json(0))},
                                   {"tag", recordTag.toStdString()},
                                   {"type_simple", syncFieldText(record, "type_simple", "other")},
                                   {"color", syncFieldText(record, "color")},
                                   {"selected_text", text.toStdString()},
                                   {"updated_at", record.value("updated_at", Json(nullptr))},
                                   {"bbox", record.value("bbox", Json::array())}});
        }
        Json page = Json::array();
        for (qint64 i = skip; i < qint64(matches.size()) && qint64(page.size()) < limit; ++i) page.push_back(matches[size_t(i)]);
        reply::json(r, Json{{"success", true}, {"items", page}, {"total", matches.size()}});
    });
    router.add("GET", "/api/notes-annotations-v2/tag-histogram", [s, annotations](const Request& q, Response& r) {
        const auto user = signedInUser(*s, q, r);
        if (!user) return;
        std::map<std::string, qint64> counts;
        for (const auto& [k, record] : annotations->of(*user, s->accounts().isSeeded(*user)).byId) {
            const std::string tag = syncFieldText(record, "tag");
            if (!tag.empty() && isLive(record)) ++counts[tag];
        }
        Json items = Json::array();
        for (const auto& [tag, count] : counts) items.push_back(Json{{"tag", tag}, {"count", count}});
        reply::json(r, Json{{"success", true}, {"items", items}});
    });
}
