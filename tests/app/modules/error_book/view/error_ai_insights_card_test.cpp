/*
 * Builds the AI insights card from a patterns payload and reads the result back from its child
 * widgets, found by object name. Each row gives the patterns and their source, then the expected
 * headline, link text, number of topic chips and whether the generated line appears. The test also
 * clicks the link, a chip and the action, and checks what the callbacks received.
 */
#include <QTest>

#include "app/helpers/clock.h"
#include "app/modules/error_book/view/error_ai_insights_card.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "tests/support/test_registry.h"

Q_DECLARE_METATYPE(ErrorPatternCard)

namespace {
// The headline carries the severity, so a test can tell which pattern is shown. Topics are
// numbered from 1, so the label of the last chip follows from the number of chips.
ErrorPatternCard insightPattern(const QString& severity, int topics, const QString& action = QStringLiteral("Re-read the nephron")) {
    ErrorPatternCard c;
    c.headline = QStringLiteral("Pattern ") + severity;
    c.description = QStringLiteral("Described.");
    c.severity = severity;
    c.suggestedAction = action;
    for (int i = 0; i < topics; ++i) c.affectedTopics << QStringLiteral("Topic %1").arg(i + 1);
    return c;
}
// Searches the whole widget tree under w. A missing text gives an empty list, which differs from a
// label that exists but is blank.
QStringList insightTexts(const QWidget& w, const QString& name) {
    QStringList out;
    for (KitText* t : w.findChildren<KitText*>(name)) out << t->text();
    return out;
}
}  // namespace

class ErrorAiInsightsCardTest : public QObject {
    Q_OBJECT
private slots:
    // The shown pattern, the "See all" link, the six-chip cap, the action and the generated line.
    void card_data() {
        QTest::addColumn<QList<ErrorPatternCard>>("patterns");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("seeAll");
        QTest::addColumn<int>("chips");
        QTest::addColumn<bool>("generated");
        // The high pattern stands last in the list, so it can only be shown by severity, not by
        // position. Its nine topics are cut to six chips, while "See all 3" counts patterns, not
        // topics.
        QTest::newRow("three, high shown")
            << QList<ErrorPatternCard>{insightPattern(QStringLiteral("low"), 1), insightPattern(QStringLiteral("medium"), 2), insightPattern(QStringLiteral("high"), 9)}
            << QStringLiteral("haiku") << QStringLiteral("Pattern high") << QStringLiteral("See all 3") << 6 << true;
        QTest::newRow("two") << QList<ErrorPatternCard>{insightPattern(QStringLiteral("low"), 2), insightPattern(QStringLiteral("medium"), 0)} << QStringLiteral("rules")
                             << QStringLiteral("Pattern medium") << QStringLiteral("See all 2") << 0 << false;
        QTest::newRow("one, no link") << QList<ErrorPatternCard>{insightPattern(QStringLiteral("low"), 3)} << QStringLiteral("rules") << QStringLiteral("Pattern low") << QString()
                                      << 3 << false;
    }
    void card() {
        QFETCH(QList<ErrorPatternCard>, patterns);
        QFETCH(QString, source);
        QFETCH(QString, headline);
        QFETCH(QString, seeAll);
        QFETCH(int, chips);
        QFETCH(bool, generated);
        PatternsPayload payload;
        payload.cards = patterns;
        payload.source = source;
        // 7200 seconds before now is what "2h ago" below refers to. The time is set for every
        // source, so when the line is missing the source is the reason.
        payload.generatedAt = Clock::now().toUTC().addSecs(-7200).toString(Qt::ISODate);
        QString actedOn, tapped;
        int seeAllTaps = 0;
        // The callbacks come in the order topic tap, see all, action. They capture the locals
        // above by reference, so those are declared before the card and outlive it.
        ErrorAiInsightsCard card(payload, {[&tapped](QString t) { tapped = t; }, [&seeAllTaps] { ++seeAllTaps; },
                                           [&actedOn](ErrorPatternCard p) { actedOn = p.headline; }});
        QCOMPARE(insightTexts(card, QStringLiteral("insightHeadline")), QStringList{headline});
        auto* link = card.findChild<sheet_parts::CtaButton*>(QStringLiteral("insightSeeAll"));
        // An absent link is read as an empty string, which is what the row with a single pattern
        // expects.
        QCOMPARE(link ? link->label() : QString(), seeAll);
        if (link) {
            link->click();
            QCOMPARE(seeAllTaps, 1);
        }
        const QList<sheet_parts::CtaButton*> topicChips = card.findChildren<sheet_parts::CtaButton*>(QStringLiteral("insightTopic"));
        QCOMPARE(int(topicChips.size()), chips);
        if (!topicChips.isEmpty()) {
            topicChips.last()->click();
            // With nine topics and six chips the last one must be "Topic 6", so the cap keeps the
            // first topics in their order.
            QCOMPARE(tapped, QStringLiteral("Topic %1").arg(chips));
        }
        card.findChild<sheet_parts::CtaButton*>(QStringLiteral("insightDoIt"))->click();
        // The action passes on a whole pattern; its headline shows that it is the displayed one
        // and not simply the first in the list.
        QCOMPARE(actedOn, headline);
        QCOMPARE(insightTexts(card, QStringLiteral("insightGenerated")),
                 generated ? QStringList{QStringLiteral("Generated 2h ago by Morventa Vidir")} : QStringList{});
    }

    // Without patterns the card must create no child widgets at all, not just hide them. The
    // callbacks are left empty, as there is nothing to click.
    void emptyPayloadDrawsNothing() {
        ErrorAiInsightsCard card(PatternsPayload{}, {});
        QVERIFY(card.findChildren<QWidget*>().isEmpty());
    }
};

REGISTER_TEST(ErrorAiInsightsCardTest);
#include "error_ai_insights_card_test.moc"
