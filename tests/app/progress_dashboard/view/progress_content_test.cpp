#include <QAbstractButton>
#include <QTest>

#include "app/modules/progress/view/progress_cards.h"
#include "app/modules/progress/view/progress_content.h"
#include "tests/support/test_registry.h"

using progress_records::PeerSnapshot;
using progress_records::TopicMasterySummary;
using progress_records::TopicStatus;

namespace {

TopicMasterySummary contentTopics(int n, int total) {
    TopicMasterySummary s;
    s.totalTopics = total;
    for (int i = 0; i < n; ++i) s.topics.push_back({QStringLiteral("t%1").arg(i), QStringLiteral("Topic %1").arg(i), 40, 3, 50, 20, TopicStatus::weak});
    return s;
}

int contentRows(const QWidget& card) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return int(card.findChildren<QWidget*>(QStringLiteral("topicRow")).size()); }

QString contentToggle(const QWidget& card) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* b = card.findChild<QAbstractButton*>(QStringLiteral("topicToggle"));
    return b ? b->accessibleName() : QString();
}

}  // namespace

// The cards' texts and choices, and the topic mastery card's "show all".
class ProgressContentTest : public QObject {
    Q_OBJECT
private slots:
    void readinessLabels_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("label");
        QTest::newRow("80") << 80 << "Strong";
        QTest::newRow("79") << 79 << "Building";
        QTest::newRow("60") << 60 << "Building";
        QTest::newRow("59") << 59 << "Picking up";
        QTest::newRow("20") << 20 << "Early days";
        QTest::newRow("19") << 19 << "Just started";
    }
    void readinessLabels() {
        QFETCH(int, percent);
        QFETCH(QString, label);
        QCOMPARE(progress_content::readinessLabel(percent), label);
    }

    void peerChips_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<int>>("percentiles");
        QTest::addColumn<QString>("text");
        QTest::newRow("top share") << 40 << QList<int>{40, 90, 90, 10} << "Top 10% on accuracy · NEET SS";
        QTest::newRow("leading") << 40 << QList<int>{99, 10, 0, 0} << "Leading your cohort on volume · NEET SS";
        QTest::newRow("clamped to 99") << 10 << QList<int>{0, 0, 0, 0} << "Top 99% on accuracy · NEET SS";
        QTest::newRow("small cohort") << 9 << QList<int>{50, 50, 50, 50} << "Cohort too small for a meaningful rank yet";
        QTest::newRow("no cohort") << 0 << QList<int>{50, 50, 50, 50} << "Peer benchmark builds as your cohort grows";
    }
    void peerChips() {
        QFETCH(int, size);
        QFETCH(QList<int>, percentiles);
        QFETCH(QString, text);
        const PeerSnapshot peers{QStringLiteral("NEET SS"), size, {percentiles[0], percentiles[1], percentiles[2], percentiles[3]}};
        QCOMPARE(progress_content::peerChip(peers).text, text);
        QCOMPARE(progress_content::peerChip(peers).accent, size >= 10);
    }

    void textsOfTheCards() {
        QCOMPARE(progress_content::subScoreValue(0), QStringLiteral("—"));
        QCOMPARE(progress_content::subScoreValue(1), QStringLiteral("1%"));
        QCOMPARE(progress_content::prettyDate(QStringLiteral("2025-06-02")), QStringLiteral("Jun 2"));
        QCOMPARE(progress_content::prettyDate(QStringLiteral("2025-12-19T10:00:00Z")), QStringLiteral("Dec 19"));
        QCOMPARE(progress_content::prettyDate(QStringLiteral("next week")), QStringLiteral("next week"));
        QCOMPARE(progress_content::formatCombo(QStringLiteral("mcq_notes_video")), QStringLiteral("MCQ + Notes + Video"));
        QCOMPARE(progress_content::formatCombo(QStringLiteral("mcq__x")), QStringLiteral("MCQ +  + X"));
        const QDateTime now = QDateTime::fromString(QStringLiteral("2025-06-10T12:00:00Z"), Qt::ISODate);
        QCOMPARE(progress_content::relativeAge(now.addSecs(30), now), QStringLiteral("just now"));
        QCOMPARE(progress_content::relativeAge(now.addSecs(-300), now), QStringLiteral("5m ago"));
        QCOMPARE(progress_content::relativeAge(now.addSecs(-3 * 3600 - 59), now), QStringLiteral("3h ago"));
        QCOMPARE(progress_content::relativeAge(now.addDays(-2), now), QStringLiteral("2d ago"));
        QCOMPARE(progress_content::deltaText(25), QStringLiteral("+25%"));
        QCOMPARE(progress_content::deltaText(-12), QStringLiteral("-12%"));
        QCOMPARE(progress_content::deltaText(0), QStringLiteral("flat"));
        QCOMPARE(progress_content::deltaPoints(0), QStringLiteral("±0 pts"));
        QCOMPARE(progress_content::deltaPoints(9), QStringLiteral("+9 pts"));
        QCOMPARE(progress_content::deltaPoints(-4), QStringLiteral("-4 pts"));
        QCOMPARE(progress_content::slopeText(-1.2), QStringLiteral("(-1.2 pts/attempt)"));
        QCOMPARE(progress_content::slopeText(0.04), QStringLiteral("(+0.0 pts/attempt)"));
        QCOMPARE(progress_content::slopeText(0), QString());
        QCOMPARE(progress_content::weekdayInitial(QStringLiteral("2025-06-02")), QStringLiteral("M"));
        QCOMPARE(progress_content::weekdayInitial(QStringLiteral("2025-06-08")), QStringLiteral("S"));
        QCOMPARE(progress_content::weekdayInitial(QStringLiteral("someday")), QStringLiteral("·"));
        QCOMPARE(progress_content::streakLine(0, 4), QStringLiteral("Streak: 4 days"));
        QCOMPARE(progress_content::streakLine(0, 0), QStringLiteral("Streak: build one back today"));
        QCOMPARE(progress_content::streakLine(1, 9), QStringLiteral("Streak: 1 day"));
        QCOMPARE(progress_content::topicFigures({{}, {}, 40, 0, 0, 35, TopicStatus::untouched}), QStringLiteral("40 Qs"));
        QCOMPARE(progress_content::topicFigures({{}, {}, 40, 3, 72, 130, TopicStatus::weak}), QStringLiteral("72% · 130%"));
    }

    void barsAndScores() {
        QCOMPARE(progress_content::dayScore({{}, 0, 3, 0}), 30);
        QCOMPARE(progress_content::barHeight(10, 40), 20.5);
        QCOMPARE(progress_content::barHeight(20, 40), 37.0);
        QCOMPARE(progress_content::barHeight(40, 40), 70.0);
        QCOMPARE(progress_content::barHeight(0, 0), 4.0);
    }

    void sentiments_data() {
        QTest::addColumn<double>("r");
        QTest::addColumn<int>("delta");
        QTest::addColumn<QString>("sentiment");
        QTest::newRow("r 0.4") << 0.4 << 0 << "helping";
        QTest::newRow("delta 8") << 0.39 << 8 << "helping";
        QTest::newRow("first test wins") << 0.5 << -10 << "helping";
        QTest::newRow("r -0.2") << -0.2 << 0 << "hurting";
        QTest::newRow("neutral") << 0.1 << -7 << "neutral";
    }
    void sentiments() {
        QFETCH(double, r);
        QFETCH(int, delta);
        QFETCH(QString, sentiment);
        QCOMPARE(progress_content::sentiment({delta, r, {}}), sentiment);
    }

    void sparkline() {
        QVERIFY(progress_cards::sparklinePoints({}, 100, 44).isEmpty());
        const auto one = progress_cards::sparklinePoints({55}, 100, 44);
        QCOMPARE(one, (QList<QPointF>{{0, 40}}));
        const auto flat = progress_cards::sparklinePoints({40, 40.5}, 100, 44);
        QCOMPARE(flat[0], QPointF(0, 40));
        QCOMPARE(flat[1], QPointF(100, 40 - 0.5 * 36));
    }

    // Five rows until asked; the choice outlives a newer summary.
    void topicMasteryShowsFiveUntilAsked() {
        ProgressTopicMasteryCard five(nullptr);
        five.setSummary(contentTopics(5, 5));
        QCOMPARE(contentRows(five), 5);
        QVERIFY(contentToggle(five).isEmpty());
        ProgressTopicMasteryCard card(nullptr);
        card.setSummary(contentTopics(12, 40));
        QCOMPARE(contentRows(card), 5);
        QCOMPARE(contentToggle(card), QStringLiteral("Show 7 more"));
        card.toggle();
        QCoreApplication::processEvents();
        QCOMPARE(contentRows(card), 12);
        QCOMPARE(contentToggle(card), QStringLiteral("Show fewer topics"));
        card.setSummary(contentTopics(6, 6));
        QCOMPARE(contentRows(card), 6);
        QVERIFY(card.expanded());
    }
};

REGISTER_TEST(ProgressContentTest);
#include "progress_content_test.moc"
