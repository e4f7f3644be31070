/*
 * Pins down the wording and routing rules of search as plain calls from input to output, with no
 * transport or clock. Hits and direct jumps are built by hand, passed to the card texts, the
 * highlighter, the de-duplication and the route rules, and compared with exact strings, so
 * separators, labels, icon names and argument keys all count as behaviour. Larger rule sets are
 * data tables in which a row names one case; a new bucket or type needs a row there. An absent
 * optional and an empty one are told apart throughout, because several rules depend on the
 * difference.
 */
#include <QTest>

#include "app/models/test_exam_paper_list_model.h"

#include "app/modules/global_search/store/global_search_store.h"
#include "app/modules/global_search/store/search_card_text.h"
#include "app/modules/global_search/store/search_hit_route.h"
#include "app/modules/global_search/store/search_screen_rules.h"
#include "tests/support/test_registry.h"

namespace {

// Makes a hit with the least a test needs: id "m1" gives the title "Title m1", and the display id
// and question text stay absent unless given. Passing QString() sets the field to an empty text,
// which is not the same as leaving it out.
SearchHit textsHit(SearchBucket bucket, const char* id, std::optional<QString> display = std::nullopt,
                   std::optional<QString> text = std::nullopt) {
    SearchHit h;
    h.id = QString::fromLatin1(id);
    h.bucket = bucket;
    h.title = QStringLiteral("Title ") + h.id;
    h.mcqDisplayId = std::move(display);
    h.questionText = std::move(text);
    return h;
}

}  // namespace

// The result cards' texts, the error-book de-duplication and where a hit opens.
class SearchTextsTest : public QObject {
    Q_OBJECT
private slots:
    void snippet_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("empty") << "" << "";
        // Tags vanish without leaving a blank behind, so "artery</b>?" becomes "artery?" and not
        // "artery ?".
        QTest::newRow("tags") << "<p>Which <b>artery</b>?</p>" << "Which artery?";
        QTest::newRow("markers") << "**bold** *it* ~tilde~ \u2298crossed @@mark@@ ##hash## %%pct%%" << "bold it tilde crossed mark hash pct";
        // Any run of blanks, tabs and line breaks shrinks to one blank, and the ends are trimmed.
        QTest::newRow("blanks") << "  a \n\t b  " << "a b";
        // The first two tildes form a pair and go, which leaves "ab~"; the last one has no partner
        // and stays.
        QTest::newRow("marker inside stays") << "~a~b~" << "ab~";
        // Removing the double pair first leaves *x*, from which the single pair is then removed.
        QTest::newRow("double before single") << "***x***" << "x";
    }
    void snippet() {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(SearchCardText::snippet(in), out);
    }

    // Each kind's lines: the MCQ card's difficulty, snippet, crumbs and chips; the content card's
    // match position (a page before seconds) and italic match; the textbook line; the error and
    // bookmark cards keep an empty snippet line for a text of tags alone; the error streak.
    void cardViews() {
        using Tone = SearchCardText::CardView::Tone;
        SearchHit mcq = textsHit(SearchBucket::mcq, "m1", QStringLiteral("CARD-001"), QStringLiteral("<p>Which **artery**?</p>"));
        mcq.difficulty = QStringLiteral("hard");
        mcq.categoryName = QStringLiteral("Cardiology");
        mcq.topicName = QStringLiteral("ACS");
        mcq.isBookmarked = true;
        SearchCardText::CardView v = SearchCardText::cardView(mcq, SearchBucket::mcq);
        // The display id takes the place of the hit's own title, "Title m1".
        QCOMPARE(v.title, QStringLiteral("CARD-001"));
        QCOMPARE(v.titleSuffix, QStringLiteral("hard"));
        QCOMPARE(v.suffixTone, Tone::warning);
        QCOMPARE(v.snippet, std::optional<QString>(QStringLiteral("Which artery?")));
        // The category comes before the topic, joined by a single angle sign with a blank on each
        // side.
        QCOMPARE(v.crumbs, QStringLiteral("Cardiology › ACS"));
        // The saved chip follows isBookmarked; nothing marked this hit as being in the error book,
        // so that chip stays off.
        QVERIFY(v.chipRow && v.saved && !v.inErrorBook);
        // After the tags are cut only a blank is left. The MCQ card then has no snippet at all,
        // unlike the error card further down, which keeps an empty one.
        mcq.questionText = QStringLiteral("<b> </b>");
        QVERIFY(!SearchCardText::cardView(mcq, SearchBucket::mcq).snippet);

        SearchHit video = textsHit(SearchBucket::video, "v1");
        // With both a page and a time set the page wins and gives "p.12"; only once the page is
        // reset does the time show.
        video.matchingPage = 12;
        video.matchingSeconds = 75;
        video.matchingText = QStringLiteral("the ~LAD~ territory");
        video.categoryName = QStringLiteral("Cardiology");
        v = SearchCardText::cardView(video, SearchBucket::video);
        QCOMPARE(v.titleSuffix, QStringLiteral("p.12"));
        QCOMPARE(v.suffixTone, Tone::accent);
        QCOMPARE(v.meta, QStringLiteral("Cardiology"));
        QVERIFY(v.snippetItalic);
        QCOMPARE(v.snippet, std::optional<QString>(QStringLiteral("the LAD territory")));
        video.matchingPage.reset();
        // 75 seconds are one minute and 15 seconds, hence "01:15".
        QCOMPARE(SearchCardText::cardView(video, SearchBucket::video).titleSuffix, QStringLiteral("01:15"));

        SearchHit book = textsHit(SearchBucket::textbook, "b1");
        // With no book title, chapter or page there is nothing to join, so the text is empty.
        QCOMPARE(SearchCardText::cardView(book, SearchBucket::textbook).meta, QString());
        QVERIFY(SearchCardText::cardView(book, SearchBucket::textbook).metaLine);  // an empty line, not none
        // The video has the meta text "Cardiology" and still a false flag, so metaLine can't be
        // read as "there is a meta text".
        QVERIFY(!SearchCardText::cardView(video, SearchBucket::video).metaLine);
        book.textbookTitle = QStringLiteral("Bailey");
        book.chapterNumber = 4;
        book.bookPageStart = 44;
        // Title, chapter and page are joined in this order by a middle dot, each number with its
        // own prefix.
        QCOMPARE(SearchCardText::cardView(book, SearchBucket::textbook).meta, QStringLiteral("Bailey · Ch.4 · p.44"));

        // A question text of tags alone strips to nothing, which is the edge case for the snippet
        // line.
        SearchHit error = textsHit(SearchBucket::error, "e1", std::nullopt, QStringLiteral("<i></i>"));
        error.topicName = QStringLiteral("ACS");
        v = SearchCardText::cardView(error, SearchBucket::error);
        QVERIFY(v.titleExtraBold);
        QCOMPARE(v.titleSuffix, QStringLiteral("ACS"));
        // The expected value is an optional that holds an empty text; an absent snippet would not
        // be equal to it.
        QCOMPARE(v.snippet, std::optional<QString>(QString()));
        // No streak was set on the hit, so it counts as 0.
        QCOMPARE(v.streak, QStringLiteral("streak 0/3"));
        error.retryStreak = 3;
        error.isGraduated = true;
        QCOMPARE(SearchCardText::cardView(error, SearchBucket::error).streak, QStringLiteral("streak 3/3 · graduated"));
        // The same hit, whose own bucket is still error, is drawn as a bookmark here. The second
        // argument therefore picks the layout, and the streak belongs to the error layout alone.
        QVERIFY(SearchCardText::cardView(error, SearchBucket::bookmark).streak.isEmpty());
    }

    // The match time: whole minutes (no hour part) and seconds, two digits each at least.
    void matchTimes_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("shown");
        // The casts matter: Qt Test compares a value's type with the column's, and a plain int
        // does not fit a qint64 column.
        QTest::newRow("zero") << qint64(0) << "00:00";
        QTest::newRow("under a minute") << qint64(59) << "00:59";
        QTest::newRow("one minute") << qint64(60) << "01:00";
        QTest::newRow("75 s") << qint64(75) << "01:15";
        // 3725 seconds are 62 whole minutes (3720) and 5 seconds. Minutes run on past 59 instead
        // of turning into hours.
        QTest::newRow("past an hour") << qint64(3725) << "62:05";
    }
    void matchTimes() {
        QFETCH(qint64, seconds);
        QFETCH(QString, shown);
        QCOMPARE(SearchCardText::minutesSeconds(seconds), shown);
        // Sends the same seconds through a card with no page. In the zero row "00:00" must appear,
        // so having a time decides, not the time being above zero.
        SearchHit video = textsHit(SearchBucket::video, "v1");
        video.matchingSeconds = seconds;
        QCOMPARE(SearchCardText::cardView(video, SearchBucket::video).titleSuffix, shown);
    }

    void highlight() {
        using Run = SearchCardText::Run;
        // One character is too short to mark anything: the whole text comes back as a single
        // unmarked run, although "c" occurs twice.
        QCOMPARE(SearchCardText::highlight(QStringLiteral("Cardio card"), QStringLiteral("c")), (QList<Run>{{"Cardio card", false}}));
        // Case is ignored when matching, but each run keeps the letters of the text: the query
        // "CAR" marks "Car" and "car", with "dio " and "d" left between and after them.
        QCOMPARE(SearchCardText::highlight(QStringLiteral("Cardio card"), QStringLiteral("CAR")),
                 (QList<Run>{{"Car", true}, {"dio ", false}, {"car", true}, {"d", false}}));
        // An empty text gives no runs at all, not one empty run.
        QVERIFY(SearchCardText::highlight(QString(), QStringLiteral("ab")).isEmpty());
        QCOMPARE(SearchCardText::minutesSeconds(75), QStringLiteral("01:15"));
        QCOMPARE(SearchCardText::minutesSeconds(3725), QStringLiteral("62:05"));
    }

    // Two characters already mark their matches, and the query is compared untrimmed: a blank
    // at its end marks only the matches a blank follows; matches never overlap.
    void highlightBoundaries_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("two characters") << QStringLiteral("Cardio card") << QStringLiteral("ca") << QStringList{"Ca", "ca"};
        // "card " with its blank matches at positions 0 and 12. "cardio" fails on its fifth
        // character, and the last "card" has no blank after it.
        QTest::newRow("trailing blank") << QStringLiteral("card cardio card card") << QStringLiteral("card ") << QStringList{"card ", "card "};
        // The match takes positions 0 to 2 and the search goes on from 3, where one "a" is too few
        // for another.
        QTest::newRow("no overlap") << QStringLiteral("aaaa") << QStringLiteral("aaa") << QStringList{"aaa"};
        QTest::newRow("absent") << QStringLiteral("Cardio") << QStringLiteral("xy") << QStringList{};
    }
    void highlightBoundaries() {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QFETCH(QStringList, marked);
        QStringList got;
        QString joined;
        // Collects the marked runs for the expected list and joins all runs, marked or not, so a
        // lost or repeated piece of text shows up as well.
        for (const SearchCardText::Run& run : SearchCardText::highlight(text, query)) {
            if (run.match) got << run.text;
            joined += run.text;
        }
        QCOMPARE(got, marked);
        QCOMPARE(joined, text);  // the runs rebuild the text, cut from the text itself
    }

    void dedupErrors() {
        // Hits 1 and 2 share a display id; 3 and 4 have none, but their question texts are equal
        // once trimmed. The fifth has both fields present and empty.
        const QList<SearchHit> hits{textsHit(SearchBucket::error, "1", QStringLiteral("CARD-1")),
                                    textsHit(SearchBucket::error, "2", QStringLiteral("CARD-1")),
                                    textsHit(SearchBucket::error, "3", std::nullopt, QStringLiteral(" same ")),
                                    textsHit(SearchBucket::error, "4", std::nullopt, QStringLiteral("same")),
                                    textsHit(SearchBucket::error, "5", QString(), QString())};
        // Takes the fifth hit, clears the title textsHit gave it and doubles it. The two copies
        // then have only blank texts to be compared by.
        QList<SearchHit> blank = hits.mid(4);
        blank[0].title.clear();
        blank << blank[0];
        QStringList kept;
        for (const SearchHit& h : GlobalSearchStore::dedupErrors(hits.mid(0, 4) + blank)) kept << h.id;
        // The first of each pair stays, in the original order. Both blank hits survive even though
        // their ids are equal, so blank texts never make two hits duplicates and neither does the
        // id.
        QCOMPARE(kept, (QStringList{"1", "3", "5", "5"}));
    }

    void hitRoutes_data() {
        QTest::addColumn<int>("bucket");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("kind");
        using K = SearchHitRoute::Target::Kind;
        QTest::newRow("mcq") << int(SearchBucket::mcq) << "" << "mcqPassport" << int(K::route);
        QTest::newRow("mock") << int(SearchBucket::mock) << "" << "mcqPassport" << int(K::route);
        // A type that names a thing of its own overrides the bucket: a hit in the mock bucket
        // opens the passport, but the mock itself opens its test list.
        QTest::newRow("a mock itself") << int(SearchBucket::mock) << "mock" << "allselecttestlist" << int(K::route);
        QTest::newRow("a test itself") << int(SearchBucket::mcq) << "test" << "ShowTestScreen" << int(K::route);
        // For a topic or subcategory the bucket still matters, as it decides which part of the app
        // the list belongs to.
        QTest::newRow("topic of mcq") << int(SearchBucket::mcq) << "topic" << "mcqbankchapter" << int(K::route);
        QTest::newRow("subcategory of notes") << int(SearchBucket::notes) << "subcategory" << "notestopiclist" << int(K::route);
        QTest::newRow("topic of textbook") << int(SearchBucket::textbook) << "topic" << "textbooklibrary" << int(K::route);
        // The expected route is empty for closePage and nothing, so callers have to look at the
        // kind before using the route.
        QTest::newRow("category closes") << int(SearchBucket::video) << "category" << "" << int(K::closePage);
        QTest::newRow("discussion without thread") << int(SearchBucket::discussion) << "" << "" << int(K::nothing);
        QTest::newRow("bookmark without ids") << int(SearchBucket::bookmark) << "" << "" << int(K::nothing);
        QTest::newRow("video") << int(SearchBucket::video) << "" << "videoplaydetail" << int(K::route);
    }
    void hitRoutes() {
        QFETCH(int, bucket);
        QFETCH(QString, type);
        QFETCH(QString, route);
        QFETCH(int, kind);
        SearchHit hit = textsHit(SearchBucket(bucket), "h1", QStringLiteral("CARD-001"));
        // Drops the display id that every other row has. The hit's own id "h1" remains and is
        // still not enough to open a bookmark.
        if (SearchBucket(bucket) == SearchBucket::bookmark) hit.mcqDisplayId.reset();
        // An empty cell leaves the type as textsHit made it, so those rows are decided by the
        // bucket alone.
        if (!type.isEmpty()) hit.type = type;
        const SearchHitRoute::Target t = SearchHitRoute::forHit(hit);
        QCOMPARE(int(t.kind), kind);
        QCOMPARE(t.route, route);
        if (route == QLatin1String("mcqPassport")) {
            // The passport is given both ids: the one shown to the user and the hit's own as the
            // question id.
            QCOMPARE(t.arguments.value("mcqDisplayId").toString(), QStringLiteral("CARD-001"));
            QCOMPARE(t.arguments.value("questionId").toString(), QStringLiteral("h1"));
        }
        if (route == QLatin1String("ShowTestScreen")) {
            // The page gets the paper by the hit's id, under the hit's topic.
            hit.topicId = QStringLiteral("top-1");
            // The target is worked out again because the first one was made before the hit had a
            // topic.
            const SearchHitRoute::Target opened = SearchHitRoute::forHit(hit);
            QCOMPARE(opened.arguments.value("id").toString(), QStringLiteral("top-1"));
            QCOMPARE(opened.arguments.value("type").toString(), QStringLiteral("topic"));
            // QVariant's value() returns a default-made model when it holds another type, so the
            // id check below also shows that the argument has the expected type.
            const auto paper = opened.arguments.value("testExamPaperListModel").value<TestExamPaperListModel>();
            QCOMPARE(paper.sId, std::optional<QString>(QStringLiteral("h1")));
        }
        if (route == QLatin1String("allselecttestlist")) {
            // A mock opens under its own id, while the test above opens under its topic's id and
            // carries its own id only in the paper.
            QCOMPARE(t.arguments.value("id").toString(), QStringLiteral("h1"));
            // The mock's series goes with it: its page reads the paper the series lists.
            hit.categoryId = QStringLiteral("cat-mocks");
            // Asked for afresh, as the first target was made before the series was set.
            const auto paper = SearchHitRoute::forHit(hit).arguments.value("testExamPaperListModel").value<TestExamPaperListModel>();
            QCOMPARE(paper.sId, std::optional<QString>(QStringLiteral("h1")));
            QCOMPARE(paper.categoryId, hit.categoryId);
        }
    }

    // Every row of the bucket table: the API name a "preFilter" selects, the chip, its icon, the
    // field's hint and the value's text form.
    void bucketTable_data() {
        QTest::addColumn<QString>("api");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("hint");
        // "all" is not a bucket but the absence of one, so this row checks the texts shown when
        // nothing is chosen.
        QTest::newRow("all") << "all" << "All" << "apps" << "Search MCQs, topics, notes, videos…";
        QTest::newRow("mcq") << "mcq" << "MCQs" << "quiz" << "Search MCQ IDs, topics, stems…";
        QTest::newRow("mock") << "mock" << "Mocks" << "emoji_events" << "Search mock questions…";
        QTest::newRow("notes") << "notes" << "Notes" << "sticky_note_2" << "Search Notes content…";
        QTest::newRow("textbook") << "textbook" << "Textbook" << "menu_book" << "Try \u201CBailey p.44\u201D or a topic…";
        QTest::newRow("video") << "video" << "Videos" << "play_circle" << "Search videos by topic / title…";
        QTest::newRow("discussion") << "discussion" << "Discuss" << "forum" << "Search discussions…";
        QTest::newRow("error") << "error" << "Errors" << "error_outline" << "Search your error book…";
        QTest::newRow("bookmark") << "bookmark" << "Saved" << "bookmark" << "Search saved items…";
    }
    void bucketTable() {
        QFETCH(QString, api);
        QFETCH(QString, chip);
        QFETCH(QString, icon);
        QFETCH(QString, hint);
        const std::optional<SearchBucket> bucket = SearchHitRoute::fromPreFilter(api);
        // Every name in the table except "all" has to give a bucket.
        QCOMPARE(bool(bucket), api != QLatin1String("all"));
        if (bucket) {
            // Goes back from the bucket to its name, so a pair swapped in one direction only is
            // caught. The text form puts "SearchBucket." in front, as in "SearchBucket.mcq".
            QCOMPARE(search_bucket::wireName(*bucket), api);
            QCOMPARE(search_bucket::textForm(*bucket), QStringLiteral("SearchBucket.") + api);
        }
        // The optional is passed on as it is, so the same calls cover a chosen bucket and All.
        QCOMPARE(SearchHitRoute::chipLabel(bucket), chip);
        QCOMPARE(SearchHitRoute::icon(bucket), icon);
        QCOMPARE(SearchHitRoute::hint(bucket), hint);
        // Names are matched exactly: another case preselects All.
        QVERIFY(!SearchHitRoute::fromPreFilter(api.toUpper()));
    }

    // A textbook jump names the book (the word "textbook" without one) and the page; its route
    // carries the chapter's code and number and the jump's page. An MCQ jump shows no snack.
    void textbookJump_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("snack");
        QTest::newRow("titled") << "Bailey & Love" << 44 << "Opening Bailey & Love at p.44";
        QTest::newRow("untitled") << "" << 7 << "Opening textbook at p.7";
        // -1 marks a jump without a page in this table only; it never reaches the code under test,
        // where the page is simply left unset.
        QTest::newRow("no page") << "Guyton" << -1 << "Opening Guyton at p.1";
    }
    void textbookJump() {
        QFETCH(QString, title);
        QFETCH(int, page);
        QFETCH(QString, snack);
        SearchDirect direct;
        direct.type = QStringLiteral("textbook");
        SearchHit chapter;
        chapter.bucket = SearchBucket::textbook;
        // The untitled row leaves the title absent instead of storing an empty text.
        if (!title.isEmpty()) chapter.textbookTitle = title;
        chapter.textbookCode = QStringLiteral("BL28");
        chapter.chapterNumber = 12;
        direct.chapter = chapter;
        if (page >= 0) direct.bookPage = page;
        QCOMPARE(SearchHitRoute::directSnack(direct), snack);
        const auto target = SearchHitRoute::forDirect(direct);
        QVERIFY(target);
        QCOMPARE(target->route, QStringLiteral("textbooklibrary"));
        QCOMPARE(target->arguments.value("textbookCode").toString(), QStringLiteral("BL28"));
        QCOMPARE(target->arguments.value("chapter").toLongLong(), 12);
        // Without a page the argument is an invalid QVariant, while the snack says "p.1": the 1 is
        // a fallback for the wording and is not handed to the page.
        QCOMPARE(target->arguments.value("bookPage"), page >= 0 ? QVariant(qint64(page)) : QVariant());
        // The chapter and page are still there, so the type alone has to silence the snack.
        direct.type = QStringLiteral("mcq");
        QVERIFY(SearchHitRoute::directSnack(direct).isEmpty());
    }

    void bucketsAndDirect() {
        QVERIFY(!SearchHitRoute::fromPreFilter(QStringLiteral("all")));
        // "all" and an unknown name give the same empty result, so a mistyped filter behaves like
        // All.
        QVERIFY(!SearchHitRoute::fromPreFilter(QStringLiteral("nope")));
        QCOMPARE(SearchHitRoute::fromPreFilter(QStringLiteral("mcq")), std::optional<SearchBucket>(SearchBucket::mcq));
        QCOMPARE(SearchHitRoute::chipLabel(SearchBucket::bookmark), QStringLiteral("Saved"));
        QCOMPARE(SearchHitRoute::hint(std::nullopt), QStringLiteral("Search MCQs, topics, notes, videos…"));
        SearchDirect direct;
        direct.type = QStringLiteral("mcq");
        // The type alone opens nothing; an MCQ jump needs its question, which is added next.
        QVERIFY(!SearchHitRoute::forDirect(direct));
        direct.question = textsHit(SearchBucket::mcq, "q9", QStringLiteral("CARD-009"));
        QCOMPARE(SearchHitRoute::forDirect(direct)->route, QStringLiteral("mcqPassport"));
    }

    // The catalogue search's card label, icon and target, one row per type of its tables.
    void catalogueRows_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("route");
        // The expected arguments are "key=value" pairs joined by blanks, with the keys in
        // ascending order because that is how the map is walked. A new row has to list them in the
        // same order.
        QTest::addColumn<QString>("args");
        const QString v = QStringLiteral("assets/image/continueIcon.svg"), n = QStringLiteral("assets/image/continueNote.svg"),
                      e = QStringLiteral("assets/image/continueExam.svg");
        QTest::newRow("videoCategory") << R"({"type":"videoCategory","_id":"c1","category_name":"Surgery"})" << "Videos" << v << "videosubjectdetail" << "subject=Surgery vid=c1";
        QTest::newRow("videoSubCategory") << R"({"type":"videoSubCategory","_id":"s1","subcategory_name":"GI"})" << "Videos" << v << "Videotopiccategory" << "chapter=GI subcatId=s1";
        // The row has no category name, and "subject" is still passed with an empty value instead
        // of being left out.
        QTest::newRow("videoTopic") << R"({"type":"videoTopic","_id":"t1","topic_name":"Liver"})" << "Videos" << v << "videochapterdetail" << "chapter=Liver subcatId=t1 subject=";
        QTest::newRow("pdfCategory") << R"({"type":"pdfCategory","_id":"c2","category_name":"Medicine"})" << "eNotes" << n << "notessubjectdetail" << "noteid=c2 subject=Medicine";
        // The one name goes out under two keys, "topic" and "topicname".
        QTest::newRow("pdfSubCategory") << R"({"type":"pdfSubCategory","_id":"s2","subcategory_name":"Cardio"})" << "eNotes" << n << "notestopiccategory" << "subcatId=s2 topic=Cardio topicname=Cardio";
        // Here the parent's name comes from "sub_name" and is passed as "subcaptername", next to
        // the topic's own name under two keys.
        QTest::newRow("pdfTopic") << R"({"type":"pdfTopic","_id":"t2","topic_name":"ACS","sub_name":"Cardio"})" << "eNotes" << n << "noteschapterdetail" << "chapter=ACS subcaptername=Cardio subcatId=t2 topicname=ACS";
        QTest::newRow("examCategory") << R"({"type":"examCategory","_id":"c3","category_name":"Surgery"})" << "Exams" << e << "testsubjectdetail" << "subject=Surgery testid=c3";
        QTest::newRow("examSubcategory") << R"({"type":"examSubcategory","_id":"s3","subcategory_name":"GI"})" << "Exams" << e << "testchapterdetail" << "chapter=GI subcatId=s3";
        QTest::newRow("examTopic") << R"({"type":"examTopic","_id":"t3"})" << "Exams" << e << "selecttestlist" << "id=t3 type=topic";
        // A mock category also passes the type "topic"; what sets it apart from an exam topic is
        // the route.
        QTest::newRow("mockCategory") << R"({"type":"mockCategory","_id":"m1"})" << "Mock Exams" << e << "allselecttestlist" << "id=m1 type=topic";
        QTest::newRow("content video") << R"({"type":"content","_id":"v9","content_type":"video"})" << "Videos" << v << "videoplaydetail" << "topicId=v9";
        // Content of a kind the tables don't list falls back to the bare type as its label and to
        // the exam icon, and it opens nothing.
        QTest::newRow("content other") << R"({"type":"content","_id":"x9","content_type":"audio"})" << "content" << e << "" << "";
        // The type is unknown, but the content type "PDF" still selects the note icon, in capitals
        // too. Label and icon are thus chosen separately.
        QTest::newRow("unknown type") << R"({"type":"videoPlaylist","_id":"p1","content_type":"PDF"})" << "videoPlaylist" << n << "" << "";
        // With no type at all the label is empty and the icon is the same fallback.
        QTest::newRow("no type") << R"({"_id":"p2"})" << "" << e << "" << "";
    }
    void catalogueRows() {
        QFETCH(QString, json);
        QFETCH(QString, label);
        QFETCH(QString, icon);
        QFETCH(QString, route);
        QFETCH(QString, args);
        const GlobalSearchDataModel row = GlobalSearchDataModel::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(SearchScreenRules::label(row), label);
        QCOMPARE(SearchScreenRules::iconAsset(row), icon);
        const auto target = SearchScreenRules::targetFor(row);
        // An empty route cell means that no target at all is expected, not a target with an empty
        // route.
        QCOMPARE(target.has_value(), !route.isEmpty());
        // The rows without a target end here, as the checks below dereference it.
        if (!target) return;
        QCOMPARE(target->route, route);
        QStringList pairs;
        // Each value is turned into text, so the comparison covers keys and contents but not the
        // types of the values.
        for (auto it = target->arguments.cbegin(); it != target->arguments.cend(); ++it) pairs << it.key() + "=" + it.value().toString();
        QCOMPARE(pairs.join(' '), args);
    }

    // The chips' server and local filters; an unknown chip searches everything.
    void chipFilters() {
        QCOMPARE(SearchScreenRules::serverFilter(QStringLiteral("All Category")), QStringLiteral("all"));
        QCOMPARE(SearchScreenRules::serverFilter(QStringLiteral("Videos")), QStringLiteral("video"));
        QCOMPARE(SearchScreenRules::serverFilter(QStringLiteral("Notes")), QStringLiteral("pdf"));
        QCOMPARE(SearchScreenRules::serverFilter(QStringLiteral("Exams")), QStringLiteral("exam"));
        QCOMPARE(SearchScreenRules::serverFilter(QStringLiteral("Mock Exams")), QStringLiteral("mockExam"));
        // Chip names are matched exactly: lower-case "videos" counts as unknown and searches
        // everything.
        QCOMPARE(SearchScreenRules::serverFilter(QStringLiteral("videos")), QStringLiteral("all"));
        // Videos and Exams share one local filter, whose content the next line spells out as MCQs
        // and mocks.
        QCOMPARE(SearchScreenRules::localFilter(QStringLiteral("Videos")), SearchScreenRules::localFilter(QStringLiteral("Exams")));
        QCOMPARE(*SearchScreenRules::localFilter(QStringLiteral("Exams")), (QStringList{"mcq", "mock"}));
        QCOMPARE(*SearchScreenRules::localFilter(QStringLiteral("Notes")), QStringList{"notes"});
        QCOMPARE(*SearchScreenRules::localFilter(QStringLiteral("Mock Exams")), QStringList{"mock"});
        // No list means no local filtering. "All Category" and an unknown chip give the same
        // result, so neither hides anything.
        QVERIFY(!SearchScreenRules::localFilter(QStringLiteral("All Category")));
        QVERIFY(!SearchScreenRules::localFilter(QStringLiteral("Lectures")));
        // A kind with a label of its own is translated; any other, such as "pdf_download", is
        // shown as it came.
        QCOMPARE(SearchScreenRules::localLabel(QStringLiteral("flashcard")), QStringLiteral("Flashcard"));
        QCOMPARE(SearchScreenRules::localLabel(QStringLiteral("pdf_download")), QStringLiteral("pdf_download"));
    }
};

// The class is declared in this .cpp, so its moc output is included right after this line, where
// the class is already complete.
REGISTER_TEST(SearchTextsTest);
#include "search_texts_test.moc"
