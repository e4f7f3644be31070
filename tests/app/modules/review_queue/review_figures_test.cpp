/*
 * Checks the pure functions that turn server numbers into words, tones and progress values, and
 * two McqReviewApi helpers that build request texts. No transport or storage is needed: values go
 * in, texts or tones come out. Most rows sit on or right beside a limit, so moving a limit or
 * changing < into <= in review_figures fails a named row. Where a figure is rounded for display,
 * the tests also fix that its class follows the unrounded value.
 */
#include <QTest>

#include "app/api_service/mcq_review_api.h"
#include "app/modules/review_queue/store/review_figures.h"
#include "tests/support/test_registry.h"

using review_figures::Tone;
// Needed so that tones can be used as columns and fetched again; it stands at global scope, as the
// macro requires.
Q_DECLARE_METATYPE(review_figures::Tone)
Q_DECLARE_METATYPE(QList<qint64>)

// The figures and words the review screens derive from server values.
class ReviewFiguresTest : public QObject {
    Q_OBJECT

private slots:
    void queueProgress_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<double>("value");
        // Progress is the share already done: 1 - 5 / 20 = 0.75.
        QTest::newRow("20 reviews, 5 left") << 5 << qint64(20) << 0.75;
        QTest::newRow("20 reviews, 4 left") << 4 << qint64(20) << 0.8;
        // A total of 0 can't serve as a divisor, so this case has a result of its own, halfway for
        // 5 left.
        QTest::newRow("no reviews yet, 5 left") << 5 << qint64(0) << 0.5;
        QTest::newRow("as many left as reviewed") << 3 << qint64(3) << 0.0;
    }
    void queueProgress() {
        QFETCH(int, left);
        QFETCH(qint64, total);
        QFETCH(double, value);
        // Compared with an absolute tolerance, because 1 - 4 / 20 need not be exactly 0.8 in
        // binary and a relative comparison is of no use against the expected 0.0.
        QVERIFY(qAbs(review_figures::queueProgress(left, total) - value) < 1e-9);
    }

    void difficultyTone_data() {
        QTest::addColumn<QString>("difficulty");
        QTest::addColumn<Tone>("tone");
        QTest::newRow("Tough") << "Tough" << Tone::brightRed;
        QTest::newRow("hard") << "hard" << Tone::brightRed;
        QTest::newRow("Medium") << "Medium" << Tone::orange;
        // The text holds both words, so easy has to be looked for before hard, and a word counts
        // anywhere in the text, not only as the whole of it.
        QTest::newRow("easy wins over hard") << "easy-to-hard" << Tone::green;
    }
    void difficultyTone() {
        QFETCH(QString, difficulty);
        QFETCH(Tone, tone);
        QCOMPARE(review_figures::difficultyTone(difficulty), tone);
    }

    // Labels and tones change at different places. Labels change after 20, 40, 60 and 80, tones
    // after 30, 60 and 80, with the upper end belonging to the lower band. So 30 and 31 share a
    // label but not a tone, and 40 and 41 share a tone but not a label.
    void confidenceBands_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("label");
        QTest::addColumn<Tone>("tone");
        QTest::newRow("0") << 0 << "Wild guess" << Tone::red;
        QTest::newRow("20") << 20 << "Wild guess" << Tone::red;
        QTest::newRow("21") << 21 << "Probably wrong" << Tone::red;
        QTest::newRow("25") << 25 << "Probably wrong" << Tone::red;
        QTest::newRow("30") << 30 << "Probably wrong" << Tone::red;
        QTest::newRow("31") << 31 << "Probably wrong" << Tone::lightOrange;
        QTest::newRow("35") << 35 << "Probably wrong" << Tone::lightOrange;
        QTest::newRow("40") << 40 << "Probably wrong" << Tone::lightOrange;
        QTest::newRow("41") << 41 << "Coin flip" << Tone::lightOrange;
        QTest::newRow("60") << 60 << "Coin flip" << Tone::lightOrange;
        QTest::newRow("61") << 61 << "Pretty sure" << Tone::lightBlue;
        QTest::newRow("65") << 65 << "Pretty sure" << Tone::lightBlue;
        QTest::newRow("80") << 80 << "Pretty sure" << Tone::lightBlue;
        QTest::newRow("81") << 81 << "Confident" << Tone::green;
        QTest::newRow("85") << 85 << "Confident" << Tone::green;
        QTest::newRow("100") << 100 << "Confident" << Tone::green;
    }
    void confidenceBands() {
        QFETCH(int, percent);
        QFETCH(QString, label);
        QFETCH(Tone, tone);
        QCOMPARE(review_figures::confidenceLabel(percent), label);
        QCOMPARE(review_figures::confidenceTone(percent), tone);
    }

    void formatDuration_data() {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("59.4 s") << qint64(59'400) << "59s";
        // Rounding to whole seconds comes before the split into minutes: 59.5 s becomes 60 s and
        // then 1m 0s. Splitting first would give 60s.
        QTest::newRow("59.5 s rounds up") << qint64(59'500) << "1m 0s";
        QTest::newRow("75.4 s") << qint64(75'400) << "1m 15s";
        // There is no unit above minutes, so longer times just count on in minutes.
        QTest::newRow("an hour") << qint64(3'600'000) << "60m 0s";
        QTest::newRow("1234 ms") << qint64(1234) << "1s";
    }
    void formatDuration() {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(review_figures::formatDuration(ms), text);
    }

    // Accuracy is correct / (correct + incorrect). Skipped questions don't lower it and show up
    // only in the total of the line. The letters begin at 85, 70, 55 and 40, each limit included.
    void grade_data() {
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("incorrect");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("label");
        QTest::addColumn<Tone>("tone");
        QTest::addColumn<QString>("line");
        QTest::newRow("A at 85") << 17 << 3 << 0 << "A" << "Excellent" << Tone::greenDeep << "85.0% accuracy · 20 of 20 attempted";
        // 84 / (84 + 16) gives 84.0%; the 5 skipped ones turn 100 attempted into 100 of 105.
        QTest::newRow("B just under 85") << 84 << 16 << 5 << "B" << "Strong" << Tone::blue << "84.0% accuracy · 100 of 105 attempted";
        QTest::newRow("B at 70") << 7 << 3 << 0 << "B" << "Strong" << Tone::blue << "70.0% accuracy · 10 of 10 attempted";
        QTest::newRow("C just under 70") << 69 << 31 << 0 << "C" << "Average" << Tone::orangeDeep << "69.0% accuracy · 100 of 100 attempted";
        QTest::newRow("C at 55") << 11 << 9 << 2 << "C" << "Average" << Tone::orangeDeep << "55.0% accuracy · 20 of 22 attempted";
        QTest::newRow("D just under 55") << 54 << 46 << 0 << "D" << "Needs work" << Tone::deepOrange << "54.0% accuracy · 100 of 100 attempted";
        QTest::newRow("D at 40") << 2 << 3 << 0 << "D" << "Needs work" << Tone::deepOrange << "40.0% accuracy · 5 of 5 attempted";
        QTest::newRow("F just under 40") << 39 << 61 << 0 << "F" << "Drill more" << Tone::brightRed << "39.0% accuracy · 100 of 100 attempted";
        // With nothing answered the divisor would be 0. The expected result is 0.0% and the lowest
        // grade, not a NaN.
        QTest::newRow("nothing answered") << 0 << 0 << 4 << "F" << "Drill more" << Tone::brightRed << "0.0% accuracy · 0 of 4 attempted";
    }
    void grade() {
        QFETCH(int, correct);
        QFETCH(int, incorrect);
        QFETCH(int, skipped);
        QFETCH(QString, letter);
        QFETCH(QString, label);
        QFETCH(Tone, tone);
        QFETCH(QString, line);
        // gradeFor doesn't take the skipped count at all; only accuracyLine needs it.
        const review_figures::Grade g = review_figures::gradeFor(correct, incorrect);
        QCOMPARE(g.letter, letter);
        QCOMPARE(g.word, label);
        QCOMPARE(g.tone, tone);
        QCOMPARE(review_figures::accuracyLine(correct, incorrect, skipped), line);
    }

    void calibrationLines_data() {
        QTest::addColumn<double>("brier");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Tone>("tone");
        // The score is shown with two decimals but judged as given: 0.149 and 0.15 both read 0.15,
        // yet only the first is below the limit and counts as excellent. The same happens at 0.249
        // and 0.25.
        QTest::newRow("0.149") << 0.149 << "Excellent calibration · Brier 0.15 · 8 ratings" << Tone::greenDeep;
        QTest::newRow("0.15") << 0.15 << "Decent calibration · Brier 0.15 · 8 ratings" << Tone::blue;
        QTest::newRow("0.249") << 0.249 << "Decent calibration · Brier 0.25 · 8 ratings" << Tone::blue;
        QTest::newRow("0.25") << 0.25 << "Calibration needs work · Brier 0.25 · 8 ratings" << Tone::orangeDark;
    }
    void calibrationLines() {
        QFETCH(double, brier);
        QFETCH(QString, text);
        QFETCH(Tone, tone);
        const review_figures::CalibrationLine line = review_figures::calibrationLine(brier, 8);
        QCOMPARE(line.text, text);
        // The tone of a line is optional, so it is compared with a filled optional, which an empty
        // one does not equal.
        QCOMPARE(line.tone, std::optional<Tone>(tone));
    }

    // Days count from 0 for Sunday to 6 for Saturday. Known sets get a word of their own, other
    // lists are spelled out day by day.
    void daysText_data() {
        QTest::addColumn<QList<qint64>>("days");
        QTest::addColumn<QString>("text");
        QTest::newRow("weekdays") << QList<qint64>{1, 2, 3, 4, 5} << "Weekdays";
        // Given as Saturday, Sunday, so the set is recognised whatever the order of its days.
        QTest::newRow("weekends either order") << QList<qint64>{6, 0} << "Weekends";
        QTest::newRow("two days") << QList<qint64>{1, 3} << "Mon · Wed";
        QTest::newRow("one-time") << QList<qint64>{} << "One-time";
        QTest::newRow("every day") << QList<qint64>{0, 1, 2, 3, 4, 5, 6} << "Every day";
        // Five days, but not Monday to Friday: the word depends on which days are in the list, not
        // on how many.
        QTest::newRow("five with Sunday") << QList<qint64>{0, 1, 2, 3, 4} << "Sun · Mon · Tue · Wed · Thu";
        // A number without a day name is shown as it is, so a bad value neither reads past the
        // names nor vanishes.
        QTest::newRow("a day out of range") << QList<qint64>{2, 9} << "Tue · 9";
    }
    void daysText() {
        QFETCH(QList<qint64>, days);
        QFETCH(QString, text);
        QCOMPARE(review_figures::daysText(days), text);
        // Hour and minute are padded to two digits each, the form that the scheduled sessions send
        // as time_of_day.
        QCOMPARE(review_figures::timeOfDay(7, 5), QStringLiteral("07:05"));
    }

    void summaryTopicsAndCalibrationLine() {
        QList<TopicStrength> topics;
        for (int i = 0; i < 7; ++i) {
            TopicStrength t;
            t.topic = QStringLiteral("t%1").arg(i);
            // Spreads the accuracies without order, so that the expected list can't arise from the
            // input order.
            t.accuracyPct = (i * 37) % 100;  // 0, 37, 74, 11, 48, 85, 22
            topics << t;
        }
        QStringList names;
        for (const TopicStrength& t : review_figures::topRecent(topics)) names << t.topic;
        // Sorted by accuracy the topics are t0 0, t3 11, t6 22, t1 37, t4 48, t2 74, t5 85. The
        // three weakest come first, weakest leading, then a spacer entry, then the three
        // strongest, best leading. t1 in the middle is left out.
        QCOMPARE(names, (QStringList{"t0", "t3", "t6", "__spacer__", "t5", "t2", "t4"}));
        // Six topics come back as six entries, so there is no spacer; with one there would be
        // seven.
        QCOMPARE(review_figures::topRecent(topics.mid(0, 6)).size(), 6);
        QCOMPARE(review_figures::calibrationLine(0.15, 8).text, QStringLiteral("Decent calibration · Brier 0.15 · 8 ratings"));
        QVERIFY(review_figures::calibrationLine(0.25, 8).text.startsWith(QStringLiteral("Calibration needs work · Brier ")));
        QVERIFY(review_figures::calibrationLine(0.1, 8).text.startsWith(QLatin1String("Excellent calibration")));
        // Without a score the text asks for more ratings and the count of 9 is not mentioned.
        QCOMPARE(review_figures::calibrationLine(std::nullopt, 9).text, QStringLiteral("Build calibration by rating confidence on more Qs."));
        QCOMPARE(review_figures::gradeFor(8496, 1504).letter, QStringLiteral("B"));  // 84.96 shows 85.0 but grades B
    }

    void relativeTime_data() {
        QTest::addColumn<qint64>("age");
        QTest::addColumn<QString>("text");
        // A time ahead of now, as clocks that disagree can give, must not produce a negative age.
        QTest::newRow("in the future") << qint64(-30) << "just now";
        QTest::newRow("44 s") << qint64(44) << "just now";
        // 50 s is past the just-now span but short of a minute, and 50 / 60 is cut to 0.
        QTest::newRow("50 s") << qint64(50) << "0m";
        QTest::newRow("2 h") << qint64(2 * 3600 + 5) << "2h";
        // The larger units are cut down as well: 45 days are one month, 10 days one week and 400
        // days one year.
        QTest::newRow("45 days") << qint64(45LL * 86400) << "1mo";
        QTest::newRow("10 days") << qint64(10LL * 86400) << "1w";
        QTest::newRow("400 days") << qint64(400LL * 86400) << "1y";
    }
    void relativeTime() {
        QFETCH(qint64, age);
        QFETCH(QString, text);
        // now is fixed and handed in, so the result doesn't depend on when the test runs.
        const QDateTime now(QDate(2027, 5, 1), QTime(10, 0), Qt::UTC);
        QCOMPARE(review_figures::relativeTime(now.addSecs(-age), now), text);
        QCOMPARE(review_figures::replyLabel(QString(60, QLatin1Char('a'))), QString(60, QLatin1Char('a')));
        // 60 characters fit; the 61st is replaced by an ellipsis, which comes on top of the 60
        // that are kept.
        QCOMPARE(review_figures::replyLabel(QString(61, QLatin1Char('a'))), QString(60, QLatin1Char('a')) + QStringLiteral("…"));
    }

    void trendsTexts() {
        QCOMPARE(review_figures::brierText(0.1234), QStringLiteral("Brier score: 0.123 (lower = better)"));
        QCOMPARE(review_figures::topicTone(74.6), Tone::orange);  // shown as 75% but coloured by 74.6
        QCOMPARE(review_figures::topicTone(75), Tone::green);
        QCOMPARE(review_figures::topicTone(49.9), Tone::brightRed);
        // The limits 50 and 75 belong to the better tone, as 49.9 and 50 show here.
        QCOMPARE(review_figures::topicTone(50), Tone::orange);
        QCOMPARE(review_figures::planKindLook(QStringLiteral("mock_exam")).tone, Tone::darkRed);
        // A plan kind that the table doesn't know still gets an icon, so a new kind from the
        // server can be drawn.
        QCOMPARE(review_figures::planKindLook(QStringLiteral("unknown")).icon, QStringLiteral("task_alt"));
    }

    void daysUntilRoundsTowardZero() {
        const QDateTime now(QDate(2027, 1, 10), QTime(12, 0), Qt::UTC);
        // 36 hours are 1.5 days, cut to 1, and 36 hours ago gives -1. Rounding down would turn the
        // latter into -2.
        QCOMPARE(review_figures::daysUntil(now.addSecs(36 * 3600), now), qint64(1));
        QCOMPARE(review_figures::daysUntil(now.addSecs(-36 * 3600), now), qint64(-1));
        QCOMPARE(review_figures::daysUntil(now, now), qint64(0));
    }

    // The picked calendar day at midnight UTC, whatever the device's zone: never the evening of
    // the day before, as a local midnight east of UTC would give.
    void examDateIsThePickedDay() {
        const QByteArray oldTz = qgetenv("TZ");
        // In this zone, 5 h 30 min ahead of UTC, a local midnight would be sent as 18:30 on 3
        // March, so the check can tell the two apart even on a machine that runs in UTC.
        qputenv("TZ", "Asia/Kolkata");
        QCOMPARE(McqReviewApi::examDateText(QDate(2027, 3, 4)), QStringLiteral("2027-03-04T00:00:00.000Z"));
        // qgetenv gives an empty text for a variable that was not set, so it is removed again
        // instead of being left set to nothing.
        if (oldTz.isEmpty()) qunsetenv("TZ");
        else qputenv("TZ", oldTz);
    }

    void sessionBodyOrderAndOptionalTopic() {
        const Json body = McqReviewApi::sessionBody({QStringLiteral("mcq_drill"), QString(), {1, 3}, QStringLiteral("07:30"), 20});
        // The dumped text fixes the order of the members and the missing topic at once.
        QCOMPARE(QString::fromStdString(body.dump()),
                 QStringLiteral(R"({"kind":"mcq_drill","days_of_week":[1,3],"time_of_day":"07:30","timezone":"Asia/Kolkata","estimated_minutes":20})"));
        const Json withTopic = McqReviewApi::sessionBody({QStringLiteral("topic_deep_dive"), QStringLiteral("Shock"), {}, QStringLiteral("19:00"), 15});
        // value() gives the empty text when the member is missing, so a lost topic fails the
        // comparison rather than throwing.
        QCOMPARE(QString::fromStdString(withTopic.value("topic", "")), QStringLiteral("Shock"));
    }
};

REGISTER_TEST(ReviewFiguresTest);
#include "review_figures_test.moc"
