/*
 * Loads the recurring-error patterns from the service, lays them out as a strip of cards that
 * scrolls sideways, and turns a tap on a card into a set of entries for the caller. What is on
 * screen is rebuilt by render() from payload_, loading_, refreshing_ and building_, so code that
 * changes one of these calls render() afterwards. The first show and the refresh button run
 * load(); a tap runs drillPattern() and then runDrill(). Both load() and runDrill() are coroutines
 * that can outlive the section, so they test a QPointer after a wait before they touch its
 * members.
 */
#include "app/modules/error_book/view/error_patterns_section.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/error_book/store/error_book_service.h"
#include "app/modules/error_book/store/error_drill_rules.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/tappable.h"

namespace {

// One pattern: a rounded card bordered in its severity colour. A card with topics to drill is
// one button (click, Enter or Space starts the drill) unless its drill is being built.
class PatternCardButton : public Tappable {
public:
    PatternCardButton(error_drill_rules::Tone tone, bool drillable, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), tone_(tone), drillable_(drillable), onTap_(std::move(onTap)) {
        // A card that cannot be tapped is left out of the Tab order too, so keyboard focus stops
        // only where Enter or Space has something to start.
        setFocusPolicy(drillable ? Qt::StrongFocus : Qt::NoFocus);
        if (drillable) setCursor(Qt::PointingHandCursor);
    }
    bool tappable() const override { return drillable_; }
    // The card takes its size from the layout of its contents, which patternCard() installs after
    // construction; until then the base class answers.
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : Tappable::sizeHint(); }
    QSize minimumSizeHint() const override { return layout() ? layout()->minimumSize() : Tappable::minimumSizeHint(); }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    // ┌───────────────┐ surface fill, 1.5-unit border in the severity colour, radius 12
    // │ HIGH          │
    // │ headline …    │
    // └───────────────┘
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The pen is centred on the outline, so half of its 1.5 width (0.75) falls outside the
        // box. The inset of 1 keeps that half within the widget, where it would otherwise be
        // clipped.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(error_book_parts::toneColor(tone_, this), 1.5));
        p.setBrush(hovered() && drillable_ ? AppTokens::surface2(this) : AppTokens::surface(this));
        p.drawRoundedRect(box, 12, 12);
        paintFocusRing(p, box, 12);
    }

private:
    error_drill_rules::Tone tone_;
    bool drillable_;
    std::function<void()> onTap_;
};

// The small pill in a drillable card: a play icon and "Drill this pattern", or a spinner and
// "Building…" while the set is made.
QWidget* drillPill(bool building, error_drill_rules::Tone tone, QWidget* parent) {
    // The pill has no handler of its own: the drill is started by the card around it. Its wash is
    // the severity colour at 12 %, looked up through the object passed in.
    auto* pill = new RoundedBox([tone](const QObject* o) { return kit_color::at(error_book_parts::toneColor(tone, o), 0.12); }, {}, 10, parent);
    pill->setObjectName(QStringLiteral("patternDrillPill"));
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(Space::s8, Space::s4, Space::s8, Space::s4);
    row->setSpacing(Space::s4);
    if (building) row->addWidget(new KitSpinner(12, 2, &AppTokens::accent, pill));
    else row->addWidget(new KitIconView(QStringLiteral("play_arrow"), 14, &AppTokens::accent, pill));
    row->addWidget(namedText(building ? QStringLiteral("Building…") : QStringLiteral("Drill this pattern"),
                             error_book_parts::bold(&AppTokens::caption), pill, QStringLiteral("patternDrillLabel")));
    row->addStretch(1);
    return pill;
}

}  // namespace

ErrorPatternsSection::ErrorPatternsSection(ErrorBookService* service, DrillCallback onDrill, QWidget* parent)
    : QWidget(parent), service_(service), onDrill_(std::move(onDrill)), column_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("errorPatternsSection"));
    column_->setContentsMargins(0, 0, 0, 0);
    // loading_ starts out true, so this first render puts up the spinner before any request has
    // been made.
    render();
}

void ErrorPatternsSection::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the widget reappears, for instance after a tab switch;
    // started_ lets only the first one load.
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("error patterns load"), load(false));
}

void ErrorPatternsSection::refresh() {
    // load(true) sets refreshing_ before it first suspends, so a second click during a refresh
    // ends here and sends no second request.
    if (refreshing_) return;
    startTask(QStringLiteral("error patterns refresh"), load(true));
}

QCoro::Task<void> ErrorPatternsSection::load(bool force) {
    QPointer<ErrorPatternsSection> self(this);
    if (force) {
        refreshing_ = true;
        render();
    }
    // The newest load wins: a first load still on its way must not overwrite a refresh.
    const int generation = ++generation_;
    // With no service, or one already destroyed (the QPointer is then null), the load ends at once
    // with an empty payload. The section then draws nothing instead of spinning for good.
    if (!service_) {
        payload_ = PatternsPayload::empty();
        loading_ = refreshing_ = false;
        render();
        co_return;
    }
    auto call = service_->patterns(force);
    PatternsPayload found = co_await std::move(call);
    // If the first load is generation 1 and a refresh made it 2, the late first answer finds 2 in
    // generation_ and is dropped. It leaves the flags alone, because the refresh still running
    // will clear them. self has to be tested first, as generation_ belongs to the section.
    if (!self || generation != self->generation_) co_return;
    payload_ = std::move(found);
    loading_ = refreshing_ = false;
    render();
}

void ErrorPatternsSection::drillPattern(int index) {
    // Nothing can be drilled before a payload has arrived. The building_ test stops a second drill
    // of the same card, while different cards may be built at the same time.
    if (!payload_ || index < 0 || index >= payload_->cards.size() || building_.contains(index)) return;
    const ErrorPatternCard card = payload_->cards.at(index);
    if (card.affectedTopics.isEmpty()) return;
    startTask(QStringLiteral("error pattern drill"), runDrill(index, card));
}

// The card is taken by value so that it lives in the coroutine's frame. A reference into payload_
// would dangle once a refresh replaced the payload during one of the waits.
QCoro::Task<void> ErrorPatternsSection::runDrill(int index, ErrorPatternCard card) {
    QPointer<ErrorPatternsSection> self(this);
    QPointer<ErrorBookService> service = service_;
    // Marked before the first wait, so the card is redrawn with its spinner, and can no longer be
    // tapped, by the time drillPattern() returns.
    building_.insert(index);
    render();
    // Ends the building state and redraws. It goes through the QPointer, not a bare this, since it
    // may run after the section has gone.
    auto finish = [self, index] {
        if (!self) return;
        self->building_.remove(index);
        self->render();
    };
    if (!service) co_return finish();
    auto treeCall = service->scopesTree();
    const ScopesTreeResult tree = co_await std::move(treeCall);
    if (!self || !service) co_return;
    // The pattern gives its topics in its own form, and the set is built from ids, so they are
    // matched against the scopes tree first. When nothing matches, no set is requested and the
    // user is told to browse instead.
    const QStringList ids = error_drill_rules::resolveTopicIds(card.affectedTopics, tree);
    if (ids.isEmpty()) {
        error_book_parts::toast(this, QStringLiteral("Couldn't auto-match the topics — try Browse by topic."), 4000);
        co_return finish();
    }
    auto build = service->buildCustomSet(20, ids);
    const QList<CustomSetEntry> set = co_await std::move(build);
    if (!self) co_return;
    if (set.isEmpty()) error_book_parts::toast(this, QStringLiteral("No active errors in this pattern."), 4000);
    else if (onDrill_) onDrill_(set);
    finish();
}

void ErrorPatternsSection::render() {
    // render() can be running inside the tap or click of a widget it is about to drop: tap,
    // drillPattern(), runDrill(), render(). Deleting that widget on the spot would pull it from
    // under its own handler, so deletion is deferred and the widget is hidden meanwhile.
    clearLayout(column_, DroppedWidgets::hideThenDeleteLater);
    if (loading_) {
        auto* spinner = new KitSpinner(20, 2.5, &AppTokens::accent, this);
        spinner->setObjectName(QStringLiteral("patternsSpinner"));
        auto* holder = new QWidget(this);
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, Space::s8, 0, Space::s8);
        row->addWidget(spinner, 0, Qt::AlignCenter);
        column_->addWidget(error_book_parts::sectionFrame(QStringLiteral("Vidir insights"), {}, nullptr, holder, this));
        return;
    }
    // With no patterns the layout stays empty, so the title and the refresh button are absent as
    // well. During a refresh the old payload is still held, so its cards stay up.
    if (!payload_ || payload_->cards.isEmpty()) return;
    // The refresh control: an icon button, a spinner in its place while a refresh runs.
    QWidget* action = nullptr;
    if (refreshing_) {
        auto* spinner = new KitSpinner(16, 2, &AppTokens::accent, this);
        spinner->setObjectName(QStringLiteral("patternsRefreshing"));
        action = spinner;
    } else {
        auto* button = new IconButton(QStringLiteral("refresh"), &AppTokens::ink2, QStringLiteral("Refresh"), this);
        button->setObjectName(QStringLiteral("refreshPatterns"));
        button->setAccessibleName(QStringLiteral("Refresh"));
        connect(button, &IconButton::clicked, this, [this] { refresh(); });
        action = button;
    }
    auto* strip = new QWidget(this);
    auto* cards = new QHBoxLayout(strip);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(Space::s8);
    // The position i becomes the card's identity: its tap passes it to drillPattern(), and
    // building_ is keyed by it.
    for (int i = 0; i < payload_->cards.size(); ++i) cards->addWidget(patternCard(payload_->cards.at(i), i, strip));
    cards->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("patternCards"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(strip);
    // The vertical scroll bar is switched off, so the area must be at least as tall as the strip
    // or the cards' lower parts would be out of reach. The hint is read after the cards are added,
    // since it depends on them.
    scroll->setMinimumHeight(strip->sizeHint().height() + Space::s8);
    column_->addWidget(error_book_parts::sectionFrame(QStringLiteral("Vidir insights"), error_drill_rules::patternsSubtitle(*payload_), action, scroll, this));
}

QWidget* ErrorPatternsSection::patternCard(const ErrorPatternCard& card, int index, QWidget* parent) {
    const error_drill_rules::Tone tone = error_drill_rules::severityTone(card.severity);
    const bool drillable = !card.affectedTopics.isEmpty();
    const bool building = building_.contains(index);
    // While its drill is being built the card stops being a button, but drillable stays true
    // below, so the pill remains and shows "Building…".
    auto* box = new PatternCardButton(tone, drillable && !building, [this, index] { drillPattern(index); }, parent);
    box->setObjectName(QStringLiteral("patternCard"));
    box->setAccessibleName(drillable ? QStringLiteral("Drill this pattern: ") + card.headline : card.headline);
    box->setFixedWidth(260);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    col->setSpacing(Space::s6);
    auto* badge = namedText(card.severity.toUpper(),
            [tone](const QObject* o) { return sheet_parts::weighted(AppTokens::caption(o), 700).withColor(error_book_parts::toneColor(tone, o)); }, box, QStringLiteral("patternSeverity"));
    col->addWidget(badge);
    auto* headline = namedText(card.headline, error_book_parts::bold(&AppTokens::body), box, QStringLiteral("patternHeadline"));
    headline->setMaxLines(2);
    col->addWidget(headline);
    auto* description = namedText(card.description, error_book_parts::muted(&AppTokens::caption), box,
                                  QStringLiteral("patternDescription"));
    // A card without a pill lets its description run two lines longer.
    description->setMaxLines(drillable ? 6 : 8);
    col->addWidget(description);
    col->addStretch(1);
    if (drillable) {
        col->addWidget(drillPill(building, tone, box));
    } else if (!card.suggestedAction.isEmpty()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(Space::s4);
        row->addWidget(new KitIconView(QStringLiteral("bolt"), 14, &AppTokens::warning, box), 0, Qt::AlignTop);
        auto* action = namedText(card.suggestedAction, &AppTokens::caption, box, QStringLiteral("patternAction"));
        action->setMaxLines(2);
        row->addWidget(action, 1);
        col->addLayout(row);
    }
    return box;
}
