/*
 * Fetches similar questions, notes and videos for one question and draws them as a card of
 * tappable rows. load puts a spinner row into content_ and starts fetchBoth, which waits for both
 * services and passes their answers to showResults. That method swaps content_ for a new box,
 * takes targets and much of the wording from related_targets, and appends rows through addRow. The
 * widget starts hidden, appears while loading, and hides again if the answers hold nothing to
 * show.
 */
#include "app/modules/solutions/view/related_section.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/solutions/store/related_targets.h"
#include "app/services/solution_review/related_content_service.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/tappable.h"

namespace {
namespace related_section_detail {

using related_targets::RouteTarget;
using ColorFn = QColor (*)(const QObject*);

QColor clear(const QObject*) { return QColor(Qt::transparent); }
// Text on the accent fill is white in both themes, as on the other accent pills.
QColor onAccent(const QObject*) { return QColor(Qt::white); }

// "Strongly related" or "Cross-topic": a small pill in the success or accent colour.
QWidget* tierChip(const related_targets::TierChip& tier, QWidget* parent) {
    // A plain function pointer, copied into the lambdas below because they outlive this call. The
    // same role colours the icon, the text and the tint behind them, so the three stay matched.
    const ColorFn ink = tier.strongest ? &AppTokens::success : &AppTokens::accent;
    auto* chip = new RoundedBox([ink](const QObject* c) { return kit_color::at(ink(c), 0.12); }, &clear, 9, parent);
    chip->setToolTip(tier.tooltip);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(6, 1, 7, 1);
    row->setSpacing(3);
    row->addWidget(new KitIconView(tier.icon, 10, ink, chip));
    row->addWidget(new KitText(tier.text, [ink](const QObject* c) { return AppTokens::base(c, 800, 9.5, ink(c)); }, chip));
    // Maximum keeps the chip from growing past its size hint, which leaves the spare width of the
    // row to the title.
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

// One row: the kind's icon on a soft square, the title (with the tier chip) over the subtitle,
// and the action pill. A tap opens the target; a row without one does not react.
class RelatedRow : public Tappable {
public:
    // Filled by position in showResults. The first five values are all strings, so two swapped
    // ones would still compile. tier is the raw match tier, which related_targets::tierChip turns
    // into a chip or into none.
    struct Setup {
        QString icon, title, subtitle, action, tier;
        std::optional<RouteTarget> target;
    };

    RelatedRow(Setup setup, QWidget* parent) : Tappable(parent), setup_(std::move(setup)) {
        setObjectName(QStringLiteral("RelatedRow"));
        // Without a target the row also takes no keyboard focus, keeps the normal cursor, shows a
        // muted pill and has no hover fill.
        setFocusPolicy(setup_.target ? Qt::StrongFocus : Qt::NoFocus);
        if (setup_.target) setCursor(Qt::PointingHandCursor);
        // rowNames returns this text. A note titled "Asthma" reads "Read: Notes · Asthma". Passing
        // both values in one arg call keeps a "%1" inside a title from being replaced.
        setAccessibleName(QStringLiteral("%1: %2").arg(setup_.action, setup_.title));
        setAccessibleDescription(setup_.subtitle);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(10, 8, 10, 8);
        row->setSpacing(10);
        auto* square = new RoundedBox(&AppTokens::accentSoft, &clear, 8, this);
        square->setFixedSize(32, 32);
        auto* squareCol = new QVBoxLayout(square);
        squareCol->setContentsMargins(0, 0, 0, 0);
        squareCol->addWidget(new KitIconView(setup_.icon, 17, &AppTokens::accent, square), 0, Qt::AlignCenter);
        row->addWidget(square, 0, Qt::AlignVCenter);
        auto* col = new QVBoxLayout;
        col->setSpacing(2);
        auto* titleRow = new QHBoxLayout;
        titleRow->setSpacing(6);
        auto* title = new KitText(setup_.title, [](const QObject* c) { return AppTokens::base(c, 700, 13, AppTokens::ink(c)); }, this);
        title->setSingleLine();
        titleRow->addWidget(title, 1);
        // A tier that yields no chip adds nothing here, and the title then has the whole line.
        if (const auto chip = related_targets::tierChip(setup_.tier)) titleRow->addWidget(tierChip(*chip, this), 0, Qt::AlignVCenter);
        col->addLayout(titleRow);
        auto* subtitle = new KitText(setup_.subtitle, [](const QObject* c) { return AppTokens::base(c, 500, 11.5, AppTokens::muted(c)); }, this);
        subtitle->setSingleLine();
        col->addWidget(subtitle);
        row->addLayout(col, 1);
        row->addWidget(actionPill(), 0, Qt::AlignVCenter);
    }

    bool tappable() const override { return setup_.target.has_value(); }
    const std::optional<RouteTarget>& target() const { return setup_.target; }

protected:
    void tap() override {
        if (setup_.target) kit_host::openRoute(this, setup_.target->route, setup_.target->arguments);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset keeps the 1-pixel outline inside the widget: at a width of 300 the
        // box runs from 0.5 to 299.5, and the stroke covers 0 to 300.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(AppTokens::border(this), 1));
        p.setBrush(hovered() && tappable() ? AppTokens::surface(this) : AppTokens::surface2(this));
        p.drawRoundedRect(box, 12, 12);
        paintFocusRing(p, box, 12);
    }

private:
    QWidget* actionPill() {
        auto* pill = new RoundedBox(setup_.target ? ColorRole(&AppTokens::accent) : ColorRole(&AppTokens::muted), &clear, 14, this);
        auto* row = new QHBoxLayout(pill);
        row->setContentsMargins(10, 4, 6, 4);
        row->setSpacing(2);
        row->addWidget(new KitText(setup_.action, [](const QObject* c) { return AppTokens::base(c, 700, 11.5, onAccent(c)); }, pill));
        row->addWidget(new KitIconView(QStringLiteral("chevron_right"), 14, &onAccent, pill));
        pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        return pill;
    }

    Setup setup_;
};

// The answer of a service the app does not provide.
template <typename T>
QCoro::Task<std::optional<T>> nothing() {
    // Gives fetchBoth the same awaitable type whether or not the service exists, so the waiting
    // code needs no branches.
    co_return std::nullopt;
}

// All parameters are held by value, so they live in the coroutine across both waits. The guarded
// pointers show whether the section or a service has been destroyed.
QCoro::Task<void> fetchBoth(QPointer<RelatedSection> section, QPointer<RelatedContentService> related, QPointer<SimilarMCQsService> similar,
                            QString collection, QString questionId) {
    // Both requests start at once; the section draws when both have answered.
    auto similarTask = similar ? similar->fetch(collection, questionId) : nothing<SimilarMCQsResult>();
    auto relatedTask = related ? related->fetch(collection, questionId) : nothing<RelatedContentResult>();
    // Waiting in turn adds no delay, as both requests are already running: answers after 200 ms
    // and 500 ms are both in hand at about 500 ms, not 700.
    const std::optional<SimilarMCQsResult> similarResult = co_await std::move(similarTask);
    const std::optional<RelatedContentResult> relatedResult = co_await std::move(relatedTask);
    // If the section was destroyed during the waits, the answers are dropped.
    if (section) section->showResults(similarResult, relatedResult);
}

}  // namespace related_section_detail
}  // namespace

using namespace related_section_detail;

RelatedSection::RelatedSection(QString collection, QString questionId, QString topicName, QWidget* parent)
    : QWidget(parent), collection_(std::move(collection)), questionId_(std::move(questionId)), topicName_(std::move(topicName)) {
    setObjectName(QStringLiteral("RelatedSection"));
    setAccessibleName(QStringLiteral("Related"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(14, 12, 14, 6);
    column_->setSpacing(0);
    // A hidden widget takes no room in its parent's layout, so nothing shows until load has
    // something to wait for.
    setVisible(false);
}

void RelatedSection::load(RelatedContentService* related, SimilarMCQsService* similar) {
    // The flag is set before the checks below, so a call that finds no question id or no service
    // still uses up the one load.
    if (started_) return;
    started_ = true;
    if (questionId_.isEmpty()) return;
    // Each missing service is looked up on its own, so passing one does not stop the search for
    // the other. One service is enough to go on; with neither, the section stays hidden.
    if (!related) related = AppScope::find<RelatedContentService>(this);
    if (!similar) similar = AppScope::find<SimilarMCQsService>(this);
    if (!related && !similar) return;
    loading_ = true;
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 6);
    row->setSpacing(8);
    row->addWidget(new KitSpinner(14, 2, &AppTokens::muted, this));
    row->addWidget(new KitText(QStringLiteral("Loading related notes / videos / MCQs…"),
                               [](const QObject* c) { return AppTokens::base(c, 500, 12, AppTokens::muted(c)); }, this), 1);
    // The spinner and text were created as children of the section; setLayout moves them under
    // content_, so deleting content_ later removes them too.
    content_ = new QWidget(this);
    content_->setLayout(row);
    column_->addWidget(content_);
    // Shown before the fetch starts, because fetchBoth may finish without suspending. Showing the
    // section afterwards would undo the hiding that showResults does for an empty answer.
    setVisible(true);
    // Signed out, the services send nothing and answer none.
    startTask(QStringLiteral("related section"), fetchBoth(this, related, similar, collection_, questionId_));
}

// Does not depend on load having run, and may be called again: each call drops the previous
// content and builds the rows anew.
void RelatedSection::showResults(const std::optional<SimilarMCQsResult>& similar, const std::optional<RelatedContentResult>& related) {
    loading_ = false;
    if (content_) {
        // Hidden right away because deleteLater waits for the event loop; until then the old
        // content would share the column with the new box.
        content_->hide();
        content_->deleteLater();
        content_ = nullptr;
    }
    // These are raw pointers to children of the content just released, so the list must be emptied
    // even when no new rows follow.
    rows_.clear();
    if (!related_targets::hasContent(similar, related)) {
        setVisible(false);
        return;
    }
    auto* box = new QWidget(this);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(new KitIconView(QStringLiteral("hub"), 18, &AppTokens::accent, box));
    head->addWidget(new KitText(QStringLiteral("Related"), [](const QObject* c) { return AppTokens::base(c, 800, 15, AppTokens::ink(c)); }, box));
    if (!topicName_.isEmpty()) {
        auto* topic = new KitText(QStringLiteral("· ") + topicName_, [](const QObject* c) { return AppTokens::base(c, 500, 11.5, AppTokens::muted(c)); }, box);
        topic->setSingleLine();
        head->addWidget(topic, 1);
    } else {
        // Takes the place of the stretching topic text, so that the icon and heading stay at the
        // left.
        head->addStretch(1);
    }
    col->addLayout(head);
    col->addSpacing(10);
    // Set before the first addRow, which finds the box's layout through content_.
    content_ = box;
    column_->addWidget(box);
    // The total decides whether the row appears; its target is built separately, from the question
    // ids.
    if (similar && similar->total >= 1)
        addRow(new RelatedRow({QStringLiteral("quiz"), related_targets::practiceTitle(*similar), related_targets::practiceSubtitle(*similar),
                               QStringLiteral("Practice"), QStringLiteral("same_topic"), related_targets::practiceSet(similar->questionIds)},
                              box));
    if (related) {
        // mid copes with short lists: with kShownPerKind at 2, five notes give the first two, one
        // gives one, and an empty list gives no row.
        for (const RelatedNote& note : related->notes.mid(0, kShownPerKind))
            addRow(new RelatedRow({QStringLiteral("menu_book"), QStringLiteral("Notes · ") + note.title,
                                   QStringLiteral("Read the chapter behind this question"), QStringLiteral("Read"), note.matchTier,
                                   related_targets::note(note)},
                                  box));
        for (const RelatedVideo& video : related->videos.mid(0, kShownPerKind))
            addRow(new RelatedRow({QStringLiteral("play_circle"), QStringLiteral("Video · ") + video.title, related_targets::videoSubtitle(video),
                                   QStringLiteral("Watch"), video.matchTier, related_targets::video(video)},
                                  box));
    }
    setVisible(true);
    // The card's own fill depends on loading_, so it needs a repaint as well as the new children.
    update();
}

void RelatedSection::addRow(QWidget* row) {
    rows_ << row;
    // The cast relies on content_ being the box from showResults. The loading placeholder has a
    // horizontal layout, so rows must not be added while it is in place.
    auto* col = static_cast<QVBoxLayout*>(content_->layout());
    col->addWidget(row);
    // The gap also follows the last row; with the column's bottom margin of 6 it leaves 14 below,
    // equal to the side margins.
    col->addSpacing(8);
}

QStringList RelatedSection::rowNames() const {
    QStringList names;
    for (QWidget* row : rows_) names << row->accessibleName();
    return names;
}

void RelatedSection::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(AppTokens::border(this), 1));
    // The placeholder and the finished card differ in fill, chosen from loading_ at each paint.
    p.setBrush(loading_ ? AppTokens::surface2(this) : AppTokens::surface(this));
    p.drawRoundedRect(box, 16, 16);
}
