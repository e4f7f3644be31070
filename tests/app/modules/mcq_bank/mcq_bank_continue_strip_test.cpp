#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/modules/mcq_bank/view/mcq_bank_continue_strip.h"
#include "app/shell/navigator.h"
#include "app/widgets/attempt_resume_banner_card.h"
#include "tests/app/modules/attempt_engine/view/attempt_views_world.h"
#include "tests/support/ring_shots.h"
#include "tests/support/test_registry.h"

using namespace attempt_views_testing;

namespace {

QStringList cardNames(const McqBankContinueStrip& strip) {
    QStringList names;
    for (QWidget* card : strip.cards()) names << card->accessibleName();
    return names;
}

// The strip inside a page, as the home places it.
McqBankContinueStrip* stripOnPage(AttemptViewsWorld& w) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* strip = new McqBankContinueStrip(page);
    column->addWidget(strip);
    column->addStretch(1);
    w.showPage(page);
    strip->load();
    return strip;
}

QString cardTexts(const McqBankContinueStrip& strip) {
    QStringList texts;
    for (QWidget* card : strip.cards())
        if (auto* resume = qobject_cast<AttemptResumeBannerCard*>(card)) texts << resume->shownTexts();
    return texts.join(QLatin1Char('|'));
}

}  // namespace

// The continue strip over the saved sessions: practice-like sessions only, the five saved last,
// cards as wide as the window allows, and a dismissed card gone after the reload.
class McqBankContinueStripTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheFiveNewestPracticeSessions() {
        AttemptViewsWorld w;
        w.window()->resize(700, 700);
        const QList<McqSessionType> types{McqSessionType::practice,   McqSessionType::test,       McqSessionType::customPractice,
                                          McqSessionType::customTest, McqSessionType::practice,   McqSessionType::bookmarkPractice,
                                          McqSessionType::practice};
        for (int i = 0; i < types.size(); ++i)
            w.store(AttemptViewsWorld::session(QStringLiteral("s%1").arg(i), types[i], QStringLiteral("Paper %1").arg(i), (i + 1) * 60'000));
        w.store(AttemptViewsWorld::session(QStringLiteral("mock"), McqSessionType::mock, QStringLiteral("Grand mock"), 1'000));
        McqBankContinueStrip* strip = stripOnPage(w);
        QVERIFY(strip->isVisible());
        QCOMPARE(strip->sessions().size(), 5);
        QStringList ids;
        for (const auto& s : strip->sessions()) ids << s.sessionId;
        QCOMPARE(ids, (QStringList{"s0", "s1", "s2", "s3", "s4"}));
        QCOMPARE(strip->cards().first()->width(), 320);
        QVERIFY(!cardNames(*strip).join(QLatin1Char(' ')).contains(QStringLiteral("Grand mock")));
        QVERIFY(w.shot(QStringLiteral("mcq_bank_continue_strip")));
    }

    // The bank stays under the attempt a card resumed: back on it, the card says where the
    // attempt stands now, the question it goes on at (left on an answered question, the one
    // after the furthest answered, as the player and the module's banner have it) and what is
    // answered.
    void theCardFollowsTheAttempt() {
        AttemptViewsWorld w;
        const McqSessionState saved = AttemptViewsWorld::session(QStringLiteral("p"), McqSessionType::practice, QStringLiteral("Paper P"));
        w.store(saved);
        McqBankContinueStrip* strip = stripOnPage(w);
        QVERIFY2(cardTexts(*strip).contains(QStringLiteral("Q 13/40  ·  ")), qPrintable(cardTexts(*strip)));
        startTask(QStringLiteral("test page over the bank"), [](Navigator* nav) -> QCoro::Task<void> {
            auto push = nav->pushNamed(QStringLiteral("practicetestExams"));
            co_await std::move(push);
        }(w.navigator()));
        AttemptViewsWorld::settle();
        QVERIFY(!strip->isVisible());
        McqSessionPersistence& sessions = w.services().sessions();
        sessions.attachExistingSession(sessions.listResumable().first());
        for (int i = 12; i < 15; ++i) sessions.updateAnswer(QStringLiteral("q%1").arg(i), i, QStringLiteral("b"));
        sessions.updateCurrentIndex(3);
        sessions.releaseSession(saved.sessionId);
        AttemptViewsWorld::settle();
        w.navigator()->pop();
        QTRY_VERIFY(cardTexts(*strip).contains(QStringLiteral("15 answered · 25 to go")));
        QVERIFY2(cardTexts(*strip).contains(QStringLiteral("Q 16/40  ·  ")), qPrintable(cardTexts(*strip)));
    }

    void dismissingTheLastCardHidesTheStrip() {
        AttemptViewsWorld w;
        w.store(AttemptViewsWorld::session(QStringLiteral("a"), McqSessionType::practice, QStringLiteral("Paper A")));
        w.store(AttemptViewsWorld::session(QStringLiteral("m"), McqSessionType::mock, QStringLiteral("Grand mock")));
        McqBankContinueStrip* strip = stripOnPage(w);
        QCOMPARE(strip->cards().size(), 1);
        QAbstractButton* dismiss = nullptr;
        for (QAbstractButton* b : strip->cards().first()->findChildren<QAbstractButton*>())
            if (b->accessibleName() == QLatin1String("Dismiss attempt")) dismiss = b;
        QVERIFY(dismiss);
        QTest::mouseClick(dismiss, Qt::LeftButton);
        QTRY_VERIFY(strip->sessions().isEmpty());
        QVERIFY(!strip->isVisible());
        // The paused mock is still stored: the strip only never shows it.
        QCOMPARE(w.services().sessions().listResumable().size(), 1);
    }
    void theResumeButtonShowsTheRingByTab_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // A paused practice's card: Tab from the card's own stops reaches its "Resume", which then
    // shows the kit's ring on its filled pill in either theme; a click's focus shows none.
    void theResumeButtonShowsTheRingByTab() {
        QFETCH(bool, dark);
        AttemptViewsWorld w(dark);
        w.window()->resize(700, 500);
        w.store(AttemptViewsWorld::session(QStringLiteral("p"), McqSessionType::practice, QStringLiteral("Paper P")));
        McqBankContinueStrip* strip = stripOnPage(w);
        QTRY_COMPARE(strip->cards().size(), 1);
        QWidget* card = strip->cards().first();
        auto* resume = card->findChild<QAbstractButton*>(QStringLiteral("resumeButton"));
        QVERIFY(resume);
        QVERIFY(QTest::qWaitForWindowExposed(w.window()));
        const testing_support::RingShots shots = testing_support::ringShots(resume, card);
        QVERIFY2(shots.fault.isEmpty(), qPrintable(shots.fault));
        testing_support::saveRingShot(shots.keyed, QStringLiteral("mcq_bank"), QStringLiteral("resume_ring_") + (dark ? "dark" : "light"));
        const int ring = testing_support::pixelsApart(shots.keyed, shots.plain, 150);
        QVERIFY2(ring > 120, qPrintable(QStringLiteral("%1 pixels show the ring").arg(ring)));
        const int clicked = testing_support::mostApart(shots.clicked, shots.plain);
        QVERIFY2(clicked < 40, qPrintable(QStringLiteral("a click's focus changed the look by %1").arg(clicked)));
    }
};

REGISTER_TEST(McqBankContinueStripTest);
#include "mcq_bank_continue_strip_test.moc"
