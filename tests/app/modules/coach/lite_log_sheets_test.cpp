/*
 * Drives the two log sheets through their widgets and compares what they show, what they send and
 * what their show() resolves with. A small coroutine awaits each opened sheet and writes its
 * answer into a shared outcome, which the test polls while the event loop runs. The network is a
 * fake transport with a delayed reply, so a test can act while a save is still under way. The
 * slider, accuracy and stepper tests build a sheet directly, without a host window, and change it
 * by key, click or draft field.
 */
#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include "app/modules/coach/view/lite/quick_log_sheet.h"
#include "app/modules/coach/view/lite/score_log_sheet.h"
#include "app/services/coach/brain_service.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/coach_services/coach_world.h"
#include "tests/support/shell_kit_scope.h"
#include "tests/support/test_registry.h"

using coach_testing::CoachWorld;
using Answer = testing_support::FakeTransport::Answer;

namespace lite_sheets_fixture {

const QString kSheetLogPath = QStringLiteral("/brain/log/append");

// What a sheet's show() resolved with; shared, since the overlays may resolve it late.
struct SheetOutcome {
    // Tells "still open" from "closed without a result", since result is empty in both cases.
    bool closed = false;
    std::optional<bool> result;
};

// The arguments and the outcome come by value so the coroutine frame owns them across the
// suspension. The task starts at once when called, and result is written before closed, so a test
// that waits for closed reads the final result.
QCoro::Task<void> openQuick(QWidget* window, BrainService* service, QuickLogArgs args, std::shared_ptr<SheetOutcome> outcome) {
    auto shown = QuickLogSheet::show(window, service, std::move(args));
    outcome->result = co_await std::move(shown);
    outcome->closed = true;
}

QCoro::Task<void> openScore(QWidget* window, BrainService* service, std::shared_ptr<SheetOutcome> outcome) {
    auto shown = ScoreLogSheet::show(window, service, QStringLiteral("t2"), QStringLiteral("p2"), QStringLiteral("Breast"));
    outcome->result = co_await std::move(shown);
    outcome->closed = true;
}

// Pending events run first, so a sheet opened or closed by queued work is seen in its new state.
// Hidden matches are skipped, and null means that none is visible.
template <typename T>
T* sheetShown(QWidget* root, const QString& name) {
    QCoreApplication::processEvents();
    for (T* w : root->findChildren<T*>(name))
        if (w->isVisible()) return w;
    return nullptr;
}

QString sheetText(QWidget* root, const QString& name) {
    auto* t = sheetShown<KitText>(root, name);
    return t ? t->text() : QStringLiteral("<none>");
}

// On null, QVERIFY records the failure and leaves only this helper, so the calling test still runs
// its next line.
void sheetPress(QWidget* w) {
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Searches from the newest request back, so after retries this is the last body sent. A default
// Json comes back when nothing was posted to the path.
Json logBody(CoachWorld& world) {
    for (int i = world.net().requests.size() - 1; i >= 0; --i)
        if (world.net().requests[i].url.path() == CoachWorld::path(kSheetLogPath)) return json_kit::parse(world.net().requests[i].body);
    return Json();
}

}  // namespace lite_sheets_fixture

using namespace lite_sheets_fixture;

// The two log sheets opened through their own entries: each closes with the save's result
// (false with no message when refused), sends one entry however often the button is pressed,
// labels its slider within its bounds, and colours the accuracy by band.
class LiteLogSheetsTest : public QObject {
    Q_OBJECT
private slots:
    // stored plays two parts: it is the success flag in the fake reply and the result the sheet
    // must resolve with.
    void closesWithTheResult_data() {
        QTest::addColumn<bool>("score");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("stored");
        QTest::newRow("quick, stored") << false << 201 << true;
        QTest::newRow("quick, refused") << false << 400 << false;
        QTest::newRow("quick, server down") << false << 503 << false;
        QTest::newRow("score, stored") << true << 201 << true;
        QTest::newRow("score, refused") << true << 400 << false;
    }
    void closesWithTheResult() {
        QFETCH(bool, score);
        QFETCH(int, status);
        QFETCH(bool, stored);
        CoachWorld world;
        // The delay holds the reply back long enough to check the busy button and call save() a
        // second time before the first save ends.
        world.net().on("POST", CoachWorld::path(kSheetLogPath), CoachWorld::reply(status, {{"success", stored}}).after(500));
        QWidget window;
        window.resize(800, 900);
        testing_support::ShellKitScope shell(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        BrainService service;
        auto outcome = std::make_shared<SheetOutcome>();
        QCoro::Task<void> running = score ? openScore(&window, &service, outcome)
                                          : openQuick(&window, &service, {QStringLiteral("mock_exam"), QStringLiteral("t1"), QStringLiteral("p1"), QStringLiteral("Thyroid")}, outcome);
        const QString sheetName = score ? QStringLiteral("liteScoreLog") : QStringLiteral("liteQuickLog");
        QVERIFY(QTest::qWaitFor([&] { return sheetShown<QWidget>(&window, sheetName) != nullptr; }, 3000));
        QWidget* sheet = sheetShown<QWidget>(&window, sheetName);
        if (!score) {
            // A task's type outside the chips: none is chosen and it is sent as it is.
            for (auto* chip : sheet->findChildren<sheet_parts::CtaButton*>())
                if (chip->objectName().startsWith(QLatin1String("quickLogActivity_"))) QVERIFY2(!chip->accessibleName().endsWith(QLatin1String("selected")), qPrintable(chip->objectName()));
            sheetPress(sheetShown<QWidget>(sheet, QStringLiteral("quickLogRating_good")));
            // Two spaces must reach the server untrimmed; the body check below expects exactly
            // this text.
            sheetShown<KitTextField>(sheet, QStringLiteral("quickLogSource"))->lineEdit()->setText(QStringLiteral("  "));
        }
        auto* save = sheet->findChild<sheet_parts::CtaButton*>(score ? QStringLiteral("scoreLogSave") : QStringLiteral("quickLogSave"));
        QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
        // Compared right after the click, with no wait between, so the sheet must switch to its
        // busy state before the save first suspends.
        QCOMPARE(save->label(), QStringLiteral("Saving\u2026"));
        QVERIFY(!save->active());
        // Calls save() directly, past the inactive button, to show that the sheet itself ignores a
        // second save while one runs. The casts hold because sheetName was picked by the same
        // flag.
        if (score) static_cast<ScoreLogSheet*>(sheet)->save();
        else static_cast<QuickLogSheet*>(sheet)->save();
        QVERIFY(QTest::qWaitFor([&] { return outcome->closed; }, 5000));
        // A refused save must give a present false, which is not equal to the empty optional of a
        // dismissed sheet.
        QCOMPARE(outcome->result, std::optional<bool>(stored));
        // One entry however often the button was pressed (the service itself retries a 5xx).
        if (status < 500) QCOMPARE(world.sent("POST", kSheetLogPath), 1);
        QVERIFY(!sheetShown<QWidget>(&window, sheetName));
        for (KitText* t : window.findChildren<KitText*>())
            QVERIFY2(!t->isVisible() || !t->text().contains(QLatin1String("Could not")), qPrintable(t->text()));
        const Json body = logBody(world);
        if (score) {
            QCOMPARE(body["activity_type"].get<std::string>(), std::string("mcq_practice"));
            // 25 minutes and 14 of 20 are the values the score sheet opens with, as nothing was
            // changed before saving.
            QCOMPARE(body["duration_minutes"].get<int>(), 25);
            QCOMPARE(body["mcq_data"]["questions_attempted"].get<int>(), 20);
            QCOMPARE(body["mcq_data"]["questions_correct"].get<int>(), 14);
            QCOMPARE(body["topic_name"].get<std::string>(), std::string("Breast"));
            QVERIFY(!body.contains("source"));
        } else {
            QCOMPARE(body["activity_type"].get<std::string>(), std::string("mock_exam"));
            QCOMPARE(body["self_rating"].get<std::string>(), std::string("good"));
            QCOMPARE(body["source"].get<std::string>(), std::string("  "));
            QCOMPARE(body["brain_task_id"].get<std::string>(), std::string("t1"));
        }
        QCOMPARE(body["timed"].get<bool>(), false);
    }

    // A sheet dismissed while its save runs gives no result; the entry still goes out.
    void dismissedWhileSaving() {
        CoachWorld world;
        world.net().on("POST", CoachWorld::path(kSheetLogPath), CoachWorld::reply(201, {{"success", true}}).after(500));
        QWidget window;
        window.resize(800, 900);
        testing_support::ShellKitScope shell(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        BrainService service;
        auto outcome = std::make_shared<SheetOutcome>();
        QCoro::Task<void> running = openQuick(&window, &service, {}, outcome);
        QVERIFY(QTest::qWaitFor([&] { return sheetShown<QuickLogSheet>(&window, QStringLiteral("liteQuickLog")) != nullptr; }, 3000));
        auto* sheet = sheetShown<QuickLogSheet>(&window, QStringLiteral("liteQuickLog"));
        sheet->save();
        // The save is started first and the sheet closed without running the event loop in
        // between, so the delayed reply cannot have arrived yet.
        kit_host::close(sheet);
        QVERIFY(QTest::qWaitFor([&] { return outcome->closed; }, 5000));
        // Empty, not false: outcome->closed alone shows that show() has resolved.
        QVERIFY(!outcome->result);
        QVERIFY(QTest::qWaitFor([&] { return world.sent("POST", kSheetLogPath) == 1; }, 3000));
    }

    // Each slider keeps to its bounds and labels the minutes it stands at.
    void sliderBounds_data() {
        QTest::addColumn<bool>("score");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("highest");
        QTest::newRow("quick") << false << QStringLiteral("How long? \u00b7 %1 min") << 30 << 240;
        QTest::newRow("score") << true << QStringLiteral("Time spent \u00b7 %1 min") << 25 << 180;
    }
    void sliderBounds() {
        QFETCH(bool, score);
        QFETCH(QString, caption);
        QFETCH(int, start);
        QFETCH(int, highest);
        CoachWorld world;
        // Declared before the sheet, which is given a pointer to it, so the sheet is destroyed
        // first.
        BrainService service;
        std::unique_ptr<QWidget> sheet;
        if (score) sheet = std::make_unique<ScoreLogSheet>(&service, std::nullopt, std::nullopt, QStringLiteral("Breast"));
        else sheet = std::make_unique<QuickLogSheet>(&service, QuickLogArgs{});
        sheet->resize(620, 700);
        sheet->show();
        const QString prefix = score ? QStringLiteral("score") : QStringLiteral("quickLog");
        auto* slider = sheetShown<QSlider>(sheet.get(), prefix + QStringLiteral("Slider"));
        QVERIFY(slider);
        const auto check = [&](int minutes) {
            QCOMPARE(sheetText(sheet.get(), prefix + QStringLiteral("Minutes")), caption.arg(minutes));
            QCOMPARE(sheetText(sheet.get(), prefix + QStringLiteral("SliderLabel")), QStringLiteral("%1 min").arg(minutes));
        };
        check(start);
        slider->setFocus();
        // Home goes to the lower bound of 5 and Left must not pass it. One Right then gives 5 + 5
        // = 10, End goes to the upper bound, and another Right stays there.
        QTest::keyClick(slider, Qt::Key_Home);
        check(5);
        QTest::keyClick(slider, Qt::Key_Left);
        check(5);
        QTest::keyClick(slider, Qt::Key_Right);
        check(10);
        QTest::keyClick(slider, Qt::Key_End);
        check(highest);
        QTest::keyClick(slider, Qt::Key_Right);
        check(highest);
    }

    // The accuracy is rounded half away from zero and drawn in its band's colour.
    void accuracyBands_data() {
        QTest::addColumn<int>("attempted");
        QTest::addColumn<int>("correct");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QColor>("colour");
        const QColor green(0x34, 0xC7, 0x59), orange(0xFF, 0x95, 0x00), red(0xFF, 0x3B, 0x30);
        // Green starts at 75 and orange at 50, both included: 15 of 20 is 75%, 37 of 50 is 74%, 49
        // of 100 is 49%. 1 of 8 is 12.5%, which must show 13%; rounding half to even would give
        // 12%.
        QTest::newRow("opening 14 of 20") << 20 << 14 << "70%" << orange;
        QTest::newRow("75 is green") << 20 << 15 << "75%" << green;
        QTest::newRow("74 is orange") << 50 << 37 << "74%" << orange;
        QTest::newRow("50 is orange") << 20 << 10 << "50%" << orange;
        QTest::newRow("49 is red") << 100 << 49 << "49%" << red;
        QTest::newRow("12.5 rounds up") << 8 << 1 << "13%" << red;
        QTest::newRow("none right") << 6 << 0 << "0%" << red;
    }
    void accuracyBands() {
        QFETCH(int, attempted);
        QFETCH(int, correct);
        QFETCH(QString, shown);
        QFETCH(QColor, colour);
        CoachWorld world;
        BrainService service;
        ScoreLogSheet sheet(&service, std::nullopt, std::nullopt, QStringLiteral("Breast"));
        sheet.resize(620, 700);
        // Qualified because the sheet's own static show() hides the one of QWidget.
        sheet.QWidget::show();
        // Steps of five from 20 would miss attempted counts such as 8, so the draft is set
        // directly; refresh() then carries it to the labels.
        sheet.draft().attempted = attempted;
        sheet.draft().correct = correct;
        sheet.refresh();
        QTest::qWait(20);  // the strip lays the new figure out
        auto* accuracy = sheet.findChild<KitText*>(QStringLiteral("scoreAccuracy"));
        QCOMPARE(accuracy->text(), shown);
        QCOMPARE(accuracy->textStyle().color, colour);
    }

    // The steppers by click, from the opening 20 and 14: each step from where the last left.
    void steppersByClick() {
        CoachWorld world;
        BrainService service;
        ScoreLogSheet sheet(&service, std::nullopt, std::nullopt, QStringLiteral("Breast"));
        sheet.resize(620, 700);
        sheet.QWidget::show();
        struct Step {
            const char* button;
            const char* attempted;
            const char* correct;
            const char* accuracy;
        };
        // Attempted moves by five within 1 to 200 and correct by one within 0 to attempted. From
        // 20 and 14: 15 keeps 14 (14/15 is 93%), 10 pulls correct down to 10, and 5 - 5 stops at
        // 1. At 1 of 1 more correct does nothing; 1 + 5 gives 6, and 1/6 shows 17%.
        const Step steps[] = {{"scoreAttemptedLess", "15", "14", "93%"}, {"scoreAttemptedLess", "10", "10", "100%"},
                              {"scoreAttemptedLess", "5", "5", "100%"},  {"scoreAttemptedLess", "1", "1", "100%"},
                              {"scoreAttemptedLess", "1", "1", "100%"},  {"scoreCorrectMore", "1", "1", "100%"},
                              {"scoreAttemptedMore", "6", "1", "17%"},   {"scoreCorrectLess", "6", "0", "0%"},
                              {"scoreCorrectLess", "6", "0", "0%"}};
        for (const Step& s : steps) {
            sheetPress(sheet.findChild<QWidget*>(QString::fromLatin1(s.button)));
            QCOMPARE(sheetText(&sheet, QStringLiteral("scoreAttemptedValue")), QString::fromLatin1(s.attempted));
            QCOMPARE(sheetText(&sheet, QStringLiteral("scoreCorrectValue")), QString::fromLatin1(s.correct));
            QCOMPARE(sheetText(&sheet, QStringLiteral("scoreAccuracy")), QString::fromLatin1(s.accuracy));
        }
        sheet.draft().attempted = 200;
        sheet.refresh();
        QTest::qWait(20);
        sheetPress(sheet.findChild<QWidget*>(QStringLiteral("scoreAttemptedMore")));
        QCOMPARE(sheetText(&sheet, QStringLiteral("scoreAttemptedValue")), QStringLiteral("200"));
    }
};

// The class has Q_OBJECT in a source file, so its moc output is included after it, at the end.
REGISTER_TEST(LiteLogSheetsTest);
#include "lite_log_sheets_test.moc"
