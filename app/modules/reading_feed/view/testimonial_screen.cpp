/*
 * Shows reviews from a watched stream: every accepted delivery replaces the held list and rebuilds
 * the whole column from it. The first show starts the watch, and a reload starts another; a
 * generation counter makes the older one lose its say. Two flags, whether a load is running and
 * whether a list has ever arrived, decide between spinner, failure page and content. Changing the
 * filter only redraws from the held list, and a review sent from the write sheet leads to a
 * reload.
 */
#include "app/modules/reading_feed/view/testimonial_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/reading_feed/view/feed_parts.h"
#include "app/modules/reading_feed/view/review_filter_chip.h"
#include "app/modules/reading_feed/view/write_review_sheet.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/shared_views/empty_state.h"

using namespace testimonial_rules;

namespace {

constexpr int kReviewsMaxWidth = 760;
// reload() finishes after this wait, whether or not the new watch has delivered by then.
constexpr qint64 kRefreshFloorMs = 400;

RoundedBox* reviewsPanel(QWidget* parent) {
    return new RoundedBox([](const QObject* o) { return AppTokens::surface(o); }, [](const QObject* o) { return AppTokens::border(o); }, 16,
                          parent);
}

// Shows at most the first `most` features: with six features and a limit of 4, the last two are
// left out without a hint. A shorter list is shown whole, since mid() stops at the end.
QWidget* reviewsFeatureChips(const QStringList& features, int most, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* flow = new ChipFlowLayout(box, 6);
    for (const QString& f : features.mid(0, most)) flow->addWidget(feed_parts::chip(f, box));
    return box;
}

}  // namespace

// Builds only the frame and loads nothing; loading waits for the first show. The service is moved
// into the member, so code in this body must use service_, as the parameter no longer holds it.
TestimonialScreen::TestimonialScreen(TestimonialService service, QWidget* parent) : feed_parts::ScaffoldPage(parent), service_(std::move(service)) {
    setObjectName(QStringLiteral("TestimonialScreen"));
    setAccessibleName(QStringLiteral("Reviews"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* write = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("Write"), QStringLiteral("edit"),
                                             [this] { openWriteReview(); }, 36);
    write->setObjectName(QStringLiteral("reviewsWrite"));
    write->setAccessibleName(QStringLiteral("Write a review"));
    outer->addWidget(feed_parts::appBar(this, QStringLiteral("Reviews"), write));

    // These pointers must be set before the first rebuild(), which switches pages on stack_ and
    // fills column_.
    const feed_parts::FeedBody body = feed_parts::feedBody(this, outer, kReviewsMaxWidth, [this] { return reload(); });
    stack_ = body.stack;
    spinnerPage_ = body.spinner;
    refresh_ = body.content;
    column_ = body.column;

    // Retrying goes through reload() rather than straight to watch(), because reload() also puts
    // the spinner back while nothing has been delivered.
    auto* retry = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Try again"), QStringLiteral("refresh"),
                                             [this] { startTask(QStringLiteral("reviews retry"), reload()); }, 44);
    retry->setObjectName(QStringLiteral("reviewsRetry"));
    failedPage_ = new EmptyState(QStringLiteral("cloud_off"), QStringLiteral("Reviews could not be loaded"),
                                 QStringLiteral("Check your connection and try again."), retry, this);
    stack_->addWidget(failedPage_);
}

// Show events come again each time the page reappears, so started_ lets only the first one start a
// watch. Later watches come from reload().
void TestimonialScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("reviews watch"), watch());
}

// Each call takes a new generation number, which retires the watch before it. If watch 1 is still
// open when a reload starts watch 2, a list arriving for 1 gets false back and leaves reviews_
// alone.
QCoro::Task<void> TestimonialScreen::watch() {
    // The page can be deleted while the stream is open. The QPointer then turns null, so it is
    // tested before any member is read, both in the callback and after the await.
    QPointer<TestimonialScreen> self(this);
    const int generation = ++generation_;
    auto stream = service_.watch([self, generation](const QList<GetTestimonialListModel>& list) {
        if (!self || self->generation_ != generation) return false;
        // The list and both flags are set before rebuild(), which reads them to pick the page and
        // fill it.
        self->reviews_ = list;
        self->loading_ = false;
        self->delivered_ = true;
        self->rebuild();
        return true;
    });
    co_await std::move(stream);
    // The generation is checked again here, because a retired watch that ends late would otherwise
    // clear loading_ and could show the failure page while the newer watch is still waiting.
    if (!self || self->generation_ != generation) co_return;
    // The stream ended; if nothing ever came, the page offers a retry rather than spinning.
    loading_ = false;
    rebuild();
}

// Starts the new watch as a separate task and does not wait for its result, so the end of this
// coroutine does not mean that fresh reviews have arrived.
QCoro::Task<void> TestimonialScreen::reload() {
    QPointer<TestimonialScreen> self(this);
    // Only a page that has never had a list goes back to the spinner; otherwise the old reviews
    // stay visible until the new ones replace them.
    if (!delivered_) {
        loading_ = true;
        rebuild();
    }
    startTask(QStringLiteral("reviews watch"), watch());
    co_await Clock::sleep(kRefreshFloorMs);
}

void TestimonialScreen::setFilter(ExamFilter filter) {
    if (filter_ == filter) return;
    filter_ = filter;
    rebuild();
}

// Loading with nothing delivered gives the spinner, and not loading with nothing delivered gives
// the failure page. Once a list has arrived the content stays, even during a reload or when that
// list is empty.
void TestimonialScreen::rebuild() {
    if (loading_ && !delivered_) return stack_->setCurrentWidget(spinnerPage_);
    if (!delivered_) return stack_->setCurrentWidget(failedPage_);
    stack_->setCurrentWidget(refresh_);
    // The old widgets must go first, or each delivery and filter change would add a second set
    // below them.
    clearLayout(column_);
    QWidget* inner = column_->parentWidget();
    column_->addWidget(hero(inner));
    // Picked from the full list, not the filtered one, so the featured card stays the same
    // whichever filter is chosen.
    const std::optional<int> featured = featuredIndex(reviews_);
    if (featured) column_->addWidget(featuredCard(reviews_[*featured], inner));
    column_->addWidget(filterChips(inner));
    // These are indexes into reviews_, not reviews, so they compare directly with the featured
    // index. With 0, 2 and 5 shown and 2 featured, the loop adds cards for 0 and 5 only.
    QList<int> shown = filtered(filter_, reviews_);
    if (shown.isEmpty()) {
        column_->addWidget(new EmptyState(QStringLiteral("reviews"), QString(), emptyText(filter_), nullptr, inner));
    } else {
        for (int i : shown)
            if (!featured || i != *featured) column_->addWidget(reviewCard(reviews_[i], inner));
    }
}

// The figures come from all held reviews and ignore the current filter.
QWidget* TestimonialScreen::hero(QWidget* parent) const {
    auto* box = reviewsPanel(parent);
    box->setObjectName(QStringLiteral("reviewsHero"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    auto* left = new QVBoxLayout;
    left->setSpacing(Space::s4);
    const double average = averageRating(reviews_);
    auto* avg = feed_parts::text(averageText(average), box, &AppTokens::displayMd);
    avg->setObjectName(QStringLiteral("reviewsAverage"));
    left->addWidget(avg);
    left->addWidget(feed_parts::stars(filledStars(average), 18, box));
    auto* based = feed_parts::text(QStringLiteral("Based on %1 reviews").arg(reviews_.size()), box, &AppTokens::caption, 1, &AppTokens::muted);
    based->setObjectName(QStringLiteral("reviewsBasedOn"));
    left->addWidget(based);
    row->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(Space::s4);
    auto* icon = new KitIconView(QStringLiteral("verified"), 28, &AppTokens::success, box);
    icon->setFixedSize(28, 28);
    right->addWidget(icon, 0, Qt::AlignHCenter);
    auto* count = feed_parts::text(QString::number(verifiedCount(reviews_)), box, &AppTokens::titleMd);
    count->setObjectName(QStringLiteral("reviewsVerifiedCount"));
    count->setAlignment(Qt::AlignHCenter);
    right->addWidget(count);
    auto* caption = feed_parts::text(QStringLiteral("Verified purchases"), box, &AppTokens::caption, 1, &AppTokens::muted);
    caption->setAlignment(Qt::AlignHCenter);
    right->addWidget(caption);
    row->addLayout(right);
    return box;
}

QWidget* TestimonialScreen::featuredCard(const GetTestimonialListModel& r, QWidget* parent) const {
    auto* box = reviewsPanel(parent);
    box->setObjectName(QStringLiteral("reviewsFeatured"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s8);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s12);
    // A missing name and an empty one both become "Anonymous"; the optional is dereferenced only
    // when it holds text. The avatar's initial is worked out from the raw name, not from this
    // fallback.
    const QString name = r.name.value_or(QString()).isEmpty() ? QStringLiteral("Anonymous") : *r.name;
    head->addWidget(feed_parts::avatar(r.photo.value_or(QString()), initialOf(r.name.value_or(QString())), 52, box));
    auto* who = new QVBoxLayout;
    who->setSpacing(Space::s2);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(feed_parts::text(name, box, &AppTokens::titleSm, 1));
    if (r.verified()) nameRow->addWidget(feed_parts::chip(QStringLiteral("Verified"), box, QStringLiteral("verified")));
    nameRow->addStretch(1);
    who->addLayout(nameRow);
    const QString subtitle = featuredSubtitle(r);
    if (!subtitle.isEmpty()) who->addWidget(feed_parts::text(subtitle, box, &AppTokens::caption, 1, &AppTokens::muted));
    // A missing rating counts as 0, and int() drops any fraction, so 4.7 would be passed on as 4.
    who->addWidget(feed_parts::stars(int(r.rating.value_or(0)), 16, box));
    head->addLayout(who, 1);
    col->addLayout(head);
    auto* quote = feed_parts::text(QStringLiteral("\u201C%1\u201D").arg(r.description.value_or(QString())), box, &AppTokens::bodyLg, 4);
    quote->setObjectName(QStringLiteral("reviewsFeaturedText"));
    col->addWidget(quote);
    if (!r.featuresUsed.value_or(QStringList()).isEmpty()) col->addWidget(reviewsFeatureChips(*r.featuresUsed, 4, box));
    return box;
}

QWidget* TestimonialScreen::filterChips(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("reviewsFilters"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s8);
    for (ExamFilter f : filters()) {
        // The filter is captured by value because the loop variable is gone by the time of a tap.
        // The count and the selected state are fixed when the chip is built, so the rebuild in
        // setFilter() is what moves the selection.
        auto* chip = new ReviewFilterChip(testimonial_rules::label(f), countFor(f, reviews_), f == filter_, [this, f] {
            Haptics::selection();
            setFilter(f);
        }, box);
        chip->setObjectName(QStringLiteral("reviewsFilter_") + testimonial_rules::label(f));
        row->addWidget(chip);
    }
    row->addStretch(1);
    return box;
}

// The list form of a review. Optional parts such as the exam, subtitle, features and preparation
// time add no widget when missing or empty.
QWidget* TestimonialScreen::reviewCard(const GetTestimonialListModel& r, QWidget* parent) const {
    auto* box = reviewsPanel(parent);
    box->setProperty("reviewId", r.sId.value_or(QString()));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    row->setSpacing(Space::s12);
    row->addWidget(feed_parts::avatar(r.photo.value_or(QString()), initialOf(r.name.value_or(QString())), 44, box), 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(Space::s4);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(Space::s4);
    auto* name = feed_parts::text(r.name.value_or(QString()).isEmpty() ? QStringLiteral("Anonymous") : *r.name, box, &AppTokens::titleSm, 1);
    name->setSingleLine();
    nameRow->addWidget(name);
    if (r.verified()) {
        auto* v = new KitIconView(QStringLiteral("verified"), 16, &AppTokens::success, box);
        v->setFixedSize(16, 16);
        nameRow->addWidget(v);
    }
    // The stretch takes up the spare width, which pushes the exam chip to the far end of the row.
    nameRow->addStretch(1);
    if (!r.exam.value_or(QString()).isEmpty()) nameRow->addWidget(feed_parts::chip(*r.exam, box));
    col->addLayout(nameRow);
    const QString subtitle = cardSubtitle(r);
    if (!subtitle.isEmpty()) col->addWidget(feed_parts::text(subtitle, box, &AppTokens::caption, 1, &AppTokens::muted));
    auto* starsRow = new QHBoxLayout;
    starsRow->addWidget(feed_parts::stars(int(r.rating.value_or(0)), 14, box));
    if (r.hasVideo()) {
        auto* play = new KitIconView(QStringLiteral("play_circle"), 16, &AppTokens::danger, box);
        play->setFixedSize(16, 16);
        starsRow->addWidget(play);
        starsRow->addWidget(feed_parts::text(QStringLiteral("Video"), box, &AppTokens::caption, 1, &AppTokens::danger, 600));
    }
    starsRow->addStretch(1);
    col->addLayout(starsRow);
    col->addWidget(feed_parts::text(r.description.value_or(QString()), box, &AppTokens::body, 4));
    if (!r.featuresUsed.value_or(QStringList()).isEmpty()) col->addWidget(reviewsFeatureChips(*r.featuresUsed, 3, box));
    if (!r.preparationDuration.value_or(QString()).isEmpty()) {
        auto* prep = new QHBoxLayout;
        auto* timer = new KitIconView(QStringLiteral("timer"), 14, &AppTokens::muted, box);
        timer->setFixedSize(14, 14);
        prep->addWidget(timer);
        // The stored text is appended as it is: "6 months" reads "Prepared for 6 months".
        prep->addWidget(feed_parts::text(QStringLiteral("Prepared for ") + *r.preparationDuration, box, &AppTokens::caption, 1, &AppTokens::muted), 1);
        col->addLayout(prep);
    }
    row->addLayout(col, 1);
    return box;
}

void TestimonialScreen::openWriteReview() { startTask(QStringLiteral("reviews write"), writeReview()); }

// Needs a login token, asked for at each tap; without one a toast is started and no sheet opens.
QCoro::Task<void> TestimonialScreen::writeReview() {
    QPointer<TestimonialScreen> self(this);
    if (ContentFeedApi().token().isEmpty()) {
        startTask(QStringLiteral("reviews toast"),
                  BottomToast::showBottomToastOverlay(AppTokens::danger(this), this, QStringLiteral("Please log in to share your review.")));
        co_return;
    }
    auto sheet = kit_host::showSheet(this, new WriteReviewSheet(service_));
    const QVariant result = co_await std::move(sheet);
    // The page may have gone while the sheet was open, hence the check. A sheet closed without a
    // result gives an invalid QVariant, which reads as false, so nothing is reloaded.
    if (self && result.toBool()) co_await self->reload();
}
