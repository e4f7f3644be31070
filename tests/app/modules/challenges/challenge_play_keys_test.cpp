#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/core/module_registry.h"
#include "app/modules/challenges/challenges.h"
#include "app/modules/challenges/view/challenge_option_row.h"
#include "app/modules/challenges/view/challenge_play_screen.h"
#include "app/modules/challenges/view/challenge_hub_screen.h"
#include "app/modules/challenges/view/challenge_result_screen.h"
#include "app/shell/navigator.h"
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/tappable.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/ring_shots.h"
#include "tests/support/test_registry.h"

namespace challenges_module {
void registerModule(ModuleRegistry& registry);
}

namespace {

// A rapid-fire run of three questions whose answer is B, played on the screen without a submit.
ChallengeSessionStart threeQuestions() {
    ChallengeSessionStart start;
    start.sessionId = QStringLiteral("local");
    start.type = ChallengeType::rapidFire;
    start.config.questionCount = 3;
    start.config.secondsPerQuestion = 30;
    for (int i = 0; i < 3; ++i) {
        ChallengeQuestion q;
        q.id = QStringLiteral("q%1").arg(i);
        q.questionText = QStringLiteral("Which drug reverses dabigatran?");
        q.correctOption = QStringLiteral("B");
        for (const char* t : {"Protamine", "Idarucizumab", "Vitamin K", "Andexanet alfa"})
            q.options.append(ChallengeOption{QString(QChar(char16_t(65 + q.options.size()))), QString::fromLatin1(t), QString()});
        start.questions.append(q);
    }
    return start;
}

// The play screen over the hub, its first question on show and its clock running.
ChallengePlayScreen* openRun(testing_support::SandboxScreenWorld& world) {
    world.open(challenges::hubRoute());
    auto* screen = new ChallengePlayScreen(threeQuestions(), [](QList<ChallengeAnswer>, qint64, QString, QString) -> QCoro::Task<ChallengeResultSummary> {
        co_return ChallengeResultSummary{};
    });
    kit_host::openPage(world.navigator().topPage(), screen, QStringLiteral("challengePlay"));
    if (!world.waitFor([&] { return screen->isVisible() && screen->engine()->initialised(); })) return nullptr;
    return screen;
}

ChallengeOptionRow* optionRow(ChallengePlayScreen* screen, const QString& letter) {
    ChallengeOptionRow* shown = nullptr;
    for (auto* row : screen->findChildren<ChallengeOptionRow*>(QStringLiteral("option") + letter))
        if (row->isVisible()) shown = row;
    return shown;
}

// A key typed where the keys are now, as the student types it.
void typeKey(Qt::Key key) {
    QWidget* target = QApplication::focusWidget();
    QVERIFY2(target, "the keys went nowhere");
    QTest::keyClick(target, key);
}

// The daily challenge's rapid-fire run, started from the hub by the keys; null when it did not
// come.
ChallengePlayScreen* startFromTheHubByKeys(testing_support::SandboxScreenWorld& world) {
    world.open(challenges::dailyRoute());
    QAbstractButton* daily = nullptr;
    if (!world.waitFor([&] { return (daily = world.window()->findChild<QAbstractButton*>(QStringLiteral("dailyStartButton"))) && daily->isVisible(); }))
        return nullptr;
    daily->setFocus(Qt::TabFocusReason);
    QTest::keyClick(daily, Qt::Key_Return);
    QAbstractButton* rapid = nullptr;
    if (!world.waitFor([&] { return (rapid = world.window()->findChild<QAbstractButton*>(QStringLiteral("type_rapid_fire"))) && rapid->isVisible(); }))
        return nullptr;
    rapid->setFocus(Qt::TabFocusReason);
    QTest::keyClick(rapid, Qt::Key_Space);
    auto* start = world.window()->findChild<QAbstractButton*>(QStringLiteral("startButton"));
    if (!start) return nullptr;
    start->setFocus(Qt::TabFocusReason);
    QTest::keyClick(start, Qt::Key_Return);
    ChallengePlayScreen* screen = nullptr;
    world.waitFor([&] {
        for (auto* p : world.window()->findChildren<ChallengePlayScreen*>())
            if (p->isVisible() && p->engine()->currentQuestion() && p->engine()->initialised()) screen = p;
        return screen != nullptr;
    });
    world.waitFor([] { return false; }, 600);  // the sheet's fall and the page's rise
    return screen;
}

QString focusName() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->metaObject()->className() + QStringLiteral(" ") + w->objectName() : QStringLiteral("nothing");
}

}  // namespace

// The challenge's play screen by the keys: its letters act on the page, with no
// ring anywhere since no control holds them; Tab reaches its controls, each with the kit's
// ring, and never a stop without one; a pick by Enter on an option keeps the keys on the page;
// the answer is marked right or wrong while it is revealed.
class ChallengePlayKeysTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        steps_ = std::make_unique<StartupSteps>();
        registry_ = std::make_unique<ModuleRegistry>(*steps_);
        challenges_module::registerModule(*registry_);
    }

    void lettersPlayWithoutARing_data() {
        QTest::addColumn<bool>("fromTheHub");
        QTest::newRow("opened on its own") << false;
        QTest::newRow("the daily challenge, started from the hub by the keys") << true;
    }
    // Letters typed where the focus is pick, question after question: the keys are on the page
    // from its first question and stay there through each new card, and no control shows a ring
    // meanwhile.
    void lettersPlayWithoutARing() {
        QFETCH(bool, fromTheHub);
        testing_support::SandboxScreenWorld world(QStringLiteral("challenges"), false, {900, 720});
        QVERIFY(world.ready());
        world.useRoutes(registry_->routes());
        ChallengePlayScreen* screen = nullptr;
        screen = fromTheHub ? startFromTheHubByKeys(world) : openRun(world);
        QVERIFY(screen);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(world.waitFor([&] { return screen->engine()->snapshot().index == i && !screen->engine()->snapshot().answered; }));
            for (auto* control : screen->findChildren<Tappable*>())
                QVERIFY2(!Tappable::focusRingShown(control), qPrintable(control->objectName()));
            const QString answer = screen->engine()->currentQuestion()->correctOption;
            typeKey(Qt::Key(Qt::Key_A + (answer.isEmpty() ? 0 : answer.at(0).unicode() - 'A')));
            QVERIFY2(screen->engine()->snapshot().answered, qPrintable(QStringLiteral("question %1 with the keys on %2").arg(i + 1).arg(focusName())));
        }
    }

    void tabStopsShowTheRing_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // Every stop Tab makes on the screen is a control that draws the kit's ring; the close
    // button and an option differ clearly from their plain look when Tab reaches them.
    void tabStopsShowTheRing() {
        QFETCH(bool, dark);
        testing_support::SandboxScreenWorld world(QStringLiteral("challenges"), dark, {900, 720});
        QVERIFY(world.ready());
        world.useRoutes(registry_->routes());
        ChallengePlayScreen* screen = openRun(world);
        QVERIFY(screen);
        // Round the whole window twice, both ways.
        for (int i = 0; i < 40; ++i) {
            QVERIFY2(QApplication::focusWidget(), "the keys went nowhere");
            QTest::keyClick(QApplication::focusWidget(), i < 20 ? Qt::Key_Tab : Qt::Key_Backtab, i < 20 ? Qt::NoModifier : Qt::ShiftModifier);
            QWidget* stop = QApplication::focusWidget();
            if (!stop || !screen->isAncestorOf(stop)) continue;
            QVERIFY2(qobject_cast<Tappable*>(stop) && Tappable::focusRingShown(stop), qPrintable(QStringLiteral("Tab stopped on %1 without a ring").arg(focusName())));
        }
        for (const QString& name : {QStringLiteral("closeButton"), QStringLiteral("optionC")}) {
            QWidget* control = name == QLatin1String("optionC") ? optionRow(screen, QStringLiteral("C")) : screen->findChild<QAbstractButton*>(name);
            QVERIFY2(control, qPrintable(name));
            const testing_support::RingShots shots = testing_support::ringShots(control, screen);
            QVERIFY2(shots.fault.isEmpty(), qPrintable(name + QStringLiteral(": ") + shots.fault));
            const int ring = testing_support::pixelsApart(shots.keyed, shots.plain, 150);
            QVERIFY2(ring > 60, qPrintable(QStringLiteral("%1: %2 pixels show the ring").arg(name).arg(ring)));
            QVERIFY2(testing_support::mostApart(shots.clicked, shots.plain) < 40, qPrintable(name));
        }
        QVERIFY(world.shot(QStringLiteral("play_ring_") + (dark ? QStringLiteral("dark") : QStringLiteral("light"))));
    }

    // Enter on the option Tab reached picks it; the wrong pick is marked in the danger colours and
    // the right answer in the success colours while the answer shows, and the keys stay on the
    // page: the next question's letter picks.
    void enterOnAnOptionPicksAndMarksIt() {
        testing_support::SandboxScreenWorld world(QStringLiteral("challenges"), false, {900, 720});
        QVERIFY(world.ready());
        world.useRoutes(registry_->routes());
        ChallengePlayScreen* screen = openRun(world);
        QVERIFY(screen);
        for (int i = 0; i < 12 && QApplication::focusWidget() != optionRow(screen, QStringLiteral("C")); ++i) typeKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), optionRow(screen, QStringLiteral("C")));
        typeKey(Qt::Key_Return);
        QVERIFY(screen->engine()->snapshot().answered);
        QCOMPARE(screen->engine()->snapshot().selected, std::optional<QString>(QStringLiteral("C")));
        QVERIFY(screen->engine()->snapshot().revealing);
        QCOMPARE(optionRow(screen, QStringLiteral("C"))->look(), ChallengeOptionRow::Look::wrong);
        QCOMPARE(optionRow(screen, QStringLiteral("B"))->look(), ChallengeOptionRow::Look::correct);
        QCOMPARE(optionRow(screen, QStringLiteral("A"))->look(), ChallengeOptionRow::Look::normal);
        QVERIFY(world.shot(QStringLiteral("play_marked_wrong_light")));
        // The picked row, built again with its mark, keeps the keys and its ring.
        QVERIFY2(QApplication::focusWidget() == optionRow(screen, QStringLiteral("C")), qPrintable(focusName()));
        QVERIFY(Tappable::focusRingShown(QApplication::focusWidget()));
        QVERIFY(world.waitFor([&] { return screen->engine()->snapshot().index == 1; }));
        QVERIFY2(QApplication::focusWidget() && screen->isAncestorOf(QApplication::focusWidget()), qPrintable(focusName()));
        typeKey(Qt::Key_B);
        QVERIFY2(screen->engine()->snapshot().answered, qPrintable(focusName()));
        QCOMPARE(optionRow(screen, QStringLiteral("B"))->look(), ChallengeOptionRow::Look::correct);
    }

    // Space on the option Tab reached picks it; the next question comes with no option holding
    // the keys, so a second Space (a press repeated, or meant for the reveal) answers nothing,
    // and a letter still picks.
    void aNewQuestionTakesNoPickFromTheLastFocus() {
        testing_support::SandboxScreenWorld world(QStringLiteral("challenges"), false, {900, 720});
        QVERIFY(world.ready());
        world.useRoutes(registry_->routes());
        ChallengePlayScreen* screen = openRun(world);
        QVERIFY(screen);
        for (int i = 0; i < 12 && QApplication::focusWidget() != optionRow(screen, QStringLiteral("A")); ++i) typeKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), optionRow(screen, QStringLiteral("A")));
        typeKey(Qt::Key_Space);
        QVERIFY(screen->engine()->snapshot().answered);
        QVERIFY(world.waitFor([&] { return screen->engine()->snapshot().index == 1; }));
        QWidget* keys = QApplication::focusWidget();
        QVERIFY2(keys && (keys == screen || screen->isAncestorOf(keys)), qPrintable(focusName()));
        QVERIFY2(!qobject_cast<ChallengeOptionRow*>(keys), qPrintable(focusName()));
        typeKey(Qt::Key_Space);
        QVERIFY2(!screen->engine()->snapshot().answered, qPrintable(QStringLiteral("a second Space on %1 answered question 2").arg(focusName())));
        typeKey(Qt::Key_B);
        QVERIFY(screen->engine()->snapshot().answered);
        QCOMPARE(screen->engine()->snapshot().selected, std::optional<QString>(QStringLiteral("B")));
    }

    // A run ended by the keys (Escape, then Enter on "End challenge") opens its result at the
    // top, the score in sight, though the keys go to a button further down and the analysis
    // comes in above it.
    void theResultOpensAtItsScore() {
        testing_support::SandboxScreenWorld world(QStringLiteral("challenges"), false, {900, 520});
        QVERIFY(world.ready());
        world.useRoutes(registry_->routes());
        ChallengePlayScreen* screen = startFromTheHubByKeys(world);
        QVERIFY(screen);
        typeKey(Qt::Key(Qt::Key_A + (screen->engine()->currentQuestion()->correctOption.at(0).unicode() - 'A')));
        QVERIFY(world.waitFor([&] { return screen->engine()->snapshot().index == 1; }));
        typeKey(Qt::Key_Escape);
        QAbstractButton* end = nullptr;
        QVERIFY(world.waitFor([&] { return (end = world.window()->findChild<QAbstractButton*>(QStringLiteral("endChallengeButton"))) && end->isVisible(); }));
        KeyboardFocus::moveTo(end);
        typeKey(Qt::Key_Return);
        ChallengeResultScreen* result = nullptr;
        QVERIFY(world.waitFor([&] { return (result = world.window()->findChild<ChallengeResultScreen*>()) && result->isVisible(); }));
        QVERIFY(world.waitFor([&] { return result->findChild<QWidget*>(QStringLiteral("analysisTitle")) != nullptr; }, 10000));
        world.waitFor([] { return false; }, 400);
        auto* score = result->findChild<QWidget*>(QStringLiteral("correctLine"));
        QVERIFY(score);
        QScrollArea* page = nullptr;
        for (auto* area : result->findChildren<QScrollArea*>())
            if (area->isVisible() && area->widget() && area->widget()->isAncestorOf(score)) page = area;
        QVERIFY(page);
        QVERIFY2(page->verticalScrollBar()->maximum() > 0, "the result fits the window: nothing to scroll away");
        QCOMPARE(page->verticalScrollBar()->value(), 0);
        QWidget* keys = QApplication::focusWidget();
        QVERIFY2(keys && result->isAncestorOf(keys), qPrintable(focusName()));
    }

private:
    std::unique_ptr<StartupSteps> steps_;
    std::unique_ptr<ModuleRegistry> registry_;
};

REGISTER_TEST(ChallengePlayKeysTest);
#include "challenge_play_keys_test.moc"
