#pragma once
// The reader's AI help for the PDF on screen: the sheets the AI actions open, the inline chapter
// panels the rail unfolds, and the quick recall sheet of the leave check.
//     notes_reader::showAiSheet(AiAction::explain, {url, titleId, page, jump}, this);
//     auto* panel = notes_reader::createAiPanel(AiPanelKind::quiz, url, page, titleId, parent);
//     notes_reader::setAiPanelPage(panel, newPage);   // on every page change
#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

#include "app/modules/notes_reader/store/ai_action.h"

class QWidget;

namespace notes_reader {

// What the AI sheets know of the PDF on screen.
struct AiSheetContext {
    QString contentUrl;              // the PDF's address as the reader holds it
    QString contentId;               // the note's "titleId" (may be empty)
    std::optional<int> currentPage;  // absent while the PDF has not reported its page
    // The reader's page jump (the quiz sheet's page chips); answers whether the view moved.
    std::function<QCoro::Task<bool>(int page)> jumpToPage;
};

// Opens the sheet that serves `action` over the window of `parent` and completes when it closes.
// `readAloud` opens nothing: the reader switches read-aloud itself.
QCoro::Task<void> showAiSheet(AiAction action, AiSheetContext context, QWidget* parent);

// The four inline panels of the rail.
enum class AiPanelKind { summary, recall, quiz, info };

// A panel for the rail: it fetches the chapter and the page when first shown. `page` is the
// reader's page (1 while it does not know it yet).
QWidget* createAiPanel(AiPanelKind kind, QString contentUrl, int page, QString contentId, QWidget* parent = nullptr);
// The reader's page changed: the panel fetches again (answers and reveals on other pages stay).
void setAiPanelPage(QWidget* panel, int page);

// The quick recall sheet of a planner visit; completes after it closed. "Save" sends the answer
// before the sheet closes; a failed send keeps the sheet open with the text.
QCoro::Task<void> showBrainRecallSheet(QWidget* parent);

// Whether the leave check offers the quick recall sheet: opened from the planner, not yet shown,
// and five whole minutes since the reader opened.
bool brainRecallDue(bool fromBrain, bool alreadyShown, qint64 openedAtMs, qint64 nowMs);

}  // namespace notes_reader
