#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// The texts and colours the student insight cards derive from the insight replies.
namespace student_insight_rules {

// One coaching topic of the "What would have helped" block.
struct CoachingTopic {
    QString topicName;
    int mockAccuracy = 0;
    QStringList tips;  // each with its action's mark: "📝 ", "🎥 " or "💡 "
};
// The "coaching" list of a mock-coaching reply's data.
QList<CoachingTopic> coachingTopics(const Json& data);

// One row of "This week's focus".
struct RecentChange {
    QString topicName;
    QString line;       // "12 attempts · 64% acc" or "12 attempts · —% acc"
    QString pill;       // "+5%", "0%", "-6%" or "—"
    enum class Tone { muted, up, down } tone = Tone::muted;
};
RecentChange recentChange(const Json& topic);

// "7 questions where most students pick the wrong option", with " — focused on your weak
// topics" when the selection favoured them; none without questions.
std::optional<QString> trapQuizLine(const Json& data);

// The peer chip: "Top 10%" from the 75th percentile up, else "p42 vs peers"; its colour band.
struct PeerChip {
    QString text;
    QColor color;
};
std::optional<PeerChip> peerChip(const Json& data);

// The topic scores a mock report sends: every topic with a name and at least one question, its
// accuracy as a whole percent.
struct TopicScore {
    QString name;
    int correct = 0;
    int questions = 0;
};
Json topicScores(const QList<TopicScore>& topics);

}  // namespace student_insight_rules
