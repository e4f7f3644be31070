/*
 * Checks the quiz clock (reading a start, the countdown, attempt lengths and their wire form, mark
 * texts) and the choice of the home's state, as plain function calls with no widget or network.
 * QtTest pairs a slot with the slot of the same name plus _data and runs it once per row, so a new
 * case is a new row rather than a new function. The expected values sit in columns fetched by
 * name, so a column's name must agree in both places. No case reads the real clock: the present
 * moment is passed in or is not needed.
 */
#include <QTest>

#include "app/models/quiz_model.h"
#include "app/modules/quiz_of_the_day/store/quiz_home_state.h"
#include "app/modules/quiz_of_the_day/store/quiz_time.h"
#include "tests/support/test_registry.h"

namespace {
// With no zone given the result is in the machine's local time, which is how a start text without
// a zone is expected to be read, so both sides of a comparison move together on a machine in
// another zone.
QDateTime quizTimeLocal(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}
}  // namespace

// QtTest runs the private slots as tests, apart from the _data ones, so a helper belongs in the
// namespace above and not among these slots.
class QuizTimeTest : public QObject {
    Q_OBJECT
private slots:
    // The start with and without a zone, and the countdown's target and remaining time.
    void countdown_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("toStart");
        QTest::addColumn<qint64>("remainingMs");
        // The same instant as the start text 2025-03-07T09:00:00, so an offset on it reads
        // directly as the distance from the start: 90 s before it leaves 90'000 ms.
        const QDateTime nine = quizTimeLocal(2025, 3, 7, 9, 0);
        QTest::newRow("local, before the start") << "2025-03-07T09:00:00" << nine.addSecs(-90) << true << qint64(90'000);
        // The start itself already belongs to the live side: the target switches to the end, 24
        // hours on, so the remaining time jumps from 0 to 86'400'000 ms.
        QTest::newRow("local, at the start: live") << "2025-03-07T09:00:00" << nine << false << qint64(86'400'000);
        QTest::newRow("local, an hour in") << "2025-03-07T09:00:00" << nine.addSecs(3600) << false << qint64(82'800'000);
        QTest::newRow("local, with milliseconds") << "2025-03-07T09:00:00.500" << nine << true << qint64(500);
        // 90'000 s is 25 hours, one hour past the 24 hour window, and the countdown reports it as
        // -3'600'000 ms; bringing it up to zero is left to the text form tested in parts.
        QTest::newRow("ended an hour ago: negative") << "2025-03-07T09:00:00" << nine.addSecs(90'000) << false << qint64(-3'600'000);
        // Both zoned texts name this one instant, as 17:30 less 5:30 is 12:00 UTC. The present is
        // turned to local time first, so the rows pass when the difference is taken between
        // instants and not between clock readings.
        const QDateTime utcNoon(QDate(2025, 3, 7), QTime(12, 0), Qt::UTC);
        QTest::newRow("UTC zone") << "2025-03-07T12:00:00Z" << utcNoon.addSecs(-60).toLocalTime() << true << qint64(60'000);
        QTest::newRow("offset zone") << "2025-03-07T17:30:00+05:30" << utcNoon.addSecs(30).toLocalTime() << false << qint64(86'370'000);
        QTest::newRow("midnight start, just before") << "2025-03-08T00:00:00" << quizTimeLocal(2025, 3, 7, 23, 59, 59) << true
                                                     << qint64(1000);
    }
    void countdown() {
        QFETCH(QString, start);
        QFETCH(QDateTime, now);
        const QDateTime at = quiz_time::parseStart(start);
        QVERIFY(at.isValid());
        const quiz_time::Countdown c = quiz_time::countdownAt(at, now);
        QTEST(c.toStart, "toStart");
        QTEST(c.remainingMs, "remainingMs");
    }

    // Parts and texts: hours not wrapped at 24, a spent countdown at zero (never negative).
    void parts_data() {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("hms");
        QTest::newRow("zero") << qint64(0) << "00:00:00";
        QTest::newRow("fraction truncated") << qint64(59'999) << "00:00:59";
        QTest::newRow("a day") << qint64(86'400'000) << "24:00:00";
        QTest::newRow("past a day") << qint64(90'061'000) << "25:01:01";
        QTest::newRow("a hundred hours") << qint64(360'000'000) << "100:00:00";
        QTest::newRow("ended window") << qint64(-3'600'500) << "00:00:00";
    }
    void parts() {
        QFETCH(qint64, ms);
        QTEST(quiz_time::hms(ms), "hms");
    }

    // An attempt's length: the first three colon parts as whole numbers, whatever their size or
    // what follows them; anything else is no length.
    void hmsReading_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("seconds");  // -1: not read
        QTest::newRow("ten minutes") << "00:10:00" << qint64(600);
        QTest::newRow("an hour and a half") << "01:30:00" << qint64(5400);
        QTest::newRow("past 24 h") << "26:00:05" << qint64(93'605);
        QTest::newRow("single digits") << "1:5:0" << qint64(3900);
        QTest::newRow("minutes past sixty") << "0:90:00" << qint64(5400);
        // 61 minutes and 75 seconds are carried as they are: 3660 + 75 = 3735.
        QTest::newRow("seconds past sixty") << "00:61:75" << qint64(3735);
        QTest::newRow("a fourth part is not read") << "00:10:00:00" << qint64(600);
        QTest::newRow("a fourth part of words") << "00:10:00:soon" << qint64(600);
        QTest::newRow("spaces round a part") << " 00 : 10 : 00 " << qint64(600);
        QTest::newRow("hours past four digits") << "12345:00:00" << qint64(44'442'000);
        QTest::newRow("two parts") << "10:00" << qint64(-1);
        QTest::newRow("an empty part") << "1::0" << qint64(-1);
        QTest::newRow("a word part") << "ab:01:00" << qint64(-1);
        QTest::newRow("a negative part") << "-01:00:00" << qint64(-1);
        QTest::newRow("a fraction") << "00:10.5:00" << qint64(-1);
        // U+0661 is a digit by Unicode's own classes, so a check by character class would let it
        // through; this row rules such a check out.
        QTest::newRow("digits of another script") << QString::fromUtf8("\u0661:00:00") << qint64(-1);
        QTest::newRow("a part past twelve digits") << "1234567890123:00:00" << qint64(-1);
        QTest::newRow("words") << "ten minutes" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
    }
    void hmsReading() {
        QFETCH(QString, text);
        QFETCH(qint64, seconds);
        const std::optional<qint64> read = quiz_time::parseHms(text);
        // -1 can stand for "not read" because a negative part is refused, so no length that is
        // read comes out below zero.
        QCOMPARE(read.value_or(-1), seconds);
    }

    // The wire form of the attempt's times: the end is the start plus the attempt's length, across
    // midnight too.
    void wireTimes_data() {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("startText");
        QTest::addColumn<QString>("endText");
        QTest::newRow("ten minutes") << quizTimeLocal(2025, 3, 7, 9, 5, 3, 42) << "00:10:00" << "2025-03-07T09:05:03.042"
                                     << "2025-03-07T09:15:03.042";
        QTest::newRow("over midnight") << quizTimeLocal(2025, 3, 7, 23, 45) << "01:30:00" << "2025-03-07T23:45:00.000"
                                       << "2025-03-08T01:15:00.000";
        QTest::newRow("longer than the window") << quizTimeLocal(2025, 3, 7, 9, 0) << "26:00:05" << "2025-03-07T09:00:00.000"
                                                << "2025-03-08T11:00:05.000";
        QTest::newRow("minutes past sixty") << quizTimeLocal(2025, 3, 7, 9, 0) << "0:90:00" << "2025-03-07T09:00:00.000"
                                            << "2025-03-07T10:30:00.000";
        QTest::newRow("a fourth part") << quizTimeLocal(2025, 3, 7, 9, 0) << "00:10:00:00" << "2025-03-07T09:00:00.000"
                                       << "2025-03-07T09:10:00.000";
        QTest::newRow("length in two parts: no attempt") << quizTimeLocal(2025, 3, 7, 9, 0) << "10:00" << "" << "";
        // The hours alone come to some 114 million years, about 3.6e18 ms, which a qint64 still
        // holds; the attempt is refused for where its end would fall.
        QTest::newRow("end past year 9999: no attempt") << quizTimeLocal(2025, 3, 7, 9, 0) << "999999999999:00:00" << "" << "";
        QTest::newRow("no length: no attempt") << quizTimeLocal(2025, 3, 7, 9, 0) << "" << "" << "";
    }
    void wireTimes() {
        QFETCH(QDateTime, start);
        QFETCH(QString, duration);
        QFETCH(QString, startText);
        QFETCH(QString, endText);
        const auto times = quiz_time::attemptTimes(start, duration);
        // An empty expected start marks the rows where no attempt may come back, and the return
        // below keeps them from reading through an empty optional.
        QCOMPARE(bool(times), !startText.isEmpty());
        if (!times) return;
        QCOMPARE(times->start, startText);
        QCOMPARE(times->end, endText);
        QCOMPARE(quiz_time::wireTime(start), startText);
    }

    void marks_data() {
        QTest::addColumn<double>("mark");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 4.0 << "4";
        QTest::newRow("quarter") << 0.25 << "0.25";
        QTest::newRow("third") << 0.33 << "0.33";
    }
    void marks() {
        QFETCH(double, mark);
        QTEST(quiz_time::markText(mark), "text");
    }

    // The home's five states, first match wins.
    void homeState_data() {
        // The present is fixed at 10:00 on 7 March in the test body, so a 09:00 start is an hour
        // into its window, 11:00 is still ahead, and 1 March is long over.
        QTest::addColumn<bool>("loading");
        QTest::addColumn<QString>("quizJson");  // empty: no quiz held
        QTest::addColumn<bool>("countdownSet");
        QTest::addColumn<int>("state");
        const QString live = R"({"quiz_id":"q1","dateTime":"2025-03-07T09:00:00"})";
        QTest::newRow("loading wins") << true << live << true << int(QuizHomeState::loading);
        QTest::newRow("nothing held") << false << QString() << false << int(QuizHomeState::noQuiz);
        QTest::newRow("no quiz id") << false << R"({"quiz_name":"x"})" << false << int(QuizHomeState::noQuiz);
        // This row and the last one hold the same flags and differ in the start text: a readable
        // start waits for its countdown, while an unreadable one has none to wait for and must not
        // leave the home loading for good.
        QTest::newRow("countdown not set yet") << false << live << false << int(QuizHomeState::loading);
        QTest::newRow("live") << false << live << true << int(QuizHomeState::live);
        QTest::newRow("upcoming") << false << R"({"quiz_id":"q1","dateTime":"2025-03-07T11:00:00"})" << true << int(QuizHomeState::upcoming);
        QTest::newRow("completed before upcoming") << false << R"({"quiz_id":"q1","dateTime":"2025-03-07T11:00:00","isTodayQuizComplete":true})"
                                                   << true << int(QuizHomeState::completed);
        QTest::newRow("ended window stays live") << false << R"({"quiz_id":"q1","dateTime":"2025-03-01T09:00:00"})" << true
                                                 << int(QuizHomeState::live);
        QTest::newRow("unreadable start: live, no countdown") << false << R"({"quiz_id":"q1","dateTime":"soon"})" << false
                                                              << int(QuizHomeState::live);
    }
    void homeState() {
        QFETCH(bool, loading);
        QFETCH(QString, quizJson);
        QFETCH(bool, countdownSet);
        std::optional<QuizModel> quiz;
        // An empty text leaves the optional unset, which is a different case from a quiz that is
        // held but has no id; both end in noQuiz.
        if (!quizJson.isEmpty()) quiz = QuizModel::fromJson(Json::parse(quizJson.toStdString()));
        const QuizHomeState state = chooseQuizHomeState(loading, quiz, countdownSet, quizTimeLocal(2025, 3, 7, 10, 0));
        QTEST(int(state), "state");
    }
};

REGISTER_TEST(QuizTimeTest);
#include "quiz_time_test.moc"
