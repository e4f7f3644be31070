#include <QAbstractButton>
#include <QApplication>
#include <QAbstractScrollArea>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "app/services/community/discussion_count_cache.h"

#include "app/core/app_scope.h"
#include "app/helpers/theme_context.h"
#include "app/services/settings/exam_font_scale.h"
#include "app/services/storage/preferences.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/shell/routes.h"
#include "app/widgets/attempt/exam_font_scale_views.h"
#include "app/widgets/kit_text.h"
#include "app/helpers/haptics.h"
#include <QMenu>
#include "app/core/module_registry.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/services/socket/discussion_live_event.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/view/discussion_compose_bar.h"
#include "app/modules/discussion/store/discussion_inbox.h"
#include "app/modules/discussion/view/discussion_home_screen.h"
#include "app/modules/discussion/view/discussion_inbox_tab.h"
#include "app/modules/discussion/view/discussion_notification_card.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/modules/discussion/view/discussion_inline_reply_composer.h"
#include "app/modules/discussion/view/discussion_search_screen.h"
#include "app/modules/discussion/view/discussion_search_result_card.h"
#include "app/modules/discussion/store/discussion_search.h"
#include "app/widgets/kit_text_field.h"
#include <QLineEdit>
#include "app/modules/discussion/view/discussion_post_card.h"
#include "app/modules/discussion/view/discussion_question_card.h"
#include "app/modules/discussion/view/discussion_thread_row.h"
#include "app/widgets/discuss_button.h"
#include "app/modules/discussion/view/discussion_thread_screen.h"
#include "app/modules/discussion/view/discussion_related_strip.h"
#include "app/modules/discussion/view/discussion_report_sheet.h"
#include "app/modules/discussion/view/discussion_entrance_effect.h"
#include "app/core/task_starter.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/theme_context.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/bottom_toast.h"
#include "app/modules/discussion/view/discussion_sort_control.h"
#include "app/widgets/kit_menu.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/services/socket/in_app_push_socket_service.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace discussion_module {
void registerModule(ModuleRegistry& registry);
}

namespace {

namespace dr = discussion_records;

// The sandbox's root (the API root without "/api").
QString baseOf(const testing_support::SandboxScreenWorld& w) {
    QString api = w.apiRoot().toString();
    if (api.endsWith(QLatin1String("/api"))) api.chop(4);
    return api;
}

// A post made by the same student on another device: straight to the server, not through the
// screen under test.
Json postFromAnotherDevice(const testing_support::SandboxScreenWorld& w, const QString& questionId, const Json& body) {
    const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
    const auto reply = testing_support::awaitTask(
        resilient_http_shim::send("POST", QUrl(w.apiRoot().toString() + QStringLiteral("/discussion/question/") + questionId + QStringLiteral("/post-v4")),
                                  HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
                                  QByteArray::fromStdString(body.dump())));
    return json_kit::parse(reply.body);
}

void sandboxSwitch(const testing_support::SandboxScreenWorld& w, const Json& body) {
    testing_support::awaitTask(resilient_http_shim::send("POST", QUrl(baseOf(w) + QStringLiteral("/__sandbox/discussion")),
                                        HttpHeaders{{"Content-Type", "application/json"}}, QByteArray::fromStdString(body.dump())));
}

// Passes every request on to the process's transport, counting the discussion count requests.
struct PillCountProbe : HttpTransport {
    int countRequests = 0;
    HttpCall* start(const HttpRequest& request) override {
        if (request.url.path().endsWith(QLatin1String("/discussion/counts"))) ++countRequests;
        return HttpTransport::current().start(request);
    }
};

// A world signed in as the demo student with the push socket connected and the discussion's routes.
struct ThreadWorld {
    QObject owner;  // outlives the window, so closing screens still find the socket
    testing_support::SandboxScreenWorld world;
    InAppPushSocketService* socket = nullptr;
    DiscussionCountCache* cache = nullptr;

    explicit ThreadWorld(bool dark) : world(QStringLiteral("discussion"), dark, {900, 1000}) {
        if (!world.ready()) return;
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u-demo"));
        Preferences::instance().setString(WalkthroughService::seenKey(QStringLiteral("community_home")), QStringLiteral("2"));  // no tour prompt over the home
        InAppPushSocketService::Dependencies deps;
        deps.endpoint = baseOf(world);
        deps.inForeground = [] { return true; };
        socket = new InAppPushSocketService(deps, &owner);
        world.scope()->provideInstance<InAppPushSocketService>(QStringLiteral("InAppPushSocketService"), socket);
        cache = new DiscussionCountCache(&owner);
        world.scope()->provideInstance<DiscussionCountCache>(QStringLiteral("DiscussionCountCache"), cache);
        socket->connectAndRegister();
        StartupSteps steps;
        ModuleRegistry registry(steps);
        discussion_module::registerModule(registry);
        world.useRoutes(registry.routes());
    }
    DiscussionThreadScreen* screen() const { return world.window()->findChild<DiscussionThreadScreen*>(); }
    QList<Json> posts() const { return screen() && screen()->store() ? screen()->store()->posts() : QList<Json>(); }
    const Json* postWhere(const std::function<bool(const Json&)>& match) const {
        static Json found;
        for (const Json& p : posts())
            if (match(p)) return &(found = p);
        return nullptr;
    }
};

}  // namespace

// The thread screen against the sandbox and its socket: a seeded thread with faculty and AI
// answers, and a new doubt on an empty thread opened by display id whose AI answer streams in
// chunk by chunk while a peer's post arrives live.
class DiscussionThreadScreenTest : public QObject {
    Q_OBJECT
private slots:
    // The order control's short names and its menu's entries.
    void sortNames_data() {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("name");
        QTest::newRow("newest") << "new" << "Newest";
        QTest::newRow("oldest") << "oldest" << "Oldest";
        QTest::newRow("top") << "top" << "Helpful";
        QTest::newRow("unknown") << "hot" << "Newest";
    }
    void sortNames() {
        QFETCH(QString, sort);
        QFETCH(QString, name);
        QCOMPARE(DiscussionSortControl::shortName(sort), name);
        const QList<QPair<QString, QString>> menu{{"new", "Newest first"}, {"oldest", "Oldest first"}, {"top", "Most helpful"}};
        QCOMPARE(DiscussionSortControl::options(), menu);
    }

    // A related card's counts, its one mark and whether it can open a thread.
    void relatedCards_data() {
        QTest::addColumn<QString>("summary");
        QTest::addColumn<int>("mark");
        QTest::addColumn<qint64>("posts");
        QTest::addColumn<qint64>("upvotes");
        QTest::addColumn<QString>("questionId");
        using M = DiscussionRelatedCardModel::Mark;
        QTest::newRow("faculty wins over ai") << R"({"question_id":"q1","has_faculty_answer":true,"has_ai_answer":true,"post_count":4.9,"total_upvotes":7})"
                                               << int(M::verified) << qint64(4) << qint64(7) << "q1";
        QTest::newRow("ai only") << R"({"question_id":"q2","has_ai_answer":true})" << int(M::ai) << qint64(0) << qint64(0) << "q2";
        QTest::newRow("no answer, numeric id") << R"({"question_id":42,"has_ai_answer":false})" << int(M::none) << qint64(0) << qint64(0) << "42";
        QTest::newRow("no question id") << R"({"mcq_display_id":"ZVK-A-B-1","post_count":2})" << int(M::none) << qint64(2) << qint64(0) << "";
    }
    void relatedCards() {
        QFETCH(QString, summary);
        QFETCH(int, mark);
        QFETCH(qint64, posts);
        QFETCH(qint64, upvotes);
        QFETCH(QString, questionId);
        const auto m = DiscussionRelatedCardModel::from(json_kit::parse(summary.toUtf8()));
        QCOMPARE(int(m.mark), mark);
        QCOMPARE(m.posts, posts);
        QCOMPARE(m.upvotes, upvotes);
        QCOMPARE(m.questionId, questionId);
    }
    void relatedCardShowsThePlainQuestion() {
        const auto m = DiscussionRelatedCardModel::from(json_kit::parse(QByteArray(R"({"question_text_cached":"<p>Study the <b>rhythm</b> strip.</p><p>Rate?</p>"})")));
        QCOMPARE(m.questionText, QStringLiteral("Study the rhythm strip. Rate?"));
    }

    // The thread's app bar and heading: the bell's texts both ways, the order menu changing the
    // order, the related strip opening another thread, and the search button.
    void threadBodyAndAppBar() {
        ThreadWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-card-003"}});
        QVERIFY(w.world.waitFor([&] { return w.screen() && w.screen()->postCards().size() == 3; }));
        DiscussionThreadScreen* screen = w.screen();
        auto* heading = screen->findChild<KitText*>(QStringLiteral("DiscussionHeading"));
        QVERIFY(heading);
        QCOMPARE(heading->text(), QStringLiteral("Discussions (3)"));
        QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("DiscussionEmptyCard")));
        auto* bell = screen->findChild<sheet_parts::CtaButton*>(QStringLiteral("DiscussionFollow"));
        auto* share = screen->findChild<sheet_parts::CtaButton*>(QStringLiteral("DiscussionShare"));
        QVERIFY(bell && bell->isVisible() && share && share->isVisible());
        QCOMPARE(share->toolTip(), QStringLiteral("Share"));
        QCOMPARE(share->accessibleName(), QStringLiteral("Share discussion"));
        QCOMPARE(bell->toolTip(), QStringLiteral("Follow thread (notify on new posts)"));
        QVERIFY(!bell->isChecked());
        bell->setFocus();
        QTest::keyClick(bell, Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(bell->toolTip(), QStringLiteral("Unfollow thread"), 3000);
        QCOMPARE(bell->accessibleName(), QStringLiteral("Following thread. Tap to unfollow."));
        QVERIFY(bell->isChecked());
        QTest::keyClick(bell, Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(bell->accessibleName(), QStringLiteral("Not following. Tap to follow and get notified."), 3000);

        // The order menu marks the current order; choosing another reloads in that order.
        auto* sort = screen->findChild<DiscussionSortControl*>();
        QVERIFY(sort);
        QCOMPARE(sort->label(), QStringLiteral("Newest"));
        QCOMPARE(sort->toolTip(), QStringLiteral("Sort"));
        QStringList checked;
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(qobject_cast<KitMenu*>(QApplication::activePopupWidget()));
            auto* menu = qobject_cast<KitMenu*>(QApplication::activePopupWidget());
            for (QAction* a : menu->actions())
                if (a->isChecked()) checked << a->text();
            // The second entry, by the keys.
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Down);
            QCOMPARE(menu->activeAction() ? menu->activeAction()->text() : QString(), QStringLiteral("Oldest first"));
            QTest::keyClick(menu, Qt::Key_Return);
        });
        sort->setFocus();
        QTest::keyClick(sort, Qt::Key_Space);
        QCOMPARE(checked, QStringList{QStringLiteral("Newest first")});
        QCOMPARE(screen->store()->sort(), QStringLiteral("oldest"));
        QVERIFY(w.world.waitFor([&] {
            auto* s = screen->findChild<DiscussionSortControl*>();
            return s && s->label() == QStringLiteral("Oldest") && screen->postCards().size() == 3;
        }));

        // A related thread's card opens that thread.
        QVERIFY(w.world.waitFor([&] { return screen->findChild<QWidget*>(QStringLiteral("RelatedCard")); }));
        auto* strip = screen->findChild<DiscussionRelatedStrip*>();
        QVERIFY(strip);
        bool headed = false;
        for (KitText* t : strip->findChildren<KitText*>()) headed = headed || t->text() == QStringLiteral("Related discussions");
        QVERIFY(headed);
        auto* related = qobject_cast<Tappable*>(strip->findChild<QWidget*>(QStringLiteral("RelatedCard")));
        QVERIFY(related);
        related->setFocus();
        QTest::keyClick(related, Qt::Key_Space);
        QVERIFY(w.world.waitFor([&] {
            const auto screens = w.world.window()->findChildren<DiscussionThreadScreen*>();
            return screens.size() == 2;
        }));
    }

    // The thread reads at the exam text size in place of the app-wide one, chosen from the app
    // bar's text-size menu ahead of the search button.
    void theThreadReadsAtTheExamTextSize() {
        ThreadWorld w(false);
        QVERIFY(w.world.ready());
        ExamFontScale* scale = w.world.scope()->get<ExamFontScale>();
        if (!scale) {
            scale = new ExamFontScale(Preferences::instance(), &w.owner);
            w.world.scope()->provideInstance<ExamFontScale>(QStringLiteral("ExamFontScale"), scale);
        }
        theme_context::setTextScale(w.world.window(), 1.5);
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-card-003"}});
        QVERIFY(w.world.waitFor([&] { return w.screen() && w.screen()->postCards().size() == 3; }));
        DiscussionThreadScreen* screen = w.screen();
        auto* heading = screen->findChild<KitText*>(QStringLiteral("DiscussionHeading"));
        QVERIFY(heading);
        QCOMPARE(theme_context::textScale(heading), 1.0);
        auto* size = screen->findChild<FontScaleControlButton*>(QStringLiteral("DiscussionTextSize"));
        auto* search = screen->findChild<QWidget*>(QStringLiteral("DiscussionSearchButton"));
        QVERIFY(size && size->isVisible() && search);
        QCOMPARE(size->toolTip(), QStringLiteral("Adjust text size"));
        QVERIFY(size->x() < search->x());
        size->menu()->actions()[3]->trigger();  // "Largest"
        QCOMPARE(theme_context::textScale(heading), 1.3);
        QCOMPARE(theme_context::textScale(screen->findChild<DiscussionComposeBar*>()), 1.3);
        scale->setScale(1.0);
    }

    // A thread nobody has posted in shows the empty card, with no order control.
    void emptyThreadInvitesTheFirstPost() {
        ThreadWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"mcqDisplayId", "CARD-005"}});
        QVERIFY(w.world.waitFor([&] { return w.screen() && w.screen()->store() && !w.screen()->store()->loading(); }));
        QVERIFY(w.world.waitFor([&] { return w.screen()->findChild<QWidget*>(QStringLiteral("DiscussionEmptyCard")); }));
        QStringList texts;
        for (KitText* t : w.screen()->findChild<QWidget*>(QStringLiteral("DiscussionEmptyCard"))->findChildren<KitText*>()) texts << t->text();
        QCOMPARE(texts, (QStringList{QStringLiteral("Start the discussion"),
                                     QStringLiteral("Ask a clarifying question, share how you approached this MCQ, or invite peers to weigh in. Type your message below to begin.")}));
        QVERIFY(!w.screen()->findChild<DiscussionSortControl*>());
        QVERIFY(w.screen()->postCards().isEmpty());
        QVERIFY(w.world.shot(QStringLiteral("thread_empty_light")));
    }

    // A thread that cannot be loaded shows the error body alone; Retry asks again.
    void aFailedLoadShowsTheErrorBody() {
        ThreadWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"mcqDisplayId", "ZVK-NONE-NO-404"}});
        QVERIFY(w.world.waitFor([&] { return w.screen() && w.screen()->findChild<QWidget*>(QStringLiteral("DiscussionErrorBody")); }));
        QWidget* body = w.screen()->findChild<QWidget*>(QStringLiteral("DiscussionErrorBody"));
        QStringList texts;
        for (KitText* t : body->findChildren<KitText*>()) texts << t->text();
        QCOMPARE(texts.value(0), QStringLiteral("Couldn't load discussion"));
        // The student reads what happened, not the load's own wording ("lookup failed (404)").
        QCOMPARE(texts.value(1), QStringLiteral("This discussion couldn't be found."));
        QVERIFY(w.screen()->store()->loadError().contains(QStringLiteral("404")));
        QVERIFY(!w.screen()->findChild<KitText*>(QStringLiteral("DiscussionHeading")));
        QVERIFY(!w.screen()->findChild<DiscussionQuestionCard*>());
        sheet_parts::CtaButton* retry = nullptr;
        for (auto* b : body->findChildren<sheet_parts::CtaButton*>())
            if (b->accessibleName() == QStringLiteral("Retry")) retry = b;
        QVERIFY(retry);
        retry->setFocus();
        QTest::keyClick(retry, Qt::Key_Space);
        QVERIFY(w.world.waitFor([&] { return w.screen()->findChild<QWidget*>(QStringLiteral("DiscussionErrorBody")); }));
    }

    // F5 (the desktop's pull to refresh) loads the thread again, through the spinner.
    void refreshKeyReloadsTheThread() {
        ThreadWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-card-003"}});
        QVERIFY(w.world.waitFor([&] { return w.screen() && w.screen()->postCards().size() == 3 && !w.screen()->store()->loading(); }));
        bool spun = false;
        connect(w.screen()->store(), &DiscussionThreadStore::changed, this, [&] { spun = spun || w.screen()->store()->loading(); });
        auto* pull = w.screen()->findChild<AppRefresh*>(QStringLiteral("DiscussionThreadRefresh"));
        QVERIFY(pull);
        pull->setFocus();
        QTest::keyClick(pull, Qt::Key_F5);
        QVERIFY(w.world.waitFor([&] { return spun && !pull->refreshing() && w.screen()->postCards().size() == 3; }));
    }

    // A refresh survives a store that keeps changing after the reload ended (each change wakes the
    // refresh once, and the waits of its ended rounds must not be woken again), and a screen closed
    // while its refresh waits.
    void refreshSurvivesRepeatedChangesAndAClose() {
        ThreadWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-card-003"}});
        QVERIFY(w.world.waitFor([&] { return w.screen() && w.screen()->postCards().size() == 3 && !w.screen()->store()->loading(); }));
        QPointer<DiscussionThreadStore> store = w.screen()->store();
        auto* pull = w.screen()->findChild<AppRefresh*>(QStringLiteral("DiscussionThreadRefresh"));
        QVERIFY(pull);
        // Every change the reload makes comes with a burst of further ones in the same turn.
        bool bursting = false;
        connect(store.data(), &DiscussionThreadStore::changed, this, [&] {
            if (bursting || !store) return;
            bursting = true;
            for (int i = 0; i < 8; ++i) emit store->changed();
            bursting = false;
        });
        for (int round = 0; round < 3; ++round) {
            pull->setFocus();
            QTest::keyClick(pull, Qt::Key_F5);
            QVERIFY(w.world.waitFor([&] { return !pull->refreshing() && !store->loading() && w.screen()->postCards().size() == 3; }));
            QTest::qWait(50);
        }
        // A close while the reload is under way.
        pull->setFocus();
        QTest::keyClick(pull, Qt::Key_F5);
        QVERIFY(store->loading());
        w.world.back();
        QVERIFY(w.world.waitFor([&] { return !store; }));
        QTest::qWait(100);
    }

    // The tutor reads which screen it is asked from while the thread is open, and not after.
    void theTutorKnowsTheThreadScreen() {
        ThreadWorld w(false);
        QVERIFY(w.world.ready());
        auto* board = new DuzeriContextBoard(&w.owner);
        w.world.scope()->provideInstance<DuzeriContextBoard>(QStringLiteral("DuzeriContextBoard"), board);
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-card-003"}});
        QVERIFY(w.world.waitFor([&] { return board->current().has_value(); }));
        QCOMPARE(board->current()->screen, QStringLiteral("discussion_thread"));
        QCOMPARE(board->current()->summary, QStringLiteral("Discussion thread"));
        w.world.back();
        QVERIFY(w.world.waitFor([&] { return !board->current().has_value(); }));
    }

    // The search button opens the discussion search.
    void searchButtonOpensTheSearch() {
        ThreadWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-card-003"}});
        QVERIFY(w.world.waitFor([&] { return w.screen() && w.screen()->store() && !w.screen()->store()->loading(); }));
        auto* search = w.screen()->findChild<sheet_parts::CtaButton*>(QStringLiteral("DiscussionSearchButton"));
        QVERIFY(search);
        QCOMPARE(search->toolTip(), QStringLiteral("Search discussions"));
        search->setFocus();
        QTest::keyClick(search, Qt::Key_Space);
        QVERIFY(w.world.waitFor([&] { return w.world.window()->findChild<DiscussionSearchScreen*>(); }));
    }

    // "Attempt this MCQ" starts a one-question practice of the thread's question on the server
    // and opens the attempt, titled after the question's topic.
    void attemptThisMcqOpensAOneQuestionPractice() {
        ThreadWorld w(false);
        QVERIFY(w.world.ready());
        w.world.scope()->provideInstance<UnifiedBookmarksService>(QStringLiteral("UnifiedBookmarksService"),
                                                                 new UnifiedBookmarksService({}, nullptr, nullptr, &w.owner));
        QVariantMap practice;
        Routes::addRows({RouteRow{QStringLiteral("practicetestExams"), ArgumentShape::any, RouteTransition::slide, false,
                                  [&practice](const RouteArgs& args) -> QWidget* {
                                      practice = args.map();
                                      return new QWidget;
                                  },
                                  {}}});
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-card-003"}});
        QVERIFY(w.world.waitFor([&] { return w.screen() && w.screen()->store() && !w.screen()->store()->loading(); }));
        auto* card = w.screen()->findChild<DiscussionQuestionCard*>();
        QVERIFY(card);
        QAbstractButton* attempt = nullptr;
        QVERIFY(w.world.waitFor([&] {
            for (auto* b : card->findChildren<QAbstractButton*>())
                if (b->isVisible() && b->accessibleName() == QStringLiteral("Attempt this MCQ")) attempt = b;
            return attempt != nullptr;
        }));
        attempt->setFocus();
        QTest::keyClick(attempt, Qt::Key_Space);
        QVERIFY(w.world.waitFor([&] { return !practice.isEmpty(); }, 15000));
        QVERIFY(!practice.value(QStringLiteral("userexamId")).toString().isEmpty());
        QCOMPARE(practice.value(QStringLiteral("isPracticeExam")).toBool(), true);
        QCOMPARE(practice.value(QStringLiteral("queNo")).toInt(), 0);
        QCOMPARE(practice.value(QStringLiteral("type")).toString(), QStringLiteral("topic"));
        QCOMPARE(practice.value(QStringLiteral("title")).toString(), card->model().practiceTitle());
        QVERIFY(card->model().practiceTitle().startsWith(QStringLiteral("Practice — ")));
    }

    void seededThread_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void seededThread() {
        QFETCH(bool, dark);
        ThreadWorld w(dark);
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-card-003"}});
        QVERIFY(w.screen());
        QVERIFY(w.world.waitFor([&] { return w.screen()->postCards().size() == 3; }));
        QCOMPARE(w.screen()->statusText(), QStringLiteral("Discussions (3)"));
        QTRY_COMPARE_WITH_TIMEOUT(w.socket->joinedQuestionIds(), QStringList{QStringLiteral("q-card-003")}, 5000);
        bool chips = false;
        for (DiscussionPostCard* card : w.screen()->postCards())
            for (KitText* t : card->findChildren<KitText*>()) chips = chips || t->text() == QStringLiteral("Concept: The 300 rule");
        QVERIFY(chips);
        QVERIFY(w.world.shot(dark ? QStringLiteral("thread_dark") : QStringLiteral("thread_light")));
        // Closing the screen leaves the room.
        w.world.back();
        QTRY_VERIFY_WITH_TIMEOUT(w.socket->joinedQuestionIds().isEmpty(), 5000);
    }

    // One notice at a time: a deletion's "Deleted." bar takes a snack bar still on screen off and
    // gives way (with its Undo) to the next snack bar.
    void theDeletionNoticeReplacesAndIsReplaced() {
        ThreadWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-card-003"}});
        QVERIFY(w.screen());
        QVERIFY(w.world.waitFor([&] { return w.screen()->postCards().size() == 3; }));
        DiscussionThreadStore* store = w.screen()->store();
        auto* bar = w.screen()->findChild<QWidget*>(QStringLiteral("DiscussionUndoBar"));
        QVERIFY(bar);
        emit store->snackBar(QStringLiteral("Copied."));
        QTRY_VERIFY_WITH_TIMEOUT(!BottomToast::visibleToasts(w.screen()).isEmpty(), 2000);
        emit store->deletedNotice(QStringLiteral("p-none"));
        QVERIFY(bar->isVisible());
        QVERIFY(BottomToast::visibleToasts(w.screen()).isEmpty());
        // Its Undo reads on the ink band.
        auto* undo = bar->findChild<sheet_parts::CtaButton*>();
        QVERIFY(undo);
        QVERIFY2(AppTokens::contrast(undo->labelColour(), AppTokens::ink2(bar)) >= 4.5,
                 qPrintable(QString::number(AppTokens::contrast(undo->labelColour(), AppTokens::ink2(bar)))));
        emit store->snackBar(QStringLiteral("Saved to your bookmarks."));
        QVERIFY(!bar->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!BottomToast::visibleToasts(w.screen()).isEmpty(), 2000);
    }

    // The Community tab's home lists the seeded threads; a row opens its thread.
    void communityHomeOpensAThread_data() { seededThread_data(); }
    void communityHomeOpensAThread() {
        QFETCH(bool, dark);
        ThreadWorld w(dark);
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("discussionHome"));
        auto* home = w.world.window()->findChild<DiscussionHomeScreen*>();
        QVERIFY(home);
        home->selectTab(DiscussionHomeScreen::trendingTab);
        QVERIFY(w.world.waitFor([&] { return !home->loading() && home->items().size() >= 3; }));
        QVERIFY(w.world.shot(dark ? QStringLiteral("home_dark") : QStringLiteral("home_light")));
        // "My" holds the demo student's own seeded doubt.
        home->selectTab(DiscussionHomeScreen::myTab);
        QVERIFY(w.world.waitFor([&] { return !home->loading(); }));
        QCOMPARE(home->items().size(), 1);
        QCOMPARE(dr::text(home->items().first(), "mcq_display_id"), QStringLiteral("CARD-008"));
        home->selectTab(DiscussionHomeScreen::trendingTab);
        QVERIFY(w.world.waitFor([&] { return !home->loading() && !home->items().isEmpty(); }));
        DiscussionThreadRow* row = nullptr;
        for (DiscussionThreadRow* r : home->findChildren<DiscussionThreadRow*>())
            if (!row && r->isVisible()) row = r;
        QVERIFY(row);
        row->setFocus();
        QTest::keyClick(row, Qt::Key_Return);
        QVERIFY(w.world.waitFor([&] { return w.screen() && w.screen()->store() && !w.screen()->store()->loading(); }));
        QCOMPARE(w.screen()->store()->params().questionId, row->openArguments().value(QStringLiteral("questionId")).toString());
    }

    // The pill counts the thread's posts and opens it; coming back after a post shows the new count.
    void discussPillCountsAndOpens() {
        ThreadWorld w(false);
        QVERIFY(w.world.ready());
        w.world.window()->show();
        auto* pill = DiscussButton::pill(QStringLiteral("q-card-004"), QStringLiteral("CARD-004"), w.world.window());
        pill->show();
        QTRY_COMPARE_WITH_TIMEOUT(pill->labelText(), QStringLiteral("Discuss · 2"), 8000);
        QCOMPARE(pill->accessibleName(), QStringLiteral("Discuss · 2"));
        // From here every count request is seen; the AI tutor and the peer stay quiet, so only
        // the student's own post changes the thread.
        PillCountProbe probe;
        w.cache->setClientForTests(&probe);
        sandboxSwitch(w.world, Json{{"ai_start_ms", 600000}, {"peer_reply_ms", 600000}});

        // A visit without a post: the fresh count answers from memory on the way back.
        QTest::mouseClick(pill, Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return w.screen() && w.screen()->store() && !w.screen()->store()->loading(); }));
        w.world.back();
        QTRY_VERIFY_WITH_TIMEOUT(!w.screen(), 5000);
        QTest::qWait(300);
        QCOMPARE(probe.countRequests, 0);
        QCOMPARE(pill->labelText(), QStringLiteral("Discuss · 2"));

        // A visit with a post: the post dropped the count, so the way back fetches the new one.
        QTest::mouseClick(pill, Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return w.screen() && w.screen()->store() && !w.screen()->store()->loading(); }));
        QPlainTextEdit* editor = w.screen()->composeBar()->field()->editor();
        editor->setFocus();
        QTest::keyClicks(editor, QStringLiteral("Does the pill count this doubt?"));
        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(w.world.waitFor([&] { return w.postWhere([](const Json& p) { return dr::text(p, "user_id") == QLatin1String("u-demo"); }); }));
        QTRY_COMPARE_WITH_TIMEOUT(w.screen()->composeBar()->text(), QString(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!w.cache->peek(QStringLiteral("q-card-004")), 5000);
        w.world.back();
        QTRY_COMPARE_WITH_TIMEOUT(pill->labelText(), QStringLiteral("Discuss · 3"), 8000);
        QCOMPARE(probe.countRequests, 1);
        w.cache->setClientForTests(nullptr);
        delete pill;
    }

    void newDoubtGetsALiveAiAnswerAndAPeerReply() {
        ThreadWorld w(false);
        QVERIFY(w.world.ready());
        sandboxSwitch(w.world, Json{{"ai_start_ms", 300}, {"ai_chunk_ms", 80}, {"peer_reply_ms", 2500}, {"ai_stalled", false}});
        QTRY_VERIFY_WITH_TIMEOUT(w.socket->isConnected(), 10000);
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"mcqDisplayId", "CARD-005"}});
        QVERIFY(w.world.waitFor([&] { return w.screen()->store() && !w.screen()->store()->loading(); }));
        QCOMPARE(w.screen()->statusText(), QStringLiteral("Discussions (0)"));
        QTRY_COMPARE_WITH_TIMEOUT(w.socket->joinedQuestionIds(), QStringList{QStringLiteral("q-card-005")}, 5000);

        // The bar refuses an emoji-only doubt; Ctrl+Enter posts a real one.
        QPlainTextEdit* editor = w.screen()->composeBar()->field()->editor();
        editor->setFocus();
        QTest::keyClicks(editor, QStringLiteral("Why is this B?"));
        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(w.world.waitFor([&] { return w.postWhere([](const Json& p) { return dr::text(p, "user_id") == QLatin1String("u-demo"); }); }));
        QTRY_COMPARE_WITH_TIMEOUT(w.screen()->composeBar()->text(), QString(), 5000);

        // The AI answer starts streaming, then finishes in place with its chips.
        QVERIFY(w.world.waitFor([&] { return w.postWhere([](const Json& p) { return dr::isStreamingAi(p); }); }, 8000));
        QVERIFY(w.world.shot(QStringLiteral("streaming_light")));
        QVERIFY(w.world.waitFor([&] {
            return w.postWhere([](const Json& p) { return dr::authorType(p) == QLatin1String("ai") && !dr::flag(p, "streaming") && p.contains("ai_metadata"); });
        }, 15000));
        const Json* ai = w.postWhere([](const Json& p) { return dr::authorType(p) == QLatin1String("ai"); });
        QVERIFY(dr::text(*ai, "content").startsWith(QStringLiteral("The answer is")));
        int aiPosts = 0;
        for (const Json& p : w.posts()) aiPosts += dr::authorType(p) == QLatin1String("ai");
        QCOMPARE(aiPosts, 1);
        // A peer's post arrives by the room.
        QVERIFY(w.world.waitFor([&] { return w.postWhere([](const Json& p) { return dr::text(p, "user_id") == QLatin1String("u-c01"); }); }, 8000));
        QTRY_COMPARE_WITH_TIMEOUT(w.screen()->statusText(), QStringLiteral("Discussions (3)"), 5000);
        QVERIFY(w.world.shot(QStringLiteral("answered_light")));
    }

    // The asker's inbox, left open under the thread, shows nothing new until the student pulls
    // it: then the AI tutor's finished answer and the peer's post are there as "ai_answer" and
    // "reply" rows of the new doubt.
    void aNewDoubtsAnswersReachTheAskersInboxByAPull() {
        ThreadWorld w(false);
        QVERIFY(w.world.ready());
        sandboxSwitch(w.world, Json{{"ai_start_ms", 100}, {"ai_chunk_ms", 20}, {"peer_reply_ms", 600}, {"ai_stalled", false}});
        QTRY_VERIFY_WITH_TIMEOUT(w.socket->isConnected(), 10000);
        w.world.open(QStringLiteral("discussionHome"));
        auto* home = w.world.window()->findChild<DiscussionHomeScreen*>();
        QVERIFY(home);
        DiscussionInboxTab* inbox = home->inboxView();
        QVERIFY(inbox);
        const auto cards = [&] { return inbox->findChildren<DiscussionNotificationCard*>(); };
        QVERIFY(w.world.waitFor([&] { return !inbox->inbox()->loading() && cards().size() == 2; }));

        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"mcqDisplayId", "CARD-005"}});
        QVERIFY(w.world.waitFor([&] { return w.screen() && w.screen()->store() && !w.screen()->store()->loading(); }));
        QTRY_COMPARE_WITH_TIMEOUT(w.socket->joinedQuestionIds(), QStringList{QStringLiteral("q-card-005")}, 5000);
        QPlainTextEdit* editor = w.screen()->composeBar()->field()->editor();
        editor->setFocus();
        QTest::keyClicks(editor, QStringLiteral("Why is this B?"));
        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(w.world.waitFor([&] {
            return w.postWhere([](const Json& p) { return dr::authorType(p) == QLatin1String("ai") && !dr::flag(p, "streaming"); }) &&
                   w.postWhere([](const Json& p) { return dr::text(p, "user_id") == QLatin1String("u-c01"); });
        }, 15000));
        w.world.back();
        QVERIFY(w.world.waitFor([&] { return w.world.window()->findChild<DiscussionThreadScreen*>() == nullptr; }));
        QCOMPARE(cards().size(), 2);  // nothing reloads by itself

        // A wheel scroll up past the top of the list is the pull.
        auto* pull = inbox->findChild<AppRefresh*>(QStringLiteral("DiscussionInboxRefresh"));
        QVERIFY(pull);
        QWidget* viewport = pull->findChild<QAbstractScrollArea*>()->viewport();
        for (int i = 0; i < 2; ++i) {
            QWheelEvent wheel(QPointF(40, 40), viewport->mapToGlobal(QPointF(40, 40)), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        }
        QVERIFY(pull->refreshing());
        QVERIFY(w.world.waitFor([&] { return !pull->refreshing() && !inbox->inbox()->loading() && cards().size() == 4; }));
        QMap<QString, QString> summaryOfKind;
        for (auto* card : cards())
            if (dr::text(card->item(), "question_id") == QLatin1String("q-card-005"))
                summaryOfKind.insert(dr::text(card->item(), "kind"), dr::text(card->item(), "summary"));
        QCOMPARE(summaryOfKind.keys(), (QStringList{QStringLiteral("ai_answer"), QStringLiteral("reply")}));
        QCOMPARE(summaryOfKind.value(QStringLiteral("ai_answer")), QStringLiteral("The AI tutor answered your doubt"));
        QVERIFY(summaryOfKind.value(QStringLiteral("reply")).endsWith(QStringLiteral(" replied to you")));
        QVERIFY(w.world.shot(QStringLiteral("inbox_after_pull_light")));
    }

    // A reply typed under the faculty's answer lands beneath it at once and is there on the next
    // open; a reaction is kept by the server. Screenshots of the open replies in light and dark.
    void replyAndReactionReachTheServer_data() { seededThread_data(); }
    void replyAndReactionReachTheServer() {
        QFETCH(bool, dark);
        ThreadWorld w(dark);
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-card-004"}});
        QVERIFY(w.world.waitFor([&] { return w.screen()->postCards().size() == 2; }));
        const Json* faculty = w.postWhere([](const Json& p) { return dr::authorType(p) == QLatin1String("faculty"); });
        QVERIFY(faculty);
        const QString fid = dr::postId(*faculty);
        const auto cardOf = [&](const QString& id) {
            for (DiscussionPostCard* c : w.screen()->postCards())
                if (c->postId() == id && c->isVisible() && c->parentWidget() && !c->parentWidget()->inherits("DiscussionPostCard")) return c;
            return static_cast<DiscussionPostCard*>(nullptr);
        };
        const auto tapIn = [&](QWidget* in, const QString& name) {
            if (!in) return false;
            for (auto* b : in->findChildren<Tappable*>())
                if (b->accessibleName() == name && b->isVisible()) {
                    b->setFocus();
                    QTest::keyClick(b, Qt::Key_Space);
                    return true;
                }
            return false;
        };
        // Each change draws the thread's cards anew; on a loaded machine the new card of the post
        // may not be there yet.
        const auto tapOnCard = [&](const QString& name) { return w.world.waitFor([&] { return tapIn(cardOf(fid), name); }); };
        QVERIFY(tapOnCard(QStringLiteral("Reply")));
        QTRY_VERIFY_WITH_TIMEOUT(w.screen()->replyComposer()->isVisible(), 3000);
        QPlainTextEdit* editor = w.screen()->replyComposer()->editor();
        QTest::keyClicks(editor, QStringLiteral("Thanks, the thrill settles it for me."));
        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(w.world.waitFor([&] { return w.screen()->store()->replies().repliesOf(fid).size() == 1; }));
        QVERIFY(w.screen()->store()->replies().target().isEmpty());
        QCOMPARE(dr::count(*w.postWhere([&](const Json& p) { return dr::postId(p) == fid; }), "reply_count"), qint64(1));
        QTest::qWait(100);
        QVERIFY(tapOnCard(QStringLiteral("Heart reaction")));
        QTRY_COMPARE_WITH_TIMEOUT(dr::text(*w.postWhere([&](const Json& p) { return dr::postId(p) == fid; }), "my_reaction"), QStringLiteral("\u2764\uFE0F"), 3000);
        QTest::qWait(100);
        QVERIFY(tapOnCard(QStringLiteral("Hide replies")));
        QTest::qWait(100);
        QVERIFY(!w.screen()->store()->replies().expanded(fid));
        QVERIFY(tapOnCard(QStringLiteral("1 reply")));
        QTest::qWait(400);
        QVERIFY(w.world.shot(dark ? QStringLiteral("replies_dark") : QStringLiteral("replies_light")));
        w.world.back();
        QTest::qWait(200);
        // The next open fetches the reply from the server and shows the kept reaction.
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-card-004"}});
        QVERIFY(w.world.waitFor([&] { return w.screen()->postCards().size() == 2; }));
        const Json* again = w.postWhere([&](const Json& p) { return dr::postId(p) == fid; });
        QCOMPARE(dr::text(*again, "my_reaction"), QStringLiteral("\u2764\uFE0F"));
        // The bell follows the thread; the server keeps it.
        QVERIFY(tapIn(w.screen(), QStringLiteral("Not following. Tap to follow and get notified.")));
        QTRY_VERIFY_WITH_TIMEOUT(dr::flag(w.screen()->store()->thread(), "following"), 3000);
        w.screen()->store()->toggleReplies(fid);
        QVERIFY(w.world.waitFor([&] { return w.screen()->store()->replies().repliesOf(fid).size() == 1; }));
        QCOMPARE(dr::text(w.screen()->store()->replies().repliesOf(fid).first(), "content"), QStringLiteral("Thanks, the thrill settles it for me."));
    }

    // A post that reached the thread with "id" but no "_id" is drawn with its controls, yet
    // reacting, replying and expanding its replies act on nothing: those requests name "_id".
    void aPostWithoutItsIdTakesNoAction() {
        ThreadWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-card-004"}});
        QVERIFY(w.world.waitFor([&] { return w.screen()->postCards().size() == 2; }));
        DiscussionLiveEvent event;
        event.type = QStringLiteral("new_post");
        event.questionId = QStringLiteral("q-card-004");
        event.post = Json{{"id", "live-42"}, {"content", "Seen from a client that keys posts by id."}, {"user_id", "u-peer"}, {"reply_count", 1}};
        w.screen()->store()->onLiveEvent(event);
        const auto card = [&]() -> DiscussionPostCard* {
            for (DiscussionPostCard* c : w.screen()->postCards())
                if (c->postId() == QLatin1String("live-42") && c->isVisible()) return c;
            return nullptr;
        };
        const auto tap = [&](const QString& name) {
            return w.world.waitFor([&] {
                if (!card()) return false;
                for (auto* b : card()->findChildren<Tappable*>())
                    if (b->accessibleName() == name && b->isVisible()) {
                        b->setFocus();
                        QTest::keyClick(b, Qt::Key_Space);
                        return true;
                    }
                return false;
            });
        };
        const auto post = [&] { return w.postWhere([](const Json& p) { return dr::postId(p) == QLatin1String("live-42"); }); };
        // A reaction would show at once, before any reply of the server.
        QVERIFY(tap(QStringLiteral("Heart reaction")));
        QVERIFY(post());
        QVERIFY(!post()->contains("my_reaction"));
        QVERIFY(!post()->contains("reaction_counts"));
        QVERIFY(tap(QStringLiteral("Reply")));
        QVERIFY(tap(QStringLiteral("1 reply")));
        QTest::qWait(200);
        QVERIFY(w.screen()->store()->replies().target().isEmpty());
        QVERIFY(!w.screen()->store()->replies().expanded(QStringLiteral("live-42")));
    }

    // What another device does reaches the open thread: a reply shows under its post (shown or
    // folded, its count moves) and a post at the end; the heading's count moves with each, as the
    // server counts its posts, replies included. Reacting and replying keep the thread where the
    // student scrolled it.
    void anotherDevicesRepliesArriveAndTheThreadHoldsItsPlace() {
        ThreadWorld w(false);
        QVERIFY(w.world.ready());
        w.world.window()->resize(900, 560);
        QTRY_VERIFY_WITH_TIMEOUT(w.socket->isConnected(), 10000);
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-card-004"}});
        QVERIFY(w.world.waitFor([&] { return w.screen()->postCards().size() == 2; }));
        QTRY_COMPARE_WITH_TIMEOUT(w.socket->joinedQuestionIds(), QStringList{QStringLiteral("q-card-004")}, 5000);
        const Json* faculty = w.postWhere([](const Json& p) { return dr::authorType(p) == QLatin1String("faculty"); });
        QVERIFY(faculty);
        const QString fid = dr::postId(*faculty);
        const qint64 posts = w.screen()->store()->headingCount();
        const auto heading = [](qint64 n) { return QStringLiteral("Discussions (%1)").arg(n); };
        QCOMPARE(w.screen()->statusText(), heading(posts));
        const auto replyCount = [&] { return dr::count(*w.postWhere([&](const Json& p) { return dr::postId(p) == fid; }), "reply_count"); };
        const qint64 replies = replyCount();

        // Folded replies: the reply is counted on its post and in the heading.
        const Json first = postFromAnotherDevice(w.world, QStringLiteral("q-card-004"),
                                                 Json{{"content", "Seen on my phone: the thrill is the clue."}, {"parent_post_id", fid.toStdString()}});
        QVERIFY2(first.value("success", false), first.dump().c_str());
        QTRY_COMPARE_WITH_TIMEOUT(replyCount(), replies + 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(w.screen()->statusText(), heading(posts + 1), 3000);
        QVERIFY(w.world.waitFor([&] { return w.screen()->postCards().size() == 2; }));  // not a post of its own at the end
        QCOMPARE(w.posts().size(), 2);

        // Shown replies: the next one is drawn under the post.
        w.screen()->store()->toggleReplies(fid);
        QVERIFY(w.world.waitFor([&] { return w.screen()->store()->replies().repliesOf(fid).size() == int(replies + 1); }));
        const Json second = postFromAnotherDevice(w.world, QStringLiteral("q-card-004"),
                                                  Json{{"content", "And the pressure was normal, too."}, {"parent_post_id", fid.toStdString()}});
        QVERIFY(second.value("success", false));
        QVERIFY(w.world.waitFor([&] { return w.screen()->store()->replies().repliesOf(fid).size() == int(replies + 2); }));
        QCOMPARE(dr::text(w.screen()->store()->replies().repliesOf(fid).last(), "content"), QStringLiteral("And the pressure was normal, too."));
        QTRY_COMPARE_WITH_TIMEOUT(w.screen()->statusText(), heading(posts + 2), 3000);

        // A post from elsewhere goes at the end and counts.
        QVERIFY(postFromAnotherDevice(w.world, QStringLiteral("q-card-004"), Json{{"content", "A new thought from the tablet."}}).value("success", false));
        QVERIFY(w.world.waitFor([&] { return w.posts().size() == 3 && dr::text(w.posts().last(), "content") == QLatin1String("A new thought from the tablet."); }));
        QTRY_COMPARE_WITH_TIMEOUT(w.screen()->statusText(), heading(posts + 3), 3000);

        // Scrolled down, a reaction and a reply keep the place.
        // The thread's own list: the scroll area that holds the post cards.
        QScrollArea* area = nullptr;
        for (auto* a : w.screen()->findChildren<QScrollArea*>())
            if (a->widget() && !w.screen()->postCards().isEmpty() && a->widget()->isAncestorOf(w.screen()->postCards().first())) area = a;
        QVERIFY(area);
        QScrollBar* bar = area->verticalScrollBar();
        QVERIFY(w.world.waitFor([&] { return bar->maximum() > 200; }));
        const auto cardOf = [&](const QString& id) {
            for (DiscussionPostCard* c : w.screen()->postCards())
                if (c->postId() == id && c->isVisible() && c->parentWidget() && !c->parentWidget()->inherits("DiscussionPostCard")) return c;
            return static_cast<DiscussionPostCard*>(nullptr);
        };
        const auto buttonShown = [&](const QString& name) -> Tappable* {
            DiscussionPostCard* card = cardOf(fid);
            if (!card) return nullptr;
            for (auto* b : card->findChildren<Tappable*>()) {
                // The post's own button, not one on a reply shown inside its card.
                QWidget* owner = b->parentWidget();
                while (owner && !qobject_cast<DiscussionPostCard*>(owner)) owner = owner->parentWidget();
                if (owner == card && b->accessibleName() == name && testing_support::SandboxScreenWorld::laidOut(b)) return b;
            }
            return nullptr;
        };
        const auto buttonOnCard = [&](const QString& name) {
            Tappable* found = nullptr;
            w.world.waitFor([&] { return (found = buttonShown(name)) != nullptr; });
            return found;
        };
        // The list scrolled down so that the faculty's answer sits near the top of the view. On a
        // busy machine the cards a live change drew anew can be on show before the list has placed
        // them (all at its top): the scroll is taken once the answer stands where it belongs.
        Tappable* heart = nullptr;
        int at = 0;
        QVERIFY2(w.world.waitFor([&] {
            if (!(heart = buttonShown(QStringLiteral("Heart reaction")))) return false;
            bar->setValue(std::min(bar->maximum(), heart->mapTo(area->widget(), QPoint()).y() - 120));
            return (at = bar->value()) > 0;
        }), qPrintable(QStringLiteral("the list did not scroll: its end %1, the heart button %2")
                           .arg(bar->maximum()).arg(heart ? QStringLiteral("shown") : QStringLiteral("not shown"))));
        // The cards may have been drawn anew since (a live change): the button on show now.
        QTest::qWait(200);
        heart = buttonOnCard(QStringLiteral("Heart reaction"));
        QVERIFY(heart);
        heart->setFocus();
        QTest::keyClick(heart, Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(dr::text(*w.postWhere([&](const Json& p) { return dr::postId(p) == fid; }), "my_reaction"), QStringLiteral("\u2764\uFE0F"), 3000);
        QTest::qWait(300);
        QCOMPARE(bar->value(), at);
        Tappable* reply = buttonOnCard(QStringLiteral("Reply"));
        QVERIFY(reply);
        reply->setFocus();
        QTest::keyClick(reply, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(w.screen()->replyComposer()->isVisible(), 3000);
        QPlainTextEdit* editor = w.screen()->replyComposer()->editor();
        QTest::keyClicks(editor, QStringLiteral("Agreed, and the history fits."));
        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(w.world.waitFor([&] { return w.screen()->store()->replies().repliesOf(fid).size() == int(replies + 3); }));
        QTest::qWait(300);
        QCOMPARE(bar->value(), at);
        // One's own reply, which the room brings back too, is there once and counted once.
        QCOMPARE(w.screen()->store()->replies().repliesOf(fid).size(), int(replies + 3));
        QTRY_COMPARE_WITH_TIMEOUT(w.screen()->statusText(), heading(posts + 4), 3000);
    }

    // The seeded poll takes one vote; the counts and the student's mark come from the server.
    void pollTakesOneVote() {
        ThreadWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-neph-002"}});
        QVERIFY(w.world.waitFor([&] { return !w.screen()->postCards().isEmpty(); }));
        QTest::qWait(100);
        const auto footer = [&] {
            for (KitText* t : w.screen()->findChildren<KitText*>(QStringLiteral("DiscussionPollFooter")))
                if (t->isVisible()) return t->text();
            return QString();
        };
        QCOMPARE(footer(), QStringLiteral("Tap to vote · 9 votes so far"));
        QPointer<QAbstractButton> optionB;
        for (auto* b : w.screen()->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->accessibleName() == QStringLiteral("Option B: PLA2R-positive deposits")) optionB = b;
        QVERIFY(optionB);
        QList<Haptics::Kind> ticks;
        Haptics::setPlayer([&ticks](Haptics::Kind k) { ticks << k; });
        const bool hapticsOn = Haptics::enabled();
        Haptics::setEnabled(true);
        optionB->setFocus();
        QTest::keyClick(optionB, Qt::Key_Space);
        // A second tap while the first vote is on its way gives no second tick.
        if (optionB) QTest::keyClick(optionB, Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(footer(), QStringLiteral("10 votes · you voted B"), 5000);
        Haptics::setPlayer({});
        Haptics::setEnabled(hapticsOn);
        QCOMPARE(ticks, QList<Haptics::Kind>{Haptics::Kind::selection});
        bool marked = false;
        for (auto* b : w.screen()->findChildren<QAbstractButton*>())
            marked = marked || (b->isVisible() && b->accessibleName() == QStringLiteral("Option B: PLA2R-positive deposits, 6 votes, your choice, correct answer"));
        QVERIFY(marked);
        QVERIFY(w.world.shot(QStringLiteral("poll_light")));
        // The server keeps one vote per student.
        testing_support::awaitTask(w.screen()->store()->votePoll(dr::postId(w.posts().first()), 0));
        QCOMPARE(footer(), QStringLiteral("10 votes · you voted B"));
    }

    // Typing in the search finds the seeded doubt on reading the rate off the grid; its row opens the thread.
    void searchFindsAndOpensAThread_data() { seededThread_data(); }
    void searchFindsAndOpensAThread() {
        QFETCH(bool, dark);
        ThreadWorld w(dark);
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("discussionSearch"));
        auto* screen = w.world.window()->findChild<DiscussionSearchScreen*>();
        QVERIFY(screen);
        QTest::qWait(100);
        QTest::keyClicks(screen->field()->lineEdit(), QStringLiteral("small squares"));
        QVERIFY(w.world.waitFor([&] { return !screen->search()->loading() && !screen->search()->results().isEmpty(); }));
        QCOMPARE(dr::text(screen->search()->results().first(), "mcq_display_id"), QStringLiteral("CARD-003"));
        QTest::qWait(200);
        QVERIFY(w.world.shot(dark ? QStringLiteral("search_dark") : QStringLiteral("search_light")));
        auto rows = screen->findChildren<DiscussionSearchResultCard*>();
        QVERIFY(!rows.isEmpty());
        rows.first()->setFocus();
        QTest::keyClick(rows.first(), Qt::Key_Space);
        QVERIFY(w.world.waitFor([&] { return w.screen() && w.screen()->postCards().size() == 3; }));
    }

    void shortTextIsRefusedAndKeptAfterClose() {
        ThreadWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-card-006"}});
        QVERIFY(w.world.waitFor([&] { return w.screen()->store() && !w.screen()->store()->loading(); }));
        QPlainTextEdit* editor = w.screen()->composeBar()->field()->editor();
        editor->insertPlainText(QStringLiteral("ok 😀😀😀😀😀"));
        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        QTest::qWait(300);
        QCOMPARE(w.screen()->composeBar()->text(), QStringLiteral("ok 😀😀😀😀😀"));
        QVERIFY(w.posts().isEmpty());
        // Left unsent: the next open of the thread gives the text back, once.
        w.screen()->composeBar()->setText(QStringLiteral("Is the murmur louder on inspiration?"));
        w.world.back();
        QTest::qWait(300);
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-card-006"}});
        QTRY_COMPARE_WITH_TIMEOUT(w.screen()->composeBar()->text(), QStringLiteral("Is the murmur louder on inspiration?"), 5000);
    }

    // A post makes its entrance (transparent and 12 below, easing into place over 240 ms, then
    // its own look again) the first time the thread shows it only: the first build, then a post
    // arriving live; the rebuilds for a reaction or another post do not replay it.
    void postsEnterOnceEach() {
        ThreadWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-card-004"}});
        QVERIFY(w.screen());
        QVERIFY(w.world.waitFor([&] { return w.screen()->store() && !w.screen()->store()->loading() && w.screen()->postCards().size() == 2; }));
        // The first entrances end with the cards in their own look.
        const auto entering = [&] {
            QStringList out;
            for (DiscussionPostCard* c : w.screen()->postCards())
                if (qobject_cast<DiscussionEntranceEffect*>(c->graphicsEffect())) out << c->postId();
            return out;
        };
        QTRY_VERIFY_WITH_TIMEOUT(entering().isEmpty(), 3000);
        QStringList started;  // the posts that start an entrance, at each drawing of the thread
        QSet<const void*> seen;
        int builds = 0;
        // Called after the screen's own drawing on each change (connected later).
        connect(w.screen()->store(), &DiscussionThreadStore::changed, this, [&] {
            ++builds;
            for (DiscussionPostCard* c : w.screen()->postCards())
                if (auto* e = qobject_cast<DiscussionEntranceEffect*>(c->graphicsEffect()); e && !seen.contains(e)) {
                    seen.insert(e);
                    started << c->postId();
                    QCOMPARE(e->shownOpacity(), 0.0);
                    QCOMPARE(e->shownOffset(), DiscussionEntranceEffect::kRise);
                }
        });
        const QString first = w.screen()->postCards().first()->postId();
        // Brought by a reload (live or fetched, the thread is drawn the same way).
        QVERIFY(postFromAnotherDevice(w.world, QStringLiteral("q-card-004"), Json{{"content", "Entering from the tablet."}}).value("success", false));
        w.screen()->store()->load(true);
        QVERIFY(w.world.waitFor([&] { return !w.screen()->store()->loading() && w.posts().size() == 3; }));
        const Json* arrived = w.postWhere([](const Json& p) { return dr::text(p, "content") == QLatin1String("Entering from the tablet."); });
        QVERIFY(arrived);
        const QString fresh = dr::postId(*arrived);
        QCOMPARE(started, QStringList{fresh});
        // Drawn again for other reasons: nobody enters again.
        const int before = builds;
        w.screen()->store()->toggleReplyComposer(first);
        w.screen()->store()->toggleReplyComposer(first);
        QVERIFY(builds >= before + 2);
        QCOMPARE(started, QStringList{fresh});
        // The newcomer settles into its own look.
        QTRY_VERIFY_WITH_TIMEOUT(entering().isEmpty(), 3000);
    }

    // The report sheet: the four reasons in order with spam chosen, a choice moving the mark,
    // notes held to 500 characters and sent trimmed; Cancel answers nothing.
    void reportSheetAnswers_data() {
        QTest::addColumn<QString>("choose");  // a reason's label, or "" to leave spam
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QVariantMap>("answer");
        QTest::newRow("untouched: spam") << "" << "" << false << QVariantMap{{"reason", "spam"}, {"notes", ""}};
        QTest::newRow("off-topic with notes") << "Off-topic" << "  not about this MCQ  " << false << QVariantMap{{"reason", "off_topic"}, {"notes", "not about this MCQ"}};
        QTest::newRow("something else, long notes") << "Something else" << QString(520, QLatin1Char('x')) << false
                                                    << QVariantMap{{"reason", "other"}, {"notes", QString(500, QLatin1Char('x'))}};
        QTest::newRow("inappropriate") << "Inappropriate content" << "" << false << QVariantMap{{"reason", "inappropriate"}, {"notes", ""}};
        QTest::newRow("cancel") << "Off-topic" << "why" << true << QVariantMap{};
    }
    void reportSheetAnswers() {
        QFETCH(QString, choose);
        QFETCH(QString, typed);
        QFETCH(bool, cancel);
        QFETCH(QVariantMap, answer);
        ThreadWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-card-003"}});
        QVERIFY(w.screen());
        auto* sheet = new DiscussionReportSheet;
        std::optional<QVariant> answered;
        startTask(QStringLiteral("test report sheet"), [](QWidget* ctx, QWidget* s, std::optional<QVariant>* out) -> QCoro::Task<void> {
            *out = co_await kit_host::showSheet(ctx, s);
        }(w.screen(), sheet, &answered));
        QVERIFY(w.world.waitFor([&] { return sheet->isVisible(); }));
        const auto reasonNames = [&] {
            QStringList out;
            for (auto* b : sheet->findChildren<sheet_parts::CtaButton*>())
                for (const auto& [key, label] : DiscussionReportSheet::reasons())
                    if (b->isVisible() && (b->accessibleName() == label || b->accessibleName() == label + QStringLiteral(", selected"))) out << b->accessibleName();
            return out;
        };
        QCOMPARE(reasonNames(), (QStringList{"Spam or advertising, selected", "Inappropriate content", "Off-topic", "Something else"}));
        const auto press = [&](const QString& name) {
            for (auto* b : sheet->findChildren<sheet_parts::CtaButton*>())
                if (b->isVisible() && b->accessibleName() == name) {
                    b->setFocus();
                    QTest::keyClick(b, Qt::Key_Space);
                    return true;
                }
            return false;
        };
        if (!choose.isEmpty()) {
            QVERIFY(press(choose));
            QVERIFY(w.world.waitFor([&] { return reasonNames().contains(choose + QStringLiteral(", selected")); }));
            QVERIFY(reasonNames().contains(QStringLiteral("Spam or advertising")));
        }
        auto* notes = sheet->findChild<QPlainTextEdit*>();
        QVERIFY(notes);
        QCOMPARE(notes->placeholderText(), QStringLiteral("Add extra context (optional)"));
        if (!typed.isEmpty()) {
            notes->setFocus();
            QTest::keyClicks(notes, typed);
        }
        if (typed.size() > DiscussionReportSheet::kMaxNotes) QCOMPARE(notes->toPlainText().size(), DiscussionReportSheet::kMaxNotes);
        // The counter under the field follows what the field holds, up to the limit.
        auto* counter = sheet->findChild<KitText*>(QStringLiteral("DiscussionReportCounter"));
        QVERIFY(counter);
        QCOMPARE(counter->text(), QStringLiteral("%1/500").arg(notes->toPlainText().size()));
        if (QTest::currentDataTag() == QByteArray("off-topic with notes")) {
            auto* send = sheet->findChild<sheet_parts::CtaButton*>(QStringLiteral("DiscussionReportSend"));
            QCOMPARE(send->kind(), sheet_parts::CtaButton::Kind::accent);
            // Its label reads on the warning fill (white on amber would not).
            QVERIFY(AppTokens::contrast(send->labelColour(), AppTokens::warning(send)) >= 4.5);
            const QImage face = send->grab().toImage();
            QCOMPARE(face.pixelColor(face.width() / 8, face.height() / 2).rgb(), AppTokens::warning(send).rgb());  // filled in the warning tone
            QVERIFY(w.world.shot(QStringLiteral("report_sheet_light")));
            theme_context::setDark(w.world.window(), true);
            QVERIFY(w.world.shot(QStringLiteral("report_sheet_dark")));
            theme_context::setDark(w.world.window(), false);
        }
        QVERIFY(press(cancel ? QStringLiteral("Cancel") : QStringLiteral("Report")));
        QVERIFY(w.world.waitFor([&] { return answered.has_value(); }));
        QCOMPARE(answered->toMap(), answer);
    }
    // A reply under a post is sent as a mouse user sends it, by the field's own send arrow (the
    // click goes in at the window, so whatever stands over the arrow would take it), and by
    // Ctrl+Enter; either way it lands under the post and the field empties. The thread is opened
    // as its row in Community opens it.
    // A concept thread (a doubt with no question) takes its replies too.
    void inlineReplySendsByArrowAndByCtrlEnter_data() {
        QTest::addColumn<bool>("byArrow");
        QTest::addColumn<bool>("conceptThread");
        QTest::newRow("send arrow") << true << false;
        QTest::newRow("Ctrl+Enter") << false << false;
        QTest::newRow("concept thread, send arrow") << true << true;
    }
    void inlineReplySendsByArrowAndByCtrlEnter() {
        QFETCH(bool, byArrow);
        QFETCH(bool, conceptThread);
        ThreadWorld w(false);
        QVERIFY(w.world.ready());
        QVariantMap args{{"questionId", "q-card-003"}, {"mcqDisplayId", "CARD-003"}};
        if (conceptThread) {
            const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
            const auto made = testing_support::awaitTask(resilient_http_shim::send(
                "POST", QUrl(w.world.apiRoot().toString() + QStringLiteral("/discussion/concept")),
                HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
                QByteArray::fromStdString(Json{{"title", "Rate control or rhythm control first?"}, {"topic", "Arrhythmias"},
                                               {"content", "When does rhythm control come before rate control in atrial fibrillation?"}}.dump())));
            const Json data = json_kit::valueAt(json_kit::parse(made.body), "data");
            QString id = dr::text(json_kit::valueAt(data, "thread"), "_id");
            if (id.isEmpty()) id = dr::text(data, "thread_id");
            QVERIFY2(!id.isEmpty(), made.body.constData());
            args = QVariantMap{{"discussionId", id}};
        }
        w.world.open(QStringLiteral("discussionThread"), args);
        QVERIFY(w.world.waitFor([&] { return !w.screen()->postCards().isEmpty(); }));
        const QString pid = dr::postId(w.posts().first());
        const int before = int(w.screen()->store()->replies().repliesOf(pid).size());
        const auto windowClick = [&](QWidget* target) {
            QWidget* top = target->window();
            QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, target->mapTo(top, target->rect().center()));
        };
        sheet_parts::CtaButton* reply = nullptr;
        QVERIFY(w.world.waitFor([&] {
            for (DiscussionPostCard* c : w.screen()->postCards())
                if (c->postId() == pid && c->isVisible())
                    for (auto* b : c->findChildren<sheet_parts::CtaButton*>())
                        if (b->accessibleName() == QLatin1String("Reply") && b->isVisible()) reply = b;
            return reply != nullptr;
        }));
        windowClick(reply);
        QTRY_VERIFY_WITH_TIMEOUT(w.screen()->replyComposer()->isVisible(), 3000);
        QTest::qWait(200);
        QPlainTextEdit* editor = w.screen()->replyComposer()->editor();
        windowClick(editor);
        QTest::keyClicks(editor, QStringLiteral("The rate alone does not settle it."));
        if (byArrow) {
            auto* send = w.screen()->replyComposer()->findChild<QWidget*>(QStringLiteral("DiscussionReplySend"));
            QVERIFY(send && send->isVisible());
            windowClick(send);
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        }
        QVERIFY2(w.world.waitFor([&] { return w.screen()->store()->replies().repliesOf(pid).size() == before + 1; }),
                 qPrintable(w.screen()->replyComposer()->text()));
        QTRY_VERIFY_WITH_TIMEOUT(w.screen()->replyComposer()->text().isEmpty() || !w.screen()->replyComposer()->isVisible(), 3000);
    }

    // The reply field opened under the lowest post of a list taller than the window comes into
    // view with the focus in it, by a click and by the keyboard (Space on the focused Reply).
    void theReplyFieldOpensInView_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("click") << false;
        QTest::newRow("Space on Reply") << true;
    }
    void theReplyFieldOpensInView() {
        QFETCH(bool, byKey);
        ThreadWorld w(false);
        QVERIFY(w.world.ready());
        w.world.window()->resize(900, 560);
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-card-003"}});
        QVERIFY(w.world.waitFor([&] { return w.screen() && w.screen()->postCards().size() == 3; }));
        DiscussionPostCard* last = w.screen()->postCards().last();
        sheet_parts::CtaButton* reply = nullptr;
        for (auto* b : last->findChildren<sheet_parts::CtaButton*>())
            if (b->accessibleName() == QLatin1String("Reply")) reply = b;
        QVERIFY(reply);
        QScrollArea* area = nullptr;
        for (QWidget* p = last; p && !area; p = p->parentWidget()) area = qobject_cast<QScrollArea*>(p);
        QVERIFY(area);
        // The Reply button in view at the very bottom, so the field below it opens out of view.
        QTest::qWait(100);
        const int replyBottom = reply->mapTo(area->widget(), QPoint(0, reply->height())).y();
        area->verticalScrollBar()->setValue(std::max(0, replyBottom - area->viewport()->height() + 2));
        QTest::qWait(50);
        if (byKey) {
            reply->setFocus(Qt::TabFocusReason);
            QTest::keyClick(reply, Qt::Key_Space);
        } else {
            QWidget* top = reply->window();
            QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, reply->mapTo(top, reply->rect().center()));
        }
        DiscussionInlineReplyComposer* composer = w.screen()->replyComposer();
        QTRY_VERIFY_WITH_TIMEOUT(composer->isVisible(), 3000);
        QTest::qWait(300);  // the cards and the field laid out where they settle
        const auto inView = [&] {
            const QRect shown(composer->mapTo(area->viewport(), QPoint(0, 0)), composer->size());
            return area->viewport()->rect().contains(shown);
        };
        QVERIFY2(inView(), qPrintable(QStringLiteral("field at %1 of a view %2 high").arg(composer->mapTo(area->viewport(), QPoint(0, 0)).y())
                                                                                      .arg(area->viewport()->height())));
        QVERIFY(composer->editor()->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("typed"));
        QCOMPARE(composer->text(), QStringLiteral("typed"));
    }

    // A reply posted under a post whose one earlier reply was never unfolded: the post then
    // lists both, the earlier one first, and counts 2; folding and unfolding again keeps both.
    void aReplyUnderAFoldedPostKeepsTheEarlierReplies() {
        ThreadWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-card-008"}});
        QVERIFY(w.world.waitFor([&] { return w.screen() && !w.screen()->postCards().isEmpty(); }));
        const Json* doubt = w.postWhere([](const Json& p) { return dr::text(p, "content").contains(QStringLiteral("four pillars")); });
        QVERIFY(doubt);
        const QString pid = dr::postId(*doubt);
        QCOMPARE(dr::count(*doubt, "reply_count"), 1);
        QVERIFY(!w.screen()->store()->replies().cached(pid));
        const auto button = [&](const QString& name) -> sheet_parts::CtaButton* {
            for (DiscussionPostCard* c : w.screen()->postCards())
                if (c->postId() == pid)
                    for (auto* b : c->findChildren<sheet_parts::CtaButton*>())
                        if (b->accessibleName() == name && b->isVisible()) return b;
            return nullptr;
        };
        QVERIFY(w.world.waitFor([&] { return button(QStringLiteral("Reply")) != nullptr; }));
        sheet_parts::CtaButton* reply = button(QStringLiteral("Reply"));
        reply->setFocus(Qt::TabFocusReason);
        QTest::keyClick(reply, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(w.screen()->replyComposer()->isVisible(), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(w.screen()->replyComposer()->editor()->hasFocus(), 3000);
        const QString mine = QStringLiteral("So low doses of all four come before a full dose of one.");
        QTest::keyClicks(QApplication::focusWidget(), mine);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        const auto contents = [&] {
            QStringList out;
            for (const Json& r : w.screen()->store()->replies().repliesOf(pid)) out << dr::text(r, "content");
            return out;
        };
        QVERIFY2(w.world.waitFor([&] { return contents().size() == 2; }), qPrintable(contents().join(" | ")));
        QVERIFY2(contents().first().startsWith(QStringLiteral("Because each of the four")), qPrintable(contents().join(" | ")));
        QCOMPARE(contents().last(), mine);
        const Json* after = w.postWhere([&](const Json& p) { return dr::postId(p) == pid; });
        QVERIFY(after);
        QCOMPARE(dr::count(*after, "reply_count"), 2);
        // Folded, the count reads 2; unfolded again, both replies are there without a new fetch.
        QVERIFY(w.world.waitFor([&] { return button(QStringLiteral("Hide replies")) != nullptr; }));
        QTest::mouseClick(button(QStringLiteral("Hide replies")), Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return button(QStringLiteral("2 replies")) != nullptr; }));
        QTest::mouseClick(button(QStringLiteral("2 replies")), Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return button(QStringLiteral("Hide replies")) != nullptr; }));
        QCOMPARE(contents().size(), 2);
    }

};

REGISTER_TEST(DiscussionThreadScreenTest);
#include "discussion_thread_screen_test.moc"
