#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <functional>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include "app/widgets/kit_text.h"
#include "tests/main_road/main_road_world.h"
#include "tests/main_road/sectioned_mock_walk.h"
#include "tests/support/test_registry.h"

using main_road::MainRoadWorld;
using namespace main_road;

namespace {
const QString kDemoPhone = QStringLiteral("9876500001");
const QString kDemoCode = QStringLiteral("1234");
constexpr int kStepMs = 15000;

// A page's first visit may offer a guided tour; the walk declines it for good.
void declineTour(MainRoadWorld& world) {
    if (!QTest::qWaitFor([&] { return world.named(QStringLiteral("Don't show again")) != nullptr; }, 1500)) return;
    MainRoadWorld::click(world.named(QStringLiteral("Don't show again")));
    (void)QTest::qWaitFor([&] { return world.named(QStringLiteral("Don't show again")) == nullptr; }, 5000);
    world.settleStill(300);
}

// The palette cell's spoken state of question n ("answered, current", "marked" …).
QString paletteState(const MainRoadWorld& world, int n) {
    QWidget* cell = world.namedStarting(QStringLiteral("Question %1,").arg(n));
    return cell ? cell->accessibleName().mid(QStringLiteral("Question %1, ").arg(n).size()) : QString();
}
bool isCurrent(const MainRoadWorld& world, int n) { return paletteState(world, n).contains(QLatin1String("current")); }

// The exam the walk takes, and what the sandbox keeps of its attempts.
const QString kExamId = QStringLiteral("exam-card-t1");
QJsonArray attemptsOfTheTest(const MainRoadWorld& world) {
    return world.sandboxData(QStringLiteral("/__sandbox/attempts?exam=") + kExamId).toArray();
}

// Waits for `reached`; when it does not come, says where the walk is stuck and what it sees.
bool waitFor(const MainRoadWorld& world, const char* what, const std::function<bool()>& reached) {
    if (QTest::qWaitFor(reached, kStepMs)) return true;
    qWarning().noquote() << "stuck waiting for" << what << "on" << world.routes().join(QLatin1String(" > ")) << "|"
                         << world.visibleNames().join(QLatin1String(" | "));
    return false;
}

// The timed exam's time left in seconds, from its timer chip ("Time remaining 14:07"); -1 when
// no chip shows.
int timeLeft(const MainRoadWorld& world) {
    QWidget* chip = world.namedStarting(QStringLiteral("Time remaining "));
    if (!chip) return -1;
    const QStringList parts = chip->accessibleName().mid(QStringLiteral("Time remaining ").size()).split(QLatin1Char(':'));
    return parts.size() == 2 ? parts[0].toInt() * 60 + parts[1].toInt() : -1;
}

// The seconds of a resume sheet's "… elapsed" chip ("1m 5s elapsed", "40s elapsed"); -1 when none.
int elapsedOnTheResumeSheet(const MainRoadWorld& world) {
    for (const QString& name : world.visibleNames()) {
        if (!name.endsWith(QLatin1String(" elapsed"))) continue;
        int seconds = 0;
        for (const QString& part : name.chopped(8).split(QLatin1Char(' '))) {
            const int n = part.chopped(1).toInt();
            seconds += part.endsWith(QLatin1Char('h')) ? n * 3600 : part.endsWith(QLatin1Char('m')) ? n * 60 : n;
        }
        return seconds;
    }
    return -1;
}

// The seconds of a resume sheet's duration text ("1h 5m", "12m 7s", "42s"); -1 when it does not read.
int secondsOfDuration(const QString& text) {
    static const QRegularExpression shape(QStringLiteral("^(?:(\\d+)h ?)?(?:(\\d+)m ?)?(?:(\\d+)s)?$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (text.isEmpty() || !m.hasMatch()) return -1;
    return m.captured(1).toInt() * 3600 + m.captured(2).toInt() * 60 + m.captured(3).toInt();
}

// On a test's hub with only a paused attempt: "Read" offers no solutions yet (nothing opens).
bool readWaitsForASubmittedAttempt(MainRoadWorld& world) {
    QWidget* read = world.named(QStringLiteral("Read"));
    if (!read) return false;
    MainRoadWorld::click(read);
    world.settle(800);
    if (world.top() != QLatin1String("ShowTestScreen") || world.named(QStringLiteral("No questions to review"))) {
        qWarning().noquote() << "Read opened something for a paused attempt:" << world.routes().join(QLatin1String(" > "));
        return false;
    }
    return true;
}

// A resumed timed test is the timed exam again: its route, its countdown, Guess and the pause.
bool isTheTimedExam(const MainRoadWorld& world) {
    return world.top() == QLatin1String("examScreen") && timeLeft(world) > 0 && world.named(QStringLiteral("Guess")) &&
           world.named(QStringLiteral("Pause & Exit"));
}

// The server stops answering answer writes (until the dashboard's chip has been read) while the
// student moves on: the save badge stops saying "Saved" and says the write waits. The write stays
// in the queue (the dashboard's chip shows it; once the server answers again it goes by itself).
bool theSaveBadgeTellsTheTruth(MainRoadWorld& world) {
    const QByteArray fault = R"({"path_prefix": "/api/UserAnswer", "mode": "503"})";
    if (!world.sandboxPost(QStringLiteral("/__sandbox/faults"), fault)) return false;
    QWidget* next = world.named(QStringLiteral("Next"));
    if (!next) return false;
    MainRoadWorld::click(next);  // the move saves the question left, which now cannot reach the server
    const bool waiting = waitFor(world, "the badge to say the writes wait", [&] {
        return world.namedStarting(QStringLiteral("Saved on this device;")) != nullptr;
    });
    world.shot(QStringLiteral("12a_saved_offline"));
    return waiting;
}

// From the dashboard to the timed test's hub: the MCQ bank, Cardiology, its first chapter, the
// topic's first paper. `look` is shown each page on the way.
bool walkToTheTestHub(MainRoadWorld& world, const std::function<void(const QString&)>& look) {
    const auto on = [&](const char* route) { return waitFor(world, route, [&] { return world.top() == QLatin1String(route); }); };
    const auto shows = [&](const QString& prefix) {
        return waitFor(world, qPrintable(prefix), [&] { return world.namedStarting(prefix) != nullptr; });
    };
    MainRoadWorld::click(world.named(QStringLiteral("MCQ Bank")));
    if (!on("testcategory")) return false;
    look(QStringLiteral("20_mcq_bank"));
    if (!shows(QStringLiteral("Cardiology"))) return false;
    MainRoadWorld::click(world.named(QStringLiteral("Cardiology")));
    if (!shows(QStringLiteral("Ischaemic heart disease"))) return false;
    look(QStringLiteral("21_mcq_bank_subject"));
    MainRoadWorld::click(world.namedStarting(QStringLiteral("Ischaemic heart disease")));
    if (!on("mcqbankchapter")) return false;
    look(QStringLiteral("22_chapter"));
    if (!shows(QStringLiteral("Acute coronary syndromes"))) return false;
    MainRoadWorld::click(world.named(QStringLiteral("Acute coronary syndromes")));
    if (!shows(QStringLiteral("Cardiology Test 1"))) return false;
    look(QStringLiteral("23_chapter_papers"));
    if (!world.reachableByTab(world.namedStarting(QStringLiteral("Cardiology Test 1")))) return false;
    MainRoadWorld::click(world.namedStarting(QStringLiteral("Cardiology Test 1")));
    if (!on("ShowTestScreen")) return false;
    look(QStringLiteral("24_test_hub"));
    return true;
}

// The first name the window shows that judges the walk's paused test (Q1 right, Q3 and Q7
// wrong): its right or wrong count or its accuracy; empty when none does.
QString judgedFigureOfThePausedTest(const MainRoadWorld& world) {
    static const QRegularExpression judged(QStringLiteral("(^|\\D)33%|\\b1 correct\\b|\\b1 right\\b|\\b2 (wrong|incorrect)\\b|\\b1 of 3\\b|\\b[1-9]\\d* questions? answered"));
    for (const QString& name : world.visibleNames())
        if (judged.match(name).hasMatch()) return name;
    return {};
}

// "HH:MM:SS" in seconds; -1 when it does not read.
int secondsOf(const QString& hms) {
    const QStringList parts = hms.split(QLatin1Char(':'));
    if (parts.size() != 3) return -1;
    return parts[0].toInt() * 3600 + parts[1].toInt() * 60 + parts[2].toInt();
}

// The texts drawn under the widget named `objectName` (a sheet, a card), for figures that are
// shown but not named.
QStringList textsOf(QWidget* window, const char* objectName) {
    QStringList out;
    QWidget* root = window ? window->findChild<QWidget*>(QLatin1String(objectName)) : nullptr;
    if (!root) return out;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (qstrcmp(w->metaObject()->className(), "KitText") == 0 && w->isVisible()) out << static_cast<const KitText*>(w)->text();
    return out;
}

// The Grand Mock's duration in the walk's sandbox (seeded: an hour), so that its clock runs out
// within the walk: it runs from the start, while the mock is left too. The third phase's start,
// the resume and its seven answers fit in it with room to spare on two busy cores; the rest of it
// is waited out.
constexpr int kGrandMockSeconds = 60;
const QString kGrandMockId = QStringLiteral("mock-grand-1");

// ---- Numbers that agree: what the screens show, against the sandbox's attempt book ----

// The attempt book's figures of the demo student (the sandbox's test-only read).
QJsonObject bookOf(const MainRoadWorld& world) {
    return world.sandboxData(QStringLiteral("/__sandbox/figures?phone=") + kDemoPhone).toObject();
}
// The student's latest attempt of the paper in the book.
QJsonObject latestAttempt(const MainRoadWorld& world, const QString& examId) {
    QJsonObject last;
    for (const QJsonValue& a : bookOf(world).value(QStringLiteral("attempts")).toArray())
        if (a.toObject().value(QStringLiteral("exam_id")).toString() == examId) last = a.toObject();
    return last;
}
// What a labelled figure shows ("Rank: #3" gives "#3"); empty when it is not shown.
QString shownFigure(const MainRoadWorld& world, const QString& label) {
    QWidget* w = world.namedStarting(label + QStringLiteral(": "));
    return w ? w->accessibleName().mid(label.size() + 2) : QString();
}
// The rank, accuracy and time of a report or an attempt card against the book's attempt; the
// first difference, or empty when they agree.
QString figuresDiffer(const MainRoadWorld& world, const QJsonObject& attempt, bool withTime) {
    const QString rank = QStringLiteral("#%1").arg(attempt.value(QStringLiteral("rank")).toInt());
    const QString accuracy = attempt.value(QStringLiteral("accuracy")).toString() + QLatin1Char('%');
    if (shownFigure(world, QStringLiteral("Rank")) != rank) return QStringLiteral("rank %1, the book says %2").arg(shownFigure(world, QStringLiteral("Rank")), rank);
    if (shownFigure(world, QStringLiteral("Accuracy")) != accuracy)
        return QStringLiteral("accuracy %1, the book says %2").arg(shownFigure(world, QStringLiteral("Accuracy")), accuracy);
    const QString time = attempt.value(QStringLiteral("time")).toString();
    if (withTime && shownFigure(world, QStringLiteral("Time")) != time)
        return QStringLiteral("time %1, the book says %2").arg(shownFigure(world, QStringLiteral("Time")), time);
    return {};
}
}  // namespace

// The student's road through the real program, from its first frame: splash, sign-in with the
// demo account, the dashboard, and the way out again.
class MainRoadTest : public QObject {
    Q_OBJECT
    std::unique_ptr<MainRoadWorld> world_;

    // The line edit of the field with the accessible name.
    QLineEdit* editOf(const QString& field) {
        QWidget* named = world_->named(field);
        auto* edit = qobject_cast<QLineEdit*>(named);
        return edit || !named ? edit : named->findChild<QLineEdit*>();
    }
    // Types into the field with the accessible name and presses Return.
    bool typeInto(const QString& field, const QString& text) {
        QLineEdit* edit = editOf(field);
        if (!edit) return false;
        edit->setFocus();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        return true;
    }


    // Waits for the sandbox to log `request` (method and path) answered 401 to a call without a
    // token; false when it does not within a step.
    bool refusedWithoutAToken(const QString& request) {
        const QString line = QStringLiteral("[request] ") + request + QStringLiteral(" -> 401");
        return QTest::qWaitFor([&] {
            for (const QString& logged : world_->sandbox().drainOutput(0).split(QLatin1Char('\n')))
                if (logged.startsWith(line) && !logged.contains(QLatin1String("auth=present"))) return true;
            return false;
        }, kStepMs);
    }
    int connectionStripHeight() const {
        auto* strip = world_->window()->findChild<QWidget*>(QStringLiteral("ConnectivityBanner"));
        return strip ? strip->height() : 0;
    }

    // Exploring a page: its route and the names a student can reach.
    void look(const QString& shot) {
        world_->settleStill(1000);
        declineTour(*world_);
        qInfo().noquote() << world_->routes().join(QLatin1String(" > ")) << "|" << world_->visibleNames().join(QLatin1String(" | "));
        world_->shot(shot);
    }

private slots:
    void initTestCase() {
        world_ = std::make_unique<MainRoadWorld>();
        QVERIFY(world_->startSandbox());
        QVERIFY(shortenSections(*world_));
        QVERIFY(world_->startProgram());
    }
    void cleanupTestCase() { world_.reset(); }

    // The splash gives way to the sign-in page; the demo number and its code lead to the
    // dashboard, which then stands alone on the stack.
    void signsInFromTheFirstFrame() {
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("login"), kStepMs);
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Mobile number")), kStepMs);
        // A new home has no token yet: the content-version check goes without one and the server
        // refuses it. Nothing was written, so nothing waits to be sent again: the connection strip
        // stays out of the way of the sign-in page.
        QVERIFY2(refusedWithoutAToken(QStringLiteral("POST /api/content-versions/diff")), "the content-version check went out and was refused");
        QVERIFY(!QTest::qWaitFor([&] { return connectionStripHeight() > 0 || world_->namedStarting(QStringLiteral("1 action waiting to sync")); }, 2500));
        world_->settleStill(600);  // the splash's fade
        world_->shot(QStringLiteral("01_sign_in"));
        QVERIFY(world_->reachableByTab(editOf(QStringLiteral("Mobile number"))));
        QVERIFY(typeInto(QStringLiteral("Mobile number"), kDemoPhone));
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("verifyotpphone"), kStepMs);
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Code digit 1")), kStepMs);
        QWidget* first = world_->named(QStringLiteral("Code digit 1"));
        QVERIFY(world_->reachableByTab(first));
        first->setFocus();
        for (const QChar digit : kDemoCode) QTest::keyClicks(QApplication::focusWidget(), QString(digit));
        world_->settleStill(600);  // the page's slide in
        world_->shot(QStringLiteral("02_code"));
        QWidget* verify = world_->named(QStringLiteral("Verify Code"));
        QVERIFY(verify);
        QVERIFY(world_->reachableByTab(verify));
        MainRoadWorld::click(verify);
        QTRY_COMPARE_WITH_TIMEOUT(world_->routes(), QStringList{QStringLiteral("home")}, kStepMs);
        world_->markStep(QStringLiteral("dashboard"));
        // A first sign-in asks for the theme: the walk follows the system's, so that each step is
        // seen in both themes.
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Auto")), kStepMs);
        world_->shot(QStringLiteral("03_theme_choice"));
        MainRoadWorld::click(world_->named(QStringLiteral("Auto")));
        QTRY_VERIFY(world_->named(QStringLiteral("Use Auto")));
        MainRoadWorld::click(world_->named(QStringLiteral("Use Auto")));
        QTRY_VERIFY_WITH_TIMEOUT(!world_->named(QStringLiteral("Use Auto")), kStepMs);
        world_->setFollowsSystemTheme(true);
        // Then the tour of what is new since the last version, which the walk skips.
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Skip")), kStepMs);
        world_->shot(QStringLiteral("04_whats_new"));
        MainRoadWorld::click(world_->named(QStringLiteral("Skip")));
        QTRY_VERIFY_WITH_TIMEOUT(!world_->named(QStringLiteral("Skip")), kStepMs);
        // And the offer of a tour of the dashboard, which the walk declines for good.
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Don't show again")), kStepMs);
        world_->shot(QStringLiteral("05_tour_offer"));
        MainRoadWorld::click(world_->named(QStringLiteral("Don't show again")));
        QTRY_VERIFY_WITH_TIMEOUT(!world_->named(QStringLiteral("Don't show again")), kStepMs);
        world_->settle(3500);  // the welcome toast's time
        world_->shot(QStringLiteral("06_dashboard"));
        QCOMPARE(world_->routes(), QStringList{QStringLiteral("home")});
        // A first run of a new home, the server answering everything: nothing waits to sync, so
        // the connection strip above the pages takes no room (the calls made before the sign-in
        // went without a token and were refused: those are not held for later).
        auto* strip = world_->window()->findChild<QWidget*>(QStringLiteral("ConnectivityBanner"));
        QVERIFY(strip);
        QTRY_COMPARE_WITH_TIMEOUT(strip->height(), 0, kStepMs);
        QVERIFY(!world_->namedStarting(QStringLiteral("1 action waiting to sync")));

    }

    // A new account starts at zero: the book holds nothing of the student, and the MCQ bank's
    // pill of the day counts no questions, no accuracy and no streak.
    void aNewAccountStartsAtZero() {
        const QJsonObject book = bookOf(*world_);
        QVERIFY(book.value(QStringLiteral("attempts")).toArray().isEmpty());
        QCOMPARE(book.value(QStringLiteral("today")).toObject().value(QStringLiteral("answered")).toInt(-1), 0);
        QCOMPARE(book.value(QStringLiteral("today")).toObject().value(QStringLiteral("streak_days")).toInt(-1), 0);
        MainRoadWorld::click(world_->named(QStringLiteral("MCQ Bank")));
        QVERIFY(waitFor(*world_, "the MCQ bank", [this] { return world_->top() == QLatin1String("testcategory"); }));
        QVERIFY(waitFor(*world_, "its pill of the day", [this] { return world_->named(QStringLiteral("Today")) != nullptr; }));
        QVERIFY(!world_->namedStarting(QStringLiteral("0 questions today")));
        declineTour(*world_);
        QVERIFY(world_->backTo(QStringLiteral("home")));
    }

    // From the dashboard to a test: the MCQ bank, a subject, a chapter, a paper's hub.
    void findsATestInTheMcqBank() {
        QVERIFY(walkToTheTestHub(*world_, [this](const QString& page) { look(page); }));
    }

    // The hub's timed test: its instructions first.
    void readsTheInstructions() {
        QWidget* test = world_->named(QStringLiteral("Test"));
        QVERIFY(test);
        QVERIFY(world_->reachableByTab(test));
        MainRoadWorld::click(test);
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("testInstructionScreen"), kStepMs);
        look(QStringLiteral("25_instructions"));
    }

    // The attempt: agree, start, answer the first two questions by keyboard.
    void startsTheTimedTest() {
        QWidget* agree = world_->named(QStringLiteral("I have read the instructions."));
        QVERIFY(agree);
        QVERIFY(world_->reachableByTab(agree));
        MainRoadWorld::click(agree);
        QWidget* start = world_->named(QStringLiteral("Start Exam"));
        QVERIFY(start);
        MainRoadWorld::click(start);
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("examScreen"), kStepMs);
        world_->markStep(QStringLiteral("attempt started"));
        world_->settleStill(800);
        QWidget* optionB = world_->named(QStringLiteral("Option B: V4R"));
        QVERIFY(optionB);
        QVERIFY(world_->reachableByTab(optionB));
        MainRoadWorld::click(optionB);
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("1 / 10 answered")) || world_->namedStarting(QStringLiteral("Question 1, answered")), kStepMs);
        look(QStringLiteral("26_attempt"));
    }

    // Q2 marked for review, Q3 answered as a guess, a jump through the palette to Q7, then a
    // pause: the page closes and the attempt waits on the device.
    void marksGuessesJumpsAndPauses() {
        MainRoadWorld::click(world_->named(QStringLiteral("Next")));
        QTRY_VERIFY_WITH_TIMEOUT(isCurrent(*world_, 2), kStepMs);
        MainRoadWorld::click(world_->named(QStringLiteral("Mark for review")));
        QTRY_VERIFY_WITH_TIMEOUT(paletteState(*world_, 2).contains(QLatin1String("marked")), kStepMs);
        MainRoadWorld::click(world_->named(QStringLiteral("Next")));
        QTRY_VERIFY_WITH_TIMEOUT(isCurrent(*world_, 3), kStepMs);
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Option A")));
        QTRY_VERIFY_WITH_TIMEOUT(world_->namedStarting(QStringLiteral("Option A"))->accessibleName().endsWith(QLatin1String("chosen")), kStepMs);
        MainRoadWorld::click(world_->named(QStringLiteral("Guess")));
        world_->settleStill(300);
        QWidget* seventh = world_->namedStarting(QStringLiteral("Question 7,"));
        QVERIFY(seventh);
        QVERIFY(world_->reachableByTab(seventh));
        MainRoadWorld::click(seventh);
        QTRY_VERIFY_WITH_TIMEOUT(isCurrent(*world_, 7), kStepMs);
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Option D")));
        QTRY_VERIFY_WITH_TIMEOUT(paletteState(*world_, 7).contains(QLatin1String("answered")), kStepMs);
        qInfo() << world_->visibleNames();
        world_->shot(QStringLiteral("27_attempt_marked"));
        MainRoadWorld::click(world_->named(QStringLiteral("Pause & Exit")));
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Pause")), kStepMs);
        world_->shot(QStringLiteral("28_pause"));
        qInfo() << "paused with" << timeLeft(*world_) << "s left";
        MainRoadWorld::click(world_->named(QStringLiteral("Pause")));
        QTRY_VERIFY_WITH_TIMEOUT(world_->top() != QLatin1String("examScreen"), kStepMs);
        look(QStringLiteral("29_after_pause"));
    }

    // The paused attempt has no solutions yet: the hub's "Read" waits for a submitted one.
    void readWaitsForTheSubmission() {
        QCOMPARE(world_->top(), QStringLiteral("ShowTestScreen"));
        QVERIFY(readWaitsForASubmittedAttempt(*world_));
    }

    // The paused test is not judged: the book counts the chosen answers of the attempt, but no
    // right or wrong and no marks, so no screen can show them before the submission.
    void thePausedTestIsNotJudged() {
        const QJsonObject attempt = latestAttempt(*world_, kExamId);
        QVERIFY(!attempt.isEmpty());
        QVERIFY(!attempt.value(QStringLiteral("submitted")).toBool());
        QVERIFY(!attempt.value(QStringLiteral("judged")).toBool(true));
        for (const char* key : {"correct", "incorrect"}) QVERIFY2(attempt.value(QLatin1String(key)).toInt(-1) == 0, key);
        QCOMPARE(attempt.value(QStringLiteral("marks")).toDouble(-1), 0.0);
        QCOMPARE(bookOf(*world_).value(QStringLiteral("today")).toObject().value(QStringLiteral("accuracy")), QJsonValue(QJsonValue::Null));
    }

    // No screen tells how the paused test is going: the test's page, the coach's briefing (which
    // counts none of its answers) and the progress page show no right, wrong or accuracy of it.
    void noScreenJudgesThePausedTest() {
        QCOMPARE(world_->top(), QStringLiteral("ShowTestScreen"));
        world_->settleStill(600);
        QVERIFY2(judgedFigureOfThePausedTest(*world_).isEmpty(), qPrintable(judgedFigureOfThePausedTest(*world_)));
        QVERIFY(world_->backTo(QStringLiteral("home")));
        MainRoadWorld::click(world_->named(QStringLiteral("MCQ Bank")));
        QVERIFY(waitFor(*world_, "the MCQ bank", [this] { return world_->top() == QLatin1String("testcategory"); }));
        declineTour(*world_);
        QVERIFY(waitFor(*world_, "the coach's button", [this] { return world_->named(QStringLiteral("Vidir Tutor")) != nullptr; }));
        MainRoadWorld::click(world_->named(QStringLiteral("Vidir Tutor")));
        QVERIFY(waitFor(*world_, "the coach's home", [this] { return world_->top() == QLatin1String("brainhome"); }));
        declineTour(*world_);
        QVERIFY(waitFor(*world_, "the briefing", [this] { return world_->namedStarting(QStringLiteral("Today's briefing: ")) != nullptr; }));
        world_->shot(QStringLiteral("29b_coach_paused"));
        QCOMPARE(world_->namedStarting(QStringLiteral("Today's briefing: "))->accessibleName(),
                 QStringLiteral("Today's briefing: No questions answered yet"));
        QVERIFY2(judgedFigureOfThePausedTest(*world_).isEmpty(), qPrintable(judgedFigureOfThePausedTest(*world_)));
        QVERIFY(world_->backTo(QStringLiteral("home")));
        MainRoadWorld::click(world_->named(QStringLiteral("Progress")));
        QVERIFY(waitFor(*world_, "the progress page", [this] { return world_->top() == QLatin1String("progressScreen"); }));
        declineTour(*world_);
        QVERIFY(waitFor(*world_, "its topic mastery", [this] { return world_->named(QStringLiteral("Topic Mastery")) != nullptr; }));
        world_->settleStill(800);
        world_->shot(QStringLiteral("29c_progress_paused"));
        // The test's topics are neither weak nor strong yet, and no drill is offered for them.
        static const QRegularExpression judgedTopics(QStringLiteral("^[1-9]\\d* (Weak|Practising|Strong|Mastered)$"));
        for (const QString& name : world_->visibleNames())
            QVERIFY2(!judgedTopics.match(name).hasMatch() && !name.contains(QLatin1String("accuracy over")), qPrintable(name));
        QVERIFY2(judgedFigureOfThePausedTest(*world_).isEmpty(), qPrintable(judgedFigureOfThePausedTest(*world_)));
        QVERIFY(world_->backTo(QStringLiteral("home")));
    }

    // The student quits the program and starts it again: the second start opens on the
    // dashboard without a sign-in, and the road goes on there.
    void quitsAndStartsAgain() {
        world_->quitProgram();
        QVERIFY(world_->runPhase(QStringLiteral("MainRoadAfterRestart"), 300000));
    }

    // The program started a third time, in the middle of the Grand Mock: the student signs out
    // from there.
    void startsAgainAndSignsOut() { QVERIFY(world_->runPhase(QStringLiteral("MainRoadSignOut"), 300000)); }
};
REGISTER_TEST(MainRoadTest);

// The road after the program was started again, run as a child process of the walk.
class MainRoadAfterRestart : public QObject {
    Q_OBJECT
    std::unique_ptr<MainRoadWorld> world_;
    int usedAtSubmit_ = -1;  // the seconds the test's clock had used when Submit was pressed

private slots:
    void initTestCase() {
        if (qgetenv("MAIN_ROAD_PHASE") != "MainRoadAfterRestart") QSKIP("runs as the second phase of the walk only");
        world_ = std::make_unique<MainRoadWorld>(MainRoadWorld::Folders::inherited);
        QVERIFY(world_->startProgram());
        world_->setFollowsSystemTheme(true);  // the theme chosen at the first sign-in
    }
    void cleanupTestCase() { world_.reset(); }

    // A signed-in start goes straight to the dashboard (the start route's own name for it).
    void opensSignedIn() {
        QTRY_COMPARE_WITH_TIMEOUT(world_->routes(), QStringList{QStringLiteral("dashboard")}, kStepMs);
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Menu")), kStepMs);
        world_->settleStill(800);
        world_->shot(QStringLiteral("10_restart"));
        // What the first run left in the offline queue goes out at the start: nothing waits.
        QTRY_VERIFY_WITH_TIMEOUT(!world_->namedStarting(QStringLiteral("1 action waiting")), kStepMs);
    }

    // The paused test waits on the dashboard; resuming it brings back its answers.
    void resumesThePausedTest() {
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Resume")), kStepMs);
        world_->shot(QStringLiteral("11_resume_offer"));
        // The sheet tells the time the test ran before the pause (the walk took some seconds).
        const int elapsed = elapsedOnTheResumeSheet(*world_);
        QVERIFY2(elapsed >= 3, qPrintable(world_->visibleNames().join(QLatin1String(" | "))));
        // The sheet has the keys from the start: Enter resumes.
        QWidget* keys = QApplication::focusWidget();
        QVERIFY2(keys && keys->accessibleName() == QLatin1String("Resume"),
                 keys ? qPrintable(QString::fromLatin1(keys->metaObject()->className()) + QLatin1Char(' ') + keys->accessibleName()) : "no focus");
        QTest::keyClick(keys, Qt::Key_Return);
        // A paused test resumes in the timed exam, at the question it was paused on, with the
        // time it had left (15 minutes less what it ran).
        QTRY_VERIFY_WITH_TIMEOUT(isTheTimedExam(*world_), kStepMs);
        QTRY_VERIFY_WITH_TIMEOUT(isCurrent(*world_, 7), kStepMs);
        const int left = timeLeft(*world_);
        QVERIFY2(left <= 900 - elapsed && left >= 900 - elapsed - 5, qPrintable(QStringLiteral("%1 s left after %2 s").arg(left).arg(elapsed)));
        QVERIFY(paletteState(*world_, 3).contains(QLatin1String("answered")));
        world_->settleStill(600);
        world_->shot(QStringLiteral("12_resumed"));
        QVERIFY(theSaveBadgeTellsTheTruth(*world_));
        // Paused again, back to the dashboard.
        MainRoadWorld::click(world_->named(QStringLiteral("Pause & Exit")));
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Pause")), kStepMs);
        world_->shot(QStringLiteral("13_pause_again"));
        MainRoadWorld::click(world_->named(QStringLiteral("Pause")));
        QTRY_COMPARE_WITH_TIMEOUT(world_->routes(), QStringList{QStringLiteral("dashboard")}, kStepMs);
    }

    // What waits for the server shows on the dashboard's chip, which opens the queue's own page.
    void theSyncingChipOpensTheQueue() {
        QWidget* chip = nullptr;
        QVERIFY(waitFor(*world_, "the chip", [&] { return (chip = world_->window()->findChild<QWidget*>(QStringLiteral("OfflineStatusChip"))) && chip->isVisible(); }));
        qInfo() << "chip:" << chip->accessibleName();
        MainRoadWorld::click(chip);
        QVERIFY(waitFor(*world_, "the queue's page", [this] { return world_->top() == QLatin1String("offlineQueueDebug"); }));
        world_->settleStill(600);
        world_->shot(QStringLiteral("14_queue_page"));
        QVERIFY(world_->sandboxDelete(QStringLiteral("/__sandbox/faults")));
        QVERIFY(world_->named(QStringLiteral("Back")));
        QVERIFY(world_->backTo(QStringLiteral("dashboard")));
    }

    // The paused test again, from its hub: "Resume Test" brings the attempt back with its answers
    // and time; one more answer, then the submission and the report, whose score is the one the
    // answers make (+4 right, -1 wrong). The sandbox kept one attempt with each answer once.
    void finishesTheTestFromItsHub() {
        QVERIFY(walkToTheTestHub(*world_, [this](const QString&) { world_->settleStill(800); }));
        // The hub knows the paused attempt: its test action is "Resume Test" now.
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Resume Test")), kStepMs);
        world_->shot(QStringLiteral("30_hub_paused"));
        QWidget* resume = world_->named(QStringLiteral("Resume Test"));
        QVERIFY(world_->reachableByTab(resume));
        MainRoadWorld::click(resume);
        QVERIFY(waitFor(*world_, "the attempt or its instructions", [this] {
            return world_->top() == QLatin1String("examScreen") || world_->top() == QLatin1String("testInstructionScreen");
        }));
        if (world_->top() == QLatin1String("testInstructionScreen")) {
            QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Resume Test")), kStepMs);
            world_->settleStill(600);
            world_->shot(QStringLiteral("31_resume_instructions"));
            MainRoadWorld::click(world_->named(QStringLiteral("Resume Test")));
        }
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("examScreen"), kStepMs);
        world_->settleStill(800);
        for (int n : {1, 3, 7}) QTRY_VERIFY_WITH_TIMEOUT(paletteState(*world_, n).contains(QLatin1String("answered")), kStepMs);
        QVERIFY(paletteState(*world_, 2).contains(QLatin1String("marked")));
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("3 / 10 answered")), kStepMs);
        // Question 8: the right answer.
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Question 8,")));
        QTRY_VERIFY_WITH_TIMEOUT(isCurrent(*world_, 8), kStepMs);
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Option A")));
        QTRY_VERIFY_WITH_TIMEOUT(paletteState(*world_, 8).contains(QLatin1String("answered")), kStepMs);
        world_->shot(QStringLiteral("32_resumed_attempt"));
        // Submit sits where Next was, on the last question.
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Question 10,")));
        QTRY_VERIFY_WITH_TIMEOUT(isCurrent(*world_, 10), kStepMs);
        QVERIFY(waitFor(*world_, "Submit", [this] { return world_->named(QStringLiteral("Submit")) != nullptr; }));
        usedAtSubmit_ = 900 - timeLeft(*world_);
        QWidget* submit = world_->named(QStringLiteral("Submit"));
        QVERIFY(world_->reachableByTab(submit));
        MainRoadWorld::click(submit);
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Submit exam")) || world_->named(QStringLiteral("Submit")) != submit, kStepMs);
        world_->settleStill(400);
        world_->shot(QStringLiteral("33_submit"));
        QWidget* confirm = world_->named(QStringLiteral("Submit exam"));
        if (!confirm) confirm = world_->named(QStringLiteral("Submit"));
        // The clock runs on under the confirmation: what it shows as the student confirms is
        // the time the attempt used.
        usedAtSubmit_ = 900 - timeLeft(*world_);
        MainRoadWorld::click(confirm);
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("examReportScreen"), kStepMs);
        QTRY_VERIFY_WITH_TIMEOUT(world_->namedStarting(QStringLiteral("Your score ")), kStepMs);
        world_->markStep(QStringLiteral("report"));
        world_->settleStill(800);
        world_->shot(QStringLiteral("34_report"));
        // 2 right (Q1, Q8) and 2 wrong (Q3, Q7): 2 × 4 − 2 × 1.
        QCOMPARE(world_->namedStarting(QStringLiteral("Your score "))->accessibleName(), QStringLiteral("Your score 6 of 40"));

        const QJsonArray attempts = attemptsOfTheTest(*world_);
        QCOMPARE(attempts.size(), 1);
        const QJsonObject attempt = attempts.first().toObject();
        QVERIFY(attempt.value(QStringLiteral("submitted")).toBool());
        const QJsonObject answers = attempt.value(QStringLiteral("answers")).toObject();
        const QList<QPair<QString, QString>> given{{"q-card-001", "B"}, {"q-card-003", "A"}, {"q-card-007", "D"}, {"q-card-008", "A"}};
        for (const auto& [question, option] : given)
            QCOMPARE(answers.value(question).toObject().value(QStringLiteral("selected")).toString(), option);
        int chosen = 0;
        for (const QJsonValue& a : answers) chosen += a.toObject().value(QStringLiteral("selected")).toString().isEmpty() ? 0 : 1;
        QCOMPARE(chosen, int(given.size()));
        QVERIFY(answers.value(QStringLiteral("q-card-002")).toObject().value(QStringLiteral("marked_for_review")).toBool());
    }

    // The report's rank, accuracy and time are the book's; the rank zone follows that rank.
    void theReportAgreesWithTheBook() {
        const QJsonObject attempt = latestAttempt(*world_, kExamId);
        QVERIFY(attempt.value(QStringLiteral("submitted")).toBool());
        QCOMPARE(world_->namedStarting(QStringLiteral("Your score "))->accessibleName(),
                 QStringLiteral("Your score %1 of %2").arg(attempt.value(QStringLiteral("marks")).toInt()).arg(attempt.value(QStringLiteral("max_marks")).toInt()));
        const QString differs = figuresDiffer(*world_, attempt, true);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        // The time taken is the time the test's clock used over its three openings, two pauses
        // and resumes between them (some answers waited offline on the way), on the report as in
        // the book every leaderboard ranks from: what the clock showed used as the student
        // confirmed the submission, to the second it took to go.
        const int shown = secondsOf(shownFigure(*world_, QStringLiteral("Time")));
        QVERIFY2(shown > 0 && shown >= usedAtSubmit_ - 1 && shown <= usedAtSubmit_ + 2,
                 qPrintable(QStringLiteral("the report says %1 s, the clock used %2 s").arg(shown).arg(usedAtSubmit_)));
        QCOMPARE(attempt.value(QStringLiteral("seconds")).toInt(-1), shown);
    }

    // Back on the hub, the test offers a fresh start again and the finished attempt's solutions.
    void readsTheSolutions() {
        QVERIFY(world_->backTo(QStringLiteral("ShowTestScreen")));
        // The submitted attempt is no longer paused: the hub offers a fresh test and lists the
        // attempt (its report was just shown), whatever the order the hub and the exam read
        // the saved sessions in.
        QVERIFY(waitFor(*world_, "the hub to list the submitted attempt", [this] {
            return world_->named(QStringLiteral("Show test attempts")) || world_->named(QStringLiteral("Hide test attempts"));
        }));
        QVERIFY2(!world_->named(QStringLiteral("Resume Test")), qPrintable(world_->visibleNames().join(QLatin1String(" | "))));
        world_->settle(1500);
        world_->shot(QStringLiteral("35_hub_after_submit"));
        // The finished attempt's solutions are the hub's "Read".
        QWidget* read = world_->named(QStringLiteral("Read"));
        QVERIFY(read);
        QVERIFY(world_->reachableByTab(read));
        MainRoadWorld::click(read);
        QVERIFY(waitFor(*world_, "the solutions", [this] { return world_->top() != QLatin1String("ShowTestScreen"); }));
        world_->settleStill(1200);
        declineTour(*world_);
        QTRY_VERIFY_WITH_TIMEOUT(world_->namedStarting(QStringLiteral("Option B")), kStepMs);
        world_->shot(QStringLiteral("36_solutions"));
        QVERIFY(world_->backTo(QStringLiteral("dashboard")));
    }

    // The dashboard's leaderboard tab: the mock series with declared ranks.
    void opensTheLeaderboardTab() {
        QWidget* tab = world_->named(QStringLiteral("Leaderboard"));
        QVERIFY(tab);
        MainRoadWorld::click(tab);
        QTRY_VERIFY_WITH_TIMEOUT(world_->namedStarting(QStringLiteral("Grand mocks")), kStepMs);
        world_->settleStill(800);
        world_->shot(QStringLiteral("50_leaderboard"));
        QWidget* home = world_->named(QStringLiteral("Home"));
        QVERIFY(home);
        MainRoadWorld::click(home);
        world_->settleStill(600);
    }

    // The mock catalogue: its home, a category of series, a series' mocks.
    void opensTheMockCatalogue() {
        QWidget* mocks = world_->named(QStringLiteral("Mock Exams"));
        QVERIFY(mocks);
        MainRoadWorld::click(mocks);
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("mockexamhome"), kStepMs);
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Don't show again")), kStepMs);
        MainRoadWorld::click(world_->named(QStringLiteral("Don't show again")));
        QTRY_VERIFY_WITH_TIMEOUT(!world_->named(QStringLiteral("Don't show again")), kStepMs);
        world_->settleStill(400);
        world_->shot(QStringLiteral("60_mock_home"));
        QWidget* grand = world_->namedStarting(QStringLiteral("Grand mocks, "));
        QVERIFY(grand);
        QVERIFY(world_->reachableByTab(grand));
        MainRoadWorld::click(grand);
        QTRY_VERIFY_WITH_TIMEOUT(world_->top() != QLatin1String("mockexamhome"), kStepMs);
        world_->settleStill(1200);
        world_->shot(QStringLiteral("61_mock_series"));
        // The first mock of the series opens its own page.
        QWidget* first = world_->namedStarting(QStringLiteral("Grand Mock 1"));
        QVERIFY(first);
        MainRoadWorld::click(first);
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("allselecttestlist"), kStepMs);
        world_->settleStill(1200);
        declineTour(*world_);
        world_->shot(QStringLiteral("62_mock_detail"));
        // Its start leads to the mock's briefing.
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Attempt Exam")), kStepMs);
        QWidget* attempt = world_->named(QStringLiteral("Attempt Exam"));
        QVERIFY(world_->reachableByTab(attempt));
        MainRoadWorld::click(attempt);
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("instructionScreen"), kStepMs);
        world_->settleStill(800);
        declineTour(*world_);
        world_->shot(QStringLiteral("63_mock_briefing"));
        QVERIFY(world_->backTo(QStringLiteral("dashboard")));
    }

    // The sectioned mock of the same series: its briefing creates the attempt, the section hub
    // starts the first section, and two answers are counted while the section runs.
    void startsTheSectionedMock() {
        QVERIFY(openSeriesMock(*world_, QStringLiteral("Sectional Mock")));
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Attempt Exam")), kStepMs);
        world_->shot(QStringLiteral("70_sectioned_mock"));
        MainRoadWorld::click(world_->named(QStringLiteral("Attempt Exam")));
        QVERIFY(waitFor(*world_, "the section briefing", [this] { return world_->top() == QLatin1String("startsectioninstructionscreen"); }));
        QVERIFY(waitFor(*world_, "the rules", [this] { return world_->namedStarting(QStringLiteral("No going back")) != nullptr; }));
        declineTour(*world_);
        world_->shot(QStringLiteral("71_section_briefing"));
        // Each key rule is confirmed before the start.
        QWidget* rule = world_->namedStarting(QStringLiteral("No going back"));
        QVERIFY(world_->reachableByTab(rule));
        for (const QString& name : world_->visibleNames())
            if (name.endsWith(QLatin1String(", not confirmed"))) MainRoadWorld::click(world_->named(name));
        QTRY_VERIFY_WITH_TIMEOUT(!world_->visibleNames().join(QLatin1Char('|')).contains(QLatin1String("not confirmed")), kStepMs);
        MainRoadWorld::click(world_->named(QStringLiteral("Start Exam")));
        QVERIFY(waitFor(*world_, "the section hub", [this] { return world_->top() == QLatin1String("sectionListScreen"); }));
        QVERIFY(waitFor(*world_, "its start", [this] { return world_->named(QStringLiteral("Start Section Cardiology")) != nullptr; }));
        world_->shot(QStringLiteral("72_section_hub"));
        QWidget* start = world_->named(QStringLiteral("Start Section Cardiology"));
        QVERIFY(world_->reachableByTab(start));
        MainRoadWorld::click(start);
        QVERIFY(waitFor(*world_, "the first section", [this] { return world_->top() == QLatin1String("sectionExams"); }));
        QVERIFY(waitFor(*world_, "its options", [this] { return world_->namedStarting(QStringLiteral("Option ")) != nullptr; }));
        declineTour(*world_);
        // Question 1: option B (right); question 2: option A (wrong). The section's strip counts them.
        QVERIFY(answerInSection(*world_, QStringLiteral("B"), 1, 10));
        QVERIFY(nextInSection(*world_));
        QVERIFY(answerInSection(*world_, QStringLiteral("A"), 2, 10));
        QVERIFY(nextInSection(*world_));
        world_->shot(QStringLiteral("73_section_attempt"));
        // The server runs one attempt of the mock, not submitted. (A section sends its answers in
        // batches every two minutes and when it ends.)
        const QJsonArray attempts = world_->sandboxData(QStringLiteral("/__sandbox/attempts?exam=") + kSectionedMockId).toArray();
        QCOMPARE(attempts.size(), 1);
        QVERIFY(!attempts.first().toObject().value(QStringLiteral("submitted")).toBool());
    }

    // The first section ends on its clock: a page sums it up and counts down to the next one. The
    // student pauses that count, then starts Section Nephrology; in a strict mock the hub starts
    // each next section by itself.
    void movesOnWhenTheSectionEnds() {
        QVERIFY(sectionEnds(*world_));
        QWidget* pause = world_->named(QStringLiteral("Pause"));
        QVERIFY(pause);
        MainRoadWorld::click(pause);
        QVERIFY(waitFor(*world_, "the paused count", [this] { return world_->named(QStringLiteral("Resume")) != nullptr; }));
        world_->settleStill(600);  // the page's slide in
        QVERIFY(world_->named(QStringLiteral("Answered: 02/10")));
        QVERIFY(world_->reachableByTab(world_->named(QStringLiteral("Resume"))));
        QWidget* next = world_->named(QStringLiteral("Start Section Nephrology"));
        QVERIFY(next);
        QVERIFY(world_->reachableByTab(next));
        world_->shot(QStringLiteral("74_section_complete"));
        MainRoadWorld::click(next);
        const auto runs = [this](const QString& section) {
            return waitFor(*world_, qPrintable(section), [this, section] {
                return world_->top() == QLatin1String("sectionExams") && world_->namedStarting(section + QLatin1Char(':')) &&
                       world_->namedStarting(QStringLiteral("Option "));
            });
        };
        QVERIFY(runs(QStringLiteral("Section Nephrology")));
        // Both right. The section ends on its clock; its summary moves on by itself.
        QVERIFY(answerInSection(*world_, QStringLiteral("B"), 1, 8));
        QVERIFY(nextInSection(*world_));
        QVERIFY(answerInSection(*world_, QStringLiteral("B"), 2, 8));
        world_->shot(QStringLiteral("75_second_section"));
        QVERIFY(sectionEnds(*world_));
        QVERIFY(runs(QStringLiteral("Section Neurology")));
        // One right, one wrong.
        QVERIFY(answerInSection(*world_, QStringLiteral("B"), 1, 8));
        QVERIFY(nextInSection(*world_));
        QVERIFY(answerInSection(*world_, QStringLiteral("C"), 2, 8));
        world_->shot(QStringLiteral("76_last_section"));
    }

    // When the last section ends, the submission sheet sums up the mock and sends it; the mock's
    // own page takes the exam's place and shows the attempt: 4 right and 2 wrong of 26
    // questions, 4 × 4 − 2 × 1 marks.
    // The server kept one submitted attempt with each answer once, as given.
    void submitsWhenTheLastSectionEnds() {
        QVERIFY(waitFor(*world_, "the submission sheet", [this] { return world_->named(QStringLiteral("Test Submission")) != nullptr; }));
        world_->settleStill(600);
        world_->shot(QStringLiteral("77_mock_submission"));
        QWidget* submit = world_->named(QStringLiteral("Submit"));
        QVERIFY(submit);
        QVERIFY(world_->reachableByTab(submit));
        MainRoadWorld::click(submit);
        QVERIFY(waitFor(*world_, "the mock's page", [this] { return world_->top() == QLatin1String("allselecttestlist"); }));
        QVERIFY(waitFor(*world_, "the last attempt", [this] { return world_->named(QStringLiteral("Your last attempt")) != nullptr; }));
        declineTour(*world_);
        // The attempt's card folds under its head.
        QWidget* last = world_->named(QStringLiteral("Your last attempt"));
        QVERIFY(world_->reachableByTab(last));
        if (!world_->named(QStringLiteral("Marks: 14/104"))) MainRoadWorld::click(last);
        QVERIFY(waitFor(*world_, "the attempt's marks", [this] { return world_->named(QStringLiteral("Marks: 14/104")) != nullptr; }));
        QVERIFY(world_->named(QStringLiteral("Correct: 4")));
        QVERIFY(world_->named(QStringLiteral("Incorrect: 2")));
        world_->settleStill(800);
        world_->shot(QStringLiteral("78a_mock_attempted"));

        const QJsonArray attempts = world_->sandboxData(QStringLiteral("/__sandbox/attempts?exam=") + kSectionedMockId).toArray();
        QCOMPARE(attempts.size(), 1);
        const QJsonObject attempt = attempts.first().toObject();
        QVERIFY(attempt.value(QStringLiteral("submitted")).toBool());
        const QJsonObject answers = attempt.value(QStringLiteral("answers")).toObject();
        const QList<QPair<QString, QString>> given{{"q-card-012", "B"}, {"q-card-013", "A"}, {"q-neph-012", "B"},
                                                   {"q-neph-013", "B"}, {"q-neuro-012", "B"}, {"q-neuro-013", "C"}};
        for (const auto& [question, option] : given) {
            const QJsonObject answer = answers.value(question).toObject();
            QCOMPARE(answer.value(QStringLiteral("selected")).toString(), option);
            QCOMPARE(answer.value(QStringLiteral("changes")).toInt(), 1);
        }
        int chosen = 0;
        for (const QJsonValue& a : answers) chosen += a.toObject().value(QStringLiteral("selected")).toString().isEmpty() ? 0 : 1;
        QCOMPARE(chosen, int(given.size()));
    }

    // The mock's page shows the attempt as the book has it: the rank (the results are declared, so
    // no note promises it for later) and the accuracy.
    void theMockPageAgreesWithTheBook() {
        const QJsonObject attempt = latestAttempt(*world_, kSectionedMockId);
        QVERIFY(attempt.value(QStringLiteral("submitted")).toBool());
        QVERIFY(waitFor(*world_, "the attempt's rank", [this] { return !shownFigure(*world_, QStringLiteral("Rank")).isEmpty(); }));
        const QString differs = figuresDiffer(*world_, attempt, false);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        const QWidget* note = world_->topPage()->findChild<QWidget*>(QStringLiteral("declarationNote"));
        QVERIFY(!note || !note->isVisible());
    }

    // The attempt's analysis: the score is the one the answers make, and the report's own tabs
    // include the sections; its overview places the student on the leaderboard.
    void readsTheMockReport() {
        QWidget* analysis = world_->named(QStringLiteral("Analysis"));
        QVERIFY(analysis);
        QVERIFY(world_->reachableByTab(analysis));
        MainRoadWorld::click(analysis);
        QVERIFY(waitFor(*world_, "the mock's report", [this] { return world_->namedStarting(QStringLiteral("Your score ")) != nullptr; }));
        world_->markStep(QStringLiteral("mock report"));
        QCOMPARE(world_->namedStarting(QStringLiteral("Your score "))->accessibleName(), QStringLiteral("Your score 14 of 104"));
        world_->settleStill(800);
        declineTour(*world_);
        qInfo().noquote() << world_->routes().join(QLatin1String(" > ")) << "|" << world_->visibleNames().join(QLatin1String(" | "));
        world_->shot(QStringLiteral("78b_mock_report"));
    }

    // The mock's report: rank, accuracy and time taken as the book counts them (the time its
    // sections ran, not the per-answer seconds alone).
    void theMockReportAgreesWithTheBook() {
        const QJsonObject attempt = latestAttempt(*world_, kSectionedMockId);
        QVERIFY(attempt.value(QStringLiteral("seconds")).toInt() >= 3 * kSectionSeconds - 6);
        const QString differs = figuresDiffer(*world_, attempt, true);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
    }

    // Back on the mock's page, its leaderboard preview places the attempt: the student's best is
    // the report's score.
    void findsTheAttemptOnTheMocksLeaderboard() {
        QVERIFY(world_->backTo(QStringLiteral("allselecttestlist")));
        QVERIFY(waitFor(*world_, "the leaderboard preview", [this] {
            return world_->named(QStringLiteral("WHERE YOU STAND: Leaderboard preview")) != nullptr;
        }));
        QWidget* preview = world_->named(QStringLiteral("WHERE YOU STAND: Leaderboard preview"));
        QVERIFY(world_->reachableByTab(preview));
        MainRoadWorld::click(preview);
        QVERIFY(waitFor(*world_, "the student's place", [this] { return world_->namedStarting(QStringLiteral("Your best: 14/104")) != nullptr; }));
        world_->settleStill(600);
        qInfo().noquote() << world_->visibleNames().join(QLatin1String(" | "));
        world_->shot(QStringLiteral("78c_mock_leaderboard"));
        QVERIFY(world_->backTo(QStringLiteral("dashboard")));
    }

    // The Grand Mock of the same series is sat as the real, timed attempt it is: the timed exam
    // with its countdown, Mark and Guess, and the palette's legend. The student answers the first
    // question and leaves the mock: the next start of the program offers it. (The mock lasts a
    // minute for the walk, so that its clock can run out in the next phase.)
    void leavesTheGrandMockRunning() {
        QVERIFY(world_->sandboxPost(QStringLiteral("/__sandbox/tests/duration"),
                                    QStringLiteral(R"({"exam": "%1", "seconds": %2})").arg(kGrandMockId).arg(kGrandMockSeconds).toUtf8()));
        QVERIFY(openSeriesMock(*world_, QStringLiteral("Grand Mock 1")));
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Attempt Exam")), kStepMs);
        MainRoadWorld::click(world_->named(QStringLiteral("Attempt Exam")));
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("instructionScreen"), kStepMs);
        QVERIFY(waitFor(*world_, "the start", [this] { return world_->named(QStringLiteral("Start Exam")) != nullptr; }));
        world_->settleStill(600);
        for (const QString& name : world_->visibleNames())
            if (name.endsWith(QLatin1String(", not confirmed"))) MainRoadWorld::click(world_->named(name));
        QWidget* start = world_->named(QStringLiteral("Start Exam"));
        QVERIFY(world_->reachableByTab(start));
        MainRoadWorld::click(start);
        QVERIFY(waitFor(*world_, "the grand mock's timed exam", [this] {
            return world_->top() == QLatin1String("examScreen") && timeLeft(*world_) > 0;
        }));
        QVERIFY(waitFor(*world_, "its options", [this] { return world_->namedStarting(QStringLiteral("Option B")) != nullptr; }));
        world_->settleStill(600);
        declineTour(*world_);
        QVERIFY(world_->named(QStringLiteral("Mark for review")) && world_->named(QStringLiteral("Guess")));
        QVERIFY(world_->namedStarting(QStringLiteral("Answered, Marked, Answered + Marked, Guess, Skipped, Not visited")) != nullptr);
        QVERIFY(world_->top() != QLatin1String("practicemastertestExams"));
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Option B")));
        QVERIFY(waitFor(*world_, "the answer", [this] { return world_->namedStarting(QStringLiteral("Question 1, answered")) != nullptr; }));
        qInfo().noquote() << world_->routes().join(QLatin1String(" > ")) << "|" << world_->visibleNames().join(QLatin1String(" | "));
        world_->shot(QStringLiteral("79_grand_mock_running"));
        // Escape on the first question asks whether to leave; leaving keeps the attempt.
        QWidget* exam = world_->window()->findChild<QWidget*>(QStringLiteral("ExamScreen"));
        QVERIFY(exam);
        QTest::keyClick(exam, Qt::Key_Escape);
        const QString leave = QStringLiteral("Leave (timer keeps running)");
        QVERIFY(waitFor(*world_, "the leave question", [&] { return world_->named(leave) != nullptr; }));
        MainRoadWorld::click(world_->named(leave));
        // Left, the student is back where they came from: the mock's page.
        QVERIFY(waitFor(*world_, "the mock's page", [this] { return world_->top() == QLatin1String("allselecttestlist"); }));
        const QJsonObject attempt = latestAttempt(*world_, kGrandMockId);
        QVERIFY(!attempt.value(QStringLiteral("submitted")).toBool());
        QVERIFY(!attempt.value(QStringLiteral("practice")).toBool());
        QCOMPARE(attempt.value(QStringLiteral("attempted")).toInt(), 1);
        // One attempt of the mock is open on the server: the one that holds the answer.
        const QJsonArray open = world_->sandboxData(QStringLiteral("/__sandbox/attempts?exam=") + kGrandMockId).toArray();
        QCOMPARE(open.size(), 1);
        QCOMPARE(open.first().toObject().value(QStringLiteral("id")).toString(), attempt.value(QStringLiteral("id")).toString());
    }
};
REGISTER_TEST(MainRoadAfterRestart);

// The third start, with the sectioned mock running: the dashboard, and the way out.
class MainRoadSignOut : public QObject {
    Q_OBJECT
    std::unique_ptr<MainRoadWorld> world_;
    int sheetLeft_ = -1;  // the Grand Mock's time left as the resume sheet told it
    QElapsedTimer sinceStart_;  // since this start of the program, before which no sheet was drawn

private slots:
    void initTestCase() {
        if (qgetenv("MAIN_ROAD_PHASE") != "MainRoadSignOut") QSKIP("runs as the third phase of the walk only");
        world_ = std::make_unique<MainRoadWorld>(MainRoadWorld::Folders::inherited);
        sinceStart_.start();
        QVERIFY(world_->startProgram());
        world_->setFollowsSystemTheme(true);
    }
    void cleanupTestCase() { world_.reset(); }

    void opensOnTheDashboard() {
        QVERIFY(waitFor(*world_, "the dashboard", [this] { return world_->named(QStringLiteral("Menu")) != nullptr; }));
        world_->settleStill(800);
        world_->shot(QStringLiteral("80_third_start"));
        // The running mock is offered with the answer it holds.
        const auto offered = [this] { return world_->named(QStringLiteral("Mock exam in progress")) != nullptr; };
        QVERIFY(waitFor(*world_, "the running mock", offered));
        qInfo().noquote() << world_->visibleNames().join(QLatin1String(" | "));
        const QStringList sheet = textsOf(world_->window(), "ResumePromptSheet");
        QVERIFY2(sheet.contains(QStringLiteral("1 of 40 answered · 39 remaining")), qPrintable(sheet.join(QLatin1String(" | "))));
        QVERIFY(sheet.contains(QStringLiteral("Grand Mock 1: DM/DrNB super-speciality pattern")));
        // Its time left and its time spent are one reading of the clock: together, the mock's
        // duration.
        for (const QString& text : sheet)
            if (text.endsWith(QLatin1String(" remaining")) && secondsOfDuration(text.chopped(10)) >= 0) sheetLeft_ = secondsOfDuration(text.chopped(10));
        const int spent = elapsedOnTheResumeSheet(*world_);
        QVERIFY2(sheetLeft_ > 0 && spent > 0, qPrintable(sheet.join(QLatin1String(" | "))));
        QCOMPARE(sheetLeft_ + spent, kGrandMockSeconds);
    }

    // "Resume" goes straight on with the attempt, never onto the mock's page to be resumed a
    // second time: at its question, with its answer and its clock. The clock runs out and the
    // mock is submitted: its report opens, and the attempt is scored from the answer given, +4
    // right and −1 wrong.
    void resumesTheGrandMockAndSubmitsIt() {
        MainRoadWorld::click(world_->named(QStringLiteral("Resume")));
        // The same timed exam it was first sat in, at the question it was left on.
        QVERIFY(waitFor(*world_, "the timed exam", [this] {
            return world_->top() == QLatin1String("examScreen") && world_->namedStarting(QStringLiteral("Question 1, answered, current"));
        }));
        QVERIFY2(!world_->routes().contains(QStringLiteral("allselecttestlist")), qPrintable(world_->routes().join(QLatin1String(" > "))));
        QVERIFY(waitFor(*world_, "its answer", [this] {
            QWidget* option = world_->namedStarting(QStringLiteral("Option B"));
            return option && option->accessibleName().endsWith(QLatin1String(", chosen"));
        }));
        // Its clock goes on from where the sheet left it: it ran while the mock was left (the
        // sheet was drawn after the program started).
        const int left = timeLeft(*world_);
        const int passed = int(sinceStart_.elapsed() / 1000);
        QVERIFY2(left <= sheetLeft_ && left >= sheetLeft_ - passed - 2,
                 qPrintable(QStringLiteral("%1 s left, the sheet said %2 s within the last %3 s").arg(left).arg(sheetLeft_).arg(passed)));
        world_->settleStill(600);
        declineTour(*world_);
        world_->shot(QStringLiteral("82_grand_mock_resumed"));
        qInfo().noquote() << world_->visibleNames().join(QLatin1String(" | "));
        // Question 2, option A: a wrong answer; questions 3 to 8, option B: right, as question 1's
        // B is. (An attempt with less than a fifth of its questions answered has no analysis.)
        for (int n = 2; n <= 8; ++n) {
            QWidget* cell = world_->namedStarting(QStringLiteral("Question %1,").arg(n));
            QVERIFY(cell);
            MainRoadWorld::click(cell);
            QVERIFY(waitFor(*world_, "the question", [&] {
                for (const QString& name : world_->visibleNames())
                    if (name.startsWith(QStringLiteral("Question %1,").arg(n)) && name.endsWith(QLatin1String(", current"))) return true;
                return false;
            }));
            MainRoadWorld::click(world_->namedStarting(n == 2 ? QStringLiteral("Option A") : QStringLiteral("Option B")));
            QVERIFY(waitFor(*world_, "the answer", [&] { return world_->namedStarting(QStringLiteral("Question %1, answered").arg(n)) != nullptr; }));
        }
        QVERIFY(world_->waitFor("the clock to run out", [this] { return world_->named(QStringLiteral("Time's up \u2014 submit exam?")) != nullptr; },
                                (kGrandMockSeconds + 10) * 1000));
        world_->settleStill(600);
        QVERIFY(world_->tap(QStringLiteral("Submit exam")));
        // The attempt's one report, the one its page opens as "Analysis": its score first.
        QVERIFY(world_->waitFor("the mock's report", [this] { return world_->top() == QLatin1String("examReportScreen"); }, 30000));
        QVERIFY(waitFor(*world_, "its score", [this] { return world_->namedStarting(QStringLiteral("Your score ")) != nullptr; }));
        world_->settleStill(800);
        declineTour(*world_);
        world_->shot(QStringLiteral("83_grand_mock_report"));
        // The attempt is scored from the answers given: questions 1 and 3 to 8 right (+4 each),
        // question 2 wrong (−1); its time is the whole of its clock, which ran out.
        const QJsonObject attempt = latestAttempt(*world_, kGrandMockId);
        QVERIFY(attempt.value(QStringLiteral("submitted")).toBool());
        const QJsonObject answers = world_->sandboxData(QStringLiteral("/__sandbox/attempts?exam=") + kGrandMockId)
                                        .toArray().first().toObject().value(QStringLiteral("answers")).toObject();
        QCOMPARE(answers.value(QStringLiteral("q-card-011")).toObject().value(QStringLiteral("selected")).toString(), QStringLiteral("B"));
        QCOMPARE(answers.value(QStringLiteral("q-card-012")).toObject().value(QStringLiteral("selected")).toString(), QStringLiteral("A"));
        for (int i = 13; i <= 18; ++i)
            QCOMPARE(answers.value(QStringLiteral("q-card-0%1").arg(i)).toObject().value(QStringLiteral("selected")).toString(), QStringLiteral("B"));
        QCOMPARE(attempt.value(QStringLiteral("attempted")).toInt(), 8);
        QCOMPARE(attempt.value(QStringLiteral("correct")).toInt(), 7);
        QCOMPARE(attempt.value(QStringLiteral("incorrect")).toInt(), 1);
        QCOMPARE(int(attempt.value(QStringLiteral("marks")).toDouble()), 4 * 7 - 1 * 1);
        const int seconds = attempt.value(QStringLiteral("seconds")).toInt();
        QVERIFY2(seconds >= kGrandMockSeconds - 3 && seconds <= kGrandMockSeconds, qPrintable(QString::number(seconds)));
        QCOMPARE(world_->namedStarting(QStringLiteral("Your score "))->accessibleName(), QStringLiteral("Your score 27 of 160"));
        // The student closes the program on the report and starts it once more to sign out: the
        // submitted mock is no longer offered.
        world_->quitProgram();
        QVERIFY(world_->startProgram());
        QVERIFY(waitFor(*world_, "the dashboard", [this] { return world_->named(QStringLiteral("Menu")) != nullptr; }));
        world_->settle(1500);
        QVERIFY(!world_->named(QStringLiteral("Mock exam in progress")));
    }

    // The Grand Mock's page: its attempt's report gives the score, the time, the accuracy and
    // the rank the book has, and the mock's leaderboard places it at that rank in a field of the
    // size the book counts.
    void theGrandMocksReportAgreesWithTheLeaderboard() {
        const QJsonObject attempt = latestAttempt(*world_, kGrandMockId);
        QVERIFY(openSeriesMock(*world_, QStringLiteral("Grand Mock 1")));
        QVERIFY(waitFor(*world_, "the last attempt", [this] { return world_->named(QStringLiteral("Your last attempt")) != nullptr; }));
        world_->declineOffers();
        // The card may come unfolded once the attempts have loaded: a tap then would fold it.
        const auto analysis = [this] { return world_->named(QStringLiteral("Analysis")) != nullptr; };
        if (!QTest::qWaitFor(analysis, 2500)) MainRoadWorld::click(world_->named(QStringLiteral("Your last attempt")));
        QVERIFY(waitFor(*world_, "its analysis", analysis));
        MainRoadWorld::click(world_->named(QStringLiteral("Analysis")));
        QVERIFY(waitFor(*world_, "the mock's report", [this] { return world_->namedStarting(QStringLiteral("Your score ")) != nullptr; }));
        QCOMPARE(world_->namedStarting(QStringLiteral("Your score "))->accessibleName(), QStringLiteral("Your score 27 of 160"));
        world_->settleStill(800);
        world_->declineOffers();
        world_->shot(QStringLiteral("84_grand_mock_analysis"));
        const QString differs = figuresDiffer(*world_, attempt, true);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));

        QVERIFY(world_->backTo(QStringLiteral("allselecttestlist")));
        QVERIFY(waitFor(*world_, "the leaderboard preview", [this] {
            return world_->named(QStringLiteral("WHERE YOU STAND: Leaderboard preview")) != nullptr;
        }));
        // The preview stays unfolded once unfolded (the sectioned mock's was): a tap then would fold it.
        const QString place = QStringLiteral("Your best: 27/160 · Rank #%1").arg(attempt.value(QStringLiteral("rank")).toInt());
        const auto placed = [&] { return world_->namedStarting(place) != nullptr; };
        if (!QTest::qWaitFor(placed, 2500)) MainRoadWorld::click(world_->named(QStringLiteral("WHERE YOU STAND: Leaderboard preview")));
        QVERIFY(waitFor(*world_, "the student's place", placed));
        const QString field = QStringLiteral("%1 students  ·  Your best: 27/160  ·  #%2")
                                  .arg(attempt.value(QStringLiteral("candidates")).toInt())
                                  .arg(attempt.value(QStringLiteral("rank")).toInt());
        QStringList drawn;  // the preview's summary line is drawn, not named
        for (QWidget* w : world_->window()->findChildren<QWidget*>())
            if (qstrcmp(w->metaObject()->className(), "KitText") == 0 && w->isVisible()) drawn << static_cast<const KitText*>(w)->text();
        QVERIFY2(drawn.contains(field), qPrintable(field + QStringLiteral(" not in ") + drawn.join(QLatin1String(" | "))));
        world_->settleStill(600);
        world_->shot(QStringLiteral("85_grand_mock_leaderboard"));
        QVERIFY(world_->backTo(QStringLiteral("dashboard")));
    }

    // The way out: the drawer's profile, "Log out", this device; the sign-in page comes back
    // alone on the stack.
    void signsOut() {
        QWidget* menu = world_->named(QStringLiteral("Menu"));
        QVERIFY(menu);
        QVERIFY(world_->reachableByTab(menu));
        MainRoadWorld::click(menu);
        QTRY_VERIFY(world_->named(QStringLiteral("Dr. Asha Menon, open profile")));
        world_->shot(QStringLiteral("90_drawer"));
        // The open drawer keeps Tab to itself: the page behind it is out of reach. Its theme
        // switch is the student's own choice from now on, so the pictures stop pairing.
        QWidget* dark = world_->named(QStringLiteral("Dark theme"));
        QVERIFY(dark);
        QWidget* drawer = world_->window()->findChild<QWidget*>(QStringLiteral("AppDrawer"));
        QVERIFY(drawer);
        for (int i = 0; i < 80 && QApplication::focusWidget() != dark; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            QVERIFY2(focus && (drawer->isAncestorOf(focus) || focus->accessibleName() == QLatin1String("Close menu")),
                     qPrintable(QStringLiteral("Tab left the drawer for ") + (focus ? focus->accessibleName() : QString())));
        }
        QCOMPARE(QApplication::focusWidget(), dark);
        MainRoadWorld::click(dark);
        world_->setFollowsSystemTheme(false);
        world_->settleStill(900);
        world_->shot(QStringLiteral("90_drawer_chosen"));
        MainRoadWorld::click(world_->named(QStringLiteral("Dr. Asha Menon, open profile")));
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("profilev2"), kStepMs);
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Log out")), kStepMs);
        world_->settleStill(600);  // the page's slide in
        world_->shot(QStringLiteral("91_profile"));
        QWidget* logOut = world_->named(QStringLiteral("Log out"));
        QVERIFY(world_->reachableByTab(logOut));
        MainRoadWorld::click(logOut);
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Log out from this device")), kStepMs);
        world_->shot(QStringLiteral("92_log_out"));
        MainRoadWorld::click(world_->named(QStringLiteral("Log out from this device")));
        QTRY_COMPARE_WITH_TIMEOUT(world_->routes(), QStringList{QStringLiteral("login")}, kStepMs);
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Mobile number")), kStepMs);
        world_->settleStill(900);  // the splash's fade and the brand panel's slides
        world_->shot(QStringLiteral("93_signed_out"));
    }
};
REGISTER_TEST(MainRoadSignOut);

#include "main_road_test.moc"
