#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTest>
#include <functional>

#include "app/widgets/kit_text.h"
#include "tests/main_road/main_road_world.h"
#include "tests/main_road/sectioned_mock_walk.h"
#include "tests/support/test_registry.h"

using main_road::MainRoadWorld;

namespace {
constexpr int kResumedMockStepMs = 15000;
const QString kResumedMockPhone = QStringLiteral("9876500001");
// The mock's clock for the walk (seeded: an hour): long enough to answer and leave it, start the
// program again and resume it (about 12 s on two busy cores), short enough to run out within the
// walk: the rest of it is waited out in every row.
constexpr int kResumedMockSeconds = 35;
// The clock of a mock handed in before its end: time enough to resume it and hand it in.
constexpr int kEarlyMockSeconds = 150;
// How long the program stays closed before a mock handed in early is resumed: twice the resumed
// clock's allowance of two seconds, so that a clock that stood still while the program was closed
// shows too much time left.
constexpr int kClosedMs = 4000;
// The questions answered at the first sitting: a fifth of the paper's 40, enough for a report.
constexpr int kAnswered = 8;
}  // namespace

// A Grand Mock sat in the timed exam, left running, the program quit and started again: the
// start-up sheet's "Mock exam in progress" goes on with it in the same timed exam, at its
// question with its answers and its clock; its clock runs out and it is handed in. The report
// that opens is the attempt's, as a first sitting's: its marks out of the paper's (+4 / −1 from
// the answers given) and the time its clock ran. An entry of its own (main_road_resumed_mock,
// tests/main_road/CMakeLists.txt) on a program and a sandbox of its own.
class MainRoadResumedMock : public QObject {
    Q_OBJECT
    std::unique_ptr<MainRoadWorld> world_;

    bool waitFor(const char* what, const std::function<bool()>& reached, int ms = kResumedMockStepMs) const {
        return world_->waitFor(what, reached, ms);
    }
    bool tapStarting(const QString& prefix) {
        if (!waitFor(qPrintable(prefix), [&] { return world_->namedStarting(prefix) != nullptr; })) return false;
        MainRoadWorld::click(world_->namedStarting(prefix));
        return true;
    }
    // The mock a row sits: its name in the series, its id and its title.
    struct Mock {
        QString name, id, title;
    };
    Mock mock_;
    int answered_ = kAnswered;  // the questions answered at the first sitting
    QElapsedTimer sinceStart_;  // since the mock's clock started

    // The student's latest attempt of the mock in the sandbox's record.
    QJsonObject latestAttempt() const {
        QJsonObject last;
        const QJsonObject book = world_->sandboxData(QStringLiteral("/__sandbox/figures?phone=") + kResumedMockPhone).toObject();
        for (const QJsonValue& a : book.value(QStringLiteral("attempts")).toArray())
            if (a.toObject().value(QStringLiteral("exam_id")).toString() == mock_.id) last = a.toObject();
        return last;
    }
    // The mock's paper lasts `seconds` (for the attempts made from now on).
    bool setClock(const QString& exam, int seconds) const {
        return world_->sandboxPost(QStringLiteral("/__sandbox/tests/duration"),
                                   QStringLiteral(R"({"exam": "%1", "seconds": %2})").arg(exam).arg(seconds).toUtf8());
    }
    // The demo student's phone and the code the sandbox always takes for it; the theme the
    // system's.
    void signInAsTheDemoStudent() {
        QVERIFY(world_->enterTheDemoCode(kResumedMockStepMs));
        MainRoadWorld::click(world_->named(QStringLiteral("Verify Code")));
        QVERIFY(waitFor("the home", [this] { return world_->routes() == QStringList{QStringLiteral("home")}; }));
        if (QTest::qWaitFor([this] { return world_->named(QStringLiteral("Auto")) != nullptr; }, 10000)) {
            QVERIFY(world_->tap(QStringLiteral("Auto")) && world_->tap(QStringLiteral("Use Auto")));
            world_->setFollowsSystemTheme(true);
        }
        world_->declineOffers();
        world_->settle(3000);  // the welcome toast's time
        world_->declineOffers();
    }

    // The time the timed exam's chip shows left; -1 when none.
    int chipSecondsLeft() const {
        QWidget* chip = world_->namedStarting(QStringLiteral("Time remaining "));
        if (!chip) return -1;
        qint64 seconds = 0;
        for (const QString& part : chip->accessibleName().mid(QStringLiteral("Time remaining ").size()).split(QLatin1Char(':')))
            seconds = seconds * 60 + part.toLongLong();
        return int(seconds);
    }

    // Mock Exams → the series → the mock's page → (Re-)Attempt Exam → the instructions → Start Exam:
    // the timed exam, eight answers (a fifth of the paper, enough for its report; question 2's A
    // is wrong, question 1's and 3's B right), question 2 marked for review, and the leave
    // question on the first question, whose "Leave" keeps the attempt running.
    void sitsTheMockAndLeavesIt() {
        QVERIFY(main_road::openSeriesMock(*world_, mock_.name));
        world_->declineOffers();
        QVERIFY(waitFor("its start", [this] { return world_->named(QStringLiteral("Attempt Exam")) || world_->named(QStringLiteral("Re-Attempt Exam")); }));
        QVERIFY(world_->tap(world_->named(QStringLiteral("Attempt Exam")) ? QStringLiteral("Attempt Exam") : QStringLiteral("Re-Attempt Exam")));
        QVERIFY(world_->on("instructionScreen"));
        world_->declineOffers();
        for (const QString& name : world_->visibleNames())
            if (name.endsWith(QLatin1String(", not confirmed"))) MainRoadWorld::click(world_->named(name));
        QVERIFY(world_->tap(QStringLiteral("Start Exam")));
        QVERIFY(waitFor("the timed exam", [this] {
            return world_->top() == QLatin1String("examScreen") && world_->namedStarting(QStringLiteral("Time remaining ")) &&
                   world_->namedStarting(QStringLiteral("Option B"));
        }));
        sinceStart_.start();
        world_->declineOffers();
        for (int n = 1; n <= answered_; ++n) {
            if (n > 1) QVERIFY(tapStarting(QStringLiteral("Question %1,").arg(n)));
            QVERIFY(tapStarting(QStringLiteral("Option ") + (n == 2 ? QStringLiteral("A") : QStringLiteral("B"))));
            QVERIFY(waitFor("the answer", [&] { return world_->namedStarting(QStringLiteral("Question %1, answered").arg(n)) != nullptr; }));
            if (n == 2) {
                QVERIFY(world_->tap(QStringLiteral("Mark for review")));
                QVERIFY(waitFor("the mark", [&] { return world_->namedStarting(QStringLiteral("Question 2, marked")) != nullptr; }));
            }
        }
        QVERIFY(tapStarting(QStringLiteral("Question 1,")));
        QVERIFY(waitFor("the first question", [this] { return world_->namedStarting(QStringLiteral("Question 1, answered, current")) != nullptr; }));
        QWidget* exam = world_->window()->findChild<QWidget*>(QStringLiteral("ExamScreen"));
        QVERIFY(exam);
        QTest::keyClick(exam, Qt::Key_Escape);
        QVERIFY(world_->tap(QStringLiteral("Leave (timer keeps running)")));
        const QDateTime leftAt = QDateTime::currentDateTime();
        // Left, the student is back where they came from: the mock's page.
        QVERIFY(waitFor("the mock's page", [this] { return world_->top() == QLatin1String("allselecttestlist"); }));
        QVERIFY(!latestAttempt().value(QStringLiteral("submitted")).toBool());
        // Its card names when the attempt was left, not when it began; its clock goes on, so it is
        // not called paused.
        QVERIFY(waitFor("the left attempt's card", [this] { return world_->namedStarting(QStringLiteral("Left ")) != nullptr; }));
        const QString shown = world_->namedStarting(QStringLiteral("Left "))->accessibleName();
        const auto clock = [](const QDateTime& t) {
            const int h = t.time().hour();
            const QDate today = QDate::currentDate();
            return QStringLiteral("Left %1:%2 %3 %4")
                .arg(h % 12 == 0 ? 12 : h % 12)
                .arg(t.time().minute(), 2, 10, QLatin1Char('0'))
                .arg(QLatin1String(h < 12 ? "AM" : "PM"), QLatin1String(t.date() == today ? "today" : "yesterday"));
        };
        QVERIFY2(shown == clock(leftAt) || shown == clock(leftAt.addSecs(-2)), qPrintable(shown + QStringLiteral(", left ") + clock(leftAt)));
    }

private slots:
    void initTestCase() {
        if (qgetenv("MAIN_ROAD_PHASE") != "MainRoadResumedMock") QSKIP("runs as the main road's resumed-mock entry only");
        world_ = std::make_unique<MainRoadWorld>();
        QVERIFY(world_->startSandbox());
        QVERIFY(world_->startProgram());
        world_->window()->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world_->window()->window()));
        QVERIFY(waitFor("the sign-in page", [this] { return world_->top() == QLatin1String("login"); }));
        signInAsTheDemoStudent();
        for (const char* exam : {"mock-grand-1", "mock-grand-2"}) QVERIFY(setClock(QLatin1String(exam), kResumedMockSeconds));
    }
    void cleanupTestCase() { world_.reset(); }
    // A row starts on the dashboard: after a row that stopped half-way, from a fresh start.
    void init() {
        if (!world_ || world_->named(QStringLiteral("Menu"))) return;
        world_->quitProgram();
        QVERIFY(world_->startProgram());
        QVERIFY(waitFor("the dashboard", [this] { return world_->named(QStringLiteral("Menu")) != nullptr; }, 30000));
        world_->settle(1500);
        world_->declineOffers();
    }

    // The first two rows sit each Grand Mock a first time, the last two once more (their second
    // attempts): a report that showed an earlier attempt's number, or none at all, is caught.
    void theResumedMocksReportIsTheAttempts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("clockEndsBeforeTheResume");
        QTest::addColumn<bool>("byItself");  // else by the time-up question's Submit
        QTest::addColumn<bool>("reportCutOff");  // the attempt's report does not come back at first
        QTest::addColumn<bool>("early");  // handed in from its review while its time runs
        const QString two = QStringLiteral("Grand Mock 2: Mixed super-speciality");
        const QString one = QStringLiteral("Grand Mock 1: DM/DrNB super-speciality pattern");
        QTest::newRow("its clock ends on the screen, the time-up question's Submit")
            << "Grand Mock 2" << "mock-grand-2" << two << false << false << false << false;
        QTest::newRow("its clock ends on its page, before the resume: handed in, its report")
            << "Grand Mock 1" << "mock-grand-1" << one << true << false << false << false;
        QTest::newRow("a second attempt, the time-up question left unanswered: handed in by itself")
            << "Grand Mock 2" << "mock-grand-2" << two << false << true << false << false;
        QTest::newRow("its report cut off on the way, then Retry") << "Grand Mock 1" << "mock-grand-1" << one << false << false << true << false;
        QTest::newRow("handed in before its time ends, from its review")
            << "Grand Mock 2" << "mock-grand-2" << two << false << false << false << true;
    }
    void theResumedMocksReportIsTheAttempts() {
        QFETCH(QString, name);
        QFETCH(QString, id);
        QFETCH(QString, title);
        QFETCH(bool, clockEndsBeforeTheResume);
        QFETCH(bool, byItself);
        QFETCH(bool, reportCutOff);
        QFETCH(bool, early);
        mock_ = Mock{name, id, title};
        // Handed in early, the mock needs time enough to be resumed and handed in before its end.
        const int clock = early ? kEarlyMockSeconds : kResumedMockSeconds;
        QVERIFY(setClock(id, clock));
        sitsTheMockAndLeavesIt();
        if (QTest::currentTestFailed()) return;
        const QJsonObject left = latestAttempt();

        // The program quits and starts again on the same home; the sheet offers the mock, its
        // page the paused banner. (A session whose clock ran out while the program was closed
        // is offered by neither: the row whose clock ends before the resume lets it end while
        // the banner is up.)
        world_->quitProgram();
        // Handed in early, the program stays closed a while: the mock's clock runs on meanwhile.
        if (early) QTest::qWait(kClosedMs);
        QVERIFY(world_->startProgram());
        QVERIFY(waitFor("the running mock offered", [this] { return world_->named(QStringLiteral("Mock exam in progress")) != nullptr; }, 30000));
        world_->settleStill(600);
        if (clockEndsBeforeTheResume) {
            QVERIFY2(sinceStart_.elapsed() < kResumedMockSeconds * 1000, "the clock ran out before the offer came");
            QTest::qWait(int(kResumedMockSeconds * 1000 - sinceStart_.elapsed()) + 2000);
        }
        // Its Resume goes straight into the attempt, never onto the mock's page to be resumed
        // a second time. A clock that ran out while the sheet was up turns the sheet into the
        // expired one, whose main button offers the results.
        if (clockEndsBeforeTheResume) {
            QVERIFY(waitFor("the sheet told the time is up", [this] { return world_->named(QStringLiteral("Mock exam time expired")) != nullptr; }, 5000));
            QVERIFY(world_->tap(QStringLiteral("View results")));
        } else {
            QVERIFY(world_->tap(QStringLiteral("Resume")));
        }
        if (clockEndsBeforeTheResume) {
            // Its time is over: it is handed in and its report opens, never a clock at 0.
            QVERIFY(waitFor("the mock's report", [this] { return world_->top() == QLatin1String("mastertestreportscreen"); }, 60000));
            QVERIFY(!world_->routes().contains(QStringLiteral("examScreen")));
        } else {
            QVERIFY(waitFor("the timed exam", [this] {
                return world_->top() == QLatin1String("examScreen") && world_->namedStarting(QStringLiteral("Question 1, answered, current"));
            }));
            QVERIFY2(!world_->routes().contains(QStringLiteral("allselecttestlist")), qPrintable(world_->routes().join(QLatin1String(" > "))));
            goesOnWhereItWasLeft(clock);
            if (QTest::currentTestFailed()) return;
            handsIn(byItself, reportCutOff, early, clock);
        }
        if (QTest::currentTestFailed()) return;
        readsTheReport(left, early ? -1 : kResumedMockSeconds, !clockEndsBeforeTheResume);
    }

    // A mock sat too thinly to be scored (two of its 40 answered, under a fifth), left running,
    // the program quit and started again, resumed from the start-up sheet and handed in from its
    // review: it is handed in as the first sitting's hand-in is, and, having no analysis, the
    // student lands on the mock's page, whose last attempt is the incomplete one, never on a
    // report without figures. Its record is submitted with its two answers.
    void aThinResumedMockHandedInLandsOnItsPage() {
        // Its own entry, on a sandbox of its own: the rows above take the mock's three sittings.
        if (qgetenv("MAIN_ROAD_THIN_MOCK") != "1") QSKIP("runs as the resumed thin mock's entry only");
        mock_ = Mock{QStringLiteral("Grand Mock 1"), QStringLiteral("mock-grand-1"), QStringLiteral("Grand Mock 1: DM/DrNB super-speciality pattern")};
        answered_ = 2;
        const auto restore = qScopeGuard([this] { answered_ = kAnswered; });
        QVERIFY(setClock(mock_.id, kEarlyMockSeconds));
        sitsTheMockAndLeavesIt();
        if (QTest::currentTestFailed()) return;
        const QString left = latestAttempt().value(QStringLiteral("id")).toString();
        world_->quitProgram();
        QVERIFY(world_->startProgram());
        QVERIFY(waitFor("the running mock offered", [this] { return world_->named(QStringLiteral("Mock exam in progress")) != nullptr; }, 30000));
        world_->settleStill(600);
        QVERIFY(world_->tap(QStringLiteral("Resume")));
        QVERIFY(waitFor("the timed exam", [this] {
            return world_->top() == QLatin1String("examScreen") && world_->namedStarting(QStringLiteral("Question 1, answered, current"));
        }));
        world_->declineOffers();
        QVERIFY(world_->tap(QStringLiteral("Review")));
        QVERIFY(waitFor("the review", [this] { return world_->named(QStringLiteral("Submit")) != nullptr; }));
        QVERIFY(world_->tap(QStringLiteral("Submit")));
        QVERIFY(waitFor("the attempt handed in", [this] { return latestAttempt().value(QStringLiteral("submitted")).toBool(); }, 30000));
        QVERIFY(waitFor("the mock's page", [this] { return world_->top() == QLatin1String("allselecttestlist"); }, 30000));
        QVERIFY2(!world_->routes().contains(QStringLiteral("examScreen")), qPrintable(world_->routes().join(QLatin1String(" > "))));
        const QJsonObject attempt = latestAttempt();
        QCOMPARE(attempt.value(QStringLiteral("id")).toString(), left);
        QCOMPARE(attempt.value(QStringLiteral("attempted")).toInt(), 2);
        world_->settle(1500);  // the tour's offer
        world_->declineOffers();
        QVERIFY(world_->tap(QStringLiteral("Your last attempt")));
        QVERIFY(waitFor("the incomplete attempt", [this] {
            // The walk links no widget code: a kit text is told by its class name.
            for (QWidget* w : world_->window()->findChildren<QWidget*>())
                if (w->isVisible() && qstrcmp(w->metaObject()->className(), "KitText") == 0 &&
                    static_cast<const KitText*>(w)->text() == QLatin1String("INCOMPLETE ATTEMPT"))
                    return true;
            return false;
        }));
        world_->shot(QStringLiteral("r14_thin_resumed_mock_on_its_page"));
        world_->quitProgram();
        QVERIFY(world_->startProgram());
        QVERIFY(waitFor("the dashboard", [this] { return world_->named(QStringLiteral("Menu")) != nullptr; }, 30000));
        world_->settle(1500);
        QVERIFY(!world_->named(QStringLiteral("Mock exam in progress")));
    }

    // A mock left running whose clock runs out while the program is closed is handed in the
    // moment the program starts again: nothing offers it as in progress, the server holds it as
    // submitted, and its page opens its report ("Analysis").
    void aMockRunOutWhileClosedIsHandedIn() {
        mock_ = Mock{QStringLiteral("Grand Mock 1"), QStringLiteral("mock-grand-1"), QStringLiteral("Grand Mock 1: DM/DrNB super-speciality pattern")};
        QVERIFY(setClock(mock_.id, kResumedMockSeconds));
        sitsTheMockAndLeavesIt();
        if (QTest::currentTestFailed()) return;
        const QString left = latestAttempt().value(QStringLiteral("id")).toString();
        world_->quitProgram();
        QTest::qWait(std::max(0, int(kResumedMockSeconds * 1000 - sinceStart_.elapsed()) + 2000));
        QVERIFY(!latestAttempt().value(QStringLiteral("submitted")).toBool());
        QVERIFY(world_->startProgram());
        QVERIFY(waitFor("the dashboard", [this] { return world_->named(QStringLiteral("Menu")) != nullptr; }, 30000));
        QVERIFY(waitFor("the attempt handed in", [this] { return latestAttempt().value(QStringLiteral("submitted")).toBool(); }, 30000));
        QCOMPARE(latestAttempt().value(QStringLiteral("id")).toString(), left);
        world_->settle(1500);
        QVERIFY(!world_->named(QStringLiteral("Mock exam in progress")));
        world_->declineOffers();

        const int number = latestAttempt().value(QStringLiteral("attempt_no")).toInt();
        QVERIFY(main_road::openSeriesMock(*world_, mock_.name));
        world_->settle(1500);  // the tour's offer
        world_->declineOffers();
        QVERIFY(!world_->namedStarting(QStringLiteral("Resume ") + mock_.name));
        QVERIFY(world_->tap(QStringLiteral("Your last attempt")));
        // Its pill, when there are earlier attempts.
        if (number > 1) QVERIFY(tapStarting(QStringLiteral("Attempt %1  · ").arg(number)));
        QVERIFY(world_->tap(QStringLiteral("Analysis")));
        QVERIFY(waitFor("its report", [this] { return world_->top() == QLatin1String("examReportScreen"); }));
        world_->shot(QStringLiteral("r13_mock_run_out_while_closed_report"));
    }

private:
    // The resumed countdown is the attempt's end less now: the time the program was closed and
    // the way back to the mock went by on its clock, as they do for the server.
    void showsTheClockThatRanWhileAway(int clock) {
        const int shown = chipSecondsLeft();
        const qint64 due = clock - sinceStart_.elapsed() / 1000;
        QVERIFY2(shown >= due - 2 && shown <= due + 1, qPrintable(QStringLiteral("shows %1 s left, the attempt has %2 s").arg(shown).arg(due)));
    }

    // The resumed attempt is the one left: its answers and its mark on the palette, the answer
    // on the question it was left on, and its clock.
    void goesOnWhereItWasLeft(int clock) {
        world_->declineOffers();
        for (int n = 1; n <= answered_; ++n)
            if (n != 2) QVERIFY2(world_->namedStarting(QStringLiteral("Question %1, answered").arg(n)), qPrintable(QString::number(n)));
        QVERIFY(world_->namedStarting(QStringLiteral("Question 2, marked")));
        QVERIFY(world_->namedStarting(QStringLiteral("Question %1, notVisited").arg(answered_ + 1)));
        QVERIFY(waitFor("its answer", [this] {
            QWidget* option = world_->namedStarting(QStringLiteral("Option B"));
            return option && option->accessibleName().endsWith(QLatin1String(", chosen"));
        }));
        showsTheClockThatRanWhileAway(clock);
    }

    // In the timed exam: the mock is handed in, at its time-up (by the question it asks, or by
    // itself when the question is left unanswered) or, `early`, from its review while its time
    // runs.
    void handsIn(bool byItself, bool reportCutOff, bool early, int clock) {
        // The report asked for after the hand-in does not come back at first: the report says
        // so, with Retry, instead of a report without figures; once the network is back, Retry
        // brings the attempt's report.
        const QByteArray cut = R"({"path_prefix": "/api/getAnalysis", "mode": "reset", "count": 1000})";
        if (early) {
            QVERIFY(world_->tap(QStringLiteral("Review")));
            QVERIFY(waitFor("the review", [this] { return world_->named(QStringLiteral("Submit")) != nullptr; }));
            showsTheClockThatRanWhileAway(clock);
            if (QTest::currentTestFailed()) return;
            QVERIFY2(sinceStart_.elapsed() < clock * 1000, "the clock ran out before the mock was handed in");
            QVERIFY(world_->tap(QStringLiteral("Submit")));
        } else {
            // The time-up question; left unanswered, the mock is handed in by itself.
            QVERIFY(waitFor("the time-up question", [this] { return world_->named(QStringLiteral("Time's up \u2014 submit exam?")) != nullptr; },
                            (kResumedMockSeconds + 15) * 1000));
            world_->settleStill(600);
            if (reportCutOff) QVERIFY(world_->sandboxPost(QStringLiteral("/__sandbox/faults"), cut));
            if (!byItself) QVERIFY(world_->tap(QStringLiteral("Submit exam")));
        }
        // The attempt's one report, the one its page opens as "Analysis", over that page.
        QVERIFY(waitFor("the mock's report", [this] { return world_->top() == QLatin1String("examReportScreen"); }, 60000));
        const QStringList routes = world_->routes();
        QVERIFY2(routes.size() >= 2 && routes.at(routes.size() - 2) == QLatin1String("allselecttestlist"), qPrintable(routes.join(QLatin1String(" > "))));
        if (reportCutOff) {
            QVERIFY(waitFor("its error state", [this] {
                QWidget* failure = world_->window()->findChild<QWidget*>(QStringLiteral("reportFailure"));
                return failure && failure->isVisible() && world_->named(QStringLiteral("Retry")) != nullptr;
            }, 60000));
            QVERIFY(!world_->namedStarting(QStringLiteral("Your score ")));
            world_->shot(QStringLiteral("r12_resumed_mock_report_cut_off"));
            QVERIFY(world_->sandboxDelete(QStringLiteral("/__sandbox/faults")));
            QVERIFY(world_->tap(QStringLiteral("Retry")));
        }
    }

    // The report that opened is the attempt `left`'s, scored from its answers (+4 right, −1
    // wrong); its time is the clock's whole `clockSeconds` (less, handed in early: -1). Handed in
    // from the timed exam, its report is the one a first sitting's hand-in opens (`timed`); one
    // whose clock ran out before the resume opens its compact report.
    void readsTheReport(const QJsonObject& left, int clockSeconds, bool timed) {
        if (timed) QVERIFY(waitFor("its score", [this] { return world_->namedStarting(QStringLiteral("Your score ")) != nullptr; }, 30000));
        else QVERIFY(waitFor("its attempt card", [this] { return world_->named(QStringLiteral("Detailed Analytics")) != nullptr; }, 30000));
        world_->declineOffers();

        // The record: the attempt left is the one submitted, scored from the answers given.
        const QJsonObject attempt = latestAttempt();
        QCOMPARE(attempt.value(QStringLiteral("id")).toString(), left.value(QStringLiteral("id")).toString());
        QVERIFY(attempt.value(QStringLiteral("submitted")).toBool());
        QCOMPARE(attempt.value(QStringLiteral("attempted")).toInt(), kAnswered);
        const int correct = attempt.value(QStringLiteral("correct")).toInt();
        const int incorrect = attempt.value(QStringLiteral("incorrect")).toInt();
        QCOMPARE(correct + incorrect, kAnswered);
        QVERIFY(incorrect >= 1);  // question 2's A
        const int marks = 4 * correct - incorrect;
        QCOMPARE(int(attempt.value(QStringLiteral("marks")).toDouble()), marks);
        const int seconds = attempt.value(QStringLiteral("seconds")).toInt();
        if (clockSeconds < 0) QVERIFY2(seconds > 0 && seconds < kEarlyMockSeconds, qPrintable(QString::number(seconds)));
        else QVERIFY2(seconds >= clockSeconds - 3 && seconds <= clockSeconds, qPrintable(QString::number(seconds)));

        // The report: the attempt's score out of the paper's 40 questions at 4.
        if (timed) QCOMPARE(world_->namedStarting(QStringLiteral("Your score "))->accessibleName(), QStringLiteral("Your score %1 of 160").arg(marks));
        world_->shot(QStringLiteral("r10_resumed_mock_report"));

        // The next row starts from a fresh start of the program.
        world_->quitProgram();
        QVERIFY(world_->startProgram());
        QVERIFY(waitFor("the dashboard", [this] { return world_->named(QStringLiteral("Menu")) != nullptr; }, 30000));
        world_->settle(1500);
        QVERIFY(!world_->named(QStringLiteral("Mock exam in progress")));
    }
};
REGISTER_TEST(MainRoadResumedMock);

#include "resumed_mock_road_test.moc"
