#include <QApplication>
#include <QRegularExpression>
#include <QLineEdit>
#include <QTimeZone>
#include <QUrlQuery>

#include "app/helpers/service_roots.h"
#include <QSignalSpy>
#include <QTest>
#include "app/widgets/kit_spinner.h"

#include "app/helpers/http/resilient_http_shim.h"
#include "app/services/storage/preferences.h"
#include <QScrollArea>
#include <QScrollBar>
#include "app/api_service/api_service.h"
#include "app/models/exam_paper_data_model.h"
#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/clock.h"
#include "app/modules/unified_bookmarks/store/unified_bookmarks_hub_store.h"
#include "app/modules/unified_bookmarks/view/filter_controls.h"
#include "app/modules/unified_bookmarks/store/unified_bookmarks_rules.h"
#include "app/modules/unified_bookmarks/store/bookmark_share_summary.h"
#include "app/modules/unified_bookmarks/store/bookmark_open_target.h"
#include "app/modules/unified_bookmarks/store/mcq_preview.h"
#include "app/modules/unified_bookmarks/view/revision_sheet_viewer.h"
#include <QClipboard>
#include <QGuiApplication>
#include "app/modules/unified_bookmarks/view/bookmark_card.h"
#include "app/modules/unified_bookmarks/view/bulk_tag_sheet.h"
#include "app/modules/unified_bookmarks/view/share_export_sheet.h"
#include "app/modules/unified_bookmarks/view/bookmark_tree_renderer.h"
#include "app/modules/unified_bookmarks/view/group_by_sheet.h"
#include "app/modules/unified_bookmarks/view/unified_bookmarks_screen.h"
#include "app/modules/unified_bookmarks/view/bookmarks_hub_tour.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/shell/navigator.h"
#include "app/widgets/tour_host.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/tappable.h"
#include "app/widgets/report_action_bar.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/app/support/new_student.h"
#include "app/modules/unified_bookmarks/view/practice_filter_parts.h"
#include "app/services/platform/platform_http.h"
#include "app/modules/unified_bookmarks/view/bookmark_practice_filter_screen.h"
#include "app/modules/unified_bookmarks/store/bookmark_practice_filter_store.h"
#include "app/modules/unified_bookmarks/store/exam_digest_days.h"
#include "app/modules/unified_bookmarks/view/exam_week_digest_screen.h"
#include "app/services/platform/remote_config_service.h"
#include "tests/support/await_task.h"
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include "app/api_service/api_service.h"
#include "app/models/exam_paper_data_model.h"
#include "app/models/update_book_mark_model.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_app_dirs.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

namespace unified_bookmarks_module {
void registerModule(ModuleRegistry& registry);
}

using testing_support::awaitTask;
using testing_support::SandboxScreenWorld;
using Answer = testing_support::FakeTransport::Answer;
namespace rules = unified_bookmarks_rules;

namespace {
UnifiedBookmark hubTestBookmark(const QString& id, const QString& topic, const QString& at = {}, QStringList tags = {}) {
    UnifiedBookmark b;
    b.id = id;
    b.topicName = topic;
    b.title = QStringLiteral("Title ") + id;
    b.bookmarkedAt = at;
    b.tags = std::move(tags);
    return b;
}

// The hub opened against the sandbox with its own service in scope and the tour marked as
// taken: the tour question comes up after a short delay and, once up, takes the page's clicks;
// on a busy machine it would be up before a test's clicks. The tour has its own test; with
// `offerTour` the tour is new to the student and its question comes up.
UnifiedBookmarksScreen* openHubAgainstSandbox(SandboxScreenWorld& world, const QVariant& arguments = {}, bool offerTour = false) {
    auto* service = new UnifiedBookmarksService(PlatformHttp(), nullptr, nullptr, world.scope());
    world.scope()->provideInstance<UnifiedBookmarksService>(QStringLiteral("UnifiedBookmarksService"), service);
    if (offerTour) WalkthroughService::instance().clearOne(QString::fromLatin1(BookmarksHubTour::kTourId));
    else WalkthroughService::instance().markTaken(QString::fromLatin1(BookmarksHubTour::kTourId));
    StartupSteps steps;
    ModuleRegistry registry(steps);
    unified_bookmarks_module::registerModule(registry);
    world.useRoutes(registry.routes());
    world.open(QStringLiteral("bookmarksunified"), arguments);
    return world.window()->findChild<UnifiedBookmarksScreen*>();
}

QByteArray hubTestPage(int total, const QStringList& ids, bool hasMore = false) {
    Json list = Json::array();
    for (const QString& id : ids) list.push_back({{"id", id.toStdString()}, {"title", ("T " + id).toStdString()}, {"topic_name", "Cardiology"}});
    return QByteArray::fromStdString(Json{{"success", true},
                                          {"data", {{"stats", {{"total", total}}}, {"bookmarks", list}, {"has_more", hasMore}}}}
                                         .dump());
}

QString hubTestPath(const QString& api) { return QUrl(ServiceRoots::apiRoot()).path() + api; }

// A newly registered student's four bookmarked MCQs: three saved from mocks' reports, one from
// a test of the MCQ bank. False when the sandbox refused the student or a bookmark.
bool bookmarkFromMocksAndBank(const QString& phone) {
    if (!testing_support::signInAsNewStudent(QStringLiteral("Dr. Mixed Bookmarks"), phone)) return false;
    const QList<QPair<const char*, const char*>> saved{
        {"mock-grand-1", "q-card-014"}, {"mock-grand-1", "q-card-016"}, {"mock-live-2", "q-neph-010"}, {"exam-card-t1", "q-card-002"}};
    for (const auto& [exam, question] : saved) {
        const Json body{{"exam_id", exam}, {"question_id", question}, {"bookmarks", true}};
        const std::optional<HttpReply> reply = testing_support::awaitTask(
            PlatformHttp().send(PlatformRequest::post(QStringLiteral("/Bookmark/create"), QByteArray::fromStdString(body.dump()))));
        if (!reply || reply->statusCode >= 300) return false;
    }
    return true;
}

// A newly registered student who answered the first `wrong` questions of a cardiology test
// wrongly ("D"; the key is mostly "B"): each one a suggested bookmark. False when refused.
bool answerWronglyAsNewStudent(const QString& phone, int wrong) {
    if (!testing_support::signInAsNewStudent(QStringLiteral("Dr. Keys Only"), phone)) return false;
    const auto call = [](const QString& method, const QString& path, const Json& body) -> Json {
        const QByteArray sent = body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump());
        const std::optional<HttpReply> reply = testing_support::awaitTask(
            PlatformHttp().send(method == QLatin1String("GET") ? PlatformRequest::get(path) : PlatformRequest::post(path, sent)));
        return reply && reply->statusCode < 300 ? json_kit::parse(reply->body) : Json();
    };
    const Json started = call(QStringLiteral("POST"), QStringLiteral("/v2/UserExam/create"),
                              Json{{"exam_id", "exam-card-t1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                   {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T11:00:00Z"}, {"isPractice", false}});
    const std::string attempt = started.is_object() ? started.value("_id", std::string()) : std::string();
    if (attempt.empty()) return false;
    for (int i = 1; i <= wrong; ++i)
        call(QStringLiteral("POST"), QStringLiteral("/UserAnswer/v2/createV2"),
             Json{{"userExam_id", attempt}, {"question_id", QStringLiteral("q-card-%1").arg(i, 3, 10, QLatin1Char('0')).toStdString()},
                  {"selected_option", "D"}, {"attempted", true}, {"time", "00:00:30"}});
    call(QStringLiteral("GET"), QStringLiteral("/v2/getReportBySubmitV2/") + QString::fromStdString(attempt), Json());
    return true;
}

// The practice filter screen the hub's "Practice all bookmarked MCQs" card opened, once its
// facets and matching questions are in.
BookmarkPracticeFilterScreen* practiceFilterFromHub(SandboxScreenWorld& world, UnifiedBookmarksScreen* hub) {
    if (!hub || !SandboxScreenWorld::waitFor([&] { return !hub->store()->loading(); })) return nullptr;
    QWidget* card = nullptr;
    if (!SandboxScreenWorld::waitFor([&] {
            for (QWidget* w : hub->findChildren<QWidget*>())
                if (w->isVisible() && w->accessibleName() == QLatin1String("Practice all bookmarked MCQs")) card = w;
            return card != nullptr;
        }))
        return nullptr;
    QTest::mouseClick(card, Qt::LeftButton);
    BookmarkPracticeFilterScreen* filter = nullptr;
    SandboxScreenWorld::waitFor([&] {
        filter = world.window()->findChild<BookmarkPracticeFilterScreen*>();
        return filter && filter->store() && filter->store()->loaded() && !filter->store()->loadingIds();
    });
    return filter && filter->store() && !filter->store()->loadingIds() ? filter : nullptr;
}

// The source switches of the filter screen set by clicks on its rows; false when a row is missing.
bool chooseSources(BookmarkPracticeFilterScreen* filter, bool bank, bool mock) {
    for (const auto& [row, on] : {std::pair{"sourceMcqBank", bank}, std::pair{"sourceMock", mock}}) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* check = filter->findChild<practice_filter_parts::CheckRow*>(QString::fromLatin1(row));
        if (!check) return false;
        if (check->checked() != on) QTest::mouseClick(check, Qt::LeftButton);
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return filter->store()->includeMcqBank() == bank && filter->store()->includeMock() == mock;
}
}  // namespace

// The hub's local rules, its store over the fake transport, and its screen against the sandbox.
class UnifiedBookmarksHubTest : public QObject {
    Q_OBJECT
private slots:
    // A suggestion taken or put away by the keys leaves the list, and the keys go on to the same
    // control of the suggestion that takes its place, with its ring, not nowhere, and in view at
    // 800 x 600 however the page above it changed.
    void keysGoOnToTheNextSuggestion_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("phone");
        QTest::newRow("Bookmark") << "acceptSuggestion" << "9811177431";
        QTest::newRow("Dismiss") << "dismissSuggestion" << "9811177432";
    }
    void keysGoOnToTheNextSuggestion() {
        QFETCH(QString, control);
        QFETCH(QString, phone);
        SandboxScreenWorld world(QStringLiteral("unified_bookmarks"), false, {800, 600});
        if (!world.ready()) QSKIP("sandbox not available");
        QVERIFY(answerWronglyAsNewStudent(phone, 4));
        auto* hub = openHubAgainstSandbox(world);
        QVERIFY(hub);
        UnifiedBookmarksHubStore* store = hub->store();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !store->loading() && store->suggestions().size() >= 3; }));
        const auto shown = [&](const QString& name) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QList<QWidget*> out;
            for (QWidget* w : hub->findChildren<QWidget*>(name))
                if (w->isVisible()) out << w;
            return out;
        };
        QVERIFY(SandboxScreenWorld::waitFor([&] { return shown(QStringLiteral("suggestionsHeader")).size() == 1; }));
        QWidget* header = shown(QStringLiteral("suggestionsHeader")).first();
        header->setFocus(Qt::TabFocusReason);
        QTest::keyClick(header, Qt::Key_Space);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return shown(control).size() >= 3; }));
        const auto rowOf = [](QWidget* w) {
            while (w && w->objectName() != QLatin1String("suggestionRow")) w = w->parentWidget();
            return w ? w->property("questionId").toString() : QString();
        };
        QWidget* used = shown(control).first();
        const QString next = rowOf(shown(control).at(1));
        const int before = int(store->suggestions().size());
        used->setFocus(Qt::TabFocusReason);
        QTest::keyClick(used, Qt::Key_Return);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return int(store->suggestions().size()) == before - 1; }));
        // The list settles (a bookmark taken reloads it).
        QSignalSpy redraws(store, &UnifiedBookmarksHubStore::changed);
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            const qsizetype seen = redraws.size();
            QTest::qWait(400);
            return seen == redraws.size() && !store->loading();
        }, 10000));
        QWidget* keys = QApplication::focusWidget();
        QVERIFY2(keys && keys->objectName() == control && keys->isVisible(),
                 qPrintable(keys ? keys->objectName() + QLatin1Char('/') + keys->accessibleName() : QStringLiteral("(none)")));
        QCOMPARE(rowOf(keys), next);
        QVERIFY2(Tappable::focusRingShown(keys), "the next suggestion holds the keys without its ring");
        // The page grew above it as it settled (the insights banner came with the first bookmark):
        // the control that holds the keys is still wholly in view.
        QScrollArea* area = nullptr;
        for (QWidget* up = keys->parentWidget(); up && !area; up = up->parentWidget()) area = qobject_cast<QScrollArea*>(up);
        QVERIFY(area);
        const QRect view(area->viewport()->mapToGlobal(QPoint()), area->viewport()->size());
        const QRect held(keys->mapToGlobal(QPoint()), keys->size());
        QVERIFY2(view.contains(held), qPrintable(QStringLiteral("the keys' %1 at %2..%3, the view %4..%5")
                                                     .arg(keys->accessibleName()).arg(held.top()).arg(held.bottom()).arg(view.top()).arg(view.bottom())));
    }

    // Questions saved from a mock's report and from the MCQ bank are one set of bookmarked MCQs:
    // the hub's practice card, the filter's source counts, its match count and start button, and
    // the session that button starts count the same questions under the same switches.
    void practiceCountsOneSet_data() {
        QTest::addColumn<bool>("bank");
        QTest::addColumn<bool>("mock");
        QTest::addColumn<int>("matching");
        QTest::addColumn<QString>("phone");  // each row's own new student
        QTest::newRow("both sources") << true << true << 4 << "9811177411";
        QTest::newRow("MCQ bank only") << true << false << 1 << "9811177412";
        QTest::newRow("mock only") << false << true << 3 << "9811177413";
    }
    void practiceCountsOneSet() {
        QFETCH(bool, bank);
        QFETCH(bool, mock);
        QFETCH(int, matching);
        QFETCH(QString, phone);
        SandboxScreenWorld world(QStringLiteral("unified_bookmarks"), false, {1000, 900});
        if (!world.ready()) QSKIP("sandbox not available");
        QVERIFY(bookmarkFromMocksAndBank(phone));
        auto* hub = openHubAgainstSandbox(world);
        QVERIFY(hub);
        QVERIFY2(SandboxScreenWorld::waitFor([&] {
            for (KitText* t : hub->findChildren<KitText*>(QStringLiteral("cardSubtitle")))
                if (t->isVisible() && t->text() == QStringLiteral("4 questions · ~4 min")) return true;
            return false;
        }), qPrintable([&] {
            QStringList shown;
            for (KitText* t : hub->findChildren<KitText*>(QStringLiteral("cardSubtitle"))) shown << t->text() + (t->isVisible() ? "" : " (hidden)");
            return shown.join(QLatin1String(" | "));
        }()));
        BookmarkPracticeFilterScreen* filter = practiceFilterFromHub(world, hub);
        QVERIFY(filter);
        BookmarkPracticeFilterStore* store = filter->store();
        QCOMPARE(store->sourceCount(QStringLiteral("mcq_bank")), 1);
        QCOMPARE(store->sourceCount(QStringLiteral("mock_exam")), 3);
        QCOMPARE(store->finalBookmarks().size(), 4);
        QVERIFY(chooseSources(filter, bank, mock));
        QCOMPARE(store->finalBookmarks().size(), matching);
        QCOMPARE(filter->findChild<KitText*>(QStringLiteral("resolvedCount"))->text(),
                 QStringLiteral("%1 questions match your filters").arg(matching));
        QCOMPARE(store->ctaLabel(), QStringLiteral("Start practice (%1 Qs) →").arg(matching));
        world.opened.clear();
        store->start();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !world.opened.isEmpty(); }));
        QCOMPARE(world.opened.last().first, QStringLiteral("practicetestExams"));
        const QString session = world.opened.last().second.value("userexamId").toString();
        const QList<ExamPaperDataModel> paper =
            testing_support::awaitTask(ApiService().examPracticeQuestionPaperData(session, QStringLiteral("All Questions"), true));
        QCOMPARE(paper.size(), matching);
    }

    // A practice started over the very bookmarks of one the student left is that practice again
    // (its paused session is resumed, not joined by a second); another set of questions, or a
    // timed test of the same ones, is a new attempt.
    void practiceOverTheSameSetResumes_data() {
        QTest::addColumn<bool>("mockOnly");  // the second start over the mock's questions only
        QTest::addColumn<bool>("test");      // the second start a timed test
        QTest::addColumn<bool>("same");
        QTest::addColumn<QString>("phone");
        QTest::newRow("same set") << false << false << true << "9811177421";
        QTest::newRow("another set") << true << false << false << "9811177422";
        QTest::newRow("a test of the set") << false << true << false << "9811177423";
    }
    void practiceOverTheSameSetResumes() {
        QFETCH(bool, mockOnly);
        QFETCH(bool, test);
        QFETCH(bool, same);
        QFETCH(QString, phone);
        SandboxScreenWorld world(QStringLiteral("unified_bookmarks"), false, {1000, 900});
        if (!world.ready()) QSKIP("sandbox not available");
        QVERIFY(bookmarkFromMocksAndBank(phone));
        BookmarkPracticeFilterScreen* filter = practiceFilterFromHub(world, openHubAgainstSandbox(world));
        QVERIFY(filter);
        const auto startedSession = [&]() -> QString {
            world.opened.clear();
            filter->store()->start();
            if (!SandboxScreenWorld::waitFor([&] { return !world.opened.isEmpty() && !filter->store()->busy(); })) return {};
            return world.opened.last().second.value("userexamId").toString();
        };
        const QString first = startedSession();
        QVERIFY(!first.isEmpty());
        // The student answers one question and leaves the practice.
        const QList<ExamPaperDataModel> paper =
            testing_support::awaitTask(ApiService().examPracticeQuestionPaperData(first, QStringLiteral("All Questions"), true));
        QCOMPARE(paper.size(), 4);
        const Json answer{{"customUserExam_id", first.toStdString()}, {"question_id", paper[0].sId.value_or(QString()).toStdString()},
                          {"selected_option", "A"}, {"attempted", true}, {"time", "00:00:20"}};
        const std::optional<HttpReply> answered = testing_support::awaitTask(
            PlatformHttp().send(PlatformRequest::post(QStringLiteral("/CustomUserAnswer/create"), QByteArray::fromStdString(answer.dump()))));
        QVERIFY(answered && answered->statusCode < 300);
        QVERIFY(chooseSources(filter, !mockOnly, true));
        if (test) filter->store()->setMode(BookmarkPracticeFilterStore::Mode::test);
        const QString second = startedSession();
        QVERIFY(!second.isEmpty());
        QCOMPARE(second == first, same);
    }

    void stale_data() {
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("review");  // "", "answered" or "looked"
        QTest::addColumn<bool>("stale");
        const QDateTime now = QDateTime(QDate(2026, 3, 20), QTime(12, 0), Qt::UTC);
        const QString old = now.addDays(-14).toString(Qt::ISODateWithMs);
        QTest::newRow("exactly 14 days") << old << "" << true;
        QTest::newRow("13 days 23 hours") << now.addDays(-14).addSecs(3600).toString(Qt::ISODate) << "" << false;
        QTest::newRow("empty") << "" << "" << false;
        QTest::newRow("unreadable") << "last week" << "" << false;
        // Reviewed since it was saved: not stale, as the clean-up does not call it never reviewed.
        QTest::newRow("old, answered since") << old << "answered" << false;
        QTest::newRow("old, opened with its answer") << old << "looked" << false;
    }
    void stale() {
        QFETCH(QString, at);
        QFETCH(QString, review);
        const QDateTime now = QDateTime(QDate(2026, 3, 20), QTime(12, 0), Qt::UTC);
        UnifiedBookmark b = hubTestBookmark("a", "", at);
        if (review == QLatin1String("answered")) b.isCorrect = false;
        if (review == QLatin1String("looked")) b.lastReviewedAt = now.addDays(-1).toString(Qt::ISODate);
        QTEST(rules::isStale(b, now), "stale");
    }

    // While only the stale bookmarks show, the type chips count those: a chip per tab counts the
    // stale bookmarks of its kind among the loaded ones, not the server's totals.
    void typeChipsCountTheStaleOnes() {
        const QDateTime now = QDateTime(QDate(2026, 3, 20), QTime(12, 0), Qt::UTC);
        const QString old = now.addDays(-20).toString(Qt::ISODate);
        const QString fresh = now.addDays(-2).toString(Qt::ISODate);
        const auto make = [&](const QString& id, const QString& type, const QString& source, const QString& at) {
            UnifiedBookmark b = hubTestBookmark(id, "Cardio", at);
            b.type = type;
            b.source = source;
            return b;
        };
        const QList<UnifiedBookmark> loaded{make("a", "mcq", "mcq_bank", old),     make("b", "mcq", "mock_exam", old),
                                            make("c", "mcq", "mcq_bank", fresh),   make("d", "notes", "notes", old),
                                            make("e", "video", "video", fresh),    make("f", "discussion", "discussion", fresh)};
        UnifiedBookmarksStats server;
        server.total = 40;
        server.byType = {{"mcq", 30}, {"notes", 5}, {"video", 4}, {"discussion", 1}};
        server.bySource = {{"mcq_bank", 25}, {"mock_exam", 5}};
        server.topics = {"Cardio"};
        const UnifiedBookmarksStats stale = rules::staleStats(loaded, server, now);
        QCOMPARE(stale.total, 3);
        const QList<QPair<QString, qint64>> chips{{"all", 3}, {"mcq", 1}, {"mock", 1}, {"notes", 1}, {"video", 0}, {"discussion", 0}};
        for (const auto& [tab, count] : chips) QCOMPARE(filter_controls::typeCount(stale, tab), count);
        QCOMPARE(stale.topics, server.topics);
        // The chips stay the server's kinds: the discussion chip is there with no count.
        std::unique_ptr<QWidget> row(filter_controls::typeChips(QStringLiteral("all"), stale, {}, nullptr, &server));
        auto* discussion = row->findChild<QAbstractButton*>(QStringLiteral("typeChips_discussion"));
        QVERIFY(discussion);
        QCOMPARE(discussion->accessibleName(), QStringLiteral("Discussion"));
        QCOMPARE(row->findChild<QAbstractButton*>(QStringLiteral("typeChips_all"))->accessibleName(), QStringLiteral("All (3)"));
    }

    // Local filters apply in order on the loaded pages; the flat rows group larger topics first.
    void visibleAndRows() {
        const QList<UnifiedBookmark> loaded{hubTestBookmark("a", "Renal"), hubTestBookmark("b", "", {}, {"exam"}),
                                            hubTestBookmark("c", "Cardio"), hubTestBookmark("d", "Cardio", {}, {"Exam"}),
                                            hubTestBookmark("e", "Cardio"), hubTestBookmark("f", "")};
        rules::LocalFilters none;
        const QList<rules::GroupedRow> rows = rules::flatRows(rules::visibleBookmarks(loaded, none, Clock::now()));
        QStringList headers;
        for (const auto& r : rows)
            if (r.isHeader) headers << QStringLiteral("%1:%2").arg(r.label).arg(r.count);
        QCOMPARE(headers, (QStringList{"Cardio:3", "Untitled:2", "Renal:1"}));
        rules::LocalFilters tag;
        tag.tagFilter = QStringLiteral("exam");  // exact, so "Exam" is not kept
        QCOMPARE(rules::visibleBookmarks(loaded, tag, Clock::now()).size(), 1);
        rules::LocalFilters query;
        query.query = QStringLiteral("EXAM");  // search looks into tags in any case
        QCOMPARE(rules::visibleBookmarks(loaded, query, Clock::now()).size(), 2);
        rules::LocalFilters pre;
        pre.preselectedIds = {"c", "zzz"};
        QCOMPARE(rules::visibleBookmarks(loaded, pre, Clock::now()).size(), 1);
    }

    // Every loaded bookmark, grouped by topic in first-seen order, "Other" for none.
    void shareSummary() {
        UnifiedBookmarksPage page;
        page.stats.total = 5;
        UnifiedBookmark a = hubTestBookmark("a", "Shock"), b = hubTestBookmark("b", "Shock"), c = hubTestBookmark("c", "");
        a.title = "A";
        b.title = "B";
        c.title = "C";
        page.bookmarks = {a, b, c};
        QCOMPARE(bookmarkShareSummary(page), QStringLiteral("📚 Morventa ZQD — My bookmarks (5 total)\n\n### Shock (2)\n• A\n• B\n\n### Other (1)\n• C\n"));
        QCOMPARE(bookmarkShareSummary({}), QStringLiteral("📚 Morventa ZQD — My bookmarks (0 total)\n"));
    }

    // Each kind opens its screen, or nothing when what it points to is missing.
    void openTarget_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariantMap>("some");
        using K = BookmarkOpenTarget::Kind;
        QTest::newRow("video at 12.5 s") << R"({"type":"video","content_id":"v1","timestamp":12.5})" << int(K::route) << "videoplaydetail"
                                         << QVariantMap{{"pauseTime", "13"}, {"startAt", "13"}};
        QTest::newRow("video at 0") << R"({"type":"video","content_id":"v1","timestamp":0})" << int(K::route) << "videoplaydetail" << QVariantMap{};
        QTest::newRow("textbook code trimmed") << R"({"type":"textbook","textbook_code":" harr ","chapter_number":0,"book_page":214})"
                                               << int(K::route) << "textbooklibrary" << QVariantMap{{"textbookCode", "HARR"}, {"bookPage", 214}};
        QTest::newRow("notes page") << R"({"type":"notes","content_id":"n1","page_number":3})" << int(K::route) << "notesreadview"
                                    << QVariantMap{{"pageNo", 3}, {"title", "Notes"}, {"isBookMark", true}};
        QTest::newRow("notes without content") << R"({"type":"notes"})" << int(K::none) << "" << QVariantMap{};
        QTest::newRow("discussion") << R"({"type":"discussion","discussion_id":" d1 "})" << int(K::discussion) << "" << QVariantMap{};
        QTest::newRow("mcq") << R"({"type":"mcq","question_id":"q1"})" << int(K::practice) << "" << QVariantMap{};
        QTest::newRow("mcq without question") << R"({"type":"mcq","id":"b1"})" << int(K::none) << "" << QVariantMap{};
        QTest::newRow("daily quiz source") << R"({"type":"other","source":"daily_quiz","question_id":"q2"})" << int(K::practice) << "" << QVariantMap{};
    }
    void openTarget() {
        QFETCH(QString, json);
        QFETCH(QVariantMap, some);
        const BookmarkOpenTarget t = BookmarkOpenTarget::of(UnifiedBookmark::fromJson(json_kit::parse(json.toUtf8())));
        QTEST(int(t.kind), "kind");
        QTEST(t.route, "route");
        for (auto it = some.begin(); it != some.end(); ++it) QCOMPARE(t.arguments.value(it.key()), it.value());
        if (QByteArray(QTest::currentDataTag()) == "video at 0") QVERIFY(!t.arguments.contains("pauseTime"));
        if (QByteArray(QTest::currentDataTag()) == "textbook code trimmed") QVERIFY(!t.arguments.contains("chapter"));
    }

    void revisionSheetContent_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("shown");
        QTest::newRow("markdown") << R"({"markdown":"# A","bookmark_count":3,"truncated":true})" << true;
        QTest::newRow("empty markdown") << R"({"markdown":""})" << false;
        QTest::newRow("markdown not text") << R"({"markdown":3})" << false;
    }
    void revisionSheetContent() {
        QFETCH(QString, reply);
        const auto content = RevisionSheetContent::fromReply(json_kit::parse(reply.toUtf8()));
        QTEST(content.has_value(), "shown");
        if (content) {
            QCOMPARE(content->bookmarkCount, 3);
            QVERIFY(content->truncated);
        }
    }

    void hubArguments_data() {
        QTest::addColumn<QVariant>("args");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("preselected") << QVariant(QVariantMap{{"preselectedItemIds", QVariantList{"a", QVariant(), "", 3}}})
                                     << QStringList{"a", "3"};
        QTest::newRow("item ids") << QVariant(QVariantMap{{"item_ids", QVariantList{"x"}}}) << QStringList{"x"};
        QTest::newRow("not a list") << QVariant(QVariantMap{{"item_ids", "x"}}) << QStringList();
        QTest::newRow("not a map") << QVariant(QStringLiteral("x")) << QStringList();
    }
    void hubArguments() {
        QFETCH(QVariant, args);
        QTEST(rules::HubArguments::fromRoute(args).preselectedItemIds, "ids");
    }

    // What the caller hands the hub: the error-book view, the preselected ids (shown alone and
    // selected), and the notice, which counts the ids handed in, not the bookmarks found.
    void openingArguments_data() {
        QTest::addColumn<QVariant>("args");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("tagFilter");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("notice");
        QTest::newRow("errors") << QVariant(QVariantMap{{"tab", "errors"}}) << "mcq" << "error_book" << QStringList{"b2"} << 0 << "";
        QTest::newRow("mcq tab is no tab") << QVariant(QVariantMap{{"tab", "mcq"}}) << "all" << "" << QStringList{"b1", "b2", "b3"} << 0 << "";
        QTest::newRow("errors, one item, from the clean-up")
            << QVariant(QVariantMap{{"tab", "errors"}, {"item_ids", QVariantList{"q1"}}, {"source", "brain_errors_clear"}}) << "mcq"
            << "error_book" << QStringList{} << 1 << "Showing 1 flagged error from Corvane";
        QTest::newRow("two ids, one matching")
            << QVariant(QVariantMap{{"preselectedItemIds", QVariantList{"b3", "zz"}}}) << "all" << "" << QStringList{"b3"} << 2
            << "Showing 2 flagged errors from your plan";
        QTest::newRow("a question id") << QVariant(QVariantMap{{"item_ids", QVariantList{"q1"}}}) << "all" << "" << QStringList{"b1"} << 1
                                       << "Showing 1 flagged error from your plan";
    }
    void openingArguments() {
        QFETCH(QVariant, args);
        QFETCH(QString, notice);
        testing_support::TempAppDirs dirs;
        testing_support::FakeTransport net;
        net.on("GET", hubTestPath("/bookmarks/unified"), Answer::json(200, R"({"success":true,"data":{"stats":{"total":3},"bookmarks":[
            {"id":"b1","type":"mcq","question_id":"q1"},{"id":"b2","type":"mcq","tags":["error_book"]},{"id":"b3","type":"notes"}]}})"));
        UnifiedBookmarksService service;
        UnifiedBookmarksHubStore store(&service);
        const rules::HubArguments in = rules::HubArguments::fromRoute(args);
        store.open(in);
        QVERIFY(QTest::qWaitFor([&] { return !store.loading(); }, 3000));
        QTEST(store.tab(), "tab");
        QTEST(store.tagFilter(), "tagFilter");
        QStringList visible;
        for (const UnifiedBookmark& b : store.visibleBookmarks()) visible << b.id;
        QTEST(visible, "visible");
        QTEST(int(store.selected().size()), "selected");
        const QUrlQuery sent(net.requests.first().url);
        QCOMPARE(sent.queryItemValue("type"), store.tab());
        QVERIFY(!sent.hasQueryItem("tags"));
        QCOMPARE(in.preselectedItemIds.isEmpty() ? QString() : rules::flaggedNotice(in.preselectedItemIds.size(), in.source), notice);
    }

    // A first page of 200 opens the tree; 199 keeps the list.
    void autoTree_data() {
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("tree");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("199") << 199 << false;
    }
    void autoTree() {
        QFETCH(int, total);
        testing_support::TempAppDirs dirs;
        VirtualClock clock;
        Clock::setSource(&clock);
        const std::shared_ptr<void> restoreClock(nullptr, [](void*) { Clock::setSource(nullptr); });
        clock.setAutoAdvance(true);
        testing_support::FakeTransport net;
        net.on("GET", hubTestPath("/bookmarks/unified"), Answer::json(200, hubTestPage(total, {"a"})));
        net.on("GET", hubTestPath("/bookmarks/unified/grouped"), Answer::json(200, R"({"data":{"tree":[]}})"));
        UnifiedBookmarksService service;
        UnifiedBookmarksHubStore store(&service);
        store.open({});
        QVERIFY(QTest::qWaitFor([&] { return !store.loading(); }, 3000));
        QTEST(store.treeMode(), "tree");
        if (store.treeMode()) QVERIFY(QTest::qWaitFor([&] { return net.count("GET", hubTestPath("/bookmarks/unified/grouped")) == 1; }, 3000));
        Clock::setSource(nullptr);
    }

    // After the first page the insights and the suggestions are asked for side by side: slow
    // insights hold no suggestion back, and a failed analysis leaves the suggestions be.
    void sideRepliesSideBySide_data() {
        QTest::addColumn<int>("analyseStatus");
        QTest::newRow("slow insights") << 200;
        QTest::newRow("failed insights") << 500;
    }
    void sideRepliesSideBySide() {
        QFETCH(int, analyseStatus);
        testing_support::TempAppDirs dirs;
        testing_support::FakeTransport net;
        net.on("GET", hubTestPath("/bookmarks/unified"), Answer::json(200, hubTestPage(1, {"a"})));
        net.on("GET", hubTestPath("/bookmarks/unified/analyse"),
               Answer::json(analyseStatus, R"({"success":true,"data":{"insights":["Most are cardiology."]}})").after(1500));
        net.on("GET", hubTestPath("/bookmarks/unified/suggestions"),
               Answer::json(200, R"({"success":true,"data":{"suggestions":[{"question_id":"q9","exam_id":"e1"}]}})"));
        UnifiedBookmarksService service;
        UnifiedBookmarksHubStore store(&service);
        store.open({});
        QVERIFY(QTest::qWaitFor([&] { return !store.loading(); }, 3000));
        QVERIFY(QTest::qWaitFor([&] { return store.suggestions().size() == 1; }, 1000));
        QVERIFY(!store.analysis().has_value());  // still on its way
        QVERIFY(QTest::qWaitFor([&] { return net.count("GET", hubTestPath("/bookmarks/unified/analyse")) == 1; }, 1000));
        QTest::qWait(1800);
        QCOMPARE(store.insights(), analyseStatus == 200 ? QStringList{"Most are cardiology."} : QStringList());
        QCOMPARE(store.suggestions().size(), 1);
    }

    // What the practice filter is handed from each way in: the quick actions take the hub's MCQ
    // tags and topic, a drill chip its own tag with the hub's topic, the tree its topic and none
    // of the hub's tags.
    void practiceFilterArguments_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QVariant>("tags");
        QTest::addColumn<QVariant>("topic");
        QTest::addColumn<QVariant>("mode");
        using From = UnifiedBookmarksHubStore::PracticeFrom;
        QTest::newRow("quick actions") << int(From::quickActions) << QString() << QVariant(QVariantList{"wrong", "slow"}) << QVariant("Shock")
                                       << QVariant();
        QTest::newRow("drill on guessed") << int(From::drill) << "guessed" << QVariant(QVariantList{"guessed"}) << QVariant("Shock")
                                          << QVariant("practice");
        QTest::newRow("tree topic") << int(From::tree) << "Renal" << QVariant() << QVariant("Renal") << QVariant("practice");
    }
    void practiceFilterArguments() {
        QFETCH(int, from);
        QFETCH(QString, value);
        testing_support::TempAppDirs dirs;
        testing_support::FakeTransport net;
        net.on("GET", hubTestPath("/bookmarks/unified"), Answer::json(200, R"({"success":true,"data":{"stats":{"total":2,
            "topics":["Shock","Renal"],"books":["Harrison"]},"bookmarks":[{"id":"a","type":"mcq"},{"id":"b","type":"mcq"}]}})"));
        UnifiedBookmarksService service;
        UnifiedBookmarksHubStore store(&service);
        store.open({});
        store.toggleMcqTag(QStringLiteral("wrong"));
        store.toggleMcqTag(QStringLiteral("slow"));
        store.setTopic(QStringLiteral("Shock"));
        QVERIFY(QTest::qWaitFor([&] { return !store.loading(); }, 3000));
        const QVariantMap args = store.practiceFilterArguments(UnifiedBookmarksHubStore::PracticeFrom(from), value);
        QCOMPARE(args.value("stats_topics"), QVariant(QVariantList{"Shock", "Renal"}));
        QCOMPARE(args.value("stats_books"), QVariant(QVariantList{"Harrison"}));
        QTEST(args.value("preselect_tags"), "tags");
        QTEST(args.value("preselect_topic"), "topic");
        QTEST(args.value("mode"), "mode");
        // What the filter screen reads of them.
        const auto in = BookmarkPracticeFilterStore::Inputs::fromRoute(args);
        QCOMPARE(in.preselectTopic, args.value("preselect_topic").toString());
        QCOMPARE(in.statsTopics, (QStringList{"Shock", "Renal"}));
    }

    // Removing or tagging the selection ends it and loads the list again whatever the server
    // counted; removing one bookmark reloads only when it went.
    void selectionActionsReload_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("selectionEnds");
        QTest::addColumn<int>("reloads");
        QTest::newRow("bulk remove, one went") << "remove" << 200 << 1 << true << 1;
        QTest::newRow("bulk remove failed") << "remove" << 500 << 0 << true << 1;
        QTest::newRow("tag") << "tag" << 200 << 2 << true << 1;
        QTest::newRow("tag failed") << "tag" << 500 << 0 << true << 1;
        QTest::newRow("one removed") << "one" << 200 << 1 << false << 1;
        QTest::newRow("one failed") << "one" << 500 << 0 << false << 0;
    }
    void selectionActionsReload() {
        QFETCH(QString, action);
        QFETCH(int, status);
        QFETCH(int, reloads);
        testing_support::TempAppDirs dirs;
        testing_support::FakeTransport net;
        net.on("GET", hubTestPath("/bookmarks/unified"), Answer::json(200, hubTestPage(3, {"a", "b", "c"})));
        const QByteArray removed = R"({"success":true,"data":{"removed":1}})";
        const QByteArray tagged = R"({"success":true,"data":{"updated":2}})";
        net.on("POST", hubTestPath("/bookmarks/unified/bulk-remove"), Answer::json(status, status == 200 ? removed : QByteArray("{}")));
        net.on("POST", hubTestPath("/bookmarks/unified/bulk-tag"), Answer::json(status, status == 200 ? tagged : QByteArray("{}")));
        UnifiedBookmarksService service;
        UnifiedBookmarksHubStore store(&service);
        store.load();
        QVERIFY(QTest::qWaitFor([&] { return !store.loading(); }, 3000));
        store.toggleSelect(QStringLiteral("a"));
        store.toggleSelect(QStringLiteral("b"));
        const int before = net.count("GET", hubTestPath("/bookmarks/unified"));
        int count = -1;
        if (action == QLatin1String("remove")) count = awaitTask(store.removeSelected());
        else if (action == QLatin1String("tag")) count = awaitTask(store.tagSelected({QStringLiteral("x")}));
        else count = awaitTask(store.removeOne(store.page().bookmarks.first()));
        QTEST(count, "count");
        QTEST(store.selected().isEmpty(), "selectionEnds");
        QVERIFY(QTest::qWaitFor([&] { return !store.loading(); }, 3000));
        QCOMPARE(net.count("GET", hubTestPath("/bookmarks/unified")) - before, reloads);
    }

    // A practice of the selection takes the question ids of the selected loaded MCQs only.
    void selectionPracticeIds() {
        testing_support::TempAppDirs dirs;
        testing_support::FakeTransport net;
        const QByteArray page = R"({"success":true,"data":{"stats":{"total":4},"has_more":false,"bookmarks":[
            {"id":"m1","type":"mcq","question_id":"q1"},{"id":"m2","type":"mock"},{"id":"n1","type":"notes","question_id":"q9"},
            {"id":"m3","type":"mock_exam","question_id":"q3"}]}})";
        net.on("GET", hubTestPath("/bookmarks/unified"), Answer::json(200, page));
        UnifiedBookmarksService service;
        UnifiedBookmarksHubStore store(&service);
        store.load();
        QVERIFY(QTest::qWaitFor([&] { return !store.loading(); }, 3000));
        for (const char* id : {"m1", "m2", "n1", "m3", "gone"}) store.toggleSelect(QString::fromLatin1(id));
        QStringList ids = store.selectedPracticeQuestionIds();
        ids.sort();
        QCOMPARE(ids, (QStringList{"q1", "q3"}));
        store.clearSelection();
        store.toggleSelect(QStringLiteral("n1"));
        store.toggleSelect(QStringLiteral("m2"));
        QVERIFY(store.selectedPracticeQuestionIds().isEmpty());
        QVERIFY(!awaitTask(store.practiceSelected()).has_value());
        QCOMPARE(store.selected().size(), 2);  // nothing started: the selection stays
    }

    // A type chip drops the chosen MCQ outcome tags on the notes and video tabs, which carry no
    // MCQs, and keeps them on every other tab; the list is asked for again with what stays.
    void typeTabKeepsOrDropsTheOutcomeTags_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("tags");  // as sent
        QTest::newRow("notes") << "notes" << "";
        QTest::newRow("video") << "video" << "";
        QTest::newRow("mcq") << "mcq" << "wrong,slow";
        QTest::newRow("mock") << "mock" << "wrong,slow";
        QTest::newRow("textbook") << "textbook" << "wrong,slow";
    }
    void typeTabKeepsOrDropsTheOutcomeTags() {
        QFETCH(QString, tab);
        QFETCH(QString, tags);
        testing_support::TempAppDirs dirs;
        testing_support::FakeTransport net;
        net.on("GET", hubTestPath("/bookmarks/unified"), Answer::json(200, hubTestPage(1, {"a"})));
        UnifiedBookmarksService service;
        UnifiedBookmarksHubStore store(&service);
        store.toggleMcqTag(QStringLiteral("wrong"));
        store.toggleMcqTag(QStringLiteral("slow"));
        QVERIFY(QTest::qWaitFor([&] { return !store.loading(); }, 2000));
        store.setTab(tab);
        QCOMPARE(store.mcqTags().join(','), tags);
        QVERIFY(QTest::qWaitFor([&] { return !store.loading(); }, 2000));
        QUrl listed;
        for (const auto& request : net.requests)
            if (request.url.path() == hubTestPath("/bookmarks/unified")) listed = request.url;
        const QUrlQuery sent(listed);
        QCOMPARE(sent.queryItemValue("type"), tab);
        QCOMPARE(sent.queryItemValue("tags", QUrl::FullyDecoded), tags);
    }

    // Dismissing a suggestion (accepting one ends the same way) takes away every suggestion of
    // that question, and only those; nothing is sent, so the next load brings them back.
    void dismissTakesEverySuggestionOfTheQuestion() {
        testing_support::TempAppDirs dirs;
        testing_support::FakeTransport net;
        net.on("GET", hubTestPath("/bookmarks/unified"), Answer::json(200, hubTestPage(1, {"a"})));
        const Json suggestions = Json::array({Json{{"question_id", "q1"}, {"type", "lucky_guess"}}, Json{{"question_id", "q2"}},
                                              Json{{"question_id", "q1"}, {"type", "slow_correct"}}});
        net.on("GET", hubTestPath("/bookmarks/unified/suggestions"),
               Answer::json(200, QByteArray::fromStdString(Json{{"success", true}, {"data", {{"suggestions", suggestions}}}}.dump())));
        UnifiedBookmarksService service;
        UnifiedBookmarksHubStore store(&service);
        store.load();
        QVERIFY(QTest::qWaitFor([&] { return store.suggestions().size() == 3; }, 3000));
        const int sent = int(net.requests.size());
        store.dismissSuggestion(QStringLiteral("q1"));
        QCOMPARE(store.suggestions().size(), 1);
        QCOMPARE(json_kit::textForm(json_kit::valueAt(store.suggestions().first(), "question_id")), QStringLiteral("q2"));
        QCOMPARE(int(net.requests.size()), sent);
        store.load();
        QVERIFY(QTest::qWaitFor([&] { return store.suggestions().size() == 3; }, 3000));
    }

    // Typing filters at once and asks the server once, 350 ms after the last key; an older
    // reply that arrives after a newer one is dropped.
    void searchDebounceAndNewestWins() {
        testing_support::TempAppDirs dirs;
        VirtualClock clock;
        Clock::setSource(&clock);
        const std::shared_ptr<void> restoreClock(nullptr, [](void*) { Clock::setSource(nullptr); });
        testing_support::FakeTransport net;
        net.on("GET", hubTestPath("/bookmarks/unified"),
               {Answer::json(200, hubTestPage(2, {"old"})).after(1000), Answer::json(200, hubTestPage(1, {"new"})).after(10)});
        UnifiedBookmarksService service;
        UnifiedBookmarksHubStore store(&service);
        store.load();  // the slow first reply
        store.setQuery(QStringLiteral(" st"));
        clock.advance(200);
        store.setQuery(QStringLiteral(" ste "));
        QCOMPARE(store.query(), QStringLiteral("ste"));
        clock.advance(349);
        QCOMPARE(net.requests.size(), 1);
        clock.advance(1);
        QCOMPARE(net.requests.size(), 2);
        QCOMPARE(QUrlQuery(net.requests.last().url).queryItemValue("q", QUrl::FullyDecoded), QStringLiteral("ste"));
        clock.advance(20);
        QVERIFY(QTest::qWaitFor([&] { return !store.loading(); }, 2000));
        clock.advance(2000);
        QTest::qWait(20);
        QCOMPARE(store.page().bookmarks.size(), 1);
        QCOMPARE(store.page().bookmarks.first().id, QStringLiteral("new"));
        Clock::setSource(nullptr);
    }

    // In the flat list a leaf opens by its topic; a second leaf of the same topic (two without
    // one) opens on its own, so opening one bucket never opens another that only shares a name.
    void treeLeavesOpenByTopic() {
        const Json tree = Json::array({Json{{"count", 2}}, Json{{"count", 1}}, Json{{"topic", "Shock"}, {"count", 3}}});
        BookmarkTreeRenderer view(QStringLiteral("topic"), tree, {});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList keys;
        for (QWidget* leaf : view.findChildren<QWidget*>(QStringLiteral("treeLeaf"))) keys << leaf->property("leafKey").toString();
        QCOMPARE(keys.size(), 3);
        QCOMPARE(keys[0], QStringLiteral("topic/"));
        QCOMPARE(keys[2], QStringLiteral("topic/Shock"));
        QVERIFY(keys[1] != keys[0] && keys[1].startsWith(QStringLiteral("topic/")));
        QTest::mouseClick(view.findChildren<QWidget*>(QStringLiteral("treeLeaf"))[0], Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(view.expanded(), QSet<QString>{QStringLiteral("topic/")});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList titles, open;
        for (QWidget* leaf : view.findChildren<QWidget*>(QStringLiteral("treeLeaf"))) {
            titles << leaf->findChild<KitText*>(QStringLiteral("leafTitle"))->text();
            open << (leaf->findChild<QWidget*>(QStringLiteral("leafShowAll")) ? "open" : "closed");
        }
        QCOMPARE(titles, (QStringList{"Untitled", "Untitled", "Shock"}));
        QCOMPARE(open, (QStringList{"open", "closed", "closed"}));
    }

    // The hub against the sandbox: the demo student's bookmarks, filters, bulk tag and remove.
    // A question bookmarked on a page opened over the hub (the practice player bookmarks through
    // the question's bookmark call) is on the hub once the student is back, in the list and in
    // the tree, which is read again rather than taken from its copy of the last minutes.
    void bookmarkMadeAboveShowsOnReturn_data() {
        QTest::addColumn<bool>("tree");
        QTest::newRow("list") << false;
        QTest::newRow("tree") << true;
    }
    void bookmarkMadeAboveShowsOnReturn() {
        QFETCH(bool, tree);
        SandboxScreenWorld world(QStringLiteral("unified_bookmarks"), false, {1000, 900});
        if (!world.ready()) QSKIP("sandbox not available");
        ApiService api;
        auto* screen = openHubAgainstSandbox(world);
        QVERIFY(screen);
        UnifiedBookmarksHubStore* store = screen->store();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !store->loading() && !store->page().bookmarks.isEmpty(); }));
        QString question;
        const auto listed = [&] {
            for (const UnifiedBookmark& b : store->page().bookmarks)
                if (b.id.endsWith(question)) return true;
            return false;
        };
        // A question of the cardiology test the student has not bookmarked.
        for (int n = 10; n >= 1 && question.isEmpty(); --n) {
            question = QStringLiteral("q-card-%1").arg(n, 3, 10, QLatin1Char('0'));
            if (listed()) question.clear();
        }
        QVERIFY(!question.isEmpty());
        const auto inTree = [&] { return store->treeData() && QString::fromStdString(store->treeData()->dump()).contains(question); };
        if (tree) {
            if (!store->treeMode()) store->toggleTree();
            QVERIFY(SandboxScreenWorld::waitFor([&] { return store->treeData().has_value() && !store->treeLoading(); }));
            QVERIFY(!inTree());
        }
        QVERIFY(!listed());
        world.open(QStringLiteral("practicetestExams"));
        QVERIFY(!screen->isVisible());
        awaitTask(api.bookMarkQuestion(true, QStringLiteral("exam-card-t1"), question));
        world.back();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !store->loading() && listed(); }));
        if (tree) QVERIFY(SandboxScreenWorld::waitFor([&] { return !store->treeLoading() && inTree(); }));
    }

    // The grouped view titles its groups as the student reads them (a kind's or a source's name,
    // never the server's key), and a note or a lecture sits under its own topic.
    void treeTitlesItsGroups_data() {
        QTest::addColumn<QString>("groupBy");
        QTest::addColumn<QStringList>("shown");      // group titles that must be drawn
        QTest::addColumn<QStringList>("notShown");   // titles that must not
        QTest::newRow("type") << "type" << QStringList{"MCQs", "Notes", "Videos", "Textbooks", "Discussions"}
                              << QStringList{"mcq", "notes", "video", "textbook", "discussion"};
        // The grouping sheet's example line for this grouping names groups the student will see.
        QStringList sourceExamples;
        for (const GroupBySheet::Grouping& g : GroupBySheet::options())
            if (g.value == QLatin1String("source"))
                for (const QString& name : g.example.split(QStringLiteral(" · ")))
                    if (name != QStringLiteral("…")) sourceExamples << name;
        QVERIFY(!sourceExamples.isEmpty());
        QTest::newRow("source") << "source" << (QStringList{"MCQ Bank", "Notes", "Videos"} + sourceExamples)
                                << QStringList{"mcq_bank", "notes", "video"};
        // A page of a subject's notes is filed under the topic the page is about (the nephrology
        // note's second page is on acute kidney injury), never under the subject's name.
        QTest::newRow("topic") << "topic" << QStringList{"Acute kidney injury", "Acute coronary syndromes"}
                               << QStringList{"Nephrology", "Cardiology"};
    }
    void treeTitlesItsGroups() {
        QFETCH(QString, groupBy);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, notShown);
        SandboxScreenWorld world(QStringLiteral("unified_bookmarks"), false, {1000, 900});
        if (!world.ready()) QSKIP("sandbox not available");
        auto* screen = openHubAgainstSandbox(world);
        QVERIFY(screen);
        UnifiedBookmarksHubStore* store = screen->store();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !store->loading() && !store->page().bookmarks.isEmpty(); }));
        store->setGroupBy(groupBy);
        if (!store->treeMode()) store->toggleTree();
        const auto titles = [&] {
            QStringList out;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            static const QRegularExpression total(QStringLiteral(" \\(\\d+\\)$"));
            for (QWidget* node : screen->findChildren<QWidget*>(QStringLiteral("treeNode")))
                if (node->property("depth").toInt() == 0) out << node->accessibleName().remove(total);
            for (QWidget* leaf : screen->findChildren<QWidget*>(QStringLiteral("treeLeaf"))) out << leaf->accessibleName();
            return out;
        };
        QVERIFY(SandboxScreenWorld::waitFor([&] { return store->treeData().has_value() && !store->treeLoading() && !titles().isEmpty(); }));
        const QStringList drawn = titles();
        for (const QString& title : shown) QVERIFY2(drawn.contains(title), qPrintable(title + QStringLiteral(" missing from ") + drawn.join(QStringLiteral(", "))));
        for (const QString& title : notShown) QVERIFY2(!drawn.contains(title), qPrintable(title + QStringLiteral(" drawn as a group title")));
    }

    // The digest's days to the exam come from the countdown's exam day, in the student's zone:
    // opened from the hub on the sandbox's countdown, the header names the days the countdown
    // counts, and the plan has a card for each of them.
    void digestCountsToTheCountdownsDay() {
        SandboxScreenWorld world(QStringLiteral("unified_bookmarks"), false, {1000, 900});
        if (!world.ready()) QSKIP("sandbox not available");
        QUrl config = world.apiRoot();
        config.setPath(QStringLiteral("/remote-config.json"));
        const HttpReply reply = testing_support::awaitTask(resilient_http_shim::get(config, {}));
        const QVariantMap remote = QJsonDocument::fromJson(reply.body).object().toVariantMap();
        QVERIFY(remote.contains(QStringLiteral("exam_countdown")));
        RemoteConfigService& remoteConfig = RemoteConfigService::instance();
        const QVariantMap before = remoteConfig.values();
        const auto restore = qScopeGuard([&] { remoteConfig.setValues(before); });
        remoteConfig.setValues(remote);
        const QDateTime examDay =
            QDateTime::fromString(remoteConfig.examCountdown().value(QStringLiteral("target_iso")).toString(), Qt::ISODate).toLocalTime();
        QVERIFY(examDay.isValid());
        const int days = int(Clock::now().toLocalTime().date().daysTo(examDay.date()));
        QVERIFY(days > 7);
        auto* screen = openHubAgainstSandbox(world);
        QVERIFY(screen);
        QAbstractButton* digestButton = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (digestButton = screen->findChild<QAbstractButton*>(QStringLiteral("digestButton"))) != nullptr; }));
        digestButton->setFocus();
        QTest::keyClick(digestButton, Qt::Key_Space);
        ExamWeekDigestScreen* digest = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            digest = world.window()->findChild<ExamWeekDigestScreen*>();
            return digest && digest->findChild<KitText*>(QStringLiteral("digestDays"));
        }));
        QCOMPARE(digest->findChild<KitText*>(QStringLiteral("digestDays"))->text(), QStringLiteral("%1 days to exam").arg(days));
        QCOMPARE(digest->findChildren<QWidget*>(QStringLiteral("dayCard")).size(), days);
    }
    // A countdown that names no day ahead leaves the digest on its default window.
    void digestDaysWithoutADayAhead_data() {
        QTest::addColumn<QVariantMap>("countdown");
        const QDateTime now = Clock::now();
        QTest::newRow("none") << QVariantMap{};
        QTest::newRow("not a date") << QVariantMap{{"target_iso", "soon"}};
        QTest::newRow("today") << QVariantMap{{"target_iso", now.toLocalTime().toString(Qt::ISODate)}};
        QTest::newRow("past") << QVariantMap{{"target_iso", now.addDays(-3).toString(Qt::ISODate)}};
    }
    void digestDaysWithoutADayAhead() {
        QFETCH(QVariantMap, countdown);
        QCOMPARE(exam_digest_days::fromCountdown(countdown, Clock::now()), std::optional<int>());
    }

    // Each quick action opens the bookmark filter on what it names: "Start practice →" on a
    // practice, "Create →" on creating a custom module, with its name field on show.
    void quickActionsOpenTheirMode_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<int>("mode");
        QTest::newRow("practice") << "quickPractice" << int(BookmarkPracticeFilterStore::Mode::practice);
        QTest::newRow("create module") << "quickModule" << int(BookmarkPracticeFilterStore::Mode::customModule);
    }
    void quickActionsOpenTheirMode() {
        QFETCH(QString, card);
        QFETCH(int, mode);
        SandboxScreenWorld world(QStringLiteral("unified_bookmarks"), false, {1000, 900});
        if (!world.ready()) QSKIP("sandbox not available");
        auto* screen = openHubAgainstSandbox(world);
        QVERIFY(screen);
        QWidget* action = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            action = screen->findChild<QWidget*>(card);
            return action && action->focusPolicy() != Qt::NoFocus && screen->store()->page().stats.total > 0;
        }));
        action->setFocus();
        QTest::keyClick(action, Qt::Key_Space);
        BookmarkPracticeFilterScreen* filter = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (filter = world.window()->findChild<BookmarkPracticeFilterScreen*>()) != nullptr; }));
        QCOMPARE(int(filter->store()->mode()), mode);
        const bool creating = mode == int(BookmarkPracticeFilterStore::Mode::customModule);
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            auto* name = filter->findChild<QWidget*>(QStringLiteral("moduleName"));
            return (name && name->isVisible()) == creating;
        }));
    }

    // The grouped view counts what it shows: under the stale-only filter its groups hold the
    // stale bookmarks the list holds, not every bookmark the server groups.
    void treeCountsWhatTheFilterShows_data() {
        QTest::addColumn<bool>("staleOnly");
        QTest::addColumn<QString>("groupBy");
        QTest::newRow("all, by kind") << false << "type";
        QTest::newRow("stale, by kind") << true << "type";
        QTest::newRow("stale, by source") << true << "source";
        QTest::newRow("stale, by topic") << true << "topic";
    }
    void treeCountsWhatTheFilterShows() {
        QFETCH(bool, staleOnly);
        QFETCH(QString, groupBy);
        SandboxScreenWorld world(QStringLiteral("unified_bookmarks"), false, {1000, 900});
        if (!world.ready()) QSKIP("sandbox not available");
        auto* screen = openHubAgainstSandbox(world);
        QVERIFY(screen);
        UnifiedBookmarksHubStore* store = screen->store();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !store->loading() && !store->page().bookmarks.isEmpty(); }));
        const int stale = store->staleCount();
        QVERIFY(stale > 0 && stale < int(store->page().bookmarks.size()));
        if (staleOnly) {
            auto* chip = screen->findChild<QAbstractButton*>(QStringLiteral("stalenessChip"));
            QVERIFY(chip);
            chip->setFocus();
            QTest::keyClick(chip, Qt::Key_Space);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return store->staleOnly(); }));
        }
        store->setGroupBy(groupBy);
        if (!store->treeMode()) store->toggleTree();
        const auto counted = [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            static const QRegularExpression total(QStringLiteral("\\((\\d+)\\)$"));
            int sum = 0;
            const QString name = groupBy == QLatin1String("topic") ? QStringLiteral("treeLeaf") : QStringLiteral("treeNode");
            for (QWidget* w : screen->findChildren<QWidget*>(name)) {
                if (name == QLatin1String("treeNode") && w->property("depth").toInt() != 0) continue;
                if (name == QLatin1String("treeLeaf")) {
                    for (KitText* t : w->findChildren<KitText*>())
                        if (const auto m = total.match(t->text()); m.hasMatch()) sum += m.captured(1).toInt();
                    continue;
                }
                if (const auto m = total.match(w->accessibleName()); m.hasMatch()) sum += m.captured(1).toInt();
            }
            return sum;
        };
        const int expected = staleOnly ? stale : int(store->page().bookmarks.size());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return store->treeData().has_value() && !store->treeLoading() && counted() > 0; }));
        QCOMPARE(counted(), expected);
    }

    // A bookmarked MCQ whose stem opens with a table (an exercise test's stages) is headed by
    // its question, not by the table's cells read flat; the card says the same to a keyboard
    // user who reaches it with Tab.
    void anMcqOpeningWithATableIsHeadedByItsQuestion() {
        SandboxScreenWorld world(QStringLiteral("unified_bookmarks"), false, {1000, 900});
        if (!world.ready()) QSKIP("sandbox not available");
        auto* screen = openHubAgainstSandbox(world);
        QVERIFY(screen);
        UnifiedBookmarksHubStore* store = screen->store();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !store->loading() && !store->page().bookmarks.isEmpty(); }));
        QString id;
        for (const UnifiedBookmark& b : store->page().bookmarks)
            if (b.mcqDisplayId == QLatin1String("CARD-006")) id = b.id;
        QVERIFY2(!id.isEmpty(), "the demo student's bookmarks hold the MCQ with the exercise-test table");
        const auto card = [&]() -> BookmarkCard* {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            for (BookmarkCard* c : screen->findChildren<BookmarkCard*>())
                if (c->property("bookmarkId").toString() == id) return c;
            return nullptr;
        };
        QVERIFY(SandboxScreenWorld::waitFor([&] { return SandboxScreenWorld::laidOut(card()); }));
        const QString question = QStringLiteral("In the exercise test summarised above, which feature most strongly indicates left main or three-vessel disease?");
        auto* title = card()->findChild<KitText*>(QStringLiteral("bookmarkTitle"));
        QVERIFY(title);
        QCOMPARE(title->text(), QLatin1Char('"') + question + QLatin1Char('"'));
        QVERIFY(world.shot(QStringLiteral("hub_table_stem")));
        // Tab walks the page to the card, which is announced by that same question.
        auto* start = screen->findChild<QAbstractButton*>(QStringLiteral("typeChips_all"));
        QVERIFY(start);
        start->setFocus(Qt::TabFocusReason);
        QWidget* reached = nullptr;
        for (int i = 0; i < 200 && !reached && QApplication::focusWidget(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == card()) reached = card();
        }
        QVERIFY2(reached, "the card is reachable by Tab");
        QCOMPARE(reached->accessibleName(), question);
    }

    void hubAgainstSandbox_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void hubAgainstSandbox() {
        QFETCH(bool, dark);
        SandboxScreenWorld world(QStringLiteral("unified_bookmarks"), dark, {1000, 900});
        if (!world.ready()) QSKIP("sandbox not available");
        auto* screen = openHubAgainstSandbox(world);
        QVERIFY(screen);
        UnifiedBookmarksHubStore* store = screen->store();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !store->loading() && !store->page().bookmarks.isEmpty(); }));
        QVERIFY(!store->page().loadFailed);
        const int all = int(store->page().bookmarks.size());
        QVERIFY(all >= 10);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->findChildren<BookmarkCard*>().size() == all; }));
        QVERIFY(world.shot(QStringLiteral("hub_%1").arg(dark ? "dark" : "light")));

        // A press on an MCQ card opens its question inline; revealing marks the correct option.
        const auto mcqCard = [&]() -> BookmarkCard* {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            for (BookmarkCard* card : screen->findChildren<BookmarkCard*>())
                for (const UnifiedBookmark& b : store->page().bookmarks)
                    if (b.id == card->property("bookmarkId").toString() && b.isMcq() && b.questionId) return card;
            return nullptr;
        };
        const auto cardButton = [&](const QString& name) -> QAbstractButton* {
            BookmarkCard* card = mcqCard();
            return card ? card->findChild<QAbstractButton*>(name) : nullptr;
        };
        QVERIFY(SandboxScreenWorld::waitFor([&] { return SandboxScreenWorld::laidOut(mcqCard()); }));
        const QString mcqId = mcqCard()->property("bookmarkId").toString();
        QTest::mouseClick(mcqCard(), Qt::LeftButton, {}, QPoint(mcqCard()->width() / 2, 8));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return SandboxScreenWorld::laidOut(cardButton(QStringLiteral("revealToggle"))); }, 20000));
        QCOMPARE(mcqCard()->property("bookmarkId").toString(), mcqId);
        QTest::mouseClick(cardButton(QStringLiteral("revealToggle")), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            BookmarkCard* card = mcqCard();
            if (!card) return false;
            for (QWidget* row : card->findChildren<QWidget*>(QStringLiteral("previewOption")))
                if (row->property("correct").toBool()) return true;
            return false;
        }));
        // Remove on the card asks first; Cancel keeps the bookmark.
        QTest::mouseClick(cardButton(QStringLiteral("removeAction")), Qt::LeftButton);
        QWidget* removeDialog = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (removeDialog = world.window()->findChild<QWidget*>(QStringLiteral("removeOneDialog"))) != nullptr; }));
        QCOMPARE(removeDialog->findChild<KitText*>(QStringLiteral("dialogTitle"))->text(), QStringLiteral("Remove bookmark?"));
        QVERIFY(removeDialog->findChild<KitText*>(QStringLiteral("dialogText"))->text().startsWith(QStringLiteral("Remove \"")));
        QTest::mouseClick(removeDialog->findChild<QAbstractButton*>(QStringLiteral("dialogCancel")), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return world.window()->findChild<QWidget*>(QStringLiteral("removeOneDialog")) == nullptr;
        }));
        QCOMPARE(store->page().bookmarks.size(), all);
        QVERIFY(world.shot(QStringLiteral("hub_preview_%1").arg(dark ? "dark" : "light")));

        // Share: the summary of every loaded bookmark goes to the clipboard; the revision sheet
        // opens its viewer.
        screen->shareList();
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("📚 Morventa ZQD — My bookmarks (%1 total)").arg(store->page().stats.total)));
        // The copy is confirmed until OK is pressed.
        auto* okButton = screen->findChild<QAbstractButton*>(QStringLiteral("hubMessageOk"));
        QCOMPARE(screen->findChild<KitText*>(QStringLiteral("hubMessage"))->text(), QStringLiteral("Bookmark summary copied"));
        QVERIFY(okButton->isVisibleTo(screen));
        QTest::mouseClick(okButton, Qt::LeftButton);
        QVERIFY(!screen->findChild<KitText*>(QStringLiteral("hubMessage"))->isVisibleTo(screen));
        // The revision sheet: a progress dialog while the server writes it, then the viewer.
        screen->generateRevisionSheet();
        QVERIFY(world.window()->findChild<QWidget*>(QStringLiteral("revisionProgress")) != nullptr);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return world.window()->findChild<RevisionSheetViewer*>() != nullptr; }));
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return world.window()->findChild<QWidget*>(QStringLiteral("revisionProgress")) == nullptr;
        }));
        QVERIFY(world.shot(QStringLiteral("revision_sheet_%1").arg(dark ? "dark" : "light")));
        world.back();

        // The type chips after All add up to the total: a discussion post, which no fixed tab
        // covers, has its chip, and that chip (from the keyboard) lists the discussion posts only.
        qint64 chipSum = 0;
        for (const QString& tab : UnifiedBookmarksHubStore::typeTabs() + UnifiedBookmarksHubStore::furtherKinds(store->page().stats))
            if (tab != QLatin1String("all")) chipSum += filter_controls::typeCount(store->page().stats, tab);
        QCOMPARE(chipSum, store->page().stats.total);
        auto* discussion = screen->findChild<QAbstractButton*>(QStringLiteral("typeChips_discussion"));
        QVERIFY(discussion);
        QCOMPARE(discussion->accessibleName(), QStringLiteral("Discussion (1)"));
        discussion->setFocus(Qt::TabFocusReason);
        QTest::keyClick(discussion, Qt::Key_Space);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !store->loading() && store->tab() == "discussion"; }));
        QCOMPARE(store->page().bookmarks.size(), 1);
        QCOMPARE(store->page().bookmarks.first().type, QStringLiteral("discussion"));
        store->setTab(QStringLiteral("all"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !store->loading() && store->page().bookmarks.size() == all; }));

        // The notes tab asks the server for notes only.
        auto* notes = screen->findChild<QAbstractButton*>(QStringLiteral("typeChips_notes"));
        QVERIFY(notes);
        QTest::mouseClick(notes, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !store->loading() && store->tab() == "notes"; }));
        QVERIFY(!store->page().bookmarks.isEmpty());
        for (const UnifiedBookmark& b : store->page().bookmarks) QCOMPARE(b.type, QStringLiteral("notes"));
        store->setTab(QStringLiteral("all"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !store->loading() && store->page().bookmarks.size() == all; }));

        // The tree header names the grouping and opens the grouping sheet; a pick reloads the
        // tree in the new grouping. The sheet offers the mock grouping only with mock bookmarks.
        store->toggleTree();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return store->treeData().has_value() && !store->treeLoading(); }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* header = screen->findChild<QAbstractButton*>(QStringLiteral("treeViewHeader"));
        QVERIFY(header);
        QCOMPARE(header->findChild<KitText*>(QStringLiteral("groupingLabel"))->text(), QStringLiteral("Content Type"));
        QTest::mouseClick(header, Qt::LeftButton);
        GroupBySheet* sheet = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (sheet = world.window()->findChild<GroupBySheet*>()) != nullptr; }));
        const bool hasMock = bookmarkCount(store->page().stats.bySource, QStringLiteral("mock_exam")) > 0;
        QCOMPARE(sheet->findChild<QAbstractButton*>(QStringLiteral("groupBy_mock")) != nullptr, hasMock);
        QVERIFY(sheet->findChild<QAbstractButton*>(QStringLiteral("groupBy_type"))->property("selected").toBool());
        QTest::qWait(50);  // the sheet lays out
        QVERIFY(world.shot(QStringLiteral("group_by_sheet_%1").arg(dark ? "dark" : "light")));
        QTest::mouseClick(sheet->findChild<QAbstractButton*>(QStringLiteral("groupBy_topic")), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return world.window()->findChild<GroupBySheet*>() == nullptr; }));
        QCOMPARE(store->groupBy(), QStringLiteral("topic"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return store->treeData().has_value() && !store->treeLoading(); }));
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            auto* h = screen->findChild<QAbstractButton*>(QStringLiteral("treeViewHeader"));
            return h && h->findChild<KitText*>(QStringLiteral("groupingLabel"))->text() == QStringLiteral("Topic");
        }));
        QVERIFY(world.shot(QStringLiteral("hub_tree_%1").arg(dark ? "dark" : "light")));
        store->toggleTree();

        // Select two, tag them: the server's count is reported, then remove them.
        const QString first = store->page().bookmarks[0].id;
        const QString second = store->page().bookmarks[1].id;
        store->toggleSelect(first);
        store->toggleSelect(second);
        store->toggleSelect(QStringLiteral("not-a-bookmark"));
        QCOMPARE(screen->findChild<KitText*>(QStringLiteral("selectedCount"))->text(), QStringLiteral("3 selected"));
        QTest::qWait(50);  // the page lays out again with the bulk bar
        QVERIFY(world.shot(QStringLiteral("hub_selection_%1").arg(dark ? "dark" : "light")));
        // The bar's tag button opens the sheet; a tag typed in capitals and one ended by Enter go
        // to the selection.
        screen->findChild<QAbstractButton*>(QStringLiteral("bulkTag"))->click();
        BulkTagSheet* tags = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (tags = world.window()->findChild<BulkTagSheet*>()) && tags->isVisible(); }));
        QCOMPARE(tags->findChild<KitText*>(QStringLiteral("bulkTagTitle"))->text(), QStringLiteral("Tag 3 bookmarks"));
        QLineEdit* tagField = tags->findChild<KitTextField*>(QStringLiteral("tagField"))->lineEdit();
        tagField->setText(QStringLiteral(" Exam Week "));
        tags->findChild<QAbstractButton*>(QStringLiteral("addTag"))->click();
        QTest::keyClicks(tagField, QStringLiteral("cardio"));
        QTest::keyClick(tagField, Qt::Key_Return);
        QCOMPARE(tags->checked(), (QStringList{"exam week", "cardio"}));
        QTest::qWait(50);
        QVERIFY(world.shot(QStringLiteral("hub_bulk_tag_sheet_%1").arg(dark ? "dark" : "light")));
        tags->findChild<QAbstractButton*>(QStringLiteral("applyTags"))->click();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->findChild<KitText*>(QStringLiteral("hubMessage"))->isVisible(); }));
        QCOMPARE(screen->findChild<KitText*>(QStringLiteral("hubMessage"))->text(), QStringLiteral("Tagged 2 bookmarks."));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !store->loading() && store->allKnownTags() == QStringList{"cardio", "exam week"}; }));
        QVERIFY(store->selected().isEmpty());
        store->toggleTagFilter(QStringLiteral("cardio"));
        QCOMPARE(store->visibleBookmarks().size(), 2);
        store->toggleSelect(first);
        store->toggleSelect(second);
        // Remove asks first: Cancel keeps both, Remove takes them away.
        auto* removeButton = screen->findChild<QAbstractButton*>(QStringLiteral("bulkRemove"));
        const auto answerRemove = [&](const QString& button) {
            removeButton->click();
            QWidget* dialog = nullptr;
            QVERIFY(SandboxScreenWorld::waitFor([&] { return (dialog = world.window()->findChild<QWidget*>(QStringLiteral("bulkRemoveDialog"))) != nullptr; }));
            QCOMPARE(dialog->findChild<KitText*>(QStringLiteral("dialogTitle"))->text(), QStringLiteral("Remove 2 bookmarks?"));
            QCOMPARE(dialog->findChild<KitText*>(QStringLiteral("dialogText"))->text(), QStringLiteral("They can be re-added from the original screen."));
            dialog->findChild<QAbstractButton*>(button)->click();
            QVERIFY(SandboxScreenWorld::waitFor([&] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return world.window()->findChild<QWidget*>(QStringLiteral("bulkRemoveDialog")) == nullptr;
            }));
        };
        answerRemove(QStringLiteral("dialogCancel"));
        QCOMPARE(store->selected().size(), 2);
        QCOMPARE(store->page().bookmarks.size(), all);
        answerRemove(QStringLiteral("dialogConfirm"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->findChild<KitText*>(QStringLiteral("hubMessage"))->text() == QStringLiteral("Removed 2 bookmarks."); }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !store->loading() && store->page().bookmarks.size() == all - 2; }));
        QVERIFY(store->selected().isEmpty());

        // "Share / Export" opens its sheet; its first entry copies the summary of what is loaded.
        screen->findChild<QAbstractButton*>(QStringLiteral("shareButton"))->click();
        ShareExportSheet* share = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (share = world.window()->findChild<ShareExportSheet*>()) && share->isVisible(); }));
        QTest::qWait(50);
        QVERIFY(world.shot(QStringLiteral("hub_share_sheet_%1").arg(dark ? "dark" : "light")));
        QTest::mouseClick(share->findChild<QAbstractButton*>(QStringLiteral("shareList")), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->findChild<KitText*>(QStringLiteral("hubMessage"))->text() == QStringLiteral("Bookmark summary copied"); }));
        QCOMPARE(QGuiApplication::clipboard()->text(), bookmarkShareSummary(store->page()));
        QVERIFY(screen->findChild<QAbstractButton*>(QStringLiteral("hubMessageOk"))->isVisible());
    }

    // A student with more bookmarks than a page. The hub opens on its tree, which draws the
    // grouped reply: scrolling to its end asks for no list pages (each page drew the whole hub
    // again). In the list, asking for the next page only changes the button at its end (the
    // cards drawn stay as they are until the page comes), and the page then adds its cards.
    // An MCQ card far down the list opens in place, by a press on its text, on its chevron or by
    // Enter: the list stays where it was, the card keeps the focus and its question shows.
    void mcqCardOpensInPlace_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("text") << QStringLiteral("text");
        QTest::newRow("chevron") << QStringLiteral("chevron");
        QTest::newRow("enter") << QStringLiteral("enter");
    }
    void mcqCardOpensInPlace() {
        QFETCH(QString, how);
        SandboxScreenWorld world(QStringLiteral("unified_bookmarks"), false, {1000, 600});
        if (!world.ready()) QSKIP("sandbox not available");
        auto* screen = openHubAgainstSandbox(world);
        QVERIFY(screen);
        UnifiedBookmarksHubStore* store = screen->store();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !store->loading() && !store->page().bookmarks.isEmpty(); }));
        if (store->treeMode()) store->toggleTree();
        const auto lastMcqCard = [&]() -> BookmarkCard* {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            BookmarkCard* found = nullptr;
            for (BookmarkCard* card : screen->findChildren<BookmarkCard*>())
                for (const UnifiedBookmark& b : store->page().bookmarks)
                    if (b.id == card->property("bookmarkId").toString() && b.isMcq() && b.questionId) found = card;
            return found;
        };
        // The side replies (insights, suggestions) redraw the hub as they come: wait for them.
        QSignalSpy redraws(store, &UnifiedBookmarksHubStore::changed);
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            const qsizetype before = redraws.size();
            QTest::qWait(400);
            return before == redraws.size() && SandboxScreenWorld::laidOut(lastMcqCard());
        }, 20000));
        QScrollArea* area = nullptr;
        for (QScrollArea* a : screen->findChildren<QScrollArea*>())
            if (a->widget() && a->widget()->isAncestorOf(lastMcqCard())) area = a;
        QVERIFY(area);
        area->ensureWidgetVisible(lastMcqCard(), 0, 40);
        QTest::qWait(50);
        const int scrolled = area->verticalScrollBar()->value();
        QVERIFY(scrolled > 200);
        BookmarkCard* card = lastMcqCard();
        const QString id = card->property("bookmarkId").toString();
        const int closedHeight = card->height();
        if (how == QLatin1String("text")) {
            // The question's text: the card's longest line.
            KitText* title = nullptr;
            for (KitText* t : card->findChildren<KitText*>())
                if (t->isVisible() && (!title || t->text().size() > title->text().size())) title = t;
            QVERIFY(title);
            QWidget* target = title;
            QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        } else if (how == QLatin1String("chevron")) {
            auto* chevron = card->findChild<QWidget*>(QStringLiteral("trailingIcon"));
            QVERIFY(chevron);
            QTest::mouseClick(chevron, Qt::LeftButton, {}, chevron->rect().center());
        } else {
            card->setFocus(Qt::TabFocusReason);
            QTest::keyClick(card, Qt::Key_Return);
        }
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            BookmarkCard* now = lastMcqCard();
            auto* reveal = now ? now->findChild<QAbstractButton*>(QStringLiteral("revealToggle")) : nullptr;
            return SandboxScreenWorld::laidOut(reveal);
        }, 20000));
        QTest::qWait(100);
        QCOMPARE(lastMcqCard()->property("bookmarkId").toString(), id);
        // The list stays where it was; the focused card, grown by its question, may be brought
        // on by as much as it grew to show it whole, never further and never back up the list.
        const int now = area->verticalScrollBar()->value();
        const int grown = lastMcqCard()->height() - closedHeight;
        QVERIFY2(now >= scrolled - 2 && now <= scrolled + std::max(grown, 0) + 2,
                 qPrintable(QStringLiteral("%1 -> %2 (grown %3)").arg(scrolled).arg(now).arg(grown)));
        QVERIFY(lastMcqCard()->mapTo(area->viewport(), QPoint()).y() >= 0);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus && (focus == lastMcqCard() || lastMcqCard()->isAncestorOf(focus)));
    }

    void theNextPageKeepsTheDrawnCards() {
        SandboxScreenWorld world(QStringLiteral("unified_bookmarks"), false, {1000, 900});
        if (!world.ready()) QSKIP("sandbox not available");
        const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
        const QString admin = ServiceRoots::apiRoot().left(ServiceRoots::apiRoot().lastIndexOf(QLatin1Char('/')));
        const HttpReply seeded = testing_support::awaitTask(resilient_http_shim::send(
            "POST", QUrl(admin + QStringLiteral("/__sandbox/large-account")), HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
            QByteArrayLiteral(R"({"phone":"9876500001","bookmarks":450,"flashcards":1,"decks":1,"chats":1,"attempts":1})")));
        QCOMPARE(seeded.statusCode, 200);
        auto* screen = openHubAgainstSandbox(world);
        QVERIFY(screen);
        UnifiedBookmarksHubStore* store = screen->store();
        constexpr int page = UnifiedBookmarksHubStore::kPageSize;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !store->loading() && store->page().bookmarks.size() == page; }, 20000));
        QVERIFY(store->page().hasMore);
        QVERIFY(store->treeMode());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return store->treeData().has_value() && !store->treeLoading(); }, 20000));
        const auto scrollToEnd = [&] {
            for (QScrollArea* area : screen->findChildren<QScrollArea*>()) {
                area->verticalScrollBar()->setValue(0);
                area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            }
        };
        scrollToEnd();
        QVERIFY(!store->loadingMore());
        QCOMPARE(store->page().bookmarks.size(), page);

        store->toggleTree();
        const auto button = [&] { return screen->findChild<PillButton*>(QStringLiteral("loadMore")); };
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->findChildren<BookmarkCard*>().size() == page && button(); }));
        // The hub's side replies (insights, suggestions) redraw it as they come: wait for them.
        QSignalSpy redraws(store, &UnifiedBookmarksHubStore::changed);
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            const qsizetype before = redraws.size();
            QTest::qWait(400);
            return redraws.size() == before;
        }));
        const QPointer<BookmarkCard> first = screen->findChildren<BookmarkCard*>().first();
        const QPointer<PillButton> idle = button();
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            scrollToEnd();
            return store->loadingMore();
        }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first);
        // The list's end now shows the kit's spinner in place of the button.
        QVERIFY(!idle);
        QVERIFY(!button());
        auto* spinner = screen->findChild<KitSpinner*>(QStringLiteral("loadMoreSpinner"));
        QVERIFY(spinner && spinner->isVisible() && spinner->running());
        // Under a busy machine this wait has timed out once; the message says which way it ended
        // (a refused page shows the toast, a reload starts the list again).
        QSignalSpy toasts(store, &UnifiedBookmarksHubStore::message);
        const bool secondPage = SandboxScreenWorld::waitFor([&] { return !store->loadingMore() && store->page().bookmarks.size() == 2 * page; }, 20000);
        QVERIFY2(secondPage, qPrintable(QStringLiteral("loading more %1, %2 cards, toasts: %3")
                                            .arg(store->loadingMore())
                                            .arg(store->page().bookmarks.size())
                                            .arg(toasts.isEmpty() ? QStringLiteral("none") : toasts.first().first().toString())));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->findChildren<BookmarkCard*>().size() == 2 * page; }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!screen->findChild<KitSpinner*>(QStringLiteral("loadMoreSpinner")));
        QVERIFY(button());  // 450 bookmarks: a third page is still there
    }

    // The tour question over the hub goes with whatever takes the page away, and nothing is
    // left behind to crash: Alt+Left acts on the question as Escape does (it closes and the
    // hub stays, the next Alt+Left goes back); Escape aimed at the page closes it too; a pop,
    // or a page opened over the hub, withdraws it with its page. The hub's own timers run out
    // afterwards with the window still up.
    void tourQuestionGoesWithThePage_data() {
        QTest::addColumn<QString>("leave");
        QTest::addColumn<bool>("hubStays");
        QTest::newRow("Alt+Left on the question") << "altLeft" << true;
        QTest::newRow("Escape aimed at the page") << "escapeOnPage" << true;
        QTest::newRow("the page popped") << "pop" << false;
        QTest::newRow("a page opened over it") << "cover" << true;
    }
    void tourQuestionGoesWithThePage() {
        QFETCH(QString, leave);
        QFETCH(bool, hubStays);
        SandboxScreenWorld world(QStringLiteral("unified_bookmarks"), true, {800, 600});
        if (!world.ready()) QSKIP("sandbox not available");
        world.window()->show();
        world.window()->activateWindow();
        QPointer<UnifiedBookmarksScreen> hub = openHubAgainstSandbox(world, {}, true);
        QVERIFY(hub);
        QPointer<TutorialPromptDialog> question;
        QVERIFY2(SandboxScreenWorld::waitFor([&] {
            question = world.window()->findChild<TutorialPromptDialog*>();
            return question && question->isVisible();
        }), "the tour question did not come up");
        const int depth = world.navigator().depth();

        if (leave == QLatin1String("altLeft")) {
            QVERIFY(question->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::AltModifier);
        } else if (leave == QLatin1String("escapeOnPage")) {
            QTest::keyClick(hub, Qt::Key_Escape);
        } else if (leave == QLatin1String("pop")) {
            world.navigator().maybePop();
        } else {
            world.open(QStringLiteral("progress"));
        }
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !question || !question->isVisible(); }, 3000));
        QTest::qWait(1500);
        QVERIFY(world.window()->isVisible());
        QCOMPARE(bool(hub), hubStays);
        if (leave == QLatin1String("altLeft") || leave == QLatin1String("escapeOnPage")) {
            QCOMPARE(world.navigator().depth(), depth);
            // Put aside by the student: it rests rather than coming back at the next visit.
            QVERIFY(WalkthroughService::instance().declinedForNow(QString::fromLatin1(BookmarksHubTour::kTourId)));
            QTest::keyClick(world.window()->windowHandle(), Qt::Key_Left, Qt::AltModifier);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return world.navigator().depth() == depth - 1; }, 2000));
        } else {
            // Withdrawn with its page, never answered: it is asked again at the next visit.
            QVERIFY(!WalkthroughService::instance().declinedForNow(QString::fromLatin1(BookmarksHubTour::kTourId)));
        }
    }

    // The app bar's challenge and view toggle, the bottom drill bar, the tutor's context, the
    // preselection notice and the guided tour's five stops, against the sandbox.
    void hubChromeAgainstSandbox_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void hubChromeAgainstSandbox() {
        QFETCH(bool, dark);
        SandboxScreenWorld world(QStringLiteral("unified_bookmarks"), dark, {1000, 900});
        if (!world.ready()) QSKIP("sandbox not available");
        auto* board = new DuzeriContextBoard(world.scope());
        world.scope()->provideInstance<DuzeriContextBoard>(QStringLiteral("DuzeriContextBoard"), board);
        // The tour question is answered below by hand; the offer must not cover the page.
        auto* screen = openHubAgainstSandbox(world, QVariantMap{{"preselectedItemIds", QVariantList{"x1", "x2"}}});
        QVERIFY(screen);
        UnifiedBookmarksHubStore* store = screen->store();
        QCOMPARE(screen->findChild<KitText*>(QStringLiteral("hubMessage"))->text(), QStringLiteral("Showing 2 flagged errors from your plan"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !store->loading(); }));
        store->clearSelection();
        world.back();
        world.open(QStringLiteral("bookmarksunified"));
        screen = world.window()->findChild<UnifiedBookmarksScreen*>();
        store = screen->store();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !store->loading() && !store->page().bookmarks.isEmpty(); }));

        // The tutor reads the screen and its tab; a new tab is published again.
        QVERIFY(board->current().has_value());
        QCOMPARE(board->current()->screen, QStringLiteral("bookmarks"));
        QCOMPARE(board->current()->summary, QStringLiteral("Bookmarks"));
        QCOMPARE(json_kit::textForm(json_kit::valueAt(board->current()->extras, "tab")), QStringLiteral("all"));
        QTest::mouseClick(screen->findChild<QAbstractButton*>(QStringLiteral("typeChips_mcq")), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !store->loading() && store->tab() == "mcq"; }));
        QCOMPARE(json_kit::textForm(json_kit::valueAt(board->current()->extras, "tab")), QStringLiteral("mcq"));

        // The bottom bar drills each status, with bookmarks or not, then revises.
        auto* bar = screen->findChild<QWidget*>(QStringLiteral("quickActionsBar"));
        QVERIFY(bar && bar->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<QPair<QString, QString>> statuses{{"wrong", "Wrong"}, {"guessed", "Guessed"}, {"slow", "Slow"}, {"error_book", "Error Book"}};
        for (const auto& [key, label] : statuses) {
            const qint64 count = bookmarkCount(store->page().stats.mcqTags, key);
            auto* drill = bar->findChild<QAbstractButton*>(QStringLiteral("drill_") + key);
            QVERIFY(drill);
            QCOMPARE(drill->accessibleName(), QStringLiteral("Drill %1 bookmarks (%2)").arg(label).arg(count));
            QCOMPARE(static_cast<report_action_bar::SecondaryPill*>(drill)->label(), count < 1 ? label : label + " " + QString::number(count));
            QVERIFY(drill->focusPolicy() & Qt::TabFocus);
        }
        QVERIFY(bar->findChild<QAbstractButton*>(QStringLiteral("barRevise")));
        QVERIFY(world.shot(QStringLiteral("hub_bottom_bar_%1").arg(dark ? "dark" : "light")));

        // "⚡" opens the challenge set-up for the bookmarks.
        auto* speed = screen->findChild<QAbstractButton*>(QStringLiteral("speedChallengeButton"));
        QVERIFY(speed);
        QCOMPARE(speed->accessibleName(), QStringLiteral("Speed Challenge from bookmarks"));
        QTest::mouseClick(speed, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !world.opened.isEmpty(); }));
        QCOMPARE(world.opened.last().first, QStringLiteral("challengeLauncher"));
        QCOMPARE(world.opened.last().second.value("kind").toString(), QStringLiteral("bookmarks"));
        QCOMPARE(world.opened.last().second.value("title").toString(), QStringLiteral("Bookmarks Challenge"));
        world.back();

        // The toggle shows the view on screen and says what a press does.
        auto* toTree = screen->findChild<QAbstractButton*>(QStringLiteral("treeToggle"));
        auto* toList = screen->findChild<QAbstractButton*>(QStringLiteral("listToggle"));
        QVERIFY(toTree->isVisible() && !toList->isVisible());
        QCOMPARE(toTree->accessibleName(), QStringLiteral("Show as tree"));
        QTest::mouseClick(toTree, Qt::LeftButton);
        QVERIFY(store->treeMode());
        QVERIFY(toList->isVisible() && !toTree->isVisible());
        QCOMPARE(toList->accessibleName(), QStringLiteral("Showing tree (Content Type) — tap for list"));
        QTest::mouseClick(toList, Qt::LeftButton);
        QVERIFY(!store->treeMode());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The tour walks its five stops in order; Enter moves on, Escape ends it.
        TourHost* host = TourHost::of(screen);
        QVERIFY(host);
        for (const QString& key : BookmarksHubTour::orderedKeys())
            QVERIFY2(SandboxScreenWorld::waitFor([&] { return host->isMounted(key); }, 2000), qPrintable(key));
        BookmarksHubTour::runNow(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return host->running(); }, 3000));
        QCOMPARE(host->currentKey(), BookmarksHubTour::orderedKeys().first());
        QVERIFY(world.shot(QStringLiteral("hub_tour_%1").arg(dark ? "dark" : "light")));
        QTest::keyClick(host, Qt::Key_Return);
        QCOMPARE(host->currentKey(), BookmarksHubTour::orderedKeys().at(1));
        QTest::keyClick(host, Qt::Key_Escape);
        QVERIFY(!host->running());
        QCOMPARE(WalkthroughService::seenKey(QString::fromLatin1(BookmarksHubTour::kTourId)), QStringLiteral("walkthrough_v1:unified_bookmarks"));
    }
};

REGISTER_TEST(UnifiedBookmarksHubTest);
#include "unified_bookmarks_hub_test.moc"
