/*
 * Draws the per-topic mastery card from one summary and one health value. Setting a new summary
 * and tapping the toggle both end in a full rebuild, which empties the column and fills it again
 * from the stored fields, so no widget is ever updated in place. The rebuild picks one of three
 * faces: a notice when the data failed to arrive, a preview when there are no topics, or the real
 * card with count chips, topic rows and an expand button. The free helpers above the class make
 * the small pieces and keep no state.
 */
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/progress/progress.h"
#include "app/modules/progress/view/progress_card_parts.h"
#include "app/modules/progress/view/progress_cards.h"
#include "app/modules/progress/view/progress_content.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"

namespace {
namespace topic_mastery_detail {

// Longest list drawn while collapsed; it also decides whether the toggle button exists at all.
constexpr int kCollapsedRows = 5;

// Maps a status to the one colour that a row's pill and bar share. Mastered and strong give the
// same tone here, so only the pill's label tells them apart in a row. Any status not named falls
// to the muted tone.
QColor rowTone(progress_records::TopicStatus s, const QObject* c) {
    using S = progress_records::TopicStatus;
    switch (s) {
    case S::mastered:
    case S::strong: return AppTokens::success(c);
    case S::practising: return AppTokens::accent(c);
    case S::weak: return AppTokens::danger(c);
    default: return AppTokens::muted(c);
    }
}

// Builds one count chip. The tone arrives as a resolved colour and is captured by value, because
// both callbacks outlive this call.
QWidget* summaryChip(const QString& label, int count, const QColor& tone, QWidget* parent) {
    auto* chip = new RoundedBox([tone](const QObject*) { return progress_parts::alpha(tone, 0.12); }, {}, 12, parent);
    // The count and the label are separate texts inside the chip; this gives assistive tools one
    // phrase, for instance "4 Weak".
    chip->setAccessibleName(QStringLiteral("%1 %2").arg(count).arg(label));
    auto* r = progress_parts::row(chip, Space::s4);
    r->setContentsMargins(Space::s8, Space::s4, Space::s8, Space::s4);
    r->addWidget(new KitText(QString::number(count), [tone](const QObject* c) { return AppTokens::base(c, 800, 12, tone); }, chip));
    r->addWidget(progress_parts::text(label, 500, 12, &AppTokens::ink2, chip));
    return chip;
}

// One line of the empty-state preview: a sample topic name with a dash where a figure would stand.
QWidget* placeholderRow(const QString& label, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* r = progress_parts::row(w, Space::s8);
    r->setContentsMargins(0, 3, 0, 3);
    r->addWidget(progress_parts::text(label, 500, 12, &AppTokens::muted, w), 1);
    r->addWidget(progress_parts::text(QStringLiteral("—"), 500, 12, &AppTokens::muted, w));
    return w;
}

// Builds a two-line row: name, optional peer chip and status pill above; coverage bar and figures
// below. `insights` may be null, and the row then simply has no peer chip.
QWidget* topicRow(const progress_records::TopicMasteryRow& t, progress::InsightViews* insights, QWidget* parent) {
    const QColor tone = rowTone(t.status, parent);
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("topicRow"));
    w->setAccessibleName(t.topicName);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s6);
    // Made without a parent; addLayout below hands it to the row's column, which then owns it.
    auto* first = new QHBoxLayout;
    first->setSpacing(Space::s8);
    auto* name = progress_parts::text(t.topicName, 700, 13, &AppTokens::ink, w);
    // The name takes all the stretch of this line, so it is held to a single line to keep the
    // row's height steady however long the topic is called.
    name->setSingleLine();
    name->setProperty("textMayBeCut", true);
    first->addWidget(name, 1);
    // A chip needs both a topic id to look up and a source of views. The source may still answer
    // null, in which case nothing is added.
    if (!t.topicId.isEmpty() && insights)
        if (QWidget* chip = insights->peerChip(t.topicId, w)) first->addWidget(chip);
    first->addWidget(progress_parts::pill(progress_content::statusLabel(t.status), tone, w));
    col->addLayout(first);
    auto* second = new QHBoxLayout;
    second->setSpacing(Space::s12);
    // The bar takes a fraction while coverage is kept in percent: 45 becomes 0.45.
    second->addWidget(progress_parts::bar(t.coveragePct / 100.0, tone, 6, w), 1);
    auto* figures = progress_parts::text(progress_content::topicFigures(t), 700, 12, &AppTokens::muted, w);
    figures->setObjectName(QStringLiteral("topicFigures"));
    second->addWidget(figures);
    col->addLayout(second);
    return w;
}

}  // namespace topic_mastery_detail
}  // namespace

// Ends with a rebuild from the fields' initial values, so the column has content before the first
// summary is set.
ProgressTopicMasteryCard::ProgressTopicMasteryCard(progress::InsightViews* insights, QWidget* parent) : QWidget(parent), insights_(insights) {
    setObjectName(QStringLiteral("topicMastery"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

// Does nothing when summary and health both match what is drawn, which spares the widgets a
// needless rebuild. Health is compared too, since the same topics look different once they turn
// stale or fail. The expanded flag is left alone, so an opened list stays open when fresh data
// arrives.
void ProgressTopicMasteryCard::setSummary(const progress_records::TopicMasterySummary& summary, ProgressStore::Health health) {
    if (built_ && summary == summary_ && health == health_) return;
    summary_ = summary;
    health_ = health;
    rebuild();
}

// Runs from the tap handler of a button that the rebuild itself removes. That works because the
// old card is only hidden at first and deleted later; deleting it right here would destroy the
// button in the middle of its own callback.
void ProgressTopicMasteryCard::toggle() {
    expanded_ = !expanded_;
    rebuild();
}

// Reads only the stored fields, so callers must set those first. Failure is tested before
// emptiness, as a failed load may well have no topics either.
void ProgressTopicMasteryCard::rebuild() {
    namespace d = topic_mastery_detail;
    built_ = true;
    // The old card goes at once from view; it is deleted on the next turn of the event loop.
    for (int i = 0; i < column_->count(); ++i)
        if (QWidget* w = column_->itemAt(i)->widget()) w->hide();
    clearLayout(column_);
    const QString title = QStringLiteral("Topic Mastery");
    // Not sent is not "not attempted yet": no placeholder topics in place of the student's.
    if (health_ == ProgressStore::Health::failed) {
        column_->addWidget(progress_parts::notSentCard(QStringLiteral("topicMasteryNotSent"), title, this));
        return;
    }
    // No topics means nothing to count or expand, so the preview stands alone and the method
    // returns before chips, rows and toggle.
    if (summary_.topics.isEmpty()) {
        auto* preview = new QWidget;
        auto* pc = new QVBoxLayout(preview);
        pc->setContentsMargins(0, 0, 0, 0);
        pc->setSpacing(0);
        for (const char* label : {"Shock", "Burns", "Infections"}) pc->addWidget(d::placeholderRow(QLatin1String(label), preview));
        column_->addWidget(progress_parts::comingSoon(
            QStringLiteral("dashboard_customize"), AppTokens::accent(this), title,
            QStringLiteral("Once you've attempted a few questions across topics, this card breaks down your accuracy and coverage per topic so weak areas jump out."),
            preview, this));
        return;
    }
    auto* card = new progress_parts::Card(this);
    // The heading shows the summary's own total, while the row limit and the toggle count the
    // topic list itself. Nothing is sorted here: rows appear in the order received, so the
    // "weakest first" wording relies on the summary coming in that order.
    card->body()->addWidget(progress_parts::header(QStringLiteral("dashboard_customize"), AppTokens::accent(this), title,
                                                   QStringLiteral("%1 topics — sorted weakest first").arg(summary_.totalTopics), nullptr, card));
    // The five counts wrap onto a second line on a narrow column.
    auto* chipRow = new QWidget(card);
    chipRow->setObjectName(QStringLiteral("topicCounts"));
    auto* chips = new ChipFlowLayout(chipRow, Space::s6);
    const auto& s = summary_.summary;
    chips->addWidget(d::summaryChip(QStringLiteral("Mastered"), s.mastered, AppTokens::success(this), chipRow));
    // Strong uses the success colour at 0.7 opacity so that its chip can be told from Mastered
    // beside it.
    chips->addWidget(d::summaryChip(QStringLiteral("Strong"), s.strong, progress_parts::alpha(AppTokens::success(this), 0.7), chipRow));
    chips->addWidget(d::summaryChip(QStringLiteral("Practising"), s.practising, AppTokens::accent(this), chipRow));
    chips->addWidget(d::summaryChip(QStringLiteral("Weak"), s.weak, AppTokens::danger(this), chipRow));
    chips->addWidget(d::summaryChip(QStringLiteral("Untouched"), s.untouched, AppTokens::muted(this), chipRow));
    card->body()->addWidget(chipRow);
    // With 8 topics the collapsed card draws min(5, 8) = 5 rows and the expanded one 8; with 3
    // topics both draw 3.
    const int shown = expanded_ ? int(summary_.topics.size()) : std::min<int>(d::kCollapsedRows, int(summary_.topics.size()));
    // The screen makes this card before it joins its scope: without views given, they are looked
    // up now, once the card is in the screen's tree.
    progress::InsightViews* insights = insights_ ? insights_ : AppScope::find<progress::InsightViews>(this);
    for (int i = 0; i < shown; ++i) card->body()->addWidget(d::topicRow(summary_.topics[i], insights, card));
    // Exactly 5 topics fit without a button. With 8, the collapsed label reads "Show 3 more".
    if (summary_.topics.size() > d::kCollapsedRows) {
        const QString label = expanded_ ? QStringLiteral("Show fewer topics")
                                        : QStringLiteral("Show %1 more").arg(summary_.topics.size() - d::kCollapsedRows);
        auto* button = new CustomButton({.onTap = [this] { toggle(); }, .text = label, .height = 36, .width = 200,
                                         .icon = expanded_ ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"),
                                         .textColor = &AppTokens::accent},
                                        card);
        button->setObjectName(QStringLiteral("topicToggle"));
        button->setAccessibleName(label);
        card->body()->addWidget(button, 0, Qt::AlignHCenter);
    }
    // Stale data is still shown in full, only wrapped in a marker; either way a single widget
    // enters the column.
    column_->addWidget(health_ == ProgressStore::Health::stale ? progress_parts::markedStale(card, this) : card);
}
