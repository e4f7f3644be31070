#include <QWheelEvent>
#include <QScreen>
#include <QGuiApplication>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSlider>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <functional>
#include "app/widgets/bottom_toast.h"
#include "app/widgets/shared_views/app_feedback.h"

#include "app/helpers/haptics.h"
#include "app/helpers/theme_context.h"
#include "app/core/app_scope.h"
#include "app/services/coach/brain_service.h"
#include "app/core/module_registry.h"
#include "app/models/json_kit.h"
#include "app/modules/notes_library/notes_library.h"
#include "app/modules/notes_reader/notes_reader.h"
#include "app/modules/notes_reader/view/ai_page_sheets.h"
#include "app/modules/notes_reader/store/notes_pdf_source.h"
#include "app/modules/notes_reader/view/notes_read_view_screen.h"
#include "app/modules/notes_reader/view/page_jump_sheet.h"
#include "app/modules/notes_reader/view/reader_more_menu.h"
#include "app/modules/notes_reader/view/reader_progress_line.h"
#include "app/modules/notes_reader/view/reader_tool_button.h"
#include "app/widgets/custom_button.h"
#include "app/helpers/app_tokens.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/services/deep_links/deep_link_router.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/services/platform/platform_http.h"
#include "app/modules/notes_reader/view/annotation_overlay_layer.h"
#include "app/modules/notes_reader/view/annotation_density_strip.h"
#include "app/modules/notes_reader/view/annotations_list_panel.h"
#include "app/services/annotations/notes_annotations_v2_service.h"
#include "app/services/engagement/desktop_shortcuts.h"
#include "app/services/engagement/page_dwell_service.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/services/handoff/handoff_registry.h"
#include "app/widgets/tappable.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/custom_button.h"
#include "app/helpers/clock.h"
#include "engine/channel_names.h"
#include "tests/support/fake_channels.h"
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

// The system clock, except that one pause of the given length fails once: a step of a flow that
// throws where it waits.
struct ReaderFailingPauseClock : ClockSource {
    qint64 failingPause;
    explicit ReaderFailingPauseClock(qint64 pause) : failingPause(pause) { Clock::setSource(this); }
    ~ReaderFailingPauseClock() override { Clock::setSource(nullptr); }
    qint64 nowMs() override { return QDateTime::currentMSecsSinceEpoch(); }
    qint64 monotonicMs() override { return QDateTime::currentMSecsSinceEpoch(); }
    void singleShot(qint64 ms, QObject* context, std::function<void()> fn) override {
        if (ms == failingPause) {
            failingPause = -1;
            throw std::runtime_error("the pause was refused");
        }
        QTimer::singleShot(int(ms), context, std::move(fn));
    }
};

// The page the sandbox holds for the first library note.
int readerWorldSavedPage(NotesCategoryStore* notes) {
    awaitTask(notes->onTopicApiCall("top-card-acs"));
    for (const auto& n : notes->notestopic())
        if (n.sId.value_or(QString()) == "lnote-card-acs-core") return n.pageNumber.value_or(0);
    return -1;
}

}  // namespace

// The reader against the sandbox: the note's PDF fetched into the cache and shown, its page
// reports, a page bookmark kept by the server, a jump, the page saved, and the copy opened again
// without the network.
class NotesReaderScreenTest : public QObject {
    Q_OBJECT
private slots:
    // The reader zooms as desktop readers do: Ctrl+plus and Ctrl+minus a quarter larger and
    // smaller than the pages are drawn, Ctrl+0 back to the width, Ctrl and the wheel over the
    // document in and out (without scrolling it).
    void zoomsByKeysAndWheel() {
        ReaderWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(notes_reader::readerRoute(), readerWorldNoteArgs(1));
        NotesReadViewScreen* screen = w.screen();
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.pdf->created.isEmpty(); }));
        w.pdf->loaded(4);
        const QScreen* display = QGuiApplication::primaryScreen();
        const double drawn = 297.0 / (595.0 * display->logicalDotsPerInch() / 72.0);
        const auto zooms = [&] {
            QList<double> out;
            for (const QVariantMap& c : w.pdf->calls)
                if (c.value("method").toString() == QLatin1String("setZoom")) out << c.value("args").toMap().value("zoom").toDouble();
            return out;
        };
        const auto fits = [&] {
            int n = 0;
            for (const QVariantMap& c : w.pdf->calls)
                n += c.value("method").toString() == QLatin1String("setFitWidth") && c.value("args").toMap().value("fit").toBool();
            return n;
        };
        screen->setFocus();
        QTest::keyClick(screen, Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return zooms().size() == 1; }));
        QVERIFY(qAbs(zooms().last() - drawn * 1.25) < 0.01);
        QTest::keyClick(screen, Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return zooms().size() == 2; }));
        QVERIFY(qAbs(zooms().last() - drawn / 1.25) < 0.01);
        QTest::keyClick(screen, Qt::Key_0, Qt::ControlModifier);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return fits() == 1; }));
        QWidget* surface = screen->findChild<QWidget*>(QStringLiteral("pdfDocumentView"));
        QVERIFY(surface);
        const QPointF at = QPointF(surface->rect().center());
        QWheelEvent up(at, surface->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface, &up);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return zooms().size() == 3; }));
        QVERIFY(zooms().last() > drawn);
        QVERIFY(up.isAccepted());
    }

    // Each note of a topic opens on its own topic: the reader, given the note as its topic list
    // hands it over, shows a file whose first page teaches that topic, not another note's.
    void eachNoteOpensOnItsOwnTopic_data() {
        QTest::addColumn<QString>("topicId");
        QTest::addColumn<QString>("heading");
        QTest::newRow("acute coronary syndromes") << "top-card-acs" << "Acute coronary syndromes";
        QTest::newRow("heart failure") << "top-card-hf" << "Heart failure";
        QTest::newRow("valves") << "top-card-valve" << "Valvular disease";
        QTest::newRow("arrhythmias") << "top-card-arr" << "Arrhythmias";
        QTest::newRow("kidney injury") << "top-neph-aki" << "Acute kidney injury";
        QTest::newRow("multiple sclerosis") << "top-neuro-ms" << "Demyelination";
        QTest::newRow("pancreatitis") << "top-gastro-panc" << "Pancreas";
        QTest::newRow("bowel disease") << "top-gastro-ibd" << "Luminal disease";
    }
    void eachNoteOpensOnItsOwnTopic() {
        QFETCH(QString, topicId);
        QFETCH(QString, heading);
        ReaderWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        const std::optional<HttpReply> listed = awaitTask(PlatformHttp().send(PlatformRequest::get(QStringLiteral("/v3/getPdfBytopicId/") + topicId)));
        QVERIFY(listed && listed->statusCode == 200);
        const Json notes = json_kit::parse(listed->body);
        QVERIFY(notes.is_array() && !notes.empty());
        for (const Json& note : notes) {
            const QString id = QString::fromStdString(note.value("_id", ""));
            const qsizetype made = w.pdf->created.size();
            w.world.open(notes_reader::readerRoute(), QVariantMap{{"title", QString::fromStdString(note.value("title", ""))},
                                                                  {"contentUrl", QString::fromStdString(note.value("content_url", ""))},
                                                                  {"titleId", id}, {"contentId", id}, {"topicId", topicId},
                                                                  {"isDownloaded", false}, {"isCompleted", false}, {"isBookMark", false}});
            QVERIFY2(SandboxScreenWorld::waitFor([&] { return w.pdf->created.size() > made; }), qPrintable(id));
            QPdfDocument file;
            QCOMPARE(file.load(w.pdf->created.last().value("path").toString()), QPdfDocument::Error::None);
            QCOMPARE(w.pdf->created.last().value("page").toInt(), 0);
            const QString first = file.getAllText(0).text();
            QVERIFY2(first.contains(heading), qPrintable(id + QStringLiteral(": ") + first.left(120)));
            w.world.navigator().popUntil([](const auto&) { return false; });
            QTest::qWait(30);
        }
    }

    // A highlight an older device left on the server lies over the line it marks: the text of
    // the note's own file inside the highlight's box is that line.
    void payloadHighlightSitsOnItsLine_data() {
        QTest::addColumn<QString>("topicId");
        QTest::addColumn<QString>("noteId");
        QTest::newRow("wrapped instant json") << "top-card-cad" << "lnote-card-cad-core";
        QTest::newRow("enveloped") << "top-card-hf" << "lnote-card-hf-core";
    }
    void payloadHighlightSitsOnItsLine() {
        QFETCH(QString, topicId);
        QFETCH(QString, noteId);
        ReaderWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        SecureTokenStore::instance().setSecretPreference("token", Preferences::instance().getString("token").value_or(QString()));
        const std::optional<HttpReply> listed = awaitTask(PlatformHttp().send(PlatformRequest::get(QStringLiteral("/v3/getPdfBytopicId/") + topicId)));
        QVERIFY(listed && listed->statusCode == 200);
        QString url;
        for (const Json& note : json_kit::parse(listed->body))
            if (note.value("_id", "") == noteId.toStdString()) url = QString::fromStdString(note.value("content_url", ""));
        QVERIFY(!url.isEmpty());
        w.world.open(notes_reader::readerRoute(), QVariantMap{{"title", noteId}, {"contentUrl", url}, {"titleId", noteId}, {"contentId", noteId},
                                                              {"topicId", topicId}, {"isDownloaded", false}, {"isCompleted", false}, {"isBookMark", false}});
        NotesReadViewScreen* screen = w.screen();
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->overlayItems().size() == 3 && !w.pdf->created.isEmpty(); }));
        QPdfDocument file;
        QCOMPARE(file.load(w.pdf->created.last().value("path").toString()), QPdfDocument::Error::None);
        int highlights = 0;
        for (const AnnotationOverlayItem& item : screen->overlayItems()) {
            if (item.type != QLatin1String("highlight")) continue;
            ++highlights;
            const QRectF box = item.box().value_or(QRectF());
            QVERIFY(!box.isEmpty());
            // The text across the box's middle, and where that text is drawn: the box's height.
            const QPdfSelection marked = file.getSelection(item.pageIndex, box.topLeft() + QPointF(1, box.height() / 2),
                                                           box.topRight() + QPointF(-1, box.height() / 2));
            const QRectF text = marked.boundingRectangle();
            const QString where = QStringLiteral("box %1,%2 %3x%4, text %5,%6 %7x%8: %9")
                                      .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())
                                      .arg(text.x()).arg(text.y()).arg(text.width()).arg(text.height()).arg(marked.text());
            QVERIFY2(marked.text().simplified().size() > 20, qPrintable(where));
            QVERIFY2(qAbs(text.center().y() - box.center().y()) <= box.height() / 4, qPrintable(where));
            QVERIFY2(text.top() >= box.top() - 4 && text.bottom() <= box.bottom() + 4, qPrintable(where));
        }
        QCOMPARE(highlights, 1);
    }

    // Each of the page tools answers its press with its tick: a selection tick for the page
    // bookmark, the dark page and "Go", a medium one for the chapter bookmark and the read state;
    // a note marked read by hand asks the study plan to look for tasks it finished.
    void theToolsTickAndMarkingReadAsksThePlan() {
        ReaderWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        auto* coach = new BrainService(PlatformHttp(), w.world.scope());
        w.world.scope()->provideInstance<BrainService>(QStringLiteral("BrainService"), coach);
        w.world.open(notes_reader::readerRoute(), readerWorldNoteArgs(2));
        NotesReadViewScreen* screen = w.screen();
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.pdf->created.isEmpty(); }));
        w.pdf->loaded(4);
        QList<Haptics::Kind> ticks;
        Haptics::setPlayer([&ticks](Haptics::Kind k) { ticks << k; });
        const auto noPlayer = qScopeGuard([] { Haptics::setPlayer({}); });
        const auto firstTick = [&](const std::function<void()>& press) {
            ticks.clear();
            press();
            return ticks.value(0, Haptics::Kind::heavy);
        };
        QCOMPARE(firstTick([&] { QTest::mouseClick(screen->pageBookmarkButton(), Qt::LeftButton); }), Haptics::Kind::selection);
        QCOMPARE(firstTick([&] { QTest::mouseClick(screen->chapterBookmarkButton(), Qt::LeftButton); }), Haptics::Kind::medium);
        QCOMPARE(firstTick([&] { screen->runMenuEntry(QStringLiteral("theme")); }), Haptics::Kind::selection);
        QVERIFY(coach->lastTaskStatus().isEmpty());
        QCOMPARE(firstTick([&] { screen->runMenuEntry(QStringLiteral("mark-read")); }), Haptics::Kind::medium);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !coach->lastTaskStatus().isEmpty(); }));
        screen->runMenuEntry(QStringLiteral("jump"));
        PageJumpSheet* sheet = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (sheet = w.world.window()->findChild<PageJumpSheet*>()) != nullptr; }));
        QCOMPARE(firstTick([&] { QTest::mouseClick(sheet->findChild<CustomButton*>("pageJumpGo"), Qt::LeftButton); }), Haptics::Kind::selection);
        QTest::qWait(300);
    }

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

        // A jump is held to the document: page 0 opens page 1, a page past the end the last.
        awaitTask(screen->jumpToPage(0));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->currentPage() == 1; }));
        awaitTask(screen->jumpToPage(99));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->currentPage() == 4; }));

        // Removing the page bookmark again.
        awaitTask(screen->jumpToPage(2));
        QVERIFY(screen->bookmarkedPages().contains(2));
        awaitTask(screen->toggleCurrentPageBookmark());
        QVERIFY(!screen->bookmarkedPages().contains(2));
    }

    // A page bookmark shows at once and says how it went: the server's refusal, a request cut
    // off or a removal that removed nothing takes the change back (page set and button) with an
    // error naming the page; a kept change is confirmed in the success colour.
    void aPageBookmarkIsTakenBackWhenTheServerDoesNotKeepIt_data() {
        QTest::addColumn<bool>("bookmarkedBefore");
        QTest::addColumn<bool>("goneFromServer");  // another device removed it meanwhile
        QTest::addColumn<QString>("faultPath");
        QTest::addColumn<QString>("faultMode");
        QTest::addColumn<bool>("bookmarkedAfter");
        QTest::addColumn<QString>("message");
        QTest::newRow("added") << false << false << "" << "" << true << "Page 2 bookmarked";
        QTest::newRow("add refused") << false << false << "/notes/bookmark" << "reject" << false << "Couldn't bookmark page 2";
        QTest::newRow("add cut off") << false << false << "/notes/bookmark" << "reset" << false << "Couldn't bookmark page 2";
        QTest::newRow("add answered by a gateway") << false << false << "/notes/bookmark" << "502" << false << "Couldn't bookmark page 2";
        QTest::newRow("removed") << true << false << "" << "" << false << "Page 2 bookmark removed";
        QTest::newRow("removal failed") << true << false << "/notes/bookmark/by-page" << "502" << true << "Couldn't remove page 2 bookmark";
        QTest::newRow("removal removed nothing") << true << true << "" << "" << true << "Couldn't remove page 2 bookmark";
    }
    void aPageBookmarkIsTakenBackWhenTheServerDoesNotKeepIt() {
        QFETCH(bool, bookmarkedBefore);
        QFETCH(bool, goneFromServer);
        QFETCH(QString, faultPath);
        QFETCH(QString, faultMode);
        QFETCH(bool, bookmarkedAfter);
        QFETCH(QString, message);
        ReaderWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        const QString note = QStringLiteral("lnote-card-acs-core");
        if (bookmarkedBefore) QVERIFY(awaitTask(w.bookmarks->bookmarkNotesPage(note, 2)));
        w.world.open(notes_reader::readerRoute(), readerWorldNoteArgs(2));
        NotesReadViewScreen* screen = w.screen();
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.pdf->created.isEmpty(); }));
        w.pdf->loaded(4);
        QCOMPARE(screen->currentPage(), 2);
        awaitTask(screen->loadNotesPageBookmarks());
        QCOMPARE(screen->bookmarkedPages().contains(2), bookmarkedBefore);
        if (goneFromServer) QCOMPARE(awaitTask(w.bookmarks->removeNotesBookmark(note, 2)), 1);
        if (!faultMode.isEmpty()) w.world.fault(faultPath, faultMode.toLatin1().constData());
        const auto noFaults = qScopeGuard([&] { w.world.clearFaults(); });

        auto toggled = screen->toggleCurrentPageBookmark();
        QCOMPARE(screen->bookmarkedPages().contains(2), !bookmarkedBefore);
        awaitTask(std::move(toggled));

        QCOMPARE(screen->bookmarkedPages().contains(2), bookmarkedAfter);
        ReaderToolButton* button = screen->pageBookmarkButton();
        QCOMPARE(button->accessibleName(), bookmarkedAfter ? QString("Remove page bookmark") : QString("Bookmark this page"));
        QCOMPARE(button->icon(), bookmarkedAfter ? QString("bookmark_added") : QString("bookmark_add"));
        auto* bar = qobject_cast<FeedbackBar*>(AppFeedback::currentBar(screen));
        QVERIFY(bar);
        QCOMPARE(bar->message(), message);
        const bool failed = message.startsWith(QLatin1String("Couldn't"));
        QCOMPARE(bar->fill(), failed ? AppTokens::danger(screen) : AppTokens::success(screen));
    }

    // Staying 8 seconds on the last page marks the note read by itself: a light tick as it
    // happens, then "Marked as read"; the study plan is not asked, as it is when marked by hand.
    void stayingOnTheLastPageMarksTheNoteRead() {
        ReaderWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        auto* coach = new BrainService(PlatformHttp(), w.world.scope());
        w.world.scope()->provideInstance<BrainService>(QStringLiteral("BrainService"), coach);
        w.world.open(notes_reader::readerRoute(), readerWorldNoteArgs(1));
        NotesReadViewScreen* screen = w.screen();
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.pdf->created.isEmpty(); }));
        w.pdf->loaded(4);
        QList<Haptics::Kind> ticks;
        Haptics::setPlayer([&ticks](Haptics::Kind k) { ticks << k; });
        const auto noPlayer = qScopeGuard([] { Haptics::setPlayer({}); });
        QVERIFY(awaitTask(screen->jumpToPage(4)));
        QVERIFY(!screen->isRead());
        FeedbackBar* bar = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            bar = qobject_cast<FeedbackBar*>(AppFeedback::currentBar(screen));
            return bar && bar->message() == QLatin1String("Marked as read");
        }, 12000));
        QVERIFY(screen->isRead());
        QCOMPARE(bar->fill(), AppTokens::success(screen));
        // The reader's own tick, then the message's.
        QCOMPARE(ticks, (QList<Haptics::Kind>{Haptics::Kind::light, Haptics::Kind::light}));
        QTest::qWait(300);
        QVERIFY(coach->lastTaskStatus().isEmpty());
    }

    // The time each page stays on screen is the student's reading: a page left for another
    // hands its time to the page-dwell record, and closing the reader sends what the pages hold,
    // so the server counts the reading in the day's study time.
    void theTimeOnEachPageIsSentAsReading() {
        ReaderWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        auto* dwell = new PageDwellService(PlatformHttp(), w.world.scope());
        w.world.scope()->provideInstance<PageDwellService>(QStringLiteral("PageDwellService"), dwell);
        const auto sent = [&w] {
            QUrl url = w.world.apiRoot();
            QString base = url.path();
            if (base.endsWith(QLatin1Char('/'))) base.chop(1);
            url.setPath(QStringLiteral("/__sandbox/writes"));
            url.setQuery(QStringLiteral("path_prefix=") + base + QStringLiteral("/notes/page-dwell/batch"));
            const Json body = json_kit::parse(awaitTask(resilient_http_shim::send("GET", url, HttpHeaders{}, QByteArray())).body);
            const Json& list = body.is_object() ? body["data"] : body;
            return list.is_array() ? int(list.size()) : -1;
        };
        const int before = sent();
        w.world.open(notes_reader::readerRoute(), readerWorldNoteArgs(2));
        NotesReadViewScreen* screen = w.screen();
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.pdf->created.isEmpty(); }));
        w.pdf->loaded(4);
        QCOMPARE(screen->currentPage(), 2);
        QTest::qWait(1100);
        awaitTask(screen->jumpToPage(4));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->currentPage() == 4; }));
        const qint64 onPage2 = dwell->buffer().value(QStringLiteral("lnote-card-acs-core")).value(2);
        QVERIFY2(onPage2 >= 1000 && onPage2 < 10'000, qPrintable(QString::number(onPage2)));
        QVERIFY(!dwell->buffer().value(QStringLiteral("lnote-card-acs-core")).contains(4));  // still on screen
        QCOMPARE(sent(), before);

        w.world.navigator().popUntil([](const auto&) { return false; });
        QVERIFY(SandboxScreenWorld::waitFor([&] { return dwell->buffer().isEmpty() && sent() == before + 1; }));
    }

    // The note's annotations on the server (made on another device) are drawn over their pages
    // where the viewer draws those pages.
    void drawsTheServerAnnotations() {
        ReaderWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        SecureTokenStore::instance().setSecretPreference("token", Preferences::instance().getString("token").value_or(QString()));
        QVariantMap args = readerWorldNoteArgs(1);
        w.world.open(notes_reader::readerRoute(), args);
        NotesReadViewScreen* screen = w.screen();
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->overlayItems().size() == 3 && !w.pdf->created.isEmpty(); }));
        w.pdf->loaded(4);
        AnnotationOverlayLayer* layer = screen->pdfView()->overlayLayer();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return layer->drawn().size() == 3; }));
        // Seeded: two highlights on page 1 and one on page 2, each over its line; the pages are
        // drawn 297 wide at (10, 6) and (10, 430).
        const auto drawn = layer->drawn();
        const double scale = 297.0 / 595.0;
        const QList<QPointF> pageAt{{10, 6}, {10, 430}};
        for (const auto& d : drawn) {
            const QRectF box = *d.item.box();
            QCOMPARE(d.rect, QRectF(pageAt[d.item.pageIndex] + box.topLeft() * scale, box.size() * scale));
        }
        QCOMPARE(drawn[0].item.pageIndex, 0);
        QCOMPARE(drawn[2].item.pageIndex, 1);
        QVERIFY(!drawn[0].badge);
        QVERIFY(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
        // The panel under the tools counts and lists them; a row moves the PDF to its page.
        AnnotationsListPanel* panel = screen->annotationsPanel();
        QCOMPARE(panel->chipTexts(), QStringList{"3 highlights"});
        QCOMPARE(panel->rowButtons().size(), 3);
        // The reader only reads annotations: the panel says where they are edited.
        QCOMPARE(panel->noteText(), QString("Rendered above on the PDF. Editing happens on the mobile app — desktop view is read-only for now."));
        QVERIFY(w.world.shot("reader_overlays_light"));
        QTest::mouseClick(panel->rowButtons().last(), Qt::LeftButton);
    }

    // The payload an older device left on the server, in each of its list forms: counted, listed
    // by page, drawn over the pages and ticked on the density strip; a tick moves the PDF.
    void listsEveryPayloadForm_data() {
        QTest::addColumn<QString>("titleId");
        QTest::addColumn<QString>("annotationData");  // the payload the reader is opened with
        QTest::addColumn<bool>("serverCopy");         // the server keeps a payload for the note
        QTest::newRow("wrapped instant json") << "lnote-card-cad-core" << "" << true;
        QTest::newRow("instant json document") << "lnote-card-cad-review" << "" << true;
        QTest::newRow("enveloped") << "lnote-card-hf-core" << "" << true;
        // No server copy: the payload the caller passed, here a bare list.
        QTest::newRow("bare list from the route") << "lnote-card-hf-review"
                                                  << QString::fromStdString(Json::array({
                                                         Json{{"type", "highlight"}, {"pageIndex", 0}, {"contents", "EF under 40%"}},
                                                         Json{{"type", "ink"}, {"pageIndex", 1}},
                                                         Json{{"type", "note"}, {"pageIndex", 2}, {"text", "Ask about this in the ward round."}},
                                                     }).dump())
                                                  << false;
        // Both: the panel is handed the server's copy, not the caller's older one.
        QTest::newRow("server copy over the route's") << "lnote-card-cad-core"
                                                      << QString::fromStdString(Json::array({Json{{"type", "note"}, {"pageIndex", 5}, {"text", "Stale"}}}).dump())
                                                      << true;
    }
    void listsEveryPayloadForm() {
        QFETCH(QString, titleId);
        QFETCH(QString, annotationData);
        QFETCH(bool, serverCopy);
        const bool dark = titleId == "lnote-card-hf-core";
        ReaderWorld w(dark);
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        QVariantMap args = readerWorldNoteArgs(1);
        args["titleId"] = args["contentId"] = titleId;
        if (!annotationData.isEmpty()) args["annotationData"] = annotationData;
        w.world.open(notes_reader::readerRoute(), args);
        NotesReadViewScreen* screen = w.screen();
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->overlayItems().size() == 3 && !w.pdf->created.isEmpty(); }));
        w.pdf->loaded(4);
        AnnotationsListPanel* panel = screen->annotationsPanel();
        QCOMPARE(panel->chipTexts(), (QStringList{"1 highlight", "1 note", "1 drawing"}));
        QStringList rows;
        for (Tappable* row : panel->rowButtons()) rows << row->accessibleName();
        QCOMPARE(rows.size(), 3);
        QVERIFY(rows[0].startsWith("p1 "));
        QCOMPARE(rows[1], QString("p2 Freehand drawing"));
        QCOMPARE(rows[2], QString("p3 Ask about this in the ward round."));
        // Not a legacy payload: the plain PDF stays, under its first view.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->serverAnnotationLoaded(); }));
        QCOMPARE(screen->serverAnnotationJson().has_value(), serverCopy);
        QCOMPARE(panel->annotationData(), serverCopy ? screen->serverAnnotationJson() : std::optional<QString>(annotationData));
        QVERIFY(!screen->legacyPdfPath());
        QCOMPARE(w.pdf->created.size(), 1);
        AnnotationDensityStrip* strip = screen->densityStrip();
        QVERIFY(strip->isVisible());
        QCOMPARE(strip->ticks().size(), 3);
        QCOMPARE(strip->ticks()[2]->toolTip(), QString("p3 \u00B7 note"));
        QVERIFY(strip->ticks()[1]->geometry().top() > strip->ticks()[0]->geometry().top());
        if (titleId == "lnote-card-cad-core" && annotationData.isEmpty()) QVERIFY(w.world.shot("reader_payload_light"));
        if (dark) QVERIFY(w.world.shot("reader_payload_dark"));
        QTest::mouseClick(strip->ticks()[2], Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->currentPage() == 3; }));
    }

    // A legacy payload (a whole PDF with its annotations embedded) is shown in place of the plain
    // PDF, from a temporary file that goes with the view; the panel lists the file's annotations.
    void legacyPayloadShowsTheDecodedPdf() {
        ReaderWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        QVariantMap args = readerWorldNoteArgs(1);
        args["titleId"] = args["contentId"] = "lnote-card-acs-review";
        // Each log line reads as one sentence, its figures and path set in without extra blanks.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(R"(^\[Annotations\] decoded legacy raw-PDF \(\d+ bytes\) → \S*legacy_ann_lnote-card-acs-review_\d+\.pdf \(the PDF engine)"));
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(R"(^\[Annotations\] viewer-side server fetch: length=\d+ legacyPath=\S*legacy_ann_lnote-card-acs-review_\d+\.pdf$)"));
        w.world.open(notes_reader::readerRoute(), args);
        NotesReadViewScreen* screen = w.screen();
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.pdf->created.size() == 2; }));
        const QString path = w.pdf->created.last().value("path").toString();
        QVERIFY2(QFileInfo(path).fileName().startsWith("legacy_ann_lnote-card-acs-review_"), qPrintable(path));
        QCOMPARE(screen->legacyPdfPath(), std::optional<QString>(path));
        QVERIFY(screen->viewerKey().endsWith("_srv_lg"));
        QVERIFY(w.pdf->created.last().value("embeddedAnnotations").toBool());
        QVERIFY(!w.pdf->created.first().value("embeddedAnnotations").toBool());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("/Subtype /Highlight"));
        file.close();
        AnnotationsListPanel* panel = screen->annotationsPanel();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !panel->loading(); }));
        // The panel lists what the file shows, and leaves the drawing of it to the file.
        QCOMPARE(panel->rowButtons().size(), 2);
        QCOMPARE(panel->rowButtons()[0]->accessibleName(), QString("p1 Troponin timing"));
        QCOMPARE(panel->rowButtons()[1]->accessibleName(), QString("p1 Check the ECG first"));
        QCOMPARE(panel->chipTexts(), (QStringList{"1 highlight", "1 note"}));
        QCOMPARE(panel->noteText(), QString("Rendered above on the PDF. Editing happens on the mobile app — desktop view is read-only for now."));
        QVERIFY(screen->overlayItems().isEmpty());
        // Leaving deletes the temporary file with its view.
        w.world.back();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !QFileInfo::exists(path); }));
    }

    // The sync button: a pull that brings nothing says so; one that brings a change made on
    // another device lists it at once.
    void syncListsTheNewChanges() {
        ReaderWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        SecureTokenStore::instance().setSecretPreference("token", Preferences::instance().getString("token").value_or(QString()));
        QVariantMap args = readerWorldNoteArgs(1);
        w.world.open(notes_reader::readerRoute(), args);
        NotesReadViewScreen* screen = w.screen();
        QVERIFY(screen);
        AnnotationsListPanel* panel = screen->annotationsPanel();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return panel->rowButtons().size() == 3; }));
        QCOMPARE(AnnotationsSyncButton::doneText(0), QString("You're up to date"));
        QCOMPARE(AnnotationsSyncButton::doneText(1), QString("Synced 1 change"));
        QCOMPARE(AnnotationsSyncButton::doneText(3), QString("Synced 3 changes"));
        // The reader's own pull on opening has seen the seeded records.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return NotesAnnotationsV2Service::instance().getLastSeenVersion("lnote-card-acs-core") > 0; }));
        // Another device adds a note on page 4.
        const auto added = awaitTask(NotesAnnotationsV2Service::instance().upsertBatch(
            {Json{{"annotation_id", "other-device-1"}, {"type_simple", "note"}, {"page_index", 4}, {"selected_text", "Written on the tablet"}}},
            "lnote-card-acs-core"));
        QVERIFY(added && added->size() == 1);
        AnnotationsSyncButton* sync = panel->syncButton();
        QCOMPARE(sync->accessibleName(), QString("Sync annotations across devices"));
        QTest::mouseClick(sync, Qt::LeftButton);
        QVERIFY(sync->busy());
        QTest::mouseClick(sync, Qt::LeftButton);  // a second press while busy does nothing
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !sync->busy(); }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return panel->rowButtons().size() == 4; }));
        QCOMPARE(panel->chipTexts(), (QStringList{"3 highlights", "1 note"}));
        QCOMPARE(panel->rowButtons().last()->accessibleName(), QString("p4 Written on the tablet"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->overlayItems().size() == 4; }));
    }

    // The reader's keys of the shortcuts help, pressed on the page, each show their tip (what the
    // help says of them); the same letters typed into a text field stay text.
    void helpKeysReachTheReader_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("tip");
        QTest::newRow("Ctrl+\\") << int(Qt::Key_Backslash) << int(Qt::ControlModifier) << "Split view coming soon — for now, open a new window";
        QTest::newRow("Ctrl+Shift+S") << int(Qt::Key_S) << int(Qt::ControlModifier | Qt::ShiftModifier) << "Tap the AI ✨ button to generate a summary";
        QTest::newRow("H") << int(Qt::Key_H) << int(Qt::NoModifier) << "Tip: drag-select text first, then press H";
        QTest::newRow("A") << int(Qt::Key_A) << int(Qt::NoModifier) << "Tip: open the annotation toolbar from the top-right";
    }
    void helpKeysReachTheReader() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, tip);
        // The key is the one the shortcuts help lists for the reader.
        bool listed = false;
        for (const DesktopShortcut& s : kDesktopShortcuts())
            listed = listed || (s.section == QLatin1String("Notes Reader") && s.keys == QLatin1String(QTest::currentDataTag()));
        QVERIFY(listed);
        ReaderWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(notes_reader::readerRoute(), readerWorldNoteArgs(2));
        NotesReadViewScreen* screen = w.screen();
        QVERIFY(screen);
        const auto tipShown = [&] {
            for (BottomToastOverlayContainer* toast : BottomToast::visibleToasts(w.world.window()))
                if (toast->message() == tip) return true;
            return false;
        };
        QTest::keyClick(screen, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY2(SandboxScreenWorld::waitFor(tipShown, 1500), qPrintable(tip));
        // A field of the page keeps its own letters.
        if (modifiers != Qt::NoModifier) return;
        auto* field = new QLineEdit(screen);
        field->show();
        field->setFocus();
        QTest::keyClick(field, Qt::Key(key));
        QCOMPARE(field->text().toUpper(), QKeySequence(key).toString());
    }

    // What the reader offers the student's other devices, tells the tutor, and answers for the
    // reader's keys of the shortcut list.
    void handoffTutorAndShortcuts() {
        ReaderWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        auto* registry = new HandoffRegistry(w.world.scope());
        w.world.scope()->provideInstance<HandoffRegistry>(QStringLiteral("HandoffRegistry"), registry);
        auto* bus = new ShortcutBus(w.world.scope());
        w.world.scope()->provideInstance<ShortcutBus>(QStringLiteral("ShortcutBus"), bus);
        w.world.open(notes_reader::readerRoute(), readerWorldNoteArgs(2));
        NotesReadViewScreen* screen = w.screen();
        QVERIFY(screen);
        // Offered to the other devices while open; its keys answered through the app's bus.
        QCOMPARE(registry->current(), static_cast<const HandoffCapable*>(screen));
        QVERIFY(bus->dispatch(ShortcutAction::aiSummary));
        QVERIFY(!bus->dispatch(ShortcutAction::goHome));
        auto before = screen->buildHandoffState();
        QVERIFY(before);
        QCOMPARE(before->type, HandoffType::notesReading);
        QCOMPARE(before->sessionId, std::optional<QString>("lnote-card-acs-core"));
        // The reader's page 2 goes to the other devices as the 0-based page 1.
        QCOMPARE(before->data["page_number"].get<int>(), 1);
        QCOMPARE(before->data["total_pages"].get<int>(), 0);
        QVERIFY(before->data["category_name"].is_null());
        QCOMPARE(before->previewText, QString("Acute coronary syndromes: core concepts · Page 2"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.pdf->created.isEmpty(); }));
        w.pdf->loaded(4);
        QCOMPARE(screen->buildHandoffState()->previewText, QString("Acute coronary syndromes: core concepts · Page 2 / 4"));
        // The tour's first step sits over the PDF's top right and lets every click through.
        auto* anchor = screen->findChild<QWidget*>(QStringLiteral("readerTourAnnotate"));
        QVERIFY(anchor);
        QCOMPARE(anchor->accessibleName(), QString("Annotate the page"));
        QCOMPARE(anchor->size(), QSize(48, 48));
        QVERIFY(anchor->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(anchor->geometry().topRight(), QPoint(anchor->parentWidget()->width() - 1, 0));
        const DuzeriScreenContext tutor = screen->tutorContext();
        QCOMPARE(tutor.screen, QString("notes_reader"));
        QCOMPARE(tutor.summary, QString("Notes · Acute coronary syndromes: core concepts"));
        QVERIFY(screen->handleShortcut(ShortcutAction::splitView));
        QVERIFY(screen->handleShortcut(ShortcutAction::quickHighlight));
        QVERIFY(!screen->handleShortcut(ShortcutAction::goHome));
        // The platform's back request passes the leave check: the page reached is saved first.
        QTest::keyClick(screen, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.screen(); }));
        // Gone from both once closed.
        QVERIFY(!registry->current());
        QCOMPARE(bus->handlerCount(), 0);
    }

    void handoffNeedsAnId_data() {
        QTest::addColumn<QVariantMap>("ids");
        QTest::addColumn<QString>("session");  // empty: no handoff
        QTest::newRow("none") << QVariantMap{} << "";
        QTest::newRow("empty contentId wins") << QVariantMap{{"contentId", ""}, {"titleId", "t1"}} << "";
        QTest::newRow("titleId alone") << QVariantMap{{"titleId", "t1"}} << "t1";
        QTest::newRow("contentId first") << QVariantMap{{"contentId", "c1"}, {"titleId", "t1"}} << "c1";
    }
    void handoffNeedsAnId() {
        QFETCH(QVariantMap, ids);
        QFETCH(QString, session);
        QVariantMap map{{"title", "T"}, {"isDownloaded", false}};
        map.insert(ids);
        NotesReadViewScreen screen(NotesReaderArgs::fromRoute(map));
        const auto state = screen.buildHandoffState();
        QCOMPARE(state.has_value(), !session.isEmpty());
        if (state) {
            QCOMPARE(state->sessionId, std::optional<QString>(session));
            QCOMPARE(state->data["content_id"].get<std::string>(), session.toStdString());
            QCOMPARE(state->previewText, QString("T · Page 1"));
        }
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

    // A notes link by the note's id: with the file's address (the README's form) the reader
    // shows that file at once; without it the reader reads the file from the note's detail; a
    // note the server does not know says so in place of the spinner.
    void notesLinkOpensTheNote_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("pdfPath");  // empty: the note's file is not found
        QTest::newRow("with its url") << "morventazqd://notes/note-card-1/page/2?url=http://127.0.0.1:8787/media/pdf/cardiology-notes.pdf&title=Cardiology%20notes"
                                      << "getPDF/cardiology-notes.pdf";
        QTest::newRow("by its id alone") << "morventazqd://notes/note-card-1/page/2" << "getPDF/cardiology-notes.pdf";
        QTest::newRow("an id no note has") << "morventazqd://notes/no-such-note/page/2" << "";
    }
    void notesLinkOpensTheNote() {
        QFETCH(QString, link);
        QFETCH(QString, pdfPath);
        ReaderWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        DeepLinkRouter::Dependencies deps;
        deps.contentHosts = {QStringLiteral("127.0.0.1")};
        deps.push = [&w](const QString& route, const std::optional<QVariantMap>& arguments) {
            w.world.open(route, arguments.value_or(QVariantMap()));
            return true;
        };
        deps.privateRoutesOpen = [] { return true; };
        DeepLinkRouter router(deps);
        QVERIFY(router.handle(QUrl(link)));
        NotesReadViewScreen* screen = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (screen = w.screen()) != nullptr; }));
        if (pdfPath.isEmpty()) {
            EmptyState* missing = nullptr;
            QVERIFY(SandboxScreenWorld::waitFor([&] { return (missing = screen->findChild<EmptyState*>("readerNoFile")) != nullptr; }));
            QCOMPARE(missing->title(), QStringLiteral("Couldn't open these notes"));
            QVERIFY(missing->isVisible());
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !screen->findChild<QWidget*>("readerSpinner"); }));
            QVERIFY(!screen->pdfView());
            return;
        }
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->pdfView() != nullptr; }));
        QCOMPARE(screen->pdfPath(), pdfPath);
        QCOMPARE(screen->args().pageNo, std::optional<int>(2));
        QVERIFY(!screen->findChild<EmptyState*>("readerNoFile"));
    }

    // The line under the bar cross-fades when the page count changes and moves at once on a
    // page turn within the same document.
    void progressLineFadesOnANewPageCount() {
        ReaderProgressLine line;
        line.resize(200, 2);
        line.setProgress(0, 0);
        QVERIFY(!line.fading());
        line.setProgress(0.5, 4);
        QVERIFY(line.fading());
        QCOMPARE(line.share(), 0.5);
        QTRY_VERIFY_WITH_TIMEOUT(!line.fading(), 2000);
        line.setProgress(0.75, 4);
        QVERIFY(!line.fading());
        QCOMPARE(line.share(), 0.75);
    }

    // "Mark unread" of a read note shows its check in the success colour; "Mark as read" an
    // empty circle in the label's colour.
    void moreMenuShowsTheReadState() {
        const QList<QPair<QString, QString>> entries{{"theme", "Dark page"}, {"mark-read", "Mark unread"}};
        ReaderMoreMenu read(entries, false, true);
        const CustomButton* check = read.findChild<CustomButton*>("readerMenu_mark-read");
        QVERIFY(check && check->props().iconColor);
        QCOMPARE(check->props().icon, QStringLiteral("check_circle"));
        QCOMPARE(check->props().iconColor(&read), AppTokens::success(&read));
        ReaderMoreMenu unread(entries, false, false);
        const CustomButton* circle = unread.findChild<CustomButton*>("readerMenu_mark-read");
        QVERIFY(circle && !circle->props().iconColor);
        QCOMPARE(circle->props().icon, QStringLiteral("radio_button_unchecked"));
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
        // Its colour is the theme's primary, blue in the light theme and violet in the dark one.
        QCOMPARE(NotesReadViewScreen::spinnerColor(screen).rgba(), 0xFF0048D0u);
        theme_context::setDark(screen->window(), true);
        QCOMPARE(NotesReadViewScreen::spinnerColor(screen).rgba(), 0xFF6C3FFFu);
        theme_context::setDark(screen->window(), false);
        awaitTask(screen->toggleCurrentPageBookmark());
        QVERIFY(screen->bookmarkedPages().isEmpty());
    }

    // An annotation opened from elsewhere (My Highlights, a bookmark) is shown once the document
    // has loaded: its page, given with its box; without a page or with an empty box, no jump.
    void opensAtTheAnnotationGiven_data() {
        QTest::addColumn<QVariantMap>("jump");
        QTest::addColumn<int>("page");  // the page shown after the jump's delay
        QTest::newRow("page and box") << QVariantMap{{"jumpToAnnotationPage", 3}, {"jumpToAnnotationBbox", QVariantList{72.0, 610.5, 240.0, 14.0}}} << 3;
        QTest::newRow("a flat box still turns to the page")
            << QVariantMap{{"jumpToAnnotationPage", 4.7}, {"jumpToAnnotationBbox", QVariantList{72.0, 610.5, 0.0, 0.0}}} << 4;
        QTest::newRow("a box without its page") << QVariantMap{{"jumpToAnnotationBbox", QVariantList{72.0, 610.5, 240.0, 14.0}}} << 1;
        QTest::newRow("an empty box") << QVariantMap{{"jumpToAnnotationPage", 3}, {"jumpToAnnotationBbox", QVariantList{}}} << 1;
    }
    void opensAtTheAnnotationGiven() {
        QFETCH(QVariantMap, jump);
        QFETCH(int, page);
        ReaderWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        QVariantMap args = readerWorldNoteArgs(1);
        args.insert(jump);
        w.world.open(notes_reader::readerRoute(), args);
        NotesReadViewScreen* screen = w.screen();
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.pdf->created.isEmpty(); }));
        w.pdf->loaded(4);
        QCOMPARE(screen->currentPage(), 1);
        // Not before the view has settled on the loaded document.
        QTest::qWait(200);
        QCOMPARE(screen->currentPage(), 1);
        QTest::qWait(500);
        QCOMPARE(screen->currentPage(), page);
        const auto turnedTo = [&](int shown) {
            for (const QVariantMap& c : w.pdf->calls)
                if (c.value("method") == "setPage" && c.value("args").toMap().value("page").toInt() == shown - 1) return true;
            return false;
        };
        QCOMPARE(turnedTo(page), page != 1);
    }

    // The back arrow ticks and closes at once, leaving the page reached saved on the way out.
    void theBackArrowTicksAndCloses() {
        ReaderWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(notes_reader::readerRoute(), readerWorldNoteArgs(1));
        NotesReadViewScreen* screen = w.screen();
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.pdf->created.isEmpty(); }));
        w.pdf->loaded(4);
        awaitTask(screen->jumpToPage(3));
        QList<Haptics::Kind> ticks;
        Haptics::setPlayer([&ticks](Haptics::Kind k) { ticks << k; });
        const auto noPlayer = qScopeGuard([] { Haptics::setPlayer({}); });
        QTest::mouseClick(screen->findChild<QWidget*>("readerBack"), Qt::LeftButton);
        QCOMPARE(ticks.value(0, Haptics::Kind::heavy), Haptics::Kind::selection);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.screen(); }, 300));
        auto* notes = AppScope::find<NotesCategoryStore>(w.world.window());
        QVERIFY(notes);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return readerWorldSavedPage(notes) == 3; }, 4000));
    }

    // Each AI action opens what serves it for the page on screen: its sheet, named after the
    // reader's page, or read-aloud switched on and, the second time, off again.
    void aiActionsOpenTheirSheets_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("sheet");  // the sheet's class, empty: read-aloud
        QTest::addColumn<QString>("title");
        QTest::newRow("summary") << int(AiAction::summary) << "AiSummarySheet" << "Summary";
        QTest::newRow("recall") << int(AiAction::recall) << "AiRecallSheet" << "Recall · Page 2";
        QTest::newRow("quiz") << int(AiAction::quiz) << "AiQuizSheet" << "Quiz me";
        QTest::newRow("explain") << int(AiAction::explain) << "AiExplainSheet" << "";
        QTest::newRow("info") << int(AiAction::info) << "AiInfoSheet" << "Page 2 info";
        QTest::newRow("read aloud") << int(AiAction::readAloud) << "" << "";
    }
    void aiActionsOpenTheirSheets() {
        QFETCH(int, action);
        QFETCH(QString, sheet);
        QFETCH(QString, title);
        ReaderWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        QStringList spoken;
        testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kTextToSpeech),
                                        [&spoken](const engine::MethodCall& call) -> QVariant {
                                            if (call.method == QLatin1String("getVoices")) return QVariantList{QVariantMap{{"name", "Aria"}, {"locale", "en-US"}}};
                                            if (call.method == QLatin1String("speak")) {
                                                spoken << call.argMap().value("text").toString();
                                                return 1;
                                            }
                                            return {};
                                        });
        const auto noSpeech = qScopeGuard([] {
            engine::Messenger::current()->setMethodHandler(QString::fromLatin1(engine::channels::kTextToSpeech), {});
        });
        w.world.open(notes_reader::readerRoute(), readerWorldNoteArgs(2));
        NotesReadViewScreen* screen = w.screen();
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.pdf->created.isEmpty(); }));
        w.pdf->loaded(4);
        QCOMPARE(screen->currentPage(), 2);
        screen->handleAiAction(AiAction(action), screen->pdfSource());
        if (sheet.isEmpty()) {
            QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->isSpeaking(); }));
            QCOMPARE(spoken, QStringList{"Acute coronary syndromes page text"});
            QCOMPARE(Overlays::openCount(w.world.window()), 0);
            screen->handleAiAction(AiAction::readAloud, screen->pdfSource());
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !screen->isSpeaking(); }));
            return;
        }
        QWidget* opened = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (QWidget* c : w.world.window()->findChildren<QWidget*>())
                if (QString::fromLatin1(c->metaObject()->className()) == sheet) opened = c;
            return opened != nullptr;
        }));
        if (auto* record = qobject_cast<AiRecordSheet*>(opened)) QCOMPARE(record->titleText(), title);
        Overlays::dismissTop(w.world.window());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return Overlays::openCount(w.world.window()) == 0; }));
    }

    // The leave check saves the page reached before the export, whatever the document's state:
    // here its pages were never reported, and the page asked for is saved all the same.
    void theLeaveCheckSavesBeforeTheExport() {
        ReaderWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(notes_reader::readerRoute(), readerWorldNoteArgs(3));
        NotesReadViewScreen* screen = w.screen();
        QVERIFY(screen);
        auto* notes = AppScope::find<NotesCategoryStore>(screen);
        QVERIFY(notes);
        QVERIFY(readerWorldSavedPage(notes) != 3);
        QVERIFY(!screen->pdfView() || !screen->pdfView()->isLoaded());
        QVERIFY(awaitTask(screen->leaveCheck()));
        // Saved by the check itself: the page is still open, so closing has not sent it.
        QVERIFY(w.screen());
        QCOMPARE(readerWorldSavedPage(notes), 3);
    }

    // A step of the leave check that fails goes to the crash reports, and never keeps the
    // student on the page: the check answers that the page may close.
    void aFailedLeaveCheckIsReportedAndLetsGo_data() {
        QTest::addColumn<int>("failingPause");
        QTest::newRow("the first pause") << 300;
        QTest::newRow("the last pause") << 200;
    }
    void aFailedLeaveCheckIsReportedAndLetsGo() {
        QFETCH(int, failingPause);
        ReaderWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(notes_reader::readerRoute(), readerWorldNoteArgs(2));
        NotesReadViewScreen* screen = w.screen();
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.pdf->created.isEmpty(); }));
        w.pdf->loaded(4);
        testing_support::RecordingChannel crashes;
        crashes.install(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kFirebaseCrashlytics));
        ReaderFailingPauseClock clock(failingPause);
        QTest::keyClick(screen, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.screen(); }));
        QTRY_COMPARE(int(crashes.calls.size()), 1);
        QCOMPARE(crashes.calls.first().method, QStringLiteral("recordError"));
        QCOMPARE(crashes.calls.first().argMap().value("message").toString(), QString("the pause was refused"));
        QCOMPARE(crashes.calls.first().argMap().value("fatal").toBool(), false);
    }
};

REGISTER_TEST(NotesReaderScreenTest);
#include "notes_reader_screen_test.moc"
