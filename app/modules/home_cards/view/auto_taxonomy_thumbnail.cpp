/*
 * Shows the host's fallback in a fixed-size box and puts a cover illustration over it once a
 * lookup yields one. The first showEvent starts lookUp, a coroutine that stores its answer in
 * urls_ and calls draw, which adds the picture to the same stacked layout. Each way out before
 * that leaves the fallback as the current page.
 */
#include "app/modules/home_cards/view/auto_taxonomy_thumbnail.h"

#include <QStackedLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/widgets/ai_topic_thumbnail.h"

AutoTaxonomyThumbnail::AutoTaxonomyThumbnail(Props props, QWidget* fallback, IllustrationLookupService* lookup, QWidget* parent)
    : QWidget(parent), props_(std::move(props)), lookup_(lookup), fallback_(fallback) {
    setObjectName(QStringLiteral("AutoTaxonomyThumbnail"));
    setFixedSize(int(props_.width), int(props_.height));
    auto* stack = new QStackedLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    if (fallback_) stack->addWidget(fallback_);
}

void AutoTaxonomyThumbnail::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    if (props_.id.isEmpty()) return;  // the fallback stays for good
    // A service given to the constructor wins over the one found through AppScope. With neither,
    // no lookup starts, and started_ keeps later shows from trying again.
    if (!lookup_) lookup_ = AppScope::find<IllustrationLookupService>(this);
    if (lookup_) startTask(QStringLiteral("AutoTaxonomyThumbnail lookup"), lookUp());
}

QCoro::Task<void> AutoTaxonomyThumbnail::lookUp() {
    // The widget can be destroyed while the coroutine waits, so self is tested before a member is
    // touched again.
    QPointer<AutoTaxonomyThumbnail> self(this);
    QPointer<IllustrationLookupService> service = lookup_;
    std::optional<IllustrationUrls> urls;
    try {
        auto one = service->lookupOne(IllustrationRef{props_.scope, props_.id});
        urls = co_await std::move(one);
    } catch (...) {
        urls.reset();
    }
    // Gone before the answer, nothing found or nothing to draw: the fallback stays.
    if (!self || !urls || !urls->hasUrl()) co_return;
    // Stored before draw decides, so stored() can hold an answer while showsIllustration() is
    // false.
    self->urls_ = urls;
    self->draw();
}

// Only the landscape address is drawn; an answer with a portrait one only keeps the fallback.
void AutoTaxonomyThumbnail::draw() {
    if (!urls_ || urls_->landscape_url.isEmpty() || illustration_) return;
    AiTopicThumbnail::Props p;
    p.imageUrl = urls_->landscape_url;
    p.dominantColor = urls_->dominant_color;
    p.width = props_.width;
    p.height = props_.height;
    p.radius = props_.radius;
    illustration_ = new AiTopicThumbnail(p, this);
    auto* stack = static_cast<QStackedLayout*>(layout());
    stack->addWidget(illustration_);
    // A page added to a stack that already has a current one stays behind it, so the switch is
    // explicit.
    stack->setCurrentWidget(illustration_);
}
