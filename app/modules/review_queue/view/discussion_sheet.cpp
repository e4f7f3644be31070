/*
 * Shows the discussion thread of one question in a draggable bottom sheet, where posts can be
 * sorted, written, answered, upvoted and reported. State sits in the sheet's fields: an action
 * changes them and calls refresh(), which redraws the controls and rebuilds the post tiles from
 * posts_. Server calls run as coroutines that hold a QPointer to the sheet and test it after each
 * wait, because the sheet can be closed while a call is pending. The sheet must be attached to the
 * app scope before it is shown, since its first show event starts the load that looks up the
 * service.
 */
#include "app/modules/review_queue/view/discussion_sheet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/review_queue/store/mcq_review_service.h"
#include "app/modules/review_queue/store/review_figures.h"
#include "app/modules/review_queue/view/review_view_parts.h"
#include "app/shell/overlays.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"

namespace {

// "Report this post": Cancel gives no reason, "Spam" and "Factually wrong" theirs.
class DiscussionReportDialog : public QWidget {
public:
    // Each button closes the dialog with its own result, which reportTask() awaits. The pairs
    // below hold the visible label and the reason code sent with the report.
    DiscussionReportDialog() {
        setAccessibleName(QStringLiteral("Report this post"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(Space::s20, Space::s20, Space::s20, Space::s16);
        col->setSpacing(Space::s12);
        col->addWidget(new KitText(QStringLiteral("Report this post"), [](const QObject* c) { return AppTokens::titleMd(c); }, this));
        col->addWidget(new KitText(QStringLiteral("Reason: spam, harassment, off-topic, factually wrong?"), [](const QObject* c) { return AppTokens::body(c); }, this));
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        using sheet_parts::CtaButton;
        const std::pair<const char*, const char*> actions[] = {{"Cancel", ""}, {"Spam", "spam"}, {"Factually wrong", "wrong"}};
        for (const auto& [label, reason] : actions) {
            const QString r = QString::fromLatin1(reason);
            auto* b = new CtaButton(CtaButton::Kind::ghost, QString::fromLatin1(label), QString(), [this, r] {
                // The empty reason of Cancel becomes an invalid QVariant rather than an empty
                // string, so reportTask() can tell it from a choice by type alone: "Spam" closes
                // with the string "spam", Cancel with no string at all.
                Overlays::close(this, r.isEmpty() ? QVariant() : QVariant(r));
            }, 40, this);
            b->setAccessibleName(QString::fromLatin1(label));
            row->addWidget(b);
        }
        col->addLayout(row);
    }
};

}  // namespace

// Builds the fixed frame (header, spinner, list body, reply strip, composer) but loads nothing;
// that waits for showEvent(). A null service is allowed and is resolved on first use by service().
DiscussionSheet::DiscussionSheet(QString questionId, McqReviewService* service, QWidget* parent)
    : QWidget(parent), questionId_(std::move(questionId)), service_(service) {
    setObjectName(QStringLiteral("discussionSheet"));
    setAccessibleName(QStringLiteral("Discussion"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s16);
    root->setSpacing(Space::s8);
    root->addWidget(new sheet_parts::GrabHandle(40, this), 0, Qt::AlignHCenter);
    auto* header = new QHBoxLayout;
    header->addWidget(new KitIconView(QStringLiteral("forum"), 22, &AppTokens::accent, this));
    header->addWidget(new KitText(QStringLiteral("Discussion"), [](const QObject* c) { return AppTokens::titleMd(c); }, this), 1);
    sortBox_ = new QComboBox(this);
    sortBox_->setAccessibleName(QStringLiteral("Sort"));
    sortBox_->addItem(QStringLiteral("Top"), QStringLiteral("top"));
    sortBox_->addItem(QStringLiteral("New"), QStringLiteral("new"));
    // activated fires when the user chooses an entry, even the current one, so choosing "Top"
    // again reloads the thread. The item data, not the visible label, is the sort key handed to
    // the service.
    connect(sortBox_, &QComboBox::activated, this, [this](int i) { setSort(sortBox_->itemData(i).toString()); });
    header->addWidget(sortBox_);
    root->addLayout(header);
    spinner_ = new KitSpinner(28, 3, &AppTokens::accent, this);
    root->addWidget(spinner_, 1, Qt::AlignCenter);
    body_ = new QWidget(this);
    list_ = new QVBoxLayout(body_);
    list_->setContentsMargins(0, 0, 0, 0);
    root->addWidget(body_, 1);
    replyStrip_ = new review_view_parts::TintPanel(&AppTokens::accent, false, this);
    auto* strip = new QHBoxLayout(replyStrip_);
    strip->setContentsMargins(Space::s8, Space::s4, Space::s4, Space::s4);
    strip->addWidget(new KitIconView(QStringLiteral("reply"), 16, &AppTokens::accent, replyStrip_));
    replyText_ = new KitText(QString(), [](const QObject* c) {
        TextStyle s = AppTokens::caption(c);
        s.font.setItalic(true);
        return s;
    }, replyStrip_);
    replyText_->setSingleLine();
    strip->addWidget(replyText_, 1);
    auto* closeReply = new IconButton(QStringLiteral("close"), &AppTokens::muted, QStringLiteral("Stop replying"), replyStrip_);
    connect(closeReply, &IconButton::clicked, this, &DiscussionSheet::clearReply);
    strip->addWidget(closeReply);
    root->addWidget(replyStrip_);
    auto* composerRow = new QHBoxLayout;
    composer_ = new sheet_parts::NoteField(QStringLiteral("Share insight or ask…"), 1, 4, this);
    composer_->setAccessibleName(QStringLiteral("Your post"));
    composer_->editor()->setAccessibleName(QStringLiteral("Your post"));
    composerRow->addWidget(composer_, 1);
    QPointer<DiscussionSheet> self(this);
    sendButton_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QString(), QStringLiteral("send"), [self] {
        if (self) self->send();
    }, 44, this);
    sendButton_->setAccessibleName(QStringLiteral("Send"));
    sendButton_->setFixedWidth(52);
    composerRow->addWidget(sendButton_, 0, Qt::AlignBottom);
    root->addLayout(composerRow);
    sheet_parts::submitOnCtrlEnter(this, sendButton_);
    // Has to come after every widget above is built, because refresh() touches the spinner, body,
    // strip, composer and button without null checks. With no reply target yet, it also hides the
    // reply strip.
    refresh();
}

// Creates the sheet without a parent, hands it to the overlay and finishes when the overlay's own
// task does.
QCoro::Task<void> DiscussionSheet::show(QWidget* context, QString questionId) {
    auto* sheet = new DiscussionSheet(std::move(questionId));
    // It opens at 85 % of the window and is dragged by its top edge between half and 95 %.
    kit_host::setDraggableSheetHeight(sheet, 0.85, 0.5, 0.95);
    // Attach before showing: the show event starts the load, and service() then searches the scope
    // set here. In the other order the lookup could miss the app's service and keep the fallback
    // instead.
    AppScope::attach(sheet, AppScope::of(context));
    auto shown = Overlays::showSheet(context, sheet);
    co_await std::move(shown);
}

// Resolves the service in order: the one given to the constructor, the one in the app scope, then
// a new one owned by this sheet and destroyed with it. The result is cached in service_, so a call
// made before the scope is attached would fix the fallback for the sheet's whole life.
McqReviewService* DiscussionSheet::service() {
    if (!service_) service_ = AppScope::find<McqReviewService>(this);
    if (!service_) service_ = new McqReviewService(nullptr, this);
    return service_;
}

void DiscussionSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the widget becomes visible again; started_ limits the
    // automatic load to the first. Later loads come from setSort() and from a successful post.
    if (started_) return;
    started_ = true;
    load();
}

// Sets loading_ and redraws first, so the spinner is up before the request starts. The task gets
// its own copy of sort_, so a later change of order does not alter a request already running.
void DiscussionSheet::load() {
    loading_ = true;
    refresh();
    startTask(QStringLiteral("discussion load"), loadTask(this, sort_));
}

void DiscussionSheet::setSort(const QString& sort) {
    sort_ = sort.isEmpty() ? QStringLiteral("top") : sort;
    load();
}

// The newest load wins: an older reply that lands later is dropped.
QCoro::Task<void> DiscussionSheet::loadTask(QPointer<DiscussionSheet> self, QString sort) {
    // Example: the "Top" load takes generation 1, and choosing "New" before it answers takes 2.
    // When the first reply lands, 1 differs from 2 and it is dropped. No null check is needed
    // here, as a QCoro task runs at once up to its first suspension, while the sheet still exists.
    const int generation = ++self->loadGeneration_;
    QList<DiscussionPost> posts;
    bool failed = false;
    try {
        auto call = self->service()->getThread(self->questionId_, sort);
        posts = (co_await std::move(call)).posts;
    } catch (const std::exception&) {
        failed = true;
    }
    // The null test must come first, since the generation is read through self. A superseded load
    // leaves loading_ set, shows no toast and emits no settled(); the newer load does that when it
    // ends.
    if (!self || generation != self->loadGeneration_) co_return;
    // After a failure posts_ keeps the last list that loaded, and refresh() shows it again.
    if (!failed) self->posts_ = posts;
    self->loading_ = false;
    self->refresh();
    if (failed) review_view_parts::toast(self, QStringLiteral("Couldn't load the discussion. Try again."));
    emit self->settled();
}

void DiscussionSheet::setText(const QString& text) { composer_->setText(text); }

void DiscussionSheet::send() {
    // One post at a time: sending_ stays set until sendTask() ends, so a second press or shortcut
    // meanwhile does nothing. Text made of blanks alone trims to empty and is ignored too.
    if (sending_) return;
    const QString text = composer_->text().trimmed();
    if (text.isEmpty()) return;
    sending_ = true;
    refresh();
    startTask(QStringLiteral("discussion post"), sendTask(this, text, replyTarget_));
}

// A refused post keeps the text and the reply target; a failed one says so as well.
QCoro::Task<void> DiscussionSheet::sendTask(QPointer<DiscussionSheet> self, QString text, std::optional<QString> parent) {
    std::optional<DiscussionPost> created;
    try {
        auto call = self->service()->createPost(self->questionId_, text, parent);
        created = co_await std::move(call);
    } catch (const std::exception&) {
        if (self) review_view_parts::toast(self, QStringLiteral("Couldn't post. Check your connection and try again."));
    }
    if (!self) co_return;
    self->sending_ = false;
    // created is empty both when the service returned no post and when the call threw, so the two
    // cases share the path that keeps the draft. On success the thread is fetched again instead of
    // adding the new post to posts_ locally.
    if (created) {
        self->composer_->setText(QString());
        self->replyTarget_.reset();
        self->replyLabel_.clear();
        self->load();
    }
    self->refresh();
    // After a success the reload emits settled() when it finishes, so emitting it here as well
    // would announce the end before the new list is in.
    if (!created) emit self->settled();
}

// Takes the id and label out of post before refresh(), which clears the tiles, including the one
// whose button holds this copy of the post.
void DiscussionSheet::replyTo(const DiscussionPost& post) {
    replyTarget_ = post.id;
    replyLabel_ = review_figures::replyLabel(post.content);
    refresh();
    composer_->editor()->setFocus();
}

// Drops the target but leaves the typed text alone, so the draft can still be sent, now without a
// parent.
void DiscussionSheet::clearReply() {
    replyTarget_.reset();
    replyLabel_.clear();
    refresh();
}

void DiscussionSheet::toggleUpvote(const QString& postId) { startTask(QStringLiteral("discussion upvote"), upvoteTask(this, postId)); }

// No change before the server answers, and none when it refused (one's own post): the post
// keeps its count rather than showing zero.
QCoro::Task<void> DiscussionSheet::upvoteTask(QPointer<DiscussionSheet> self, QString postId) {
    mcq_review::UpvoteResult result;
    try {
        auto call = self->service()->toggleUpvote(postId);
        result = co_await std::move(call);
    } catch (const std::exception&) {
    }
    if (!self) co_return;
    if (!result.accepted) {
        review_view_parts::toast(self, QStringLiteral("Couldn't record that vote."));
    } else {
        // Looks the post up again by id, because a reload may have replaced posts_ during the
        // wait. If the post is no longer listed, nothing changes.
        for (DiscussionPost& p : self->posts_)
            if (p.id == postId) p = p.copyWith(result.upvoted, result.upvoteCount);
        self->refresh();
    }
    emit self->settled();
}

QCoro::Task<void> DiscussionSheet::reportTask(QPointer<DiscussionSheet> self, QString postId) {
    auto asked = Overlays::showDialog(self, new DiscussionReportDialog);
    const QVariant reason = co_await std::move(asked);
    // Cancel arrives as an invalid QVariant and ends here: no request is made and settled() is not
    // emitted.
    if (!self || reason.typeId() != QMetaType::QString) co_return;
    try {
        auto call = self->service()->reportPost(postId, reason.toString());
        co_await std::move(call);
    } catch (const std::exception&) {
    }
    if (!self) co_return;
    startTask(QStringLiteral("discussion thanks"),
              BottomToast::showSnackBar(self, QStringLiteral("Thanks — moderators notified."), AppTokens::ink(self), 4000));
    emit self->settled();
}

// Redraws from the current fields and can be called at any time after construction. The spinner
// and the list body are never visible together, and the reply strip shows exactly while
// replyTarget_ has a value.
void DiscussionSheet::refresh() {
    spinner_->setVisible(loading_);
    body_->setVisible(!loading_);
    replyStrip_->setVisible(replyTarget_.has_value());
    replyText_->setText(QStringLiteral("Replying: ") + replyLabel_);
    composer_->editor()->setPlaceholderText(replyTarget_ ? QStringLiteral("Write a reply…") : QStringLiteral("Share insight or ask…"));
    sendButton_->setLoading(sending_);
    // The controls above are updated even during a load, but the list is not: its old tiles stay
    // in place, hidden with body_, until the load ends and refresh() runs again.
    if (loading_) return;
    clearLayout(list_);
    if (posts_.isEmpty()) {
        auto* empty = new QWidget(body_);
        empty->setObjectName(QStringLiteral("noDiscussion"));
        auto* col = new QVBoxLayout(empty);
        col->addStretch(1);
        col->addWidget(new KitIconView(QStringLiteral("forum"), 48, &AppTokens::muted, empty), 0, Qt::AlignHCenter);
        auto* title = new KitText(QStringLiteral("No discussion yet"), [](const QObject* c) { return AppTokens::titleSm(c); }, empty);
        title->setAlignment(Qt::AlignCenter);
        col->addWidget(title);
        auto* line = mutedCaption(QStringLiteral("Be the first to ask or share insight."), empty);
        line->setAlignment(Qt::AlignCenter);
        col->addWidget(line);
        col->addStretch(1);
        list_->addWidget(empty, 1);
        return;
    }
    auto scroll = PageScroll::make(body_, QMargins(), Space::s8);
    for (const DiscussionPost& p : posts_) scroll.column->addWidget(buildPost(p, scroll.body));
    // The stretch takes up the spare height, so a short thread stays packed at the top instead of
    // spreading over the sheet.
    scroll.column->addStretch(1);
    list_->addWidget(scroll.area, 1);
}

// Builds one tile from a snapshot of the post. Tiles are not updated in place: a new vote count
// appears because refresh() builds them anew.
QWidget* DiscussionSheet::buildPost(const DiscussionPost& post, QWidget* parent) {
    auto* tile = new review_view_parts::TintPanel(&AppTokens::border, true, parent);
    tile->setObjectName(QStringLiteral("postTile"));
    // Uses only the start of the post as the accessible name: a text of 200 characters gives its
    // first 80, a shorter one is taken whole.
    tile->setAccessibleName(post.content.left(80));
    auto* col = new QVBoxLayout(tile);
    col->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    col->setSpacing(Space::s4);
    auto* top = new QHBoxLayout;
    if (post.isInstructor) top->addWidget(review_view_parts::chip(QStringLiteral("Instructor"), review_figures::Tone::indigo, tile));
    if (post.isAcceptedAnswer) top->addWidget(review_view_parts::chip(QStringLiteral("✓ Accepted"), review_figures::Tone::green, tile));
    top->addStretch(1);
    if (post.createdAt) {
        // The caption is left out when there is no creation time, and also when relativeTime()
        // returns an empty text.
        const QString age = review_figures::relativeTime(*post.createdAt, Clock::now());
        if (!age.isEmpty()) top->addWidget(mutedCaption(age, tile));
    }
    col->addLayout(top);
    col->addWidget(new KitText(post.content, [](const QObject* c) { return AppTokens::body(c); }, tile));
    if (post.isEdited) col->addWidget(mutedCaption(QStringLiteral("(edited)"), tile));
    auto* actions = new QHBoxLayout;
    QPointer<DiscussionSheet> self(this);
    using sheet_parts::CtaButton;
    auto* up = new CtaButton(CtaButton::Kind::link, QString::number(post.upvoteCount), post.didIUpvote ? QStringLiteral("thumb_up") : QStringLiteral("thumb_up_off_alt"),
                             [self, id = post.id] {
                                 if (self) self->toggleUpvote(id);
                             }, 32, tile);
    up->setObjectName(QStringLiteral("upvote"));
    up->setAccessibleName(QStringLiteral("Upvote, %1").arg(post.upvoteCount));
    up->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    actions->addWidget(up);
    // The count appears from one reply on: 0 gives "Reply", 3 gives "Reply · 3". The same text
    // serves as the accessible name.
    const QString replyLabel = post.replyCount >= 1 ? QStringLiteral("Reply · %1").arg(post.replyCount) : QStringLiteral("Reply");
    auto* reply = new CtaButton(CtaButton::Kind::link, replyLabel, QStringLiteral("reply"), [self, post] {
        if (self) self->replyTo(post);
    }, 32, tile);
    reply->setAccessibleName(replyLabel);
    reply->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    actions->addWidget(reply);
    // The two link buttons have a Maximum width policy, so they keep to their size hint and this
    // stretch pushes the flag to the right edge.
    actions->addStretch(1);
    auto* flag = new IconButton(QStringLiteral("outlined_flag"), &AppTokens::muted, QStringLiteral("Report post"), tile);
    connect(flag, &IconButton::clicked, this, [self, id = post.id] {
        if (self) startTask(QStringLiteral("discussion report"), reportTask(self, id));
    });
    actions->addWidget(flag);
    col->addLayout(actions);
    return tile;
}
