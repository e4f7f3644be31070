/*
 * Turns the server's comparison of two attempts into display text. `from` reads sides "a" and "b"
 * into fixed rows, then the topic changes up to the limit, then the overall change; the helpers
 * above it decide how a null, a zero rank or a value that isn't a number reads. `selectable` and
 * `entryLabel` serve the choice of attempts before the comparison.
 */
#include "app/modules/exam_report/store/mock_comparison_content.h"

#include <cmath>

using namespace json_kit;

namespace {

const QColor kCompareGreen = QColor::fromRgba(0xFF4CAF50);
const QColor kCompareRed = QColor::fromRgba(0xFFF44336);

QString compareShown(const Json& v) { return v.is_null() ? QStringLiteral("—") : textForm(v); }

QString compareRank(const Json& side) {
    const Json& r = valueAt(asObject(side), "rank");
    // A rank of 0 stands for no rank and reads as a dash, like null.
    if (r.is_null() || (r.is_number() && r.get<double>() == 0.0)) return QStringLiteral("—");
    return QStringLiteral("#") + textForm(r);
}

QString compareSigned(const Json& v) {
    const bool number = v.is_number();
    const double value = number ? v.get<double>() : 0.0;
    // Zero takes a plus, and a value that isn't a number reads "+0". A negative number brings its
    // own minus from its text.
    return (value >= 0 ? QStringLiteral("+") : QString()) + (number ? textForm(v) : QStringLiteral("0"));
}

}  // namespace

QString MockComparisonContent::deltaText(double delta) {
    // Done before the cast below, since converting NaN or an infinity to an integer is undefined.
    if (!std::isfinite(delta)) delta = 0;
    const qint64 whole = static_cast<qint64>(std::round(delta));
    // A small fall still reads as one: "-0%".
    const QString sign = delta > 0 ? QStringLiteral("+") : (delta < 0 && whole == 0) ? QStringLiteral("-") : QString();
    return sign + QString::number(whole) + QStringLiteral("%");
}

MockComparisonContent MockComparisonContent::from(const Json& reply) {
    MockComparisonContent c;
    const Json& a = asObject(valueAt(reply, "a"));
    const Json& b = asObject(valueAt(reply, "b"));
    for (const auto& [label, key] : {std::pair{"Score %", "score_pct"}, std::pair{"Score", "score"}})
        c.rows << Row{QString::fromUtf8(label), compareShown(valueAt(a, key)), compareShown(valueAt(b, key))};
    c.rows << Row{QStringLiteral("Rank"), compareRank(a), compareRank(b)};
    c.rows << Row{QStringLiteral("Total time (s)"), compareShown(valueAt(a, "total_time_seconds")), compareShown(valueAt(b, "total_time_seconds"))};
    c.rows << Row{QStringLiteral("Avg time/Q"), compareShown(valueAt(a, "avg_time_per_q")), compareShown(valueAt(b, "avg_time_per_q"))};
    for (const Json& e : asArray(valueAt(reply, "topic_deltas"))) {
        if (c.topics.size() == kMaxTopics) break;
        const Json& v = valueAt(asObject(e), "delta_pct");
        // A change that isn't sent as a number goes through its text form, so the row is kept
        // rather than dropped.
        const double delta = v.is_number() ? v.get<double>() : lenientDouble(Json(toStd(textForm(v))));
        const Json& topic = valueAt(asObject(e), "topic");
        c.topics << TopicRow{topic.is_null() ? QStringLiteral("—") : textForm(topic), deltaText(delta),
                             delta > 0 ? kCompareGreen : delta < 0 ? kCompareRed : QColor()};
    }
    const Json& deltas = asObject(valueAt(reply, "deltas"));
    // Without overall changes the summary stays empty; otherwise changes of 5 and -12 read "+5%
    // score · -12s avg/Q".
    if (!deltas.empty())
        c.summary = compareSigned(valueAt(deltas, "score_pct")) + QStringLiteral("% score · ") + compareSigned(valueAt(deltas, "avg_time_per_q")) +
                    QStringLiteral("s avg/Q");
    return c;
}

QList<series_analytics::SeriesAttempt> MockComparisonContent::selectable(const QList<series_analytics::SeriesAttempt>& attempts) {
    QList<series_analytics::SeriesAttempt> out;
    for (const auto& a : attempts)
        if (!a.userExamId.isEmpty()) out << a;
    return out;
}

QString MockComparisonContent::entryLabel(const series_analytics::SeriesAttempt& a) {
    return a.examName.isEmpty() ? QStringLiteral("Mock ") + a.userExamId.left(6) : a.examName;
}
