#include <QTest>
#include <QCoroTimer>

#include "app/helpers/haptics.h"
#include "app/modules/notes_library/store/daily_review_queue.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;

namespace {

// A spaced-review source that hands out numbered cards: it records every limit asked for and
// every rating, and serves at most `available` cards per request.
struct ReviewFake {
    qint64 target = 20;
    int available = 1000;
    QList<int> limits;
    QStringList rated;
    int next = 0;
    bool slowRate = false;  // the server takes a moment, so a second tap can come meanwhile

    DailyReviewQueue::Source source() {
        DailyReviewQueue::Source s;
        s.settings = [this]() -> QCoro::Task<SrsSettings> {
            SrsSettings settings;
            settings.dailyTarget = target;
            co_return settings;
        };
        s.due = [this](int limit) -> QCoro::Task<QList<SrsCard>> {
            limits << limit;
            QList<SrsCard> cards;
            for (int i = 0; i < std::min(limit, available); ++i) {
                SrsCard c;
                c.id = QStringLiteral("card-%1").arg(++next);
                cards << c;
            }
            co_return cards;
        };
        s.rate = [this](QString id, int rating) -> QCoro::Task<bool> {
            if (slowRate) {
                auto wait = QCoro::sleepFor(std::chrono::milliseconds(20));
                co_await std::move(wait);
            }
            rated << id + QLatin1Char(':') + QString::number(rating);
            co_return false;  // as if offline: the queue moves on all the same
        };
        return s;
    }
};

void rateAll(DailyReviewQueue& queue, int times) {
    for (int i = 0; i < times; ++i) {
        queue.setRevealed(true);
        awaitTask(queue.rate(3));
    }
}

}  // namespace

// The daily review's queue: the limits it asks for, the refill, the guard, the reveal rule.
class DailyReviewQueueTest : public QObject {
    Q_OBJECT
private slots:
    void limits_data() {
        QTest::addColumn<qint64>("target");
        QTest::addColumn<int>("served");    // cards per reply
        QTest::addColumn<int>("ratings");
        QTest::addColumn<QList<int>>("limits");
        // The target asks as it is; after the queue runs out the refill asks for what is left,
        // clamped to 1..50, so the review carries on one card at a time past the target.
        QTest::newRow("target reached") << qint64(20) << 20 << 22 << QList<int>{20, 1, 1, 1};
        QTest::newRow("big target") << qint64(100) << 30 << 30 << QList<int>{100, 50};
        QTest::newRow("zero target") << qint64(0) << 0 << 0 << QList<int>{0};
    }
    void limits() {
        QFETCH(qint64, target);
        QFETCH(int, served);
        QFETCH(int, ratings);
        QFETCH(QList<int>, limits);
        ReviewFake fake;
        fake.target = target;
        fake.available = served;
        DailyReviewQueue queue(fake.source());
        QVERIFY(queue.loading());
        awaitTask(queue.loadInitial());
        QVERIFY(!queue.loading());
        rateAll(queue, ratings);
        QCOMPARE(fake.limits, limits);
        QCOMPARE(queue.reviewed(), ratings);
        QCOMPARE(fake.rated.size(), ratings);
        if (target == 0) {
            QVERIFY(queue.isEmpty());
            QCOMPARE(queue.progress(), 0.0);
        }
    }

    // Nothing is rated before reveal; a second rating while one runs is dropped; each rating
    // ticks and hides the next card.
    void guardAndReveal() {
        ReviewFake fake;
        fake.target = 3;
        fake.slowRate = true;
        DailyReviewQueue queue(fake.source());
        awaitTask(queue.loadInitial());
        QVERIFY(!queue.canRate());
        queue.setRevealed(true);
        QVERIFY(queue.canRate());
        queue.setRevealed(false);
        QVERIFY(!queue.canRate());
        queue.setRevealed(true);
        QList<Haptics::Kind> ticks;
        Haptics::setPlayer([&ticks](Haptics::Kind k) { ticks.append(k); });
        auto first = queue.rate(4);
        auto second = queue.rate(1);  // the first has not ended: ignored
        awaitTask(std::move(first));
        awaitTask(std::move(second));
        Haptics::setPlayer({});
        QCOMPARE(fake.rated, QStringList{"card-1:4"});
        QCOMPARE(ticks, QList<Haptics::Kind>{Haptics::Kind::selection});  // the taken rating ticks, the dropped one not
        QCOMPARE(queue.position(), 1);
        QVERIFY(!queue.revealed());
        QCOMPARE(queue.progress(), 1.0 / 3.0);
    }

    void reveal_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("options");
        QTest::addColumn<bool>("offersReveal");
        QTest::newRow("cloze") << "cloze" << 0 << true;
        QTest::newRow("mcq with options") << "mcq" << 3 << false;
        QTest::newRow("vignette with options") << "vignette" << 2 << false;
        // Without options nothing could be picked, so the card reveals like the others.
        QTest::newRow("mcq without options") << "mcq" << 0 << true;
        QTest::newRow("vignette without options") << "vignette" << 0 << true;
        QTest::newRow("MCQ in capitals is a flash card") << "MCQ" << 3 << true;
    }
    void reveal() {
        QFETCH(QString, type);
        QFETCH(int, options);
        QFETCH(bool, offersReveal);
        SrsCard card;
        card.cardType = type;
        for (int i = 0; i < options; ++i) card.options << SrsCardOption{QStringLiteral("o%1").arg(i), i == 0};
        QCOMPARE(DailyReviewQueue::offersReveal(card), offersReveal);
    }
};

REGISTER_TEST(DailyReviewQueueTest);
#include "daily_review_queue_test.moc"
