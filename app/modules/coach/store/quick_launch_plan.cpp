/*
 * Works out what to start for a named preset: route arguments become a preset name and question
 * ids, the name becomes a configuration with its texts, and a topic id is read from the links of
 * the day's tasks. The preset's search word steers pickTopic, and the topic found goes with the
 * configuration into topicLink. Results depend on the arguments alone, with no state kept between
 * calls.
 */
#include "app/modules/coach/store/quick_launch_plan.h"

#include <QUrl>

namespace quick_launch_plan {

namespace {
QString encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }
}  // namespace

QString LaunchConfig::queryString() const {
    // The count is there from the start, so the question mark is always followed by a value. A
    // count of 20 with time 45 gives "?count=20&time=45".
    QStringList parts{QStringLiteral("count=%1").arg(count)};
    if (time > 0) parts << QStringLiteral("time=%1").arg(time);
    if (!questionIds.isEmpty()) {
        // Each id is encoded on its own, so the commas between them stay separators.
        QStringList ids;
        for (const QString& id : questionIds) ids << encoded(id);
        parts << QStringLiteral("question_ids=") + ids.join(QLatin1Char(','));
    }
    return QLatin1Char('?') + parts.join(QLatin1Char('&'));
}

Preset presetFor(const QString& preset) {
    if (preset == QLatin1String("spaced_review"))
        return {{10, 0, QStringLiteral("review"), {}}, QStringLiteral("Spaced Review"), QStringLiteral("spaced review"), QStringLiteral("review")};
    if (preset == QLatin1String("timed_mixed"))
        return {{20, 45, QStringLiteral("practice"), {}}, QStringLiteral("Timed Mixed"), QStringLiteral("timed mixed practice"), QStringLiteral("practice")};
    if (preset == QLatin1String("strong_topics"))
        return {{10, 0, QStringLiteral("practice"), {}}, QStringLiteral("Confidence Practice"), QStringLiteral("confidence practice"), QStringLiteral("review")};
    // A question's similar MCQs, from its solution's related content: the test made of them is
    // called what the student tapped.
    if (preset == QLatin1String("similar_mcqs"))
        return {{10, 0, QStringLiteral("practice"), {}}, QStringLiteral("Similar MCQs"), QStringLiteral("similar MCQs"), QStringLiteral("practice")};
    if (preset == QLatin1String("quick_practice"))
        return {{5, 0, QStringLiteral("practice"), {}}, QStringLiteral("Streak Save"), QStringLiteral("quick practice"), QStringLiteral("practice")};
    // Any other name shares the quick practice texts but asks for 10 questions, not 5.
    return {{10, 0, QStringLiteral("practice"), {}}, QStringLiteral("Streak Save"), QStringLiteral("quick practice"), QStringLiteral("practice")};
}

Arguments argumentsFrom(const QVariant& arguments) {
    Arguments out;
    // Anything but a QVariantMap, an invalid variant included, leaves the defaults.
    if (arguments.typeId() != QMetaType::QVariantMap) return out;
    const QVariantMap map = arguments.toMap();
    // A null preset counts as missing; an empty string does not, and replaces the default.
    if (map.contains(QStringLiteral("preset")) && !map.value(QStringLiteral("preset")).isNull())
        out.preset = map.value(QStringLiteral("preset")).toString();
    const QVariant ids = map.value(QStringLiteral("question_ids"));
    // A list of variants or of strings is read; a lone id given as a plain string is skipped.
    if (ids.canConvert<QVariantList>() && (ids.typeId() == QMetaType::QVariantList || ids.typeId() == QMetaType::QStringList))
        for (const QVariant& id : ids.toList()) {
            const QString text = id.isNull() ? QString() : id.toString();
            if (!text.isEmpty()) out.questionIds << text;
        }
    return out;
}

std::optional<QString> extractTopicId(const QString& link) {
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid()) return std::nullopt;
    QStringList parts;
    if (!url.host().isEmpty()) parts << url.host();
    parts += url.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const qsizetype at = parts.indexOf(QStringLiteral("topic"));
    if (at < 0 || at + 1 >= parts.size()) return std::nullopt;
    return parts.at(at + 1);
}

std::optional<QString> pickTopic(const QList<DailyTask>& tasks, const QString& searchWord) {
    // Two passes, so a later link with the search word beats an earlier one without it. A link
    // whose id cannot be read does not end the search.
    for (const DailyTask& t : tasks)
        if (t.deepLink.contains(QLatin1String("topic/")) && t.deepLink.contains(searchWord))
            if (auto id = extractTopicId(t.deepLink)) return id;
    for (const DailyTask& t : tasks)
        if (t.deepLink.contains(QLatin1String("topic/")))
            if (auto id = extractTopicId(t.deepLink)) return id;
    return std::nullopt;
}

QString topicLink(const QString& topicId, const LaunchConfig& config) {
    // The mode goes in unencoded, so it has to be a plain path segment; queryString brings its own
    // question mark.
    return QStringLiteral("morventazqd://mcq/topic/") + encoded(topicId) + QLatin1Char('/') + config.mode + config.queryString();
}

QString waitingText(const QString& words) { return QStringLiteral("\U0001F9E0 Preparing your ") + words + QStringLiteral(" session\u2026"); }

QString noTopicMessage(const QString& preset) {
    return QStringLiteral("No specific topic available for \"") + preset + QStringLiteral("\". Opening manual custom-test creator instead.");
}

}  // namespace quick_launch_plan
