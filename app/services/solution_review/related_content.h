#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

// What the server knows around one solved question: notes and lectures on its concept, the
// concepts it builds on, and the similar questions of the bank with the student's record on them.
// The readers throw `json_kit` errors on a value of the wrong kind; the services turn those into
// "nothing to show".

// A moment of a lecture where the question's concept is taught.
struct APP_EXPORT MatchedTimestamp {
    QString time;  // shown as it comes
    QString matchedConcept;
    static MatchedTimestamp fromJson(const Json& json);
};

// "same_concept", "super_concept" or "same_topic" (the default): how the item was found.
// The id and the address are what the notes reader opens it by.
struct APP_EXPORT RelatedNote {
    QString id;  // "_id"
    QString title;
    QString matchTier;
    QString contentUrl;  // "content_url"
    static RelatedNote fromJson(const Json& json);
};

// The id and the address are what the video player opens it by.
struct APP_EXPORT RelatedVideo {
    QString id;  // "_id"
    QString title;
    QList<MatchedTimestamp> matchedTimestamps;
    QString matchTier;
    QString videoUrl;  // "video_url"
    static RelatedVideo fromJson(const Json& json);
};

struct APP_EXPORT RelatedContentResult {
    QList<RelatedNote> notes;
    QList<RelatedVideo> videos;
    bool isEmpty() const { return notes.isEmpty() && videos.isEmpty(); }
    static RelatedContentResult fromJson(const Json& json);
};

// The similar questions: the counts, and the ids of the questions of every tier (tier by tier,
// each id once), which a practice set of them is opened with.
struct APP_EXPORT SimilarMCQsResult {
    int total = 0;
    int attempted = 0;
    int correct = 0;
    QStringList questionIds;
    static SimilarMCQsResult fromJson(const Json& json);
};

// One edge of the concept graph from the question to a concept; "prereq" edges are true
// prerequisites, anything else ("co_occur") a concept met alongside.
struct APP_EXPORT PrerequisiteConcept {
    std::optional<QString> conceptId;
    QString name;
    std::optional<QString> slug;
    QString edgeKind = QStringLiteral("co_occur");
    double weight = 0;
    int supportCount = 0;
    std::optional<QString> topicId;
    std::optional<QString> subtopicId;
    static PrerequisiteConcept fromJson(const Json& json);
};
