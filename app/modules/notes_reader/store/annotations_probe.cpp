/*
 * Collects annotation rows in a fixed order of sources and returns them with their counts. Change
 * records are fetched first and kept aside; then one payload is settled on, each later source
 * being asked only while the payload is still blank. The payload is turned into rows and counted,
 * any PDF inside it adds embedded rows, and the change rows are merged in last. A failed fetch is
 * logged and the run goes on, but a failed read of the local copy ends it with an empty result.
 */
#include "app/modules/notes_reader/store/annotations_probe.h"

#include <QLoggingCategory>

#include "app/api_service/api_service.h"
#include "app/modules/notes_reader/store/notes_annotation_payload.h"
#include "app/modules/notes_reader/store/pdf_embedded_annotations.h"
#include "app/services/annotations/notes_annotations_v2_service.h"
#include "app/services/storage/db_helper.h"

Q_LOGGING_CATEGORY(lcAnnotationsProbe, "pelskora.notes_reader.annotations")

AnnotationsProbe::Sources AnnotationsProbe::Sources::production() {
    Sources s;
    s.changes = [](QString id) { return NotesAnnotationsV2Service::instance().changesSince(std::move(id), 0); };
    // The lambda captures nothing, so the coroutine does not depend on the lambda object staying
    // alive. The ApiService lives in the coroutine's frame and so lasts until the awaited request
    // has finished.
    s.serverPayload = [](QString id) -> QCoro::Task<std::optional<Json>> {
        const ApiService api;
        auto get = api.getAnnotationByContentId(std::move(id));
        co_return co_await std::move(get);
    };
    s.localCopy = [](QString id) { return DbHelper().getAnnotationJson(id); };
    return s;
}

QCoro::Task<AnnotationsProbe::Result> AnnotationsProbe::run(QString titleId, HeldPayload heldPayload, Sources sources) {
    // Calling an empty std::function would throw, so a missing HeldPayload is answered as no
    // payload. The reference stays valid across the awaits because the parameter is kept in the
    // coroutine's frame.
    const auto held = [&heldPayload] { return heldPayload ? heldPayload() : std::nullopt; };
    qCInfo(lcAnnotationsProbe).noquote() << "[Annotations] _probe started. titleId=" + titleId
                                         << held().value_or(QString()).size();
    Result result;
    QList<AnnotationListItem> changeItems;
    std::optional<QString> payload;
    // An empty title id or an unset source skips the fetch, which lets a caller supply only some
    // of the sources.
    if (!titleId.isEmpty() && sources.changes) {
        // A failed record fetch leaves the older payload to answer alone.
        std::optional<AnnotationChanges> changes;
        // Tells a failed fetch apart from an empty answer: both leave changes unset, but only the
        // empty answer may be logged as "returned no records".
        bool failed = false;
        try {
            auto ask = sources.changes(titleId);
            changes = co_await std::move(ask);
        } catch (const std::exception& e) {
            failed = true;
            qCWarning(lcAnnotationsProbe).noquote() << QStringLiteral("[Annotations] v2 fetch failed: ") + QString::fromUtf8(e.what()) +
                                                           QStringLiteral(" — falling back to v1.");
        }
        if (failed) {
        } else if (changes && !changes->items.isEmpty()) {
            // The list can still come out empty when each record is marked deleted; the run then
            // depends on the payload alone.
            changeItems = annotation_list_items::fromChanges(changes->items);
            qCInfo(lcAnnotationsProbe).noquote() << QStringLiteral("[Annotations] v2 fetch: %1 record(s), %2 non-deleted item(s)")
                                                        .arg(changes->items.size())
                                                        .arg(changeItems.size());
        } else {
            qCInfo(lcAnnotationsProbe).noquote() << "[Annotations] v2 fetch returned no records";
        }
    }
    if (!titleId.isEmpty() && sources.serverPayload) {
        std::optional<Json> server;
        // Same split as above, so a failure is not also logged as a null answer.
        bool failed = false;
        try {
            auto ask = sources.serverPayload(titleId);
            server = co_await std::move(ask);
        } catch (const std::exception& e) {
            failed = true;
            qCWarning(lcAnnotationsProbe).noquote() << QStringLiteral("[Annotations] v1 server fetch failed: ") + QString::fromUtf8(e.what());
        }
        if (failed) {
        } else if (server) {
            // Kept as text because the held payload and the local copy are text too, so one path
            // below decodes whichever source won.
            payload = QString::fromStdString(server->dump());
            QStringList keys;
            if (server->is_object())
                for (auto it = server->begin(); it != server->end(); ++it) keys << QString::fromStdString(it.key());
            qCInfo(lcAnnotationsProbe).noquote() << QStringLiteral("[Annotations] v1 server returned annotation (length=") +
                                                        QString::number(payload->size()) + QStringLiteral(", keys=") + keys.join(QStringLiteral(", ")) +
                                                        QStringLiteral(")");
        } else {
            qCInfo(lcAnnotationsProbe).noquote() << "[Annotations] v1 server returned null";
        }
    }
    const std::optional<QString> annotationData = held();
    // The held payload is used only when the server's is blank; a server payload with content wins
    // even if the two differ.
    if (notes_annotation_payload::isBlank(payload) && !notes_annotation_payload::isBlank(annotationData)) {
        payload = annotationData;
        qCInfo(lcAnnotationsProbe).noquote() << "[Annotations] using route arg as fallback. length=" << payload->size();
    }
    // Reached only when neither the server nor the reader supplied a payload.
    if (notes_annotation_payload::isBlank(payload) && sources.localCopy) {
        // The database repairs a missing column by itself; any other failure of it leaves the
        // panel with its empty text rather than rows gathered from a half-read copy.
        try {
            payload = sources.localCopy(titleId);
        } catch (const std::exception& e) {
            qCWarning(lcAnnotationsProbe).noquote() << QStringLiteral("[Annotations] _probe error: ") + QString::fromUtf8(e.what()) +
                                                           QStringLiteral("\n  in AnnotationsProbe::run, reading the local copy");
            // A fresh Result, so change rows already gathered are dropped as well and anyData
            // stays false.
            co_return Result{};
        }
        qCInfo(lcAnnotationsProbe).noquote() << "[Annotations] fell back to local DB. length=" << payload.value_or(QString()).size();
    }
    // Change rows alone are enough to go on; only when both are missing does the run end here.
    if (notes_annotation_payload::isBlank(payload) && changeItems.isEmpty()) {
        qCInfo(lcAnnotationsProbe).noquote() << "[Annotations] no annotation data anywhere — rendering empty state.";
        co_return result;
    }
    // Says that some source had data, not that there are rows: a payload whose elements have no
    // known family still sets it, while hasAnnotations() can be false.
    result.anyData = true;
    if (!notes_annotation_payload::isBlank(payload)) {
        // A payload that cannot be counted leaves the rows as they were.
        try {
            result.items = annotation_list_items::fromPayload(notes_annotation_payload::extractAnnotations(*payload), result.counts);
        } catch (const std::exception& e) {
            qCWarning(lcAnnotationsProbe).noquote() << QStringLiteral("[Annotations] _countAnnotations error: ") + QString::fromUtf8(e.what()) +
                                                           QStringLiteral("\n  in AnnotationsProbe::run, counting the payload");
        }
        // A legacy payload has no elements to count, yet its file shows what was marked on it.
        const Json decoded = Json::parse(payload->toStdString(), nullptr, false);
        // The parse runs with exceptions off, so text that is not JSON arrives here as a discarded
        // value instead of ending the run with a throw.
        if (const auto pdf = notes_annotation_payload::rawPdfOf(decoded)) {
            result.embedded = pdf_embedded_annotations::read(*pdf);
            // These rows are counted here because they go into embedded and not into items.
            // as_const keeps the loop from detaching the list.
            for (const AnnotationListItem& item : std::as_const(result.embedded)) result.counts.add(item.family);
            qCInfo(lcAnnotationsProbe).noquote() << QStringLiteral("[Annotations] legacy PDF holds %1 embedded annotation(s)").arg(result.embedded.size());
        }
    }
    // Has to follow the payload step, whose rows supply the keys to compare with. With two payload
    // highlights and three change highlights, one of which shares a key, the count goes from 2 to
    // 4, not 5.
    if (!changeItems.isEmpty()) result.items = annotation_list_items::merge(result.items, changeItems, result.counts);
    qCInfo(lcAnnotationsProbe).noquote() << QStringLiteral("[Annotations] counts after merge: highlights=%1 notes=%2 drawings=%3 items=%4")
                                                .arg(result.counts.highlights)
                                                .arg(result.counts.notes)
                                                .arg(result.counts.drawings)
                                                .arg(result.items.size());
    co_return result;
}
