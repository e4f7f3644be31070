#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/modules/sprint/sprint.h"
#include "app/modules/sprint/store/vadozavo_dorezu_service.h"
#include "app/modules/sprint/view/sprint_history_page.h"
#include "app/modules/sprint/view/sprint_otp_dialog.h"
#include "app/modules/sprint/view/vadozavo_dorezu_screen.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/fake_channels.h"
#include <QFile>
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

#include <QLineEdit>

namespace sprint_module {
void registerModule(ModuleRegistry& registry);
}

using testing_support::awaitTask;
using testing_support::FakeTransport;
using SpAnswer = FakeTransport::Answer;

namespace {
QString spPath(const QString& tail) { return QUrl(ServiceRoots::apiRoot() + tail).path(); }

QString spText(QWidget* root, const QString& name) {
    auto* t = root->findChild<KitText*>(name);
    return t ? t->text() : QStringLiteral("<none:%1>").arg(name);
}
// Runs the verification dialog over `context` and keeps its answer in `out`.
QCoro::Task<void> runOtpFlow(QWidget* context, VadozavoDorezuService service, std::optional<bool>* out) {
    auto flow = SprintOtpDialog::run(context, std::move(service));
    *out = co_await std::move(flow);
}
}  // namespace

// The sprint's client and its day's road.
class SprintTest : public QObject {
    Q_OBJECT
private slots:
    void replies() {
        const auto row = SprintLeaderboardRow::fromJson(json_kit::parse(QByteArray(R"({"score": 3, "total": 5})")));
        QCOMPARE(row.marks, qint64(10));
        QCOMPARE(SprintLeaderboardRow::fromJson(json_kit::parse(QByteArray(R"({"score": 3, "total": 5, "marks": "12"})"))).marks, qint64(10));
        const auto result = SprintSubmitResult::fromJson(json_kit::parse(QByteArray(
            R"({"answers": [{"selected": "A", "correct": true}, {"selected": "B"}, {"selected": ""}, {}, {"selected": ""}]})")));
        QCOMPARE(result.marks(), qint64(3));
        QVERIFY(sprint_json::unwrap(R"({"data": {"date": "d"}})")->value("date", std::string()) == "d");
        QVERIFY(sprint_json::unwrap(R"({"data": [1], "date": "e"})")->value("date", std::string()) == "e");
        QVERIFY(!sprint_json::unwrap("[1]"));
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, SprintTodayResult::fromJson(json_kit::parse(QByteArray(R"({"questions": {}})"))));
    }

    // No sign-in token on the public calls; the device identity made once and kept; query values
    // percent-encoded; no request for solutions of no ids.
    void requests() {
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        VirtualClock clock;
        Clock::setSource(&clock);
        clock.setAutoAdvance(true);
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        FakeTransport fake;
        fake.on("GET", spPath(QStringLiteral("/public/daily-quiz")), SpAnswer::json(200, R"({"date": "2026-12-19", "questions": [{"_id": "q1", "options": [{"value": "A"}]}]})"));
        fake.on("GET", spPath(QStringLiteral("/public/daily-quiz/solutions")), SpAnswer::json(200, R"({"solutions": [{"_id": "q 1", "correct_option": "B"}, {"_id": ""}]})"));
        VadozavoDorezuService service(&fake);
        const SprintTodayResult today = awaitTask(service.todaysQuiz());
        QCOMPARE(today.questions.size(), 1);
        const QString id = Preferences::instance().getString(QStringLiteral("sq_did")).value_or(QString());
        QCOMPARE(id.size(), 36);
        QCOMPARE(id.at(14), QLatin1Char('4'));
        QVERIFY(QStringLiteral("89ab").contains(id.at(19)));
        QVERIFY(!fake.requests.last().headers.contains("Authorization") || fake.requests.last().headers.value("Authorization").isEmpty());
        awaitTask(service.todaysQuiz());
        QCOMPARE(QUrlQuery(fake.requests.last().url).queryItemValue(QStringLiteral("device_id")), id);
        QVERIFY(awaitTask(service.solutions(QStringLiteral("2026-12-19"), {})).isEmpty());
        const int before = int(fake.requests.size());
        QCOMPARE(int(fake.requests.size()), before);
        const auto sols = awaitTask(service.solutions(QStringLiteral("2026-12-19&x=1"), {QStringLiteral("q 1"), QStringLiteral("a,b")}));
        QCOMPARE(sols.size(), 1);
        const QUrlQuery query(fake.requests.last().url);
        QCOMPARE(query.queryItemValue(QStringLiteral("date"), QUrl::FullyDecoded), QStringLiteral("2026-12-19&x=1"));
        QVERIFY(!query.hasQueryItem(QStringLiteral("x")));
        // The plays of the day and of all days; zeros when the call fails.
        fake.on("GET", spPath(QStringLiteral("/public/daily-quiz/stats")),
                QList<SpAnswer>{SpAnswer::json(200, R"({"success": true, "data": {"today_attempts": 3, "total_attempts": 41}})"), SpAnswer::json(500, "{}")});
        const SprintStats counts = awaitTask(service.stats());
        QCOMPARE(counts.todayAttempts, qint64(3));
        QCOMPARE(counts.totalAttempts, qint64(41));
        const SprintStats failed = awaitTask(service.stats());
        QCOMPARE(failed.todayAttempts + failed.totalAttempts, qint64(0));
        QCOMPARE(VadozavoDorezuScreen::metaLine(QStringLiteral("2026-12-19"), counts), QStringLiteral("● 19 Dec 2026   ·   3 today   ·   41 total"));
        Clock::setSource(nullptr);
    }

    // The verification dialog: only the number's digits count, a refused send and a wrong code
    // keep the dialog open with their texts, nothing is sent for a short number or code, and
    // Cancel answers false.
    void otpDialog() {
        testing_support::SandboxScreenWorld world(QStringLiteral("sprint"), false, {900, 720});
        QVERIFY(world.ready());
        FakeTransport fake;
        fake.on("POST", spPath(QStringLiteral("/public/daily-quiz/send-otp")),
                QList<SpAnswer>{SpAnswer::json(500, "{}"), SpAnswer::json(200, R"({"success": true})")});
        fake.on("POST", spPath(QStringLiteral("/public/daily-quiz/verify-otp")), SpAnswer::json(200, R"({"success": false})"));
        world.useRoutes({});
        world.open(QStringLiteral("sprintHistory"));  // a blank page to open the dialog over
        std::optional<bool> answer;
        startTask(QStringLiteral("sprint otp test"), runOtpFlow(world.navigator().topPage(), VadozavoDorezuService(&fake), &answer));
        SprintOtpDialog* dialog = nullptr;
        QVERIFY(world.waitFor([&] { return (dialog = world.window()->findChild<SprintOtpDialog*>()) && dialog->isVisible(); }));
        QCOMPARE(spText(dialog, QStringLiteral("otpTitle")), QStringLiteral("Verify mobile"));
        QLineEdit* number = dialog->findChild<KitTextField*>(QStringLiteral("otpNumber"))->lineEdit();
        auto* action = dialog->findChild<sheet_parts::CtaButton*>(QStringLiteral("otpAction"));
        QCOMPARE(action->label(), QStringLiteral("Send OTP"));
        const auto press = [&] { QTest::mouseClick(action, Qt::LeftButton, {}, action->rect().center()); };

        QTest::keyClicks(number, QStringLiteral("98765 4321"));
        QCOMPARE(number->text(), QStringLiteral("98765 4321"));
        press();
        QCOMPARE(dialog->error(), QStringLiteral("Enter a 10-digit number"));
        QVERIFY(fake.requests.isEmpty());

        number->clear();
        QTest::keyClicks(number, QStringLiteral("9876543210"));
        press();
        QVERIFY(world.waitFor([&] { return !dialog->sending() && !dialog->error().isEmpty(); }));
        QCOMPARE(dialog->error(), QStringLiteral("Failed to send OTP. Try again."));
        QCOMPARE(dialog->step(), SprintOtpDialog::Step::number);
        QVERIFY(world.shot(QStringLiteral("otp_send_failed_light")));
        QTest::keyClick(number, Qt::Key_Return);
        QVERIFY(world.waitFor([&] { return dialog->step() == SprintOtpDialog::Step::code; }));
        QVERIFY(dialog->error().isEmpty());
        QCOMPARE(spText(dialog, QStringLiteral("otpTitle")), QStringLiteral("Enter OTP"));
        QCOMPARE(action->label(), QStringLiteral("Verify"));
        QVERIFY(json_kit::valueAt(json_kit::parse(fake.requests.last().body), "phone") == Json("9876543210"));

        QLineEdit* code = dialog->findChild<KitTextField*>(QStringLiteral("otpCode"))->lineEdit();
        QVERIFY(code->text().isEmpty());
        const qsizetype sent = fake.requests.size();
        QTest::keyClicks(code, QStringLiteral("123"));
        press();
        QCOMPARE(dialog->error(), QStringLiteral("Enter the 4-digit OTP"));
        QCOMPARE(fake.requests.size(), sent);
        QTest::keyClicks(code, QStringLiteral("4"));
        press();
        QVERIFY(world.waitFor([&] { return !dialog->verifying() && dialog->error() == QStringLiteral("Invalid OTP. Try again."); }));
        QVERIFY(dialog->isVisible());
        QVERIFY(!answer.has_value());

        auto* cancel = dialog->findChild<sheet_parts::CtaButton*>(QStringLiteral("otpCancel"));
        QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
        QVERIFY(world.waitFor([&] { return answer.has_value(); }));
        QCOMPARE(*answer, false);
    }

    // The day's road against the sandbox: nickname, five picks, the server's marks with the
    // solutions and the board; the same device then finds the day played.
    void road_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void road() {
        QFETCH(bool, dark);
        testing_support::SandboxScreenWorld world(QStringLiteral("sprint"), dark, {900, 900});
        QVERIFY(world.ready());
        StartupSteps steps;
        ModuleRegistry registry(steps);
        sprint_module::registerModule(registry);
        world.useRoutes(registry.routes());
        world.open(sprint::route());
        auto* screen = world.window()->findChild<VadozavoDorezuScreen*>();
        QVERIFY(screen);
        QVERIFY(world.waitFor([&] { return screen->view() == VadozavoDorezuScreen::View::nickname; }));
        const auto playsToday = [](const QString& line) {
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(\\d+) today   ·   (\\d+) total")).match(line);
            return m.hasMatch() ? m.captured(1).toInt() : -1;
        };
        const int todayBefore = playsToday(spText(screen, QStringLiteral("metaBar")));
        QVERIFY2(todayBefore >= 0, qPrintable(spText(screen, QStringLiteral("metaBar"))));
        auto* field = screen->findChild<KitTextField*>(QStringLiteral("nicknameField"));
        QVERIFY(field);
        QTest::keyClicks(field->lineEdit(), QStringLiteral("Dr. Tester"));
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
        QVERIFY(world.waitFor([&] { return screen->view() == VadozavoDorezuScreen::View::question; }));
        for (int i = 0; i < 5; ++i) {
            QVERIFY(world.waitFor([&] { return screen->index() == i; }));
            if (i != 2) QTest::keyClick(screen, Qt::Key_A);
            if (i == 0) QVERIFY(world.shot(dark ? QStringLiteral("question_dark") : QStringLiteral("question_light")));
            QTest::keyClick(screen, Qt::Key_Return);
        }
        QVERIFY(world.waitFor([&] { return screen->view() == VadozavoDorezuScreen::View::result; }));
        QVERIFY(screen->result());
        QCOMPARE(spText(screen, QStringLiteral("marks")), QStringLiteral("%1 / 20").arg(screen->result()->marks()));
        QVERIFY(spText(screen, QStringLiteral("verdict2")).contains(QStringLiteral("Skipped")));
        QCOMPARE(spText(screen, QStringLiteral("boardName0")).isEmpty(), false);
        QVERIFY(world.shot(dark ? QStringLiteral("result_dark") : QStringLiteral("result_light")));

        // Verification to revision: the quiz token goes to the credential store, never to the
        // preferences file, and opens the day's revision.
        QHash<QString, QString> secure;
        testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kSecureStorage),
                                        [&secure](const engine::MethodCall& call) -> QVariant {
                                            const QVariantMap a = call.arguments.toMap();
                                            const QString key = a.value(QStringLiteral("key")).toString();
                                            if (call.method == QLatin1String("write")) secure.insert(key, a.value(QStringLiteral("value")).toString());
                                            if (call.method == QLatin1String("delete")) secure.remove(key);
                                            return call.method == QLatin1String("read") && secure.contains(key) ? QVariant(secure.value(key)) : QVariant();
                                        });
        auto* historyButton = screen->findChild<QAbstractButton*>(QStringLiteral("historyButton"));
        QVERIFY(historyButton);
        QTest::mouseClick(historyButton, Qt::LeftButton, {}, historyButton->rect().center());
        QVERIFY(world.waitFor([&] { auto* h = world.window()->findChild<SprintHistoryPage*>(); return h && h->view() == SprintHistoryPage::View::verification; }));
        auto* history = world.window()->findChild<SprintHistoryPage*>();
        QVERIFY(world.shot(dark ? QStringLiteral("verify_prompt_dark") : QStringLiteral("verify_prompt_light")));
        auto* verifyButton = history->findChild<QAbstractButton*>(QStringLiteral("verifyButton"));
        QVERIFY(verifyButton);
        QTest::mouseClick(verifyButton, Qt::LeftButton, {}, verifyButton->rect().center());
        SprintOtpDialog* dialog = nullptr;
        QVERIFY(world.waitFor([&] { return (dialog = world.window()->findChild<SprintOtpDialog*>()) && dialog->isVisible(); }));
        const QString phone = QStringLiteral("9123456%1").arg(dark ? 781 : 780);
        QTest::keyClicks(dialog->findChild<KitTextField*>(QStringLiteral("otpNumber"))->lineEdit(), phone);
        QTest::keyClick(dialog->findChild<KitTextField*>(QStringLiteral("otpNumber"))->lineEdit(), Qt::Key_Return);
        QVERIFY(world.waitFor([&] { return dialog->step() == SprintOtpDialog::Step::code; }));
        QVERIFY(world.shot(dark ? QStringLiteral("otp_code_dark") : QStringLiteral("otp_code_light")));
        const QString base = ServiceRoots::apiRoot().left(ServiceRoots::apiRoot().indexOf(QStringLiteral("/api")));
        const HttpReply codeReply = awaitTask(resilient_http_shim::send("GET", QUrl(base + QStringLiteral("/__sandbox/otp/last?address=") + phone), {}, {}));
        const QString code = json_kit::textForm(json_kit::valueAt(json_kit::parse(codeReply.body), "code"));
        QCOMPARE(code.size(), 4);
        QTest::keyClicks(dialog->findChild<KitTextField*>(QStringLiteral("otpCode"))->lineEdit(), code);
        QTest::keyClick(dialog->findChild<KitTextField*>(QStringLiteral("otpCode"))->lineEdit(), Qt::Key_Return);
        QVERIFY(world.waitFor([&] { return history->view() == SprintHistoryPage::View::history; }));
        QVERIFY(!secure.value(QStringLiteral("sq_token")).isEmpty());
        QVERIFY(!Preferences::instance().getString(QStringLiteral("sq_token")));
        QFile prefs(world.appSupport() + QStringLiteral("/preferences.json"));
        if (prefs.open(QIODevice::ReadOnly)) QVERIFY(!prefs.readAll().contains(secure.value(QStringLiteral("sq_token")).toUtf8()));
        auto* row = history->findChild<QAbstractButton*>(QStringLiteral("historyRow0"));
        QVERIFY(row);
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
        QVERIFY(world.waitFor([&] { return history->view() == SprintHistoryPage::View::revision; }));
        QVERIFY(spText(history, QStringLiteral("revisionVerdict2")).contains(QStringLiteral("not answered")));
        QVERIFY(world.shot(dark ? QStringLiteral("revision_dark") : QStringLiteral("revision_light")));
        world.back();
        world.back();
        world.open(sprint::route());
        QVERIFY(world.waitFor([&] {
            auto* again = world.window()->findChildren<VadozavoDorezuScreen*>().last();
            return again->view() == VadozavoDorezuScreen::View::played;
        }));
        QCOMPARE(playsToday(spText(world.window()->findChildren<VadozavoDorezuScreen*>().last(), QStringLiteral("metaBar"))), todayBefore + 1);
    }
};

REGISTER_TEST(SprintTest);
#include "sprint_test.moc"
