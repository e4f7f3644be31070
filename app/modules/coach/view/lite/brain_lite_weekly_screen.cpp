/*
 * Shows a summary of one week: its date range, stat tiles, coach text, top topics, activity mix
 * and advice. The first show and the refresh gesture both run load(), which stores the reply in
 * weekly_ or a message in error_ and has rebuild() fill the column anew. rebuild() decides which
 * parts appear, and the card builders turn the data handed to them into widgets. Nothing is edited
 * or written back from here.
 */
#include "app/modules/coach/view/lite/brain_lite_weekly_screen.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/coach/store/lite_weekly_format.h"
#include "app/modules/coach/view/coach_parts.h"
#include "app/services/coach/brain_service.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/styled_text.h"

using namespace coach_parts;
namespace lw = lite_weekly;

namespace {

using Role = QColor (*)(const QObject*);

// The 12-px bar of the activity mix: one rounded run split into the activities' shares.
class MixBar : public QWidget {
public:
    MixBar(QList<lw::MixItem> items, QWidget* parent) : QWidget(parent), items_(std::move(items)) { setFixedHeight(12); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        qint64 total = 0;
        for (const lw::MixItem& i : items_) total += i.value;
        // Without this test the shares below would be divided by zero when the values add up to
        // nothing. The bar then stays blank.
        if (total <= 0) return;
        QPainterPath clip;
        // A radius of 6 is half the 12-px height, so the run gets round ends. The shares are drawn
        // as plain rectangles under this clip, which keeps the borders between them straight.
        clip.addRoundedRect(QRectF(rect()), 6, 6);
        p.setClipPath(clip);
        // The position is kept in fractions of a pixel, so rounding does not add up to a gap at
        // the right end. Values 30, 60 and 10 on a width of 300 give pieces of 90, 180 and 30
        // starting at 0, 90 and 270.
        double x = 0;
        for (const lw::MixItem& i : items_) {
            const double w = width() * double(i.value) / double(total);
            p.fillRect(QRectF(x, 0, w, height()), i.color);
            x += w;
        }
    }

private:
    QList<lw::MixItem> items_;
};

// A rating's own hue, the same in light and dark (as the activity colours are).
QColor ratingColor(lw::Rating r) {
    switch (r) {
        case lw::Rating::struggled: return QColor(0xFF, 0x3B, 0x30);
        case lw::Rating::okay: return QColor(0xFF, 0x95, 0x00);
        case lw::Rating::good: return QColor(0x34, 0xC7, 0x59);
        case lw::Rating::confident: return QColor(0x00, 0x7A, 0xFF);
        // This value leaves the switch for the grey below. With no default label, a compiler that
        // checks enum switches can point out a rating added later.
        case lw::Rating::other: break;
    }
    return QColor(0x8E, 0x8E, 0x93);
}

// Matches on the tile's name, not on its visible label, so a label can be reworded freely, while a
// renamed or new tile falls back to ink until it is listed here.
Role tileAccent(const QString& name) {
    if (name == QLatin1String("days")) return &AppTokens::accent;
    if (name == QLatin1String("time")) return &AppTokens::success;
    if (name == QLatin1String("sessions")) return &AppTokens::warning;
    if (name == QLatin1String("topics")) return &AppTokens::danger;
    if (name == QLatin1String("mcqs")) return &AppTokens::warningYellow;
    return &AppTokens::ink;
}

KitText* heading(const QString& t, QWidget* p) { return styledText(t, &AppTokens::titleSm, p, 800); }

}  // namespace

// Leaves the column empty and asks for nothing yet. The spinner is added first because
// QStackedWidget shows its first page until told otherwise.
BrainLiteWeeklyScreen::BrainLiteWeeklyScreen(BrainService* service, QWidget* parent) : CoachScreen(parent), service_(service) {
    setObjectName(QStringLiteral("brainLiteWeeklyScreen"));
    setAccessibleName(QStringLiteral("Vidir Lite: This Week"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    Page page = coach_parts::page(this, QStringLiteral("This Week"), QStringLiteral("Vidir Lite"), outer);
    stack_ = new QStackedWidget(this);
    spinner_ = new QWidget(stack_);
    auto* spinCol = new QVBoxLayout(spinner_);
    spinCol->addWidget(new KitSpinner(32, 3, &AppTokens::accent, spinner_), 0, Qt::AlignCenter);
    stack_->addWidget(spinner_);
    list_ = new AppRefresh([this]() -> QCoro::Task<void> { return load(); }, page.scroll, stack_);
    stack_->addWidget(list_);
    column_ = page.column;
    column_->setSpacing(14);
    outer->addWidget(stack_, 1);
}

void BrainLiteWeeklyScreen::firstShown() {
    if (!service_) service_ = AppScope::find<BrainService>(this);
    startTask(QStringLiteral("lite weekly load"), load());
}

QCoro::Task<void> BrainLiteWeeklyScreen::load() {
    loading_ = true;
    rebuild();
    QPointer<BrainLiteWeeklyScreen> self(this);
    std::optional<BrainLiteWeekly> reply;
    // An exception, an empty reply and having no service all end in the same message. They differ
    // in weekly_: an exception leaves the earlier summary stored, while the other two replace it
    // with nothing.
    bool failed = false;
    try {
        if (service_) {
            auto call = service_->liteWeekly();
            reply = co_await std::move(call);
        }
    } catch (const std::exception&) {
        failed = true;
    }
    // The screen may have been destroyed during the wait, so members are reached through self from
    // here on.
    if (!self) co_return;
    self->loading_ = false;
    if (failed) {
        // A summary stored by an earlier load stays, but is not shown under the error.
        self->error_ = kLoadFailed;
    } else {
        self->weekly_ = reply;
        self->error_ = reply ? std::nullopt : std::optional<QString>(kLoadFailed);
    }
    self->rebuild();
}

void BrainLiteWeeklyScreen::rebuild() {
    if (loading_) return stack_->setCurrentWidget(spinner_);
    clearLayout(column_);
    if (error_ || !weekly_) {
        column_->addSpacing(80);
        // value_or covers having neither a message nor a summary, so the error view still has a
        // text.
        auto* t = styledText(error_.value_or(kLoadFailed), &AppTokens::body, this, 0, &AppTokens::muted);
        t->setAlignment(Qt::AlignCenter);
        t->setObjectName(QStringLiteral("liteWeeklyError"));
        column_->addWidget(t);
    } else {
        const BrainLiteWeekly& w = *weekly_;
        auto* range =
            styledText(lw::prettyDate(w.weekStart) + QStringLiteral(" \u2014 ") + lw::prettyDate(w.weekEnd), &AppTokens::caption, this, 600);
        range->setObjectName(QStringLiteral("liteWeekRange"));
        column_->addWidget(range);
        // The tiles are shown for every summary, while the cards after them are left out when
        // their part is empty. A week without any activity still gets its range and tiles.
        column_->addWidget(statsGrid(w.stats));
        if (!w.aiSummary.isEmpty()) column_->addWidget(coachCard(w));
        if (!w.topTopics.isEmpty()) column_->addWidget(topicsCard(w.topTopics));
        // Whether there is a mix to show is known only once lw::activityMix() has run, so
        // mixCard() decides that itself and returns null for nothing.
        if (QWidget* mix = mixCard(w.activityMix)) column_->addWidget(mix);
        if (!w.aiNextWeekFocus.isEmpty()) column_->addWidget(focusCard(w.aiNextWeekFocus));
    }
    column_->addStretch(1);
    stack_->setCurrentWidget(list_);
}

QWidget* BrainLiteWeeklyScreen::statsGrid(const BrainLiteWeeklyStats& stats) {
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("liteWeekStats"));
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(10);
    const QList<lw::StatTile> tiles = lw::statTiles(stats);
    for (int i = 0; i < tiles.size(); ++i) {
        const lw::StatTile& t = tiles[i];
        auto* c = card(holder, 12);
        c->setObjectName(QStringLiteral("liteStat_") + t.name);
        // Joins what is drawn as separate texts into one name for screen readers. The space goes
        // in only with a suffix, so a tile without one does not end in a blank.
        c->setAccessibleName(t.label + QStringLiteral(": ") + t.value + (t.suffix.isEmpty() ? QString() : QStringLiteral(" ") + t.suffix));
        c->body()->setSpacing(4);
        c->body()->addWidget(styledText(t.label, &AppTokens::caption, c, 600));
        auto* r = row(Space::s4);
        const Role accent = tileAccent(t.name);
        auto* value = new KitText(t.value, [accent](const QObject* o) { return tone(AppTokens::numeric(o, 24), accent(o), 800); }, c);
        value->setObjectName(QStringLiteral("liteStatValue"));
        r->addWidget(value, 0, Qt::AlignBottom);
        if (!t.suffix.isEmpty()) {
            auto* suffix = mutedCaption(t.suffix, c);
            suffix->setObjectName(QStringLiteral("liteStatSuffix"));
            r->addWidget(suffix, 0, Qt::AlignBottom);
        }
        r->addStretch(1);
        c->body()->addLayout(r);
        // Tiles fill rows of three in list order: index 4 lands in row 4 / 3 = 1, column 4 % 3 =
        // 1.
        grid->addWidget(c, i / 3, i % 3);
    }
    // Equal stretch shares the width evenly between the columns instead of letting it follow the
    // length of their texts.
    for (int col = 0; col < 3; ++col) grid->setColumnStretch(col, 1);
    return holder;
}

// rebuild() calls this only when there is a summary, so an encouragement that comes without one is
// not shown.
QWidget* BrainLiteWeeklyScreen::coachCard(const BrainLiteWeekly& w) {
    auto* c = card(this);
    c->setObjectName(QStringLiteral("liteWeekCoach"));
    auto* head = row(Space::s6);
    head->addWidget(new KitIconView(QStringLiteral("auto_awesome"), 18, &AppTokens::accent, c));
    head->addWidget(styledText(QStringLiteral("Coach"), &AppTokens::caption, c, 800, &AppTokens::accent), 1);
    c->body()->addLayout(head);
    c->body()->addWidget(styledText(w.aiSummary, &AppTokens::body, c, 700, &AppTokens::ink));
    if (!w.aiEncouragement.isEmpty())
        c->body()->addWidget(styledText(w.aiEncouragement, &AppTokens::body, c, 0, &AppTokens::muted));
    return c;
}

QWidget* BrainLiteWeeklyScreen::topicsCard(const QList<BrainLiteWeeklyTopic>& topics) {
    auto* c = card(this);
    c->setObjectName(QStringLiteral("liteWeekTopics"));
    c->body()->setSpacing(10);
    c->body()->addWidget(heading(QStringLiteral("Top topics by time"), c));
    for (const BrainLiteWeeklyTopic& t : topics) {
        auto* r = row(Space::s8);
        auto* name = styledText(t.topicName, &AppTokens::body, c, 600, &AppTokens::ink);
        name->setObjectName(QStringLiteral("liteWeekTopic"));
        r->addWidget(name, 1);
        r->addWidget(styledText(QStringLiteral("%1m").arg(t.minutes), &AppTokens::caption, c, 700, &AppTokens::ink2));
        r->addWidget(mutedCaption(QStringLiteral("\u00b7 %1x").arg(t.sessions), c));
        if (t.lastSelfRating) {
            // The pill shows the rating's own text, while its colour goes through lw::ratingOf().
            // A rating mapped to other therefore still appears, in grey. The background is the
            // same hue at 0.12 opacity.
            const QColor color = ratingColor(lw::ratingOf(*t.lastSelfRating));
            auto* pill = chip(*t.lastSelfRating, kit_color::fixed(color), kit_color::fixed(alpha(color, 0.12)), {}, {}, c);
            pill->setObjectName(QStringLiteral("liteWeekRating"));
            r->addWidget(pill);
        }
        c->body()->addLayout(r);
    }
    return c;
}

QWidget* BrainLiteWeeklyScreen::mixCard(const QHash<QString, qint64>& mix) {
    // Bar and legend are built from this one list, so their order and colours agree. The bar takes
    // its widths from the raw values, and the legend prints the percentages that come with the
    // items.
    const QList<lw::MixItem> items = lw::activityMix(mix);
    if (items.isEmpty()) return nullptr;
    auto* c = card(this);
    c->setObjectName(QStringLiteral("liteWeekMix"));
    c->body()->setSpacing(10);
    c->body()->addWidget(heading(QStringLiteral("Activity mix"), c));
    c->body()->addWidget(new MixBar(items, c));
    auto* legend = new QWidget(c);
    auto* flow = new ChipFlowLayout(legend, 12);
    for (const lw::MixItem& i : items) {
        auto* item = new QWidget(legend);
        item->setObjectName(QStringLiteral("liteMixItem"));
        auto* r = new QHBoxLayout(item);
        r->setContentsMargins(0, 0, 0, 0);
        r->setSpacing(6);
        const QColor dotColor = i.color;
        auto* dot = new Tile(kit_color::fixed(dotColor), {}, 4, item);
        dot->setFixedSize(8, 8);
        r->addWidget(dot, 0, Qt::AlignVCenter);
        auto* label = styledText(QStringLiteral("%1 \u00b7 %2%").arg(i.label).arg(i.percent), &AppTokens::caption, item, 600, &AppTokens::ink2);
        label->setObjectName(QStringLiteral("liteMixLabel"));
        r->addWidget(label);
        item->setAccessibleName(label->text());
        flow->addWidget(item);
    }
    c->body()->addWidget(legend);
    return c;
}

QWidget* BrainLiteWeeklyScreen::focusCard(const QStringList& focus) {
    auto* c = card(this);
    c->setObjectName(QStringLiteral("liteWeekFocus"));
    c->body()->setSpacing(8);
    c->body()->addWidget(heading(QStringLiteral("Next week, try this"), c));
    for (const QString& f : focus) {
        auto* r = row(Space::s8);
        // Aligned to the top so that the arrow stays beside the first line when a long suggestion
        // wraps.
        r->addWidget(new KitIconView(QStringLiteral("arrow_forward"), 14, &AppTokens::accent, c), 0, Qt::AlignTop);
        auto* item = styledText(f, &AppTokens::body, c, 0, &AppTokens::ink);
        item->setObjectName(QStringLiteral("liteWeekFocusItem"));
        r->addWidget(item, 1);
        c->body()->addLayout(r);
    }
    return c;
}
