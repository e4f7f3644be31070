#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <QCoroTask>
#include <optional>

#include "app/helpers/http/http_message.h"
#include "app/services/annotations/annotation_records.h"

// The client of the server's versioned notes annotations: batched upserts and deletes for one
// notes content, the changes of a content after a version, the user's tagged annotations and
// their count per tag. It also keeps, per content, the highest version this device has seen
// (preference "annv2:lastVer:<content id>"), the cursor of the pulls.
//
// Every request carries the sign-in token as stored; without one nothing is sent and the result
// is none. Requests retry through the API's resilient wrapper, and the limit given to each
// operation bounds the whole call, retries included. None is the only failure signal.
class APP_EXPORT NotesAnnotationsV2Service {
public:
    static constexpr int kChangesPageSize = 500;
    static constexpr int kTagListLimit = 200;
    static constexpr qint64 kWriteTimeoutMs = 20'000;
    static constexpr qint64 kTagListTimeoutMs = 20'000;
    static constexpr qint64 kChangesTimeoutMs = 15'000;
    static constexpr qint64 kHistogramTimeoutMs = 15'000;
    static constexpr const char* kVersionPrefix = "annv2:lastVer:";

    static NotesAnnotationsV2Service& instance();

    // The applied items; an empty content id or list gives an empty list without a request.
    QCoro::Task<std::optional<QList<Json>>> upsertBatch(QList<Json> annotations, QString contentId);
    QCoro::Task<std::optional<QList<Json>>> deleteBatch(QStringList annotationIds, QString contentId);
    // One page (at most 500) of the content's changes after `sinceVersion`.
    QCoro::Task<std::optional<AnnotationChanges>> changesSince(QString contentId, qint64 sinceVersion);
    // The first 200 annotations of a tag ("__any__": every tag), filtered by the search text.
    QCoro::Task<std::optional<TaggedAnnotationsPage>> listByTag(QString search, QString tag);
    QCoro::Task<std::optional<QList<TagCount>>> tagHistogram();

    qint64 getLastSeenVersion(const QString& contentId) const;
    void setLastSeenVersion(const QString& contentId, qint64 version);
    static QString versionPrefsKey(const QString& contentId);

private:
    NotesAnnotationsV2Service() = default;

    // One request as the operations describe it.
    struct Call {
        const char* name;  // for the failure line "[AnnV2] <name> failed: …"
        QByteArray method;
        QUrl url;
        QByteArray body;
        qint64 limitMs;
        const char* listKey;  // "applied" or "items"
        QString replyLog;     // logged with " status=<code>" after every reply; empty: nothing
    };
    // A reply that counted as a success: its object body and the object items of its list.
    struct Success {
        Json body;
        QList<Json> items;
    };
    // Sends with the sign-in token, bounded by the call's limit (retries included). None without
    // a token, on a status other than 200 or a "success" other than true; every error is logged
    // as the call's failure line and gives none.
    static QCoro::Task<std::optional<Success>> exchange(Call call);
    // Throws when a 200 body is not a JSON object.
    static std::optional<Success> successOf(const HttpReply& reply, const char* listKey);
};
