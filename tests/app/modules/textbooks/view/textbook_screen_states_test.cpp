/*
 * Puts the textbook library, chapter list, reader and AI sheet into their loading, failed, empty
 * and filled states and checks texts, colours, layout and requests. Tests build a StatesWorld for
 * the window and routes, then often a FakeTransport whose answers are set before the screen that
 * asks for them opens. The AI sheet tests mostly put their own loader into the window's scope
 * before making the sheet. Replies, rebuilt rows and deletions come on later passes of the event
 * loop, so the checks poll through waitFor or flush the pending deletions first.
 */
#include <QTemporaryDir>
#include <algorithm>
#include <QPointer>
#include <QTest>
#include <cstdlib>
#include <QScrollBar>
#include <QScrollArea>
#include <QSet>
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"

#include "app/core/module_registry.h"
#include "app/core/route_types.h"
#include "app/core/task_starter.h"
#include "app/core/app_scope.h"
#include "app/modules/textbooks/store/textbook_ai_tools_loader.h"
#include "app/modules/textbooks/textbooks.h"
#include "app/modules/textbooks/view/textbook_ai_sheet.h"
#include "app/modules/textbooks/view/textbook_chapter_list_screen.h"
#include "app/modules/textbooks/view/textbook_library_screen.h"
#include "app/modules/textbooks/view/textbook_reader_screen.h"
#include "app/services/platform/platform_http.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/helpers/theme_context.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/textbooks/view/textbook_view_parts.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_content/smart_content.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "app/widgets/page_scroll.h"
#include "tests/support/test_registry.h"

namespace textbooks_module {
void registerModule(ModuleRegistry& registry);
}

using testing_support::awaitTask;
using testing_support::FakeTransport;
using testing_support::SandboxScreenWorld;

namespace {

// The signed-in demo window with the textbook routes; a fake transport put in after it answers
// the states the sandbox never gets into (404s, server errors, odd bodies).
struct StatesWorld {
    // As a member it outlives the destructor's body, so the pages are popped while their window
    // still exists.
    SandboxScreenWorld world;
    // Size comes first here and dark second, the other way round from the world's own constructor.
    explicit StatesWorld(QSize size = {1000, 760}, bool dark = false) : world(QStringLiteral("textbooks"), dark, size) {
        // Set before the ready check, because the destructor clears it in either case. This plain
        // widget reports neither a loaded document nor a page, so the reader keeps the pages it
        // was given.
        TextbookReaderScreen::setViewFactory([](const QVariantMap&, QWidget* parent) -> QWidget* { return new QWidget(parent); });
        // Without a sandbox there are no routes to register. The tests ask ready() again and skip.
        if (!world.ready()) return;
        StartupSteps steps;
        ModuleRegistry registry(steps);
        textbooks_module::registerModule(registry);
        world.useRoutes(registry.routes());
    }
    // Pages go first, then the loop gets a moment to finish closing them, and the factory is
    // cleared last so that no reader loses it while still open.
    ~StatesWorld() {
        if (world.ready()) world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
        TextbookReaderScreen::setViewFactory({});
    }
    // The request path of an API call, as the transport sees it.
    QString api(const QString& path) const { return world.apiRoot().path().chopped(world.apiRoot().path().endsWith('/') ? 1 : 0) + path; }
    // Takes the last match in the window's tree, which is the newest page when pages are added in
    // order. Null means that no such page is left, and several tests wait for that to see a page
    // close.
    template <typename T>
    T* top() const {
        const QList<T*> all = world.window()->findChildren<T*>();
        return all.isEmpty() ? nullptr : all.last();
    }
    // Puts the chapter list up directly with a given book, so a test needs no library reply and no
    // lookup by code.
    void pushChapterList(const Json& textbook) {
        world.window()->show();
        // QVERIFY returns from this helper alone, so the callers' own wait for the screen is what
        // stops a test when the window doesn't appear.
        QVERIFY(QTest::qWaitForWindowExposed(world.window()));
        // The instant transition leaves no animation to wait for. The book is captured by value
        // because the builder runs after this function's argument may have gone.
        auto route = std::make_shared<PageRoute>(RouteTransition::instant, std::nullopt, [textbook] {
            return new TextbookChapterListScreen(textbook, std::nullopt, std::nullopt);
        });
        // The task may get its turn after the navigator has been destroyed, and the guarded
        // pointer is null by then.
        QPointer<Navigator> nav(&world.navigator());
        startTask(QStringLiteral("test chapter list"), [nav, route = route]() -> QCoro::Task<void> {
            if (!nav) co_return;
            // The push is awaited in a task of its own, so the helper returns without waiting for
            // it and the callers look for the screen themselves.
            auto push = nav->push(route);
            co_await std::move(push);
        });
    }
};

// Visibility is judged relative to the root, so texts count even while the window itself is
// hidden, and those in folded or hidden parts are left out.
QStringList shownTexts(const QWidget* root) {
    QStringList out;
    for (const KitText* t : root->findChildren<KitText*>())
        if (t->isVisibleTo(root)) out << t->text();
    return out;
}

// Waits until every text is on show (a rebuilt list shows its new rows on the next pass of the loop).
bool showsAll(const QWidget* root, const QStringList& texts) {
    // Collects the texts anew at each attempt, since a rebuild replaces the widgets. An empty list
    // of wanted texts passes at once.
    return SandboxScreenWorld::waitFor([&] {
        const QStringList shown = shownTexts(root);
        return std::all_of(texts.begin(), texts.end(), [&](const QString& t) { return shown.contains(t); });
    });
}

QStringList toasts(QWidget* window) {
    QStringList out;
    for (auto* toast : BottomToast::visibleToasts(window)) out << toast->message();
    return out;
}

}  // namespace

// Qt Test runs a test once for each row of its "_data" function, and each run builds its own
// world, so no page or reply is carried over to the next row.
class TextbookScreenStatesTest : public QObject {
    Q_OBJECT
private slots:
    // Each way the library reply can come back, and what the screen shows for it.
    void libraryStates_data() {
        QTest::addColumn<int>("primaryStatus");
        QTest::addColumn<QByteArray>("primaryBody");
        QTest::addColumn<QByteArray>("fallbackBody");  // the older path, asked only after a 404
        QTest::addColumn<int>("fallbackCalls");
        QTest::addColumn<QString>("header");           // the list's count line; empty outside the list
        QTest::addColumn<QStringList>("texts");         // also on screen
        // The bare 7 is not an object and is left out, so two cards remain. The header still says
        // 12, because the total in "stats" wins over the number of cards, even as text.
        const QByteArray two = R"({"data": [{"_id": "a", "title": "A", "short_code": "AAA"}, 7, {"_id": "b", "title": "B"}], "stats": {"total": "12"}})";
        // The older path's reply is a list with no "data" around it and no total, so the header
        // counts the one card and uses the singular.
        QTest::newRow("404 then the older path's bare list")
            << 404 << QByteArray("{}") << QByteArray(R"([{"_id": "a", "title": "Anatomy", "edition": "3rd"}])") << 1
            << "1 textbook in your library" << QStringList{"Anatomy", "Full text · 3rd edition"};
        QTest::newRow("text total, a non-object skipped") << 200 << two << QByteArray() << 0 << "12 textbooks in your library" << QStringList{"A", "B"};
        QTest::newRow("no stats: counts the cards")
            << 200 << QByteArray(R"({"data": [{"_id": "a"}, {"_id": "b"}]})") << QByteArray() << 0 << "2 textbooks in your library" << QStringList{};
        // Zero calls to the older path: a 500 is shown as an error at once, with its status in the
        // text, and doesn't lead to the second request that a 404 does.
        QTest::newRow("server error") << 500 << QByteArray("{}") << QByteArray() << 0 << ""
                                      << QStringList{"Could not load the library", "load failed (500)"};
        // "data" holds an object where a list is looked for. That counts as an empty library, not
        // as a failed load.
        QTest::newRow("JSON without a list") << 200 << QByteArray(R"({"data": {"books": []}})") << QByteArray() << 0 << ""
                                             << QStringList{"No textbooks available yet",
                                                            "Admin can upload textbook chapters to make them available here. Pull down to refresh."};
        // The status is 200, but a body that can't be parsed still ends in the error state.
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << QByteArray() << 0 << "" << QStringList{"Could not load the library"};
    }
    void libraryStates() {
        QFETCH(int, primaryStatus);
        QFETCH(QByteArray, primaryBody);
        QFETCH(QByteArray, fallbackBody);
        QFETCH(int, fallbackCalls);
        QFETCH(QString, header);
        QFETCH(QStringList, texts);
        StatesWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        // Made after the world, whose start-up needs the real sandbox, and therefore destroyed
        // before it.
        FakeTransport fake;
        fake.on("GET", w.api("/student/textbooks"), FakeTransport::Answer::json(primaryStatus, primaryBody));
        // Rows without a fallback body give the older path no answer here and expect it not to be
        // asked.
        if (!fallbackBody.isEmpty()) fake.on("GET", w.api("/textbooks"), FakeTransport::Answer::json(200, fallbackBody));
        w.world.open(textbooks::libraryRoute());
        auto* library = w.top<TextbookLibraryScreen>();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !library->loading(); }));
        QCOMPARE(library->headerText(), header);
        // The count shows whether the second request was made, which the screen's texts alone
        // can't tell.
        QCOMPARE(fake.count("GET", w.api("/textbooks")), fallbackCalls);
        if (!header.isEmpty()) texts << header;
        // The header line is checked as a text on screen as well, so the value from headerText()
        // and what is drawn can't drift apart.
        QVERIFY2(showsAll(library, texts), qPrintable(texts.join('|') + " not all in " + shownTexts(library).join('|')));
        // The sign-in token goes as stored, with no scheme word.
        const QByteArray auth = fake.requests.first().headers.value("Authorization");
        // A missing header reads as an empty value, so the first half also catches a request that
        // went out with no token.
        QVERIFY(!auth.isEmpty() && !auth.startsWith("Bearer"));
    }

    // "Try again" reloads the whole list; Enter on the focused button does the same.
    void libraryTryAgain() {
        StatesWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        FakeTransport fake;
        // The first load fails before any status arrives, which brings up the error state with its
        // button.
        fake.on("GET", w.api("/student/textbooks"), FakeTransport::Answer::fail(FakeTransport::Fault::Connection));
        w.world.open(textbooks::libraryRoute());
        auto* library = w.top<TextbookLibraryScreen>();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !library->loading() && library->error(); }));
        // Replaces the failing answer for the same path. It has to be in place before the key
        // press, which starts the reload.
        fake.on("GET", w.api("/student/textbooks"), FakeTransport::Answer::json(200, R"([{"_id": "a", "title": "Atlas"}])"));
        auto* again = library->findChild<sheet_parts::CtaButton*>(QStringLiteral("tryAgain"));
        QVERIFY(again);
        again->setFocus();
        QTest::keyClick(again, Qt::Key_Return);
        // Before the reload begins, loading is already false, so the cleared error and the one
        // book are what show that a new load has finished.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !library->loading() && !library->error() && library->textbooks().size() == 1; }));
        QVERIFY2(showsAll(library, {QStringLiteral("Atlas")}), qPrintable(shownTexts(library).join('|')));
        // Escape leaves the library.
        QTest::keyClick(library, Qt::Key_Escape);
        // The page is gone once no library screen can be found in the window, which takes a few
        // passes of the loop after the key.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.top<TextbookLibraryScreen>() == nullptr; }));
    }

    // Which route arguments open a book, a chapter, or nothing (the sandbox's "FNC" book).
    void libraryRouteArguments_data() {
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<bool>("opensBook");
        QTest::addColumn<int>("readerBookPage");  // -1: no reader opens
        // The code is compared as given: the leading blank in " fnc" is not trimmed, so neither
        // the book nor the reader opens.
        QTest::newRow("a code with a blank matches nothing") << QVariantMap{{"textbookCode", " fnc"}, {"chapter", 2}, {"page", 101}} << false << -1;
        // With no "bookPage", the number under "page" is taken as the page of the book. Letter
        // case doesn't matter, so "fnc" finds "FNC".
        QTest::newRow("page under page, code exact") << QVariantMap{{"textbookCode", "fnc"}, {"chapter", 2}, {"page", 101}} << true << 101;
        // With both keys present, the reader gets 99 and the 150 is ignored.
        QTest::newRow("bookPage wins over page") << QVariantMap{{"textbookCode", "Fnc"}, {"chapter", 2}, {"bookPage", 99}, {"page", 150}} << true << 99;
        // The text "2" is not taken as a chapter number, so the link goes as far as the book's
        // chapter list and stops there.
        QTest::newRow("chapter as text") << QVariantMap{{"textbookCode", "fnc"}, {"chapter", "2"}, {"bookPage", 100}} << true << -1;
        QTest::newRow("unknown code") << QVariantMap{{"textbookCode", "zzz"}, {"chapter", 2}} << false << -1;
        QTest::newRow("no code") << QVariantMap{{"chapter", 2}, {"bookPage", 100}} << false << -1;
    }
    void libraryRouteArguments() {
        QFETCH(QVariantMap, arguments);
        QFETCH(bool, opensBook);
        QFETCH(int, readerBookPage);
        StatesWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(textbooks::libraryRoute(), arguments);
        // A page that follows a link gives its place to the next step once its list is in, so
        // each is held by a guarded pointer.
        QPointer<TextbookLibraryScreen> library = w.top<TextbookLibraryScreen>();
        // The library may have given way already by the time it is looked up. That is fine for a
        // row that opens a book, but not for one that should stay.
        QVERIFY(library || opensBook);
        // A library that has vanished has finished its part. One that is still there must have its
        // books before the link can be judged.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !library || (!library->loading() && !library->textbooks().isEmpty()); }));
        if (!opensBook) {
            // That nothing opens can't be waited for, so the test leaves time for a wrong step to
            // happen and then looks.
            QTest::qWait(100);
            QVERIFY(library);
            QVERIFY(!w.top<TextbookChapterListScreen>());
            return;
        }
        // The chapter list can be replaced quickly, so the reader behind it is accepted as well.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.top<TextbookChapterListScreen>() != nullptr || w.top<TextbookReaderScreen>() != nullptr; }));
        QPointer<TextbookChapterListScreen> list = w.top<TextbookChapterListScreen>();
        // Here too a null pointer means that the list has already handed over to the reader.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !list || (!list->loading() && !list->chapters().isEmpty()); }));
        if (readerBookPage < 0) {
            QTest::qWait(100);
            QVERIFY(!w.top<TextbookReaderScreen>());
            return;
        }
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.top<TextbookReaderScreen>() != nullptr; }));
        // The reader was found by polling, so its arguments are read from a fresh lookup. A
        // missing book page would read as -1 and fail against the expected number.
        QCOMPARE(w.top<TextbookReaderScreen>()->args().initialBookPage.value_or(-1), readerBookPage);
    }

    // The chapter request's failures show only while no chapters are on screen.
    void chapterListFailures_data() {
        // The table holds a whole answer wrapped in a QVariant, so one column covers both a broken
        // connection and a reply with a status. The test unwraps it with value().
        QTest::addColumn<QVariant>("primary");  // FakeTransport::Answer
        QTest::addColumn<QString>("error");     // empty: the chapters show
        QTest::newRow("no answer") << QVariant::fromValue(FakeTransport::Answer::fail(FakeTransport::Fault::Connection))
                                   << "Network problem — could not reach the textbook server. Check your connection and try again.";
        // The older path has a good answer ready in this row too, so the error on screen shows
        // that a 503 doesn't lead there.
        QTest::newRow("server error") << QVariant::fromValue(FakeTransport::Answer::json(503, "{}")) << "Server returned 503. Try again in a moment.";
        QTest::newRow("404: the older path answers") << QVariant::fromValue(FakeTransport::Answer::json(404, "{}")) << "";
    }
    void chapterListFailures() {
        QFETCH(QVariant, primary);
        QFETCH(QString, error);
        StatesWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        FakeTransport fake;
        fake.on("GET", w.api("/student/textbooks/b1/chapters"), primary.value<FakeTransport::Answer>());
        // Registered for all rows, and with one chapter so that the 404 row has something to show.
        fake.on("GET", w.api("/textbooks/b1/chapters"),
                FakeTransport::Answer::json(200, R"({"data": [{"_id": "c1", "chapter_number": 1, "chapter_title": "Intro", "pdf_url": "x"}]})"));
        w.pushChapterList(Json{{"_id", "b1"}, {"title", "Book"}});
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.top<TextbookChapterListScreen>() != nullptr; }));
        auto* list = w.top<TextbookChapterListScreen>();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !list->loading(); }));
        // No error and an empty expected text compare as equal, so this line covers the good row
        // as well as the failing ones.
        QCOMPARE(list->error().value_or(QString()), error);
        if (error.isEmpty()) {
            QCOMPARE(list->chapters().size(), 1);
            return;
        }
        QVERIFY(showsAll(list, {QStringLiteral("Could not load chapters"), error}));
        QVERIFY(list->findChild<sheet_parts::CtaButton*>(QStringLiteral("tryAgain")));
    }

    // The search keeps chapters by number or title, unfolds every section and hides the banner;
    // a chapter without a PDF answers a tap with a message and stays on the list.
    void chapterSearchAndMissingPdf() {
        StatesWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        FakeTransport fake;
        // Two sections of two chapters, with chapter 3 listed before 2. "Tissues" has no
        // "pdf_url", and "Type 3 fibres" has a 3 in its title but not as its number; the later
        // checks rest on both.
        fake.on("GET", w.api("/student/textbooks/b1/chapters"), FakeTransport::Answer::json(200, R"({"chapters": [
            {"_id": "c1", "chapter_number": 1, "chapter_title": "Cells", "section_slug": "a", "section_name": "Basics", "section_order": 1, "pdf_url": "x"},
            {"_id": "c3", "chapter_number": 3, "chapter_title": "Tissues", "section_slug": "a", "section_order": 1},
            {"_id": "c2", "chapter_number": 2, "chapter_title": "Type 3 fibres", "section_slug": "b", "section_name": "Muscle", "section_order": 2, "pdf_url": "x"},
            {"_id": "c4", "chapter_number": 4, "chapter_title": "Bone", "section_slug": "b", "section_order": 2, "pdf_url": "x"}]})"));
        fake.on("GET", w.api("/textbook/b1/reading-impact"),
                FakeTransport::Answer::json(200, R"({"data": {"summary": {"accuracy_with_read": 72, "accuracy_without_read": 58, "boost": 14}}})"));
        w.pushChapterList(Json{{"_id", "b1"}, {"title", "Book"}});
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.top<TextbookChapterListScreen>() != nullptr; }));
        auto* list = w.top<TextbookChapterListScreen>();
        // The reading impact has a request of its own, so the banner can be checked only once the
        // summary is in as well as the chapters.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !list->loading() && list->summary(); }));
        // The headers of this drawing (the replaced ones are deleted on the next pass of the loop).
        const auto expanded = [&] {
            // A rebuilt list leaves its old headers as children until their deferred deletion
            // runs. Without this call they would be found too and the list of flags would be too
            // long.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QList<bool> out;
            for (QWidget* h : list->findChildren<QWidget*>(QStringLiteral("sectionHeader"))) out << h->property("expanded").toBool();
            return out;
        };
        QCOMPARE(expanded(), (QList<bool>{true, false}));  // only the first section starts open
        // Each header's chevron says so: up on the open one, down on the folded one.
        const auto chevrons = [&] {
            QStringList out;
            for (QWidget* h : list->findChildren<QWidget*>(QStringLiteral("sectionHeader"))) {
                auto* c = h->findChild<KitIconView*>(QStringLiteral("sectionChevron"));
                // A header without a chevron gives an empty name, which fails the comparison
                // instead of crashing.
                out << (c ? c->name() : QString());
            }
            return out;
        };
        QCOMPARE(chevrons(), (QStringList{QStringLiteral("expand_less"), QStringLiteral("expand_more")}));
        QVERIFY(list->findChild<QWidget*>(QStringLiteral("readingImpactBanner")));
        // These are the two chapters of the open section; those of the folded one have no rows.
        QCOMPARE(list->rowTexts().size(), 2);
        // The field: a magnifier before the text, and a "Clear" button only while a query is
        // typed, which empties it and brings every chapter back.
        auto* field = list->findChild<KitTextField*>(QStringLiteral("chapterSearch"));
        QVERIFY(field && field->leadingIcon());
        QCOMPARE(field->leadingIcon()->name(), QStringLiteral("search"));
        QVERIFY(field->leadingIcon()->isVisibleTo(list));
        auto* clear = field->findChild<IconButton*>(QStringLiteral("chapterSearchClear"));
        // The button exists from the start and is merely hidden, so the same pointer serves for
        // all the checks that follow.
        QVERIFY(clear && !clear->isVisibleTo(list));
        // The leading blank and the capitals are ignored, so " CEL" leaves just "Cells". The
        // filter runs as the keys arrive, which is why the next line needs no wait.
        QTest::keyClicks(field->lineEdit(), QStringLiteral(" CEL"));
        QCOMPARE(list->rowTexts().size(), 1);
        QVERIFY(clear->isVisibleTo(list));
        QCOMPARE(clear->toolTip(), QStringLiteral("Clear"));
        // The click below aims at the middle of the button, and that point means something only
        // after the layout has given the button its size.
        QVERIFY(SandboxScreenWorld::laidOut(clear));
        QTest::mouseClick(clear, Qt::LeftButton, {}, clear->rect().center());
        QCOMPARE(field->lineEdit()->text(), QString());
        QCOMPARE(list->rowTexts().size(), 2);
        QVERIFY(!clear->isVisibleTo(list));
        // Sets the query directly, with no keys typed into the field.
        list->setQuery(QStringLiteral("3"));
        // The second section was folded before, yet it opens during a search, as its match would
        // otherwise stay out of sight.
        QCOMPARE(expanded(), (QList<bool>{true, true}));
        QCOMPARE(list->rowTexts().size(), 2);  // chapter 3 by number, "Type 3 fibres" by title
        // The banner is removed while a query is set, so it can't be found by name even as a
        // hidden widget.
        QVERIFY(!list->findChild<QWidget*>(QStringLiteral("readingImpactBanner")));
        list->setQuery(QStringLiteral("TISS"));
        QCOMPARE(list->rowTexts().size(), 1);
        list->setQuery(QStringLiteral("zz"));
        QVERIFY(showsAll(list, {QStringLiteral("No chapters match \"zz\"")}));
        // The empty query ends the search, so the tap below happens on the full list.
        list->setQuery(QString());
        list->openChapter(list->chapters().at(1));  // "Tissues" has no PDF
        QVERIFY(SandboxScreenWorld::waitFor([&] { return toasts(w.world.window()).contains(QStringLiteral("PDF not uploaded for this chapter.")); }));
        // The message alone doesn't show that the reader stayed shut, so a wrong opening gets a
        // moment to appear.
        QTest::qWait(50);
        QVERIFY(!w.top<TextbookReaderScreen>());
    }

    // While the placeholder rows show, a pull to refresh starts no second load; once the list
    // shows, it does.
    void chapterListRefreshesOnlyOnceLoaded() {
        StatesWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        FakeTransport fake;
        const QString chapters = w.api("/student/textbooks/b1/chapters");
        // The request gets no answer at all, which holds the list in its loading state for as long
        // as the test needs.
        fake.on("GET", chapters, FakeTransport::Answer::fail(FakeTransport::Fault::Hang));
        w.pushChapterList(Json{{"_id", "b1"}, {"title", "Book"}});
        // The first request must be on its way before the pull, or it could be mistaken for one
        // that the pull caused.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.top<TextbookChapterListScreen>() != nullptr && fake.count("GET", chapters) == 1; }));
        auto* list = w.top<TextbookChapterListScreen>();
        auto* refresh = list->findChild<AppRefresh*>();
        QVERIFY(list->loading() && refresh);
        refresh->refresh();
        QTest::qWait(100);
        // Still the one request from opening the screen: the pull was taken but started nothing.
        QCOMPARE(fake.count("GET", chapters), 1);
        // The pull's own indicator has to end although the first load is still hanging.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !refresh->refreshing(); }));
        // A list on screen (here from a direct load) refreshes.
        fake.on("GET", chapters, FakeTransport::Answer::json(200, R"({"chapters": [{"_id": "c1", "chapter_number": 1, "chapter_title": "Cells", "pdf_url": "x"}]})"));
        // The load that opened the screen still hangs, so a second one is run directly and awaited
        // to its end to get a list on screen.
        awaitTask(list->load(true));
        QVERIFY(!list->loading());
        // Counted right before the pull, so any increase after it belongs to that refresh.
        const int before = fake.count("GET", chapters);
        refresh->refresh();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return fake.count("GET", chapters) > before; }));
    }

    // A row's small items (MCQ count, AI, progress, accuracy) wrap onto another line when the row
    // is narrow or the text large, each shown whole inside the row; a null MCQ count reads 0.
    void chapterRowItemsWrap_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("wraps");
        // At 1000 wide and normal text the four items fit on one line. At 480 wide and 175 % text
        // they don't, in either theme.
        QTest::newRow("wide, light") << 1000 << 1.0 << false << false;
        QTest::newRow("narrow large text, light") << 480 << 1.75 << false << true;
        QTest::newRow("narrow large text, dark") << 480 << 1.75 << true << true;
    }
    void chapterRowItemsWrap() {
        QFETCH(int, width);
        QFETCH(double, scale);
        QFETCH(bool, dark);
        QFETCH(bool, wraps);
        StatesWorld w(QSize(width, 800), dark);
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        // Applied before the page is pushed, so the row is laid out at this scale from the start.
        theme_context::setTextScale(w.world.window(), scale);
        FakeTransport fake;
        // The row is put together from three replies: this one gives the title, the null MCQ
        // count, the AI date and the 20 pages, the next one page 3, and the last 72 % over 14
        // attempts.
        fake.on("GET", w.api("/student/textbooks/b1/chapters"), FakeTransport::Answer::json(200, R"({"chapters": [
            {"_id": "c1", "chapter_number": 1, "chapter_title": "Cells", "linked_mcqs": null, "ai_generated_at": "2026-05-01",
             "pdf_url": "x", "pdf_page_count": 20}]})"));
        fake.on("GET", w.api("/textbook/reading-progress/b1"), FakeTransport::Answer::json(200, R"([{"chapter_id": "c1", "current_pdf_page": 3}])"));
        fake.on("GET", w.api("/textbook/b1/reading-impact"),
                FakeTransport::Answer::json(200, R"({"chapters": [{"chapter_id": "c1", "accuracy_pct": 72, "attempted_mcqs": 14}]})"));
        w.pushChapterList(Json{{"_id", "b1"}, {"title", "Book"}});
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.top<TextbookChapterListScreen>() != nullptr; }));
        auto* list = w.top<TextbookChapterListScreen>();
        // The accuracy comes with its own request, so the row's text can lack it for a while after
        // the list has stopped loading.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !list->loading() && list->rowTexts().size() == 1 && list->rowTexts()[0].contains(QStringLiteral("acc")); }));
        QCOMPARE(list->rowTexts()[0], QStringLiteral("Cells · 0 MCQs · AI ready · p.3 / 20 · 72% acc (14 attempted)"));
        QWidget* items = nullptr;
        // The row may be rebuilt as replies come in, so each attempt removes the old widgets and
        // looks up the current container again.
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const QList<QWidget*> all = list->findChildren<QWidget*>(QStringLiteral("chapterItems"));
            items = all.isEmpty() ? nullptr : all.last();
            return items && SandboxScreenWorld::laidOut(items);
        }));
        QSet<int> lines;
        const QList<KitText*> texts = items->findChildren<KitText*>();
        // The count, the AI mark, the progress and the accuracy. The chapter's title stands
        // outside this container.
        QCOMPARE(texts.size(), 4);
        for (KitText* t : texts) {
            QVERIFY2(items->rect().contains(t->geometry()), qPrintable(t->text()));
            // A width below the hint would mean that the text is cut or shortened, even if it lies
            // inside the row.
            QVERIFY2(t->width() >= t->sizeHint().width(), qPrintable(t->text()));
            // Items on one line share the same top, so the number of different tops is the number
            // of lines.
            lines << t->geometry().top();
        }
        QCOMPARE(lines.size() > 1, wraps);
        // Width and theme are both in the picture's name, so the three rows write three separate
        // pictures.
        QVERIFY(w.world.shot(QStringLiteral("chapter_row_items_%1_%2").arg(width).arg(dark ? QStringLiteral("dark") : QStringLiteral("light"))));
    }

    // On a 4K window the search field stands over the chapters' column, not across the window;
    // narrowed again, it keeps its own sides of 16 beside the page's edge.
    void chapterSearchKeepsTheColumnOnAWideWindow() {
        StatesWorld w(QSize(3840, 1200));
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        FakeTransport fake;
        fake.on("GET", w.api("/student/textbooks/b1/chapters"), FakeTransport::Answer::json(200, R"({"chapters": [
            {"_id": "c1", "chapter_number": 1, "chapter_title": "Cells", "section_slug": "a", "section_name": "Basics", "section_order": 1, "pdf_url": "x"}]})"));
        w.pushChapterList(Json{{"_id", "b1"}, {"title", "Book"}});
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.top<TextbookChapterListScreen>() != nullptr; }));
        auto* list = w.top<TextbookChapterListScreen>();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !list->loading() && !list->rowTexts().isEmpty(); }));
        auto* field = list->findChild<QWidget*>(QStringLiteral("chapterSearch"));
        QVERIFY(field);
        // Gives a part's rectangle in the list's coordinates, however deep the part sits, so that
        // it can be compared with the page's own width.
        const auto box = [list](const QWidget* part) { return QRect(part->mapTo(list, QPoint()), part->size()); };
        for (const int wide : {3840, 1920}) {
            w.world.window()->resize(wide, 1200);
            // Read after the resize and again for the second width, so the limit belongs to the
            // size being checked.
            const int cap = PageScroll::columnMaxWidth(list);
            QVERIFY(SandboxScreenWorld::waitFor([&] {
                const QRect f = box(field);
                // The field's middle must lie within 2 pixels of the page's middle, about 1920 on
                // the 3840 window. The tolerance takes up the rounding of odd widths.
                return list->width() == wide && f.width() <= cap && std::abs(f.center().x() - list->width() / 2) <= 2;
            }));
        }
        w.world.window()->resize(700, 900);
        // right() is the last pixel inside, so with 16 free on both sides of 700 the field runs
        // from 16 to 683.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return list->width() == 700 && box(field).left() == 16 && box(field).right() == 700 - 16 - 1; }));
    }

    // The side panel needs 1024 of width below the header and a chapter id; without an id the
    // chapter actions are off.
    void readerSidePanel_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("chapterId");
        QTest::addColumn<bool>("panel");
        // The two rows on either side of the limit fix it exactly: 1024 has the panel and 1023
        // does not.
        QTest::newRow("1024 wide") << 1024 << "book-card-ch1" << true;
        QTest::newRow("1023 wide") << 1023 << "book-card-ch1" << false;
        // Wide enough for the panel, so the missing id is the one reason left for it to stay away.
        QTest::newRow("wide, no chapter id") << 1200 << "" << false;
    }
    void readerSidePanel() {
        QFETCH(int, width);
        QFETCH(QString, chapterId);
        QFETCH(bool, panel);
        StatesWorld w({width, 700});
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(textbooks::readerRoute(), QVariantMap{{"pdfUrl", w.world.apiRoot().toString() + "/../media/pdf/none.pdf"},
                                                           {"chapterHeading", "Ch.1: Cells"}, {"chapterId", chapterId}});
        auto* reader = w.top<TextbookReaderScreen>();
        // The test needs the download to be over, not to succeed: neither the panel nor the page
        // line is checked against a shown viewer.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !reader->downloading(); }));
        // Confirms that the reader fills the window. If it were narrower, the rows around 1024
        // would test some other width.
        QCOMPARE(reader->width(), width);
        QCOMPARE(reader->sidePanelShown(), panel);
        const bool hasId = !chapterId.isEmpty();
        // The two actions depend on the id and not on the panel, so they stay on in the 1023 row,
        // where no panel shows.
        QCOMPARE(reader->findChild<QWidget*>(QStringLiteral("chapterBookmark"))->isEnabled(), hasId);
        QCOMPARE(reader->findChild<QWidget*>(QStringLiteral("aiTools"))->isEnabled(), hasId);
        QCOMPARE(reader->pageLine(), QStringLiteral("Saved to page 1"));
    }

    // The header's second line: "p." and the book page only once there is one (asked for, or
    // the viewer's page mapped onto the book), and the chapter's own book-page range whatever
    // page count the viewer reports.
    void readerSubtitle_data() {
        // In this table -1 means that a value was not given, and a viewer page of 0 that the
        // viewer has reported nothing.
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("askedBookPage");
        QTest::addColumn<int>("viewerPage");
        QTest::addColumn<int>("viewerCount");
        QTest::addColumn<QString>("subtitle");
        // The separator stays even when nothing follows it. With a range but no page, as in the
        // next row, two blanks stand before "of".
        QTest::newRow("no page known, no range") << -1 << -1 << -1 << 0 << 0 << "SRB 26 · ";
        QTest::newRow("no page known, a range") << 240 << 260 << -1 << 0 << 0 << "SRB 26 ·  of 240–260";
        QTest::newRow("asked book page") << 240 << 260 << 245 << 0 << 0 << "SRB 26 · p.245 of 240–260";
        // The viewer's first page is the chapter's first book page, so page 6 is 240 + 6 - 1 =
        // 245. The count of 21 agrees with the range from 240 to 260.
        QTest::newRow("viewer page on the book") << 240 << 260 << -1 << 6 << 21 << "SRB 26 · p.245 of 240–260";
        // Page 2 gives 240 + 2 - 1 = 241. The 92 pages reported don't match the 21 of the range,
        // and the range is shown unchanged.
        QTest::newRow("viewer counts other pages") << 240 << 260 << -1 << 2 << 92 << "SRB 26 · p.241 of 240–260";
        // A range needs both ends, so the asked page stands alone here.
        QTest::newRow("start without end") << 240 << -1 << 245 << 0 << 0 << "SRB 26 · p.245";
        // Without a start the viewer's page can't be mapped onto the book, so its own number 6 is
        // shown, and the lone end gives no range.
        QTest::newRow("no start: the PDF page") << -1 << 260 << -1 << 6 << 20 << "SRB 26 · p.6";
    }
    void readerSubtitle() {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, askedBookPage);
        QFETCH(int, viewerPage);
        QFETCH(int, viewerCount);
        QFETCH(QString, subtitle);
        StatesWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        // Turns the table's -1 into an absent value, which the reader's arguments hold as an empty
        // optional.
        const auto given = [](int v) { return v < 0 ? std::nullopt : std::optional<int>(v); };
        textbook_records::ReaderArgs args;
        args.pdfUrl = QStringLiteral("https://example.invalid/ch.pdf");
        args.textbookCode = QStringLiteral("SRB 26");
        args.chapterTitle = QStringLiteral("Ch.4: Shock");
        args.bookPageStart = given(start);
        args.bookPageEnd = given(end);
        args.initialBookPage = given(askedBookPage);
        // Never shown, so nothing is fetched: only its header lines are read.
        TextbookReaderScreen reader(args);
        // Takes the place of a viewer's report. Rows with page 0 skip it and so test the line as
        // it is before any report.
        if (viewerPage > 0) reader.setViewerPage(viewerPage, viewerCount);
        QCOMPARE(reader.subtitleLine(), subtitle);
        // The label has to be brought up to date by setViewerPage() as well, not just the text
        // computed on request.
        QCOMPARE(reader.findChild<KitText*>(QStringLiteral("readerSubtitle"))->text(), subtitle);
    }

    // A download shows the large spinner; once the file is there and only the annotations are
    // awaited, a small one; the highlight banner is dark amber on its amber strip.
    void readerWaitsAndPointsOutThePassage() {
        // Both themes run in one test, and each turn builds a world, a folder and answers of its
        // own.
        for (bool dark : {false, true}) {
            StatesWorld w({900, 700}, dark);
            if (!w.world.ready()) QSKIP("the sandbox did not start");
            QTemporaryDir temp;
            TextbookReaderScreen::setTempFolder(temp.path());
            FakeTransport fake;
            // The file comes after 1.5 seconds and the annotations after 3.5. The gap is the time
            // in which the file is there and only the small spinner should turn.
            fake.on("GET", w.api("/spin.pdf"), FakeTransport::Answer::json(200, QByteArray("%PDF-1.4 test")).after(1500));
            fake.on("GET", w.api("/textbook-chapter-annotation/ch-spin"), FakeTransport::Answer::json(200, QByteArray("{}")).after(3500));
            // Other requests the reader makes get an empty list, so they neither fail nor reach
            // the sandbox.
            fake.setFallback(FakeTransport::Answer::json(200, QByteArray(R"({"data": []})")));
            QUrl pdfUrl = w.world.apiRoot();
            // Replaces the whole path of the API root, so the address keeps the right host and
            // matches the path the fake answers to.
            pdfUrl.setPath(w.api("/spin.pdf"));
            w.world.open(textbooks::readerRoute(), QVariantMap{{"pdfUrl", pdfUrl.toString()}, {"chapterHeading", "Ch.1: Cells"},
                                                               {"chapterId", "ch-spin"}, {"passage", "  Shock index above 1  "}});
            auto* reader = w.top<TextbookReaderScreen>();
            QVERIFY(reader);
            auto* big = reader->findChild<KitSpinner*>(QStringLiteral("readerDownloadSpinner"));
            auto* small = reader->findChild<KitSpinner*>(QStringLiteral("readerAnnotationSpinner"));
            QVERIFY(big && small);
            // Checked straight after opening, while the delayed file can't have arrived.
            QVERIFY(reader->downloading());
            QVERIFY(big->isVisibleTo(reader) && !small->isVisibleTo(reader));
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !reader->downloading(); }));
            // The download has just ended and the annotations are still under way. This confirms
            // that the spinner checks below look at the second phase.
            QVERIFY(!reader->annotationLoaded());
            QVERIFY(small->isVisibleTo(reader) && !big->isVisibleTo(reader));
            QVERIFY(small->width() < big->width());
            auto* label = reader->findChild<KitText*>(QStringLiteral("highlightLabel"));
            auto* passage = reader->findChild<KitText*>(QStringLiteral("highlightPassage"));
            QVERIFY(label && passage);
            // The blanks around the passage are trimmed and quotation marks put on.
            QCOMPARE(passage->text(), QStringLiteral("\"Shock index above 1\""));
            QVERIFY(passage->textStyle().font.italic());
            for (KitText* t : {label, passage}) {
                QCOMPARE(t->textStyle().color, AppTokens::warningInk(reader));
                // Comparing with the ink token alone would pass even if the theme's colours were
                // too close, so the contrast with the strip's fill is measured too.
                QVERIFY2(AppTokens::contrast(t->textStyle().color, AppTokens::warningSoft(reader)) >= 4.5, qPrintable(t->text()));
            }
            w.world.shot(dark ? QStringLiteral("reader_banner_dark") : QStringLiteral("reader_banner_light"));
            // Gets a longer limit because the annotations are held back for 3.5 seconds.
            QVERIFY(SandboxScreenWorld::waitFor([&] { return reader->annotationLoaded(); }, 5000));
            QVERIFY(!small->isVisibleTo(reader) && !big->isVisibleTo(reader));
            // Reset within the loop, as this turn's folder is deleted at the closing brace.
            TextbookReaderScreen::setTempFolder({});
        }
    }

    // Changes made just before leaving are still sent: the reader hands them over as it closes.
    void readerSendsAnnotationsOnClose() {
        StatesWorld w({900, 700});
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        QTemporaryDir temp;
        TextbookReaderScreen::setTempFolder(temp.path());
        // No fake transport here: the annotation has to reach the sandbox's server and be read
        // back from it.
        const PlatformHttp http;
        const auto chapters = awaitTask(http.send(PlatformRequest::get(QStringLiteral("/student/textbooks/book-card/chapters"))));
        const Json chapter = json_kit::parse(chapters ? chapters->body : QByteArray())["data"]["chapters"].at(0);
        // The rest of the test uses this id as a fixed text, so a changed order of chapters should
        // fail here and not further down.
        QCOMPARE(QString::fromStdString(chapter.value("_id", "")), QStringLiteral("book-card-ch1"));
        w.world.open(textbooks::readerRoute(), QVariantMap{{"pdfUrl", QString::fromStdString(chapter.value("pdf_url", ""))},
                                                           {"chapterHeading", "Ch.1: Cells"}, {"chapterId", "book-card-ch1"}});
        auto* reader = w.top<TextbookReaderScreen>();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return reader->viewerShown(); }));
        const QString stored = QStringLiteral(R"({"annotations":[{"page":1,"type":"close-note"}]})");
        // The plain widget has no annotations to give, so this function supplies the text that the
        // reader sends.
        reader->setAnnotationStore([stored](const QString&) { return std::optional<QString>(stored); });
        reader->onAnnotationsChanged();
        // Follows the change at once, with no pass of the loop in between, so the closing reader
        // is left to send it.
        w.world.back();
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            // Asks the server again at each attempt, since the save may end after the page has
            // closed. The odd type name in the stored text is what marks it as this one.
            const auto r = awaitTask(http.send(PlatformRequest::get(QStringLiteral("/textbook-chapter-annotation/book-card-ch1"))));
            return r && r->body.contains("close-note");
        }));
        TextbookReaderScreen::setTempFolder({});
    }

    // What the sheet shows for the material it was given, tab by tab.
    void aiSheetMaterial_data() {
        QTest::addColumn<QByteArray>("material");  // empty: the load failed
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("message");      // empty: the tab shows content
        QTest::addColumn<QStringList>("items");    // concepts, or the recall labels
        // Most rows need a generation date, because without one the sheet shows its "not
        // generated" message in place of any tab.
        const QByteArray g = R"("ai_generated_at": "2026-01-01", )";
        QTest::newRow("load failed") << QByteArray() << 0 << "Could not load chapter. Pull to retry." << QStringList{};
        // The null date decides: the summary "S" is there but is not shown.
        QTest::newRow("not generated, summary filled")
            << QByteArray(R"({"ai_summary": "S", "ai_generated_at": null})") << 0
            << "AI tools haven't been generated for this chapter yet. Ask admin to run \"AI-enrich\" from the Textbooks page." << QStringList{};
        QTest::newRow("no summary") << "{" + g + R"("ai_summary": ""})" << 0 << "No summary available." << QStringList{};
        // The empty entry is dropped and the number 3 is shown as text, so two concepts remain out
        // of three.
        QTest::newRow("concepts, the empty one dropped") << "{" + g + R"("ai_key_concepts": ["A", "", 3]})" << 1 << "" << QStringList{"A", "3"};
        QTest::newRow("concepts not a list") << "{" + g + R"("ai_key_concepts": "A"})" << 1 << "No key concepts available." << QStringList{};
        // The plain text "x" is not an object and is skipped. The labels count what is left, so P1
        // is Q1 and not Q2.
        QTest::newRow("recall, a text skipped") << "{" + g + R"("ai_recall_questions": ["x", {"prompt": "P1"}, {"prompt": "P2"}]})" << 2 << ""
                                                << QStringList{"Q1", "Q2"};
        QTest::newRow("no recall") << "{" + g + R"("ai_recall_questions": []})" << 2 << "No recall prompts available." << QStringList{};
        // The quiz is an object where a list is looked for, and that reads as having no questions.
        QTest::newRow("no quiz") << "{" + g + R"("ai_quiz": {}})" << 4 << "No quiz questions available." << QStringList{};
    }
    void aiSheetMaterial() {
        QFETCH(QByteArray, material);
        QFETCH(int, tab);
        QFETCH(QString, message);
        QFETCH(QStringList, items);
        StatesWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        auto* loader = new TextbookAiToolsLoader([material](QString) -> QCoro::Task<std::optional<Json>> {
            // No value stands for a failed load, which the sheet tells apart from material that
            // arrived but is empty.
            if (material.isEmpty()) co_return std::nullopt;
            co_return json_kit::parse(material);
        });
        // Must come before the sheet is made, so that the sheet finds this loader under the name
        // and no request goes out.
        w.world.scope()->provideInstance<TextbookAiToolsLoader>(QStringLiteral("TextbookAiToolsLoader"), loader);
        auto* sheet = new TextbookAiSheet(QStringLiteral("c1"), std::nullopt, false, w.world.window());
        sheet->resize(w.world.window()->size());
        sheet->show();
        // Awaited directly, so the material is in place before the tab is chosen and the texts can
        // be read without polling.
        awaitTask(sheet->load());
        sheet->selectTab(tab);
        QCOMPARE(sheet->messageText(), message);
        QStringList shown;
        if (tab == 1)
            for (QWidget* row : sheet->findChildren<QWidget*>(QStringLiteral("conceptRow"))) {
                shown << row->property("concept").toString();
                // Numbered from 1 on a badge of its own.
                auto* badge = row->findChild<QWidget*>(QStringLiteral("conceptBadge"));
                QVERIFY(badge);
                // The concept has just been added to the list, so the list's size is this row's
                // number: 1 for the first.
                QCOMPARE(badge->findChild<KitText*>()->text(), QString::number(shown.size()));
            }
        if (tab == 2)
            for (QWidget* row : sheet->findChildren<QWidget*>(QStringLiteral("recallRow")))
                shown << row->findChildren<KitText*>().first()->text();
        // On the summary and quiz tabs nothing is collected, and those rows expect an empty list.
        QCOMPARE(shown, items);
        // Deleted by hand, before the world that owns the window and the scope goes away.
        delete sheet;
    }

    // The tool tabs cut by a narrow sheet: an arrow at the right says there are more and scrolls
    // to them, then the arrow at the left leads back; a wide sheet shows neither.
    void aiTabsShowThatTheyScroll() {
        StatesWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        // The tabs are there whatever the load brings, so the loader returns nothing.
        auto* loader = new TextbookAiToolsLoader([](QString) -> QCoro::Task<std::optional<Json>> { co_return std::nullopt; });
        w.world.scope()->provideInstance<TextbookAiToolsLoader>(QStringLiteral("TextbookAiToolsLoader"), loader);
        w.world.window()->show();
        auto* sheet = new TextbookAiSheet(QStringLiteral("c1"), 12, false, w.world.window());
        // Too narrow for the seven tabs side by side, which is what brings out the arrow.
        sheet->resize(420, 600);
        sheet->show();
        QTest::qWait(50);
        auto* more = sheet->findChild<QWidget*>(QStringLiteral("aiTabsMore"));
        auto* back = sheet->findChild<QWidget*>(QStringLiteral("aiTabsBack"));
        QVERIFY(more && back);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return more->isVisible(); }));
        QVERIFY(!back->isVisible());
        // The arrow disappears at the end of the row, which ends the loop. The limit of 12 clicks
        // makes the test fail, not hang, if it stays.
        for (int i = 0; i < 12 && more->isVisible(); ++i) {
            QTest::mouseClick(more, Qt::LeftButton, {}, more->rect().center());
            QTest::qWait(20);
        }
        QVERIFY(!more->isVisible());
        QVERIFY(back->isVisible());
        sheet->resize(1400, 600);
        // With room for all the tabs there is nothing to scroll, so the left arrow goes too
        // although the row had been scrolled to its end.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !more->isVisible() && !back->isVisible(); }));
        // The selected tool sits on the soft accent in the accent; the others are muted.
        const auto chipLooks = [&] {
            QList<QColor> out;
            for (auto* chip : sheet->findChildren<sheet_parts::CtaButton*>(QStringLiteral("aiTab"))) out << chip->labelColour();
            return out;
        };
        const QList<QColor> looks = chipLooks();
        // The sheet starts on tab 0, so the first label has the accent and the six others are
        // muted.
        QCOMPARE(looks.size(), 7);
        QCOMPARE(looks[0], AppTokens::accent(sheet));
        for (int i = 1; i < looks.size(); ++i) QCOMPARE(looks[i], AppTokens::muted(sheet));
        sheet->selectTab(4);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return chipLooks().value(4) == AppTokens::accent(sheet); }));
        // The accent has to leave the old tab as well as reach the new one.
        QCOMPARE(chipLooks()[0], AppTokens::muted(sheet));
        delete sheet;
    }

    // One answer per question: the right option turns green, a wrong choice red; without a
    // "correct_index" the first option is the right one.
    void aiQuiz_data() {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<int>("choose");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("wrong");  // empty: none
        const QByteArray opts = R"("question": "Q?", "options": ["a", "b", "c"], "explanation": "Because")";
        // "correct_index" counts from 0, so 2 is the third option. The names carry the letter as
        // well: choosing 1 marks "B. b" as wrong and "C. c" as right.
        QTest::newRow("wrong choice") << "{" + opts + R"(, "correct_index": 2})" << 1 << "C. c" << "B. b";
        QTest::newRow("right choice") << "{" + opts + R"(, "correct_index": 2})" << 2 << "C. c" << "";
        // Without the index, option 0 counts as right, so choosing 1 is a wrong answer and "A. a"
        // turns green.
        QTest::newRow("no correct index") << "{" + opts + "}" << 1 << "A. a" << "B. b";
    }
    void aiQuiz() {
        QFETCH(QByteArray, item);
        QFETCH(int, choose);
        QFETCH(QString, right);
        QFETCH(QString, wrong);
        StatesWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        const QByteArray material = R"({"ai_generated_at": "x", "ai_quiz": [)" + item + "]}";
        auto* loader = new TextbookAiToolsLoader([material](QString) -> QCoro::Task<std::optional<Json>> { co_return json_kit::parse(material); });
        w.world.scope()->provideInstance<TextbookAiToolsLoader>(QStringLiteral("TextbookAiToolsLoader"), loader);
        auto* sheet = new TextbookAiSheet(QStringLiteral("c1"), 12, false, w.world.window());
        sheet->resize(w.world.window()->size());
        sheet->show();
        awaitTask(sheet->load());
        sheet->selectTab(4);
        QList<QWidget*> options = sheet->findChildren<QWidget*>(QStringLiteral("quizOption"));
        QCOMPARE(options.size(), 3);
        // The space bar chooses the focused option just as a tap would, so the keyboard route is
        // tested along with the answer.
        QTest::keyClick(options[choose], Qt::Key_Space);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return sheet->findChild<QWidget*>(QStringLiteral("quizOptionRight")) != nullptr; }));
        // Answering renames or rebuilds the rows. Pending deletions are run first so that the
        // lookups by name below find current rows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(sheet->findChild<QWidget*>(QStringLiteral("quizOptionRight"))->accessibleName(), right);
        auto* wrongRow = sheet->findChild<QWidget*>(QStringLiteral("quizOptionWrong"));
        // After a right choice there is no wrong row, and the missing widget compares as the empty
        // text of that table row.
        QCOMPARE(wrongRow ? wrongRow->accessibleName() : QString(), wrong);
        // The verdict in colour: green on light green, red on light red, the rest as they were.
        auto* rightCard = dynamic_cast<textbook_view::TapCard*>(sheet->findChild<QWidget*>(QStringLiteral("quizOptionRight")));
        QVERIFY(rightCard);
        QCOMPARE(rightCard->fillColour(), AppTokens::successSoft(sheet));
        QCOMPARE(rightCard->outlineColour(), AppTokens::success(sheet));
        // Casting a null row gives null, so the block is skipped when the choice was right.
        if (auto* wrongCard = dynamic_cast<textbook_view::TapCard*>(wrongRow)) {
            QCOMPARE(wrongCard->fillColour(), AppTokens::dangerSoft(sheet));
            QCOMPARE(wrongCard->outlineColour(), AppTokens::danger(sheet));
        }
        // The rows that still have the plain name were neither right nor chosen: one after a wrong
        // answer, two after a right one.
        for (QWidget* plain : sheet->findChildren<QWidget*>(QStringLiteral("quizOption")))
            QCOMPARE(dynamic_cast<textbook_view::TapCard*>(plain)->outlineColour(), AppTokens::border(sheet));
        // Each option's letter sits in a small circle drawn in the option's tone.
        const auto circleOf = [](QWidget* row) { return row ? row->findChild<RoundedBox*>(QStringLiteral("quizLetter")) : nullptr; };
        RoundedBox* rightCircle = circleOf(rightCard);
        QVERIFY(rightCircle);
        // Equal sides, as the rounded box would otherwise come out as an oval.
        QCOMPARE(rightCircle->width(), rightCircle->height());
        QCOMPARE(rightCircle->outlineColour(), AppTokens::success(sheet));
        // The first character of "C. c" is the letter in the circle.
        QCOMPARE(rightCircle->findChild<KitText*>()->text(), right.left(1));
        QCOMPARE(rightCircle->findChild<KitText*>()->textStyle().color, AppTokens::success(sheet));
        if (RoundedBox* wrongCircle = circleOf(wrongRow)) {
            QCOMPARE(wrongCircle->outlineColour(), AppTokens::danger(sheet));
            QCOMPARE(wrongCircle->findChild<KitText*>()->textStyle().color, AppTokens::danger(sheet));
        } else {
            // A missing wrong circle is fine only if this table row expects no wrong option.
            QVERIFY(wrong.isEmpty());
        }
        for (QWidget* plain : sheet->findChildren<QWidget*>(QStringLiteral("quizOption"))) {
            QVERIFY(circleOf(plain));
            QCOMPARE(circleOf(plain)->outlineColour(), AppTokens::border(sheet));
        }
        QVERIFY(sheet->findChild<QWidget*>(QStringLiteral("quizExplanation")));
        // Answered once: another option no longer reacts.
        QWidget* other = sheet->findChildren<QWidget*>(QStringLiteral("quizOption")).value(0);
        // Presses an option that was not part of the first answer, to try for a second one.
        if (other) QTest::keyClick(other, Qt::Key_Space);
        QTest::qWait(30);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The right option is still the same, so the late key press has not changed the verdict.
        QCOMPARE(sheet->findChild<QWidget*>(QStringLiteral("quizOptionRight"))->accessibleName(), right);
        delete sheet;
    }

    // Ask: the heading's icon, a one-line input that grows to three lines and no further, the
    // "Thinking…" button with its small ring, and the answer as selectable text with an italic
    // "cached"; Teach Me Page's "cached" is italic too.
    void aiAskAndTeachLook() {
        for (bool dark : {false, true}) {
            StatesWorld w({1000, 760}, dark);
            if (!w.world.ready()) QSKIP("the sandbox did not start");
            // The date is all that is needed to get past the "not generated" message; Ask and
            // Teach Me Page fetch their own answers.
            auto* loader = new TextbookAiToolsLoader([](QString) -> QCoro::Task<std::optional<Json>> { co_return json_kit::parse(QByteArray(R"({"ai_generated_at": "x"})")); });
            w.world.scope()->provideInstance<TextbookAiToolsLoader>(QStringLiteral("TextbookAiToolsLoader"), loader);
            FakeTransport fake;
            // The reply is held back for 0.6 seconds, which leaves time to look at the button
            // while it waits.
            fake.on("POST", w.api("/textbook/chapter/c1/ask"), FakeTransport::Answer::json(200, QByteArray(R"({"ok": true, "answer": "Within six hours.", "cached": true})")).after(600));
            // Answers without delay, as no waiting state is checked on that tab.
            fake.on("POST", w.api("/textbook/chapter/c1/explain-page"), FakeTransport::Answer::json(200, QByteArray(R"({"ok": true, "explanation": "Page twelve.", "cached": true})")));
            w.world.window()->show();
            auto* sheet = new TextbookAiSheet(QStringLiteral("c1"), 12, false, w.world.window());
            sheet->resize(w.world.window()->size());
            sheet->show();
            awaitTask(sheet->load());
            sheet->selectTab(5);
            auto* tab = sheet->findChild<QWidget*>(QStringLiteral("askTab"));
            QVERIFY(tab);
            QVERIFY(tab->findChild<KitIconView*>());
            auto* field = tab->findChild<sheet_parts::NoteField*>(QStringLiteral("askField"));
            QVERIFY(field);
            // The height is 0 until the first layout, and measuring it then would make the growth
            // check below pass for nothing.
            QVERIFY(SandboxScreenWorld::waitFor([&] { return field->height() > 0; }));
            const int oneLine = field->height();
            field->setText(QStringLiteral("a\nb"));
            QVERIFY(SandboxScreenWorld::waitFor([&] { return field->height() > oneLine; }));
            field->setText(QStringLiteral("a\nb\nc"));
            QTest::qWait(20);
            // Measured with exactly three lines, to be compared with five. Equal heights show that
            // the growth stops there.
            const int threeLines = field->height();
            field->setText(QStringLiteral("a\nb\nc\nd\ne"));
            QTest::qWait(20);
            QCOMPARE(field->height(), threeLines);
            field->setText(QStringLiteral("What is the golden hour?"));
            auto* button = tab->findChild<sheet_parts::CtaButton*>(QStringLiteral("askButton"));
            // Return in the field sends the question; it doesn't add a line as the set text did.
            QTest::keyClick(field->editor(), Qt::Key_Return);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return button->loading(); }));
            QCOMPARE(button->label(), QStringLiteral("Thinking…"));
            // The button is inactive while it waits, so the same question can't be sent twice from
            // it.
            QVERIFY(!button->active());
            auto* ring = button->findChild<KitSpinner*>();
            QVERIFY(ring && ring->isVisible());
            QVERIFY(ring->width() <= 20);
            // Beside the label, not over it in the middle.
            QVERIFY2(ring->geometry().right() < button->width() / 2, qPrintable(QString::number(ring->x())));
            w.world.shot(dark ? QStringLiteral("ai_ask_thinking_dark") : QStringLiteral("ai_ask_thinking_light"));
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !button->loading(); }));
            // The waiting state has to be undone once the answer is in, label included.
            QCOMPARE(button->label(), QStringLiteral("Ask the chapter"));
            auto* answer = tab->findChild<SmartContent*>(QStringLiteral("askAnswer"));
            QVERIFY(answer);
            // Trimmed, so that a line end added by the rendering doesn't count.
            QCOMPARE(answer->plainText().trimmed(), QStringLiteral("Within six hours."));
            QVERIFY(answer->props().selectable);
            auto* cached = tab->findChild<KitText*>(QStringLiteral("cachedTag"));
            // The tag appears because the reply says "cached": true.
            QVERIFY(cached && cached->textStyle().font.italic());
            QCOMPARE(cached->textStyle().color, AppTokens::muted(sheet));
            w.world.shot(dark ? QStringLiteral("ai_ask_answer_dark") : QStringLiteral("ai_ask_answer_light"));
            sheet->selectTab(6);
            QWidget* teach = nullptr;
            // Choosing the tab is enough to ask for the explanation; no button is pressed. The tab
            // is looked up again at each attempt, as the arriving answer may rebuild it.
            QVERIFY(SandboxScreenWorld::waitFor([&] {
                teach = sheet->findChild<QWidget*>(QStringLiteral("teachTab"));
                return teach && teach->findChild<SmartContent*>(QStringLiteral("teachExplanation"));
            }));
            QVERIFY(teach->findChild<SmartContent*>(QStringLiteral("teachExplanation"))->props().selectable);
            auto* teachCached = teach->findChild<KitText*>(QStringLiteral("cachedTag"));
            // Searched for inside this tab, since the Ask tab uses the same name for its own tag.
            QVERIFY(teachCached && teachCached->textStyle().font.italic());
            delete sheet;
        }
    }

    // The side panel's close button leaves the reader.
    void aiPanelCloseLeavesTheReader() {
        // Wider than the 1024 the side panel needs, and the chapter id is given below, so the
        // panel shows.
        StatesWorld w({1200, 700});
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(textbooks::readerRoute(), QVariantMap{{"pdfUrl", w.world.apiRoot().toString() + "/../media/pdf/none.pdf"},
                                                           {"chapterHeading", "Ch.1: Cells"}, {"chapterId", "book-card-ch1"}});
        auto* reader = w.top<TextbookReaderScreen>();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return reader->sidePanelShown(); }));
        // Looked for within the panel, so that a close button of some other sheet can't be taken
        // for it.
        auto* close = reader->findChild<QWidget*>(QStringLiteral("readerAiPanel"))->findChild<QWidget*>(QStringLiteral("aiSheetClose"));
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
        // The panel is part of the reader's page, so its close button ends the whole page and not
        // just the panel.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.top<TextbookReaderScreen>() == nullptr; }));
    }
};

// The moc output on the next line has to follow the class, because the Q_OBJECT class is defined
// in this .cpp file.
REGISTER_TEST(TextbookScreenStatesTest);
#include "textbook_screen_states_test.moc"
