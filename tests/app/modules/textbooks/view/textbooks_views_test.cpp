/*
 * Drives the textbook screens (library, chapter list, reader and AI sheet) through real routes and
 * checks what they show against what the sandbox server and the PDF files on disk say. A test
 * builds a `TextbookWorld`, skips when the sandbox did not start, opens a route, waits for the
 * screen it expects and then reads that screen's state. The reader's PDF view is replaced by a
 * factory that records its parameters in one file-wide map, so page numbers handed to the viewer
 * can be checked without drawing a PDF. View factory, temp folder and that map are shared static
 * state, so worlds have to live one after another and clean up behind them.
 */
#include <QAbstractButton>
#include <QDir>
#include <QGraphicsOpacityEffect>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPointer>
#include <QTest>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/modules/textbooks/view/textbook_view_parts.h"
#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/clock.h"
#include "app/modules/textbooks/store/textbook_ai_tools_loader.h"
#include "app/modules/textbooks/store/textbook_records.h"
#include "app/modules/textbooks/textbooks.h"
#include "app/modules/textbooks/view/textbook_ai_sheet.h"
#include "app/modules/textbooks/view/textbook_chapter_list_screen.h"
#include "app/modules/textbooks/view/textbook_library_screen.h"
#include "app/modules/textbooks/view/textbook_reader_screen.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/services/enrichment/textbook_ref.h"
#include "app/services/platform/platform_http.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/smart_content.h"
#include "engine/channel_names.h"
#include "engine/event_channel.h"
#include "engine/messenger.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace textbooks_module {
// Declared by hand so that the fixture can register this one module's routes without starting the
// rest of the app.
void registerModule(ModuleRegistry& registry);
}

using testing_support::awaitTask;
using testing_support::SandboxScreenWorld;

namespace {

// Stands in for the host's PDF view: records what the reader asked it to show.
QVariantMap tbLastViewerParams;

// One sandbox window with the textbooks routes installed and a private folder for downloaded
// chapters. Members are destroyed in reverse order, so the folder goes before the window; the
// destructor body therefore has to close the screens first.
struct TextbookWorld {
    SandboxScreenWorld world;
    QTemporaryDir temp;
    // The temp folder and view factory are set before any route can open, since a reader needs
    // both as soon as it is shown. When the sandbox is not ready the routes are left out, which is
    // why each test checks `world.ready()` before it opens anything.
    explicit TextbookWorld(bool dark = false, QSize size = {1000, 780}) : world(QStringLiteral("textbooks"), dark, size) {
        TextbookReaderScreen::setTempFolder(temp.path());
        TextbookReaderScreen::setViewFactory([](const QVariantMap& params, QWidget* parent) -> QWidget* {
            tbLastViewerParams = params;
            auto* view = new QWidget(parent);
            view->setObjectName(QStringLiteral("fakePdfView"));
            return view;
        });
        if (!world.ready()) return;
        StartupSteps steps;
        ModuleRegistry registry(steps);
        textbooks_module::registerModule(registry);
        world.useRoutes(registry.routes());
    }
    // The predicate accepts no route, so the pop does not stop at a textbook screen. The short
    // wait lets closed screens finish their deferred deletion while the folder still exists; only
    // then are the static factory and folder cleared, so the next test does not inherit a path
    // that is about to be removed.
    ~TextbookWorld() {
        if (world.ready()) world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
        TextbookReaderScreen::setViewFactory({});
        TextbookReaderScreen::setTempFolder({});
    }
    // Returns the last match in the window's child tree, taken as the topmost screen, or null when
    // there is none. A closed screen whose deferred delete has not run still counts as a match, so
    // a test that expects a screen to be gone flushes those deletes first.
    template <typename T>
    T* top() {
        const QList<T*> all = world.window()->findChildren<T*>();
        return all.isEmpty() ? nullptr : all.last();
    }
};

// Gives the texts of all labels with this object name, in child order. Comparing the result with a
// one-element list therefore also proves that exactly one such label exists.
QStringList tbTexts(const QWidget* root, const QString& name) {
    QStringList out;
    for (const KitText* t : root->findChildren<KitText*>(name)) out << t->text();
    return out;
}

// The text of the selectable answer named `name` (empty when none shows).
QString tbContent(const QWidget* root, const QString& name) {
    const auto* content = root->findChild<SmartContent*>(name);
    return content ? content->plainText() : QString();
}

// A question's textbook reference as the solution screen reads it.
TextbookRef tbSolutionRef() {
    // Goes through the same `fromJson` path as the app and takes the question's first reference,
    // so the reader tests run on arguments the server really hands out.
    const PlatformHttp http;
    const std::optional<HttpReply> reply = awaitTask(http.send(PlatformRequest::get(QStringLiteral("/question/q-card-008/textbook-refs"))));
    const Json body = json_kit::parse(reply ? reply->body : QByteArray());
    return TextbookRef::fromJson(body.value("data", Json::array()).at(0));
}

}  // namespace

// The textbook library end to end against the sandbox.
class TextbooksViewsTest : public QObject {
    Q_OBJECT
private slots:
    // The library lists the books; a code from a link opens that book's chapters and the chapter
    // at the asked book page, once.
    // A copy left under the chapter's file name that is not the chapter's file (another
    // edition's, here a four-page notes file that opens on acute coronary syndromes) is fetched
    // again: the chapter opens on its own first page, and the header's book pages and the
    // viewer's page count name the same pages.
    void readerReplacesAForeignStoredCopy() {
        // The fixture's constructor installs its plain fake view, so this test's own factory has
        // to be set after it. The fixture's destructor clears whichever one is in place.
        TextbookWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        // Like the host's view: it counts the file's pages and reports them as it is made.
        TextbookReaderScreen::setViewFactory([](const QVariantMap& params, QWidget* parent) -> QWidget* {
            // Still recorded, because the start page is checked from this map further down.
            tbLastViewerParams = params;
            QPdfDocument file;
            file.load(params.value("path").toString());
            // The event goes out while the factory is still running, before the reader has been
            // given the widget. The reader has to accept a page count that early, matched by
            // `viewId`.
            engine::Messenger::current()->eventStream(QString::fromLatin1(engine::channels::kPdfViewEvents))
                ->send(QVariantMap{{"viewId", params.value("viewId")}, {"event", "loaded"}, {"pageCount", file.pageCount()}});
            return new QWidget(parent);
        });
        {
            // The name has to be exactly the one the reader picks for this chapter, which is
            // confirmed below through `chapterFilePath()`. The enclosing block matters too:
            // painter and writer are destroyed at its end, which completes the PDF before the
            // reader looks at it.
            QPdfWriter writer(w.temp.path() + QStringLiteral("/tb-book-card-ch2.pdf"));
            QPainter painter(&writer);
            for (int page = 0; page < 4; ++page) {
                // A new `QPdfWriter` already starts on its first page, so a page is added only
                // from the second round on; otherwise the file would have five pages.
                if (page > 0) writer.newPage();
                painter.drawText(QPointF(200, 400), page == 0 ? QStringLiteral("Acute coronary syndromes") : QStringLiteral("Page %1").arg(page + 1));
            }
        }
        w.world.open(textbooks::libraryRoute(), QVariantMap{{"textbookCode", "fnc"}, {"chapter", 2}});
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.top<TextbookReaderScreen>() != nullptr; }));
        auto* reader = w.top<TextbookReaderScreen>();
        QCOMPARE(reader->args().chapterTitle, QStringLiteral("Ch.2: Heart failure"));
        QCOMPARE(reader->chapterFilePath(), w.temp.path() + QStringLiteral("/tb-book-card-ch2.pdf"));
        const int pages = reader->args().pdfPageCount.value_or(0);
        // A chapter of four pages could not be told apart from the planted file by its count, so
        // the test insists on a different number. A missing count becomes 0 and fails as well.
        QVERIFY(pages > 0 && pages != 4);
        // The total comes from the file the viewer was given, so this would read "of 4" if the
        // planted copy were still in use.
        QVERIFY2(SandboxScreenWorld::waitFor([&] { return reader->pageLine() == QStringLiteral("Page 1 of %1").arg(pages); }), qPrintable(reader->pageLine()));
        // The chapter starts at book page 97, so its last page is 97 + pages - 1, which is 96 +
        // pages. A ten-page chapter would read "97–106".
        QVERIFY2(reader->subtitleLine().endsWith(QStringLiteral(" · p.97 of 97–%1").arg(96 + pages)), qPrintable(reader->subtitleLine()));
        // The viewer counts pages from 0, so 0 is the page that the reader calls "Page 1".
        QCOMPARE(tbLastViewerParams.value("page").toInt(), 0);
        QPdfDocument file;
        // Opens the file on disk independently of the reader, to prove that the stored copy itself
        // was replaced and not just the labels.
        QCOMPARE(file.load(reader->chapterFilePath()), QPdfDocument::Error::None);
        QCOMPARE(file.pageCount(), pages);
        QVERIFY2(file.getAllText(0).text().contains(QStringLiteral("Heart failure"), Qt::CaseInsensitive), qPrintable(file.getAllText(0).text()));
        // The chapter's own copy is kept: the next open uses it as it is.
        w.world.back();
        // The link had put the chapter list and the reader over the library, so two steps back
        // leave the library. The wait then gives the closed reader time to be deleted, so that the
        // search below does not find it.
        w.world.back();
        QTest::qWait(50);
        const QDateTime written = QFileInfo(reader ? w.temp.path() + QStringLiteral("/tb-book-card-ch2.pdf") : QString()).lastModified();
        w.world.open(textbooks::libraryRoute(), QVariantMap{{"textbookCode", "fnc"}, {"chapter", 2}});
        // Waits for the page line as well as the screen, because the line is right only after the
        // file has been checked and the viewer has reported its count.
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            auto* again = w.top<TextbookReaderScreen>();
            return again && again->pageLine() == QStringLiteral("Page 1 of %1").arg(pages);
        }));
        // An unchanged modification time shows that the second open did not write the file again.
        QCOMPARE(QFileInfo(w.temp.path() + QStringLiteral("/tb-book-card-ch2.pdf")).lastModified(), written);
    }

    // Climbs the route stack and comes back down once per theme. With n routes underneath, the
    // library is at depth n+1, the chapter list at n+2 and the reader at n+3; each step back must
    // remove exactly one, so a screen pushed twice or skipped shows up as a wrong depth.
    void libraryOpensTheLinkedChapter() {
        for (bool dark : {false, true}) {
            TextbookWorld w(dark);
            if (!w.world.ready()) QSKIP("the sandbox did not start");
            const QStringList under = w.world.navigator().routeNames();
            w.world.open(textbooks::libraryRoute(), QVariantMap{{"textbookCode", "fnc"}, {"chapter", 2}, {"bookPage", 98}});
            QVERIFY(SandboxScreenWorld::waitFor([&] { return w.top<TextbookReaderScreen>() != nullptr; }));
            // The book's chapter list goes over the library, and the reader over it.
            QCOMPARE(w.world.navigator().depth(), under.size() + 3);
            auto* reader = w.top<TextbookReaderScreen>();
            QCOMPARE(reader->args().initialBookPage.value_or(-1), 98);
            // The link gave a book page and no PDF page, so the PDF page has to be worked out from
            // the chapter's range.
            QVERIFY(!reader->args().initialPdfPage);
            QCOMPARE(reader->args().resolvedInitialPdfPage(), 2);  // chapter 2 starts at book page 97
            QVERIFY(SandboxScreenWorld::waitFor([&] { return reader->viewerShown(); }));
            // Three ways of counting meet here. Book page 98 in a chapter that starts at 97 is PDF
            // page 98 - 97 + 1 = 2, counted from 1, and the viewer gets 1 because it counts from
            // 0.
            QCOMPARE(tbLastViewerParams.value("page").toInt(), 1);
            QVERIFY(QFile::exists(reader->chapterFilePath()));
            // The chapter's book pages are its file's pages: the label over the page and the
            // page count under it name the same page.
            QPdfDocument file;
            QCOMPARE(file.load(reader->chapterFilePath()), QPdfDocument::Error::None);
            // The fallback of -1 can't equal a page count, so a chapter without a stored count
            // fails here instead of passing by chance.
            QCOMPARE(reader->args().pdfPageCount.value_or(-1), file.pageCount());
            // Both ends of the range belong to the chapter, hence the + 1: 97 to 106 is ten pages,
            // not nine.
            QCOMPARE(reader->args().bookPageEnd.value_or(-1) - reader->args().bookPageStart.value_or(0) + 1, file.pageCount());
            // The file is the chapter's own: every page teaches heart failure, none another
            // chapter's topic.
            QCOMPARE(reader->args().chapterTitle, QStringLiteral("Ch.2: Heart failure"));
            for (int page = 0; page < file.pageCount(); ++page) {
                const QString text = file.getAllText(page).text();
                QVERIFY2(text.contains(QStringLiteral("heart failure"), Qt::CaseInsensitive), qPrintable(text));
                QVERIFY2(!text.contains(QStringLiteral("coronary")), qPrintable(text));
            }
            // The fixture's fake view reports nothing, so the test plays the viewer and passes the
            // page, counted from 1, and the total. Page 2 then has to show as book page 97 + 1 =
            // 98 in the header.
            reader->setViewerPage(2, file.pageCount());
            QCOMPARE(reader->pageLine(), QStringLiteral("Page 2 of %1").arg(file.pageCount()));
            QVERIFY2(reader->subtitleLine().endsWith(QStringLiteral(" · p.98 of 97–%1").arg(96 + file.pageCount())), qPrintable(reader->subtitleLine()));
            w.world.shot(dark ? QStringLiteral("reader_dark") : QStringLiteral("reader_light"));
            // Back from the reader shows the book's chapters; a pull to refresh there opens the
            // linked chapter again, at the same book page.
            w.world.back();
            // Deferred deletes are flushed by hand because a closed reader stays in the widget
            // tree until its delete runs. The retrying check after it covers a removal that takes
            // a few more turns of the event loop.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QTRY_VERIFY(!w.top<TextbookReaderScreen>());
            // A guarded pointer turns null if the list is deleted, so later steps can't mistake a
            // destroyed list for a live one.
            QPointer<TextbookChapterListScreen> list = w.top<TextbookChapterListScreen>();
            QVERIFY(list);
            QCOMPARE(w.world.navigator().depth(), under.size() + 2);
            awaitTask(list->load(true));
            QVERIFY(SandboxScreenWorld::waitFor([&] { return w.top<TextbookReaderScreen>() != nullptr; }));
            QCOMPARE(w.top<TextbookReaderScreen>()->args().initialBookPage.value_or(-1), 98);
            QCOMPARE(w.world.navigator().depth(), under.size() + 3);
            w.world.back();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QTRY_VERIFY(!w.top<TextbookReaderScreen>());
            // Back from the chapters shows the library the link opened, with its books.
            w.world.back();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QTRY_VERIFY(!w.top<TextbookChapterListScreen>());
            QVERIFY(w.top<TextbookLibraryScreen>());
            QCOMPARE(w.world.navigator().depth(), under.size() + 1);
            w.world.back();
            // Compares the route names and not just the depth, so a different screen left in the
            // same place would also fail.
            QCOMPARE(w.world.navigator().routeNames(), under);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QTRY_VERIFY(!w.top<TextbookLibraryScreen>());
            QVERIFY(!w.top<TextbookChapterListScreen>());
            // The library opened on its own shows its books and opens none.
            w.world.open(textbooks::libraryRoute());
            QPointer<TextbookLibraryScreen> plain = w.top<TextbookLibraryScreen>();
            QVERIFY(plain);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !plain->loading(); }));
            QVERIFY2(!plain->error(), qPrintable(plain->error().value_or(QString())));
            QCOMPARE(plain->headerText(), QStringLiteral("%1 textbooks in your library").arg(plain->textbooks().size()));
            // Loads a second time because a reload is also a moment at which a linked book could
            // be opened. The next check is for something absent, so the pause gives a wrongly
            // pushed chapter list time to appear.
            awaitTask(plain->load());
            QTest::qWait(50);
            QVERIFY(!w.top<TextbookChapterListScreen>());
            w.world.shot(dark ? QStringLiteral("library_dark") : QStringLiteral("library_light"));
        }
    }

    // A paper's questions carry their textbook links in the reader's shape: every link names the
    // chapter it opens (its number and title, as the book's chapter list has them) and its file,
    // so a practice answer's "Read in textbook" never reads "Ch.0".
    void paperReferencesNameTheirChapter_data() {
        // Each paper is its own data row, named by its id, so a failure says which paper holds the
        // bad link.
        QTest::addColumn<QString>("examId");
        for (const char* id : {"exam-card-t1", "exam-neph-t1", "exam-neuro-t1", "exam-gastro-t1"}) QTest::newRow(id) << QString::fromLatin1(id);
    }
    void paperReferencesNameTheirChapter() {
        QFETCH(QString, examId);
        TextbookWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        const PlatformHttp http;
        const std::optional<HttpReply> paper = awaitTask(http.send(PlatformRequest::get(QStringLiteral("/Exam/getAllQuestion/") + examId)));
        QVERIFY(paper);
        const Json rows = json_kit::parse(paper->body);
        // An empty paper would skip the loops below without checking anything, so it counts as a
        // failure here.
        QVERIFY(rows.is_array() && !rows.empty());
        int links = 0;
        for (const Json& row : rows)
            for (const Json& entry : row.value("textbook_refs", Json::array())) {
                const TextbookRef ref = TextbookRef::fromJson(entry);
                // A reference without a usable chapter number must not get through as 0, the value
                // behind a "Ch.0" label.
                QVERIFY2(ref.chapterNumber >= 1, entry.dump().c_str());
                QVERIFY2(!ref.chapterTitle.isEmpty() && !ref.pdfUrl.isEmpty() && !ref.textbookCode.isEmpty(), entry.dump().c_str());
                // The chapter list is fetched from the link's own book, so a link that pairs one
                // book's id with another book's chapter isn't found in it.
                const std::optional<HttpReply> chapters =
                    awaitTask(http.send(PlatformRequest::get(QStringLiteral("/student/textbooks/%1/chapters").arg(ref.textbookId))));
                QVERIFY(chapters);
                // Id, number and title have to agree in the same row. A link with the id of
                // chapter 2 and the title of chapter 3 matches neither row and stays unlisted.
                bool listed = false;
                for (const Json& ch : json_kit::parse(chapters->body)["data"].value("chapters", Json::array()))
                    listed = listed || (ch.value("_id", "") == ref.chapterId.toStdString() && ch.value("chapter_number", 0) == ref.chapterNumber &&
                                        ch.value("chapter_title", "") == ref.chapterTitle.toStdString());
                QVERIFY2(listed, entry.dump().c_str());
                ++links;
            }
        // Guards against a run in which no question had a reference and nothing was compared.
        QVERIFY(links > 0);
    }

    // Tab reaches the cards and Enter opens the book; the list groups, searches and shows progress.
    void chapterListByKeyboard_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void chapterListByKeyboard() {
        QFETCH(bool, dark);
        TextbookWorld w(dark);
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        // The student finished chapter 1: its row says so and the banner counts it.
        const auto posted = awaitTask(PlatformHttp().send(PlatformRequest::post(
            QStringLiteral("/textbook/reading-progress"), R"({"chapter_id": "book-card-ch1", "current_pdf_page": 96})")));
        // A request without a reply counts as 0 and fails here, close to its cause. The progress
        // has to be stored before the library opens, because the chapter list reads it when it
        // loads.
        QCOMPARE(posted ? posted->statusCode : 0, 200);
        w.world.open(textbooks::libraryRoute());
        auto* library = w.top<TextbookLibraryScreen>();
        // Both conditions are needed: the list is also empty before loading has filled it, and a
        // finished load with no books would leave no card to focus.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !library->loading() && !library->textbooks().isEmpty(); }));
        QWidget* card = library->findChild<QWidget*>(QStringLiteral("textbookCard"));
        QVERIFY(card);
        QVERIFY(!card->accessibleName().isEmpty());
        // Each Tab goes to whichever widget has the focus by then, or to the library when none has
        // it, as a real key press would. The limit of eight ends the loop if the card can't be
        // reached by keyboard, and the check after it reports that.
        for (int i = 0; i < 8 && !card->hasFocus(); ++i) QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : library, Qt::Key_Tab);
        QVERIFY(card->hasFocus());
        QTest::keyClick(card, Qt::Key_Return);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.top<TextbookChapterListScreen>() != nullptr; }));
        auto* list = w.top<TextbookChapterListScreen>();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !list->loading() && !list->chapters().isEmpty(); }));
        const QStringList rows = list->rowTexts();
        QVERIFY2(!rows.isEmpty() && rows.first().contains(QStringLiteral("MCQs")), qPrintable(rows.join('|')));
        QVERIFY2(rows.first().contains(QStringLiteral("✓ Read")), qPrintable(rows.first()));
        QVERIFY(list->summary());
        // The total of 4 comes from the book and the 1 from the single progress entry posted
        // above. The summary is optional, so its presence is checked before it is read.
        QCOMPARE(textbook_records::impactFooter(*list->summary()), QStringLiteral("1 of 4 chapters read."));
        w.world.shot(dark ? QStringLiteral("chapters_dark") : QStringLiteral("chapters_light"));
        // The rows are read right after each change without waiting, so the search has to work at
        // once on the chapters already loaded. Clearing the query must bring them back.
        list->setQuery(QStringLiteral("ZZZ-none"));
        QVERIFY(list->rowTexts().isEmpty());
        list->setQuery(QString());
        QVERIFY(!list->rowTexts().isEmpty());
    }

    // A solution's reference opens the reader at its page with the passage; bookmarks go both ways.
    void readerFromASolutionReference() {
        // Opens the reader directly by its route, with no library or chapter list underneath, the
        // way a solution's link does. The steps build on each other: the page set here decides
        // which bookmark is stored and which position is saved, and the second open reads them
        // back.
        TextbookWorld w(false, {1100, 780});
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        const TextbookRef ref = tbSolutionRef();
        QVERIFY(!ref.chapterId.isEmpty());
        w.world.open(textbooks::readerRoute(), ref.readerArguments());
        auto* reader = w.top<TextbookReaderScreen>();
        QVERIFY(reader);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return reader->viewerShown(); }));
        QVERIFY(reader->findChild<QWidget*>(QStringLiteral("highlightBanner")));
        // Until the viewer reports a page, the line names the page the reader is about to open. It
        // changes to "Page 2 of 92" once `setViewerPage` has been called below.
        QCOMPARE(reader->pageLine(), QStringLiteral("Saved to page %1").arg(reader->args().resolvedInitialPdfPage()));
        // The banner's passage is on the page the reader opens at, word for word.
        {
            QPdfDocument file;
            QCOMPARE(file.load(reader->chapterFilePath()), QPdfDocument::Error::None);
            // `QPdfDocument` counts pages from 0 while the resolved page counts from 1.
            // `simplified()` turns the PDF's line breaks into single spaces, so a passage that
            // wraps on the page still matches.
            const QString shown = file.getAllText(reader->args().resolvedInitialPdfPage() - 1).text().simplified();
            // An empty passage is contained in any text, which would make the next check pass
            // without proving anything.
            QVERIFY(!ref.highlightText.trimmed().isEmpty());
            QVERIFY2(shown.contains(ref.highlightText.simplified()), qPrintable(ref.highlightText + QStringLiteral(" | ") + shown));
        }
        // The total of 92 is simply what this pretend viewer claims. It should turn up in the page
        // line and leave the header's book range alone.
        reader->setViewerPage(2, 92);
        const int start = ref.bookPageStart.value_or(1);
        // PDF page 2 is one page after the chapter's first, so it is start + 1; a chapter starting
        // at 97 gives 98.
        const int page = start + 1;
        QCOMPARE(reader->currentBookPage().value_or(-1), page);
        // The header's range is the chapter's own book pages, whatever page count the viewer reports.
        QVERIFY(ref.bookPageEnd.has_value());
        QVERIFY2(reader->subtitleLine().contains(QStringLiteral("p.%1 of %2–%3").arg(page).arg(start).arg(*ref.bookPageEnd)),
                 qPrintable(reader->subtitleLine()));
        QCOMPARE(reader->pageLine(), QStringLiteral("Page 2 of 92"));
        const Json tutor = reader->tutorContext().toJson();
        QCOMPARE(tutor.value("screen", ""), std::string("textbook_reader"));
        // The tutor gets the PDF page counted from 1, not the book page shown in the header.
        QCOMPARE(tutor.value("pdf_page", 0), 2);
        QCOMPARE(tutor.value("chapter_id", ""), ref.chapterId.toStdString());
        QVERIFY(reader->sidePanelShown());
        awaitTask(reader->toggleCurrentPageBookmark());
        // Page bookmarks are kept by book page, so the set holds start + 1 and not the PDF page 2.
        QVERIFY(reader->bookmarkedPages().contains(page));
        awaitTask(reader->toggleChapterBookmark());
        QVERIFY(reader->chapterBookmarked());
        auto* pageButton = reader->findChild<QWidget*>(QStringLiteral("pageBookmark"));
        // The accessible name tells what a press would do now, so it turns to "Remove" once the
        // bookmark is set.
        QCOMPARE(pageButton->accessibleName(), QStringLiteral("Remove page bookmark"));
        w.world.shot(QStringLiteral("reader_wide_light"));
        // The position goes to the PDF's origin (a platform host) with both page numbers.
        awaitTask(reader->saveProgress());
        const auto progress = awaitTask(PlatformHttp().send(PlatformRequest::get(QStringLiteral("/textbook/reading-progress/") + ref.textbookId)));
        // This compares raw bytes, so it relies on the server writing the page directly after the
        // chapter id, with no spaces between them.
        QVERIFY(progress && progress->body.contains(QByteArray("\"chapter_id\":\"") + ref.chapterId.toUtf8() + "\",\"current_pdf_page\":2"));
        w.world.back();
        // A second open reads the bookmarks back and uses the stored chapter file.
        w.world.open(textbooks::readerRoute(), ref.readerArguments());
        // The first reader may still be waiting for its delete, but the last match in the tree is
        // the one just opened.
        auto* again = w.top<TextbookReaderScreen>();
        // Waits for the bookmarks as well as the viewer, since a visible viewer alone doesn't show
        // that they have been read back.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return again->viewerShown() && again->chapterBookmarked(); }));
        QVERIFY(again->bookmarkedPages().contains(page));
        // The stored file is the chapter's: its viewer counts the chapter's pages.
        again->setViewerPage(2, again->args().pdfPageCount.value_or(2));
        // The bookmark is already set, so the same toggle that added it in the first reader takes
        // it away here. That works only if the second reader has really loaded it.
        awaitTask(again->toggleCurrentPageBookmark());
        QVERIFY(!again->bookmarkedPages().contains(page));
    }

    // A burst of annotation changes goes to the server once, 2 s after the last; the next open
    // hands the stored text back to the viewer.
    void annotationsSentOnceAfterQuiet() {
        TextbookWorld w(false, {900, 700});
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        const TextbookRef ref = tbSolutionRef();
        w.world.open(textbooks::readerRoute(), ref.readerArguments());
        auto* reader = w.top<TextbookReaderScreen>();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return reader->viewerShown(); }));
        int reads = 0;
        const QString stored = QStringLiteral(R"({"annotations":[{"page":2,"type":"highlight"}]})");
        // Stands in for the viewer's own storage. The reader has to fetch the text from here
        // before it can send it, so the number of reads shows how often a send was started.
        reader->setAnnotationStore([&](const QString&) {
            ++reads;
            return std::optional<QString>(stored);
        });
        // The virtual clock has to be in place before the first change, so that the quiet period
        // is measured on it and the test needn't wait for real seconds.
        VirtualClock clock;
        Clock::setSource(&clock);
        // Ten changes 150 ms apart take the clock to 1500 ms, with the last change at 1350 ms. The
        // send is due 2000 ms after that, at 3350 ms, so nothing has been read yet.
        for (int i = 0; i < 10; ++i) {
            reader->onAnnotationsChanged();
            clock.advance(150);
        }
        QCOMPARE(reads, 0);
        // Moves the clock to 3500 ms, past the due time. One read means the changes shared a
        // single wait; a separate timer for each change would have given ten.
        clock.advance(2000);
        // The virtual clock is a local variable, so it is taken out of use before the test goes on
        // to wait for the real request.
        Clock::setSource(nullptr);
        QCOMPARE(reads, 1);
        const PlatformHttp http;
        // The send runs on its own after the timer fires, so the server is asked repeatedly until
        // the annotation has arrived.
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            const auto r = awaitTask(http.send(PlatformRequest::get(QStringLiteral("/textbook-chapter-annotation/") + ref.chapterId)));
            return r && r->body.contains("highlight");
        }));
        w.world.back();
        w.world.open(textbooks::readerRoute(), ref.readerArguments());
        auto* again = w.top<TextbookReaderScreen>();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return again->viewerShown(); }));
        // Compares the whole text, so the stored annotations have to survive the trip to the
        // server and back unchanged.
        QCOMPARE(tbLastViewerParams.value("annotationJson").toString(), stored);
    }

    // Uses a real chapter id with a PDF address under the sandbox that has no file, so the
    // download itself is what fails. The test waits for the download to end, because the viewer is
    // not expected to appear.
    void readerWithoutAPdf() {
        TextbookWorld w(false, {900, 700});
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(textbooks::readerRoute(), QVariantMap{{"pdfUrl", w.world.apiRoot().toString() + "/../media/pdf/none.pdf"},
                                                           {"chapterHeading", "Ch.1: Missing"}, {"chapterId", "book-card-ch1"}});
        auto* reader = w.top<TextbookReaderScreen>();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !reader->downloading(); }));
        QCOMPARE(reader->loadError().value_or(QString()), QStringLiteral("PDF fetch failed (404)"));
        // The side panel must stay away when there is no chapter to show beside it.
        QVERIFY(!reader->sidePanelShown());
        w.world.shot(QStringLiteral("reader_error_light"));
    }

    // The AI tools: reading tabs, flashcards, quiz, ask and teach-me-page against the sandbox.
    void aiTools() {
        for (bool dark : {false, true}) {
            TextbookWorld w(dark);
            if (!w.world.ready()) QSKIP("the sandbox did not start");
            auto* loader = new TextbookAiToolsLoader();
            // Provided before the sheet is created and loaded. The test keeps its own pointer so
            // that it can look into the loader's cache afterwards.
            w.world.scope()->provideInstance<TextbookAiToolsLoader>(QStringLiteral("TextbookAiToolsLoader"), loader);
            // The 40 is the page the sheet is opened for. It comes back as "p.40" in the teach
            // tab's header at the end.
            auto* sheet = new TextbookAiSheet(QStringLiteral("book-card-ch1"), 40, false, w.world.window());
            sheet->resize(w.world.window()->size());
            sheet->show();
            sheet->raise();
            awaitTask(sheet->load());
            QVERIFY(sheet->data());
            // Seven tabs with a page; the second sheet below, made without one, has six.
            QCOMPARE(sheet->tabLabels().size(), 7);
            QVERIFY(loader->cached(QStringLiteral("book-card-ch1")));
            w.world.shot(dark ? QStringLiteral("ai_summary_dark") : QStringLiteral("ai_summary_light"));
            // Tabs are chosen by index from 0: 2 holds the recall rows, 3 the flashcards, 4 the
            // quiz, 5 the question field and 6 the page explanation.
            sheet->selectTab(2);
            QVERIFY(!sheet->findChildren<QWidget*>(QStringLiteral("recallRow")).isEmpty());
            sheet->selectTab(3);
            auto* got = sheet->findChild<sheet_parts::CtaButton*>(QStringLiteral("gotIt"));
            QVERIFY(got);
            // "Got it" filled in the success colour, "Review again" outlined in the warning colour.
            QCOMPARE(got->fillColour(), AppTokens::success(sheet));
            QCOMPARE(sheet->findChild<sheet_parts::CtaButton*>(QStringLiteral("reviewAgain"))->labelColour(), AppTokens::warning(sheet));
            QTest::mouseClick(got, Qt::LeftButton, {}, got->rect().center());
            QVERIFY(SandboxScreenWorld::waitFor([&] { return tbTexts(sheet, QStringLiteral("flashcardLearned")) == QStringList{"1 learned"}; }));
            // The card after "Got it" slides in; the arrow keys page back and on.
            QVERIFY(SandboxScreenWorld::waitFor([&] { return tbTexts(sheet, QStringLiteral("flashcardCounter")).value(0).startsWith(QStringLiteral("2 /")); }));
            auto* tab = sheet->findChild<QWidget*>(QStringLiteral("flashcardsTab"));
            QVERIFY(tab);
            QCOMPARE(tab->accessibleName(), QStringLiteral("Flashcards"));
            // Asks for exactly one counter as well as the right number, so a counter left over
            // from a card that is still sliding out keeps the wait going.
            const auto counterIs = [&](const QString& start) {
                return SandboxScreenWorld::waitFor([&] {
                    const QStringList shown = tbTexts(sheet, QStringLiteral("flashcardCounter"));
                    return shown.size() == 1 && shown.first().startsWith(start);
                });
            };
            QTest::keyClick(tab, Qt::Key_Left);
            QVERIFY(counterIs(QStringLiteral("1 /")));
            QTest::keyClick(tab, Qt::Key_Right);
            QVERIFY(counterIs(QStringLiteral("2 /")));
            // A tap turns the card: its other face fades in while it grows to the page's size.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Deferred deletes are run just before this lookup, because a card that was paged away
            // has the same object name and could be found instead of the current one.
            auto* front = sheet->findChild<QAbstractButton*>(QStringLiteral("flashcard"));
            QVERIFY(front);
            QVERIFY(front->accessibleName().startsWith(QStringLiteral("Prompt: ")));
            // The fill colour tells the faces apart: the prompt uses the soft accent colour and
            // the answer the soft success colour.
            QCOMPARE(dynamic_cast<textbook_view::TapCard*>(static_cast<QWidget*>(front))->fillColour(), AppTokens::accentSoft(sheet));
            QTest::mouseClick(front, Qt::LeftButton, {}, front->rect().center());
            QVariantAnimation* turning = nullptr;
            // The assignment inside the condition is intended: it keeps the animation as soon as
            // it exists. It has to be caught while it runs, since the checks that follow look at
            // the card in the middle of its turn.
            QVERIFY(SandboxScreenWorld::waitFor([&] { return (turning = sheet->findChild<QVariantAnimation*>(QStringLiteral("faceTurn"))); }));
            QCOMPARE(turning->duration(), 220);
            // Searches under the animation's parent and not the whole sheet, because both faces
            // are named "flashcard" and the prompt may still be there.
            QWidget* back = qobject_cast<QWidget*>(turning->parent())->findChild<QWidget*>(QStringLiteral("flashcard"));
            QVERIFY(back && back->accessibleName().startsWith(QStringLiteral("Answer: ")));
            QCOMPARE(dynamic_cast<textbook_view::TapCard*>(back)->fillColour(), AppTokens::successSoft(sheet));
            auto* fade = qobject_cast<QGraphicsOpacityEffect*>(back->graphicsEffect());
            // Partly transparent and narrower than its page proves that the turn is under way.
            // These two checks run straight after the animation is found, well inside its 220 ms.
            QVERIFY(fade && fade->opacity() < 1);
            QVERIFY(back->width() < back->parentWidget()->width());
            // At the end the opacity effect must be gone, not merely at 1, and the answer must
            // fill its page.
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !back->graphicsEffect() && back->geometry() == back->parentWidget()->rect(); }));
            sheet->selectTab(4);
            QWidget* option = sheet->findChild<QWidget*>(QStringLiteral("quizOption"));
            QVERIFY(option);
            QTest::keyClick(option, Qt::Key_Space);
            // The right option is marked after an answer whichever option was picked, so this
            // doesn't claim that the first one is correct.
            QVERIFY(SandboxScreenWorld::waitFor([&] { return sheet->findChild<QWidget*>(QStringLiteral("quizOptionRight")) != nullptr; }));
            w.world.shot(dark ? QStringLiteral("ai_quiz_dark") : QStringLiteral("ai_quiz_light"));
            sheet->selectTab(5);
            auto* field = sheet->findChild<QPlainTextEdit*>();
            QVERIFY(field);
            // Three characters, one below the minimum of four, so the question is refused with a
            // reason and the text stays in the field.
            field->setPlainText(QStringLiteral("abc"));
            QTest::keyClick(field, Qt::Key_Return);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return tbTexts(sheet, QStringLiteral("askReasonText")) == QStringList{"Question is too short (min 4 chars)."}; }));
            QCOMPARE(field->toPlainText(), QStringLiteral("abc"));  // Enter sent it; it typed no new line
            field->setPlainText(QStringLiteral("  What is a STEMI?  "));
            QTest::keyClick(field, Qt::Key_Return);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !tbContent(sheet, QStringLiteral("askAnswer")).isEmpty(); }));
            // The spaces around the question are still there, so sending must not tidy up or clear
            // what the student typed.
            QCOMPARE(field->toPlainText(), QStringLiteral("  What is a STEMI?  "));
            sheet->selectTab(6);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !tbContent(sheet, QStringLiteral("teachExplanation")).isEmpty(); }));
            QCOMPARE(tbTexts(sheet, QStringLiteral("teachHeader")), QStringList{"AI explanation — p.40"});
            w.world.shot(dark ? QStringLiteral("ai_teach_dark") : QStringLiteral("ai_teach_light"));
            // A second sheet for the chapter shows the material without a request.
            auto* second = new TextbookAiSheet(QStringLiteral("book-card-ch1"), std::nullopt, false, w.world.window());
            // Not awaited on purpose: the task has to be ready the moment `load()` returns, which
            // is possible only if the material comes from the loader's cache.
            auto quick = second->load();
            QVERIFY(quick.isReady());
            QVERIFY(!second->loading());
            QCOMPARE(second->tabLabels().size(), 6);
            // The sheets were added straight to the window and are not routes, so the fixture's
            // pop would not close them. They are deleted here, while the world they were built on
            // still exists.
            delete second;
            delete sheet;
        }
    }
};

// The test class has `Q_OBJECT` and is defined in a .cpp file, so its generated moc code has to be
// included below, after the full class definition.
REGISTER_TEST(TextbooksViewsTest);
#include "textbooks_views_test.moc"
