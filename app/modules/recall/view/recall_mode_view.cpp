/*
 * Holds what the card modes have in common and builds the right one for an item. A mode receives
 * the rating callback at construction, the first show event stamps the clock, and report() hands
 * the rating on together with the time since that stamp. The service is held through a guarded
 * pointer, which turns null if the service is destroyed before the view.
 */
#include "app/modules/recall/view/recall_mode_view.h"

#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/recall/store/vozaza_service.h"
#include "app/modules/recall/view/chain_mode.h"
#include "app/modules/recall/view/comparison_mode.h"
#include "app/modules/recall/view/concept_map_mode.h"
#include "app/modules/recall/view/fill_blank_mode.h"
#include "app/modules/recall/view/flashcard_mode.h"
#include "app/modules/recall/view/hide_reveal_mode.h"
#include "app/modules/recall/view/image_recall_mode.h"
#include "app/modules/recall/view/rapid_fire_mode.h"
#include "app/modules/recall/view/teach_mode.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/keyboard_focus.h"

RecallModeView::RecallModeView(VozazaItem item, RecallRate rate, VozazaService* service, QWidget* parent)
    : QWidget(parent), item_(std::move(item)), service_(service), rate_(std::move(rate)) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(12);
    // The card, its hint and its ratings keep to the page's column on a very wide window.
    ColumnSides::keep(this, 0);
}

QWidget* RecallModeView::openingControl() const { return KeyboardFocus::firstStopIn(const_cast<RecallModeView*>(this)); }

// The time on the card counts from when the student first saw it: a mode made ahead of its
// showing (behind a dialog, or before the session's page is on screen) must not charge that wait
// to the answer.
void RecallModeView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Stamped once: a card hidden and shown again keeps its first time, so the hidden spell counts
    // too.
    if (shownAt_ < 0) shownAt_ = Clock::nowMs();
}

// A card first shown at 1000 ms and rated at 4500 ms reports 3500; one rated before any showing
// reports 0.
qint64 RecallModeView::elapsedMs() const { return shownAt_ < 0 ? 0 : Clock::nowMs() - shownAt_; }

void RecallModeView::report(VozazaRating rating, bool correct) {
    // Calling an empty std::function would throw, so a view built without a callback drops its
    // ratings here.
    if (!rate_) return;
    startTask(QStringLiteral("recall rating"), rate_(item_, rating, elapsedMs(), correct));
}

// The service goes to the flashcard and teach modes and the seconds to rapid fire; the other cases
// pass neither. The object name joins the mode's prefix to the item's id, so a rapid-fire item
// with id 7 becomes "rf-7".
RecallModeView* makeRecallMode(const VozazaItem& item, RecallRate rate, VozazaService* service, int rapidFireSeconds, QWidget* parent) {
    RecallModeView* view = nullptr;
    QString prefix;
    switch (item.mode) {
    case VozazaMode::flashcard: view = new FlashcardMode(item, rate, service, parent), prefix = QStringLiteral("fc-"); break;
    case VozazaMode::rapidFire: view = new RapidFireMode(item, rate, rapidFireSeconds, parent), prefix = QStringLiteral("rf-"); break;
    case VozazaMode::hideReveal: view = new HideRevealMode(item, rate, parent), prefix = QStringLiteral("hr-"); break;
    case VozazaMode::fillBlank: view = new FillBlankMode(item, rate, parent), prefix = QStringLiteral("fb-"); break;
    case VozazaMode::comparison: view = new ComparisonMode(item, rate, parent), prefix = QStringLiteral("cmp-"); break;
    case VozazaMode::imageLabel: view = new ImageRecallMode(item, rate, parent), prefix = QStringLiteral("img-"); break;
    case VozazaMode::teachPrompt: view = new TeachMode(item, rate, service, parent), prefix = QStringLiteral("teach-"); break;
    case VozazaMode::chain: view = new ChainMode(item, rate, parent), prefix = QStringLiteral("ch-"); break;
    case VozazaMode::conceptMap: view = new ConceptMapMode(item, rate, parent), prefix = QStringLiteral("cm-"); break;
    }
    view->setObjectName(prefix + item.id);
    return view;
}
