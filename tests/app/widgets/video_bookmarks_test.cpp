/*
 * Checks video bookmarks from the raw server reply to the screen: how a row gets its title and
 * tag, how the list sheet loads, deletes, seeks and resizes, and how the floating button saves a
 * new bookmark. Widget tests first register answers on the fake transport in World, then open a
 * window with a ShellKitScope for sheets, dialogs and toasts, and finally inspect both the widgets
 * and the recorded requests. Loading, deleting and saving are asynchronous, so a test has to poll
 * or await the task before it compares results.
 */
#include <QLineEdit>
#include <QTest>
#include <QUrl>

#include "app/api_service/api_service.h"
#include "app/shell/kit_sheet_actions.h"
#include "app/shell/overlays.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/video_bookmarks_sheet.h"
#include "tests/app/widgets/kit_sheets/sheet_world.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/shell_kit_scope.h"
#include "tests/support/test_registry.h"

using testing_support::FakeTransport;
using video_bookmarks::BookmarkRow;
using video_bookmarks::timeText;

namespace {

using kit_sheets_testing::apiPath;
// A signed-in world with a fake transport and a virtual clock that skips retry pauses.
using World = kit_sheets_testing::SheetWorld;

// The order matters, since the sheet tests address rows by index: 0 has no label and takes its
// title from a concept, 1 is the whole-video marker, 2 has a legacy id and cannot be deleted.
const QByteArray kList = R"({"success": true, "data": [
    {"_id": "a", "position_seconds": 130.7, "color": "#0048D0"},
    {"_id": "w", "position_seconds": 50, "label": "__whole_video__"},
    {"_id": "legacy_bc_9", "position_seconds": 181, "label": "Old"}
]})";
// An end of 0 stands for start + 60, so this concept covers 120 up to 180 and takes in the
// bookmark at 130.7.
const QByteArray kEnrichment = R"({"status": "present", "enrichment": {"concept_timeline": [
    {"concept": "Frank–Starling law", "seconds": 120, "end_seconds": 0, "one_liner": "More stretch, more stroke.", "related_textbook": "ganong"}
]}})";

// Gives the bare enrichment object that BookmarkRow::from takes, without the status envelope of
// kEnrichment. An empty tag comes out as "AI" in the row.
Json timeline(double start, double end, const char* tag = "") {
    return Json{{"concept_timeline", Json::array({Json{{"concept", "Starling"}, {"seconds", start}, {"end_seconds", end},
                                                       {"one_liner", "x"}, {"related_textbook", tag}}})}};
}

}  // namespace

// Row reading, the sheet against a fake server, and the "Bookmark" button's save.
class VideoBookmarksTest : public QObject {
    Q_OBJECT
private slots:
    // Below an hour the text is minutes and seconds, both padded to two digits; from 3600 on an
    // unpadded hour goes in front. 3725 is 3600 + 2 * 60 + 5, so 1:02:05.
    void timeTexts_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "00:00";
        QTest::newRow("125") << qint64(125) << "02:05";
        QTest::newRow("3599") << qint64(3599) << "59:59";
        QTest::newRow("3600") << qint64(3600) << "1:00:00";
        QTest::newRow("3725") << qint64(3725) << "1:02:05";
    }
    void timeTexts() {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(timeText(seconds), text);
    }

    // A title is picked in this order: whole-video marker, own label, concept at the position,
    // then the time. A concept covers its start but not its end, and an end of zero or less is
    // replaced by start + 60.
    void rowTitles_data() {
        QTest::addColumn<QByteArray>("bookmark");
        QTest::addColumn<QByteArray>("enrichment");  // empty: none loaded
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("whole");
        QTest::newRow("concept without end, inside 60 s") << QByteArray(R"({"position_seconds": 130})")
                                                          << QByteArray(timeline(120, 0).dump().c_str()) << "Starling" << "AI" << false;
        QTest::newRow("past start + 60") << QByteArray(R"({"position_seconds": 181})") << QByteArray(timeline(120, 0).dump().c_str())
                                         << "Bookmark @ 03:01" << "" << false;
        // The concept runs from 120 up to but not including 200, so a bookmark at exactly 200
        // falls back to its time, 3 * 60 + 20.
        QTest::newRow("end is exclusive") << QByteArray(R"({"position_seconds": 200})") << QByteArray(timeline(120, 200, "guyton").dump().c_str())
                                          << "Bookmark @ 03:20" << "" << false;
        QTest::newRow("tag in capitals") << QByteArray(R"({"position_seconds": 150})") << QByteArray(timeline(120, 200, "guyton").dump().c_str())
                                         << "Starling" << "GUYTON" << false;
        // The label replaces only the title; the tag still comes from the concept at 130.
        QTest::newRow("label wins over concept") << QByteArray(R"({"position_seconds": 130, "label": "Loop"})")
                                                 << QByteArray(timeline(120, 0).dump().c_str()) << "Loop" << "AI" << false;
        // The marker also suppresses the tag, although 130 lies inside the concept.
        QTest::newRow("whole-video label") << QByteArray(R"({"position_seconds": 130, "label": "__whole_video__"})")
                                           << QByteArray(timeline(120, 0).dump().c_str()) << "Saved for later" << "" << true;
        QTest::newRow("file level") << QByteArray(R"({"bookmark_level": "file"})") << QByteArray() << "Saved for later" << "" << true;
        QTest::newRow("missing position") << QByteArray(R"({})") << QByteArray() << "Bookmark @ 00:00" << "" << false;
        QTest::newRow("at the concept's start") << QByteArray(R"({"position_seconds": 120})")
                                                << QByteArray(timeline(120, 0).dump().c_str()) << "Starling" << "AI" << false;
        // The fraction counts in the comparison, as 119.9 is before 120, and the time shown is cut
        // rather than rounded: 01:59, not 02:00.
        QTest::newRow("just before the start") << QByteArray(R"({"position_seconds": 119.9})")
                                               << QByteArray(timeline(120, 0).dump().c_str()) << "Bookmark @ 01:59" << "" << false;
        QTest::newRow("start + 60 is past a concept without end") << QByteArray(R"({"position_seconds": 180})")
                                                                  << QByteArray(timeline(120, 0).dump().c_str()) << "Bookmark @ 03:00" << "" << false;
        // The end becomes 120 + 60 = 180, so 179 is still inside.
        QTest::newRow("a negative end counts as start + 60") << QByteArray(R"({"position_seconds": 179})")
                                                             << QByteArray(timeline(120, -5).dump().c_str()) << "Starling" << "AI" << false;
        // The trailing space survives, so labels are not trimmed on reading; the save dialog trims
        // them instead.
        QTest::newRow("label shown as stored") << QByteArray(R"({"position_seconds": 130, "label": "Loop "})")
                                                    << QByteArray() << "Loop " << "" << false;
    }
    void rowTitles() {
        QFETCH(QByteArray, bookmark);
        QFETCH(QByteArray, enrichment);
        QFETCH(QString, title);
        QFETCH(QString, tag);
        QFETCH(bool, whole);
        // Stays empty when the row gives no enrichment, which is a different input from an
        // enrichment with no matching concept.
        std::optional<Json> e;
        if (!enrichment.isEmpty()) e = Json::parse(enrichment.toStdString());
        const BookmarkRow row = BookmarkRow::from(Json::parse(bookmark.toStdString()), e);
        QCOMPARE(row.title, title);
        QCOMPARE(row.conceptTag, tag);
        QCOMPARE(row.wholeVideo, whole);
    }

    void colourAndDeletable() {
        // A colour name is not hex and leaves the colour unset; six digits without "#" are
        // accepted and opaque.
        QVERIFY(!BookmarkRow::from(Json{{"color", "orange"}}, std::nullopt).color);
        QCOMPARE(*BookmarkRow::from(Json{{"color", "33AD48"}}, std::nullopt).color, QColor(0xFF33AD48));
        // Deletability follows from the id alone: the "legacy_bc_" prefix rules it out.
        QVERIFY(!BookmarkRow::from(Json{{"_id", "legacy_bc_1"}}, std::nullopt).deletable);
        QVERIFY(BookmarkRow::from(Json{{"_id", "b1"}}, std::nullopt).deletable);
    }

    // The list may sit under "data", "bookmarks" or "result", under another key, or be the whole
    // reply. Entries that are not objects are dropped, so the 5 in the first row leaves two. A
    // reply without a list, or one that is not JSON, gives an empty list rather than an error.
    void listReplyShapes_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count");
        QTest::newRow("data") << QByteArray(R"({"data": [{"_id": "1"}, 5, {"_id": "2"}]})") << 2;
        QTest::newRow("bookmarks") << QByteArray(R"({"bookmarks": [{"_id": "1"}]})") << 1;
        QTest::newRow("result") << QByteArray(R"({"ok": true, "result": [{"_id": "1"}]})") << 1;
        QTest::newRow("first list value") << QByteArray(R"({"ok": true, "items": [{"_id": "1"}, {"_id": "2"}]})") << 2;
        QTest::newRow("bare list") << QByteArray(R"([{"_id": "1"}])") << 1;
        QTest::newRow("no list") << QByteArray(R"({"ok": true})") << 0;
        QTest::newRow("not json") << QByteArray("<html>") << 0;
    }
    void listReplyShapes() {
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        World w;
        w.net.on("GET", apiPath("/user/video-bookmarks"), FakeTransport::Answer::json(200, body));
        ApiService api;
        const QList<Json> list = testing_support::awaitTask(api.listVideoBookmarks(QStringLiteral("v 1")));
        QCOMPARE(list.size(), count);
        // Compared in decoded form, so the test shows that the space in the id survives the trip
        // but does not fix how it is encoded.
        QCOMPARE(w.net.requests.last().url.query(QUrl::FullyDecoded), QStringLiteral("content_id=v 1"));
    }

    void sheetLoadsSeeksAndDeletes() {
        World w;
        // The delay keeps the first request open long enough to observe the loading state with no
        // rows.
        w.net.on("GET", apiPath("/user/video-bookmarks"), FakeTransport::Answer::json(200, kList).after(100));
        w.net.on("GET", apiPath("/video/enrichment-by-url"), FakeTransport::Answer::json(200, kEnrichment));
        w.net.on("DELETE", apiPath("/user/video-bookmarks/a"), FakeTransport::Answer::json(200, "{}"));
        w.net.on("DELETE", apiPath("/user/video-bookmarks/w"), FakeTransport::Answer::json(500, "{}"));
        QWidget window;
        testing_support::ShellKitScope shell(&window);
        window.resize(900, 800);
        window.show();
        QList<qint64> seeks;
        auto* sheet = new video_bookmarks::VideoBookmarksSheet(QStringLiteral("vid-1"), QStringLiteral("https://v/1.m3u8"),
                                                               [&seeks](qint64 s) { seeks << s; }, kit_sheet_actions::videoBookmarks());
        auto shown = kit_host::showSheet(&window, sheet);
        QVERIFY(sheet->loading());
        QCOMPARE(sheet->countShown(), 0);
        QTRY_VERIFY(!sheet->loading());
        // The enrichment comes from a request of its own, so it needs its own wait; until it is
        // there, row 0 has no concept to take its title from.
        QTRY_VERIFY(sheet->hasEnrichment());
        QCOMPARE(sheet->countShown(), 3);
        QCOMPARE(sheet->rows()[0].title, QStringLiteral("Frank–Starling law"));
        // 130.7 is cut to whole seconds.
        QCOMPARE(sheet->rows()[0].positionSeconds, 130);
        QVERIFY(!sheet->rows()[2].deletable);

        testing_support::awaitTask(sheet->deleteRow(QStringLiteral("w")));  // the server refuses: the row stays
        QCOMPARE(sheet->countShown(), 3);
        // A row leaves the list once the server has accepted the deletion. With "a" gone, the
        // whole-video row moves up to index 0, which the tap below relies on.
        testing_support::awaitTask(sheet->deleteRow(QStringLiteral("a")));
        QCOMPARE(sheet->countShown(), 2);

        QPointer<QWidget> guard(sheet);
        sheet->tapRow(0);  // the whole-video row: closes without seeking
        QVERIFY(seeks.isEmpty());
        QCOMPARE(Overlays::openCount(&window), 0);
    }

    void seekingRowClosesWithItsPosition() {
        World w;
        w.net.on("GET", apiPath("/user/video-bookmarks"), FakeTransport::Answer::json(200, kList));
        QWidget window;
        testing_support::ShellKitScope shell(&window);
        window.resize(900, 800);
        window.show();
        QList<qint64> seeks;
        auto* sheet = new video_bookmarks::VideoBookmarksSheet(QStringLiteral("vid-1"), QString(), [&seeks](qint64 s) { seeks << s; },
                                                               kit_sheet_actions::videoBookmarks());
        auto shown = kit_host::showSheet(&window, sheet);
        QTRY_VERIFY(!sheet->loading());
        QCOMPARE(w.net.count("GET", apiPath("/video/enrichment-by-url")), 0);  // no address: no enrichment
        // Sends a real click to the row widget instead of calling tapRow, so the row's own mouse
        // handling is covered too.
        QTest::mouseClick(sheet->rowViews()[0], Qt::LeftButton, {}, QPoint(60, 10));
        // The callback runs exactly once, with 130.7 cut to 130.
        QCOMPARE(seeks, QList<qint64>{130});
        QCOMPARE(Overlays::openCount(&window), 0);
    }

    void handleDragsTheSheetBetweenHalfAndNinetyPercent() {
        World w;
        w.net.on("GET", apiPath("/user/video-bookmarks"), FakeTransport::Answer::json(200, kList));
        QWidget window;
        testing_support::ShellKitScope shell(&window);
        window.resize(900, 800);
        window.show();
        // The drag goes through the native window handle, so the window has to be exposed before
        // the events are sent.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* sheet = new video_bookmarks::VideoBookmarksSheet(QStringLiteral("vid-1"), QString(), {}, kit_sheet_actions::videoBookmarks());
        auto shown = kit_host::showSheet(&window, sheet);
        QTRY_VERIFY(!sheet->loading());
        QWidget* card = sheet->parentWidget();
        QWidget* handle = sheet->dragHandle();
        QCOMPARE(handle->cursor().shape(), Qt::SizeVerCursor);
        const auto cardHeight = [&] { return card->geometry().height(); };
        QCOMPARE(cardHeight(), 400);  // half the window at first

        // One press, several moves: each move counts from the press, clamped at both ends. The
        // pointer is placed in window coordinates, since the handle rises with the sheet.
        const auto drag = [&](std::initializer_list<std::pair<int, int>> moves) {
            // The grip is taken once, at the press, and every dy is measured from it, not from the
            // previous move.
            const QPoint grip = handle->mapTo(&window, handle->rect().center());
            QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, grip);
            for (const auto& [dy, height] : moves) {
                QTest::mouseMove(window.windowHandle(), grip + QPoint(0, dy));
                QCOMPARE(cardHeight(), height);
                QCOMPARE(card->geometry().bottom(), window.height() - 1);  // it grows upwards from the bottom edge
                // bottom() is the last pixel row inside, so height - 21 leaves 20 pixels of the
                // card below the sheet.
                QCOMPARE(sheet->geometry().bottom(), card->height() - 21);  // the sheet follows its card
            }
            // Released at the point of the last move, so the release itself adds no further
            // distance.
            QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, grip + QPoint(0, moves.end()[-1].first));
        };
        // From 400: up 160 gives 560; up 600 would give 1000 and is held at 720, 90% of 800; up
        // 200 gives 600; down 150 would give 250 and is held at 400; up 80 gives 480.
        drag({{-160, 560}, {-600, 720}, {-200, 600}, {150, 400}, {-80, 480}});
        // A failed QCOMPARE inside the lambda returns only from the lambda, so the test has to
        // stop here by itself.
        if (QTest::currentTestFailed()) return;
        // 480 of 800.
        QCOMPARE(sheet->heightFraction(), 0.6);
        // A second drag starts from where the first one left the sheet.
        drag({{-100, 580}, {-400, 720}});
        if (QTest::currentTestFailed()) return;

        // The fraction holds when the window changes size.
        window.resize(900, 600);
        // The second drag began at 480 and ended held at 720, a fraction of 0.9; 0.9 of the new
        // height of 600 is 540.
        QCOMPARE(cardHeight(), 540);
    }

    // A refused request ends the loading state like an empty reply does, with no rows.
    void failedListLooksEmpty() {
        World w;
        w.net.on("GET", apiPath("/user/video-bookmarks"), FakeTransport::Answer::json(500, "{}"));
        video_bookmarks::VideoBookmarksSheet sheet(QStringLiteral("vid-1"), QString(), {}, kit_sheet_actions::videoBookmarks());
        QTRY_VERIFY(!sheet.loading());
        QCOMPARE(sheet.countShown(), 0);
    }

    // Both 200 and 201 count as saved, while 400 gives the failure message. Text of only spaces is
    // no label, yet the bookmark is still saved.
    void fabSavesThePositionOfThePress_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("hasLabel");
        QTest::addColumn<QString>("message");
        QTest::newRow("label") << " Loop " << 201 << true << "Bookmark saved at 02:05";
        QTest::newRow("only spaces") << "   " << 200 << false << "Bookmark saved at 02:05";
        QTest::newRow("server refuses") << "x" << 400 << true << "Could not save bookmark";
    }
    void fabSavesThePositionOfThePress() {
        QFETCH(QString, typed);
        QFETCH(int, status);
        QFETCH(bool, hasLabel);
        QFETCH(QString, message);
        World w;
        w.net.on("POST", apiPath("/user/video-bookmarks"), FakeTransport::Answer::json(status, R"({"data": {"_id": "n"}})"));
        QWidget window;
        testing_support::ShellKitScope shell(&window);
        window.resize(900, 700);
        window.show();
        // The button reads this through a reference, so changing it later shows which moment was
        // saved. 125.9 is cut to 125, shown as 02:05.
        double position = 125.9;
        auto* fab = new VideoBookmarkFab(QStringLiteral("vid-1"), [&position] { return position; }, kit_sheet_actions::videoBookmarks(), &window);
        QCOMPARE(fab->heroTag(), QStringLiteral("video_bookmark_fab_vid-1"));
        // press() runs up to the open dialog and then waits for the answer. Its task is therefore
        // kept and awaited only after the text is typed and confirmed; awaiting it here would
        // block on a dialog nobody answers.
        auto press = fab->press();
        QCOMPARE(Overlays::openCount(&window), 1);
        position = 400;  // the player moved on while the dialog was open
        auto* field = window.findChild<KitTextField*>();
        QVERIFY(field);
        QCOMPARE(field->lineEdit()->maxLength(), 200);
        field->lineEdit()->setText(typed);
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);  // Enter saves
        testing_support::awaitTask(std::move(press));
        // The request is recorded whatever the answer, so the body is also checked in the row the
        // server refuses.
        const Json body = Json::parse(w.net.requests.last().body.toStdString());
        QCOMPARE(body["position_seconds"].get<qint64>(), 125);
        // For blank text the key is left out entirely, not sent as an empty string.
        QCOMPARE(body.contains("label"), hasLabel);
        // The label is sent trimmed: " Loop " goes out as "Loop".
        if (hasLabel && typed.trimmed() == QLatin1String("Loop")) QCOMPARE(body["label"].get<std::string>(), std::string("Loop"));
        const auto toasts = BottomToast::visibleToasts(&window);
        QVERIFY(!toasts.isEmpty());
        QCOMPARE(toasts.last()->message(), message);
    }

    void fabCancelSavesNothing() {
        World w;
        QWidget window;
        testing_support::ShellKitScope shell(&window);
        window.resize(900, 700);
        window.show();
        auto* fab = new VideoBookmarkFab(QStringLiteral("vid-1"), [] { return 10.0; }, kit_sheet_actions::videoBookmarks(), &window);
        auto press = fab->press();
        QVERIFY(Overlays::dismissTop(&window));  // Escape or a click outside
        // Awaiting the task first proves that a dismissed dialog lets press() finish, and that a
        // request sent on the way out would be counted below.
        testing_support::awaitTask(std::move(press));
        QCOMPARE(w.net.requests.size(), 0);
    }
};

REGISTER_TEST(VideoBookmarksTest);
#include "video_bookmarks_test.moc"
