/*
 * Tests the solution review and the screens around it in a real window against a sandbox server,
 * with a few widgets also built on their own. Most tests follow one path: SolutionReviewWorld
 * provides services and routes, an attempt is answered and submitted over HTTP, its rows are read
 * back and passed to a route, and the shown widgets are then driven by clicks and keys. Results
 * are read from widget state, from the routes the world recorded and from the sandbox's own list
 * of applied writes. Work is asynchronous, so a step that depends on a reply waits for a condition
 * before the next one starts. The preferences and the sandbox's records are shared state, hence
 * the counts taken before an action and the fresh accounts where earlier bookmarks would matter.
 */
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <memory>

#include "app/widgets/attempt/wide_split_layout.h"
#include "app/widgets/attempt/attempt_prev_next_fab.h"
#include "app/helpers/clock.h"
#include "app/core/attempt_palette_source.h"

#include "app/api_service/api_service.h"
#include "app/core/module_registry.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/modules/solutions/view/ai_insights_card.h"
#include "app/modules/solutions/view/behavioral_insights_card.h"
#include "app/modules/solutions/view/concept_progress_card.h"
#include "app/modules/solutions/view/explanation_card.h"
#include "app/modules/solutions/view/explanation_image_or_table.h"
#include "app/services/enrichment/extracted_table_service.h"
#include "app/modules/solutions/view/fab_tile.h"
#include "app/modules/solutions/view/filter_sheet.h"
#include "app/modules/solutions/view/topic_sheet.h"
#include "app/modules/solutions/view/prerequisite_strip.h"
#include "app/modules/solutions/view/related_section.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/discuss_button.h"
#include "app/widgets/filter_sheets.h"
#include "app/services/solution_review/related_content_service.h"
#include "app/core/app_scope.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/attempt_engine/store/daily_review_service.h"
#include "tests/app/support/attempt_services_on_disk.h"
#include "app/helpers/theme_context.h"
#include "app/widgets/smart_content/rich_text_view.h"
#include <QTextDocument>
#include "app/modules/solutions/view/question_tools_sheet.h"
#include "app/modules/solutions/view/report_question_dialog.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/attempt/exam_font_scale_views.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QApplication>
#include "app/modules/solutions/view/options_card.h"
#include "app/modules/solutions/view/overflow_item.h"
#include "app/modules/solutions/view/result_strip.h"
#include "app/modules/solutions/view/review_navigator_strip.h"
#include "app/modules/solutions/view/sectioned_explanation.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/solutions/store/bookmark_sync.h"
#include "app/modules/solutions/view/ask_faculty_sheet.h"
#include "app/modules/solutions/solutions.h"
#include "app/core/task_starter.h"
#include "app/modules/exam_report/view/doubt_chat_sheet.h"
#include "app/modules/exam_report/store/doubt_chat_session.h"
#include "app/modules/solutions/view/more_menu_tile.h"
#include "app/widgets/kit_menu.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/modules/solutions/view/lookup_sheet.h"
#include "app/services/coach/brain_service.h"
#include "app/modules/solutions/view/shared_solution_screen.h"
#include "app/modules/solutions/store/solution_filters.h"
#include "app/models/my_custom_test_list_model.h"
#include "app/modules/solutions/view/solution_review_tour.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "app/modules/solutions/view/explanation_card.h"
#include "app/modules/solutions/view/solution_question_page.h"
#include "app/widgets/annotation_tool_button.h"
#include "app/widgets/floating_annotation_dock.h"
#include "app/widgets/ink_annotation_dock.h"
#include "app/widgets/ink_annotation_layer.h"
#include "app/widgets/ink_annotation_toolbar.h"
#include "app/widgets/custom_bottom_stick_notes_window.h"
#include "app/shell/routes.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/sticky_notes_sheet.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/tour_host.h"
#include "app/modules/solutions/view/solution_question_page.h"
#include "app/modules/solutions/view/solution_report_screen.h"
#include "app/modules/solutions/view/solution_master_report_screen.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"
#include "app/widgets/smart_asset_image.h"
#include "app/core/app_scope.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/solutions/view/practice_solution_screen.h"
#include "app/modules/solutions/view/mock_practice_fallback.h"
#include "app/modules/review_queue/view/smart_summary_dialog.h"
#include "tests/app/support/mock_query_flow.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/app/support/new_student.h"
#include "tests/support/await_task.h"
#include "tests/support/build_paths.h"
#include "tests/support/page_keys_check.h"
#include "tests/support/still_window.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

namespace solutions_module {
// Declared by hand for the world below; the parameter type must match the definition or the
// program does not link.
void registerModule(ModuleRegistry& registry);
}

using testing_support::awaitTask;
using Rows = QList<solution_reports_model::SolutionReportsModel>;

namespace {

const QString kReviewedExam = QStringLiteral("exam-card-t1");  // ten cardiology questions, key B except Q8 (A)

// The review's window against the sandbox with the solutions module's routes, and the finished
// attempt it reviews: Q1 right, Q2 wrong, Q3 right after marking it, Q6 right, the rest left.
struct SolutionReviewWorld {
    // Declared before the owner so that it is destroyed after it: the services go first, then the
    // world whose scope they were provided to.
    testing_support::SandboxScreenWorld world;
    // Parent of the services made here and in several tests. Deleting it deletes them, so raw
    // pointers taken to such services are valid for as long as this struct lives.
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();

    // The extra routes are appended to the module's own, which lets a test open a prepared bundle
    // or stand in for a screen of another module. The defaults give a light window of 1000 by 760.
    explicit SolutionReviewWorld(bool dark = false, QSize size = {1000, 760}, QList<RouteRow> extraRoutes = {})
        : world(QStringLiteral("solution_screens"), dark, size) {
        // Without a ready sandbox nothing is provided and no route is set, so a test has to check
        // ready() before it uses any other member.
        if (!world.ready()) return;
        world.scope()->provideInstance<RelatedContentService>(QStringLiteral("RelatedContentService"),
                                                               new RelatedContentService(AccountHttp(), owner.get()));
        world.scope()->provideInstance<SimilarMCQsService>(QStringLiteral("SimilarMCQsService"),
                                                            new SimilarMCQsService(AccountHttp(), owner.get()));
        world.scope()->provideInstance<ConceptProgressService>(QStringLiteral("ConceptProgressService"),
                                                                new ConceptProgressService(AccountHttp(), owner.get()));
        world.scope()->provideInstance<ReportsCategoryStore>(QStringLiteral("ReportsCategoryStore"),
                                                              new ReportsCategoryStore({}, owner.get()));
        world.scope()->provideInstance<solution_annotation::AnnotationService>(
            QStringLiteral("SolutionAnnotationService"), new solution_annotation::AnnotationService(PlatformHttp(), {}, owner.get()));
        // The tour offer is a test of its own; here the tour counts as seen.
        Preferences::instance().setString(WalkthroughService::seenKey(QString::fromLatin1(SolutionReviewTour::kFeatureId)),
                                          QStringLiteral("1"));
        // The registry is built on these steps, so they are declared first and outlive it; both
        // are needed only until the routes have been copied out below.
        StartupSteps steps;
        ModuleRegistry registry(steps);
        solutions_module::registerModule(registry);
        world.useRoutes(registry.routes() + extraRoutes);
    }
    ~SolutionReviewWorld() {
        // The predicate matches no route, so popUntil is not stopped by one. The wait then runs
        // the event loop so that deferred deletions of the screens happen while their services are
        // still there.
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }

    // Sends one JSON request as the current student and blocks until the reply is there. A null
    // body is sent as no bytes at all. Only the parsed body comes back, not the HTTP status, so
    // callers judge the outcome by the values they find in it.
    Json call(const QByteArray& method, const QString& path, const Json& body = Json()) {
        // Read anew at each call, so a token stored since the last request is the one sent; with
        // none stored the header is empty.
        const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
        const HttpReply reply = awaitTask(resilient_http_shim::send(
            method, QUrl(ServiceRoots::apiRoot() + path),
            HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
            body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
        return json_kit::parse(reply.body);
    }
    // A submitted attempt of the cardiology test; its id.
    QString finishAttempt() {
        // One instant serves as both start and end of the attempt; the time spent on a question
        // travels separately with each answer.
        const std::string now = Clock::now().toUTC().toString(Qt::ISODate).toStdString();
        const Json created = call("POST", QStringLiteral("/v2/UserExam/create"),
                                  Json{{"exam_id", kReviewedExam.toStdString()}, {"start_time", now}, {"end_time", now}});
        // Empty when the reply carries no id. Several tests check for that before opening the
        // review, since the later requests would otherwise name no attempt.
        const std::string id = created.value("_id", std::string());
        // Files one answer under the attempt created above. The last argument marks the question
        // for review while it also counts as attempted, which is the case the flagged filter is
        // tested with.
        auto answer = [&](const char* question, const char* option, const char* time, bool marked = false) {
            call("POST", QStringLiteral("/UserAnswer/v2/createV2"),
                 Json{{"userExam_id", id}, {"question_id", question}, {"selected_option", option}, {"timePerQuestion", time},
                      {"attempted", true}, {"attempted_marked_for_review", marked}});
        };
        // With key B for these four questions the picks B, A, B, B give three right and one wrong,
        // and six of the ten stay unanswered. The filter sheet's counts of 3, 1 and 6 rest on
        // exactly these lines, so changing an answer here changes expectations in several tests.
        answer("q-card-001", "B", "00:00:35");
        // The time is part of the fixture as well: 2 minutes 40 on a wrong answer is what the time
        // pill "2:40" and the behaviour card of the second question are checked against.
        answer("q-card-002", "A", "00:02:40");
        answer("q-card-003", "B", "00:01:05", true);
        answer("q-card-006", "B", "00:00:50");
        // Submitting comes after the answers and before the rows are read. The reply itself is not
        // used here; the tests fetch the rows through ApiService in rows().
        call("GET", QStringLiteral("/v2/getReportBySubmitV2/") + QString::fromStdString(id));
        return QString::fromStdString(id);
    }
    // Reads the submitted attempt back as the typed rows the report route takes, through the app's
    // own service and not through the raw JSON helper.
    Rows rows(const QString& attemptId) {
        ApiService api;
        return awaitTask(api.solutionReportByExam(attemptId, QString()));
    }
    // Opens the solution report as the report screens do.
    void open(const Rows& rows, const QString& filter, const QString& attemptId) {
        // The route takes its input as a map: the rows as a typed value, the filter by its visible
        // name and the attempt's id. The names must be spelled as the screens spell them, for
        // instance "View all" or "Incorrect".
        world.open(QStringLiteral("solutionreport"), QVariantMap{{QStringLiteral("solutionReport"), QVariant::fromValue(rows)},
                                                                 {QStringLiteral("filterVal"), filter},
                                                                 {QStringLiteral("userExamId"), attemptId}});
    }
    // The writes the sandbox applied under an API path ("/Bookmark/create").
    int writesTo(const QString& path) {
        // The sandbox is asked on its own control path, which replaces the whole path of the API
        // root, while the prefix it searches for keeps that root. A root path of "/x/" and the
        // argument "/Bookmark/create" give the prefix "/x/Bookmark/create"; the slash is chopped
        // so that it does not appear twice.
        QUrl url = world.apiRoot();
        QString base = url.path();
        if (base.endsWith(QLatin1Char('/'))) base.chop(1);
        const QString prefix = base + path;
        url.setPath(QStringLiteral("/__sandbox/writes"));
        url.setQuery(QStringLiteral("path_prefix=") + prefix);
        const HttpReply reply = awaitTask(resilient_http_shim::send("GET", url, HttpHeaders{}, QByteArray()));
        const Json body = json_kit::parse(reply.body);
        // The list may come bare or under "data". Anything that is not a list gives -1, so a
        // failed query cannot pass for "no writes".
        const Json& list = body.is_object() ? body["data"] : body;
        return list.is_array() ? int(list.size()) : -1;
    }
    // Makes the sandbox answer the next `count` requests under an API path with `mode` ("503").
    void fault(const QString& path, const char* mode, int count = 1) {
        // Same path arithmetic as in writesTo. The prefix goes into the JSON body here, together
        // with the mode and the number of requests it applies to.
        QUrl url = world.apiRoot();
        QString base = url.path();
        if (base.endsWith(QLatin1Char('/'))) base.chop(1);
        url.setPath(QStringLiteral("/__sandbox/faults"));
        const Json body{{"path_prefix", (base + path).toStdString()}, {"mode", mode}, {"count", count}};
        // Awaited, so the fault is in place before the caller triggers the request that is meant
        // to fail.
        awaitTask(resilient_http_shim::send("POST", url, HttpHeaders{{"Content-Type", "application/json"}}, QByteArray::fromStdString(body.dump())));
    }
    // The first visible review, or null. Visibility matters because a review covered by another
    // route stays in the window's object tree and would otherwise still be found.
    SharedSolutionScreen* screen() {
        for (auto* s : world.window()->findChildren<SharedSolutionScreen*>())
            if (s->isVisible()) return s;
        return nullptr;
    }
    SharedSolutionScreen* waitScreen() {
        SharedSolutionScreen* s = nullptr;
        // A screen can exist before its page does, so both are awaited. The pause afterwards lets
        // the first layout settle before a test clicks or measures.
        world.waitFor([&] { return (s = screen()) != nullptr && s->page() != nullptr; });
        QTest::qWait(60);
        return s;
    }
    // Sends the key to the review itself, whatever holds the focus, and gives it a moment to act.
    // A visible review is a precondition: screen() is null without one.
    void key(int k) {
        QTest::keyClick(screen(), Qt::Key(k));
        QTest::qWait(30);
    }
};

// Finds a visible descendant of the given type and object name, or null. Hidden matches are passed
// over, which matters when a closed sheet or a covered page has not been deleted yet. The root
// itself is not considered, since findChildren searches below it.
template <typename T>
T* shown(QWidget* root, const QString& name) {
    for (T* w : root->findChildren<T*>(name))
        if (w->isVisible()) return w;
    return nullptr;
}

// The same search by type alone. Waiting for it to turn non-null means "has opened", and waiting
// for null means "has closed or been hidden".
template <typename T>
T* shown(QWidget* root) {
    for (T* w : root->findChildren<T*>())
        if (w->isVisible()) return w;
    return nullptr;
}

// Keeps the order of the widgets, so an index into the names is also an index into the rows they
// came from.
QStringList accessibleNames(const QList<QWidget*>& widgets) {
    QStringList names;
    for (QWidget* w : widgets) names << w->accessibleName();
    return names;
}

// A review of three sandbox questions, the first right, the second wrong, the third left.
SolutionReviewBundle reviewBundle(SolutionExamType type, const QString& attemptId) {
    QList<RawQuestion> raws;
    // One pick per question against the key B set below: right, wrong, and a null pointer for a
    // question left unanswered.
    const char* picks[] = {"B", "A", nullptr};
    for (int i = 0; i < 3; ++i) {
        RawQuestion r;
        // Pads the number to three digits, so i = 0 gives "q-card-001", an id the sandbox knows.
        // Requests about the question therefore find something on the server.
        r.questionId = QStringLiteral("q-card-%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        r.questionText = QStringLiteral("Question %1").arg(i + 1);
        r.options = {Json{{"key", "A"}, {"text", "First"}, {"image", ""}, {"isCorrect", false}},
                     Json{{"key", "B"}, {"text", "Second"}, {"image", ""}, {"isCorrect", true}}};
        r.correctOption = QStringLiteral("B");
        // For the null pick the field is left unset and not filled with an empty string; an
        // unanswered question is one without a selected option.
        if (picks[i]) r.selectedOption = QString::fromLatin1(picks[i]);
        r.explanation = QStringLiteral("Because B.");
        raws << r;
    }
    // Goes through BundleBuilder, so the bundle's derived state comes from production code and not
    // from this helper.
    return BundleBuilder::build(QStringLiteral("exam-card-t1"), QStringLiteral("Cardiology Mock"), type, raws, attemptId);
}

// A route that shows the shared solution screen on `bundle`.
RouteRow reviewRow(SolutionReviewBundle bundle) {
    // The lambda holds its own copy of the bundle, so the route can be opened after the caller's
    // bundle is gone, and each opening builds a new screen from the same data.
    return RouteRow{QStringLiteral("testReview"), ArgumentShape::any, RouteTransition::instant, true,
                    [bundle](const RouteArgs&) -> QWidget* { return new SharedSolutionScreen(bundle, 0, [] {}); }, {}};
}

}  // namespace

// The review of a finished attempt end to end: the solution report opens on the shared solution
// screen, the student moves with the keys and the navigator, filters the wrong answers and reads
// the explanation in both versions.
class SolutionReviewSandboxTest : public QObject {
    Q_OBJECT

private slots:
    // The filter opens as a dialog from a 720-pixel window on, as a bottom sheet below that.
    void filterSheetOrDialogByWidth_data() {
        // One pixel either side of the limit and the limit itself: 720 already belongs to the
        // dialog.
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("719") << 719 << false;
        QTest::newRow("720") << 720 << true;
        QTest::newRow("721") << 721 << true;
    }
    void filterSheetOrDialogByWidth() {
        QFETCH(int, width);
        QFETCH(bool, dialog);
        QWidget window;
        window.resize(width, 600);
        // The child keeps its own small default size, so an answer of "dialog" at 720 can come
        // only from the width of the window around it.
        auto* inside = new QWidget(&window);
        QCOMPARE(FilterSheet::opensAsDialog(inside), dialog);
    }

    // A tools entry: the 44 px tile, the label centred with the tile when it stands alone, the
    // chevron only with an action, and an entry without one muted (its tile and label greyed).
    void overflowItemLook_data() {
        // The four combinations of a second line and an action. The line decides where the label
        // stands; the action decides the chevron, the muted look and the tile's fill.
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<bool>("hasAction");
        QTest::newRow("action and line") << QStringLiteral("Save for revision later") << true;
        QTest::newRow("action, label alone") << QString() << true;
        QTest::newRow("no action") << QStringLiteral("Save for revision later") << false;
        QTest::newRow("no action, label alone") << QString() << false;
    }
    void overflowItemLook() {
        QFETCH(QString, subtitle);
        QFETCH(bool, hasAction);
        QWidget sheet;
        auto* item = new OverflowItem({QStringLiteral("bookmark"), QStringLiteral("Bookmark"), subtitle, QStringLiteral("bookmark"), hasAction}, &sheet);
        // The item takes the height it asks for itself, so the comparison with 68 below tests its
        // size hint and not a height chosen here.
        item->setGeometry(0, 0, 400, item->sizeHint().height());
        sheet.resize(400, item->height());
        sheet.show();
        QCOMPARE(item->height(), 68);  // 2 + 10 + 44 + 10 + 2
        QCOMPARE(item->tileRect().size(), QSizeF(44, 44));
        // The look is published as a dynamic property, which is compared as a QVariant; a property
        // that was never set would be an invalid value and fail for both cases.
        QCOMPARE(item->property("muted"), QVariant(!hasAction));
        QCOMPARE(item->hasChevron(), hasAction);
        QCOMPARE(item->chevronRect().isValid(), hasAction);
        const double labelCentre = item->labelRect().center().y();
        // Alone, the label shares the tile's vertical centre, to the nearest pixel. With a second
        // line under it, it must sit more than 4 pixels above that centre.
        if (subtitle.isEmpty()) QCOMPARE(qRound(labelCentre), qRound(item->tileRect().center().y()));
        else QVERIFY(labelCentre < item->tileRect().center().y() - 4);
        // The tile's fill: an accent gradient (top-left stronger than bottom-right) or a flat grey.
        const QImage shot = item->grab().toImage();
        // Item coordinates are used directly as pixel positions in the grabbed picture, which
        // holds at a device pixel ratio of 1.
        const QRect tile = item->tileRect().toRect();
        // Both samples lie 6 pixels inside the tile's corners, clear of its rounded edge and away
        // from the icon in the middle.
        const QColor topLeft = shot.pixelColor(tile.topLeft() + QPoint(6, 6));
        const QColor bottomRight = shot.pixelColor(tile.bottomRight() - QPoint(6, 6));
        // A gradient gives two different colours and a flat fill gives the same one twice, so this
        // single comparison covers both looks.
        QCOMPARE(topLeft != bottomRight, hasAction);
    }

    // The error-book menu of the app bar shows for a mock attempt with an attempt id, and
    // nowhere else.
    void errorBookMenuOnlyForKnownMocks_data() {
        // The exam type travels through the data table as an int and is cast back in the test.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("attemptId");
        QTest::addColumn<bool>("shown");
        // The rows vary the two conditions apart: a mock loses the menu without an attempt id, and
        // an attempt id alone does not bring it to the other types.
        QTest::newRow("mock with id") << int(SolutionExamType::mock) << QStringLiteral("ue-mock-1") << true;
        QTest::newRow("mock without id") << int(SolutionExamType::mock) << QString() << false;
        QTest::newRow("practice") << int(SolutionExamType::normal) << QStringLiteral("ue-1") << false;
        QTest::newRow("custom") << int(SolutionExamType::custom) << QStringLiteral("ue-1") << false;
    }
    void errorBookMenuOnlyForKnownMocks() {
        QFETCH(int, type);
        QFETCH(QString, attemptId);
        QFETCH(bool, shown);
        SolutionReviewWorld w(false, {1000, 760}, {reviewRow(reviewBundle(SolutionExamType(type), attemptId))});
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("testReview"));
        SharedSolutionScreen* screen = w.waitScreen();
        QVERIFY(screen);
        QCOMPARE(screen->showsErrorBookMenu(), shown);
        auto* button = screen->findChild<QAbstractButton*>(QStringLiteral("ErrorBookMenuButton"));
        // The button is searched for whether visible or not, so in the negative cases it must not
        // exist at all; hiding it would not be enough.
        QCOMPARE(button != nullptr, shown);
        if (button) QCOMPARE(button->toolTip(), QStringLiteral("Error Book"));
    }

    // The menu's three entries open the book, review mode and the retake for this mock; "Add to
    // Error Book" in the tools enrols the question, says when it is already queued, and reports
    // a request the server did not take as an error.
    void errorBookMenuAndEnrolment() {
        // Declared before the world, because the picker's route row refers to this list and the
        // world's routes must not outlive it.
        QList<QVariantMap> pickers;
        // The error book's scope picker (its module builds on this one): a stand-in that records
        // what it was asked and picks this mock's scope.
        RouteRow picker{QStringLiteral("errorBookScopePicker"), ArgumentShape::any, RouteTransition::instant, false,
                        [&pickers](const RouteArgs& args) -> QWidget* {
                            pickers << args.map();
                            auto* sheet = new QWidget;
                            sheet->setObjectName(QStringLiteral("ScopePickerStandIn"));
                            // An empty widget would have no height of its own; the minimum gives
                            // the sheet something to show, since pick() waits for it to be
                            // visible.
                            sheet->setMinimumHeight(80);
                            return sheet;
                        },
                        {}};
        SolutionReviewWorld w(false, {1000, 760}, {reviewRow(reviewBundle(SolutionExamType::mock, QStringLiteral("ue-mock-1"))), picker});
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("testReview"));
        SharedSolutionScreen* screen = w.waitScreen();
        QVERIFY(screen);
        // Clicks the app bar button and waits for the menu to be visible. The menu is looked up
        // again on each call because choosing an entry removes the previous one.
        auto openMenu = [&]() -> KitMenu* {
            QTest::mouseClick(screen->findChild<QAbstractButton*>(QStringLiteral("ErrorBookMenuButton")), Qt::LeftButton);
            KitMenu* menu = nullptr;
            w.world.waitFor([&] { return (menu = screen->findChild<KitMenu*>(QStringLiteral("ErrorBookMenu"))) && menu->isVisible(); }, 3000);
            return menu;
        };
        // Opens the menu and clicks the entry of the given value. The QVERIFY macros return from
        // this lambda and not from the test, so a failure is recorded while the test itself goes
        // on to its next line.
        auto choose = [&](const QString& value) {
            KitMenu* menu = openMenu();
            QVERIFY(menu);
            auto* tile = menu->findChild<MoreMenuTile*>(QStringLiteral("MoreMenuTile_") + value);
            QVERIFY(tile);
            QTest::mouseClick(tile, Qt::LeftButton);
            // Waits until the menu has left the object tree, not merely until it is hidden.
            // Otherwise the next openMenu could pick up the old one.
            QVERIFY(w.world.waitFor([&] { return !screen->findChild<KitMenu*>(QStringLiteral("ErrorBookMenu")); }, 3000));
        };
        KitMenu* menu = openMenu();
        QVERIFY(menu);
        QStringList titles, subtitles;
        for (MoreMenuTile* tile : menu->findChildren<MoreMenuTile*>()) {
            titles << tile->props().title;
            subtitles << tile->props().subtitle;
            // The fixed size of a tile is checked for each entry, so a longer subtitle may not
            // stretch its row.
            QCOMPARE(tile->size(), QSize(288, 64));
        }
        QCOMPARE(titles, (QStringList{"Error Book", "Review Mode", "Retake errors only"}));
        QCOMPARE(subtitles, (QStringList{"See every question you got wrong across all attempts",
                                         "Compact list view — filter by wrong / guessed / bookmarked",
                                         "Start a fresh attempt with only the questions you got wrong"}));
        // The menu is a window of its own: its picture is taken apart from the screen's.
        const QString shots = build_paths::built(QStringLiteral("screenshots/solution_screens"));
        // The folder has to exist before the picture is written into it.
        QDir().mkpath(shots);
        QVERIFY(testing_support::saveShot(menu->grab(), shots + QStringLiteral("/error_book_menu_light.png")));
        // This first menu was opened to be read and photographed; it must be gone before choose()
        // opens its own.
        menu->close();
        QTest::qWait(30);

        choose(QStringLiteral("review_mode"));
        QVERIFY(w.world.waitFor([&] { return !w.world.opened.isEmpty(); }, 3000));
        QCOMPARE(w.world.opened.last().first, QStringLiteral("errorBookReviewMode"));
        // The review mode is handed the review's bundle as a typed value, so it works on the same
        // attempt and the same three questions without a request of its own.
        const auto bundle = w.world.opened.last().second.value(QStringLiteral("bundle")).value<SolutionReviewBundle>();
        QCOMPARE(bundle.userExamId, QStringLiteral("ue-mock-1"));
        QCOMPARE(bundle.questions.size(), 3);
        w.world.back();
        // The very screen opened at the start comes back, not a rebuilt one, so the pointer stays
        // good for the next choice.
        QVERIFY(w.world.waitFor([&] { return w.screen() == screen; }, 3000));

        // This entry leads first to the scope picker, which asks with a title and the current
        // mock, and then, once a scope was chosen, to the book itself.
        choose(QStringLiteral("error_book"));
        QVERIFY(w.world.waitFor([&] { return pickers.size() == 1; }, 3000));
        QCOMPARE(pickers[0].value(QStringLiteral("title")).toString(), QStringLiteral("Open Error Book"));
        QCOMPARE(pickers[0].value(QStringLiteral("currentMockUserExamId")).toString(), QStringLiteral("ue-mock-1"));
        QCOMPARE(pickers[0].value(QStringLiteral("currentMockTitle")).toString(), QStringLiteral("Cardiology Mock"));
        // Answers the open picker and checks where the answer leads. The scope and its id must
        // arrive unchanged at the expected route; afterwards the test goes back, so the next
        // choice starts from the review again.
        auto pick = [&](const QString& expectedRoute) {
            QWidget* sheet = nullptr;
            QVERIFY(w.world.waitFor([&] { return (sheet = shown<QWidget>(w.world.window(), QStringLiteral("ScopePickerStandIn"))) != nullptr; }, 3000));
            // Counted before the sheet closes: the route opens as a result of the closing, and a
            // later count might already include it.
            const int before = int(w.world.opened.size());
            // The map is the sheet's result, which the menu's handler is waiting for. Closing
            // without one would mean that nothing was picked.
            kit_host::close(sheet, QVariantMap{{QStringLiteral("scope"), QStringLiteral("mock")}, {QStringLiteral("scopeId"), QStringLiteral("ue-mock-1")},
                                               {QStringLiteral("title"), QStringLiteral("Cardiology Mock")}});
            QVERIFY(w.world.waitFor([&] { return w.world.opened.size() > before; }, 3000));
            QCOMPARE(w.world.opened.last().first, expectedRoute);
            QCOMPARE(w.world.opened.last().second.value(QStringLiteral("scope")).toString(), QStringLiteral("mock"));
            QCOMPARE(w.world.opened.last().second.value(QStringLiteral("scopeId")).toString(), QStringLiteral("ue-mock-1"));
            w.world.back();
            QVERIFY(w.world.waitFor([&] { return w.screen() == screen; }, 3000));
        };
        pick(QStringLiteral("errorbook"));
        choose(QStringLiteral("quiz_me"));
        QVERIFY(w.world.waitFor([&] { return pickers.size() == 2; }, 3000));
        // Both entries use the same picker and differ in the title they ask with and in the route
        // that follows, so the second call is checked for its own title.
        QCOMPARE(pickers[1].value(QStringLiteral("title")).toString(), QStringLiteral("Quiz me on errors"));
        QCOMPARE(pickers[1].value(QStringLiteral("currentMockUserExamId")).toString(), QStringLiteral("ue-mock-1"));
        pick(QStringLiteral("errorBookQuizMe"));

        // Taps "Add to Error Book" and waits for the exact message. The three expected messages
        // differ from one another, so a bar left over from the previous call cannot satisfy the
        // wait.
        auto enrol = [&](const QString& expected) {
            QTest::mouseClick(screen->toolsTile(), Qt::LeftButton);
            QuestionToolsSheet* tools = nullptr;
            QVERIFY(w.world.waitFor([&] { return (tools = shown<QuestionToolsSheet>(w.world.window())) != nullptr; }, 3000));
            QTest::qWait(50);
            const int row = tools->labels().indexOf(QStringLiteral("Add to Error Book"));
            QVERIFY(row >= 0);
            QTest::mouseClick(tools->rows()[row], Qt::LeftButton);
            QVERIFY2(w.world.waitFor([&] {
                auto* bar = qobject_cast<FeedbackBar*>(AppFeedback::currentBar(screen));
                return bar && bar->message() == expected;
            }, 5000), qPrintable(expected));
        };
        // The sandbox may already hold earlier writes under this path, so the check below compares
        // with this count and not with zero.
        const int before = w.writesTo(QStringLiteral("/review-queue/enroll"));
        enrol(QStringLiteral("Added to Error Book"));
        QCOMPARE(w.writesTo(QStringLiteral("/review-queue/enroll")), before + 1);
        // The same question again: the outcome now depends on what the server remembers from the
        // call before, so the two calls cannot change places.
        enrol(QStringLiteral("Already in queue"));
        // Covers the next four requests, so repeated attempts within that number fail as well and
        // the student gets the error message.
        w.fault(QStringLiteral("/review-queue/enroll"), "503", 4);
        enrol(QStringLiteral("Could not enrol — try again"));
    }

    // The question column: the badge, the discussion pill, the error-book banner, the stem, the
    // options, a second discussion pill and the result strip; a question without an id has no
    // discussion pills, and its banner is still placed.
    void questionColumnOrder_data() {
        QTest::addColumn<QString>("questionId");
        QTest::addColumn<QStringList>("order");
        // With an id the stem and the options stand in the column inside their ink layers, which
        // are keyed by question. The row without an id expects the bare stem and options card in
        // the same places.
        QTest::newRow("with id") << QStringLiteral("q-card-001")
                                 << QStringList{"QuestionBadge", "DiscussButton", "ErrorContextBanner", "StemInk", "OptionsInk", "DiscussButton", "ResultStrip"};
        QTest::newRow("without id") << QString() << QStringList{"QuestionBadge", "ErrorContextBanner", "QuestionStem", "OptionsCard", "ResultStrip"};
    }
    void questionColumnOrder() {
        QFETCH(QString, questionId);
        QFETCH(QStringList, order);
        SolutionQuestionPage::Inputs in;
        // The page is built directly on one question, without a server or a route; the id is then
        // overwritten, since it is the one thing that varies.
        in.question = reviewBundle(SolutionExamType::normal, {}).questions[0];
        in.question.questionId = questionId;
        in.collection = QStringLiteral("question");
        in.totalQuestions = 3;
        SolutionQuestionPage page(in, ContentEnv{}, false);
        auto* column = page.findChild<QWidget*>(QStringLiteral("QuestionColumn"));
        QVERIFY(column && column->layout());
        QStringList seen;
        // Walks the layout and not the list of children, because the layout's order is the order
        // on screen. Items without a widget, such as spacings, are skipped.
        for (int i = 0; i < column->layout()->count(); ++i) {
            QWidget* w = column->layout()->itemAt(i)->widget();
            if (!w) continue;
            // These three are recognised by type and the rest by object name; a widget with
            // neither is left out of the list. The two discussion pills appear as two equal
            // entries, so their number and places are both checked.
            if (qobject_cast<DiscussButton*>(w)) seen << QStringLiteral("DiscussButton");
            else if (qobject_cast<OptionsCard*>(w)) seen << QStringLiteral("OptionsCard");
            else if (qobject_cast<ResultStrip*>(w)) seen << QStringLiteral("ResultStrip");
            else if (!w->objectName().isEmpty()) seen << w->objectName();
        }
        QCOMPARE(seen, order);
    }

    // The page draws at the app's text scale times the review's own, kept within 0.25 … 3.0;
    // the stem and the explanation resolve their sizes under that one factor in both layouts.
    void pageTextScale_data() {
        // The expected value is the product held within the limits. For example 0.5 x 0.4 = 0.2 is
        // raised to 0.25, 2.0 x 1.4 = 2.8 is kept, and 2.0 x 2.0 = 4.0 is cut to 3.0.
        QTest::addColumn<double>("appScale");
        QTest::addColumn<double>("fontScale");
        QTest::addColumn<double>("expected");
        QTest::newRow("below the floor") << 0.5 << 0.4 << 0.25;
        QTest::newRow("at the floor") << 0.5 << 0.5 << 0.25;
        QTest::newRow("above the floor") << 0.5 << 0.6 << 0.3;
        QTest::newRow("standard") << 1.0 << 1.0 << 1.0;
        QTest::newRow("below the ceiling") << 2.0 << 1.4 << 2.8;
        QTest::newRow("at the ceiling") << 2.0 << 1.5 << 3.0;
        QTest::newRow("above the ceiling") << 2.0 << 2.0 << 3.0;
    }
    void pageTextScale() {
        QFETCH(double, appScale);
        QFETCH(double, fontScale);
        QFETCH(double, expected);
        // The rule is first checked as a pure function, then on a built page below, so a failure
        // tells whether the arithmetic or its use is at fault.
        QVERIFY(qFuzzyCompare(SolutionQuestionPage::textScaleFor(appScale, fontScale), expected));
        for (const bool wide : {false, true}) {
            QWidget root;
            // Set on the root before the page is made, because the page works out its text sizes
            // while it is being built.
            theme_context::setTextScale(&root, appScale);
            SolutionQuestionPage::Inputs in;
            in.question = reviewBundle(SolutionExamType::normal, {}).questions[0];
            in.collection = QStringLiteral("question");
            in.totalQuestions = 3;
            in.fontScale = fontScale;
            auto* page = new SolutionQuestionPage(in, ContentEnv{}, wide, &root);
            QCOMPARE(page->isWide(), wide);
            QVERIFY(qFuzzyCompare(page->textScale(), expected));
            auto* stem = page->findChild<QWidget*>(QStringLiteral("QuestionStem"));
            QVERIFY(stem && page->explanationCard());
            // The factor is read at the stem and at the explanation, and not just at the page,
            // since each resolves its own text size from the scale it inherits.
            QVERIFY(qFuzzyCompare(theme_context::textScale(stem), expected));
            // The stem's text was set as it was made: at the page's scale, not the app's alone.
            auto* stemText = dynamic_cast<RichTextView*>(stem);
            QVERIFY(stemText && stemText->document());
            // At a scale of 2.8 this gives 14.5 x 2.8 = 40.6, rounded to 41 pixels; at 0.25 it
            // gives 3.625, rounded to 4. The lower bound of 1 keeps the pixel size valid, as a
            // font cannot have size 0.
            QCOMPARE(stemText->document()->defaultFont().pixelSize(), std::max(1, int(std::lround(14.5 * expected))));
            QVERIFY(qFuzzyCompare(theme_context::textScale(page->explanationCard()), expected));
        }
    }

    // Opening a practice mock's review asks for the attempt's practice counts, enrols the
    // attempt's wrong answers in the review queue, and looks up the stored answer of the start
    // question only when the review starts on the question the caller named.
    void practiceMockOpeningRequests_data() {
        // The paper below has a single question, numbered 1. A request for 1 therefore finds its
        // start question, and a request for 9 finds none.
        QTest::addColumn<QVariant>("queNo");
        QTest::addColumn<bool>("answerLooked");
        QTest::newRow("start question found") << QVariant(qint64(1)) << true;
        QTest::newRow("no such question") << QVariant(qint64(9)) << false;
    }
    void practiceMockOpeningRequests() {
        QFETCH(QVariant, queNo);
        QFETCH(bool, answerLooked);
        SolutionReviewWorld w;
        QVERIFY(w.world.ready());
        // The test keeps this pointer to watch what the replies put into the store. It has to be
        // in scope before the route opens, because the opening itself sends the requests.
        auto* tests = new TestCategoryStore({}, w.owner.get());
        w.world.scope()->provideInstance<TestCategoryStore>(QStringLiteral("TestCategoryStore"), tests);
        // A really submitted attempt is needed here: the server must know its answers in order to
        // enrol the wrong ones and to return the stored one.
        const QString attempt = w.finishAttempt();
        test_data::TestData q;
        q.sId = QStringLiteral("q-card-001");
        // The number that "queNo" is matched against; the position in the list plays no part in
        // naming the start question.
        q.questionNumber = 1;
        q.questionText = QStringLiteral("Which lead?");
        q.correctOption = QStringLiteral("B");
        q.selectedOption = QStringLiteral("B");
        q.isCorrect = true;
        TestExamPaperListModel paper;
        paper.sId = QStringLiteral("mock-practice-2");
        paper.examName = QStringLiteral("Grand Mock 2");
        paper.test = QList<test_data::TestData>{q};
        // Compared relatively, as the sandbox may already have recorded enrolments for other
        // attempts.
        const int enrolmentsBefore = w.writesTo(QStringLiteral("/review-queue/enroll-from-attempt"));
        w.world.open(QStringLiteral("mockPracticeSolutionTestExams"),
                     QVariantMap{{QStringLiteral("testData"), QVariant::fromValue(paper)}, {QStringLiteral("userexamId"), attempt},
                                 {QStringLiteral("queNo"), queNo}});
        QVERIFY(w.waitScreen());
        // The count arriving in the store is the sign that the request was answered; the value
        // itself is left to the server.
        QVERIFY(w.world.waitFor([&] { return tests->getMockReportPracticeCountData().has_value(); }, 5000));
        QVERIFY(w.world.waitFor([&] { return w.writesTo(QStringLiteral("/review-queue/enroll-from-attempt")) == enrolmentsBefore + 1; }, 5000));
        if (answerLooked) {
            QVERIFY(w.world.waitFor([&] { return tests->userAnswerExam().has_value(); }, 5000));
            // The stored answer comes from finishAttempt, which chose B for this question.
            QCOMPARE(tests->userAnswerExam()->selectedOption.value_or(QString()), QStringLiteral("B"));
        } else {
            // That something does not happen can be shown only by giving it time. The waits above
            // have already let the other opening requests finish.
            QTest::qWait(300);
            QVERIFY(!tests->userAnswerExam().has_value());
        }
    }

    // A custom test taken in practice: "isCorrect" keeps the questions answered that way (one
    // without the flag is left out), the review starts at the question numbered "queNo" and is
    // titled "Custom Test" when the test has no name.
    void practiceCustomTestReview_data() {
        QTest::addColumn<QVariant>("isCorrect");
        QTest::addColumn<QStringList>("reviewed");
        QTest::addColumn<int>("start");
        // The questions are numbered 4, 5 and 6 and the review is asked for number 5. With the
        // three kept that is the second, index 1. With only c1 kept nobody has number 5 and the
        // start falls back to 0; with only c2 kept number 5 stands at index 0.
        QTest::newRow("every question") << QVariant() << QStringList{"c1", "c2", "c3"} << 1;
        QTest::newRow("correct only") << QVariant(true) << QStringList{"c1"} << 0;
        QTest::newRow("wrong only") << QVariant(false) << QStringList{"c2"} << 0;
    }
    void practiceCustomTestReview() {
        QFETCH(QVariant, isCorrect);
        QFETCH(QStringList, reviewed);
        QFETCH(int, start);
        SolutionReviewWorld w;
        QVERIFY(w.world.ready());
        w.world.scope()->provideInstance<TestCategoryStore>(QStringLiteral("TestCategoryStore"), new TestCategoryStore({}, w.owner.get()));
        QList<my_custom_test_list_model::TestData> questions;
        // One question for each state of the flag: right, wrong and unset. The unset one shows
        // that "wrong only" means flagged as wrong, not merely "not right".
        for (const auto& [id, correct] : QList<std::pair<QString, std::optional<bool>>>{{"c1", true}, {"c2", false}, {"c3", std::nullopt}}) {
            my_custom_test_list_model::TestData q;
            q.sId = id;
            // Taken from the list's size before the question is added, which gives 4, 5 and 6.
            // Numbers that differ from the positions show that "queNo" is looked up and not used
            // as an index.
            q.questionNumber = questions.size() + 4;
            q.questionText = QStringLiteral("Question ") + id;
            q.correctOption = QStringLiteral("A");
            q.isCorrect = correct;
            questions << q;
        }
        my_custom_test_list_model::Data paper;
        paper.sId = QStringLiteral("ct-9");
        paper.test = questions;
        QVariantMap args{{QStringLiteral("testData"), QVariant::fromValue(paper)}, {QStringLiteral("userexamId"), QStringLiteral("ue-9")},
                         {QStringLiteral("queNo"), qint64(5)}};
        // For the first row the argument is left out of the map altogether, which means no filter;
        // it is not passed along as a null value.
        if (isCorrect.isValid()) args.insert(QStringLiteral("isCorrect"), isCorrect);
        w.world.open(QStringLiteral("practiceSolutionCustomTestExams"), args);
        SharedSolutionScreen* screen = w.waitScreen();
        QVERIFY(screen);
        QStringList ids;
        for (const SolutionQuestion& q : screen->bundle().questions) ids << q.questionId;
        QCOMPARE(ids, reviewed);
        // The paper was given no name, so the title is the fallback; the two ids below must still
        // come from the paper and from the arguments.
        QCOMPARE(screen->bundle().examTitle, QStringLiteral("Custom Test"));
        QCOMPARE(screen->bundle().examId, QStringLiteral("ct-9"));
        QCOMPARE(screen->bundle().userExamId, QStringLiteral("ue-9"));
        QCOMPARE(screen->navigation().currentIndex(), start);
    }

    // An explanation image the server reads a table out of shows that table; any other image
    // stays a picture once the lookup has answered.
    void explanationImageOrTable_data() {
        QTest::addColumn<QString>("image");
        QTest::addColumn<bool>("table");
        QTest::newRow("table image") << QStringLiteral("/media/explanations/troponin_table.png") << true;
        QTest::newRow("plain image") << QStringLiteral("/media/explanations/ecg_strip.png") << false;
    }
    void explanationImageOrTable() {
        QFETCH(QString, image);
        QFETCH(bool, table);
        SolutionReviewBundle bundle = reviewBundle(SolutionExamType::normal, QStringLiteral("ue-1"));
        // The address has to be absolute, like the ones the server delivers; the path is what
        // tells the two pictures apart.
        QString url = QStringLiteral("http://127.0.0.1") + image;
        // Changed before the bundle is handed to reviewRow, which takes its own copy; a later
        // change would not reach the screen.
        bundle.questions[0].explanationImages = {url};
        SolutionReviewWorld w(false, {1000, 760}, {reviewRow(bundle)});
        QVERIFY(w.world.ready());
        // Provided after the world was built but before the review opens, since the view asks for
        // the table as the page comes up.
        w.world.scope()->provideInstance<ExtractedTableService>(QStringLiteral("ExtractedTableService"),
                                                                 new ExtractedTableService(Preferences::instance(), w.owner.get()));
        w.world.open(QStringLiteral("testReview"));
        SharedSolutionScreen* screen = w.waitScreen();
        QVERIFY(screen);
        ExplanationImageOrTable* view = nullptr;
        // An image is shown as a picture while the lookup is still running, so the negative case
        // means something only after the view reports that it is resolved.
        QVERIFY(w.world.waitFor([&] { return (view = screen->page()->findChild<ExplanationImageOrTable*>()) && view->isResolved(); }, 5000));
        // The view's own statement and the actual table widget are checked against the same
        // expectation, so neither can drift from the other.
        QCOMPARE(view->showsTable(), table);
        QCOMPARE(view->findChild<QWidget*>(QStringLiteral("ExplanationTable")) != nullptr, table);
    }

    // "Ask faculty" as the practice screens open it: the button waits for two characters, the
    // chosen category is sent, and the sheet closes once the doubt was taken.
    void askFacultySheet() {
        SolutionReviewWorld w(false, {1000, 760}, {reviewRow(reviewBundle(SolutionExamType::normal, QStringLiteral("ue-1")))});
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("testReview"));
        SharedSolutionScreen* screen = w.waitScreen();
        QVERIFY(screen);
        const int doubtsBefore = w.writesTo(QStringLiteral("/faculty-doubt/create"));
        // Opening the sheet is a coroutine that lasts as long as the sheet does. It is started and
        // left running, and the test waits for the sheet to appear instead of for the task to end.
        startTask(QStringLiteral("test ask faculty"), solutions::askFaculty(screen, screen->bundle().questions[0]));
        AskFacultySheet* ask = nullptr;
        QVERIFY(w.world.waitFor([&] { return (ask = shown<AskFacultySheet>(w.world.window())) != nullptr; }, 3000));
        // Three states of the button are checked in turn: empty, one character and a full
        // sentence. The category is chosen between them and does not enable it by itself.
        QVERIFY(!ask->canSubmit());
        ask->doubtField()->setText(QStringLiteral("x"));
        QVERIFY(!ask->canSubmit());
        // The second chip stands for the category checked on the next line; the order of the chips
        // is part of what is tested.
        QTest::mouseClick(ask->chips()[1], Qt::LeftButton);
        QCOMPARE(ask->category(), DoubtCategory::answerWrong);
        ask->doubtField()->setText(QStringLiteral("Why is A not also acceptable here?"));
        QVERIFY(ask->canSubmit());
        w.world.shot(QStringLiteral("ask_faculty_sheet_light"));
        QTest::mouseClick(ask->sendButton(), Qt::LeftButton);
        // The sheet is waited for to close before the writes are counted, because it closes after
        // the server's reply and the write is then certain to be listed.
        QVERIFY(w.world.waitFor([&] { return shown<AskFacultySheet>(w.world.window()) == nullptr; }, 5000));
        QCOMPARE(w.writesTo(QStringLiteral("/faculty-doubt/create")), doubtsBefore + 1);
    }

    // The review is headed by the test it reviews when its opener names it (a custom module's
    // review by the module's own title); otherwise by the rows' topic, as a practice exam.
    void reviewHeadedByItsTest_data() {
        QTest::addColumn<QVariantMap>("heading");
        QTest::addColumn<QString>("subtitle");
        // The expected line is a title, a middle dot and the kind of test. Unnamed, both parts are
        // fallbacks: the topic of the rows and "Practice Exam".
        QTest::newRow("unnamed") << QVariantMap{} << QStringLiteral("Acute coronary syndromes  ·  Practice Exam");
        QTest::newRow("custom module") << QVariantMap{{"examTitle", "Heart week"}, {"examType", "custom"}}
                                       << QStringLiteral("Heart week  ·  Custom Test");
        // A title of two spaces counts as none, so the topic returns, while the given type is
        // still honoured. The two parts fall back independently of each other.
        QTest::newRow("blank title") << QVariantMap{{"examTitle", "  "}, {"examType", "custom"}}
                                     << QStringLiteral("Acute coronary syndromes  ·  Custom Test");
    }
    void reviewHeadedByItsTest() {
        QFETCH(QVariantMap, heading);
        QFETCH(QString, subtitle);
        SolutionReviewWorld w;
        QVERIFY(w.world.ready());
        const QString attempt = w.finishAttempt();
        QVERIFY(!attempt.isEmpty());
        QVariantMap args{{QStringLiteral("solutionReport"), QVariant::fromValue(w.rows(attempt))},
                         {QStringLiteral("filterVal"), QStringLiteral("View all")},
                         {QStringLiteral("userExamId"), attempt}};
        // Merges the heading's entries into the map. For the unnamed row that adds nothing, so the
        // route sees exactly the arguments a caller without a heading would send.
        args.insert(heading);
        w.world.open(QStringLiteral("solutionreport"), args);
        SharedSolutionScreen* screen = w.waitScreen();
        QVERIFY(screen);
        auto* shown = screen->findChild<KitText*>(QStringLiteral("SolutionSubtitle"));
        QVERIFY(shown);
        QCOMPARE(shown->text(), subtitle);
    }

    // Tab goes round the screen's controls and never stops on the screen itself (a stop with
    // nothing to see); the screen still has the keys when it opens. Every stop is named, so a
    // screen reader says where the keys are (a table's sideways scroller is no stop of its own).
    void tabNeverStopsOnTheScreen() {
        SolutionReviewWorld w;
        QVERIFY(w.world.ready());
        const QString attempt = w.finishAttempt();
        QVERIFY(!attempt.isEmpty());
        w.open(w.rows(attempt), QStringLiteral("View all"), attempt);
        SharedSolutionScreen* screen = w.waitScreen();
        QVERIFY(screen);
        // Keyboard focus exists only in an active window, so the activation is awaited before
        // focus is asked about.
        screen->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen->window()));
        // Retried, because the screen takes the focus when it is shown and that may happen a
        // little after the window turned active.
        QTRY_VERIFY(screen->hasFocus());
        QStringList stops;
        // A fixed number of presses, so the focus may come round to the same control more than
        // once; repeated names in the list are no failure.
        for (int i = 0; i < 80; ++i) {
            // Sent to whatever holds the focus, as a real key press would be. The widget is looked
            // up again afterwards because the press has moved it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            QVERIFY(now);
            stops << now->accessibleName();
            // The names passed so far are joined into the message, so a failure shows the route
            // the focus took to reach the offending stop.
            QVERIFY2(now != screen, qPrintable(stops.join(QLatin1String(" > "))));
            QVERIFY2(!now->accessibleName().trimmed().isEmpty(),
                     qPrintable(QStringLiteral("an unnamed %1 after ").arg(QString::fromLatin1(now->metaObject()->className())) + stops.join(QLatin1String(" > "))));
        }
    }

    // A solution longer than the window at 800 x 600: Page Down and End bring its explanation into
    // sight and Page Up and Home go back, wherever the keys are on the review (the review itself as
    // it opens, a control on the page, a navigator cell, the Next control), and the question stays.
    void pageKeysScrollTheSolution_data() {
        // Combines each place with the page keys; the helper supplies the key and its direction,
        // which the test fetches as "key" and "down".
        testing_support::addPageKeyRows({QStringLiteral("review"), QStringLiteral("page control"), QStringLiteral("navigator cell"),
                                         QStringLiteral("next control")});
    }
    void pageKeysScrollTheSolution() {
        QFETCH(QString, place);
        QFETCH(int, key);
        QFETCH(bool, down);
        // The small window is part of the case: the question must be longer than the view for a
        // scroll to be seen.
        SolutionReviewWorld w(false, QSize(800, 600));
        QVERIFY(w.world.ready());
        const QString attempt = w.finishAttempt();
        QVERIFY(!attempt.isEmpty());
        w.open(w.rows(attempt), QStringLiteral("View all"), attempt);
        SharedSolutionScreen* screen = w.waitScreen();
        QVERIFY(screen);
        screen->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen->window()));
        // The second question has neighbours on both sides, so a key that wrongly changed the
        // question would show, and the arrows at the end can go one way and back.
        screen->selectIndex(1);
        QVERIFY(w.world.waitFor([&] { return screen->page() && shown<OptionsCard>(screen->page()); }));
        auto* area = screen->page()->findChild<QScrollArea*>();
        QVERIFY(area);
        QScrollBar* bar = area->verticalScrollBar();
        // Without a scroll range the page keys could do nothing and the check would say nothing.
        QVERIFY(w.world.waitFor([bar] { return bar->maximum() > 0; }));
        // The page's late parts (its insights, related reading) have come: the end stays put.
        testing_support::waitUntilStill(screen->window(), 3000);
        // The review itself is the default; the other places replace it. A place whose control is
        // not found leaves a null target, which the check after the choices catches.
        QWidget* target = screen;
        if (place == QLatin1String("page control")) target = shown<DiscussButton>(screen->page());
        else if (place == QLatin1String("navigator cell")) target = screen->navigator()->cells().value(1);
        else if (place == QLatin1String("next control")) target = screen->findChild<QWidget*>(QStringLiteral("NextQuestion"));
        QVERIFY(target);
        if (target == screen) screen->setFocus(Qt::OtherFocusReason);
        else target->setFocus(Qt::TabFocusReason);
        // The widget must really have accepted the focus; a key sent to a control without it would
        // not test the place named by the row.
        QCOMPARE(QApplication::focusWidget(), target);
        // The helper presses the key and compares the bar's movement. It answers with a
        // description of what went wrong, so an empty text means success.
        const QString fault = testing_support::pageKeyFault(target, bar, key, down);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(screen->navigation().currentIndex(), 1);
        // The arrows still move between the questions.
        screen->setFocus(Qt::OtherFocusReason);
        // The page keys must not have cost the arrows their meaning: Right goes from index 1 to 2
        // and Left returns to 1.
        w.key(Qt::Key_Right);
        QCOMPARE(screen->navigation().currentIndex(), 2);
        w.key(Qt::Key_Left);
        QCOMPARE(screen->navigation().currentIndex(), 1);
    }

    // One long walk through a submitted attempt: the options and pills of a right and a wrong
    // answer, the keys, the navigator, filters, the concise explanation, the linked chapter, the
    // concept drill and finally leaving. Each part starts from where the previous one left the
    // screen, so the steps cannot be reordered freely; the index checks between them state the
    // position the next part relies on.
    void reviewFinishedAttempt() {
        SolutionReviewWorld w;
        QVERIFY(w.world.ready());
        QVERIFY(testing_support::signInAsNewStudent(QStringLiteral("Dr. New Reviewer"), QStringLiteral("9811177631")));  // nothing bookmarked yet
        const QString attempt = w.finishAttempt();
        QVERIFY(!attempt.isEmpty());
        const Rows rows = w.rows(attempt);
        // The whole test comes back, including the six questions that were left, because the
        // review shows those too.
        QCOMPARE(rows.size(), 10);
        w.open(rows, QStringLiteral("View all"), attempt);
        SharedSolutionScreen* screen = w.waitScreen();
        QVERIFY(screen);
        QCOMPARE(screen->bundle().questions.size(), 10);
        QCOMPARE(screen->bundle().examTitle, QStringLiteral("Acute coronary syndromes"));
        QCOMPARE(screen->navigator()->cells().size(), 10);
        // The accessible names carry the state that sighted users get from the cell's colour. The
        // cell on screen says so in addition to its result.
        QCOMPARE(screen->navigator()->cells()[0]->accessibleName(), QStringLiteral("Question 1, correct, on screen"));
        QCOMPARE(screen->navigator()->cells()[1]->accessibleName(), QStringLiteral("Question 2, wrong"));

        // Q1: the key and the student's answer are one option; the cohort's share and the AI's verdicts show.
        auto* options = shown<OptionsCard>(screen);
        QVERIFY(options);
        const QStringList names = accessibleNames(options->rows());
        // Rows stand in the order of the options, so index 1 is B. Since the key and the student's
        // pick coincide here, one row carries both remarks, followed by the cohort's share, whose
        // number is left open.
        QVERIFY2(names[1].startsWith(QStringLiteral("Option B: V4R, correct answer, your answer, chosen by ")), qPrintable(names[1]));
        QVERIFY(shown<ResultStrip>(screen)->pillTexts().contains(QStringLiteral("You got this correct")));
        QVERIFY(shown<ResultStrip>(screen)->pillTexts().contains(QStringLiteral("CARD-001")));
        // Its explanation is laid out in sections and its appended table is drawn.
        SectionedExplanation* sections = nullptr;
        // The explanation may be laid out after the page appears, so it is awaited; the kinds
        // checked below come from the parsed text.
        QVERIFY(w.world.waitFor([&] { return (sections = shown<SectionedExplanation>(screen)) != nullptr; }));
        QVERIFY(sections->blockKinds().contains(SectionKind::pearl));
        QVERIFY(sections->blockKinds().contains(SectionKind::warning));
        QVERIFY(sections->blockKinds().contains(SectionKind::incorrect));
        // The AI insights open from their header and show the trap most students fell for.
        auto* ai = shown<AiInsightsCard>(screen);
        // The card starts folded. Its contents are looked at only after the header was pressed,
        // since a folded pill would be hidden even if it existed.
        QVERIFY(ai && !ai->expanded());
        QTest::keyClick(ai->header(), Qt::Key_Space);
        QVERIFY(ai->expanded());
        QTest::qWait(30);
        auto* trapPill = ai->findChild<QWidget*>(QStringLiteral("TrapPill"));
        QVERIFY(trapPill && trapPill->isVisible());
        QCOMPARE(trapPill->accessibleName(), QStringLiteral("31% chose C"));
        w.world.shot(QStringLiteral("review_q1_light"));
        // The card may lie below the fold, so the page is scrolled before the two close pictures.
        // The result of this block is just the pictures; nothing here is compared.
        if (auto* area = screen->page()->findChild<QScrollArea*>()) {
            area->ensureWidgetVisible(ai, 0, 40);
            QTest::qWait(50);
            w.world.shot(QStringLiteral("review_q1_insights_light"));
            area->ensureWidgetVisible(trapPill, 0, 300);
            QTest::qWait(50);
            w.world.shot(QStringLiteral("review_q1_trap_light"));
        }

        // The keys move through the questions; the first question has no previous one.
        w.key(Qt::Key_Left);
        // Left on the first question stays at 0 and does not wrap round to the last one.
        QCOMPARE(screen->navigation().currentIndex(), 0);
        w.key(Qt::Key_Right);
        QCOMPARE(screen->navigation().currentIndex(), 1);
        QVERIFY(shown<ResultStrip>(screen)->pillTexts().contains(QStringLiteral("You got this wrong")));
        const QStringList q2 = accessibleNames(shown<OptionsCard>(screen)->rows());
        // The first row is option A, the student's pick. It must name both facts, that it was
        // chosen and that it is wrong.
        QVERIFY2(q2[0].contains(QStringLiteral("your answer, wrong")), qPrintable(q2[0]));
        // The slow wrong answer (2:40) against the cohort's pace shows the time pill with the average.
        const QString pills = shown<ResultStrip>(screen)->pillTexts().join(QLatin1Char('|'));
        // The pills are joined with bars, so the leading bar in the searched text pins "2:40" to
        // the start of a pill. The average after it is the server's and is left open.
        QVERIFY2(pills.contains(QStringLiteral("|2:40 · avg ")), qPrintable(pills));
        auto* behaviour = shown<BehavioralInsightsCard>(screen);
        QVERIFY(behaviour);
        QCOMPARE(behaviour->insight().title, QStringLiteral("Needs concept review"));
        // Page Down scrolls the question rather than leaving it (pageKeysScrollTheSolution).
        w.key(Qt::Key_PageDown);
        // The navigation index is the proof that the page key stayed within the question.
        QCOMPARE(screen->navigation().currentIndex(), 1);

        // A navigator cell jumps; the next control goes on from there.
        QTest::mouseClick(screen->navigator()->cells()[6], Qt::LeftButton);
        QTest::qWait(30);
        // Cells count from 0, so the seventh cell leads to index 6 and the next control from there
        // to index 7.
        QCOMPARE(screen->navigation().currentIndex(), 6);
        auto* nextPill = screen->findChild<QAbstractButton*>(QStringLiteral("NextQuestion"));
        QVERIFY(nextPill && nextPill->isEnabled());
        QCOMPARE(nextPill->accessibleName(), QStringLiteral("Next question"));
        QTest::mouseClick(nextPill, Qt::LeftButton);
        QTest::qWait(30);
        QCOMPARE(screen->navigation().currentIndex(), 7);

        // Only the wrong answers: the navigator keeps Q2 alone, numbered by its place in the attempt.
        screen->applyFilter(SolutionFilter::incorrect);
        QTest::qWait(30);
        // The index still counts places in the whole attempt, not in the filtered list: the one
        // question kept is the second, so it is 1 and not 0. The cell's number follows the same
        // rule and reads "2".
        QCOMPARE(screen->navigation().currentIndex(), 1);
        QCOMPARE(screen->navigator()->numbers(), QStringList{QStringLiteral("2")});
        // With a single question left by the filter there is nowhere to go on to.
        QVERIFY(!screen->findChild<QAbstractButton*>(QStringLiteral("NextQuestion"))->isEnabled());
        // The flagged filter keeps the question marked for review while it was answered (Q3).
        screen->applyFilter(SolutionFilter::flagged);
        QTest::qWait(30);
        QCOMPARE(screen->navigator()->numbers(), QStringList{QStringLiteral("3")});
        // Back to the full list, because the steps below select questions that the flagged filter
        // would have left out.
        screen->applyFilter(SolutionFilter::all);
        QTest::qWait(30);

        // Back to Q1: the concise version is one tap away, and the choice is remembered.
        screen->selectIndex(0);
        QTest::qWait(30);
        ExplanationCard* card = shown<ExplanationCard>(screen);
        QVERIFY(card && card->toggle());
        // The toggle has two halves and the second is the concise one; the name is checked before
        // the click so that a changed order is noticed.
        auto* concise = card->toggle()->findChildren<Tappable*>().value(1);
        QCOMPARE(concise->accessibleName(), QStringLiteral("Concise"));
        QTest::mouseClick(concise, Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return screen->explanationMode() == ExplanationMode::concise; }, 2000));
        // The choice is stored under a key of the app's preferences, so it applies to reviews
        // opened later and not just to this screen.
        QCOMPARE(Preferences::instance().getString(QStringLiteral("solution_review_v4.explanation_mode")), QStringLiteral("concise"));
        // The linked chapter of the question arrives and opens the reader at its page.
        Tappable* chapter = nullptr;
        // Finds the row of the linked chapter on the question now shown. The pointer is reset
        // first because changing the question builds a new page, and a row kept from the old one
        // must not be used again. Returns false when no such row appears in time.
        const auto chapterRow = [&] {
            chapter = nullptr;
            return w.world.waitFor([&] {
                for (auto* t : screen->findChildren<Tappable*>())
                    if (t->isVisible() && t->accessibleName().startsWith(QStringLiteral("Open FNC Vol 2 · Ch.1"))) chapter = t;
                // Laid out, not only created.
                return chapter != nullptr && chapter->height() > 0;
            });
        };
        QVERIFY(chapterRow());
        // The chapter says nothing of right-sided leads, so Q1's row quotes no passage of it.
        const KitText* unrelated = chapter->findChild<KitText*>(QStringLiteral("textbookQuote"));
        // Either there is no quote widget or it is there without text; both mean that nothing is
        // quoted.
        QVERIFY(!unrelated || unrelated->text().isEmpty());
        // Q2's (an NSTEMI's timing) is quoted, kept to two lines; hovering it shows the whole passage.
        screen->selectIndex(1);
        QTest::qWait(30);
        QVERIFY(chapterRow());
        KitText* quote = nullptr;
        // The quote comes from the chapter's text, which may arrive after the row itself, so it is
        // awaited separately.
        QVERIFY(w.world.waitFor([&] { return (quote = chapter->findChild<KitText*>(QStringLiteral("textbookQuote"))) && !quote->text().isEmpty(); }));
        QCOMPARE(quote->toolTip(), quote->text());
        QTest::mouseClick(chapter, Qt::LeftButton);
        // The steps so far have moved within the review and opened no other route, so the first
        // entry in this list is the reader.
        QVERIFY(w.world.waitFor([&] { return !w.world.opened.isEmpty(); }, 2000));
        QCOMPARE(w.world.opened.last().first, QStringLiteral("textbookReader"));
        // The reference's page 40 of the chapter's pages 1-96 is the first of its file's two.
        QCOMPARE(w.world.opened.last().second.value(QStringLiteral("bookPage")).toInt(), 1);
        // The remaining steps need the review in front again; the pause lets it settle after the
        // reader is gone.
        w.world.back();
        QTest::qWait(50);

        // The concepts the question builds on are listed under the explanation.
        QVERIFY(w.world.waitFor([&] {
            auto* strip = shown<PrerequisiteStrip>(screen);
            return strip && !strip->chipNames().isEmpty();
        }));

        // The student's concepts of the last 30 days: this attempt's topics, with a drill sheet per concept.
        ConceptProgressCard* concepts = nullptr;
        // The card fills from a request of its own, so both its presence and its chips are
        // awaited.
        QVERIFY(w.world.waitFor([&] { return (concepts = shown<ConceptProgressCard>(screen)) != nullptr && !concepts->chipNames().isEmpty(); }));
        Tappable* conceptChip = nullptr;
        // Without a break the last visible chip is taken; which concept it is does not matter for
        // the sheet's wording.
        for (auto* t : concepts->findChildren<Tappable*>())
            if (t->isVisible()) conceptChip = t;
        QVERIFY(conceptChip);
        QTest::mouseClick(conceptChip, Qt::LeftButton);
        KitText* drill = nullptr;
        QVERIFY(w.world.waitFor([&] {
            drill = w.world.window()->findChild<KitText*>(QStringLiteral("DrillStatus"));
            // The sheet first says that it is building the drill. The wait goes past that text, so
            // the check below reads the final status.
            return drill && drill->isVisible() && !drill->text().startsWith(QStringLiteral("Building"));
        }, 5000));
        QVERIFY2(drill->text().contains(QStringLiteral("unseen questions")), qPrintable(drill->text()));
        w.world.shot(QStringLiteral("concept_drill_light"));
        // Escape goes to whatever has the focus in the sheet, or to its window if nothing has. It
        // has to close the sheet first, because the next Escape is meant for the review.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : drill->window(), Qt::Key_Escape);
        QTest::qWait(100);

        // Escape leaves the review.
        w.key(Qt::Key_Escape);
        // No visible review left means that the key closed the screen and not merely a layer above
        // it.
        QVERIFY(w.world.waitFor([&] { return w.screen() == nullptr; }, 3000));
    }

    // The filter sheet counts what each filter keeps and applies the choice; the topic sheet groups
    // the questions, narrows the review to one topic and jumps to a question.
    void filterAndTopicSheets() {
        SolutionReviewWorld w;
        QVERIFY(w.world.ready());
        QVERIFY(testing_support::signInAsNewStudent(QStringLiteral("Dr. New Reviewer"), QStringLiteral("9811177632")));  // nothing bookmarked yet
        const QString attempt = w.finishAttempt();
        w.open(w.rows(attempt), QStringLiteral("View all"), attempt);
        SharedSolutionScreen* screen = w.waitScreen();
        QVERIFY(screen && screen->filterTile() && screen->topicButton());
        QCOMPARE(screen->filterTile()->accessibleName(), QStringLiteral("Filter questions"));

        QTest::mouseClick(screen->filterTile(), Qt::LeftButton);
        FilterSheet* filter = nullptr;
        QVERIFY(w.world.waitFor([&] { return (filter = shown<FilterSheet>(w.world.window())) != nullptr; }, 3000));
        QTest::qWait(50);
        // A list of Tappable pointers does not convert by itself to a list of QWidget pointers, so
        // a new one is built from its range.
        const QList<Tappable*> filterRows = filter->rows();
        const QStringList rows = accessibleNames(QList<QWidget*>(filterRows.begin(), filterRows.end()));
        // The counts follow from finishAttempt: Q1, Q3 and Q6 right, Q2 wrong, six left, together
        // ten, and Q3 also flagged. Only the first six rows are compared.
        QCOMPARE(rows.mid(0, 6), (QStringList{"All, 10 questions", "Correct only, 3 questions", "Incorrect only, 1 question",
                                              "Skipped, 6 questions", "Bookmarked, 0 questions", "Flagged, 1 question"}));
        // A filter that would keep nothing cannot be chosen. The row is the bookmarked one, which
        // is empty because the account is new.
        QVERIFY(!filter->rows()[4]->isEnabled());
        w.world.shot(QStringLiteral("filter_sheet_light"));
        // Index 2 is "Incorrect only" in the order checked above.
        QTest::mouseClick(filter->rows()[2], Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return screen->navigation().filter() == SolutionFilter::incorrect; }, 3000));
        QCOMPARE(screen->navigator()->numbers(), QStringList{QStringLiteral("2")});
        // The tile shows that a filter is at work, so a student who sees fewer questions can tell
        // why.
        QVERIFY(screen->filterTile()->highlighted());
        // The topic sheet is tested on the full list; a filter left on would change which
        // questions the topic keeps.
        screen->applyFilter(SolutionFilter::all);

        QCOMPARE(screen->topicButton()->label(), QStringLiteral("Acute coronary syndromes"));  // this report has no subtopics
        // Opened by keyboard here and by mouse further down, so both ways are covered.
        QTest::keyClick(screen->topicButton(), Qt::Key_Return);
        TopicSheet* topics = nullptr;
        QVERIFY(w.world.waitFor([&] { return (topics = shown<TopicSheet>(w.world.window())) != nullptr; }, 3000));
        QTest::qWait(50);
        QCOMPARE(topics->topicSummaries().value(0), QStringLiteral("5 Qs · 2 / 1"));
        QCOMPARE(topics->questionChips().size(), 10);
        w.world.shot(QStringLiteral("topic_sheet_light"));
        QTest::mouseClick(topics->showOnlyButtons().last(), Qt::LeftButton);  // the last topic
        QVERIFY(w.world.waitFor([&] { return screen->navigation().topicFilter().has_value(); }, 3000));
        // The last topic holds questions 8 to 10. None of them was on screen, so the review moves
        // to the first one kept: question 8, which is index 7.
        QCOMPARE(screen->navigator()->numbers(), (QStringList{"8", "9", "10"}));
        QCOMPARE(screen->navigation().currentIndex(), 7);
        auto* chip = screen->findChild<Tappable*>(QStringLiteral("TopicChip"));
        QVERIFY(chip && chip->isVisible());
        w.world.shot(QStringLiteral("topic_filtered_light"));
        // A jump from the sheet reaches a question outside the topic: the topic filter goes.
        QTest::mouseClick(screen->topicButton(), Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return (topics = shown<TopicSheet>(w.world.window())) != nullptr; }, 3000));
        // The second chip is question 2, which lies outside the topic's 8 to 10. Reaching it is
        // possible only if the topic filter gives way.
        QTest::mouseClick(topics->questionChips()[1], Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return screen->navigation().currentIndex() == 1; }, 3000));
        QVERIFY(!screen->navigation().topicFilter());
        QCOMPARE(screen->navigator()->cells().size(), 10);
    }

    // The question tools: copy puts the question on the clipboard; a report is sent from its
    // dialog, and one the server refuses keeps the dialog open with the text.
    void questionTools() {
        SolutionReviewWorld w;
        QVERIFY(w.world.ready());
        QVERIFY(testing_support::signInAsNewStudent(QStringLiteral("Dr. New Reviewer"), QStringLiteral("9811177633")));  // nothing bookmarked yet
        const QString attempt = w.finishAttempt();
        w.open(w.rows(attempt), QStringLiteral("View all"), attempt);
        SharedSolutionScreen* screen = w.waitScreen();
        QVERIFY(screen && screen->toolsTile());
        // Opens a fresh tools sheet and waits for it. Choosing a tool closes the sheet, so the
        // pointer from an earlier call is not reused. Returns null if none appears.
        auto openTools = [&]() -> QuestionToolsSheet* {
            QTest::mouseClick(screen->toolsTile(), Qt::LeftButton);
            QuestionToolsSheet* sheet = nullptr;
            w.world.waitFor([&] { return (sheet = shown<QuestionToolsSheet>(w.world.window())) != nullptr; }, 3000);
            QTest::qWait(50);
            return sheet;
        };
        QuestionToolsSheet* tools = openTools();
        QVERIFY(tools);
        // This review was opened without a mock type, so the error-book menu has no place in its
        // app bar.
        QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("ErrorBookMenuButton")));
        QCOMPARE(tools->labels(), (QStringList{"Bookmark", "Add to Error Book", "Ask faculty", "Report an issue", "Manage highlights", "Sticky notes", "Listen", "Discuss",
                                               "Copy question", "Share", "Replay walkthrough"}));
        w.world.shot(QStringLiteral("tools_sheet_light"));
        // The index is looked up by label and not fixed, so a tool added above this one does not
        // redirect the click.
        QTest::mouseClick(tools->rows()[tools->labels().indexOf(QStringLiteral("Copy question"))], Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return QGuiApplication::clipboard()->text().startsWith(QStringLiteral("[CARD-001]")); }, 3000));
        // The tick marks the key among the copied options, so the text pasted elsewhere contains
        // the solution and not only the question.
        QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("  ✓ B. V4R")));

        tools = openTools();
        QTest::mouseClick(tools->rows()[tools->labels().indexOf(QStringLiteral("Report an issue"))], Qt::LeftButton);
        ReportQuestionDialog* report = nullptr;
        QVERIFY(w.world.waitFor([&] { return (report = shown<ReportQuestionDialog>(w.world.window())) != nullptr; }, 3000));
        // The chip at index 4 is the missing image; the value checked next is the code sent to the
        // server, not the label on the chip.
        QTest::mouseClick(report->reasonChips()[4], Qt::LeftButton);
        QCOMPARE(report->reasonValue(), QStringLiteral("image_missing"));
        report->detailsField()->setText(QStringLiteral("The ECG strip does not load"));
        w.world.shot(QStringLiteral("report_dialog_light"));
        QTest::mouseClick(report->submitButton(), Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return shown<ReportQuestionDialog>(w.world.window()) == nullptr; }, 5000));
        // The dialog closed, and nothing was posted to a discussion: the report took its normal
        // way and did not use the fallback that the next part provokes.
        QCOMPARE(w.writesTo(QStringLiteral("/discussion/q/")), 0);

        // The report endpoint fails: the report goes to the question's discussion instead, and
        // the dialog closes because the server took that.
        w.fault(QStringLiteral("/question-report"), "503");
        tools = openTools();
        QTest::mouseClick(tools->rows()[tools->labels().indexOf(QStringLiteral("Report an issue"))], Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return (report = shown<ReportQuestionDialog>(w.world.window())) != nullptr; }, 3000));
        // Chosen by its code this time. The path through a click on a chip was covered by the
        // first report.
        report->chooseReason(QStringLiteral("broken_stem"));
        report->detailsField()->setText(QStringLiteral("Two options fit"));
        QTest::mouseClick(report->submitButton(), Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return shown<ReportQuestionDialog>(w.world.window()) == nullptr; }, 5000));
        // One post in this question's discussion, and none before it as checked above, so the text
        // the student typed has arrived in the other place.
        QCOMPARE(w.writesTo(QStringLiteral("/discussion/q/q-card-001/post")), 1);

        // Signed out, the server refuses the report: the dialog stays with the reason and the text.
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("expired"));
        // The tools are reopened after the token was replaced, so the report goes out with a token
        // the server does not accept.
        tools = openTools();
        QTest::mouseClick(tools->rows()[tools->labels().indexOf(QStringLiteral("Report an issue"))], Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return (report = shown<ReportQuestionDialog>(w.world.window())) != nullptr; }, 3000));
        report->chooseReason(QStringLiteral("duplicate"));
        report->detailsField()->setText(QStringLiteral("Same as Q4"));
        QTest::mouseClick(report->submitButton(), Qt::LeftButton);
        // The error text marks the end of the request; the state of the dialog is meaningful only
        // after it.
        QVERIFY(w.world.waitFor([&] { return !report->errorText().isEmpty(); }, 5000));
        // The very same dialog must still be there. One that was closed and reopened would have
        // lost what the student typed, which the next two checks cover.
        QVERIFY(shown<ReportQuestionDialog>(w.world.window()) == report);
        QCOMPARE(report->detailsField()->text(), QStringLiteral("Same as Q4"));
        QCOMPARE(report->reasonValue(), QStringLiteral("duplicate"));
        w.world.shot(QStringLiteral("report_failed_light"));
        // The dialog stays open after a refusal, so it must be dismissed before the app bar can be
        // clicked.
        QTest::keyClick(report, Qt::Key_Escape);
        QTest::qWait(50);

        // "Text size": a larger step redraws the page at once and names the new size.
        auto* sizeButton = screen->findChild<QAbstractButton*>(QStringLiteral("TextSizeButton"));
        QVERIFY(sizeButton);
        QCOMPARE(sizeButton->toolTip(), QStringLiteral("Adjust text size (85%)"));
        QTest::mouseClick(sizeButton, Qt::LeftButton);
        FontScaleSheetBody* size = nullptr;
        QVERIFY(w.world.waitFor([&] { return (size = shown<FontScaleSheetBody>(w.world.window())) != nullptr; }, 3000));
        // A step of 0.1 takes the label from 85% to 95%.
        size->bump(0.1);
        // The button is looked up again in each round, because a redrawn screen may have replaced
        // it.
        QVERIFY(w.world.waitFor([&] {
            auto* b = screen->findChild<QAbstractButton*>(QStringLiteral("TextSizeButton"));
            return b && b->isVisible() && b->toolTip() == QStringLiteral("Adjust text size (95%)");
        }, 3000));
        // The factor is not the percentage on the label: while the label reads 95%, the factor has
        // passed 1.1.
        QVERIFY(screen->fontScale() > 1.1);
    }

    // The student's own tools on a question: a quick double bookmark toggle settles without a
    // request and a single one sends one; a sticky note is saved and read back; a doubt goes to
    // the question's doubt chat; the walkthrough replays over the stops on screen.
    void studentTools() {
        SolutionReviewWorld w;
        QVERIFY(w.world.ready());
        QVERIFY(testing_support::signInAsNewStudent(QStringLiteral("Dr. New Reviewer"), QStringLiteral("9811177634")));  // nothing bookmarked yet
        const QString attempt = w.finishAttempt();
        w.open(w.rows(attempt), QStringLiteral("View all"), attempt);
        SharedSolutionScreen* screen = w.waitScreen();
        QVERIFY(screen && screen->toolsTile());
        // Opens the tools sheet and taps the tool with this label. A label that is missing fails
        // with its name. The failure leaves only this lambda, so the lines after the call still
        // run on a test already marked as failed.
        auto chooseTool = [&](const QString& label) {
            QTest::mouseClick(screen->toolsTile(), Qt::LeftButton);
            QuestionToolsSheet* sheet = nullptr;
            QVERIFY(w.world.waitFor([&] { return (sheet = shown<QuestionToolsSheet>(w.world.window())) != nullptr; }, 3000));
            QTest::qWait(50);
            const int row = sheet->labels().indexOf(label);
            QVERIFY2(row >= 0, qPrintable(label));
            QTest::mouseClick(sheet->rows()[row], Qt::LeftButton);
            QTest::qWait(50);
        };
        // The base for the three later counts in this test: unchanged after the double toggle, one
        // more after the single one, two more after the removal at the end.
        const int bookmarksBefore = w.writesTo(QStringLiteral("/Bookmark/create"));

        chooseTool(QStringLiteral("Bookmark"));
        QVERIFY(screen->bundle().questions[0].isBookmarked);
        // The label has changed with the state: a bookmarked question offers "Bookmarked". Asking
        // for the wrong label would find no row, so the label is itself a check.
        chooseTool(QStringLiteral("Bookmarked"));
        QVERIFY(!screen->bundle().questions[0].isBookmarked);
        // The request is held back for the settle time, so the count is read only after that time
        // and a margin of 300 ms. Read earlier, it would be unchanged in any case.
        QTest::qWait(BookmarkSync::kSettleMs + 300);
        QCOMPARE(w.writesTo(QStringLiteral("/Bookmark/create")), bookmarksBefore);

        chooseTool(QStringLiteral("Bookmark"));
        // On and off cancelled out before; now a single change remains when the pause ends, and
        // one request goes out.
        QVERIFY(w.world.waitFor([&] { return w.writesTo(QStringLiteral("/Bookmark/create")) == bookmarksBefore + 1; }, 5000));
        QVERIFY(screen->bundle().questions[0].isBookmarked);
        QVERIFY(screen->toolsTile()->hasDot());

        // A sticky note: written, saved in the question's annotations, and found again when the
        // sheet reopens.
        chooseTool(QStringLiteral("Sticky notes"));
        StickyNotesSheet* notes = nullptr;
        // The sheet first loads the notes already stored. Composing starts after that, so the
        // reply cannot replace a note that was just added.
        QVERIFY(w.world.waitFor([&] { return (notes = shown<StickyNotesSheet>(w.world.window())) != nullptr && !notes->loading(); }, 5000));
        notes->startComposing();
        // Blank text saves nothing and leaves the composer open.
        notes->setComposerText(QStringLiteral("  \n "));
        // Text made of spaces and a line break counts as empty: the note is refused, the composer
        // stays open and the list and its count remain as they were.
        QVERIFY(!notes->addNote());
        QVERIFY(notes->composing());
        QVERIFY(notes->notes().isEmpty());
        QCOMPARE(notes->countText(), QStringLiteral("No notes yet"));
        notes->setComposerColor(StickyNotesSheet::palette().at(1));
        // The blanks around the text are on purpose. The reopened sheet must show the note without
        // them.
        notes->setComposerText(QStringLiteral("  Opening snap after S2 means MS "));
        w.world.shot(QStringLiteral("sticky_note_light"));
        QVERIFY(notes->addNote());
        QVERIFY(!notes->composing());
        QCOMPARE(notes->countText(), QStringLiteral("1 note"));
        QCOMPARE(notes->notes().first().color, StickyNotesSheet::palette().at(1));
        // The sheet must have closed before it is reopened; otherwise the search for a visible
        // sheet would return the old one, whose list holds the note without any reading back.
        kit_host::close(notes);
        QVERIFY(w.world.waitFor([&] { return shown<StickyNotesSheet>(w.world.window()) == nullptr; }, 5000));
        chooseTool(QStringLiteral("Sticky notes"));
        QVERIFY(w.world.waitFor([&] { return (notes = shown<StickyNotesSheet>(w.world.window())) != nullptr && !notes->loading(); }, 5000));
        // A new sheet has loaded its list again, so this shows that the note was stored and not
        // merely kept in the widget.
        QCOMPARE(notes->notes().size(), 1);
        QCOMPARE(notes->notes().first().body, QStringLiteral("Opening snap after S2 means MS"));
        kit_host::close(notes);
        QVERIFY(w.world.waitFor([&] { return shown<StickyNotesSheet>(w.world.window()) == nullptr; }, 3000));

        // Ask faculty: the doubt chat of the question, tied to the reviewed attempt; a message
        // goes to the question's thread and the tutor's reply follows.
        const int messagesBefore = w.writesTo(QStringLiteral("/doubt-chat/q-card-001/message"));
        chooseTool(QStringLiteral("Ask faculty"));
        DoubtChatSheet* chat = nullptr;
        QVERIFY(w.world.waitFor([&] { return (chat = shown<DoubtChatSheet>(w.world.window())) != nullptr; }, 3000));
        // The thread is fetched first; typing starts when the composer's session is no longer
        // loading.
        QVERIFY(w.world.waitFor([&] { return !chat->session()->loading(); }, 8000));
        QTest::keyClicks(chat->composer()->editor(), QStringLiteral("Why is A not also acceptable here?"));
        // Control with Return sends the message.
        QTest::keyClick(chat->composer()->editor(), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(w.world.waitFor([&] { return !chat->session()->sending(); }, 8000));
        // The reply comes as a bubble of its own after the message was taken. Exactly one is
        // expected, so a reply shown twice would fail too.
        QVERIFY(w.world.waitFor([&] { return chat->findChildren<QWidget*>(QStringLiteral("tutorBubble")).size() == 1; }, 8000));
        QCOMPARE(w.writesTo(QStringLiteral("/doubt-chat/q-card-001/message")), messagesBefore + 1);
        w.world.shot(QStringLiteral("ask_faculty_light"));
        QTest::mouseClick(chat->findChild<QWidget*>(QStringLiteral("closeChat")), Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return shown<DoubtChatSheet>(w.world.window()) == nullptr; }, 5000));

        // The walkthrough starts 600 ms later over the stops this question shows.
        chooseTool(QStringLiteral("Replay walkthrough"));
        TourHost* tour = TourHost::of(screen);
        QVERIFY(tour);
        // Waits well beyond the 600 ms of the start, so a slow machine does not fail the test.
        QVERIFY(w.world.waitFor([&] { return tour->running(); }, 4000));
        QCOMPARE(tour->currentKey(), SolutionReviewTour::stops().first().key);
        w.world.shot(QStringLiteral("tour_navigator_light"));
        // The tour must end before the next click, since its layer lies over the tools tile.
        tour->skip();

        // A bookmark taken off and the screen closed at once, inside the settle pause: the
        // toggle still reaches the server.
        chooseTool(QStringLiteral("Bookmarked"));
        QVERIFY(!screen->bundle().questions[0].isBookmarked);
        // The screen goes at once, without the navigator. The pointer must not be used after this
        // line, and the wait below asks the sandbox alone.
        delete screen;
        // Two in all since the start: the single bookmark above and this removal. A toggle dropped
        // with the screen would leave the count at one more.
        QVERIFY(w.world.waitFor([&] { return w.writesTo(QStringLiteral("/Bookmark/create")) == bookmarksBefore + 2; }, 5000));
    }

    // The review bookmarks the question on screen by B as by its tools sheet's "Bookmark": the
    // server keeps it under the reviewed test, the Bookmarks page lists it, the navigator and the
    // tools dot show it, and the same control takes it off again on the server too.
    void bookmarkByKeyOrToolsInTheReview_data() {
        // Each row signs in with an account of its own, so the second row does not start with what
        // the first one left behind.
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QString>("phone");
        QTest::newRow("B") << true << "9811177621";
        QTest::newRow("tools sheet") << false << "9811177622";
    }
    void bookmarkByKeyOrToolsInTheReview() {
        QFETCH(bool, byKey);
        QFETCH(QString, phone);
        SolutionReviewWorld w;
        QVERIFY(w.world.ready());
        // The daily review's store lives in this world's own folder. It must be in scope before
        // the review opens, so that the bookmark can be passed on to it.
        auto* attempts = testing_support::attemptServicesOnDisk(w.world.appSupport(), w.owner.get());
        w.world.scope()->provideInstance<AttemptEngineServices>(QStringLiteral("AttemptEngineServices"), attempts);
        QVERIFY(testing_support::signInAsNewStudent(QStringLiteral("Dr. New Reviewer"), phone));  // nothing bookmarked yet
        const QString attempt = w.finishAttempt();
        w.open(w.rows(attempt), QStringLiteral("View all"), attempt);
        SharedSolutionScreen* screen = w.waitScreen();
        QVERIFY(screen && screen->toolsTile());
        const QString questionId = screen->bundle().questions[0].questionId;
        QCOMPARE(questionId, QStringLiteral("q-card-001"));
        QVERIFY(!screen->bundle().questions[0].isBookmarked);
        // Asks the server for the list behind the Bookmarks page and not the screen, so a bookmark
        // that exists only on the client would not be found.
        const auto pageList = [&] {
            QStringList ids;
            const Json reply = w.call("GET", QStringLiteral("/bookmarks/unified?type=mcq&sort=recent&page=1&limit=200"));
            const Json& page = json_kit::valueAt(reply, "data");
            for (const Json& b : json_kit::asArray(json_kit::valueAt(page, "bookmarks")))
                ids << json_kit::textForm(json_kit::valueAt(b, "question_id"));
            return ids;
        };
        // The older grouped list. Question and test are joined with "@", so a bookmark filed under
        // the wrong test shows up as a difference.
        const auto grouped = [&] {
            QStringList rows;
            const Json list = w.call("GET", QStringLiteral("/getbookmarklist"));
            for (const Json& b : json_kit::asArray(list))
                rows << json_kit::textForm(json_kit::valueAt(b, "question_id")) + QLatin1Char('@') + json_kit::textForm(json_kit::valueAt(b, "exam_id"));
            return rows;
        };
        // Toggles by the way the row asks for. With the key the label plays no part. With the
        // sheet it must match the current state: "Bookmark" to set and "Bookmarked" to take off.
        const auto toggle = [&](const QString& toolLabel) {
            if (byKey) {
                // The key is handled by the screen, so the screen gets the focus back in case a
                // click or a sheet has left it elsewhere.
                screen->setFocus();
                QTest::keyClick(screen, Qt::Key_B);
                return;
            }
            QTest::mouseClick(screen->toolsTile(), Qt::LeftButton);
            QuestionToolsSheet* sheet = nullptr;
            QVERIFY(w.world.waitFor([&] { return (sheet = shown<QuestionToolsSheet>(w.world.window())) != nullptr; }, 3000));
            QTest::qWait(50);
            const int row = sheet->labels().indexOf(toolLabel);
            QVERIFY2(row >= 0, qPrintable(toolLabel));
            QTest::mouseClick(sheet->rows()[row], Qt::LeftButton);
        };
        // Waits for the message and reports whether it came. The two messages used here differ, so
        // the first bar cannot answer for the second toggle.
        const auto said = [&](const QString& expected) {
            return w.world.waitFor([&] {
                auto* bar = qobject_cast<FeedbackBar*>(AppFeedback::currentBar(screen));
                return bar && bar->message() == expected;
            }, 3000);
        };
        // The daily review's bookmarks follow what the server took.
        const auto reviewBookmarks = [&] {
            QStringList ids;
            // Loads the pool again at each call, so the waits below notice the moment at which the
            // store was changed.
            for (const ReviewQuestion& q : attempts->dailyReview().loadPool(DailyReviewService::kBookmarkedKey)) ids << q.id;
            return ids;
        };
        QVERIFY(!reviewBookmarks().contains(questionId));
        const int before = w.writesTo(QStringLiteral("/Bookmark/create"));

        toggle(QStringLiteral("Bookmark"));
        QVERIFY(said(QStringLiteral("Bookmarked")));
        // This follows the server's acceptance and comes later than the message, which is shown at
        // once.
        QVERIFY(w.world.waitFor([&] { return reviewBookmarks().contains(questionId); }, 5000));
        QVERIFY(screen->bundle().questions[0].isBookmarked);
        QVERIFY(w.world.waitFor([&] { return w.writesTo(QStringLiteral("/Bookmark/create")) == before + 1; }, 5000));
        QVERIFY(w.world.waitFor([&] { return pageList().contains(questionId); }, 3000));
        // Compared as a whole list: the new account has this one bookmark, and it stands under the
        // reviewed test.
        QCOMPARE(grouped(), QStringList{questionId + QLatin1Char('@') + kReviewedExam});
        QVERIFY(screen->toolsTile()->hasDot());

        // Lets the settle pause of the first toggle run out. A second toggle inside it would
        // cancel the first and send nothing.
        QTest::qWait(BookmarkSync::kSettleMs + 100);
        toggle(QStringLiteral("Bookmarked"));
        QVERIFY(said(QStringLiteral("Bookmark removed")));
        QVERIFY(!screen->bundle().questions[0].isBookmarked);
        // Taking the bookmark off is a write to the same path, so the count goes up again and does
        // not fall.
        QVERIFY(w.world.waitFor([&] { return w.writesTo(QStringLiteral("/Bookmark/create")) == before + 2; }, 5000));
        // The server's lists are asked again after the write was seen, and both must have dropped
        // the question, as must the daily review's store.
        QVERIFY(w.world.waitFor([&] { return !pageList().contains(questionId); }, 3000));
        QVERIFY(grouped().isEmpty());
        QVERIFY(w.world.waitFor([&] { return !reviewBookmarks().contains(questionId); }, 3000));
    }

    // Annotate mode: the explanation's layer shows the floating tools and drives the stem,
    // options and AI insights layers; a stroke on the explanation is kept under its version's
    // surface; the next question's explanation ink is loaded ahead.
    void annotateDrawsOnEveryLayer() {
        SolutionReviewWorld w;
        QVERIFY(w.world.ready());
        const QString attempt = w.finishAttempt();
        w.open(w.rows(attempt), QStringLiteral("View all"), attempt);
        SharedSolutionScreen* screen = w.waitScreen();
        QVERIFY(screen && screen->annotateTile());
        // The same service object the screen uses, found through its scope, so its cache shows
        // what the screen has loaded.
        auto* annotations = AppScope::find<solution_annotation::AnnotationService>(screen);
        const QString next = screen->bundle().questions[1].questionId;
        // Checked before annotate mode begins: the next question's ink is in the cache while the
        // first question is still on screen.
        QVERIFY(w.world.waitFor([&] { return annotations->cached("question", next, "explanation:original") != nullptr; }, 5000));
        QTest::mouseClick(screen->annotateTile(), Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return screen->annotating() && screen->page(); }, 3000));
        QTest::qWait(80);
        QCOMPARE(screen->annotateTile()->accessibleName(), QStringLiteral("Stop annotating"));
        // Taken after the mode was switched, because the switch may build the page anew and an
        // earlier pointer could be dead.
        SolutionQuestionPage* page = screen->page();
        // The page holds still under the pen: a wheel turn does not scroll it.
        auto* area = page->findChild<QScrollArea*>();
        // The page must be able to scroll, or a wheel turn without effect would prove nothing.
        QVERIFY(area && area->verticalScrollBar()->maximum() > 0);
        const int top = area->verticalScrollBar()->value();
        // A vertical angle of -240 is two ordinary wheel steps of 120 towards the end of the page,
        // enough to move it if it were not held.
        QWheelEvent wheel(QPointF(50, 50), area->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -240), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(area->viewport(), &wheel);
        QCOMPARE(area->verticalScrollBar()->value(), top);
        InkAnnotationLayer* explanation = page->explanationCard()->inkLayer();
        QVERIFY(explanation && page->stemInk() && page->optionsInk());
        // The surface names the version of the explanation, so ink drawn on the original text does
        // not appear over the concise one, where the lines fall differently.
        QCOMPARE(explanation->address().surface, QStringLiteral("explanation:original"));
        QVERIFY(explanation->drawingEnabled() && page->stemInk()->drawingEnabled());
        QVERIFY(w.world.waitFor([&] { return explanation->ownDock() != nullptr; }, 3000));
        InkAnnotationDock* tools = explanation->ownDock();
        // One set of tools serves several layers. The explanation's layer owns it and the others
        // are driven by it, so a pen chosen there applies to the stem and the options as well.
        QVERIFY(tools->driven().contains(page->stemInk()) && tools->driven().contains(page->optionsInk()));
        // Not every question has AI insights; the layer is checked only when it exists.
        if (page->aiInsightsInk()) QVERIFY(tools->driven().contains(page->aiInsightsInk()));
        QVERIFY(!tools->toolbar()->button(QStringLiteral("Manage highlights"))->isHidden());
        // Stored ink must have arrived before the stroke is drawn, so that the reply cannot
        // overwrite it.
        QVERIFY(w.world.waitFor([&] { return explanation->loaded(); }, 5000));
        // Down, one move and up with the same pointer number make a single stroke.
        explanation->pointerDown(0, QPointF(20, 20), InkAnnotationLayer::DeviceKind::mouse, 0);
        explanation->pointerMove(0, QPointF(120, 30), 0);
        explanation->pointerUp(0);
        tools->dock()->pickFan(1);
        // The choice was made on the dock of the explanation and is read from the stem's layer,
        // which shows that it was passed on.
        QVERIFY(!page->stemInk()->pen().highlight);
        tools->open();
        QTest::qWait(60);
        w.world.shot(QStringLiteral("annotate_dock_light"));
        // Strokes are saved with a delay. Flushing sends them now and waits up to 15 seconds, so
        // the read below cannot come too early.
        awaitTask(annotations->flushPending(), 15000);
        // A second service knows nothing of what the first one keeps in memory, so what it fetches
        // is what was stored.
        solution_annotation::AnnotationService fresh(PlatformHttp(), {});
        const auto stored = awaitTask(fresh.fetch("question", screen->bundle().questions[0].questionId, "explanation:original"));
        QCOMPARE(stored->inks.size(), 1);
        // Ending annotate mode takes the tools away.
        QTest::mouseClick(screen->annotateTile(), Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return !screen->annotating(); }, 3000));
        QTest::qWait(60);
        // Asked through the current page again, since leaving the mode may have replaced it.
        QVERIFY(!screen->page()->explanationCard()->inkLayer()->ownDock());
    }

    // A student who has not seen the tour is asked once; accepting runs it from the navigator,
    // and it counts as seen afterwards.
    void tourOffer() {
        SolutionReviewWorld w;
        QVERIFY(w.world.ready());
        const QString feature = QString::fromLatin1(SolutionReviewTour::kFeatureId);
        // The world marks the tour as seen when it is built, so the mark is taken away here,
        // before the review opens and decides whether to offer it.
        Preferences::instance().remove(WalkthroughService::seenKey(feature));
        const QString attempt = w.finishAttempt();
        w.open(w.rows(attempt), QStringLiteral("View all"), attempt);
        TutorialPromptDialog* prompt = nullptr;
        QVERIFY(w.world.waitFor([&] { return (prompt = shown<TutorialPromptDialog>(w.world.window())) != nullptr; }, 5000));
        w.world.shot(QStringLiteral("tour_offer_light"));
        // "Yes" holds the keys with its ring, and keeps both while the page under the prompt
        // takes the focus for itself as it is drawn again: Enter takes the tour.
        QWidget* yes = prompt->focusProxy();
        QVERIFY(yes);
        // Focus and the visible ring are two things: a button may hold the keys without showing
        // it. Both are required, so a keyboard user can see what Enter will do.
        QVERIFY(w.world.waitFor([&] { return QApplication::focusWidget() == yes && Tappable::focusRingShown(yes); }, 2000));
        // Imitates the page taking the focus when it is redrawn behind the prompt. The prompt must
        // win, or Enter would go to the page.
        if (SharedSolutionScreen* under = w.waitScreen()) under->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), yes);
        QVERIFY2(Tappable::focusRingShown(yes), "the prompt's Yes lost its ring to the page under it");
        QTest::keyClick(yes, Qt::Key_Return);
        SharedSolutionScreen* screen = w.waitScreen();
        QVERIFY(screen);
        TourHost* tour = TourHost::of(screen);
        QVERIFY(w.world.waitFor([&] { return tour && tour->running(); }, 4000));
        QCOMPARE(tour->currentKey(), SolutionReviewTour::stops().first().key);
        // Still due while the tour is running: it is recorded at its end.
        QVERIFY(awaitTask(WalkthroughService::instance().shouldShow(feature)));  // not recorded at the start
        tour->next();
        QCOMPARE(tour->currentKey(), SolutionReviewTour::textOf(SolutionReviewTour::Stop::resultStrip).key);
        // Every stop this question shows, in order, up to the filter; then the tour has finished.
        QStringList visited{SolutionReviewTour::stops().first().key, tour->currentKey()};
        // Steps on until the tour stops running, and asks before each step whether it still counts
        // as unseen. The last step ends the tour and adds no key, which the check inside the loop
        // takes care of.
        while (tour->running()) {
            QVERIFY(awaitTask(WalkthroughService::instance().shouldShow(feature)));
            tour->next();
            if (tour->running()) visited << tour->currentKey();
        }
        QCOMPARE(visited.last(), SolutionReviewTour::textOf(SolutionReviewTour::Stop::filter).key);
        // The full list of stops is reduced to those visited and must then equal the visited list.
        // That checks the order and rules out a stop shown twice, without demanding stops that
        // this question does not have.
        QStringList inOrder = SolutionReviewTour::orderedKeys();
        inOrder.removeIf([&](const QString& key) { return !visited.contains(key); });
        QCOMPARE(visited, inOrder);
        // The record is written when the tour has finished and may take a moment, so the answer is
        // asked for repeatedly.
        QVERIFY(w.world.waitFor([&] { return !awaitTask(WalkthroughService::instance().shouldShow(feature)); }, 3000));
    }

    // A tour skipped half-way is not recorded: the screen offers it again next time.
    void skippedTourIsOfferedAgain() {
        SolutionReviewWorld w;
        QVERIFY(w.world.ready());
        const QString feature = QString::fromLatin1(SolutionReviewTour::kFeatureId);
        Preferences::instance().remove(WalkthroughService::seenKey(feature));
        const QString attempt = w.finishAttempt();
        w.open(w.rows(attempt), QStringLiteral("View all"), attempt);
        TutorialPromptDialog* prompt = nullptr;
        QVERIFY(w.world.waitFor([&] { return (prompt = shown<TutorialPromptDialog>(w.world.window())) != nullptr; }, 5000));
        // Answers through the prompt's own method; the keyboard way is covered by the test of the
        // offer.
        prompt->choose(TutorialPromptChoice::yes);
        SharedSolutionScreen* screen = w.waitScreen();
        QVERIFY(screen);
        TourHost* tour = TourHost::of(screen);
        QVERIFY(w.world.waitFor([&] { return tour && tour->running(); }, 4000));
        // One step forward first, so the tour is ended in its middle and not at its very
        // beginning.
        tour->next();
        tour->skip();
        QTest::qWait(50);
        // Only a finished tour is recorded, so after the skip it is still due.
        QVERIFY(awaitTask(WalkthroughService::instance().shouldShow(feature)));
    }

    // The lookup sheet asks once and shows the answer with "Copy", or the offline line.
    void lookupSheet_data() {
        QTest::addColumn<QString>("answer");  // empty: no answer
        QTest::addColumn<bool>("answered");
        QTest::newRow("answer") << QStringLiteral("MS: narrowing of the mitral valve orifice.") << true;
        QTest::newRow("no answer") << QString() << false;
    }
    void lookupSheet() {
        QFETCH(QString, answer);
        QFETCH(bool, answered);
        SolutionReviewWorld w;
        QVERIFY(w.world.ready());
        int asked = 0;
        auto* sheet = new LookupSheet(QStringLiteral("Define MS"), QStringLiteral("mitral stenosis"), QStringLiteral("Define / translate"),
                                      [&](QString) -> QCoro::Task<std::optional<QString>> {
                                          ++asked;
                                          co_return answer.isEmpty() ? std::nullopt : std::optional<QString>(answer);
                                      });
        // The window takes the sheet as its child and deletes it, so the test does not.
        sheet->setParent(w.world.window());
        sheet->resize(600, 420);
        // The base class is named because a plain call would be looked up in LookupSheet first,
        // and a function of that name there would hide the one wanted.
        sheet->QWidget::show();
        // The answer comes from a coroutine, so the sheet is first seen thinking; what it ends in
        // depends on the row.
        QVERIFY(w.world.waitFor([&] { return sheet->state() != LookupSheet::State::thinking; }, 3000));
        QCOMPARE(asked, 1);
        QCOMPARE(sheet->state() == LookupSheet::State::answered, answered);
        // The copy button exists only with an answer. Without one it is absent and not merely
        // disabled, which is why the click below is made conditional.
        QCOMPARE(sheet->copyButton() != nullptr, answered);
        if (answered) {
            QTest::mouseClick(sheet->copyButton(), Qt::LeftButton);
            QCOMPARE(QGuiApplication::clipboard()->text(), answer);
        }
        w.world.shot(answered ? QStringLiteral("lookup_answer_light") : QStringLiteral("lookup_offline_light"));
    }

    // The sheet's answer can come from the study coach, which answers from the student's work.
    void lookupSheetAsksTheCoach() {
        SolutionReviewWorld w;
        QVERIFY(w.world.ready());
        // Must be in scope before coachAsk is given the window, because that is where it looks for
        // the coach.
        w.world.scope()->provideInstance<BrainService>(QStringLiteral("BrainService"), new BrainService(PlatformHttp(), w.owner.get()));
        auto* sheet = new LookupSheet(QStringLiteral("Define MS"), QStringLiteral("mitral stenosis"), QStringLiteral("Define / translate"),
                                      LookupSheet::coachAsk(w.world.window()));
        sheet->setParent(w.world.window());
        sheet->resize(600, 420);
        sheet->QWidget::show();
        QVERIFY(w.world.waitFor([&] { return sheet->state() != LookupSheet::State::thinking; }, 5000));
        QVERIFY(sheet->state() == LookupSheet::State::answered);
        // The coach's words are the server's, so only their presence is checked.
        QVERIFY(!sheet->answer().isEmpty());
        // Without a coach in scope the sheet shows its offline line.
        auto* alone = new LookupSheet(QStringLiteral("Define MS"), QString(), QString(), LookupSheet::coachAsk(nullptr));
        alone->setParent(w.world.window());
        alone->QWidget::show();
        // This sheet was built without a widget to look for the coach from, so it must end offline
        // and not keep on thinking.
        QVERIFY(w.world.waitFor([&] { return alone->state() != LookupSheet::State::thinking; }, 3000));
        QVERIFY(alone->state() == LookupSheet::State::offline);
    }

    // The two-column layout in the dark theme at 1280 by 820: the split and its default, then
    // pictures of the first question, the related card and the second question. Apart from the
    // split and the loading of the card, the result is judged by the pictures.
    void wideAndDarkScreens() {
        SolutionReviewWorld w(true, {1280, 820});
        QVERIFY(w.world.ready());
        const QString attempt = w.finishAttempt();
        w.open(w.rows(attempt), QStringLiteral("View all"), attempt);
        SharedSolutionScreen* screen = w.waitScreen();
        QVERIFY(screen);
        QVERIFY(screen->page()->isWide());
        QTest::qWait(300);
        // The question and the insights share the width at the remembered split, half by default.
        QVERIFY(screen->page()->split()->isVisible());
        // Half and half holds as long as no other ratio has been remembered.
        QCOMPARE(screen->page()->split()->ratio(), 0.5);
        w.world.shot(QStringLiteral("review_q1_wide_dark"));
        // The Related card at the foot of the insights, in the dark theme.
        RelatedSection* related = nullptr;
        QVERIFY(w.world.waitFor([&] { return (related = shown<RelatedSection>(screen)) != nullptr && !related->loading() && !related->rows().isEmpty(); }));
        // The wide page has more than one scroll area. The one whose content contains the card is
        // the one to scroll; moving another would leave it out of the picture.
        for (auto* area : screen->page()->findChildren<QScrollArea*>())
            if (area->widget() && area->widget()->isAncestorOf(related)) area->ensureWidgetVisible(related, 0, 40);
        QTest::qWait(100);
        w.world.shot(QStringLiteral("related_section_wide_dark"));
        screen->selectIndex(1);
        QTest::qWait(300);
        w.world.shot(QStringLiteral("review_q2_wide_dark"));
    }

    // The "Related" card under a solved question leads somewhere: the similar questions open as a
    // practice set, a note in the reader, a lecture in the player at the moment its concept is
    // taught; and a concept's drill starts a practice set of its unseen questions.
    // At most two notes and two lectures follow the practice row, in that order; a practice row
    // only with similar questions; nothing at all takes no space.
    void relatedSectionRows() {
        // Built on its own and fed with results directly, so that the numbers of notes and
        // lectures can be chosen and no server is involved.
        RelatedSection section(QStringLiteral("question"), QStringLiteral("q-1"), QStringLiteral("Cardiology"));
        section.resize(480, 400);
        SimilarMCQsResult similar;
        // The total and the list of ids differ on purpose: the row's text must show the total, 4,
        // and not the single id listed.
        similar.total = 4;
        similar.questionIds = {QStringLiteral("q-2")};
        RelatedContentResult related;
        // Three notes and three lectures, one more of each than the card may show.
        for (const QString& n : {QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3")}) related.notes << RelatedNote{n, n, QStringLiteral("same_topic"), {}};
        for (const QString& v : {QStringLiteral("V1"), QStringLiteral("V2"), QStringLiteral("V3")}) related.videos << RelatedVideo{v, v, {}, QStringLiteral("same_concept"), {}};
        section.showResults(similar, related);
        QStringList kinds;
        // Shortens each name to its verb and its title: "Read: Notes · N1" gives "Read" before the
        // colon and "N1" after the dot, together "Read N1".
        for (const QString& name : section.rowNames()) kinds << name.section(QLatin1Char(':'), 0, 0) + QLatin1Char(' ') + name.section(QStringLiteral("· "), 1);
        QCOMPARE(section.rowNames().size(), 5);
        QVERIFY2(section.rowNames().first().startsWith(QStringLiteral("Practice: 4 similar MCQs")), qPrintable(section.rowNames().join(QLatin1Char('|'))));
        // The practice row is checked by its own text above, so the comparison starts after it.
        // The third note and the third lecture are missing, as they should be.
        QCOMPARE(kinds.mid(1), (QStringList{"Read N1", "Read N2", "Watch V1", "Watch V2"}));
        QVERIFY(!section.isHidden());

        // The id is still in the list, yet the practice row must go: a total of zero decides.
        similar.total = 0;
        section.showResults(similar, RelatedContentResult{{related.notes.first()}, {}});
        QCOMPARE(section.rowNames().size(), 1);
        QVERIFY(section.rowNames().first().startsWith(QStringLiteral("Read: Notes · N1")));
        section.showResults(similar, RelatedContentResult{});
        QVERIFY(section.rowNames().isEmpty());
        // With nothing left the card hides itself, so the layout around it keeps no gap.
        QVERIFY(section.isHidden());
    }

    // The AI card's type pill takes at most 40 % of the card, never below 80 nor above 220.
    void aiTypePillWidth_data() {
        QTest::addColumn<int>("card");
        QTest::addColumn<int>("widest");
        // Worked out: 40 % of 150 is 60 and is raised to 80, 40 % of 400 is 160 and is kept, and
        // 40 % of 900 is 360 and is cut to 220.
        QTest::newRow("narrow") << 150 << 80;
        QTest::newRow("40 %") << 400 << 160;
        QTest::newRow("wide") << 900 << 220;
    }
    void aiTypePillWidth() {
        QFETCH(int, card);
        QFETCH(int, widest);
        QCOMPARE(AiInsightsCard::typePillMaxWidth(card), widest);
        SolutionQuestion q;
        SolutionEnrichment e;
        e.tldr = QStringLiteral("Right ventricular infarct");
        e.questionType = QStringLiteral("clinical_vignette");
        q.enrichment = e;
        // The card is made without a parent, so the pointer owns it. The factory may return null,
        // which the next line checks.
        std::unique_ptr<AiInsightsCard> ai(AiInsightsCard::make(q, {}));
        QVERIFY(ai && ai->typePill());
        ai->resize(card, 120);
        ai->show();
        QVERIFY(QTest::qWaitForWindowExposed(ai.get()));
        // Resized again once the window is really there, and the events are handled so that the
        // pill's limit follows the new width.
        ai->resize(card, 120);
        QCoreApplication::processEvents();
        // The card keeps a width of its own below which it does not shrink.
        QCOMPARE(ai->typePill()->maximumWidth(), AiInsightsCard::typePillMaxWidth(ai->width()));
        // The row's value applies only if the card took the width asked for; the check above has
        // already covered the width it really has.
        if (ai->width() == card) QCOMPARE(ai->typePill()->maximumWidth(), widest);
        QVERIFY(ai->typePill()->width() <= ai->typePill()->maximumWidth());
    }

    // Follows the rows of the related card and the concept drill to the routes they open, and
    // looks at the arguments passed along, since the receiving screens depend on those.
    void relatedAndDrillOpenTheirRoutes() {
        SolutionReviewWorld w;
        QVERIFY(w.world.ready());
        const QString attempt = w.finishAttempt();
        w.open(w.rows(attempt), QStringLiteral("View all"), attempt);
        SharedSolutionScreen* screen = w.waitScreen();
        QVERIFY(screen);
        RelatedSection* related = nullptr;
        // The card loads its rows by request. All three conditions are needed: it may be visible
        // while still loading, and loaded without rows.
        QVERIFY(w.world.waitFor([&] { return (related = shown<RelatedSection>(screen)) != nullptr && !related->loading() && !related->rows().isEmpty(); }));
        const QStringList names = related->rowNames();
        // The number in the middle is the server's, so only the words around it are fixed.
        QVERIFY2(names.first().startsWith(QStringLiteral("Practice: ")) && names.first().endsWith(QStringLiteral(" similar MCQs in Q Bank")),
                 qPrintable(names.join(QLatin1Char('|'))));
        if (auto* area = screen->page()->findChild<QScrollArea*>()) {
            area->ensureWidgetVisible(related, 0, 40);
            QTest::qWait(80);
        }
        w.world.shot(QStringLiteral("related_section_light"));
        // Opens the first row that starts with the given words by keyboard, returns the route and
        // its arguments and goes back to the review. When no such row exists or nothing opens, the
        // pair is empty, and the comparison of the route name then fails.
        auto tapRow = [&](const QString& prefix) -> QPair<QString, QVariantMap> {
            QWidget* row = nullptr;
            // The first row of its kind: the server lists the question's own concept first.
            for (QWidget* r : related->rows())
                if (!row && r->accessibleName().startsWith(prefix)) row = r;
            if (!row) return {};
            const int before = int(w.world.opened.size());
            QTest::keyClick(row, Qt::Key_Return);
            if (!w.world.waitFor([&] { return w.world.opened.size() > before; }, 3000)) return {};
            // Copied before going back, so the result does not depend on what happens to the list
            // afterwards.
            const auto opened = w.world.opened.last();
            w.world.back();
            QTest::qWait(60);
            return opened;
        };
        const auto practice = tapRow(QStringLiteral("Practice: "));
        QCOMPARE(practice.first, QStringLiteral("brainquicklaunch"));
        // The set is passed as a list of question ids; an empty one would open a practice without
        // questions.
        QVERIFY(!practice.second.value(QStringLiteral("question_ids")).toStringList().isEmpty());
        const auto lecture = tapRow(QStringLiteral("Watch: Video · "));
        QCOMPARE(lecture.first, QStringLiteral("videoplaydetail"));
        // Matches one file name ending in .mp4 directly in the lectures folder, whatever host the
        // address begins with.
        QVERIFY(lecture.second.value(QStringLiteral("videoUrl")).toString().contains(QRegularExpression(QStringLiteral("/media/lectures/[^/]+\\.mp4$"))));
        // The moment in the lecture travels along, so the player can start where the concept is
        // taught and not at the beginning.
        QVERIFY(lecture.second.contains(QStringLiteral("pauseTime")));
        const auto notes = tapRow(QStringLiteral("Read: Notes · "));
        QCOMPARE(notes.first, QStringLiteral("notesreadview"));
        // The reader needs both the document's address and its id.
        QVERIFY(notes.second.value(QStringLiteral("contentUrl")).toString().endsWith(QStringLiteral(".pdf")));
        QVERIFY(!notes.second.value(QStringLiteral("contentId")).toString().isEmpty());

        // A concept's drill: the sheet finds the unseen questions and its button starts them.
        ConceptProgressCard* concepts = nullptr;
        QVERIFY(w.world.waitFor([&] { return (concepts = shown<ConceptProgressCard>(screen)) != nullptr && !concepts->chipNames().isEmpty(); }));
        Tappable* chip = nullptr;
        for (auto* t : concepts->findChildren<Tappable*>())
            if (t->isVisible()) chip = t;
        QVERIFY(chip);
        QTest::mouseClick(chip, Qt::LeftButton);
        CustomButton* drill = nullptr;
        // The button appears only after the unseen questions were found, so waiting for it also
        // waits for that request.
        QVERIFY(w.world.waitFor([&] {
            drill = w.world.window()->findChild<CustomButton*>(QStringLiteral("DrillButton"));
            return drill && drill->isVisible();
        }, 5000));
        QVERIFY2(drill->accessibleName().startsWith(QStringLiteral("Drill ")), qPrintable(drill->accessibleName()));
        w.world.shot(QStringLiteral("concept_drill_button_light"));
        const int before = int(w.world.opened.size());
        // The text is read before the click, because the button goes away with the sheet.
        const QString label = drill->accessibleName();
        // Clicks the middle of the drawn box. The widget may be larger than the box, and its own
        // centre need not lie on it.
        QTest::mouseClick(drill, Qt::LeftButton, {}, drill->boxRect().center().toPoint());
        QVERIFY(w.world.waitFor([&] { return w.world.opened.size() > before; }, 3000));
        QCOMPARE(w.world.opened.last().first, QStringLiteral("brainquicklaunch"));
        const QStringList drilled = w.world.opened.last().second.value(QStringLiteral("question_ids")).toStringList();
        // The number promised on the button must equal the number of questions handed over.
        QCOMPARE(label, QStringLiteral("Drill %1 questions").arg(drilled.size()));
        // Either the sheet has been deleted or it is hidden; both count as closed.
        QVERIFY(w.world.window()->findChild<CustomButton*>(QStringLiteral("DrillButton")) == nullptr ||
                !w.world.window()->findChild<CustomButton*>(QStringLiteral("DrillButton"))->isVisible());
    }

    // The floating controls rest in the band under the page, so at rest they cover none of the
    // question's content (the explanation's boxes included) at any common window size.
    void controlsRestInTheBand_data() {
        // Two wide windows, one for each theme, and the default size: the band must work in both
        // page layouts.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        QTest::newRow("1280x720 light") << QSize(1280, 720) << false;
        QTest::newRow("1280x720 dark") << QSize(1280, 720) << true;
        QTest::newRow("1000x760 light") << QSize(1000, 760) << false;
    }
    void controlsRestInTheBand() {
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        SolutionReviewWorld w(dark, size);
        QVERIFY(w.world.ready());
        const QString attempt = w.finishAttempt();
        w.open(w.rows(attempt), QStringLiteral("View all"), attempt);
        SharedSolutionScreen* screen = w.waitScreen();
        QVERIFY(screen && screen->topicButton() && screen->toolsTile() && screen->filterTile());
        QTest::qWait(200);
        // Page and controls have different parents, so their rectangles are brought into the
        // screen's coordinates before they are compared.
        const QRect page(screen->page()->mapTo(screen, QPoint(0, 0)), screen->page()->size());
        auto inScreen = [&](QWidget* widget) { return QRect(widget->mapTo(screen, QPoint(0, 0)), widget->size()); };
        QList<QRect> controls{inScreen(screen->topicButton()), inScreen(screen->filterTile()), inScreen(screen->toolsTile()),
                              inScreen(screen->findChild<QWidget*>(QStringLiteral("PreviousQuestion"))),
                              inScreen(screen->findChild<QWidget*>(QStringLiteral("NextQuestion")))};
        // Three conditions for each control: it does not touch the page, lies wholly within the
        // screen and meets no other control. The inner loop starts after i, so each pair is
        // compared once; five controls make ten pairs.
        for (int i = 0; i < controls.size(); ++i) {
            QVERIFY2(!controls[i].intersects(page), qPrintable(QStringLiteral("control %1 covers the page").arg(i)));
            QVERIFY2(screen->rect().contains(controls[i]), qPrintable(QStringLiteral("control %1 leaves the screen").arg(i)));
            for (int j = i + 1; j < controls.size(); ++j)
                QVERIFY2(!controls[i].intersects(controls[j]), qPrintable(QStringLiteral("controls %1 and %2 overlap").arg(i).arg(j)));
        }
        w.world.shot(QStringLiteral("review_band_%1x%2_%3").arg(size.width()).arg(size.height()).arg(dark ? "dark" : "light"));
    }

    // The mock's review: questions in number order across topics; a status without questions
    // shows the empty view, whose filter opens the review at the first listed question.
    void mockSolutionReport() {
        SolutionReviewWorld w;
        QVERIFY(w.world.ready());
        // Makes one question of the mock. The right pick is B, so a wrong one gets A, and the flag
        // agrees with the pick.
        auto question = [](int number, bool correct, const char* topic) {
            master_solution_reports_model::Questions q;
            q.questionId = QStringLiteral("q-card-%1").arg(number, 3, 10, QLatin1Char('0'));
            q.questionNumber = number;
            q.questionText = QStringLiteral("Question %1").arg(number);
            q.correctOption = QStringLiteral("B");
            q.selectedOption = correct ? QStringLiteral("B") : QStringLiteral("A");
            q.isCorrect = correct;
            q.topicName = QString::fromUtf8(topic);
            AnswerOptionWithShare a, b;
            a.value = QStringLiteral("A"), a.answerTitle = QStringLiteral("First");
            b.value = QStringLiteral("B"), b.answerTitle = QStringLiteral("Second");
            q.options = QList<AnswerOptionWithShare>{a, b};
            return q;
        };
        MasterSolutionReportsModel renal, cardio;
        renal.topicName = QStringLiteral("Renal");
        // The numbers are spread over the topics out of order: 3 and 1 under the first and 2 under
        // the second. A review that kept the topics' order would show 3, 1, 2; the expected order
        // is 1, 2, 3.
        renal.questions = QList<master_solution_reports_model::Questions>{question(3, false, "Renal"), question(1, false, "Renal")};
        cardio.topicName = QStringLiteral("Cardio");
        cardio.questions = QList<master_solution_reports_model::Questions>{question(2, false, "Cardio")};
        w.world.open(QStringLiteral("solutionmasterreport"),
                     QVariantMap{{QStringLiteral("solutionReport"), QVariant::fromValue(QList<MasterSolutionReportsModel>{renal, cardio})},
                                 {QStringLiteral("filterVal"), QStringLiteral("Correct")},
                                 {QStringLiteral("userExamId"), QStringLiteral("ue-mock-1")}});
        SolutionMasterReportScreen* mock = nullptr;
        QVERIFY(w.world.waitFor([&] { return (mock = shown<SolutionMasterReportScreen>(w.world.window())) != nullptr; }));
        // None of the three questions is right, so the starting filter "Correct" keeps nothing and
        // no review is built.
        QVERIFY(!mock->review());
        QVERIFY(w.world.window()->findChild<KitText*>(QStringLiteral("MockSolutionEmptyMessage")));
        w.world.shot(QStringLiteral("mock_empty_light"));
        QTest::mouseClick(mock->findChild<QAbstractButton*>(QStringLiteral("MockSolutionFilterButton")), Qt::LeftButton);
        // The kit's filter window, its six statuses in order and the applied one marked.
        CustomBottomSheetWindow* filter = nullptr;
        QVERIFY(w.world.waitFor([&] {
            filter = w.world.window()->findChild<CustomBottomSheetWindow*>();
            return filter && filter->isVisible();
        }, 3000));
        QCOMPARE(filter->options(), (QStringList{"View all", "Correct", "Incorrect", "Skipped", "Marked for review", "Guessed"}));
        // The sheet must open with the filter in force marked, and only that one of the two
        // compared here.
        QVERIFY(filter->tile(QStringLiteral("Correct"))->selected());
        QVERIFY(!filter->tile(QStringLiteral("View all"))->selected());
        w.world.shot(QStringLiteral("mock_filter_light"));
        filter_sheets::FilterOptionTile* viewAll = filter->tile(QStringLiteral("View all"));
        QVERIFY(viewAll);
        QTest::mouseClick(viewAll, Qt::LeftButton);
        // The review is built in place on the same screen, not on a new route, so it is obtained
        // from the mock's screen.
        QVERIFY(w.world.waitFor([&] { return mock->review() != nullptr; }, 3000));
        QTest::qWait(60);
        SharedSolutionScreen* screen = mock->review();
        QCOMPARE(screen->bundle().examType, SolutionExamType::mock);
        QCOMPARE(screen->bundle().userExamId, QStringLiteral("ue-mock-1"));
        QCOMPARE(screen->navigator()->numbers(), (QStringList{"1", "2", "3"}));
        // The first question carries the text of number 1, which stood second in its topic: the
        // questions themselves were sorted, not just their labels.
        QCOMPARE(screen->bundle().questions[0].questionText, QStringLiteral("Question 1"));
        // The review starts at the first of the listed questions.
        QCOMPARE(screen->navigation().currentIndex(), 0);
    }

    // The empty view's round previous and next buttons float over its page at the bottom
    // corners, following a resize; previous is out of use, next (by click or by the keys) opens
    // the filter, whose dismissal leaves the view as it was.
    void mockEmptyViewFloatingButtons_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void mockEmptyViewFloatingButtons() {
        QFETCH(bool, dark);
        SolutionReviewWorld w(dark);
        QVERIFY(w.world.ready());
        // One wrong answer is enough: "Correct" finds nothing and shows the empty view, while
        // "Incorrect" at the end finds exactly this one.
        master_solution_reports_model::Questions wrong;
        wrong.questionId = QStringLiteral("q-card-001");
        wrong.questionNumber = 1;
        wrong.questionText = QStringLiteral("Question 1");
        wrong.isCorrect = false;
        MasterSolutionReportsModel group;
        group.topicName = QStringLiteral("Renal");
        group.questions = QList<master_solution_reports_model::Questions>{wrong};
        w.world.open(QStringLiteral("solutionmasterreport"),
                     QVariantMap{{QStringLiteral("solutionReport"), QVariant::fromValue(QList<MasterSolutionReportsModel>{group})},
                                 {QStringLiteral("filterVal"), QStringLiteral("Correct")},
                                 {QStringLiteral("userExamId"), QStringLiteral("ue-mock-1")}});
        SolutionMasterReportScreen* mock = nullptr;
        QVERIFY(w.world.waitFor([&] { return (mock = shown<SolutionMasterReportScreen>(w.world.window())) != nullptr; }));
        QVERIFY(!mock->review());
        AttemptPrevNextFab* previous = shown<AttemptPrevNextFab>(mock, QStringLiteral("AttemptPreviousFab"));
        AttemptPrevNextFab* next = shown<AttemptPrevNextFab>(mock, QStringLiteral("AttemptNextFab"));
        QVERIFY(previous && next);
        // Previous is drawn but cannot be pressed, since there is no question to go back to.
        QVERIFY(!previous->tappable());
        QVERIFY(next->tappable());
        // Over the page, not in a row of its own: each button 16 from its bottom corner and drawn
        // above the scrolling body it covers.
        const auto placedAtCorner = [&] {
            QWidget* page = next->parentWidget();
            return previous->geometry() == previous->placeIn(page->size(), 0) && next->geometry() == next->placeIn(page->size(), 0);
        };
        QVERIFY(placedAtCorner());
        auto* body = mock->findChild<QScrollArea*>();
        QVERIFY(body);
        // The body and the button have different parents, so the body's rectangle is mapped into
        // the page before the two are compared.
        const QRect bodyInPage(body->mapTo(next->parentWidget(), QPoint(0, 0)), body->size());
        QVERIFY(bodyInPage.contains(next->geometry().center()));
        // childAt returns the topmost child at a point. Getting the button and not the body means
        // that it lies above and will receive the click.
        QCOMPARE(next->parentWidget()->childAt(next->geometry().center()), next);
        w.world.shot(dark ? QStringLiteral("mock_empty_fabs_dark") : QStringLiteral("mock_empty_fabs_light"));
        // Narrower and lower than before, so both corners move and a button that stayed where it
        // was would fail.
        w.world.window()->resize(760, 620);
        QVERIFY(w.world.waitFor([&] { return placedAtCorner(); }, 3000));
        const auto filterShown = [&] {
            auto* filter = w.world.window()->findChild<CustomBottomSheetWindow*>();
            return filter && filter->isVisible();
        };
        // Previous has nowhere to go.
        QTest::mouseClick(previous, Qt::LeftButton, {}, previous->buttonRect().center().toPoint());
        // Gives a wrongly opened filter time to appear before its absence is checked.
        QTest::qWait(200);
        QVERIFY(!filterShown());
        QTest::mouseClick(next, Qt::LeftButton, {}, next->buttonRect().center().toPoint());
        QVERIFY(w.world.waitFor(filterShown, 3000));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // The dismissal must be complete before the state is compared, and before the keyboard
        // opens the filter a second time.
        QVERIFY(w.world.waitFor([&] { return !filterShown(); }, 3000));
        QVERIFY(!mock->review());
        QCOMPARE(mock->filter(), QStringLiteral("Correct"));
        // The keyboard reaches next with Tab and presses it with Enter.
        QWidget* focused = nullptr;
        // At most twelve presses of Tab, stopping as soon as next has the focus. If nothing has
        // the focus at the start, the first key goes to the screen itself.
        for (int i = 0; i < 12 && (focused = QApplication::focusWidget()) != next; ++i) QTest::keyClick(focused ? focused : mock, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
        QTest::keyClick(next, Qt::Key_Return);
        QVERIFY(w.world.waitFor(filterShown, 3000));
        // This time a status is chosen that keeps the one question, so the view gives way to a
        // review.
        QTest::mouseClick(w.world.window()->findChild<CustomBottomSheetWindow*>()->tile(QStringLiteral("Incorrect")), Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return mock->review() != nullptr; }, 3000));
        QCOMPARE(mock->review()->bundle().questions.size(), 1);
    }

    // A practice mock's reviewed question raises its query through the mock's chooser: the
    // options lettered a) to d), and the report stored among the mock queries.
    void mockPracticeRaisesMockQuery_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void mockPracticeRaisesMockQuery() {
        QFETCH(bool, dark);
        SolutionReviewWorld w(dark);
        QVERIFY(w.world.ready());
        test_data::TestData q;
        // A question the sandbox knows, since the query is really sent for it.
        q.sId = QStringLiteral("q-card-004");
        q.questionText = QStringLiteral("Which nerve?");
        q.correctOption = QStringLiteral("B");
        q.selectedOption = QStringLiteral("A");
        q.isCorrect = false;
        QList<test_data::Options> options;
        for (const char* title : {"Ulnar", "Radial", "Median", "Axillary"}) {
            test_data::Options o;
            // The letter comes from the list's size before the option is added: 0 gives A, 1 gives
            // B, and so on to D.
            o.value = QString(QChar(char16_t(u'A' + options.size())));
            o.answerTitle = QString::fromLatin1(title);
            options << o;
        }
        q.options = options;
        TestExamPaperListModel paper;
        paper.sId = QStringLiteral("mock-practice-1");
        paper.examName = QStringLiteral("Grand Mock 1");
        paper.test = QList<test_data::TestData>{q};
        w.world.open(QStringLiteral("mockPracticeSolutionTestExams"),
                     QVariantMap{{QStringLiteral("testData"), QVariant::fromValue(paper)}, {QStringLiteral("userexamId"), QStringLiteral("ue-practice-1")},
                                 {QStringLiteral("id"), QStringLiteral("mock-practice-1")}});
        SharedSolutionScreen* screen = w.waitScreen();
        QVERIFY(screen && screen->toolsTile());
        QTest::mouseClick(screen->toolsTile(), Qt::LeftButton);
        QuestionToolsSheet* tools = nullptr;
        QVERIFY(w.world.waitFor([&] { return (tools = shown<QuestionToolsSheet>(w.world.window())) != nullptr; }, 3000));
        QTest::mouseClick(tools->rows()[tools->labels().indexOf(QStringLiteral("Report an issue"))], Qt::LeftButton);
        // The helper goes through the mock's chooser and compares the options with the text given
        // here. It calls back at each step, and the callback takes a picture named after that
        // step.
        testing_support::raiseMockReport(w.world.window(), QStringLiteral("a) Ulnar\nb) Radial\nc) Median\nd) Axillary"), [&](const QString& step) {
            QTest::qWait(60);
            w.world.shot(QStringLiteral("mock_query_%1_%2").arg(step, dark ? QStringLiteral("dark") : QStringLiteral("light")));
        });
        // A failed check inside the helper leaves the helper and not this test, so the test ends
        // itself here and does not report follow-on failures.
        if (QTest::currentTestFailed()) return;
        // One query among the mock's and none at the general report address: the same tool row
        // takes a different way for a mock.
        QCOMPARE(w.writesTo(QStringLiteral("/MockQuery/create")), 1);
        QCOMPARE(w.writesTo(QStringLiteral("/question-report")), 0);
    }

    // A starting filter that keeps nothing names itself on the report's own page.
    void filterWithoutQuestions() {
        SolutionReviewWorld w;
        QVERIFY(w.world.ready());
        const QString attempt = w.finishAttempt();
        // None of the answers in the submitted attempt was recorded as a guess, so this filter has
        // nothing to keep.
        w.open(w.rows(attempt), QStringLiteral("Guessed"), attempt);
        // The report's own page comes up in place of the shared review, which the later check for
        // no visible review confirms.
        QVERIFY(w.world.waitFor([&] { return shown<SolutionReportScreen>(w.world.window()) != nullptr; }));
        QTest::qWait(50);
        auto* line = w.world.window()->findChild<KitText*>(QStringLiteral("SolutionReportEmptyLine"));
        QVERIFY(line);
        QCOMPARE(line->text(), QStringLiteral("No questions match the \"Guessed\" filter for this attempt."));
        QVERIFY(!w.screen());
        w.world.shot(QStringLiteral("report_empty_light"));
    }

    // On opening, the report asks for the note of the question it opens at: the first row the
    // filter keeps. A report without rows shows its own page, asks with the empty id (an empty
    // note) and its back arrow leaves it.
    void reportLoadsTheOpeningNote() {
        SolutionReviewWorld w;
        QVERIFY(w.world.ready());
        const QString attempt = w.finishAttempt();
        ApiService api;
        // The note is stored before the report opens, since the opening is what asks for it.
        awaitTask(api.onCreateNotes(QStringLiteral("q-card-002"), QStringLiteral("Check the axis again")));
        // The store in the window's scope is the one the report writes to, so the test can watch
        // the note arrive there.
        auto* store = AppScope::find<ReportsCategoryStore>(w.world.window());
        QVERIFY(store);
        // Q2 is the only wrong answer: the review opens on it, with its note.
        w.open(w.rows(attempt), QStringLiteral("Incorrect"), attempt);
        QVERIFY(w.waitScreen());
        // The text identifies the question: the filter leaves Q2 first, and the note was stored
        // for Q2. A request for the attempt's first row would have brought back another question's
        // note.
        QVERIFY(w.world.waitFor([&] { return store->notesData() && store->notesData()->Notes == QStringLiteral("Check the axis again"); }));
        QCOMPARE(w.screen()->bundle().questions.first().questionId, QStringLiteral("q-card-002"));
        w.world.back();

        // The list of rows is passed but empty, which is different from leaving the argument out.
        w.world.open(QStringLiteral("solutionreport"), QVariantMap{{QStringLiteral("solutionReport"), QVariant::fromValue(Rows{})},
                                                                   {QStringLiteral("filterVal"), QStringLiteral("View all")},
                                                                   {QStringLiteral("userExamId"), attempt}});
        // The store still held Q2's note from the first opening. A result whose note is unset
        // shows that it was asked again and replaced.
        QVERIFY(w.world.waitFor([&] { return shown<SolutionReportScreen>(w.world.window()) && store->notesData() && !store->notesData()->Notes; }));
        auto* line = shown<KitText>(w.world.window());
        // Several lines of this name may be in the tree, for instance on a page that is being
        // closed, so the visible one is chosen.
        for (auto* t : w.world.window()->findChildren<KitText*>(QStringLiteral("SolutionReportEmptyLine")))
            if (t->isVisible()) line = t;
        QCOMPARE(line->text(), QStringLiteral("This attempt has no questions to review yet."));
        auto* back = w.world.window()->findChild<Tappable*>(QStringLiteral("SolutionReportBack"));
        QVERIFY(back && back->accessibleName() == QStringLiteral("Back"));
        auto* arrow = back->findChild<SmartAssetImage*>();
        // The picture loads on its own time; the wait ends when the arrow is drawn from the
        // shipped files and not from a substitute.
        QVERIFY(arrow && w.world.waitFor([&] { return arrow->source() == SmartAssetImage::Source::shipped; }));
        // The arrow is used by keyboard, so it has to be a control that accepts Space and not just
        // a clickable picture.
        QTest::keyClick(back, Qt::Key_Space);
        QVERIFY(w.world.waitFor([&] { return !shown<SolutionReportScreen>(w.world.window()); }));
    }

    // A mock paper with no question left to review: the fallback page offers the coach's debrief
    // of that mock, by mouse and by keyboard; the sheet gets the mock's id and name.
    void mockFallbackOffersTheDebrief_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void mockFallbackOffersTheDebrief() {
        QFETCH(bool, dark);
        SolutionReviewWorld w(dark);
        QVERIFY(w.world.ready());
        // The debrief sheet belongs to the coach: a stand-in records what it was built with.
        QList<QVariantMap> built;
        Routes::addRows({RouteRow{QStringLiteral("brainmockdebrief"), ArgumentShape::any, RouteTransition::slide, false,
                                  [&built](const RouteArgs& args) -> QWidget* {
                                      built << args.map();
                                      auto* sheet = new QWidget;
                                      sheet->setObjectName(QStringLiteral("DebriefStandIn"));
                                      sheet->setMinimumHeight(120);
                                      return sheet;
                                  }}});
        TestExamPaperListModel paper;
        paper.sId = QStringLiteral("mock-practice-2");
        paper.examName = QStringLiteral("Grand Mock 2");
        // A list that is present and empty: the paper has arrived, but there is nothing in it to
        // review.
        paper.test = QList<test_data::TestData>{};
        w.world.open(QStringLiteral("mockPracticeSolutionTestExams"),
                     QVariantMap{{QStringLiteral("testData"), QVariant::fromValue(paper)}, {QStringLiteral("userexamId"), QStringLiteral("ue-practice-2")},
                                 {QStringLiteral("id"), QStringLiteral("mock-practice-2")}});
        QWidget* button = nullptr;
        QVERIFY(w.world.waitFor([&] {
            button = w.world.window()->findChild<QWidget*>(QStringLiteral("PracticeCorvaneDebrief"));
            return button && button->isVisible();
        }));
        QCOMPARE(button->accessibleName(), QStringLiteral("Corvane debrief"));
        // The fallback stands in place of the review, so no shared screen may be visible.
        QVERIFY(!w.screen());
        QTest::qWait(50);
        w.world.shot(QStringLiteral("mock_fallback_debrief_") + (dark ? QStringLiteral("dark") : QStringLiteral("light")));
        auto standIn = [&] {
            for (QWidget* sheet : w.world.window()->findChildren<QWidget*>(QStringLiteral("DebriefStandIn")))
                if (sheet->isVisible()) return sheet;
            return static_cast<QWidget*>(nullptr);
        };
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QVERIFY(w.world.waitFor([&] { return standIn() != nullptr; }));
        // One sheet for one click, with the mock's id and name taken from the paper and the
        // arguments of the route.
        QCOMPARE(built.size(), 1);
        QCOMPARE(built[0].value(QStringLiteral("mock_id")).toString(), QStringLiteral("mock-practice-2"));
        QCOMPARE(built[0].value(QStringLiteral("mock_name")).toString(), QStringLiteral("Grand Mock 2"));
        kit_host::close(standIn());
        // The first sheet has to be gone before the keyboard opens the second, or the next wait
        // would be satisfied by the old one.
        QVERIFY(w.world.waitFor([&] { return standIn() == nullptr; }));
        // The keyboard reaches it too.
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        QVERIFY(w.world.waitFor([&] { return standIn() != nullptr; }));
        // The count shows that a second sheet was really built by the key.
        QCOMPARE(built.size(), 2);
        kit_host::close(standIn());
    }

    // The practice mock's page without questions: the position reads 1. with Previous off; Next
    // moves to the last position (0.) and a second Next opens the summary; "Save & Exit" opens
    // it too; "Ask Rerazu.RA" asks once and turns while it waits; the back arrow opens the mock
    // catalogue; Escape from the first position leaves the page.
    void mockFallbackControls_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void mockFallbackControls() {
        QFETCH(bool, dark);
        const QString tone = dark ? QStringLiteral("dark") : QStringLiteral("light");
        SolutionReviewWorld w(dark);
        QVERIFY(w.world.ready());
        // Provided before the page opens. The page's requests need a store even though the test
        // does not read it here.
        auto* tests = new TestCategoryStore({}, w.owner.get());
        w.world.scope()->provideInstance<TestCategoryStore>(QStringLiteral("TestCategoryStore"), tests);
        TestExamPaperListModel paper;
        paper.sId = QStringLiteral("mock-practice-4");
        paper.test = QList<test_data::TestData>{};
        // The depth before the page opens; the last line of the test compares with it to show that
        // the page was really left.
        const int depth = w.world.navigator().depth();
        w.world.open(QStringLiteral("mockPracticeSolutionTestExams"),
                     QVariantMap{{QStringLiteral("testData"), QVariant::fromValue(paper)}, {QStringLiteral("userexamId"), QStringLiteral("ue-practice-4")}});
        MockPracticeFallback* page = nullptr;
        QVERIFY(w.world.waitFor([&] { return (page = shown<MockPracticeFallback>(w.world.window())) != nullptr; }));
        // Each of these looks its widget up again by name at the time of use, so a redrawn page
        // does not leave the test with an old pointer.
        auto text = [&](const char* name) { return page->findChild<KitText*>(QString::fromLatin1(name))->text(); };
        auto control = [&](const char* name) { return page->findChild<QAbstractButton*>(QString::fromLatin1(name)); };
        auto summaryShown = [&] { return shown<SmartSummaryDialog>(w.world.window()) != nullptr; };
        QCOMPARE(text("PracticeFallbackHeader"), QStringLiteral("1."));
        QCOMPARE(text("PracticeSolutionEmptyMessage"), QStringLiteral("No filtered data available"));
        // The grid button hands the attempt to the palette's owner, over this page.
        QList<QPair<QWidget*, QVariantMap>> palettes;
        // Provided after the page is already up, so the page must look for it when the button is
        // pressed and not when it is built.
        w.world.scope()->provideInstance<AttemptPaletteSource>(
            QStringLiteral("AttemptPaletteSource"),
            new AttemptPaletteSource([&](QWidget* host, const QVariantMap& args) { palettes.append({host, args}); }, w.owner.get()));
        QTest::mouseClick(control("PracticeFallbackPalette"), Qt::LeftButton);
        QCOMPARE(palettes.size(), 1);
        // The host passed on is this page itself, so the palette opens above it. The paper travels
        // as a typed value, which is what the conversion check below asks.
        QCOMPARE(palettes.first().first, static_cast<QWidget*>(page));
        QCOMPARE(palettes.first().second.value(QStringLiteral("userexamId")).toString(), QStringLiteral("ue-practice-4"));
        QVERIFY(palettes.first().second.value(QStringLiteral("testData")).canConvert<TestExamPaperListModel>());
        QCOMPARE(control("PracticeFallbackPalette")->accessibleName(), QStringLiteral("Question palette"));
        QVERIFY(!control("PracticeFallbackPrevious")->isEnabled());
        QVERIFY(control("PracticeFallbackNext")->isEnabled());
        w.world.shot(QStringLiteral("mock_fallback_") + tone);

        QTest::mouseClick(control("PracticeFallbackNext"), Qt::LeftButton);
        // The first press changes the position to the last one and reads "0."; there is no
        // question to count.
        QCOMPARE(text("PracticeFallbackHeader"), QStringLiteral("0."));
        QVERIFY(page->navigation().lastQuestion());
        // A summary opened by the first press would have time to appear here, so its absence means
        // that two presses are needed.
        QTest::qWait(100);
        QVERIFY(!summaryShown());
        QTest::mouseClick(control("PracticeFallbackNext"), Qt::LeftButton);
        // The summary gets more time than a plain sheet because its figures have to be fetched.
        QVERIFY(w.world.waitFor(summaryShown, 5000));
        w.world.shot(QStringLiteral("mock_fallback_summary_") + tone);
        QTest::keyClick(shown<SmartSummaryDialog>(w.world.window()), Qt::Key_Escape);
        QVERIFY(w.world.waitFor([&] { return !summaryShown(); }, 3000));
        // The second way to the same summary; the first one was closed above, so what appears now
        // belongs to this click.
        QTest::mouseClick(control("PracticeSaveExit"), Qt::LeftButton);
        QVERIFY(w.world.waitFor(summaryShown, 5000));
        QTest::keyClick(shown<SmartSummaryDialog>(w.world.window()), Qt::Key_Escape);
        QVERIFY(w.world.waitFor([&] { return !summaryShown(); }, 3000));

        auto* ask = page->findChild<sheet_parts::CtaButton*>(QStringLiteral("PracticeFallbackAsk"));
        QCOMPARE(ask->label(), QStringLiteral("Ask Rerazu.RA"));
        // No question stands on this page, so each part of the logged prompt is empty.
        QTest::ignoreMessage(QtDebugMsg, "question12 : Explain why  is the answer to the Question  and why the remaining  are not correct answer");
        // This click has to produce the debug message announced just above: Qt Test fails a test
        // function whose expected message never comes.
        QTest::mouseClick(ask, Qt::LeftButton);
        // Checked straight after the click, without running the event loop: the state is set at
        // once, the button turns, and Next is blocked until the answer is there.
        QVERIFY(page->explaining());
        QVERIFY(ask->loading());
        QVERIFY(!control("PracticeFallbackNext")->isEnabled());
        QVERIFY(w.world.waitFor([&] { return !page->explaining(); }, 8000));
        QVERIFY(control("PracticeFallbackNext")->isEnabled());
        QTest::mouseClick(ask, Qt::LeftButton);
        // The second press finds the position already asked and starts nothing, so the state does
        // not change at all.
        QVERIFY(!page->explaining());  // asked once for this position

        QTest::mouseClick(control("PracticeFallbackBack"), Qt::LeftButton);
        // The controls before this one opened dialogs on the page and no recorded route, so the
        // first entry is the one the arrow opened.
        QVERIFY(w.world.waitFor([&] { return !w.world.opened.isEmpty(); }, 3000));
        QCOMPARE(w.world.opened.last().first, QStringLiteral("alltestcategory"));
        w.world.back();
        // The same page must come back after the catalogue, since it lay underneath and was not
        // replaced.
        QVERIFY(w.world.waitFor([&] { return shown<MockPracticeFallback>(w.world.window()) == page; }, 3000));
        // The page handles Escape itself, so it is given the focus before the key is sent.
        page->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(page, Qt::Key_Escape);
        QVERIFY(w.world.waitFor([&] { return w.world.navigator().depth() == depth; }, 3000));
    }

    // The attempt and review ids of a practice review are optional: without them the review
    // opens on what it was given (its empty page when no paper came either); an id of another
    // type is the caller's error and opens nothing.
    void practiceReviewWithoutItsIds_data() {
        // "expected" names the outcome in words: "empty" for the page without questions, "review"
        // for the shared screen and "nothing" for a refused opening.
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariant>("arguments");
        QTest::addColumn<QString>("expected");
        // The route names are taken from the screen's own constants, so the rows follow if a name
        // changes.
        const QString mock = QString::fromLatin1(PracticeSolutionScreen::kMockRoute);
        const QString custom = QString::fromLatin1(PracticeSolutionScreen::kCustomRoute);
        test_data::TestData q;
        q.sId = QStringLiteral("q-card-004");
        q.questionText = QStringLiteral("Which nerve?");
        q.correctOption = QStringLiteral("B");
        q.selectedOption = QStringLiteral("A");
        q.isCorrect = false;
        TestExamPaperListModel paper;
        paper.sId = QStringLiteral("mock-practice-3");
        paper.examName = QStringLiteral("Grand Mock 3");
        paper.test = QList<test_data::TestData>{q};
        QTest::newRow("mock, empty map") << mock << QVariant(QVariantMap{}) << QStringLiteral("empty");
        QTest::newRow("custom, empty map") << custom << QVariant(QVariantMap{}) << QStringLiteral("empty");
        QTest::newRow("mock, paper only") << mock << QVariant(QVariantMap{{QStringLiteral("testData"), QVariant::fromValue(paper)}})
                                          << QStringLiteral("review");
        // An argument that is present but null counts as missing and is not an error; a number in
        // the same place, as in the next row, is one.
        QTest::newRow("mock, null attempt id") << mock << QVariant(QVariantMap{{QStringLiteral("userexamId"), QVariant()}})
                                               << QStringLiteral("empty");
        QTest::newRow("mock, numeric attempt id") << mock << QVariant(QVariantMap{{QStringLiteral("userexamId"), 42}})
                                                  << QStringLiteral("nothing");
        QTest::newRow("custom, numeric id") << custom << QVariant(QVariantMap{{QStringLiteral("id"), 7}}) << QStringLiteral("nothing");
    }
    void practiceReviewWithoutItsIds() {
        QFETCH(QString, route);
        QFETCH(QVariant, arguments);
        QFETCH(QString, expected);
        SolutionReviewWorld w;
        QVERIFY(w.world.ready());
        // Measured before the opening: a refused one must leave the depth unchanged, and an
        // accepted one adds exactly one.
        const int depth = w.world.navigator().depth();
        bool refused = false;
        // A refusal shows as an exception thrown out of the opening call. It is caught here so
        // that the state of the navigator can still be examined.
        try {
            w.world.open(route, arguments);
        } catch (const std::exception&) {
            refused = true;
        }
        QCOMPARE(refused, expected == QLatin1String("nothing"));
        auto emptyPage = [&] {
            auto* page = w.world.window()->findChild<QWidget*>(QStringLiteral("PracticeSolutionEmpty"));
            return page && page->isVisible();
        };
        if (expected == QLatin1String("nothing")) {
            // Gives a page that was opened in spite of the refusal time to show before its absence
            // is checked.
            QTest::qWait(100);
            QCOMPARE(w.world.navigator().depth(), depth);
            QVERIFY(!emptyPage());
            return;
        }
        QCOMPARE(w.world.navigator().depth(), depth + 1);
        if (expected == QLatin1String("empty")) {
            QVERIFY(w.world.waitFor(emptyPage));
            // The empty page must not have a review beside it; the two outcomes exclude each
            // other.
            QVERIFY(!w.screen());
            return;
        }
        SharedSolutionScreen* screen = w.waitScreen();
        QVERIFY(screen);
        QCOMPARE(screen->bundle().questions.size(), 1);
        // The paper alone was enough for a review of its one question. The attempt's id stays
        // empty, and no substitute is made up for it.
        QVERIFY(screen->bundle().userExamId.isEmpty());
    }
};

// The include after this line brings in the generated meta-object code, which a Q_OBJECT class
// defined in a source file needs in order to link.
REGISTER_TEST(SolutionReviewSandboxTest);
#include "solution_review_sandbox_test.moc"
