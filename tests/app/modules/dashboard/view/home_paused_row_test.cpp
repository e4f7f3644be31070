#include <QScopeGuard>
#include <QTest>

#include "tests/support/today_offset.h"
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/attempt_engine/view/resume_confirm_dialog.h"
#include "app/modules/dashboard/store/account_hold.h"
#include "app/modules/dashboard/view/home_paused_row.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/widgets/attempt_resume_banner_card.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/test_registry.h"

namespace attempt_engine_module {
void registerModule(ModuleRegistry& registry);
}

namespace {

// A page holding the home's paused row, opened by a route of its own in a sandbox window whose
// scope has the attempt engine's services as the module registers them.
struct PausedRowWorld {
    testing_support::SandboxScreenWorld world;
    explicit PausedRowWorld(bool dark = false) : world(QStringLiteral("dashboard"), dark, {1100, 500}) {
        if (!world.ready()) return;
        StartupSteps steps;
        ModuleRegistry registry(steps);
        attempt_engine_module::registerModule(registry);
        QList<RouteRow> rows{RouteRow{QStringLiteral("pausedRowPage"), ArgumentShape::any, RouteTransition::instant, true,
                                      [](const RouteArgs&) -> QWidget* {
                                          auto* page = new QWidget;
                                          auto* col = new QVBoxLayout(page);
                                          col->addWidget(new HomePausedRow(page));
                                          col->addStretch(1);
                                          return page;
                                      },
                                      {}}};
        world.useRoutes(rows);
        attempts()->sessions().bootstrap();
        // Each case starts with nothing paused, whatever an earlier case saved.
        for (const McqSessionState& s : attempts()->sessions().listResumable()) attempts()->sessions().deleteSessionById(s.sessionId);
    }
    ~PausedRowWorld() {
        if (world.ready()) world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }
    AttemptEngineServices* attempts() const { return world.scope()->get<AttemptEngineServices>(); }
    HomePausedRow* row() const { return world.window()->findChild<HomePausedRow*>(); }
    QList<AttemptResumeBannerCard*> cards() const {
        QList<AttemptResumeBannerCard*> out;
        for (auto* c : world.window()->findChildren<AttemptResumeBannerCard*>())
            if (c->isVisible()) out << c;
        return out;
    }

    // A timed test paused on this device `minutesAgo` minutes ago, 12 of 40 answered.
    McqSessionState pause(const QString& id, const QString& name, int minutesAgo) {
        McqSessionState s;
        s.sessionId = id;
        s.userExamId = QStringLiteral("ue-") + id;
        s.sessionType = McqSessionType::test;
        s.examName = name;
        s.mockExamId = QStringLiteral("exam-card-t1");
        s.totalQuestions = 40;
        s.totalTimeLimitSeconds = 900;
        s.elapsedSeconds = 300;
        s.wallClockElapsedSeconds = 300;
        s.currentQuestionIndex = 12;
        s.startedAt = IsoInstant::fromMs(Clock::nowMs() - testing_support::todayOffset((minutesAgo + 10) * 60'000LL));
        s.pausedAt = IsoInstant::fromMs(Clock::nowMs() - testing_support::todayOffset(minutesAgo * 60'000LL));
        for (int i = 0; i < 12; ++i) {
            McqQuestionAnswer a;
            a.questionId = QStringLiteral("q-card-%1").arg(i + 1, 3, 10, QLatin1Char('0'));
            a.questionIndex = i;
            a.selectedOptionId = QStringLiteral("a");
            s.answers.append(a);
        }
        attempts()->sessions().startSession(s);
        attempts()->sessions().releaseSession(s.sessionId);
        return s;
    }

    // The student takes the attempt up again elsewhere: answers `answer` more questions after
    // the last one answered, goes back to question `at` (1-based) and pauses it again.
    void goOn(const McqSessionState& paused, int answer, int at) {
        McqSessionState s = paused;
        for (const McqSessionState& stored : attempts()->sessions().listResumable())
            if (stored.sessionId == paused.sessionId) s = stored;
        attempts()->sessions().attachExistingSession(s);
        const int from = int(s.answers.size());
        for (int i = from; i < from + answer; ++i)
            attempts()->sessions().updateAnswer(QStringLiteral("q-card-%1").arg(i + 1, 3, 10, QLatin1Char('0')), i, QStringLiteral("b"));
        attempts()->sessions().updateCurrentIndex(at - 1);
        attempts()->sessions().releaseSession(s.sessionId);
    }
};

}  // namespace

// The home's "Paused attempts" row: the resume cards of the attempts saved on this device,
// resumed through the attempt engine and discarded without a question, against the sandbox.
class HomePausedRowTest : public QObject {
    Q_OBJECT
private slots:
    void nothingWhileNothingIsPaused() {
        PausedRowWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("pausedRowPage"));
        QVERIFY(w.row());
        QTest::qWait(100);
        QVERIFY(w.cards().isEmpty());
        QCOMPARE(w.row()->sizeHint().height(), 0);
    }

    // Two attempts: newest first, "See all" opens the library's MCQ tab, light and dark.
    void showsEachPausedAttemptAsAResumeCard() {
        for (bool dark : {false, true}) {
            PausedRowWorld w(dark);
            if (!w.world.ready()) QSKIP("the sandbox did not start");
            w.pause(QStringLiteral("older"), QStringLiteral("Nephrology Test 2"), 90);
            QTest::qWait(5);  // the row orders by the saves' times, in milliseconds
            w.pause(QStringLiteral("newer"), QStringLiteral("Cardiology Test 1"), 5);
            w.world.open(QStringLiteral("pausedRowPage"));
            QVERIFY(testing_support::SandboxScreenWorld::waitFor([&] { return w.cards().size() == 2; }));
            QCOMPARE(w.cards().first()->item().title, QStringLiteral("Cardiology Test 1"));
            QVERIFY2(w.cards().first()->shownTexts().join('|').contains(QStringLiteral("Q 13/40  ·  10m left  ·  Paused today")),
                     qPrintable(w.cards().first()->shownTexts().join('|')));
            QCOMPARE(w.cards().first()->width(), 380);
            w.world.shot(dark ? QStringLiteral("home_paused_row_dark") : QStringLiteral("home_paused_row_light"));
            if (dark) break;
            QAbstractButton* seeAll = w.world.window()->findChild<QAbstractButton*>(QStringLiteral("PausedSeeAll"));
            QVERIFY(seeAll && seeAll->isVisible());
            QCOMPARE(seeAll->accessibleName(), QStringLiteral("See all paused attempts"));
            QTest::mouseClick(seeAll, Qt::LeftButton);
            QVERIFY(testing_support::SandboxScreenWorld::waitFor([&] { return !w.world.opened.isEmpty(); }));
            QCOMPARE(w.world.opened.last().first, QStringLiteral("continueWatchingScreen"));
            QCOMPARE(w.world.opened.last().second.value("tab").toString(), QStringLiteral("mcq"));
        }
    }

    // The home stays under the attempt a card resumed: back on it, the card says where the
    // attempt stands now (the question it was left on, not one past the answers) and what is
    // answered. A change made while the row is on screen shows at once.
    void theCardFollowsTheAttempt() {
        PausedRowWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        const McqSessionState paused = w.pause(QStringLiteral("only"), QStringLiteral("Cardiology Test 1"), 5);
        w.world.open(QStringLiteral("pausedRowPage"));
        QVERIFY(testing_support::SandboxScreenWorld::waitFor([&] { return w.cards().size() == 1; }));
        QVERIFY(w.cards().first()->shownTexts().join('|').contains(QStringLiteral("12 answered · 28 to go")));
        w.world.open(QStringLiteral("examScreen"));
        QVERIFY(!w.row()->isVisible());
        w.goOn(paused, 3, 4);
        QTest::qWait(50);
        w.world.back();
        QVERIFY(testing_support::SandboxScreenWorld::waitFor([&] {
            return w.cards().size() == 1 && w.cards().first()->shownTexts().join('|').contains(QStringLiteral("15 answered · 25 to go"));
        }, 3000));
        const QString shown = w.cards().first()->shownTexts().join('|');
        QVERIFY2(shown.contains(QStringLiteral("Q 4/40  ·  ")), qPrintable(shown));
        w.goOn(paused, 1, 20);
        QVERIFY(testing_support::SandboxScreenWorld::waitFor([&] {
            return w.cards().size() == 1 && w.cards().first()->shownTexts().join('|').contains(QStringLiteral("Q 20/40  ·  "));
        }, 3000));
        QVERIFY(w.cards().first()->shownTexts().join('|').contains(QStringLiteral("16 answered · 24 to go")));
    }

    // A mock's clock runs on while a page covers the home: back on it, the card says the time
    // left now, as the library's Mocks tab does at the same moment, not what it said when built.
    // Its clock was never stopped, so the card calls it in progress, never paused.
    void aMockCardTellsTheTimeLeftWhenShownAgain() {
        PausedRowWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        VirtualClock clock(Clock::nowMs());
        Clock::setSource(&clock);
        const auto restore = qScopeGuard([] { Clock::setSource(nullptr); });
        McqSessionState s;
        s.sessionId = QStringLiteral("mock-left");
        s.userExamId = QStringLiteral("ue-mock-left");
        s.sessionType = McqSessionType::mock;
        s.examName = QStringLiteral("Grand Mock 1");
        s.mockExamId = QStringLiteral("mock-grand-1");
        s.totalQuestions = 40;
        s.totalTimeLimitSeconds = 30 * 60;
        s.startedAt = IsoInstant::fromMs(Clock::nowMs() - 20 * 60'000LL);
        s.pausedAt = IsoInstant::fromMs(Clock::nowMs() - 60'000LL);
        w.attempts()->sessions().startSession(s);
        w.attempts()->sessions().releaseSession(s.sessionId);
        const auto shown = [&w] { return w.cards().isEmpty() ? QString() : w.cards().first()->shownTexts().join('|'); };
        w.world.open(QStringLiteral("pausedRowPage"));
        QVERIFY(testing_support::SandboxScreenWorld::waitFor([&] { return shown().contains(QStringLiteral("10m left")); }));
        w.world.open(QStringLiteral("examScreen"));
        clock.setNowMs(clock.nowMs() + 4 * 60'000LL);
        QTest::qWait(50);
        w.world.back();
        QVERIFY2(testing_support::SandboxScreenWorld::waitFor([&] { return shown().contains(QStringLiteral("6m left")); }, 3000),
                 qPrintable(shown()));
        QVERIFY2(shown().contains(QStringLiteral("6m left  ·  In progress")), qPrintable(shown()));
        QVERIFY2(!shown().contains(QStringLiteral("Paused")), qPrintable(shown()));
    }

    // A timed mock left with its clock running is in progress, not paused: its card offers no
    // close button, and the row is called what its attempts are; a paused test beside it keeps
    // its own close button.
    void aMockInProgressIsNeitherCalledPausedNorLetGoOf() {
        PausedRowWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        McqSessionState s;
        s.sessionId = QStringLiteral("mock-running");
        s.userExamId = QStringLiteral("ue-mock-running");
        s.sessionType = McqSessionType::mock;
        s.examName = QStringLiteral("Sectional Mock: Cardio-renal-neuro");
        s.mockExamId = QStringLiteral("mock-sectional-1");
        s.totalQuestions = 26;
        s.totalTimeLimitSeconds = 60 * 60;
        s.startedAt = IsoInstant::fromMs(Clock::nowMs() - 5 * 60'000LL);
        w.attempts()->sessions().startSession(s);
        w.attempts()->sessions().releaseSession(s.sessionId);
        const auto header = [&w] {
            QStringList shown;
            if (auto* row = w.row())
                for (auto* t : row->findChildren<KitText*>())
                    if (t->isVisible()) shown << t->text();
            return shown;
        };
        const auto closeOf = [](AttemptResumeBannerCard* card) { return card->findChild<QWidget*>(QStringLiteral("dismissAttempt")); };
        w.world.open(QStringLiteral("pausedRowPage"));
        QVERIFY(testing_support::SandboxScreenWorld::waitFor([&] { return w.cards().size() == 1; }));
        QVERIFY2(header().contains(QStringLiteral("Attempts in progress")), qPrintable(header().join('|')));
        QVERIFY(!header().contains(QStringLiteral("Paused attempts")));
        QVERIFY(closeOf(w.cards().first()) && !closeOf(w.cards().first())->isVisible());
        w.world.back();
        w.pause(QStringLiteral("paused-test"), QStringLiteral("Nephrology Test 2"), 2);
        w.world.open(QStringLiteral("pausedRowPage"));
        QVERIFY(testing_support::SandboxScreenWorld::waitFor([&] { return w.cards().size() == 2; }));
        QVERIFY2(header().contains(QStringLiteral("Paused and in-progress attempts")), qPrintable(header().join('|')));
        for (AttemptResumeBannerCard* card : w.cards())
            QCOMPARE(closeOf(card)->isVisible(), card->item().title == QStringLiteral("Nephrology Test 2"));
    }

    // "Resume" (or Enter on the card) reopens the timed screen with the staged session; the
    // close button asks first: "Cancel" keeps the attempt, "Discard" removes it.
    void resumesAndDiscards() {
        PausedRowWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.pause(QStringLiteral("gone"), QStringLiteral("Nephrology Test 2"), 2);
        QTest::qWait(5);  // the row orders by the saves' times, in milliseconds
        const McqSessionState paused = w.pause(QStringLiteral("only"), QStringLiteral("Cardiology Test 1"), 5);
        w.world.open(QStringLiteral("pausedRowPage"));
        QVERIFY(testing_support::SandboxScreenWorld::waitFor([&] { return w.cards().size() == 2; }));
        // Newest save first: the card of "gone" is the second.
        QCOMPARE(w.cards().last()->item().title, QStringLiteral("Nephrology Test 2"));
        QWidget* close = w.cards().last()->findChild<QWidget*>(QStringLiteral("dismissAttempt"));
        QVERIFY(close);
        const auto asked = [&]() -> ResumeConfirmDialog* {
            ResumeConfirmDialog* dialog = nullptr;
            testing_support::SandboxScreenWorld::waitFor([&] {
                for (auto* d : w.world.window()->findChildren<ResumeConfirmDialog*>())
                    if (d->isVisible()) dialog = d;
                return dialog != nullptr;
            });
            return dialog;
        };
        QTest::mouseClick(close, Qt::LeftButton);
        ResumeConfirmDialog* dialog = asked();
        QVERIFY(dialog);
        QCOMPARE(w.attempts()->sessions().listResumable().size(), 2);
        dialog->cancelButton()->click();
        QTest::qWait(200);
        QCOMPARE(w.cards().size(), 2);
        QCOMPARE(w.attempts()->sessions().listResumable().size(), 2);
        close = w.cards().last()->findChild<QWidget*>(QStringLiteral("dismissAttempt"));
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
        dialog = asked();
        QVERIFY(dialog);
        dialog->confirmButton()->click();
        QVERIFY(testing_support::SandboxScreenWorld::waitFor([&] { return w.cards().size() == 1; }));
        QCOMPARE(w.attempts()->sessions().listResumable().size(), 1);
        QCOMPARE(w.attempts()->sessions().listResumable().first().sessionId, QStringLiteral("only"));
        // With one attempt left the row offers no "See all".
        QVERIFY(!w.world.window()->findChild<QAbstractButton*>(QStringLiteral("PausedSeeAll")));

        AttemptResumeBannerCard* card = w.cards().first();
        card->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card, Qt::Key_Return);
        QVERIFY(testing_support::SandboxScreenWorld::waitFor([&] { return !w.world.opened.isEmpty(); }));
        QCOMPARE(w.world.opened.last().first, QStringLiteral("examScreen"));
        QCOMPARE(w.world.opened.last().second.value("userexamId").toString(), QStringLiteral("ue-only"));
        const std::optional<McqSessionState> staged = w.attempts()->resume().pendingResume();
        QVERIFY(staged);
        QCOMPARE(staged->answers.size(), paused.answers.size());
    }

    // Signed out, the student's paused attempt is put aside and the row shows none; the same
    // student signing in again on this home gets it back, and the row on screen offers it again.
    void theSameStudentSigningInAgainGetsTheAttemptBack() {
        PausedRowWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        AccountHold::watchSignIns();
        const QString student = Preferences::instance().getString(QStringLiteral("user_id")).value_or(QStringLiteral("student-a"));
        Preferences::instance().setString(QStringLiteral("user_id"), student);
        w.pause(QStringLiteral("kept"), QStringLiteral("Cardiology Test 1"), 5);
        w.world.open(QStringLiteral("pausedRowPage"));
        QVERIFY(testing_support::SandboxScreenWorld::waitFor([&] { return w.cards().size() == 1; }));
        // The sign-out: the session goes aside for its student, and nobody is signed in.
        AccountHold::leave(student);
        Preferences::instance().remove(QStringLiteral("user_id"));
        QVERIFY(testing_support::SandboxScreenWorld::waitFor([&] { return w.cards().isEmpty(); }, 3000));
        // The same student signs in again: the row offers the attempt again by itself.
        Preferences::instance().setString(QStringLiteral("user_id"), student);
        QVERIFY(testing_support::SandboxScreenWorld::waitFor([&] { return w.cards().size() == 1; }, 3000));
        QCOMPARE(w.cards().first()->item().title, QStringLiteral("Cardiology Test 1"));
    }
};

REGISTER_TEST(HomePausedRowTest);
#include "home_paused_row_test.moc"
