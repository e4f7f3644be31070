/*
 * Pages through a shared list of bookmarked questions, with the explanation, its highlights, notes
 * and font size, an AI answer, forms and removal of the bookmark. State lives in a few members,
 * above all index_ and the rows; methods change them and call redraw, which drops the content and
 * builds it again through fillContent. Moving on saves the highlights first, then changes the
 * index, redraws and loads the notes. Scrolling changes only the bottom tool row, which takes over
 * icons that left the view. Network work runs in coroutines that check whether the screen still
 * exists before they touch it.
 */
#include "app/modules/bookmarks/view/book_mark_question_detail_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/solution_action_bar_slot.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/dimensions.h"
#include "app/helpers/haptics.h"
#include "app/modules/bookmarks/bookmarks.h"
#include "app/modules/bookmarks/store/book_mark_store.h"
#include "app/modules/bookmarks/store/bookmark_rules.h"
#include "app/modules/bookmarks/view/bookmark_question_content.h"
#include "app/modules/bookmarks/view/bookmark_view_parts.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/bookmarks/bookmark_service.h"
#include "app/shell/kit_sheet_actions.h"
#include "app/widgets/scroll_to_top.h"
#include "app/widgets/ask_faculty_form.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_bottom_stick_notes_window.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/custom_preview_box.h"
#include "app/widgets/explanation/common_tool.h"
#include "app/widgets/explanation/explanation_controller.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/report_issue_form.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"

Q_LOGGING_CATEGORY(lcBookmarkReview, "pelskora.bookmarks.review")

namespace {

// The parent is also the context of the connection, so the handler goes when the parent does. The
// header and the bottom tool row both use names such as "Ask Faculty", so a lookup by object name
// should start from the bar that is meant.
IconButton* reviewIcon(const QString& icon, const QString& name, QWidget* parent, std::function<void()> onTap) {
    auto* button = new IconButton(icon, &AppTokens::ink, name, parent);
    button->setObjectName(name);
    button->setAccessibleName(name);
    QObject::connect(button, &IconButton::clicked, parent, [onTap] { onTap(); });
    return button;
}

}  // namespace

// Builds the fixed frame: app bar, scroll area, and two empty widgets for the tool row and the
// pager that later get replaced. The question itself is drawn at the first show. rows_ is never
// null, since a null list becomes an empty one, but queIndex is taken as it comes and is checked
// in current().
BookMarkQuestionDetailScreen::BookMarkQuestionDetailScreen(std::shared_ptr<BookmarkQuestionRows> rows, int queIndex,
                                                           std::optional<QString> examId, bool master, QWidget* parent)
    : QWidget(parent),
      rows_(rows ? std::move(rows) : std::make_shared<BookmarkQuestionRows>()),
      examId_(std::move(examId)),
      master_(master),
      index_(queIndex),
      fontSize_(Dimensions::fontSizeDefaultLarge()) {
    setAccessibleName(QStringLiteral("Bookmarked question"));
    typewriter_ = new QTimer(this);
    typewriter_->setInterval(10);
    connect(typewriter_, &QTimer::timeout, this, [this] {
        if (!aiAnswer_) return typewriter_->stop();
        // One character for each 10 ms since the start, measured by the clock and not by counting
        // ticks, so late ticks don't slow the text. After 250 ms 25 characters are due; a text of
        // 20 is then shown whole and the timer stops. The lower bound of 0 covers a clock that was
        // set back.
        const qint64 shown = std::max<qint64>(0, (Clock::nowMs() - typewriterStartMs_) / 10);
        aiAnswer_->setText(aiText_.left(int(std::min<qint64>(shown, aiText_.size()))));
        if (shown >= aiText_.size()) typewriter_->stop();
    });
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(0);
    CustomButton::Props remove;
    remove.text = QStringLiteral("Remove Bookmark");
    remove.outlined = true;
    remove.height = 36;
    remove.radius = 18;
    remove.textColor = &AppTokens::accent;
    remove.borderColor = &AppTokens::accent;
    remove.onTap = [this] { removeBookmark(); };
    auto* removeButton = new CustomButton(remove, this);
    removeButton->setObjectName(QStringLiteral("removeBookmark"));
    removeButton->setAccessibleName(remove.text);
    removeButton->setMinimumWidth(170);
    root_->addWidget(bookmark_view::appBar(this, master_ ? QStringLiteral("Mock bookmark") : QStringLiteral("Bookmarked question"), {}, {},
                                           {removeButton}));
    PageScroll scroll = PageScroll::make(this, QMargins(16, 8, 16, 24), 12);
    scroll_ = scroll.area;
    scroll_->setObjectName(QStringLiteral("reviewScroll"));
    column_ = scroll.column;
    root_->addWidget(scroll_, 1);
    // Each scroll step may move the header or explanation icons in or out of view, which decides
    // what the bottom row offers.
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateToolRow(); });
    tools_ = new QWidget(this);
    nav_ = new QWidget(this);
    root_->addWidget(tools_);
    root_->addWidget(nav_);
}

BookMarkQuestionDetailScreen::~BookMarkQuestionDetailScreen() = default;

void BookMarkQuestionDetailScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The stores are looked up and connected once, at the first show. Later show events must not
    // connect again or record another opening.
    if (started_) return;
    started_ = true;
    reports_ = AppScope::find<ReportsCategoryStore>(this);
    if (reports_)
        connect(reports_, &ReportsCategoryStore::changed, this, [this](ReportsCategoryStore::Field f) {
            // Notes arrive after the question was drawn, so their arrival triggers a fresh
            // drawing.
            if (f == ReportsCategoryStore::Field::notesData) redraw();
        });
    if (const auto* row = current()) {
        // Records just the question the screen opened on, not those reached with Previous and
        // Next. Without a question number the position serves: index 4 gives "Q 5".
        if (auto* service = AppScope::find<BookmarkService>(this))
            service->recordOpen(examId_.value_or(QString()), master_,
                                QStringLiteral("Q ") + QString::number(row->questionNumber.value_or(index_ + 1)), row->questionId.value_or(QString()));
    }
    loadNotes();
    redraw();
}

// The one place that checks index_ against the list. It returns null for an empty list or an index
// out of range, and callers treat that as "no question". The pointer leads into rows_, so it
// should not be kept across a change of the list or a co_await.
const BookmarkQuestionRows::Row* BookMarkQuestionDetailScreen::current() const {
    const auto& rows = rows_->rows();
    return index_ >= 0 && index_ < rows.size() ? &rows[index_] : nullptr;
}

// Without a current question an empty id is sent. The result is not returned here; it comes back
// through the store's notesData change.
void BookMarkQuestionDetailScreen::loadNotes() {
    const auto* row = current();
    if (!reports_) return;
    startTask(QStringLiteral("bookmark review notes"), reports_->onGetNotesData(row ? row->questionId.value_or(QString()) : QString()));
}

// Throws away the whole question view and builds it from the members. It does nothing before the
// first show. Callers set index_, showAiAnswer_, aiLoading_ and the rest first, since this is
// where those values are read.
void BookMarkQuestionDetailScreen::redraw() {
    if (!started_) return;
    // Remembered so that a redraw of the same question, such as after a note arrives or the AI is
    // asked, doesn't jump. It is put back after the new content is in.
    const int scrolled = scroll_->verticalScrollBar()->value();
    clearLayout(column_, DroppedWidgets::hideThenDeleteLater);
    // These refer to the content just dropped and are filled again by fillContent where they
    // apply. Null icons count as visible in updateToolRow, so nothing measures a widget that is on
    // its way out.
    controller_ = nullptr;
    aiAnswer_ = nullptr;
    headerIcons_ = nullptr;
    explanationTools_ = nullptr;
    // No real state has the value -1, so the next updateToolRow builds the row again. Otherwise
    // the old row could stay, with a highlighter tied to the previous controller.
    toolState_ = -1;
    fillContent();
    QWidget* nav = navigationBar();
    // The old pager is hidden and deleted later, not at once: Previous and Next lead here from
    // their own tap handlers. The deleted object is only the layout item that replaceWidget gives
    // back.
    delete root_->replaceWidget(nav_, nav);
    { nav_->hide(); nav_->deleteLater(); }
    nav_ = nav;
    scroll_->verticalScrollBar()->setValue(scrolled);
    // Positions are known once the new content is laid out.
    QTimer::singleShot(0, this, [this] { updateToolRow(); });
}

// Adds the parts from top to bottom. Without a current question the header, options, action bar
// and AI panel are left out, while the stem and the explanation are still built and receive a null
// row.
void BookMarkQuestionDetailScreen::fillContent() {
    const auto* row = current();
    QWidget* body = scroll_->widget();
    if (row) column_->addWidget(header());
    // The mock kind is always drawn at 100, whatever was chosen in the font dialog.
    const int scale = master_ ? 100 : textScale_;
    column_->addWidget(bookmark_content::stem(row, scale, body));
    if (row) {
        const int count = int(row->options.value_or(QList<solution_reports_model::Options>()).size());
        for (int i = 0; i < count; ++i) column_->addWidget(bookmark_content::optionRow(*row, i, body));
    }
    // The explanation first, so its controller exists for the highlighter of the row above it.
    QWidget* explanation = bookmark_content::explanation(row, showConcise_, scale, [this] { toggleConcise(); }, &controller_, body,
                                                          master_ ? QStringLiteral("masterquestion") : QStringLiteral("question"));
    column_->addWidget(explanationRow());
    column_->addWidget(explanation);
    if (row) {
        // The factory is optional and may also decline by returning null, and the column then goes
        // without the bar. The last field is true only for an answer known to be wrong: isCorrect
        // false gives true, while an unset isCorrect gives false.
        if (auto* factory = AppScope::find<SolutionActionBarFactory>(this)) {
            SolutionActionBarInput in{row->questionId.value_or(QString()), row->selectedOption.value_or(QString()),
                                      row->correctOption.value_or(QString()), examId_.value_or(QString()),
                                      master_ ? QStringLiteral("mock") : QStringLiteral("regular"), row->questionText.value_or(QString()),
                                      row->explanation.value_or(QString()), row->isCorrect.has_value() && !*row->isCorrect};
            if (QWidget* bar = factory->create(in, body)) column_->addWidget(bar);
        }
    }
    // Built only once a reply is in. The panel is made anew on each redraw, while the text and its
    // start time are kept in members.
    if (row && showAiAnswer_) column_->addWidget(aiPanel());
    column_->addStretch(1);
}

// Sets headerIcons_, which updateToolRow measures to decide whether the bottom row is needed. The
// group must stay inside the scroll area's widget for that measurement to work.
QWidget* BookMarkQuestionDetailScreen::header() {
    auto* bar = new QWidget(scroll_->widget());
    bar->setObjectName(QStringLiteral("reviewHeader"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto* position = bookmark_view::text(bookmark_rules::pagerHeader(index_, rows_->size()), &AppTokens::titleSm, &AppTokens::ink, bar);
    position->setObjectName(QStringLiteral("pagerHeader"));
    row->addWidget(position, 1);
    headerIcons_ = new QWidget(bar);
    auto* icons = new QHBoxLayout(headerIcons_);
    icons->setContentsMargins(0, 0, 0, 0);
    icons->addWidget(reviewIcon(QStringLiteral("support_agent"), QStringLiteral("Ask Faculty"), headerIcons_, [this] { openReport(true); }));
    icons->addWidget(reviewIcon(QStringLiteral("chat_bubble_outline"), QStringLiteral("Report an Issue"), headerIcons_, [this] { openReport(false); }));
    // The spinner takes the place of the AI button, so a second request can't be started while one
    // is running.
    if (aiLoading_)
        icons->addWidget(new KitSpinner(18, 2, &AppTokens::accent, headerIcons_));
    else
        icons->addWidget(reviewIcon(QStringLiteral("auto_awesome"), QStringLiteral("AI explanation"), headerIcons_, [this] { askAi(); }));
    row->addWidget(headerIcons_);
    return bar;
}

QWidget* BookMarkQuestionDetailScreen::explanationRow() {
    auto* bar = new QWidget(scroll_->widget());
    bar->setObjectName(QStringLiteral("explanationRow"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 8, 0, 0);
    row->addWidget(bookmark_view::text(QStringLiteral("Explanation:"), &AppTokens::titleSm, &AppTokens::ink, bar), 1);
    // With no question there are no tools and explanationTools_ stays null. The tool gets
    // controller_, which is why the explanation has to be built before this row.
    if (current()) {
        explanationTools_ = new QWidget(bar);
        auto* tools = new QHBoxLayout(explanationTools_);
        tools->setContentsMargins(0, 0, 0, 0);
        auto* tool = new CommonTool(controller_, [this] { saveAnnotation(); }, explanationTools_);
        tool->setObjectName(QStringLiteral("highlightTool"));
        tools->addWidget(tool);
        tools->addWidget(reviewIcon(QStringLiteral("sticky_note_2"), QStringLiteral("Notes"), explanationTools_, [this] { openNotes(); }));
        tools->addWidget(reviewIcon(QStringLiteral("format_size"), QStringLiteral("Font size"), explanationTools_,
                                    [this] { startTask(QStringLiteral("bookmark review font size"), openFontDialog()); }));
        row->addWidget(explanationTools_);
    }
    return bar;
}

QWidget* BookMarkQuestionDetailScreen::aiPanel() {
    auto* panel = new RoundedBox(&AppTokens::accentSoft, nullptr, 14, scroll_->widget());
    panel->setObjectName(QStringLiteral("aiPanel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(14, 12, 14, 12);
    // (AI) Rerazu.RA Explains — the badge, the assistant's name and the bolder verb.
    auto* title = new QHBoxLayout;
    title->setSpacing(6);
    auto* badge = new RoundedBox(&AppTokens::accent, nullptr, 14, panel);
    badge->setFixedSize(28, 28);
    auto* badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(0, 0, 0, 0);
    auto* ai = new KitText(QStringLiteral("AI"), [](const QObject* c) { return AppTokens::base(c, 800, 11, AppTokens::onAccent(c)); }, badge);
    ai->setObjectName(QStringLiteral("aiBadge"));
    ai->setAlignment(Qt::AlignCenter);
    badgeRow->addWidget(ai);
    title->addWidget(badge);
    auto* name = new KitText(QStringLiteral("Rerazu.RA "), [](const QObject* c) { return AppTokens::base(c, 500, 14, AppTokens::accent(c)); }, panel);
    name->setObjectName(QStringLiteral("aiName"));
    title->addWidget(name);
    auto* verb = new KitText(QStringLiteral("Explains"), [](const QObject* c) { return AppTokens::base(c, 800, 14, AppTokens::accent(c)); }, panel);
    verb->setObjectName(QStringLiteral("aiVerb"));
    title->addWidget(verb);
    title->addStretch(1);
    column->addLayout(title);
    aiAnswer_ = bookmark_view::text(QString(), &AppTokens::body, &AppTokens::ink, panel);
    aiAnswer_->setObjectName(QStringLiteral("aiAnswer"));
    column->addWidget(aiAnswer_);
    // Called once the label exists. After a redraw the start time is still set, so a panel rebuilt
    // 300 ms into the answer goes on at about the 30th character instead of starting over.
    startTypewriter();
    return panel;
}

void BookMarkQuestionDetailScreen::startTypewriter() {
    if (!aiAnswer_) return;
    // Zero means that this answer has not begun yet. runAi sets it back to zero for a new reply; a
    // redraw leaves it alone.
    if (typewriterStartMs_ == 0) typewriterStartMs_ = Clock::nowMs();
    typewriter_->start();
}

// Centred: the highlighter (when the explanation's own has scrolled away), Ask Faculty, Report
// an Issue, then notes and text size (likewise).
QWidget* BookMarkQuestionDetailScreen::toolRow(bool withExplanationTools) {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("toolRow"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 4, 16, 4);
    row->addStretch(1);
    // The highlighter also needs a controller, so it is left out when the explanation supplied
    // none.
    if (withExplanationTools && controller_) {
        auto* tool = new CommonTool(controller_, [this] { saveAnnotation(); }, bar);
        tool->setObjectName(QStringLiteral("toolRowHighlight"));
        row->addWidget(tool);
    }
    row->addWidget(reviewIcon(QStringLiteral("support_agent"), QStringLiteral("Ask Faculty"), bar, [this] { openReport(true); }));
    row->addWidget(reviewIcon(QStringLiteral("chat_bubble_outline"), QStringLiteral("Report an Issue"), bar, [this] { openReport(false); }));
    if (withExplanationTools) {
        row->addWidget(reviewIcon(QStringLiteral("sticky_note_2"), QStringLiteral("Notes"), bar, [this] { openNotes(); }));
        row->addWidget(reviewIcon(QStringLiteral("format_size"), QStringLiteral("Font size"), bar,
                                  [this] { startTask(QStringLiteral("bookmark review font size"), openFontDialog()); }));
    }
    row->addStretch(1);
    return bar;
}

namespace {

// Whether any of `w` is inside the scrolled view.
bool reviewPartShown(QWidget* w, QScrollArea* scroll) {
    if (!w) return true;
    const int top = w->mapTo(scroll->widget(), QPoint(0, 0)).y();
    const int value = scroll->verticalScrollBar()->value();
    return top + w->height() > value && top < value + scroll->viewport()->height();
}

}  // namespace

// The bottom tool row stands in for the header's icons once they scrolled out of view, and
// also for the explanation's tools once those did.
void BookMarkQuestionDetailScreen::updateToolRow() {
    const bool header = reviewPartShown(headerIcons_, scroll_);
    const bool tools = reviewPartShown(explanationTools_, scroll_);
    if (explanationTools_ && tools != explanationToolsShown_) {
        explanationToolsShown_ = tools;
        qCDebug(lcBookmarkReview).noquote() << (tools ? QStringLiteral("Button is visible") : QStringLiteral("Button is out of view"));
    }
    // State 0 is an empty row, 1 offers Ask Faculty and Report an Issue, 2 adds the highlighter,
    // notes and font size. While the header icons are visible, or there is no question, the state
    // is 0 whatever the explanation tools do.
    const int state = !current() || header ? 0 : (tools ? 1 : 2);
    // This runs on each scroll step, so an unchanged state returns before anything is rebuilt and
    // the buttons under the finger stay the same objects.
    if (state == toolState_) return;
    toolState_ = state;
    // State 0 still gets a widget, because the slot in the layout must hold something for the next
    // replaceWidget to find.
    QWidget* next = state == 0 ? new QWidget(this) : toolRow(state == 2);
    delete root_->replaceWidget(tools_, next);
    { tools_->hide(); tools_->deleteLater(); }
    tools_ = next;
}

// Without a question the bar is returned empty, so the slot at the bottom stays filled. The
// handlers read aiLoading_ and previousLocked_ when tapped, not when built, so a lock takes effect
// without drawing the bar again.
QWidget* BookMarkQuestionDetailScreen::navigationBar() {
    auto* bar = new RoundedBox(&AppTokens::surface, &AppTokens::border, 0, this);
    if (!current()) return bar;
    bar->setObjectName(QStringLiteral("pagerBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(12);
    CustomPreviewBox::Props previous;
    previous.label = QStringLiteral("Previous");
    previous.borderColor = &AppTokens::accent;
    previous.textColor = &AppTokens::accent;
    previous.onTap = [this] {
        if (!aiLoading_ && !previousLocked_) showPrevious();
    };
    auto* back = new CustomPreviewBox(previous, bar);
    back->setObjectName(QStringLiteral("previous"));
    CustomPreviewBox::Props next;
    next.label = QStringLiteral("Next");
    next.borderColor = &AppTokens::accent;
    next.backgroundColor = &AppTokens::accent;
    next.textColor = &AppTokens::onAccent;
    next.onTap = [this] {
        if (!aiLoading_) showNext();
    };
    auto* forward = new CustomPreviewBox(next, bar);
    forward->setObjectName(QStringLiteral("next"));
    row->addWidget(back, 1);
    row->addWidget(forward, 1);
    return bar;
}

// Serves both as the highlighter's callback and as the first part of a move. It needs the current
// row and the live controller, and does nothing without either.
void BookMarkQuestionDetailScreen::saveAnnotation() {
    const auto* row = current();
    if (!row || !controller_) return;
    const QList<Json> ops = controller_->toDelta();
    Json list = Json::array();
    for (const Json& op : ops) list.push_back(op);
    const QString questionId = row->questionId.value_or(QString());
    const Json payload{{"question_id", questionId.toStdString()}, {"annotation_data", list}};
    // A changed copy replaces the row before the sending starts. The list therefore shows the
    // highlights when the user comes back to the question, however the request turns out.
    BookmarkQuestionRows::Row changed = *row;
    changed.isHighlight = true;
    changed.annotationData = ops;
    rows_->setRow(index_, changed);
    startTask(QStringLiteral("bookmark review saves highlights"), sendHighlights(payload));
}

// The test store sends the edit; offline it opens the downloaded notes, and an edit the server
// could not take waits in the offline queue.
QCoro::Task<void> BookMarkQuestionDetailScreen::sendHighlights(Json payload) {
    if (auto* tests = AppScope::find<TestCategoryStore>(this)) {
        auto save = tests->saveChangeExaplanation(this, payload);
        co_await std::move(save);
    }
}

// The order is fixed: saveAnnotation works on index_ and controller_, so it must run before the
// index changes and before redraw clears the controller. Later, the highlights would be stored
// under the next question. The notes are loaded last, for the new index.
void BookMarkQuestionDetailScreen::showNext() {
    scrollToTop(scroll_);
    saveAnnotation();
    const bookmark_rules::PagerStep step = bookmark_rules::next(index_, rows_->size());
    showAiAnswer_ = false;
    previousLocked_ = false;
    index_ = step.index;
    redraw();
    loadNotes();
}

// Saves first for the same reason as showNext. The step also says whether Previous is locked from
// now on; the lock holds for the button and the left arrow key until showNext lifts it.
void BookMarkQuestionDetailScreen::showPrevious() {
    scrollToTop(scroll_);
    saveAnnotation();
    const bookmark_rules::PagerStep step = bookmark_rules::previous(index_, rows_->size());
    showAiAnswer_ = false;
    index_ = step.index;
    previousLocked_ = step.previousLocked;
    redraw();
    loadNotes();
}

void BookMarkQuestionDetailScreen::toggleConcise() {
    showConcise_ = !showConcise_;
    redraw();
}

void BookMarkQuestionDetailScreen::applyFontSize(double size) {
    fontSize_ = size;
    // The scale is worked out from the size relative to the default one, and fillContent reads it
    // in the redraw that follows.
    textScale_ = bookmark_rules::textScaleFor(size, Dimensions::fontSizeDefaultLarge());
    redraw();
}

void BookMarkQuestionDetailScreen::removeBookmark() {
    const auto* row = current();
    // removing_ is set before the call starts and cleared when it returns, so repeated taps send
    // one request.
    if (!row || removing_) return;
    removing_ = true;
    startTask(QStringLiteral("bookmark review removes a bookmark"),
              runRemoval(row->examId.value_or(QString()), row->questionId.value_or(QString())));
}

QCoro::Task<void> BookMarkQuestionDetailScreen::runRemoval(QString examId, QString questionId) {
    QPointer<BookMarkQuestionDetailScreen> self(this);
    bool taken = false;
    // Without a reports store nothing is sent, taken stays false, and the bookmark is kept.
    if (reports_) {
        auto call = reports_->onBookMarkQuestion(this, false, examId, questionId);
        taken = co_await std::move(call);
    }
    // The screen may have been closed during the call; from here on its members are used directly.
    if (!self) co_return;
    removing_ = false;
    // Only a removal the server took counts; offline the store has said so already.
    if (!taken) co_return;
    bookmark_view::toast(this, QStringLiteral("Bookmark Removed!"));
    // The last bookmark of the list: the category list opens over the review, whose list keeps
    // the row.
    if (rows_->size() < 2) {
        bookmark_view::push(this, bookmarks::categoryListRoute(), QVariantMap{{QStringLiteral("fromhome"), true}});
        co_return;
    }
    // The row is found by its id and not by index_, which may have moved while the call was
    // running. Taking out the last of five leaves index 4 past the end of four rows, so the index
    // is clamped before the redraw.
    rows_->removeQuestion(questionId);
    index_ = bookmark_rules::clampedIndex(index_, rows_->size());
    showAiAnswer_ = false;
    redraw();
}

// Ignored while an answer is already open. aiLoading_ is set before the redraw, because that
// redraw puts the spinner in the header; it also holds back Previous, Next and the arrow keys
// until runAi clears it.
void BookMarkQuestionDetailScreen::askAi() {
    const auto* row = current();
    if (!row || showAiAnswer_) return;
    aiLoading_ = true;
    redraw();
    startTask(QStringLiteral("bookmark review asks the AI"), runAi(bookmark_rules::aiPrompt(*row), row->questionId.value_or(QString())));
}

// The answer belongs to the question it was asked for: a reply after a move, or a failed call,
// never shows another question's answer.
QCoro::Task<void> BookMarkQuestionDetailScreen::runAi(QString prompt, QString questionId) {
    QPointer<BookMarkQuestionDetailScreen> self(this);
    QString answer;
    if (reports_) {
        // The call's own result is not used. A change of getExplanationText during the wait tells
        // that a new text came in; without it the store may still hold the answer to an earlier
        // question.
        bool arrived = false;
        QMetaObject::Connection watch = connect(reports_, &ReportsCategoryStore::changed, this, [&arrived](ReportsCategoryStore::Field f) {
            if (f == ReportsCategoryStore::Field::getExplanationText) arrived = true;
        });
        QPointer<ReportsCategoryStore> reports = reports_;
        auto call = reports->onGetExplanationCall(prompt);
        co_await std::move(call);
        // The watcher writes to a local variable of this coroutine, so it is disconnected as soon
        // as the wait is over. If the screen is gone, the connection went with it, as the screen
        // is its context object.
        if (!self) co_return;
        disconnect(watch);
        if (arrived && reports && reports->getExplanationText()) answer = reports->getExplanationText()->text.value_or(QString());
    }
    if (!self) co_return;
    // Cleared whatever the outcome, or moving between questions would stay blocked.
    aiLoading_ = false;
    const auto* row = current();
    // Moves are held back during the request, but removing the bookmark is not, so another
    // question may be current by now. Its id then differs and the reply is dropped.
    if (row && row->questionId.value_or(QString()) == questionId) {
        aiText_ = answer;
        typewriterStartMs_ = 0;
        showAiAnswer_ = true;
    }
    redraw();
}

// Passes the note the reports store holds at this moment. With no store or no note the sheet opens
// on an empty text.
void BookMarkQuestionDetailScreen::openNotes() {
    const auto* row = current();
    const QString questionId = row ? row->questionId.value_or(QString()) : QString();
    const QString note = reports_ && reports_->notesData() ? reports_->notesData()->Notes.value_or(QString()) : QString();
    // The sheet opens on the reports store's note, so a saved note is read again into the store:
    // opened again, the sheet shows what was saved.
    StickyNoteActions actions = kit_sheet_actions::stickyNotes();
    actions.reloadNotes = [reports = reports_](QString id) {
        if (reports) startTask(QStringLiteral("bookmark review note read again"), reports->onGetNotesData(std::move(id)));
    };
    startTask(QStringLiteral("bookmark review notes sheet"), CustomBottomStickNotesWindow::show(this, questionId, note, std::move(actions)));
}

// Both forms get the same id, question text and options; the flag only decides which one opens.
void BookMarkQuestionDetailScreen::openReport(bool askFaculty) {
    const auto* row = current();
    if (!row) return;
    const QString id = row->questionId.value_or(QString());
    const QString text = row->questionText.value_or(QString());
    const QString options = bookmark_rules::optionsText(*row);
    if (askFaculty)
        startTask(QStringLiteral("bookmark review asks the faculty"),
                  AskFacultyForm::show(this, query_controls::FormKind::window, id, text, options, kit_sheet_actions::queries()));
    else
        startTask(QStringLiteral("bookmark review reports an issue"),
                  ReportIssueForm::show(this, query_controls::FormKind::window, id, text, options, kit_sheet_actions::queries()));
}

// "Sample Text" at the preview size, minus / percentage / plus, Cancel and Apply. Minus stops at
// 50 %; plus has no upper bound.
QCoro::Task<void> BookMarkQuestionDetailScreen::openFontDialog() {
    QPointer<BookMarkQuestionDetailScreen> self(this);
    auto* dialog = new QWidget;
    dialog->setObjectName(QStringLiteral("fontDialog"));
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(20, 16, 20, 16);
    column->addWidget(new sheet_parts::GrabHandle(44, dialog), 0, Qt::AlignHCenter);
    // Shared values, because the sample's style function, both step buttons and Apply all have to
    // see the same numbers. They are copies of the screen's settings, so Cancel leaves those
    // untouched.
    auto size = std::make_shared<double>(fontSize_);
    auto percent = std::make_shared<double>(textScale_);
    auto* sample = new KitText(QStringLiteral("Sample Text"), [size](const QObject* c) {
        TextStyle s = AppTokens::body(c);
        // Qt wants a pixel size above zero, hence the lower bound of 1.
        s.font.setPixelSize(std::max(1, int(*size)));
        return s;
    }, dialog);
    sample->setObjectName(QStringLiteral("sample"));
    column->addWidget(sample, 0, Qt::AlignHCenter);
    auto* row = new QHBoxLayout;
    row->addWidget(bookmark_view::text(QStringLiteral("Font size"), &AppTokens::body, &AppTokens::ink, dialog), 1);
    auto* label = bookmark_view::text(QString::number(*percent, 'f', 1), &AppTokens::titleSm, &AppTokens::ink, dialog);
    label->setObjectName(QStringLiteral("percent"));
    // The new size changes the sample's extent as well as its look, so it needs a new layout
    // besides the repaint.
    auto refresh = [label, sample, percent] {
        label->setText(QString::number(*percent, 'f', 1));
        sample->update();
        sample->updateGeometry();
    };
    row->addWidget(reviewIcon(QStringLiteral("remove"), QStringLiteral("Smaller"), dialog, [size, percent, refresh] {
        // Each tap moves the size by 1 and the percentage by 10, so from 100 it takes five taps to
        // reach 50, where the button stops having an effect.
        if (*percent <= 50) return;
        *size -= 1;
        *percent -= 10;
        refresh();
    }));
    row->addWidget(label);
    row->addWidget(reviewIcon(QStringLiteral("add"), QStringLiteral("Larger"), dialog, [size, percent, refresh] {
        *size += 1;
        *percent += 10;
        refresh();
    }));
    column->addLayout(row);
    auto* buttons = new QHBoxLayout;
    CustomButton::Props cancel;
    cancel.text = QStringLiteral("Cancel");
    cancel.backgroundColor = &AppTokens::surface2;
    cancel.textColor = &AppTokens::ink;
    cancel.onTap = [dialog] { kit_host::close(dialog); };
    CustomButton::Props apply;
    apply.text = QStringLiteral("Apply");
    apply.backgroundColor = &AppTokens::accent;
    apply.textColor = &AppTokens::onAccent;
    // Only the size is handed back. The percentage shown in the dialog is not; the scale is
    // computed again from the size.
    apply.onTap = [dialog, size] { kit_host::close(dialog, *size); };
    for (const auto& p : {cancel, apply}) {
        auto* b = new CustomButton(p, dialog);
        b->setObjectName(p.text);
        b->setAccessibleName(p.text);
        buttons->addWidget(b, 1);
    }
    column->addLayout(buttons);
    auto shown = kit_host::showDialog(this, dialog, true);
    const QVariant result = co_await std::move(shown);
    // Closing without a value, as Cancel does, gives an invalid result and changes nothing. The
    // screen itself may also have gone while the dialog was open.
    if (!self || !result.isValid()) co_return;
    // The mock twin keeps its explanation at 100 %: the dialog's values stay its own.
    if (master_) {
        fontSize_ = result.toDouble();
        textScale_ = bookmark_rules::textScaleFor(fontSize_, Dimensions::fontSizeDefaultLarge());
        co_return;
    }
    applyFontSize(result.toDouble());
}

// The arrow keys obey the same locks as the pager buttons. A locked arrow is still consumed here
// and not passed on; other keys go to the base class.
void BookMarkQuestionDetailScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Right) {
        if (!aiLoading_) showNext();
        return;
    }
    if (event->key() == Qt::Key_Left) {
        if (!aiLoading_ && !previousLocked_) showPrevious();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BookMarkQuestionDetailScreen::paintEvent(QPaintEvent*) { bookmark_view::paintScaffold(this); }
