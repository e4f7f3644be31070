#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMap>
#include <QTest>
#include <algorithm>
#include <functional>

#include "app/widgets/kit_text.h"
#include "tests/main_road/main_road_world.h"
#include "tests/support/test_registry.h"

using main_road::MainRoadWorld;

namespace {
constexpr int kModuleStepMs = 15000;
// The demo student's phone, whose figures the sandbox's attempt book answers.
const QString kModuleStudentPhone = QStringLiteral("9876500001");

// The last visible control named `name` in the window: a sheet's button over the page's own of
// that name ("Submit", "Save & Exit").
QWidget* lastControlNamed(const MainRoadWorld& world, const QString& name) {
    QWidget* last = nullptr;
    for (QWidget* w : world.window()->findChildren<QWidget*>())
        if (w->isVisible() && w->accessibleName() == name) last = w;
    return last;
}

// The module's whole test in the walk (the sandbox's switch): three sections of about 20 s.
constexpr int kModuleMinutes = 1;
// The MCQ bank's test sat section-wise in the walk (the sandbox's switch): three sections of about
// 12 s, the sectioned mocks' length in the other walks, time enough for the one answer the first
// section takes on two busy cores; the rest of the clock is waited out.
constexpr int kTestSeconds = 36;
}  // namespace

// The section-wise roads in the real program against its sandbox (the entry
// main_road_custom_module, tests/main_road/CMakeLists.txt): a module made with one tap, its test
// sat section by section until the last section's clock ends it, submitted and scored on its
// report, then its skipped questions reattempted through the filter sheet; a practice of the module
// paused and picked up again from Continue learning; and an MCQ bank test sat section-wise until
// its last section's clock submits it and its report scores it.
class MainRoadCustomModule : public QObject {
    Q_OBJECT
    std::unique_ptr<MainRoadWorld> world_;
    QString moduleId_, moduleName_;
    // The questions the module's section-wise test left blank, by the attempt book.
    int skipped_ = -1;

    bool until(const char* what, const std::function<bool()>& reached, int ms = kModuleStepMs) {
        if (QTest::qWaitFor(reached, ms)) return true;
        qWarning().noquote() << "stuck waiting for" << what << "on" << world_->routes().join(QLatin1String(" > ")) << "|"
                             << world_->visibleNames().join(QLatin1String(" | "));
        return false;
    }
    bool on(const char* route) {
        return until(route, [&] { return world_->top() == QLatin1String(route); });
    }
    // A page's first-visit questions (a tour, what is new) are declined, each answer once.
    void declineOffers() {
        QStringList answers{QStringLiteral("Don't show again"), QStringLiteral("Not now"), QStringLiteral("Skip")};
        const auto offered = [&]() -> QString {
            for (const QString& answer : answers)
                if (world_->named(answer)) return answer;
            return {};
        };
        while (!answers.isEmpty() && QTest::qWaitFor([&] { return !offered().isEmpty(); }, 800)) {
            const QString answer = offered();
            MainRoadWorld::click(world_->named(answer));
            answers.removeOne(answer);
            world_->settleStill(400);
        }
    }
    // Clicks the last visible control named `name`: a dialog's button over the page's own of
    // that name ("Save & Exit").
    bool press(const QString& name) {
        if (!until(qPrintable(name), [&] { return world_->named(name) != nullptr; })) return false;
        MainRoadWorld::click(lastControlNamed(*world_, name));
        world_->settleStill(600);
        return true;
    }
    // A press that should open `route`. On a busy machine a first click can land while a notice
    // ("Welcome back") still covers the window and open nothing: it is given twice more, each
    // after a wait, and never once the route is open.
    bool pressTo(const QString& name, const char* route) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (world_->top() == QLatin1String(route)) return true;
            if (!press(name)) return on(route);
            if (QTest::qWaitFor([&] { return world_->top() == QLatin1String(route); }, kModuleStepMs / 3)) return true;
            declineOffers();
        }
        return on(route);
    }
    // The "Resume" of the home's paused card of the module whose pill is `pill` ("CUSTOM" for its
    // test): its practice's card carries the module's name too.
    QWidget* resumeOfCard(const QString& pill) const {
        for (QWidget* card : world_->window()->findChildren<QWidget*>(QStringLiteral("attemptResumeCard")))
            if (card->isVisible() && card->accessibleName() == QLatin1String("Daily Practice") && card->accessibleDescription() == pill)
                for (QWidget* w : card->findChildren<QWidget*>())
                    if (w->isVisible() && w->accessibleName() == QLatin1String("Resume Daily Practice")) return w;
        return nullptr;
    }
    // The visible option whose name starts `option` is the one chosen.
    bool chosen(const QString& option) const {
        QWidget* w = world_->namedStarting(option);
        return w && w->accessibleName().endsWith(QLatin1String(", chosen"));
    }
    // The attempts the module's page counts on its list ("2 attempts"); none while it shows no list.
    int attemptsListed() const {
        auto* pill = world_->window()->findChild<QWidget*>(QStringLiteral("attemptsCount"));
        if (!pill || !pill->isVisible()) return 0;
        for (QWidget* w : pill->findChildren<QWidget*>())
            if (qstrcmp(w->metaObject()->className(), "KitText") == 0)
                return static_cast<const KitText*>(w)->text().section(QLatin1Char(' '), 0, 0).toInt();
        return 0;
    }
    void look(const QString& shot) {
        world_->settleStill(600);
        declineOffers();
        qInfo().noquote() << world_->routes().join(QLatin1String(" > ")) << "|" << world_->visibleNames().join(QLatin1String(" | "));
        world_->shot(shot);
    }
    // A module made with one tap on the module home, lasting the walk's few minutes.
    void makeTheModule() {
        QVERIFY(press(QStringLiteral("Custom Module")) && on("custommodulehome"));
        declineOffers();
        QVERIFY(press(QStringLiteral("Create Daily Practice")) && on("bookmarkExamScreen"));
        declineOffers();
        QVERIFY(press(QStringLiteral("Back")) && on("custommodulehome"));
        QVERIFY(world_->sandboxPost(QStringLiteral("/__sandbox/custom-modules/duration"),
                                    QStringLiteral("{\"minutes\": %1}").arg(kModuleMinutes).toUtf8()));
        const QJsonArray modules = world_->sandboxData(QStringLiteral("/__sandbox/custom-modules")).toArray();
        QCOMPARE(modules.size(), 1);
        moduleId_ = modules.first().toObject().value(QStringLiteral("id")).toString();
        moduleName_ = modules.first().toObject().value(QStringLiteral("name")).toString();
        QVERIFY(world_->backTo(QStringLiteral("home")));
    }
    // The module's hub from the home (the module home lists the modules anew as it opens).
    bool openTheModule() {
        if (world_->top() != QLatin1String("home") && !world_->backTo(QStringLiteral("home"))) return false;
        if (!(press(QStringLiteral("Custom Module")) && on("custommodulehome"))) return false;
        if (!(press(QStringLiteral("Daily Practice")) && on("customModuleDetailScreen"))) return false;
        declineOffers();
        return true;
    }
    // The attempt book's figures of the attempt `id`: questions, attempted, skipped, marks, max_marks.
    QJsonObject figuresOf(const QString& id) const {
        for (const QJsonValue& a : world_->sandboxData(QStringLiteral("/__sandbox/figures?phone=") + kModuleStudentPhone).toObject().value(QStringLiteral("attempts")).toArray())
            if (a.toObject().value(QStringLiteral("id")).toString() == id) return a.toObject();
        return {};
    }
    // The only submitted timed attempt of the test `examId` in the sandbox's record.
    QJsonObject submittedAttemptOf(const QString& examId) const {
        QJsonObject attempt;
        for (const QJsonValue& a : world_->sandboxData(QStringLiteral("/__sandbox/attempts?exam=") + examId).toArray())
            if (!a.toObject().value(QStringLiteral("practice")).toBool() && a.toObject().value(QStringLiteral("submitted")).toBool()) attempt = a.toObject();
        return attempt;
    }
    // Every submitted timed attempt of the student's modules in the sandbox's record, by id.
    QMap<QString, QJsonObject> submittedModuleAttempts() const {
        QMap<QString, QJsonObject> out;
        for (const QJsonValue& m : world_->sandboxData(QStringLiteral("/__sandbox/custom-modules")).toArray())
            for (const QJsonValue& a : world_->sandboxData(QStringLiteral("/__sandbox/attempts?exam=") + m.toObject().value(QStringLiteral("id")).toString()).toArray())
                if (!a.toObject().value(QStringLiteral("practice")).toBool() && a.toObject().value(QStringLiteral("submitted")).toBool())
                    out.insert(a.toObject().value(QStringLiteral("id")).toString(), a.toObject());
        return out;
    }
    void signIn() {
        QVERIFY(world_->enterTheDemoCode(kModuleStepMs));
        MainRoadWorld::click(world_->named(QStringLiteral("Verify Code")));
        QTRY_COMPARE_WITH_TIMEOUT(world_->routes(), QStringList{QStringLiteral("home")}, kModuleStepMs);
        // The theme question comes after the home's first toasts have gone, which on two busy
        // cores can take longer than one step.
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Use Auto")), 2 * kModuleStepMs);
        MainRoadWorld::click(world_->named(QStringLiteral("Use Auto")));
        world_->setFollowsSystemTheme(true);
        world_->settle(3000);  // the welcome toast's time
        declineOffers();
    }

private slots:
    void initTestCase() {
        if (qgetenv("MAIN_ROAD_PHASE") != "MainRoadCustomModule") QSKIP("runs as the main road's custom-module entry only");
        world_ = std::make_unique<MainRoadWorld>();
        QVERIFY(world_->startSandbox());
        QVERIFY(world_->startProgram());
        world_->window()->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world_->window()->window()));
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("login"), kModuleStepMs);
        signIn();
        makeTheModule();
    }
    void cleanupTestCase() { world_.reset(); }

    // The module's practice, left with one answer, is picked up from Continue learning in the
    // practice player with that answer.
    void resumesAPausedPracticeOfTheModule() {
        QVERIFY(openTheModule());
        QVERIFY(press(QStringLiteral("Practice mode, show details")));
        QVERIFY(press(QStringLiteral("Start Practice")) && on("practicetestExams"));
        declineOffers();
        QVERIFY(until("the first question", [&] { return world_->namedStarting(QStringLiteral("Option B")) != nullptr; }));
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Option B")));
        QVERIFY(until("the answer counted", [&] { return world_->namedStarting(QStringLiteral("1 Answered")) != nullptr; }));
        QVERIFY(press(QStringLiteral("Save & Exit")));
        QVERIFY(press(QStringLiteral("Save & Exit")) && on("customModuleDetailScreen"));
        QVERIFY(world_->backTo(QStringLiteral("home")));
        declineOffers();
        QVERIFY(press(QStringLiteral("See all")) && on("continueWatchingScreen"));
        declineOffers();
        QVERIFY(press(QStringLiteral("MCQ Bank")));
        QVERIFY(until("the paused practice", [&] { return world_->named(QStringLiteral("Resume Daily Practice")) != nullptr; }));
        look(QStringLiteral("c10_module_practice_paused"));
        QVERIFY(press(QStringLiteral("Resume Daily Practice")) && on("practicetestExams"));
        QVERIFY(until("the answer kept", [&] { return world_->namedStarting(QStringLiteral("1 Answered")) != nullptr; }));
        look(QStringLiteral("c11_module_practice_resumed"));
        QVERIFY(press(QStringLiteral("Save & Exit")));
        QVERIFY(press(QStringLiteral("Save & Exit")) && on("continueWatchingScreen"));
    }
    // The MCQ bank's first cardiology test sat section-wise: its first question answered right,
    // then each section's clock runs out; the last one's end submits the test and its report
    // scores the one answer.
    void sitsAnMcqTestSectionWiseToItsClock() {
        QVERIFY(world_->sandboxPost(QStringLiteral("/__sandbox/tests/duration"),
                                    QStringLiteral("{\"exam\": \"exam-card-t1\", \"seconds\": %1}").arg(kTestSeconds).toUtf8()));
        QVERIFY(world_->backTo(QStringLiteral("home")));
        QVERIFY(pressTo(QStringLiteral("MCQ Bank"), "testcategory"));
        declineOffers();
        QVERIFY(press(QStringLiteral("Cardiology")));
        QVERIFY(until("the chapter", [&] { return world_->namedStarting(QStringLiteral("Ischaemic heart disease")) != nullptr; }));
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Ischaemic heart disease")));
        QVERIFY(on("mcqbankchapter"));
        declineOffers();
        QVERIFY(press(QStringLiteral("Acute coronary syndromes")));
        QVERIFY(until("the test", [&] { return world_->namedStarting(QStringLiteral("Cardiology Test 1")) != nullptr; }));
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Cardiology Test 1")));
        QVERIFY(on("ShowTestScreen"));
        declineOffers();
        QVERIFY(press(QStringLiteral("Test")) && on("testInstructionScreen"));
        QVERIFY(press(QStringLiteral("Section-wise, not selected")));
        QVERIFY(press(QStringLiteral("I have read the instructions.")));
        look(QStringLiteral("c30_test_section_wise_instructions"));
        QVERIFY(press(QStringLiteral("Start Exam")) && on("sectionedAttempt"));
        QVERIFY(until("the first question", [&] { return world_->namedStarting(QStringLiteral("Option B")) != nullptr; }));
        declineOffers();
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Option B")));
        QVERIFY(until("the answer counted", [&] { return world_->namedStarting(QStringLiteral("1 Answered")) != nullptr; }));
        look(QStringLiteral("c31_test_section_attempt"));
        // Every section ends on its clock; the last one's end submits the test.
        QVERIFY(until("the report", [&] { return world_->top() == QLatin1String("examReportScreen"); }, kTestSeconds * 1000 + 40'000));
        QVERIFY(until("the score", [&] { return world_->namedStarting(QStringLiteral("Your score ")) != nullptr; }));
        look(QStringLiteral("c32_test_section_report"));
        QCOMPARE(world_->namedStarting(QStringLiteral("Your score "))->accessibleName(), QStringLiteral("Your score 4 of 40"));
        const QJsonArray attempts = world_->sandboxData(QStringLiteral("/__sandbox/attempts?exam=exam-card-t1")).toArray();
        QCOMPARE(attempts.size(), 1);
        QVERIFY(attempts.first().toObject().value(QStringLiteral("submitted")).toBool());
        const QJsonObject answers = attempts.first().toObject().value(QStringLiteral("answers")).toObject();
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers.value(QStringLiteral("q-card-001")).toObject().value(QStringLiteral("selected")).toString(), QStringLiteral("B"));
    }
    // The module's test sat section-wise: one answer, then each section's clock runs out; the
    // last one's end submits the attempt and its report shows the score.
    void sitsASectionWiseTestToItsClock() {
        QVERIFY(openTheModule());
        QVERIFY(press(QStringLiteral("Test, Timed • Score after submit")) && on("customModuleInstructionScreen"));
        declineOffers();
        QVERIFY(press(QStringLiteral("Section-wise")));
        QVERIFY(press(QStringLiteral("I have read the instructions.")));
        look(QStringLiteral("c20_module_test_instructions"));
        QVERIFY(press(QStringLiteral("Attempt Exam")) && on("customModuleSectionedAttempt"));
        QVERIFY(until("the first question", [&] { return world_->namedStarting(QStringLiteral("Option B")) != nullptr; }));
        declineOffers();
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Option B")));
        QVERIFY(until("the answer counted", [&] { return world_->namedStarting(QStringLiteral("1 Answered")) != nullptr; }));
        look(QStringLiteral("c21_module_section_attempt"));
        // Every section ends on its clock; the last one's end submits the attempt.
        QVERIFY(until("the report", [&] { return world_->top() == QLatin1String("customtestreportscreen"); }, kModuleMinutes * 60'000 + 40'000));
        QVERIFY(until("the marks", [&] { return world_->namedStarting(QStringLiteral("My Marks")) != nullptr; }));
        look(QStringLiteral("c22_module_section_report"));
        const QJsonObject attempt = submittedAttemptOf(moduleId_);
        QVERIFY(attempt.value(QStringLiteral("submitted")).toBool());
        QCOMPARE(attempt.value(QStringLiteral("answers")).toObject().size(), 1);
        // The report's marks are the attempt book's ("My Marks  a/b", marks below zero as 0).
        const QJsonObject figures = figuresOf(attempt.value(QStringLiteral("id")).toString());
        QCOMPARE(figures.value(QStringLiteral("attempted")).toInt(), 1);
        const QStringList shown = world_->namedStarting(QStringLiteral("My Marks"))->accessibleName().mid(8).trimmed().split(QLatin1Char('/'));
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].toDouble(), std::max(0.0, figures.value(QStringLiteral("marks")).toDouble()));
        QCOMPARE(shown[1].toDouble(), figures.value(QStringLiteral("max_marks")).toDouble());
        skipped_ = figures.value(QStringLiteral("skipped")).toInt();
        QVERIFY(skipped_ > 0);
    }
    // From the section-wise test's report, Back returns to the module's hub it was started from;
    // "Reattempt with a filter" offers the questions that test left blank, which become a module
    // of their own on the launcher; sat as a timed test and submitted, the student is back on the
    // hub, and the new module's attempt analysis scores it as the attempt book does.
    void reattemptsWhatTheTestSkipped() {
        QVERIFY(skipped_ > 0);
        QVERIFY(on("customtestreportscreen"));
        QVERIFY(press(QStringLiteral("Back")) && on("customModuleDetailScreen"));
        QCOMPARE(world_->routes(), (QStringList{QStringLiteral("home"), QStringLiteral("custommodulehome"), QStringLiteral("customModuleDetailScreen")}));
        declineOffers();
        QVERIFY(press(QStringLiteral("Reattempt with a filter")));
        const QString skippedRow = QStringLiteral("Skipped, %1 questions").arg(skipped_);
        QVERIFY(until("the sheet's rows", [&] { return world_->named(skippedRow) != nullptr; }));
        look(QStringLiteral("c23_module_reattempt_sheet"));
        QVERIFY(press(skippedRow) && on("bookmarkExamScreen"));
        // The sandbox made the reattempt a module of the skipped questions.
        const QString reattemptName = moduleName_ + QStringLiteral(" \u00B7 Reattempt (skipped)");
        QString reattemptId;
        for (const QJsonValue& m : world_->sandboxData(QStringLiteral("/__sandbox/custom-modules")).toArray())
            if (m.toObject().value(QStringLiteral("name")).toString() == reattemptName) reattemptId = m.toObject().value(QStringLiteral("id")).toString();
        QVERIFY2(!reattemptId.isEmpty(), qPrintable(reattemptName));
        QVERIFY(until("the launcher's title", [&] { return world_->named(reattemptName) != nullptr; }));
        declineOffers();
        look(QStringLiteral("c24_reattempt_launcher"));
        QVERIFY(press(QStringLiteral("Attempt Now")) && on("bookmarkInstructionScreen"));
        declineOffers();
        QVERIFY(press(QStringLiteral("I have read the instructions.")));
        QVERIFY(press(QStringLiteral("Start Exam")) && on("examScreen"));
        QVERIFY(until("the first question", [&] { return world_->namedStarting(QStringLiteral("Option B")) != nullptr; }));
        declineOffers();
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Option B")));
        QVERIFY(until("the answer kept", [&] { return world_->namedStarting(QStringLiteral("Question 1, answered")) != nullptr; }));
        // The paper is the questions the section-wise test left blank, no more.
        QVERIFY(world_->namedStarting(QStringLiteral("Question %1,").arg(skipped_)));
        QVERIFY(!world_->namedStarting(QStringLiteral("Question %1,").arg(skipped_ + 1)));
        look(QStringLiteral("c25_reattempt_exam"));
        // Submit sits where Next was, on the last question.
        if (skipped_ > 1) {
            const QString last = QStringLiteral("Question %1,").arg(skipped_);
            QVERIFY(until("the palette's last question", [&] { return world_->namedStarting(last) != nullptr; }));
            MainRoadWorld::click(world_->namedStarting(last));
        }
        QVERIFY(until("Submit", [&] { return world_->named(QStringLiteral("Submit")) != nullptr; }));
        QWidget* submit = world_->named(QStringLiteral("Submit"));
        MainRoadWorld::click(submit);
        QVERIFY(until("the confirmation", [&] { return world_->named(QStringLiteral("Submit exam")) || world_->named(QStringLiteral("Submit")) != submit; }));
        QVERIFY(press(world_->named(QStringLiteral("Submit exam")) ? QStringLiteral("Submit exam") : QStringLiteral("Submit")));
        // Submitted, the attempt's analysis shows its score over the reattempt's launcher, which
        // lists the attempt; back from them, the module's hub the reattempt was chosen on.
        QVERIFY(until("the report", [&] {
            return world_->routes() == QStringList{QStringLiteral("home"), QStringLiteral("custommodulehome"), QStringLiteral("customModuleDetailScreen"),
                                                   QStringLiteral("bookmarkExamScreen"), QStringLiteral("bookAnalysisScreen")};
        }));
        world_->settleStill(600);
        look(QStringLiteral("c25b_reattempt_report"));
        // The report leads with the score.
        QVERIFY(world_->named(QStringLiteral("My Marks")));
        QVERIFY(world_->backTo(QStringLiteral("customModuleDetailScreen")));
        // The server kept the one answer chosen (the questions only visited carry none).
        const QJsonObject attempt = submittedAttemptOf(reattemptId);
        QStringList chosen;
        const QJsonObject answers = attempt.value(QStringLiteral("answers")).toObject();
        for (auto a = answers.begin(); a != answers.end(); ++a)
            if (!a.value().toObject().value(QStringLiteral("selected")).toString().isEmpty()) chosen << a.value().toObject().value(QStringLiteral("selected")).toString();
        QCOMPARE(chosen, QStringList{QStringLiteral("B")});
        const QJsonObject figures = figuresOf(attempt.value(QStringLiteral("id")).toString());
        QCOMPARE(figures.value(QStringLiteral("questions")).toInt(), skipped_);
        QCOMPARE(figures.value(QStringLiteral("attempted")).toInt(), 1);
        QVERIFY(world_->backTo(QStringLiteral("custommodulehome")));
        look(QStringLiteral("c26_module_home_after_reattempt"));
        QVERIFY(until("the reattempt's module", [&] { return world_->namedStarting(reattemptName) != nullptr; }));
        MainRoadWorld::click(world_->namedStarting(reattemptName));
        QVERIFY(on("customModuleDetailScreen"));
        look(QStringLiteral("c27_reattempt_hub"));
        QVERIFY(press(QStringLiteral("Test attempts, show")));
        look(QStringLiteral("c28_reattempt_attempts"));
        // The attempt's analysis: its figures are the attempt book's.
        QVERIFY(press(QStringLiteral("Analysis")) && on("customModuleAnalyticsScreen"));
        QVERIFY(until("the session history", [&] { return world_->named(QStringLiteral("Attempts: 1")) != nullptr; }));
        look(QStringLiteral("c29_reattempt_analysis"));
        const int accuracy = qRound(figures.value(QStringLiteral("accuracy")).toString().toDouble());
        QVERIFY(world_->named(QStringLiteral("Best: %1%").arg(accuracy)));
        QVERIFY(world_->named(QStringLiteral("Average: %1%").arg(accuracy)));
        QVERIFY(world_->backTo(QStringLiteral("customModuleDetailScreen")));
        QVERIFY(world_->backTo(QStringLiteral("home")));
    }
    // A module made on the module home and its test sat in the timed exam from the module's own
    // page, left on its first question: the question says the time is kept (not that a clock
    // runs on), leaving lands back on the module's page, and the home's paused card names the
    // test as a custom test with its time left, not as a practice.
    void leavesTheModulesTestAsAPause() {
        QVERIFY(world_->top() == QLatin1String("home") || world_->backTo(QStringLiteral("home")));
        QVERIFY(press(QStringLiteral("Custom Module")) && on("custommodulehome"));
        declineOffers();
        QVERIFY(press(QStringLiteral("Create Daily Practice")) && on("bookmarkExamScreen"));
        declineOffers();
        QVERIFY(press(QStringLiteral("Attempt Now")) && on("bookmarkInstructionScreen"));
        declineOffers();
        QVERIFY(press(QStringLiteral("I have read the instructions.")));
        QVERIFY(press(QStringLiteral("Start Exam")) && on("examScreen"));
        QVERIFY(until("the first question", [&] { return world_->namedStarting(QStringLiteral("Option B")) != nullptr; }));
        declineOffers();
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Option B")));
        QVERIFY(until("the answer counted", [&] { return world_->namedStarting(QStringLiteral("Question 1, answered")) != nullptr; }));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : world_->window(), Qt::Key_Escape);
        QVERIFY(until("the leave question", [&] { return world_->named(QStringLiteral("Leave Exam")) != nullptr; }));
        look(QStringLiteral("c40_module_test_leave"));
        QVERIFY(!world_->namedStarting(QStringLiteral("Leave (timer keeps running)")));
        QVERIFY(press(QStringLiteral("Leave Exam")) && on("bookmarkExamScreen"));
        QVERIFY(press(QStringLiteral("Back")) && on("custommodulehome"));
        QVERIFY(world_->backTo(QStringLiteral("home")));
        declineOffers();
        // The cards of the module's paused sessions by their pills: the test's is a custom
        // test's, and none is taken for a practice of the MCQ bank.
        const auto pills = [&]() {
            QStringList out;
            for (QWidget* w : world_->window()->findChildren<QWidget*>(QStringLiteral("attemptResumeCard")))
                if (w->isVisible() && w->accessibleName() == QLatin1String("Daily Practice")) out << w->accessibleDescription();
            return out;
        };
        QVERIFY(until("the paused test's card", [&] { return !pills().isEmpty(); }));
        QVERIFY2(pills().contains(QStringLiteral("CUSTOM")) && !pills().contains(QStringLiteral("PRACTICE")), qPrintable(pills().join(',')));
        look(QStringLiteral("c41_module_test_paused_card"));
    }
    // The module's test left paused above, taken up from the home's card and handed in: the
    // student sees that attempt's report, the one the module's launcher opens for it, and Back
    // from it lands on the module's launcher, never on the page the test was resumed from.
    void handsInTheModulesTestResumedFromTheHome() {
        QVERIFY(world_->top() == QLatin1String("home") || world_->backTo(QStringLiteral("home")));
        QVERIFY(until("the paused test's card", [&] { return resumeOfCard(QStringLiteral("CUSTOM")) != nullptr; }));
        MainRoadWorld::click(resumeOfCard(QStringLiteral("CUSTOM")));
        QVERIFY(on("examScreen"));
        declineOffers();
        QVERIFY(until("the kept answer", [&] { return world_->namedStarting(QStringLiteral("Question 1, answered")) != nullptr; }));
        // Submit sits where Next was, on the last question.
        QVERIFY(until("the palette's last question", [&] { return world_->namedStarting(QStringLiteral("Question 10,")) != nullptr; }));
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Question 10,")));
        QVERIFY(until("Submit", [&] { return world_->named(QStringLiteral("Submit")) != nullptr; }));
        QWidget* submit = world_->named(QStringLiteral("Submit"));
        MainRoadWorld::click(submit);
        QVERIFY(until("the confirmation", [&] { return world_->named(QStringLiteral("Submit exam")) || world_->named(QStringLiteral("Submit")) != submit; }));
        QVERIFY(press(world_->named(QStringLiteral("Submit exam")) ? QStringLiteral("Submit exam") : QStringLiteral("Submit")));
        QVERIFY(until("the report over the launcher", [&] {
            return world_->routes() == QStringList{QStringLiteral("home"), QStringLiteral("bookmarkExamScreen"), QStringLiteral("bookAnalysisScreen")};
        }));
        world_->settleStill(600);
        look(QStringLiteral("c42_resumed_module_test_report"));
        QVERIFY(world_->named(QStringLiteral("My Marks")));
        QVERIFY(press(QStringLiteral("Back")) && on("bookmarkExamScreen"));
        QVERIFY(until("the launcher's title", [&] { return world_->named(QStringLiteral("Daily Practice")) != nullptr; }));
    }
    // The program quit while an attempt is open, and started again on the same home: the start-up
    // sheet offers that attempt, and its Resume opens it where it stood, its answer kept. A
    // practice (the module's, left paused above) and a custom module's test in the timed exam.
    void quittingInsideAnAttemptOffersItAtTheNextStart_data() {
        QTest::addColumn<bool>("practice");
        QTest::newRow("the module's practice") << true;
        QTest::newRow("the module's test") << false;
    }
    void quittingInsideAnAttemptOffersItAtTheNextStart() {
        QFETCH(bool, practice);
        // The start page: "home" as signed in, "dashboard" after a restart.
        QVERIFY(world_->routes().size() == 1 || world_->backTo(world_->routes().value(0)));
        declineOffers();
        const char* route = practice ? "practicetestExams" : "examScreen";
        const QString kept = practice ? QStringLiteral("1 Answered") : QStringLiteral("Question 1, answered");
        if (practice) {
            // The module's test was handed in above: its practice is the module's one paused card.
            QVERIFY(until("the paused practice's card", [&] { return world_->named(QStringLiteral("Resume Daily Practice")) != nullptr; }));
            QVERIFY(press(QStringLiteral("Resume Daily Practice")) && on(route));
        } else {
            QVERIFY(press(QStringLiteral("Custom Module")) && on("custommodulehome"));
            declineOffers();
            QVERIFY(press(QStringLiteral("Create Daily Practice")) && on("bookmarkExamScreen"));
            declineOffers();
            QVERIFY(press(QStringLiteral("Attempt Now")) && on("bookmarkInstructionScreen"));
            declineOffers();
            QVERIFY(press(QStringLiteral("I have read the instructions.")));
            QVERIFY(press(QStringLiteral("Start Exam")) && on(route));
            QVERIFY(until("the first question", [&] { return world_->namedStarting(QStringLiteral("Option B")) != nullptr; }));
            declineOffers();
            MainRoadWorld::click(world_->namedStarting(QStringLiteral("Option B")));
        }
        QVERIFY(until("the answer kept", [&] { return world_->namedStarting(kept) != nullptr; }));
        world_->settle(1500);
        world_->quitProgram();
        QVERIFY(world_->startProgram());
        QVERIFY(until("the start-up offer", [&] { return world_->named(QStringLiteral("Resume session")) && world_->named(QStringLiteral("Resume")); }, 30000));
        look(practice ? QStringLiteral("c50_offer_after_quit_practice") : QStringLiteral("c51_offer_after_quit_test"));
        // The home's first-run questions of the new start come a moment later, over the sheet:
        // once they are answered the offer is still there.
        world_->settle(5000);
        declineOffers();
        QVERIFY(until("the offer still shown", [&] { return world_->named(QStringLiteral("Resume session")) != nullptr; }));
        QVERIFY(pressTo(QStringLiteral("Resume"), route));
        QVERIFY(until("the answer kept", [&] { return world_->namedStarting(kept) != nullptr; }));
        if (practice) {
            QVERIFY(press(QStringLiteral("Save & Exit")));
            QVERIFY(press(QStringLiteral("Save & Exit")));
        } else {
            // Handed in, so nothing of this walk is left open.
            QVERIFY(until("the palette's last question", [&] { return world_->namedStarting(QStringLiteral("Question 10,")) != nullptr; }));
            MainRoadWorld::click(world_->namedStarting(QStringLiteral("Question 10,")));
            QVERIFY(until("Submit", [&] { return world_->named(QStringLiteral("Submit")) != nullptr; }));
            QWidget* submit = world_->named(QStringLiteral("Submit"));
            MainRoadWorld::click(submit);
            QVERIFY(until("the confirmation", [&] { return world_->named(QStringLiteral("Submit exam")) || world_->named(QStringLiteral("Submit")) != submit; }));
            QVERIFY(press(world_->named(QStringLiteral("Submit exam")) ? QStringLiteral("Submit exam") : QStringLiteral("Submit")));
            QVERIFY(until("the report", [&] { 
                const QString top = world_->top();
                return top == QLatin1String("bookAnalysisScreen") || (top != QLatin1String("examScreen") && top.contains(QLatin1String("report"), Qt::CaseInsensitive));
            }));
        }
        QVERIFY(world_->backTo(world_->routes().value(0)));
    }
    // The module's test begun from its page sits in the classic timed screen: one answer, left by
    // the back arrow's "Yes", the program quit and started again. The start-up sheet's Resume
    // takes it up there, its answer kept; answered on and handed in, the student sees the
    // module's report with the attempt book's figures, Back returns to the page the sheet was
    // shown over, and the module's page lists the one attempt more.
    void handsInTheModulesClassicTestResumedAtTheNextStart() {
        QVERIFY(world_->routes().size() == 1 || world_->backTo(world_->routes().value(0)));
        declineOffers();
        QVERIFY(press(QStringLiteral("Custom Module")) && on("custommodulehome"));
        declineOffers();
        QVERIFY(press(QStringLiteral("Daily Practice")) && on("customModuleDetailScreen"));
        declineOffers();
        const int listedBefore = attemptsListed();
        const QMap<QString, QJsonObject> before = submittedModuleAttempts();
        QVERIFY(press(QStringLiteral("Test, Timed \u2022 Score after submit")) && on("customModuleInstructionScreen"));
        declineOffers();
        QVERIFY(press(QStringLiteral("I have read the instructions.")));
        QVERIFY(press(QStringLiteral("Attempt Exam")) && on("testExams"));
        QVERIFY(until("the first question", [&] { return world_->namedStarting(QStringLiteral("Option B")) != nullptr; }));
        declineOffers();
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Option B")));
        QVERIFY(until("the answer chosen", [&] { return chosen(QStringLiteral("Option B")); }));
        world_->settle(1500);
        QVERIFY(press(QStringLiteral("Exit test")));
        QVERIFY(until("the exit question", [&] { return world_->named(QStringLiteral("Yes")) != nullptr; }));
        look(QStringLiteral("c52_classic_module_test_exit"));
        QVERIFY(press(QStringLiteral("Yes")) && on("customModuleDetailScreen"));

        world_->quitProgram();
        QVERIFY(world_->startProgram());
        QVERIFY(until("the start-up offer", [&] { return world_->named(QStringLiteral("Resume session")) && world_->named(QStringLiteral("Resume")); }, 30000));
        world_->settle(5000);
        declineOffers();
        QVERIFY(until("the offer still shown", [&] { return world_->named(QStringLiteral("Resume session")) != nullptr; }));
        const QString start = world_->routes().value(0);
        QVERIFY(pressTo(QStringLiteral("Resume"), "testExams"));
        declineOffers();
        QVERIFY(until("the kept answer", [&] { return chosen(QStringLiteral("Option B")); }));
        look(QStringLiteral("c53_classic_module_test_resumed"));
        QVERIFY(press(QStringLiteral("Next question")));
        QVERIFY(until("the second question", [&] { return world_->namedStarting(QStringLiteral("Option A")) && !chosen(QStringLiteral("Option B")); }));
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Option A")));
        QVERIFY(until("the second answer chosen", [&] { return chosen(QStringLiteral("Option A")); }));
        world_->settle(1000);
        QVERIFY(press(QStringLiteral("Submit test")));
        QVERIFY(until("the submission sheet", [&] { return world_->named(QStringLiteral("Submit")) != nullptr; }));
        QVERIFY(press(QStringLiteral("Submit")));
        QVERIFY(until("the module's report", [&] { return world_->top() == QLatin1String("testreportscreen"); }));
        QVERIFY(until("the marks", [&] { return world_->namedStarting(QStringLiteral("My Marks: ")) != nullptr; }));
        look(QStringLiteral("c54_classic_module_test_report"));
        // The figures are the attempt book's for the one attempt handed in, both answers in it.
        QMap<QString, QJsonObject> handedIn = submittedModuleAttempts();
        for (const QString& id : before.keys()) handedIn.remove(id);
        QCOMPARE(handedIn.size(), 1);
        const QJsonObject attempt = handedIn.first();
        QCOMPARE(attempt.value(QStringLiteral("answers")).toObject().size(), 2);
        const QJsonObject figures = figuresOf(attempt.value(QStringLiteral("id")).toString());
        QCOMPARE(figures.value(QStringLiteral("attempted")).toInt(), 2);
        const QStringList shown = world_->namedStarting(QStringLiteral("My Marks: "))->accessibleName().mid(10).split(QLatin1Char('/'));
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].toDouble(), std::max(0.0, figures.value(QStringLiteral("marks")).toDouble()));
        QCOMPARE(shown[1].toDouble(), figures.value(QStringLiteral("max_marks")).toDouble());
        // The report's back arrow: the page the sheet was shown over, not the report categories
        // (which list no module's test).
        QVERIFY(press(QStringLiteral("Report categories")));
        QTRY_COMPARE_WITH_TIMEOUT(world_->routes(), QStringList{start}, kModuleStepMs);
        declineOffers();
        QVERIFY(press(QStringLiteral("Custom Module")) && on("custommodulehome"));
        declineOffers();
        QVERIFY(press(QStringLiteral("Daily Practice")) && on("customModuleDetailScreen"));
        QVERIFY(until("the attempt listed", [&] { return attemptsListed() == listedBefore + 1; }));
        look(QStringLiteral("c55_classic_module_test_listed"));
        QVERIFY(world_->backTo(start));
    }
    // The module's test in the timed exam taken up twice before it is handed in: left by the
    // back arrow, the program quit, resumed by the start-up sheet, paused, resumed from the
    // home's paused card. Its hand-in still shows the module's report with the attempt's
    // figures, and Back lands on the module's launcher.
    void handsInTheModulesTestResumedTwice() {
        QVERIFY(world_->routes().size() == 1 || world_->backTo(world_->routes().value(0)));
        declineOffers();
        QVERIFY(press(QStringLiteral("Custom Module")) && on("custommodulehome"));
        declineOffers();
        QVERIFY(press(QStringLiteral("Create Daily Practice")) && on("bookmarkExamScreen"));
        declineOffers();
        QVERIFY(press(QStringLiteral("Attempt Now")) && on("bookmarkInstructionScreen"));
        declineOffers();
        QVERIFY(press(QStringLiteral("I have read the instructions.")));
        QVERIFY(press(QStringLiteral("Start Exam")) && on("examScreen"));
        QVERIFY(until("the first question", [&] { return world_->namedStarting(QStringLiteral("Option B")) != nullptr; }));
        declineOffers();
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Option B")));
        QVERIFY(until("the answer counted", [&] { return world_->namedStarting(QStringLiteral("Question 1, answered")) != nullptr; }));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : world_->window(), Qt::Key_Escape);
        QVERIFY(press(QStringLiteral("Leave Exam")) && on("bookmarkExamScreen"));
        world_->settle(1500);

        world_->quitProgram();
        QVERIFY(world_->startProgram());
        QVERIFY(until("the start-up offer", [&] { return world_->named(QStringLiteral("Resume session")) && world_->named(QStringLiteral("Resume")); }, 30000));
        world_->settle(5000);
        declineOffers();
        QVERIFY(until("the offer still shown", [&] { return world_->named(QStringLiteral("Resume session")) != nullptr; }));
        QVERIFY(pressTo(QStringLiteral("Resume"), "examScreen"));
        declineOffers();
        QVERIFY(until("the kept answer", [&] { return world_->namedStarting(QStringLiteral("Question 1, answered")) != nullptr; }));
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Question 2,")));
        QVERIFY(until("the second question", [&] { return world_->namedStarting(QStringLiteral("Option A")) != nullptr; }));
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Option A")));
        QVERIFY(until("the second answer counted", [&] { return world_->namedStarting(QStringLiteral("Question 2, answered")) != nullptr; }));
        QVERIFY(press(QStringLiteral("Pause & Exit")));
        QVERIFY(press(QStringLiteral("Save & Exit")));
        const QString start = world_->routes().value(0);
        QVERIFY(until("back on the start page", [&] { return world_->routes() == QStringList{start}; }));
        declineOffers();

        QVERIFY(until("the paused test's card", [&] { return resumeOfCard(QStringLiteral("CUSTOM")) != nullptr; }));
        MainRoadWorld::click(resumeOfCard(QStringLiteral("CUSTOM")));
        QVERIFY(on("examScreen"));
        declineOffers();
        QVERIFY(until("both answers kept", [&] { return world_->namedStarting(QStringLiteral("Question 2, answered")) != nullptr; }));
        QVERIFY(press(QStringLiteral("Review")));
        QVERIFY(until("the submission sheet", [&] { return world_->namedStarting(QStringLiteral("Not Visited ")) != nullptr; }));
        QVERIFY(press(QStringLiteral("Submit")));
        QVERIFY(until("the report over the launcher", [&] {
            return world_->routes() == QStringList{start, QStringLiteral("bookmarkExamScreen"), QStringLiteral("bookAnalysisScreen")};
        }));
        QVERIFY(until("the report's figures", [&] { return world_->named(QStringLiteral("My Marks")) != nullptr; }));
        look(QStringLiteral("c56_module_test_resumed_twice_report"));
        QVERIFY(press(QStringLiteral("Back")) && on("bookmarkExamScreen"));
        QVERIFY(until("the launcher's title", [&] { return world_->named(QStringLiteral("Daily Practice")) != nullptr; }));
        QVERIFY(world_->backTo(start));
    }
    // The module's test in the timed exam left with one answer and the program quit; its next
    // start is a process of its own that has opened none of the module's pages when the start-up
    // sheet resumes the test (MainRoadModuleTestAfterRestart). An entry of its own
    // (main_road_custom_module_fresh_start).
    void handsInTheModulesTestResumedInAFreshProcess() {
        if (qgetenv("MAIN_ROAD_FRESH_PROCESS") != "1") QSKIP("runs as the custom module's fresh-process entry only");
        QVERIFY(world_->routes().size() == 1 || world_->backTo(world_->routes().value(0)));
        declineOffers();
        QVERIFY(press(QStringLiteral("Custom Module")) && on("custommodulehome"));
        declineOffers();
        QVERIFY(press(QStringLiteral("Create Daily Practice")) && on("bookmarkExamScreen"));
        declineOffers();
        QVERIFY(press(QStringLiteral("Attempt Now")) && on("bookmarkInstructionScreen"));
        declineOffers();
        QVERIFY(press(QStringLiteral("I have read the instructions.")));
        QVERIFY(press(QStringLiteral("Start Exam")) && on("examScreen"));
        QVERIFY(until("the first question", [&] { return world_->namedStarting(QStringLiteral("Option B")) != nullptr; }));
        declineOffers();
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Option B")));
        QVERIFY(until("the answer counted", [&] { return world_->namedStarting(QStringLiteral("Question 1, answered")) != nullptr; }));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : world_->window(), Qt::Key_Escape);
        QVERIFY(press(QStringLiteral("Leave Exam")) && on("bookmarkExamScreen"));
        world_->settle(1500);
        world_->quitProgram();
        QVERIFY(world_->runPhase(QStringLiteral("MainRoadModuleTestAfterRestart"), 300000));
    }
};
REGISTER_TEST(MainRoadCustomModule);

// The start after a module's test was left in the timed exam, as a child process of the
// fresh-process entry: the start-up sheet resumes the test, its hand-in opens the module's report
// over its launcher with the attempt book's marks, and Back lands on the launcher.
class MainRoadModuleTestAfterRestart : public QObject {
    Q_OBJECT
    std::unique_ptr<MainRoadWorld> world_;

    // The only handed-in timed attempt of the student's modules in the sandbox's record.
    QString handedInAttempt() const {
        QStringList ids;
        for (const QJsonValue& m : world_->sandboxData(QStringLiteral("/__sandbox/custom-modules")).toArray())
            for (const QJsonValue& a : world_->sandboxData(QStringLiteral("/__sandbox/attempts?exam=") + m.toObject().value(QStringLiteral("id")).toString()).toArray())
                if (!a.toObject().value(QStringLiteral("practice")).toBool() && a.toObject().value(QStringLiteral("submitted")).toBool())
                    ids << a.toObject().value(QStringLiteral("id")).toString();
        return ids.size() == 1 ? ids.first() : QString();
    }
    // The text of the report's "My Marks" card ("a / b"); empty before it shows.
    QString marksShown() const {
        QWidget* card = world_->named(QStringLiteral("My Marks"));
        QWidget* value = card ? card->findChild<QWidget*>(QStringLiteral("detailValue")) : nullptr;
        if (!value || qstrcmp(value->metaObject()->className(), "KitText") != 0) return {};
        return static_cast<const KitText*>(value)->text();
    }
    // Clicks the last visible control named `name` once it shows, and lets the page settle.
    bool press(const QString& name) {
        if (!world_->shows(name)) return false;
        MainRoadWorld::click(lastControlNamed(*world_, name));
        world_->settleStill(600);
        return true;
    }

private slots:
    void initTestCase() {
        if (qgetenv("MAIN_ROAD_PHASE") != "MainRoadModuleTestAfterRestart") QSKIP("runs as the second phase of the fresh-process entry only");
        world_ = std::make_unique<MainRoadWorld>(MainRoadWorld::Folders::inherited);
        QVERIFY(world_->startProgram());
        world_->window()->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world_->window()->window()));
    }
    void cleanupTestCase() { world_.reset(); }

    void handsInTheResumedTestOntoItsReport() {
        QVERIFY(world_->waitFor("the start-up offer", [&] { return world_->named(QStringLiteral("Resume session")) && world_->named(QStringLiteral("Resume")); }, 30000));
        world_->settle(5000);
        world_->declineOffers();
        QVERIFY(world_->waitFor("the offer still shown", [&] { return world_->named(QStringLiteral("Resume session")) != nullptr; }));
        const QString start = world_->routes().value(0);
        // A first click can land while a notice still covers the window: given again, never
        // once the exam is open.
        for (int i = 0; i < 3 && world_->top() != QLatin1String("examScreen"); ++i) {
            if (QWidget* resume = world_->named(QStringLiteral("Resume"))) MainRoadWorld::click(resume);
            QTest::qWaitFor([&] { return world_->top() == QLatin1String("examScreen"); }, 5000);
        }
        QVERIFY(world_->on("examScreen"));
        world_->declineOffers();
        QVERIFY(world_->waitFor("the kept answer", [&] { return world_->namedStarting(QStringLiteral("Question 1, answered")) != nullptr; }));
        QVERIFY(press(QStringLiteral("Review")));
        QVERIFY(world_->waitFor("the submission sheet", [&] { return world_->namedStarting(QStringLiteral("Not Visited ")) != nullptr; }));
        QVERIFY(press(QStringLiteral("Submit")));
        QVERIFY(world_->waitFor("the report over the launcher", [&] {
            return world_->routes() == QStringList{start, QStringLiteral("bookmarkExamScreen"), QStringLiteral("bookAnalysisScreen")};
        }, 30000));
        QVERIFY(world_->waitFor("the report's marks", [&] { return !marksShown().isEmpty(); }));
        world_->settleStill(800);
        world_->shot(QStringLiteral("c57_module_test_after_a_fresh_start_report"));
        // The report's marks are the attempt book's ("a / b", marks below zero as 0).
        const QString id = handedInAttempt();
        QVERIFY(!id.isEmpty());
        QJsonObject figures;
        for (const QJsonValue& a : world_->sandboxData(QStringLiteral("/__sandbox/figures?phone=") + kModuleStudentPhone).toObject().value(QStringLiteral("attempts")).toArray())
            if (a.toObject().value(QStringLiteral("id")).toString() == id) figures = a.toObject();
        QCOMPARE(figures.value(QStringLiteral("attempted")).toInt(), 1);
        const QStringList shown = marksShown().split(QLatin1Char('/'));
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].trimmed().toDouble(), std::max(0.0, figures.value(QStringLiteral("marks")).toDouble()));
        QCOMPARE(shown[1].trimmed().toDouble(), figures.value(QStringLiteral("max_marks")).toDouble());
        QVERIFY(press(QStringLiteral("Back")) && world_->on("bookmarkExamScreen"));
    }
};
REGISTER_TEST(MainRoadModuleTestAfterRestart);

#include "custom_module_road_test.moc"
