#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "app/services/enrichment/notes_enrichment.h"

// What the AI sheets and the rail's chapter panels decide from the enrichment records, kept
// apart from the widgets so each rule can be checked on its own.
namespace ai_sheet_rules {

// The page the info and recall sheets fetch: the reader's page when it is 1 or more, else 1.
int sheetPage(std::optional<int> currentPage);

// "card" / "cards", "question" / "questions" …: `one` for exactly 1, else `many`.
QString counted(qint64 count, const QString& one, const QString& many);

// Every question of the chapter: pages in the chapter's order, questions in the page's order.
QList<NotesMcq> mergedQuestions(const NotesEnrichmentChapter& chapter);
// "Quiz me · 3 questions" ("1 question" for one), or "Quiz me" without questions.
QString quizTitle(int questionCount);

// The page total a tile shows: "total_pages", or the number of page records when it is 0.
qint64 pageTotal(const NotesEnrichmentChapter& chapter);

// The colours of the difficulty pill: exactly "hard" and "medium" have their own.
enum class DifficultyTone { none, danger, warning, success };
DifficultyTone difficultyTone(const QString& difficulty);

// What "Add to stack" shows after the server answered.
struct StackOutcome {
    bool done = false;     // the button reads "In stack"
    bool success = false;  // the feedback is a success (else an error)
    QString message;
};
StackOutcome stackOutcome(qint64 created, const std::optional<QString>& reason);

// The two texts the explain sheet sends so its answer is about the page on screen.
struct ExplainContext {
    std::optional<QString> chapterCtx;
    std::optional<QString> pageCtx;
};
inline constexpr int kChapterContextLimit = 4000;
// A page with a summary, key terms or high-yield callouts.
bool pageHasContent(const NotesEnrichmentPage& page);
// The page the page context is built from: the current page when it has content, else the
// nearest page with content (the earlier record on a tie), else the first one with content.
std::optional<NotesEnrichmentPage> explainPage(const NotesEnrichmentChapter& chapter, std::optional<int> currentPage);
// The contexts from the chapter record (absent: no record), with the fallbacks for a PDF
// without enrichment. Writes the sheet's debug lines.
ExplainContext deriveExplainContext(const std::optional<NotesEnrichmentChapter>& chapter, std::optional<int> currentPage,
                                    const QString& contentId);
// The contexts after the enrichment fetch failed with `error`.
ExplainContext failedExplainContext(ExplainContext sofar, std::optional<int> currentPage, const QString& error);

// The record of the chapter that passes `test` and lies nearest to `page` (the lower page on a tie).
std::optional<NotesEnrichmentPage> nearestEnrichedPage(const NotesEnrichmentChapter& chapter, qint64 page,
                                                       const std::function<bool(const NotesEnrichmentPage&)>& test);
// The key of a panel card: page + "#" + position in that page's list ("12#2").
QString cardKey(qint64 page, int position);
// The quiz panel's pages: those with questions, the current page first, the rest by page number.
QList<NotesEnrichmentPage> quizPanelPages(const NotesEnrichmentChapter& chapter, qint64 currentPage);
// The summary panel's pages: those with a summary, key terms or callouts, in the chapter's order.
QList<NotesEnrichmentPage> summaryPanelPages(const NotesEnrichmentChapter& chapter);
// Whether the summary panel has chapter content (summary, takeaways or high yield).
bool hasChapterContent(const NotesEnrichmentChapter& chapter);

}  // namespace ai_sheet_rules
