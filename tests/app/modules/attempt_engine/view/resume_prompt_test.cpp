#include <QApplication>
#include <QScopeGuard>
#include <QTest>
#include "app/modules/attempt_engine/store/pending_submission_queue.h"
#include <QPushButton>
#include <QVBoxLayout>
#include "app/shell/navigator.h"

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/store/mcq_session_persistence.h"
#include "app/modules/attempt_engine/store/session_window_claims.h"
#include "app/modules/attempt_engine/view/resume_confirm_dialog.h"
#include "app/modules/attempt_engine/view/resume_prompt_sheet.h"
#include "app/modules/attempt_engine/view/resume_row_views.h"
#include "app/modules/attempt_engine/view/storage_full_notice.h"
#include "app/services/storage/box.h"
#include "app/services/storage/box_store.h"
#include "app/shell/overlays.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"
#include "tests/app/modules/attempt_engine/view/attempt_views_world.h"
#include "tests/support/test_registry.h"

using attempt_views_testing::AttemptViewsWorld;
using attempt_views_testing::findIn;

namespace {

constexpr qint64 kNow = 1'763'600'000'000;  // a fixed "now" for the content rules

McqSessionState mock(qint64 limit, qint64 startedAgoS) {
    McqSessionState s;
    s.sessionId = QStringLiteral("m1");
    s.sessionType = McqSessionType::mock;
    s.examName = QStringLiteral("Grand Mock 1");
    s.mockExamId = QStringLiteral("mock-grand-1");
    s.totalQuestions = 60;
    s.totalTimeLimitSeconds = limit;
    s.startedAt = IsoInstant::fromMs(kNow - startedAgoS * 1000);
    s.lastSaveTimestamp = kNow - 60'000;
    return s;
}

// A control of the kit, which draws its ring for a focus the keys gave it.
class PageButton : public Tappable {
public:
    explicit PageButton(const QString& name, QWidget* parent) : Tappable(parent) {
        setAccessibleName(name);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void tap() override {}
    void paintEvent(QPaintEvent*) override {}
};

QStringList chipTexts(const ResumePromptContent& c) {
    QStringList out;
    for (const auto& chip : c.chips) out << chip.text;
    return out;
}

}  // namespace

// The launch-time resume prompt: what it says for each kind of session (a pure function of the
// record and the time), its buttons and discard, the launch check that opens it, and the small
// dialogs of the attempt engine.
class ResumePromptTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AttemptViewsWorld> world_;

private slots:
    void cleanup() { world_.reset(); }

    void durations_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << qint64(0) << "0s";
        QTest::newRow("seconds") << qint64(42) << "42s";
        QTest::newRow("minutes and seconds") << qint64(727) << "12m 7s";
        QTest::newRow("whole minutes") << qint64(300) << "5m 0s";
        QTest::newRow("hours") << qint64(3900) << "1h 5m";
    }
    void durations() {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(formatResumeDuration(seconds), text);
    }

    void timerLine_data() {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("startedAgo");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("late");
        QTest::newRow("five minutes left") << qint64(3600) << qint64(3300) << "5m 0s remaining" << false;
        QTest::newRow("one second less") << qint64(3600) << qint64(3301) << "4m 59s remaining" << true;
        QTest::newRow("no limit") << qint64(0) << qint64(3300) << QString() << false;
        QTest::newRow("time is up") << qint64(3600) << qint64(3600) << QString() << false;
    }
    void timerLine() {
        QFETCH(qint64, limit);
        QFETCH(qint64, startedAgo);
        QFETCH(QString, line);
        QFETCH(bool, late);
        const ResumePromptContent c = ResumePromptContent::from(mock(limit, startedAgo), kNow);
        QCOMPARE(c.timerLine.value_or(QString()), line);
        QCOMPARE(c.timerLate, late);
        QCOMPARE(c.mainLabel, limit > 0 && startedAgo >= limit ? QStringLiteral("View results") : QStringLiteral("Resume"));
        // A mock without a limit shows no time spent.
        QCOMPARE(chipTexts(c).filter(QStringLiteral("elapsed")).isEmpty(), limit == 0);
    }

    void expiredMock() {
        McqSessionState s = mock(3600, 4000);
        s.wallClockElapsedSeconds = 3500;
        const ResumePromptContent c = ResumePromptContent::from(s, kNow);
        QVERIFY(c.expired);
        QCOMPARE(c.heading, QStringLiteral("Mock exam time expired"));
        QCOMPARE(c.discardLabel, QStringLiteral("Discard mock"));
        // Its whole time is spent, whatever the last save booked.
        QVERIFY(chipTexts(c).contains(QStringLiteral("1h 0m elapsed")));
        QCOMPARE(c.confirmTitle, QStringLiteral("Discard this mock attempt?"));
    }

    // A mock left running: its time spent and its time left come from one reading of the clock
    // and add up to its duration, however long ago the screen last booked its time.
    void mockTimeAddsUp_data() {
        QTest::addColumn<qint64>("startedAgo");
        QTest::addColumn<qint64>("booked");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("spent");
        QTest::newRow("left after two minutes, back after ten") << qint64(600) << qint64(120) << "50m 0s remaining" << "10m 0s elapsed";
        QTest::newRow("nothing booked yet") << qint64(263) << qint64(0) << "55m 37s remaining" << "4m 23s elapsed";
        QTest::newRow("booked just now") << qint64(1805) << qint64(1805) << "29m 55s remaining" << "30m 5s elapsed";
        // The computer's clock was set back after the start: the mock has just begun, not more
        // than begun.
        QTest::newRow("started after now") << qint64(-90) << qint64(0) << "1h 0m remaining" << "0s elapsed";
    }
    void mockTimeAddsUp() {
        QFETCH(qint64, startedAgo);
        QFETCH(qint64, booked);
        QFETCH(QString, left);
        QFETCH(QString, spent);
        McqSessionState s = mock(3600, startedAgo);
        s.elapsedSeconds = booked;
        s.wallClockElapsedSeconds = booked;
        const ResumePromptContent c = ResumePromptContent::from(s, kNow);
        QCOMPARE(c.timerLine.value_or(QString()), left);
        QCOMPARE(chipTexts(c).filter(QStringLiteral("elapsed")), QStringList{spent});
        // The time left is less than when the student closed the mock: the offer says why.
        QCOMPARE(c.clockNote.value_or(QString()), QStringLiteral("The exam timer kept running while the mock was closed."));
        QVERIFY(!ResumePromptContent::from(s, kNow, true).clockNote);  // open in another window: never closed
    }

    void otherSessions() {
        McqSessionState s = mock(1800, 100);
        s.sessionType = McqSessionType::customTest;
        s.elapsedSeconds = 727;
        s.totalQuestions = 20;
        s.cumulativeAnswered = 25;  // more answered than the total: nothing remains
        const ResumePromptContent c = ResumePromptContent::from(s, kNow);
        QCOMPARE(c.heading, QStringLiteral("Resume session"));
        QVERIFY(!c.timerLine);
        QVERIFY(!c.clockNote);  // its clock stood still while it was paused
        QVERIFY(chipTexts(c).contains(QStringLiteral("12m 7s elapsed")));
        QCOMPARE(c.countLine, QStringLiteral("25 of 20 answered · 0 remaining"));
        QCOMPARE(c.discardLabel, QStringLiteral("Discard and start fresh"));
        QCOMPARE(c.confirmText, QStringLiteral("Your saved answers and timer will be cleared. This cannot be undone."));
    }

    void sectionedMock() {
        McqSessionState s = mock(3600, 1200);
        s.examName = QStringLiteral("Grand Mock — Sections");
        s.cumulativeAnswered = 12;
        s.totalQuestionsAcrossAllSections = 60;
        s.currentSectionIndex = 1;
        s.currentSectionQuestionIndex = 3;
        s.completedSectionIds = QStringList{"sec-a"};
        s.completedSectionSummaries = Json{{"sec-a", {{"answered", 18}, {"total", 20}}}};
        ResumePromptContent c = ResumePromptContent::from(s, kNow);
        QVERIFY(c.sectionedView);
        // Its clock runs while it is left: a strict mock is never called paused.
        QCOMPARE(c.titleLine, QStringLiteral("Grand Mock · Section B in progress"));
        QCOMPARE(c.countLine, QStringLiteral("Total: 12 of 60 answered · 48 remaining across mock"));
        QCOMPARE(c.sections.size(), 2);
        QCOMPARE(c.sections.first().text, QStringLiteral("Section A done (18/20)"));
        QCOMPARE(c.sections.last().text, QStringLiteral("Section B in progress"));
        // Its pill shows the clock running on, not a pause.
        QCOMPARE(c.sections.first().icon, QStringLiteral("check"));
        QCOMPARE(c.sections.last().icon, QStringLiteral("timer"));
        QCOMPARE(chipTexts(c).first(), QStringLiteral("On Section B · Q4"));
        QVERIFY2(chipTexts(c).at(1).startsWith(QLatin1String("Left ")), qPrintable(chipTexts(c).at(1)));
        QCOMPARE(*c.timerLine, QStringLiteral("40m 0s remaining (total mock)"));
        QStringList many;
        for (int i = 0; i < 27; ++i) many << QStringLiteral("s%1").arg(i);
        s.completedSectionIds = many;
        s.currentSectionName = QStringLiteral("  Renal  ");
        c = ResumePromptContent::from(s, kNow);
        QCOMPARE(c.sections.at(26).text, QStringLiteral("Section 27 done"));
        QCOMPARE(c.sections.last().text, QStringLiteral("Renal in progress"));
    }

    // A mock's clock runs on while its sheet is up: the time left and the time spent on it are
    // those of the mock's start to now however long the sheet stays open, and when the time
    // runs out there the sheet says so as it would have opened.
    void aMockSheetFollowsTheClockWhileItIsOpen() {
        VirtualClock clock(kNow);
        Clock::setSource(&clock);
        const auto back = qScopeGuard([] { Clock::setSource(nullptr); });
        ResumePromptSheet sheet(nullptr, mock(600, 60), Clock::nowMs());
        const auto spent = [&] {
            for (auto* chip : sheet.findChildren<ResumeMetaChip*>())
                if (chip->text().endsWith(QLatin1String(" elapsed"))) return chip->text();
            return QString();
        };
        auto* timer = sheet.findChild<KitText*>(QStringLiteral("TimerLine"));
        QVERIFY(timer);
        QCOMPARE(timer->text(), QStringLiteral("9m 0s remaining"));
        QCOMPARE(spent(), QStringLiteral("1m 0s elapsed"));
        clock.advance(36'000);
        QCOMPARE(timer->text(), QStringLiteral("8m 24s remaining"));
        QCOMPARE(spent(), QStringLiteral("1m 36s elapsed"));
        QCOMPARE(sheet.content().heading, QStringLiteral("Mock exam in progress"));
        clock.advance(600'000);
        QVERIFY(timer->isHidden());
        QCOMPARE(spent(), QStringLiteral("10m 0s elapsed"));
        QCOMPARE(sheet.content().heading, QStringLiteral("Mock exam time expired"));
        QCOMPARE(sheet.mainButton()->text(), QStringLiteral("View results"));
        QCOMPARE(clock.pendingTimers(), 0);  // the clock is no longer read
    }

    void sheetAnswers() {
        world_ = std::make_unique<AttemptViewsWorld>();
        auto* page = new QWidget;
        world_->showPage(page);
        McqSessionState unsaved = AttemptViewsWorld::session(QString(), McqSessionType::test, "Nephrology Test 1");
        world_->services().sessions().startSession(AttemptViewsWorld::session("active", McqSessionType::test, "Active"));
        std::optional<std::optional<bool>> answer;
        auto run = [&answer](QWidget* context, McqSessionState s) -> QCoro::Task<void> {
            auto shown = ResumePromptSheet::show(context, s);
            answer = co_await std::move(shown);
        };
        startTask(QStringLiteral("prompt"), run(page, unsaved));
        AttemptViewsWorld::settle(250);
        auto* sheet = findIn<ResumePromptSheet>(world_->window());
        QVERIFY(sheet);
        sheet->discardButton()->click();
        AttemptViewsWorld::settle();
        findIn<ResumeConfirmDialog>(world_->window())->cancelButton()->click();
        AttemptViewsWorld::settle();
        QVERIFY(sheet->isVisible());  // cancelling leaves the sheet open
        sheet->discardButton()->click();
        AttemptViewsWorld::settle();
        findIn<ResumeConfirmDialog>(world_->window())->confirmButton()->click();
        AttemptViewsWorld::settle();
        QCOMPARE(answer, std::optional<std::optional<bool>>(std::optional<bool>(false)));
        QVERIFY(!world_->services().sessions().currentSession());  // no id: the active session ends

        answer.reset();
        startTask(QStringLiteral("prompt"), run(page, unsaved));
        AttemptViewsWorld::settle(250);
        QTest::keyClick(findIn<ResumePromptSheet>(world_->window())->mainButton(), Qt::Key_Return);
        AttemptViewsWorld::settle();
        QCOMPARE(answer, std::optional<std::optional<bool>>(std::optional<bool>(true)));
        answer.reset();
        startTask(QStringLiteral("prompt"), run(page, unsaved));
        AttemptViewsWorld::settle(250);
        QTest::keyClick(findIn<ResumePromptSheet>(world_->window())->mainButton(), Qt::Key_Escape);
        AttemptViewsWorld::settle();
        QCOMPARE(answer, std::optional<std::optional<bool>>(std::optional<bool>()));
    }

    // At launch the sheet may open before the window is active (the program is still coming up,
    // another window is in front): once the window is, the keys are on "Resume" and Enter takes it.
    void theSheetOpenedBeforeTheWindowIsActiveTakesEnter() {
        world_ = std::make_unique<AttemptViewsWorld>();
        auto* page = new QWidget;
        world_->showPage(page);
        QWidget other;
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        std::optional<std::optional<bool>> answer;
        auto run = [&answer](QWidget* context, McqSessionState s) -> QCoro::Task<void> {
            auto shown = ResumePromptSheet::show(context, s);
            answer = co_await std::move(shown);
        };
        startTask(QStringLiteral("prompt"), run(page, AttemptViewsWorld::session("t1", McqSessionType::test, "Nephrology Test 1")));
        AttemptViewsWorld::settle(250);
        auto* sheet = findIn<ResumePromptSheet>(world_->window());
        QVERIFY(sheet);
        other.hide();
        world_->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world_->window()));
        AttemptViewsWorld::settle();
        QWidget* keys = QApplication::focusWidget();
        QVERIFY2(keys == sheet->mainButton(), keys ? keys->metaObject()->className() : "no focus");
        QTest::keyClick(keys, Qt::Key_Return);
        AttemptViewsWorld::settle();
        QCOMPARE(answer, std::optional<std::optional<bool>>(std::optional<bool>(true)));
    }

    // The start-up offer opens by itself over the home, before any control of it has the keys:
    // put away by a key (Escape, or Enter on "Discard" and on its confirmation), it leaves them
    // on the home's first control with its ring, so the student sees where the next key goes.
    void theLaunchOfferClosedByKeysLeavesARingOnThePage_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Escape") << true;
        QTest::newRow("Enter on Discard") << false;
    }
    void theLaunchOfferClosedByKeysLeavesARingOnThePage() {
        QFETCH(bool, byEscape);
        world_ = std::make_unique<AttemptViewsWorld>();
        auto* home = new QWidget;
        // The home takes the keys itself (its shortcuts act on it).
        home->setFocusPolicy(Qt::StrongFocus);
        auto* column = new QVBoxLayout(home);
        auto* bell = new PageButton(QStringLiteral("Notifications"), home);
        column->addWidget(bell);
        column->addWidget(new PageButton(QStringLiteral("Menu"), home));
        world_->showPage(home);
        world_->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world_->window()));
        world_->store(AttemptViewsWorld::session("p1", McqSessionType::practice, "Cardiology Test 1"));
        startTask(QStringLiteral("launch"), ignoreResultOf(attempt_engine::checkOnAppLaunch(home)));
        AttemptViewsWorld::settle(250);
        auto* sheet = findIn<ResumePromptSheet>(world_->window());
        QVERIFY(sheet);
        QCOMPARE(sheet->content().heading, QStringLiteral("Resume session"));
        QWidget* keys = QApplication::focusWidget();
        QVERIFY(keys && (keys == sheet || sheet->isAncestorOf(keys)));
        if (byEscape) {
            QTest::keyClick(keys, Qt::Key_Escape);
        } else {
            for (int i = 0; i < 8 && QApplication::focusWidget() != sheet->discardButton(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QVERIFY(sheet->isAncestorOf(QApplication::focusWidget()));
            }
            QTest::keyClick(sheet->discardButton(), Qt::Key_Return);
            QTRY_VERIFY(findIn<ResumeConfirmDialog>(world_->window()));
            auto* confirm = findIn<ResumeConfirmDialog>(world_->window())->confirmButton();
            for (int i = 0; i < 8 && QApplication::focusWidget() != confirm; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(confirm));
            QTest::keyClick(confirm, Qt::Key_Return);
        }
        QTRY_VERIFY(!findIn<ResumePromptSheet>(world_->window()));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bell));
        QVERIFY(Tappable::focusRingShown(bell));
        // The launch check's own ending runs out before the window goes.
        AttemptViewsWorld::settle(250);
    }

    // Started with a link while a practice is paused: the linked page stands over the home with
    // the start-up offer over it, and the page took the keys while the window was not yet active.
    // Escape closes the offer, as a tap outside does, and leaves the linked page shown, with the
    // keys on it; the session stays paused.
    void escapeOnTheLaunchOfferKeepsTheLinkedPage() {
        world_ = std::make_unique<AttemptViewsWorld>();
        auto* home = new QWidget;
        world_->showPage(home);
        world_->store(AttemptViewsWorld::session("p1", McqSessionType::practice, "Cardiology Test 1"));
        QWidget other;
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        auto* linked = new QWidget;
        auto* pageControl = new QPushButton(QStringLiteral("Practice"), linked);
        world_->navigator()->push(std::make_shared<PageRoute>(RouteTransition::instant, RouteSettings{QStringLiteral("showTest"), {}},
                                                              [linked] { return linked; }));
        startTask(QStringLiteral("launch"), ignoreResultOf(attempt_engine::checkOnAppLaunch(home)));
        AttemptViewsWorld::settle(250);
        QVERIFY(findIn<ResumePromptSheet>(world_->window()));
        pageControl->setFocus(Qt::OtherFocusReason);  // the linked page's content came
        QCOMPARE(world_->window()->focusWidget(), pageControl);

        QTest::keyClick(world_->window()->windowHandle(), Qt::Key_Escape);
        AttemptViewsWorld::settle(250);
        QVERIFY(!findIn<ResumePromptSheet>(world_->window()));
        QCOMPARE(world_->navigator()->topPage(), linked);
        QCOMPARE(world_->window()->focusWidget(), pageControl);
        QVERIFY(world_->opened.isEmpty());
        QCOMPARE(world_->services().sessions().listResumable().size(), 1);
    }

    // A mock whose clock ran out while the program was closed is handed in as the launch meets
    // it, and the launch prompt tells the student so: its time expired, and "View results" opens
    // its report, not a resume. It is offered before an older paused mock.
    void aMockHandedInWhileAwayIsToldAtLaunch() {
        world_ = std::make_unique<AttemptViewsWorld>();
        auto* home = new QWidget;
        world_->showPage(home);
        McqSessionState older = AttemptViewsWorld::session("m-old", McqSessionType::mock, "Grand Mock 2", 3'600'000);
        McqSessionState ranOut = AttemptViewsWorld::session("m-live", McqSessionType::mock, "Live Mock 1", 60'000);
        ranOut.totalTimeLimitSeconds = 900;
        ranOut.startedAt = IsoInstant::fromMs(Clock::nowMs() - 1'000'000);
        world_->store(older);
        world_->store(ranOut);
        startTask(QStringLiteral("launch"), ignoreResultOf(attempt_engine::checkOnAppLaunch(home)));
        AttemptViewsWorld::settle(250);
        auto* sheet = findIn<ResumePromptSheet>(world_->window());
        QVERIFY(sheet);
        QCOMPARE(sheet->content().titleLine, QStringLiteral("Live Mock 1"));
        QCOMPARE(sheet->content().heading, QStringLiteral("Mock exam time expired"));
        QVERIFY(sheet->content().expired);
        QCOMPARE(sheet->content().mainLabel, QStringLiteral("View results"));
        // Handed in, not kept: the queue holds its submission as the clock's.
        const QList<PendingMockSubmission> queued = world_->services().pendingSubmissions().rows();
        QCOMPARE(queued.size(), 1);
        QCOMPARE(queued.first().sessionId, ranOut.userExamId.value_or(QString()));
        QCOMPARE(queued.first().payload.value("auto_submit_reason", std::string()), std::string("timer_expired"));
        sheet->mainButton()->click();
        AttemptViewsWorld::settle(250);
        QCOMPARE(world_->opened.size(), 1);
        QCOMPARE(world_->opened.first().first, QStringLiteral("mastertestreportscreen"));
        QCOMPARE(world_->opened.first().second.value("userexamId").toString(), ranOut.userExamId.value_or(QString()));
        QVERIFY(!world_->services().resume().pendingResume());
    }

    // A mock started with five sessions already paused goes on with no session of its own. When
    // its clock runs out with the program closed, the launch still tells it (before the paused
    // tests) and hands it in; one handed in before its time was up is not told again.
    void aMockOverThePauseLimitIsToldAtLaunchWhenItsClockRanOut_data() {
        QTest::addColumn<bool>("handedInBefore");
        QTest::newRow("left to run out") << false;
        QTest::newRow("handed in by its screen") << true;
    }
    void aMockOverThePauseLimitIsToldAtLaunchWhenItsClockRanOut() {
        QFETCH(bool, handedInBefore);
        world_ = std::make_unique<AttemptViewsWorld>();
        auto* home = new QWidget;
        world_->showPage(home);
        for (int i = 0; i < 5; ++i)
            world_->store(AttemptViewsWorld::session(QStringLiteral("t%1").arg(i), McqSessionType::test,
                                                     QStringLiteral("Cardiology Test %1").arg(i), 60'000 + i));
        McqSessionState mock = AttemptViewsWorld::session("ue-7", McqSessionType::mock, "Grand Mock 1", 1'000);
        mock.totalTimeLimitSeconds = 180;
        mock.startedAt = IsoInstant::fromMs(Clock::nowMs() - 200'000);
        QVERIFY_THROWS_EXCEPTION(PausedSessionLimitReachedException, world_->services().sessions().startSession(mock));
        if (handedInBefore) {
            startTask(QStringLiteral("hand in"), world_->services().pendingSubmissions().enqueue(*mock.mockExamId, Json::object(), "ue-7"));
            AttemptViewsWorld::settle(100);
        }
        const int queuedBefore = int(world_->services().pendingSubmissions().rows().size());
        startTask(QStringLiteral("launch"), ignoreResultOf(attempt_engine::checkOnAppLaunch(home)));
        AttemptViewsWorld::settle(250);
        auto* sheet = findIn<ResumePromptSheet>(world_->window());
        QVERIFY(sheet);
        if (handedInBefore) {
            QCOMPARE(sheet->content().heading, QStringLiteral("Resume session"));
            QCOMPARE(int(world_->services().pendingSubmissions().rows().size()), queuedBefore);
            return;
        }
        QCOMPARE(sheet->content().titleLine, QStringLiteral("Grand Mock 1"));
        QCOMPARE(sheet->content().heading, QStringLiteral("Mock exam time expired"));
        QCOMPARE(sheet->content().mainLabel, QStringLiteral("View results"));
        const QList<PendingMockSubmission> queued = world_->services().pendingSubmissions().rows();
        QCOMPARE(queued.size(), 1);
        QCOMPARE(queued.first().sessionId, QStringLiteral("ue-7"));
        QCOMPARE(queued.first().payload.value("auto_submit_reason", std::string()), std::string("timer_expired"));
    }

    // A mock that goes on over the pause limit, left with its clock running, is the attempt the
    // launch offers: not one of the older paused tests, though they were saved later.
    void aRunningMockOverThePauseLimitIsOfferedAtLaunch() {
        world_ = std::make_unique<AttemptViewsWorld>();
        auto* home = new QWidget;
        world_->showPage(home);
        McqSessionState mock = AttemptViewsWorld::session("ue-8", McqSessionType::mock, "Sectional Mock: Cardio-renal-neuro", 1'000);
        mock.totalTimeLimitSeconds = 3000;
        mock.startedAt = IsoInstant::fromMs(Clock::nowMs() - 60'000);
        for (int i = 0; i < 5; ++i)
            world_->store(AttemptViewsWorld::session(QStringLiteral("t%1").arg(i), McqSessionType::test,
                                                     QStringLiteral("Cardiology Test %1").arg(i), 60'000 + i));
        QVERIFY_THROWS_EXCEPTION(PausedSessionLimitReachedException, world_->services().sessions().startSession(mock));
        startTask(QStringLiteral("launch"), ignoreResultOf(attempt_engine::checkOnAppLaunch(home)));
        AttemptViewsWorld::settle(250);
        auto* sheet = findIn<ResumePromptSheet>(world_->window());
        QVERIFY(sheet);
        QCOMPARE(sheet->content().titleLine, QStringLiteral("Sectional Mock: Cardio-renal-neuro"));
        QCOMPARE(sheet->content().heading, QStringLiteral("Mock exam in progress"));
    }

    // At launch the mock is offered before a newer test; "Resume" opens its attempt straight
    // away (the timed exam it was first sat in, as the mock it is, not the mock's page); the
    // check runs once per run.
    void launchCheck() {
        world_ = std::make_unique<AttemptViewsWorld>();
        auto* home = new QWidget;
        world_->showPage(home);
        McqSessionState test = AttemptViewsWorld::session("t1", McqSessionType::test, "Nephrology Test 1", 60'000);
        McqSessionState m = AttemptViewsWorld::session("m1", McqSessionType::mock, "Grand Mock 1", 3'600'000);
        world_->store(test);
        world_->store(m);
        startTask(QStringLiteral("launch"), ignoreResultOf(attempt_engine::checkOnAppLaunch(home)));
        AttemptViewsWorld::settle(250);
        auto* sheet = findIn<ResumePromptSheet>(world_->window());
        QVERIFY(sheet);
        QCOMPARE(sheet->content().heading, QStringLiteral("Mock exam in progress"));
        sheet->mainButton()->click();
        AttemptViewsWorld::settle(250);
        QCOMPARE(world_->opened.size(), 1);
        QCOMPARE(world_->opened.first().first, QStringLiteral("examScreen"));
        QCOMPARE(world_->opened.first().second.value("type").toString(), QStringLiteral("MockExam"));
        QCOMPARE(world_->opened.first().second.value("userexamId").toString(), world_->services().resume().pendingResume()->userExamId.value_or(QString()));
        QCOMPARE(world_->services().resume().pendingResume()->sessionId, QStringLiteral("m1"));
        startTask(QStringLiteral("launch"), ignoreResultOf(attempt_engine::checkOnAppLaunch(home)));
        AttemptViewsWorld::settle(250);
        QVERIFY(!findIn<ResumePromptSheet>(world_->window()));
    }

    // A session another window of this home has open is not paused: the sheet offering it at
    // launch says where it is open instead of when it was last saved; one only stored says when
    // it was left.
    void aSessionOpenInAnotherWindowIsNotCalledPaused_data() {
        QTest::addColumn<bool>("heldElsewhere");
        QTest::newRow("open in the other window") << true;
        QTest::newRow("paused") << false;
    }
    void aSessionOpenInAnotherWindowIsNotCalledPaused() {
        QFETCH(bool, heldElsewhere);
        world_ = std::make_unique<AttemptViewsWorld>();
        auto* home = new QWidget;
        world_->showPage(home);
        McqSessionState s = AttemptViewsWorld::session("t-open", McqSessionType::test, "Cardiology Test 1", 60'000);
        world_->store(s);
        // The other window: its own claims over the same folder, as a second start has.
        SessionWindowClaims otherWindow(BoxStore::instance().folder());
        if (heldElsewhere) QVERIFY(otherWindow.hold(s.sessionId));
        startTask(QStringLiteral("launch"), ignoreResultOf(attempt_engine::checkOnAppLaunch(home)));
        AttemptViewsWorld::settle(250);
        auto* sheet = findIn<ResumePromptSheet>(world_->window());
        QVERIFY(sheet);
        const QStringList chips = chipTexts(sheet->content());
        const bool saysPaused = std::any_of(chips.begin(), chips.end(), [](const QString& t) { return t.startsWith(QLatin1String("Paused ")); });
        QCOMPARE(saysPaused, !heldElsewhere);
        QCOMPARE(chips.contains(QStringLiteral("Open in another window")), heldElsewhere);
    }

    // A custom module's test left open is offered and opens as the other places open it, its
    // module's timed screen taking the session up; a kept session nothing can open (no module,
    // no exam) says where to find it instead.
    void launchOfACustomTest_data() {
        QTest::addColumn<bool>("practice");
        QTest::addColumn<QString>("moduleId");
        QTest::addColumn<QString>("examId");
        QTest::addColumn<QString>("route");  // empty: the message
        QTest::newRow("a module's test") << false << "mod-1" << "" << "customTestExams";
        QTest::newRow("a module's practice") << true << "mod-1" << "" << "practicetestExams";
        QTest::newRow("neither module nor exam") << false << "" << "" << "";
    }
    void launchOfACustomTest() {
        QFETCH(bool, practice);
        QFETCH(QString, moduleId);
        QFETCH(QString, examId);
        QFETCH(QString, route);
        world_ = std::make_unique<AttemptViewsWorld>();
        auto* home = new QWidget;
        world_->showPage(home);
        McqSessionState s = AttemptViewsWorld::session("c1", practice ? McqSessionType::customPractice : McqSessionType::customTest,
                                                       "My renal module");
        s.mockExamId = examId.isEmpty() ? std::nullopt : std::optional<QString>(examId);
        if (!moduleId.isEmpty()) s.customModuleId = moduleId;
        world_->store(s);
        startTask(QStringLiteral("launch"), ignoreResultOf(attempt_engine::checkOnAppLaunch(home)));
        AttemptViewsWorld::settle(250);
        auto* sheet = findIn<ResumePromptSheet>(world_->window());
        QVERIFY(sheet);
        sheet->mainButton()->click();
        AttemptViewsWorld::settle(400);
        if (!route.isEmpty()) {
            QCOMPARE(world_->opened.size(), 1);
            QCOMPARE(world_->opened.first().first, route);
            const QVariantMap args = world_->opened.first().second;
            QCOMPARE(args.value(practice ? "mainId" : "testId").toString(), moduleId);
            QCOMPARE(world_->services().resume().pendingResume()->sessionId, QStringLiteral("c1"));
            return;
        }
        QVERIFY(world_->opened.isEmpty());
        const auto toasts = BottomToast::visibleToasts(home);
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first()->message(),
                 QStringLiteral("Couldn't open this session automatically. Open \"My renal module\" from the MCQ Bank to resume."));
    }

    void looks_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("expired");
        QTest::newRow("sectioned light") << false << false;
        QTest::newRow("sectioned dark") << true << false;
        QTest::newRow("expired light") << false << true;
        QTest::newRow("expired dark") << true << true;
    }
    void looks() {
        QFETCH(bool, dark);
        QFETCH(bool, expired);
        world_ = std::make_unique<AttemptViewsWorld>(dark);
        auto* page = new QWidget;
        world_->showPage(page);
        McqSessionState s = AttemptViewsWorld::session("m1", McqSessionType::mock, "Grand Mock 2 — Sections");
        s.totalTimeLimitSeconds = 3600;
        s.startedAt = IsoInstant::fromMs(Clock::nowMs() - (expired ? 3700 : 3420) * 1000LL);
        s.pausedAt = IsoInstant::fromMs(Clock::nowMs() - 900'000);
        s.cumulativeAnswered = 31;
        s.totalQuestionsAcrossAllSections = 90;
        s.currentSectionIndex = 1;
        s.currentSectionQuestionIndex = 6;
        s.completedSectionIds = QStringList{"sec-a"};
        s.completedSectionSummaries = Json{{"sec-a", {{"answered", 25}, {"total", 30}}}};
        startTask(QStringLiteral("prompt"), ignoreResultOf(ResumePromptSheet::show(page, s)));
        AttemptViewsWorld::settle(300);
        auto* sheet = findIn<ResumePromptSheet>(world_->window());
        QVERIFY(sheet);
        QCOMPARE(sheet->content().expired, expired);
        QVERIFY(world_->shot(QStringLiteral("prompt_%1_%2").arg(expired ? "expired" : "sectioned", dark ? "dark" : "light")));
        QCOMPARE(sheet->mainButton()->focusPolicy(), Qt::StrongFocus);
    }

    void smallDialogs() {
        world_ = std::make_unique<AttemptViewsWorld>();
        auto* page = new QWidget;
        world_->showPage(page);
        std::optional<bool> transfer;
        auto ask = [&transfer](QWidget* context) -> QCoro::Task<void> {
            auto shown = attempt_engine::showMockConflictDialog(context, MockClaimResult{false, std::nullopt, QStringLiteral("attempt_in_progress_elsewhere")});
            transfer = co_await std::move(shown);
        };
        startTask(QStringLiteral("conflict"), ask(page));
        AttemptViewsWorld::settle();
        auto* dialog = findIn<ResumeConfirmDialog>(world_->window());
        QCOMPARE(dialog->content().title, QStringLiteral("Mock in progress elsewhere"));
        QVERIFY(dialog->content().message.contains(QStringLiteral("attempted on another device.")));
        world_->shot("conflict_dialog_light");
        dialog->confirmButton()->click();
        AttemptViewsWorld::settle();
        QCOMPARE(transfer, std::optional<bool>(true));
        startTask(QStringLiteral("conflict"), ask(page));
        AttemptViewsWorld::settle();
        QTest::keyClick(findIn<ResumeConfirmDialog>(world_->window())->cancelButton(), Qt::Key_Escape);
        AttemptViewsWorld::settle();
        QCOMPARE(transfer, std::optional<bool>(false));

        // The storage-full notice shows once per run, in the screen that lent its context.
        SessionHealth& health = world_->services().sessionHealth();
        health.setNoticePresenter(&StorageFullNotice::present);
        health.notifyStorageFull(page);
        health.notifyStorageFull(page);
        AttemptViewsWorld::settle();
        QCOMPARE(world_->window()->findChildren<StorageFullNotice*>().size(), 1);
        world_->shot("storage_full_light");
        findIn<StorageFullNotice>(world_->window())->gotItButton()->click();
        AttemptViewsWorld::settle();
        QCOMPARE(Overlays::openCount(world_->window()), 0);
    }

private:
    template <typename T>
    static QCoro::Task<void> ignoreResultOf(QCoro::Task<T> task) {
        co_await std::move(task);
    }
};

REGISTER_TEST(ResumePromptTest);
#include "resume_prompt_test.moc"
