/*
 * Pins down the decision functions behind the AI sheets: they take a chapter record, a page number
 * or a server answer and return titles, page choices, messages or prompt contexts. The small
 * builders above the class make pages and questions with only the fields a test needs, since empty
 * fields are what the rules use to pass a page over. Several fixtures store pages out of order or
 * place two candidates at equal distance, so that sorting and tie-breaking decide the result.
 * Nothing here touches a widget or a network.
 */
#include <QTest>

#include "app/services/enrichment/notes_ai_service.h"

#include "app/modules/notes_reader/store/ai_action.h"
#include "app/modules/notes_reader/store/ai_sheet_rules.h"
#include "tests/support/test_registry.h"

namespace rules = ai_sheet_rules;

namespace {

// The fields left at their defaults stay empty, and the rules treat such a page as having nothing
// to show. Further fields, such as questions, are added by the tests afterwards.
NotesEnrichmentPage aiRulesPage(qint64 index, QString summary = {}, QStringList keyTerms = {}, QStringList topics = {}) {
    NotesEnrichmentPage p;
    p.pageIndex = index;
    p.summary = std::move(summary);
    p.keyTerms = std::move(keyTerms);
    p.topics = std::move(topics);
    return p;
}

NotesMcq aiRulesMcq(const QString& question) {
    NotesMcq q;
    q.question = question;
    return q;
}

// Reduces pages to their numbers, so one comparison checks both which pages were chosen and in
// what order.
QList<qint64> aiRulesIndexes(const QList<NotesEnrichmentPage>& pages) {
    QList<qint64> out;
    for (const NotesEnrichmentPage& p : pages) out << p.pageIndex;
    return out;
}

}  // namespace

// The decisions of the AI sheets and panels: the page they fetch, titles and counts, the
// "Add to stack" feedback, the explain sheet's contexts and the panels' page choice.
class AiSheetRulesTest : public QObject {
    Q_OBJECT
private slots:
    void actionNamesAndSheetPage() {
        QCOMPARE(aiActionName(AiAction::summary), QString("AiAction.summary"));
        QCOMPARE(aiActionName(AiAction::readAloud), QString("AiAction.readAloud"));
        QCOMPARE(aiActionName(AiAction::info), QString("AiAction.info"));
        QCOMPARE(aiExplainModeName(AiExplainMode::simplify), QString("AiExplainMode.simplify"));
        QCOMPARE(aiExplainModeName(AiExplainMode::ask), QString("AiExplainMode.ask"));
        // Pages count from 1 here: an absent, zero or negative page becomes 1, and a positive one
        // is kept.
        QCOMPARE(rules::sheetPage(std::nullopt), 1);
        QCOMPARE(rules::sheetPage(0), 1);
        QCOMPARE(rules::sheetPage(-3), 1);
        QCOMPARE(rules::sheetPage(5), 5);
    }

    // A created count above zero decides alone and picks singular or plural. With zero created the
    // reason decides: absent or empty means the cards were there already, which still counts as
    // success. Two reasons have messages of their own, and the other two rows show the raw reason
    // quoted in brackets.
    void stackOutcome_data() {
        QTest::addColumn<qint64>("created");
        QTest::addColumn<QString>("reason");  // "<none>": absent
        QTest::addColumn<bool>("done");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        QTest::newRow("one card") << qint64(1) << "<none>" << true << true << "Added 1 card to your review stack";
        QTest::newRow("three cards") << qint64(3) << "<none>" << true << true << "Added 3 cards to your review stack";
        QTest::newRow("already") << qint64(0) << "<none>" << true << true << "Already in your review stack";
        QTest::newRow("empty reason") << qint64(0) << "" << true << true << "Already in your review stack";
        QTest::newRow("no enrichment") << qint64(0) << "no_enrichment" << false << false
                                       << "AI hasn't finished processing this chapter yet — try again later";
        QTest::newRow("no cards") << qint64(0) << "no_cards" << false << false << "No recall cards available for this page";
        QTest::newRow("no token") << qint64(0) << "no_token" << false << false << "Couldn't add to stack (no_token)";
        QTest::newRow("http") << qint64(0) << "http_500" << false << false << "Couldn't add to stack (http_500)";
    }
    void stackOutcome() {
        QFETCH(qint64, created);
        QFETCH(QString, reason);
        QFETCH(bool, done);
        QFETCH(bool, success);
        QFETCH(QString, message);
        // The marker becomes a real absent value here, so that absent and empty reasons are tested
        // as separate inputs.
        const auto outcome = rules::stackOutcome(created, reason == "<none>" ? std::nullopt : std::optional<QString>(reason));
        QCOMPARE(outcome.done, done);
        QCOMPARE(outcome.success, success);
        QCOMPARE(outcome.message, message);
    }

    void titlesTotalsAndTones() {
        // With no questions the title drops the count instead of saying "0 questions".
        QCOMPARE(rules::quizTitle(0), QString("Quiz me"));
        QCOMPARE(rules::quizTitle(1), QString("Quiz me · 1 question"));
        QCOMPARE(rules::quizTitle(2), QString("Quiz me · 2 questions"));
        NotesEnrichmentChapter chapter;
        // Fourteen pages are listed before any total is set, so the total is their number. Once
        // the record states 12, that figure wins although 14 pages are still there.
        for (int i = 1; i <= 14; ++i) chapter.pages << aiRulesPage(i);
        QCOMPARE(rules::pageTotal(chapter), qint64(14));
        chapter.totalPages = 12;
        QCOMPARE(rules::pageTotal(chapter), qint64(12));
        QCOMPARE(rules::difficultyTone("hard"), rules::DifficultyTone::danger);
        QCOMPARE(rules::difficultyTone("medium"), rules::DifficultyTone::warning);
        // The match is on exact lower case. "Hard" is not taken for "hard" and falls through to
        // the success tone, while empty text gives no tone at all.
        QCOMPARE(rules::difficultyTone("Hard"), rules::DifficultyTone::success);
        QCOMPARE(rules::difficultyTone(""), rules::DifficultyTone::none);
        QCOMPARE(rules::cardKey(12, 2), QString("12#2"));
    }

    // Questions of three pages are numbered across pages, in page then question order.
    void mergedQuestionsKeepOrder() {
        NotesEnrichmentChapter chapter;
        chapter.pages << aiRulesPage(2) << aiRulesPage(5) << aiRulesPage(9);
        // The questions are added to the first, third and then second page, so the expected a, b,
        // d, c can only come from walking the pages in order.
        chapter.pages[0].mcqs << aiRulesMcq("a") << aiRulesMcq("b");
        chapter.pages[2].mcqs << aiRulesMcq("c");
        chapter.pages[1].mcqs << aiRulesMcq("d");
        QStringList order;
        for (const NotesMcq& q : rules::mergedQuestions(chapter)) order << q.question;
        QCOMPARE(order, QStringList({"a", "b", "d", "c"}));
    }

    void nearestEnrichedPage_data() {
        QTest::addColumn<QList<qint64>>("enriched");
        QTest::addColumn<qint64>("target");
        QTest::addColumn<qint64>("expected");  // 0: none
        // Pages 3 and 7 are both two away from 5, and the lower one wins. The order inside the
        // list has no effect, because the test builds the pages in ascending order.
        QTest::newRow("lower on a tie") << QList<qint64>{7, 3} << qint64(5) << qint64(3);
        QTest::newRow("nearer") << QList<qint64>{4, 7} << qint64(5) << qint64(4);
        QTest::newRow("only one") << QList<qint64>{9} << qint64(5) << qint64(9);
        QTest::newRow("itself") << QList<qint64>{4, 5} << qint64(5) << qint64(5);
        QTest::newRow("none") << QList<qint64>{} << qint64(5) << qint64(0);
    }
    void nearestEnrichedPage() {
        QFETCH(QList<qint64>, enriched);
        QFETCH(qint64, target);
        QFETCH(qint64, expected);
        NotesEnrichmentChapter chapter;
        // All ten pages exist, but only the listed ones get a topic. The predicate passed below
        // looks at topics, so the caller decides what counts as enriched.
        for (qint64 i = 1; i <= 10; ++i) chapter.pages << aiRulesPage(i, {}, {}, enriched.contains(i) ? QStringList{"t"} : QStringList{});
        const auto found = rules::nearestEnrichedPage(chapter, target, [](const NotesEnrichmentPage& p) { return !p.topics.isEmpty(); });
        // Zero can stand for "no page found" because the fixture's pages start at 1.
        QCOMPARE(found ? found->pageIndex : 0, expected);
    }

    void panelPageLists() {
        NotesEnrichmentChapter chapter;
        // Stored out of order on purpose: the ascending results below have to come from sorting.
        chapter.pages << aiRulesPage(9) << aiRulesPage(2) << aiRulesPage(7) << aiRulesPage(4, "summary");
        chapter.pages[0].mcqs << aiRulesMcq("x");
        chapter.pages[1].mcqs << aiRulesMcq("y");
        chapter.pages[2].mcqs << aiRulesMcq("z");
        // The current page comes first and the others follow in ascending order. Page 1 in the
        // next check has no questions, so it is not put in front and the order is simply 2, 7, 9.
        QCOMPARE(aiRulesIndexes(rules::quizPanelPages(chapter, 7)), (QList<qint64>{7, 2, 9}));
        QCOMPARE(aiRulesIndexes(rules::quizPanelPages(chapter, 1)), (QList<qint64>{2, 7, 9}));
        QCOMPARE(aiRulesIndexes(rules::summaryPanelPages(chapter)), (QList<qint64>{4}));
        // Questions and summaries on pages do not count as chapter content; a single chapter
        // takeaway does.
        QVERIFY(!rules::hasChapterContent(chapter));
        chapter.chapterTakeaways << "t";
        QVERIFY(rules::hasChapterContent(chapter));
    }

    // The explain sheet's two contexts, from what the chapter record holds.
    void explainContexts_data() {
        // The fixture number selects the record that the test body builds, with 0 for no record at
        // all. The page context tries page text first and then the chapter's own text. The chapter
        // context comes only from chapter-level fields, so it is absent in fixtures 1 and 2.
        QTest::addColumn<int>("fixture");
        QTest::addColumn<int>("currentPage");  // 0: absent
        QTest::addColumn<QString>("pageCtx");
        QTest::addColumn<QString>("chapterCtx");  // "<none>": absent
        QTest::newRow("no enrichment, page 7") << 0 << 7 << "No AI summary is available for this PDF yet. The student is currently on page 7." << "<none>";
        QTest::newRow("no enrichment, no page") << 0 << 0 << "No AI summary is available for this PDF yet. The student is currently on page 1." << "<none>";
        // Page 6 has no text of its own; pages 3 and 9 are both three away, and the earlier one is
        // used.
        QTest::newRow("nearest, earlier on a tie") << 1 << 6 << "Three" << "<none>";
        // Page 5 holds only topics, which is not enough. Page 4 is one away and page 7 two away,
        // so page 4 supplies the summary, key terms and high-yield lines, separated by blank
        // lines.
        QTest::newRow("topics only passed over") << 2 << 5 << "Four\n\nKey terms: k1, k2\n\nHigh yield: h1 | h2" << "<none>";
        QTest::newRow("no page: first with content") << 1 << 0 << "Three" << "<none>";
        // The only page holds just a topic, so the chapter's text serves as the page context as
        // well.
        QTest::newRow("chapter only: same text twice") << 3 << 2 << "Overview\n\nTakeaways: a | b\n\nTopics: x, y" << "Overview\n\nTakeaways: a | b\n\nTopics: x, y";
    }
    void explainContexts() {
        QFETCH(int, fixture);
        QFETCH(int, currentPage);
        QFETCH(QString, pageCtx);
        QFETCH(QString, chapterCtx);
        std::optional<NotesEnrichmentChapter> chapter;
        if (fixture == 1) {
            chapter.emplace();
            chapter->pages << aiRulesPage(3, "Three") << aiRulesPage(9, "Nine") << aiRulesPage(6, "   ", {}, {"topic"});
            // Leaves page 6 with one topic and an empty summary, so it is passed over although it
            // is the current page.
            chapter->pages[2].summary.clear();
        } else if (fixture == 2) {
            chapter.emplace();
            NotesEnrichmentPage four = aiRulesPage(4, "Four", {"k1", "k2"});
            four.highYieldCallouts = {"h1", "h2"};
            chapter->pages << aiRulesPage(5, {}, {}, {"only topics"}) << aiRulesPage(7, "Seven") << four;
        } else if (fixture == 3) {
            chapter.emplace();
            chapter->chapterSummary = "Overview";
            chapter->chapterTakeaways = {"a", "b"};
            chapter->chapterTopics = {"x", "y"};
            chapter->pages << aiRulesPage(1, {}, {}, {"t"});
        }
        // Page 0 in the data becomes an absent page, which the rules treat differently: with no
        // record they speak of page 1, otherwise they take the first page with content.
        const auto ctx = rules::deriveExplainContext(chapter, currentPage ? std::optional<int>(currentPage) : std::nullopt, "n1");
        QCOMPARE(ctx.pageCtx.value_or("<none>"), pageCtx);
        QCOMPARE(ctx.chapterCtx.value_or("<none>"), chapterCtx);
    }

    void chapterContextIsCapped() {
        NotesEnrichmentChapter chapter;
        // 5000 characters go in and 4000 must come out. The page context stays "page", which shows
        // that a page's own text is preferred to the long chapter text.
        chapter.chapterSummary = QString(5000, QChar('s'));
        chapter.pages << aiRulesPage(1, "page");
        const auto ctx = rules::deriveExplainContext(chapter, 1, {});
        QCOMPARE(ctx.chapterCtx->size(), 4000);
        QCOMPARE(*ctx.pageCtx, QString("page"));
        // The message names the page but leaves out the error text "boom".
        const auto failed = rules::failedExplainContext({}, 3, "boom");
        QCOMPARE(*failed.pageCtx, QString("AI summary fetch failed; student is on page 3."));
    }
};

REGISTER_TEST(AiSheetRulesTest);
#include "ai_sheet_rules_test.moc"
