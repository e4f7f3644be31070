#pragma once
#include <QCoroTask>
#include <QList>
#include <optional>

#include "app/modules/notes_reader/view/ai_services.h"
#include "app/modules/notes_reader/view/ai_sheet_parts.h"

class QTextBrowser;
class QVBoxLayout;
namespace sheet_parts { class CtaButton; class NoteField; }

// "AI Explain": one-tap prompts (simplify, clinical scenario, mnemonic, compare with sources) and
// a free question about the page on screen. Before each request the chapter's enrichment is
// condensed into a chapter and a page context, so the answer is about this page although no
// PDF text is sent. One request at a time; a reply after the sheet closed is dropped.
class AiExplainSheet : public AiSheetFrame {
    Q_OBJECT
public:
    AiExplainSheet(AiServices services, QString contentId, QString contentUrl, std::optional<int> currentPage, QWidget* parent = nullptr);

    std::optional<AiExplainMode> selectedMode() const { return mode_; }
    bool busy() const { return busy_; }
    std::optional<QString> answer() const { return answer_; }
    std::optional<QString> error() const { return error_; }
    // A tap on a mode chip (what the chips do); ignored while busy.
    void tapMode(AiExplainMode mode);
    // "Ask" and "Back" of the question area.
    void ask();
    void back();
    sheet_parts::NoteField* questionField() const { return question_; }
    QList<AiPill*> modeChips() const { return chips_; }
    QTextBrowser* answerView() const { return answerView_; }

private:
    QCoro::Task<void> go(AiExplainMode mode);
    void refresh();

    AiServices services_;
    QString contentId_, contentUrl_;
    std::optional<int> currentPage_;
    std::optional<AiExplainMode> mode_;
    bool busy_ = false;
    std::optional<QString> answer_, error_;

    QWidget* chipRow_ = nullptr;
    QList<AiPill*> chips_;
    QWidget* questionArea_ = nullptr;
    sheet_parts::NoteField* question_ = nullptr;
    sheet_parts::CtaButton* askButton_ = nullptr;
    sheet_parts::CtaButton* backButton_ = nullptr;
    QWidget* progress_ = nullptr;
    QWidget* errorBox_ = nullptr;
    KitText* errorText_ = nullptr;
    QWidget* answerBox_ = nullptr;
    QTextBrowser* answerView_ = nullptr;
};
