/*
 * Draws two cards that each fetch their data once, when made: the written account of an attempt,
 * and what has changed since it. Both follow one path: the constructor starts load(), which awaits
 * the service, stores the result, clears loading_ and calls rebuild(). They differ while waiting,
 * as the first shows a spinner and the second stays hidden. With nothing to show, either card
 * hides itself, so the page's layout closes the gap.
 */
#include "app/modules/mock_report/view/attempt_insight_cards.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/helpers/wording.h"
#include "app/modules/mock_report/store/attempt_insight_content.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/collapsible_insight_card.h"
#include "app/widgets/report_cards/tint_box.h"
#include "app/widgets/smart_content/smart_content.h"

using namespace attempt_insight_content;

namespace {
namespace attempt_insight_cards_view {

// Read afresh for each request; a missing token becomes an empty string, which is passed on to the
// service as it is.
QString storedToken() { return Preferences::instance().getString(QStringLiteral("token")).value_or(QString()); }

// Returns the colour function and not a colour, so the widgets can look it up for themselves when
// they paint.
KitIconView::ColorFor toneRole(Tone tone) {
    switch (tone) {
    case Tone::success: return &AppTokens::success;
    case Tone::warning: return &AppTokens::warning;
    case Tone::danger: return &AppTokens::danger;
    // Leaves the switch for the shared return below, which also serves a value outside the enum.
    // With no default case, a compiler can still warn when a new tone is not handled.
    case Tone::accent: break;
    }
    return &AppTokens::accent;
}

// [icon] headline
//        detail          — on the tone's tint.
QWidget* statLine(const StatLine& line, QWidget* parent) {
    // One tone colours the box at 6 %, the icon's tile at 12 % and the icon itself.
    const KitIconView::ColorFor tone = toneRole(line.tone);
    auto* box = new TintBox(tone, 0.06, 0.0, 12, parent);
    box->setObjectName(QStringLiteral("statLine"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s12);
    auto* tile = new TintBox(tone, 0.12, 0.0, 8, box);
    tile->setFixedSize(32, 32);
    auto* tileLine = new QHBoxLayout(tile);
    tileLine->setContentsMargins(0, 0, 0, 0);
    auto* icon = new KitIconView(line.icon, 18, tone, tile);
    tileLine->addWidget(icon, 0, Qt::AlignCenter);
    row->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    auto* headline = new KitText(line.headline, [](const QObject* o) { return AppTokens::base(o, 800, 13); }, box);
    headline->setObjectName(QStringLiteral("statHeadline"));
    texts->addWidget(headline);
    auto* detail = new KitText(line.detail, [](const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::muted(o)); }, box);
    detail->setObjectName(QStringLiteral("statDetail"));
    texts->addWidget(detail);
    // The texts take the stretch, so they fill the row beside the fixed 32-pixel tile.
    row->addLayout(texts, 1);
    // Read out as two sentences; a headline that ends with its own mark gets no second stop.
    box->setAccessibleName(Wording::sentences({line.headline, line.detail}));
    return box;
}

}  // namespace attempt_insight_cards_view
}  // namespace

using namespace attempt_insight_cards_view;

// ---- AttemptNarrativeCard ---------------------------------------------------------------------

AttemptNarrativeCard::AttemptNarrativeCard(QString userExamId, ExamInsightsService service, QWidget* parent)
    : QWidget(parent), userExamId_(std::move(userExamId)), service_(std::move(service)) {
    setObjectName(QStringLiteral("attemptNarrativeCard"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    // Draws the waiting state first; load() redraws once the result is in.
    rebuild();
    startTask(QStringLiteral("attempt narrative"), load());
}

QCoro::Task<void> AttemptNarrativeCard::load() {
    // The card may be destroyed during the wait. The pointer is then null, and the coroutine ends
    // without touching a member.
    QPointer<AttemptNarrativeCard> self(this);
    auto fetch = service_.fetchAttemptNarrative(storedToken(), userExamId_);
    auto result = co_await std::move(fetch);
    if (!self) co_return;
    narrative_ = std::move(result);
    // Must be cleared before rebuild(), which would otherwise draw the spinner again and return.
    loading_ = false;
    rebuild();
}

// Has three outcomes, tested in this order: spinner, hidden, or the card. The early returns keep
// narrative_ from being read before it has arrived.
void AttemptNarrativeCard::rebuild() {
    clearLayout(column_);
    if (loading_) {
        auto* strip = new QWidget(this);
        strip->setFixedHeight(24);
        auto* line = new QHBoxLayout(strip);
        line->setContentsMargins(0, 0, 0, 0);
        auto* spinner = new KitSpinner(18, 2, &AppTokens::accent, strip);
        spinner->setFixedSize(18, 18);
        line->addWidget(spinner, 0, Qt::AlignCenter);
        column_->addWidget(strip);
        return;
    }
    // Guards the code below, which dereferences narrative_ without a check, so narrativeShows must
    // turn down an empty one.
    if (!narrativeShows(narrative_)) {
        setVisible(false);
        return;
    }
    CollapsibleInsightCard::Config config;
    config.icon = QStringLiteral("psychology_alt");
    config.eyebrow = QStringLiteral("AI ANALYSIS");
    config.title = QStringLiteral("How this attempt went");
    config.subtitle = factsLine(narrative_->facts);
    // The key holds no attempt id, so whatever is kept under it is shared by the narrative cards
    // of different attempts.
    config.storageKey = QStringLiteral("insights.narrative");
    config.accentWash = true;
    // Stays null for a narrative that is not marked as cached, and the card is then given no mark.
    QWidget* cached = nullptr;
    if (narrative_->cached) {
        auto* history = new KitIconView(QStringLiteral("history"), 16, &AppTokens::muted);
        history->setObjectName(QStringLiteral("cachedMark"));
        history->setToolTip(QStringLiteral("Cached analysis"));
        // The tooltip reaches only a pointer; the accessible name gives the icon the same meaning
        // for a screen reader.
        history->setAccessibleName(QStringLiteral("Cached analysis"));
        cached = history;
    }
    // Server-written text goes through the content renderer: its sanitising, link schemes and
    // image rules apply.
    SmartContent::Props text;
    text.text = narrative_->narrativeText;
    text.selectable = true;
    auto* body = new SmartContent(text, ContentEnv{ImageLoader::of(this), nullptr});
    body->setObjectName(QStringLiteral("narrativeText"));
    column_->addWidget(new CollapsibleInsightCard(config, body, cached, this));
}

// ---- SinceThisAttemptCard ---------------------------------------------------------------------

SinceThisAttemptCard::SinceThisAttemptCard(QString examId, qint64 attemptNumber, ExamInsightsService service, QWidget* parent)
    : QWidget(parent), examId_(std::move(examId)), attemptNumber_(attemptNumber), service_(std::move(service)) {
    setObjectName(QStringLiteral("sinceThisAttemptCard"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    // Hidden before the load starts, so that a result arriving at once can still show the card;
    // hiding it afterwards would undo that.
    setVisible(false);
    startTask(QStringLiteral("since this attempt"), load());
}

QCoro::Task<void> SinceThisAttemptCard::load() {
    // Serves the same purpose as in the narrative card: no member is used after the wait unless
    // the card still exists.
    QPointer<SinceThisAttemptCard> self(this);
    auto fetch = service_.fetchRetakeRecommendation(storedToken(), examId_);
    auto result = co_await std::move(fetch);
    if (!self) co_return;
    recommendation_ = std::move(result);
    loading_ = false;
    rebuild();
}

// Is not called by the constructor, so it first runs with a result, and the card appears only when
// there are rows.
void SinceThisAttemptCard::rebuild() {
    clearLayout(column_);
    const QList<StatLine> rows = sinceRows(recommendation_);
    // An empty list ends the method here. The dereference of recommendation_ below relies on
    // sinceRows giving no rows when there is no recommendation.
    if (rows.isEmpty()) {
        setVisible(false);
        return;
    }
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setSpacing(Space::s8);
    for (const StatLine& row : rows) column->addWidget(statLine(row, body));
    CollapsibleInsightCard::Config config;
    config.icon = QStringLiteral("timeline");
    config.eyebrow = QStringLiteral("SINCE THIS ATTEMPT");
    config.title = sinceTitle(attemptNumber_);
    config.subtitle = sinceSubtitle(*recommendation_);
    // A fixed key again, separate from the narrative's, so the two cards do not share what is
    // stored.
    config.storageKey = QStringLiteral("insights.since_this_attempt");
    column_->addWidget(new CollapsibleInsightCard(config, body, nullptr, this));
    // Comes last, when the content is in place, so the card does not show up empty first.
    setVisible(true);
}
