/*
 * Fetches the concepts tied to one question and shows them as a card of chips, staying hidden
 * until there are some. load() starts a coroutine that waits for the service and hands the list to
 * showConcepts(), which builds the card and reveals the strip. The strip starts hidden and does
 * not load by itself, so the host has to call load(). The coroutine tracks the strip through a
 * QPointer, and a reply that comes after its deletion is dropped.
 */
#include "app/modules/solutions/view/prerequisite_strip.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/services/solution_review/related_content_service.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/mcq_question_pallet.h"
#include "app/widgets/rounded_box.h"

namespace {
namespace prerequisite_strip_detail {

// One concept; chips do not react to taps.
class ConceptChip : public QWidget {
public:
    ConceptChip(QString name, bool prerequisite, QWidget* parent) : QWidget(parent), name_(std::move(name)), prerequisite_(prerequisite) {
        setAccessibleName(prerequisite_ ? QStringLiteral("Prerequisite: ") + name_ : QStringLiteral("Related concept: ") + name_);
        // The 40 extra pixels cover the 26 before the text (10 margin, 12 icon, 4 gap) and the
        // space after it. A name 80 wide gives a chip of 120 and a text box of 120 - 32 = 88. The
        // size is set once, from the font at construction.
        setFixedSize(QFontMetrics(font()).horizontalAdvance(name_) + 40, 26);
    }

protected:
    // Hides QWidget::font(), so the constructor measures with the same font that paintEvent()
    // draws with.
    QFont font() const { return AppTokens::base(this, 700, 11).font; }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(prerequisite_ ? kit_color::at(AppTokens::accent(this), 0.5) : AppTokens::border(this), 0.6));
        p.setBrush(AppTokens::surface(this));
        // A radius of half the height turns the short ends into half circles.
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        KitIcon::paint(p, QRectF(10, (height() - 12) / 2.0, 12, 12), prerequisite_ ? QStringLiteral("arrow_back") : QStringLiteral("link"),
                       prerequisite_ ? AppTokens::accent(this) : AppTokens::muted(this), 12);
        p.setFont(font());
        p.setPen(AppTokens::ink(this));
        p.drawText(QRectF(26, 0, width() - 32, height()), Qt::AlignVCenter | Qt::AlignLeft, name_);
    }

private:
    QString name_;
    bool prerequisite_;
};

// The parameters are taken by value because the coroutine outlives the call to load(); references
// could dangle after the first wait. The service is used without a check as load() has ruled out
// null and a QCoro task runs at once up to its first co_await.
QCoro::Task<void> fetchConcepts(QPointer<PrerequisiteStrip> strip, QPointer<RelatedContentService> service, QString collection,
                                QString questionId) {
    auto asked = service->fetchPrerequisites(collection, questionId);
    const QList<PrerequisiteConcept> concepts = co_await std::move(asked);
    // The strip may have been deleted during the wait, which leaves this pointer null.
    if (strip) strip->showConcepts(concepts);
}

}  // namespace prerequisite_strip_detail
}  // namespace

using namespace prerequisite_strip_detail;

PrerequisiteStrip::PrerequisiteStrip(QString collection, QString questionId, QWidget* parent)
    : QWidget(parent), collection_(std::move(collection)), questionId_(std::move(questionId)) {
    setObjectName(QStringLiteral("PrerequisiteStrip"));
    setAccessibleName(QStringLiteral("Learn first"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    // A hidden widget gets no space in its parent's layout, so the host shows no gap while nothing
    // has arrived.
    setVisible(false);
}

void PrerequisiteStrip::load(RelatedContentService* service) {
    // An empty question id or a missing service returns before started_ is set, so a later call
    // can still start the lookup. Once it has started, further calls do nothing.
    if (started_ || questionId_.isEmpty()) return;
    if (!service) service = AppScope::find<RelatedContentService>(this);
    if (!service) return;
    started_ = true;
    // The service sends nothing while signed out and answers none.
    startTask(QStringLiteral("prerequisite strip"), fetchConcepts(this, service, collection_, questionId_));
}

void PrerequisiteStrip::showConcepts(const QList<PrerequisiteConcept>& concepts) {
    // Cleared before the empty check, so chipNames() is empty after an empty reply as well.
    names_.clear();
    if (concepts.isEmpty()) {
        setVisible(false);
        return;
    }
    auto* card = new RoundedBox(&AppTokens::accentSoft, [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.2); }, 12, this);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(12, 10, 12, 12);
    col->setSpacing(8);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    head->addWidget(new KitIconView(QStringLiteral("school"), 16, &AppTokens::accent, card));
    head->addWidget(new KitText(QStringLiteral("Learn first"), [](const QObject* c) { return AppTokens::base(c, 800, 12, AppTokens::ink(c)); }, card));
    auto* caption = new KitText(QStringLiteral("· concepts this question builds on"),
                                [](const QObject* c) { return AppTokens::base(c, 500, 10.5, AppTokens::muted(c)); }, card);
    caption->setSingleLine();
    // The stretch gives the caption all the width that the icon and the title leave over.
    head->addWidget(caption, 1);
    col->addLayout(head);
    auto* flow = new mcq_pallet::FlowBox(8, 8, card);
    for (const PrerequisiteConcept& item : concepts) {
        // Only the exact kind "prereq" gets the prerequisite look; every other kind is drawn as a
        // related concept.
        flow->add(new ConceptChip(item.name, item.edgeKind == QLatin1String("prereq"), flow));
        names_ << item.name;
    }
    col->addWidget(flow);
    layout()->addWidget(card);
    // Revealed only now, with the card already in the layout.
    setVisible(true);
}
