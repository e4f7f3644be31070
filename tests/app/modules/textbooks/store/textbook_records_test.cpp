/*
 * Feeds small JSON texts to the textbook_records functions and the flashcard deck and compares the
 * labels, numbers and reader arguments that come out. No network, storage or messenger is set up,
 * as these rules work on their inputs alone. Much of the weight is on incomplete replies: missing,
 * null, blank and wrongly typed fields each have an expected fallback. The tables use -1, 0 or an
 * empty text where a value is absent.
 */
#include <QTest>

#include "app/modules/textbooks/store/textbook_flashcard_deck.h"
#include "tests/support/test_registry.h"
#include "app/modules/textbooks/store/textbook_records.h"

namespace tr = textbook_records;

namespace {
// Callers pass a pointer into a temporary byte array that lives only until the end of the full
// expression; the text is copied and parsed within it.
Json tbJson(const char* text) { return json_kit::parse(std::string(text)); }
}  // namespace

// How the textbook screens read the server's records, map pages and name the chapter file.
class TextbookRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void subtitle_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("none") << R"({})" << "Full text · Highlights · Bookmarks";
        // An edition made only of spaces counts as no edition.
        QTest::newRow("blank") << R"({"edition": "  "})" << "Full text · Highlights · Bookmarks";
        QTest::newRow("plain") << R"({"edition": "21st"})" << "Full text · 21st edition";
        // The word is recognised whatever its letter case, so nothing is appended and the server's
        // spelling stays.
        QTest::newRow("says it") << R"({"edition": "21st Edition"})" << "Full text · 21st Edition";
    }
    void subtitle() {
        QFETCH(QString, body);
        QFETCH(QString, subtitle);
        QCOMPARE(tr::subtitleFor(tbJson(body.toUtf8().constData())), subtitle);
    }

    void libraryReply_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("books");
        QTest::addColumn<int>("total");  // -1: none
        // The 3 is not an object and is skipped, so three entries give two books. The total is
        // accepted as text, "12" reading as 12, and is independent of how many books were listed.
        QTest::newRow("data list, text total") << R"({"data": [{"_id": "a"}, 3, {"_id": "b"}], "stats": {"total": "12"}})" << 2 << 12;
        QTest::newRow("bare list") << R"([{"_id": "a"}])" << 1 << -1;
        // Text that is not a number gives no total, which is different from a total of 0.
        QTest::newRow("bad total") << R"({"data": [], "stats": {"total": "x"}})" << 0 << -1;
        QTest::newRow("no list") << R"({"data": {"x": 1}})" << 0 << -1;
    }
    void libraryReply() {
        QFETCH(QString, body);
        QFETCH(int, books);
        QFETCH(int, total);
        const Json j = tbJson(body.toUtf8().constData());
        QCOMPARE(tr::extractTextbooks(j).size(), books);
        QCOMPARE(tr::libraryTotal(j).value_or(-1), total);
    }

    void headerAndCode() {
        QCOMPARE(tr::headerCount(1), QStringLiteral("1 textbook in your library"));
        QCOMPARE(tr::headerCount(12), QStringLiteral("12 textbooks in your library"));
        const QList<Json> books = tr::extractTextbooks(tbJson(R"([{"short_code": "HARR"}, {"short_code": "FNC"}])"));
        // The code is matched without regard to case, and the result is an index: "fnc" finds
        // "FNC" at 1. An empty code matches nothing and gives -1, as an unknown one does.
        QCOMPARE(tr::findByCode(books, QStringLiteral("fnc")), 1);
        QCOMPARE(tr::findByCode(books, QStringLiteral("")), -1);
        QCOMPARE(tr::findByCode(books, QStringLiteral("xyz")), -1);
    }

    // Sections by order then first appearance, no slug last; chapters by number inside each.
    void sections() {
        const QList<Json> chapters = tr::extractChapters(tbJson(R"({"data": {"chapters": [
            {"_id": "1", "chapter_number": 4, "section_slug": "b", "section_name": "Bee", "section_order": 2},
            {"_id": "2", "chapter_number": 3, "section_slug": "a", "section_name": "Ay", "section_order": 1},
            {"_id": "3", "chapter_number": 9},
            {"_id": "4", "chapter_number": 1, "section_slug": "b", "section_order": 2},
            {"_id": "5", "chapter_number": 2, "section_slug": "c", "section_order": 2.7},
            {"_id": "6", "chapter_number": 7}]}})"));
        // Six chapters fall into four sections. The order 2.7 is read as 2, which ties "c" with
        // "b", and "b" goes first because it appeared first.
        const QList<tr::ChapterSection> s = tr::groupBySection(chapters);
        QCOMPARE(s.size(), 4);
        QCOMPARE(s[0].name, QStringLiteral("Ay"));
        // The second chapter of "b" carries no section name, and the section still shows the one
        // given by the first.
        QCOMPARE(s[1].name, QStringLiteral("Bee"));
        QCOMPARE(s[2].name, QStringLiteral("Other chapters"));  // "c": same order 2, appeared later
        // A section with a slug but no name gets "Other chapters"; chapters without a slug are
        // gathered under "All chapters".
        QCOMPARE(s[3].name, QStringLiteral("All chapters"));
        // Section "b" holds chapters 4 and 1, so the record with id 4, which is chapter 1, moves
        // to the front. Among those without a slug, chapter 7 comes before chapter 9 in the same
        // way.
        QCOMPARE(tr::textAt(s[1].chapters[0], "_id"), QStringLiteral("4"));
        QCOMPARE(tr::textAt(s[3].chapters[0], "_id"), QStringLiteral("6"));
        QCOMPARE(tr::filterChapters(chapters, QStringLiteral("9")).size(), 1);
    }

    // The MCQ count reads 0 when the server leaves it out or sends it empty.
    void mcqCount_data() {
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QString>("text");
        QTest::newRow("counted") << R"({"linked_mcqs": 12})" << "12 MCQs";
        QTest::newRow("missing") << R"({})" << "0 MCQs";
        QTest::newRow("null") << R"({"linked_mcqs": null})" << "0 MCQs";
    }
    void mcqCount() {
        QFETCH(QString, chapter);
        QFETCH(QString, text);
        QCOMPARE(tr::mcqCountText(tbJson(chapter.toUtf8().constData())), text);
    }

    void rowTexts_data() {
        QTest::addColumn<QString>("progress");
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QString>("text");
        // Completion wins over the page: the reader stopped on page 2, yet the row says only that
        // the chapter is read.
        QTest::newRow("read") << R"({"is_completed": true, "current_pdf_page": 2})" << R"({})" << "✓ Read";
        // With no saved page the reader counts as being on page 1.
        QTest::newRow("no page") << R"({"total_pdf_pages": 20})" << R"({})" << "p.1 / 20";
        // The chapter's own page count steps in when the progress record has no total.
        QTest::newRow("chapter count") << R"({"current_pdf_page": 5})" << R"({"pdf_page_count": 17})" << "p.5 / 17";
        // A page without any total is not shown at all.
        QTest::newRow("neither") << R"({"current_pdf_page": 5})" << R"({})" << "";
    }
    void rowTexts() {
        QFETCH(QString, progress);
        QFETCH(QString, chapter);
        QFETCH(QString, text);
        const Json p = tbJson(progress.toUtf8().constData());
        QCOMPARE(tr::progressText(&p, tbJson(chapter.toUtf8().constData())), text);
    }

    void accuracy() {
        // The limits belong to the better tone: 75 is already success and 50 already warning,
        // while one point less drops a step.
        QCOMPARE(tr::accuracyTone(75), tr::Tone::success);
        QCOMPARE(tr::accuracyTone(74), tr::Tone::warning);
        QCOMPARE(tr::accuracyTone(50), tr::Tone::warning);
        QCOMPARE(tr::accuracyTone(49), tr::Tone::danger);
        const Json impact = tbJson(R"({"accuracy_pct": 72, "attempted_mcqs": 14})");
        QCOMPARE(tr::accuracyText(&impact), QStringLiteral("72% acc (14 attempted)"));
        // A null accuracy gives an empty text and not "0% acc".
        const Json none = tbJson(R"({"accuracy_pct": null})");
        QCOMPARE(tr::accuracyText(&none), QString());
    }

    void banner_data() {
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("heading");
        // Only a gain gets a plus sign added; a loss shows the minus of the number itself, and 0
        // has no sign.
        QTest::newRow("gain") << R"({"accuracy_with_read": 72, "accuracy_without_read": 58, "boost": 14})" << "Your reading impact +14% boost";
        QTest::newRow("loss") << R"({"accuracy_with_read": 50, "boost": -3})" << "Your reading impact -3% boost";
        QTest::newRow("even") << R"({"accuracy_with_read": 50, "boost": 0})" << "Your reading impact 0% boost";
        // A missing boost is left out and not shown as 0%; the space before it stays.
        QTest::newRow("no boost") << R"({"accuracy_with_read": 50, "boost": null})" << "Your reading impact ";
    }
    void banner() {
        QFETCH(QString, summary);
        QFETCH(QString, heading);
        const Json s = tbJson(summary.toUtf8().constData());
        // The figure for chapters read is enough here, since some rows have no
        // "accuracy_without_read".
        QVERIFY(tr::impactHasAccuracy(s));
        QCOMPARE(tr::impactHeading(s), heading);
    }
    void plainBanner() {
        const Json s = tbJson(R"({"chapters_read": 2, "chapters_total": 9})");
        QVERIFY(!tr::impactHasAccuracy(s));
        QVERIFY(tr::impactPlainSentence(s).startsWith(QStringLiteral("Read 2 of 9 chapters so far.")));
        // A figure that is not there shows as a dash.
        QCOMPARE(tr::impactFigure(s, "accuracy_with_read"), QStringLiteral("—"));
    }

    void pages_data() {
        QTest::addColumn<int>("pdfPage");   // 0: none
        QTest::addColumn<int>("bookPage");  // 0: none
        QTest::addColumn<int>("start");     // 0: none
        QTest::addColumn<int>("count");     // 0: none
        QTest::addColumn<int>("opens");
        // A book page maps to book page minus start plus 1. Here 239 - 240 + 1 = 0, which is
        // raised to the first page.
        QTest::newRow("before the chapter") << 0 << 239 << 240 << 20 << 1;
        // 300 - 240 + 1 = 61 lies beyond the 20 pages, so the last page opens.
        QTest::newRow("after the chapter") << 0 << 300 << 240 << 20 << 20;
        // 245 - 240 + 1 = 6, inside the chapter and used as it is.
        QTest::newRow("inside") << 0 << 245 << 240 << 20 << 6;
        // A PDF page that is already known is used directly, and the book page is not looked at.
        QTest::newRow("saved page wins") << 7 << 300 << 240 << 20 << 7;
        QTest::newRow("nothing") << 0 << 0 << 0 << 0 << 1;
        // Without the chapter's first book page, page 12 cannot be mapped, so the reader opens at
        // 1.
        QTest::newRow("no start") << 0 << 12 << 0 << 0 << 1;
    }
    void pages() {
        QFETCH(int, pdfPage);
        QFETCH(int, bookPage);
        QFETCH(int, start);
        QFETCH(int, count);
        QFETCH(int, opens);
        tr::ReaderArgs a;
        // A 0 leaves the optional unset, so the row tests an absent value and not a page 0.
        if (pdfPage) a.initialPdfPage = pdfPage;
        if (bookPage) a.initialBookPage = bookPage;
        if (start) a.bookPageStart = start;
        if (count) a.pdfPageCount = count;
        QCOMPARE(a.resolvedInitialPdfPage(), opens);
        // The way back is start plus PDF page minus 1: page 6 of a chapter starting at 240 is book
        // page 245. Without a start the PDF page number is returned unchanged.
        QCOMPARE(a.pdfPageToBookPage(6), start ? 5 + start : 6);
    }

    // The solution screen's map (TextbookRef::readerArguments) reads back whole; 0 means none.
    void readerRouteArguments() {
        // Several keys are named differently from the fields they fill: chapterHeading goes to
        // chapterTitle, textbookLabel to textbookCode, passage to highlightText and bookPage to
        // initialBookPage.
        const QVariantMap solution{{"pdfUrl", "http://127.0.0.1:8787/media/pdf/c.pdf"}, {"chapterHeading", "Ch.2: Heart failure"},
                                   {"textbookLabel", "FNC Vol 2"}, {"chapterId", "book-card-ch2"}, {"textbookId", "book-card"},
                                   {"bookPageStart", 97}, {"pdfPageCount", 0}, {"passage", "BNP rises"}, {"bookPage", 101},
                                   {"bookPageEnd", 188}};
        const tr::ReaderArgs a = tr::ReaderArgs::fromRoute(solution);
        QCOMPARE(a.chapterTitle, QStringLiteral("Ch.2: Heart failure"));
        QCOMPARE(a.textbookCode, QStringLiteral("FNC Vol 2"));
        QCOMPARE(a.initialBookPage.value_or(-1), 101);
        QVERIFY(!a.initialPdfPage);
        QVERIFY(!a.pdfPageCount);
        // 101 - 97 + 1 = 5. The count of 0 was read as unknown, so it does not pull the page down.
        QCOMPARE(a.resolvedInitialPdfPage(), 5);
        QCOMPARE(a.highlightText, QStringLiteral("BNP rises"));
        // Writing the arguments to a route and reading them back must lose nothing that the route
        // carries, so the two maps are compared whole.
        QCOMPARE(tr::ReaderArgs::fromRoute(a.toRoute()).toRoute(), a.toRoute());
        const Json book = tbJson(R"({"_id": "b1", "short_code": "FNC"})");
        const Json chapter = tbJson(R"({"_id": "c5", "chapter_number": 5, "chapter_title": "Valves", "pdf_url": "u", "book_page_start": 200})");
        const Json progress = tbJson(R"({"current_pdf_page": 9})");
        // No book page is asked for, so the reader resumes at the saved PDF page 9.
        QCOMPARE(tr::ReaderArgs::fromChapter(book, chapter, &progress, std::nullopt).initialPdfPage.value_or(-1), 9);
        // When a book page is asked for, the saved page is left out: a PDF page takes precedence
        // when the opening page is worked out, so 9 would hide the requested 212.
        const tr::ReaderArgs deep = tr::ReaderArgs::fromChapter(book, chapter, &progress, 212);
        QVERIFY(!deep.initialPdfPage);
        QCOMPARE(deep.chapterTitle, QStringLiteral("Ch.5: Valves"));
    }

    void chapterFile_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("plain");
        QTest::newRow("plain") << "book-card_ch1" << true;
        QTest::newRow("climbs out") << "../../etc/passwd" << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("empty") << "" << false;
    }
    void chapterFile() {
        QFETCH(QString, id);
        QFETCH(bool, plain);
        const QString name = tr::chapterFileName(id);
        QVERIFY(name.startsWith(QStringLiteral("tb-")) && name.endsWith(QStringLiteral(".pdf")));
        // Whatever the id holds, the result is a single file name with no separator and no parent
        // step.
        QVERIFY(!name.contains(QLatin1Char('/')) && !name.contains(QStringLiteral("..")));
        // The comparison works both ways: a plain id must appear unchanged, and each of the others
        // must be altered. An empty id therefore does not give "tb-.pdf".
        QCOMPARE(name == QStringLiteral("tb-") + id + QStringLiteral(".pdf"), plain);
    }

    void progressGoesOnlyToPlatformHosts() {
        // Scheme, host and port, here 8443, are taken from the PDF's address, and its path is
        // replaced by the endpoint's.
        QCOMPARE(tr::progressAddress(QUrl(QStringLiteral("https://cdn.example.org:8443/x/c.pdf"))).toString(),
                 QStringLiteral("https://cdn.example.org:8443/api/textbook/reading-progress"));
        // A local file has no server to report to, so the address is empty.
        QVERIFY(tr::progressAddress(QUrl(QStringLiteral("file:///tmp/c.pdf"))).isEmpty());
        // Host names are compared without regard to letter case, on the list's side too.
        QVERIFY(tr::isPlatformHost(QUrl(QStringLiteral("https://cdn.example.org/")), {QStringLiteral("CDN.example.org")}));
        QVERIFY(!tr::isPlatformHost(QUrl(QStringLiteral("https://evil.example.net/")), {QStringLiteral("cdn.example.org")}));
    }

    // Marks stay with positions; "Review again" does nothing on the last card.
    void flashcards() {
        TextbookFlashcardDeck deck = TextbookFlashcardDeck::from(tbJson(R"({"ai_recall_questions": [
            {"prompt": "A", "answer": "a"}, {"prompt": "B", "answer": "b"}, {"prompt": "C", "answer": "c"},
            {"prompt": "D"}, "x", {"prompt": "E", "answer": "e"}]})"));
        // "D" has no answer and "x" is not an object, so six entries leave the four cards A, B, C
        // and E.
        QCOMPARE(deck.cards.size(), 4);
        QCOMPARE(deck.counter(), QStringLiteral("1 / 4"));
        deck.flip(0);
        // The current card moves to the end, making the order B, C, E, A, while the position stays
        // at 0. The flip mark belonged to that position and is cleared, so B starts on its front.
        deck.markReview();
        QCOMPARE(deck.cards[0].prompt, QStringLiteral("B"));
        QCOMPARE(deck.cards[3].prompt, QStringLiteral("A"));
        QVERIFY(!deck.flipped.contains(0));
        // Each call marks the current position as learned and steps forward, so three calls go
        // from 0 to 3.
        deck.markLearned();
        deck.markLearned();
        deck.markLearned();
        QCOMPARE(deck.current, 3);
        // On the last card the first call marks position 3 and the second adds nothing, so four
        // marks remain for four cards.
        deck.markLearned();
        deck.markLearned();
        QCOMPARE(deck.learned.size(), 4);
        // "Review again" on the last card does nothing: the card keeps its place and its face.
        deck.flip(3);
        deck.markReview();
        QCOMPARE(deck.cards[3].prompt, QStringLiteral("A"));
        QVERIFY(deck.flipped.contains(3));
        // Paging by hand stops at both ends.
        QVERIFY(!deck.page(1));
        // The return value tells whether the position moved.
        QVERIFY(deck.page(-1));
        QCOMPARE(deck.current, 2);
        deck.current = 0;
        QVERIFY(!deck.page(-1));
        QCOMPARE(deck.current, 0);
    }
};

REGISTER_TEST(TextbookRecordsTest);
#include "textbook_records_test.moc"
