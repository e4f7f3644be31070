#pragma once
// Where a timed challenge's questions come from: made by the feature that offers the challenge and
// passed unchanged to the setup sheet and the start request.
#include <QString>
#include <QVariantMap>
#include <optional>

struct ChallengeSource {
    QString kind;                     // sent as "source_type"
    QString title;                    // the setup sheet's subtitle
    std::optional<QString> sourceId;  // sent as "source_id" when given (also when empty)
    std::optional<QString> topicId;   // sent as "topic_id" when given

    // The wrong answers of a mock: "<name> — Wrong Answers".
    static ChallengeSource mockWrong(const QString& mockId, const QString& mockName);
    // A custom module: "<name> Challenge".
    static ChallengeSource customModule(const QString& moduleId, const QString& moduleName);
    // One MCQ topic: "<name> Challenge", no source id.
    static ChallengeSource mcqTopic(const QString& topicId, const QString& topicName);
    // A fixed source ("mcq_bank", "error_book", …) with its fixed title.
    static ChallengeSource fixed(const QString& kind);

    // The route arguments other screens push "challengeLauncher" with: "kind", "title", and
    // "id" (or "source_id") and "topic_id" when given. A kind without a title takes the fixed
    // title of its kind.
    static ChallengeSource fromArguments(const QVariantMap& args);
    QVariantMap toArguments() const;

    bool operator==(const ChallengeSource&) const = default;
};
