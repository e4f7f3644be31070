#include <QTest>

#include "app/helpers/app_tokens.h"
#include "app/widgets/priority_pill.h"
#include "app/widgets/time_left_pill.h"
#include "tests/support/test_registry.h"

// The two small pills of the lecture and topic cards: the priority tag in its authored colour
// and the time left on a lecture.
class TopicPillsTest : public QObject {
    Q_OBJECT
private slots:
    // A colour text reads with or without "#", six digits opaque, eight with their own alpha;
    // any other length or a non-hex digit reads nothing.
    void pillHex_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<uint>("argb");
        QTest::newRow("with #") << QStringLiteral("#1E88E5") << true << 0xFF1E88E5u;
        QTest::newRow("lower case, no #") << QStringLiteral("1e88e5") << true << 0xFF1E88E5u;
        QTest::newRow("padded") << QStringLiteral("  #1E88E5 ") << true << 0xFF1E88E5u;
        QTest::newRow("own alpha") << QStringLiteral("801E88E5") << true << 0x801E88E5u;
        QTest::newRow("three digits") << QStringLiteral("#FFF") << false << 0u;
        QTest::newRow("empty") << QString() << false << 0u;
        QTest::newRow("blank") << QStringLiteral("   ") << false << 0u;
        QTest::newRow("not hex") << QStringLiteral("zzzzzz") << false << 0u;
        QTest::newRow("two #") << QStringLiteral("##1E88E5") << false << 0u;
    }
    void pillHex() {
        QFETCH(QString, text);
        QFETCH(bool, read);
        QFETCH(uint, argb);
        const auto colour = parsePillHex(text.isNull() ? std::nullopt : std::optional<QString>(text));
        QCOMPARE(colour.has_value(), read);
        if (read) QCOMPARE(colour->rgba(), QRgb(argb));
    }

    // A pill with an unreadable colour takes the warning colour; an empty label shows nothing;
    // the label is set at 9 pixels, weight 800.
    void priorityPill() {
        QWidget host;
        PriorityPill authored(QStringLiteral("High Yield"), QStringLiteral("#1E88E5"), &host);
        QCOMPARE(authored.color().rgba(), QRgb(0xFF1E88E5u));
        PriorityPill unread(QStringLiteral("Important"), QStringLiteral("#FFF"), &host);
        QCOMPARE(unread.color(), AppTokens::warning(&unread));
        PriorityPill blank(QStringLiteral("  "), QStringLiteral("#1E88E5"), &host);
        QVERIFY(blank.isHidden());
        QCOMPARE(blank.sizeHint(), QSize(0, 0));
        QCOMPARE(authored.pillFont().pixelSize(), 9);
        QCOMPARE(authored.pillFont().weight(), QFont::ExtraBold);
    }

    // The time left, clamped to one week: hours with two-digit minutes, seconds alone under a
    // minute, else minutes and two-digit seconds.
    void timeLeftFormat_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("45 s") << qint64(45) << QStringLiteral("45s");
        QTest::newRow("59 s") << qint64(59) << QStringLiteral("59s");
        QTest::newRow("60 s") << qint64(60) << QStringLiteral("1:00");
        QTest::newRow("90 s") << qint64(90) << QStringLiteral("1:30");
        QTest::newRow("3599 s") << qint64(3599) << QStringLiteral("59:59");
        QTest::newRow("one hour") << qint64(3600) << QStringLiteral("1h 00m");
        QTest::newRow("1 h 5 m") << qint64(3900) << QStringLiteral("1h 05m");
        QTest::newRow("ten days, held at a week") << qint64(864000) << QStringLiteral("168h 00m");
        QTest::newRow("negative") << qint64(-5) << QStringLiteral("0s");
    }
    void timeLeftFormat() {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(TimeLeftPill::format(seconds), text);
    }

    // Nothing shows once nothing is left or without a length; the full pill says "left".
    void timeLeftPill_data() {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("watched");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QString>("name");
        QTest::newRow("half watched") << qint64(600) << qint64(300) << false << QStringLiteral("5:00 left");
        QTest::newRow("compact") << qint64(600) << qint64(300) << true << QStringLiteral("5:00");
        QTest::newRow("all watched") << qint64(600) << qint64(600) << false << QString();
        QTest::newRow("watched past the end") << qint64(600) << qint64(700) << false << QString();
        QTest::newRow("no length") << qint64(0) << qint64(0) << false << QString();
    }
    void timeLeftPill() {
        QFETCH(qint64, total);
        QFETCH(qint64, watched);
        QFETCH(bool, compact);
        QFETCH(QString, name);
        QWidget host;
        TimeLeftPill pill(total, watched, compact, &host);
        QCOMPARE(pill.accessibleName(), name);
        QCOMPARE(pill.isHidden(), name.isEmpty());
    }
};

REGISTER_TEST(TopicPillsTest);
#include "topic_pills_test.moc"
