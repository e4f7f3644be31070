#include <QTest>

#include "app/modules/notes_library/store/daily_review_queue.h"
#include "app/modules/notes_library/view/notes_daily_review_screen.h"
#include "app/widgets/kit_text.h"
#include "tests/support/test_registry.h"

namespace {

// A queue over one card, answered at once.
DailyReviewQueue::Source oneCard(SrsCard card) {
    DailyReviewQueue::Source source;
    source.settings = []() -> QCoro::Task<SrsSettings> { co_return SrsSettings{}; };
    source.due = [card](int) -> QCoro::Task<QList<SrsCard>> { co_return QList<SrsCard>{card}; };
    source.rate = [](QString, int) -> QCoro::Task<bool> { co_return true; };
    return source;
}

QStringList textsOf(const QWidget* page) {
    QStringList out;
    for (const KitText* t : page->findChildren<KitText*>())
        if (t->isVisibleTo(page)) out << t->text();
    return out;
}

}  // namespace

// What a picked question card adds under its options: the explanation for both kinds, and the
// key features with their heading only on a vignette that has some.
class DailyReviewCardTest : public QObject {
    Q_OBJECT
private slots:
    void afterPick_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("features");
        QTest::addColumn<bool>("heading");
        QTest::newRow("vignette with features") << "vignette" << QStringList{"Pansystolic murmur", "Apex radiation"} << true;
        QTest::newRow("vignette without features") << "vignette" << QStringList{} << false;
        QTest::newRow("question with features") << "mcq" << QStringList{"Pansystolic murmur"} << false;
    }
    void afterPick() {
        QFETCH(QString, kind);
        QFETCH(QStringList, features);
        QFETCH(bool, heading);
        SrsCard card;
        card.id = QStringLiteral("c1");
        card.cardType = kind;
        card.stem = QStringLiteral("A murmur at the apex");
        card.options = {{QStringLiteral("Mitral regurgitation"), true}, {QStringLiteral("Aortic stenosis"), false}};
        card.explanation = QStringLiteral("Radiates to the axilla");
        card.keyFeatures = features;
        auto* queue = new DailyReviewQueue(oneCard(card));
        NotesDailyReviewScreen screen(queue);
        queue->setParent(&screen);
        screen.resize(900, 700);
        screen.show();
        QTRY_VERIFY(queue->current() != nullptr);
        queue->setRevealed(true);
        QTRY_VERIFY(textsOf(&screen).contains(QStringLiteral("Radiates to the axilla")));
        QCOMPARE(textsOf(&screen).contains(QStringLiteral("Key features")), heading);
        for (const QString& f : features) QCOMPARE(textsOf(&screen).contains(QStringLiteral("• ") + f), heading);
    }
};

REGISTER_TEST(DailyReviewCardTest);
#include "daily_review_card_test.moc"
