/*
 * Plain value structs for the enrichment of one video, each built by its static fromJson.
 * VideoEnrichment owns the whole tree by value, so a copy stands on its own. The member defaults
 * equal what the readers give for absent keys. Some readers fill their struct by member position,
 * so reordering members also changes what is stored where.
 */
#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <QStringList>

#include "app/models/json_kit.h"

// The server's AI enrichment of one lecture video, as the player's study sheets and the
// bookmarks sheet show it. Every reader throws ModelReadError on a record it cannot read.

struct APP_EXPORT VideoKeyMoment {
    QString timestamp;
    // Read from its own key and not worked out from timestamp, so the two can disagree.
    qint64 seconds = 0;
    QString title;
    QString whyImportant;
    static VideoKeyMoment fromJson(const Json& json);
};

struct APP_EXPORT VideoChapterSummary {
    QString chapterTitle;
    QString timestamp;
    qint64 seconds = 0;
    QString summary;
    QStringList keyFacts;
    QString examRelevance;
    static VideoChapterSummary fromJson(const Json& json);
};

// Filled by position in fromJson: the text first, then the flag.
struct APP_EXPORT VideoQuizOption {
    QString text;
    bool isCorrect = false;
    static VideoQuizOption fromJson(const Json& json);
};

struct APP_EXPORT VideoQuiz {
    QString question;
    QList<VideoQuizOption> options;
    QString explanation;
    QString sourceTimestamp;
    // Also 0 when the reply names no time, which cannot be told apart from the very start of the
    // lecture.
    qint64 sourceSeconds = 0;
    QString difficulty;
    static VideoQuiz fromJson(const Json& json);
};

struct APP_EXPORT VideoConcept {
    QString conceptName;
    QString timestamp;
    qint64 seconds = 0;
    // Stays 0 when the reply gives no end, so it can be smaller than seconds.
    qint64 endSeconds = 0;
    QString oneLiner;
    QString relatedTextbook;
    static VideoConcept fromJson(const Json& json);
};

struct APP_EXPORT VideoSpeedSuggestion {
    qint64 startSeconds = 0;
    qint64 endSeconds = 0;
    double speed = 1.0;
    QString reason;
    static VideoSpeedSuggestion fromJson(const Json& json);
};

struct APP_EXPORT VideoAutoNote {
    QString text;
    QString timestamp;
    qint64 seconds = 0;
    QString importance;
    static VideoAutoNote fromJson(const Json& json);
};

struct APP_EXPORT VideoLectureVsTextbook {
    QStringList uniqueToLecture;
    QStringList standardContent;
    QStringList missingFromLecture;
    static VideoLectureVsTextbook fromJson(const Json& json);
};

struct APP_EXPORT VideoDifficulty {
    // A 3 does not prove that the server sent a score; it is also the value for a missing or
    // unreadable one.
    qint64 conceptDensity = 3;
    qint64 pacing = 3;
    QStringList assumedPrerequisites;
    QString label;
    static VideoDifficulty fromJson(const Json& json);
};

struct APP_EXPORT VideoEnrichment {
    // Kept in the server's wording; fromJson does not act on it.
    QString status;
    QString videoSummary;
    QList<VideoKeyMoment> keyMoments;
    QList<VideoChapterSummary> chapterSummaries;
    QList<VideoQuiz> quizQuestions;
    QList<VideoConcept> conceptTimeline;
    QList<VideoSpeedSuggestion> speedSuggestions;
    QList<VideoAutoNote> autoNotes;
    VideoLectureVsTextbook lectureVsTextbook;
    VideoDifficulty difficulty;
    static VideoEnrichment fromJson(const Json& json);
};
