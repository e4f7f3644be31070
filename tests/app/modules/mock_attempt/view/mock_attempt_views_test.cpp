#include <QSet>
#include <QRegularExpression>
#include <QApplication>
#include <QDir>
#include <QDateTime>
#include <QMouseEvent>
#include <QTest>
#include <utility>
#include <QScopeGuard>
#include "app/helpers/app_tokens.h"
#include "app/services/device/device_performance.h"
#include "app/helpers/theme_context.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/widgets/asset_image_button.h"
#include "app/widgets/attempt/exam_keyboard_shortcuts.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/tour_host.h"

#include "app/modules/timed_exam/store/hms_text.h"

#include "app/core/attempt_palette_source.h"
#include <QWheelEvent>
#include <memory>
#include <QScrollBar>

#include "app/core/app_scope.h"
#include "tests/support/build_paths.h"
#include "tests/app/support/attempt_services_on_disk.h"
#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_host.h"
#include "app/helpers/http/http_headers.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/models/json_kit.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/widgets/attempt/submit_confirm_dialog.h"
#include "app/modules/mock_attempt/store/mock_time_rules.h"
#include "app/modules/attempt_engine/store/paused_session_resumer.h"
#include "app/modules/mock_attempt/view/linear_mock_dialogs.h"
#include "app/widgets/attempt/palette_stats_row.h"
#include "app/widgets/exam_palette_colors.h"
#include "app/modules/mock_attempt/view/linear_mock_views.h"
#include "app/modules/mock_attempt/view/mock_edge_drawer.h"
#include "app/modules/mock_attempt/view/mock_exit_dialog.h"
#include "app/modules/timed_exam/store/countdown_timer.h"
#include "app/modules/timed_exam/store/exam_store.h"
#include "app/modules/timed_exam/store/exam_type_rules.h"
#include "app/modules/timed_exam/view/exam_option_card.h"
#include "app/modules/timed_exam/view/exam_screen.h"
#include "app/modules/timed_exam/view/mock_exit_dialog_provider.h"
#include "app/services/settings/exam_font_scale.h"
#include "app/modules/mock_attempt/view/mock_palette_views.h"
#include "app/modules/shared_attempt/view/q_palette_cell.h"
#include "app/modules/shared_attempt/view/question_palette.h"
#include "app/widgets/tappable.h"
#include "app/modules/mock_attempt/view/practice_master_test_exam_screen.h"
#include "app/modules/mock_attempt/view/practice_resume_dialog.h"
#include "app/widgets/kit_icon.h"
#include "app/modules/mock_attempt/view/test_master_exam_screen.h"
#include "app/services/question_insights/distribution_insight_service.h"
#include "app/services/question_insights/question_stats_service.h"
#include "app/modules/shared_attempt/view/attempt_question_views.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/services/handoff/handoff_registry.h"
#include "app/services/platform/exam_mode_service.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"
#include "app/shell/navigator.h"
#include "app/widgets/attempt/attempt_controls.h"
#include "app/widgets/attempt/mini_palette_strip.h"
#include "app/widgets/attempt/palette_cell_button.h"
#include "app/widgets/kit_text.h"
#include "app/modules/attempt_engine/view/paused_sessions_sheet.h"
#include "app/shell/overlays.h"
#include "app/helpers/clock.h"
#include "app/widgets/mcq_question_pallet.h"
#include "app/widgets/report_issue_form.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/image_lightbox.h"
#include "app/widgets/smart_content/zoomable_exam_image.h"
#include "tests/app/support/mock_query_flow.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "app/shell/routes.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"
#include "app/shell/no_thumb_scroll_behavior.h"

namespace mock_attempt_module {
void registerModule(ModuleRegistry& registry);
}

using testing_support::awaitTask;
using testing_support::SandboxScreenWorld;

namespace {

// The shared question palette the slide-in palette shows now.
QuestionPalette* paletteOf(QuestionMasterPallet* pallet) { return qobject_cast<QuestionPalette*>(pallet->palette()); }

const QString kGrandMock2 = QStringLiteral("mock-grand-2");

template <typename T>
T* visible(QWidget* root) {
    for (T* w : root->findChildren<T*>())
        if (w->isVisible()) return w;
    return nullptr;
}

sheet_parts::CtaButton* buttonNamed(QWidget* root, const QString& label) {
    for (auto* b : root->findChildren<sheet_parts::CtaButton*>())
        if (b->isVisible() && b->label() == label) return b;
    return nullptr;
}

// Pictures fetched from the sandbox as the app's loader fetches them.
class SandboxImageLoader : public ImageLoader {
public:
    using ImageLoader::ImageLoader;
    QCoro::Task<QImage> load(QUrl url, QSize) override {
        auto fetch = resilient_http_shim::get(url, {});
        const HttpReply reply = co_await std::move(fetch);
        co_return QImage::fromData(reply.body);
    }
};

// The window, the services and the store of a student in the sandbox, with the mock routes.
struct MockWorld {
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    SandboxScreenWorld world;
    AttemptEngineServices* services = nullptr;
    TestCategoryStore* store = nullptr;
    DuzeriContextBoard* tutorContext = nullptr;

    explicit MockWorld(bool dark = false, QSize size = {1000, 760}) : world(QStringLiteral("mock_attempt"), dark, size) {
        if (!world.ready()) return;
        services = testing_support::attemptServicesOnDisk(world.appSupport(), owner.get());
        store = new TestCategoryStore({}, owner.get());
        world.scope()->provideInstance<ReportsCategoryStore>(QStringLiteral("ReportsCategoryStore"), new ReportsCategoryStore({}, owner.get()));
        world.scope()->provideInstance<AttemptEngineServices>(QStringLiteral("AttemptEngineServices"), services);
        world.scope()->provideInstance<TestCategoryStore>(QStringLiteral("TestCategoryStore"), store);
        world.scope()->provideInstance<ImageLoader>(QStringLiteral("ImageLoader"), new SandboxImageLoader(owner.get()));
        tutorContext = new DuzeriContextBoard(owner.get());
        world.scope()->provideInstance<DuzeriContextBoard>(QStringLiteral("DuzeriContextBoard"), tutorContext);
        world.scope()->provideInstance<QuestionStatsService>(QStringLiteral("QuestionStatsService"),
                                                             new QuestionStatsService(nullptr, owner.get()));
        world.scope()->provideInstance<DistributionInsightService>(QStringLiteral("DistributionInsightService"),
                                                                   new DistributionInsightService(nullptr, owner.get()));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        mock_attempt_module::registerModule(registry);
        world.useRoutes(registry.routes());
    }
    ~MockWorld() {
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
        owner.reset();
        BoxStore::instance().closeAll();
        AppDatabase::instance().close();
    }

    Json api(const QByteArray& method, const QString& path, const Json& body = Json()) {
        const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
        QString base = world.apiRoot().toString();
        while (base.endsWith(QLatin1Char('/'))) base.chop(1);
        const HttpReply reply = awaitTask(resilient_http_shim::send(
            method, QUrl(base + QLatin1Char('/') + path), HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
            body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
        return json_kit::parse(reply.body);
    }
    // The mock's paper as the catalogue hands it over.
    TestExamPaperListModel paper() {
        TestExamPaperListModel p;
        p.sId = kGrandMock2;
        p.examName = QStringLiteral("Grand Mock 2: Mixed super-speciality");
        p.timeDuration = QStringLiteral("01:00:00");
        QList<test_data::TestData> questions;
        const Json list = api("GET", QStringLiteral("Exam/getAllQuestion/") + kGrandMock2);
        for (const Json& q : json_kit::asArray(list)) {
            try {
                questions << test_data::TestData::fromJson(q);
            } catch (const std::exception& e) {
                qWarning() << "unreadable question" << e.what() << QString::fromStdString(q.dump()).left(300);
            }
        }
        p.test = questions;
        return p;
    }
    QString createAttempt() {
        const Json created = api("POST", QStringLiteral("UserExam/createFullTestUserExam"),
                                 Json{{"exam_id", kGrandMock2.toStdString()}, {"start_time", "2026-12-18T09:00:00.000Z"},
                                      {"end_time", "2026-12-18T10:00:00.000Z"}});
        return json_kit::textForm(json_kit::valueAt(created, "_id"));
    }
    QString serverAnswer(const QString& userExamId, const QString& questionId) {
        const Json a = api("GET", QStringLiteral("UserAnswer/getquestionAns/%1/%2").arg(userExamId, questionId));
        const Json data = a.contains("data") ? a["data"] : a;
        const QString guess = json_kit::textForm(json_kit::valueAt(data, "guess"));
        return guess.isEmpty() ? json_kit::textForm(json_kit::valueAt(data, "selected_option")) : guess;
    }
    // Answer posts the sandbox received.
    int answerPosts() { return writes(QStringLiteral("/api/UserAnswer/v2/createFullTestAnswer")); }
    // Writes the sandbox received under a path.
    int writes(const QString& pathPrefix) {
        const HttpReply reply = awaitTask(resilient_http_shim::get(
            QUrl(world.apiRoot().toString().section(QStringLiteral("/api"), 0, 0) + QStringLiteral("/__sandbox/writes?path_prefix=") + pathPrefix),
            {}));
        const Json j = json_kit::parse(reply.body);
        return int(json_kit::asArray(j.contains("data") ? j["data"] : j).size());
    }
    // The sandbox answers every request under `pathPrefix` with 503 until cleared.
    void failUnder(const QString& pathPrefix) { sandboxSwitch("POST", Json{{"path_prefix", pathPrefix.toStdString()}, {"mode", "503"}, {"count", 100000}}); }
    void clearFaults() { sandboxSwitch("DELETE", Json()); }
    void sandboxSwitch(const QByteArray& method, const Json& body) {
        awaitTask(resilient_http_shim::send(method,
                                            QUrl(world.apiRoot().toString().section(QStringLiteral("/api"), 0, 0) + QStringLiteral("/__sandbox/faults")),
                                            HttpHeaders{{"Content-Type", "application/json"}},
                                            body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
    }
    bool openedRoute(const QString& name) const {
        for (const auto& [route, args] : world.opened)
            if (route == name) return true;
        return false;
    }
};

}  // namespace

// The linear and practice mock screens driven through QTest against the sandbox.
class MockAttemptViewsTest : public QObject {
    Q_OBJECT

    TestMasterExamScreen* openLinear(MockWorld& w, const QString& ue, std::optional<qint64> handedOn = std::nullopt) {
        MockLaunch l;
        l.paper = w.paper();
        l.userExamId = ue;
        l.id = kGrandMock2;
        l.isPracticeExam = false;
        if (handedOn) {
            l.fromPallete = true;
            l.remainingSeconds = *handedOn;
        }
        w.world.open(QStringLiteral("testMasterExams"), l.toArguments());
        auto* screen = qobject_cast<TestMasterExamScreen*>(w.world.navigator().topPage());
        if (screen) SandboxScreenWorld::waitFor([screen] { return !screen->optionCards().isEmpty() && !screen->store()->isBusy(); });
        return screen;
    }

private slots:
    // Option texts come HTML-escaped like the stems and read as the stems do.
    void optionTextReadsItsEntities() {
        MockOptionCard card(QStringLiteral("A"), QStringLiteral("Valve area &lt;1.5 cm², gradient &gt;20 mmHg"), [] {});
        QCOMPARE(card.accessibleName(), QStringLiteral("Option A: Valve area <1.5 cm², gradient >20 mmHg"));
        QStringList shown;
        for (KitText* t : card.findChildren<KitText*>()) shown << t->text();
        QCOMPARE(shown, QStringList{QStringLiteral("A. Valve area <1.5 cm², gradient >20 mmHg")});
    }
    // The band's figures and colours: both sides of each threshold of the time and of the bar.
    void timerBandLook_data() {
        using Tone = LinearMockTimerBand::Tone;
        QTest::addColumn<qint64>("remaining");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<int>("timeTone");
        QTest::addColumn<int>("barTone");
        QTest::addColumn<bool>("pulsing");
        QTest::newRow("plenty") << qint64(1700) << qint64(1800) << "28:20" << "94% left" << int(Tone::ink) << int(Tone::accent) << false;
        QTest::newRow("300 of 1800") << qint64(300) << qint64(1800) << "05:00" << "17% left" << int(Tone::ink) << int(Tone::danger) << false;
        QTest::newRow("299: amber") << qint64(299) << qint64(1800) << "04:59" << "17% left" << int(Tone::warning) << int(Tone::danger) << false;
        QTest::newRow("120: amber") << qint64(120) << qint64(1800) << "02:00" << "7% left" << int(Tone::warning) << int(Tone::danger) << false;
        QTest::newRow("119: red") << qint64(119) << qint64(1800) << "01:59" << "7% left" << int(Tone::danger) << int(Tone::danger) << false;
        QTest::newRow("half: bar amber") << qint64(900) << qint64(1800) << "15:00" << "50% left" << int(Tone::ink) << int(Tone::warning) << false;
        QTest::newRow("just over half") << qint64(901) << qint64(1800) << "15:01" << "50% left" << int(Tone::ink) << int(Tone::accent) << false;
        QTest::newRow("a quarter: bar red") << qint64(450) << qint64(1800) << "07:30" << "25% left" << int(Tone::ink) << int(Tone::danger) << false;
        QTest::newRow("over a quarter") << qint64(451) << qint64(1800) << "07:31" << "25% left" << int(Tone::ink) << int(Tone::warning) << false;
        QTest::newRow("30 s") << qint64(30) << qint64(1800) << "00:30" << "2% left" << int(Tone::danger) << int(Tone::danger) << false;
        QTest::newRow("29 s pulses") << qint64(29) << qint64(1800) << "00:29" << "2% left" << int(Tone::danger) << int(Tone::danger) << true;
        QTest::newRow("1 s pulses") << qint64(1) << qint64(1800) << "00:01" << "0% left" << int(Tone::danger) << int(Tone::danger) << true;
        QTest::newRow("zero") << qint64(0) << qint64(1800) << "00:00" << "0% left" << int(Tone::danger) << int(Tone::danger) << false;
        QTest::newRow("no total") << qint64(45) << qint64(0) << "00:01" << "100% left" << int(Tone::danger) << int(Tone::accent) << true;
        QTest::newRow("negative") << qint64(-5) << qint64(60) << "00:00" << "0% left" << int(Tone::danger) << int(Tone::danger) << false;
        QTest::newRow("hours") << qint64(3600) << qint64(7200) << "01:00:00" << "50% left" << int(Tone::ink) << int(Tone::warning) << false;
    }
    void timerBandLook() {
        QFETCH(qint64, remaining);
        QFETCH(qint64, total);
        QFETCH(QString, time);
        QFETCH(QString, percent);
        QFETCH(int, timeTone);
        QFETCH(int, barTone);
        QFETCH(bool, pulsing);
        LinearMockTimerBand::Values v;
        v.remaining = remaining;
        v.total = total;
        v.answered = 3;
        v.questions = 40;
        const auto look = LinearMockTimerBand::lookOf(v);
        QCOMPARE(look.timeText, time);
        QCOMPARE(look.percentLine, percent);
        QCOMPARE(int(look.timeTone), timeTone);
        QCOMPARE(int(look.barTone), barTone);
        QCOMPARE(look.pulsing, pulsing);
        QCOMPARE(look.answeredLine, QStringLiteral("3 / 40 answered"));
    }
    void timerBandFormat_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "00:00";
        QTest::newRow("59") << qint64(59) << "00:59";
        QTest::newRow("3599") << qint64(3599) << "59:59";
        QTest::newRow("3600") << qint64(3600) << "01:00:00";
        QTest::newRow("negative") << qint64(-5) << "00:00";
        QTest::newRow("over a day") << qint64(90061) << "25:01:01";
    }
    void timerBandFormat() {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(LinearMockTimerBand::fmt(seconds), text);
    }
    // The pulse follows the updates: never on the first values, from 29 s on, off at 0 and when
    // time comes back above 29; an unclamped 45 over a zero total does not start it.
    void timerBandPulse() {
        LinearMockTimerBand band;
        LinearMockTimerBand::Values v;
        v.total = 1800;
        v.remaining = 20;
        band.setValues(v);
        QVERIFY(!band.isPulsing());
        v.remaining = 30;
        band.setValues(v);
        QVERIFY(!band.isPulsing());
        v.remaining = 29;
        band.setValues(v);
        QVERIFY(band.isPulsing());
        v.remaining = 1;
        band.setValues(v);
        QVERIFY(band.isPulsing());
        v.remaining = 0;
        band.setValues(v);
        QVERIFY(!band.isPulsing());
        v.remaining = 10;
        band.setValues(v);
        QVERIFY(band.isPulsing());
        v.remaining = 40;
        band.setValues(v);
        QVERIFY(!band.isPulsing());
        v.total = 0;
        v.remaining = 45;
        band.setValues(v);
        QVERIFY(!band.isPulsing());

        // The band while an answer is being saved, with the time amber.
        band.resize(900, 56);
        v.title = QStringLiteral("GRAND MOCK 2");
        v.total = 3600;
        v.remaining = 200;
        v.answered = 12;
        v.questions = 40;
        v.saved = true;
        band.setValues(v);
        const QString dir = build_paths::built(QStringLiteral("screenshots/mock_attempt"));
        QDir().mkpath(dir);
        QVERIFY(testing_support::saveShot(band.grab(), dir + QStringLiteral("/timer_band_saved_light.png")));
    }

    // The student answers, guesses and marks, the time runs out, Submit opens the report; the
    // server holds exactly what was clicked, each save sent once, all before the report.
    void linearRoadToReport() {
        MockWorld w;
        QVERIFY(w.world.ready());
        const QString ue = w.createAttempt();
        QVERIFY(!ue.isEmpty());
        auto* screen = openLinear(w, ue, 15);
        QVERIFY(screen);
        const auto questions = screen->store()->questions();
        QCOMPARE(screen->counterText(), QStringLiteral("1 / %1").arg(questions.size(), 2, 10, QLatin1Char('0')));
        QVERIFY(!screen->submitCta()->isTimeUp());
        QVERIFY(!screen->previousButton()->isEnabled());
        // Previous and Next are round arrows side by side in the middle, named by their tooltips.
        PrevNextPill* prev = screen->previousButton();
        PrevNextPill* next = screen->nextButton();
        for (const auto& [pill, name] : {std::pair{prev, QStringLiteral("Previous")}, std::pair{next, QStringLiteral("Next")}}) {
            QVERIFY(pill->isRound());
            QCOMPARE(pill->size(), QSize(54, 54));
            QCOMPARE(pill->toolTip(), name);
            QCOMPARE(pill->accessibleName(), name);
        }
        QCOMPARE(prev->y(), next->y());
        QCOMPARE(next->x() - (prev->x() + prev->width()), 16);
        const QPoint pairMiddle = prev->mapTo(screen, QPoint((next->x() + next->width() - prev->x()) / 2, 0));
        const QWidget* controls = prev->parentWidget();
        QVERIFY(std::abs(pairMiddle.x() - controls->mapTo(screen, controls->rect().center()).x()) <= 1);
        // Mark and Guess, both off, stand on the plain surface rather than in a tint of their colour.
        for (MarkGuessButton* toggle : {screen->markButton(), screen->guessButton()}) {
            QVERIFY(!toggle->props().active);
            QCOMPARE(toggle->fillColor(), AppTokens::surface(toggle));
            QVERIFY(toggle->height() >= 44);
        }
        // The last half minute: the pulse starts with the band's next values.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->timerBand()->isPulsing(); }));
        w.world.shot(QStringLiteral("linear_narrow_light"));

        QTest::mouseClick(screen->optionCards()[1], Qt::LeftButton);  // B on Q1
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->store()->savesInFlight() == 0 && w.answerPosts() == 1; }));
        QTest::mouseClick(screen->nextButton(), Qt::LeftButton);  // Q1 again, attempted
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->store()->currentIndex() == 1 && !screen->store()->isBusy(); }));
        QTest::mouseClick(screen->optionCards()[2], Qt::LeftButton);  // C on Q2
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->store()->savesInFlight() == 0; }));
        QTest::mouseClick(screen->guessButton(), Qt::LeftButton);
        QVERIFY(screen->store()->flags().guess);
        // A set guess fills its button brown.
        QVERIFY(screen->guessButton()->props().active);
        QCOMPARE(screen->guessButton()->props().color(screen).rgb(), QColor(AppTokens::isDark(screen) ? 0xFFA1887F : 0xFF795548).rgb());
        QCOMPARE(screen->guessButton()->fillColor().rgb(), screen->guessButton()->props().color(screen).rgb());
        QTest::mouseClick(screen->nextButton(), Qt::LeftButton);  // Q2 as a guess
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->store()->currentIndex() == 2 && !screen->store()->isBusy(); }));
        QVERIFY(!screen->store()->flags().guess);
        QTest::mouseClick(screen->markButton(), Qt::LeftButton);  // Q3 marked without answer, left by Previous
        QTest::mouseClick(screen->previousButton(), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->store()->currentIndex() == 1 && !screen->store()->isBusy(); }));
        // Back on Q2 the stored guess shows.
        QCOMPARE(screen->store()->selectedOption(), std::optional<int>(2));
        QVERIFY(screen->optionCards()[2]->isSelected());
        QCOMPARE(w.answerPosts(), 5);

        // Time runs out: the submit pill unlocks, the time-up dialog opens with the counts.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->store()->isTimeUp(); }, 20000));
        MockTimeUpDialog* timeUp = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (timeUp = visible<MockTimeUpDialog>(w.world.window())) != nullptr; }));
        QVERIFY(screen->submitCta()->isTimeUp());
        QVERIFY(!screen->timerBand()->isPulsing());
        // Time-up has already handed the attempt in: the dialog says so and asks for no second Submit.
        QVERIFY(timeUp->noteText());
        QCOMPARE(timeUp->noteText()->text(), QStringLiteral("Time's up. Your test has been handed in."));
        QCOMPARE(timeUp->submitButton()->accessibleName(), QStringLiteral("View Report"));
        // Each row's dot in its state's own colour: attempted green, marked blue, attempted and
        // marked orange, skipped red, guess brown, not visited in the text colour.
        const QList<QColor> dots{AppTokens::success(timeUp), QColor(0x21, 0x96, 0xF3), QColor(0xFF, 0xAB, 0x40),
                                 AppTokens::danger(timeUp),  QColor(0x79, 0x55, 0x48), AppTokens::ink(timeUp)};
        QCOMPARE(timeUp->dotColors(), dots);
        w.world.shot(QStringLiteral("linear_time_up_light"));
        const QPointer<TestMasterExamScreen> handedIn(screen);
        const int depth = w.world.navigator().depth();
        QTest::mouseClick(timeUp->submitButton(), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.openedRoute(QStringLiteral("mastertestreportscreen")); }));
        // The report takes the handed-in exam's place: Back from it never finds the dead exam.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return handedIn.isNull(); }));
        QCOMPARE(w.world.navigator().depth(), depth);

        QCOMPARE(w.answerPosts(), 5);
        const QString q1 = questions[0].sId.value_or(QString()), q2 = questions[1].sId.value_or(QString());
        QCOMPARE(w.serverAnswer(ue, q1), QStringLiteral("B"));
        QCOMPARE(w.serverAnswer(ue, q2), QStringLiteral("C"));
        // The report page is handed this attempt's report row itself, the one form it reads: its
        // number and its marks (Q1 right +4, Q2 wrong −1) show there.
        for (const auto& [route, args] : w.world.opened) {
            if (route != QStringLiteral("mastertestreportscreen")) continue;
            QCOMPARE(args.value(QStringLiteral("userexamId")).toString(), ue);
            QCOMPARE(args.value(QStringLiteral("examId")).toString(), kGrandMock2);
            const QVariant handed = args.value(QStringLiteral("report"));
            QCOMPARE(handed.metaType(), QMetaType::fromType<ReportByCategoryModel>());
            const auto report = handed.value<ReportByCategoryModel>();
            QCOMPARE(report.userExamId, std::optional<QString>(ue));
            QVERIFY(report.isAttemptcount.value_or(0) >= 1);
            QCOMPARE(report.mymark.value_or(Json(0)).get<double>(), 3.0);
        }
    }

    // A drag from the left edge opens the palette drawer (a short one does not); a tile moves
    // this screen, never a second one, and closes the drawer; Escape closes it too. The tutor is
    // told the question in progress, and nothing once the screen is gone.
    void edgeDrawerAndTutorContext_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void edgeDrawerAndTutorContext() {
        QFETCH(bool, dark);
        MockWorld w(dark, {1300, 800});
        QVERIFY(w.world.ready());
        const QString ue = w.createAttempt();
        auto* screen = openLinear(w, ue);
        QVERIFY(screen);
        MockEdgeDrawer* drawer = screen->edgeDrawer();
        const int depth = w.world.navigator().depth();
        const int count = screen->store()->questionCount();
        Json told{{"screen", "mock_exam_active"}, {"restricted", true}, {"summary", QStringLiteral("Mock in progress \u00B7 Q 1 of %1").arg(count).toStdString()},
                  {"current_question_number", 1}, {"total_questions", count}};
        const QString topic = screen->store()->current()->topicName.value_or(QString());
        if (!topic.isEmpty()) told["topic"] = topic.toStdString();
        QCOMPARE(QString::fromStdString(w.tutorContext->current()->toJson().dump()), QString::fromStdString(told.dump()));
        const auto drag = [drawer](int distance) {
            QWidget* grip = drawer->grip();
            const QPointF from(4, grip->height() / 2);
            QMouseEvent press(QEvent::MouseButtonPress, from, grip->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(grip, &press);
            const QPointF to = from + QPointF(distance, 0);
            QMouseEvent move(QEvent::MouseMove, to, grip->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(grip, &move);
            QMouseEvent release(QEvent::MouseButtonRelease, to, grip->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(grip, &release);
        };
        drag(MockEdgeDrawer::kOpenDistance / 2);
        QVERIFY(!drawer->isVisible());
        drag(MockEdgeDrawer::kOpenDistance + 10);
        QVERIFY(drawer->isOpen());
        auto* pallet = qobject_cast<QuestionMasterPallet*>(drawer->content());
        QVERIFY(pallet);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return pallet->loaded() && drawer->panel()->x() == 0; }));
        w.world.shot(dark ? QStringLiteral("linear_edge_drawer_dark") : QStringLiteral("linear_edge_drawer_light"));
        QTest::mouseClick(paletteOf(pallet)->cells()[4], Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !drawer->isVisible(); }));
        QCOMPARE(screen->store()->currentIndex(), 4);
        QCOMPARE(w.world.navigator().depth(), depth);
        QCOMPARE(w.tutorContext->current()->toJson()["current_question_number"].get<int>(), 5);
        QCOMPARE(w.tutorContext->current()->summary, QStringLiteral("Mock in progress \u00B7 Q 5 of %1").arg(count));
        drag(MockEdgeDrawer::kOpenDistance + 10);
        QVERIFY(drawer->isOpen());
        QTest::keyClick(drawer, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !drawer->isVisible(); }));
        QCOMPARE(screen->store()->currentIndex(), 4);
        w.world.navigator().maybePop();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.tutorContext->current().has_value(); }));
    }


    // Another module's page of the same attempt asks the app scope for the palette: it slides
    // in over that page with the attempt's tiles; Escape closes it and it opens again.
    void paletteForOtherPages() {
        MockWorld w(false, {1100, 800});
        QVERIFY(w.world.ready());
        const QString ue = w.createAttempt();
        w.world.window()->show();
        auto* host = new QWidget(w.world.window());
        host->setGeometry(w.world.window()->rect());
        host->show();
        AttemptPaletteSource* source = AppScope::find<AttemptPaletteSource>(host);
        QVERIFY(source && source->available());
        MockLaunch l;
        l.paper = w.paper();
        l.userExamId = ue;
        l.isPracticeExam = true;
        source->open(host, l.toArguments());
        auto* drawer = host->findChild<MockEdgeDrawer*>(QStringLiteral("attemptPaletteDrawer"));
        QVERIFY(drawer && drawer->isOpen());
        auto* pallet = qobject_cast<QuestionMasterPallet*>(drawer->content());
        QVERIFY(pallet);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return pallet->loaded(); }));
        QCOMPARE(paletteOf(pallet)->cells().size(), int(w.paper().test.value_or(QList<test_data::TestData>{}).size()));
        QTest::keyClick(drawer, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !drawer->isVisible(); }));
        source->open(host, l.toArguments());
        QVERIFY(drawer->isOpen());
        QCOMPARE(host->findChildren<MockEdgeDrawer*>().size(), 1);
        delete host;
    }

    // The question's picture opens the zoom dialog: from the fitted picture up to twice the size
    // at which it covers the window.
    void questionPictureZooms_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void questionPictureZooms() {
        QFETCH(bool, dark);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        MockWorld w(dark, {1300, 800});
        QVERIFY(w.world.ready());
        auto* screen = openLinear(w, w.createAttempt());
        QVERIFY(screen);
        int withPicture = -1;
        for (int i = 0; i < screen->store()->questions().size() && withPicture < 0; ++i)
            if (!screen->store()->questions()[i].questionImage.value_or(QStringList{}).isEmpty()) withPicture = i;
        QVERIFY(withPicture >= 0);
        screen->store()->jumpTo(withPicture);
        ZoomableExamImage* picture = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            picture = visible<ZoomableExamImage>(screen);
            return picture && !picture->isLoading();
        }));
        QVERIFY(!picture->hasFailed());
        // The picture covers the pane's width, asked for at twice the device tier's image width.
        QVERIFY(picture->fitsWidth());
        QCOMPARE(picture->decodeWidth(), 2 * DevicePerformance::imageMemCacheWidth());
        QVERIFY(QList<int>({160, 300, 600}).contains(picture->decodeWidth()));
        const QImage image = QImage::fromData(awaitTask(resilient_http_shim::get(QUrl(picture->url()), {})).body);
        QVERIFY(!image.isNull());
        w.world.shot(QStringLiteral("linear_question_picture_") + theme);
        QTest::mouseClick(picture, Qt::LeftButton);
        ImageLightbox* box = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (box = visible<ImageLightbox>(w.world.window())) != nullptr && box->hasImage(); }));
        QCOMPARE(box->zoom(), 1.0);
        w.world.shot(QStringLiteral("linear_picture_zoom_") + theme);
        box->zoomBy(1000, box->rect().center());
        const QSizeF win = w.world.window()->size(), s = image.size();
        const double contain = std::min(win.width() / s.width(), win.height() / s.height());
        const double cover = std::max(win.width() / s.width(), win.height() / s.height());
        QCOMPARE(box->zoom(), 2 * cover / contain);
        box->close();
    }

    // Next on the last question opens the review, the one question before the hand-in: "Cancel"
    // keeps the attempt running, "Submit" hands it in at once: the countdown stops, the session
    // is finished and the attempt's report opens.
    // A mock handed in opens the attempt's one report, the one its page opens as "Analysis",
    // once the server gave the attempt's report with the submission and the attempt has enough
    // answers to be scored (a fifth of the paper). Otherwise the compact report opens: it asks
    // again for a report that did not come (closing the attempt on the server), and shows what
    // an attempt with too few answers holds.
    void aHandedInMockOpensItsReport_data() {
        QTest::addColumn<int>("answers");
        QTest::addColumn<bool>("reportCut");
        QTest::addColumn<QString>("report");
        QTest::newRow("scored, its report given") << 8 << false << "examReportScreen";
        QTest::newRow("scored, its report cut off") << 8 << true << "mastertestreportscreen";
        QTest::newRow("too few answers") << 7 << false << "mastertestreportscreen";
    }
    void aHandedInMockOpensItsReport() {
        QFETCH(int, answers);
        QFETCH(bool, reportCut);
        QFETCH(QString, report);
        MockWorld w;
        QVERIFY(w.world.ready());
        const QString ue = w.createAttempt();
        auto* screen = openLinear(w, ue);
        QVERIFY(screen);
        QCOMPARE(screen->store()->questionCount(), 40);
        for (int i = 0; i < answers; ++i) {
            screen->store()->jumpTo(i);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->store()->currentIndex() == i && !screen->store()->isBusy(); }));
            QTest::mouseClick(screen->optionCards()[1], Qt::LeftButton);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->store()->savesInFlight() == 0; }));
        }
        screen->store()->jumpTo(screen->store()->questionCount() - 1);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->store()->isLast() && !screen->store()->isBusy(); }));
        if (reportCut) w.failUnder(QStringLiteral("/api/v2/getReportBySubmit"));
        QTest::mouseClick(screen->nextButton(), Qt::LeftButton);
        MockReviewDialog* review = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (review = visible<MockReviewDialog>(w.world.window())) != nullptr; }));
        QTest::mouseClick(review->submitButton(), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.openedRoute(QStringLiteral("examReportScreen")) || w.openedRoute(QStringLiteral("mastertestreportscreen")); }, 30000));
        if (reportCut) w.clearFaults();
        QVERIFY(w.openedRoute(report));
        QVERIFY(!w.openedRoute(report == QLatin1String("examReportScreen") ? QStringLiteral("mastertestreportscreen") : QStringLiteral("examReportScreen")));
        if (report != QLatin1String("examReportScreen")) return;
        for (const auto& [route, args] : w.world.opened) {
            if (route != report) continue;
            QCOMPARE(args.value(QStringLiteral("userExamId")).toString(), ue);
            QCOMPARE(args.value(QStringLiteral("paper")).value<TestExamPaperListModel>().sId, std::optional<QString>(kGrandMock2));
        }
    }

    void reviewBeforeTimeUp_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void reviewBeforeTimeUp() {
        QFETCH(bool, dark);
        MockWorld w(dark);
        QVERIFY(w.world.ready());
        const QString ue = w.createAttempt();
        auto* screen = openLinear(w, ue);
        QVERIFY(screen);
        screen->store()->jumpTo(screen->store()->questionCount() - 1);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->store()->isLast() && !screen->store()->isBusy(); }));
        QTest::mouseClick(screen->nextButton(), Qt::LeftButton);
        MockReviewDialog* review = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (review = visible<MockReviewDialog>(w.world.window())) != nullptr; }));
        QVERIFY(review->submitButton()->active());
        QVERIFY(review->warningText().endsWith(QStringLiteral("questions have no answer.")));
        // Its "Time Left" runs with the attempt's clock: a tick later it still reads what the
        // header's countdown reads.
        const qint64 opened = screen->store()->remainingSeconds();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->store()->remainingSeconds() < opened; }, 3000));
        QCOMPARE(review->timeLeftText(), hms_text::format(screen->store()->remainingSeconds()));
        w.world.shot(dark ? QStringLiteral("linear_review_dark") : QStringLiteral("linear_review_light"));
        QTest::keyClick(review, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !visible<MockReviewDialog>(w.world.window()); }));
        QVERIFY(!w.openedRoute(QStringLiteral("mastertestreportscreen")));

        // "Cancel" keeps the attempt running; "Submit" hands it in with nothing asked after it
        // (no second "Submit mock exam?"), time left or not.
        for (const bool handIn : {false, true}) {
            QTest::mouseClick(screen->nextButton(), Qt::LeftButton);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return (review = visible<MockReviewDialog>(w.world.window())) != nullptr; }));
            if (!handIn) {
                QTest::mouseClick(buttonNamed(review, QStringLiteral("Cancel")), Qt::LeftButton);
                QVERIFY(SandboxScreenWorld::waitFor([&] { return !visible<MockReviewDialog>(w.world.window()); }));
                const qint64 left = screen->store()->remainingSeconds();
                QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->store()->remainingSeconds() < left; }, 3000));
                QVERIFY(!w.openedRoute(QStringLiteral("mastertestreportscreen")));
                continue;
            }
            review->submitButton()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(review->submitButton(), Qt::Key_Return);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !visible<MockReviewDialog>(w.world.window()); }));
            QVERIFY(!visible<SubmitConfirmDialog>(w.world.window()));
        }
        const QPointer<TestMasterExamScreen> handedIn(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.openedRoute(QStringLiteral("mastertestreportscreen")); }));
        // The report takes the handed-in exam's place: the exam and its clock are gone, so Back
        // from the report cannot find a frozen exam whose leaving says its timer runs on.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return handedIn.isNull(); }));
        // The session is finished: nothing offers the attempt for resuming.
        for (const McqSessionState& s : w.services->sessions().listResumable()) QVERIFY(s.userExamId != ue);
        // The server holds it as handed in: it is on the mock's attempt list.
        const Json reply = w.api("GET", QStringLiteral("getUserAttemptList/") + kGrandMock2);
        const Json list = reply.contains("data") ? reply["data"] : reply;
        bool listed = false;
        for (const Json& a : json_kit::asArray(json_kit::valueAt(list, "attemptList")))
            listed = listed || json_kit::textForm(json_kit::valueAt(a, "userExamId")) == ue;
        QVERIFY2(listed, reply.dump().c_str());
    }

    // A mock resumed from its page (the paused banner opens the linear mock over it) is left back
    // to that page, where the banner offers it again, and not to the mock categories.
    void leavingAResumedMockReturnsToItsPage() {
        MockWorld w;
        QVERIFY(w.world.ready());
        const QString ue = w.createAttempt();
        w.world.open(QStringLiteral("allselecttestlist"), QVariantMap{{"id", kGrandMock2}, {"type", "topic"}});
        auto* screen = openLinear(w, ue);
        QVERIFY(screen);
        screen->setFocus();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->store()->currentIndex() == 0 && !screen->store()->isBusy(); }));
        QTest::keyClick(screen, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return buttonNamed(w.world.window(), QStringLiteral("Leave (timer keeps running)")); }));
        QTest::mouseClick(buttonNamed(w.world.window(), QStringLiteral("Leave (timer keeps running)")), Qt::LeftButton);
        Navigator& nav = w.world.navigator();
        QVERIFY(SandboxScreenWorld::waitFor(
            [&] { return nav.topRoute() && nav.topRoute()->name() == QLatin1String("allselecttestlist") && !nav.animating(); }));
        QVERIFY(!w.openedRoute(QStringLiteral("alltestcategory")));
        QVERIFY(!visible<CustomMasterTestCancelDialogBox>(w.world.window()));
    }

    // Escape asks on any question; "Continue Exam" stays, leaving opens the categories,
    // and Back from them returns to the question.
    void leaveDialog() {
        MockWorld w;
        QVERIFY(w.world.ready());
        const QString ue = w.createAttempt();
        auto* screen = openLinear(w, ue);
        QVERIFY(screen);
        screen->setFocus();
        // On a later question Escape asks too, and the question stays; Left is the key that steps back.
        screen->store()->jumpTo(2);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->store()->currentIndex() == 2 && !screen->store()->isBusy(); }));
        QTest::keyClick(screen, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return visible<CustomMasterTestCancelDialogBox>(w.world.window()) != nullptr; }));
        QCOMPARE(screen->store()->currentIndex(), 2);
        QTest::mouseClick(buttonNamed(w.world.window(), QStringLiteral("Continue Exam")), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !visible<CustomMasterTestCancelDialogBox>(w.world.window()); }));
        QCOMPARE(screen->store()->currentIndex(), 2);
        screen->store()->jumpTo(0);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->store()->currentIndex() == 0 && !screen->store()->isBusy(); }));
        QTest::keyClick(screen, Qt::Key_Escape);
        CustomMasterTestCancelDialogBox* dialog = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (dialog = visible<CustomMasterTestCancelDialogBox>(w.world.window())) != nullptr; }));
        QVERIFY(dialog->content().live);
        QCOMPARE(dialog->content().rows.first().label, QStringLiteral("Answered"));
        w.world.shot(QStringLiteral("linear_leave_light"));
        QTest::mouseClick(buttonNamed(w.world.window(), QStringLiteral("Continue Exam")), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !visible<CustomMasterTestCancelDialogBox>(w.world.window()); }));
        QVERIFY(!w.openedRoute(QStringLiteral("alltestcategory")));
        QTest::keyClick(screen, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return buttonNamed(w.world.window(), QStringLiteral("Leave (timer keeps running)")); }));
        QTest::mouseClick(buttonNamed(w.world.window(), QStringLiteral("Leave (timer keeps running)")), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.openedRoute(QStringLiteral("alltestcategory")); }));
        // The categories lie on top of the exam with nothing over them; the question stays
        // beneath: Back from the categories shows it again, and leaving again goes back there.
        Navigator& nav = w.world.navigator();
        const int depth = nav.depth();
        const auto onCategories = [&] { return nav.topRoute() && nav.topRoute()->name() == QLatin1String("alltestcategory") && !nav.animating(); };
        QVERIFY(SandboxScreenWorld::waitFor(onCategories));
        QVERIFY(!visible<CustomMasterTestCancelDialogBox>(w.world.window()));
        QPointer<TestMasterExamScreen> left(screen);
        for (int round = 0; round < 2; ++round) {
            QTest::keyClick(nav.topPage(), Qt::Key_Escape);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return (dialog = visible<CustomMasterTestCancelDialogBox>(w.world.window())) != nullptr; }));
            QCOMPARE(nav.topPage(), static_cast<QWidget*>(screen));
            QCOMPARE(nav.depth(), depth - 1);
            if (round == 1) break;
            QVERIFY(SandboxScreenWorld::waitFor([&] { return buttonNamed(w.world.window(), QStringLiteral("Leave (timer keeps running)")); }));
            QTest::mouseClick(buttonNamed(w.world.window(), QStringLiteral("Leave (timer keeps running)")), Qt::LeftButton);
            QVERIFY(SandboxScreenWorld::waitFor(onCategories));
            QCOMPARE(nav.depth(), depth);
            QVERIFY(!visible<CustomMasterTestCancelDialogBox>(w.world.window()));
        }
        // Carrying on opens the exam afresh in place of the page that let go of it, at the same
        // attempt.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return buttonNamed(w.world.window(), QStringLiteral("Continue Exam")); }));
        QTest::mouseClick(buttonNamed(w.world.window(), QStringLiteral("Continue Exam")), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            auto* next = qobject_cast<TestMasterExamScreen*>(nav.topPage());
            return next && next != left && next->store() && !next->store()->isBusy();
        }));
        QCOMPARE(nav.depth(), depth - 1);
        QVERIFY(!visible<CustomMasterTestCancelDialogBox>(w.world.window()));
        QCOMPARE(qobject_cast<TestMasterExamScreen*>(nav.topPage())->store()->launch().userExamId, ue);
    }

    // The linear mock puts no tour question over itself: its countdown runs from the first
    // second against the sandbox's attempt, and the mock's tour stays unseen and undeclined.
    void theMockAsksNoTourQuestion() {
        MockWorld w;
        QVERIFY(w.world.ready());
        WalkthroughService::instance().clearOne(QStringLiteral("mock_attempt"));
        const auto retake = qScopeGuard([] { WalkthroughService::instance().markTaken(QStringLiteral("mock_attempt")); });
        auto* screen = openLinear(w, w.createAttempt());
        QVERIFY(screen);
        const qint64 start = screen->store()->remainingSeconds();
        QTest::qWait(2'500);
        QVERIFY(!w.world.window()->findChild<TutorialPromptDialog*>());
        QVERIFY(screen->store()->remainingSeconds() < start);
        QVERIFY(testing_support::awaitTask(WalkthroughService::instance().shouldShow(QStringLiteral("mock_attempt"))));
        QVERIFY(!WalkthroughService::instance().declinedForNow(QStringLiteral("mock_attempt")));
    }

    // The exam keys drive the linear mock as soon as it opens: arrows move, A–D choose, R marks,
    // digits jump; every move is kept in the session record, so a resume opens where the student
    // left.
    void examKeysAndTheSavedQuestion() {
        MockWorld w;
        QVERIFY(w.world.ready());
        const QString ue = w.createAttempt();
        auto* screen = openLinear(w, ue);
        QVERIFY(screen);
        QVERIFY(screen->store()->questionCount() >= 6);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return QApplication::focusWidget() == screen; }));
        const auto settled = [&](int index) {
            return SandboxScreenWorld::waitFor([&] {
                return screen->store()->currentIndex() == index && !screen->store()->isBusy() && screen->store()->savesInFlight() == 0;
            });
        };
        const auto savedIndex = [&] {
            const auto& s = w.services->sessions().currentSession();
            return s ? s->currentQuestionIndex : -1;
        };
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QVERIFY(settled(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B);
        QVERIFY(settled(1));
        QCOMPARE(screen->store()->selectedOption(), std::optional<int>(1));
        QCOMPARE(w.serverAnswer(ue, screen->store()->current()->sId.value_or(QString())), QStringLiteral("B"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
        QVERIFY(settled(4));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QVERIFY(settled(3));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R);
        QVERIFY(screen->store()->flags().marked);
        QCOMPARE(savedIndex(), 3);
        // A digit beyond the paper, or with a modifier, does nothing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_2, Qt::ControlModifier);
        QTest::qWait(50);
        QCOMPARE(screen->store()->currentIndex(), 3);
        // Resumed with the route a paused session gives (its saved index + 1), the mock opens there.
        QVariantMap args = PausedSessionResumer::mockArguments(*w.services->sessions().currentSession(), QVariant::fromValue(w.paper()), kGrandMock2);
        w.world.navigator().pop();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.world.navigator().topPage() != screen; }));
        w.world.open(QStringLiteral("testMasterExams"), args);
        auto* resumed = qobject_cast<TestMasterExamScreen*>(w.world.navigator().topPage());
        QVERIFY(resumed);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !resumed->store()->isBusy(); }));
        QCOMPARE(resumed->store()->currentIndex(), 3);
    }

    // With every answer save and load failing, the screen shows what the device holds: the
    // answered count moves with the choice, a question answered here shows its option when the
    // student comes back, and the pill says the answers wait on the device ("SAVED OFFLINE")
    // until they reach the server ("SAVED").
    void answersHeldOnTheDeviceWhileTheServerFails() {
        MockWorld w;
        QVERIFY(w.world.ready());
        const QString ue = w.createAttempt();
        auto* screen = openLinear(w, ue);
        QVERIFY(screen);
        const auto settled = [&](int index) {
            return SandboxScreenWorld::waitFor([&] {
                return screen->store()->currentIndex() == index && !screen->store()->isBusy() && screen->store()->savesInFlight() == 0;
            });
        };
        QCOMPARE(screen->timerBand()->look().pillText, QString());
        QTest::mouseClick(screen->optionCards()[1], Qt::LeftButton);  // B on Q1, delivered
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->store()->savesInFlight() == 0 && w.answerPosts() == 1; }));
        QCOMPARE(screen->timerBand()->look().pillText, QStringLiteral("SAVED"));

        w.failUnder(QStringLiteral("/api/UserAnswer"));
        QTest::mouseClick(screen->nextButton(), Qt::LeftButton);
        QVERIFY(settled(1));
        QTest::mouseClick(screen->optionCards()[2], Qt::LeftButton);  // C on Q2, held
        QCOMPARE(screen->timerBand()->values().answered, 2);
        QVERIFY(settled(1));
        QVERIFY(screen->timerBand()->values().held);
        QCOMPARE(screen->timerBand()->look().pillText, QStringLiteral("SAVED OFFLINE"));
        w.world.shot(QStringLiteral("linear_saved_offline_light"));

        QTest::mouseClick(screen->previousButton(), Qt::LeftButton);
        QVERIFY(settled(0));
        QCOMPARE(screen->store()->selectedOption(), std::optional<int>(1));
        QVERIFY(screen->optionCards()[1]->isSelected());
        QTest::mouseClick(screen->nextButton(), Qt::LeftButton);
        QVERIFY(settled(1));
        QCOMPARE(screen->store()->selectedOption(), std::optional<int>(2));
        QVERIFY(screen->optionCards()[2]->isSelected());
        QCOMPARE(screen->timerBand()->values().answered, 2);

        // The server is back: the held answers go, and the pill says so.
        w.clearFaults();
        awaitTask(OfflineQueue::instance().flush());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->timerBand()->look().pillText == QStringLiteral("SAVED"); }, 8000));
        const QString q2 = screen->store()->questions()[1].sId.value_or(QString());
        QCOMPARE(w.serverAnswer(ue, q2), QStringLiteral("C"));
    }

    // The leave dialog reads this screen's own figures: its answered count and its clock.
    void leaveDialogShowsTheScreensFigures() {
        MockWorld w;
        QVERIFY(w.world.ready());
        const QString ue = w.createAttempt();
        auto* screen = openLinear(w, ue, 50 * 60);
        QVERIFY(screen);
        screen->setFocus();
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(screen, Qt::Key_A);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->store()->savesInFlight() == 0 && !screen->store()->isBusy(); }));
            QTest::keyClick(screen, Qt::Key_Right);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->store()->currentIndex() == i + 1 && !screen->store()->isBusy(); }));
        }
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->timerBand()->values().answered == 3; }));
        screen->store()->jumpTo(0);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->store()->currentIndex() == 0 && !screen->store()->isBusy(); }));
        QTest::keyClick(screen, Qt::Key_Escape);
        CustomMasterTestCancelDialogBox* dialog = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (dialog = visible<CustomMasterTestCancelDialogBox>(w.world.window())) != nullptr; }));
        const auto rows = dialog->content().rows;
        QCOMPARE(rows.size(), 3);
        const int n = screen->store()->questionCount();
        QCOMPARE(rows[0].value, QStringLiteral("3 of %1").arg(n));
        QCOMPARE(rows[1].value, QStringLiteral("%1 (would score 0)").arg(n - 3));
        // The linear mock's paper has no sections: its one clock is the exam's.
        QCOMPARE(rows[2].label, QStringLiteral("Exam time left"));
        // The clock started at 50:00 and has run a few seconds, never the engine's own hour.
        const qint64 left = screen->store()->remainingSeconds();
        QVERIFY2(rows[2].value == mock_time_rules::minutesSeconds(left) || rows[2].value == mock_time_rules::minutesSeconds(left + 1),
                 qPrintable(rows[2].value));
        QVERIFY2(left <= 50 * 60 && left > 49 * 60, qPrintable(rows[2].value));
        QTest::mouseClick(buttonNamed(w.world.window(), QStringLiteral("Continue Exam")), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !visible<CustomMasterTestCancelDialogBox>(w.world.window()); }));
    }

    // The mock's leave question runs with the clock behind it while it is read: over the linear
    // mock its time follows that screen's clock; asked with no figures of the screen's own (the
    // section-wise mock's palette) it follows the running attempt's clock, the section's and
    // the whole exam's alike.
    void theLeaveQuestionsTimeRunsWithItsClock_data() {
        QTest::addColumn<bool>("linear");
        QTest::newRow("over the linear mock") << true;
        QTest::newRow("from the running attempt") << false;
    }
    void theLeaveQuestionsTimeRunsWithItsClock() {
        QFETCH(bool, linear);
        MockWorld w;
        QVERIFY(w.world.ready());
        std::function<qint64()> clock;
        auto* screen = openLinear(w, w.createAttempt(), 50 * 60);
        QVERIFY(screen);
        if (linear) {
            screen->setFocus();
            QTest::keyClick(screen, Qt::Key_Escape);
            clock = [screen] { return screen->store()->remainingSeconds(); };
        } else {
            // A section of its own beside the screen's attempt, as a section-wise mock runs it.
            ExamEngine& engine = w.services->engine();
            engine.startNewAttempt(QStringLiteral("ue-sections"), QStringLiteral("ue-sections"), QStringLiteral("Grand Mock"), true,
                                   {SectionSeed{"s1", "Cardiology", {"q1", "q2"}, 600}, SectionSeed{"s2", "Renal", {"q3"}, 300}});
            startTask(QStringLiteral("test leave"), [](QWidget* over) -> QCoro::Task<void> {
                auto asked = CustomMasterTestCancelDialogBox::show(over, std::nullopt, [] {});
                co_await std::move(asked);
            }(screen));
            clock = [&engine] { return engine.state() ? engine.state()->currentSectionRemainingSeconds() : -1; };
        }
        CustomMasterTestCancelDialogBox* dialog = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (dialog = visible<CustomMasterTestCancelDialogBox>(w.world.window())) != nullptr; }));
        const auto shown = [&](const QString& label) {
            for (auto* t : dialog->findChildren<KitText*>())
                if (t->accessibleName().startsWith(label + QStringLiteral(": "))) return t->text();
            return QString();
        };
        // The linear mock has one clock for its whole paper, a sectioned attempt one per section.
        const QString clockRow = linear ? QStringLiteral("Exam time left") : QStringLiteral("Section time left");
        const QString opened = shown(clockRow);
        QVERIFY(!opened.isEmpty());
        const QString examOpened = shown(QStringLiteral("Exam time left"));
        QVERIFY(!examOpened.isEmpty());
        QTest::qWait(2300);
        QVERIFY2(SandboxScreenWorld::waitFor([&] { return shown(clockRow) == mock_time_rules::minutesSeconds(clock()); }, 600),
                 qPrintable(shown(clockRow) + QStringLiteral(" vs ") + mock_time_rules::minutesSeconds(clock())));
        QVERIFY(shown(clockRow) != opened);
        if (!linear) QVERIFY(shown(QStringLiteral("Exam time left")) != examOpened);
        QTest::mouseClick(buttonNamed(w.world.window(), QStringLiteral("Continue Exam")), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !visible<CustomMasterTestCancelDialogBox>(w.world.window()); }));
    }

    // A question answered and marked counts among the answered of the review dialog.
    void reviewCountsAnsweredAndMarkedAsAnswered() {
        MockReviewDialog::Args args;
        QuestionPalleteCountModel c;
        c.attempted = 13;
        c.attemptedMarkedForReview = 1;
        c.markedForReview = 1;
        c.skipped = 2;
        c.notVisited = 23;
        c.guess = 0;
        args.counts = c;
        args.remainingSeconds = 600;
        MockReviewDialog dialog(args);
        auto* row = dialog.findChild<PaletteStatsRow*>();
        QVERIFY(row);
        QCOMPARE(row->valueText(0), QStringLiteral("14 / 40"));
        QCOMPARE(row->valueText(1), QStringLiteral("2"));
        QCOMPARE(row->subCaption(1), QStringLiteral("1 with answer"));
        QCOMPARE(row->valueText(2), QStringLiteral("25"));
    }

    // Five attempts already paused: the new mock cannot keep a session and says so. "Manage"
    // opens the paused sessions and leaves them open; only once they close does the back rule
    // run (on the first question, the leave dialog).
    void pauseLimitManageThenBack() {
        MockWorld w;
        QVERIFY(w.world.ready());
        for (int i = 0; i < 5; ++i) {
            McqSessionState s;
            s.sessionId = QStringLiteral("ue-paused-%1").arg(i);
            s.userExamId = s.sessionId;
            s.sessionType = McqSessionType::mock;
            s.examName = QStringLiteral("Paused mock %1").arg(i);
            s.totalQuestions = 40;
            s.startedAt = IsoInstant::fromMs(Clock::nowMs() - 1'800'000);
            s.lastSaveTimestamp = Clock::nowMs() - 60'000;
            BoxStore::instance().openBox(QStringLiteral("active_mcq_sessions")).put(s.sessionId, s.toMap());
        }
        MockLaunch l;
        l.paper = w.paper();
        l.userExamId = w.createAttempt();
        l.id = kGrandMock2;
        l.isPracticeExam = false;
        w.world.open(QStringLiteral("testMasterExams"), l.toArguments());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return buttonNamed(w.world.window(), QStringLiteral("Manage")) != nullptr; }));
        QStringList texts;
        for (auto* t : w.world.window()->findChildren<KitText*>())
            if (t->isVisible()) texts << t->text();
        QVERIFY(texts.contains(QStringLiteral("You've hit the pause limit")));
        QVERIFY(texts.contains(QStringLiteral("You already have 5 paused exams — the maximum is 5. Submit or discard one before "
                                              "starting a new attempt.")));
        QTest::mouseClick(buttonNamed(w.world.window(), QStringLiteral("Manage")), Qt::LeftButton);
        PausedSessionsSheet* sheet = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (sheet = visible<PausedSessionsSheet>(w.world.window())) != nullptr; }));
        QTest::qWait(300);
        QVERIFY(visible<PausedSessionsSheet>(w.world.window()));
        QVERIFY(!visible<CustomMasterTestCancelDialogBox>(w.world.window()));
        QVERIFY(Overlays::dismissTop(w.world.window()));
        CustomMasterTestCancelDialogBox* leave = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (leave = visible<CustomMasterTestCancelDialogBox>(w.world.window())) != nullptr; }));
        QVERIFY(!visible<PausedSessionsSheet>(w.world.window()));
    }

    // A Grand Mock sat in the timed exam screen: the leave question shows what the screen shows
    // when it opens (its answered count and the time left on its clock), not what the shared
    // engine last held of the attempt, and its time runs on with that clock while it is open.
    void timedExamLeaveShowsTheScreensFigures() {
        MockWorld w;
        QVERIFY(w.world.ready());
        // The mock attempt's own leave question, as the module provides it to the timed exam.
        QVERIFY(AppScope::find<MockExitDialogProvider>(w.world.window()));
        auto* exams = new ExamStore(ExamStoreBackend::production(), w.owner.get());
        w.world.scope()->provideInstance<ExamStore>(QStringLiteral("ExamStore"), exams);
        w.world.scope()->provideInstance<ExamFontScale>(QStringLiteral("ExamFontScale"), new ExamFontScale(Preferences::instance(), w.owner.get()));
        ExamLaunch launch;
        launch.paper = w.paper();
        launch.id = kGrandMock2;
        launch.userexamId = w.createAttempt();
        launch.type = QStringLiteral("MockExam");
        QVERIFY(!launch.userexamId.isEmpty());
        exams->disposeStore();
        exams->setData(launch.questions(), launch.type);
        w.world.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.world.window()));
        QPointer<ExamScreen> screen = new ExamScreen(launch);
        auto route = std::make_shared<PageRoute>(RouteTransition::instant, RouteSettings{QStringLiteral("examScreen"), {}}, [screen] { return screen.data(); });
        startTask(QStringLiteral("test push"), [](QCoro::Task<QVariant> t) -> QCoro::Task<void> { co_await std::move(t); }(w.world.navigator().push(route)));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen && screen->countdown() && !screen->optionCards().isEmpty(); }));
        const int total = screen->totalQuestions();
        QVERIFY(total > 4);
        // Three answers, then back to the first question; the clock runs a few seconds.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(SandboxScreenWorld::waitFor([&] { return exams->currentQuestionIndex() == i && !screen->optionCards().isEmpty(); }));
            QTest::mouseClick(screen->optionCards().at(0), Qt::LeftButton);
            QVERIFY(screen->optionCards().at(0)->chosen());
            screen->jump(i + 1);
        }
        screen->jump(0);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return exams->currentQuestionIndex() == 0; }));
        QTest::qWait(2300);
        // The screen's own figures: its header's answered count and its clock.
        int shownAnswered = -1;
        const QRegularExpression summary(QStringLiteral("^(\\d+) / %1 answered$").arg(total));
        for (QWidget* c : screen->findChildren<QWidget*>())
            if (const auto m = summary.match(c->accessibleName()); m.hasMatch() && c->isVisible()) shownAnswered = m.captured(1).toInt();
        QCOMPARE(shownAnswered, 3);
        const qint64 clockBefore = exam_type_rules::parseHmsToSeconds(screen->countdown()->getCurrentTime());
        QVERIFY(clockBefore < 3600 - 2);
        QTest::keyClick(screen, Qt::Key_Escape);
        CustomMasterTestCancelDialogBox* dialog = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (dialog = visible<CustomMasterTestCancelDialogBox>(w.world.window())) != nullptr; }));
        QStringList texts;
        for (auto* t : dialog->findChildren<KitText*>()) texts << t->text();
        QVERIFY2(texts.contains(QStringLiteral("%1 of %2").arg(shownAnswered).arg(total)), qPrintable(texts.join(QStringLiteral(" | "))));
        QVERIFY(texts.contains(QStringLiteral("%1 (would score 0)").arg(total - shownAnswered)));
        // The clock may tick once between the reading and the opening.
        const auto row = std::find_if(dialog->content().rows.begin(), dialog->content().rows.end(),
                                      [](const mock_dialog_content::ExitRow& r) { return r.label == QLatin1String("Exam time left"); });
        QVERIFY(row != dialog->content().rows.end());
        const QStringList parts = row->value.split(QLatin1Char(':'));
        const qint64 shownLeft = parts.value(0).toLongLong() * 60 + parts.value(1).toLongLong();
        QVERIFY2(shownLeft <= clockBefore && shownLeft >= clockBefore - 1, qPrintable(row->value));
        QVERIFY(buttonNamed(dialog, QStringLiteral("Leave (timer keeps running)")));
        // Left open a few seconds, the dialog's time is still the screen's clock, which ran on.
        QTest::qWait(3200);
        const auto shownTime = [&] {
            for (auto* t : dialog->findChildren<KitText*>())
                if (t->accessibleName().startsWith(QLatin1String("Exam time left: "))) return t->text();
            return QString();
        };
        const auto headerTime = [&] {
            return mock_time_rules::minutesSeconds(exam_type_rules::parseHmsToSeconds(screen->countdown()->getCurrentTime()));
        };
        QVERIFY(exam_type_rules::parseHmsToSeconds(screen->countdown()->getCurrentTime()) <= clockBefore - 3);
        QVERIFY2(SandboxScreenWorld::waitFor([&] { return shownTime() == headerTime(); }, 600),
                 qPrintable(shownTime() + QStringLiteral(" vs ") + headerTime()));
        // "Continue Exam" keeps the exam as it was.
        QTest::mouseClick(buttonNamed(w.world.window(), QStringLiteral("Continue Exam")), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !visible<CustomMasterTestCancelDialogBox>(w.world.window()); }));
        QVERIFY(screen && screen->countdown()->isTicking());
    }

    // The timed exam's leave of a mock lands where the student came from: the mock's page when
    // it lies under the exam (its banner offers the attempt again), the mock categories when the
    // exam was opened from elsewhere. The attempt stays resumable either way.
    void timedExamLeaveLandsWhereTheStudentCameFrom_data() {
        QTest::addColumn<QString>("below");
        QTest::addColumn<QString>("landing");
        QTest::newRow("from the mock's page") << QStringLiteral("allselecttestlist") << QStringLiteral("allselecttestlist");
        QTest::newRow("from the home") << QStringLiteral("dashboard") << QStringLiteral("alltestcategory");
    }
    void timedExamLeaveLandsWhereTheStudentCameFrom() {
        QFETCH(QString, below);
        QFETCH(QString, landing);
        MockWorld w;
        QVERIFY(w.world.ready());
        auto* exams = new ExamStore(ExamStoreBackend::production(), w.owner.get());
        w.world.scope()->provideInstance<ExamStore>(QStringLiteral("ExamStore"), exams);
        w.world.scope()->provideInstance<ExamFontScale>(QStringLiteral("ExamFontScale"), new ExamFontScale(Preferences::instance(), w.owner.get()));
        ExamLaunch launch;
        launch.paper = w.paper();
        launch.id = kGrandMock2;
        launch.userexamId = w.createAttempt();
        launch.type = QStringLiteral("MockExam");
        QVERIFY(!launch.userexamId.isEmpty());
        exams->disposeStore();
        exams->setData(launch.questions(), launch.type);
        w.world.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.world.window()));
        const auto pushPage = [&](const QString& name, QWidget* page) {
            auto route = std::make_shared<PageRoute>(RouteTransition::instant, RouteSettings{name, {}}, [page] { return page; });
            startTask(QStringLiteral("test push"), [](QCoro::Task<QVariant> t) -> QCoro::Task<void> { co_await std::move(t); }(w.world.navigator().push(route)));
        };
        pushPage(below, new QWidget);
        pushPage(QStringLiteral("instructionScreen"), new QWidget);
        QPointer<ExamScreen> screen = new ExamScreen(launch);
        pushPage(QStringLiteral("examScreen"), screen.data());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen && screen->countdown() && !screen->optionCards().isEmpty(); }));
        QTest::mouseClick(screen->optionCards().at(0), Qt::LeftButton);
        QTest::keyClick(screen, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return visible<CustomMasterTestCancelDialogBox>(w.world.window()) != nullptr; }));
        QTest::mouseClick(buttonNamed(w.world.window(), QStringLiteral("Leave (timer keeps running)")), Qt::LeftButton);
        Navigator& nav = w.world.navigator();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return nav.topRoute() && nav.topRoute()->name() == landing && !nav.animating(); }));
        QCOMPARE(w.openedRoute(QStringLiteral("alltestcategory")), landing == QLatin1String("alltestcategory"));
        const QList<McqSessionState> kept = w.services->sessions().listResumable();
        QVERIFY(std::any_of(kept.begin(), kept.end(), [&](const McqSessionState& s) { return s.userExamId == launch.userexamId; }));
    }

    // The timed exam's mock resumed from a place that lists it (the MCQ bank's banner and cards,
    // the home's row) is left back to that place, never to the mock categories.
    void aResumedTimedMockIsLeftBackWhereItWasResumed_data() {
        QTest::addColumn<QString>("below");
        QTest::newRow("the MCQ bank") << QStringLiteral("testcategory");
        QTest::newRow("the home") << QStringLiteral("dashboard");
    }
    void aResumedTimedMockIsLeftBackWhereItWasResumed() {
        QFETCH(QString, below);
        MockWorld w;
        QVERIFY(w.world.ready());
        auto* exams = new ExamStore(ExamStoreBackend::production(), w.owner.get());
        w.world.scope()->provideInstance<ExamStore>(QStringLiteral("ExamStore"), exams);
        w.world.scope()->provideInstance<ExamFontScale>(QStringLiteral("ExamFontScale"), new ExamFontScale(Preferences::instance(), w.owner.get()));
        ExamLaunch launch;
        launch.paper = w.paper();
        launch.id = kGrandMock2;
        launch.userexamId = w.createAttempt();
        launch.type = QStringLiteral("MockExam");
        exams->disposeStore();
        exams->setData(launch.questions(), launch.type);
        w.world.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.world.window()));
        Navigator& nav = w.world.navigator();
        const auto pushPage = [&](const QString& name, QWidget* page) {
            auto route = std::make_shared<PageRoute>(RouteTransition::instant, RouteSettings{name, {}}, [page] { return page; });
            startTask(QStringLiteral("test push"), [](QCoro::Task<QVariant> t) -> QCoro::Task<void> { co_await std::move(t); }(nav.push(route)));
        };
        // First sitting: one answer, then the window's page goes.
        QPointer<ExamScreen> first = new ExamScreen(launch);
        pushPage(QStringLiteral("examScreen"), first.data());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return first && first->countdown() && !first->optionCards().isEmpty(); }));
        QTest::mouseClick(first->optionCards().at(0), Qt::LeftButton);
        nav.pop();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return first.isNull() || nav.topPage() != first; }));
        std::optional<McqSessionState> kept;
        for (const McqSessionState& s : w.services->sessions().listResumable())
            if (s.userExamId == launch.userexamId) kept = s;
        QVERIFY(kept);

        // Resumed over the place, opened by its name as the app opens it (the MCQ bank's route
        // carries no settings of its own, the home's does).
        Routes::addRows({RouteRow{QStringLiteral("testcategory"), ArgumentShape::mapOrNone, RouteTransition::platform, false,
                                  [](const RouteArgs&) -> QWidget* { return new QWidget; }, {}},
                         RouteRow{QStringLiteral("dashboard"), ArgumentShape::any, RouteTransition::slide, true,
                                  [](const RouteArgs&) -> QWidget* { return new QWidget; }, {}}});
        w.world.open(below);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return nav.routeNames().value(nav.routeNames().size() - 1) == below; }));
        const ResumeOutcome out = testing_support::awaitTask(w.services->resumer().resumeFromList(*kept, nullptr));
        QCOMPARE(out.routeName, QStringLiteral("examScreen"));
        exams->disposeStore();
        exams->setData(launch.questions(), launch.type);
        QPointer<ExamScreen> resumed = new ExamScreen(ExamLaunch::fromArguments(out.arguments));
        pushPage(QStringLiteral("examScreen"), resumed.data());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return resumed && resumed->countdown() && !resumed->optionCards().isEmpty(); }));
        resumed->setFocus();
        QTest::keyClick(resumed, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return visible<CustomMasterTestCancelDialogBox>(w.world.window()) != nullptr; }));
        QTest::mouseClick(buttonNamed(w.world.window(), QStringLiteral("Leave (timer keeps running)")), Qt::LeftButton);
        QVERIFY2(SandboxScreenWorld::waitFor([&] { return nav.routeNames().value(nav.routeNames().size() - 1) == below && !nav.animating(); }),
                 qPrintable(nav.routeNames().join(QLatin1Char('/'))));
        QVERIFY(!w.openedRoute(QStringLiteral("alltestcategory")));
    }

    // A mock resumed from another page (the MCQ bank's banner, the home's row, its own page) is
    // left back to that page, not to the mock categories it was never opened from; the attempt
    // stays resumable.
    void aResumedMockIsLeftBackWhereItWasResumed_data() {
        QTest::addColumn<QString>("below");
        QTest::newRow("the MCQ bank") << QStringLiteral("testcategory");
        QTest::newRow("the home") << QStringLiteral("dashboard");
        QTest::newRow("the mock's page") << QStringLiteral("allselecttestlist");
    }
    void aResumedMockIsLeftBackWhereItWasResumed() {
        QFETCH(QString, below);
        MockWorld w;
        QVERIFY(w.world.ready());
        const QString ue = w.createAttempt();
        TestMasterExamScreen* first = openLinear(w, ue);
        QVERIFY(first);
        QTest::mouseClick(first->optionCards()[1], Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            const auto& kept = w.services->sessions().currentSession();
            return kept && kept->userExamId == ue && !kept->answers.isEmpty() && first->store()->savesInFlight() == 0;
        }));
        const McqSessionState kept = *w.services->sessions().currentSession();
        QVERIFY(kept.currentQuestionIndex == 0);
        w.world.navigator().pop();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.world.navigator().topPage() != first; }));

        auto route = std::make_shared<PageRoute>(RouteTransition::instant, RouteSettings{below, {}}, [] { return new QWidget; });
        startTask(QStringLiteral("test push"), [](QCoro::Task<QVariant> t) -> QCoro::Task<void> { co_await std::move(t); }(w.world.navigator().push(route)));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.world.navigator().topRoute() && w.world.navigator().topRoute()->name() == below; }));
        w.services->resume().setPendingResume(kept);
        w.world.open(QStringLiteral("testMasterExams"), PausedSessionResumer::mockArguments(kept, QVariant::fromValue(w.paper()), kGrandMock2));
        auto* resumed = qobject_cast<TestMasterExamScreen*>(w.world.navigator().topPage());
        QVERIFY(resumed);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return resumed->store()->isResumed() && !resumed->store()->isBusy(); }));
        resumed->setFocus();
        QTest::keyClick(resumed, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return buttonNamed(w.world.window(), QStringLiteral("Leave (timer keeps running)")); }));
        QTest::mouseClick(buttonNamed(w.world.window(), QStringLiteral("Leave (timer keeps running)")), Qt::LeftButton);
        Navigator& nav = w.world.navigator();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return nav.topRoute() && nav.topRoute()->name() == below && !nav.animating(); }));
        QVERIFY(!w.openedRoute(QStringLiteral("alltestcategory")));
        const QList<McqSessionState> left = w.services->sessions().listResumable();
        QVERIFY(std::any_of(left.begin(), left.end(), [&](const McqSessionState& s) { return s.userExamId == ue; }));
    }

    // A caller without a countdown: no attempt runs, so the short wording and "Leave Exam";
    // leaving still opens the mock categories.
    void leaveWithoutATimer() {
        MockWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("practicemastertestExams"), QVariantMap{});
        QWidget* host = w.world.navigator().topPage();
        QVERIFY(host);
        bool answered = false;
        startTask(QStringLiteral("test leave"), [](QWidget* at, bool& out) -> QCoro::Task<void> {
            auto asked = CustomMasterTestCancelDialogBox::show(at, std::nullopt, {});
            out = co_await std::move(asked);
        }(host, answered));
        CustomMasterTestCancelDialogBox* dialog = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (dialog = visible<CustomMasterTestCancelDialogBox>(w.world.window())) != nullptr; }));
        QVERIFY(!dialog->content().live);
        QVERIFY(dialog->content().rows.isEmpty());
        QCOMPARE(dialog->content().message, QStringLiteral("Your progress is saved. The exam timer keeps running in the background."));
        // Staying is the filled choice; leaving is outlined and labelled in the danger colour,
        // 8 under it.
        sheet_parts::CtaButton* stay = nullptr;
        sheet_parts::CtaButton* leave = nullptr;
        for (auto* b : dialog->findChildren<sheet_parts::CtaButton*>()) {
            if (b->label() == QLatin1String("Continue Exam")) stay = b;
            if (b->label() == QLatin1String("Leave Exam")) leave = b;
        }
        QVERIFY(stay && leave);
        QCOMPARE(stay->kind(), sheet_parts::CtaButton::Kind::primary);
        QCOMPARE(leave->kind(), sheet_parts::CtaButton::Kind::outline);
        QCOMPARE(leave->labelColour(), AppTokens::danger(leave));
        QCOMPARE(leave->geometry().top() - stay->geometry().bottom() - 1, 8);
        QTest::mouseClick(buttonNamed(w.world.window(), QStringLiteral("Leave Exam")), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.openedRoute(QStringLiteral("alltestcategory")) && answered; }));
    }

    // The running mock is offered to the student's other devices at the question on screen, and
    // no longer once the screen is gone.
    void handoffFollowsTheQuestion() {
        MockWorld w;
        QVERIFY(w.world.ready());
        auto* registry = new HandoffRegistry(w.world.scope());
        w.world.scope()->provideInstance<HandoffRegistry>(QStringLiteral("HandoffRegistry"), registry);
        const QString ue = w.createAttempt();
        auto* screen = openLinear(w, ue);
        QVERIFY(screen);
        QCOMPARE(registry->current(), static_cast<const HandoffCapable*>(screen));
        screen->store()->jumpTo(2);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->store()->currentIndex() == 2 && !screen->store()->isBusy(); }));
        const auto state = screen->buildHandoffState();
        QVERIFY(state);
        const int n = screen->store()->questionCount();
        QCOMPARE(state->type, HandoffType::mockExam);
        QCOMPARE(state->sessionId, std::optional<QString>(ue));
        QCOMPARE(state->previewText, QStringLiteral("Grand Mock 2: Mixed super-speciality \u00B7 Q3/%1").arg(n));
        const Json expected{{"session_id", ue.toStdString()}, {"exam_id", kGrandMock2.toStdString()}, {"question_index", 2},
                            {"total_questions", n}, {"title", "Grand Mock 2: Mixed super-speciality"}};
        QCOMPARE(QString::fromStdString(state->data.dump()), QString::fromStdString(expected.dump()));
        w.world.navigator().pop();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return registry->current() == nullptr; }));
    }

    // On a narrow window the palette sheet moves this screen to the chosen question: one running
    // screen per attempt, never a second one above it. The question header opens the report form.
    void paletteSheetMovesInPlace() {
        MockWorld w;
        QVERIFY(w.world.ready());
        auto* screen = openLinear(w, w.createAttempt());
        QVERIFY(screen && !screen->isWide());
        const int depth = w.world.navigator().depth();
        QAbstractButton* icon = nullptr;
        for (auto* b : screen->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->accessibleName() == QStringLiteral("Question palette")) icon = b;
        QVERIFY(icon);
        QTest::mouseClick(icon, Qt::LeftButton);
        McqQuestionPallet* sheet = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (sheet = visible<McqQuestionPallet>(w.world.window())) != nullptr; }));
        QCOMPARE(sheet->cells().size(), screen->store()->questionCount());
        QTest::mouseClick(sheet->cells()[5], Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->store()->currentIndex() == 5; }));
        QCOMPARE(w.world.navigator().depth(), depth);
        QVERIFY(!w.openedRoute(QStringLiteral("testMasterExams")));

        auto* help = screen->findChild<AttemptHelpButtons*>();
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->buttons().value(1)->toolTip(), QStringLiteral("Report issue"));
        QTest::mouseClick(help->buttons().value(1), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return visible<ReportIssueForm>(w.world.window()) != nullptr; }));
    }

    // The slide-in palette's cells: the position as the number, the recorded state as the
    // cell's status (a mark wins over an answer), the mark and guess flags as recorded.
    void slideInPaletteCells_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<bool>("guessed");
        QTest::addColumn<QPrimaryStatus>("status");
        QTest::addColumn<bool>("marked");
        using S = mock_answer_rules::PaletteState;
        QTest::newRow("answered") << int(S::answered) << true << false << QPrimaryStatus::answered << false;
        QTest::newRow("answered guess") << int(S::answered) << true << true << QPrimaryStatus::answered << false;
        QTest::newRow("marked with an answer") << int(S::marked) << true << false << QPrimaryStatus::markedForReview << true;
        QTest::newRow("marked guess") << int(S::marked) << false << true << QPrimaryStatus::markedForReview << true;
        QTest::newRow("skipped") << int(S::skipped) << false << false << QPrimaryStatus::skipped << false;
        QTest::newRow("not visited") << int(S::notVisited) << false << false << QPrimaryStatus::unattempted << false;
    }
    void slideInPaletteCells() {
        QFETCH(int, state);
        QFETCH(bool, answered);
        QFETCH(bool, guessed);
        QFETCH(QPrimaryStatus, status);
        QFETCH(bool, marked);
        test_data::TestData first, second;
        first.sId = QStringLiteral("q-a");
        first.questionNumber = 7;
        second.sId = QStringLiteral("q-b");
        mock_answer_rules::QuestionMark m;
        m.state = mock_answer_rules::PaletteState(state);
        m.answered = answered;
        m.marked = m.state == mock_answer_rules::PaletteState::marked;
        m.guessed = guessed;
        // The second question has no mark yet (the palette has not loaded): not visited.
        const QList<QPaletteItem> items = QuestionMasterPallet::itemsOf({first, second}, {m});
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].number, 1);
        QCOMPARE(items[0].questionId, QStringLiteral("q-a"));
        QCOMPARE(items[0].status, status);
        QCOMPARE(items[0].marked, marked);
        QCOMPARE(items[0].guessed, guessed);
        QVERIFY(!items[0].bookmarked && !items[0].discussion);
        QCOMPARE(items[1].number, 2);
        QCOMPARE(items[1].status, QPrimaryStatus::unattempted);
        QVERIFY(!items[1].marked && !items[1].guessed);
    }

    // The slide-in palette reads the server's rows (counts, progress) and a tile replaces the
    // page with the mock at that question's number; without the practice switch it is practice.
    void slideInPaletteJumps_data() {
        QTest::addColumn<std::optional<bool>>("practice");
        QTest::newRow("mode absent: practice") << std::optional<bool>();
        QTest::newRow("practice") << std::optional<bool>(true);
        QTest::newRow("timed") << std::optional<bool>(false);
    }
    void slideInPaletteJumps() {
        QFETCH(std::optional<bool>, practice);
        MockWorld w;
        QVERIFY(w.world.ready());
        const QString ue = w.createAttempt();
        TestExamPaperListModel paper = w.paper();
        const QString q1 = paper.test->first().sId.value_or(QString());
        w.api("POST", QStringLiteral("UserAnswer/v2/createFullTestAnswer"),
              Json{{"userExam_id", ue.toStdString()}, {"question_id", q1.toStdString()}, {"selected_option", "A"}, {"attempted", true},
                   {"timePerQuestion", "00:00:10"}});
        MockLaunch l;
        l.paper = paper;
        l.userExamId = ue;
        l.isPracticeExam = practice;
        // The classic page hosts it here: any page would do.
        w.world.open(QStringLiteral("practicemastertestExams"), QVariantMap());
        QWidget* host = w.world.navigator().topPage();
        const int depth = w.world.navigator().depth();
        auto* pallet = new QuestionMasterPallet(l, {});
        startTask(QStringLiteral("test sheet"), [](QWidget* at, QWidget* content) -> QCoro::Task<void> {
            auto shown = kit_host::showSheet(at, content, true);
            co_await std::move(shown);
        }(host, pallet));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return pallet->loaded(); }));
        QCOMPARE(pallet->progressText(), QStringLiteral("3%"));
        QVERIFY(pallet->marks()[0].answered);
        // The percentage in dark green; the paper handed on carries the loaded states as colours.
        for (auto* t : pallet->findChildren<KitText*>())
            if (t->text() == QLatin1String("3%")) QCOMPARE(t->textStyle().color.rgba(), 0xFF1B5E20u);
        QCOMPARE(pallet->launch().paper->test->at(0).statusColor, std::optional<qint64>(0xFF32A545));
        QCOMPARE(pallet->launch().paper->test->at(1).txtColor, std::optional<qint64>(0xFFB3B3B3));
        // The shared palette's filter row for a mock attempt, counted from the recorded states; a
        // filter dims the cells it leaves out, and a dimmed cell still opens its question.
        const int total = int(paper.test->size());
        QStringList chips;
        for (Tappable* chip : paletteOf(pallet)->chips()) chips << chip->accessibleName();
        QCOMPARE(chips, (QStringList{QStringLiteral("All · %1, selected").arg(total), QStringLiteral("Answered · 1"),
                                     QStringLiteral("Unattempted · %1").arg(total - 1), QStringLiteral("Skipped · 0"),
                                     QStringLiteral("Marked · 0"), QStringLiteral("Guessed · 0")}));
        QCOMPARE(paletteOf(pallet)->cells().size(), total);
        paletteOf(pallet)->chips().at(1)->click();
        QCOMPARE(paletteOf(pallet)->filter(), QPaletteFilter::answered);
        if (!practice) w.world.shot(QStringLiteral("slide_in_palette_light"));
        const qint64 number = paper.test->at(4).questionNumber.value_or(-1);
        QTest::mouseClick(paletteOf(pallet)->cells()[4], Qt::LeftButton);
        // The chosen question's screen replaces the page the palette was opened from.
        QVERIFY(SandboxScreenWorld::waitFor([&] { QWidget* top = w.world.navigator().topPage(); return top && top != host; }));
        QCOMPARE(w.world.navigator().depth(), depth);
        QWidget* top = w.world.navigator().topPage();
        if (practice == std::optional<bool>(false)) {
            auto* next = qobject_cast<TestMasterExamScreen*>(top);
            QVERIFY(next);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return next->store() != nullptr; }));
            QCOMPARE(next->store()->launch().queNo, std::optional<qint64>(number));
            QVERIFY(next->store()->launch().fromPallete);
            QCOMPARE(next->store()->currentIndex(), 4);
        } else {
            auto* next = qobject_cast<PracticeMasterTestExamScreen*>(top);
            QVERIFY(next);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return next->store() != nullptr; }));
            QCOMPARE(next->store()->launch().queNo, std::optional<qint64>(number));
            QCOMPARE(next->store()->currentIndex(), 4);
        }
    }

    // A wide window shows the palette side panel from the server's rows; a tile moves in place.
    // An option's picture zooms in place from 1x to 3x (Ctrl and the wheel), never beyond; a
    // click on it still chooses the option.
    void optionPictureZooms() {
        bool chosen = false;
        MockOptionCard card(QStringLiteral("B"), QStringLiteral("Hepatitis B"), [&chosen] { chosen = true; }, nullptr,
                            QStringLiteral("https://example.org/b.png"));
        card.resize(600, 320);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        MockOptionPicture* picture = card.picture();
        QVERIFY(picture);
        QCOMPARE(picture->height(), 250);
        QCOMPARE(picture->zoom(), 1.0);
        const QPoint at = picture->rect().center();
        for (int i = 0; i < 10; ++i) {
            QWheelEvent wheel(at, picture->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(picture, &wheel);
        }
        QCOMPARE(picture->zoom(), MockOptionPicture::kMaxZoom);
        for (int i = 0; i < 10; ++i) picture->zoomBy(0.8, at);
        QCOMPARE(picture->zoom(), MockOptionPicture::kMinZoom);
        QWheelEvent plain(at, picture->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(picture, &plain);
        QCOMPARE(picture->zoom(), 1.0);
        QTest::mouseClick(picture, Qt::LeftButton, {}, at);
        QVERIFY(chosen);
    }

    // The smallest window the program supports still shows the whole question and its controls.
    void smallWindow_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void smallWindow() {
        QFETCH(bool, dark);
        MockWorld w(dark, {800, 600});
        QVERIFY(w.world.ready());
        auto* screen = openLinear(w, w.createAttempt());
        QVERIFY(screen && !screen->isWide());
        for (QWidget* control : {static_cast<QWidget*>(screen->nextButton()), static_cast<QWidget*>(screen->markButton()),
                                 static_cast<QWidget*>(screen->timerBand()), static_cast<QWidget*>(screen->submitCta())}) {
            QVERIFY(control->isVisible());
            const QRect inWindow(control->mapTo(w.world.window(), QPoint(0, 0)), control->size());
            QVERIFY2(w.world.window()->rect().contains(inWindow), qPrintable(control->accessibleName()));
        }
        // The narrow bar: the palette icon 22 after the back arrow.
        QAbstractButton *back = nullptr, *palette = nullptr;
        for (auto* b : screen->findChildren<QAbstractButton*>()) {
            if (!b->isVisible()) continue;
            if (b->accessibleName() == QLatin1String("Back")) back = b;
            if (b->accessibleName() == QLatin1String("Question palette")) palette = b;
        }
        QVERIFY(back && palette);
        QCOMPARE(palette->mapTo(screen, QPoint(0, 0)).x() - (back->mapTo(screen, QPoint(0, 0)).x() + back->width()), 22);
        // Both are the exam's shipped pictures.
        for (const auto& [button, picture] : {std::pair{back, QStringLiteral("assets/image/arrow_back.svg")},
                                              std::pair{palette, QStringLiteral("assets/image/questionplatte.png")}}) {
            auto* drawn = qobject_cast<AssetImageButton*>(button);
            QVERIFY2(drawn && drawn->assetPath() == picture && drawn->hasPicture(), qPrintable(picture));
        }
        w.world.shot(dark ? QStringLiteral("linear_800x600_dark") : QStringLiteral("linear_800x600_light"));
    }

    // The wheel over the linear mock's palette strip moves it along to its last cells and back;
    // the question stays where it was.
    void theWheelMovesThePaletteStrip() {
        NoThumbScrollBehavior::install();
        MockWorld w(false, {1000, 700});
        QVERIFY(w.world.ready());
        auto* screen = openLinear(w, w.createAttempt());
        QVERIFY(screen);
        MiniPaletteStrip* strip = screen->strip();
        QVERIFY(SandboxScreenWorld::waitFor([strip] { return strip->isVisible() && strip->horizontalScrollBar()->maximum() > 0; }));
        QTest::qWait(20);  // the current cell is put in view after the frame
        QScrollBar* sideways = strip->horizontalScrollBar();
        sideways->setValue(0);
        const int question = screen->store()->currentIndex();
        const auto turn = [strip](int angle) {
            const QPointF at = strip->viewport()->rect().center();
            for (QWidget* wd = strip->viewport(); wd; wd = wd->parentWidget()) {
                const QPointF p = strip->viewport()->mapTo(wd, at);
                QWheelEvent wheel(p, wd->mapToGlobal(p), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                if ((QApplication::sendEvent(wd, &wheel) && wheel.isAccepted()) || wd->isWindow()) return;
            }
        };
        for (int i = 0; i < 20 && sideways->value() < sideways->maximum(); ++i) turn(-120);
        QCOMPARE(sideways->value(), sideways->maximum());
        turn(120);
        QVERIFY(sideways->value() < sideways->maximum());
        QCOMPARE(screen->store()->currentIndex(), question);
    }

    // The side panel needs more than 1160 × 670.
    void wideBoundary_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("wide");
        QTest::newRow("1161 x 671") << QSize(1161, 671) << true;
        QTest::newRow("1160 wide") << QSize(1160, 671) << false;
        QTest::newRow("670 high") << QSize(1161, 670) << false;
        QTest::newRow("800 x 600") << QSize(800, 600) << false;
    }
    void wideBoundary() {
        QFETCH(QSize, size);
        QFETCH(bool, wide);
        QCOMPARE(TestMasterExamScreen::isWideSize(size), wide);
    }

    void widePalette_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void widePalette() {
        QFETCH(bool, dark);
        MockWorld w(dark, {1280, 800});
        QVERIFY(w.world.ready());
        const QString ue = w.createAttempt();
        auto* screen = openLinear(w, ue);
        QVERIFY(screen);
        QVERIFY(screen->isWide());
        QVERIFY(!screen->timerBand()->isPulsing());
        QVERIFY(!screen->strip()->isVisible());
        QTest::mouseClick(screen->optionCards()[0], Qt::LeftButton);
        auto* drawer = qobject_cast<QuestionMasterPalletDrawer*>(screen->sidePanel());
        QVERIFY(drawer);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !drawer->grid()->marks().isEmpty() && drawer->grid()->marks()[0].answered; }));
        // The side panel's legend is the one of the cells the timed exam's palette shows: its six
        // states each in a colour of its own.
        auto* legend = drawer->findChild<PaletteLegend*>();
        QVERIFY(legend && legend->isVisible());
        QCOMPARE(legend->shownLabels(), PaletteLegend::cellLabels());
        QSet<QRgb> fills;
        for (int i = 0; i < legend->shownLabels().size(); ++i) fills.insert(legend->swatchColors(i).fill.rgba());
        QCOMPARE(fills.size(), int(legend->shownLabels().size()));
        // Each swatch is the tile of its case, and carries the tile's glyph: a question mark on the
        // guess swatch, a flag on the marked ones.
        const QList<PaletteCellColors> cells{ExamPaletteColors::forStatus(legend, false, QuestionStatus::answered, false, true),
                                             ExamPaletteColors::forStatus(legend, false, QuestionStatus::marked, false, false),
                                             ExamPaletteColors::forStatus(legend, false, QuestionStatus::marked, false, true),
                                             ExamPaletteColors::forStatus(legend, false, QuestionStatus::answered, true, true),
                                             ExamPaletteColors::forStatus(legend, false, QuestionStatus::skipped),
                                             ExamPaletteColors::forStatus(legend, false, QuestionStatus::notVisited)};
        const QStringList glyphs{QString(), QStringLiteral("flag"), QStringLiteral("flag"), QStringLiteral("help"), QString(), QString()};
        for (int i = 0; i < cells.size(); ++i) {
            QCOMPARE(legend->swatchColors(i).fill, cells[i].fill);
            QCOMPARE(legend->swatchColors(i).border, cells[i].border);
            QCOMPARE(legend->swatchGlyph(i), glyphs[i]);
        }
        const int depth = w.world.navigator().depth();
        QTest::mouseClick(drawer->grid()->tiles()[3], Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->store()->currentIndex() == 3; }));
        QCOMPARE(w.world.navigator().depth(), depth);
        // Six tiles to a row inside the panel: smaller than 44 at 1280, 44 on a window with room.
        const auto rowFits = [&] {
            auto* panel = qobject_cast<QuestionMasterPalletDrawer*>(screen->sidePanel());
            const QList<PaletteCellButton*> tiles = panel->grid()->tiles();
            const int right = tiles[5]->mapTo(panel, QPoint(tiles[5]->width(), 0)).x();
            return tiles[5]->y() == tiles[0]->y() && tiles[6]->y() > tiles[0]->y() && right <= panel->width();
        };
        QVERIFY(SandboxScreenWorld::waitFor(rowFits));
        QVERIFY(drawer->grid()->tileSize() < 44);
        if (!dark) {
            w.world.window()->resize(1920, 1000);
            QVERIFY(SandboxScreenWorld::waitFor([&] {
                auto* panel = qobject_cast<QuestionMasterPalletDrawer*>(screen->sidePanel());
                return panel && panel->grid()->tileSize() == 44 && rowFits();
            }));
            w.world.window()->resize(1280, 800);
            QVERIFY(SandboxScreenWorld::waitFor([&] {
                auto* panel = qobject_cast<QuestionMasterPalletDrawer*>(screen->sidePanel());
                return panel && panel->grid()->tileSize() < 44 && rowFits();
            }));
        }
        w.world.shot(dark ? QStringLiteral("linear_wide_dark") : QStringLiteral("linear_wide_light"));
        if (dark) {
            // Escape asks whether to leave on every question; a second Escape, with the question
            // open, answers the dialog (it stays), not the exam beneath.
            QTest::keyClick(screen, Qt::Key_Escape);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return visible<CustomMasterTestCancelDialogBox>(w.world.window()); }));
            QTest::keyClick(screen, Qt::Key_Escape);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !visible<CustomMasterTestCancelDialogBox>(w.world.window()); }));
            QCOMPARE(w.world.navigator().depth(), depth);
            screen->store()->jumpTo(0);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->store()->currentIndex() == 0; }));
            QTest::keyClick(screen, Qt::Key_Escape);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return visible<CustomMasterTestCancelDialogBox>(w.world.window()); }));
            w.world.shot(QStringLiteral("linear_leave_dark"));
        }
    }

    // The side panel's tiles show what the device holds the moment the student acts, while the
    // server takes no answer at all: the tile of the question on screen is never singled out as
    // the current one, a choice turns its tile answered at once, and a question opened and left unanswered (by Next
    // or by a jump from its tile) reads skipped; a question never opened stays not visited.
    void widePaletteFollowsTheDevice() {
        MockWorld w(false, {1280, 800});
        QVERIFY(w.world.ready());
        const QString ue = w.createAttempt();
        w.failUnder(QStringLiteral("/api/UserAnswer"));
        auto* screen = openLinear(w, ue);
        QVERIFY(screen);
        auto* drawer = qobject_cast<QuestionMasterPalletDrawer*>(screen->sidePanel());
        QVERIFY(drawer);
        const auto tile = [&](int i) { return drawer->grid()->tiles()[i]->look(); };
        const auto at = [&](int index) {
            return SandboxScreenWorld::waitFor([&] { return screen->store()->currentIndex() == index && !screen->store()->isBusy(); });
        };
        QVERIFY(at(0));
        QVERIFY(!tile(0).current);
        QTest::mouseClick(screen->optionCards()[0], Qt::LeftButton);
        QCOMPARE(tile(0).status, QuestionStatus::answered);
        QTest::keyClick(screen, Qt::Key_Right);
        QVERIFY(at(1));
        QVERIFY(!tile(1).current);
        QVERIFY(!tile(0).current);
        QCOMPARE(tile(0).status, QuestionStatus::answered);
        QTest::mouseClick(screen->optionCards()[2], Qt::LeftButton);
        QCOMPARE(tile(1).status, QuestionStatus::answered);
        QTest::keyClick(screen, Qt::Key_Right);
        QVERIFY(at(2));
        QTest::keyClick(screen, Qt::Key_Right);
        QVERIFY(at(3));
        QCOMPARE(tile(2).status, QuestionStatus::skipped);
        QTest::mouseClick(drawer->grid()->tiles()[5], Qt::LeftButton);
        QVERIFY(at(5));
        QCOMPARE(tile(3).status, QuestionStatus::skipped);
        QCOMPARE(tile(4).status, QuestionStatus::notVisited);
        QVERIFY(!tile(5).current);
        QTest::mouseClick(screen->optionCards()[1], Qt::LeftButton);
        QCOMPARE(tile(5).status, QuestionStatus::answered);
        QCOMPARE(screen->timerBand()->values().answered, 3);
    }

    // In practice mode a side-panel tile opens the practice mock with the linear screen's live
    // countdown: the time left at the jump, not the time handed over when the linear screen opened,
    // and the practice player reads it afresh as that countdown moves on.
    void widePracticeJumpHandsOnTheTimeLeft() {
        MockWorld w(false, {1280, 800});
        QVERIFY(w.world.ready());
        MockLaunch l;
        l.paper = w.paper();
        l.userExamId = w.createAttempt();
        l.id = kGrandMock2;
        l.isPracticeExam = true;
        l.fromPallete = true;
        l.remainingSeconds = 600;
        w.world.open(QStringLiteral("testMasterExams"), l.toArguments());
        auto* screen = qobject_cast<TestMasterExamScreen*>(w.world.navigator().topPage());
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([screen] { return !screen->optionCards().isEmpty() && !screen->store()->isBusy(); }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->store()->remainingSeconds() <= 598; }, 5000));
        auto* drawer = qobject_cast<QuestionMasterPalletDrawer*>(screen->sidePanel());
        QVERIFY(drawer && drawer->isVisible());
        QTest::mouseClick(drawer->grid()->tiles()[2], Qt::LeftButton);
        PracticeMasterTestExamScreen* practice = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            practice = qobject_cast<PracticeMasterTestExamScreen*>(w.world.navigator().topPage());
            return practice && practice->store();
        }));
        const std::optional<qint64> atJump = practice->store()->launch().remainingNow();
        QVERIFY(atJump && *atJump <= 598);
        QCOMPARE(*atJump, screen->store()->remainingSeconds());
        QCOMPARE(practice->store()->bundle({}).remainingSeconds, std::optional<int>(int(*atJump)));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->store()->remainingSeconds() < *atJump; }, 3000));
        QCOMPARE(practice->store()->bundle({}).remainingSeconds, std::optional<int>(int(screen->store()->remainingSeconds())));
    }

    // A saved practice session is offered; resuming keeps it (no second start), and each answer
    // in the player reaches the user exam and the session.
    void practiceResumeAndAnswer_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void practiceResumeAndAnswer() {
        QFETCH(bool, dark);
        MockWorld w(dark);
        QVERIFY(w.world.ready());
        const QString ue = w.createAttempt();
        TestExamPaperListModel paper = w.paper();
        Json questions = Json::array();
        for (const auto& q : *paper.test)
            questions.push_back({{"question_id", q.sId.value_or(QString()).toStdString()}, {"correct_option", q.correctOption.value_or(QString()).toStdString()}});
        const Json started = w.api("POST", QStringLiteral("practice-session/start"),
                                   Json{{"content_id", kGrandMock2.toStdString()}, {"content_name", "Grand Mock 2"}, {"questions", questions}});
        QVERIFY(!started.is_null());
        MockLaunch l;
        l.paper = paper;
        l.userExamId = ue;
        l.isPracticeExam = true;
        w.world.open(QStringLiteral("practicemastertestExams"), l.toArguments());
        auto* screen = qobject_cast<PracticeMasterTestExamScreen*>(w.world.navigator().topPage());
        QVERIFY(screen && screen->player());
        PracticeResumeDialog* dialog = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (dialog = visible<PracticeResumeDialog>(w.world.window())) != nullptr; }));
        QCOMPARE(dialog->content().title, QStringLiteral("You have an active session"));
        w.world.shot(dark ? QStringLiteral("practice_resume_dark") : QStringLiteral("practice_resume_light"));
        QTest::mouseClick(dialog->buttons().first(), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->store()->practiceSessionId().has_value(); }));
        AttemptOptionCard* option = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (auto* c : screen->player()->findChildren<AttemptOptionCard*>())
                if (c->isVisible() && c->key() == QStringLiteral("B")) option = c;
            return option != nullptr;
        }));
        QTest::mouseClick(option, Qt::LeftButton);
        const QString q1 = paper.test->first().sId.value_or(QString());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.serverAnswer(ue, q1) == QStringLiteral("B"); }));
        QCOMPARE(w.answerPosts(), 1);
        w.world.shot(dark ? QStringLiteral("practice_player_dark") : QStringLiteral("practice_player_light"));

        // A bookmark flips the question at once and reaches the server through the reports store.
        screen->store()->toggleBookmark(1);
        QCOMPARE(screen->store()->currentIndex(), 1);
        QVERIFY(screen->store()->questions()[1].bookmarks.value_or(false));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.writes(QStringLiteral("/api/Bookmark/create")) == 1; }));
        screen->store()->toggleBookmark(1);
        QVERIFY(!screen->store()->questions()[1].bookmarks.value_or(true));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.writes(QStringLiteral("/api/Bookmark/create")) == 2; }));
    }

    // The marks under the strip of a paused session with answers: the correct tick in its deep
    // green (not the theme's success colour), and the wrong mark beside it.
    void practiceResumeDialogMarks() {
        PracticeSession s;
        s.status = QStringLiteral("paused");
        s.currentQuestionIndex = 4;
        s.totalQuestions = 40;
        s.answeredCount = 12;
        s.correctCount = 9;
        s.incorrectCount = 3;
        s.lastActiveAt = IsoInstant::fromMs(Clock::nowMs() - 2 * 3600 * 1000);
        PracticeResumeDialog dialog(mock_dialog_content::resumeContent(s, Clock::now()));
        const auto* tick = dialog.findChild<KitIconView*>(QStringLiteral("resumeCorrectIcon"));
        QVERIFY(tick);
        QCOMPARE(tick->color(), QColor::fromRgba(0xFF2E7D32));
        QStringList icons;
        for (const KitIconView* icon : dialog.findChildren<KitIconView*>()) icons << icon->name();
        QVERIFY(icons.contains(QStringLiteral("cancel")));
    }

    // The primary choice is the gradient; the others are 44-px quiet buttons outlined in
    // the border on the surface, icon and label in ink at semibold, in both themes.
    void practiceResumeDialogSecondaryButtons_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void practiceResumeDialogSecondaryButtons() {
        QFETCH(bool, dark);
        PracticeSession s;
        s.status = QStringLiteral("paused");
        s.totalQuestions = 40;
        s.answeredCount = 12;
        s.lastActiveAt = IsoInstant::fromMs(Clock::nowMs());
        PracticeResumeDialog dialog(mock_dialog_content::resumeContent(s, Clock::now()));
        theme_context::setDark(&dialog, dark);
        QCOMPARE(AppTokens::isDark(&dialog), dark);
        dialog.resize(dialog.sizeHint());
        dialog.QWidget::show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const auto buttons = dialog.buttons();
        QCOMPARE(buttons.size(), 3);
        QCOMPARE(buttons.first()->kind(), sheet_parts::CtaButton::Kind::gradient);
        for (const sheet_parts::CtaButton* b : buttons.mid(1)) {
            QCOMPARE(b->height(), 44);
            QCOMPARE(b->kind(), sheet_parts::CtaButton::Kind::ghost);
            QCOMPARE(b->fillColour(), AppTokens::surface(b));
            QCOMPARE(b->labelColour(), AppTokens::ink(b));
            QCOMPARE(b->labelWeight(), 600);
            QCOMPARE(b->cornerRadius(), 12.0);
        }
    }

    // A practice of the mock left on its third question, with two answers, is kept as a practice:
    // resumed as its paused attempt is resumed, it opens the practice screen again with its paper,
    // its answers and its place, and its time goes on from what it had run.
    void practiceLeftAndResumedKeepsItsPaper() {
        MockWorld w;
        QVERIFY(w.world.ready());
        const Json created = w.api("POST", QStringLiteral("UserExam/createFullTestUserExam"),
                                   Json{{"exam_id", kGrandMock2.toStdString()}, {"start_time", "2026-12-18T09:00:00.000Z"},
                                        {"end_time", "2026-12-18T10:00:00.000Z"}, {"isPractice", true}});
        const QString ue = json_kit::textForm(json_kit::valueAt(created, "_id"));
        QVERIFY(!ue.isEmpty());
        MockLaunch l;
        l.paper = w.paper();
        l.userExamId = ue;
        l.id = kGrandMock2;
        l.isPracticeExam = true;
        const int depth = w.world.navigator().depth();
        w.world.open(QStringLiteral("practicemastertestExams"), l.toArguments());
        auto* screen = qobject_cast<PracticeMasterTestExamScreen*>(w.world.navigator().topPage());
        QVERIFY(screen && screen->player());
        const auto choose = [&](PracticeMasterTestExamScreen* on, int index, const QString& key) {
            AttemptOptionCard* option = nullptr;
            const bool shown = SandboxScreenWorld::waitFor([&] {
                option = nullptr;
                for (auto* c : on->player()->findChildren<AttemptOptionCard*>())
                    if (c->isVisible() && c->key() == key && SandboxScreenWorld::laidOut(c)) option = c;
                return option != nullptr && on->store()->currentIndex() == index;
            });
            if (!shown) return false;
            QTest::mouseClick(option, Qt::LeftButton);
            return SandboxScreenWorld::waitFor([&] { return on->store()->questions()[index].selectedOption == key; });
        };
        QVERIFY(choose(screen, 0, QStringLiteral("B")));
        screen->store()->navigate(1);
        QVERIFY(choose(screen, 1, QStringLiteral("A")));
        screen->store()->navigate(2);
        QTest::qWait(2200);
        w.world.back();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.world.navigator().depth() == depth; }));
        QTest::qWait(100);

        std::optional<McqSessionState> kept;
        for (const McqSessionState& s : w.services->sessions().listResumable())
            if (s.sessionId == ue) kept = s;
        QVERIFY2(kept, "the practice is kept to resume");
        QCOMPARE(kept->sessionType, McqSessionType::mock);
        QVERIFY(PausedSessionResumer::isPracticeMock(*kept));
        QCOMPARE(kept->answeredCount(), 2);
        QCOMPARE(kept->currentQuestionIndex, 2);
        QVERIFY2(kept->elapsedSeconds >= 2, qPrintable(QString::number(kept->elapsedSeconds)));

        // Resumed as the paused sessions' places resume a mock.
        PausedSessionResumer resumer(w.services->resume(), w.services->sessions());
        const ResumeOutcome o = awaitTask(resumer.resume(*kept, nullptr));
        QCOMPARE(o.routeName, QStringLiteral("practicemastertestExams"));
        w.world.open(o.routeName, o.arguments);
        auto* again = qobject_cast<PracticeMasterTestExamScreen*>(w.world.navigator().topPage());
        QVERIFY(again && again->player() && !again->classicPage());
        QCOMPARE(again->store()->questions().size(), l.paper->test->size());
        QCOMPARE(again->store()->questions()[0].selectedOption, std::optional<QString>(QStringLiteral("B")));
        QCOMPARE(again->store()->questions()[1].selectedOption, std::optional<QString>(QStringLiteral("A")));
        QCOMPARE(again->store()->currentIndex(), 2);
        QVERIFY(again->store()->elapsedSeconds() >= kept->elapsedSeconds);
    }

    // In the practice player a mock question's "Raise Query" opens the mock's query chooser; the
    // report it sends is stored among the mock queries.
    void practiceRaisesMockQuery_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void practiceRaisesMockQuery() {
        QFETCH(bool, dark);
        MockWorld w(dark);
        QVERIFY(w.world.ready());
        MockLaunch l;
        l.paper = w.paper();
        l.userExamId = w.createAttempt();
        l.isPracticeExam = true;
        w.world.open(QStringLiteral("practicemastertestExams"), l.toArguments());
        auto* screen = qobject_cast<PracticeMasterTestExamScreen*>(w.world.navigator().topPage());
        QVERIFY(screen && screen->player());
        QWidget* raise = nullptr;
        const auto raiseShown = [&] {
            raise = nullptr;
            for (QWidget* c : screen->player()->findChildren<QWidget*>(QStringLiteral("AttemptRaiseQueryChip")))
                if (c->isVisible()) raise = c;
            return raise != nullptr;
        };
        QVERIFY(SandboxScreenWorld::waitFor(raiseShown));
        QCOMPARE(raise->accessibleName(), QStringLiteral("Raise Query"));
        QVERIFY(raise->focusPolicy() & Qt::TabFocus);
        w.world.shot(dark ? QStringLiteral("practice_raise_query_dark") : QStringLiteral("practice_raise_query_light"));
        // The question's view is built again when the attempt's state moves on (the server's
        // time, a saved answer), which the picture's wait lets happen: the chip is the one shown now.
        QVERIFY(SandboxScreenWorld::waitFor(raiseShown));
        QTest::mouseClick(raise, Qt::LeftButton);
        const test_data::TestData& first = l.paper->test->first();
        QStringList titles;
        for (const auto& o : first.options.value_or(QList<test_data::Options>{})) titles << o.answerTitle.value_or(QString());
        QStringList lines;
        for (int i = 0; i < 4; ++i) lines << QChar(u'a' + i) + QStringLiteral(") ") + titles.value(i);
        testing_support::raiseMockReport(w.world.window(), lines.join(QLatin1Char('\n')));
        if (QTest::currentTestFailed()) return;
        const HttpReply reply = awaitTask(resilient_http_shim::get(
            QUrl(w.world.apiRoot().toString().section(QStringLiteral("/api"), 0, 0) + QStringLiteral("/__sandbox/writes?path_prefix=/api/MockQuery/create")), {}));
        const Json j = json_kit::parse(reply.body);
        const Json& writes = json_kit::asArray(j.contains("data") ? j["data"] : j);
        QCOMPARE(int(writes.size()), 1);
        QCOMPARE(writes[0].value("status", 0), 201);
    }

    // A mock page pushed over another page of the same attempt shares the attempt engine's run:
    // closing the page on top leaves the engine running the attempt for the page below, and
    // only closing that one too lets it go.
    void pageOnTopKeepsTheEngineOfThePageBelow_data() {
        QTest::addColumn<QString>("below");
        QTest::newRow("practice over the linear mock") << QStringLiteral("testMasterExams");
        QTest::newRow("practice over practice") << QStringLiteral("practicemastertestExams");
    }
    void pageOnTopKeepsTheEngineOfThePageBelow() {
        QFETCH(QString, below);
        MockWorld w;
        QVERIFY(w.world.ready());
        const QString ue = w.createAttempt();
        MockLaunch l;
        l.paper = w.paper();
        l.userExamId = ue;
        l.id = kGrandMock2;
        l.isPracticeExam = below != QLatin1String("testMasterExams");
        const auto runs = [&w, &ue] { return w.services->engine().state() && w.services->engine().state()->attemptId == ue; };
        w.world.open(below, l.toArguments());
        QVERIFY(SandboxScreenWorld::waitFor(runs));
        QWidget* first = w.world.navigator().topPage();
        l.isPracticeExam = true;
        w.world.open(QStringLiteral("practicemastertestExams"), l.toArguments());
        QVERIFY(qobject_cast<PracticeMasterTestExamScreen*>(w.world.navigator().topPage()) != nullptr);
        QVERIFY(w.world.navigator().topPage() != first);
        w.world.back();
        QCOMPARE(w.world.navigator().topPage(), first);
        QVERIFY(runs());
        w.world.back();
        QVERIFY(!w.services->engine().state());
    }

    // Without questions the classic page shows; Save & Exit opens the summary, then the categories.
    // Opened without questions: the classic page with its question controls inactive, the
    // palette icon only on a window that is not large, Save & Exit through the summary whose
    // counts come from the server, and Escape closing the screen.
    void practiceClassicPage_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("paletteIcon");
        QTest::addColumn<bool>("emptyPaper");
        QTest::newRow("1100 x 720, no paper") << QSize(1100, 720) << true << false;
        QTest::newRow("1280 x 720, empty paper") << QSize(1280, 720) << false << true;
        // Large means wider than 1160 and taller than 670.
        QTest::newRow("1161 x 671, no paper") << QSize(1161, 671) << false << false;
        QTest::newRow("1280 x 670, no paper") << QSize(1280, 670) << true << false;
    }
    void practiceClassicPage() {
        QFETCH(QSize, size);
        QFETCH(bool, paletteIcon);
        QFETCH(bool, emptyPaper);
        MockWorld w(false, size);
        QVERIFY(w.world.ready());
        MockLaunch l;
        l.userExamId = w.createAttempt();
        l.isPracticeExam = true;
        if (emptyPaper) {
            TestExamPaperListModel p;
            p.sId = kGrandMock2;
            p.test = QList<test_data::TestData>{};
            l.paper = p;
        }
        const int depth = w.world.navigator().depth();
        w.world.open(QStringLiteral("practicemastertestExams"), l.toArguments());
        auto* screen = qobject_cast<PracticeMasterTestExamScreen*>(w.world.navigator().topPage());
        QVERIFY(screen && screen->classicPage() && !screen->player());
        QVERIFY(screen->edgeDrawer());
        const auto iconShown = [screen] {
            for (auto* b : screen->findChildren<QAbstractButton*>())
                if (b->isVisible() && b->accessibleName() == QStringLiteral("Question palette")) return true;
            return false;
        };
        QCOMPARE(iconShown(), paletteIcon);
        // The window crossing the large size brings the icon in or takes it away.
        w.world.window()->resize(paletteIcon ? QSize(1280, 720) : QSize(1100, 720));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return iconShown() == !paletteIcon; }));
        w.world.window()->resize(size);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return iconShown() == paletteIcon; }));
        // Both moves go nowhere without a question; only Previous is drawn greyed.
        for (auto* pill : screen->findChildren<PrevNextPill*>())
            QCOMPARE(pill->props().enabled, pill->props().label == QStringLiteral("Next"));
        for (const QString& label : {QStringLiteral("Ask Rerazu.RA"), QStringLiteral("Raise Query")}) {
            auto* b = buttonNamed(screen, label);
            QVERIFY2(b, qPrintable(label));
            QVERIFY(!b->active());
        }
        QVERIFY(!screen->store()->practiceSessionId());
        QVERIFY(!visible<PracticeResumeDialog>(w.world.window()));

        QTest::mouseClick(buttonNamed(w.world.window(), QStringLiteral("Save & Exit")), Qt::LeftButton);
        KitText* correct = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (auto* t : w.world.window()->findChildren<KitText*>())
                if (t->isVisible() && t->text().startsWith(QStringLiteral("Correct - ")) && !screen->isAncestorOf(t)) correct = t;
            return correct && correct->text() != QStringLiteral("Correct - ");
        }));
        QCOMPARE(correct->text(), QStringLiteral("Correct - 0"));
        if (!emptyPaper) w.world.shot(QStringLiteral("practice_classic_light"));
        sheet_parts::CtaButton* inDialog = nullptr;
        for (auto* b : w.world.window()->findChildren<sheet_parts::CtaButton*>())
            if (b->isVisible() && b->label() == QStringLiteral("Save & Exit") && !screen->isAncestorOf(b)) inDialog = b;
        QVERIFY(inDialog);
        QTest::mouseClick(inDialog, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.openedRoute(QStringLiteral("alltestcategory")); }));

        // Escape (the back request) closes the page.
        w.world.navigator().pop();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.world.navigator().topPage() == screen; }));
        screen->setFocus();
        QTest::keyClick(screen, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.world.navigator().depth() == depth; }));
    }
};

REGISTER_TEST(MockAttemptViewsTest);
#include "mock_attempt_views_test.moc"
