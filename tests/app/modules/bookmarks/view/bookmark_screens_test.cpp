#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/models/book_mark_by_exam_list_model.h"
#include "app/models/book_mark_sub_category_model.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/bookmarks/bookmarks.h"
#include "app/modules/bookmarks/store/book_mark_store.h"
#include "app/modules/bookmarks/view/book_mark_question_detail_screen.h"
#include "app/modules/bookmarks/view/bookmark_flashcard_deck.h"
#include "app/modules/bookmarks/view/bookmark_inline_tree.h"
#include "app/widgets/cross_fade_cover.h"
#include "app/widgets/fold_box.h"
#include "app/modules/bookmarks/view/bookmark_list_screen.h"
#include "app/modules/bookmarks/view/bookmark_revision_screen.h"
#include "app/modules/bookmarks/view/bookmark_view_parts.h"
#include "app/services/bookmarks/bookmark_service.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/test_store/store/test_category_store.h"
#include "app/widgets/custom_bottom_stick_notes_window.h"
#include "app/widgets/sheet_parts.h"
#include "app/services/cache/cached_http.h"
#include "app/widgets/asset_icon.h"
#include "app/services/sync/offline_queue.h"
#include "app/modules/bookmarks/view/book_mark_main_list_screen.h"
#include "engine/channel_names.h"
#include "tests/support/fake_channels.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/widgets/inline_tree_cache.h"
#include "app/widgets/kit_text.h"
#include "tests/app/support/new_student.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace bookmarks_module {
void registerModule(ModuleRegistry& registry);
}
namespace reports_store_module {
void registerModule(ModuleRegistry& registry);
}
namespace test_store_module {
void registerModule(ModuleRegistry& registry);
}
namespace attempt_engine_module {
void registerModule(ModuleRegistry& registry);
}
namespace bookmarks_registration {
void registerModule(ModuleRegistry& registry);
}

using testing_support::awaitTask;
using testing_support::SandboxScreenWorld;

namespace {

// The bookmark screens against the sandbox, as the app makes their stores, signed in as a newly
// registered student (the demo student brings bookmarks of his history), with his submitted
// cardiology test (question 1 wrong, 2 right, 3 left out) and three of its questions bookmarked.
struct BmScreens {
    SandboxScreenWorld world;
    bool signedIn = false;  // as the newly registered student

    explicit BmScreens(bool dark = false) : world(QStringLiteral("bookmarks"), dark, {1000, 800}) {
        if (!world.ready()) return;
        signedIn = testing_support::signInAsNewStudent(QStringLiteral("Dr. Bookmark Reader"), QStringLiteral("9811177301"));
        if (!signedIn) return;
        CachedHttp::clearAll();
        InlineTreeCache::instance().clear();
        StartupSteps steps;
        ModuleRegistry registry(steps);
        bookmarks_registration::registerModule(registry);
        attempt_engine_module::registerModule(registry);
        reports_store_module::registerModule(registry);
        test_store_module::registerModule(registry);
        bookmarks_module::registerModule(registry);
        world.useRoutes(registry.routes());
    }
    // The sandbox started and the student is signed in.
    bool ready() const { return world.ready() && signedIn; }
    ~BmScreens() {
        if (world.ready()) world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
        CachedHttp::clearAll();
        InlineTreeCache::instance().clear();
    }

    Json call(QByteArray method, const QString& path, const Json& body = Json()) {
        HttpHeaders headers{{"Content-Type", "application/json"}};
        headers.set(QStringLiteral("Authorization"), Preferences::instance().getString(QStringLiteral("token")).value_or(QString()));
        const QUrl url(world.apiRoot().toString() + path);
        const HttpReply reply = awaitTask(resilient_http_shim::send(method, url, headers, method == "GET" ? QByteArray() : QByteArray::fromStdString(body.dump())));
        return json_kit::parse(reply.body);
    }
    void bookmarkMain() {
        const QString ue = QString::fromStdString(call("POST", QStringLiteral("v2/UserExam/create"),
                                                       Json{{"exam_id", "exam-card-t1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                                            {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T11:00:00Z"}, {"isPractice", false}})
                                                      .value("_id", std::string()));
        for (const auto& [q, pick] : {std::pair{"q-card-001", "D"}, std::pair{"q-card-002", "B"}})
            call("POST", QStringLiteral("UserAnswer/v2/createV2"),
                 Json{{"userExam_id", ue.toStdString()}, {"question_id", q}, {"selected_option", pick}, {"attempted", true}, {"time", "00:00:30"}});
        call("GET", QStringLiteral("v2/getReportBySubmitV2/") + ue);
        for (const char* q : {"q-card-001", "q-card-002", "q-card-003"})
            call("POST", QStringLiteral("Bookmark/create"), Json{{"bookmarks", true}, {"exam_id", "exam-card-t1"}, {"question_id", q}, {"Notes", ""}});
    }
    // The operating system reports no connection from now on.
    void goOffline() {
        testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kConnectivity),
                                        [](const engine::MethodCall&) -> QVariant { return QStringList{QStringLiteral("none")}; });
    }
    int bookmarkedOf(const char* examId) {
        const Json list = call("GET", QStringLiteral("getbookmarklist"));
        int n = 0;
        for (const auto& row : list) n += row.value("exam_id", std::string()) == examId ? 1 : 0;
        return n;
    }

    template <typename W>
    QList<W*> shown(const QString& name) const {
        QList<W*> out;
        for (W* w : world.window()->findChildren<W*>(name))
            if (w->isVisibleTo(world.window())) out << w;
        return out;
    }
    template <typename W>
    W* one(const QString& name) const {
        const QList<W*> all = shown<W>(name);
        return all.isEmpty() ? nullptr : all.first();
    }
    QStringList texts(const QString& name) const {
        QStringList out;
        for (KitText* t : shown<KitText>(name)) out << t->text();
        return out;
    }
    bool waitFor(const std::function<bool()>& done) { return SandboxScreenWorld::waitFor(done); }
    bool click(const QString& name, int index = 0) {
        QList<QWidget*> all;
        waitFor([&] { return (all = shown<QWidget>(name)).size() > index; });
        if (all.size() <= index) return false;
        QTest::mouseClick(all[index], Qt::LeftButton, {}, QPoint(10, 10));
        QTest::qWait(30);
        return true;
    }
    // Taps the row of the tree node (or leaf) of that name once it shows.
    bool openNode(const QString& name) {
        if (!tapNode(name)) return false;
        QTest::qWait(30);
        return true;
    }
    // The same tap, handing back at once (what the tap started is still under way).
    bool tapNode(const QString& name) {
        QWidget* node = nullptr;
        waitFor([&] { return (node = one<QWidget>(name)) != nullptr; });
        if (!node) return false;
        QWidget* row = nullptr;
        for (QWidget* r : node->findChildren<QWidget*>(QStringLiteral("treeRow"), Qt::FindDirectChildrenOnly))
            if (r->isVisibleTo(world.window())) row = r;
        if (!row) return false;
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(10, 10));
        return true;
    }
    template <typename S>
    S* top() const {
        return qobject_cast<S*>(const_cast<BmScreens*>(this)->world.navigator().topPage());
    }
};

}  // namespace

// Browsing the tree level by level, the review of a bookmarked question and its removal, the
// home's inline tree, and revising as read cards and flashcards.
class BookmarkScreensTest : public QObject {
    Q_OBJECT
private slots:
    // A deck of one card: grading it completes the deck once and turns the same card face down
    // again; each new face fades in, and the back's fallbacks read as the review has them.
    void oneCardDeck() {
        bookmark_rules::Row row;
        row.questionText = QStringLiteral("----Case----");
        int completions = 0;
        QWidget host;
        host.resize(600, 600);
        auto* deck = new BookmarkFlashcardDeck({row}, [&] { ++completions; }, nullptr, &host);
        deck->resize(600, 600);
        host.show();
        const auto settle = [] {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        const auto shownText = [&](const QString& name) {
            settle();
            auto* t = deck->findChild<KitText*>(name);
            return t ? t->text() : QStringLiteral("<none>");
        };
        QCOMPARE(shownText(QStringLiteral("deckPosition")), QStringLiteral("1 / 1"));
        QWidget* front = deck->findChild<QWidget*>(QStringLiteral("cardFront"));
        QVERIFY(front);
        QCOMPARE(front->property("faceKey").toString(), QStringLiteral("0_false"));
        QVERIFY(!front->graphicsEffect());  // the first face shows at once
        QStringList frontTexts;
        for (auto* t : front->findChildren<KitText*>()) frontTexts << t->text();
        QVERIFY2(frontTexts.contains(QStringLiteral("(question text missing)")), qPrintable(frontTexts.join('|')));
        deck->flip();
        settle();
        QWidget* back = deck->findChild<QWidget*>(QStringLiteral("cardBack"));
        QVERIFY(back);
        QCOMPARE(back->property("faceKey").toString(), QStringLiteral("0_true"));
        QVERIFY(back->graphicsEffect());  // the other side fades in
        // ...as a picture of the front fades out above it, over the same 220 ms, easing out.
        auto* cover = back->parentWidget()->findChild<CrossFadeCover*>(QStringLiteral("crossFadeCover"), Qt::FindDirectChildrenOnly);
        QVERIFY(cover && cover->running());
        QCOMPARE(cover->durationMs(), 220);
        QCOMPARE(cover->curve().type(), QEasingCurve::OutCubic);
        QVERIFY(QTest::qWaitFor([&] { return !back->graphicsEffect(); }, 3000));
        QVERIFY(QTest::qWaitFor([&] { return !back->parentWidget()->findChild<CrossFadeCover*>(); }, 3000));
        QStringList chips;
        for (auto* t : back->findChildren<KitText*>()) chips << t->text();
        QVERIFY2(chips.contains(QStringLiteral("CORRECT: —")), qPrintable(chips.join('|')));
        deck->grade(true);
        QCOMPARE(completions, 1);
        QCOMPARE(deck->index(), 0);
        QVERIFY(!deck->revealed());
        QCOMPARE(deck->gotIt(), 1);
        QCOMPARE(shownText(QStringLiteral("deckPosition")), QStringLiteral("1 / 1"));
        settle();
        QVERIFY(deck->findChild<QWidget*>(QStringLiteral("cardFront")));
    }

    // A pass through ten cards, seven "Got it" and three "Need practice": the completion runs
    // once, the deck turns back to its first card face down, and the tallies carry on into the
    // next pass.
    void deckPassKeepsTallies() {
        QList<bookmark_rules::Row> cards;
        for (int i = 0; i < 10; ++i) {
            bookmark_rules::Row row;
            row.questionText = QStringLiteral("Stem %1").arg(i + 1);
            cards << row;
        }
        int completions = 0;
        QWidget host;
        host.resize(600, 600);
        auto* deck = new BookmarkFlashcardDeck(cards, [&] { ++completions; }, nullptr, &host);
        deck->resize(600, 600);
        host.show();
        const auto shownText = [&](const QString& name) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QWidget* holder = deck->findChild<QWidget*>(name);
            auto* t = qobject_cast<KitText*>(holder);
            if (!t && holder) t = holder->findChild<KitText*>();
            return t ? t->text() : QStringLiteral("<none>");
        };
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(deck->index(), i);
            deck->reveal();
            deck->grade(i % 10 < 7);
            QCOMPARE(completions, i == 9 ? 1 : 0);
        }
        QCOMPARE(deck->index(), 0);
        QVERIFY(!deck->revealed());
        QCOMPARE(shownText(QStringLiteral("deckPosition")), QStringLiteral("1 / 10"));
        QCOMPARE(shownText(QStringLiteral("cardStem")), QStringLiteral("Stem 1"));
        QCOMPARE(shownText(QStringLiteral("gotItPill")), QStringLiteral("7 got it"));
        QCOMPARE(shownText(QStringLiteral("reviewPill")), QStringLiteral("3 review"));
        deck->grade(true);
        QCOMPARE(deck->index(), 1);
        QCOMPARE(shownText(QStringLiteral("gotItPill")), QStringLiteral("8 got it"));
        QCOMPARE(completions, 1);
    }

    // Children cached less than five minutes ago open with the node at once: no loading rows,
    // no request; an entry without an id is cached under the empty text.
    void cachedChildrenOpenAtOnce_data() {
        QTest::addColumn<bool>("master");
        QTest::addColumn<QString>("categoryId");
        QTest::addColumn<QString>("child");
        QTest::newRow("chapters") << false << QStringLiteral("c-cached") << QStringLiteral("node:s-cached");
        QTest::newRow("chapters of a category without id") << false << QString() << QStringLiteral("node:s-cached");
        QTest::newRow("mock exams") << true << QStringLiteral("c-cached") << QStringLiteral("leaf:e-cached");
    }
    void cachedChildrenOpenAtOnce() {
        QFETCH(bool, master);
        QFETCH(QString, categoryId);
        QFETCH(QString, child);
        InlineTreeCache& cache = InlineTreeCache::instance();
        cache.clear();
        if (master) {
            BookMarkByExamListModel exam;
            exam.examId = QStringLiteral("e-cached");
            cache.write(QStringLiteral("bm.master"), categoryId, QList<BookMarkByExamListModel>{exam});
        } else {
            BookMarkSubCategoryModel chapter;
            chapter.subcategoryId = QStringLiteral("s-cached");
            cache.write(QStringLiteral("bm.sub"), categoryId, QList<BookMarkSubCategoryModel>{chapter});
        }
        QWidget host;
        host.resize(600, 400);
        auto* node = new BookmarkTreeNode(BookmarkTreeNode::Level::category, master, categoryId, QStringLiteral("Cached"), 1, &host);
        host.show();
        QVERIFY(node->loaded());
        node->toggle();
        QVERIFY(node->expanded());
        QVERIFY(node->findChild<QWidget*>(child));
        for (QWidget* loading : node->findChildren<QWidget*>(QStringLiteral("treeLoading"))) QVERIFY(!loading->isVisibleTo(&host));
        cache.clear();
    }

    // The lists' search bar: a search icon in the field, the whole text handed on at each edit,
    // the clear button only while there is text, and clearing hands on the empty text.
    void searchBar() {
        QWidget host;
        QStringList seen;
        auto* bar = new bookmark_view::SearchBar(QStringLiteral("Search topics…"), [&](const QString& t) { seen << t; }, &host);
        host.show();
        QVERIFY(bar->findChild<QWidget*>(QStringLiteral("searchIcon")));
        QCOMPARE(bar->field()->placeholderText(), QStringLiteral("Search topics…"));
        auto* clear = bar->findChild<QAbstractButton*>(QStringLiteral("clearSearch"));
        QVERIFY(!clear->isVisible());
        QTest::keyClicks(bar->field(), QStringLiteral("ca"));
        QCOMPARE(seen, (QStringList{"c", "ca"}));
        QVERIFY(clear->isVisible());
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(seen.last(), QString());
        QVERIFY(bar->field()->text().isEmpty());
        QVERIFY(!clear->isVisible());
    }

    void browseReviewAndRemove_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void browseReviewAndRemove() {
        QFETCH(bool, dark);
        BmScreens w(dark);
        QVERIFY(w.ready());
        w.bookmarkMain();
        const QString suffix = dark ? QStringLiteral("_dark") : QStringLiteral("_light");

        w.world.open(bookmarks::categoryListRoute());
        QVERIFY(w.waitFor([&] { return w.texts(QStringLiteral("cardTitle")).contains(QStringLiteral("Cardiology")); }));
        QVERIFY(w.world.shot(QStringLiteral("categories") + suffix));
        // A search of one character narrows nothing; one without a match offers to clear it.
        auto* field = w.one<QLineEdit>(QStringLiteral("search"));
        QVERIFY(field);
        QTest::keyClicks(field, QStringLiteral("x"));
        QVERIFY(w.waitFor([&] { return w.texts(QStringLiteral("cardTitle")) == QStringList{QStringLiteral("Cardiology")}; }));
        QTest::keyClicks(field, QStringLiteral("yz"));
        QVERIFY(w.waitFor([&] { return w.one<QWidget>(QStringLiteral("emptyAction")) != nullptr; }));
        QVERIFY(w.click(QStringLiteral("emptyAction")));
        QVERIFY(w.waitFor([&] { return w.texts(QStringLiteral("cardTitle")) == QStringList{QStringLiteral("Cardiology")}; }));
        QVERIFY(field->text().isEmpty());
        QVERIFY(w.click(QStringLiteral("card")));
        QVERIFY(w.waitFor([&] { return w.world.navigator().routeNames().last() == bookmarks::subcategoryListRoute(); }));
        QVERIFY(w.waitFor([&] { return !w.texts(QStringLiteral("cardTitle")).isEmpty(); }));
        QVERIFY(w.click(QStringLiteral("card")));
        QVERIFY(w.waitFor([&] { return w.world.navigator().routeNames().last() == bookmarks::topicListRoute(); }));
        QVERIFY(w.waitFor([&] { return !w.texts(QStringLiteral("cardTitle")).isEmpty(); }));
        QVERIFY(w.click(QStringLiteral("card")));
        QVERIFY(w.waitFor([&] { return w.world.navigator().routeNames().last() == bookmarks::examListRoute(); }));
        QVERIFY(w.waitFor([&] { return w.texts(QStringLiteral("cardSubtitle")).contains(QStringLiteral("3 questions")); }));
        // Each exam card carries the bookmarked-topic picture.
        QStringList pictures;
        for (AssetIcon* a : w.shown<AssetIcon>(QString())) pictures << a->asset();
        QVERIFY2(pictures.contains(QStringLiteral("assets/image/bookmarktopic.svg")), qPrintable(pictures.join('|')));
        QVERIFY(w.world.shot(QStringLiteral("exams") + suffix));
        QVERIFY(w.click(QStringLiteral("card")));
        QVERIFY(w.waitFor([&] { return w.top<BookMarkQuestionDetailScreen>() != nullptr; }));
        auto* review = w.top<BookMarkQuestionDetailScreen>();
        QVERIFY2(w.waitFor([&] { return w.texts(QStringLiteral("pagerHeader")) == QStringList{QStringLiteral("Q - 01/3")}; }), qPrintable(w.texts(QStringLiteral("pagerHeader")).join('|') + QString::number(review->rows()->size())));
        // The student picked D on question 1 and the key is B: B green, D red, the rest plain.
        QList<int> tones;
        for (QWidget* card : w.shown<QWidget>(QStringLiteral("optionCard"))) tones << card->property("tone").toInt();
        QCOMPARE(tones.count(int(bookmark_rules::OptionTone::correct)), 1);
        QCOMPARE(tones.count(int(bookmark_rules::OptionTone::wrong)), 1);
        QVERIFY(w.world.shot(QStringLiteral("review") + suffix));

        // The font-size dialog: two steps up and Apply give 120 %; reopened it shows "120.0".
        QVERIFY(w.click(QStringLiteral("Font size")));
        QVERIFY(w.waitFor([&] { return w.texts(QStringLiteral("percent")) == QStringList{QStringLiteral("100.0")}; }));
        QVERIFY(w.click(QStringLiteral("Larger")));
        QVERIFY(w.click(QStringLiteral("Larger")));
        QCOMPARE(w.texts(QStringLiteral("percent")), QStringList{QStringLiteral("120.0")});
        QVERIFY(w.click(QStringLiteral("Apply")));
        QVERIFY(w.waitFor([&] { return review->textScale() == 120; }));
        QVERIFY(w.waitFor([&] { return w.one<QWidget>(QStringLiteral("fontDialog")) == nullptr; }));

        // Scrolled past the header, its icons stand in a row at the bottom.
        QVERIFY(w.one<QWidget>(QStringLiteral("toolRow")) == nullptr);
        auto* scroll = review->findChild<QScrollArea*>(QStringLiteral("reviewScroll"));
        QVERIFY(scroll);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QVERIFY(w.waitFor([&] { return w.one<QWidget>(QStringLiteral("toolRow")) != nullptr; }));
        scroll->verticalScrollBar()->setValue(0);
        QVERIFY(w.waitFor([&] { return w.one<QWidget>(QStringLiteral("toolRow")) == nullptr; }));

        // The recents rail learns the question; Previous is locked until Next was used.
        auto* service = w.world.scope()->get<BookmarkService>();
        QVERIFY(service);
        QCOMPARE(service->recentsByKind(false).size(), 1);
        QVERIFY(w.click(QStringLiteral("previous")));
        QCOMPARE(review->currentIndex(), 0);
        QVERIFY(w.click(QStringLiteral("next")));
        QCOMPARE(review->currentIndex(), 1);
        QVERIFY(!review->previousLocked());

        // The removal goes to the server first; the opener's rows lose the question too.
        const auto rows = review->rows();
        QVERIFY(w.click(QStringLiteral("removeBookmark")));
        QVERIFY(w.waitFor([&] { return rows->size() == 2; }));
        QCOMPARE(w.bookmarkedOf("exam-card-t1"), 2);
        QCOMPARE(review->currentIndex(), 1);
        QVERIFY(w.waitFor([&] { return w.texts(QStringLiteral("pagerHeader")) == QStringList{QStringLiteral("Q - 02/2")}; }));
    }

    // An exam's attempts with their counts, the attempt's bookmarked questions as cards, and the
    // review opened at the card tapped.
    void attemptsToQuestionList() {
        BmScreens w;
        QVERIFY(w.ready());
        w.bookmarkMain();
        w.world.open(bookmarks::examAttemptListRoute(), QVariantMap{{QStringLiteral("id"), QStringLiteral("exam-card-t1")},
                                                                    {QStringLiteral("title"), QStringLiteral("Cardiology Test 1")}});
        QVERIFY(w.waitFor([&] { return w.texts(QStringLiteral("cardFact")) == QStringList{QStringLiteral("3 bookmarks"), QStringLiteral("1 attempt")}; }));
        QVERIFY(w.click(QStringLiteral("card")));
        QVERIFY(w.waitFor([&] { return w.world.navigator().routeNames().last() == bookmarks::questionListRoute(); }));
        QVERIFY(w.waitFor([&] { return w.texts(QStringLiteral("questionNumber")).size() == 3; }));
        QCOMPARE(w.texts(QStringLiteral("questionNumber")).first(), QStringLiteral("  Q 1"));
        QCOMPARE(w.texts(QStringLiteral("subtitle")), QStringList{QStringLiteral("3 questions")});
        QVERIFY(!w.texts(QStringLiteral("questionPreview")).first().contains(QLatin1Char('<')));
        QVERIFY(w.world.shot(QStringLiteral("question_list")));
        QVERIFY(w.click(QStringLiteral("questionCard"), 2));
        QVERIFY(w.waitFor([&] { return w.top<BookMarkQuestionDetailScreen>() != nullptr; }));
        QCOMPARE(w.top<BookMarkQuestionDetailScreen>()->currentIndex(), 2);
    }

    // A reload over a list on screen keeps its cards: the skeleton rows stand in only while the
    // store loads and the screen has nothing to show yet.
    void reloadKeepsTheCards() {
        BmScreens w;
        QVERIFY(w.ready());
        w.bookmarkMain();
        w.world.open(bookmarks::examAttemptListRoute(), QVariantMap{{QStringLiteral("id"), QStringLiteral("exam-card-t1")},
                                                                    {QStringLiteral("title"), QStringLiteral("Cardiology Test 1")}});
        QVERIFY(w.waitFor([&] { return !w.shown<QWidget>(QStringLiteral("card")).isEmpty(); }));
        auto* screen = w.top<BookmarkListScreen>();
        QVERIFY(screen);
        BookMarkStore* store = bookmark_view::storeOf(screen);
        QVERIFY(store);
        auto reload = screen->refresh();
        QVERIFY(store->isLoading());
        QCoreApplication::sendPostedEvents();  // the redrawn list is shown by a posted call; the reply needs the sockets
        QVERIFY(store->isLoading());
        QVERIFY(w.shown<QWidget>(QStringLiteral("loadingList")).isEmpty());
        QVERIFY(!w.shown<QWidget>(QStringLiteral("card")).isEmpty());
        awaitTask(std::move(reload));
        QVERIFY(!store->isLoading());
        QVERIFY(w.waitFor([&] { return !w.shown<QWidget>(QStringLiteral("card")).isEmpty(); }));
    }

    // The builder's module step views: select-all and the two card looks.
    void moduleStepViews_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void moduleStepViews() {
        QFETCH(bool, dark);
        BmScreens w(dark);
        QVERIFY(w.ready());
        auto* page = new QWidget(w.world.window());
        auto* column = new QVBoxLayout(page);
        int removed = 0;
        for (bool all : {false, true}) {
            bookmarks::ModuleStepHeaderInput header;
            header.allSelected = all;
            header.countView = [](QWidget* parent) { return new KitText(QStringLiteral("03"), &AppTokens::titleSm, parent); };
            column->addWidget(bookmarks::createModuleStepHeader(header, page));
        }
        column->addWidget(bookmarks::createModuleCard({QString(), QStringLiteral("1"), false, {}, {}}, page));
        column->addWidget(bookmarks::createModuleCard({QStringLiteral("Heart failure"), QStringLiteral("4"), true, {}, [&removed] { ++removed; }}, page));
        column->addStretch(1);
        page->setGeometry(w.world.window()->rect());
        page->show();
        page->raise();
        QTest::qWait(50);
        QCOMPARE(w.texts(QStringLiteral("selectAllLabel")), (QStringList{QStringLiteral("Select All"), QStringLiteral("Deselect")}));
        QCOMPARE(w.texts(QStringLiteral("moduleTitle")), (QStringList{QStringLiteral("Untitled module"), QStringLiteral("Heart failure")}));
        QCOMPARE(w.texts(QStringLiteral("moduleCount")), (QStringList{QStringLiteral("1 Questions"), QStringLiteral("4 Questions")}));
        QCOMPARE(w.shown<QWidget>(QStringLiteral("moduleRemove")).size(), 1);
        QTest::mouseClick(w.one<QWidget>(QStringLiteral("moduleRemove")), Qt::LeftButton);
        QCOMPARE(removed, 1);
        QVERIFY(w.world.shot(dark ? QStringLiteral("module_step_dark") : QStringLiteral("module_step_light")));
        delete page;
    }

    // Offline the removal sends nothing and keeps the row (the store says "No Internet
    // Connection!"); a highlight saved offline opens the downloaded notes over the review and
    // waits in the offline queue.
    void offlineRemovalAndHighlights() {
        BmScreens w;
        QVERIFY(w.ready());
        w.bookmarkMain();
        BookMarkStore* store = w.world.scope()->get<BookMarkStore>();
        awaitTask(store->onBookMarkQuestionListApiCall(QStringLiteral("exam-card-t1")));
        const auto rows = store->bookMarkQuestionsList();
        w.world.open(bookmarks::questionDetailRoute(), QVariantMap{{QStringLiteral("bookMarkQuestions"), QVariant::fromValue(BookmarkQuestionsRef{rows})},
                                                                   {QStringLiteral("queIndex"), 0}});
        auto* review = w.top<BookMarkQuestionDetailScreen>();
        QVERIFY(review);
        w.goOffline();
        QVERIFY(w.click(QStringLiteral("removeBookmark")));
        QTest::qWait(300);
        QCOMPARE(rows->size(), 3);
        QCOMPARE(w.bookmarkedOf("exam-card-t1"), 3);
        const int queued = OfflineQueue::instance().pendingCountMatching(QStringLiteral("expl_annotation"));
        QVERIFY(w.click(QStringLiteral("next")));
        QVERIFY(w.waitFor([&] { return OfflineQueue::instance().pendingCountMatching(QStringLiteral("expl_annotation")) == queued + 1; }));
        QVERIFY(w.waitFor([&] { return w.world.navigator().routeNames().last() == TestCategoryStore::offlineRoute(); }));
        QCOMPARE(review->currentIndex(), 1);
        QVERIFY(rows->rows().first().isHighlight.value_or(false));
    }

    // A note saved on the review is the one its notes sheet opens on next time.
    void savedNoteOpensAgain() {
        BmScreens w;
        QVERIFY(w.ready());
        w.bookmarkMain();
        BookMarkStore* store = w.world.scope()->get<BookMarkStore>();
        awaitTask(store->onBookMarkQuestionListApiCall(QStringLiteral("exam-card-t1")));
        w.world.open(bookmarks::questionDetailRoute(),
                     QVariantMap{{QStringLiteral("bookMarkQuestions"), QVariant::fromValue(BookmarkQuestionsRef{store->bookMarkQuestionsList()})},
                                 {QStringLiteral("queIndex"), 0}});
        QVERIFY(w.top<BookMarkQuestionDetailScreen>());
        auto* reports = w.world.scope()->get<ReportsCategoryStore>();
        QVERIFY(w.waitFor([&] { return reports->notesData().has_value(); }));
        QVERIFY(w.click(QStringLiteral("Notes")));
        CustomBottomStickNotesWindow* sheet = nullptr;
        QVERIFY(w.waitFor([&] { return (sheet = w.world.window()->findChild<CustomBottomStickNotesWindow*>()) != nullptr; }));
        const QString text = QStringLiteral("Inferior STEMI: record V4R before nitrates");
        sheet->noteField()->setText(text);
        QPointer<CustomBottomStickNotesWindow> first(sheet);
        sheet->saveButton()->click();
        QVERIFY(w.waitFor([&] { return !first; }));
        QVERIFY(w.waitFor([&] { return reports->notesData() && reports->notesData()->Notes.value_or(QString()) == text; }));
        QVERIFY(w.click(QStringLiteral("Notes")));
        QVERIFY(w.waitFor([&] { return (sheet = w.world.window()->findChild<CustomBottomStickNotesWindow*>()) != nullptr; }));
        QCOMPARE(sheet->noteField()->text(), text);
    }

    // The mock twin: the mock category list, its exams and the review on them; its recents
    // entry is a mock one.
    void mockTwin() {
        BmScreens w;
        QVERIFY(w.ready());
        for (const char* q : {"q-card-011", "q-card-012"})
            w.call("POST", QStringLiteral("Bookmark/create"), Json{{"bookmarks", true}, {"exam_id", "mock-grand-1"}, {"question_id", q}, {"Notes", ""}});
        w.world.open(bookmarks::masterCategoryListRoute());
        QVERIFY(w.waitFor([&] { return w.shown<QWidget>(QStringLiteral("card")).size() == 1; }));
        QVERIFY(w.click(QStringLiteral("card")));
        QVERIFY(w.waitFor([&] { return w.world.navigator().routeNames().last() == bookmarks::masterExamListRoute(); }));
        QVERIFY(w.waitFor([&] { return w.texts(QStringLiteral("cardSubtitle")).contains(QStringLiteral("2 questions")); }));
        QVERIFY(w.click(QStringLiteral("card")));
        QVERIFY(w.waitFor([&] { return w.top<BookMarkQuestionDetailScreen>() != nullptr; }));
        QCOMPARE(w.world.navigator().routeNames().last(), bookmarks::masterQuestionDetailRoute());
        QVERIFY(w.waitFor([&] { return w.texts(QStringLiteral("pagerHeader")) == QStringList{QStringLiteral("Q - 01/2")}; }));
        // The AI explanation of the question shown, typed out; moving on hides it.
        QVERIFY(w.click(QStringLiteral("AI explanation")));
        QVERIFY(w.waitFor([&] { return w.texts(QStringLiteral("aiAnswer")).value(0).startsWith(QStringLiteral("Key idea")); }));
        QVERIFY(w.top<BookMarkQuestionDetailScreen>()->aiShown());
        QCOMPARE(w.texts(QStringLiteral("aiBadge")), QStringList{QStringLiteral("AI")});
        QCOMPARE(w.texts(QStringLiteral("aiName")), QStringList{QStringLiteral("Rerazu.RA ")});
        QCOMPARE(w.texts(QStringLiteral("aiVerb")), QStringList{QStringLiteral("Explains")});
        QTest::qWait(400);
        QVERIFY(w.world.shot(QStringLiteral("review_mock_ai")));
        QVERIFY(w.click(QStringLiteral("next")));
        QVERIFY(w.waitFor([&] { return w.one<QWidget>(QStringLiteral("aiPanel")) == nullptr; }));
        auto* service = w.world.scope()->get<BookmarkService>();
        QCOMPARE(service->recentsByKind(true).size(), 1);
        QCOMPARE(service->recentsByKind(false).size(), 0);
    }

    // The home opens on the tab chosen last; a recents card opens its exam's attempts.
    void homeTabAndRecents() {
        BmScreens w;
        QVERIFY(w.ready());
        w.bookmarkMain();
        auto* service = w.world.scope()->get<BookmarkService>();
        service->recordOpen(QStringLiteral("exam-card-t1"), false, QStringLiteral("Q 1"), QStringLiteral("q-card-001"));
        service->setLastTab(QStringLiteral("master"));
        w.world.open(bookmarks::homeRoute());
        auto* home = w.top<BookMarkMainListScreen>();
        QVERIFY(home);
        QCOMPARE(home->tab(), 1);
        // Each tab's badge counts its kind's categories, not their questions.
        BookMarkStore* store = w.world.scope()->get<BookMarkStore>();
        QVERIFY(w.waitFor([&] { return !store->bookmarkCategory().isEmpty(); }));
        QVERIFY(w.waitFor([&] {
            return w.one<QWidget>(QStringLiteral("tabRegular"))->accessibleName() ==
                   QStringLiteral("MCQ Bank, %1").arg(store->bookmarkCategory().size());
        }));
        QVERIFY(w.click(QStringLiteral("tabRegular")));
        QCOMPARE(home->tab(), 0);
        QCOMPARE(service->lastTab(), QStringLiteral("regular"));
        QVERIFY(w.waitFor([&] { return w.one<QWidget>(QStringLiteral("recentsRail")) != nullptr; }));
        QVERIFY(w.world.shot(QStringLiteral("home_recents")));
        QVERIFY(w.click(QStringLiteral("recentCard")));
        QVERIFY(w.waitFor([&] { return w.world.navigator().routeNames().last() == bookmarks::examAttemptListRoute(); }));
    }

    // A removal shows the question that followed the removed one, or the new last question.
    void positionAfterRemoval_data() {
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("shownId");
        QTest::addColumn<QString>("header");
        QTest::newRow("first of three") << 0 << QStringLiteral("q-card-002") << QStringLiteral("Q - 01/2");
        QTest::newRow("middle of three") << 1 << QStringLiteral("q-card-003") << QStringLiteral("Q - 02/2");
        QTest::newRow("last of three") << 2 << QStringLiteral("q-card-002") << QStringLiteral("Q - 02/2");
    }
    void positionAfterRemoval() {
        QFETCH(int, at);
        QFETCH(QString, shownId);
        QFETCH(QString, header);
        BmScreens w;
        QVERIFY(w.ready());
        w.bookmarkMain();
        BookMarkStore* store = w.world.scope()->get<BookMarkStore>();
        awaitTask(store->onBookMarkQuestionListApiCall(QStringLiteral("exam-card-t1")));
        const auto rows = store->bookMarkQuestionsList();
        QCOMPARE(rows->size(), 3);
        const QString removedId = rows->rows()[at].questionId.value_or(QString());
        w.world.open(bookmarks::questionDetailRoute(), QVariantMap{{QStringLiteral("bookMarkQuestions"), QVariant::fromValue(BookmarkQuestionsRef{rows})},
                                                                   {QStringLiteral("queIndex"), at}});
        auto* review = w.top<BookMarkQuestionDetailScreen>();
        QVERIFY(review);
        QVERIFY(w.click(QStringLiteral("removeBookmark")));
        QVERIFY(w.waitFor([&] { return rows->size() == 2; }));
        for (const auto& row : rows->rows()) QVERIFY(row.questionId.value_or(QString()) != removedId);
        QCOMPARE(rows->rows()[review->currentIndex()].questionId.value_or(QString()), shownId);
        QVERIFY(w.waitFor([&] { return w.texts(QStringLiteral("pagerHeader")) == QStringList{header}; }));
        QCOMPARE(w.world.navigator().topPage(), review);
    }

    // The last bookmark of the list: removed on the server and the category list opened over the
    // review, whose list keeps the row.
    void removingTheLastOpensTheCategories() {
        BmScreens w;
        QVERIFY(w.ready());
        w.bookmarkMain();
        BookMarkStore* store = w.world.scope()->get<BookMarkStore>();
        QVERIFY(store);
        awaitTask(store->onBookMarkQuestionListApiCall(QStringLiteral("exam-card-t1")));
        const auto rows = store->bookMarkQuestionsList();
        QCOMPARE(rows->size(), 3);
        const QList<BookmarkQuestionRows::Row> kept = rows->rows();
        rows->setRows({kept.first()});
        w.world.open(bookmarks::questionDetailRoute(), QVariantMap{{QStringLiteral("bookMarkQuestions"), QVariant::fromValue(BookmarkQuestionsRef{rows})},
                                                                   {QStringLiteral("queIndex"), 0}, {QStringLiteral("examId"), QStringLiteral("exam-card-t1")}});
        QVERIFY(w.click(QStringLiteral("removeBookmark")));
        QVERIFY(w.waitFor([&] { return w.world.navigator().routeNames().last() == bookmarks::categoryListRoute(); }));
        QCOMPARE(rows->size(), 1);
        QCOMPARE(w.bookmarkedOf("exam-card-t1"), 2);
        QVERIFY(w.world.navigator().routeNames().contains(bookmarks::questionDetailRoute()));
        // The category list never closes itself: Escape opens the dashboard on top of it.
        QTest::qWait(50);
        QTest::keyClick(w.world.navigator().topPage(), Qt::Key_Escape);
        QVERIFY(w.waitFor([&] { return w.world.navigator().routeNames().last() == QStringLiteral("dashboard"); }));
        QVERIFY(w.world.navigator().routeNames().contains(bookmarks::categoryListRoute()));
    }

    // The home's tree opens a category into chapters, topics and exams in place; a second tree
    // built within five minutes takes the chapters from the cache.
    void homeTree_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void homeTree() {
        QFETCH(bool, dark);
        BmScreens w(dark);
        QVERIFY(w.ready());
        w.bookmarkMain();
        w.world.open(bookmarks::homeRoute());
        QVERIFY(w.waitFor([&] { return w.one<QWidget>(QStringLiteral("node:cat-card")) != nullptr; }));
        QVERIFY(w.one<QWidget>(QStringLiteral("quickActions")));
        // The category's children area grows open over 220 ms, easing out, and shrinks shut the
        // same way, its rows on show until it has shrunk; opened again, it grows once more.
        QVERIFY(w.tapNode(QStringLiteral("node:cat-card")));
        auto* category = w.one<BookmarkTreeNode>(QStringLiteral("node:cat-card"));
        auto* fold = category->findChild<FoldBox*>(QStringLiteral("foldBox"), Qt::FindDirectChildrenOnly);
        QVERIFY(fold);
        QCOMPARE(fold->motion().durationMs, 220);
        QCOMPARE(fold->motion().curve.type(), QEasingCurve::OutCubic);
        QVERIFY(w.waitFor([&] { return w.one<QWidget>(QStringLiteral("node:sub-card-1")) && !category->folding(); }));
        QCOMPARE(fold->height(), fold->content()->height());
        QVERIFY(fold->height() > 0);
        QVERIFY(w.tapNode(QStringLiteral("node:cat-card")));
        QVERIFY(category->folding());
        QVERIFY(w.one<QWidget>(QStringLiteral("node:sub-card-1")));
        QVERIFY(w.waitFor([&] { return !category->folding(); }));
        QVERIFY(!w.one<QWidget>(QStringLiteral("node:sub-card-1")));
        QCOMPARE(fold->shown(), 0.0);
        QVERIFY(w.tapNode(QStringLiteral("node:cat-card")));
        QVERIFY(category->folding());
        QVERIFY(w.openNode(QStringLiteral("node:sub-card-1")));
        QVERIFY(w.openNode(QStringLiteral("node:top-card-acs")));
        QVERIFY(w.waitFor([&] { return w.one<QWidget>(QStringLiteral("leaf:exam-card-t1")) != nullptr; }));
        QVERIFY(w.waitFor([&] { return w.texts(QStringLiteral("treeSubtitle")).contains(QStringLiteral("3 bookmarks")); }));
        // Every row reads "n· " before its title; the rows inside a category sit under thin lines.
        QVERIFY(!w.texts(QStringLiteral("treeIndex")).isEmpty());
        for (const QString& n : w.texts(QStringLiteral("treeIndex"))) QVERIFY2(n.endsWith(QStringLiteral("· ")), qPrintable(n));
        QCOMPARE(w.shown<QWidget>(QStringLiteral("treeDivider")).size(), w.shown<QWidget>(QStringLiteral("treeRow")).size() - 1);
        QVERIFY(w.world.shot(dark ? QStringLiteral("home_dark") : QStringLiteral("home_light")));
        QVERIFY(InlineTreeCache::instance().contains(QStringLiteral("bm.sub"), QStringLiteral("cat-card")));
        // The leaf opens the review at its first question.
        QVERIFY(w.openNode(QStringLiteral("leaf:exam-card-t1")));
        QVERIFY(w.waitFor([&] { return w.top<BookMarkQuestionDetailScreen>() != nullptr; }));
        QCOMPARE(w.top<BookMarkQuestionDetailScreen>()->rows()->size(), 3);
    }

    // An open category stays open, with its children, while the search still lists it and while
    // the categories reload.
    void openNodesSurviveSearchAndReload() {
        BmScreens w;
        QVERIFY(w.ready());
        w.bookmarkMain();
        w.world.open(bookmarks::homeRoute());
        QVERIFY(w.waitFor([&] { return w.one<QWidget>(QStringLiteral("node:cat-card")) != nullptr; }));
        QPointer<BookmarkTreeNode> category = w.one<BookmarkTreeNode>(QStringLiteral("node:cat-card"));
        QVERIFY(w.tapNode(QStringLiteral("node:cat-card")));
        QVERIFY(w.waitFor([&] { return w.one<QWidget>(QStringLiteral("node:sub-card-1")) != nullptr; }));
        auto* field = w.one<QLineEdit>(QStringLiteral("search"));
        QVERIFY(field);
        QTest::keyClicks(field, QStringLiteral("CARD"));
        QTest::qWait(50);
        QVERIFY(category);
        QCOMPARE(w.one<BookmarkTreeNode>(QStringLiteral("node:cat-card")), category.data());
        QVERIFY(category->expanded());
        QVERIFY(w.one<QWidget>(QStringLiteral("node:sub-card-1")));
        QVERIFY(!w.one<QWidget>(QStringLiteral("quickActions")));
        BookMarkStore* store = w.world.scope()->get<BookMarkStore>();
        awaitTask(store->onBookMarkCategoryApiCall());
        QTest::qWait(50);
        QVERIFY(category);
        QCOMPARE(w.one<BookmarkTreeNode>(QStringLiteral("node:cat-card")), category.data());
        QVERIFY(category->expanded());
        QVERIFY(w.one<QWidget>(QStringLiteral("node:sub-card-1")));
    }

    // Read mode shows every gathered question; the error book only the wrong and the left-out
    // ones; review deals flashcards whose "Need practice" fills the daily review pool.
    void revisionAndFlashcards_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void revisionAndFlashcards() {
        QFETCH(bool, dark);
        BmScreens w(dark);
        QVERIFY(w.ready());
        w.bookmarkMain();
        w.world.open(bookmarks::revisionRoute(), QVariantMap{{QStringLiteral("kind"), QStringLiteral("regular")}, {QStringLiteral("mode"), QStringLiteral("read")}});
        auto* screen = w.top<BookmarkRevisionScreen>();
        QVERIFY(screen);
        QVERIFY(w.waitFor([&] { return !screen->loading(); }));
        QCOMPARE(screen->questions().size(), 3);
        // The cards are laid out after the load ends: on a busy machine, a turn of the loop later.
        QVERIFY(w.waitFor([&] { return w.shown<QWidget>(QStringLiteral("readCard")).size() == 3; }));
        // Each segment carries its count: the error book its wrong answers, the other two all.
        QCOMPARE(w.one<QWidget>(QStringLiteral("mode:Error book"))->accessibleName(), QStringLiteral("Error book, 2"));
        QCOMPARE(w.one<QWidget>(QStringLiteral("mode:Read mode"))->accessibleName(), QStringLiteral("Read mode, 3"));
        QCOMPARE(w.one<QWidget>(QStringLiteral("mode:Review"))->accessibleName(), QStringLiteral("Review, 3"));
        QCOMPARE(w.shown<QWidget>(QStringLiteral("modeCount")).size(), 3);
        // An enriched question's explanation panel opens with the AI's insights.
        QVERIFY(w.one<QWidget>(QStringLiteral("readInsights")));
        QVERIFY(w.world.shot(dark ? QStringLiteral("revision_read_dark") : QStringLiteral("revision_read_light")));
        // A tapped segment takes the raised look as the old bar fades off it: 180 ms, easing out.
        QTest::mouseClick(w.one<QWidget>(QStringLiteral("mode:Error book")), Qt::LeftButton);
        QCOMPARE(screen->mode(), bookmark_rules::RevisionMode::errorBook);
        auto* fade = screen->modeBarWidget()->findChild<CrossFadeCover*>(QStringLiteral("crossFadeCover"), Qt::FindDirectChildrenOnly);
        QVERIFY(fade && fade->running());
        QCOMPARE(fade->durationMs(), 180);
        QCOMPARE(fade->curve().type(), QEasingCurve::OutCubic);
        QVERIFY(w.waitFor([&] { return !screen->modeBarWidget()->findChild<CrossFadeCover*>(); }));
        QVERIFY(w.waitFor([&] { return w.shown<QWidget>(QStringLiteral("readCard")).size() == 2; }));
        screen->setMode(bookmark_rules::RevisionMode::review);
        BookmarkFlashcardDeck* deck = nullptr;
        QVERIFY(w.waitFor([&] { return (deck = w.one<BookmarkFlashcardDeck>(QStringLiteral("flashcardDeck"))) != nullptr; }));
        QVERIFY(w.click(QStringLiteral("Show answer")));
        QVERIFY(deck->revealed());
        QVERIFY(w.one<QWidget>(QStringLiteral("correctChip")));
        // The sandbox's questions carry their AI enrichment: the back shows its insights card.
        QVERIFY(w.one<QWidget>(QStringLiteral("cardInsights")));
        QVERIFY(w.world.shot(dark ? QStringLiteral("flashcard_back_dark") : QStringLiteral("flashcard_back_light")));
        QVERIFY(w.click(QStringLiteral("Need practice")));
        QCOMPARE(deck->index(), 1);
        QCOMPARE(deck->review(), 1);
        QVERIFY(!deck->revealed());
        deck->flip();
        QVERIFY(w.click(QStringLiteral("Got it")));
        deck->flip();
        QVERIFY(w.click(QStringLiteral("Got it")));
        QCOMPARE(deck->index(), 0);  // the last card graded: back to the first
        QCOMPARE(deck->gotIt(), 2);
        auto* services = w.world.scope()->get<AttemptEngineServices>();
        QVERIFY(services);
        QCOMPARE(services->dailyReview().getPoolSizes().incorrect, 1);
    }
};

REGISTER_TEST(BookmarkScreensTest);
#include "bookmark_screens_test.moc"
