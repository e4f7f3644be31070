/*
 * Shows a study plan as a header and a list of tappable tasks, and runs the server calls that
 * load, generate and change it. What is visible follows from two fields, loading_ and plan_: the
 * flows change them and then call refresh, which rebuilds the content from scratch. The first show
 * starts the load; later changes come from the buttons and tiles. Each flow is a static coroutine
 * holding a guarded pointer, because the screen may be destroyed while a call is pending, so the
 * pointer is checked after each wait before the screen is touched.
 */
#include "app/modules/review_queue/view/study_plan_screen.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/review_queue/store/mcq_review_service.h"
#include "app/modules/review_queue/store/review_figures.h"
#include "app/modules/review_queue/view/review_palette.h"
#include "app/modules/review_queue/view/review_view_parts.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/date_picker_dialog.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/tappable.h"

namespace {

// One task of the plan, tappable as a whole: the kind icon, the day badge and minutes, the
// title and description, and the done mark.
class StudyPlanTile : public Tappable {
public:
    // The done state is read once from the status; any value other than "completed" counts as to
    // do. A tile is not updated later: refresh builds new ones from the new plan.
    StudyPlanTile(const study_plan::StudyPlanItem& item, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), done_(item.status == QLatin1String("completed")), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("planTile"));
        setCursor(Qt::PointingHandCursor);
        // Offsets count from zero and the labels from one, so offset 0 reads "Day 1".
        setAccessibleName(QStringLiteral("Day %1: %2, %3").arg(item.dayOffset + 1).arg(item.title, done_ ? QStringLiteral("done") : QStringLiteral("to do")));
        const review_figures::KindLook look = review_figures::planKindLook(item.kind);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
        row->setSpacing(Space::s12);
        auto* icon = new KitIconView(look.icon, 24, &AppTokens::ink, this);
        icon->setFixedColor(review_palette::color(look.tone, parent));
        row->addWidget(icon, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(Space::s2);
        auto* badges = new QHBoxLayout;
        badges->setSpacing(Space::s8);
        auto* day = new KitText(QStringLiteral("Day %1").arg(item.dayOffset + 1),
                                [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c).withColor(AppTokens::accent(c))); }, this);
        badges->addWidget(day);
        badges->addWidget(mutedCaption(QStringLiteral("%1 min").arg(item.estimatedMinutes), this));
        badges->addStretch(1);
        texts->addLayout(badges);
        // Copied to a local so that the style function below carries its own value and does not
        // reach back into the tile.
        const bool done = done_;
        auto* title = new KitText(item.title, [done](const QObject* c) {
            TextStyle s = sheet_parts::weighted(AppTokens::body(c));
            if (done) {
                s.color = AppTokens::muted(c);
                s.font.setStrikeOut(true);
            }
            return s;
        }, this);
        title->setObjectName(QStringLiteral("planTitle"));
        texts->addWidget(title);
        // An empty description adds no widget, so it leaves no blank line or extra spacing.
        if (!item.description.isEmpty()) texts->addWidget(mutedCaption(item.description, this));
        row->addLayout(texts, 1);
        auto* mark = new KitIconView(done_ ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"), 24, &AppTokens::muted, this);
        // The muted colour given above stays for an open task; a done one is overridden with
        // green.
        if (done_) mark->setFixedColor(review_palette::color(review_figures::Tone::green, parent));
        mark->setObjectName(QStringLiteral("doneMark"));
        row->addWidget(mark, 0, Qt::AlignVCenter);
    }
    bool done() const { return done_; }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Inset by one pixel so the outline is not cut off at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        const QColor green = review_palette::color(review_figures::Tone::green, this);
        p.setPen(QPen(done_ ? green : AppTokens::border(this), 1));
        // Hovering changes the fill of open tasks; a done tile keeps its green tint.
        p.setBrush(done_ ? review_palette::tint(green, this) : (hovered() ? AppTokens::surface2(this) : AppTokens::surface(this)));
        p.drawRoundedRect(box, 12, 12);
        paintFocusRing(p, box, 12);
    }

private:
    bool done_;
    std::function<void()> onTap_;
};

}  // namespace

// Sets up the loading state by hand, matching loading_ starting as true: spinner visible, content
// and "Regenerate" hidden. The button is made before the app bar because the bar takes it as an
// argument.
StudyPlanScreen::StudyPlanScreen(McqReviewService* service, QWidget* parent) : QWidget(parent), service_(service) {
    setObjectName(QStringLiteral("studyPlanScreen"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    QPointer<StudyPlanScreen> self(this);
    regenerate_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("Regenerate"), QString(), [self] {
        if (self) self->generate();
    }, 36, this);
    regenerate_->setAccessibleName(QStringLiteral("Regenerate"));
    regenerate_->hide();
    root->addWidget(review_view_parts::appBar(this, QStringLiteral("My Study Plan"), {regenerate_}));
    spinner_ = new KitSpinner(32, 3, &AppTokens::accent, this);
    root->addWidget(spinner_, 1, Qt::AlignCenter);
    content_ = new QWidget(this);
    column_ = new QVBoxLayout(content_);
    column_->setContentsMargins(0, 0, 0, 0);
    root->addWidget(content_, 1);
    content_->hide();
}

StudyPlanScreen::~StudyPlanScreen() = default;

// Resolves the service at use: the one passed in, else the one found through AppScope, else one
// created here and owned by the screen. The result is kept in a guarded pointer, so if that
// service is destroyed the next call looks again.
McqReviewService* StudyPlanScreen::service() {
    if (!service_) service_ = AppScope::find<McqReviewService>(this);
    if (!service_) service_ = new McqReviewService(nullptr, this);
    return service_;
}

void StudyPlanScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come again each time the screen reappears, but the load must run once; later
    // shows keep the plan already held.
    if (started_) return;
    started_ = true;
    refresh();
    startTask(QStringLiteral("study plan load"), loadTask(this));
}

// Loads the active plan and leaves the loading state whether or not the call succeeds. A failure
// takes the same path with an empty plan, so the no-plan block appears together with a toast, and
// "Generate plan" stays within reach.
QCoro::Task<void> StudyPlanScreen::loadTask(QPointer<StudyPlanScreen> self) {
    std::optional<study_plan::StudyPlan> plan;
    bool failed = false;
    try {
        auto call = self->service()->getActiveStudyPlan();
        plan = co_await std::move(call);
    } catch (const std::exception&) {
        failed = true;
    }
    // The screen may have gone during the wait; from here on the code touches its members.
    if (!self) co_return;
    self->plan_ = plan;
    self->loading_ = false;
    self->refresh();
    if (failed) review_view_parts::toast(self, QStringLiteral("Couldn't load your study plan. Try again later."));
    emit self->settled();
}

void StudyPlanScreen::generate() { startTask(QStringLiteral("study plan pick"), pickTask(this)); }

// The first day offered is three days ahead, the last a year ahead; 30 days ahead to start.
QCoro::Task<void> StudyPlanScreen::pickTask(QPointer<StudyPlanScreen> self) {
    // The limits count from the local calendar day, which can differ from the UTC day around
    // midnight. From 1 March the picker opens on 31 March and its first day is 4 March.
    const QDate today = Clock::now().toLocalTime().date();
    auto picked = DatePickerDialog::pick(self, {QStringLiteral("Pick your exam date"), today.addDays(30), today.addDays(3), today.addDays(365)});
    const std::optional<QDate> date = co_await std::move(picked);
    // A dismissed picker gives no date. loading_ has not been touched yet, so the shown plan or
    // empty block stays as it was.
    if (!self || !date) co_return;
    self->generateFor(*date);
}

// Goes into the loading state before the call starts: refresh then hides the content and
// "Regenerate", so neither button can start a second generation meanwhile. plan_ is left alone,
// which lets a failed call bring the previous plan back.
void StudyPlanScreen::generateFor(QDate examDate) {
    loading_ = true;
    refresh();
    startTask(QStringLiteral("study plan generate"), generateTask(this, examDate));
}

// A refused generation shows the no-plan block (the server's active plan shows again next time);
// a transport failure keeps the plan that was shown and says so.
QCoro::Task<void> StudyPlanScreen::generateTask(QPointer<StudyPlanScreen> self, QDate examDate) {
    try {
        auto call = self->service()->generateStudyPlan(examDate);
        std::optional<study_plan::StudyPlan> plan = co_await std::move(call);
        if (!self) co_return;
        // An empty reply is stored too and clears the plan; an exception skips this line.
        self->plan_ = std::move(plan);
    } catch (const std::exception&) {
        if (!self) co_return;
        review_view_parts::toast(self, QStringLiteral("Couldn't generate the plan. Check your connection and try again."));
    }
    // Reached after success and after a caught failure alike, so the spinner does not stay up.
    self->loading_ = false;
    self->refresh();
    emit self->settled();
}

// Sends the opposite status: "completed" becomes "pending", and anything else becomes "completed".
// The tile itself does not flip here; it changes when the reply arrives and the list is rebuilt.
void StudyPlanScreen::toggle(const study_plan::StudyPlanItem& item) {
    const QString status = item.status == QLatin1String("completed") ? QStringLiteral("pending") : QStringLiteral("completed");
    startTask(QStringLiteral("study plan toggle"), toggleTask(this, item.id, status));
}

// The id and status are taken by value because the coroutine outlives the tap that started it, and
// a reply may replace the plan the item came from. loading_ is not used, so the list stays visible
// during the call.
QCoro::Task<void> StudyPlanScreen::toggleTask(QPointer<StudyPlanScreen> self, QString itemId, QString status) {
    try {
        auto call = self->service()->updatePlanItem(itemId, status);
        std::optional<study_plan::StudyPlan> plan = co_await std::move(call);
        if (!self) co_return;
        // A reply without a plan leaves the shown one in place. This differs from generating,
        // where an empty reply clears it.
        if (plan) {
            self->plan_ = std::move(plan);
            self->refresh();
        }
    } catch (const std::exception&) {
        if (!self) co_return;
        review_view_parts::toast(self, QStringLiteral("Couldn't save that change. Try again."));
    }
    emit self->settled();
}

// Brings the widgets in line with loading_ and plan_; call it after changing either. "Regenerate"
// needs a plan to be present, as the empty block has its own button for the same flow.
void StudyPlanScreen::refresh() {
    spinner_->setVisible(loading_);
    content_->setVisible(!loading_);
    regenerate_->setVisible(!loading_ && plan_.has_value());
    // While loading, the old content is merely hidden; it is rebuilt when the call ends.
    if (loading_) return;
    // The column is emptied first, or each refresh would add another copy below the last.
    clearLayout(column_);
    if (!plan_) {
        column_->addWidget(buildEmpty(), 1);
        return;
    }
    auto scroll = PageScroll::make(content_, QMargins(Space::s16, Space::s8, Space::s16, Space::s16), Space::s8);
    scroll.column->addWidget(buildHeader());
    for (const study_plan::StudyPlanItem& item : plan_->items) scroll.column->addWidget(buildTile(item));
    // Takes up the spare height so that a short plan stays at the top.
    scroll.column->addStretch(1);
    column_->addWidget(scroll.area, 1);
}

// Builds the block for a missing plan. The stretches before and after its contents centre them
// vertically.
QWidget* StudyPlanScreen::buildEmpty() {
    QPointer<StudyPlanScreen> self(this);
    auto* button = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Generate plan"), QStringLiteral("auto_awesome"),
                                              [self] {
                                                  if (self) self->generate();
                                              },
                                              44, content_);
    button->setAccessibleName(QStringLiteral("Generate plan"));
    auto* block = new QWidget(content_);
    block->setObjectName(QStringLiteral("noPlan"));
    auto* col = new QVBoxLayout(block);
    ColumnSides::keep(block, Space::s12);
    col->setSpacing(Space::s12);
    col->addStretch(1);
    col->addWidget(new KitIconView(QStringLiteral("calendar_month"), 56, &AppTokens::muted, block), 0, Qt::AlignHCenter);
    auto* title = new KitText(QStringLiteral("No study plan yet"), [](const QObject* c) { return AppTokens::titleMd(c); }, block);
    title->setAlignment(Qt::AlignCenter);
    col->addWidget(title);
    auto* line = mutedCaption(QStringLiteral("Duzeri will generate a personalized day-by-day plan based on your weak topics + exam date."), block);
    line->setAlignment(Qt::AlignCenter);
    col->addWidget(line);
    // The button was created before the block, with content_ as its parent, so it is moved here.
    button->setParent(block);
    col->addWidget(button, 0, Qt::AlignHCenter);
    col->addStretch(1);
    return block;
}

// Reads plan_ without a check: refresh calls it after the empty case has returned.
QWidget* StudyPlanScreen::buildHeader() {
    auto* header = new review_view_parts::TintPanel(&AppTokens::accent, false, content_);
    header->setObjectName(QStringLiteral("planHeader"));
    auto* col = new QVBoxLayout(header);
    col->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    col->setSpacing(Space::s8);
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    row->addWidget(new KitIconView(QStringLiteral("event"), 22, &AppTokens::accent, header));
    const qint64 days = review_figures::daysUntil(plan_->examDate, Clock::now());
    auto* distance = new KitText(QStringLiteral("Exam in %1 days").arg(days),
                                 [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c).withColor(AppTokens::accent(c))); }, header);
    distance->setObjectName(QStringLiteral("examDistance"));
    row->addWidget(distance, 1);
    const int total = int(plan_->items.size());
    // The done count is the plan's own field, while the total is the number of items in it. With 3
    // completed of 12, the label reads "3/12 done" and the bar below stands at 0.25.
    auto* count = new KitText(QStringLiteral("%1/%2 done").arg(plan_->completedCount).arg(total), [](const QObject* c) { return AppTokens::caption(c); }, header);
    count->setObjectName(QStringLiteral("doneCount"));
    row->addWidget(count);
    col->addLayout(row);
    auto* bar = new review_view_parts::LinearBar(&AppTokens::accent, 6, header);
    bar->setObjectName(QStringLiteral("planProgress"));
    // A plan without items would divide by zero, so its bar is set to empty.
    bar->setValue(total > 0 ? double(plan_->completedCount) / total : 0.0);
    col->addWidget(bar);
    return header;
}

// The closure holds its own copy of the item. The reference points into plan_, whose items are
// replaced when a reply comes in.
QWidget* StudyPlanScreen::buildTile(const study_plan::StudyPlanItem& item) {
    QPointer<StudyPlanScreen> self(this);
    return new StudyPlanTile(item, [self, item] {
        if (self) self->toggle(item);
    }, content_);
}
