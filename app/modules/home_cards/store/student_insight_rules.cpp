/*
 * Turns the insight replies into the lines, pills and colours the cards show, and builds the score
 * list that goes out with the coaching request. The readers go through two lenient helpers, so a
 * member of the wrong kind counts as missing instead of throwing. An empty list or optional tells
 * the card that it has nothing to show.
 */
#include "app/modules/home_cards/store/student_insight_rules.h"

#include <cmath>

namespace {
QString insightText(const Json& o, const char* key) {
    const Json& v = json_kit::valueAt(o, key);
    return v.is_string() ? json_kit::toQString(v.get<std::string>()) : QString();
}
// Fractions are cut towards zero, so 74.9 gives 74 and -0.5 gives 0. None keeps a missing number
// apart from a real 0.
std::optional<int> insightInt(const Json& o, const char* key) {
    const Json& v = json_kit::valueAt(o, key);
    if (!v.is_number()) return std::nullopt;
    return int(std::trunc(v.get<double>()));
}
}  // namespace

namespace student_insight_rules {

QList<CoachingTopic> coachingTopics(const Json& data) {
    QList<CoachingTopic> out;
    const Json& list = json_kit::valueAt(data, "coaching");
    if (!list.is_array()) return out;
    for (const Json& t : list) {
        if (!t.is_object()) continue;
        CoachingTopic topic{insightText(t, "topic_name"), insightInt(t, "mock_accuracy").value_or(0), {}};
        const Json& tips = json_kit::valueAt(t, "tips");
        if (tips.is_array())
            for (const Json& tip : tips) {
                if (!tip.is_object()) continue;
                const QString action = insightText(tip, "action");
                // An unknown or missing action gets the bulb, so a new kind of tip from the server
                // still shows its message.
                const QString mark = action == QLatin1String("read_notes")    ? QStringLiteral("📝 ")
                                     : action == QLatin1String("watch_video") ? QStringLiteral("🎥 ")
                                                                              : QStringLiteral("💡 ");
                topic.tips << mark + insightText(tip, "message");
            }
        // A topic is kept even when it has no tips.
        out << topic;
    }
    return out;
}

RecentChange recentChange(const Json& t) {
    RecentChange r;
    r.topicName = insightText(t, "topic_name");
    const std::optional<int> accuracy = insightInt(t, "recent_accuracy");
    // Missing attempts read as 0, but a missing accuracy shows a dash, since 0% would claim a
    // result.
    r.line = QStringLiteral("%1 attempts · %2% acc").arg(insightInt(t, "recent_attempts").value_or(0)).arg(accuracy ? QString::number(*accuracy) : QStringLiteral("—"));
    const std::optional<int> delta = insightInt(t, "delta_pct");
    if (!delta) {
        r.pill = QStringLiteral("—");
    } else if (*delta > 0) {
        r.pill = QStringLiteral("+%1%").arg(*delta);
        r.tone = RecentChange::Tone::up;
    } else {
        // A negative number brings its own minus sign, so only gains need a "+" added: -4 gives
        // "-4%" and 0 gives a muted "0%".
        r.pill = QStringLiteral("%1%").arg(*delta);
        r.tone = *delta < 0 ? RecentChange::Tone::down : RecentChange::Tone::muted;
    }
    return r;
}

std::optional<QString> trapQuizLine(const Json& data) {
    const Json& questions = json_kit::valueAt(data, "questions");
    if (!questions.is_array() || questions.empty()) return std::nullopt;
    QString line = QStringLiteral("%1 questions where most students pick the wrong option").arg(questions.size());
    const Json& boost = json_kit::valueAt(data, "weak_topic_boost_applied");
    // The boost must be a number of at least 1; a boolean true does not count.
    if (boost.is_number() && boost.get<double>() >= 1) line += QStringLiteral(" — focused on your weak topics");
    return line;
}

std::optional<PeerChip> peerChip(const Json& data) {
    const std::optional<int> p = insightInt(data, "percentile");
    if (!p) return std::nullopt;
    // The bands start at 75, 50 and 25, inclusive. A percentile of 80 reads "Top 20%", while 60
    // reads "p60 vs peers".
    const QColor color = *p >= 75 ? QColor(0xFF15803D) : *p >= 50 ? QColor(0xFF3B82F6) : *p >= 25 ? QColor(0xFFA16207) : QColor(0xFFB91C1C);
    return PeerChip{*p >= 75 ? QStringLiteral("Top %1%").arg(100 - *p) : QStringLiteral("p%1 vs peers").arg(*p), color};
}

Json topicScores(const QList<TopicScore>& topics) {
    Json list = Json::array();
    for (const TopicScore& t : topics) {
        // Skipping topics without questions also keeps the division below from dividing by zero.
        if (t.name.isEmpty() || t.questions < 1) continue;
        // The 100.0 forces floating-point division before rounding: 7 correct of 9 gives 77.8 and
        // is sent as 78.
        list.push_back(Json{{"topic_name", json_kit::toStd(t.name)}, {"mock_accuracy", int(std::lround(100.0 * t.correct / t.questions))}});
    }
    return list;
}

}  // namespace student_insight_rules
