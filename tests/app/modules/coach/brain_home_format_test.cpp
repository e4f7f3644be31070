/*
 * Checks the coach home's wording and choices as plain functions, without building a widget: short
 * JSON texts, structs or dates go in, and strings, icon names and actions come out. The tables put
 * rows on both sides of a limit, such as 30 and 31 days. Where a function returns an optional, an
 * empty expected text means that it returns nothing, and the test stops before reading the value.
 * Checks that depend on a date pass a fixed one, so the expected weekday names hold whenever the
 * test runs.
 */
#include <QTest>

#include "app/modules/coach/store/brain_home_format.h"
#include "tests/support/test_registry.h"

namespace fmt = brain_home_format;

namespace {
// JSON written with single quotes, so the tables read without escapes.
Json parsed(const char* text) { return Json::parse(QByteArray(text).replace('\'', '"').toStdString()); }
}  // namespace

// The coach home's texts: the band pill, durations, runway line, decision titles and buttons, the
// route-action table, the task rationale, the suggestions and the exam chip.
class BrainHomeFormatTest : public QObject {
    Q_OBJECT
private slots:
    void bandPill_data() {
        QTest::addColumn<QByteArray>("prediction");
        QTest::addColumn<QString>("text");  // "" when nothing is drawn
        QTest::addColumn<QString>("icon");
        QTest::newRow("full") << QByteArray("{'predicted_band_pct':[61.6,74.4],'predicted_confidence':'medium','readiness_trend':'rising','readiness_slope_pp_per_week':1.5,'readiness_n_mocks_used':3}")
                              << QStringLiteral("Predicted 68% \u00b16% \u00b7 medium confidence  (n=3)  \u00b7 +1.5pp/wk") << "trending_up";
        // Only the two bounds are needed. A missing confidence reads as low and a missing trend as
        // flat, while a missing mock count or slope drops its part of the text.
        QTest::newRow("defaults") << QByteArray("{'predicted_band_pct':[50,60]}") << QStringLiteral("Predicted 55% \u00b15% \u00b7 low confidence")
                                  << "trending_flat";
        // The middle, 42.5, and the half width, 2.5, both round up, to 43 and 3; the slope of
        // -0.26 becomes -0.3. A count of zero hides the (n=) part, and an unknown confidence word
        // reads as low.
        QTest::newRow("falling, negative slope, zero mocks, unknown confidence")
            << QByteArray("{'predicted_band_pct':[40,45],'predicted_confidence':'shaky','readiness_trend':'falling','readiness_slope_pp_per_week':-0.26,'readiness_n_mocks_used':0}")
            << QStringLiteral("Predicted 43% \u00b13% \u00b7 low confidence  \u00b7 -0.3pp/wk") << "trending_down";
        // A slope of zero is still a known slope, so it's drawn, without a plus sign. The mock
        // count is cut and not rounded: 2.9 gives n=2.
        QTest::newRow("zero slope reads 0.0, mocks truncated")
            << QByteArray("{'predicted_band_pct':[70,80],'predicted_confidence':'high','readiness_slope_pp_per_week':0,'readiness_n_mocks_used':2.9}")
            << QStringLiteral("Predicted 75% \u00b15% \u00b7 high confidence  (n=2)  \u00b7 0.0pp/wk") << "trending_flat";
        // A bound that isn't a number counts as 0, and a second bound of 0 hides the pill. So does
        // a list that doesn't hold exactly two items.
        QTest::newRow("text bound is 0") << QByteArray("{'predicted_band_pct':[55,'x']}") << QString() << QString();
        QTest::newRow("second bound 0") << QByteArray("{'predicted_band_pct':[55,0]}") << QString() << QString();
        QTest::newRow("three items") << QByteArray("{'predicted_band_pct':[1,2,3]}") << QString() << QString();
        QTest::newRow("absent") << QByteArray("{}") << QString() << QString();
    }
    void bandPill() {
        QFETCH(QByteArray, prediction);
        QFETCH(QString, text);
        QFETCH(QString, icon);
        const auto pill = fmt::bandPill(parsed(prediction.constData()));
        QCOMPARE(pill.has_value(), !text.isEmpty());
        if (!pill) return;
        QCOMPARE(pill->text, text);
        QCOMPARE(pill->trendIcon, icon);
    }

    void fmtMinAndStats() {
        // A part that is zero is left out: below an hour there are only minutes, and 120 gives
        // "2h" and not "2h 0m".
        QCOMPARE(fmt::fmtMin(45), QStringLiteral("45m"));
        QCOMPARE(fmt::fmtMin(120), QStringLiteral("2h"));
        QCOMPARE(fmt::fmtMin(90), QStringLiteral("1h 30m"));
        const Json p = parsed("{'current_readiness':61.5,'predicted_readiness_at_exam':70}");
        QCOMPARE(fmt::examStat(p, "current_readiness", QStringLiteral("\u2014")), QStringLiteral("61.5%"));
        QCOMPARE(fmt::examStat(p, "predicted_readiness_at_exam", QStringLiteral("\u2014")), QStringLiteral("70%"));
        QCOMPARE(fmt::examStat(p, "target_readiness", QStringLiteral("80")), QStringLiteral("80%"));
    }

    void runway_data() {
        QTest::addColumn<int>("required");
        QTest::addColumn<int>("feasible");  // 1 true, 0 false, -1 absent
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("danger");
        // 365 is the highest need that is still named in days; one more, in the next row, switches
        // to the advice about the pace.
        QTest::newRow("365 bottleneck") << 365 << 1 << QStringLiteral("40d to exam \u00b7 bottleneck needs 365d at your current pace \u00b7 on track") << false;
        QTest::newRow("366 pace too low") << 366 << 0 << QStringLiteral("40d to exam \u00b7 pace too low \u2014 increase daily MCQs \u00b7 behind") << true;
        QTest::newRow("feasible absent") << 10 << -1 << QStringLiteral("40d to exam \u00b7 bottleneck needs 10d at your current pace \u00b7 \u2014") << false;
    }
    void runway() {
        QFETCH(int, required);
        QFETCH(int, feasible);
        QFETCH(QString, text);
        QFETCH(bool, danger);
        ReadinessSnapshot s;
        s.daysRemaining = 40;
        s.daysRequired = required;
        // For -1 the field stays unset, which isn't the same as false: only false gives "behind"
        // and the danger flag, while unset ends the line with a dash.
        if (feasible >= 0) s.feasible = feasible == 1;
        const auto line = fmt::runwayLine(s);
        QVERIFY(line);
        QCOMPARE(line->text, text);
        QCOMPARE(line->danger, danger);
        // The 40 remaining days are still set, so this shows that one figure alone gives no line.
        s.daysRequired.reset();
        QVERIFY(!fmt::runwayLine(s));
    }

    void routeActions_data() {
        QTest::addColumn<QByteArray>("route");
        QTest::addColumn<QString>("opened");  // "" when nothing opens
        QTest::addColumn<QVariantMap>("arguments");
        QTest::newRow("streak save drops empty ids")
            << QByteArray("{'name':'streak_save','args':{'question_ids':['q1','','q2']}}") << "brainquicklaunch"
            << QVariantMap{{"preset", "quick_practice"}, {"question_ids", QStringList{"q1", "q2"}}, {"source", "brain_streak_save"}};
        // Ids that aren't in a list give an empty list and not a list of one, and the page still
        // opens.
        QTest::newRow("streak save ids not a list") << QByteArray("{'name':'streak_save','args':{'question_ids':'q1'}}") << "brainquicklaunch"
                                                    << QVariantMap{{"preset", "quick_practice"}, {"question_ids", QStringList{}}, {"source", "brain_streak_save"}};
        QTest::newRow("errors clear") << QByteArray("{'name':'errors_clear','args':{'item_ids':['e1']}}") << "bookmarksunified"
                                      << QVariantMap{{"tab", "errors"}, {"preselectedItemIds", QStringList{"e1"}}, {"source", "brain_errors_clear"}};
        // The note id wins over the topic id given beside it. It fills both titleId and contentId,
        // and what the route doesn't carry is passed as an empty string or false and not left out.
        QTest::newRow("notes by note id, title from topic")
            << QByteArray("{'name':'read_notes','args':{'note_id':'n1','topic_name':'Renal','topic_id':'t1'}}") << "notesreadview"
            << QVariantMap{{"titleId", "n1"}, {"contentId", "n1"}, {"contentUrl", ""}, {"title", "Renal"}, {"topic_name", "Renal"},
                           {"category_name", ""}, {"subcategory_name", ""}, {"topicId", "t1"}, {"isDownloaded", false},
                           {"isCompleted", false}, {"fromBrain", true}};
        QTest::newRow("notes by topic") << QByteArray("{'name':'read_notes','args':{'topic_id':'t1','topic_name':'Renal'}}") << "notestopiclist"
                                        << QVariantMap{{"topicId", "t1"}, {"topic_name", "Renal"}};
        // A topic name without an id can't open a topic, so the general notes page opens and the
        // name isn't passed on.
        QTest::newRow("notes home") << QByteArray("{'name':'read_notes','args':{'topic_name':'  Renal  '}}") << "notescategory" << QVariantMap{};
        QTest::newRow("other name") << QByteArray("{'name':'practice','args':{}}") << QString() << QVariantMap{};
    }
    void routeActions() {
        QFETCH(QByteArray, route);
        QFETCH(QString, opened);
        QFETCH(QVariantMap, arguments);
        const auto r = BrainRoute::fromAny(parsed(route.constData()));
        // fromAny() returns an optional, and this check has to come before the dereference below.
        QVERIFY(r);
        const auto action = fmt::routeAction(*r);
        QCOMPARE(action.has_value(), !opened.isEmpty());
        if (!action) return;
        QCOMPARE(action->route, opened);
        // The maps are compared whole, so an argument too many fails just as a wrong value does.
        QCOMPARE(action->arguments, arguments);
    }

    void decisionTitlesAndButtons_data() {
        QTest::addColumn<QByteArray>("decision");
        QTest::addColumn<QString>("title");
        // Kept as an int so that the table needs no meta-type for the enum.
        QTest::addColumn<int>("action");  // CtaAction
        QTest::addColumn<QString>("label");
        // For this route the title is built from the trimmed topic name, and the decision's own
        // title, "x", isn't shown.
        QTest::newRow("read notes with trimmed topic") << QByteArray("{'title':'x','route':{'name':'read_notes','args':{'topic_name':'  Renal physiology '}}}")
                                                       << "You haven't read Renal physiology notes" << int(fmt::CtaAction::route) << "Open";
        // There is no route here, so the new wording comes from the title alone, which is matched
        // without regard to case. The button keeps its own label and link.
        QTest::newRow("unknown notes in any case") << QByteArray("{'title':'Read UNKNOWN Notes now','deep_link':'morventazqd://notes','cta':'Read'}")
                                                   << "You haven't read notes yet" << int(fmt::CtaAction::deepLink) << "Read";
        // "practice" has no entry among the route actions, and that switches the button off in
        // spite of the link.
        QTest::newRow("other route with deep link is off") << QByteArray("{'title':'Drill','deep_link':'morventazqd://mcq','route':{'name':'practice'}}")
                                                           << "Drill" << int(fmt::CtaAction::none) << "Open";
        QTest::newRow("nothing to follow") << QByteArray("{'title':'Rest'}") << "Rest" << int(fmt::CtaAction::none) << "Open";
    }
    void decisionTitlesAndButtons() {
        QFETCH(QByteArray, decision);
        QFETCH(QString, title);
        QFETCH(int, action);
        QFETCH(QString, label);
        const BrainDecision d = BrainDecision::fromJson(parsed(decision.constData()));
        QCOMPARE(fmt::effectiveTitle(d), title);
        QCOMPARE(int(fmt::ctaAction(d)), action);
        QCOMPARE(fmt::ctaLabel(d), label);
    }

    void rationaleFacts() {
        const auto r = fmt::rationale(parsed(
            "{'reason':'Weakest topic','accuracy_pct':42.9,'days_since_review':6,'is_due':true,'topics':['A','B','C','D'],'note':'','nested':{'a':1},'avg':0.5,'rule':'weakest first'}"));
        QCOMPARE(r.reason, QStringLiteral("Weakest topic"));
        QCOMPARE(r.rule, QStringLiteral("weakest first"));
        // The facts keep the order of the JSON keys, so Json has to preserve it: sorted keys would
        // move avg to second place. Underscores become spaces, true becomes "yes" and a list stops
        // at three items. The empty note and the nested object give no fact, and the reason and
        // the rule are held apart.
        const QList<QPair<QString, QString>> facts{{"accuracy pct", "42%"}, {"days since review", "6"}, {"is due", "yes"},
                                                   {"topics", "A, B, C"}, {"avg", "0.5"}};
        QCOMPARE(r.facts, facts);
    }

    // Numbers by their key: a share as a whole percentage, a count of days or minutes whole, any
    // other number as it came.
    void formatNum_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("_pct") << "accuracy_pct" << 42.9 << "42%";
        QTest::newRow("_accuracy") << "topic_accuracy" << 61.2 << "61%";
        // The share is cut, not rounded, so even 70.99 stays at 70%.
        QTest::newRow("_estimate") << "score_estimate" << 70.99 << "70%";
        QTest::newRow("days_") << "days_since_review" << 6.7 << "6";
        // The place of the word matters: "estimated_" at the start of a key gives a plain whole
        // number, while "_estimate" at the end gives a percentage.
        QTest::newRow("estimated_") << "estimated_gain" << 3.2 << "3";
        QTest::newRow("_min") << "session_min" << 12.5 << "12";
        QTest::newRow("_minutes") << "review_minutes" << 30.0 << "30";
        // pct counts only as an ending and days only with its underscore, so this key and the next
        // print their numbers unchanged.
        QTest::newRow("pct inside the key") << "pct_share" << 0.5 << "0.5";
        QTest::newRow("days without underscore") << "days" << 2.5 << "2.5";
        QTest::newRow("other real") << "ratio" << 0.25 << "0.25";
    }
    void formatNum() {
        QFETCH(QString, key);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(fmt::formatNum(Json(value), key), text);
    }

    void friendlyDays() {
        const QDate today(2026, 12, 21);  // a Monday
        // Calendar days count here, not spans of 24 hours: 23:00 today and 01:00 the next morning
        // are two hours apart, yet they read "today" and "tomorrow".
        QCOMPARE(fmt::friendlyDay(QDateTime(today, QTime(23, 0)), today), QStringLiteral("today"));
        QCOMPARE(fmt::friendlyDay(QDateTime(today.addDays(1), QTime(1, 0)), today), QStringLiteral("tomorrow"));
        QCOMPARE(fmt::friendlyDay(QDateTime(today.addDays(3), QTime(9, 0)), today), QStringLiteral("Thu"));
        // A past day gets its weekday name too; there is no word for yesterday.
        QCOMPARE(fmt::friendlyDay(QDateTime(today.addDays(-1), QTime(9, 0)), today), QStringLiteral("Sun"));
    }

    void suggestions_data() {
        QTest::addColumn<int>("days");  // -1: no exam plan
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("expected");
        const QStringList base{"What's my weakest topic?", "Am I ready for the next mock?", "Plan my weekend study"};
        // The error book question comes first although the streak is first in the input, so the
        // result doesn't follow the order of the types. The list ends at five: two decision
        // questions and one exam question leave room for two of the three base ones.
        QTest::newRow("20 days, both decisions")
            << 20 << QStringList{"streak_at_risk", "error_book"}
            << QStringList{"What's hiding in my error book?", "How do I save my streak today?", "How do I peak in the next 20 days?",
                           "What's my weakest topic?", "Am I ready for the next mock?"};
        // The limits belong to the nearer range: 30 days still peaks and 31 doesn't, 90 still
        // prioritises and 91 has no exam question. The day count appears only in the peak wording;
        // 31 and 90 days both say "4 weeks".
        QTest::newRow("30 days still peaks") << 30 << QStringList{} << (QStringList{"How do I peak in the next 30 days?"} + base);
        QTest::newRow("31 days") << 31 << QStringList{} << (QStringList{"What should I prioritise in the next 4 weeks?"} + base);
        QTest::newRow("60 days") << 60 << QStringList{} << (QStringList{"What should I prioritise in the next 4 weeks?"} + base);
        QTest::newRow("90 days still prioritises") << 90 << QStringList{} << (QStringList{"What should I prioritise in the next 4 weeks?"} + base);
        QTest::newRow("91 days") << 91 << QStringList{} << base;
        QTest::newRow("120 days") << 120 << QStringList{} << base;
        QTest::newRow("no plan") << -1 << QStringList{} << base;
    }
    void suggestions() {
        QFETCH(int, days);
        QFETCH(QStringList, types);
        QFETCH(QStringList, expected);
        QCOMPARE(fmt::askSuggestions(days < 0 ? std::nullopt : std::optional<qint64>(days), types), expected);
    }

    void examChip() {
        const QDateTime now(QDate(2026, 12, 21), QTime(10, 0));
        QCOMPARE(fmt::examChip(std::nullopt, now), QStringLiteral("Set"));
        // Full 24-hour periods count here, unlike in friendlyDay(): 20 hours on is 06:00 of the
        // next date but still "Today", and 36 hours gives "1d".
        QCOMPARE(fmt::examChip(now.addSecs(20 * 3600), now), QStringLiteral("Today"));
        // An exam three days past also reads "Today" and not a negative count.
        QCOMPARE(fmt::examChip(now.addSecs(-3 * 86400), now), QStringLiteral("Today"));
        QCOMPARE(fmt::examChip(now.addSecs(36 * 3600), now), QStringLiteral("1d"));
    }
};

REGISTER_TEST(BrainHomeFormatTest);
#include "brain_home_format_test.moc"
