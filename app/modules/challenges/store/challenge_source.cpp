/*
 * Builds the description of where a challenge's questions come from, out of an id and a name, a
 * fixed kind, or a route's argument map. fromArguments starts from what fixed returns and lays the
 * map's own entries over it. toArguments writes a map that fromArguments reads back to an equal
 * value, provided neither kind nor title is empty.
 */
#include "app/modules/challenges/store/challenge_source.h"

ChallengeSource ChallengeSource::mockWrong(const QString& mockId, const QString& mockName) {
    return {QStringLiteral("mock_wrong"), mockName + QStringLiteral(" — Wrong Answers"), mockId, std::nullopt};
}

ChallengeSource ChallengeSource::customModule(const QString& moduleId, const QString& moduleName) {
    return {QStringLiteral("custom_module"), moduleName + QStringLiteral(" Challenge"), moduleId, std::nullopt};
}

ChallengeSource ChallengeSource::mcqTopic(const QString& topicId, const QString& topicName) {
    return {QStringLiteral("topic"), topicName + QStringLiteral(" Challenge"), std::nullopt, topicId};
}

ChallengeSource ChallengeSource::fixed(const QString& kind) {
    static const QList<QPair<QString, QString>> titles{
        {QStringLiteral("vozaza"), QStringLiteral("Vozaza Speed Round")},
        {QStringLiteral("mcq_bank"), QStringLiteral("MCQ Bank Challenge")},
        {QStringLiteral("error_book"), QStringLiteral("Error Book Challenge")},
        {QStringLiteral("bookmarks"), QStringLiteral("Bookmarks Challenge")},
        {QStringLiteral("ai_recommended"), QStringLiteral("AI Recommended")},
        {QStringLiteral("daily_challenge"), QStringLiteral("Daily Challenge")},
    };
    for (const auto& [k, title] : titles)
        if (k == kind) return {kind, title, std::nullopt, std::nullopt};
    // An unlisted kind is kept as given; only its title falls back to the general one.
    return {kind, QStringLiteral("Challenge"), std::nullopt, std::nullopt};
}

ChallengeSource ChallengeSource::fromArguments(const QVariantMap& args) {
    // "source_type" is read only when the "kind" key is absent, not when it is present but empty.
    const QString kind = args.value(QStringLiteral("kind"), args.value(QStringLiteral("source_type"))).toString();
    ChallengeSource source = fixed(kind.isEmpty() ? QStringLiteral("mcq_bank") : kind);
    const QString title = args.value(QStringLiteral("title")).toString();
    if (!title.isEmpty()) source.title = title;
    // The later key wins, so "source_id" replaces "id" when both are present. The test is for
    // presence, so an empty id is still set.
    for (const char* key : {"id", "source_id"})
        if (args.contains(QLatin1String(key))) source.sourceId = args.value(QLatin1String(key)).toString();
    if (args.contains(QStringLiteral("topic_id"))) source.topicId = args.value(QStringLiteral("topic_id")).toString();
    return source;
}

QVariantMap ChallengeSource::toArguments() const {
    QVariantMap out{{QStringLiteral("kind"), kind}, {QStringLiteral("title"), title}};
    // An unset id leaves its key out, which keeps it unset when read back.
    if (sourceId) out.insert(QStringLiteral("source_id"), *sourceId);
    if (topicId) out.insert(QStringLiteral("topic_id"), *topicId);
    return out;
}
