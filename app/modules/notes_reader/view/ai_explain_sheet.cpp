/*
 * Sends one of five kinds of prompt about a page to the AI service and shows the answer or an
 * error. tapMode() and ask() lead to go(), a coroutine that loads the chapter, condenses it into
 * context, sends the request and stores the reply. The methods record their outcome in mode_,
 * busy_, answer_ and error_, and refresh() turns these four into what is visible and what can be
 * tapped. A change to one of them therefore needs a refresh() after it.
 */
#include "app/modules/notes_reader/view/ai_explain_sheet.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/notes_reader/store/ai_sheet_rules.h"
#include "app/widgets/sheet_parts.h"

namespace {

struct ExplainModeRow {
    AiExplainMode mode;
    const char* label;
};
// The order of the rows is the order of the chips. refresh() pairs chips_[i] with row i, so the
// constructor has to add one chip per row in this order.
constexpr ExplainModeRow kExplainModes[] = {
    {AiExplainMode::simplify, "Simplify"},       {AiExplainMode::clinical, "Clinical scenario"}, {AiExplainMode::mnemonic, "Mnemonic"},
    {AiExplainMode::compare, "Compare with sources"}, {AiExplainMode::ask, "Ask a question"},
};

// The answer's Markdown in the sheet's colours: quotes muted in italics on the surface with an
// accent bar, code in a fixed-width face, tables with thin border lines.
QString explainAnswerCss(const QObject* c) {
    // The four-argument arg() fills the places in one pass: %1 muted, %2 surface, %3 accent, %4
    // border, with %2 and %4 used twice each. name() yields #rrggbb, so an alpha value in a token
    // is dropped here.
    return QStringLiteral("p { line-height: 150%; } b, strong { font-weight: 800; }"
                          " blockquote { color: %1; font-style: italic; background: %2; border-left: 3px solid %3; }"
                          " code, pre { font-family: monospace; background: %2; }"
                          " table { border-collapse: collapse; } td, th { border: 0.5px solid %4; padding: 6px 8px; }"
                          " hr { color: %4; }")
        .arg(AppTokens::muted(c).name(), AppTokens::surface(c).name(), AppTokens::accent(c).name(), AppTokens::border(c).name());
}

}  // namespace

AiExplainSheet::AiExplainSheet(AiServices services, QString contentId, QString contentUrl, std::optional<int> currentPage, QWidget* parent)
    : AiSheetFrame(0.65, 0.35, 0.95, parent), services_(std::move(services)), contentId_(std::move(contentId)), contentUrl_(std::move(contentUrl)),
      currentPage_(currentPage) {
    setObjectName(QStringLiteral("aiExplainSheet"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(ai_parts::grabHandle(this));
    outer->addWidget(ai_parts::sheetTitle(this, QStringLiteral("lightbulb"), QStringLiteral("AI Explain")));
    outer->addSpacing(Space::s12);
    QVBoxLayout* col = nullptr;
    outer->addWidget(ai_parts::scrollBody(this, &col, Space::s16, Space::s8, Space::s16, Space::s8), 1);
    // scrollBody() hands the column back through col, and the column's parent widget becomes the
    // parent of the parts below.
    QWidget* body = col->parentWidget();

    chipRow_ = new QWidget(body);
    auto* flow = new ChipFlowLayout(chipRow_, Space::s8);
    for (const ExplainModeRow& row : kExplainModes) {
        // Copied so that each chip's handler holds its own mode.
        const AiExplainMode mode = row.mode;
        auto* chip = new AiPill(QString::fromUtf8(row.label), {}, [this, mode] { tapMode(mode); }, chipRow_);
        chip->setObjectName(QStringLiteral("explainMode_") + aiExplainModeWord(mode));
        chips_ << chip;
        flow->addWidget(chip);
    }
    col->addWidget(chipRow_);

    questionArea_ = new QWidget(body);
    auto* qcol = new QVBoxLayout(questionArea_);
    qcol->setContentsMargins(0, 0, 0, 0);
    qcol->setSpacing(Space::s8);
    question_ = new sheet_parts::NoteField(QStringLiteral("Ask anything about this page…"), 1, 4, questionArea_);
    question_->setAccessibleName(QStringLiteral("Your question"));
    qcol->addWidget(question_);
    auto* buttons = new QHBoxLayout();
    askButton_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Ask"), QStringLiteral("send"), [this] { ask(); }, 40, questionArea_);
    askButton_->setAccessibleName(QStringLiteral("Ask"));
    backButton_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QStringLiteral("Back"), QString(), [this] { back(); }, 40, questionArea_);
    backButton_->setAccessibleName(QStringLiteral("Back"));
    buttons->addWidget(askButton_, 1);
    buttons->addWidget(backButton_);
    qcol->addLayout(buttons);
    sheet_parts::submitOnCtrlEnter(questionArea_, askButton_);
    col->addWidget(questionArea_);

    progress_ = ai_parts::progress(body);
    col->addWidget(progress_);

    QVBoxLayout* ecol = nullptr;
    errorBox_ = ai_parts::box(body, &AppTokens::dangerSoft, {}, 12, &ecol);
    errorBox_->setObjectName(QStringLiteral("explainError"));
    errorText_ = ai_parts::text(errorBox_, QString(), ai_parts::styled(&AppTokens::body, 400, &AppTokens::danger));
    ecol->addWidget(errorText_);
    col->addWidget(errorBox_);

    QVBoxLayout* acol = nullptr;
    answerBox_ = ai_parts::box(body, &AppTokens::surface2, &AppTokens::border, 12, &acol);
    answerBox_->setObjectName(QStringLiteral("explainAnswer"));
    answerView_ = new QTextBrowser(answerBox_);
    answerView_->setFrameShape(QFrame::NoFrame);
    // A link in an answer is not followed: the browser does not open it, and the flags below allow
    // selecting text but not activating links.
    answerView_->setOpenLinks(false);
    answerView_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    answerView_->setAccessibleName(QStringLiteral("AI answer"));
    answerView_->setMinimumHeight(160);
    answerView_->viewport()->setAutoFillBackground(false);
    answerView_->setStyleSheet(QStringLiteral("background: transparent;"));
    acol->addWidget(answerView_);
    col->addWidget(answerBox_, 1);
    col->addStretch(1);
    // Has to come last, since refresh() uses the widgets made above without null checks. With no
    // mode, request or reply yet, it leaves just the chips on show.
    refresh();
}

// Asking takes two steps: this tap opens the question area and ask() sends. The other four modes
// send at once. An answer from an earlier mode stays on show below the question area until go() or
// back() clears it.
void AiExplainSheet::tapMode(AiExplainMode mode) {
    if (busy_) return;
    if (mode == AiExplainMode::ask) {
        mode_ = mode;
        refresh();
        question_->editor()->setFocus();
        return;
    }
    startTask(QStringLiteral("NotesAiExplain.go"), go(mode));
}

// An empty mode_ compares unequal to ask, so a call before the question area is open, or after
// back(), does nothing.
void AiExplainSheet::ask() {
    if (busy_ || mode_ != AiExplainMode::ask) return;
    startTask(QStringLiteral("NotesAiExplain.ask"), go(AiExplainMode::ask));
}

// Ignored during a request, so a reply cannot arrive in a sheet that has already returned to its
// chips. The typed question stays in the field.
void AiExplainSheet::back() {
    if (busy_) return;
    mode_.reset();
    answer_.reset();
    error_.reset();
    refresh();
}

// QCoro tasks start running at the call, so busy_ is set before the caller gets the task back and
// a second tap is already refused. The sheet may be deleted during either wait, so self is checked
// after each one before a member is touched.
QCoro::Task<void> AiExplainSheet::go(AiExplainMode mode) {
    QPointer<AiExplainSheet> self(this);
    mode_ = mode;
    busy_ = true;
    answer_.reset();
    error_.reset();
    refresh();
    ai_sheet_rules::ExplainContext ctx;
    try {
        std::optional<NotesEnrichmentChapter> chapter;
        if (services_.chapter) {
            auto call = services_.chapter(contentUrl_, contentId_);
            chapter = co_await std::move(call);
        }
        if (!self) co_return;
        ctx = ai_sheet_rules::deriveExplainContext(chapter, currentPage_, contentId_);
    } catch (const std::exception& e) {
        if (!self) co_return;
        // A failed chapter load does not end the request: it still goes out, with a context built
        // from the error text.
        ctx = ai_sheet_rules::failedExplainContext(ctx, currentPage_, QString::fromUtf8(e.what()));
    }
    // Read after the chapter wait, so the text sent is what the field holds at that moment, not at
    // the tap.
    const QString question = mode == AiExplainMode::ask ? question_->text().trimmed() : QString();
    // Stands in as the reply when there is no explain service. Its empty error text then leads to
    // the general message below.
    NotesAiResponse reply = NotesAiResponse::failed(QString());
    if (services_.explain) {
        auto call = services_.explain(mode, question, ctx.pageCtx.value_or(QString()), ctx.chapterCtx.value_or(QString()), contentId_);
        reply = co_await std::move(call);
    }
    if (!self) co_return;
    // Cleared before refresh(), which would otherwise keep the progress indicator up and the chips
    // and buttons disabled.
    busy_ = false;
    if (reply.success) answer_ = reply.response;
    else error_ = reply.error && !reply.error->isEmpty() ? *reply.error : QStringLiteral("AI request failed");
    refresh();
}

void AiExplainSheet::refresh() {
    const bool asking = mode_ == AiExplainMode::ask;
    chipRow_->setVisible(!asking);
    for (int i = 0; i < chips_.size(); ++i) {
        // An empty mode_ equals no row, so after back() no chip is highlighted.
        const bool selected = mode_ == kExplainModes[i].mode;
        AiPill::Look look = selected ? AiPill::Look{&AppTokens::accent, &AppTokens::accent, &AppTokens::onAccent, {}}
                                     : AiPill::Look{{}, &AppTokens::border, &AppTokens::ink, {}};
        chips_[i]->setContent(QString::fromUtf8(kExplainModes[i].label), look);
        chips_[i]->setTapsEnabled(!busy_);
    }
    questionArea_->setVisible(asking);
    askButton_->setActive(!busy_);
    backButton_->setActive(!busy_);
    progress_->setVisible(busy_);
    errorBox_->setVisible(bool(error_));
    errorText_->setText(error_.value_or(QString()));
    answerBox_->setVisible(bool(answer_));
    if (answer_) {
        answerView_->document()->setDefaultStyleSheet(explainAnswerCss(this));
        answerView_->document()->setDefaultFont(AppTokens::body(this).font);
        QPalette palette = answerView_->palette();
        palette.setColor(QPalette::Text, AppTokens::ink(this));
        answerView_->setPalette(palette);
        // Single line breaks stay: the answer's line breaks are kept as hard breaks.
        QString md = *answer_;
        // Matches a line break with no other beside it and puts two spaces before it, Markdown's
        // hard break: "a\nb\n\nc" becomes "a  \nb\n\nc", with the paragraph break untouched. The
        // change is made on a copy, so a repeated refresh() does not add more spaces.
        md.replace(QRegularExpression(QStringLiteral("(?<!\\n)\\n(?!\\n)")), QStringLiteral("  \n"));
        answerView_->setMarkdown(md);
    }
}
