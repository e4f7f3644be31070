/*
 * Picks the widget that serves an AI action and hands it to the shared overlay layer, or builds a
 * rail panel and returns it for the caller to place. The two sheet functions are coroutines: each
 * holds its parent in a QPointer, takes the AI services from it and stays suspended until the
 * overlay's task ends. The panel functions are plain calls, one to create the widget and one to
 * pass it later page changes. The timing rule of the leave check is left to reading_visit.
 */
#include "app/modules/notes_reader/notes_reader_ai.h"

#include <QPointer>
#include <QWidget>

#include "app/helpers/haptics.h"
#include "app/modules/notes_reader/store/reading_visit.h"
#include "app/modules/notes_reader/view/ai_chapter_panel.h"
#include "app/modules/notes_reader/view/ai_explain_sheet.h"
#include "app/modules/notes_reader/view/ai_page_sheets.h"
#include "app/modules/notes_reader/view/ai_quick_recall_sheet.h"
#include "app/shell/overlays.h"

namespace notes_reader {

namespace {
// A null result means there is no sheet to open, which showAiSheet takes as its signal to stop; a
// value outside the enum ends the same way.
QWidget* aiSheetFor(AiAction action, const AiSheetContext& context, const AiServices& services) {
    switch (action) {
    case AiAction::summary: return new AiSummarySheet(services, context.contentUrl, context.currentPage);
    case AiAction::recall: return new AiRecallSheet(services, context.contentId, context.contentUrl, context.currentPage);
    case AiAction::quiz: {
        // A jump before the reader has its view answers false and moves nothing.
        auto jump = context.jumpToPage;
        // The jump is copied into the closure because `context` is only a reference here, while
        // the sheet may call back long after this function has returned.
        return new AiQuizSheet(services, context.contentUrl, [jump](int page) -> QCoro::Task<bool> {
            if (!jump) co_return false;
            auto call = jump(page);
            co_return co_await std::move(call);
        });
    }
    case AiAction::explain: return new AiExplainSheet(services, context.contentId, context.contentUrl, context.currentPage);
    case AiAction::info: return new AiInfoSheet(services, context.contentUrl, context.currentPage);
    case AiAction::readAloud: return nullptr;
    }
    return nullptr;
}
}  // namespace

QCoro::Task<void> showAiSheet(AiAction action, AiSheetContext context, QWidget* parent) {
    QPointer<QWidget> owner(parent);
    if (!owner) co_return;
    QWidget* sheet = aiSheetFor(action, context, AiServices::from(owner));
    if (!sheet) co_return;
    // The feedback comes after the null check, so an action without a sheet stays silent.
    Haptics::selection();
    auto shown = Overlays::showSheet(owner, sheet);
    co_await std::move(shown);
}

QWidget* createAiPanel(AiPanelKind kind, QString contentUrl, int page, QString contentId, QWidget* parent) {
    return new AiChapterPanel(kind, AiServices::from(parent), std::move(contentUrl), page, std::move(contentId), parent);
}

void setAiPanelPage(QWidget* panel, int page) {
    // The cast gives null for a null pointer as well as for a widget of another type, so both are
    // ignored.
    auto* chapter = qobject_cast<AiChapterPanel*>(panel);
    if (!chapter) return;
    // The panel keeps its address and id; only the page moves.
    chapter->setInputs(chapter->contentUrl(), page, chapter->contentId());
}

QCoro::Task<void> showBrainRecallSheet(QWidget* parent) {
    QPointer<QWidget> owner(parent);
    // A hidden owner ends the task before a sheet is built, just as a missing one does.
    if (!owner || !owner->isVisible()) co_return;
    const AiServices services = AiServices::from(owner);
    auto* sheet = new AiQuickRecallSheet(services.respondRecall);
    auto shown = Overlays::showSheet(owner, sheet);
    co_await std::move(shown);
}

// The reader's own leave check asks the same rule.
bool brainRecallDue(bool fromBrain, bool alreadyShown, qint64 openedAtMs, qint64 nowMs) {
    // The rule takes elapsed time, not two clock readings: opened at 10000 and asked at 310000
    // passes 300000 ms, which is five minutes.
    return reading_visit::recallSheetDue(fromBrain, alreadyShown, nowMs - openedAtMs);
}

}  // namespace notes_reader
