#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "app/services/coach/brain_coach_models.h"

// What the quick launch starts for a preset: the practice's shape, the texts that go with the
// preset, the topic taken from today's plan and the link that opens it.
namespace quick_launch_plan {

struct LaunchConfig {
    int count = 10;
    int time = 0;  // minutes; 0 untimed
    QString mode = QStringLiteral("practice");
    QStringList questionIds;
    // "?count=…[&time=…][&question_ids=a,b]"; every value percent-encoded.
    QString queryString() const;
};

struct Preset {
    LaunchConfig config;
    QString title;       // of a custom test made from question ids
    QString words;       // of the waiting text
    QString searchWord;  // looked for in the plan's links
};
Preset presetFor(const QString& preset);

// The route arguments: the preset ("quick_practice" when missing) and the non-empty ids.
struct Arguments {
    QString preset = QStringLiteral("quick_practice");
    QStringList questionIds;
};
Arguments argumentsFrom(const QVariant& arguments);

// The element after "topic" among the link's host and path segments.
std::optional<QString> extractTopicId(const QString& link);
// The topic of the first task linking to a topic with the search word, else of the first task
// linking to any topic.
std::optional<QString> pickTopic(const QList<DailyTask>& tasks, const QString& searchWord);
// "morventazqd://mcq/topic/<id>/<mode><query>", the id percent-encoded as a path segment.
QString topicLink(const QString& topicId, const LaunchConfig& config);
QString waitingText(const QString& words);
QString noTopicMessage(const QString& preset);

}  // namespace quick_launch_plan
