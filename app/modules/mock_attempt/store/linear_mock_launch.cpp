/*
 * Converts route arguments into the launch a mock screen works from, and back into a map another
 * screen can be opened with. Time left has two forms, a live holder and a count of seconds frozen
 * at reading; toArguments and remainingNow prefer the holder. The route table also calls
 * fromArguments just to check arguments and drops the result, so reading must stay free of side
 * effects.
 */
#include "app/modules/mock_attempt/store/linear_mock_launch.h"

#include "app/core/route_args.h"
#include "app/modules/mock_attempt/store/mock_time_rules.h"

MockLaunch MockLaunch::fromArguments(const RouteArgs& args) {
    MockLaunch l;
    l.paper = args.optModel<TestExamPaperListModel>(QStringLiteral("testData"));
    l.userExamId = args.optText(QStringLiteral("userexamId")).value_or(QString());
    l.queNo = args.optInteger(QStringLiteral("queNo"));
    l.isPracticeExam = args.optBoolean(QStringLiteral("isPracticeExam"));
    const QVariant remaining = args.map().value(QStringLiteral("remainingTime"));
    if (remaining.metaType() == QMetaType::fromType<RemainingTimeHolder>()) {
        l.remainingHolder = remaining.value<RemainingTimeHolder>();
        if (l.remainingHolder) l.remainingSeconds = l.remainingHolder->seconds();
    } else if (remaining.typeId() == QMetaType::QString) {
        // Text is handled before the numeric branch because a QString also converts to qint64, and
        // "00:10:00" would come out as 0 there. Text that strictSeconds rejects leaves the time
        // unset.
        if (const auto s = mock_time_rules::strictSeconds(remaining.toString())) l.remainingSeconds = *s;
    } else if (remaining.isValid() && !remaining.isNull() && remaining.canConvert<qint64>()) {
        l.remainingSeconds = remaining.toLongLong();
    }
    l.id = args.optText(QStringLiteral("id")).value_or(QString());
    l.categoryId = args.optText(QStringLiteral("category_id")).value_or(QString());
    l.isTrend = args.optBoolean(QStringLiteral("isTrend")).value_or(false);
    l.fromPallete = args.optBoolean(QStringLiteral("fromPallete")).value_or(false);
    l.showPredictive = args.optBoolean(QStringLiteral("showPredictive")).value_or(false);
    return l;
}

QVariantMap MockLaunch::toArguments() const {
    QVariantMap m{{QStringLiteral("userexamId"), userExamId},
                  {QStringLiteral("id"), id},
                  {QStringLiteral("category_id"), categoryId},
                  {QStringLiteral("isTrend"), isTrend},
                  {QStringLiteral("fromPallete"), fromPallete},
                  {QStringLiteral("showPredictive"), showPredictive}};
    if (paper) m.insert(QStringLiteral("testData"), QVariant::fromValue(*paper));
    if (queNo) m.insert(QStringLiteral("queNo"), *queNo);
    // Left out when unset, so the reader gets unset back and not false: LinearMockStore queues a
    // submission at time-up only for an explicit false.
    if (isPracticeExam) m.insert(QStringLiteral("isPracticeExam"), *isPracticeExam);
    if (remainingHolder) m.insert(QStringLiteral("remainingTime"), QVariant::fromValue(remainingHolder));
    else if (remainingSeconds) m.insert(QStringLiteral("remainingTime"), *remainingSeconds);
    return m;
}

std::optional<qint64> MockLaunch::remainingNow() const {
    if (remainingHolder) return remainingHolder->seconds();
    return remainingSeconds;
}

QList<test_data::TestData> MockLaunch::questions() const { return paper && paper->test ? *paper->test : QList<test_data::TestData>{}; }

std::optional<int> MockLaunch::queNoIndex() const {
    if (!queNo) return std::nullopt;
    const QList<test_data::TestData> qs = questions();
    // queNo is matched against the question's number, not its position: with questions numbered
    // 11, 12, 13, a queNo of 12 gives index 1.
    for (int i = 0; i < qs.size(); ++i)
        if (qs[i].questionNumber == queNo) return i;
    return std::nullopt;
}
