/*
 * Draws the recall statistics page: a bar with Back and Refresh, and beneath it either a spinner
 * or a scrolling column of sections. The first show, the refresh button, the refresh key and a
 * pull on the page all lead to load(), and loading_ keeps two loads from running together. load()
 * starts six reads of the service, stores their results in the members and calls redraw(), which
 * throws away the old body and builds a new one. addSections() takes its figures from those
 * members, so they must be stored first. The free functions build the tiles, rows and captions
 * that the sections share.
 */
#include "app/modules/recall/view/vozaza_stats_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/recall/store/vozaza_figures.h"
#include "app/modules/recall/store/vozaza_service.h"
#include "app/modules/recall/store/vozaza_stats_look.h"
#include "app/modules/recall/view/recall_bar.h"
#include "app/modules/recall/view/recall_bars.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/modules/recall/view/vozaza_milestone_band.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

Q_LOGGING_CATEGORY(lcVozazaStats, "pelskora.recall.stats")

namespace {

using recall_parts::Tone;
using recall_parts::tone;

namespace look = vozaza_stats_look;

// QColor::fromRgb ignores the alpha byte, so a plain 0x43A047 comes out opaque.
ColorRole rgbRole(quint32 rgb) { return kit_color::fixed(QColor::fromRgb(rgb)); }

// An icon in a token's colour, or in a fixed colour that names a state.
struct IconTone {
    // Used when no fixed colour is given, so a bare IconTone{} means the accent colour.
    KitIconView::ColorFor token = &AppTokens::accent;
    // When set, iconOf() lays it over the token's colour.
    std::optional<QColor> fixed;
};
IconTone fixedIcon(quint32 rgb) { return {&AppTokens::accent, QColor::fromRgb(rgb)}; }
KitIconView* iconOf(const QString& name, double size, const IconTone& colour, QWidget* parent) {
    auto* icon = new KitIconView(name, size, colour.token, parent);
    if (colour.fixed) icon->setFixedColor(*colour.fixed);
    return icon;
}

// The top margin of 16 belongs to the header itself and adds to the column's spacing of 8, so a
// heading stands 24 below the section before it. The subtitle takes the stretch, which leaves the
// title at its natural width.
QWidget* statsHeader(const QString& icon, const QString& title, const QString& subtitle, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 16, 0, 0);
    row->setSpacing(8);
    row->addWidget(new KitIconView(icon, 18, &AppTokens::accent, box));
    row->addWidget(styledText(title, &AppTokens::titleSm, box, 800));
    row->addWidget(recall_parts::caption(subtitle, box), 1);
    return box;
}

// A small square tile holding an icon: a mode on accent-soft, a family on its own tint.
QWidget* leadTile(const QString& icon, const IconTone& iconColor, ColorRole fill, QWidget* parent) {
    auto* tile = new RoundedBox(std::move(fill), {}, 8, parent);
    tile->setFixedSize(32, 32);
    (new QVBoxLayout(tile))->addWidget(iconOf(icon, 18, iconColor, tile), 0, Qt::AlignCenter);
    return tile;
}

// One row of a section: an optional lead tile, the title and the figure at its right, a detail
// line, and the bar beneath when a fraction is given (a mode row has none: its figure is the
// accuracy alone).
QWidget* statsRow(const QString& title, const QString& right, QWidget* detail, std::optional<double> fraction, ColorRole color, QWidget* parent, const QString& name,
                  QWidget* lead = nullptr, ColorRole track = {}, int barHeight = 6) {
    auto* box = recall_parts::card(parent, name);
    auto* outer = new QHBoxLayout(box);
    outer->setContentsMargins(12, 10, 12, 10);
    outer->setSpacing(10);
    // The caller makes the lead tile under the page body; the row adopts it here, so the two are
    // destroyed together. Top alignment keeps it level with the title when a detail line or a bar
    // makes the row taller.
    if (lead) {
        lead->setParent(box);
        outer->addWidget(lead, 0, Qt::AlignTop);
    }
    auto* l = new QVBoxLayout;
    l->setSpacing(4);
    auto* top = new QHBoxLayout;
    top->addWidget(styledText(title, &AppTokens::body, box, 700, &AppTokens::ink), 1);
    // The role is captured by copy, because the text keeps this function after statsRow() has
    // returned.
    top->addWidget(namedText(
        right, [color](const QObject* c) { return tone(AppTokens::body(c), color(c), 800); }, box, name + QStringLiteral("Figure")));
    l->addLayout(top);
    // Adopted by the row in the same way as the lead; a null detail leaves the line out.
    if (detail) {
        detail->setParent(box);
        l->addWidget(detail);
    }
    // No value and zero differ here: std::nullopt leaves the bar out, while 0 draws an empty
    // track.
    if (fraction) {
        // An empty track role falls back to a muted tint at 15%.
        auto* bar = new RecallBar(barHeight, track ? track : ColorRole([](const QObject* c) { return kit_color::at(AppTokens::muted(c), 0.15); }), box);
        bar->setFraction(*fraction, color);
        l->addWidget(bar);
    }
    outer->addLayout(l, 1);
    return box;
}

// A caption line made of runs, each in its own tone.
QWidget* captionRuns(const QList<QPair<QString, ColorRole>>& runs, QWidget* parent, int gap = 0) {
    auto* w = new QWidget(parent);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(gap);
    // A run with an empty role is drawn in the muted caption colour, so callers name a colour just
    // for the runs that should stand out.
    for (const auto& [text, colour] : runs)
        row->addWidget(new KitText(
            text, [colour](const QObject* c) { return tone(AppTokens::caption(c), colour ? colour(c) : AppTokens::muted(c)); }, w));
    // The closing stretch takes up the spare width, so the runs stay together at the left.
    row->addStretch(1);
    return w;
}

// An icon over nothing: the icon, then the value bold and the label beneath (a streak tile).
QWidget* pillStat(const QString& icon, const IconTone& iconColor, const QString& value, const QString& label, QWidget* parent, const QString& name) {
    auto* box = recall_parts::card(parent, name);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    row->addWidget(iconOf(icon, 22, iconColor, box));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(namedText(value, restyled(&AppTokens::titleSm, 800), box, name + QStringLiteral("Value")));
    texts->addWidget(recall_parts::caption(label, box));
    row->addLayout(texts, 1);
    return box;
}

// A small square in a segment's colour and its legend.
QWidget* legendDot(ColorRole colour, const QString& label, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("statsLegend"));
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* dot = new RoundedBox(std::move(colour), {}, 2, w);
    dot->setFixedSize(10, 10);
    row->addWidget(dot);
    auto* text = recall_parts::caption(label, w);
    text->setObjectName(QStringLiteral("statsLegendText"));
    row->addWidget(text);
    return w;
}

// Unlike the streak tiles, this has no card round it, and the value's label takes the name as
// given, without a Value suffix.
QWidget* statsFigure(const QString& value, const QString& label, ColorRole color, QWidget* parent, const QString& name) {
    auto* w = new QWidget(parent);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(namedText(value, [color](const QObject* c) { return tone(AppTokens::displayMd(c), color(c), 800); }, w, name));
    l->addWidget(recall_parts::caption(label, w));
    return w;
}

}  // namespace

VozazaStatsScreen::VozazaStatsScreen(VozazaService* service, QWidget* parent) : QWidget(parent), service_(service) {
    setObjectName(QStringLiteral("VozazaStatsScreen"));
    // The screen must be able to hold the keyboard focus for Escape and the refresh key to reach
    // keyPressEvent().
    setFocusPolicy(Qt::StrongFocus);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 12, 8);
    auto* back = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("arrow_back"), [this] { kit_host::maybePop(this); }, 36, this);
    back->setFixedWidth(40);
    // The button shows an icon and no text, so this name is what a screen reader has to announce.
    back->setAccessibleName(QStringLiteral("Back"));
    bar->addWidget(back);
    bar->addWidget(new KitText(QStringLiteral("Vozaza Stats"), &AppTokens::appBarTitle, this), 1);
    refresh_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("refresh"), [this] { reload(); }, 36, this);
    refresh_->setFixedWidth(40);
    refresh_->setAccessibleName(QStringLiteral("Refresh"));
    refresh_->setObjectName(QStringLiteral("statsRefresh"));
    bar->addWidget(refresh_);
    col->addLayout(bar);
    // The body has its own layout beneath the bar, so redraw() can replace the page while the
    // buttons stay in place.
    body_ = new QVBoxLayout;
    col->addLayout(body_, 1);
    // Last in the constructor, since redraw() uses both refresh_ and body_.
    redraw();
}

void VozazaStatsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the screen reappears; only the first one loads, and later
    // updates are left to the refresh controls.
    if (started_) return;
    started_ = true;
    // A service given to the constructor is kept; the lookup, which starts from this widget, is
    // just for when none was given.
    if (!service_) service_ = AppScope::find<VozazaService>(this);
    reload();
}

// Hands the pull indicator a task to wait on. During a load it gets one that is already finished,
// so the pull ends at once and starts no second load. The lambda captures nothing, so its
// coroutine doesn't depend on the temporary lambda object.
QCoro::Task<void> VozazaStatsScreen::pulled() {
    if (loading_) return []() -> QCoro::Task<void> { co_return; }();
    return load();
}

// For example, 42 taps at 80 gives "42 taps · 80% correct".
QString VozazaStatsScreen::modeLine(qint64 taps, int accuracy) {
    return QStringLiteral("%1 taps · ").arg(taps) + QString::number(accuracy) + QStringLiteral("% correct");
}

namespace {
// The bar height both charts are drawn to. The trend chart also divides by it, to turn its
// smallest height of 4 into a fraction.
constexpr int kTallestBar = 56;
}  // namespace

RecallBars* VozazaStatsScreen::trendChart(const QList<VozazaTrendPoint>& trend, QWidget* parent) {
    QList<RecallBars::Bar> bars;
    for (const VozazaTrendPoint& p : trend) {
        if (p.accuracy) {
            // As a share of 1, the accuracy sets both height and strength of colour. At 75% the
            // bar is 42 of 56 high, a fraction of 0.75, with an alpha of 0.75 * 0.6 + 0.4 = 0.85.
            // At 3% the height would be 1.68, so it is raised to 4, a fraction of about 0.07.
            const double a = *p.accuracy / 100.0;
            bars.append({qBound(4.0, a * kTallestBar, double(kTallestBar)) / kTallestBar,
                         [a](const QObject* c) { return kit_color::at(AppTokens::accent(c), a * 0.6 + 0.4); }, QString::number(*p.accuracy) + QStringLiteral("%")});
        } else {
            // A week without an accuracy gets the smallest bar, muted and unlabelled. A week at 0%
            // is just as low but still differs: it is accent coloured and reads "0%".
            bars.append({4.0 / kTallestBar, [](const QObject* c) { return kit_color::at(AppTokens::muted(c), 0.2); }, QString()});
        }
    }
    auto* chart = new RecallBars(bars, 60, kTallestBar, {}, parent);
    chart->setObjectName(QStringLiteral("statsTrend"));
    return chart;
}

RecallBars* VozazaStatsScreen::hourChart(const QList<int>& hours, QWidget* parent) {
    int peak = 0;
    for (int v : hours) peak = qMax(peak, v);
    // On a tie the earliest hour wins, as indexOf() returns the first match. With no reviews at
    // all, -1 matches no bar and none is highlighted.
    const int best = peak > 0 ? int(hours.indexOf(peak)) : -1;
    QList<RecallBars::Bar> bars;
    for (int i = 0; i < 24; ++i) {
        const int v = hours.value(i);  // a short list reads as quiet hours
        // Three strengths: the busiest hour in full accent, other hours with reviews at 30%, and
        // quiet hours in a faint muted tint.
        ColorRole color = i == best ? ColorRole(&AppTokens::accent)
                          : v != 0  ? ColorRole([](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.3); })
                                    : ColorRole([](const QObject* c) { return kit_color::at(AppTokens::muted(c), 0.1); });
        // Heights are relative to the busiest hour. With a peak of 20, an hour with 5 gives 0.25,
        // and an empty one is raised to 0.05 so that it still shows. A peak of 0 makes every
        // height 0 and avoids the division.
        bars.append({peak > 0 ? qBound(0.05, double(v) / peak, 1.0) : 0.0, color, QString()});
    }
    // The list index is the hour of the day, so these labels stand for hours 0, 6, 12, 18 and 23.
    auto* heat = new RecallBars(bars, 64, kTallestBar, {QStringLiteral("12A"), QStringLiteral("6A"), QStringLiteral("12P"), QStringLiteral("6P"), QStringLiteral("11P")},
                                parent);
    heat->setObjectName(QStringLiteral("statsHours"));
    return heat;
}

void VozazaStatsScreen::reload() {
    // A request made during a load is dropped, not queued.
    if (loading_) return;
    startTask(QStringLiteral("vozaza stats load"), load());
}

QCoro::Task<void> VozazaStatsScreen::load() {
    // The screen may be destroyed while the reads are awaited; this pointer then turns null.
    QPointer<VozazaStatsScreen> self(this);
    QPointer<VozazaService> service = service_;
    // Set before the first wait, so that a press or a pull arriving meanwhile is turned away by
    // reload() or pulled().
    loading_ = true;
    // A pull keeps the figures on screen under its indicator until the new ones come.
    if (stats_) refresh_->setActive(false);
    else redraw();
    // Results gather in locals, and the members keep the previous figures until the last read is
    // in. The page therefore never mixes old and new sections.
    std::optional<VozazaStats> stats;
    QList<VozazaTopicStat> topics;
    QList<VozazaModeStat> modes;
    QList<VozazaTrendPoint> trend;
    QList<VozazaSourceStat> families;
    QList<int> hours;
    if (service) {
        // QCoro tasks start when they are called, so all six reads are under way before the first
        // is awaited. The whole load then takes about as long as the slowest read, not the sum of
        // them.
        auto s = service->fetchStats();
        auto t = service->fetchByTopic();
        auto m = service->fetchByMode();
        auto w = service->fetchTrend();
        auto f = service->fetchBySource();
        auto h = service->fetchByHour();
        // A statistics read that fails in transport still ends loading, so refresh works again.
        try {
            stats = co_await std::move(s);
        } catch (const std::exception& e) {
            qCWarning(lcVozazaStats).noquote() << "statistics failed:" << e.what();
        }
        topics = co_await std::move(t);
        modes = co_await std::move(m);
        trend = co_await std::move(w);
        families = co_await std::move(f);
        hours = co_await std::move(h);
    }
    // One check is enough, because nothing between the first wait and this line touches a member.
    if (!self) co_return;
    self->stats_ = stats;
    self->topics_ = topics;
    self->modes_ = modes;
    self->trend_ = trend;
    self->families_ = families;
    self->hours_ = hours;
    // Cleared before redraw(), which enables or disables the refresh button from it.
    self->loading_ = false;
    self->redraw();
}

void VozazaStatsScreen::redraw() {
    refresh_->setActive(!loading_);
    if (current_) {
        // Deletion comes later, so the old body is hidden now; otherwise it would share the space
        // with its successor for a moment.
        current_->hide();
        // The old body must not be deleted on the spot. After a pull, this runs inside the task
        // that the AppRefresh in that same body started, and deleting it directly would destroy
        // the widget in the middle of its own work.
        current_->deleteLater();
    }
    // Must return before addSections(), which dereferences stats_ without a check of its own.
    if (!stats_) {
        auto* box = new QWidget(this);
        box->setObjectName(QStringLiteral("statsSpinner"));
        (new QVBoxLayout(box))->addWidget(new KitSpinner(32, 3, &AppTokens::accent, box), 0, Qt::AlignCenter);
        current_ = box;
        body_->addWidget(box, 1);
        return;
    }
    // One holder owns the scroll page and the pull wrapper, so the next redraw() has a single
    // widget to remove.
    auto* holder = new QWidget(this);
    auto* hl = new QVBoxLayout(holder);
    hl->setContentsMargins(0, 0, 0, 0);
    PageScroll page = PageScroll::make(holder, QMargins(16, 16, 16, 32), 8);
    // Capturing this is sound, as the wrapper is a descendant of the screen and can't outlive it.
    auto* pull = new AppRefresh([this] { return pulled(); }, page.area, holder);
    pull->setObjectName(QStringLiteral("statsPull"));
    hl->addWidget(pull);
    addSections(page.column, page.body);
    // Keeps the sections at their natural height at the top when the window is taller than the
    // content.
    page.column->addStretch(1);
    current_ = holder;
    body_->addWidget(holder, 1);
}

void VozazaStatsScreen::addSections(QVBoxLayout* col, QWidget* body) {
    // A reference into stats_, valid because nothing here waits or replaces the member. Functions
    // that widgets keep for later must copy what they need from it.
    const VozazaStats& s = *stats_;
    // Hero.
    auto* hero = new RoundedBox([](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.08); }, &AppTokens::border, 16, body);
    hero->setObjectName(QStringLiteral("statsHero"));
    auto* h = new QVBoxLayout(hero);
    h->setContentsMargins(16, 14, 16, 14);
    auto* hh = new QHBoxLayout;
    hh->addWidget(new KitIconView(QStringLiteral("psychology"), 20, &AppTokens::accent, hero));
    hh->addWidget(styledText(QStringLiteral("Your Vozaza deck"), &AppTokens::titleSm, hero, 800), 1);
    h->addLayout(hh);
    auto* figs = new QHBoxLayout;
    figs->addWidget(statsFigure(QString::number(s.total), QStringLiteral("Items"), &AppTokens::accent, hero, QStringLiteral("statsItems")), 1);
    figs->addWidget(statsFigure(QString::number(s.retention_pct) + QStringLiteral("%"), QStringLiteral("Retention"), rgbRole(0x43A047), hero, QStringLiteral("statsRetention")), 1);
    figs->addWidget(statsFigure(QString::number(vozaza_figures::masteredPct(s)) + QStringLiteral("%"), QStringLiteral("Mastered"), rgbRole(0x1E88E5), hero,
                                QStringLiteral("statsMastered")),
                    1);
    h->addLayout(figs);
    // The column sets 8 between the pieces of a section; the hero, the milestone band and the
    // streak strip stand 16 apart, and 16 above the deck's progress.
    const int sectionGap = 16 - col->spacing();
    col->addWidget(hero);
    // With a column spacing of 8 this adds another 8. The layout counts its own spacing once
    // across a spacer, so the pieces end up 16 apart.
    col->addSpacing(sectionGap);
    // Milestone band.
    if (const auto m = vozaza_figures::milestoneFor(s.streak)) {
        col->addWidget(new VozazaMilestoneBand(*m, s.streak, body));
        // Inside the branch, so that a streak without a milestone doesn't leave a double gap.
        col->addSpacing(sectionGap);
    }
    // Streak strip: two tiles of equal width.
    auto* strip = new QHBoxLayout;
    strip->setSpacing(8);
    strip->addWidget(pillStat(QStringLiteral("local_fire_department"), fixedIcon(0xFF9800), QString::number(s.streak), QStringLiteral("Day streak"), body,
                              QStringLiteral("statsStreak")), 1);
    strip->addWidget(pillStat(QStringLiteral("schedule"), IconTone{}, look::averageSession(s.avg_session_seconds), QStringLiteral("Avg session"), body,
                              QStringLiteral("statsAvg")), 1);
    col->addLayout(strip);
    col->addSpacing(sectionGap);
    // Deck progress: the segments share the bar by their relative widths; the legend lists all three.
    auto* deckTitle = styledText(QStringLiteral("Deck progress"), &AppTokens::body, body, 700, &AppTokens::ink);
    deckTitle->setObjectName(QStringLiteral("statsDeckTitle"));
    col->addWidget(deckTitle);
    auto* deck = new RecallBar(12, [](const QObject* c) { return kit_color::at(AppTokens::muted(c), 0.12); }, body);
    deck->setObjectName(QStringLiteral("statsDeckBar"));
    const QList<look::Segment> segments = look::deckSegments(s);
    int flexSum = 0;
    // The sum turns the relative widths into shares: 6, 3 and 1 become 0.6, 0.3 and 0.1. If all
    // are 0, no segment passes the test below, so nothing is divided by zero and the bar shows its
    // empty track.
    for (const look::Segment& seg : segments) flexSum += seg.flex;
    QList<RecallBar::Segment> drawn;
    for (const look::Segment& seg : segments)
        if (seg.flex > 0) drawn.append({double(seg.flex) / flexSum, rgbRole(seg.rgb)});
    deck->setSegments(drawn);
    col->addWidget(deck);
    auto* legend = new QWidget(body);
    // A flow layout, so that the legend entries can wrap on a narrow window.
    auto* legendFlow = new ChipFlowLayout(legend, 12);
    legendFlow->setContentsMargins(0, 0, 0, 0);
    for (const look::Segment& seg : segments) legendFlow->addWidget(legendDot(rgbRole(seg.rgb), seg.legend, legend));
    col->addWidget(legend);
    // Due by source, in the reverse of the server's order.
    col->addWidget(statsHeader(QStringLiteral("layers"), QStringLiteral("Due by source"), vozaza_figures::waitingLine(s.dueTotal), body));
    // The notice depends on the list, not on the total. With an empty list the loop after it adds
    // no rows.
    if (s.dueBySource.isEmpty()) {
        auto* empty = new RoundedBox(&AppTokens::successSoft, {}, 10, body);
        empty->setObjectName(QStringLiteral("statsCaughtUp"));
        auto* row = new QHBoxLayout(empty);
        row->setContentsMargins(12, 10, 12, 10);
        row->addWidget(iconOf(QStringLiteral("check_circle"), 16, fixedIcon(0x43A047), empty));
        row->addWidget(recall_parts::caption(QStringLiteral("You're caught up — nothing due."), empty), 1);
        col->addWidget(empty);
    }
    for (auto it = s.dueBySource.crbegin(); it != s.dueBySource.crend(); ++it) {
        // Made under the body for now; statsRow() takes it over as the row's lead.
        auto* icon = new KitIconView(vozaza_figures::sourceIcon(it->first), 18, &AppTokens::accent, body);
        icon->setObjectName(QStringLiteral("statsSourceIcon"));
        icon->setAccessibleName(vozaza_figures::sourceIcon(it->first));
        // The bar shows the source's share of everything due: 6 of 24 fills 0.25. A total of 0
        // gives an empty bar instead of a division by zero, and the bound holds the bar at full if
        // a count exceeds the total.
        col->addWidget(statsRow(vozaza_figures::statsSourceLabel(it->first), QString::number(it->second), nullptr,
                                s.dueTotal ? qBound(0.0, double(it->second) / s.dueTotal, 1.0) : 0, &AppTokens::accent, body, QStringLiteral("statsSourceRow"), icon));
    }
    if (!trend_.isEmpty()) {
        col->addWidget(statsHeader(QStringLiteral("show_chart"), QStringLiteral("Retention trend"), QStringLiteral("Weekly accuracy, last 8 weeks"), body));
        const auto avg = vozaza_figures::trendAverage(trend_);
        // The average is optional. When there is none, the chart is still drawn and a line beneath
        // it explains why it is flat.
        if (avg) col->addWidget(recall_parts::caption(QStringLiteral("Avg ") + QString::number(*avg) + QStringLiteral("% across recent weeks"), body));
        col->addWidget(trendChart(trend_, body));
        if (!avg) col->addWidget(recall_parts::caption(QStringLiteral("No completed sessions yet — start a Vozaza session to see the trend."), body));
    }
    if (!topics_.isEmpty()) {
        col->addWidget(statsHeader(QStringLiteral("topic"), QStringLiteral("By topic"), QStringLiteral("Mastery % per topic"), body));
        // Shows the first ten topics at most, in the order they were received.
        for (int i = 0; i < qMin(10, int(topics_.size())); ++i) {
            const VozazaTopicStat& t = topics_[i];
            // One percentage drives the figure, the bar and the tone: 40 reads "40%", fills 0.4 of
            // the bar and picks the colour for 40.
            const int pct = t.mastery_pct;
            const QString mastered = QString::number(t.mastered) + QLatin1Char('/') + QString::number(t.total) + QStringLiteral(" mastered");
            QList<QPair<QString, ColorRole>> runs{{mastered, {}}};
            // The second run appears only when something is being learned, so a topic never reads
            // "0 learning".
            if (t.learning > 0) runs.append({QString::number(t.learning) + QStringLiteral(" learning"), rgbRole(0xFB8C00)});
            // The two counts stand apart by a gap, not by a separator of their own.
            col->addWidget(statsRow(t.topic, QString::number(pct) + QStringLiteral("%"), captionRuns(runs, body, 6), pct / 100.0, rgbRole(look::topicTone(pct)), body,
                                    QStringLiteral("statsTopicRow")));
        }
    }
    if (!modes_.isEmpty()) {
        col->addWidget(statsHeader(QStringLiteral("dashboard"), QStringLiteral("By mode"), QStringLiteral("Last 30 days of recall taps"), body));
        for (const VozazaModeStat& m : modes_) {
            const int pct = m.accuracy;
            auto* tile = leadTile(look::modeIcon(m.mode), IconTone{}, &AppTokens::accentSoft, body);
            // The name ends in the mode's icon, which tells the tiles of different modes apart.
            tile->setObjectName(QStringLiteral("statsModeTile_") + look::modeIcon(m.mode));
            // With no fraction there is no bar, so the tone colours the figure alone.
            col->addWidget(statsRow(vozaza_figures::modeLabel(m.mode), QString::number(pct) + QStringLiteral("%"),
                                    captionRuns({{modeLine(m.total, pct), {}}}, body),
                                    std::nullopt, rgbRole(look::modeTone(pct)), body, QStringLiteral("statsModeRow"), tile));
        }
    }
    if (!families_.isEmpty()) {
        col->addWidget(statsHeader(QStringLiteral("account_tree"), QStringLiteral("By source family"), QStringLiteral("Mastery across the 6 content families"), body));
        for (const VozazaSourceStat& f : families_) {
            // The lookup turns the server's family key into a label, an icon and a colour. That
            // one colour is used at 14% for the tile, 10% for the bar's track and in full for the
            // bar and the figure.
            const look::Family fam = look::family(f.family);
            const QColor colour = QColor::fromRgb(fam.rgb);
            auto* tile = leadTile(fam.icon, IconTone{&AppTokens::accent, colour}, kit_color::fixed(kit_color::at(colour, 0.14)), body);
            // The bar is worked out from the two counts, while the text prints the percentage as
            // received. With 3 of 12 and a percentage of 25, the row reads "3/12  ·  25%" and the
            // bar fills 0.25; a total of 0 leaves it empty.
            col->addWidget(statsRow(fam.label,
                                    QString::number(f.mastered) + QLatin1Char('/') + QString::number(f.total) + QStringLiteral("  ·  ") + QString::number(f.mastery_pct) + QStringLiteral("%"),
                                    nullptr, f.total ? qBound(0.0, double(f.mastered) / f.total, 1.0) : 0, kit_color::fixed(colour), body, QStringLiteral("statsFamilyRow"), tile,
                                    kit_color::fixed(kit_color::at(colour, 0.10)), 8));
        }
    }
    // The peak decides, not the list's length, because a full day of zeros is not an empty list.
    // Either way the section is left out.
    int peak = 0;
    for (int v : hours_) peak = qMax(peak, v);
    if (peak > 0) {
        col->addWidget(statsHeader(QStringLiteral("access_time"), QStringLiteral("When you study"), QStringLiteral("Reviews per hour, last 30 days"), body));
        auto* heading = new QHBoxLayout;
        heading->setSpacing(6);
        heading->addWidget(new KitIconView(QStringLiteral("bolt"), 14, &AppTokens::accent, body));
        heading->addWidget(recall_parts::caption(vozaza_figures::hourHeading(hours_), body), 1);
        col->addLayout(heading);
        col->addWidget(hourChart(hours_, body));
    }
    // This section depends on no figures, so it closes the page whatever the reads returned.
    col->addWidget(statsHeader(QStringLiteral("tips_and_updates"), QStringLiteral("How retention works"), QStringLiteral("Spaced repetition with adaptive difficulty"), body));
    auto* explainer = recall_parts::card(body, QStringLiteral("statsExplainer"));
    auto* el = new QVBoxLayout(explainer);
    el->setContentsMargins(14, 12, 14, 12);
    // The pairs are shown in the order written here, and each goes through the same row code, so a
    // change of wording touches only this list.
    for (const auto& [name, line] : QList<QPair<QString, QString>>{{QStringLiteral("Forgot"), QStringLiteral("Resets the item — you'll see it again today.")},
                                                                  {QStringLiteral("Hard"), QStringLiteral("Schedules a short retry within 1-3 days.")},
                                                                  {QStringLiteral("Got it"), QStringLiteral("Standard interval — grows as you nail it.")},
                                                                  {QStringLiteral("Easy"), QStringLiteral("Big interval jump — used for items you already own.")}})
    {
        // A small accent square, the rating word in bold, then its explanation.
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        auto* square = new RoundedBox(&AppTokens::accent, {}, 2, explainer);
        square->setFixedSize(8, 8);
        row->addWidget(square, 0, Qt::AlignVCenter);
        row->addWidget(styledText(name, &AppTokens::body, explainer, 800, &AppTokens::ink));
        row->addWidget(new KitText(QStringLiteral(" — ") + line, &AppTokens::body, explainer), 1);
        el->addLayout(row);
    }
    el->addWidget(recall_parts::caption(QStringLiteral("After 3 wrong streaks Vozaza auto-generates a memorable mnemonic."), explainer, true));
    col->addWidget(explainer);
}

void VozazaStatsScreen::keyPressEvent(QKeyEvent* event) {
    // Escape ends here and isn't passed to the base class, so a parent widget doesn't act on the
    // same press.
    if (event->key() == Qt::Key_Escape) {
        kit_host::maybePop(this);
        return;
    }
    // Matches the platform's own refresh shortcut. While a load is running, reload() ignores it.
    if (event->matches(QKeySequence::Refresh)) return reload();
    QWidget::keyPressEvent(event);
}

void VozazaStatsScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The colour is asked for on each paint, so a repaint after a theme change picks up the new
    // background.
    p.fillRect(rect(), AppTokens::scaffold(this));
}
