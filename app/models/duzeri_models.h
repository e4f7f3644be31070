#pragma once
#include "app/core/app_export.h"
// The AI tutor's records: chat threads, messages (with the copy that grows while a reply
// streams in), the daily quota, drafted flashcards, quick prompts and the tutor's memory of the
// student. The readers are lenient: a value of an unexpected kind is converted or falls back to
// the member's default; only the few shapes named at each reader fail with ModelReadError.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

// One chat thread. The id comes from "_id", else "id".
struct APP_EXPORT DuzeriChat {
    QString id;
    QString userId;
    QString title = QStringLiteral("New chat");
    QString contextKind = QStringLiteral("general");
    std::optional<QString> contextQuestionId;
    std::optional<QString> contextTopicName;
    std::optional<QString> contextSubtopicName;
    qint64 totalMessages = 0;
    std::optional<QDateTime> lastActivityAt;
    bool pinned = false;
    bool archived = false;
    std::optional<QDateTime> createdAt;

    static DuzeriChat fromJson(const Json& json);
};

// One message of a chat. Fails to read only when "actions" is neither a list nor null.
struct APP_EXPORT DuzeriMessage {
    QString id;
    QString chatId;
    QString userId;
    QString role = QStringLiteral("assistant");
    QString content;
    QStringList images;
    std::optional<QString> attachedQuestionId;
    std::optional<QString> model;
    qint64 inputTokens = 0;
    qint64 outputTokens = 0;
    std::optional<QString> finishReason;
    std::optional<QString> error;
    qint64 latencyMs = 0;
    std::optional<qint64> userRating;
    bool savedSnippet = false;
    std::optional<QString> snippetNote;
    std::optional<QDateTime> snippetSavedAt;
    QStringList suggestedFollowups;
    std::optional<QString> mermaidSource;
    qint64 generatedFlashcardsCount = 0;
    std::optional<QDateTime> createdAt;
    QList<Json> actions;

    static DuzeriMessage fromJson(const Json& json);
    // A new message whose content has the fragment appended directly; everything else, the id
    // included, is the same (the lists are shared, not copied). This message is not changed.
    DuzeriMessage withAppendedText(const QString& fragment) const;
};

// The daily message quota.
struct APP_EXPORT DuzeriUsage {
    qint64 used = 0;
    qint64 cap = 100;
    qint64 remaining = 0;

    static DuzeriUsage fromJson(const Json& json);
    // Before the first load, and when the quota cannot be read: 0 used of 100, 100 left.
    static DuzeriUsage empty();
};

// A flashcard drafted from a reply.
struct APP_EXPORT DuzeriFlashcard {
    QString question;
    QString answer;
    QString difficulty = QStringLiteral("medium");

    static DuzeriFlashcard fromJson(const Json& json);
};

// The quick prompts: the student's own and the server's suggestions. The reply's "modes" list is
// not kept, but it must be a list of objects (or null) for the read to succeed.
struct APP_EXPORT DuzeriQuickPrompts {
    QStringList personal;
    QStringList suggested;

    static DuzeriQuickPrompts fromJson(const Json& json);
};

// A topic the student keeps getting wrong.
struct APP_EXPORT DuzeriWeakTopic {
    QString topic;
    QString subtopic;
    qint64 mistakeCount = 1;

    static DuzeriWeakTopic fromJson(const Json& json);
};

// How the tutor answers. The only tutor record with a writer (the memory update body).
struct APP_EXPORT DuzeriPreferences {
    QString tone = QStringLiteral("detailed");
    bool showReferenceSection = true;
    bool showPearls = true;
    bool showExaminerView = true;

    static DuzeriPreferences fromJson(const Json& json);
    // "detailed" and every section shown: what an empty object reads as.
    static DuzeriPreferences defaults();
    Json toJson() const;
};

// What the tutor remembers about the student. Fails to read when an element of "weak_topics" is not
// an object, or "preferences" is neither an object nor null.
struct APP_EXPORT DuzeriMemory {
    QList<DuzeriWeakTopic> weakTopics;
    DuzeriPreferences preferences;
    QString notes;
    qint64 totalChats = 0;
    qint64 totalDebriefs = 0;
    qint64 totalFlashcardsGenerated = 0;

    static DuzeriMemory fromJson(const Json& json);
    // No weak topics, default preferences, empty notes and zero totals.
    static DuzeriMemory empty();
};
