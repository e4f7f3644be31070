/*
 * Draws the home page's entry to the error book and decides whether it appears at all. The outer
 * card starts as an empty column; its first show finds the service and starts one load, which asks
 * for the summary and the active entries together. Once both have answered and at least one error
 * is active, the painted, tappable summary is added to the column. The load runs at most once per
 * card, so later shows keep what the first one produced.
 */
#include "app/modules/error_book/view/error_book_home_summary.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/error_book/error_book.h"
#include "app/modules/error_book/store/error_book_store.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/styled_text.h"

namespace {

// A rounded chip: its text in `tone` on a tint of it, rimmed a little stronger.
QWidget* homeSummaryChip(const QString& text, ColorRole tone, double fill, double rim, double radius, QWidget* parent, const QString& textName) {
    // Fill and rim are handed over as functions of the widget rather than fixed colours, so they
    // can be worked out again when the theme changes.
    auto* chip = new RoundedBox([tone, fill](const QObject* o) { return kit_color::at(tone(o), fill); },
                                [tone, rim](const QObject* o) { return kit_color::at(tone(o), rim); }, radius, parent);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(Space::s8, Space::s2, Space::s8, Space::s2);
    row->addWidget(namedText(text,
            [tone](const QObject* o) { return sheet_parts::weighted(AppTokens::caption(o), 600).withColor(tone(o)); }, chip, textName));
    return chip;
}

}  // namespace

ErrorBookHomeSummary::ErrorBookHomeSummary(int active, int high, int stale, int close, QWidget* parent) : Tappable(parent) {
    setObjectName(QStringLiteral("errorBookHomeSummary"));
    // One name speaks for the whole card: with 12 active it reads "Error Book: 12 active. Clear
    // errors now".
    setAccessibleName(QStringLiteral("Error Book: %1 active. Clear errors now").arg(active));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    col->setSpacing(Space::s8);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s8);
    head->addWidget(homeSummaryChip(QStringLiteral("📕"), &AppTokens::danger, 0.12, 0.0, 6, this, QStringLiteral("homeBookBadge")));
    head->addWidget(new KitText(QStringLiteral("Error Book"), error_book_parts::bold(&AppTokens::titleMd), this));
    head->addStretch(1);
    head->addWidget(homeSummaryChip(QStringLiteral("%1 active").arg(active), &AppTokens::danger, 0.15, 0.0, 999, this, QStringLiteral("homeActiveCount")));
    col->addLayout(head);
    struct Count {
        const char* before;
        const char* after;
        ColorRole tone;
        int count;
    };
    // In display order. A chip's text is before + count + after, so high = 3 gives "🔴 3 high"; a
    // count of 0 gets no chip.
    const Count counts[] = {{"🔴 ", " high", &AppTokens::danger, high}, {"⏰ ", " stale", &AppTokens::warning, stale},
                            {"●●○ ", " close", &AppTokens::success, close}};
    // Without this check an empty strip would still cost the column one more gap.
    if (high > 0 || stale > 0 || close > 0) {
        auto* chips = new QWidget(this);
        chips->setObjectName(QStringLiteral("homeChips"));
        auto* flow = new ChipFlowLayout(chips, Space::s6);
        for (const Count& c : counts)
            if (c.count > 0)
                flow->addWidget(homeSummaryChip(QString::fromUtf8(c.before) + QString::number(c.count) + QString::fromUtf8(c.after), c.tone, 0.10, 0.40, 999,
                                                chips, QStringLiteral("homeChip")));
        col->addWidget(chips);
    }
    col->addWidget(namedText(QStringLiteral("Clear errors now →"),
            [](const QObject* o) { return sheet_parts::weighted(AppTokens::body(o), 600).withColor(AppTokens::accent(o)); }, this, QStringLiteral("homeClearLink")));
    // Must stay after the last child is made: texts and chips have to let the mouse through to the
    // card, or a press on them wouldn't reach tap(). The search is recursive, so the labels inside
    // the chips are covered too.
    for (QWidget* child : findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize ErrorBookHomeSummary::sizeHint() const { return layout() ? layout()->sizeHint() : QSize(320, 96); }

void ErrorBookHomeSummary::tap() { ErrorBookEntryPoints::openAll(this); }

// A rounded card tinted with the danger colour, its rim a little stronger; the focus ring on top.
void ErrorBookHomeSummary::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by 1 on each side, so the 1-wide rim and its smoothed edge aren't clipped by the
    // widget's bounds.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(kit_color::at(AppTokens::danger(this), 0.20), 1));
    p.setBrush(kit_color::at(AppTokens::danger(this), hovered() ? 0.12 : 0.08));
    p.drawRoundedRect(box, 14, 14);
    paintFocusRing(p, box, 14);
}

ErrorBookHomeCard::ErrorBookHomeCard(ErrorBookService* service, QWidget* parent) : QWidget(parent), service_(service) {
    setObjectName(QStringLiteral("errorBookHomeCard"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
}

void ErrorBookHomeCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget can be shown many times. The flag is set before the load starts, so a second show
    // can't add a second summary.
    if (started_) return;
    started_ = true;
    if (!service_) service_ = AppScope::find<ErrorBookService>(this);
    startTask(QStringLiteral("error book home card loads"), load());
}

QCoro::Task<void> ErrorBookHomeCard::load() {
    // The card and the service can both be destroyed during the waits below, hence the guarded
    // pointers.
    QPointer<ErrorBookHomeCard> self(this);
    QPointer<ErrorBookService> service = service_;
    if (!service || service->token().isEmpty()) co_return;
    // Both calls are made before the first co_await. A QCoro task starts running when it is
    // called, so the two requests overlap instead of following one another.
    auto summaryCall = service->summary(ScopeKind::all, {});
    auto listCall = service->list(200, ScopeKind::all, {}, SortKind::priority, QStringLiteral("active"));
    const std::optional<ErrorBookSummary> summary = co_await std::move(summaryCall);
    const ErrorBookListResult list = co_await std::move(listCall);
    // A card that is gone, a summary that failed and an active count of 0 all end here with
    // nothing added.
    if (!self || !summary || summary->active < 1) co_return;
    // The chips count only what the list call returned, at most 200 entries, while the headline
    // number comes from the summary: with 350 active the card says 350, but high, stale and close
    // are counted over 200.
    const ErrorBookAggregates a = ErrorBookStore::aggregatesOf(list.entries, Clock::now());
    self->column_->addWidget(new ErrorBookHomeSummary(int(summary->active), a.highPriority, a.stale, a.almostGraduated, self));
}
