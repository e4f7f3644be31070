/*
 * Draws the collapsible card that edits the question pool's filters and the run settings,
 * rebuilding it from the store on each refresh(). A header tap flips open_, sets toggled_ and
 * calls refresh(), which replaces the header and, while open, fills a fresh body through
 * addFilters(). The controls write to the store, and the card shows the change when refresh() next
 * runs. What has to outlast a rebuild sits in members: the open state, the chevron's angle and the
 * value each picker last showed.
 */
#include "app/modules/custom_module_home/view/builder_tune_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <cmath>
#include <utility>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/custom_module_home/store/custom_module_builder_store.h"
#include "app/modules/custom_module_home/view/builder_form_parts.h"
#include "app/modules/custom_module_home/view/builder_subject_card.h"
#include "app/modules/custom_module_home/view/module_view_parts.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

// The card is empty until the first refresh(). The store is kept as a bare pointer, read on
// redraws and used by the controls' handlers, so it must outlive the card.
BuilderTuneCard::BuilderTuneCard(CustomModuleBuilderStore* store, QWidget* parent)
    : RoundedBox(&AppTokens::surface, &AppTokens::border, 16, parent), store_(store) {
    setObjectName(QStringLiteral("tuneCard"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    column_->setSpacing(Space::s8);
}

void BuilderTuneCard::refresh() {
    // The flag is read and cleared in one step, so only the refresh that follows a header tap
    // animates. A refresh after a store change finds false and draws the body at once.
    const bool toggled = std::exchange(toggled_, false);
    // A closing body is kept (out of the layout that is cleared) to shrink away.
    QPointer<QWidget> closing;
    // Taken out of the layout, the old body still has the card as its parent, so it stays alive
    // and visible while the rest is rebuilt.
    if (toggled && !open_ && body_) {
        column_->removeWidget(body_);
        closing = body_;
    }
    clearLayout(column_);
    const module_view_parts::FocusKeeper keep(this);
    column_->addWidget(buildHeader());
    if (toggled) turnChevron();
    if (!open_) {
        // body() reports nothing from here on, though the old body may still be shrinking under
        // the new header.
        body_ = nullptr;
        if (closing) {
            column_->addWidget(closing);
            resizeBody(closing, qMin(closing->height(), closing->sizeHint().height()), 0);
        }
        return;
    }
    auto* bodyPage = new QWidget(this);
    bodyPage->setObjectName(QStringLiteral("tuneBody"));
    auto* bodyCol = new QVBoxLayout(bodyPage);
    bodyCol->setContentsMargins(0, 0, 0, 0);
    bodyCol->setSpacing(column_->spacing());
    column_->addWidget(bodyPage);
    body_ = bodyPage;
    addFilters(bodyCol);
    if (toggled) resizeBody(bodyPage, 0, bodyPage->sizeHint().height());
}

// "Tune your pool" over the summary line, the count of active filters and the chevron.
QWidget* BuilderTuneCard::buildHeader() {
    const BuilderFilters& f = store_->filters();
    const BuilderRunSettings& r = store_->settings();
    auto* head = new ModuleTapCard(QStringLiteral("Tune your pool"), [this] {
        // Both fields are set before refresh(), which reads them to choose what to build and
        // whether to animate.
        open_ = !open_;
        toggled_ = true;
        refresh();
    }, this);
    head->setObjectName(QStringLiteral("tuneHeader"));
    auto* hr = new QHBoxLayout(head);
    hr->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
    hr->addWidget(new sheet_parts::IconBadge(QStringLiteral("tune"), &AppTokens::accent, &AppTokens::accentSoft, 32, 18, 8, head));
    auto* names = new QVBoxLayout;
    names->addWidget(styledText(QStringLiteral("Tune your pool"), &AppTokens::body, head, 800));
    auto* summary = mutedCaption(tune_summary::summaryLine(f, r), head);
    summary->setSingleLine();
    summary->setProperty("textMayBeCut", true);
    summary->setObjectName(QStringLiteral("tuneSummary"));
    names->addWidget(summary);
    hr->addLayout(names, 1);
    if (tune_summary::badgeShown(f, r)) {
        auto* badge = module_view_parts::pill(QString::number(tune_summary::activeFilterCount(f, r)), [](const QObject*) { return QColor(Qt::white); }, &AppTokens::accent, head);
        badge->setObjectName(QStringLiteral("tuneBadge"));
        hr->addWidget(badge);
    }
    chevron_ = new TurningChevron(head);
    // Each redraw makes a new chevron, so it takes over the present angle; left at 0 it would jump
    // whenever the open card is redrawn.
    chevron_->setAngle(angle_);
    hr->addWidget(chevron_);
    return head;
}

void BuilderTuneCard::addFilters(QVBoxLayout* bodyCol) {
    using namespace builder_form_parts;
    const BuilderFilters& f = store_->filters();
    const BuilderRunSettings& r = store_->settings();
    QWidget* host = this;
    const auto group = [&](const QString& label) { bodyCol->addWidget(module_view_parts::overline(label, host)); };
    const auto pick = [this](const char* name, const builder_options::Options& options, const QString& value, std::function<void(QString)> onPick,
                             QWidget* parent) {
        const QString key = QString::fromLatin1(name);
        // A picker shown for the first time has no previous value. Later it gets the key recorded
        // at the last redraw: when the timer changes to per_question, the new picker receives the
        // old mode as previous and per_question as value.
        const std::optional<QString> previous = pickersShown_.contains(key) ? std::optional<QString>(pickersShown_.value(key)) : std::nullopt;
        pickersShown_.insert(key, value);
        return picker(options, value, std::move(onPick), parent, previous);
    };
    CustomModuleBuilderStore* store = store_;
    // Changes one run setting: it copies the store's settings, lets the caller alter the copy and
    // hands the whole set back, so the other fields keep their current values. The handlers
    // capture it by value because they run after this method has returned.
    const auto run = [store](auto change) {
        BuilderRunSettings next = store->settings();
        change(next);
        store->setRunSettings(next);
    };
    group(QStringLiteral("History & source pool"));
    bodyCol->addWidget(pick("history", builder_options::history(), tune_summary::resolvedHistoryKey(f, r), [store](QString k) { store->selectHistory(k); }, host));
    group(QStringLiteral("Content type"));
    bodyCol->addWidget(switchRow(QStringLiteral("Has image"), {}, f.hasImage, [store](bool v) { store->setHasImage(v); }, host));
    bodyCol->addWidget(switchRow(QStringLiteral("Has table"), {}, f.hasTable, [store](bool v) { store->setHasTable(v); }, host));
    group(QStringLiteral("Difficulty of questions"));
    bodyCol->addWidget(multi(builder_options::difficulty(), f.difficulty, [store](QString k) { store->toggleDifficulty(k); }, host));
    group(QStringLiteral("Source book"));
    bodyCol->addWidget(multi(builder_options::sourceBooks(), f.sourceBook, [store](QString k) { store->toggleSourceBook(k); }, host));
    group(QStringLiteral("Question type"));
    bodyCol->addWidget(multi(builder_options::questionTypes(), f.questionType, [store](QString k) { store->toggleQuestionType(k); }, host));
    group(QStringLiteral("Question order"));
    bodyCol->addWidget(pick("questionOrder", builder_options::questionOrders(), r.questionOrder, [run](QString k) { run([&](BuilderRunSettings& s) { s.questionOrder = k; }); }, host));
    group(QStringLiteral("Difficulty progression"));
    bodyCol->addWidget(pick("difficultyMode", builder_options::difficultyModes(), r.difficultyMode, [run](QString k) { run([&](BuilderRunSettings& s) { s.difficultyMode = k; }); }, host));
    group(QStringLiteral("Timer"));
    bodyCol->addWidget(pick("timerMode", builder_options::timerModes(), r.timerMode, [run](QString k) { run([&](BuilderRunSettings& s) { s.timerMode = k; }); }, host));
    // The seconds slider exists only in per-question mode. Its position is clamped to 30 to 180,
    // the slider's range.
    if (r.timerMode == QLatin1String("per_question")) {
        auto* row = slider(QStringLiteral("Seconds per question"), std::clamp(r.perQuestionSeconds, 30, 180), 30, 180,
                           QStringLiteral("%1 s").arg(r.perQuestionSeconds), [run](double v) {
                               // Rounds to the nearest ten: 47 gives 4.7, then 5, then 50, while
                               // 44 gives 40.
                               const int stepped = int(std::lround(v / 10.0) * 10);
                               run([&](BuilderRunSettings& s) { s.perQuestionSeconds = stepped; });
                           }, host, 10);
        bodyCol->addWidget(row);
    }
    group(QStringLiteral("Negative marking"));
    bodyCol->addWidget(pick("marking", builder_options::markingPresets(), r.negativeMarkingPreset, [run](QString k) { run([&](BuilderRunSettings& s) { s.negativeMarkingPreset = k; }); }, host));
    group(QStringLiteral("Show explanation"));
    bodyCol->addWidget(pick("explanation", builder_options::explanationModes(), r.explanationMode, [run](QString k) { run([&](BuilderRunSettings& s) { s.explanationMode = k; }); }, host));
    bodyCol->addWidget(switchRow(QStringLiteral("Challenge mode"), QStringLiteral("Per-Q timer + streak counter"), r.challengeMode,
                                 [run](bool v) { run([&](BuilderRunSettings& s) { s.challengeMode = v; }); }, host));
    if (tune_summary::activeFilterCount(f, r) > 0)
        bodyCol->addWidget(new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("Clear filters"), QStringLiteral("clear"), [store] { store->clearFilters(); }, 32, host),
                           0, Qt::AlignRight);
}

// The chevron turns to the card's state over 180 ms.
void BuilderTuneCard::turnChevron() {
    if (!turn_) {
        turn_ = new QVariantAnimation(this);
        turn_->setDuration(kTurnMs);
        turn_->setEasingCurve(QEasingCurve::InOutCubic);
        // The animation belongs to the card and writes angle_ on every tick, so it carries on when
        // a refresh replaces the chevron. The chevron is looked up at each tick for the same
        // reason.
        connect(turn_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            angle_ = v.toDouble();
            if (chevron_) chevron_->setAngle(angle_);
        });
    }
    turn_->stop();
    // Starting from the angle reached so far lets a second tap in mid-turn reverse without a jump:
    // stopped at 120, it goes from 120 back to 0.
    turn_->setStartValue(angle_);
    turn_->setEndValue(open_ ? 180.0 : 0.0);
    turn_->start();
}

// The body's height from `from` to `to` over 220 ms (ease-out cubic); a shrunk body goes.
void BuilderTuneCard::resizeBody(QWidget* body, int from, int to) {
    auto* grow = new QVariantAnimation(body);
    grow->setDuration(kBodyMs);
    grow->setEasingCurve(QEasingCurve::OutCubic);
    grow->setStartValue(from);
    grow->setEndValue(to);
    // The cap is set before the start, so a new body isn't laid out at full height first.
    body->setMaximumHeight(from);
    QPointer<QWidget> target(body);
    connect(grow, &QVariantAnimation::valueChanged, body, [target](const QVariant& v) {
        if (target) target->setMaximumHeight(v.toInt());
    });
    connect(grow, &QVariantAnimation::finished, body, [target, to] {
        if (!target) return;
        // Growth ends by lifting the cap, so the body can become taller later, for example when
        // its rows wrap in a narrower card. Left at the end value, the cap would cut them off.
        if (to > 0) target->setMaximumHeight(QWIDGETSIZE_MAX);
        else target->deleteLater();
    });
    grow->start(QAbstractAnimation::DeleteWhenStopped);
}
