#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <optional>

#include "app/services/cache/account_http.h"
#include "app/services/enrichment/video_ai_lookups.h"
#include "app/services/enrichment/video_enrichment.h"

// The AI enrichment of lecture videos for the player's study sheets and the bookmarks sheet. An
// enrichment is looked up by the video's content id (when it is a server id) and then by its
// content URLs; every enrichment found is kept for the rest of the session under every URL and
// id it was asked by, so the sheets of one video cost one request. Kept per account and dropped
// at sign-out; a lookup that found nothing keeps nothing. Calls never throw.
class APP_EXPORT VideoEnrichmentService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kByIdTimeoutMs = 6'000;
    static constexpr qint64 kByUrlTimeoutMs = 10'000;

    explicit VideoEnrichmentService(AccountHttp http = AccountHttp(), QObject* parent = nullptr);

    // The enrichment of the video known by `contentUrl` (may be empty), its content id and a
    // second URL under which the same video may be known; nothing when none was found or the
    // lookup failed.
    QCoro::Task<std::optional<VideoEnrichment>> byUrl(QString contentUrl, QString contentId = {}, QString fallbackUrl = {});

    // The AI look-ups around a lecture. Nothing is kept: every call asks the server; signed out,
    // refused or failed they complete with an empty list or nothing.
    QCoro::Task<QList<TranscriptHit>> searchTranscript(QString contentUrl, QString query);
    QCoro::Task<std::optional<VideoExplainResult>> explain(QString contentId, QString contentUrl, qint64 currentSeconds);
    QCoro::Task<std::optional<StudySessionToday>> studySessionToday();
    QCoro::Task<QList<CrossVideoConceptHit>> findVideosForConcept(QString conceptName);
    QCoro::Task<std::optional<FacultyTeachingPattern>> facultyPattern(QString faculty);
    QCoro::Task<QList<PrerequisiteMatch>> matchPrerequisites(QStringList prereqs);

    void clearAll() { cache_.clear(); }
    int cachedKeyCount() const;
    const AccountHttp& http() const { return http_; }

private:
    using Cache = QHash<QString, VideoEnrichment>;
    // Looks the id up by its server route; nothing when that route has no readable enrichment.
    QCoro::Task<std::optional<VideoEnrichment>> byContentId(QString contentId);
    // One URL's lookup: the enrichment, nothing for "not found"; throws on a failure that ends
    // the whole call.
    QCoro::Task<std::optional<VideoEnrichment>> byOneUrl(QString url);
    // The object of a 200 reply; nothing when signed out or on another status; throws on a
    // time-out or a body that is not a JSON object.
    QCoro::Task<std::optional<Json>> lookup(PlatformRequest request) const;
    void store(const QString& account, const VideoEnrichment& found, const QStringList& urls, const QString& contentId);

    AccountHttp http_;
    QHash<QString, Cache> cache_;  // account tag → key ("<url>" or "id::<content id>") → enrichment
};
