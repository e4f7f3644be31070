#include <QTest>

#include "app/helpers/app_tokens.h"
#include "app/modules/shared_attempt/view/attempt_review_views.h"
#include "app/widgets/cross_fade_cover.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "tests/support/test_registry.h"

namespace {

DistributionWording trapWording() {
    DistributionWording w;
    w.headline = QStringLiteral("You picked B — the #1 trap (45%)");
    w.body = QStringLiteral("This is the most common wrong answer.");
    w.tone = DistributionWording::Tone::warning;
    w.icon = DistributionWording::Icon::warning;
    return w;
}

QStringList texts(const QWidget& card) {
    QStringList out;
    for (const KitText* t : card.findChildren<KitText*>()) out << t->text();
    return out;
}

}  // namespace

// The card of how the others answered: the tone's icon, the "AI read" caption (with a small
// sparkle once the server's note gave the words), the headline and the body; a note that changes
// the tone moves the colour over 220 ms and cross-fades the words.
class AttemptDistributionCardTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheIconCaptionAndWords() {
        AttemptDistributionCard card(trapWording());
        card.resize(420, card.sizeHint().height());
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QCOMPARE(texts(card), (QStringList{"AI read", "You picked B — the #1 trap (45%)", "This is the most common wrong answer."}));
        QStringList icons;
        for (const KitIconView* i : card.findChildren<KitIconView*>())
            if (i->isVisible()) icons << i->name();
        QCOMPARE(icons, QStringList{QStringLiteral("warning")});  // no sparkle without a note
        QCOMPARE(card.shownTone(), AppTokens::warning(&card));
    }

    void aNoteMovesTheToneAndFadesTheWords() {
        AttemptDistributionCard card(trapWording());
        card.resize(420, card.sizeHint().height());
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        card.setWording(trapWording().withNote(QStringLiteral("Most of the cohort fell for B"), QString(), QStringLiteral("success")));
        QCOMPARE(card.shownTone(), AppTokens::warning(&card));  // the move starts from the old tone
        bool fading = false;
        for (const CrossFadeCover* f : card.findChildren<CrossFadeCover*>()) fading = fading || f->running();
        QVERIFY(fading);
        QTRY_COMPARE_WITH_TIMEOUT(card.shownTone(), AppTokens::success(&card), 1000);
        QCOMPARE(texts(card), (QStringList{"AI read", "Most of the cohort fell for B", "This is the most common wrong answer."}));
        QStringList icons;
        for (const KitIconView* i : card.findChildren<KitIconView*>())
            if (i->isVisible()) icons << i->name();
        QCOMPARE(icons, (QStringList{QStringLiteral("lightbulb"), QStringLiteral("auto_awesome")}));
    }
};

REGISTER_TEST(AttemptDistributionCardTest);
#include "attempt_distribution_card_test.moc"
