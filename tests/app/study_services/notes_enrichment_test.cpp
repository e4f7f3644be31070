/*
 * Checks how NotesEnrichmentService finds a chapter or page of enrichment, what it remembers and
 * logs, and how the JSON records are read. The service tests script GET replies in a StudyWorld,
 * make a service, wait for its tasks and compare the requests sent, in order, with what is
 * expected. A chapter read once fills the service's page memory, so later calls in a test depend
 * on earlier ones and on the running request count. The reading tests need no network: they turn a
 * parsed record into one line of text, with an empty line standing for an unreadable record.
 */
#include <QTest>

#include "app/services/enrichment/notes_enrichment_service.h"
#include "tests/app/storage_services/log_capture.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/test_registry.h"

using namespace study_testing;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;
using storage_services_testing::LogCapture;

namespace {
// Has 24 hex characters, the form of id the service is willing to ask the server for; a
// ten-character id gets no request in chapterOrder.
const QString kNotesHex = QStringLiteral("65f0a1b2c3d4e5f6aabbccdd");
// The space is deliberate: it has to arrive as + in the query, while the colon and slashes arrive
// percent-encoded.
const QString kNotesUrl = QStringLiteral("https://cdn.test/notes/cardio notes.pdf");

Json notesPage(int index, const char* summary) { return {{"page_index", index}, {"summary", summary}, {"key_terms", {"preload"}}}; }

// The bare 7 among the pages isn't an object and must be skipped, so this chapter reads as 3
// pages. The total of 12 is a separate field and doesn't have to match the pages held.
Json notesChapterBody() {
    return {{"chapter_summary", "Heart"}, {"total_pages", 12}, {"status", "ready"},
            {"pages", {notesPage(1, "one"), notesPage(2, "two"), notesPage(3, "three"), 7}}};
}

// Cuts the path after its first /notes/ and puts the encoded query back, so a request reads like
// content/<id>/enrichment/page/4. The content URL has a /notes/ of its own, but it sits in the
// query and so can't disturb the cut.
QString notesPathOf(const HttpRequest& r) {
    const QString q = r.url.query(QUrl::FullyEncoded);
    return r.url.path().section(QStringLiteral("/notes/"), 1) + (q.isEmpty() ? QString() : QLatin1Char('?') + q);
}

// Keeps the order of sending, so comparing two trails checks which endpoints were asked, how often
// and in what sequence.
QStringList notesTrail(const testing_support::FakeTransport& net) {
    QStringList out;
    for (const HttpRequest& r : net.requests) out.append(notesPathOf(r));
    return out;
}
}  // namespace

// The notes reader's enrichment: URL first and the server id second, the chapter filling the
// page memory, and the failures that end a call.
class NotesEnrichmentTest : public QObject {
    Q_OBJECT
    std::unique_ptr<StudyWorld> world_;

private slots:
    void init() { world_ = std::make_unique<StudyWorld>(); }
    void cleanup() { world_.reset(); }

    void chapterOrder_data() {
        QTest::addColumn<QString>("contentId");
        QTest::addColumn<Answer>("byUrl");
        QTest::addColumn<Answer>("byId");
        QTest::addColumn<QStringList>("trail");
        QTest::addColumn<bool>("found");
        // Absent is a successful reply that says there is nothing, unlike an HTTP refusal. Both
        // lead on to the id, but they leave different log lines.
        const Answer absent = StudyWorld::ok({{"status", "absent"}});
        const Answer present = StudyWorld::ok({{"status", "present"}, {"enrichment", notesChapterBody()}});
        const QString byUrl = QStringLiteral("enrichment-by-url?contentUrl=https%3A%2F%2Fcdn.test%2Fnotes%2Fcardio+notes.pdf");
        const QString byId = QStringLiteral("content/") + kNotesHex + QStringLiteral("/enrichment");
        QTest::newRow("found by url") << kNotesHex << present << absent << QStringList{byUrl} << true;
        // The spaces around the id must be gone from the second request, since byId in the trail
        // is built from the bare id.
        QTest::newRow("absent by url, then id (trimmed)") << "  " + kNotesHex + " " << absent << present << QStringList{byUrl, byId} << true;
        QTest::newRow("refused by url, then id") << kNotesHex << Answer::json(500, "{}") << present << QStringList{byUrl, byId} << true;
        // The id lookup is skipped without an error: the trail stops after the URL and the result
        // is simply empty.
        QTest::newRow("ten-character id never asked") << QStringLiteral("abcdef0123") << absent << present << QStringList{byUrl} << false;
        // A time-out is not treated like a refusal. A good reply waits under the id, yet the trail
        // shows it isn't fetched.
        QTest::newRow("url time-out ends the call") << kNotesHex << Answer::fail(Fault::Hang) << present << QStringList{byUrl} << false;
        // 12.0 is stored as a real, not an integer, so the record can't be read. That ends the
        // call instead of moving on to the id, where a good reply is scripted.
        QTest::newRow("real page count is unreadable")
            << kNotesHex << StudyWorld::ok({{"status", "present"}, {"enrichment", {{"total_pages", 12.0}}}}) << present
            << QStringList{byUrl} << false;
        QTest::newRow("page summary a number is unreadable")
            << kNotesHex << StudyWorld::ok({{"status", "present"}, {"enrichment", {{"pages", {{{"summary", 3}}}}}}}) << present
            << QStringList{byUrl} << false;
        // The bad value sits in a card list that the page record doesn't keep. It is type-checked
        // all the same and fails the chapter.
        QTest::newRow("dropped card wrongly typed")
            << kNotesHex << StudyWorld::ok({{"status", "present"}, {"enrichment", {{"pages", {{{"buzzword", {{{"why", 1}}}}}}}}}}) << present
            << QStringList{byUrl} << false;
    }
    void chapterOrder() {
        QFETCH(QString, contentId);
        QFETCH(Answer, byUrl);
        QFETCH(Answer, byId);
        QFETCH(QStringList, trail);
        QFETCH(bool, found);
        // Both endpoints are scripted in each row, even where the second should stay unused, so it
        // is the trail that decides whether the fallback happened.
        world_->net().on("GET", StudyWorld::path("/notes/enrichment-by-url"), byUrl);
        world_->net().on("GET", StudyWorld::path("/notes/content/" + kNotesHex + "/enrichment"), byId);
        NotesEnrichmentService service;
        const auto chapter = awaitTask(service.chapter(kNotesUrl, contentId));
        QCOMPARE(notesTrail(world_->net()), trail);
        QCOMPARE(chapter.has_value(), found);
        // A call that fails must not leave part of a chapter in memory.
        if (!found) QCOMPARE(service.cachedPageCount(), 0);
    }

    // One chapter fills the page memory under both keys; pages outside it are asked for, and a
    // page fetched by id is kept under the URL key too.
    void pagesFilledFromTheChapter() {
        world_->net().on("GET", StudyWorld::path("/notes/enrichment-by-url"),
                         StudyWorld::ok({{"status", "present"}, {"enrichment", notesChapterBody()}}));
        world_->net().on("GET", StudyWorld::path("/notes/enrichment-by-url/page"), StudyWorld::ok({{"status", "absent"}}));
        world_->net().on("GET", StudyWorld::path("/notes/content/" + kNotesHex + "/enrichment/page/4"),
                         StudyWorld::ok({{"status", "present"}, {"page", notesPage(4, "four")}}));
        NotesEnrichmentService service;
        QVERIFY(awaitTask(service.chapter(kNotesUrl, kNotesHex)));
        // Three readable pages, each stored under the URL and under the id, give 6 entries.
        QCOMPARE(service.cachedPageCount(), 6);
        QCOMPARE(awaitTask(service.page(kNotesUrl, 2, kNotesHex))->summary, QStringLiteral("two"));
        // With no URL, the page can be found only through the id key; the request count below
        // proves that it came from memory.
        QCOMPARE(awaitTask(service.page(QString(), 3, kNotesHex))->summary, QStringLiteral("three"));
        QCOMPARE(world_->net().requests.size(), 1);
        // The chapter itself is remembered under the id too, and the leading space is trimmed
        // before the lookup, so no second request goes out.
        QVERIFY(awaitTask(service.chapter(QString(), " " + kNotesHex)));
        QCOMPARE(world_->net().requests.size(), 1);

        // The chapter held pages 1 to 3, so page 4 misses the memory. The URL lookup says absent
        // and the id lookup finds it, which brings the requests from 1 to 3.
        QCOMPARE(awaitTask(service.page(kNotesUrl, 4, kNotesHex))->summary, QStringLiteral("four"));
        // mid(1) drops the first chapter request and leaves the two made for page 4.
        QCOMPARE(notesTrail(world_->net()).mid(1),
                 (QStringList{"enrichment-by-url/page?contentUrl=https%3A%2F%2Fcdn.test%2Fnotes%2Fcardio+notes.pdf&page=4",
                              "content/" + kNotesHex + "/enrichment/page/4"}));
        // No id is passed here, so only an entry under the URL key can answer, although the page
        // was fetched by id.
        QVERIFY(awaitTask(service.page(kNotesUrl, 4)));
        QCOMPARE(world_->net().requests.size(), 3);

        // Page 0 is never served nor asked for.
        QVERIFY(!awaitTask(service.page(kNotesUrl, 0, kNotesHex)));
        QCOMPARE(world_->net().requests.size(), 3);
    }

    // The trail of debug lines each road through a call leaves (a long URL is cut to 60
    // characters and "...").
    void logLines_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("url");
        QTest::addColumn<Answer>("byUrl");
        QTest::addColumn<Answer>("byId");
        QTest::addColumn<QStringList>("lines");
        // The prefix has 23 characters, so the whole is 23 + 50 + 4 = 77 and the cut at 60 falls
        // inside the run of a's.
        const QString longUrl = QStringLiteral("https://cdn.test/notes/") + QString(50, QLatin1Char('a')) + QStringLiteral(".pdf");
        const QString cut = longUrl.left(60) + QStringLiteral("...");
        const Answer absent = StudyWorld::ok({{"status", "absent"}});
        const Answer chapter = StudyWorld::ok({{"status", "present"}, {"enrichment", notesChapterBody()}});
        const Answer page = StudyWorld::ok({{"status", "present"}, {"page", notesPage(4, "four")}});
        QTest::newRow("chapter by url") << "chapter" << longUrl << chapter << absent
                                        << QStringList{"chapter() URL fetch url=" + cut, "chapter() URL status=200", "chapter() URL hit pages=3 status=ready"};
        // This URL has 39 characters and is logged whole, yet the three dots still follow it: they
        // don't prove that something was cut.
        QTest::newRow("chapter absent, then by id")
            << "chapter" << kNotesUrl << absent << chapter
            << QStringList{"chapter() URL fetch url=" + kNotesUrl + "...", "chapter() URL status=200", "chapter() URL absent",
                           "chapter() contentId fetch cid=" + kNotesHex, "chapter() cid status=200", "chapter() cid hit pages=3 status=ready"};
        // A refusal leaves its status line and no absent line; the absent line belongs to a reply
        // that was read and said so.
        QTest::newRow("chapter refused twice") << "chapter" << kNotesUrl << Answer::json(404, "{}") << absent
                                               << QStringList{"chapter() URL fetch url=" + kNotesUrl + "...", "chapter() URL status=404",
                                                              "chapter() contentId fetch cid=" + kNotesHex, "chapter() cid status=200",
                                                              "chapter() cid absent"};
        // A body that can't be parsed ends the call with a failed line straight after the fetch
        // line: no status line, and no attempt by id.
        QTest::newRow("chapter not json") << "chapter" << kNotesUrl << Answer::json(200, "<html>") << chapter
                                          << QStringList{"chapter() URL fetch url=" + kNotesUrl + "...", "chapter() failed: "};
        QTest::newRow("page absent twice") << "page" << longUrl << absent << absent
                                           << QStringList{"page() URL fetch p=4 url=" + cut, "page() URL response status=200", "page() URL absent for p=4",
                                                          "page() contentId fetch cid=" + kNotesHex + " p=4", "page() cid response status=200",
                                                          "page() cid absent for p=4"};
        // A page that is found ends with its status line. Unlike a chapter, it gets no hit line.
        QTest::newRow("page by id") << "page" << kNotesUrl << Answer::json(500, "{}") << page
                                    << QStringList{"page() URL fetch p=4 url=" + kNotesUrl + "...", "page() URL response status=500",
                                                   "page() contentId fetch cid=" + kNotesHex + " p=4", "page() cid response status=200"};
        // Valid JSON of the wrong shape ends the call just as unparsable text does, although the
        // id has a good page ready.
        QTest::newRow("page record a list") << "page" << kNotesUrl << StudyWorld::ok({{"status", "present"}, {"page", Json::array()}}) << page
                                            << QStringList{"page() URL fetch p=4 url=" + kNotesUrl + "...", "page() failed: "};
    }
    void logLines() {
        QFETCH(QString, op);
        QFETCH(QString, url);
        QFETCH(Answer, byUrl);
        QFETCH(Answer, byId);
        QFETCH(QStringList, lines);
        // The chapter and page endpoints share the same two replies, so one pair of columns serves
        // whichever call op selects.
        world_->net().on("GET", StudyWorld::path("/notes/enrichment-by-url"), byUrl);
        world_->net().on("GET", StudyWorld::path("/notes/enrichment-by-url/page"), byUrl);
        world_->net().on("GET", StudyWorld::path("/notes/content/" + kNotesHex + "/enrichment"), byId);
        world_->net().on("GET", StudyWorld::path("/notes/content/" + kNotesHex + "/enrichment/page/4"), byId);
        NotesEnrichmentService service;
        LogCapture log(QStringLiteral("[NotesEnrich] "));
        if (op == "chapter") awaitTask(service.chapter(url, kNotesHex));
        else awaitTask(service.page(url, 4, kNotesHex));
        QStringList got = log.lines();
        for (QString& line : got) line.remove(0, int(qstrlen("[NotesEnrich] ")));
        // Must come before the loop: a failed QCOMPARE returns from the test, which keeps got[i]
        // within range.
        QCOMPARE(got.size(), lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            // The text after failed: is the error's own message, so only the start is compared for
            // such lines.
            if (lines[i].endsWith(QStringLiteral("failed: "))) QVERIFY2(got[i].startsWith(lines[i]), qPrintable(got[i]));
            else QCOMPARE(got[i], lines[i]);
        }
    }

    // A page served from memory says which keys the call had; a call without a token says so
    // and sends nothing.
    void cacheHitAndNoTokenLines() {
        world_->net().on("GET", StudyWorld::path("/notes/enrichment-by-url"),
                         StudyWorld::ok({{"status", "present"}, {"enrichment", notesChapterBody()}}));
        NotesEnrichmentService service;
        QVERIFY(awaitTask(service.chapter(kNotesUrl, kNotesHex)));
        {
            // The inner block closes this capture before the second one opens with the same
            // prefix.
            LogCapture log(QStringLiteral("[NotesEnrich] "));
            QVERIFY(awaitTask(service.page(kNotesUrl, 2, kNotesHex)));
            QVERIFY(awaitTask(service.page(kNotesUrl, 3)));
            QVERIFY(awaitTask(service.page(QString(), 1, kNotesHex)));
            // A chapter answered from memory logs nothing, which is why four calls leave three
            // lines.
            QVERIFY(awaitTask(service.chapter(kNotesUrl)));
            QCOMPARE(log.lines(), (QStringList{"[NotesEnrich] cache HIT page=2 (url=true, id=true)", "[NotesEnrich] cache HIT page=3 (url=true, id=false)",
                                               "[NotesEnrich] cache HIT page=1 (url=false, id=true)"}));
        }
        QCOMPARE(world_->net().requests.size(), 1);
        world_->signOut();
        // A second service is used because the first already holds this chapter and its pages and
        // could answer without a token.
        NotesEnrichmentService signedOut;
        LogCapture log(QStringLiteral("[NotesEnrich] "));
        QVERIFY(!awaitTask(signedOut.chapter(kNotesUrl, kNotesHex)));
        QVERIFY(!awaitTask(signedOut.page(kNotesUrl, 2, kNotesHex)));
        QCOMPARE(log.lines(), (QStringList{"[NotesEnrich] chapter() no token", "[NotesEnrich] page() no token"}));
        QCOMPARE(world_->net().requests.size(), 1);
    }

    // A missing page_index reads as 0, and page 0 isn't served. Asking for page 1 therefore misses
    // the memory and has to go to the server, once.
    void chapterWithoutPageIndexIsPageZero() {
        world_->net().on("GET", StudyWorld::path("/notes/enrichment-by-url"),
                         StudyWorld::ok({{"status", "present"}, {"enrichment", {{"pages", {{{"summary", "no index"}}}}}}}));
        world_->net().on("GET", StudyWorld::path("/notes/enrichment-by-url/page"), StudyWorld::ok({{"status", "absent"}}));
        NotesEnrichmentService service;
        QVERIFY(awaitTask(service.chapter(kNotesUrl)));
        QVERIFY(!awaitTask(service.page(kNotesUrl, 1)));
        QCOMPARE(world_->sent("GET", "/notes/enrichment-by-url/page"), 1);
    }

    void signedOutAndSignOut() {
        world_->net().on("GET", StudyWorld::path("/notes/enrichment-by-url"),
                         StudyWorld::ok({{"status", "present"}, {"enrichment", notesChapterBody()}}));
        NotesEnrichmentService service;
        QVERIFY(awaitTask(service.chapter(kNotesUrl)));
        // Memory is emptied before signing out, so neither call below can be answered from it, and
        // without a token neither may send. The count stays at the one request made earlier.
        service.clearAll();
        world_->signOut();
        QVERIFY(!awaitTask(service.chapter(kNotesUrl)));
        QVERIFY(!awaitTask(service.page(kNotesUrl, 1)));
        QCOMPARE(world_->net().requests.size(), 1);
    }
};

// The enrichment records as the reader's panels read them: absent or null keys take their
// defaults, lists of texts take every element's text form, lists of records skip what is not an
// object, and any value of the wrong kind (a real where an integer is due included) makes the
// whole record unreadable, up to the chapter that holds it.
class NotesEnrichmentReadingTest : public QObject {
    Q_OBJECT

    // A page as the tests compare it: its index, summary, key terms, questions and recall stems.
    static QString describe(const NotesEnrichmentPage& p) {
        QStringList questions;
        for (const NotesMcq& m : p.mcqs) {
            QStringList options;
            for (const NotesMcqOption& o : m.options) options << o.text + (o.isCorrect ? "*" : "");
            // Chained arg calls fill the lowest marker left, so a question text holding %2 would
            // spoil the line; the rows here use plain texts. Question Q on page 4 with a correct
            // option a and a wrong b gives Q@4(a*,b).
            questions << QStringLiteral("%1@%2(%3)").arg(m.question).arg(m.pageRef).arg(options.join(','));
        }
        QStringList stems;
        for (const NotesRecallBlank& b : p.recallBlanks) stems << b.stem + "=" + b.answer;
        // The five texts go through a single arg call, so a marker inside one of them isn't filled
        // by the next.
        return QStringLiteral("p%1 '%2' terms[%3] mcqs[%4] recall[%5] d'%6'")
            .arg(p.pageIndex)
            .arg(p.summary, p.keyTerms.join(','), questions.join(';'), stems.join(';'), p.difficulty);
    }

private slots:
    void readsPagesLeniently_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("read");  // empty: the page is unreadable
        QTest::newRow("all absent") << "{}" << "p0 '' terms[] mcqs[] recall[] d''";
        QTest::newRow("nulls take defaults") << R"({"page_index":null,"summary":null,"key_terms":null,"mcqs":null})"
                                             << "p0 '' terms[] mcqs[] recall[] d''";
        QTest::newRow("numbers among key terms") << R"({"page_index":3,"key_terms":[1,"x"]})" << "p3 '' terms[1,x] mcqs[] recall[] d''";
        // The 5 and the 7 are dropped at two depths, and b, which has no is_correct, reads as not
        // correct. The question's difficulty is read but describe doesn't print it.
        QTest::newRow("a number among questions is skipped")
            << R"({"mcqs":[5,{"question":"Q","page_ref":4,"difficulty":"easy","options":[7,{"text":"a","is_correct":true},{"text":"b"}]}]})"
            << "p0 '' terms[] mcqs[Q@4(a*,b)] recall[] d''";
        QTest::newRow("recall cards") << R"({"recall_blanks":["x",{"stem":"S","answer":"A"}],"difficulty":"hard"})"
                                      << "p0 '' terms[] mcqs[] recall[S=A] d'hard'";
        // The 3 is skipped and the null list counts as empty, so the page stays readable and
        // nothing of the cards shows.
        QTest::newRow("review card lists are checked, not kept") << R"({"image_recall":[3,{"prompt":"p"}],"basic_qa":null})"
                                                                 << "p0 '' terms[] mcqs[] recall[] d''";
        // The text form is given to elements of a text list only. In a single field such as
        // question, a number is an error, though [1,"x"] passes as key terms.
        QTest::newRow("a number as a question") << R"({"mcqs":[{"question":5}]})" << "";
        // 2.0 is refused although its value is whole: the kind of number counts, not its size.
        QTest::newRow("a real page index") << R"({"page_index":2.0})" << "";
        QTest::newRow("a real page reference") << R"({"mcqs":[{"page_ref":1.5}]})" << "";
        QTest::newRow("a numeric difficulty on a question") << R"({"mcqs":[{"difficulty":3}]})" << "";
        QTest::newRow("a text as correctness") << R"({"mcqs":[{"options":[{"is_correct":"true"}]}]})" << "";
        QTest::newRow("an object for key terms") << R"({"key_terms":{"a":1}})" << "";
        QTest::newRow("a number as summary") << R"({"summary":7})" << "";
        QTest::newRow("a malformed review card") << R"({"causal":[{"trigger":4}]})" << "";
        QTest::newRow("review cards not a list") << R"({"vignette":{"stem":"s"}})" << "";
        QTest::newRow("not an object") << "[1]" << "";
    }
    void readsPagesLeniently() {
        QFETCH(QString, json);
        QFETCH(QString, read);
        // Parsing stays outside the try, so a mistyped row fails with a parse error and can't pass
        // as an unreadable page.
        const Json j = Json::parse(json.toStdString());
        QString got;
        try {
            got = describe(NotesEnrichmentPage::fromJson(j));
        } catch (const json_kit::ModelReadError&) {
            // Empty is a clear sign of failure, because describe gives at least its fixed parts,
            // such as p0, for a page that could be read.
            got.clear();
        }
        QCOMPARE(got, read);
    }

    void readsChaptersLeniently_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("read");  // empty: the chapter is unreadable
        // The line holds the summary, the takeaways, the total of pages, the number of page
        // records kept and the status.
        QTest::newRow("all absent") << "{}" << "'' [] 0 0 ''";
        // The 7 is dropped, so one page record is kept beside a stated total of 12. The 3 for
        // pages_enriched must be readable but isn't part of the line.
        QTest::newRow("numbers among takeaways, non-objects among pages")
            << R"({"chapter_summary":"S","chapter_takeaways":[2,"t"],"total_pages":12,"pages_enriched":3,"pages":[7,{"page_index":1}],"status":"ready"})"
            << "'S' [2,t] 12 1 'ready'";
        QTest::newRow("a real page count") << R"({"total_pages":12.0})" << "";
        QTest::newRow("a text count of enriched pages") << R"({"pages_enriched":"3"})" << "";
        // The first page is good, but the second one's error passes up through fromJson and the
        // whole chapter is lost, not just that page.
        QTest::newRow("a page with a numeric question") << R"({"pages":[{"page_index":1},{"mcqs":[{"question":5}]}]})" << "";
        QTest::newRow("an object for pages") << R"({"pages":{"page_index":1}})" << "";
        QTest::newRow("a number as status") << R"({"status":1})" << "";
    }
    void readsChaptersLeniently() {
        QFETCH(QString, json);
        QFETCH(QString, read);
        const Json j = Json::parse(json.toStdString());
        QString got;
        try {
            const NotesEnrichmentChapter c = NotesEnrichmentChapter::fromJson(j);
            got = QStringLiteral("'%1' [%2] %3 %4 '%5'").arg(c.chapterSummary, c.chapterTakeaways.join(',')).arg(c.totalPages).arg(c.pages.size()).arg(c.status);
        } catch (const json_kit::ModelReadError&) {
            got.clear();
        }
        QCOMPARE(got, read);
    }
};

// Both classes declare Q_OBJECT in this .cpp, so the single moc include at the end has to follow
// their definitions and serves the two of them.
REGISTER_TEST(NotesEnrichmentTest);
REGISTER_TEST(NotesEnrichmentReadingTest);
#include "notes_enrichment_test.moc"
