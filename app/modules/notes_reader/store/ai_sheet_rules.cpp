/*
 * Turns enrichment records into the texts, page choices and outcomes that the AI sheets and panels
 * show. The functions keep no state between calls and return copies, so callers may drop the
 * chapter afterwards. The longest path is the explain context: a page is chosen, chapter and page
 * are each flattened to text, and fallbacks fill the page text when it is blank. The panel
 * functions filter, order or search the page records.
 */
#include "app/modules/notes_reader/store/ai_sheet_rules.h"

#include <QLoggingCategory>
#include <algorithm>
#include <cstdlib>

Q_LOGGING_CATEGORY(lcExplainSheet, "pelskora.notes_reader.explain")

namespace ai_sheet_rules {

namespace {
QString aiRulesNullable(const std::optional<int>& value) { return value ? QString::number(*value) : QStringLiteral("null"); }
}  // namespace

int sheetPage(std::optional<int> currentPage) { return currentPage && *currentPage >= 1 ? *currentPage : 1; }

QString counted(qint64 count, const QString& one, const QString& many) { return count == 1 ? one : many; }

QList<NotesMcq> mergedQuestions(const NotesEnrichmentChapter& chapter) {
    QList<NotesMcq> all;
    for (const NotesEnrichmentPage& page : chapter.pages) all += page.mcqs;
    return all;
}

QString quizTitle(int questionCount) {
    if (questionCount <= 0) return QStringLiteral("Quiz me");
    return QStringLiteral("Quiz me · %1 %2").arg(questionCount).arg(counted(questionCount, QStringLiteral("question"), QStringLiteral("questions")));
}

// A total other than 0 wins even when it differs from the records held: a total of 40 with 12
// records gives 40.
qint64 pageTotal(const NotesEnrichmentChapter& chapter) { return chapter.totalPages != 0 ? chapter.totalPages : chapter.pages.size(); }

// The match is exact and case-sensitive, so "easy", "Hard" and any other non-empty text end as
// success.
DifficultyTone difficultyTone(const QString& difficulty) {
    if (difficulty.isEmpty()) return DifficultyTone::none;
    if (difficulty == QLatin1String("hard")) return DifficultyTone::danger;
    if (difficulty == QLatin1String("medium")) return DifficultyTone::warning;
    return DifficultyTone::success;
}

// The order of the tests decides: a positive count wins over any reason, so 2 created with a
// reason still reads "Added 2 cards". Zero counts as success only without a reason; zero with
// "no_cards" is a failure.
StackOutcome stackOutcome(qint64 created, const std::optional<QString>& reason) {
    const bool noReason = !reason || reason->isEmpty();
    if (created > 0)
        return {true, true, QStringLiteral("Added %1 %2 to your review stack").arg(created).arg(counted(created, QStringLiteral("card"), QStringLiteral("cards")))};
    if (created == 0 && noReason) return {true, true, QStringLiteral("Already in your review stack")};
    // An absent reason compares unequal to any text, so it needs no check of its own here.
    if (reason == QLatin1String("no_enrichment"))
        return {false, false, QStringLiteral("AI hasn't finished processing this chapter yet — try again later")};
    if (reason == QLatin1String("no_cards")) return {false, false, QStringLiteral("No recall cards available for this page")};
    // "unknown error" needs a negative count with no reason, since zero without one has already
    // returned.
    return {false, false, QStringLiteral("Couldn't add to stack (") + (reason ? *reason : QStringLiteral("unknown error")) + QLatin1Char(')')};
}

// Questions do not count as content, so a page that has nothing but questions is passed over by
// the explain context and the summary panel.
bool pageHasContent(const NotesEnrichmentPage& page) {
    return !page.summary.isEmpty() || !page.keyTerms.isEmpty() || !page.highYieldCallouts.isEmpty();
}

std::optional<NotesEnrichmentPage> explainPage(const NotesEnrichmentChapter& chapter, std::optional<int> currentPage) {
    if (currentPage) {
        for (const NotesEnrichmentPage& page : chapter.pages)
            if (page.pageIndex == *currentPage && pageHasContent(page)) return page;
    }
    std::optional<NotesEnrichmentPage> best;
    qint64 bestDistance = 0;
    for (const NotesEnrichmentPage& page : chapter.pages) {
        if (!pageHasContent(page)) continue;
        // Without a current page there is no distance to compare, so the first record with content
        // is taken.
        if (!currentPage) return page;
        // With current page 5 and records in the order 7, 3, both lie 2 away and 7 stays.
        // nearestEnrichedPage settles the same tie by page number and would give 3.
        const qint64 distance = std::llabs(page.pageIndex - *currentPage);
        // Strictly nearer only: between equally near records the earlier one stays.
        if (!best || distance < bestDistance) {
            best = page;
            bestDistance = distance;
        }
    }
    return best;
}

namespace {
// Absent rather than empty when the chapter offers nothing, which lets the caller fall back.
std::optional<QString> explainChapterContext(const NotesEnrichmentChapter& chapter) {
    QStringList parts;
    if (!chapter.chapterSummary.isEmpty()) parts << chapter.chapterSummary;
    if (!chapter.chapterTakeaways.isEmpty()) parts << QStringLiteral("Takeaways: ") + chapter.chapterTakeaways.join(QStringLiteral(" | "));
    if (!chapter.chapterHighYield.isEmpty()) parts << QStringLiteral("High yield: ") + chapter.chapterHighYield.join(QStringLiteral(" | "));
    if (!chapter.chapterTopics.isEmpty()) parts << QStringLiteral("Topics: ") + chapter.chapterTopics.join(QStringLiteral(", "));
    if (parts.isEmpty()) return std::nullopt;
    // The cut is made after joining, so a long summary pushes out the later parts first, topics
    // before the rest.
    return parts.join(QStringLiteral("\n\n")).left(kChapterContextLimit);
}

// Tests the same three fields as pageHasContent, so a page chosen by explainPage gives a non-empty
// text. Unlike the chapter text, it is not cut to a limit.
QString explainPageContext(const NotesEnrichmentPage& page) {
    QStringList parts;
    if (!page.summary.isEmpty()) parts << page.summary;
    if (!page.keyTerms.isEmpty()) parts << QStringLiteral("Key terms: ") + page.keyTerms.join(QStringLiteral(", "));
    if (!page.highYieldCallouts.isEmpty()) parts << QStringLiteral("High yield: ") + page.highYieldCallouts.join(QStringLiteral(" | "));
    return parts.join(QStringLiteral("\n\n"));
}

bool explainBlank(const std::optional<QString>& text) { return !text || text->isEmpty(); }

void logExplainDone(const ExplainContext& ctx) {
    qCDebug(lcExplainSheet).noquote() << "[ExplainSheet] derive() done pageCtxLen=" + QString::number(ctx.pageCtx ? ctx.pageCtx->size() : 0) +
                                             " chapterCtxLen=" + QString::number(ctx.chapterCtx ? ctx.chapterCtx->size() : 0);
}
}  // namespace

// The page context is never blank on return: it holds the page's own text, else the chapter's
// text, else a stub naming the current page (1 when unknown). The chapter context may stay absent.
ExplainContext deriveExplainContext(const std::optional<NotesEnrichmentChapter>& chapter, std::optional<int> currentPage,
                                    const QString& contentId) {
    qCDebug(lcExplainSheet).noquote() << "[ExplainSheet] derive() start currentPage=" + aiRulesNullable(currentPage) + " contentId=" +
                                             (contentId.isEmpty() ? QStringLiteral("null") : contentId) +
                                             " callerPageCtx=0 callerChapterCtx=0 selectedText=0";
    qCDebug(lcExplainSheet).noquote() << "[ExplainSheet] chapter() returned present=" + QString(chapter ? "true" : "false") +
                                             " pages=" + QString::number(chapter ? chapter->pages.size() : 0) +
                                             " chSummaryLen=" + QString::number(chapter ? chapter->chapterSummary.size() : 0);
    ExplainContext ctx;
    if (chapter) {
        ctx.chapterCtx = explainChapterContext(*chapter);
        if (const std::optional<NotesEnrichmentPage> page = explainPage(*chapter, currentPage)) {
            ctx.pageCtx = explainPageContext(*page);
            qCDebug(lcExplainSheet).noquote() << "[ExplainSheet] page ctx from page " + QString::number(page->pageIndex) + " (" +
                                                     QString::number(ctx.pageCtx->size()) + " chars)";
        } else {
            qCDebug(lcExplainSheet).noquote() << "[ExplainSheet] no enriched page found in " + QString::number(chapter->pages.size()) + " pages";
        }
    }
    // Both texts are tested first, because copying a blank chapter text into the page text would
    // leave the sheet with nothing to send.
    if (explainBlank(ctx.chapterCtx) && explainBlank(ctx.pageCtx)) {
        ctx.pageCtx = QStringLiteral("No AI summary is available for this PDF yet. The student is currently on page %1.").arg(currentPage.value_or(1));
        qCDebug(lcExplainSheet) << "[ExplainSheet] derive() fallback stub pageCtx assigned";
    } else if (explainBlank(ctx.pageCtx)) {
        ctx.pageCtx = ctx.chapterCtx;
    }
    logExplainDone(ctx);
    return ctx;
}

// Keeps what was already derived and fills only a blank page text. With nothing derived and
// current page 12, it ends in "student is on page 12."
ExplainContext failedExplainContext(ExplainContext sofar, std::optional<int> currentPage, const QString& error) {
    qCDebug(lcExplainSheet).noquote() << "[ExplainSheet] context derive failed: " + error;
    if (explainBlank(sofar.pageCtx))
        sofar.pageCtx = QStringLiteral("AI summary fetch failed; student is on page %1.").arg(currentPage.value_or(1));
    logExplainDone(sofar);
    return sofar;
}

// The record order does not matter for different page numbers: for page 10 with matches on 12 and
// 8, the distances tie at 2 and 8 wins. Empty when no record passes; `test` must hold a callable,
// as it is called for each record.
std::optional<NotesEnrichmentPage> nearestEnrichedPage(const NotesEnrichmentChapter& chapter, qint64 page,
                                                       const std::function<bool(const NotesEnrichmentPage&)>& test) {
    std::optional<NotesEnrichmentPage> best;
    for (const NotesEnrichmentPage& candidate : chapter.pages) {
        if (!test(candidate)) continue;
        if (!best) {
            best = candidate;
            continue;
        }
        const qint64 d = std::llabs(candidate.pageIndex - page), bestD = std::llabs(best->pageIndex - page);
        if (d < bestD || (d == bestD && candidate.pageIndex < best->pageIndex)) best = candidate;
    }
    return best;
}

// The separator keeps keys distinct: page 1, position 23 gives "1#23" and page 12, position 3
// gives "12#3", which would both be "123" without it.
QString cardKey(qint64 page, int position) { return QString::number(page) + QLatin1Char('#') + QString::number(position); }

QList<NotesEnrichmentPage> quizPanelPages(const NotesEnrichmentChapter& chapter, qint64 currentPage) {
    QList<NotesEnrichmentPage> pages;
    for (const NotesEnrichmentPage& page : chapter.pages)
        if (!page.mcqs.isEmpty()) pages << page;
    // For current page 5, records on 9, 2 and 5 come out as 5, 2, 9. If the current page has no
    // questions the result is simply ascending. The stable sort keeps records with the same page
    // number in chapter order.
    std::stable_sort(pages.begin(), pages.end(), [currentPage](const NotesEnrichmentPage& a, const NotesEnrichmentPage& b) {
        const bool aHere = a.pageIndex == currentPage, bHere = b.pageIndex == currentPage;
        if (aHere != bHere) return aHere;
        return a.pageIndex < b.pageIndex;
    });
    return pages;
}

// Records are filtered but not sorted, so the current page gets no special place here, unlike in
// quizPanelPages.
QList<NotesEnrichmentPage> summaryPanelPages(const NotesEnrichmentChapter& chapter) {
    QList<NotesEnrichmentPage> pages;
    for (const NotesEnrichmentPage& page : chapter.pages)
        if (pageHasContent(page)) pages << page;
    return pages;
}

// Topics are left out of the test: a chapter with topics alone gives the explain sheet a context
// but counts as empty here.
bool hasChapterContent(const NotesEnrichmentChapter& chapter) {
    return !chapter.chapterSummary.isEmpty() || !chapter.chapterTakeaways.isEmpty() || !chapter.chapterHighYield.isEmpty();
}

}  // namespace ai_sheet_rules
