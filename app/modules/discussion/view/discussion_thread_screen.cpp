#include "app/modules/discussion/view/discussion_thread_screen.h"
#include "app/core/signal_wait.h"

#include <QApplication>
#include <utility>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QCoroSignal>
#include <QVBoxLayout>

#include "app/api_service/api_service.h"
#include "app/core/app_scope.h"
#include "app/core/network/connectivity_monitor.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/modules/discussion/store/discussion_failure_text.h"
#include "app/helpers/spacing.h"
#include "app/modules/discussion/store/discussion_compose_rules.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/store/discussion_signed_in_user.h"
#include "app/modules/discussion/store/discussion_compose_assist.h"
#include "app/modules/discussion/store/discussion_post_menu.h"
#include "app/modules/discussion/store/discussion_share_helper.h"
#include "app/modules/discussion/view/discussion_compose_bar.h"
#include "app/modules/discussion/view/discussion_compose_extras.h"
#include "app/modules/discussion/view/discussion_question_card.h"
#include "app/modules/discussion/view/discussion_compose_strips.h"
#include "app/modules/discussion/view/discussion_edit_dialog.h"
#include "app/modules/discussion/view/discussion_inline_reply_composer.h"
#include "app/modules/discussion/view/discussion_leave_confirm.h"
#include "app/modules/discussion/view/discussion_report_sheet.h"
#include "app/modules/discussion/view/discussion_entrance_effect.h"
#include "app/modules/discussion/view/discussion_post_card.h"
#include "app/modules/discussion/view/discussion_related_strip.h"
#include "app/modules/discussion/view/discussion_sort_control.h"
#include "app/services/analytics/discussion_draft_service.h"
#include "app/services/community/discussion_count_cache.h"
#include "app/services/socket/in_app_push_socket_service.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/shell/duzeri_ask_button.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/services/settings/exam_font_scale.h"
#include "app/widgets/attempt/exam_font_scale_views.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

namespace dr = discussion_records;


DiscussionThreadStore::Dependencies DiscussionThreadScreen::appDependencies(QWidget* context) {
    DiscussionThreadStore::Dependencies d;
    d.socket = AppScope::find<InAppPushSocketService>(context);
    // The token is read afresh from the credential store for every request, poll votes included,
    // rather than once per view: a token refreshed meanwhile, or a student who signed out and in
    // again while the thread stayed open, is followed instead of sending a stale credential.
    d.headers = []() -> QCoro::Task<HttpHeaders> {
        auto task = ApiService().standardHeaders(ApiService::TokenMode::WhenPresent);
        co_return co_await std::move(task);
    };
    d.currentUserId = discussion_signed_in_user::storedId();
    QPointer<QWidget> screen(context);
    d.isTopMost = [screen] {
        if (!screen) return false;
        Navigator* nav = Navigator::of(screen);
        QWidget* top = nav ? nav->topPage() : nullptr;
        const bool onTop = !nav || (top && (top == screen || top->isAncestorOf(screen)));
        return onTop && Overlays::openCount(screen) == 0;
    };
    d.isOnline = []() -> QCoro::Task<bool> {
        auto check = ConnectivityMonitor::instance().checkConnectivity();
        const QStringList results = co_await std::move(check);
        for (const QString& r : results)
            if (r != QLatin1String("none")) co_return true;
        co_return false;
    };
    d.invalidateCount = [self = QPointer<QWidget>(context)](const QString& questionId) {
        if (auto* cache = self ? AppScope::find<DiscussionCountCache>(self) : nullptr) cache->invalidate(questionId);
    };
    d.keepUnsent = [](QString key, QString body) { return DiscussionDraftService::instance().keepUnsent(key, body); };
    d.saveOffline = [](QString key, QString body) -> QCoro::Task<void> {
        const auto parts = discussion_compose::draftParts(key, body);
        auto save = DiscussionDraftService::instance().save(parts.body, parts.parentId, parts.questionId);
        co_await std::move(save);
    };
    d.restoreText = [](QString key) { return DiscussionDraftService::instance().restoreFor(key); };
    d.markPosted = [](QString key) { return DiscussionDraftService::instance().markPostedFor(key); };
    return d;
}

DiscussionThreadScreen::DiscussionThreadScreen(DiscussionThreadParams params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    build();
}

DiscussionThreadScreen::DiscussionThreadScreen(DiscussionThreadParams params, DiscussionThreadStore::Dependencies deps, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), deps_(std::move(deps)), depsGiven_(true) {
    build();
}

DiscussionThreadScreen::~DiscussionThreadScreen() {
    if (assist_) assist_->close();
    if (!store_) return;
    store_->saveDraftIfDirty(compose_->text());
    store_->close();
}

void DiscussionThreadScreen::build() {
    setObjectName(QStringLiteral("DiscussionThreadScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar_ = bar;
    bar->setContentsMargins(Space::s8, Space::s8, Space::s16, Space::s8);
    bar->setSpacing(Space::s8);  // its own: the page's column has none, and the title would touch the back button
    auto* back = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("arrow_back"),
                                            [this] { startTask(QStringLiteral("discussion leave"), leave()); }, 36, this);
    back->setAccessibleName(QStringLiteral("Back"));
    back->setFixedWidth(40);
    bar->addWidget(back);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    title_ = new KitText(QString(), [](const QObject* c) { return AppTokens::appBarTitle(c); }, this);
    title_->setObjectName(QStringLiteral("DiscussionTitle"));
    subtitle_ = new KitText(QString(), [](const QObject* c) { return AppTokens::appBarSubtitle(c); }, this);
    titles->addWidget(title_);
    titles->addWidget(subtitle_);
    bar->addLayout(titles, 1);
    auto* search = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("search"), [this] {
        kit_host::openRoute(this, QStringLiteral("discussionSearch"));
    }, 36, this);
    search->setFixedWidth(40);
    search->setAccessibleName(QStringLiteral("Search discussions"));
    search->setToolTip(search->accessibleName());
    search->setObjectName(QStringLiteral("DiscussionSearchButton"));
    search_ = search;
    bar->addWidget(search);
    follow_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("notifications_none"), [this] {
        if (store_) startTask(QStringLiteral("discussion follow"), store_->toggleFollow());
    }, 36, this);
    follow_->setFixedWidth(40);
    follow_->setCheckable(true);
    follow_->setObjectName(QStringLiteral("DiscussionFollow"));
    follow_->hide();
    bar->addWidget(follow_);
    share_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("share"), [this] { shareThread(); }, 36, this);
    share_->setFixedWidth(40);
    share_->setAccessibleName(QStringLiteral("Share discussion"));
    share_->setToolTip(QStringLiteral("Share"));
    share_->setObjectName(QStringLiteral("DiscussionShare"));
    share_->hide();
    bar->addWidget(share_);
    page->addLayout(bar);
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("DiscussionThreadBody"));
    auto* under = new QVBoxLayout(body_);
    under->setContentsMargins(0, 0, 0, 0);
    under->setSpacing(0);
    page->addWidget(body_, 1);
    // The thread's parts stand at their own gaps (rebuild); the posts keep 12 apart.
    const PageScroll body = PageScroll::make(this, QMargins(Space::s16, Space::s8, Space::s16, Space::s16), 0);
    scroll_ = body.area;
    column_ = body.column;
    // A pull past the top (or F5, Ctrl+R) loads the thread again, spinner and all; the list can
    // always be scrolled, so a short thread can be pulled too.
    auto* pull = new AppRefresh([self = QPointer<DiscussionThreadScreen>(this)]() -> QCoro::Task<void> {
        QPointer<DiscussionThreadStore> store = self ? self->store_ : nullptr;
        if (!store) co_return;
        store->load(false);
        while (store && store->loading()) {
            SignalWait changed(store.data(), &DiscussionThreadStore::changed, std::chrono::seconds(30));
            if (co_await changed != SignalWait::Outcome::fired) co_return;
        }
    }, scroll_, this);
    pull->setObjectName(QStringLiteral("DiscussionThreadRefresh"));
    under->addWidget(pull, 1);
    auto* refreshKey = new QShortcut(QKeySequence::Refresh, this, [pull] { pull->refresh(); }, Qt::WidgetWithChildrenShortcut);
    Q_UNUSED(refreshKey);
    compose_ = new DiscussionComposeBar([this] { post(); }, this);
    // The reply typed here is kept as the thread's draft when the page goes: nothing to ask.
    compose_->setProperty(kit_host::kKeepsTypedInputProperty, true);
    undoBar_ = new RoundedBox([](const QObject* c) { return AppTokens::ink2(c); }, [](const QObject* c) { return AppTokens::ink2(c); }, 10, this);
    undoBar_->setObjectName(QStringLiteral("DiscussionUndoBar"));
    auto* undoRow = new QHBoxLayout(undoBar_);
    undoRow->setContentsMargins(Space::s16, Space::s8, Space::s8, Space::s8);
    undoRow->addWidget(sheet_parts::text(QStringLiteral("Deleted."), [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::surface(c)); }, undoBar_), 1);
    auto* undo = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("Undo"), QString(), [this] {
        undoBar_->hide();
        if (store_ && !undoPostId_.isEmpty()) startTask(QStringLiteral("discussion undo delete"), store_->undoDelete(undoPostId_));
        undoPostId_.clear();
    }, 30, undoBar_);
    undo->setAccessibleName(QStringLiteral("Undo"));
    undo->setInk(&AppTokens::accentSoft);  // the accent itself barely shows on the ink band
    undoRow->addWidget(undo);
    undoBar_->hide();
    auto* undoHolder = new QHBoxLayout;
    undoHolder->setContentsMargins(Space::s16, 0, Space::s16, Space::s8);
    undoHolder->addWidget(undoBar_);
    under->addLayout(undoHolder);
    DiscussionAttachments::Dependencies media;
    media.headers = [this]() -> QCoro::Task<HttpHeaders> {
        if (!deps_.headers) co_return HttpHeaders();
        auto task = deps_.headers();
        co_return co_await std::move(task);
    };
    // Above the compose bar, from the top: the mention, similar-thread and label strips, then
    // the attached images and the voice note, nearest to the bar that sends them.
    assistHost_ = new QWidget(this);
    assistHost_->setObjectName(QStringLiteral("DiscussionAssist"));
    auto* assistColumn = new QVBoxLayout(assistHost_);
    assistColumn->setContentsMargins(0, 0, 0, 0);
    assistColumn->setSpacing(Space::s6);
    under->addWidget(assistHost_);
    extras_ = new DiscussionComposeExtras(compose_, media, this);
    connect(extras_->attachments(), &DiscussionAttachments::toast, this, &DiscussionThreadScreen::showToast);
    under->addWidget(extras_);
    under->addWidget(compose_);
    replyComposer_ = new DiscussionInlineReplyComposer([this] {
        if (store_) startTask(QStringLiteral("discussion reply"), runReply(store_->replies().target()));
    }, this);
    replyComposer_->hide();
    status_ = mutedCaption(QString(), this);
    status_->setObjectName(QStringLiteral("DiscussionStatus"));
    status_->hide();
    // The tutor knows which screen it is asked from; its button starts clear of the compose bar.
    DuzeriScreenContext tutor;
    tutor.screen = QStringLiteral("discussion_thread");
    tutor.summary = QStringLiteral("Discussion thread");
    duzeri_ask_button::attach(this, 110, 16, tutor);
    // The system back and the back chord reach the navigator without passing the screen's own
    // keys: they ask first while pictures upload, as the back arrow and Escape do.
    Navigator::setBackGuard(this, [this] {
        if (leaving_ || !extras_->attachments()->hasPendingUploads()) return true;
        startTask(QStringLiteral("discussion leave"), leave());
        return false;
    });
}

// The thread reads at the exam text size, chosen from the app bar as on the exam screens. The
// scale is found once the screen has joined the window.
void DiscussionThreadScreen::followExamTextSize() {
    ExamFontScale* scale = AppScope::find<ExamFontScale>(this);
    auto* size = new FontScaleControlButton(scale, this);
    size->setObjectName(QStringLiteral("DiscussionTextSize"));
    bar_->insertWidget(bar_->indexOf(search_), size);
    auto* page = static_cast<QVBoxLayout*>(layout());
    const int at = page->indexOf(body_);
    page->removeWidget(body_);
    page->insertWidget(at, new FontScaledTextArea(body_, scale, this), 1);
}

void DiscussionThreadScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    followExamTextSize();
    if (!depsGiven_) deps_ = appDependencies(this);
    store_ = new DiscussionThreadStore(params_, deps_, this);
    connect(store_, &DiscussionThreadStore::changed, this, &DiscussionThreadScreen::rebuild);
    connect(store_, &DiscussionThreadStore::reactionsChanged, this, &DiscussionThreadScreen::showReactions);
    connect(store_, &DiscussionThreadStore::toast, this, &DiscussionThreadScreen::showToast);
    connect(store_, &DiscussionThreadStore::deletedNotice, this, &DiscussionThreadScreen::showDeletedNotice);
    connect(store_, &DiscussionThreadStore::snackBar, this, [this](const QString& text) { showSnackBar(text, 3000); });
    store_->start();
    startAssist();
    rebuild();
    // The draft is looked up as the screen starts and again whenever what the screen knows
    // changes, until a key could be made: a thread opened by its display id alone learns its
    // question id from the thread record loaded later.
    startTask(QStringLiteral("discussion draft restore"), hydrateDraft());
    connect(store_, &DiscussionThreadStore::changed, this, [this] {
        if (!store_->draftHydrated()) startTask(QStringLiteral("discussion draft restore"), hydrateDraft());
    });
}

QCoro::Task<void> DiscussionThreadScreen::hydrateDraft() {
    QPointer<DiscussionThreadScreen> self(this);
    auto find = store_->hydrateDraft();
    const QString text = co_await std::move(find);
    if (!self || text.isEmpty() || !compose_->text().trimmed().isEmpty()) co_return;
    compose_->setText(text);
}

void DiscussionThreadScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        startTask(QStringLiteral("discussion leave"), leave());
        return;
    }
    QWidget::keyPressEvent(event);
}

// Pictures still uploading are discarded only when the student says so.
QCoro::Task<void> DiscussionThreadScreen::leave() {
    QPointer<DiscussionThreadScreen> self(this);
    if (extras_->attachments()->hasPendingUploads()) {
        auto ask = kit_host::showDialog(this, new DiscussionLeaveConfirm);
        const bool discard = (co_await std::move(ask)).toBool();
        if (!self || !discard) co_return;
    }
    // The student chose to leave: the guard lets this request through.
    leaving_ = true;
    kit_host::maybePop(this);
    if (self) leaving_ = false;
}

QList<DiscussionPostCard*> DiscussionThreadScreen::postCards() const { return findChildren<DiscussionPostCard*>(); }

QString DiscussionThreadScreen::statusText() const { return status_->text(); }

void DiscussionThreadScreen::showToast(DiscussionThreadStore::Tone tone, const QString& text) {
    const QColor colour = tone == DiscussionThreadStore::Tone::success ? AppTokens::success(this)
                          : tone == DiscussionThreadStore::Tone::warning ? AppTokens::warning(this)
                                                                         : AppTokens::danger(this);
    startTask(QStringLiteral("discussion toast"), BottomToast::showBottomToastOverlay(colour, this, text));
}

void DiscussionThreadScreen::post() { startTask(QStringLiteral("discussion post"), runPost()); }

QCoro::Task<void> DiscussionThreadScreen::runPost() {
    QPointer<DiscussionThreadScreen> self(this);
    if (!store_) co_return;
    DiscussionComposeInput input;
    input.text = compose_->text();
    extras_->fill(input);
    if (assist_) input.label = assist_->composeLabel();
    auto publish = store_->publish(input);
    const bool cleared = co_await std::move(publish);
    if (!self || !cleared) co_return;
    compose_->setText(QString());
    extras_->clearAfterPost();
}

void DiscussionThreadScreen::rebuild() {
    if (!store_) return;
    const DiscussionThreadStore& s = *store_;
    QString title = dr::text(s.thread(), "mcq_display_id");
    if (title.isEmpty()) title = params_.mcqDisplayId;
    if (dr::isConceptThread(s.thread())) title = dr::text(s.thread(), "concept_title");
    title_->setText(title.isEmpty() ? QStringLiteral("Discussion") : title);
    QString topic = dr::text(s.thread(), "topic_name_cached");
    if (topic.isEmpty()) topic = dr::text(s.mcq(), "topic_name");
    subtitle_->setText(topic);
    subtitle_->setVisible(!topic.isEmpty());
    compose_->setPosting(s.posting());
    extras_->setPosting(s.posting());
    // The bell and the share button wait for the thread record: neither can act without it.
    const bool threadKnown = s.thread().is_object() && !s.thread().empty();
    follow_->setVisible(threadKnown);
    share_->setVisible(threadKnown);
    const bool following = dr::flag(s.thread(), "following");
    follow_->setKind(following ? sheet_parts::CtaButton::Kind::link : sheet_parts::CtaButton::Kind::ghost);
    follow_->setIcon(following ? QStringLiteral("notifications_active") : QStringLiteral("notifications_none"));
    follow_->setChecked(following);
    follow_->setAccessibleName(following ? QStringLiteral("Following thread. Tap to unfollow.") : QStringLiteral("Not following. Tap to follow and get notified."));
    follow_->setToolTip(following ? QStringLiteral("Unfollow thread") : QStringLiteral("Follow thread (notify on new posts)"));
    const int scrollAt = scroll_->verticalScrollBar()->value();
    const bool replyFocused = replyComposer_->isAncestorOf(QApplication::focusWidget());
    // The control that started this rebuild (a reaction, Reply) goes with its old card, and the
    // focus would go with it. It waits on the list instead (whose keys still scroll it) and goes
    // to the control's twin on the post's new card once that is on show.
    const FocusedControl focused = focusedControl();
    if (focused.valid() || (QApplication::focusWidget() && scroll_->widget()->isAncestorOf(QApplication::focusWidget())) || replyFocused)
        scroll_->setFocus(Qt::OtherFocusReason);
    // The new cards are shown from the event loop, and till then the list is as short as the
    // question card: the scroll area would clamp its place to the top. The list keeps its height
    // until the new cards are on show.
    holdListHeight();
    // The reply field outlives the cards it is shown in.
    replyComposer_->hide();
    replyComposer_->setParent(this);
    replyComposer_->setSending(s.replies().sending());
    clearLayout(column_);
    if (s.loading()) {
        status_->setText(QStringLiteral("Loading…"));
        column_->addStretch(1);
        column_->addWidget(new KitSpinner(28, 3, [](const QObject* c) { return AppTokens::accent(c); }, scroll_->widget()), 0, Qt::AlignHCenter);
    } else if (!s.loadError().isEmpty()) {
        addErrorBody(s.loadError());
    } else {
        // Asked of the card itself: a layout counts a widget not yet shown as empty, and every
        // card added to a thread on show is one until the event loop shows it.
        if (addQuestionCard()) column_->addSpacing(28);
        addSortRow();
        column_->addSpacing(Space::s8);
        addPosts();
        if (!s.related().isEmpty()) {
            column_->addSpacing(Space::s16);
            column_->addWidget(new DiscussionRelatedStrip(s.related(), scroll_->widget()));
        }
    }
    column_->addStretch(1);
    rebuildAssist();
    scroll_->verticalScrollBar()->setValue(scrollAt);
    releaseListHeight(scrollAt, focused);
    if (replyFocused && replyComposer_->isVisible()) replyComposer_->editor()->setFocus();
}

void DiscussionThreadScreen::holdListHeight() {
    ++listHold_;
    QWidget* list = scroll_->widget();
    list->setMinimumHeight(std::max(list->minimumHeight(), list->height()));
}

void DiscussionThreadScreen::releaseListHeight(int scrollAt, FocusedControl focused) {
    // Queued behind the showing of the new cards; only the newest rebuild lets go.
    QPointer<DiscussionThreadScreen> self(this);
    const int hold = listHold_;
    QMetaObject::invokeMethod(this, [self, hold, scrollAt, focused] {
        if (!self || self->listHold_ != hold) return;
        self->scroll_->widget()->setMinimumHeight(0);
        self->scroll_->verticalScrollBar()->setValue(scrollAt);
        if (std::exchange(self->revealComposer_, false)) self->revealComposer();
        else if (focused.valid() && self->scroll_->hasFocus()) self->refocus(focused);
    }, Qt::QueuedConnection);
}

void DiscussionThreadScreen::revealComposer() {
    if (!replyComposer_->isVisible()) return;
    // The cards were laid out from the event loop; the field's place is known once they are.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    scroll_->ensureWidgetVisible(replyComposer_, 0, Space::s24);
    replyComposer_->editor()->setFocus(Qt::OtherFocusReason);
}

DiscussionThreadScreen::FocusedControl DiscussionThreadScreen::focusedControl() const {
    QWidget* w = QApplication::focusWidget();
    if (!w || !scroll_->widget()->isAncestorOf(w) || w->accessibleName().isEmpty()) return {};
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* card = qobject_cast<DiscussionPostCard*>(p)) return {card->postId(), w->accessibleName()};
    return {};
}

void DiscussionThreadScreen::refocus(const FocusedControl& control) {
    for (DiscussionPostCard* card : postCards()) {
        if (card->postId() != control.postId) continue;
        for (QWidget* w : card->findChildren<QWidget*>())
            if (w->accessibleName() == control.name && (w->focusPolicy() & Qt::TabFocus)) {
                // Not a Tab move: the list stays where the student scrolled it.
                w->setFocus(Qt::OtherFocusReason);
                return;
            }
    }
}

bool DiscussionThreadScreen::addQuestionCard() {
    const DiscussionThreadStore& s = *store_;
    const auto present = [](const Json& j) { return j.is_object() && !j.empty(); };
    if (!present(s.thread()) && !present(s.questionFull()) && !present(s.mcq())) return false;
    auto* card = new DiscussionQuestionCard(DiscussionQuestionCardModel::from(s.thread(), s.questionFull(), s.mcq()), questionExpanded_, scroll_->widget());
    connect(card, &DiscussionQuestionCard::expandedChanged, this, [this](bool on) { questionExpanded_ = on; });
    column_->addWidget(card);
    return true;
}

void DiscussionThreadScreen::addErrorBody(const QString& error) {
    status_->setText(error);
    auto* body = new QWidget(scroll_->widget());
    body->setObjectName(QStringLiteral("DiscussionErrorBody"));
    auto* column = new QVBoxLayout(body);
    column->setSpacing(Space::s8);
    column->addWidget(new KitIconView(QStringLiteral("error_outline"), 40, [](const QObject* c) { return AppTokens::danger(c); }, body), 0, Qt::AlignHCenter);
    auto* title = sheet_parts::text(QStringLiteral("Couldn't load discussion"), [](const QObject* c) { return AppTokens::titleSm(c); }, body);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto* detail = mutedCaption(discussion_failure_text::forStudent(error), body);
    detail->setAlignment(Qt::AlignHCenter);
    column->addWidget(detail);
    auto* retry = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Retry"), QStringLiteral("refresh"),
                                             [this] { store_->load(false); }, 40, body);
    retry->setAccessibleName(QStringLiteral("Retry"));
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column_->addStretch(1);
    column_->addWidget(body);
}

void DiscussionThreadScreen::addSortRow() {
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s6);
    auto* heading = sheet_parts::text(headingText(store_->headingCount()), [](const QObject* c) {
        auto style = AppTokens::titleMd(c);
        style.font.setWeight(QFont::ExtraBold);
        return style;
    }, scroll_->widget());
    heading->setObjectName(QStringLiteral("DiscussionHeading"));
    status_->setText(heading->text());
    row->addWidget(heading);
    row->addStretch(1);
    // Ordering one post means nothing; two (deleted ones too) get the control.
    if (store_->posts().size() >= 2)
        row->addWidget(new DiscussionSortControl(store_->sort(), [store = QPointer<DiscussionThreadStore>(store_)](const QString& value) {
            if (store) store->setSort(value);
        }, scroll_->widget()));
    column_->addLayout(row);
}

QString DiscussionThreadScreen::headingText(qint64 count) { return QStringLiteral("Discussions (") + QString::number(count) + QLatin1Char(')'); }

void DiscussionThreadScreen::addPosts() {
    const DiscussionThreadStore& s = *store_;
    auto* list = new QVBoxLayout;
    list->setSpacing(Space::s12);
    column_->addLayout(list);
    if (s.ai().failure()) {
        auto* chip = new RoundedBox([](const QObject* c) { return AppTokens::warningSoft(c); }, [](const QObject* c) { return AppTokens::warning(c); }, 12, scroll_->widget());
        auto* inner = new QHBoxLayout(chip);
        inner->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        auto* line = sheet_parts::text(QStringLiteral("The AI answer didn't finish."), [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink(c)); }, chip);
        line->setObjectName(QStringLiteral("DiscussionAiFailure"));
        inner->addWidget(line, 1);
        if (s.ai().failure()->retryAvailable) {
            auto* retry = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("Retry"), QString(), [this] {
                showToast(DiscussionThreadStore::Tone::warning, QStringLiteral("AI responses are paused. Peers or faculty will reply here."));
            }, 30, chip);
            retry->setAccessibleName(QStringLiteral("Retry the AI answer"));
            inner->addWidget(retry);
        }
        list->addWidget(chip);
    }
    // Deleted, held and streaming posts are drawn by their cards, but a thread of only those
    // reads as not started yet, unless the AI tutor is writing.
    const bool anyVisible = std::any_of(s.posts().begin(), s.posts().end(), [](const Json& p) { return dr::isVisible(p); });
    if (!anyVisible && !s.ai().aiTyping()) {
        list->addWidget(emptyCard());
        return;
    }
    for (const Json& p : s.posts()) {
        const bool own = !dr::text(p, "user_id").isEmpty() && dr::text(p, "user_id") == deps_.currentUserId;
        // The card's own identity (its highlight, its entrance) is its "_id" alone, as its
        // actions are: a record that carries only "id" is drawn plain.
        const QString id = dr::actionId(p);
        const bool highlighted = !id.isEmpty() && id == s.anchorPostId();
        auto* card = new DiscussionPostCard(p, own, highlighted, scroll_->widget());
        list->addWidget(card);
        card->setActions(cardActions(p, own));
        // The thread is drawn anew on every change; a post enters with a short rise the first
        // time it is shown only, so a reaction or a reply elsewhere does not replay it.
        if (!id.isEmpty() && !enteredPostIds_.contains(id)) {
            enteredPostIds_.insert(id);
            DiscussionEntranceEffect::run(card);
        }
    }
}

void DiscussionThreadScreen::showReactions(const QString& postId, const Json& post) {
    // A reaction changes only its post's chips: they ease in place (and keep the focus) rather
    // than being built anew with the whole thread. A post not on show draws the thread again.
    auto* card = scroll_->widget()->findChild<DiscussionPostCard*>(QStringLiteral("DiscussionPost_") + postId);
    if (!card) return rebuild();
    card->showReactions(post);
}

QWidget* DiscussionThreadScreen::emptyCard() {
    auto* empty = new RoundedBox([](const QObject* c) { return AppTokens::surface2(c); }, [](const QObject* c) { return AppTokens::border(c); }, 14, scroll_->widget());
    empty->setObjectName(QStringLiteral("DiscussionEmptyCard"));
    auto* inner = new QVBoxLayout(empty);
    inner->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    inner->setSpacing(Space::s6);
    inner->addWidget(new KitIconView(QStringLiteral("forum"), 32, [](const QObject* c) { return AppTokens::muted(c); }, empty), 0, Qt::AlignHCenter);
    auto* title = sheet_parts::text(QStringLiteral("Start the discussion"), [](const QObject* c) { return AppTokens::titleSm(c); }, empty);
    title->setAlignment(Qt::AlignHCenter);
    inner->addWidget(title);
    auto* hint = mutedCaption(
        QStringLiteral(
            "Ask a clarifying question, share how you approached this MCQ, or invite peers to weigh in. Type your message below to begin."),
        empty);
    hint->setAlignment(Qt::AlignHCenter);
    inner->addWidget(hint);
    return empty;
}

DiscussionPostCard::Actions DiscussionThreadScreen::cardActions(const Json& post, bool own) {
    DiscussionPostCard::Actions a;
    const QString id = dr::postId(post);
    if (id.isEmpty()) return a;
    // Reacting, replying, editing, deleting and reporting name the post by its "_id" alone: a
    // record that only carries "id" is drawn with its controls, but they act on nothing.
    const QString actionId = dr::actionId(post);
    QPointer<DiscussionThreadStore> store(store_);
    a.react = [store, actionId](const QString& emoji) { if (store && !actionId.isEmpty()) store->react(actionId, emoji); };
    a.reply = [this, actionId] { if (!actionId.isEmpty()) toggleReplyComposer(actionId); };
    a.vote = [store, id](int option) {
        // A tap that falls while this post's vote is on its way sends nothing and gives no tick.
        if (!store || store->pollVoting(id)) return;
        Haptics::selection();
        startTask(QStringLiteral("discussion poll vote"), store->votePoll(id, option));
    };
    a.pollVoting = store_->pollVoting(id);
    a.toggleReplies = [store, actionId] { if (store && !actionId.isEmpty()) store->toggleReplies(actionId); };
    a.reactToReply = [store](const QString& replyId, const QString& emoji) { if (store) store->react(replyId, emoji); };
    a.menuAction = [this, id](const QString& value) { runMenuAction(id, value); };
    if (own) {
        a.edit = [this, actionId] { if (!actionId.isEmpty()) startTask(QStringLiteral("discussion edit"), runEdit(actionId)); };
        a.remove = [this, actionId] { if (!actionId.isEmpty()) startTask(QStringLiteral("discussion delete"), runDelete(actionId)); };
    } else {
        // Anyone else's post can be reported, the assistant's answers included.
        a.report = [this, actionId] { if (!actionId.isEmpty()) startTask(QStringLiteral("discussion report"), runReport(actionId)); };
    }
    a.composerOpen = !actionId.isEmpty() && store_->replies().target() == actionId;
    a.repliesExpanded = !actionId.isEmpty() && store_->replies().expanded(actionId);
    a.replies = actionId.isEmpty() ? QList<Json>() : store_->replies().repliesOf(actionId);
    a.composer = replyComposer_;
    return a;
}

void DiscussionThreadScreen::toggleReplyComposer(const QString& postId) {
    if (!store_) return;
    // Opening, closing or moving the composer starts an empty reply.
    replyComposer_->setText(QString());
    // Set before the rebuild the toggle starts, whose cards are shown from the event loop.
    revealComposer_ = store_->replies().target() != postId;
    store_->toggleReplyComposer(postId);
    if (store_->replies().target() == postId) replyComposer_->editor()->setFocus();
}

QCoro::Task<void> DiscussionThreadScreen::runReply(QString parentId) {
    QPointer<DiscussionThreadScreen> self(this);
    if (!store_ || parentId.isEmpty()) co_return;
    auto send = store_->submitReply(parentId, replyComposer_->text());
    const bool emptied = co_await std::move(send);
    if (self && emptied) replyComposer_->setText(QString());
}

QCoro::Task<void> DiscussionThreadScreen::runReport(QString postId) {
    QPointer<DiscussionThreadScreen> self(this);
    auto sheet = kit_host::showSheet(this, new DiscussionReportSheet);
    const QVariantMap answer = (co_await std::move(sheet)).toMap();
    if (!self || !store_ || answer.isEmpty()) co_return;
    auto send = store_->report(postId, answer.value(QStringLiteral("reason")).toString(), answer.value(QStringLiteral("notes")).toString());
    co_await std::move(send);
}

QCoro::Task<void> DiscussionThreadScreen::runDelete(QString postId) {
    QPointer<DiscussionThreadScreen> self(this);
    auto ask = kit_host::showDialog(this, new DiscussionDeleteConfirm);
    const bool yes = (co_await std::move(ask)).toBool();
    if (!self || !store_ || !yes) co_return;
    auto send = store_->deletePost(postId);
    co_await std::move(send);
}

QCoro::Task<void> DiscussionThreadScreen::runEdit(QString postId) {
    QPointer<DiscussionThreadScreen> self(this);
    if (!store_) co_return;
    Json post;
    for (const Json& p : store_->posts())
        if (dr::postId(p) == postId) post = p;
    if (!post.is_object()) co_return;
    auto ask = kit_host::showDialog(this, new DiscussionEditDialog(dr::text(post, "content"), dr::text(post, "tag")));
    const QVariantMap answer = (co_await std::move(ask)).toMap();
    if (!self || !store_ || answer.isEmpty()) co_return;
    auto send = store_->editPost(postId, answer.value(QStringLiteral("text")).toString(), answer.value(QStringLiteral("tag")).toString());
    co_await std::move(send);
}

void DiscussionThreadScreen::showDeletedNotice(const QString& postId) {
    // One notice at a time: the deletion's notice takes the place of a snack bar still on screen,
    // and stays until its Undo is used or another notice replaces it.
    BottomToast::hideAll(this);
    undoPostId_ = postId;
    undoBar_->show();
}

void DiscussionThreadScreen::showSnackBar(const QString& text, int durationMs) {
    // A newer notice replaces the deletion's: its Undo is no longer offered.
    undoBar_->hide();
    undoPostId_.clear();
    startTask(QStringLiteral("discussion snack bar"), BottomToast::showSnackBar(this, text, AppTokens::ink2(this), durationMs));
}
