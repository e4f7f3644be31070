/*
 * Builds and paints a clickable card whose contents come from two pieces of state: the last
 * statistics received and a flag saying that the latest read failed. The first show subscribes to
 * recorded activity and asks the service for statistics; an answer or a failure updates that state
 * and calls redraw(), which empties the column and builds it anew. Activity recorded while the
 * card is hidden sets another flag, which the next show turns into a new ask. A click on the card
 * or on its primary button goes through start().
 */
#include "app/modules/recall/view/vozaza_home_card.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/recall/store/vozaza_figures.h"
#include "app/modules/recall/store/vozaza_service.h"
#include "app/modules/recall/view/recall_bar.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/services/adaptive/adaptive_vozaza.h"
#include "app/services/progress/student_activity.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

namespace {
// The due chips' own greys: a dark slate pill with a pale label on the dark theme, a near-white
// pill with a slate label on the light one.
QColor dueChipFill(const QObject* c) { return AppTokens::isDark(c) ? QColor(0x1A, 0x1D, 0x25) : QColor(0xF6, 0xF7, 0xFA); }
QColor dueChipInk(const QObject* c) { return AppTokens::isDark(c) ? QColor(0xB9, 0xBD, 0xCC) : QColor(0x3C, 0x42, 0x57); }
}  // namespace

VozazaHomeCard::VozazaHomeCard(VozazaService* service, QWidget* parent) : QWidget(parent), service_(service) {
    setObjectName(QStringLiteral("VozazaHomeCard"));
    setCursor(Qt::PointingHandCursor);
    // Maximum lets the layout shrink the card but never stretch it taller than its size hint, so
    // spare height goes elsewhere.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(16, 14, 16, 14);
    column_->setSpacing(10);
    // Draws the card before any statistics exist: due and streak count as 0, the due line is
    // there, and the mastery bar and chips are left out.
    redraw();
}

void VozazaHomeCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the card reappears; after the first one, only activity
    // recorded in the meantime justifies another ask.
    if (started_ && !stale_) return;
    // Subscribed once, on the first show: a second subscription would run the handler twice for
    // one recorded activity.
    if (!started_)
        StudentActivity::follow(this, StudentActivity::Kind::activityRecorded, [this] {
            stale_ = true;
            // When hidden, stale_ stays set and showEvent does the asking; when visible, watch()
            // clears it straight away.
            if (isVisible()) watch();
        });
    started_ = true;
    watch();
}

void VozazaHomeCard::watch() {
    stale_ = false;
    // A service given to the constructor wins. The lookup runs when there was none, or when that
    // service has since been destroyed and the QPointer has become null.
    if (!service_) service_ = AppScope::find<VozazaService>(this);
    if (!service_) return;
    // Both callbacks test this pointer first, so an answer that arrives after the card is
    // destroyed touches nothing.
    QPointer<VozazaHomeCard> self(this);
    service_->watchStats(
        this,
        [self](const VozazaStats& stats) {
            if (!self) return;
            self->stats_ = stats;
            // A good answer also withdraws the failure note left by an earlier ask.
            self->unread_ = false;
            self->redraw();
        },
        [self] {
            if (!self) return;
            // stats_ is left as it was, so redraw() can keep showing earlier figures under the
            // note, or the note alone if there never were any.
            self->unread_ = true;
            self->redraw();
        });
}

void VozazaHomeCard::start() {
    // The task holds the service through a copied QPointer and nothing of the card, so the fetch
    // can go on after the card is gone.
    if (service_)
        startTask(QStringLiteral("vozaza daily prefetch"), [service = service_]() -> QCoro::Task<void> {
            if (!service) co_return;
            try {
                auto fetch = service->fetchDaily(AdaptiveVozaza::sessionSize());
                co_await std::move(fetch);
            } catch (...) {
                // the session asks again and shows its own state
            }
        });
    // Opened without waiting for the fetch, and also when there is no service.
    kit_host::openRoute(this, QStringLiteral("vozazasession"));
}

void VozazaHomeCard::redraw() {
    clearLayout(column_);
    // Missing statistics read as 0 here, so code below that must tell "unknown" from "nothing due"
    // tests stats_ itself.
    const int due = stats_ ? stats_->dueTotal : 0;
    const int streak = stats_ ? stats_->streak : 0;
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(new KitIconView(QStringLiteral("psychology"), 20, &AppTokens::accent, this));
    head->addWidget(styledText(QStringLiteral("Daily Vozaza"), &AppTokens::titleSm, this, 800), 1);
    if (streak > 0) {
        auto* chip = new RoundedBox([](const QObject* c) { return kit_color::at(AppTokens::warning(c), 0.12); }, {}, 10, this);
        chip->setObjectName(QStringLiteral("vozazaStreak"));
        // Not the home's study streak: the days in a row with a Vozaza card reviewed.
        chip->setToolTip(QStringLiteral("Vozaza streak: days in a row with a card reviewed"));
        // The chip's text is as short as "5d" for a streak of 5; assistive tools get "5-day Vozaza
        // streak" instead.
        chip->setAccessibleName(QString::number(streak) + QStringLiteral("-day Vozaza streak"));
        auto* cl = new QHBoxLayout(chip);
        cl->setContentsMargins(8, 3, 8, 3);
        cl->setSpacing(4);
        cl->addWidget(new KitIconView(QStringLiteral("local_fire_department"), 14, &AppTokens::warning, chip));
        cl->addWidget(namedText(QString::number(streak) + QStringLiteral("d"), resized(&AppTokens::caption, 11, 700, &AppTokens::warning), chip,
                                QStringLiteral("vozazaStreakText")));
        head->addWidget(chip);
    }
    column_->addLayout(head);
    if (unread_) {
        // As the progress page marks a card it could not refresh: figures kept from before are
        // not passed off as today's, and none at all are not passed off as nothing due.
        column_->addWidget(namedText(stats_ ? QStringLiteral("Couldn't refresh · showing your last figures")
                                            : QStringLiteral("These figures didn't come through. Press F5 to try again."),
                                     restyled(&AppTokens::caption, 600, &AppTokens::danger), this, QStringLiteral("staleNote")));
    }
    // With no figures at all after a failed read, "caught up" would be a guess: the failure
    // note stands alone in the due line's place.
    if (stats_ || !unread_) column_->addWidget(namedText(vozaza_figures::dueLine(due), &AppTokens::body, this, QStringLiteral("vozazaDueLine")));
    if (stats_) {
        auto* bar = new RecallBar(5, &AppTokens::surface2, this);
        bar->setObjectName(QStringLiteral("vozazaMasteryBar"));
        // The percentage is scaled to the 0 to 1 range the bar takes: 40 percent mastered gives
        // 0.4.
        bar->setFraction(vozaza_figures::masteredPct(*stats_) / 100.0, &AppTokens::success);
        column_->addWidget(bar);
        column_->addWidget(namedText(vozaza_figures::masteryLine(*stats_), resized(&AppTokens::caption, 10.5), this, QStringLiteral("vozazaMasteryLine")));
        // With nothing due the list is empty and no holder is added, which avoids an empty row
        // with its spacing.
        const QStringList chips = due > 0 ? vozaza_figures::dueChips(stats_->dueBySource) : QStringList();
        if (!chips.isEmpty()) {
            auto* holder = new QWidget(this);
            auto* flow = new ChipFlowLayout(holder, 6);
            flow->setLineGap(4);  // chips 6 apart, their rows 4 apart
            for (const QString& chip : chips) {
                auto* pill = new RoundedBox(&dueChipFill, {}, 10, holder);
                pill->setObjectName(QStringLiteral("vozazaDueChipPill"));
                auto* pl = new QHBoxLayout(pill);
                pl->setContentsMargins(8, 3, 8, 3);
                pl->addWidget(namedText(chip, resized(&AppTokens::caption, 10.5, 700, &dueChipInk), pill, QStringLiteral("vozazaDueChip")));
                flow->addWidget(pill);
            }
            column_->addWidget(holder);
        }
    }
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    // Only the wording depends on the count: 3 due gives "Start Vozaza", 0 or not yet known gives
    // "Open Vozaza", and both call start().
    const QString label = due > 0 ? QStringLiteral("Start Vozaza") : QStringLiteral("Open Vozaza");
    auto* primary = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, label, QStringLiteral("play_arrow"), [this] { start(); }, 42, this);
    primary->setObjectName(QStringLiteral("vozazaStart"));
    primary->setAccessibleName(label);
    actions->addWidget(primary, 1);
    // The route is captured by value because the click comes long after this function has
    // returned.
    const auto square = [this](const QString& icon, const QString& tip, const QString& route, const QString& name) {
        auto* b = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QString(), icon, [this, route] { kit_host::openRoute(this, route); }, 42, this);
        b->setFill(&AppTokens::accentSoft);  // an accent-soft square, its icon in the accent
        b->setFixedWidth(42);  // square: as wide as the row's buttons are high
        b->setToolTip(tip);
        // The button has an icon but no text, so the tip doubles as its accessible name.
        b->setAccessibleName(tip);
        b->setObjectName(name);
        return b;
    };
    actions->addWidget(square(QStringLiteral("menu_book"), QStringLiteral("Summary"), QStringLiteral("vozazasummary"), QStringLiteral("vozazaSummaryButton")));
    actions->addWidget(square(QStringLiteral("bar_chart"), QStringLiteral("Stats"), QStringLiteral("vozazastats"), QStringLiteral("vozazaStatsButton")));
    column_->addLayout(actions);
}

void VozazaHomeCard::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget that was pressed even if the pointer has left it; the
    // rect test lets the student cancel by dragging off the card.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos())) start();
    QWidget::mouseReleaseEvent(event);
}

// A bordered surface card with a light shadow under it.
void VozazaHomeCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The extra pixel at the bottom makes room for the shadow: in a 200-high widget the box ends
    // at 198 and its shadow, 1.5 lower, at 199.5, so it is not clipped.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -2);
    p.setPen(Qt::NoPen);
    p.setBrush(kit_color::at(AppTokens::ink(this), 0.05));
    // Painted before the surface, which then covers the shadow except where it sticks out below.
    p.drawRoundedRect(box.translated(0, 1.5), 16, 16);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface(this));
    p.drawRoundedRect(box, 16, 16);
}
