#include <QFile>
#include <QFileInfo>
#include <QSlider>
#include <QTest>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/modules/notes_library/notes_library.h"
#include "app/modules/notes_reader/notes_reader.h"
#include "app/modules/notes_reader/store/notes_pdf_source.h"
#include "app/modules/notes_reader/view/notes_read_view_screen.h"
#include "app/modules/notes_reader/view/page_jump_sheet.h"
#include "app/modules/notes_reader/view/reader_tool_button.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/services/platform/platform_http.h"
#include "app/modules/notes_reader/view/annotation_overlay_layer.h"
#include "app/modules/notes_reader/view/annotations_list_panel.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/custom_button.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace notes_library_module {
void registerModule(ModuleRegistry& registry);
}
namespace video_catalogue_module {
void registerModule(ModuleRegistry& registry);
}
namespace notes_reader_module {
void registerModule(ModuleRegistry& registry);
}

using testing_support::awaitTask;
using testing_support::SandboxScreenWorld;

namespace {

// The host's PDF plug-in as the reader sees it: the view it makes records its parameters, the
// channel answers page jumps (and reports the page, as QtPdf does), page text and the dark page.
struct FakePdfHost {
    QList<QVariantMap> created;
    QList<QVariantMap> calls;
    explicit FakePdfHost(engine::Messenger* messenger) : messenger_(messenger) {
        NotesPdfView::setViewFactory([this](const QVariantMap& params, QWidget* parent) {
            created << params;
            auto* w = new QWidget(parent);
            w->setObjectName(QStringLiteral("fakePdfSurface"));
            return w;
        });
        messenger_->setMethodHandler(QString::fromLatin1(engine::channels::kPdfView), [this](engine::MethodCall call) -> QCoro::Task<QVariant> {
            const QVariantMap args = call.argMap();
            calls << QVariantMap{{"method", call.method}, {"args", args}};
            if (call.method == QLatin1String("setPage"))
                send({{"viewId", args.value("viewId")}, {"event", "pageChanged"}, {"page", args.value("page")}});
            if (call.method == QLatin1String("getPageText")) co_return QStringLiteral("Acute coronary syndromes page text");
            // The first two pages on screen, drawn at half their size in points.
            if (call.method == QLatin1String("getVisiblePages"))
                co_return QVariantList{QVariantMap{{"page", 0}, {"x", 10}, {"y", 6}, {"width", 297}, {"height", 421}, {"pointWidth", 595.0}, {"pointHeight", 842.0}},
                                       QVariantMap{{"page", 1}, {"x", 10}, {"y", 430}, {"width", 297}, {"height", 421}, {"pointWidth", 595.0}, {"pointHeight", 842.0}}};
            co_return QVariant();
        });
    }
    ~FakePdfHost() {
        NotesPdfView::setViewFactory({});
        messenger_->setMethodHandler(QString::fromLatin1(engine::channels::kPdfView), {});
    }
    void send(const QVariantMap& event) { messenger_->eventStream(QString::fromLatin1(engine::channels::kPdfViewEvents))->send(event); }
    void loaded(int pages) { send({{"viewId", created.last().value("viewId")}, {"event", "loaded"}, {"pageCount", pages}}); }
    engine::Messenger* messenger_;
};

struct ReaderWorld {
    SandboxScreenWorld world;
    std::unique_ptr<FakePdfHost> pdf;
    UnifiedBookmarksService* bookmarks = nullptr;
    explicit ReaderWorld(bool dark = false) : world(QStringLiteral("notes_reader"), dark, {1100, 760}) {
        if (!world.ready()) return;
        pdf = std::make_unique<FakePdfHost>(engine::Messenger::current());
        bookmarks = new UnifiedBookmarksService(PlatformHttp(), nullptr, nullptr, world.scope());
        world.scope()->provideInstance<UnifiedBookmarksService>(QStringLiteral("UnifiedBookmarksService"), bookmarks);
        StartupSteps steps;
        ModuleRegistry registry(steps);
        video_catalogue_module::registerModule(registry);
        notes_library_module::registerModule(registry);
        notes_reader_module::registerModule(registry);
        QList<RouteRow> rows;
        for (const RouteRow& row : registry.routes())
            if (row.name == notes_reader::readerRoute()) rows << row;
        world.useRoutes(rows);
    }
    ~ReaderWorld() {
        if (world.ready()) world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }
    NotesReadViewScreen* screen() const { return world.window()->findChild<NotesReadViewScreen*>(); }
};

// What the notes topic list hands the reader for the first library note.
QVariantMap readerWorldNoteArgs(int pageNo) {
    return QVariantMap{{"title", "Acute coronary syndromes: core concepts"},
                       {"contentUrl", "http://cdn.example.com/media/pdf/cardiology-notes.pdf"},
                       {"titleId", "lnote-card-acs-core"},
                       {"contentId", "lnote-card-acs-core"},
                       {"topicId", "top-card-acs"},
                       {"isDownloaded", false},
                       {"isCompleted", false},
                       {"isBookMark", false},
                       {"pageNo", pageNo}};
}

}  // namespace

// The reader against the sandbox: the note's PDF fetched into the cache and shown, its page
// reports, a page bookmark kept by the server, a jump, the page saved, and the copy opened again
// without the network.
class NotesReaderScreenTest : public QObject {
    Q_OBJECT
private slots:
    void readsANoteAndBookmarksAPage_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void readsANoteAndBookmarksAPage() {
        QFETCH(bool, dark);
        ReaderWorld w(dark);
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(notes_reader::readerRoute(), readerWorldNoteArgs(2));
        NotesReadViewScreen* screen = w.screen();
        QVERIFY(screen);
        QCOMPARE(screen->pdfPath(), QString("getPDF/cardiology-notes.pdf"));
        QVERIFY(screen->pdfSource().startsWith(w.world.apiRoot().resolved(QUrl("/")).toString()));
        // The copy is fetched from the sandbox and shown from the cache, at the note's page.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.pdf->created.isEmpty(); }));
        const QString path = w.pdf->created.last().value("path").toString();
        QCOMPARE(path, QFileInfo(notes_pdf_source::cacheFileFor(screen->pdfSource())).absoluteFilePath());
        QFile copy(path);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.read(4), QByteArray("%PDF"));
        QCOMPARE(w.pdf->created.last().value("page").toInt(), 1);
        QCOMPARE(w.pdf->created.last().value("darkPage").toBool(), dark);
        QVERIFY(!screen->pageBookmarkButton()->isEnabled());

        w.pdf->loaded(4);
        QCOMPARE(screen->currentPage(), 2);
        QCOMPARE(screen->totalPages(), 4);
        QVERIFY(screen->pageBookmarkButton()->isEnabled());
        QCOMPARE(screen->pageBookmarkButton()->accessibleName(), QString("Bookmark this page"));
        QVERIFY(w.world.shot(dark ? "reader_dark" : "reader_light"));

        // A page bookmark: shown at once and kept by the server.
        QTest::mouseClick(screen->pageBookmarkButton(), Qt::LeftButton);
        QVERIFY(screen->bookmarkedPages().contains(2));
        QCOMPARE(screen->pageBookmarkButton()->accessibleName(), QString("Remove page bookmark"));
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            const QList<Json> rows = awaitTask(w.bookmarks->notesBookmarksForContent("lnote-card-acs-core"));
            for (const Json& row : rows)
                if (row.is_object() && row.contains("page_number") && row["page_number"].is_number() && row["page_number"] == 2) return true;
            return false;
        }));

        // The jump sheet: "Go" goes to the chosen page.
        const auto entries = screen->menuEntries();
        QCOMPARE(entries.last().second, QString("Jump to page • 2/4"));
        screen->runMenuEntry("jump");
        PageJumpSheet* sheet = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (sheet = w.world.window()->findChild<PageJumpSheet*>()) != nullptr; }));
        sheet->slider()->setValue(4);
        if (dark) QVERIFY(w.world.shot("reader_jump_dark"));
        else QVERIFY(w.world.shot("reader_jump_light"));
        QTest::mouseClick(sheet->findChild<CustomButton*>("pageJumpGo"), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->currentPage() == 4; }));
        QCOMPARE(screen->pageBookmarkButton()->accessibleName(), QString("Bookmark this page"));

        // The page reached reaches the server 1.5 s after the last change.
        auto* notes = AppScope::find<NotesCategoryStore>(screen);
        QVERIFY(notes);
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            awaitTask(notes->onTopicApiCall("top-card-acs"));
            for (const auto& n : notes->notestopic())
                if (n.sId.value_or(QString()) == "lnote-card-acs-core") return n.pageNumber.value_or(0) == 4;
            return false;
        }, 6000));

        // Dark page from the menu: the view is told.
        const bool before = screen->effectiveDark();
        screen->runMenuEntry("theme");
        QCOMPARE(screen->effectiveDark(), !before);
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (const QVariantMap& c : w.pdf->calls)
                if (c.value("method") == "setDarkPage" && c.value("args").toMap().value("dark").toBool() == !before) return true;
            return false;
        }));

        // Removing the page bookmark again.
        awaitTask(screen->jumpToPage(2));
        QVERIFY(screen->bookmarkedPages().contains(2));
        awaitTask(screen->toggleCurrentPageBookmark());
        QVERIFY(!screen->bookmarkedPages().contains(2));
    }

    // The note's annotations on the server (made on another device) are drawn over their pages
    // where the viewer draws those pages.
    void drawsTheServerAnnotations() {
        ReaderWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        SecureTokenStore::instance().setSecretPreference("token", Preferences::instance().getString("token").value_or(QString()));
        QVariantMap args = readerWorldNoteArgs(1);
        args["titleId"] = args["contentId"] = "note-card-1";
        w.world.open(notes_reader::readerRoute(), args);
        NotesReadViewScreen* screen = w.screen();
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->overlayItems().size() == 3 && !w.pdf->created.isEmpty(); }));
        w.pdf->loaded(4);
        AnnotationOverlayLayer* layer = screen->pdfView()->overlayLayer();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return layer->drawn().size() == 2; }));
        // Seeded: a highlight at (72, 120.5) of page 1 and one at (72, 160.5) of page 2, 348 wide.
        const auto drawn = layer->drawn();
        const double scale = 297.0 / 595.0;
        QCOMPARE(drawn[0].rect.topLeft(), QPointF(10 + 72 * scale, 6 + 120.5 * scale));
        QCOMPARE(drawn[1].rect.top(), 430 + 160.5 * scale);
        QCOMPARE(drawn[0].rect.width(), 348 * scale);
        QVERIFY(!drawn[0].badge);
        QVERIFY(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
        // The panel under the tools counts and lists them; a row moves the PDF to its page.
        AnnotationsListPanel* panel = screen->annotationsPanel();
        QCOMPARE(panel->chipTexts(), QStringList{"3 highlights"});
        QCOMPARE(panel->rowButtons().size(), 3);
        QVERIFY(panel->noteText().startsWith("Rendered above on the PDF."));
        QVERIFY(w.world.shot("reader_overlays_light"));
        QTest::mouseClick(panel->rowButtons().last(), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->currentPage() == 3; }));
    }

    // A note read once opens again from its copy on the device: the cached file is shown as it
    // is, with no new download.
    void opensTheDeviceCopyAgain() {
        ReaderWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(notes_reader::readerRoute(), readerWorldNoteArgs(1));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.pdf->created.isEmpty(); }));
        const QString path = w.pdf->created.last().value("path").toString();
        // Mark the copy so a fresh download would show.
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::Append));
            file.write("\n%device-copy\n");
        }
        const qint64 size = QFileInfo(path).size();
        w.world.back();
        QTest::qWait(50);
        w.world.open(notes_reader::readerRoute(), readerWorldNoteArgs(1));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.pdf->created.size() == 2; }));
        QCOMPARE(w.pdf->created.last().value("path").toString(), path);
        QCOMPARE(QFileInfo(path).size(), size);
    }

    // A PDF the server does not have: the error card with its retry, not "Preparing PDF…" for
    // good; the wording changes from the third showing on.
    void aFailedDownloadOffersAReload() {
        ReaderWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        QVariantMap args = readerWorldNoteArgs(1);
        args["contentUrl"] = "no-such-notes.pdf";
        w.world.open(notes_reader::readerRoute(), args);
        NotesReadViewScreen* screen = w.screen();
        QVERIFY(screen && screen->pdfView());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !screen->pdfView()->errorTitle().isEmpty(); }));
        QCOMPARE(screen->pdfView()->errorDetail(), QString("We'll clear the local cache and try again."));
        QVERIFY(w.world.shot("reader_error_light"));
        auto* reload = screen->pdfView()->findChild<CustomButton*>("pdfReload");
        QVERIFY(reload);
        for (int attempt = 1; attempt <= 2; ++attempt) {
            QTest::mouseClick(reload, Qt::LeftButton);
            QCOMPARE(screen->pdfView()->reloadAttempts(), attempt);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !screen->pdfView()->errorTitle().isEmpty(); }));
        }
        QVERIFY(screen->pdfView()->errorDetail().startsWith("The cache may be corrupted on this device."));
        QVERIFY(w.pdf->created.isEmpty());
    }

    // Without a file to show the page keeps its spinner; a page bookmark without an id is refused.
    void noContentUrlKeepsTheSpinner() {
        ReaderWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(notes_reader::readerRoute(), QVariantMap{{"title", "Untitled"}, {"isDownloaded", false}});
        NotesReadViewScreen* screen = w.screen();
        QVERIFY(screen);
        QVERIFY(!screen->pdfView());
        QVERIFY(screen->findChild<QWidget*>("readerSpinner"));
        awaitTask(screen->toggleCurrentPageBookmark());
        QVERIFY(screen->bookmarkedPages().isEmpty());
    }
};

REGISTER_TEST(NotesReaderScreenTest);
#include "notes_reader_screen_test.moc"
