/*
 * Pins the small display rules of an error card: glyphs, labels, ages, percentages, the choice of
 * an insight and the shortening of a stem. The functions under test get all they need as
 * arguments, the current time included, so there is no store, network or shared state and the
 * slots can run in any order. Most rules are given as rows placed on both sides of a limit, where
 * a wrong comparison or rounding would show.
 */
#include <QTest>

#include "app/modules/error_book/store/error_card_rules.h"
#include "tests/support/test_registry.h"

namespace {
// Every age in this file is subtracted from this instant, and the same instant is passed as the
// current time, so results do not depend on the day or time zone of the run.
const QDateTime kNow = QDateTime(QDate(2025, 3, 20), QTime(12, 0), Qt::UTC);
}

class ErrorCardRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The graduated flag alone gives the cap. A streak of 3 without it still shows two filled
    // dots, the same as a streak of 2, so three filled dots never appear in these rows.
    void streakGlyph_data() {
        QTest::addColumn<bool>("graduated");
        QTest::addColumn<qint64>("streak");
        QTest::addColumn<QString>("glyph");
        QTest::newRow("graduated") << true << qint64(3) << QStringLiteral("🎓");
        QTest::newRow("two") << false << qint64(2) << QStringLiteral("●●○");
        QTest::newRow("three, not graduated") << false << qint64(3) << QStringLiteral("●●○");
        QTest::newRow("one") << false << qint64(1) << QStringLiteral("●○○");
        QTest::newRow("none") << false << qint64(0) << QStringLiteral("○○○");
    }
    void streakGlyph() {
        QFETCH(bool, graduated);
        QFETCH(qint64, streak);
        QFETCH(QString, glyph);
        ErrorBookEntry e;
        e.isGraduated = graduated;
        e.retryStreak = streak;
        QCOMPARE(error_card_rules::streakGlyph(e), glyph);
    }

    void sourceLabel_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("label");
        QTest::newRow("mock") << QStringLiteral("mock") << QStringLiteral("🏆 Mock");
        QTest::newRow("mcq_bank") << QStringLiteral("mcq_bank") << QStringLiteral("📚 MCQ Bank");
        QTest::newRow("quiz") << QStringLiteral("quiz") << QStringLiteral("⚡ Quiz");
        QTest::newRow("manual") << QStringLiteral("manual") << QStringLiteral("✋ Added");
        // A source without a label of its own is returned unchanged, so a new kind still shows
        // some text.
        QTest::newRow("other as sent") << QStringLiteral("flashcard") << QStringLiteral("flashcard");
    }
    void sourceLabel() {
        QFETCH(QString, source);
        QFETCH(QString, label);
        QCOMPARE(error_card_rules::sourceLabel(source), label);
    }

    // Days since last seen (retried, else created): the text and the 14-day stale line.
    void lastSeen_data() {
        QTest::addColumn<qint64>("retriedHoursAgo");  // -1: never retried
        QTest::addColumn<qint64>("createdHoursAgo");  // -1: no date
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("stale");
        QTest::newRow("no dates") << qint64(-1) << qint64(-1) << QStringLiteral("—") << false;
        // Ages are cut down to whole days: 23 hours are 0 days and read "today", and 13 days 23
        // hours stay at 13 and are not yet stale.
        QTest::newRow("23 hours") << qint64(23) << qint64(-1) << QStringLiteral("today") << false;
        QTest::newRow("one day") << qint64(24) << qint64(-1) << QStringLiteral("1d ago") << false;
        QTest::newRow("13 days 23 hours") << qint64(13 * 24 + 23) << qint64(-1) << QStringLiteral("13d ago") << false;
        QTest::newRow("14 days is stale") << qint64(14 * 24) << qint64(-1) << QStringLiteral("14d ago") << true;
        QTest::newRow("29 days") << qint64(29 * 24) << qint64(-1) << QStringLiteral("29d ago") << true;
        // From 30 days on, the text counts months of 30 days, again cut down: 65 / 30 gives 2.
        QTest::newRow("30 days") << qint64(30 * 24) << qint64(-1) << QStringLiteral("1mo ago") << true;
        QTest::newRow("65 days") << qint64(65 * 24) << qint64(-1) << QStringLiteral("2mo ago") << true;
        // Without a retry the creation date is measured. When both dates exist, as in the next
        // row, the retry decides, so 2 days count and the 40 are ignored.
        QTest::newRow("created only") << qint64(-1) << qint64(20 * 24) << QStringLiteral("20d ago") << true;
        QTest::newRow("retry wins over creation") << qint64(2 * 24) << qint64(40 * 24) << QStringLiteral("2d ago") << false;
    }
    void lastSeen() {
        QFETCH(qint64, retriedHoursAgo);
        QFETCH(qint64, createdHoursAgo);
        QFETCH(QString, text);
        QFETCH(bool, stale);
        ErrorBookEntry e;
        // With -1 the date is left unset, which is how an entry without that date looks to the
        // rules.
        if (retriedHoursAgo >= 0) e.lastRetriedAt = kNow.addSecs(-retriedHoursAgo * 3600);
        if (createdHoursAgo >= 0) e.createdAt = kNow.addSecs(-createdHoursAgo * 3600);
        QCOMPARE(error_card_rules::lastRetriedText(e, kNow), text);
        QCOMPARE(error_card_rules::isStale(e, kNow), stale);
    }

    void masteredPercent_data() {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("percent");
        QTest::newRow("none") << 0.0 << 0;
        // 0.125 is exact in binary, so the product is exactly 12.5 and tests that a half goes up
        // to 13. 0.1249 gives 12.49 and goes down to 12.
        QTest::newRow("half goes up") << 0.125 << 13;
        QTest::newRow("just under half") << 0.1249 << 12;
        QTest::newRow("two thirds") << 2.0 / 3.0 << 67;
        QTest::newRow("all") << 1.0 << 100;
        QTest::newRow("above one clamps") << 1.4 << 100;
    }
    void masteredPercent() {
        QFETCH(double, fraction);
        QFETCH(int, percent);
        QCOMPARE(error_card_rules::masteredPercent(fraction), percent);
    }

    // The result is a position in the list, or -1 when it is empty. The match is case-sensitive:
    // "HIGH" does not count as high, so that row falls back to the first card.
    void insightPattern_data() {
        QTest::addColumn<QStringList>("severities");
        QTest::addColumn<int>("index");
        QTest::newRow("high wins wherever it is") << QStringList{QStringLiteral("low"), QStringLiteral("medium"), QStringLiteral("high")} << 2;
        QTest::newRow("else the first medium") << QStringList{QStringLiteral("low"), QStringLiteral("medium"), QStringLiteral("medium")} << 1;
        QTest::newRow("else the first") << QStringList{QStringLiteral("low"), QStringLiteral("HIGH")} << 0;
        QTest::newRow("none") << QStringList{} << -1;
    }
    void insightPattern() {
        QFETCH(QStringList, severities);
        QFETCH(int, index);
        QList<ErrorPatternCard> cards;
        for (const QString& s : severities) {
            ErrorPatternCard c;
            c.severity = s;
            cards << c;
        }
        QCOMPARE(error_card_rules::insightPatternIndex(cards), index);
    }

    void humanWhen_data() {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        // 59 * 60 + 59 is 3599 seconds, the last one before the hour. Parts of a unit are dropped,
        // so it reads 59m and one second more gives 1h.
        QTest::newRow("59 minutes") << qint64(59 * 60 + 59) << QStringLiteral("59m ago");
        QTest::newRow("60 minutes") << qint64(3600) << QStringLiteral("1h ago");
        QTest::newRow("23 hours") << qint64(23 * 3600 + 3599) << QStringLiteral("23h ago");
        QTest::newRow("24 hours") << qint64(24 * 3600) << QStringLiteral("1d ago");
        QTest::newRow("3 days") << qint64(3 * 24 * 3600 + 100) << QStringLiteral("3d ago");
    }
    void humanWhen() {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        // The time goes in as ISO text. Since kNow is in UTC, the text ends in Z and is read back
        // as the same instant. Text that is no date, such as "yesterday", gives an empty string.
        QCOMPARE(error_card_rules::humanWhen(kNow.addSecs(-secondsAgo).toString(Qt::ISODate), kNow), text);
        QCOMPARE(error_card_rules::humanWhen(QStringLiteral("yesterday"), kNow), QString());
    }

    void stemPreview() {
        // 110 characters is the longest stem shown whole. One more is cut back to the first 110
        // and gets an ellipsis, so the preview is then 111 characters long.
        const QString exact(110, QLatin1Char('x'));
        QCOMPARE(error_card_rules::stemPreview(exact), exact);
        QCOMPARE(error_card_rules::stemPreview(exact + QStringLiteral("y")), exact + QStringLiteral("…"));
    }
};

REGISTER_TEST(ErrorCardRulesTest);
#include "error_card_rules_test.moc"
