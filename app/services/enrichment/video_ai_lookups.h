#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

// What the video player's AI sheets and the study session screen read from the lecture AI
// look-ups; read with the lenient number rules of the enrichment (texts of the wrong type throw
// json_kit::ModelReadError).

struct APP_EXPORT TranscriptHit {
    qint64 seconds = 0;
    QString timestamp;
    QString snippet;
    QString chapterTitle;
    static TranscriptHit fromJson(const Json& json);
};

struct APP_EXPORT VideoExplainResult {
    QString windowLabel;
    QString explanation;
    QString mnemonic;
    QStringList bullets;
    static VideoExplainResult fromJson(const Json& json);
};

struct APP_EXPORT StudySessionItem {
    QString contentId;
    QString title;
    QString contentUrl;
    QString hlsUrl;
    QString thumbnail;
    QString topicId;
    qint64 durationSeconds = 0;
    qint64 resumeSeconds = 0;
    QString reason;
    static StudySessionItem fromJson(const Json& json);
};

struct APP_EXPORT StudySessionToday {
    QList<StudySessionItem> items;
    qint64 totalSeconds = 0;
    static StudySessionToday fromJson(const Json& json);
};

struct APP_EXPORT CrossVideoConceptHit {
    QString contentId;
    QString contentUrl;
    QString hlsUrl;
    QString title;
    QString topicId;
    QString topicName;
    QString thumbnail;
    qint64 seconds = 0;  // where the lecture teaches the concept; the player starts there
    QString timestamp;
    QString oneLiner;
    static CrossVideoConceptHit fromJson(const Json& json);
};

struct APP_EXPORT FacultyTeachingPattern {
    qint64 videoCount = 0;
    double avgWordsPerMinute = 0.0;
    qint64 avgConceptsPerVideo = 0;
    QStringList topConcepts;
    QStringList signatureMnemonics;
    QString teachingStyle;
    static FacultyTeachingPattern fromJson(const Json& json);
};

struct APP_EXPORT PrerequisiteMatch {
    QString query;
    std::optional<QString> contentId;
    std::optional<QString> title;
    std::optional<QString> topicId;
    std::optional<QString> topicName;
    std::optional<QString> contentUrl;
    std::optional<QString> hlsUrl;
    std::optional<QString> thumbnail;
    bool matched() const { return contentId && !contentId->isEmpty(); }
    static PrerequisiteMatch fromJson(const Json& json);
};
