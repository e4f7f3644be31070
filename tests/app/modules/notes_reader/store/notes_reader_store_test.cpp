/*
 * Pins down the rules behind the notes reader as tables of inputs and expected results: route
 * arguments, PDF addresses and cache names, the auto-read delay, highlight export, overlay
 * drawing, page saving and what a visit reports on leaving. Nearly all of it calls plain functions
 * and value types with the time passed in as a number, so those tests need no waiting. The
 * page-saving test is the exception: it runs the Qt event loop in real time and records the calls
 * its callbacks receive. Some tests chain two parts, feeding route arguments into address building
 * or a highlight into the route parser.
 */
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "app/modules/notes_reader/store/annotation_overlay_item.h"
#include "app/modules/notes_reader/store/annotation_preset.h"
#include "app/modules/notes_reader/store/auto_read_rule.h"
#include "app/modules/notes_reader/store/my_highlights_rules.h"
#include "app/modules/notes_reader/store/notes_page_progress.h"
#include "app/modules/notes_reader/store/notes_pdf_source.h"
#include "app/modules/notes_reader/store/notes_reader_args.h"
#include "app/modules/notes_reader/store/reading_visit.h"
#include "tests/support/test_registry.h"

using Step = auto_read_rule::Step;

// Qt Test runs the private slots as tests, in the order declared. A slot whose name ends in _data
// is not a test itself: it fills the table for the slot of the same name, which then runs once per
// row and reads its columns with QFETCH. Column names and types must therefore match in both
// slots.
class NotesReaderStoreTest : public QObject {
    Q_OBJECT
private slots:
    // Ids arrive as numbers or text; booleans count only when they are booleans; a real page is
    // truncated; a box element that is no number is 0; a box that is no list is absent.
    void readsTheRouteArguments() {
        // The values are deliberately of mixed types. The double 42.0 must become the text 42 with
        // no decimals, the text "true" and the number 1 must both leave their flags false, and "x"
        // inside the box must turn into 0 without shifting its neighbours.
        const NotesReaderArgs a = NotesReaderArgs::fromRoute({{"title", "Cardiology"},
                                                              {"titleId", 42.0},
                                                              {"contentId", "c-1"},
                                                              {"isCompleted", "true"},
                                                              {"isBookMark", true},
                                                              {"pageNo", 3.9},
                                                              {"jumpToAnnotationBbox", QVariantList{1.5, "x", 3}},
                                                              {"jumpToAnnotationPage", 2},
                                                              {"fromBrain", 1},
                                                              {"initialPage", 9}});
        QCOMPARE(a.titleId, QString("42"));
        QCOMPARE(a.contentId, QString("c-1"));
        QVERIFY(!a.isCompleted);
        QVERIFY(a.isBookMark);
        QCOMPARE(a.pageNo, 3);
        QCOMPARE(*a.jumpToAnnotationBbox, (QList<double>{1.5, 0.0, 3.0}));
        QVERIFY(a.wantsAnnotationJump());
        QVERIFY(!a.fromBrain);
        // Here the jump fields have the wrong types: text that looks like a list, and a page
        // number given as text. Both end up absent instead of being converted, unlike the ids
        // above. With only a topicId present, chapterId() falls back to it while noteId() stays
        // empty.
        const NotesReaderArgs b = NotesReaderArgs::fromRoute({{"title", ""}, {"topicId", "t-9"}, {"jumpToAnnotationBbox", "1,2"},
                                                              {"jumpToAnnotationPage", "2"}});
        QVERIFY(!b.jumpToAnnotationBbox && !b.jumpToAnnotationPage && !b.wantsAnnotationJump());
        QCOMPARE(b.chapterId(), QString("t-9"));
        QCOMPARE(b.noteId(), QString());
        // An empty list is not enough for a jump, even though the page is valid.
        const NotesReaderArgs c = NotesReaderArgs::fromRoute({{"jumpToAnnotationBbox", QVariantList{}}, {"jumpToAnnotationPage", 4}});
        QVERIFY(!c.wantsAnnotationJump());
    }

    void pdfPathAndAddress_data() {
        QTest::addColumn<QString>("contentUrl");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("addressEnd");
        QTest::newRow("remote") << "https://cdn.example.com/notes/cardio.pdf" << "getPDF/cardio.pdf" << "/getPDF/cardio.pdf";
        QTest::newRow("local path of the downloads list") << "/home/s/.local/share/app/notes/neph.pdf" << "getPDF/neph.pdf"
                                                          << "/getPDF/neph.pdf";
        QTest::newRow("bare name") << "neuro.pdf" << "getPDF/neuro.pdf" << "/getPDF/neuro.pdf";
        // The path keeps ? and # as they are, and only the address encodes them, as %3F and %23.
        // Left raw in a URL they would start a query and a fragment, and the file name would be
        // cut to "a".
        QTest::newRow("query characters stay in the name") << "x/a?b#c.pdf" << "getPDF/a?b#c.pdf" << "/getPDF/a%3Fb%23c.pdf";
        QTest::newRow("none") << "" << "" << "";
    }
    void pdfPathAndAddress() {
        QFETCH(QString, contentUrl);
        QFETCH(QString, path);
        QFETCH(QString, addressEnd);
        // The root must be set before serverAddress runs, because the host check below expects the
        // address to be built from it.
        qputenv("PELSKORA_API_ROOT", "http://127.0.0.1:9/api");
        const NotesReaderArgs a = NotesReaderArgs::fromRoute({{"contentUrl", contentUrl}});
        QCOMPARE(a.pdfPath(), path);
        if (path.isEmpty()) return;
        const QUrl address = notes_pdf_source::serverAddress(path);
        QVERIFY2(address.toString(QUrl::FullyEncoded).endsWith(addressEnd), qPrintable(address.toString(QUrl::FullyEncoded)));
        QCOMPARE(address.host(), QString("127.0.0.1"));
        // The root ends in /api, but the PDF address hangs off the host itself, so that part of
        // the root has to be dropped.
        QVERIFY(!address.path().startsWith("/api"));
        qunsetenv("PELSKORA_API_ROOT");
    }

    // One cache file per address, always the same one, named by the address's MD5.
    void cacheFilesAreKeyedByAddress() {
        const QString a = notes_pdf_source::cacheFileFor("http://h/getPDF/a.pdf");
        QCOMPARE(a, notes_pdf_source::cacheFileFor("http://h/getPDF/a.pdf"));
        QVERIFY(a != notes_pdf_source::cacheFileFor("http://h/getPDF/b.pdf"));
        QVERIFY(a.startsWith(notes_pdf_source::cacheFolder() + "/"));
        // An MD5 digest is 16 bytes, hence exactly 32 lower-case hex digits before the extension.
        QVERIFY(QRegularExpression("/[0-9a-f]{32}\\.pdf$").match(a).hasMatch());
        QVERIFY(notes_pdf_source::cacheFolder().endsWith("/mzqd_pdf_cache"));
        // The scheme is matched without regard to case and only at the start, so a local file that
        // merely has http in its name stays local.
        QVERIFY(notes_pdf_source::isRemote("HTTPS://x/y.pdf"));
        QVERIFY(!notes_pdf_source::isRemote("/tmp/http.pdf"));
    }

    void autoReadRule_data() {
        QTest::addColumn<bool>("isRead");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("sinceMs");  // -1: not on the last page before
        // The action travels as an int, which needs no metatype for the enum; the test casts the
        // result the same way.
        QTest::addColumn<int>("action");
        QTest::addColumn<qint64>("newSinceMs");  // -1: cleared
        QTest::addColumn<qint64>("waitMs");
        // The test slot repeats this value. The rows are offsets from it, so the two must change
        // together.
        const qint64 now = 100'000;
        QTest::newRow("already read") << true << 5 << 5 << qint64(-1) << int(Step::Action::none) << qint64(-1) << qint64(0);
        // A one-page document is on its last page from the start, so it never starts the
        // countdown.
        QTest::newRow("one page") << false << 1 << 1 << qint64(-1) << int(Step::Action::none) << qint64(-1) << qint64(0);
        QTest::newRow("leaving the last page clears") << false << 4 << 5 << now - 3000 << int(Step::Action::none) << qint64(-1)
                                                      << qint64(0);
        // The first report on the last page stores the current time and asks for a check in 9 s,
        // one second beyond the 8 s that count as read.
        QTest::newRow("arriving waits 9 s") << false << 5 << 5 << qint64(-1) << int(Step::Action::checkLater) << now << qint64(9000);
        // Elapsed time is cut to whole seconds before the wait is worked out: 3500 ms counts as 3
        // s, and 9 - 3 leaves 6000 ms, not 5500. The start time is kept, so repeated reports do
        // not restart the countdown.
        QTest::newRow("3 s in waits 6 s") << false << 5 << 5 << now - 3500 << int(Step::Action::checkLater) << now - 3500
                                          << qint64(6000);
        QTest::newRow("8 s in marks") << false << 5 << 5 << now - 8000 << int(Step::Action::markRead) << now - 8000 << qint64(0);
    }
    void autoReadRule() {
        QFETCH(bool, isRead);
        QFETCH(int, page);
        QFETCH(int, count);
        QFETCH(qint64, sinceMs);
        QFETCH(int, action);
        QFETCH(qint64, newSinceMs);
        QFETCH(qint64, waitMs);
        const qint64 now = 100'000;
        // The table's -1 becomes an empty optional on the way in, and an empty optional becomes -1
        // again on the way out.
        const Step step = auto_read_rule::onPageReport(isRead, page, count, sinceMs < 0 ? std::nullopt : std::optional(sinceMs), now);
        QCOMPARE(int(step.action), action);
        QCOMPARE(step.lastPageSinceMs.value_or(-1), newSinceMs);
        QCOMPARE(step.waitMs, waitMs);
    }

    void autoReadCheck() {
        // The delayed check applies the 8 s limit to the millisecond: started at 1000, it is due
        // at 9000 but not at 8999. It also looks at the state again, so having left the last page,
        // being already read or having no start time each stop it, however late it comes.
        QVERIFY(auto_read_rule::dueOnCheck(false, 5, 5, 1000, 9000));
        QVERIFY(!auto_read_rule::dueOnCheck(false, 5, 5, 1000, 8999));
        QVERIFY(!auto_read_rule::dueOnCheck(false, 4, 5, 1000, 20000));
        QVERIFY(!auto_read_rule::dueOnCheck(true, 5, 5, 1000, 20000));
        QVERIFY(!auto_read_rule::dueOnCheck(false, 5, 5, std::nullopt, 20000));
    }

    // The study sheet: a title by the selected preset, the search line, the counts, groups by
    // title in character order with their items by page, tag texts and quotes.
    void highlightsExport() {
        auto item = [](QString title, qint64 page, QString tag, QString text) {
            TaggedAnnotation a;
            a.contentTitle = title;
            a.pageIndex = page;
            a.tag = tag;
            a.selectedText = text;
            return a;
        };
        // The items are out of order on purpose: Cardio page 4 comes before page 1, and the
        // untitled one is third. The empty title sorts first and counts as a PDF of its own, which
        // gives 3. The tag "custom" has no preset and is printed raw, an empty tag adds nothing,
        // and line breaks and outer spaces in a quote collapse to single spaces.
        const QList<TaggedAnnotation> items{item("Renal", 9, "high-yield", "  GFR falls\nwith age "), item("Cardio", 4, "custom", ""),
                                            item("", 2, "", "orphan"), item("Cardio", 1, "mnemonic", "MONA")};
        const QString expected = QStringLiteral(
            "# My Highlights · All tagged highlights\n"
            "Search: _\"gfr\"_\n"
            "\n"
            "4 highlights across 3 PDFs.\n"
            "\n"
            "## (untitled)\n\n"
            "- **p.2** — \"orphan\"\n\n"
            "## Cardio\n\n"
            "- **p.1** · 🧠 Mnemonic — \"MONA\"\n"
            "- **p.4** · 🏷 custom — _(annotation without selected text)_\n\n"
            "## Renal\n\n"
            "- **p.9** · ⭐ High-yield — \"GFR falls with age\"\n\n");
        // The search text only feeds the heading. Just one item contains "gfr", yet all four are
        // written, so filtering has to happen before this call.
        QCOMPARE(my_highlights_rules::exportMarkdown(items, "", "gfr"), expected);
        // With one item both nouns turn singular, and an empty search drops its line altogether.
        const QString one = my_highlights_rules::exportMarkdown({items[3]}, "mnemonic", "");
        QVERIFY(one.startsWith("# My Highlights · Mnemonic\n\n1 highlight across 1 PDF.\n"));
        QVERIFY(my_highlights_rules::exportMarkdown({}, "", "").isEmpty());
    }

    void highlightsChipsAndRows() {
        // No tag and no search gives an empty argument, but a search without a tag needs the
        // "__any__" marker. A chosen tag wins over both.
        QCOMPARE(my_highlights_rules::tagArgument("", ""), QString(""));
        QCOMPARE(my_highlights_rules::tagArgument("", "gfr"), QString("__any__"));
        QCOMPARE(my_highlights_rules::tagArgument("revise", "gfr"), QString("revise"));
        // A count of zero is left out of the chip instead of being shown as 0.
        QCOMPARE(my_highlights_rules::chipText("✨", "All", 0), QString("✨  All"));
        QCOMPARE(my_highlights_rules::chipText("⭐", "High-yield", 3), QString("⭐  High-yield  3"));
        QCOMPARE(AnnotationPreset::all().size(), 6);
        // Lookup goes by the exact tag, "high-yield"; the label shown to the user finds nothing.
        QVERIFY(!AnnotationPreset::forTag("High-yield"));
        TaggedAnnotation a;
        a.pageIndex = 5;
        a.tag = "inicet";
        QCOMPARE(my_highlights_rules::rowSubtitle(a), QString("p.5 · INI-CET"));
        a.contentTitle = "Neuro";
        // A tag without a preset is left out of the row, whereas the export prints it raw.
        a.tag = "other";
        QCOMPARE(my_highlights_rules::rowSubtitle(a), QString("Neuro · p.5"));
        a.contentId = "n-7";
        a.bbox = {1, 2, 3, 4};
        // Round trip: what the highlights list hands over must survive the route parser. The
        // content id arrives as titleId, and the box and page together must be enough to trigger
        // the jump.
        const QVariantMap args = my_highlights_rules::readerArguments(a, "http://x/a.pdf");
        const NotesReaderArgs parsed = NotesReaderArgs::fromRoute(args);
        QCOMPARE(parsed.titleId, QString("n-7"));
        QCOMPARE(parsed.pageNo, 5);
        QVERIFY(parsed.wantsAnnotationJump());
        QCOMPARE(parsed.pdfPath(), QString("getPDF/a.pdf"));
    }

    void overlayColours_data() {
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("argb");
        QTest::newRow("#rrggbb") << "#ff0000" << "note" << "#ffff0000";
        QTest::newRow("aarrggbb") << "80FF0000" << "note" << "#80ff0000";
        // Text that is not a colour falls back by type. A highlight uses a fixed amber, not one of
        // the three colours passed in; a note takes the first, a drawing the second and anything
        // else the third.
        QTest::newRow("a name") << "red" << "highlight" << "#ffe89b20";
        QTest::newRow("five digits") << "12345" << "note" << "#ff0000aa";
        QTest::newRow("not hex") << "GGGGGG" << "drawing" << "#ff00aa00";
        // The number parser's prefixes are not hex digits: no colour, not a transparent one.
        QTest::newRow("0x prefix") << "0x00FF00" << "note" << "#ff0000aa";
        // This value, like the ones before and after it, is exactly eight characters long, so a
        // length check alone would let it through as aarrggbb.
        QTest::newRow("sign prefix") << "+0FF00FF" << "drawing" << "#ff00aa00";
        QTest::newRow("inner space") << "FF 00FF0" << "highlight" << "#ffe89b20";
        QTest::newRow("empty") << "" << "shape" << "#ff777777";
    }
    void overlayColours() {
        QFETCH(QString, color);
        QFETCH(QString, type);
        QFETCH(QString, argb);
        AnnotationOverlayItem item;
        item.type = type;
        item.color = color;
        QCOMPARE(item.resolveColor(QColor("#0000aa"), QColor("#00aa00"), QColor("#777777")).name(QColor::HexArgb), argb);
    }

    // A box is scaled onto the drawn page; a note is always an 18 x 18 marker; without a box, or
    // on a page without a size, the record takes the corner badge.
    void overlayPlacement() {
        AnnotationOverlayItem item;
        item.type = "highlight";
        // The fifth number is ignored; the first four are x, y, width and height, each multiplied
        // by the scale.
        item.bbox = QList<double>{100, 200, 50, 10, 99};
        QCOMPARE(*item.placed(0.5, 595, 842), QRectF(50, 100, 25, 5));
        QVERIFY(!item.placed(0.5, 0, 842));
        item.type = "note";
        // Only the position scales for a note: at scale 2 it moves to 200, 400 but its marker
        // stays 18 wide.
        QCOMPARE(*item.placed(2, 595, 842), QRectF(200, 400, 18, 18));
        item.bbox = QList<double>{1, 2, 3};
        QVERIFY(!item.placed(1, 595, 842));
    }

    // Ten page changes in a burst: ten recents updates and one server save of the last page, 1.5 s
    // after the last change; closing saves the page again. Without a note id nothing is kept;
    // with the host keeping its own progress the server is never asked.
    void pageSavesAreDebounced() {
        // Both lists are declared before the progress objects and captured by reference, so they
        // outlive every callback that writes to them.
        QList<QPair<QString, int>> saves, recents;
        // The captures live in the lambda, not in the coroutine frame. That holds here because the
        // body never suspends; the id is taken by value and so belongs to the frame.
        auto save = [&saves](QString id, int page) -> QCoro::Task<void> {
            saves << qMakePair(id, page);
            co_return;
        };
        auto recent = [&recents](QString id, int page) { recents << qMakePair(id, page); };
        {
            NotesPageProgress progress({"n1", "c1", false}, 1, save, recent);
            for (int p = 1; p <= 10; ++p) {
                progress.pageChanged(p);
                QTest::qWait(100);
            }
            QCOMPARE(recents.size(), 10);
            // 1.5 s after the first change the burst is still going on: nothing is saved yet.
            QTest::qWait(1000);
            // Page 10 was reported about 1.1 s ago and the first page about 2 s ago. A timer that
            // did not restart on each change would have fired by now.
            QVERIFY(saves.isEmpty());
            QTRY_COMPARE_WITH_TIMEOUT(saves.size(), 1, 2500);
            QCOMPARE(saves.first(), qMakePair(QString("c1"), 10));
            // The page is already saved and nothing is pending, yet closing still sends it once
            // more. The short wait lets the event loop run before the calls are counted.
            progress.close();
            QTest::qWait(20);
            QCOMPARE(saves.size(), 2);
        }
        saves.clear();
        recents.clear();
        {
            NotesPageProgress noId({"", "", false}, 1, save, recent);
            noId.pageChanged(3);
            QVERIFY(!noId.savePending());
            noId.close();
            // The third value is the host's own-progress flag. Waiting 1.7 s passes the 1.5 s
            // delay, so a wrongly started save would show up; the recents still get page 4 twice,
            // from the change and from closing.
            NotesPageProgress own({"n2", "", true}, 1, save, recent);
            own.pageChanged(4);
            QTest::qWait(1700);
            own.close();
            QTest::qWait(20);
        }
        QVERIFY(saves.isEmpty());
        QCOMPARE(recents, (QList<QPair<QString, int>>{{"n2", 4}, {"n2", 4}}));
    }

    // What a visit reports on leaving: the planner hears of a planner visit or of five minutes
    // read, with the whole minutes from one on; the recall sheet comes once, after five minutes.
    void readingVisitReports_data() {
        QTest::addColumn<bool>("hasId");
        QTest::addColumn<bool>("fromBrain");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<int>("report");  // -1 none, 0 without minutes, else the minutes
        QTest::addColumn<bool>("recall");
        QTest::newRow("planner, 2 min") << true << true << qint64(2 * 60'000 + 5'000) << 2 << false;
        QTest::newRow("planner, 40 s") << true << true << qint64(40'000) << 0 << false;
        QTest::newRow("planner, 4:59") << true << true << qint64(5 * 60'000 - 1'000) << 4 << false;
        QTest::newRow("planner, 5 min") << true << true << qint64(5 * 60'000) << 5 << true;
        // One second short of five minutes is enough to silence a visit that did not come from the
        // planner; at five minutes it reports, but the recall sheet stays reserved for planner
        // visits.
        QTest::newRow("own, 4:59") << true << false << qint64(5 * 60'000 - 1'000) << -1 << false;
        QTest::newRow("own, 5 min") << true << false << qint64(5 * 60'000) << 5 << false;
        // Without an id there is nothing to report to the planner, but the recall sheet does not
        // depend on the id.
        QTest::newRow("no id") << false << true << qint64(9 * 60'000) << -1 << true;
    }
    void readingVisitReports() {
        QFETCH(bool, hasId);
        QFETCH(bool, fromBrain);
        QFETCH(qint64, elapsedMs);
        QFETCH(int, report);
        QFETCH(bool, recall);
        const auto got = reading_visit::plannerReport(hasId, fromBrain, elapsedMs);
        QCOMPARE(got.has_value(), report >= 0);
        // A report without minutes reads as 0 here, which matches the 40 s row: a report is sent,
        // but with no whole minute to give.
        if (got) QCOMPARE(got->actualMinutes.value_or(0), qint64(report));
        QCOMPARE(reading_visit::recallSheetDue(fromBrain, false, elapsedMs), recall);
        // Once the sheet has been shown, no length of visit brings it back.
        QVERIFY(!reading_visit::recallSheetDue(fromBrain, true, elapsedMs));
        QCOMPARE(reading_visit::minutes(5 * 60'000 - 1'000), qint64(4));
    }

    // The leave check saves the page only from a shown document, and logs its state either way.
    void closeSave_data() {
        QTest::addColumn<bool>("loading");
        QTest::addColumn<QString>("path");  // "-" for none
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("state");
        QTest::newRow("shown") << false << "/c/n1.pdf" << true << true
                               << "Save/export: _loading=false, _localPdfPath=/c/n1.pdf, _documentLoaded=true";
        QTest::newRow("still preparing") << true << "/c/n1.pdf" << true << false
                                         << "Save/export: _loading=true, _localPdfPath=/c/n1.pdf, _documentLoaded=true";
        QTest::newRow("no local file") << false << "-" << true << false
                                       << "Save/export: _loading=false, _localPdfPath=null, _documentLoaded=true";
        QTest::newRow("pages not reported") << false << "/c/n1.pdf" << false << false
                                            << "Save/export: _loading=false, _localPdfPath=/c/n1.pdf, _documentLoaded=false";
    }
    void closeSave() {
        QFETCH(bool, loading);
        QFETCH(QString, path);
        QFETCH(bool, loaded);
        QFETCH(bool, save);
        QFETCH(QString, state);
        // The "-" in the table becomes an empty optional, which the log line prints as null. All
        // three conditions must hold for a save, and each refusing row breaks exactly one.
        const auto plan = reading_visit::closeSave(loading, path == "-" ? std::nullopt : std::optional<QString>(path), loaded);
        QCOMPARE(plan.save, save);
        // The state line comes first in every case, and a refusal adds its reason as a second
        // line.
        QStringList lines{state};
        if (!save) lines << QStringLiteral("Cannot save: PDF not loaded, local path is null, or document not loaded");
        QCOMPARE(plan.logLines, lines);
    }
};

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included here,
// after the class, for the meta-object code to be compiled.
REGISTER_TEST(NotesReaderStoreTest);
#include "notes_reader_store_test.moc"
