/*
 * Drives the older notes pages (subjects, chapters, topics and notes) against a fake server and
 * checks filters, tiles, taps, offline handling and bookmarks. Tests that load a page script its
 * answer first, then show the page and poll until the rows arrive. OlderEnv holds the faked
 * surroundings, and OlderNavWorld adds a navigator for tests that watch pushes or the offline
 * page. The filter and route tests need neither. Clock source, offline queue, HTTP cache and
 * documents folder are shared by the process, so the order of setup and reset matters.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <memory>

#include "app/core/module_registry.h"
#include "app/helpers/clock.h"
#include "app/shell/navigator.h"
#include "app/shell/routes.h"
#include "app/widgets/no_internet_widget.h"
#include "app/helpers/service_roots.h"
#include "app/modules/notes_library/notes_library.h"
#include "app/modules/notes_library/store/older_notes_rules.h"
#include "app/modules/notes_library/view/older_notes_page.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/services/cache/cached_http.h"
#include "app/services/storage/app_documents_folder.h"
#include "app/services/storage/db_helper.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/build_paths.h"
#include "tests/support/save_shot.h"
#include "tests/support/fake_channels.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/priority_badge.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/custom_dynamic_height_grid_view.h"
#include "app/widgets/shared_views/skeleton_list.h"

namespace notes_library_module {
// Declared by hand for the route test; it must agree with the module's own definition, or linking
// fails.
void registerModule(ModuleRegistry& registry);
}

using OlderAnswer = testing_support::FakeTransport::Answer;
using testing_support::awaitTask;

// Lets a Page travel through QVariant as a test column. It has to stand at global scope, ahead of
// the first addColumn and QFETCH that use the type.
Q_DECLARE_METATYPE(older_notes::Page)

namespace {

// A signed-in student online on the fake server, on a clock that runs ahead by itself.
struct OlderEnv {
    // First in, last out: the temporary storage outlives the other members, which are destroyed
    // before it.
    testing_support::TempStorage dirs;
    engine::Messenger messenger;
    VirtualClock clock;
    testing_support::FakeTransport net;
    QString root;
    OlderEnv() {
        // Made current before a page exists, so that channel calls from the program reach this
        // messenger and its fake handlers.
        messenger.makeCurrent();
        // Connectivity answers "wifi" by default. Tests that go offline set another handler on the
        // same channel, which takes the place of this one.
        testing_support::setFakeHandler(messenger, QString::fromLatin1(engine::channels::kConnectivity),
                                        [](const engine::MethodCall&) -> QVariant { return QStringList{QStringLiteral("wifi")}; });
        // The queue is a singleton. It is emptied here and again in the destructor, so that a call
        // queued by one test is not sent in the next.
        OfflineQueue::instance().resetForTesting();
        // Pages load through the cached HTTP layer, and several tests use the same paths with
        // different bodies, so leftovers would give the wrong rows.
        CachedHttp::clearAll();
        clock.setAutoAdvance(true);
        Clock::setSource(&clock);
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
        // Only the path part of the root is kept, because the fake transport is scripted by method
        // and path.
        root = QUrl(ServiceRoots::apiRoot()).path();
    }
    // The clock member dies after this body, so Clock has to let go of its address here.
    ~OlderEnv() {
        Clock::setSource(nullptr);
        OfflineQueue::instance().resetForTesting();
    }
    // The path each level is loaded from, with the id the fixtures use.
    QString levelPath(older_notes::Page page) const {
        switch (page) {
        case older_notes::Page::legacy: return root + QStringLiteral("/v3/getAllPdfCategory");
        // This level and the two below carry an id in the path. A page built on this environment
        // therefore has to be given "id1", or its request finds no scripted answer.
        case older_notes::Page::subject: return root + QStringLiteral("/v3/getPdfCategoryId/id1");
        case older_notes::Page::topicCategory: return root + QStringLiteral("/v3/getPdfBySubcategoryId/id1");
        case older_notes::Page::chapter: return root + QStringLiteral("/v3/getPdfBytopicId/id1");
        }
        // A value not handled above gives an empty path.
        return {};
    }
};

// Every text drawn inside the tile of `id`, in order.
QStringList tileTexts(QWidget* page, const QString& id) {
    QStringList out;
    auto* tile = page->findChild<QWidget*>(QStringLiteral("older:") + id);
    // No tile gives an empty list, in which a check for an absent text would pass by itself.
    // Callers therefore wait for the tile first.
    if (!tile) return out;
    for (const KitText* t : tile->findChildren<KitText*>()) out << t->text();
    return out;
}

// Reads the pictures of a tile from object names and not from pixels: "picture:" is 8 characters
// long, so mid(8) leaves the asset path. A missing tile gives an empty list.
QStringList tilePictures(QWidget* page, const QString& id) {
    QStringList out;
    auto* tile = page->findChild<QWidget*>(QStringLiteral("older:") + id);
    if (!tile) return out;
    for (const QWidget* w : tile->findChildren<QWidget*>())
        if (w->objectName().startsWith(QLatin1String("picture:"))) out << w->objectName().mid(8);
    return out;
}

// An older notes page as the first page of a navigator that records each push (the pages it
// opens are blank) and a store that records where it sends the student when offline.
struct OlderNavWorld {
    // Route names with their arguments, in the order they were asked for. The host page is pushed
    // as a finished route, without passing the factory, and so does not appear here.
    QList<QPair<QString, QVariantMap>> pushed;
    QStringList storeOpened;
    // The store and the navigator are given this window as parent. It is declared after the two
    // lists and so destroyed before them, which keeps the lists alive for callbacks that run
    // during teardown.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    Navigator* nav = nullptr;
    NotesCategoryStore* store = nullptr;
    OlderNotesPage* page = nullptr;
    // The lambdas below keep `this`, so a world must stay at the address where it was built.
    OlderNavWorld(older_notes::Page level, OlderNotesPage::Args args) {
        NotesCategoryStore::Host host;
        // The route is only noted and nothing opens, so a test can tell that the student was sent
        // away while the page stays in place.
        host.openRoute = [this](QObject*, const QString& route) { storeOpened << route; };
        store = new NotesCategoryStore(host, window.get());
        nav = new Navigator(
            [this](const RouteSettings& request) {
                // Recorded at the moment the navigator asks for the route; a request without a
                // name is kept as empty text.
                pushed.append({request.name.value_or(QString()), request.arguments.toMap()});
                // The opened page is a bare widget with no transition, so there is no animation to
                // wait for after a push.
                return std::make_shared<PageRoute>(RouteTransition::instant, request, [] { return new QWidget; });
            },
            window.get());
        window->resize(800, 600);
        // The navigator is not in a layout, so it is sized by hand to fill the window.
        nav->resize(800, 600);
        page = new OlderNotesPage(level, std::move(args), store);
        // The builder hands over the page made above instead of making a new one, which keeps the
        // `page` pointer valid for the test. It suits a route that is built once.
        nav->push(std::make_shared<PageRoute>(RouteTransition::instant, RouteSettings{QStringLiteral("host"), {}}, [this] { return page; }));
        window->show();
    }
    // Looks for a visible screen, since one that is merely present but hidden does not count as
    // shown.
    bool offlinePageShown() const {
        for (auto* w : page->findChildren<NoInternetScreen*>())
            if (w->isVisible()) return true;
        return false;
    }
};

}  // namespace

// The older notes pages: the six filters per level and the chapter page's bookmark toggle.
class OlderNotesTest : public QObject {
    Q_OBJECT
private slots:
    void filters_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("filter");
        // The ids expected to pass, in the order of the input tiles, because filters() collects
        // them in that order and compares whole lists.
        QTest::addColumn<QStringList>("shown");
        // Subjects "a" (completed 1, bookmarked), "b" (in progress), "c" (not started, offline).
        QTest::newRow("all") << int(older_notes::Page::legacy) << "All" << QStringList{"a", "b", "c"};
        QTest::newRow("completed") << int(older_notes::Page::legacy) << "Completed" << QStringList{"a"};
        QTest::newRow("in progress") << int(older_notes::Page::subject) << "In Progress" << QStringList{"b"};
        QTest::newRow("not started") << int(older_notes::Page::topicCategory) << "Not Started" << QStringList{"c"};
        QTest::newRow("offline") << int(older_notes::Page::legacy) << "Offline Notes" << QStringList{"c"};
        QTest::newRow("bookmarks") << int(older_notes::Page::legacy) << "Bookmark Notes" << QStringList{"a"};
        // Notes: "a" completed and bookmarked, "b" paused, "c" neither and downloaded.
        QTest::newRow("notes in progress") << int(older_notes::Page::chapter) << "In Progress" << QStringList{"b"};
        QTest::newRow("notes not started") << int(older_notes::Page::chapter) << "Not Started" << QStringList{"c"};
        QTest::newRow("notes offline") << int(older_notes::Page::chapter) << "Offline Notes" << QStringList{"c"};
        // The notes level says "Bookmarked Notes" where the subjects say "Bookmark Notes"; the
        // text is matched exactly, so the two are not interchangeable.
        QTest::newRow("notes bookmarked") << int(older_notes::Page::chapter) << "Bookmarked Notes" << QStringList{"a"};
    }
    void filters() {
        QFETCH(int, page);
        QFETCH(QString, filter);
        QFETCH(QStringList, shown);
        QList<older_notes::Tile> tiles(3);
        // Each tile fills two sets of fields: counts for the upper levels and flags for the notes
        // level. Tile "b", for example, has inProgress 1 as well as isPaused, so the same three
        // tiles serve every data row.
        tiles[0].id = "a", tiles[0].completed = 1, tiles[0].bookmarks = 2, tiles[0].isCompleted = true, tiles[0].isBookmark = true;
        tiles[1].id = "b", tiles[1].inProgress = 1, tiles[1].isPaused = true;
        tiles[2].id = "c", tiles[2].notStarted = 3, tiles[2].offline = 1, tiles[2].downloaded = true;
        QStringList got;
        for (const auto& t : tiles)
            if (older_notes::passes(t, older_notes::Page(page), filter)) got << t.id;
        QCOMPARE(got, shown);
        // The filter must also be a label that the page offers; otherwise the test could exercise
        // a word that no chip sends.
        QVERIFY(older_notes::filterLabels(older_notes::Page(page)).contains(filter));
    }

    // Each level's tile: the note count beside the name only when the level's fields allow it,
    // the three status counts (absent as 0), the badges above 0, the divider and badge when a
    // priority label was sent, and the level's picture.
    void tiles_data() {
        QTest::addColumn<older_notes::Page>("page");
        // The raw body of the server's answer, so that reading the fields is tested together with
        // drawing them.
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("priority");
        // With "subcategory" present, "Notes" 12 becomes "12 Notes". No not-started count is sent,
        // so that line reads 0. The bookmark text has two spaces after its number.
        QTest::newRow("subject with its count") << older_notes::Page::legacy
            << QByteArray(R"([{"_id":"r1","sid":"s1","category_name":"Cardiology","description":"Heart","subcategory":3,"Notes":12,"completedPdfCount":1,"progressCount":2,"bookmarkPdfCount":3,"priority_label":"High","priority_color":"FF0000"}])")
            << QStringList{"Cardiology", "Heart", "12 Notes", "1 Completed", "2 In Progress", "0 Not Started", "3  Bookmarked"}
            << QStringList{} << "assets/image/noteCategory.svg" << true;
        // Without "subcategory" the 12 notes are not shown, though they were sent. The missing
        // bookmark count leaves its badge out, while the missing completed count still shows as 0.
        QTest::newRow("subject without subcategory") << older_notes::Page::legacy
            << QByteArray(R"([{"_id":"r1","category_name":"Cardiology","Notes":12,"notStart":4}])")
            << QStringList{"4 Not Started", "0 Completed"} << QStringList{"12 Notes", "0  Bookmarked"}
            << "assets/image/noteCategory.svg" << false;
        // At this level the completed count arrives under "completPdfCount", unlike the subjects'
        // "completedPdfCount". An empty priority_label still counts as sent, so the divider and
        // the badge are expected.
        QTest::newRow("chapter with topics and notes") << older_notes::Page::subject
            << QByteArray(R"([{"_id":"r1","subcategory_name":"Valves","topicCount":2,"Notes":5,"completPdfCount":5,"priority_label":""}])")
            << QStringList{"Valves", "5 Notes", "5 Completed"} << QStringList{} << "assets/image/book-open2.svg" << true;
        // The count needs "topicCount" beside it; "Notes" alone draws nothing next to the name.
        QTest::newRow("chapter without topic count") << older_notes::Page::subject
            << QByteArray(R"([{"_id":"r1","subcategory_name":"Valves","Notes":5}])")
            << QStringList{"Valves"} << QStringList{"5 Notes"} << "assets/image/book-open2.svg" << false;
        // Topics take their count from "pdfCount". "Notes" 9 is ignored and the line reads "0
        // Notes", where a chapter would leave it out.
        QTest::newRow("topic without pdf count") << older_notes::Page::topicCategory
            << QByteArray(R"([{"_id":"r1","topic_name":"Mitral stenosis","Notes":9,"bookmarkPdfCount":0}])")
            << QStringList{"Mitral stenosis", "0 Notes"} << QStringList{"9 Notes", "0  Bookmarked"} << "assets/image/notetopic.svg" << false;
        // The texts are matched whole, so "1 Notes" does not count as a hit for the absent "1
        // Note".
        QTest::newRow("one note, still \"Notes\"") << older_notes::Page::topicCategory
            << QByteArray(R"([{"_id":"r1","topic_name":"Mitral stenosis","pdfCount":1}])")
            << QStringList{"1 Notes"} << QStringList{"1 Note"} << "assets/image/notetopic.svg" << false;
        QTest::newRow("topic with pdf count") << older_notes::Page::topicCategory
            << QByteArray(R"([{"_id":"r1","topic_name":"Mitral stenosis","pdfCount":4}])")
            << QStringList{"4 Notes"} << QStringList{} << "assets/image/notetopic.svg" << false;
    }
    void tiles() {
        QFETCH(older_notes::Page, page);
        QFETCH(QByteArray, rows);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QFETCH(QString, picture);
        QFETCH(bool, priority);
        OlderEnv env;
        // Scripted before the page exists, since the page sends its request by itself.
        env.net.on("GET", env.levelPath(page), OlderAnswer::json(200, rows));
        NotesCategoryStore store;
        // The second argument is the id that levelPath puts into the path.
        OlderNotesPage view(page, {QStringLiteral("T"), QStringLiteral("id1"), QString()}, &store);
        view.resize(1280, 720);
        view.show();
        QTRY_VERIFY_WITH_TIMEOUT(view.findChild<QWidget*>(QStringLiteral("older:r1")) != nullptr, 5000);
        const QStringList texts = tileTexts(&view, QStringLiteral("r1"));
        // contains() on a string list compares whole entries and not parts of them. The message
        // names the missing text and all that were drawn, so a failure can be read without a
        // debugger.
        for (const QString& t : present) QVERIFY2(texts.contains(t), qPrintable(t + " in " + texts.join('|')));
        for (const QString& t : absent) QVERIFY2(!texts.contains(t), qPrintable(t + " in " + texts.join('|')));
        QVERIFY(tilePictures(&view, QStringLiteral("r1")).contains(picture));
        auto* tile = view.findChild<QWidget*>(QStringLiteral("older:r1"));
        // Comparing against the flag covers both cases: the divider must be there when a priority
        // label was sent and absent when it was not. The badge follows the same rule.
        QCOMPARE(tile->findChild<QWidget*>(QStringLiteral("priorityDivider")) != nullptr, priority);
        QCOMPARE(tile->findChild<PriorityBadge*>() != nullptr, priority);
    }

    // Tiles of one row end level: a tile with its bookmark line and priority badge is taller
    // than its neighbours, and theirs stretch to it rather than stopping short at the top.
    void tilesOfARowEndLevel_data() {
        QTest::addColumn<older_notes::Page>("page");
        QTest::addColumn<QByteArray>("rows");
        // Only "r1" has a bookmark line and a priority badge, so it sets the height; "r2" and "r3"
        // would be shorter by themselves.
        QTest::newRow("chapters") << older_notes::Page::subject
            << QByteArray(R"([{"_id":"r1","subcategory_name":"Valves","bookmarkPdfCount":2,"priority_label":"High","priority_color":"FF0000"},)"
                          R"({"_id":"r2","subcategory_name":"Rhythm"},{"_id":"r3","subcategory_name":"Failure"},{"_id":"r4","subcategory_name":"Shock"}])");
        QTest::newRow("topics") << older_notes::Page::topicCategory
            << QByteArray(R"([{"_id":"r1","topic_name":"Mitral stenosis","bookmarkPdfCount":2,"priority_label":"High","priority_color":"FF0000"},)"
                          R"({"_id":"r2","topic_name":"AF"},{"_id":"r3","topic_name":"Flutter"},{"_id":"r4","topic_name":"Block"}])");
    }
    void tilesOfARowEndLevel() {
        QFETCH(older_notes::Page, page);
        QFETCH(QByteArray, rows);
        OlderEnv env;
        env.net.on("GET", env.levelPath(page), OlderAnswer::json(200, rows));
        NotesCategoryStore store;
        OlderNotesPage view(page, {QStringLiteral("T"), QStringLiteral("id1"), QString()}, &store);
        view.resize(1280, 720);
        view.show();
        // Waits for the last of the tiles that are compared, so that all of them exist when they
        // are measured.
        QTRY_VERIFY_WITH_TIMEOUT(view.findChild<QWidget*>(QStringLiteral("older:r3")) != nullptr, 5000);
        // A tile can exist before it has been laid out; measuring at height 0 would make the
        // comparison below meaningless.
        QTRY_VERIFY(view.findChild<QWidget*>(QStringLiteral("older:r3"))->height() > 0);
        QVERIFY(view.findChild<CustomDynamicHeightGridView*>(QStringLiteral("olderNotesGrid")));
        // Looks the tile up anew at each use, so no pointer is kept to a tile that the grid may
        // have rebuilt.
        const auto tile = [&](const char* id) { return view.findChild<QWidget*>(QStringLiteral("older:") + QLatin1String(id)); };
        // Takes the direct child only, so that a rounded box nested deeper in the tile is not
        // mistaken for its frame.
        const auto frameOf = [](QWidget* t) { return t->findChild<RoundedBox*>(QString(), Qt::FindDirectChildrenOnly); };
        // Equal y shows that the tiles share a row. The frames are then compared because a tile
        // can be stretched while the box drawn in it stops short.
        for (const char* id : {"r2", "r3"}) {
            QCOMPARE(tile(id)->y(), tile("r1")->y());
            QCOMPARE(frameOf(tile(id))->height(), frameOf(tile("r1"))->height());
        }
        const QString shots = build_paths::built(QStringLiteral("screenshots/notes_library"));
        QDir().mkpath(shots);
        // The data tag goes into the file name, so the pictures of chapters and topics do not
        // overwrite each other.
        QVERIFY(testing_support::saveShot(view.grab(), shots + QStringLiteral("/older_notes_level_row_%1.png").arg(QTest::currentDataTag())));
    }

    // A note's status line: completed first, then paused at its page unless the page is known
    // to be 0; the bookmark picture follows the flag; pages read 0 until the count arrives.
    void noteTiles_data() {
        QTest::addColumn<QByteArray>("note");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("bookmark");
        // The page number 3 would make the note paused, but isCompleted is looked at first.
        QTest::newRow("completed") << QByteArray(R"({"_id":"r1","title":"Valves","isCompleted":true,"pageNumber":3,"isBookmark":true})")
                                   << " Completed" << "assets/image/completed_status_icon.svg" << "assets/image/bookmarkfill_video_icon.svg";
        QTest::newRow("paused at a page") << QByteArray(R"({"_id":"r1","title":"Valves","pageNumber":7})")
                                          << " Paused | Continue Reading - Page 7" << "assets/image/inprogress_status_icon.svg"
                                          << "assets/image/bookmark_video_icon.svg";
        // An absent page is not the same as page 0: absent gives "Paused" with "Page 0", while the
        // explicit 0 in the next row gives "Not Started".
        QTest::newRow("page absent") << QByteArray(R"({"_id":"r1","title":"Valves","isCompleted":false})")
                                     << " Paused | Continue Reading - Page 0" << "assets/image/inprogress_status_icon.svg"
                                     << "assets/image/bookmark_video_icon.svg";
        QTest::newRow("page 0") << QByteArray(R"({"_id":"r1","title":"Valves","pageNumber":0,"isBookmark":false})")
                                << " Not Started" << "assets/image/notstart_status_icon.svg" << "assets/image/bookmark_video_icon.svg";
    }
    void noteTiles() {
        QFETCH(QByteArray, note);
        QFETCH(QString, status);
        QFETCH(QString, icon);
        QFETCH(QString, bookmark);
        OlderEnv env;
        // The data row holds one object; the server's answer is a list, so it is wrapped in
        // brackets.
        env.net.on("GET", env.levelPath(older_notes::Page::chapter), OlderAnswer::json(200, "[" + note + "]"));
        NotesCategoryStore store;
        OlderNotesPage view(older_notes::Page::chapter, {QStringLiteral("T"), QStringLiteral("id1"), QString()}, &store);
        view.resize(1280, 720);
        view.show();
        QTRY_VERIFY_WITH_TIMEOUT(view.findChild<QWidget*>(QStringLiteral("older:r1")) != nullptr, 5000);
        const QStringList texts = tileTexts(&view, QStringLiteral("r1"));
        QVERIFY2(texts.contains(status), qPrintable(texts.join('|')));
        // No page count comes with the row, so the line stays at 0.
        QVERIFY(texts.contains(QStringLiteral("Total Pages - 0")));
        QVERIFY(tilePictures(&view, QStringLiteral("r1")).contains(icon));
        QVERIFY(tilePictures(&view, QStringLiteral("r1")).contains(QStringLiteral("assets/image/notedetails.svg")));
        auto* mark = view.findChild<QWidget*>(QStringLiteral("bookmark:r1"));
        QVERIFY(mark);
        // The expected name is derived from the expected picture: only the filled icon has "fill"
        // in its path, and it goes with a bookmark that a tap would remove.
        QCOMPARE(mark->accessibleName(), bookmark.contains("fill") ? QStringLiteral("Remove bookmark") : QStringLiteral("Bookmark"));
        QCOMPARE(mark->size(), QSize(25, 25));
        // Every picture the tile names ships with the app.
        const QStringList pictures = tilePictures(&view, QStringLiteral("r1")) + QStringList{bookmark};
        for (const QString& asset : pictures)
            QVERIFY2(!SmartAssetImage::shippedImage(asset).isNull(), qPrintable(QString(asset)));
    }

    // An empty level says what it lacks, a loading one holds its placeholder rows, and a
    // filter that keeps nothing leaves the grid blank without a message.
    void states_data() {
        QTest::addColumn<older_notes::Page>("page");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("placeholderRows");
        // The apostrophe in the message is the typographic one; a straight one would not match.
        QTest::newRow("subjects") << older_notes::Page::legacy << "No notes yet" << "New notes will appear here as soon as they’re published." << 4;
        QTest::newRow("chapters") << older_notes::Page::subject << "No chapters yet"
                                  << "New chapters will appear here as soon as they’re published." << 4;
        QTest::newRow("topics") << older_notes::Page::topicCategory << "No topics yet" << "New topics will appear here as soon as they’re published."
                                << 4;
        // The notes level holds five placeholder rows, the three levels above it four.
        QTest::newRow("notes") << older_notes::Page::chapter << "No notes yet" << "New notes will appear here as soon as they’re published." << 5;
    }
    void states() {
        QFETCH(older_notes::Page, page);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(int, placeholderRows);
        OlderEnv env;
        // The answer is held back, so the loading state lasts long enough to be seen before the
        // empty list arrives.
        env.net.on("GET", env.levelPath(page), OlderAnswer::json(200, "[]").after(300));
        NotesCategoryStore store;
        OlderNotesPage view(page, {QStringLiteral("T"), QStringLiteral("id1"), QString()}, &store);
        view.resize(800, 600);
        view.show();
        SkeletonList* skeleton = nullptr;
        // The assignment inside the condition keeps the pointer from the try that succeeded, ready
        // for the next line.
        QTRY_VERIFY_WITH_TIMEOUT((skeleton = view.findChild<SkeletonList*>()) != nullptr, 5000);
        QCOMPARE(skeleton->count(), placeholderRows);
        // Gathers the texts anew at each call, because the page's labels change between loading,
        // empty and filled.
        const auto texts = [&view] {
            QStringList out;
            for (const KitText* t : view.findChildren<KitText*>()) out << t->text();
            return out;
        };
        QTRY_VERIFY_WITH_TIMEOUT(texts().contains(title), 5000);
        QVERIFY(texts().contains(message));

        // A row that no filter but "All" keeps: the grid goes blank, with no message.
        CachedHttp::clearAll();
        // Scripts a new answer for the same path. The cache was cleared just above, since a kept
        // empty list could otherwise answer the reload. The row has both "title" and
        // "category_name", so one body serves every level.
        env.net.on("GET", env.levelPath(page), OlderAnswer::json(200, R"([{"_id":"r1","title":"Only","category_name":"Only"}])"));
        view.reload();
        QTRY_VERIFY_WITH_TIMEOUT(view.findChild<QWidget*>(QStringLiteral("older:r1")) != nullptr, 5000);
        // The index differs at the notes level because a note without a page number reads as
        // paused, whereas an upper-level row without counts has no status at all. The filter
        // chosen has to be one that drops the row.
        view.setFilter(older_notes::filterLabels(page).at(page == older_notes::Page::chapter ? 5 : 1));
        QTRY_VERIFY(view.findChild<QWidget*>(QStringLiteral("older:r1")) == nullptr);
        // The level does have a row, so the message for an empty level must not come back merely
        // because the filter hides it.
        QVERIFY(!texts().contains(title));
    }

    // A tile opens the next level with the keys that level reads: a subject its "sid" as
    // "noteid"; a chapter the page's subject as "topicname"; a topic the page's names passed on.
    // A field the row lacks goes on as empty text.
    void tileTapsOpenTheNextLevel_data() {
        QTest::addColumn<older_notes::Page>("page");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("route");
        // The maps are compared whole, so an extra key fails as surely as a missing one.
        QTest::addColumn<QVariantMap>("arguments");
        // "sid" and "_id" differ on purpose; passing the wrong one would give "r1" instead of
        // "s-77".
        QTest::newRow("subject by its sid") << older_notes::Page::legacy << R"({"_id":"r1","sid":"s-77","category_name":"Medicine"})"
                                            << "notessubjectdetail" << QVariantMap{{"subject", "Medicine"}, {"noteid", "s-77"}};
        // Both keys are still present, holding empty text, and "_id" does not stand in for the
        // missing "sid".
        QTest::newRow("subject without sid or name") << older_notes::Page::legacy << R"({"_id":"r1"})" << "notessubjectdetail"
                                                     << QVariantMap{{"subject", ""}, {"noteid", ""}};
        // "topicname" is the title of the current page, "topic" the name on the tile, and
        // "subcatId" the row's "_id".
        QTest::newRow("chapter") << older_notes::Page::subject << R"({"_id":"r1","subcategory_name":"Valves"})" << "notestopiccategory"
                                 << QVariantMap{{"topicname", "Cardiology"}, {"topic", "Valves"}, {"subcatId", "r1"}};
        // Here "topicname" comes from the page's third argument and its title goes on as
        // "subcaptername". The spelling is part of the key, so both sides of the route have to use
        // it as it stands.
        QTest::newRow("topic") << older_notes::Page::topicCategory << R"({"_id":"r1","topic_name":"Stenosis"})" << "noteschapterdetail"
                               << QVariantMap{{"topicname", "Medicine"}, {"chapter", "Stenosis"}, {"subcatId", "r1"}, {"subcaptername", "Cardiology"}};
    }
    void tileTapsOpenTheNextLevel() {
        QFETCH(older_notes::Page, page);
        QFETCH(QString, row);
        QFETCH(QString, route);
        QFETCH(QVariantMap, arguments);
        OlderEnv env;
        env.net.on("GET", env.levelPath(page), OlderAnswer::json(200, QStringLiteral("[%1]").arg(row).toUtf8()));
        // The title "Cardiology" and the passed-down "Medicine" are the values that the chapter
        // and topic rows expect among their arguments.
        OlderNavWorld w(page, {QStringLiteral("Cardiology"), QStringLiteral("id1"), QStringLiteral("Medicine")});
        QWidget* tile = nullptr;
        // Waits until the tile is visible too, since a click has to land on a widget that is on
        // screen.
        QTRY_VERIFY_WITH_TIMEOUT((tile = w.page->findChild<QWidget*>(QStringLiteral("older:r1"))) != nullptr && tile->isVisible(), 5000);
        // Clicks in the middle, 8 pixels above the lower edge, to reach the tile itself and stay
        // clear of a control at its right end.
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, tile->height() - 8));
        QTRY_COMPARE_WITH_TIMEOUT(w.pushed.size(), 1, 5000);
        QCOMPARE(w.pushed.first().first, route);
        QCOMPARE(w.pushed.first().second, arguments);
    }

    // Opened offline, the subjects page is left for the downloads; once it stands, a connection
    // lost meanwhile shows the offline page in place of the grid, after a return from a subject
    // as after Refresh, and sends the student nowhere.
    void offlineAfterTheFirstLoadShowsTheOfflinePage() {
        OlderEnv env;
        // The handler reads this flag at each call, so flipping it changes the connection without
        // setting a new handler. It is captured by reference and has to live as long as the
        // handler is asked.
        bool online = true;
        testing_support::setFakeHandler(env.messenger, QString::fromLatin1(engine::channels::kConnectivity),
                                        [&online](const engine::MethodCall&) -> QVariant {
                                            return QStringList{online ? QStringLiteral("wifi") : QStringLiteral("none")};
                                        });
        env.net.on("GET", env.levelPath(older_notes::Page::legacy), OlderAnswer::json(200, R"([{"_id":"r1","sid":"s1","category_name":"Medicine"}])"));
        {
            // Offline before the page is built, so its first load already finds no connection. The
            // block destroys this world before the next one is made.
            online = false;
            OlderNavWorld start(older_notes::Page::legacy, {});
            // The whole list is compared, so the student must be sent to the offline route exactly
            // once.
            QTRY_COMPARE_WITH_TIMEOUT(start.storeOpened, QStringList{NotesCategoryStore::offlineRoute()}, 5000);
            online = true;
        }
        // A fresh world with the connection back: this page completes its first load, which is
        // what changes its later behaviour.
        OlderNavWorld w(older_notes::Page::legacy, {});
        QWidget* tile = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((tile = w.page->findChild<QWidget*>(QStringLiteral("older:r1"))) != nullptr && tile->isVisible(), 5000);
        // The connection goes after the grid stands and before the tap; opening the next page does
        // not depend on it.
        online = false;
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, tile->height() - 8));
        QTRY_COMPARE_WITH_TIMEOUT(w.pushed.size(), 1, 5000);
        // Coming back to the page makes it load again, and this load finds no connection.
        QVERIFY(w.nav->pop());
        QTRY_VERIFY_WITH_TIMEOUT(w.offlinePageShown(), 5000);
        w.page->reload();
        // A wrong redirect would take a moment to show up, so time passes before the checks that
        // nothing was opened.
        QTest::qWait(200);
        QVERIFY(w.offlinePageShown());
        QVERIFY(w.storeOpened.isEmpty());
        // Depth 1 means that just the host page is left on the navigator.
        QCOMPARE(w.nav->depth(), 1);
        // Back online, Refresh brings the grid back.
        online = true;
        // Both conditions sit in one poll, because the offline page must be gone and the grid back
        // at the same time.
        w.page->reload();
        QTRY_VERIFY_WITH_TIMEOUT(!w.offlinePageShown() && w.page->findChild<QWidget*>(QStringLiteral("older:r1")), 5000);
    }

    // The subject, topic-category and notes routes take a key left out as empty text; a key of
    // another type is still refused.
    void olderRoutesTakeAMissingKeyAsEmpty_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<QString>("title");
        // With no name passed, the page's title is empty too; the route must still build.
        QTest::newRow("subject without keys") << "notessubjectdetail" << QVariantMap{} << "";
        QTest::newRow("subject without noteid") << "notessubjectdetail" << QVariantMap{{"subject", "Medicine"}} << "Medicine";
        QTest::newRow("topics without keys") << "notestopiccategory" << QVariantMap{} << "";
        QTest::newRow("topics without subcatId") << "notestopiccategory" << QVariantMap{{"topic", "Valves"}, {"topicname", "Medicine"}} << "Valves";
        QTest::newRow("notes without keys") << "noteschapterdetail" << QVariantMap{} << "";
        QTest::newRow("notes without subcatId") << "noteschapterdetail" << QVariantMap{{"chapter", "Stenosis"}} << "Stenosis";
    }
    void olderRoutesTakeAMissingKeyAsEmpty() {
        QFETCH(QString, route);
        QFETCH(QVariantMap, arguments);
        QFETCH(QString, title);
        StartupSteps steps;
        ModuleRegistry registry(steps);
        // The module fills the registry's rows first and then Routes takes them over; the other
        // way round there would be no rows to find.
        notes_library_module::registerModule(registry);
        Routes::addRows(registry.routes());
        PageRoutePtr built = Routes::onGenerateRouted(RouteSettings{route, arguments});
        QVERIFY(built);
        // build() hands back a bare pointer. No navigator owns the page here, so the unique_ptr
        // deletes it.
        std::unique_ptr<QWidget> page(built->build());
        auto* older = qobject_cast<OlderNotesPage*>(page.get());
        QVERIFY2(older, "the route builds its page");
        // The title is read back through the accessible name, which the page fills from its first
        // argument.
        QCOMPARE(older->accessibleName(), title);
        QVariantMap mistyped = arguments;
        // Puts a map where text is expected. The key is the id of the route at hand: "noteid" for
        // the subject, "subcatId" for the other two.
        mistyped.insert(route == QLatin1String("notessubjectdetail") ? QStringLiteral("noteid") : QStringLiteral("subcatId"), QVariantMap{{"x", 1}});
        // The refusal comes while the route is generated, before a page is built.
        QVERIFY_THROWS_EXCEPTION(RouteTypeError, Routes::onGenerateRouted(RouteSettings{route, mistyped}));
    }

    // A note without a file cannot be opened: the red toast says so and nothing is pushed.
    void noteWithoutFile() {
        OlderEnv env;
        // An empty content_url counts as having no file.
        env.net.on("GET", env.levelPath(older_notes::Page::chapter), OlderAnswer::json(200, R"([{"_id":"r1","title":"Valves","content_url":""}])"));
        NotesCategoryStore store;
        OlderNotesPage view(older_notes::Page::chapter, {QStringLiteral("T"), QStringLiteral("id1"), QString()}, &store);
        view.resize(800, 600);
        view.show();
        QWidget* tile = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((tile = view.findChild<QWidget*>(QStringLiteral("older:r1"))) != nullptr, 5000);
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, tile->height() - 8));
        // The tap's answer is a toast on the page, which may take a moment to appear.
        QTRY_VERIFY_WITH_TIMEOUT(!BottomToast::visibleToasts(&view).isEmpty(), 5000);
        QCOMPARE(BottomToast::visibleToasts(&view).last()->message(), QStringLiteral("No File is Found!"));
        // The first byte is the alpha value, FF for opaque, followed by red, green and blue.
        QCOMPARE(BottomToast::visibleToasts(&view).last()->background(), QColor::fromRgba(0xFFFF5959));
    }

    // A note whose file is removed outside the app loses its download record the next time its
    // tile is built (here a chip tap), not only at the next load of the list.
    void keptNoteCheckedWhenItsTileIsBuilt() {
        OlderEnv env;
        // OlderEnv leaves the documents folder alone, so this test sets it before it builds a path
        // and clears it again at the end.
        AppDocumentsFolder::setPath(env.dirs.documents());
        const QString path = AppDocumentsFolder::filePath(QStringLiteral("notes_prefetch/n1.pdf"));
        QDir().mkpath(QFileInfo(path).absolutePath());
        {
            // The inner block closes the file, so its bytes are on disk before the page looks for
            // it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("%PDF-1.4\n%%EOF\n");
        }
        NotesOfflineDataModel row;
        // The record is tied to the server's row by this id: it must equal the "_id" in the answer
        // below.
        row.titleId = QStringLiteral("n1");
        row.title = QStringLiteral("Valves");
        row.notePath = path;
        DbHelper().insertNote(row);
        env.net.on("GET", env.levelPath(older_notes::Page::chapter),
                   OlderAnswer::json(200, R"([{"_id":"n1","title":"Valves","content_url":"x.pdf"}])"));
        // The server has no PDF to give, so a fetch cannot put the file back once the test has
        // removed it.
        env.net.on("GET", QStringLiteral("/getPDF/x.pdf"), OlderAnswer::json(404, "{}"));
        NotesCategoryStore store;
        OlderNotesPage view(older_notes::Page::chapter, {QStringLiteral("T"), QStringLiteral("id1"), QString()}, &store);
        view.resize(800, 600);
        view.show();
        // Set before the rows arrive. That the tile then appears under this filter shows that the
        // record made the note count as downloaded.
        view.setFilter(QStringLiteral("Offline Notes"));
        QTRY_VERIFY_WITH_TIMEOUT(view.findChild<QWidget*>(QStringLiteral("older:n1")) != nullptr, 5000);
        // While the file is there the record has to survive the check.
        QVERIFY(DbHelper().getNoteByTitleId(QStringLiteral("n1")).has_value());
        QVERIFY(QFile::remove(path));
        // Changing the filter rebuilds the tiles without loading the list again, so it is the
        // building of the tile that finds the file gone.
        view.setFilter(QStringLiteral("All"));
        // No polling: setFilter has built the tiles, and dropped the stale record, by the time it
        // returns.
        QVERIFY(view.findChild<QWidget*>(QStringLiteral("older:n1")));
        QVERIFY(!DbHelper().getNoteByTitleId(QStringLiteral("n1")).has_value());
        AppDocumentsFolder::setPath(QString());
    }

    // Offline a reload leaves the notes as they were, and the notes kept on the device are still
    // checked: a record whose file went while offline is dropped by that check.
    void offlineReloadStillChecksTheKeptNotes() {
        OlderEnv env;
        bool online = true;
        testing_support::setFakeHandler(env.messenger, QString::fromLatin1(engine::channels::kConnectivity),
                                        [&online](const engine::MethodCall&) -> QVariant {
                                            return QStringList{online ? QStringLiteral("wifi") : QStringLiteral("none")};
                                        });
        // As above, set by the test itself, because the record's path has to lie in the program's
        // folder.
        AppDocumentsFolder::setPath(env.dirs.documents());
        const QString path = AppDocumentsFolder::filePath(QStringLiteral("notes_prefetch/n1.pdf"));
        QDir().mkpath(QFileInfo(path).absolutePath());
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("%PDF-1.4\n%%EOF\n");
        }
        NotesOfflineDataModel row;
        row.titleId = QStringLiteral("n1");
        row.title = QStringLiteral("Valves");
        row.notePath = path;
        DbHelper().insertNote(row);
        env.net.on("GET", env.levelPath(older_notes::Page::chapter),
                   OlderAnswer::json(200, R"([{"_id":"n1","title":"Valves","content_url":"x.pdf"}])"));
        env.net.on("GET", QStringLiteral("/getPDF/x.pdf"), OlderAnswer::json(404, "{}"));
        // The navigator world is used for its offlinePageShown(), which tells whether the offline
        // page has taken the place of the list.
        OlderNavWorld w(older_notes::Page::chapter, {QStringLiteral("T"), QStringLiteral("id1"), QString()});
        QTRY_VERIFY_WITH_TIMEOUT(w.page->findChild<QWidget*>(QStringLiteral("older:n1")) != nullptr, 5000);
        // The connection and the file both go after the list has loaded, so the reload is the
        // first occasion to notice either.
        online = false;
        QVERIFY(QFile::remove(path));
        w.page->reload();
        QTRY_VERIFY_WITH_TIMEOUT(!DbHelper().getNoteByTitleId(QStringLiteral("n1")).has_value(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(w.offlinePageShown(), 5000);
        // The note itself stays in the store; what was dropped is the record of its download.
        QCOMPARE(w.store->notestopic().size(), 1);
        // Still the one request from the first load: the offline reload did not ask the server.
        QCOMPARE(env.net.count("GET", env.levelPath(older_notes::Page::chapter)), 1);
        // The environment's destructor does not clear this path, so it is done here.
        AppDocumentsFolder::setPath(QString());
    }

    // A note's title takes at most three lines, cut with an ellipsis, in a column no wider than
    // a fifth of the window (narrower where the tile leaves less room); the bookmark stays at the
    // tile's right end.
    void noteTitleColumn_data() {
        QTest::addColumn<int>("windowWidth");
        // Two widths, so that the limit is seen to follow the window: a fifth is 200 here and 340
        // in the next row.
        QTest::newRow("narrow window") << 1000;
        QTest::newRow("wide window") << 1700;
    }
    void noteTitleColumn() {
        QFETCH(int, windowWidth);
        OlderEnv env;
        const QString longTitle = QStringLiteral("Valvular heart disease: mitral stenosis, regurgitation, aortic stenosis, "
                                                 "endocarditis prophylaxis and the timing of surgery in pregnancy and old age");
        // The title holds no quotes or backslashes, so it can be joined into the JSON without
        // escaping.
        env.net.on("GET", env.levelPath(older_notes::Page::chapter),
                   OlderAnswer::json(200, (QStringLiteral(R"([{"_id":"r1","title":")") + longTitle + QStringLiteral(R"("}])")).toUtf8()));
        NotesCategoryStore store;
        OlderNotesPage view(older_notes::Page::chapter, {QStringLiteral("T"), QStringLiteral("id1"), QString()}, &store);
        view.resize(windowWidth, 720);
        view.show();
        QWidget* tile = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((tile = view.findChild<QWidget*>(QStringLiteral("older:r1"))) != nullptr, 5000);
        auto* title = tile->findChild<KitText*>(QStringLiteral("title"));
        auto* mark = tile->findChild<QWidget*>(QStringLiteral("bookmark:r1"));
        QVERIFY(title && mark);
        // Lets the layout settle, as the checks below read widths and positions.
        QTest::qWait(50);
        // The lower bound of 100 catches a column that has been squeezed away, which the upper
        // bound alone would let through.
        QVERIFY2(title->width() <= qRound(windowWidth * 0.2) && title->width() > 100, qPrintable(QString::number(title->width())));
        QVERIFY(title->elided());
        // Three lines: taller than the same text on two, shorter than on four.
        const auto heightOn = [&](int lines) {
            // An unshown copy with the same text and style gives the height for a chosen number of
            // lines at the title's present width, so no pixel height is fixed in the test.
            KitText copy(longTitle, [title](const QObject*) { return title->textStyle(); });
            copy.setMaxLines(lines);
            return copy.heightForWidth(title->width());
        };
        QVERIFY2(title->height() > heightOn(2) && title->height() < heightOn(4), qPrintable(QString::number(title->height())));
        // The bookmark ends where the tile's content ends, clear of the title.
        const QRect markBox(mark->mapTo(tile, QPoint()), mark->size());
        // QRect::right() is x + width - 1, hence the extra 1 after the 15 of margin: in a tile 400
        // wide the bookmark's last pixel is 384.
        QCOMPARE(markBox.right(), tile->width() - 15 - 1);
        // The title is mapped into the tile's coordinates, the same ones markBox uses, so the two
        // can be compared.
        QVERIFY(markBox.left() >= title->mapTo(tile, QPoint()).x() + title->width());
        const QString shots = build_paths::built(QStringLiteral("screenshots/notes_library"));
        QDir().mkpath(shots);
        // The width goes into the file name, so each data row keeps its own picture.
        QVERIFY(testing_support::saveShot(view.grab(), shots + QStringLiteral("/older_notes_title_column_%1.png").arg(windowWidth)));
        // A narrower window narrows the column with it.
        view.resize(600, 720);
        // A fifth of 600 is 120. The layout follows a resize with a delay, so this is polled.
        QTRY_VERIFY(title->width() <= 120);
    }

    // A note not bookmarked is saved (POST), a bookmarked one removed (DELETE), both through the
    // video store's calls.
    void bookmark_data() {
        QTest::addColumn<bool>("wasBookmarked");
        QTest::addColumn<OlderAnswer>("reply");
        // Whether the flipped bookmark is still flipped after the answer: true when the call was
        // stored or queued, false when it was refused.
        QTest::addColumn<bool>("stays");
        // The answer is delayed, so that the second tap in bookmark() falls while the first call
        // is still running.
        QTest::newRow("stored") << false << OlderAnswer::json(201, "{}").after(50) << true;
        // The server refused it: the flip is undone.
        QTest::newRow("refused") << false << OlderAnswer::json(400, R"({"message":"no"})").after(50) << false;
        // The offline queue keeps it for later: the flip stays.
        QTest::newRow("queued") << false << OlderAnswer::fail(testing_support::FakeTransport::Fault::Connection).after(50) << true;
        QTest::newRow("removed") << true << OlderAnswer::json(200, R"({"removed":true})").after(50) << true;
        QTest::newRow("removal refused") << true << OlderAnswer::json(403, R"({"message":"no"})").after(50) << false;
        // A 503 is treated like a lost connection and queued, whereas the 403 above is a refusal
        // and puts the bookmark back.
        QTest::newRow("removal queued") << true << OlderAnswer::json(503, "{}").after(50) << true;
    }
    void bookmark() {
        QFETCH(bool, wasBookmarked);
        QFETCH(OlderAnswer, reply);
        QFETCH(bool, stays);
        // The same surroundings as OlderEnv, set up in place and in the same order.
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        testing_support::setFakeHandler(messenger, QString::fromLatin1(engine::channels::kConnectivity),
                                        [](const engine::MethodCall&) -> QVariant { return QStringList{QStringLiteral("wifi")}; });
        OfflineQueue::instance().resetForTesting();
        CachedHttp::clearAll();
        VirtualClock clock;
        clock.setAutoAdvance(true);
        Clock::setSource(&clock);
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
        testing_support::FakeTransport net;
        const QString root = QUrl(ServiceRoots::apiRoot()).path();
        // The server's row starts in the state the data row names, so the first tap is a removal
        // or a save as intended.
        const QByteArray note = wasBookmarked ? R"([{"_id":"n1","title":"Valves","content_url":"x.pdf","isBookmark":true}])"
                                              : R"([{"_id":"n1","title":"Valves","content_url":"x.pdf","isBookmark":false}])";
        net.on("GET", root + QStringLiteral("/v3/getPdfBytopicId/t1"), OlderAnswer::json(200, note));
        const QString verb = wasBookmarked ? QStringLiteral("DELETE") : QStringLiteral("POST");
        // A removal names the note in its path; the path for saving carries no id.
        const QString path = root + (wasBookmarked ? QStringLiteral("/deleteBookmarkContent/n1") : QStringLiteral("/createBookmarkContent"));
        net.on(verb.toLatin1(), path, reply);
        // The note's PDF is answered with a 404, so no file enters into this test.
        net.on("GET", QStringLiteral("/getPDF/x.pdf"), OlderAnswer::json(404, "{}"));
        {
            // The inner block ends the page and both stores before the clock source and the queue
            // are reset below.
            NotesCategoryStore store;
            // The page sends its bookmark calls through this store. It is declared before the
            // page, so it is still alive when the page is destroyed.
            VideoCategoryStore lectures;
            OlderNotesPage page(older_notes::Page::chapter, {QStringLiteral("Valves"), QStringLiteral("t1"), QString()}, &store, nullptr,
                                &lectures);
            page.resize(800, 600);
            page.show();
            // The toggle works on the loaded note, so the list must have arrived first.
            QTRY_COMPARE_WITH_TIMEOUT(store.notestopic().size(), 1, 5000);
            page.toggleBookmark(QStringLiteral("n1"));
            // Checked straight after the tap: the flag flips before the server has answered.
            QCOMPARE(store.notestopic().first().isBookmark.value_or(false), !wasBookmarked);
            // Waits until the request has gone out, so the next tap is sure to meet a call in
            // progress.
            QTRY_VERIFY_WITH_TIMEOUT(net.count(verb.toLatin1(), path) >= 1, 5000);
            // A second tap while the call runs waits for it.
            page.toggleBookmark(QStringLiteral("n1"));
            // Had the second tap been taken, the flag would be back at its starting value.
            QCOMPARE(store.notestopic().first().isBookmark.value_or(false), !wasBookmarked);
            // Longer than the answer's delay of 50, so the reply has come in and a refused flip
            // has been undone.
            QTest::qWait(100);
            // For "removal refused" the flag goes from true to false at the tap and back to true
            // after the 403. For "queued" it goes from false to true and stays there.
            QCOMPARE(store.notestopic().first().isBookmark.value_or(false), stays ? !wasBookmarked : wasBookmarked);
            // The note stays in the list whatever happens to its bookmark.
            QCOMPARE(page.shownTiles().size(), 1);
            // The list was loaded first; the bookmark call came after it.
            QCOMPARE(net.requests.first().url.path(), root + QStringLiteral("/v3/getPdfBytopicId/t1"));
        }
        // The clock is a local of this test, so Clock must drop its address before the function
        // returns.
        Clock::setSource(nullptr);
        OfflineQueue::instance().resetForTesting();
    }
};

// The moc include below belongs to this class and has to stay in the same file as its Q_OBJECT
// definition.
REGISTER_TEST(OlderNotesTest);
#include "older_notes_test.moc"
