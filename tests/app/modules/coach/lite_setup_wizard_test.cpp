#include <QCalendarWidget>
#include <QComboBox>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

#include "app/modules/coach/view/coach_parts.h"
#include "app/modules/coach/view/lite/brain_lite_setup_wizard.h"
#include "app/services/coach/brain_service.h"
#include "app/widgets/date_picker_dialog.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/time_picker_dialog.h"
#include "tests/app/coach_services/coach_world.h"
#include "tests/support/shell_kit_scope.h"
#include "tests/support/test_registry.h"

using coach_testing::CoachWorld;
using Answer = testing_support::FakeTransport::Answer;

namespace lite_wizard_fixture {

// The wizard opened through its own entry over a window whose sheets go to the shell's
// overlays; `result` is what the sheet closed with.
struct WizardHost {
    QWidget window;
    testing_support::ShellKitScope shell{&window};
    BrainService service;
    // What the sheet closed with; shared, since the overlays may resolve it after the host has gone.
    struct Outcome {
        bool closed = false;
        std::optional<bool> result;
    };
    std::shared_ptr<Outcome> outcome = std::make_shared<Outcome>();

    WizardHost() {
        window.resize(900, 900);
        window.show();
        QTest::qWaitForWindowExposed(&window);
        running_ = open(&window, &service, outcome);
    }
    // A plain function, not a capturing lambda: the coroutine outlives any lambda object.
    static QCoro::Task<void> open(QWidget* window, BrainService* service, std::shared_ptr<Outcome> outcome) {
        auto shown = BrainLiteSetupWizard::show(window, service);
        outcome->result = co_await std::move(shown);
        outcome->closed = true;
    }
    BrainLiteSetupWizard* wizard() const { return find<BrainLiteSetupWizard>(QStringLiteral("liteSetupWizard")); }
    template <typename T = QWidget>
    T* find(const QString& name) const {
        // A rebuilt step's widgets are shown by a queued call and the old ones deleted later.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (T* w : window.findChildren<T*>(name))
            if (w->isVisible()) return w;
        return nullptr;
    }
    QString textOf(const QString& name) const {
        auto* t = find<KitText>(name);
        return t ? t->text() : QStringLiteral("<none>");
    }
    sheet_parts::CtaButton* main() const { return find<sheet_parts::CtaButton>(QStringLiteral("liteWizardNext")); }
    void press(const QString& name) {
        QWidget* w = find(name);
        QVERIFY2(w, qPrintable(name));
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }

private:
    QCoro::Task<void> running_;
};

std::string jsonText(const Json& j) { return j.is_string() ? j.get<std::string>() : j.dump(); }

}  // namespace lite_wizard_fixture

using namespace lite_wizard_fixture;

// The setup wizard driven by clicks and keys: the frame of each step, the choices kept across
// Back, the date picker's bounds, the slider's label, the saved body and the result it closes
// with; the days and phase of a picked date on a fake clock.
class LiteSetupWizardTest : public QObject {
    Q_OBJECT
private slots:
    void stepsAndSavedBody() {
        CoachWorld world;
        world.clock().setNowMs(QDateTime(QDate(2026, 12, 21), QTime(10, 0)).toMSecsSinceEpoch());
        world.net().on("POST", CoachWorld::path(QStringLiteral("/brain/lite/setup")), CoachWorld::ok({{"success", true}}));
        WizardHost host;
        QVERIFY(QTest::qWaitFor([&] { return host.wizard() != nullptr; }, 3000));
        // Step 1: no Back; "Other" is the custom exam.
        QCOMPARE(host.textOf(QStringLiteral("liteWizardStep")), QStringLiteral("Set up Vidir Lite \u00b7 1 of 6"));
        QVERIFY(!host.find(QStringLiteral("liteWizardBack")));
        QCOMPARE(host.main()->label(), QStringLiteral("Next"));
        host.press(QStringLiteral("liteExam_custom"));
        QCOMPARE(host.wizard()->draft().examType, QStringLiteral("custom"));
        host.press(QStringLiteral("liteWizardNext"));
        // Step 2: a speciality of the chosen subject; picking the subject again clears it.
        QCOMPARE(host.textOf(QStringLiteral("liteWizardStep")), QStringLiteral("Set up Vidir Lite \u00b7 2 of 6"));
        QVERIFY(host.find(QStringLiteral("liteWizardBack")));
        host.press(QStringLiteral("liteSubject_pediatrics"));
        auto* box = host.find<QComboBox>(QStringLiteral("liteSpeciality"));
        QVERIFY(box);
        QStringList entries;
        for (int i = 0; i < box->count(); ++i) entries << box->itemText(i);
        QCOMPARE(entries, (QStringList{"No preference", "Neonatology", "Paediatric Cardiology", "Paediatric Neurology"}));
        QCOMPARE(box->currentText(), QString());  // the hint shows until something is picked
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);  // "No preference"
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Down);  // "Paediatric Cardiology"
        QCOMPARE(host.wizard()->draft().targetSpeciality.value_or(QString()), QStringLiteral("Paediatric Cardiology"));
        host.press(QStringLiteral("liteSubject_pediatrics"));
        QVERIFY(!host.wizard()->draft().targetSpeciality);
        host.press(QStringLiteral("liteSubject_obg"));
        box = host.find<QComboBox>(QStringLiteral("liteSpeciality"));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Down);  // "Reproductive Medicine"
        host.press(QStringLiteral("liteWizardNext"));
        // Step 3: blocked until a date is picked; the picker's bounds and first day.
        QCOMPARE(host.textOf(QStringLiteral("liteExamDate")), QStringLiteral("Tap to pick"));
        QVERIFY(!host.main()->active());
        host.press(QStringLiteral("liteWizardNext"));
        QCOMPARE(host.wizard()->draft().step, 2);
        host.press(QStringLiteral("litePickDate"));
        QVERIFY(QTest::qWaitFor([&] { return host.find<DatePickerDialog>(QString()) != nullptr; }, 3000));
        auto* picker = host.find<DatePickerDialog>(QString());
        QCOMPARE(picker->calendar()->minimumDate(), QDate(2026, 12, 22));
        QCOMPARE(picker->calendar()->maximumDate(), QDate(2029, 12, 20));
        QCOMPARE(picker->calendar()->selectedDate(), QDate(2027, 3, 21));
        kit_host::close(picker);  // cancelled: still no date
        QTest::qWait(50);
        QVERIFY(!host.wizard()->draft().examDate);
        QVERIFY(!host.main()->active());
        host.press(QStringLiteral("litePickDate"));
        QVERIFY(QTest::qWaitFor([&] { return host.find<DatePickerDialog>(QString()) != nullptr; }, 3000));
        kit_host::close(host.find<DatePickerDialog>(QString()), QDate(2027, 3, 12));
        QVERIFY(QTest::qWaitFor([&] { return host.textOf(QStringLiteral("liteExamDate")) == QStringLiteral("12 Mar 2027"); }, 3000));
        QCOMPARE(host.textOf(QStringLiteral("liteExamDays")), QStringLiteral("80 days from today \u00b7 Build phase"));
        QVERIFY(host.main()->active());
        // Back keeps every value; forward again.
        host.press(QStringLiteral("liteWizardBack"));
        QCOMPARE(host.wizard()->draft().subject, QStringLiteral("obg"));
        QCOMPARE(host.wizard()->draft().targetSpeciality.value_or(QString()), QStringLiteral("Reproductive Medicine"));
        host.press(QStringLiteral("liteWizardNext"));
        QCOMPARE(host.textOf(QStringLiteral("liteExamDate")), QStringLiteral("12 Mar 2027"));
        host.press(QStringLiteral("liteWizardNext"));
        // Step 4: half hours on the slider, with its own label; the week's days.
        QCOMPARE(host.textOf(QStringLiteral("liteHours")), QStringLiteral("4 hours / day"));
        QCOMPARE(host.textOf(QStringLiteral("liteHoursSliderLabel")), QStringLiteral("4.0 h"));
        auto* slider = host.find<QSlider>(QStringLiteral("liteHoursSlider"));
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(host.textOf(QStringLiteral("liteHours")), QStringLiteral("4.5 hours / day"));
        QCOMPARE(host.textOf(QStringLiteral("liteHoursSliderLabel")), QStringLiteral("4.5 h"));
        QTest::keyClick(slider, Qt::Key_Home);
        QCOMPARE(host.textOf(QStringLiteral("liteHoursSliderLabel")), QStringLiteral("1.0 h"));
        QTest::keyClick(slider, Qt::Key_End);
        QCOMPARE(host.textOf(QStringLiteral("liteHours")), QStringLiteral("12 hours / day"));
        host.press(QStringLiteral("liteDays5"));
        host.press(QStringLiteral("liteWizardNext"));
        // Step 5: the block and the wake-up time from the time picker.
        QCOMPARE(host.textOf(QStringLiteral("liteWakeUpTime")), QStringLiteral("07:00"));
        host.press(QStringLiteral("liteBlock45"));
        host.press(QStringLiteral("liteWakeUp"));
        QVERIFY(QTest::qWaitFor([&] { return host.find<TimePickerDialog>(QString()) != nullptr; }, 3000));
        kit_host::close(host.find<TimePickerDialog>(QString()), QTime(6, 5));
        QVERIFY(QTest::qWaitFor([&] { return host.textOf(QStringLiteral("liteWakeUpTime")) == QStringLiteral("06:05"); }, 3000));
        host.press(QStringLiteral("liteWizardNext"));
        // Step 6: clearing every source blocks the finish; a source picked again goes last.
        QCOMPARE(host.main()->label(), QStringLiteral("Finish setup"));
        host.press(QStringLiteral("liteSource0"));
        host.press(QStringLiteral("liteSource1"));
        QVERIFY(!host.main()->active());
        host.press(QStringLiteral("liteSource4"));
        host.press(QStringLiteral("liteSource0"));
        QVERIFY(host.main()->active());
        host.press(QStringLiteral("liteWizardNext"));
        QVERIFY(QTest::qWaitFor([&] { return host.outcome->closed; }, 5000));
        QCOMPARE(host.outcome->result, std::optional<bool>(true));
        QCOMPARE(world.sent("POST", QStringLiteral("/brain/lite/setup")), 1);
        const Json body = world.lastBody();
        QCOMPARE(jsonText(body["exam"]["type"]), std::string("custom"));
        QCOMPARE(jsonText(body["exam"]["name"]), std::string("Custom Exam"));
        QCOMPARE(jsonText(body["exam"]["date"]), std::string("2027-03-12T00:00:00.000"));
        QCOMPARE(jsonText(body["exam"]["subject"]), std::string("obg"));
        QCOMPARE(jsonText(body["exam"]["target_speciality"]), std::string("Reproductive Medicine"));
        QVERIFY(body["preferences"]["daily_hours"].is_number_float());
        QCOMPARE(body["preferences"]["daily_hours"].get<double>(), 12.0);
        QCOMPARE(body["preferences"]["study_days_per_week"].get<int>(), 5);
        QCOMPARE(body["preferences"]["session_length_minutes"].get<int>(), 45);
        QCOMPARE(jsonText(body["preferences"]["notification_time"]), std::string("06:05"));
        QCOMPARE(body["standalone"]["study_sources"].dump(), std::string(R"(["Coaching Notes","Textbooks"])"));
    }

    // A refused save closes the sheet with false and no message; a second press while the save
    // runs sends nothing more; "No preference" leaves the speciality out.
    void refusedSaveClosesWithFalse() {
        CoachWorld world;
        world.net().on("POST", CoachWorld::path(QStringLiteral("/brain/lite/setup")), Answer::json(400, "{}").after(1000));
        WizardHost host;
        QVERIFY(QTest::qWaitFor([&] { return host.wizard() != nullptr; }, 3000));
        BrainLiteSetupWizard* wizard = host.wizard();
        wizard->draft().examDate = QDate(2027, 1, 30);
        wizard->draft().targetSpeciality = QStringLiteral("Urology");
        wizard->draft().step = 1;
        wizard->rebuild();
        auto* box = host.find<QComboBox>(QStringLiteral("liteSpeciality"));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);  // "No preference"
        QVERIFY(!wizard->draft().targetSpeciality);
        for (int i = 0; i < 4; ++i) wizard->next();
        QCOMPARE(wizard->draft().step, 5);
        // Read at once: the fake server's delayed answer comes as soon as the loop idles.
        auto* button = wizard->findChild<sheet_parts::CtaButton*>(QStringLiteral("liteWizardNext"));
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QVERIFY(wizard->saving());
        QCOMPARE(button->label(), QStringLiteral("Saving\u2026"));
        QVERIFY(!button->active());
        wizard->next();
        world.clock().advance(1000);
        QVERIFY(QTest::qWaitFor([&] { return host.outcome->closed; }, 5000));
        QCOMPARE(host.outcome->result, std::optional<bool>(false));
        QCOMPARE(world.sent("POST", QStringLiteral("/brain/lite/setup")), 1);
        QVERIFY(!world.lastBody()["exam"].contains("target_speciality"));
    }

    // The days to the picked date's local midnight, cut to whole days, and the phase they fall in.
    void examDays_data() {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<int>("ahead");
        QTest::addColumn<QString>("shown");
        QTest::newRow("tomorrow, just after midnight") << QTime(0, 0, 1) << 1 << "0 days from today \u00b7 Peak phase";
        QTest::newRow("tomorrow, late at night") << QTime(23, 59) << 1 << "0 days from today \u00b7 Peak phase";
        QTest::newRow("day after tomorrow") << QTime(12, 0) << 2 << "1 days from today \u00b7 Peak phase";
        QTest::newRow("14") << QTime(9, 0) << 15 << "14 days from today \u00b7 Peak phase";
        QTest::newRow("15") << QTime(9, 0) << 16 << "15 days from today \u00b7 Sharpen phase";
        QTest::newRow("30") << QTime(9, 0) << 31 << "30 days from today \u00b7 Sharpen phase";
        QTest::newRow("31") << QTime(9, 0) << 32 << "31 days from today \u00b7 Strengthen phase";
        QTest::newRow("60") << QTime(9, 0) << 61 << "60 days from today \u00b7 Strengthen phase";
        QTest::newRow("61") << QTime(9, 0) << 62 << "61 days from today \u00b7 Build phase";
        QTest::newRow("120") << QTime(9, 0) << 121 << "120 days from today \u00b7 Build phase";
        QTest::newRow("121") << QTime(9, 0) << 122 << "121 days from today \u00b7 Foundation phase";
    }
    void examDays() {
        QFETCH(QTime, now);
        QFETCH(int, ahead);
        QFETCH(QString, shown);
        CoachWorld world;
        const QDate today(2026, 6, 10);
        world.clock().setNowMs(QDateTime(today, now).toMSecsSinceEpoch());
        BrainService service;
        BrainLiteSetupWizard wizard(&service);
        wizard.draft().step = 2;
        wizard.draft().examDate = today.addDays(ahead);
        wizard.rebuild();
        wizard.QWidget::show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* days = wizard.findChild<KitText*>(QStringLiteral("liteExamDays"));
        QVERIFY(days);
        QCOMPARE(days->text(), shown);
        QCOMPARE(wizard.findChild<KitText*>(QStringLiteral("liteExamDate"))->text(), lite_format::dateText(today.addDays(ahead)));
    }
};

REGISTER_TEST(LiteSetupWizardTest);
#include "lite_setup_wizard_test.moc"
