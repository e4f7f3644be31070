/*
 * Drives the Listen row of the question tools sheet against a sandbox server and a fake speech
 * channel, once in the light theme and once in the dark. The world struct builds the window,
 * provides the services and registers the module's routes; its helpers then submit an attempt over
 * HTTP, open the review on it and tap Listen, handing back the message shown. The test makes three
 * taps in a fixed order: a start, a stop, and a start that the engine refuses. The speech service
 * and the counters keep their state between taps, so each tap's meaning depends on the one before
 * it.
 */
#include <QDateTime>
#include <QTest>

#include "app/helpers/clock.h"
#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/solutions/view/question_tools_sheet.h"
#include "app/modules/solutions/view/fab_tile.h"
#include "app/modules/solutions/view/shared_solution_screen.h"
#include "app/modules/solutions/view/solution_review_tour.h"
#include "app/api_service/api_service.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/read_aloud/explanation_tts_service.h"
#include "app/services/solution_review/concept_progress_service.h"
#include "app/services/solution_review/related_content_service.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/widgets/shared_views/listen_action.h"
#include "app/shell/navigator.h"
#include "app/widgets/tappable.h"
#include "engine/channel_error.h"
#include "engine/channel_names.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/test_registry.h"

namespace solutions_module {
// The signature has to match the module's own definition, since the linker resolves this
// hand-written declaration by its parameter types.
void registerModule(ModuleRegistry& registry);
}

namespace {

// The solution review of a finished cardiology attempt against the sandbox, with a speech engine
// on a fake channel: it records what it is asked, or answers "unavailable" like a machine
// without any engine.
struct ListenReviewWorld {
    // Members are destroyed in reverse order, so the services parented to the owner go before the
    // world in whose scope they were provided.
    testing_support::SandboxScreenWorld world;
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    QStringList spoken;
    int stops = 0;
    // The channel handler reads this at each call, so flipping it halfway through a test changes
    // the answer to the next "speak" without rebuilding anything.
    bool engineInstalled = true;
    // Borrowed: the owner object deletes it. It stays null when the world was not ready, which is
    // why the test checks ready() first.
    ExplanationTtsService* tts = nullptr;

    explicit ListenReviewWorld(bool dark) : world(QStringLiteral("solution_screens"), dark, {1000, 760}) {
        if (!world.ready()) return;
        // The handler keeps a pointer to this struct and writes its counters, so it must not be
        // called once the struct is gone.
        testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kTextToSpeech),
                                        [this](const engine::MethodCall& call) -> QVariant {
                                            if (call.method == QLatin1String("speak")) {
                                                if (!engineInstalled)
                                                    throw engine::ChannelError(QString::fromLatin1(engine::channels::kUnavailable),
                                                                               QStringLiteral("no text-to-speech engine on this machine"));
                                                // Recorded after the engine check, so a refused
                                                // "speak" leaves the list as it was and the list
                                                // holds just the texts that were accepted.
                                                spoken << call.argMap().value(QStringLiteral("text")).toString();
                                            }
                                            if (call.method == QLatin1String("stop")) ++stops;
                                            // Methods other than a refused "speak" get an empty
                                            // reply.
                                            return {};
                                        });
        tts = new ExplanationTtsService(engine::Messenger::current(), owner.get());
        AppScope* scope = world.scope();
        scope->provideInstance<ExplanationTtsService>(QStringLiteral("ExplanationTtsService"), tts);
        scope->provideInstance<RelatedContentService>(QStringLiteral("RelatedContentService"), new RelatedContentService(AccountHttp(), owner.get()));
        scope->provideInstance<SimilarMCQsService>(QStringLiteral("SimilarMCQsService"), new SimilarMCQsService(AccountHttp(), owner.get()));
        scope->provideInstance<ConceptProgressService>(QStringLiteral("ConceptProgressService"),
                                                       new ConceptProgressService(AccountHttp(), owner.get()));
        scope->provideInstance<ReportsCategoryStore>(QStringLiteral("ReportsCategoryStore"), new ReportsCategoryStore({}, owner.get()));
        // The tour has to count as seen before the review opens; otherwise its offer could stand
        // over the tools tile that the test clicks.
        Preferences::instance().setString(WalkthroughService::seenKey(QString::fromLatin1(SolutionReviewTour::kFeatureId)), QStringLiteral("1"));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        solutions_module::registerModule(registry);
        world.useRoutes(registry.routes());
    }
    ~ListenReviewWorld() {
        // The predicate accepts no route, so popUntil does not stop at one of them. The short wait
        // runs the event loop, which lets deferred deletions finish while the services still
        // exist.
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }

    Json call(const QByteArray& method, const QString& path, const Json& body = Json()) {
        // Read at each call, so the current token is used; without a stored one the Authorization
        // header is sent empty.
        const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
        const HttpReply reply = testing_support::awaitTask(resilient_http_shim::send(
            method, QUrl(ServiceRoots::apiRoot() + path), HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
            body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
        return json_kit::parse(reply.body);
    }
    // Opens the review of a submitted attempt with one answer, on its first question.
    SharedSolutionScreen* openReview() {
        const std::string now = Clock::now().toUTC().toString(Qt::ISODate).toStdString();
        const Json created = call("POST", QStringLiteral("/v2/UserExam/create"),
                                  Json{{"exam_id", "exam-card-t1"}, {"start_time", now}, {"end_time", now}});
        // The id from the create reply ties the following steps together: the answer is filed
        // under it, the submit call names it and the rows are read by it.
        const std::string id = created.value("_id", std::string());
        call("POST", QStringLiteral("/UserAnswer/v2/createV2"),
             Json{{"userExam_id", id}, {"question_id", "q-card-001"}, {"selected_option", "B"}, {"timePerQuestion", "00:00:35"}, {"attempted", true}});
        call("GET", QStringLiteral("/v2/getReportBySubmitV2/") + QString::fromStdString(id));
        ApiService api;
        const auto rows = testing_support::awaitTask(api.solutionReportByExam(QString::fromStdString(id), QString()));
        world.open(QStringLiteral("solutionreport"), QVariantMap{{QStringLiteral("solutionReport"), QVariant::fromValue(rows)},
                                                                 {QStringLiteral("filterVal"), QStringLiteral("View all")},
                                                                 {QStringLiteral("userExamId"), QString::fromStdString(id)}});
        SharedSolutionScreen* screen = nullptr;
        // Waits for a visible screen that already has its page, because the tools tile acts on the
        // question shown. Returns null when none came up in time; the caller checks that.
        world.waitFor([&] {
            for (auto* s : world.window()->findChildren<SharedSolutionScreen*>())
                if (s->isVisible() && s->page()) screen = s;
            return screen != nullptr;
        });
        QTest::qWait(60);
        return screen;
    }
    // Taps "Listen" in the question's tools sheet; the message it left.
    QString tapListen(SharedSolutionScreen* screen) {
        QTest::mouseClick(screen->toolsTile(), Qt::LeftButton);
        QuestionToolsSheet* sheet = nullptr;
        world.waitFor([&] {
            for (auto* s : world.window()->findChildren<QuestionToolsSheet*>())
                if (s->isVisible()) sheet = s;
            return sheet != nullptr;
        }, 3000);
        if (!sheet) return QStringLiteral("no tools sheet");
        // The label's index is used for rows() too: the two lists run in parallel.
        const int listen = sheet->labels().indexOf(QStringLiteral("Listen"));
        if (listen < 0) return QStringLiteral("no Listen row");
        // A QPointer turns null if the earlier bar is deleted during the wait, so the comparison
        // below does not hold on to a dead address.
        const QPointer<QWidget> before = AppFeedback::currentBar(world.window());
        QTest::mouseClick(sheet->rows()[listen], Qt::LeftButton);
        // Each message is a bar of its own: wait for the one this tap shows.
        FeedbackBar* bar = nullptr;
        world.waitFor([&] {
            bar = qobject_cast<FeedbackBar*>(AppFeedback::currentBar(world.window()));
            return bar != nullptr && bar != before.data();
        }, 3000);
        const QString message = bar ? bar->message() : QString();
        return message;
    }
};

}  // namespace

// Listen on the solution review reads the explanation aloud and, tapped again, stops; a machine
// without a speech engine says so and stays ready to read.
class ListenSandboxTest : public QObject {
    Q_OBJECT
private slots:
    void listenSpeaksAndStops_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void listenSpeaksAndStops() {
        QFETCH(bool, dark);
        ListenReviewWorld w(dark);
        QVERIFY(w.world.ready());
        SharedSolutionScreen* screen = w.openReview();
        QVERIFY(screen && screen->toolsTile());
        const QString suffix = dark ? QStringLiteral("_dark") : QStringLiteral("_light");

        QCOMPARE(w.tapListen(screen), listen_action::startedText());
        QCOMPARE(w.spoken.size(), 1);
        QVERIFY(!w.spoken[0].contains(QLatin1Char('<')));  // read as plain text
        QVERIFY(w.spoken[0].size() > 20);
        QVERIFY(w.tts->isSpeaking());
        w.world.shot(QStringLiteral("listen_reading") + suffix);

        QTest::qWait(50);
        QCOMPARE(w.tapListen(screen), listen_action::stoppedText());
        // One stop after two taps also shows that the first tap, which started the reading, sent
        // none.
        QCOMPARE(w.stops, 1);
        QVERIFY(!w.tts->isSpeaking());

        // The engine goes away only after the reading was stopped. Had it still been speaking, the
        // third tap would have meant stop and never reached the refusal.
        w.engineInstalled = false;
        QTest::qWait(50);
        QCOMPARE(w.tapListen(screen), listen_action::noEngineText());
        QVERIFY(!w.tts->isSpeaking());
        w.world.shot(QStringLiteral("listen_no_engine") + suffix);
    }
};

// The .moc include that follows is required because the Q_OBJECT class is defined in this source
// file and not in a header.
REGISTER_TEST(ListenSandboxTest);
#include "listen_sandbox_test.moc"
