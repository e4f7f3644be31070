/*
 * Implements the page info, quiz, recall and summary sheets on a shared base that shows a header
 * and a progress indicator at once and loads its record when first shown. Each sheet's load()
 * waits for its service, checks that the sheet still exists, ends the loading state and swaps the
 * indicator for content or an absent state through setBody(). The quiz and recall lists keep the
 * user's answers and reveals by question position, and they redraw one card at a time. The button
 * that adds a page's cards to the stack runs its own request, independent of the recall sheet's
 * loading.
 */
#include "app/modules/notes_reader/view/ai_page_sheets.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/notes_reader/store/ai_sheet_rules.h"
#include "app/shell/overlays.h"
#include "app/widgets/border_line.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/shared_views/app_feedback.h"

namespace rules = ai_sheet_rules;

namespace {

// A Look gives background, border, text colour and icon name in this order, and {} leaves a part
// out. The tokens are passed as functions rather than finished colours, so they are resolved later
// against a widget.
AiPill::Look aiSheetsAccentChip() { return {&AppTokens::accentSoft, {}, &AppTokens::accent, {}}; }
AiPill::Look aiSheetsNeutralChip() { return {&AppTokens::surface2, &AppTokens::border, &AppTokens::ink, {}}; }
AiPill::Look aiSheetsSurfaceChip() { return {&AppTokens::surface, &AppTokens::border, &AppTokens::ink, {}}; }

KitText* aiSheetsHeading(QWidget* parent, const QString& text) { return ai_parts::text(parent, text, ai_parts::styled(&AppTokens::titleSm, 700)); }

// A column widget with no margins of its own.
QWidget* aiSheetsColumn(QWidget* parent, QVBoxLayout** col, int spacing) {
    auto* w = new QWidget(parent);
    *col = new QVBoxLayout(w);
    (*col)->setContentsMargins(0, 0, 0, 0);
    (*col)->setSpacing(spacing);
    return w;
}

}  // namespace

namespace ai_page_sheets {
// The info and summary sheets have no absent state of their own: a missing record says so in
// words rather than leaving the progress indicator up.
QWidget* missingRecord(QWidget* parent, const QString& what) { return ai_parts::absentState(parent, what); }
}  // namespace ai_page_sheets

// ---- AiRecordSheet ---------------------------------------------------------------------------

AiRecordSheet::AiRecordSheet(AiServices services, double initial, double smallest, double largest, QWidget* parent)
    : AiSheetFrame(initial, smallest, largest, parent), services_(std::move(services)) {
    // The column grows in call order: the grab handle here, then the title and body from
    // buildHeader(). A derived constructor therefore calls buildHeader() before anything else is
    // put into the column.
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    column_->addWidget(ai_parts::grabHandle(this));
}

// Also fills title_, which setTitle() needs later, and installs the progress indicator as the
// first body. That indicator stays until load() calls setBody() with the result.
void AiRecordSheet::buildHeader(const QString& icon, const QString& title, QWidget* trailing) {
    column_->addWidget(ai_parts::sheetTitle(this, icon, title, trailing, &title_));
    column_->addSpacing(Space::s12);
    setBody(ai_parts::progress(this));
}

QString AiRecordSheet::titleText() const { return title_ ? title_->text() : QString(); }

void AiRecordSheet::setTitle(const QString& title) {
    // title_ is filled by buildHeader(), so a call before that changes nothing.
    if (title_) title_->setText(title);
}

// Replaces the part below the header. The new body is appended to the column, which puts it in the
// old one's place because the body is the last entry.
void AiRecordSheet::setBody(QWidget* body) {
    if (body_) {
        // deleteLater() acts when control is back in the event loop. Hiding the old body now keeps
        // it from sharing the column with the new one until then.
        body_->hide();
        body_->deleteLater();
    }
    body_ = body;
    column_->addWidget(body_, 1);
}

// Loading starts here and not in the constructor, because load() belongs to the derived sheet and
// a virtual call from the base constructor would not reach it. started_ limits it to the first
// show, so hiding and showing the sheet again keeps the loaded content.
void AiRecordSheet::showEvent(QShowEvent* event) {
    AiSheetFrame::showEvent(event);
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("NotesAiSheet.load"), load());
}

// ---- AiInfoSheet -----------------------------------------------------------------------------

AiInfoSheet::AiInfoSheet(AiServices services, QString contentUrl, std::optional<int> currentPage, QWidget* parent)
    : AiRecordSheet(std::move(services), 0.55, 0.3, 0.92, parent), contentUrl_(std::move(contentUrl)), page_(rules::sheetPage(currentPage)) {
    setObjectName(QStringLiteral("aiInfoSheet"));
    // page_ is already set by the initialiser list, where sheetPage() turns the optional page into
    // a definite number. The title and the request in load() thus name the same page.
    buildHeader(QStringLiteral("info"), QStringLiteral("Page %1 info").arg(page_));
}

// A missing page service and a service that finds nothing end the same way: record stays empty and
// the missing-record text is shown.
QCoro::Task<void> AiInfoSheet::load() {
    QPointer<AiInfoSheet> self(this);
    std::optional<NotesEnrichmentPage> record;
    if (services_.page) {
        auto call = services_.page(contentUrl_, page_, QString());
        record = co_await std::move(call);
    }
    // The sheet may have been closed and deleted during the wait. Past that point this is no
    // longer valid, so self is tested before a member is used.
    if (!self) co_return;
    finishLoading();
    setBody(record ? content(*record) : ai_page_sheets::missingRecord(this, QStringLiteral("page info")));
}

// Builds the whole body before load() hands it to setBody(). A section without data adds neither
// heading nor gap, and the closing stretch keeps the sections at the top.
QWidget* AiInfoSheet::content(const NotesEnrichmentPage& page) {
    QVBoxLayout* col = nullptr;
    QWidget* scroll = ai_parts::scrollBody(this, &col);
    QWidget* body = col->parentWidget();
    if (!page.topics.isEmpty()) {
        col->addWidget(aiSheetsHeading(body, QStringLiteral("Topics on this page")));
        col->addWidget(ai_parts::chipFlow(body, page.topics, aiSheetsAccentChip()));
    }
    if (!page.keyTerms.isEmpty()) {
        col->addWidget(aiSheetsHeading(body, QStringLiteral("Key terms")));
        col->addWidget(ai_parts::chipFlow(body, page.keyTerms, aiSheetsNeutralChip()));
    }
    // A null pill means there is no difficulty to show, and then its heading is left out as well.
    if (QWidget* pill = ai_parts::difficultyPill(body, page.difficulty)) {
        auto* row = new QHBoxLayout();
        row->addWidget(aiSheetsHeading(body, QStringLiteral("Difficulty: ")));
        row->addWidget(pill);
        row->addStretch(1);
        col->addLayout(row);
    }
    if (!page.highYieldCallouts.isEmpty()) col->addWidget(ai_parts::highYieldBlock(body, QStringLiteral("On this page"), page.highYieldCallouts));
    col->addStretch(1);
    return scroll;
}

// ---- AiQuizList ------------------------------------------------------------------------------

AiQuizList::AiQuizList(QList<NotesMcq> questions, Jump jump, QWidget* parent)
    : QWidget(parent), questions_(std::move(questions)), jump_(std::move(jump)) {
    setObjectName(QStringLiteral("aiQuizList"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s12);
    // Each card is built once, and its position is the key for tiles_, pageChips_, explanations_
    // and answers_. Reordering questions_ later would break that link.
    for (int i = 0; i < questions_.size(); ++i) col->addWidget(card(i));
}

// Builds the card in its unanswered state and registers the parts that change later. refreshCard()
// finds the tiles and the explanation again by position, so it does not have to search the widget
// tree.
QWidget* AiQuizList::card(int position) {
    const NotesMcq& q = questions_[position];
    QVBoxLayout* col = nullptr;
    QWidget* c = ai_parts::box(this, &AppTokens::surface2, &AppTokens::border, 16, &col);
    c->setObjectName(QStringLiteral("aiQuizCard"));
    auto* head = new QHBoxLayout();
    head->setSpacing(Space::s8);
    head->addWidget(new AiPill(QStringLiteral("Q%1").arg(position + 1), {&AppTokens::accent, {}, &AppTokens::onAccent, {}}, {}, c));
    // Page references of 0 or below count as no reference and get no chip.
    if (q.pageRef > 0) {
        // Copied into the handler, so the tap does not depend on the reference q, which is gone
        // once card() returns.
        const qint64 page = q.pageRef;
        auto* chip = new AiPill(QStringLiteral("p %1").arg(page), {&AppTokens::surface, &AppTokens::border, &AppTokens::accent, QStringLiteral("menu_book")},
                                [this, page] {
                                    Haptics::selection();
                                    if (jump_) startTask(QStringLiteral("NotesAiQuiz.jump"), jump_(page));
                                },
                                c);
        chip->setAccessibleName(QStringLiteral("Go to page %1").arg(page));
        pageChips_.insert(position, chip);
        head->addWidget(chip);
    }
    head->addStretch(1);
    col->addLayout(head);
    col->addWidget(ai_parts::text(c, q.question, ai_parts::styled(&AppTokens::body, 700)));
    for (int o = 0; o < q.options.size(); ++o) {
        // Letters run from A to Z and then start over: option 0 is A, option 25 is Z and option 26
        // is A again.
        auto* tile = new AiOptionTile(QString(QChar('A' + (o % 26))), q.options[o].text, [this, position, o] {
            Haptics::selection();
            choose(position, o);
        }, c);
        // Tiles are appended in option order, so index o in this list is also index o in the
        // question's options. refreshCard() relies on that.
        tiles_[position] << tile;
        col->addWidget(tile);
    }
    if (!q.explanation.isEmpty()) {
        // No column is requested from box(), so the text goes in through the box's own layout. The
        // box stays hidden until the question is answered, as it would give the answer away.
        QWidget* box = ai_parts::box(c, &AppTokens::accentSoft, {}, 12, nullptr);
        box->layout()->addWidget(ai_parts::text(box, q.explanation, &AppTokens::body));
        box->setObjectName(QStringLiteral("aiQuizExplanation"));
        box->hide();
        col->addSpacing(Space::s2);
        col->addWidget(box);
        explanations_.insert(position, box);
    }
    return c;
}

// The first choice is final: once answers_ holds the question, later taps on its tiles are
// ignored. Positions outside the lists are refused too, so refreshCard() can index without checks.
void AiQuizList::choose(int question, int option) {
    if (question < 0 || question >= questions_.size() || answers_.contains(question)) return;
    if (option < 0 || option >= questions_[question].options.size()) return;
    answers_.insert(question, option);
    refreshCard(question);
}

// An empty result means unanswered, which keeps it apart from 0, the first option.
std::optional<int> AiQuizList::answer(int question) const {
    return answers_.contains(question) ? std::optional<int>(answers_.value(question)) : std::nullopt;
}

// value() gives an empty list for an unknown position or a question without options, and adds no
// entry to the map.
QList<Tappable*> AiQuizList::optionTiles(int question) const { return tiles_.value(question); }

// Shows the result of a card. Correct options are marked whatever was chosen, and the chosen one
// is marked wrong if it is not correct. With options A, B and C, B correct and C chosen (index 2),
// A stays neutral, B becomes correct and C wrong. If B is chosen, A and C stay neutral.
void AiQuizList::refreshCard(int position) {
    const int chosen = answers_.value(position, -1);
    const QList<NotesMcqOption>& options = questions_[position].options;
    const QList<Tappable*> tiles = tiles_.value(position);
    for (int o = 0; o < tiles.size(); ++o) {
        // The cast holds because card() fills this list with AiOptionTile objects; another kind of
        // tile in tiles_ would break it.
        auto* tile = static_cast<AiOptionTile*>(tiles[o]);
        AiOptionTile::Mark mark = AiOptionTile::Mark::neutral;
        if (options[o].isCorrect) mark = AiOptionTile::Mark::correct;
        else if (o == chosen) mark = AiOptionTile::Mark::wrong;
        tile->setMark(mark, true);
    }
    // Questions without an explanation have no entry, and value() then gives null.
    if (QWidget* box = explanations_.value(position)) box->show();
}

// ---- AiQuizSheet -----------------------------------------------------------------------------

AiQuizSheet::AiQuizSheet(AiServices services, QString contentUrl, Jump jump, QWidget* parent)
    : AiRecordSheet(std::move(services), 0.7, 0.4, 0.95, parent), contentUrl_(std::move(contentUrl)), jump_(std::move(jump)) {
    setObjectName(QStringLiteral("aiQuizSheet"));
    buildHeader(QStringLiteral("quiz"), QStringLiteral("Quiz me"));
}

QCoro::Task<void> AiQuizSheet::load() {
    QPointer<AiQuizSheet> self(this);
    std::optional<NotesEnrichmentChapter> chapter;
    if (services_.chapter) {
        auto call = services_.chapter(contentUrl_, QString());
        chapter = co_await std::move(call);
    }
    if (!self) co_return;
    finishLoading();
    const QList<NotesMcq> questions = chapter ? rules::mergedQuestions(*chapter) : QList<NotesMcq>();
    // Set for an empty result too, so the title also reflects a count of 0.
    setTitle(rules::quizTitle(int(questions.size())));
    // Covers both a chapter that was not found and one whose merged question list is empty.
    if (questions.isEmpty()) {
        setBody(ai_parts::absentState(this, QStringLiteral("quiz")));
        co_return;
    }
    QVBoxLayout* col = nullptr;
    QWidget* scroll = ai_parts::scrollBody(this, &col, Space::s16, Space::s8, Space::s16, Space::s8);
    // This lambda is itself a coroutine, and its capture lives in the function object held by the
    // list, not in the coroutine frame. jumpAndClose() may close the sheet and take the list with
    // it, so self is read before the wait and not after it.
    list_ = new AiQuizList(questions, [self](qint64 page) -> QCoro::Task<void> {
        if (!self) co_return;
        auto run = self->jumpAndClose(page);
        co_await std::move(run);
    }, col->parentWidget());
    col->addWidget(list_);
    col->addStretch(1);
    setBody(scroll);
}

// The sheet closes once the jump has answered, whether or not the view moved.
QCoro::Task<void> AiQuizSheet::jumpAndClose(qint64 page) {
    QPointer<AiQuizSheet> self(this);
    // Without a jump handler there is nothing to wait for and the sheet closes at once.
    if (jump_) {
        auto jump = jump_(int(page));
        co_await std::move(jump);
    }
    // The user may have dismissed the sheet while the jump was running; then there is nothing left
    // to close.
    if (self) Overlays::close(self);
}

// ---- AiAddToStackButton ----------------------------------------------------------------------

AiAddToStackButton::AiAddToStackButton(AiServices services, QString contentId, QString contentUrl, int page, QWidget* parent)
    : AiPill(QString(), {}, {}, parent), services_(std::move(services)), contentId_(std::move(contentId)), contentUrl_(std::move(contentUrl)),
      page_(page) {
    setObjectName(QStringLiteral("aiAddToStack"));
    // A tap counts only when no request is running and the page is not yet in the stack, so one
    // page cannot be sent twice at the same time.
    setOnTap([this] {
        if (busy() || done_) return;
        startTask(QStringLiteral("NotesAiRecall.addToStack"), add());
    });
    showIdle();
}

// The look before the first attempt, and again after an attempt that did not finish the job, so
// that the user can retry.
void AiAddToStackButton::showIdle() {
    setContent(QStringLiteral("Add to stack"),
               {&AppTokens::accentSoft, [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.3); }, &AppTokens::accent,
                QStringLiteral("bookmark_add")});
}

// Locks the button, asks the service to create the cards and lets rules::stackOutcome() judge the
// reply. The outcome holds two separate answers: done decides the button's look and whether it can
// be tapped again, success decides which kind of feedback appears.
QCoro::Task<void> AiAddToStackButton::add() {
    QPointer<AiAddToStackButton> self(this);
    setBusy(true);
    setTapsEnabled(false);
    Haptics::selection();
    // Used as it stands when there is no startCards service, so that case runs through the same
    // outcome rules as a reply with 0 cards created.
    AiStackResult result{0, QStringLiteral("unavailable")};
    if (services_.startCards) {
        auto call = services_.startCards(contentId_, contentUrl_, page_);
        result = co_await std::move(call);
    }
    if (!self) co_return;
    setBusy(false);
    const rules::StackOutcome outcome = rules::stackOutcome(result.created, result.reason);
    done_ = outcome.done;
    lastMessage_ = outcome.message;
    lastSucceeded_ = outcome.success;
    if (done_) {
        // Taps stay disabled on this branch, and done_ also blocks them in the tap handler. The
        // state lasts as long as the button does.
        setContent(QStringLiteral("In stack"), {&AppTokens::successSoft, [](const QObject* c) { return kit_color::at(AppTokens::success(c), 0.3); },
                                                &AppTokens::success, QStringLiteral("check")});
    } else {
        showIdle();
        setTapsEnabled(true);
    }
    if (outcome.success) AppFeedback::success(this, outcome.message);
    else AppFeedback::error(this, outcome.message);
}

// ---- AiRecallList ----------------------------------------------------------------------------

AiRecallList::AiRecallList(QList<NotesRecallBlank> blanks, QWidget* parent) : QWidget(parent), blanks_(std::move(blanks)) {
    setObjectName(QStringLiteral("aiRecallList"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s12);
    // One card per blank, with its index as the key for pills_, contexts_ and revealed_.
    for (int i = 0; i < blanks_.size(); ++i) {
        QVBoxLayout* card = nullptr;
        QWidget* c = ai_parts::box(this, &AppTokens::surface2, &AppTokens::border, 12, &card);
        c->setObjectName(QStringLiteral("aiRecallCard"));
        card->addWidget(ai_parts::text(c, QStringLiteral("Q%1").arg(i + 1), ai_parts::styled(&AppTokens::caption, 400, &AppTokens::muted)));
        card->addWidget(ai_parts::text(c, blanks_[i].stem, &AppTokens::body));
        auto* pill = new AiPill(QString(), {}, [this, i] {
            Haptics::selection();
            toggle(i);
        }, c);
        pills_.insert(i, pill);
        // Left alignment keeps the pill at its own width instead of stretching it across the card.
        card->addWidget(pill, 0, Qt::AlignLeft);
        // Blanks without context get no entry in contexts_, and refreshCard() allows for that.
        if (!blanks_[i].context.isEmpty()) {
            KitText* context = ai_parts::text(c, blanks_[i].context, ai_parts::styled(&AppTokens::caption, 400, &AppTokens::muted));
            context->hide();
            contexts_.insert(i, context);
            card->addWidget(context);
        }
        col->addWidget(c);
        // The pill was created without text and gets its "Reveal" look here. It has to be in
        // pills_ by now, because refreshCard() looks it up there.
        refreshCard(i);
    }
}

void AiRecallList::toggle(int position) {
    if (position < 0 || position >= blanks_.size()) return;
    // remove() reports whether the position was in the set. The first tap finds nothing to remove
    // and inserts it, which reveals the answer; the second removes it and hides the answer again.
    if (!revealed_.remove(position)) revealed_.insert(position);
    refreshCard(position);
}

// Draws the card from revealed_ alone, so it can be called repeatedly. The position must be valid,
// as pills_ and blanks_ are indexed directly.
void AiRecallList::refreshCard(int position) {
    const bool shown = revealed_.contains(position);
    if (shown) pills_[position]->setContent(blanks_[position].answer, {&AppTokens::successSoft, {}, &AppTokens::success, QStringLiteral("check")});
    else pills_[position]->setContent(QStringLiteral("Reveal"), {&AppTokens::accentSoft, {}, &AppTokens::accent, QStringLiteral("visibility")});
    if (QWidget* context = contexts_.value(position)) context->setVisible(shown);
}

// ---- AiRecallSheet ---------------------------------------------------------------------------

AiRecallSheet::AiRecallSheet(AiServices services, QString contentId, QString contentUrl, std::optional<int> currentPage, QWidget* parent)
    : AiRecordSheet(services, 0.6, 0.3, 0.9, parent), contentUrl_(contentUrl), page_(rules::sheetPage(currentPage)) {
    setObjectName(QStringLiteral("aiRecallSheet"));
    // The button is there from the start, also while the cards load.
    stack_ = new AiAddToStackButton(std::move(services), std::move(contentId), std::move(contentUrl), page_);
    // page_ feeds the title, the button and the request in load(), so the cards on show and the
    // cards added to the stack belong to the same page.
    buildHeader(QStringLiteral("psychology"), QStringLiteral("Recall · Page %1").arg(page_), stack_);
}

QCoro::Task<void> AiRecallSheet::load() {
    QPointer<AiRecallSheet> self(this);
    std::optional<NotesEnrichmentPage> record;
    if (services_.page) {
        auto call = services_.page(contentUrl_, page_, QString());
        record = co_await std::move(call);
    }
    if (!self) co_return;
    finishLoading();
    // A record without blanks is treated like a missing one. The button in the header is not
    // affected and stays usable.
    if (!record || record->recallBlanks.isEmpty()) {
        setBody(ai_parts::absentState(this, QStringLiteral("recall")));
        co_return;
    }
    QVBoxLayout* col = nullptr;
    QWidget* scroll = ai_parts::scrollBody(this, &col, Space::s16, Space::s8, Space::s16, Space::s8);
    list_ = new AiRecallList(record->recallBlanks, col->parentWidget());
    col->addWidget(list_);
    col->addStretch(1);
    setBody(scroll);
}

// ---- AiSummarySheet --------------------------------------------------------------------------

AiSummarySheet::AiSummarySheet(AiServices services, QString contentUrl, std::optional<int> currentPage, QWidget* parent)
    : AiRecordSheet(std::move(services), 0.6, 0.3, 0.9, parent), contentUrl_(std::move(contentUrl)), currentPage_(currentPage) {
    setObjectName(QStringLiteral("aiSummarySheet"));
    buildHeader(QStringLiteral("summarize"), QStringLiteral("Summary"));
}

QCoro::Task<void> AiSummarySheet::load() {
    QPointer<AiSummarySheet> self(this);
    std::optional<NotesEnrichmentChapter> chapter;
    if (services_.chapter) {
        auto call = services_.chapter(contentUrl_, QString());
        chapter = co_await std::move(call);
    }
    if (!self) co_return;
    finishLoading();
    setBody(chapter ? content(*chapter) : ai_page_sheets::missingRecord(this, QStringLiteral("summary")));
}

// Lays out the chapter's summary, takeaways, high-yield points and page tiles in this order,
// leaving out those that are empty.
QWidget* AiSummarySheet::content(const NotesEnrichmentChapter& chapter) {
    QVBoxLayout* col = nullptr;
    QWidget* scroll = ai_parts::scrollBody(this, &col, Space::s16, Space::s8, Space::s16, Space::s8);
    QWidget* body = col->parentWidget();
    if (!chapter.chapterSummary.isEmpty()) {
        col->addWidget(aiSheetsHeading(body, QStringLiteral("Chapter overview")));
        col->addWidget(ai_parts::text(body, chapter.chapterSummary, &AppTokens::body));
    }
    if (!chapter.chapterTakeaways.isEmpty()) {
        col->addWidget(aiSheetsHeading(body, QStringLiteral("Key takeaways")));
        for (const QString& t : chapter.chapterTakeaways) {
            auto* row = new QHBoxLayout();
            // The icon serves as the bullet. Aligned to the top, it stays beside the first line
            // when a takeaway wraps.
            row->addWidget(new KitIconView(QStringLiteral("circle"), 8, &AppTokens::accent, body), 0, Qt::AlignTop);
            row->addWidget(ai_parts::text(body, t, &AppTokens::body), 1);
            col->addLayout(row);
        }
    }
    if (!chapter.chapterHighYield.isEmpty()) col->addWidget(ai_parts::highYieldBlock(body, QStringLiteral("High yield"), chapter.chapterHighYield));
    if (!chapter.pages.isEmpty()) {
        col->addWidget(new BorderLine(body));
        auto* head = new QHBoxLayout();
        head->addWidget(new KitIconView(QStringLiteral("menu_book"), 16, &AppTokens::ink2, body));
        head->addWidget(aiSheetsHeading(body, QStringLiteral("Page-by-page")), 1);
        head->addWidget(ai_parts::text(body, QStringLiteral("%1 pages").arg(chapter.pages.size()), ai_parts::styled(&AppTokens::caption, 400, &AppTokens::muted)));
        col->addLayout(head);
        // Worked out once for the chapter and passed to each tile. It is a separate figure from
        // the count in the heading above, which is the number of page records present.
        const qint64 total = rules::pageTotal(chapter);
        // The tiles keep their own rhythm, 8 below each, closer than the sections above them.
        auto* tiles = new QVBoxLayout();
        tiles->setContentsMargins(0, 0, 0, 0);
        tiles->setSpacing(0);
        for (const NotesEnrichmentPage& page : chapter.pages) {
            tiles->addWidget(pageTile(body, page, currentPage_ && *currentPage_ == page.pageIndex, total));
            tiles->addSpacing(Space::s8);
        }
        col->addLayout(tiles);
    }
    col->addSpacing(Space::s24);
    col->addStretch(1);
    return scroll;
}

// Builds one page's tile. The current page differs in background, border, pill and object name,
// and it gets the "You are here" marker.
QWidget* AiSummarySheet::pageTile(QWidget* parent, const NotesEnrichmentPage& page, bool current, qint64 total) {
    QVBoxLayout* col = nullptr;
    QWidget* tile = current ? ai_parts::box(parent, &AppTokens::accentSoft, [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.45); }, 12, &col)
                            : ai_parts::box(parent, &AppTokens::surface2, &AppTokens::border, 12, &col);
    tile->setObjectName(current ? QStringLiteral("aiPageTileCurrent") : QStringLiteral("aiPageTile"));
    auto* head = new QHBoxLayout();
    head->setSpacing(Space::s8);
    // With pageIndex 3 and a total of 12 the label reads "Page 3 / 12". A total below 1 counts as
    // unknown and leaves "Page 3".
    const QString label = total >= 1 ? QStringLiteral("Page %1 / %2").arg(page.pageIndex).arg(total) : QStringLiteral("Page %1").arg(page.pageIndex);
    auto* pill = current ? new AiPill(label, {&AppTokens::accent, {}, &AppTokens::onAccent, {}}, {}, tile)
                         : new AiPill(label, {&AppTokens::surface, &AppTokens::border, &AppTokens::ink2, {}}, {}, tile);
    pill->setObjectName(QStringLiteral("aiPageTilePill"));
    head->addWidget(pill);
    if (current) {
        head->addWidget(new KitIconView(QStringLiteral("location_on"), 14, &AppTokens::accent, tile));
        head->addWidget(ai_parts::text(tile, QStringLiteral("You are here"), ai_parts::styled(&AppTokens::caption, 700, &AppTokens::accent)));
    }
    head->addStretch(1);
    if (QWidget* difficulty = ai_parts::difficultyPill(tile, page.difficulty)) head->addWidget(difficulty);
    col->addLayout(head);
    // A summary of nothing but spaces or line breaks counts as empty.
    const bool blank = page.summary.trimmed().isEmpty();
    if (!blank) col->addWidget(ai_parts::text(tile, page.summary, &AppTokens::body));
    // At most the first eight terms are shown, which keeps the tile short: of 11 terms the last
    // three are left out, while a list of five appears whole.
    if (!page.keyTerms.isEmpty()) col->addWidget(ai_parts::chipFlow(tile, page.keyTerms.mid(0, 8), aiSheetsSurfaceChip()));
    for (const QString& callout : page.highYieldCallouts) {
        auto* row = new QHBoxLayout();
        row->addWidget(new KitIconView(QStringLiteral("local_fire_department"), 14, &AppTokens::warning, tile), 0, Qt::AlignTop);
        row->addWidget(ai_parts::text(tile, callout, &AppTokens::body), 1);
        col->addLayout(row);
    }
    // The note appears when summary, key terms and callouts are all empty. The difficulty does not
    // count, so a tile can show its difficulty pill and this note together.
    if (blank && page.keyTerms.isEmpty() && page.highYieldCallouts.isEmpty()) {
        KitText* none = ai_parts::text(tile, QStringLiteral("No AI summary captured for this page."), [](const QObject* c) {
            // Starts from the caption style and changes just the slant and the colour, so size and
            // weight follow the token.
            TextStyle s = AppTokens::caption(c);
            s.font.setItalic(true);
            s.color = AppTokens::muted(c);
            return s;
        });
        none->setObjectName(QStringLiteral("aiPageTileEmpty"));
        col->addWidget(none);
    }
    return tile;
}
