#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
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
// The mock's clock for the walk (seeded: an hour): long enough to answer and leave it, short
// enough to run out within the walk.
constexpr int kResumedMockSeconds = 45;
// The clock of a mock handed in before its end: time enough to resume it and hand it in.
constexpr int kEarlyMockSeconds = 150;
// How long the program stays closed before a mock handed in early is resumed.
constexpr int kClosedMs = 8000;
}  // namespace

// A Grand Mock sat in the timed exam, left running, the program quit and started again: the
// start-up sheet's "Mock exam in progress" goes on with it in the linear mock; its clock runs out and it is handed in. The report that opens
// is the attempt's: its title, its number, its marks out of the paper's (+4 / −1 from the
// answers given) and the time its clock ran. An entry of its own (main_road_resumed_mock,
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
    // The texts drawn under the widget named `objectName` (figures shown but not named).
    QStringList textsOf(const char* objectName) const {
        QStringList out;
        QWidget* root = world_->topPage() ? world_->topPage()->findChild<QWidget*>(QLatin1String(objectName)) : nullptr;
        if (!root) return out;
        for (QWidget* w : root->findChildren<QWidget*>())
            if (qstrcmp(w->metaObject()->className(), "KitText") == 0 && w->isVisible()) out << static_cast<const KitText*>(w)->text();
        return out;
    }
    // The mock a row sits: its name in the series, its id and its title.
    struct Mock {
        QString name, id, title;
    };
    Mock mock_;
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

    // Mock Exams → the series → the mock's page → (Re-)Attempt Exam → the instructions → Start Exam:
    // the timed exam, three answers (questions 1 and 3 right, question 2 wrong), and the leave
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
        const QStringList options{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("B")};
        for (int n = 1; n <= options.size(); ++n) {
            if (n > 1) QVERIFY(tapStarting(QStringLiteral("Question %1,").arg(n)));
            QVERIFY(tapStarting(QStringLiteral("Option ") + options[n - 1]));
            QVERIFY(waitFor("the answer", [&] { return world_->namedStarting(QStringLiteral("Question %1, answered").arg(n)) != nullptr; }));
        }
        QVERIFY(tapStarting(QStringLiteral("Question 1,")));
        QVERIFY(waitFor("the first question", [this] { return world_->namedStarting(QStringLiteral("Question 1, answered, current")) != nullptr; }));
        QWidget* exam = world_->window()->findChild<QWidget*>(QStringLiteral("ExamScreen"));
        QVERIFY(exam);
        QTest::keyClick(exam, Qt::Key_Escape);
        QVERIFY(world_->tap(QStringLiteral("Leave (timer keeps running)")));
        // Left, the student is back where they came from: the mock's page.
        QVERIFY(waitFor("the mock's page", [this] { return world_->top() == QLatin1String("allselecttestlist"); }));
        QVERIFY(!latestAttempt().value(QStringLiteral("submitted")).toBool());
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
        QTest::addColumn<bool>("byThePill");  // else by the time-up question's Submit
        QTest::addColumn<bool>("reportCutOff");  // the submission's report does not come back at first
        QTest::addColumn<bool>("early");  // handed in from the last question while its time runs
        const QString two = QStringLiteral("Grand Mock 2: Mixed super-speciality");
        const QString one = QStringLiteral("Grand Mock 1: DM/DrNB super-speciality pattern");
        QTest::newRow("its clock ends on the screen, the time-up question's Submit")
            << "Grand Mock 2" << "mock-grand-2" << two << false << false << false << false;
        QTest::newRow("its clock ends on its page, before the resume: handed in, its report")
            << "Grand Mock 1" << "mock-grand-1" << one << true << false << false << false;
        QTest::newRow("a second attempt, by the submit pill and its question")
            << "Grand Mock 2" << "mock-grand-2" << two << false << true << false << false;
        QTest::newRow("its report cut off on the way, then Retry") << "Grand Mock 1" << "mock-grand-1" << one << false << false << true << false;
        QTest::newRow("handed in before its time ends, from the last question")
            << "Grand Mock 2" << "mock-grand-2" << two << false << false << false << true;
    }
    void theResumedMocksReportIsTheAttempts() {
        QFETCH(QString, name);
        QFETCH(QString, id);
        QFETCH(QString, title);
        QFETCH(bool, clockEndsBeforeTheResume);
        QFETCH(bool, byThePill);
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
        world_->settle(600);
        if (clockEndsBeforeTheResume) {
            QVERIFY2(sinceStart_.elapsed() < kResumedMockSeconds * 1000, "the clock ran out before the offer came");
            QTest::qWait(int(kResumedMockSeconds * 1000 - sinceStart_.elapsed()) + 2000);
        }
        // Its Resume goes straight into the attempt, never onto the mock's page to be resumed
        // a second time.
        QVERIFY(world_->tap(QStringLiteral("Resume")));
        if (clockEndsBeforeTheResume) {
            // Its time is over: it is handed in and its report opens, never a clock at 0.
            QVERIFY(waitFor("the mock's report", [this] { return world_->top() == QLatin1String("mastertestreportscreen"); }, 60000));
            QVERIFY(!world_->routes().contains(QStringLiteral("testMasterExams")));
        } else {
            QVERIFY(waitFor("the linear mock", [this] { return world_->top() == QLatin1String("testMasterExams"); }));
            QVERIFY2(!world_->routes().contains(QStringLiteral("allselecttestlist")), qPrintable(world_->routes().join(QLatin1String(" > "))));
            handsIn(byThePill, reportCutOff, early, clock);
        }
        if (QTest::currentTestFailed()) return;
        readsTheReport(left, early ? -1 : kResumedMockSeconds);
    }

    // A mock left running whose clock runs out while the program is closed is handed in the
    // moment the program starts again: nothing offers it as in progress, the server holds it as
    // submitted, and its page opens its report ("Analysis") although it has a handful of answers.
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
        // Its pill (3 answers of 40 are too few to score), when there are earlier attempts.
        if (number > 1) QVERIFY(world_->tap(QStringLiteral("Attempt %1  · —").arg(number)));
        QVERIFY(world_->tap(QStringLiteral("Analysis")));
        QVERIFY(waitFor("its report", [this] { return world_->top() == QLatin1String("examReportScreen"); }));
        world_->shot(QStringLiteral("r13_mock_run_out_while_closed_report"));
    }

private:
    // The resumed countdown is the attempt's end less now: the time the program was closed and
    // the way back to the mock went by on its clock, as they do for the server. The review
    // before handing in reads it ("Time Left").
    void showsTheClockThatRanWhileAway(int clock) {
        const KitText* left = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("timeLeft") && qstrcmp(w->metaObject()->className(), "KitText") == 0 && w->isVisible())
                left = static_cast<const KitText*>(w);
        QVERIFY(left);
        const QStringList hms = left->text().split(QLatin1Char(':'));
        QCOMPARE(hms.size(), 3);
        const qint64 shown = hms[0].toLongLong() * 3600 + hms[1].toLongLong() * 60 + hms[2].toLongLong();
        const qint64 due = clock - sinceStart_.elapsed() / 1000;
        QVERIFY2(shown >= due - 2 && shown <= due + 1,
                 qPrintable(QStringLiteral("shows %1 s left, the attempt has %2 s").arg(shown).arg(due)));
    }

    // In the linear mock: the mock is handed in, at its time-up (the question it asks, or the
    // submit pill after it) or, `early`, from the last question while its time runs.
    void handsIn(bool byThePill, bool reportCutOff, bool early, int clock) {
        if (early) {
            QVERIFY(tapStarting(QStringLiteral("Question 40,")));
            world_->settle(1500);  // the last question and its saved answer
            QVERIFY(world_->tap(QStringLiteral("Next question")));
            QVERIFY(waitFor("the review", [this] { return world_->named(QStringLiteral("Submit")) != nullptr; }));
            showsTheClockThatRanWhileAway(clock);
            if (QTest::currentTestFailed()) return;
            QVERIFY2(sinceStart_.elapsed() < clock * 1000, "the clock ran out before the mock was handed in");
            // The review is the one question asked: its Submit hands the mock in.
            QVERIFY(world_->tap(QStringLiteral("Submit")));
            QVERIFY(!world_->named(QStringLiteral("Submit mock exam?")));
            QVERIFY(waitFor("the mock's report", [this] { return world_->top() == QLatin1String("mastertestreportscreen"); }, 60000));
            return;
        }
        // Its clock runs out and it is handed in.
        QVERIFY(waitFor("the time-up question", [this] { return world_->named(QStringLiteral("Submit")) != nullptr; },
                        (kResumedMockSeconds + 15) * 1000));
        world_->settle(600);
        if (byThePill) {
            // The time-up question put away, the submit pill (unlocked now) asks once more.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : world_->window(), Qt::Key_Escape);
            QVERIFY(waitFor("the time-up question gone", [this] { return world_->named(QStringLiteral("Submit")) == nullptr; }));
            QVERIFY(world_->tap(QStringLiteral("Submit exam")));
            QVERIFY(waitFor("the submission question", [this] { return world_->named(QStringLiteral("Submit")) != nullptr; }));
        }
        // The report asked for with the submission does not come back: the page says so, with
        // Retry, instead of an attempt card without figures; once the network is back, Retry
        // brings the attempt's report.
        const QByteArray cut = R"({"path_prefix": "/api/v2/getReportBySubmit", "mode": "reset", "count": 1000})";
        if (reportCutOff) QVERIFY(world_->sandboxPost(QStringLiteral("/__sandbox/faults"), cut));
        MainRoadWorld::click(world_->named(QStringLiteral("Submit")));
        QVERIFY(waitFor("the mock's report", [this] { return world_->top() == QLatin1String("mastertestreportscreen"); }, 60000));
        if (reportCutOff) {
            QVERIFY(waitFor("its error state", [this] { return world_->named(QStringLiteral("Couldn't load your report")) != nullptr; }, 60000));
            QVERIFY(!world_->named(QStringLiteral("Detailed Analytics")));
            world_->shot(QStringLiteral("r12_resumed_mock_report_cut_off"));
            QVERIFY(world_->sandboxDelete(QStringLiteral("/__sandbox/faults")));
            QVERIFY(world_->tap(QStringLiteral("Retry")));
        }
    }

    // The report that opened is the attempt `left`'s, scored from its answers; its time is the
    // clock's whole `clockSeconds` (less, handed in early: -1).
    void readsTheReport(const QJsonObject& left, int clockSeconds) {
        QVERIFY(waitFor("its attempt card", [this] { return world_->named(QStringLiteral("Detailed Analytics")) != nullptr; }));
        world_->declineOffers();

        // The record: the attempt left is the one submitted, scored from the answers given.
        const QJsonObject attempt = latestAttempt();
        QCOMPARE(attempt.value(QStringLiteral("id")).toString(), left.value(QStringLiteral("id")).toString());
        QVERIFY(attempt.value(QStringLiteral("submitted")).toBool());
        const int number = attempt.value(QStringLiteral("attempt_no")).toInt();
        QVERIFY(number >= 1);
        const int seconds = attempt.value(QStringLiteral("seconds")).toInt();
        if (clockSeconds < 0) QVERIFY2(seconds > 0 && seconds < kEarlyMockSeconds, qPrintable(QString::number(seconds)));
        else QVERIFY2(seconds >= clockSeconds - 3 && seconds <= clockSeconds, qPrintable(QString::number(seconds)));

        // The report: the mock's title, and the attempt's number and day, never "Attempt  |".
        QVERIFY(world_->named(QStringLiteral("Your attempt: ") + mock_.title) != nullptr);
        const QString day = QLocale(QLocale::English).toString(QDateTime::currentDateTimeUtc().date(), QStringLiteral("dd MMM, yyyy"));
        const QStringList card = textsOf("attemptCard");
        QVERIFY2(card.contains(QStringLiteral("Attempt %1 | %2").arg(number).arg(day)), qPrintable(card.join(QLatin1String(" | "))));
        world_->shot(QStringLiteral("r10_resumed_mock_report"));

        // Its analytics: marks out of the paper's (questions 1 and 3 right +4 each, question 2
        // wrong −1, of 40 questions at 4), the counts, and the time its clock ran.
        QVERIFY(world_->tap(QStringLiteral("Detailed Analytics")));
        QVERIFY(waitFor("the analytics", [this] { return world_->top() == QLatin1String("mastertestreportdetailsscreen"); }));
        world_->declineOffers();
        QVERIFY(world_->tap(QStringLiteral(": Your Marks")));
        QVERIFY(waitFor("the marks", [this] { return world_->namedStarting(QStringLiteral("My Marks: ")) != nullptr; }));
        QCOMPARE(world_->namedStarting(QStringLiteral("My Marks: "))->accessibleName(), QStringLiteral("My Marks: %1/160").arg(4 * 2 - 1));
        QVERIFY(world_->named(QStringLiteral("Correct Questions: 2")));
        QVERIFY(world_->named(QStringLiteral("Incorrect Questions: 1")));
        QVERIFY(world_->named(QStringLiteral("Total Questions: 40")));
        const QStringList marks = textsOf("marksSection");
        QVERIFY2(marks.contains(QStringLiteral("Attempt %1 | %2").arg(number).arg(day)), qPrintable(marks.join(QLatin1String(" | "))));
        QVERIFY(world_->tap(QStringLiteral(": ZorOzezava")));
        QVERIFY(waitFor("the time taken", [this] { return world_->namedStarting(QStringLiteral("Time Taken: ")) != nullptr; }));
        QCOMPARE(world_->namedStarting(QStringLiteral("Time Taken: "))->accessibleName(),
                 QStringLiteral("Time Taken: ") + attempt.value(QStringLiteral("time")).toString());
        world_->shot(QStringLiteral("r11_resumed_mock_analytics"));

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
