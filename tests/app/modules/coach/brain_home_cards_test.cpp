#include <QTest>

#include "app/helpers/app_tokens.h"
#include "app/modules/coach/view/brain_home_cards.h"
#include "app/widgets/kit_text.h"
#include "tests/support/test_registry.h"

namespace cards = brain_home_cards;

namespace {

Json parse(const QByteArray& text) { return Json::parse(QByteArray(text).replace('\'', '"').toStdString()); }

// The texts a card holds, in the order they were added.
QStringList textsOf(const QWidget* card) {
    QStringList out;
    for (const KitText* t : card->findChildren<KitText*>()) out << t->text();
    return out;
}

KitText* textNamed(const QWidget* card, const QString& value) {
    for (KitText* t : card->findChildren<KitText*>())
        if (t->text() == value) return t;
    return nullptr;
}

}  // namespace

// The read-only cards of the coach home: the band's headline and colour, the briefing's parts,
// the weekly card's limits and the exam card's fallbacks.
class BrainHomeCardsTest : public QObject {
    Q_OBJECT
private slots:
    void readiness_data() {
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("tone");
        QTest::newRow("green") << "green" << "You're tracking strong." << "success";
        QTest::newRow("yellow") << "yellow" << "Mid-range \u2014 close gaps now." << "warning";
        QTest::newRow("red") << "red" << "Behind. Time to focus." << "danger";
        QTest::newRow("other") << "amber" << "Behind. Time to focus." << "danger";
    }
    void readiness() {
        QFETCH(QString, band);
        QFETCH(QString, headline);
        QFETCH(QString, tone);
        QWidget parent;
        ReadinessSnapshot s;
        s.score = 0;
        s.band = band;
        s.recommendation = QStringLiteral("Drill renal");
        QWidget* card = cards::readinessHero(s, &parent);
        QCOMPARE(card->findChild<KitText*>(QStringLiteral("readinessHeadline"))->text(), headline);
        const QColor expected = tone == "success" ? AppTokens::success(card) : tone == "warning" ? AppTokens::warning(card) : AppTokens::danger(card);
        auto* score = card->findChild<KitText*>(QStringLiteral("readinessScore"));
        QCOMPARE(score->text(), QStringLiteral("0"));
        QCOMPARE(score->textStyle().color, expected);
        QVERIFY(textNamed(card, QStringLiteral("Readiness")));
        QVERIFY(textNamed(card, QStringLiteral("/100")));
        QVERIFY(textNamed(card, QStringLiteral("Drill renal")));
        // Without both runway figures there is no runway line.
        QVERIFY(!card->findChild<KitText*>(QStringLiteral("readinessRunway")));
        s.daysRemaining = 40;
        QVERIFY(!cards::readinessHero(s, &parent)->findChild<KitText*>(QStringLiteral("readinessRunway")));
        s.daysRequired = 30;
        auto* runway = cards::readinessHero(s, &parent)->findChild<KitText*>(QStringLiteral("readinessRunway"));
        QVERIFY(runway);
        QCOMPARE(runway->textStyle().color, AppTokens::muted(runway));
        s.feasible = false;
        runway = cards::readinessHero(s, &parent)->findChild<KitText*>(QStringLiteral("readinessRunway"));
        QCOMPARE(runway->textStyle().color, AppTokens::danger(runway));
    }

    void briefing_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("fallback, all parts")
            << QByteArray("{'greeting':'Hi','headline':'Two weak topics','focus':'Renal','encouragement':'Keep going','source':'fallback'}")
            << QStringList{"Today's briefing", "offline", "Hi", "Two weak topics", "Renal", "Keep going"};
        QTest::newRow("server, headline only") << QByteArray("{'headline':'Two weak topics','source':'llm'}")
                                               << QStringList{"Today's briefing", "Two weak topics"};
        QTest::newRow("empty") << QByteArray("{}") << QStringList{"Today's briefing"};
    }
    void briefing() {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, texts);
        QWidget parent;
        QCOMPARE(textsOf(cards::briefingCard(DailyBriefing::fromJson(parse(json)), &parent)), texts);
    }

    // The first three goals and the first four focus topics; no heading without topics.
    void weekly_data() {
        QTest::addColumn<int>("goals");
        QTest::addColumn<int>("topics");
        QTest::addColumn<int>("goalsShown");
        QTest::addColumn<int>("chipsShown");
        QTest::newRow("5 goals, 6 topics") << 5 << 6 << 3 << 4;
        QTest::newRow("3 goals, 4 topics") << 3 << 4 << 3 << 4;
        QTest::newRow("1 goal, no topics") << 1 << 0 << 1 << 0;
    }
    void weekly() {
        QFETCH(int, goals);
        QFETCH(int, topics);
        QFETCH(int, goalsShown);
        QFETCH(int, chipsShown);
        Json plan = {{"week_of", "2026-12-28"}, {"weekly_goals", Json::array()}, {"focus_topics", Json::array()}};
        for (int i = 1; i <= goals; ++i) plan["weekly_goals"].push_back({{"description", QStringLiteral("goal %1").arg(i).toStdString()}});
        for (int i = 1; i <= topics; ++i) plan["focus_topics"].push_back({{"topic_name", QStringLiteral("topic %1").arg(i).toStdString()}});
        QWidget parent;
        const QStringList shown = textsOf(cards::weeklyCard(WeeklyPlanRaw(plan), &parent));
        QCOMPARE(shown.first(), QStringLiteral("Week of 2026-12-28"));
        QCOMPARE(shown.filter(QStringLiteral("goal ")).size(), goalsShown);
        QCOMPARE(shown.filter(QStringLiteral("topic ")).size(), chipsShown);
        QCOMPARE(shown.contains(QStringLiteral("FOCUS TOPICS")), chipsShown > 0);
    }

    // An error, or no plan, leaves a flat card with one text; otherwise the stats fall back as the
    // card's table says.
    void exam_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("no plan") << QByteArray() << QStringList{"Set your target exam date to see the countdown."};
        QTest::newRow("error") << QByteArray("{'error':'No exam selected','days_to_exam':10}") << QStringList{"No exam selected"};
        QTest::newRow("empty error") << QByteArray("{'error':''}") << QStringList{"Set your target exam date to see the countdown."};
        QTest::newRow("on track, no target")
            << QByteArray("{'days_to_exam':40,'message':'Steady','prediction':{'on_track':true,'current_readiness':55.5,'predicted_readiness_at_exam':70}}")
            << QStringList{"40 days to exam", "On track", "NOW", "55.5%", "PREDICTED", "70%", "TARGET", "80%", "Steady"};
        QTest::newRow("needs push, nothing known") << QByteArray("{'days_to_exam':3,'prediction':{'target_readiness':75}}")
                                                   << QStringList{"3 days to exam", "Needs push", "NOW", "\u2014%", "PREDICTED", "\u2014%", "TARGET", "75%"};
    }
    void exam() {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, texts);
        QWidget parent;
        const std::optional<ExamPlanRaw> plan = json.isEmpty() ? std::nullopt : std::optional<ExamPlanRaw>(ExamPlanRaw(parse(json)));
        QWidget* card = cards::examCard(plan, &parent);
        QCOMPARE(textsOf(card), texts);
        QCOMPARE(card->objectName() == QStringLiteral("examCard"), texts.size() > 1);
    }
};

REGISTER_TEST(BrainHomeCardsTest);
#include "brain_home_cards_test.moc"
