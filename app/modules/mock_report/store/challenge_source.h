#pragma once
// Where a timed challenge's questions come from, as the mock report's challenge chips ask for it.
#include <QString>

struct ChallengeSource {
    QString kind;      // "mock_wrong", "topic"
    QString title;
    QString sourceId;  // the mock id of "mock_wrong"
    QString topicId;   // the topic of "topic"

    // The wrong answers of a mock: "<title> — Wrong Answers".
    static ChallengeSource mockWrong(const QString& examId, const QString& mockTitle);
    // One MCQ topic: "<name> Challenge".
    static ChallengeSource mcqTopic(const QString& topicId, const QString& topicName);

    bool operator==(const ChallengeSource&) const = default;
};
