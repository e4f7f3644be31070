/*
 * Draws a practice page for one topic and keeps the student's marks in memory. The constructor
 * builds four stacked pages and setState() puts one of them on view; the first show starts load(),
 * which fills questions_ and drops old marks. Taps on a card reach toggleReveal() or
 * markOutcome(), which change revealed_ or outcomes_ and then call rebuildList() to draw the
 * header, the cards and the summary from that state. Both containers are keyed by a question's
 * position in questions_, so their entries mean something only for the list they were made with.
 */
#include "app/modules/mock_report/view/topic_quick_drill_sheet.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/core/route_types.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/shell/navigator.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/report_cards/segment_bar.h"
#include "app/widgets/report_cards/tint_box.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/status_strip.h"

namespace {

// Wraps one style function in another, so the muted colour is looked up for the widget that asks
// and not fixed when the label is made.
KitText::StyleFor drillMuted(KitText::StyleFor base) {
    return [base](const QObject* c) { return base(c).withColor(AppTokens::muted(c)); };
}

// `borderWidth` counts for an outlined button only; a filled one leaves it unused.
CustomButton* drillButton(const QString& text, bool filled, ColorRole color, std::function<void()> onTap, QWidget* parent,
                          double borderWidth = 1) {
    CustomButton::Props props;
    props.text = text;
    props.height = 40;
    props.onTap = std::move(onTap);
    if (filled) {
        props.backgroundColor = color;
        props.textColor = kit_color::fixed(Qt::white);
    } else {
        props.outlined = true;
        props.borderColor = color;
        props.borderWidth = borderWidth;
        props.textColor = color;
    }
    auto* b = new CustomButton(props, parent);
    b->setAccessibleName(text);
    return b;
}

// The question's HTML through the content renderer, whose rules keep links and images safe.
// The drill reads as plain prose at its own size and line height.
QWidget* html(const QString& text, double size, double lineHeight, QWidget* parent) {
    SmartContent::Props props;
    props.text = text;
    props.format = ContentFormat::html;
    props.fontSize = size;
    props.primaryInk = true;
    props.prose.lineHeight = lineHeight;
    auto* view = new SmartContent(props, ContentEnv{}, parent);
    view->setObjectName(QStringLiteral("drillHtml"));
    return view;
}

// A centred icon, a sentence and an optional button.
QWidget* notice(const QString& icon, const QString& text, const char* name, QWidget* button, QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QLatin1String(name));
    auto* col = new QVBoxLayout(page);
    col->setSpacing(Space::s12);
    ColumnSides::keep(page, Space::s12);
    // This stretch and its twin at the end share the spare height equally, which keeps the content
    // in the middle of the page.
    col->addStretch(1);
    col->addWidget(new KitIconView(icon, 40, &AppTokens::muted, page), 0, Qt::AlignHCenter);
    auto* t = new KitText(text, drillMuted(&AppTokens::body), page);
    t->setAlignment(Qt::AlignCenter);
    col->addWidget(t);
    // The button may arrive with another parent, as Retry does; adding it to this layout makes it
    // a child of `page`, so it is shown, hidden and deleted along with the notice.
    if (button) col->addWidget(button, 0, Qt::AlignHCenter);
    col->addStretch(1);
    return page;
}

// The parameters are taken by value because a coroutine copies those into its own frame, where
// they outlast a suspension. With no navigator the task ends at once and nothing opens; otherwise
// it ends when the push does.
QCoro::Task<void> pushPage(QPointer<Navigator> nav, PageRoutePtr route) {
    if (!nav) co_return;
    auto push = nav->push(std::move(route));
    co_await std::move(push);
}

}  // namespace

// Builds the bar and all four pages up front but asks for no questions; that waits for
// showEvent(). Later changes swap the page on view and refill cards_, while the frame around them
// stays.
TopicQuickDrillSheet::TopicQuickDrillSheet(MockExamDrillBreakdown topic, QWidget* parent) : QWidget(parent), topic_(std::move(topic)) {
    setObjectName(QStringLiteral("topicQuickDrill"));
    // A topic without a name is called "Quick Drill", both in the bar and for screen readers.
    const QString title = topic_.topicName.isEmpty() ? QStringLiteral("Quick Drill") : topic_.topicName;
    setAccessibleName(title);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* bar = new RoundedBox(&AppTokens::surface, {}, 0, this);
    bar->setFixedHeight(56);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(Space::s8, 0, Space::s16, 0);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), bar);
    back->setObjectName(QStringLiteral("appBarBack"));
    back->setAccessibleName(QStringLiteral("Back"));
    connect(back, &IconButton::clicked, this, [this] {
        // The navigator is looked up at the tap, not while building, since show() makes the page
        // without a parent.
        if (Navigator* nav = Navigator::of(this)) nav->maybePop();
    });
    barRow->addWidget(back);
    auto* heading = new KitText(title, &AppTokens::appBarTitle, bar);
    heading->setObjectName(QStringLiteral("appBarTitle"));
    heading->setSingleLine();
    barRow->addWidget(heading, 1);
    root->addWidget(bar);

    auto* body = new QWidget(this);
    pages_ = new QStackedLayout(body);
    loadingPage_ = new QWidget(body);
    auto* loadingColumn = new QVBoxLayout(loadingPage_);
    auto* spinner = new KitSpinner(32, 3, &AppTokens::accent, loadingPage_);
    spinner->setAccessibleName(QStringLiteral("Loading drill"));
    loadingColumn->addWidget(spinner, 0, Qt::AlignCenter);
    // Retry runs the same load() as the first show. Its first step puts the loading page on view,
    // which takes this button out of sight while the request runs.
    auto* retry = drillButton(QStringLiteral("Retry"), true, &AppTokens::accent, [this] { startTask(QStringLiteral("TopicDrill.retry"), load()); }, body);
    retry->setObjectName(QStringLiteral("retryButton"));
    failedPage_ = notice(QStringLiteral("cloud_off"), QStringLiteral("Couldn't load this drill."), "drillFailed", retry, body);
    emptyPage_ = notice(QStringLiteral("search_off"), QStringLiteral("No questions found for this drill."), "drillEmpty", nullptr, body);

    listPage_ = new RoundedBox(&AppTokens::scaffold, {}, 0, body);
    listPage_->setObjectName(QStringLiteral("drillList"));
    auto* listColumn = new QVBoxLayout(listPage_);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    auto* header = new QWidget(listPage_);
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    headerColumn->setSpacing(Space::s8);
    auto* headerRow = new QHBoxLayout;
    headerRow->setSpacing(Space::s8);
    headerRow_ = headerRow;  // the tag joins it once the page knows its theme
    questionCount_ = new KitText(QString(), &AppTokens::body, header);
    headerRow->addWidget(questionCount_);
    headerRow->addStretch(1);
    countsText_ = new KitText(QString(), drillMuted(&AppTokens::caption), header);
    countsText_->setObjectName(QStringLiteral("drillCounts"));
    headerRow->addWidget(countsText_);
    headerColumn->addLayout(headerRow);
    progress_ = new SegmentBar(6, &AppTokens::border, header);
    progress_->setObjectName(QStringLiteral("drillProgress"));
    headerColumn->addWidget(progress_);
    listColumn->addWidget(header);
    auto* divider = new RoundedBox(&AppTokens::border, {}, 0, listPage_);
    divider->setFixedHeight(1);
    listColumn->addWidget(divider);
    auto scroll = PageScroll::make(listPage_, QMargins(Space::s16, Space::s12, Space::s16, Space::s24), Space::s12);
    listColumn->addWidget(scroll.area, 1);
    // The cards get a holder of their own, so rebuildList() can empty cards_ without touching the
    // stretch that follows it in the scroll column.
    auto* cards = new QWidget(scroll.body);
    cards_ = new QVBoxLayout(cards);
    cards_->setContentsMargins(0, 0, 0, 0);
    cards_->setSpacing(Space::s12);
    scroll.column->addWidget(cards);
    scroll.column->addStretch(1);

    // Each page has to be in the stack before setState() runs, because setCurrentWidget() accepts
    // only a widget the layout already holds. Their order is free, as the page is chosen by
    // pointer and not by index.
    for (QWidget* page : {loadingPage_, failedPage_, emptyPage_, listPage_}) pages_->addWidget(page);
    root->addWidget(body, 1);
    setState(State::loading);
}

QCoro::Task<void> TopicQuickDrillSheet::show(QWidget* context, MockExamDrillBreakdown topic) {
    // The builder holds its own copy of the topic, so the page can be made from it after the
    // caller's value is gone.
    auto route = std::make_shared<PageRoute>(RouteTransition::slide, RouteSettings{QStringLiteral("topicQuickDrill"), {}},
                                             [topic] { return new TopicQuickDrillSheet(topic); });
    co_await pushPage(Navigator::of(context), route);
}

// Qt sends a show event each time the page comes back into view. started_ lets only the first one
// through; without it a second tag would be added and a fresh load would wipe the marks.
void TopicQuickDrillSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    // TintPill is given a finished colour and not a role, so the accent is read here, once. Index
    // 0 puts the tag ahead of the question count.
    headerRow_->insertWidget(0, new TintPill(QStringLiteral("Retrieval practice"), AppTokens::accent(this), listPage_));
    startTask(QStringLiteral("TopicDrill.load"), load());
}

// Counts only the "Got it" marks; a "Review again" counts in reviewed() alone. With outcomes_
// holding 0: true and 2: false, reviewed() is 2 and this gives 1.
int TopicQuickDrillSheet::confident() const {
    int n = 0;
    for (bool gotIt : outcomes_) n += gotIt ? 1 : 0;
    return n;
}

void TopicQuickDrillSheet::setState(State state) {
    state_ = state;
    pages_->setCurrentWidget(state == State::loading  ? loadingPage_
                             : state == State::failed ? failedPage_
                             : state == State::empty  ? emptyPage_
                                                      : listPage_);
}

QCoro::Task<void> TopicQuickDrillSheet::load() {
    // The page can be closed while the request is running. After the await no member may be used
    // until this pointer has been checked.
    QPointer<TopicQuickDrillSheet> self(this);
    setState(State::loading);
    auto request = topic_drill::load(topic_);
    const auto questions = co_await std::move(request);
    if (!self) co_return;
    // No result means the load failed, while an empty list is a good answer and leads to the empty
    // page further down. A failure leaves questions_ and the marks as they were.
    if (!questions) {
        setState(State::failed);
        co_return;
    }
    questions_ = *questions;
    // The marks are stored by position, so they must go when the list changes; otherwise a mark on
    // the old question 3 would show on whatever is third now.
    revealed_.clear();
    outcomes_.clear();
    // The cards are drawn before the state changes, so the list page is already filled when it
    // comes into view.
    rebuildList();
    setState(questions_.isEmpty() ? State::empty : State::list);
}

// QSet::remove() tells whether the index was there: if so the answer is now hidden, if not it is
// added and shown. From the card itself this only reveals, since an open card has no reveal
// button.
void TopicQuickDrillSheet::toggleReveal(int index) {
    Haptics::selection();
    if (!revealed_.remove(index)) revealed_.insert(index);
    rebuildList();
}

// insert() replaces an earlier mark, so a change of mind never counts twice. "Got it" and then
// "Review again" on one question leaves reviewed() at 1 and takes confident() from 1 to 0.
void TopicQuickDrillSheet::markOutcome(int index, bool gotIt) {
    Haptics::selection();
    outcomes_.insert(index, gotIt);
    rebuildList();
}

// Redraws everything that depends on the marks. The cards keep no state of their own, so whoever
// changes questions_, revealed_ or outcomes_ has to call this afterwards.
void TopicQuickDrillSheet::rebuildList() {
    const int n = int(questions_.size());
    questionCount_->setText(QStringLiteral("%1 questions").arg(n));
    countsText_->setText(topic_drill::progressText(reviewed(), n, confident()));
    // The two parts add up to the number of questions: with 10 questions and 3 marked they are 3
    // and 7.
    progress_->setSegments({{double(reviewed()), AppTokens::accent(this)}, {double(n - reviewed()), kit_color::at(AppTokens::border(this), 0.8)}});
    clearLayout(cards_);
    QWidget* holder = cards_->parentWidget();
    for (int i = 0; i < n; ++i) cards_->addWidget(questionCard(i, holder));
    // The summary is added on each redraw, whatever has been marked so far, and its text follows
    // the current counts.
    cards_->addWidget(summaryCard(holder));
}

// `i` must be a valid position in questions_. The button callbacks keep this index and not the
// reference `q`, which is meant only for building the card.
QWidget* TopicQuickDrillSheet::questionCard(int i, QWidget* parent) {
    const topic_drill::Question& q = questions_[i];
    const bool hasOutcome = outcomes_.contains(i);
    // value() gives false for a question without a mark as well, so gotIt has a meaning only
    // together with hasOutcome.
    const bool gotIt = outcomes_.value(i);
    // The ColorRole wraps give the branches one common type; the two lambdas each have their own
    // and could not share a conditional expression.
    const ColorRole border = !hasOutcome ? ColorRole(&AppTokens::border)
                             : gotIt     ? ColorRole([](const QObject* c) { return kit_color::at(AppTokens::success(c), 0.5); })
                                         : ColorRole([](const QObject* c) { return kit_color::at(AppTokens::warning(c), 0.5); });
    auto* card = new RoundedBox(&AppTokens::surface, border, 14, parent);
    // A card with an outcome wears a heavier edge in the outcome's colour.
    if (hasOutcome) card->setOutlineWidth(1.5);
    card->setObjectName(QStringLiteral("drillQuestion"));
    card->setAccessibleName(QStringLiteral("Question %1").arg(i + 1));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    col->setSpacing(Space::s8);
    auto* top = new QHBoxLayout;
    top->addWidget(new KitText(QStringLiteral("Q%1 / %2").arg(i + 1).arg(questions_.size()), &AppTokens::titleSm, card));
    top->addStretch(1);
    top->addWidget(new TintPill(q.fromBank() ? QStringLiteral("MCQ Bank") : QStringLiteral("Mock pool"), AppTokens::accent(card), card));
    col->addLayout(top);
    col->addWidget(html(q.text, 15, 1.45, card));
    // Options, explanation and the two marking buttons appear only once the answer is revealed. A
    // mark does not touch revealed_, so the card stays open after it.
    if (revealed_.contains(i)) {
        // If this index falls outside the options, none of them is drawn as the correct one.
        const int correct = q.correctIndex();
        for (int o = 0; o < q.options.size(); ++o) {
            const bool right = o == correct;
            auto* option = right ? static_cast<QWidget*>(new TintBox(&AppTokens::success, 0.10, 0.35, 10, card))
                                 : static_cast<QWidget*>(new RoundedBox(&AppTokens::surface2, &AppTokens::border, 10, card));
            option->setObjectName(right ? QStringLiteral("correctOption") : QStringLiteral("option"));
            auto* row = new QHBoxLayout(option);
            row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
            auto letterStyle = right ? KitText::StyleFor([](const QObject* c) { return AppTokens::titleSm(c).withColor(AppTokens::success(c)); })
                                     : KitText::StyleFor(&AppTokens::titleSm);
            // The letter comes from the position: option 0 reads "A)" and option 3 reads "D)".
            row->addWidget(new KitText(QString(QChar('A' + o)) + QStringLiteral(")"), letterStyle, option));
            row->addWidget(new KitText(q.options[o], &AppTokens::body, option), 1);
            if (right) row->addWidget(new KitIconView(QStringLiteral("check_circle"), 18, &AppTokens::success, option));
            col->addWidget(option);
        }
        // Bank questions often carry an explanation of only blanks or a line break; such a text
        // would give an empty box under a heading, so it counts as no explanation at all.
        const bool concise = !q.conciseExplanation.trimmed().isEmpty();
        // The concise text wins when both have content; the full one is used only when the concise
        // one is blank. Heading and body follow the same flag, so they always match.
        if (concise || !q.explanation.trimmed().isEmpty()) {
            auto* box = new RoundedBox(&AppTokens::accentSoft, {}, 10, card);
            box->setObjectName(QStringLiteral("drillExplanation"));
            auto* boxColumn = new QVBoxLayout(box);
            boxColumn->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
            auto* head = new QHBoxLayout;
            head->setSpacing(Space::s6);
            head->addWidget(new KitIconView(QStringLiteral("auto_awesome"), 16, &AppTokens::accent, box));
            head->addWidget(new KitText(concise ? QStringLiteral("Concise") : QStringLiteral("Explanation"), &AppTokens::titleSm, box), 1);
            boxColumn->addLayout(head);
            boxColumn->addWidget(html(concise ? q.conciseExplanation : q.explanation, 13, 1.4, box));
            col->addWidget(box);
        }
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(Space::s12);
        // Only the button that was chosen changes its look: "Review again" gets the warning colour
        // and a thicker edge, "Got it" the success colour. Both stay active, so the mark can be
        // switched.
        const bool again = hasOutcome && !gotIt;
        auto* review = drillButton(QStringLiteral("Review again"), false, again ? ColorRole(&AppTokens::warning) : ColorRole(&AppTokens::accent),
                                   [this, i] { markOutcome(i, false); }, card, again ? 1.5 : 1);
        review->setObjectName(QStringLiteral("reviewAgain"));
        auto* ok = drillButton(QStringLiteral("Got it"), true, hasOutcome && gotIt ? ColorRole(&AppTokens::success) : ColorRole(&AppTokens::accent),
                               [this, i] { markOutcome(i, true); }, card);
        ok->setObjectName(QStringLiteral("gotIt"));
        buttons->addWidget(review, 1);
        buttons->addWidget(ok, 1);
        col->addLayout(buttons);
    } else {
        auto* reveal = drillButton(QStringLiteral("Reveal answer"), false, &AppTokens::accent, [this, i] { toggleReveal(i); }, card);
        reveal->setObjectName(QStringLiteral("revealAnswer"));
        col->addWidget(reveal);
    }
    return card;
}

QWidget* TopicQuickDrillSheet::summaryCard(QWidget* parent) {
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, parent);
    card->setObjectName(QStringLiteral("drillSummary"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s8);
    col->addWidget(new KitIconView(QStringLiteral("flag"), 28, &AppTokens::accent, card), 0, Qt::AlignHCenter);
    auto* title = new KitText(QStringLiteral("Drill complete"), &AppTokens::titleMd, card);
    title->setAlignment(Qt::AlignCenter);
    col->addWidget(title);
    auto* text = new KitText(topic_drill::summaryText(reviewed(), int(questions_.size()), confident()), drillMuted(&AppTokens::body), card);
    text->setObjectName(QStringLiteral("summaryText"));
    text->setAlignment(Qt::AlignCenter);
    col->addWidget(text);
    auto* back = drillButton(QStringLiteral("Back to analysis"), true, &AppTokens::accent, [this] {
        if (Navigator* nav = Navigator::of(this)) nav->maybePop();
    }, card);
    back->setObjectName(QStringLiteral("backToAnalysis"));
    col->addWidget(back);
    return card;
}

void TopicQuickDrillSheet::keyPressEvent(QKeyEvent* event) {
    // Escape takes the same way out as the back arrow. Returning here leaves the event accepted,
    // so it does not travel on to a parent widget that might act on it as well.
    if (event->key() == Qt::Key_Escape) {
        if (Navigator* nav = Navigator::of(this)) nav->maybePop();
        return;
    }
    QWidget::keyPressEvent(event);
}
