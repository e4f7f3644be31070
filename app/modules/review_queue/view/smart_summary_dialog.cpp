/*
 * Shows the result of a practice attempt: a grade, three counts, analytics that arrive later, and
 * four ways on. show() builds the dialog, sizes it to the host's window, attaches the host's scope
 * and calls start() before the overlay opens. Grade and counts come from the summary handed in and
 * are there at once. The analytics column stays empty until loadTask has both reads; then
 * addAnalytics fills it and fitHeight measures again. Enrolment runs beside that as its own task
 * and touches no widget.
 */
#include "app/modules/review_queue/view/smart_summary_dialog.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/review_queue/store/mcq_review_service.h"
#include "app/modules/review_queue/store/review_figures.h"
#include "app/modules/review_queue/view/review_palette.h"
#include "app/modules/review_queue/view/review_view_parts.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

namespace {

using review_figures::Tone;

// The grade's letter in white on a circle of its colour.
class SmartSummaryBadge : public QWidget {
public:
    SmartSummaryBadge(QString letter, Tone tone, QWidget* parent) : QWidget(parent), letter_(std::move(letter)), tone_(tone) { setFixedSize(56, 56); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(review_palette::color(tone_, this));
        p.drawEllipse(QRectF(rect()));
        TextStyle s = AppTokens::titleLg(this);
        p.setFont(s.font);
        // The circle was drawn with the pen switched off; text needs a pen, so without this line
        // the letter would not appear.
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, letter_);
    }

private:
    QString letter_;
    Tone tone_;
};

QWidget* smartSummaryTile(int value, const QString& label, Tone tone, QWidget* parent) {
    auto color = [tone](const QObject* c) { return review_palette::color(tone, c); };
    auto* tile = new review_view_parts::TintPanel(color, false, parent);
    auto* col = new QVBoxLayout(tile);
    col->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
    auto* number = new KitText(QString::number(value), [color](const QObject* c) { return sheet_parts::weighted(AppTokens::titleMd(c).withColor(color(c))); }, tile);
    number->setAlignment(Qt::AlignCenter);
    auto* caption = new KitText(label, [color](const QObject* c) { return AppTokens::caption(c).withColor(color(c)); }, tile);
    caption->setAlignment(Qt::AlignCenter);
    col->addWidget(number);
    col->addWidget(caption);
    tile->setAccessibleName(QStringLiteral("%1: %2").arg(label).arg(value));
    return tile;
}

// Lays out one topic as name, bar and percentage, or a thin rule when the name is the marker
// "__spacer__". The marker is tested first, so its accuracy is never read and it gets no tone.
QWidget* smartSummaryTopicRow(const TopicStrength& t, QWidget* parent) {
    if (t.topic == QLatin1String("__spacer__")) {
        auto* line = new QWidget(parent);
        line->setFixedHeight(1);
        // A plain child widget does not paint its palette's Window colour unless it fills its own
        // background; without this the rule would be invisible.
        line->setAutoFillBackground(true);
        QPalette pal = line->palette();
        pal.setColor(QPalette::Window, AppTokens::border(parent));
        line->setPalette(pal);
        return line;
    }
    const Tone tone = review_figures::topicTone(t.accuracyPct);
    auto color = [tone](const QObject* c) { return review_palette::color(tone, c); };
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("summaryTopic"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Space::s8);
    auto* name = new KitText(t.topic, [](const QObject* c) { return AppTokens::caption(c); }, row);
    name->setSingleLine();
    line->addWidget(name, 3);
    auto* bar = new review_view_parts::LinearBar(color, 6, row);
    // The bar takes a fraction and the text a whole number: 66.5 gives the bar 0.665 and reads
    // "67%", as lround rounds halves away from zero.
    bar->setValue(t.accuracyPct / 100.0);
    line->addWidget(bar, 2);
    line->addWidget(new KitText(QString::number(std::lround(t.accuracyPct)) + QLatin1Char('%'),
                                [color](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c).withColor(color(c))); }, row));
    row->setAccessibleName(QStringLiteral("%1: %2%").arg(t.topic).arg(std::lround(t.accuracyPct)));
    return row;
}

// Arguments by value: they live in the coroutine's frame while the route is open.
QCoro::Task<void> smartSummaryOpen(QPointer<Navigator> nav, QString route) {
    if (!nav) co_return;
    auto pushed = nav->pushNamed(route);
    co_await std::move(pushed);
}

}  // namespace

// Builds the parts that need no request. column_ and area_ must be set before fitHeight, which
// reads both. analytics_ goes in empty between the counts and the buttons, so sections added later
// land there and not below the buttons. The height cap is still the default 900 at this point.
SmartSummaryDialog::SmartSummaryDialog(review_queue::SmartSummary summary, McqReviewService* service, QWidget* parent)
    : QWidget(parent), summary_(std::move(summary)), service_(service) {
    setObjectName(QStringLiteral("smartSummaryDialog"));
    setAccessibleName(QStringLiteral("Practice summary"));
    setMaximumWidth(kMaxWidth);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto scroll = PageScroll::make(this, QMargins(Space::s20, Space::s20, Space::s20, Space::s16), Space::s12);
    column_ = scroll.column;
    column_->addWidget(buildHeader());
    column_->addWidget(buildTiles());
    analytics_ = new QVBoxLayout;
    analytics_->setSpacing(Space::s8);
    column_->addLayout(analytics_);
    column_->addWidget(buildActions());
    area_ = scroll.area;
    root->addWidget(scroll.area);
    fitHeight();
}

// Sets the scroll area's minimum height from its content, since a scroll area's own size hint does
// not follow tall content. Content hinting 500 gives 502; content hinting 1200 under a cap of 720
// gives 720, and the rest scrolls. The dialog is resized last, once the new minimum counts.
void SmartSummaryDialog::fitHeight() {
    QWidget* body = column_->parentWidget();
    body->adjustSize();
    area_->setMinimumHeight(std::min(body->sizeHint().height() + 2, maxHeight_));
    adjustSize();
}

// The dialog is made without a parent or a service, so the scope has to be attached before
// start(), which looks the service up through it.
QCoro::Task<void> SmartSummaryDialog::show(QWidget* context, review_queue::SmartSummary summary) {
    auto* dialog = new SmartSummaryDialog(std::move(summary));
    // At most 90 % of the window's height; the content scrolls within it.
    if (context && context->window()) {
        // A window 800 high gives a cap of 720. The constructor already measured with the default
        // cap, so fitHeight has to run again for this one to take effect.
        dialog->maxHeight_ = int(context->window()->height() * 0.9);
        dialog->setMaximumHeight(dialog->maxHeight_);
        dialog->fitHeight();
    }
    // Asks for 460 where there is room and otherwise leaves 32 pixels of the window free: a window
    // 400 wide gives 368. With no window to measure it stays at 460.
    dialog->setMinimumWidth(std::min(kMaxWidth, context && context->window() ? context->window()->width() - 32 : kMaxWidth));
    AppScope::attach(dialog, AppScope::of(context));
    dialog->start();
    auto shown = Overlays::showDialog(context, dialog);
    co_await std::move(shown);
}

// Runs once: a second call stops at the flag, which keeps the sections from being added twice and
// the attempt from being enrolled twice. The service is the one handed in, else the scope's, else
// a new one parented to the dialog. An empty userExamId skips the enrolment but not the analytics.
void SmartSummaryDialog::start() {
    if (started_) return;
    started_ = true;
    if (!service_) service_ = AppScope::find<McqReviewService>(this);
    if (!service_) service_ = new McqReviewService(nullptr, this);
    startTask(QStringLiteral("summary analytics"), loadTask(this));
    if (!summary_.userExamId.isEmpty()) startTask(QStringLiteral("summary enrolment"), enrolTask(service_, summary_.userExamId));
}

// Unobserved: the dialog shows the same whether the enrolment was taken or not. The service is
// kept alive by its owner (the scope, or this dialog for as long as the call's first step).
QCoro::Task<void> SmartSummaryDialog::enrolTask(McqReviewService* service, QString userExamId) {
    QPointer<McqReviewService> guard(service);
    try {
        if (guard) {
            auto call = guard->enrollFromAttempt(userExamId);
            co_await std::move(call);
        }
    } catch (const std::exception&) {
    }
}

// A failed read leaves both sections out; the grade, the counts and the actions work as ever.
QCoro::Task<void> SmartSummaryDialog::loadTask(QPointer<SmartSummaryDialog> self) {
    try {
        // The reads run one after the other and nothing is stored until both are back. If the
        // calibration fails, topics that had already arrived are dropped with it, since the throw
        // skips addAnalytics.
        auto topicsCall = self->service_->topicStrength(30);
        QList<TopicStrength> topics = co_await std::move(topicsCall);
        // The dialog can be destroyed during a wait, so self is tested after each one before a
        // member is touched.
        if (!self) co_return;
        auto calibrationCall = self->service_->calibration(30);
        const mcq_review::Calibration calibration = co_await std::move(calibrationCall);
        if (!self) co_return;
        self->topics_ = std::move(topics);
        self->brier_ = calibration.brierScore;
        self->sampleSize_ = calibration.sampleSize;
        self->loading_ = false;
        self->addAnalytics();
    } catch (const std::exception&) {
    }
    // Sent after a failed read as well as a good one: it tells a listener that loading is over,
    // not that it worked.
    if (self) emit self->settled();
}

// Appends and never clears, so it relies on running once per dialog, which the flag in start()
// sees to. Either section can appear without the other.
void SmartSummaryDialog::addAnalytics() {
    QWidget* parent = column_->parentWidget();
    if (!topics_.isEmpty()) {
        analytics_->addWidget(review_view_parts::sectionLabel(QStringLiteral("🎯 Your topic strength (last 30 days)"), parent));
        for (const TopicStrength& t : review_figures::topRecent(topics_)) analytics_->addWidget(smartSummaryTopicRow(t, parent));
    }
    // The limit is strict: a sample of 5 shows no calibration, a sample of 6 does.
    if (sampleSize_ > 5) {
        analytics_->addWidget(review_view_parts::sectionLabel(QStringLiteral("🧠 Confidence calibration"), parent));
        const review_figures::CalibrationLine line = review_figures::calibrationLine(brier_, sampleSize_);
        // The tone is optional, and without one the panel and text turn muted. line is captured by
        // copy, since the widgets may call the function after this method has returned.
        auto color = [line](const QObject* c) { return line.tone ? review_palette::color(*line.tone, c) : AppTokens::muted(c); };
        auto* panel = new review_view_parts::TintPanel(color, false, parent);
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        auto* icon = new KitIconView(QStringLiteral("psychology"), 18, &AppTokens::muted, panel);
        icon->setFixedColor(color(parent));
        row->addWidget(icon);
        auto* text = new KitText(line.text, [color](const QObject* c) { return AppTokens::caption(c).withColor(color(c)); }, panel);
        text->setObjectName(QStringLiteral("calibrationLine"));
        row->addWidget(text, 1);
        analytics_->addWidget(panel);
    }
    // Rows added to a shown dialog appear on the next turn of the event loop; measured before
    // then they would not count, and the dialog would keep its first height and scroll.
    QPointer<SmartSummaryDialog> self(this);
    QMetaObject::invokeMethod(this, [self] { if (self) self->fitHeight(); }, Qt::QueuedConnection);
}

// The grade rests on the correct and incorrect counts; the skipped count is not passed to gradeFor
// and goes into the accuracy line instead.
QWidget* SmartSummaryDialog::buildHeader() {
    const review_figures::Grade g = review_figures::gradeFor(summary_.correct, summary_.incorrect);
    auto color = [tone = g.tone](const QObject* c) { return review_palette::color(tone, c); };
    auto* header = new review_view_parts::TintPanel(color, false, this);
    header->setObjectName(QStringLiteral("gradeHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    row->setSpacing(Space::s12);
    row->addWidget(new SmartSummaryBadge(g.letter, g.tone, header));
    auto* texts = new QVBoxLayout;
    auto* word = new KitText(g.word, [color](const QObject* c) { return sheet_parts::weighted(AppTokens::titleMd(c).withColor(color(c))); }, header);
    word->setObjectName(QStringLiteral("gradeWord"));
    texts->addWidget(word);
    auto* line = mutedCaption(review_figures::accuracyLine(summary_.correct, summary_.incorrect, summary_.skipped),
                                                 header);
    line->setObjectName(QStringLiteral("accuracyLine"));
    texts->addWidget(line);
    row->addLayout(texts, 1);
    header->setAccessibleName(QStringLiteral("Grade %1, %2").arg(g.letter, g.word));
    return header;
}

QWidget* SmartSummaryDialog::buildTiles() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s8);
    row->addWidget(smartSummaryTile(summary_.correct, QStringLiteral("Correct"), Tone::green, box), 1);
    row->addWidget(smartSummaryTile(summary_.incorrect, QStringLiteral("Incorrect"), Tone::red, box), 1);
    row->addWidget(smartSummaryTile(summary_.skipped, QStringLiteral("Skipped"), Tone::orange, box), 1);
    return box;
}

// Each way on closes the dialog first, then opens its route (or runs save and exit) from the
// host's navigator.
QWidget* SmartSummaryDialog::buildActions() {
    auto* box = new QWidget(this);
    auto* grid = new QVBoxLayout(box);
    grid->setContentsMargins(0, Space::s8, 0, 0);
    grid->setSpacing(Space::s8);
    QPointer<SmartSummaryDialog> self(this);
    // Makes the tap handler for one route. The navigator is looked up while the dialog is still in
    // the widget tree, because after the close there may be no dialog to look it up from. With no
    // navigator, the tap just closes the dialog.
    auto openRoute = [self](QString route) {
        return [self, route] {
            if (!self) return;
            Navigator* nav = Navigator::of(self);
            Overlays::close(self);
            if (nav) startTask(QStringLiteral("summary route"), smartSummaryOpen(nav, route));
        };
    };
    using sheet_parts::CtaButton;
    auto add = [&](QHBoxLayout* row, CtaButton::Kind kind, const QString& label, const QString& icon, std::function<void()> onTap) {
        auto* b = new CtaButton(kind, label, icon, std::move(onTap), 40, box);
        b->setAccessibleName(label);
        row->addWidget(b, 1);
    };
    auto* first = new QHBoxLayout;
    add(first, CtaButton::Kind::outline, QStringLiteral("🔁 Review wrong Qs"), QStringLiteral("repeat"), openRoute(review_queue::reviewQueueRoute()));
    add(first, CtaButton::Kind::outline, QStringLiteral("📅 Study plan"), QStringLiteral("calendar_month"), openRoute(review_queue::studyPlanRoute()));
    auto* second = new QHBoxLayout;
    add(second, CtaButton::Kind::outline, QStringLiteral("📈 Trends"), QStringLiteral("trending_up"), openRoute(review_queue::performanceTrendsRoute()));
    // The callback is copied out of summary_, so running it after the close does not read a member
    // of a dialog that may be gone. With an empty one the button just closes the dialog.
    std::function<void()> onSave = summary_.onSaveAndExit;
    add(second, CtaButton::Kind::primary, QStringLiteral("Save & Exit"), QStringLiteral("logout"), [self, onSave] {
        if (!self) return;
        Overlays::close(self);
        if (onSave) onSave();
    });
    grid->addLayout(first);
    grid->addLayout(second);
    return box;
}
