/*
 * Shows a set of solved questions as one scrolling list to read through, narrowed by a filter and
 * a topic and ordered sequentially or shuffled. State flows one way: a control changes the filter,
 * topic or mode, recompute() derives the lists, and then the strip and the list widgets are
 * rebuilt from them. Scrolling drives the reading index, which updates the progress display and is
 * saved when there is a token. The saved position is fetched asynchronously after the first show
 * and after a filter change, and applied by moving the scroll bar, which feeds back into the same
 * index.
 */
#include "app/modules/error_book/view/review_mode_screen.h"

#include <QHBoxLayout>
#include <cmath>
#include <QKeyEvent>
#include <QProgressBar>
#include <QScrollArea>

#include "app/widgets/page_scroll.h"
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/error_book/store/error_book_models.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/modules/error_book/view/review_question_block.h"
#include "app/services/storage/preferences.h"
#include "app/shell/overlays.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/insight_cards/concise_explanation_panel.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"

namespace {
// Read in the constructor and written by toggleMode(), so the chosen order outlives the screen.
const QString kReviewOrderPref = QStringLiteral("reviewModeOrder");

}  // namespace

// Without a saver the screen makes its own and owns it as its parent; a saver passed in keeps
// whatever owner it has.
ReviewModeScreen::ReviewModeScreen(SolutionReviewBundle bundle, QString scopeId, QString subtitle, ReviewPositionSaver* saver, QWidget* parent)
    : QWidget(parent), bundle_(std::move(bundle)), scopeId_(std::move(scopeId)), subtitle_(std::move(subtitle)),
      saver_(saver ? saver : new ReviewPositionSaver(ReviewProgressApi(), this)) {
    setObjectName(QStringLiteral("reviewModeScreen"));
    // A missing or different value leaves the mode at its default. The literal must equal what
    // modeKey() gives for the shuffled mode, since that is what toggleMode() stores.
    if (Preferences::instance().getString(kReviewOrderPref).value_or(QString()) == QLatin1String("shuffled")) mode_ = ReviewMode::shuffled;
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    header_ = new QVBoxLayout;
    root->addLayout(header_);
    auto* top = new QVBoxLayout;
    top->setContentsMargins(Space::s16, Space::s4, Space::s16, Space::s8);
    strip_ = new QVBoxLayout;
    top->addLayout(strip_);
    progress_ = namedText({}, error_book_parts::muted(&AppTokens::caption), this, QStringLiteral("readingProgress"));
    top->addWidget(progress_);
    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("readingBar"));
    progressBar_->setTextVisible(false);
    progressBar_->setFixedHeight(4);
    progressBar_->setRange(0, kBarSteps);
    top->addWidget(progressBar_);
    root->addLayout(top);
    PageScroll page = PageScroll::make(this, QMargins(Space::s16, Space::s8, Space::s16, Space::s16), Space::s12);
    scroll_ = page.area;
    scroll_->setObjectName(QStringLiteral("reviewList"));
    list_ = page.column;
    root->addWidget(scroll_, 1);
    // Every change of the bar's value arrives here, including those made by startOver() and
    // restorePosition(), so the index also follows jumps made in code.
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { persistPosition(false); });
    // Only the lists are computed here; the widgets that depend on them are built on the first
    // show.
    recompute();
}

void ReviewModeScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget can be shown many times; without this check, each return to the screen would
    // rebuild the list and fetch the position again.
    if (started_) return;
    started_ = true;
    rebuildStrip();
    rebuildList();
    // Comes after rebuildList(), because restoring moves the scroll bar and needs the blocks in
    // place to give it a range.
    startTask(QStringLiteral("review mode restores its position"), restorePosition());
}

// Works in two stages: filtered_ holds the filter's result in the current order, shown_ narrows it
// to the focused topic. Topic choices and their counts come from filtered_, so the other topics
// stay on offer during a focus. Call this after changing filter_, mode_ or topic_ and before any
// rebuild.
void ReviewModeScreen::recompute() {
    filtered_ = review_mode_rules::apply(bundle_.questions, filter_, mode_);
    shown_ = review_mode_rules::focused(filtered_, topic_);
}

void ReviewModeScreen::rebuildStrip() {
    // The buttons being cleared are often the ones whose click led here, so they are hidden now
    // and deleted later; deleting them at once would destroy a sender in the middle of its own
    // signal.
    clearLayout(header_, DroppedWidgets::hideThenDeleteLater);
    clearLayout(strip_, DroppedWidgets::hideThenDeleteLater);
    const bool shuffled = mode_ == ReviewMode::shuffled;
    // Icon and tooltip name the order a press switches to, not the current one: while shuffled,
    // the button offers reading in order.
    auto* order = new IconButton(shuffled ? QStringLiteral("format_list_numbered") : QStringLiteral("shuffle"),
                                 shuffled ? ColorRole(&AppTokens::accent) : ColorRole(&AppTokens::ink),
                                 shuffled ? QStringLiteral("Read in order (sequential)") : QStringLiteral("Smart shuffle (out-of-order review)"), this);
    order->setObjectName(QStringLiteral("orderToggle"));
    connect(order, &IconButton::clicked, this, [this] { toggleMode(); });
    header_->addWidget(error_book_parts::headerBar(QStringLiteral("Review Mode"), subtitle_, [this] { leave(); }, {order}, this));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(Space::s6);
    for (ReviewFilter f : review_mode_rules::filters())
        chips->addWidget(error_book_parts::pill(review_mode_rules::label(f), f == filter_, [this, f] { setFilter(f); }, this,
                                                QStringLiteral("filter_") + review_mode_rules::serverKey(f)));
    // The chip is left out when the filtered questions carry no topics.
    if (!review_mode_rules::topics(filtered_).isEmpty())
        chips->addWidget(error_book_parts::pill(topic_.isEmpty() ? QStringLiteral("Topic ▾") : topic_, !topic_.isEmpty(),
                                                [this] { startTask(QStringLiteral("review topic picker"), openTopicPicker()); }, this,
                                                QStringLiteral("topicChip")));
    chips->addStretch(1);
    strip_->addLayout(chips);
    if (!topic_.isEmpty())
        strip_->addWidget(error_book_parts::pill(QStringLiteral("Topic: %1  ✕").arg(topic_), true, [this] { setTopicFocus({}); }, this,
                                                 QStringLiteral("activeTopicChip")));
    updateProgress();
}

void ReviewModeScreen::rebuildList() {
    clearLayout(list_, DroppedWidgets::hideThenDeleteLater);
    if (shown_.isEmpty()) {
        auto* empty = new EmptyState(QStringLiteral("menu_book"), QStringLiteral("No questions match this filter"),
                                     QStringLiteral("Pick a different filter from the strip above."), nullptr, this);
        empty->setObjectName(QStringLiteral("emptyState"));
        list_->addWidget(empty);
    }
    // Numbers are positions in the shown list, starting at 1, so the same question can get another
    // number under a different filter, order or topic.
    for (int i = 0; i < shown_.size(); ++i) list_->addWidget(block(shown_.at(i), i + 1, int(shown_.size())));
    list_->addStretch(1);
    updateProgress();
}

QWidget* ReviewModeScreen::block(const SolutionQuestion& q, int number, int total) {
    // Mock questions keep their ink under the master question; every other paper's under its own.
    const QString collection = bundle_.examType == SolutionExamType::mock ? QStringLiteral("masterquestion") : QStringLiteral("question");
    return new ReviewQuestionBlock(q, number, total, collection, this);
}

// index_ counts from 0 and the text from 1: with index 3 of 10 it reads "Reading 4 of 10" and the
// bar stands at 3/10 of kBarSteps. The index can be stale after a filter shortens the list; index
// 12 with 5 questions is clamped to 5, giving "Reading 5 of 5" and a full bar. The check on n
// avoids dividing by zero.
void ReviewModeScreen::updateProgress() {
    const int n = int(shown_.size());
    const int i = std::clamp(index_, 0, n);
    progress_->setText(QStringLiteral("Reading %1 of %2").arg(std::min(i + 1, std::max(n, 1))).arg(n));
    progressBar_->setValue(n > 0 ? int(std::lround(double(i) / n * kBarSteps)) : 0);
}

// The list and its offset stay, so reading goes on where it was; the position saved for the new
// filter is asked for, and a focus the new filter no longer offers goes.
void ReviewModeScreen::setFilter(ReviewFilter filter) {
    filter_ = filter;
    recompute();
    if (!topic_.isEmpty() && !review_mode_rules::topics(filtered_).contains(topic_)) {
        topic_.clear();
        // The first recompute() narrowed shown_ by the dropped topic, so it has to be derived
        // again without it.
        recompute();
    }
    rebuildStrip();
    rebuildList();
    Haptics::selection();
    startTask(QStringLiteral("review mode restores its position"), restorePosition());
}

void ReviewModeScreen::toggleMode() {
    mode_ = mode_ == ReviewMode::shuffled ? ReviewMode::sequential : ReviewMode::shuffled;
    // Stored at once, so the next screen opens in this order.
    Preferences::instance().setString(kReviewOrderPref, review_mode_rules::modeKey(mode_));
    startOver();
}

void ReviewModeScreen::setTopicFocus(const QString& topic) {
    topic_ = topic;
    startOver();
}

// A new order or focus is a new list: reading starts again at its top.
void ReviewModeScreen::startOver() {
    // Reset before the rebuilds, because they call updateProgress(), which reads it.
    index_ = 0;
    recompute();
    rebuildStrip();
    rebuildList();
    // Deferred to the event loop so that the rebuilt list can settle first. Passing this as
    // context drops the call if the screen is destroyed before then.
    QTimer::singleShot(0, this, [this] { scroll_->verticalScrollBar()->setValue(0); });
    Haptics::selection();
}

// The reading index follows the scroll; each new index is saved, the newest last.
void ReviewModeScreen::persistPosition(bool force) {
    QScrollBar* bar = scroll_->verticalScrollBar();
    const double fraction = bar->maximum() > 0 ? double(bar->value()) / bar->maximum() : 0.0;
    const int n = int(shown_.size());
    const int index = review_mode_rules::indexFor(fraction, n);
    // Many scroll steps stay within one question; stopping here keeps them from each causing a
    // save. force skips this check so that leave() can save an unchanged index.
    if (!force && index == index_) return;
    index_ = index;
    updateProgress();
    // Without a token, the progress display has still been updated; only the save is skipped.
    if (api_.token().isEmpty()) return;
    ReviewProgressApi::Position p{scopeId_, review_mode_rules::serverKey(filter_), review_mode_rules::modeKey(mode_), index, std::nullopt, n};
    // The question id is left unset when the index points at no question, as with an empty list.
    if (index >= 0 && index < n) p.lastQuestionId = shown_.at(index).questionId;
    saver_->save(p);
}

QCoro::Task<void> ReviewModeScreen::restorePosition() {
    QPointer<ReviewModeScreen> self(this);
    auto load = api_.loadLastIndex(review_mode_rules::serverKey(filter_), review_mode_rules::modeKey(mode_), scopeId_);
    const std::optional<int> saved = co_await std::move(load);
    // The screen may have been destroyed during the wait, so self is tested before any member is
    // touched. No saved index, 0, or one past the filtered list leaves the scroll where it is.
    if (!self || !saved || *saved <= 0 || *saved >= filtered_.size()) co_return;
    const int at = *saved;
    QTimer::singleShot(0, this, [this, at] {
        QScrollBar* bar = scroll_->verticalScrollBar();
        const int length = int(filtered_.size());
        // Places the index in proportion to the scroll range: index 5 of 11 questions with a
        // maximum of 2000 gives 5 / 10 * 2000 = 1000. A list of one has nowhere to scroll and
        // would divide by zero. Blocks differ in height, so the result is approximate. Setting the
        // value triggers persistPosition(), which updates the index.
        if (length > 1) bar->setValue(std::clamp(int(double(at) / (length - 1) * bar->maximum()), 0, bar->maximum()));
    });
}

QCoro::Task<void> ReviewModeScreen::openTopicPicker() {
    QPointer<ReviewModeScreen> self(this);
    const QStringList topics = review_mode_rules::topics(filtered_);
    if (topics.isEmpty()) {
        error_book_parts::toast(this, QStringLiteral("No topics tagged on these questions"), 4000);
        co_return;
    }
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->addWidget(new KitText(QStringLiteral("Focus on a topic"), error_book_parts::bold(&AppTokens::titleMd), content));
    // Each row closes the sheet with its topic as the result; "All topics" uses an empty string,
    // which setTopicFocus() takes as no focus.
    const auto row = [content, col](const QString& label, const QString& value, bool on, const QString& name) {
        auto* b = error_book_parts::pill(label, on, [content, value] { Overlays::close(content, value); }, content, name);
        col->addWidget(b);
    };
    row(QStringLiteral("All topics"), QString(), topic_.isEmpty(), QStringLiteral("topicAll"));
    // Counts are taken from the filtered list, not the shown one, so each tells how many questions
    // focusing on that topic would leave.
    for (const QString& t : topics)
        row(QStringLiteral("%1  (%2)").arg(t).arg(review_mode_rules::focused(filtered_, t).size()), t, t == topic_, QStringLiteral("topicRow"));
    auto sheet = Overlays::showSheet(this, content);
    const QVariant chosen = co_await std::move(sheet);
    // An invalid variant means that nothing was chosen and the focus stays. The empty string of
    // "All topics" is a valid variant, so it passes and clears the focus.
    if (!self || !chosen.isValid()) co_return;
    self->setTopicFocus(chosen.toString());
}

void ReviewModeScreen::leave() {
    // Saves before the pop, while the list and its scroll bar still exist, and forces it so that
    // the position is sent even if the index has not moved.
    persistPosition(true);
    kit_host::maybePop(this);
}

void ReviewModeScreen::keyPressEvent(QKeyEvent* event) {
    // Escape takes the same way out as the header's back action, so the position is saved either
    // way.
    if (event->key() == Qt::Key_Escape) return leave();
    QWidget::keyPressEvent(event);
}
