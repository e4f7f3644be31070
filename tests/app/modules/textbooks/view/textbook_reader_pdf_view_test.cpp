/*
 * Opens the textbook reader in a sandbox window with a plain widget for its PDF view, and checks
 * both what the reader hands to that view and what it takes from the view's reports. One
 * table-driven test turns annotation JSON into overlay items without a window. The two window
 * tests fetch a textbook reference, record a recent note, open the reader route and wait until the
 * viewer shows. The view factory and the temporary folder are static settings of the reader, so
 * they are set before the route opens and cleared after the pages have been popped.
 */
#include <QTemporaryDir>
#include <QTest>

#include "app/core/module_registry.h"
#include "app/helpers/theme_context.h"
#include "app/models/json_kit.h"
#include "app/modules/notes_reader/notes_reader.h"
#include "app/modules/notes_reader/view/annotation_overlay_layer.h"
#include "app/modules/textbooks/store/textbook_api.h"
#include "app/modules/textbooks/textbooks.h"
#include "app/modules/textbooks/view/textbook_annotation_overlays.h"
#include "app/modules/textbooks/view/textbook_reader_screen.h"
#include "app/services/enrichment/textbook_ref.h"
#include "app/services/platform/platform_http.h"
#include "app/services/recents/recent_notes_service.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_text.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace textbooks_module {
// The parameter type has to match the module's own definition, as a difference shows up at link
// time and not here.
void registerModule(ModuleRegistry& registry);
}

using testing_support::awaitTask;
using testing_support::SandboxScreenWorld;

// The chapter reader on the notes reader's PDF view: the stored annotations drawn as the notes
// reader draws a note's, and the view's page and annotation reports reaching the reader.
class TextbookReaderPdfViewTest : public QObject {
    Q_OBJECT
private slots:
    void overlaysFromStoredAnnotations_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("expected");  // "page type x,y,w,h color" per overlay
        // "pageIndex" counts from 0 and stays 2, the type is cut down to its last part, and the
        // four numbers are read as x, y, width and height.
        QTest::newRow("instant highlight") << R"({"annotations":[{"pageIndex":2,"type":"pspdfkit/markup/highlight","bbox":[10,20,100,12],"color":"#FFCC00"}]})"
                                           << QStringList{"2 highlight 10,20,100,12 #FFCC00"};
        // "page" counts from 1, so 2 becomes index 1. A dash in the expected text means that the
        // item has no box or no colour.
        QTest::newRow("page from 1, no box") << R"({"annotations":[{"page":2,"type":"highlight"}]})" << QStringList{"1 highlight - -"};
        // Ink comes out under the notes reader's type "drawing", and its "strokeColor" fills the
        // same colour field as "color" does for a highlight.
        QTest::newRow("note and ink") << R"({"annotations":[{"pageIndex":0,"type":"pspdfkit/note","bbox":[5,5,10,10]},{"pageIndex":1,"type":"pspdfkit/ink","strokeColor":"#00FF00"}]})"
                                      << QStringList{"0 note 5,5,10,10 -", "1 drawing - #00FF00"};
        // An annotation with no page or a negative index is dropped, not moved to the first page.
        QTest::newRow("without a page") << R"({"annotations":[{"type":"highlight"},{"pageIndex":-1}]})" << QStringList{};
        QTest::newRow("not JSON") << "{broken" << QStringList{};
        // This is valid JSON, but its root is a list and not an object with "annotations", so it
        // yields no overlays, just as broken text does.
        QTest::newRow("a list") << "[1,2]" << QStringList{};
    }
    void overlaysFromStoredAnnotations() {
        QFETCH(QString, json);
        QFETCH(QStringList, expected);
        QStringList got;
        for (const AnnotationOverlayItem& item : textbook_annotation_overlays::fromAnnotationJson(json)) {
            QString box = QStringLiteral("-");
            if (const auto b = item.box()) box = QStringLiteral("%1,%2,%3,%4").arg(b->x()).arg(b->y()).arg(b->width()).arg(b->height());
            // The last three texts go in through one arg() call, so a percent sign inside one of
            // them can't be taken for a placeholder.
            got << QStringLiteral("%1 %2 %3 %4").arg(item.pageIndex).arg(item.type, box, item.color.value_or("-"));
        }
        QCOMPARE(got, expected);
    }

    void readerShowsTheChapterInTheNotesPdfView() {
        QTemporaryDir temp;
        // The folder is declared before the world, so it is removed after the window and its pages
        // have gone.
        SandboxScreenWorld world(QStringLiteral("textbooks"), false, {1000, 780});
        if (!world.ready()) QSKIP("the sandbox did not start");
        TextbookReaderScreen::setTempFolder(temp.path());
        QVariantMap params;
        // Like the host's view, it reports the document loaded while it is being made.
        TextbookReaderScreen::setViewFactory([&params](const QVariantMap& p, QWidget* parent) -> QWidget* {
            // Keeps the creation parameters for the checks below. The factory holds a reference to
            // this local map, which is one reason it is cleared at the end of the test.
            params = p;
            // The report goes out before the factory returns, so the reader has to take it in
            // before it holds the widget. The view id is passed back to tie the report to this
            // view.
            engine::Messenger::current()->eventStream(QString::fromLatin1(engine::channels::kPdfViewEvents))
                ->send(QVariantMap{{"viewId", p.value("viewId")}, {"event", "loaded"}, {"pageCount", 400}});
            return new QWidget(parent);
        });
        StartupSteps steps;
        ModuleRegistry registry(steps);
        textbooks_module::registerModule(registry);
        world.useRoutes(registry.routes());
        const std::optional<HttpReply> refs = awaitTask(PlatformHttp().send(PlatformRequest::get(QStringLiteral("/question/q-card-008/textbook-refs"))));
        const TextbookRef ref = TextbookRef::fromJson(json_kit::parse(refs ? refs->body : QByteArray()).value("data", Json::array()).at(0));
        const QString stored = QStringLiteral(R"({"annotations":[{"pageIndex":2,"type":"pspdfkit/markup/highlight","bbox":[40,60,200,14]}]})");
        // Saved before the reader opens, so that the reader's own load finds it and can pass the
        // same text on to the view.
        QVERIFY(awaitTask(TextbookApi().saveAnnotation(ref.chapterId, stored)));

        // The chapter in the recent notes (as a note opened from it would be): its entry follows
        // the chapter's page.
        RecentNoteEntry recent;
        // The entry is stored under the chapter's id, the key by which recentPage() finds it again
        // below.
        recent.titleId = ref.chapterId;
        recent.title = QStringLiteral("Chapter");
        awaitTask(RecentNotesService::instance().recordOpen(recent));
        world.open(textbooks::readerRoute(), ref.readerArguments());
        TextbookReaderScreen* reader = world.window()->findChildren<TextbookReaderScreen*>().value(0);
        QVERIFY(reader);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return reader->viewerShown(); }));
        auto* pdf = reader->findChild<NotesPdfView*>();
        QVERIFY(pdf);
        // The chapter file in the program's temporary folder, opened at the reference's page.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !params.isEmpty(); }));
        QCOMPARE(params.value("path").toString(), QFileInfo(reader->chapterFilePath()).absoluteFilePath());
        // The reader counts PDF pages from 1 and the view from 0, so a reference to page 3 has to
        // reach the view as 2.
        QCOMPARE(params.value("page").toInt(), reader->args().resolvedInitialPdfPage() - 1);
        QCOMPARE(params.value("annotationJson").toString(), stored);
        QCOMPARE(pdf->overlayLayer()->items().size(), 1);
        QCOMPARE(pdf->overlayLayer()->items().first().type, QString("highlight"));
        // That first report reached the reader: it knows its page and the page count.
        QCOMPARE(reader->currentPdfPage(), std::optional<int>(reader->args().resolvedInitialPdfPage()));
        QCOMPARE(reader->pageLine(), QStringLiteral("Page %1 of 400").arg(reader->args().resolvedInitialPdfPage()));
        // The view's reports reach the reader.
        emit pdf->pageChanged(5, 40);
        QCOMPARE(reader->currentPdfPage(), std::optional<int>(5));
        QCOMPARE(reader->pageLine(), QString("Page 5 of 40"));
        // Reads the recent notes afresh at each call and gives no value while the chapter has no
        // entry.
        const auto recentPage = [&]() -> std::optional<qint64> {
            for (const RecentNoteEntry& e : awaitTask(RecentNotesService::instance().all()))
                if (e.titleId == ref.chapterId) return e.lastPage;
            return std::nullopt;
        };
        // Saving the page may end after the signal has returned, so the macro calls recentPage()
        // again until it gives 5 or the time runs out.
        QTRY_COMPARE(recentPage(), std::optional<qint64>(5));
        // The condition holds for no route, so it stops at none of them. The short wait then lets
        // the closed pages finish before the factory and folder are taken away.
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
        TextbookReaderScreen::setViewFactory({});
        TextbookReaderScreen::setTempFolder({});
    }

    // At 175 % text the reader's header grows for its three lines: the title, the book line and
    // the page line each keep their own height, one under the other, none over another.
    void headerLinesKeepApartAtALargerSize() {
        QTemporaryDir temp;
        SandboxScreenWorld world(QStringLiteral("textbooks"), false, {1000, 780});
        if (!world.ready()) QSKIP("the sandbox did not start");
        // Set before the route opens, so the header is built at the larger size from the start.
        theme_context::setTextScale(world.window(), 1.75);
        TextbookReaderScreen::setTempFolder(temp.path());
        TextbookReaderScreen::setViewFactory([](const QVariantMap& p, QWidget* parent) -> QWidget* {
            engine::Messenger::current()->eventStream(QString::fromLatin1(engine::channels::kPdfViewEvents))
                ->send(QVariantMap{{"viewId", p.value("viewId")}, {"event", "loaded"}, {"pageCount", 2}});
            return new QWidget(parent);
        });
        StartupSteps steps;
        ModuleRegistry registry(steps);
        textbooks_module::registerModule(registry);
        world.useRoutes(registry.routes());
        const std::optional<HttpReply> refs = awaitTask(PlatformHttp().send(PlatformRequest::get(QStringLiteral("/question/q-card-008/textbook-refs"))));
        const TextbookRef ref = TextbookRef::fromJson(json_kit::parse(refs ? refs->body : QByteArray()).value("data", Json::array()).at(0));
        // The chapter in the recent notes (as a note opened from it would be): its entry follows
        // the chapter's page.
        RecentNoteEntry recent;
        recent.titleId = ref.chapterId;
        recent.title = QStringLiteral("Chapter");
        awaitTask(RecentNotesService::instance().recordOpen(recent));
        world.open(textbooks::readerRoute(), ref.readerArguments());
        TextbookReaderScreen* reader = world.window()->findChildren<TextbookReaderScreen*>().value(0);
        QVERIFY(reader);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return reader->viewerShown(); }));
        QTest::qWait(100);
        QList<KitText*> lines;
        // The names stand in top-to-bottom order, which the comparison of neighbours below relies
        // on.
        for (const char* name : {"readerTitle", "readerSubtitle", "readerPageLine"}) {
            auto* line = reader->findChild<KitText*>(QString::fromLatin1(name));
            QVERIFY2(line && line->isVisible() && !line->text().isEmpty(), name);
            // The size hint is the height the text needs at the current scale, so a smaller height
            // would mean a cut line.
            QVERIFY2(line->height() >= line->sizeHint().height(), qPrintable(QStringLiteral("%1: %2 of %3 high").arg(line->text()).arg(line->height()).arg(line->sizeHint().height())));
            lines << line;
        }
        // bottom() is the last pixel row inside a rectangle: a line at 10 that is 20 high ends at
        // 29, and the next may start at 30. geometry() is relative to the parent, so the three
        // lines must share one.
        for (int i = 1; i < lines.size(); ++i)
            QVERIFY2(lines[i]->geometry().top() >= lines[i - 1]->geometry().bottom(), qPrintable(lines[i]->text() + QStringLiteral(" lies over ") + lines[i - 1]->text()));
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
        TextbookReaderScreen::setViewFactory({});
        TextbookReaderScreen::setTempFolder({});
    }
};

// A Q_OBJECT class defined in a .cpp file needs its moc output included after the class, which the
// next line does.
REGISTER_TEST(TextbookReaderPdfViewTest);
#include "textbook_reader_pdf_view_test.moc"
