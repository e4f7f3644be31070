#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "app/models/test_data.h"
#include "app/widgets/attempt/attempt_answer_bar.h"
#include "app/widgets/attempt/attempt_question_pane.h"
#include "app/widgets/attempt/once_per_turn.h"
#include "tests/support/test_registry.h"

namespace {
namespace answer_body_test {

// Views that count what the pane asks of them: a stem and cards are plain widgets carrying
// what they were last given.
struct CountingViews {
    int stemsMade = 0;
    int cardsMade = 0;
    int optionShows = 0;
    QHash<QWidget*, std::function<void()>> taps;

    AttemptViewMakers makers() {
        AttemptViewMakers m;
        m.makeStem = [this](const test_data::TestData& q, QWidget* parent) {
            ++stemsMade;
            auto* stem = new QWidget(parent);
            stem->setProperty("id", q.sId.value_or(QString()));
            return stem;
        };
        m.showStem = [](QWidget* stem, const test_data::TestData& q) { stem->setProperty("id", q.sId.value_or(QString())); };
        m.makeCard = [this](const AnswerOptionWithShare& o, bool chosen, std::function<void()> onTap, QWidget* parent) {
            ++cardsMade;
            auto* card = new QWidget(parent);
            card->setFocusPolicy(Qt::StrongFocus);
            card->setProperty("value", o.value.value_or(QString()));
            card->setProperty("chosen", chosen);
            taps.insert(card, std::move(onTap));
            return card;
        };
        m.showOption = [this](QWidget* card, const AnswerOptionWithShare& o, bool chosen) {
            ++optionShows;
            card->setProperty("value", o.value.value_or(QString()));
            card->setProperty("chosen", chosen);
        };
        m.setChosen = [](QWidget* card, bool chosen) { card->setProperty("chosen", chosen); };
        return m;
    }
};

test_data::TestData question(const QString& id, int options) {
    test_data::TestData q;
    q.sId = id;
    QList<AnswerOptionWithShare> list;
    for (int i = 0; i < options; ++i) {
        AnswerOptionWithShare o;
        o.value = QString(QChar(u'A' + i));
        list << o;
    }
    q.options = list;
    return q;
}

QStringList shownValues(const AttemptQuestionPane& pane) {
    QStringList out;
    for (QWidget* card : pane.optionCards())
        if (card->isVisibleTo(pane.widget())) out << card->property("value").toString();
    return out;
}

// Takes the key presses sent to it.
class KeySink : public QWidget {
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

}  // namespace answer_body_test
}  // namespace

using namespace answer_body_test;

// The answering body every timed attempt shares: its question pane reuses the views it made
// for the next question, a card's click names its option, the keys go to the exam's shortcuts;
// the answer bar keeps its controls; the palettes' redraw runs once per turn.
class AttemptAnswerBodyTest : public QObject {
    Q_OBJECT

private slots:
    void paneReusesItsViews_data() {
        QTest::addColumn<QList<int>>("optionCounts");  // the options of each question shown in turn
        QTest::addColumn<int>("cardsMade");
        QTest::addColumn<QStringList>("lastShown");
        QTest::newRow("same count") << QList<int>{4, 4, 4} << 4 << QStringList{"A", "B", "C", "D"};
        QTest::newRow("fewer options hide the rest") << QList<int>{4, 2} << 4 << QStringList{"A", "B"};
        QTest::newRow("more options add cards") << QList<int>{2, 5} << 5 << QStringList{"A", "B", "C", "D", "E"};
        QTest::newRow("back to more after fewer") << QList<int>{4, 2, 4} << 4 << QStringList{"A", "B", "C", "D"};
    }
    void paneReusesItsViews() {
        QFETCH(QList<int>, optionCounts);
        QFETCH(int, cardsMade);
        QFETCH(QStringList, lastShown);
        CountingViews views;
        AttemptQuestionPane pane(views.makers(), nullptr, {});
        pane.resize(600, 400);
        pane.show();
        for (int i = 0; i < optionCounts.size(); ++i) {
            const auto q = question(QStringLiteral("q%1").arg(i), optionCounts[i]);
            QVERIFY(pane.showQuestion(&q, q.sId.value(), -1));
        }
        QCOMPARE(views.stemsMade, 1);
        QCOMPARE(views.cardsMade, cardsMade);
        QCOMPARE(pane.optionCards().size(), lastShown.size());
        QCOMPARE(shownValues(pane), lastShown);
    }

    void sameQuestionMovesOnlyTheChoice() {
        CountingViews views;
        QList<int> chosen;
        AttemptQuestionPane pane(views.makers(), nullptr, [&chosen](int i) { chosen << i; });
        pane.show();
        const auto q = question(QStringLiteral("q1"), 4);
        QVERIFY(pane.showQuestion(&q, QStringLiteral("q1#0"), -1));
        const int shows = views.optionShows;
        QVERIFY(!pane.showQuestion(&q, QStringLiteral("q1#0"), 2));
        QCOMPARE(views.optionShows, shows);
        const auto cards = pane.optionCards();
        for (int i = 0; i < cards.size(); ++i) QCOMPARE(cards[i]->property("chosen").toBool(), i == 2);
        // A card's click names its own option.
        views.taps.value(cards[3])();
        QCOMPARE(chosen, QList<int>{3});
        // No question: the stem and every card leave the picture.
        QVERIFY(pane.showQuestion(nullptr, QString(), -1));
        QVERIFY(pane.optionCards().isEmpty());
    }

    void keysGoToTheShortcuts_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("down") << int(Qt::Key_Down);
        QTest::newRow("right") << int(Qt::Key_Right);
        QTest::newRow("page down") << int(Qt::Key_PageDown);
        QTest::newRow("letter") << int(Qt::Key_B);
    }
    void keysGoToTheShortcuts() {
        QFETCH(int, key);
        CountingViews views;
        KeySink keys;
        // The pane inside a page, as the exam shows it (a key the exam's keys leave climbs on to the
        // page's window, which scrolls the pane for the page keys).
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        auto* paneOwned = new AttemptQuestionPane(views.makers(), nullptr, {}, &page);
        column->addWidget(paneOwned);
        AttemptQuestionPane& pane = *paneOwned;
        pane.setKeys(&keys);
        page.resize(300, 120);
        page.show();
        const auto q = question(QStringLiteral("q1"), 4);
        pane.showQuestion(&q, QStringLiteral("q1"), -1);
        for (QWidget* card : pane.optionCards()) card->setMinimumHeight(200);  // taller than the pane: it could scroll
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // From a card that has the focus too: the key climbs to the pane, which hands it on.
        pane.optionCards().first()->setFocus();
        QTest::keyClick(pane.optionCards().first(), Qt::Key(key));
        QTest::keyClick(&pane, Qt::Key(key));
        QCOMPARE(keys.keys, (QList<int>{key, key}));
        QCOMPARE(pane.verticalScrollBar()->value(), 0);
    }

    void answerBarKeepsItsControls() {
        QWidget page;
        auto* keys = new KeySink;
        keys->setParent(&page);
        keys->setFocusPolicy(Qt::StrongFocus);
        auto* bar = new AttemptAnswerBar(&page);
        bar->setKeys(keys);
        page.show();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        ExamBottomControls::Setup setup;
        setup.navigation.isFirst = true;
        bar->showFor(0, 3, setup);
        MarkGuessButton* mark = bar->mark();
        PrevNextRow* row = bar->prevNext();
        QVERIFY(mark && bar->guess() && row);
        QVERIFY(!bar->guess()->isEnabled());
        // Another question, another state: the same controls take it.
        mark->setFocus();
        QTRY_VERIFY(mark->hasFocus());
        setup.marked = true;
        setup.chosen = true;
        setup.navigation.isFirst = false;
        bar->showFor(1, 3, setup);
        QCOMPARE(bar->mark(), mark);
        QCOMPARE(bar->prevNext(), row);
        QVERIFY(mark->props().active);
        QCOMPARE(mark->accessibleName(), QStringLiteral("Mark for review, on"));
        QVERIFY(bar->guess()->isEnabled());
        // The focus that was in the bar goes back to the exam's keys.
        QVERIFY(keys->hasFocus());
    }

    void redrawRunsOncePerTurn() {
        QObject owner;
        int runs = 0;
        auto* redraw = new OncePerTurn([&runs] { ++runs; }, &owner);
        redraw->request();
        redraw->request();
        redraw->request();
        QCOMPARE(runs, 0);
        QTRY_COMPARE(runs, 1);
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
        redraw->request();
        QTRY_COMPARE(runs, 2);
    }
};

REGISTER_TEST(AttemptAnswerBodyTest);
#include "attempt_answer_body_test.moc"
