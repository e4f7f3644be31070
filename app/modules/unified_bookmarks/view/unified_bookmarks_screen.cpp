#include "app/modules/unified_bookmarks/view/unified_bookmarks_screen.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/modules/unified_bookmarks/store/exam_digest_days.h"
#include "app/services/platform/remote_config_service.h"
#include "app/helpers/haptics.h"
#include "app/helpers/responsive_helper.h"
#include "app/helpers/spacing.h"
#include "app/modules/unified_bookmarks/store/unified_bookmarks_hub_store.h"
#include "app/modules/unified_bookmarks/unified_bookmarks.h"
#include "app/modules/unified_bookmarks/view/bookmark_card.h"
#include "app/modules/unified_bookmarks/view/bookmarks_hub_tour.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/modules/unified_bookmarks/view/bookmark_tree_renderer.h"
#include "app/modules/unified_bookmarks/view/bookmarks_skeleton.h"
#include "app/modules/unified_bookmarks/view/bulk_tag_sheet.h"
#include "app/modules/unified_bookmarks/view/group_by_sheet.h"
#include "app/modules/unified_bookmarks/view/hub_app_bar.h"
#include "app/modules/unified_bookmarks/view/hub_bulk_bar.h"
#include "app/modules/unified_bookmarks/view/hub_dialogs.h"
#include "app/modules/unified_bookmarks/view/hub_message_line.h"
#include "app/modules/unified_bookmarks/view/hub_quick_actions.h"
#include "app/modules/unified_bookmarks/view/hub_search_field.h"
#include "app/modules/unified_bookmarks/view/hub_tag_bar.h"
#include "app/modules/unified_bookmarks/view/hub_state_views.h"
#include "app/modules/unified_bookmarks/view/revision_sheet_viewer.h"
#include "app/modules/unified_bookmarks/view/share_export_sheet.h"
#include "app/modules/unified_bookmarks/view/suggestions_card.h"
#include "app/modules/unified_bookmarks/view/filter_controls.h"
#include "app/modules/unified_bookmarks/store/bookmark_share_summary.h"
#include "app/modules/unified_bookmarks/store/bookmark_open_target.h"
#include "app/modules/unified_bookmarks/store/practice_dashboard_routes.h"
#include "app/shell/routes.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/report_action_bar.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/report_cards/choice_chip.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "app/shell/duzeri_ask_button.h"

Q_LOGGING_CATEGORY(lcUnifiedBookmarksHub, "pelskora.unified_bookmarks.hub")

namespace {
// The practice player's arguments for a practice the server started over bookmarked questions.
QVariantMap practiceArguments(const QString& userExamId, const QString& title) {
    return QVariantMap{{"userexamId", userExamId}, {"isPracticeExam", true}, {"queNo", 0}, {"fromPallete", false},
                       {"type", "topic"}, {"isCustom", false}, {"isAll", false}, {"title", title},
                       // The leave question names where the practice is taken up again.
                       {"resumeFrom", practice_dashboard_routes::resumePlace(true)},
                       // Kept and listed as a practice of bookmarks.
                       {"isFromBookmarks", true}};
}

}  // namespace

UnifiedBookmarksScreen::UnifiedBookmarksScreen(const QVariant& arguments, UnifiedBookmarksService* service, QWidget* parent)
    : QWidget(parent), arguments_(unified_bookmarks_rules::HubArguments::fromRoute(arguments)), service_(service) {
    setObjectName(QStringLiteral("unifiedBookmarksScreen"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    HubAppBar::Actions bar;
    bar.onBack = [this] { kit_host::maybePop(this); };
    // The timed-challenge launcher opens by its route name with a source of kind "bookmarks", so
    // this module links none of the challenges' code.
    bar.onSpeedChallenge = [this] {
        kit_host::openRoute(this, unified_bookmarks::kChallengeLauncherRoute,
                            QVariantMap{{QStringLiteral("kind"), QStringLiteral("bookmarks")}, {QStringLiteral("title"), QStringLiteral("Bookmarks Challenge")}});
    };
    bar.onToggleView = [this] { store_->toggleTree(); };
    bar.onDigest = [this] {
        // The digest plans for the days left to the countdown's exam day, not a week whatever the date.
        QVariantMap args;
        if (const auto days = exam_digest_days::fromCountdown(RemoteConfigService::instance().examCountdown(), Clock::now()))
            args.insert(QStringLiteral("days_to_exam"), *days);
        kit_host::openRoute(this, unified_bookmarks::kExamDigestRoute, args);
    };
    bar.onShare = [this] { openShareSheet(); };
    appBar_ = new HubAppBar(std::move(bar), this);
    root->addWidget(appBar_);

    search_ = new HubSearchField(this);
    connect(search_, &HubSearchField::cleared, this, [this] { store_->setQuery(QString()); });
    connect(search_->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) { store_->setQuery(text); });

    // The floating message, with an OK for the messages that stay until the student has read them.
    messageLine_ = new HubMessageLine(this);
    root->addWidget(messageLine_);

    PageScroll scroll = PageScroll::make(this, QMargins(Space::s16, 0, Space::s16, Space::s16), Space::s12);
    content_ = scroll.body;
    column_ = scroll.column;
    scrollArea_ = scroll.area;
    // The list stands no wider than the app's content column for the window (1100 on a
    // desktop, 720 on a tablet), at the top centre.
    scroll.area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The search bar is one of the list's header rows and scrolls with it; it is the one row
    // kept across redraws, so typing keeps its focus and cursor while the list below changes.
    search_->setParent(content_);
    // Pulling the list (or F5) loads the first page again and holds the indicator until that
    // load is done (or a newer one took its place).
    auto* pull = new AppRefresh([this]() -> QCoro::Task<void> {
        auto reload = store_->reload();
        co_await std::move(reload);
    }, scroll.area, this);
    pull->setObjectName(QStringLiteral("hubPull"));
    root->addWidget(pull, 1);
    // The next page is asked for 400 pixels before the end of the list.
    QScrollBar* scrollBar = scroll.area->verticalScrollBar();
    connect(scrollBar, &QScrollBar::valueChanged, this, [this, scrollBar](int value) {
        // Only a move down asks: while a page's cards are drawn the list's height changes, and
        // the bar pulled back to its new end must not ask for the page after it at once.
        const bool down = value > lastScrollValue_;
        lastScrollValue_ = value;
        // The tree draws its own grouped reply; the list's pages are only needed in list mode.
        // A screen going away (its window hiding lays the list out once more) asks for nothing.
        if (!down || store_->treeMode() || !window()->isVisible()) return;
        if (value >= scrollBar->maximum() - 400 && store_->page().hasMore && !store_->loadingMore()) store_->loadMore();
    });

    HubBulkBar::Actions bulk;
    bulk.onClear = [this] { store_->clearSelection(); };
    bulk.onTag = [this] { openBulkTagSheet(); };
    bulk.onPractice = [this] { practiseSelection(); };
    bulk.onRemove = [this] { startTask(QStringLiteral("UnifiedBookmarks.bulkRemove"), removeSelection()); };
    bottom_ = new HubBulkBar(std::move(bulk), this);
    root->addWidget(bottom_);
    bottom_->hide();
    HubTagBar::Actions drill;
    drill.onDrill = [this](const QString& key) {
        openPracticeFilter(store_->practiceFilterArguments(UnifiedBookmarksHubStore::PracticeFrom::drill, key));
    };
    drill.onRevise = [this] { openSmartRevision(); };
    tagBar_ = new HubTagBar(std::move(drill), this);
    root->addWidget(tagBar_);

    if (!service_) service_ = AppScope::find<UnifiedBookmarksService>(this);
    store_ = new UnifiedBookmarksHubStore(service_, this);
    connect(store_, &UnifiedBookmarksHubStore::changed, this, [this] { rebuild(); });
    connect(store_, &UnifiedBookmarksHubStore::loadingMoreChanged, this, [this] { showLoadingMore(); });
    connect(store_, &UnifiedBookmarksHubStore::message, this, [this](const QString& t, int ms) { showMessage(t, ms); });
    duzeri_ask_button::attach(this, 130, 16);
}

// A window that crosses a breakpoint gets the column width of its new size.
void UnifiedBookmarksScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    content_->setMaximumWidth(int(std::min<double>(ResponsiveHelper::contentMaxWidth(this), QWIDGETSIZE_MAX)));
}

void UnifiedBookmarksScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown again as the page above it closes: the bookmarks may have changed there.
    if (started_) {
        if (!event->spontaneous()) store_->refreshOnReturn();
        return;
    }
    started_ = true;
    if (!service_) service_ = AppScope::find<UnifiedBookmarksService>(this);
    if (!service_) return;
    store_->setService(service_);
    store_->open(arguments_);
    publishTutorContext();
    const qsizetype flagged = arguments_.preselectedItemIds.size();
    if (flagged > 0) showMessage(unified_bookmarks_rules::flaggedNotice(flagged, arguments_.source), 3000);
    BookmarksHubTour::offer(this);
}

// The Ask sheet reads from the board which source tab the student is on; the entry goes with
// the screen.
void UnifiedBookmarksScreen::publishTutorContext() {
    auto* board = AppScope::find<DuzeriContextBoard>(this);
    if (!board) return;
    publishedTab_ = store_->tab();
    DuzeriScreenContext context;
    context.screen = QStringLiteral("bookmarks");
    context.extras = Json{{"tab", store_->tab().toStdString()}};
    context.summary = QStringLiteral("Bookmarks");
    board->publish(this, context);
}

void UnifiedBookmarksScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (!store_->selected().isEmpty()) store_->clearSelection();
        else kit_host::maybePop(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

void UnifiedBookmarksScreen::showMessage(const QString& text, int ms) { messageLine_->showMessage(text, ms); }

// Skeleton, the failure banner, or the header rows followed by the list or the tree.
// The field follows the hub's search text when the hub changes it (a reset of the filters);
// a text equal to the field's own, blanks at its ends aside, leaves the field and its cursor be.
void UnifiedBookmarksScreen::syncSearchBar() { search_->follow(store_->query()); }

// The card holding the focus (a card takes it when pressed), as its bookmark id and the name of
// its focused control (empty for the card itself).
QPair<QString, QString> UnifiedBookmarksScreen::focusedCard() const {
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* w = focus; w && w != content_; w = w->parentWidget())
        if (auto* card = qobject_cast<BookmarkCard*>(w))
            return {card->property("bookmarkId").toString(), w == focus ? QString() : focus->objectName()};
    return {};
}

// The redrawn card of the bookmark takes the focus its old twin held before that one goes: else
// the focus goes with the old card, and a card opened by Enter leaves the keyboard nowhere.
void UnifiedBookmarksScreen::refocusCard(const QPair<QString, QString>& focused) {
    if (focused.first.isEmpty()) return;
    for (BookmarkCard* card : content_->findChildren<BookmarkCard*>()) {
        // The old twin is out of the column already, waiting for its deletion.
        if (card->property("bookmarkId").toString() != focused.first || column_->indexOf(card) < 0) continue;
        QWidget* control = focused.second.isEmpty() ? nullptr : card->findChild<QWidget*>(focused.second);
        (control ? control : card)->setFocus(Qt::OtherFocusReason);
        return;
    }
}

void UnifiedBookmarksScreen::rebuild() {
    const QPair<QString, QString> focused = focusedCard();
    const int scrolled = scrollArea_->verticalScrollBar()->value();
    rebuildBody();
    refocusCard(focused);
    keepScroll(scrolled);
}

// A redraw drops the list's rows and makes them anew. New rows only show on the next turn of
// the event loop, and a list laid out before that is no taller than the window, which pulls it
// back to its top: so the new rows are shown and laid out at once and the list stands where it
// stood (a card opened far down stays in view).
void UnifiedBookmarksScreen::keepScroll(int value) {
    if (value <= 0 || !isVisible()) return;
    for (int i = 0; i < column_->count(); ++i)
        if (QWidget* w = column_->itemAt(i)->widget(); w && !w->testAttribute(Qt::WA_WState_ExplicitShowHide)) w->show();
    column_->activate();
    QCoreApplication::sendPostedEvents(content_, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(scrollArea_, QEvent::LayoutRequest);
    scrollArea_->verticalScrollBar()->setValue(value);
}

void UnifiedBookmarksScreen::rebuildBody() {
    loadMore_ = nullptr;
    const bool searchHadFocus = search_->lineEdit()->hasFocus();
    clearLayout(column_, search_);
    search_->hide();
    syncSearchBar();
    rebuildBottomBar();
    rebuildAppBar();
    if (started_ && store_->tab() != publishedTab_) publishTutorContext();
    const UnifiedBookmarksPage& page = store_->page();
    if (store_->loading() && page.stats.total == 0) {
        column_->addWidget(new BookmarksSkeleton(content_));
        column_->addStretch(1);
        return;
    }
    if (!store_->loading() && page.loadFailed) {
        column_->addSpacing(Space::s24 + Space::s16);
        column_->addWidget(hub_state_views::loadFailureBanner([this] { store_->load(); }, content_));
        column_->addStretch(1);
        return;
    }
    addHeaderSection(searchHadFocus);
    addFilterRows();
    addInsightsAndSuggestions();
    addQuickActions();
    if (store_->treeMode()) {
        addTree();
    } else {
        addList();
        treeExpandedFor_.clear();
    }
    column_->addStretch(1);
}

void UnifiedBookmarksScreen::addHeaderSection(bool searchHadFocus) {
    column_->addWidget(hub_state_views::statsStrip(store_->page().stats, content_));
    column_->addWidget(search_);
    search_->show();
    if (searchHadFocus) search_->lineEdit()->setFocus();
    const int stale = store_->staleCount();
    if (stale > 0) {
        column_->addWidget(hub_state_views::stalenessChip(stale, store_->staleOnly(), [this] { store_->toggleStaleOnly(); }, content_));
    }
}

void UnifiedBookmarksScreen::addFilterRows() {
    UnifiedBookmarksHubStore* s = store_;
    const UnifiedBookmarksStats& stats = s->page().stats;
    QWidget* types = filter_controls::typeChips(s->tab(), s->typeChipStats(), [s](const QString& k) { s->setTab(k); }, content_, &stats);
    column_->addWidget(types);
    BookmarksHubTour::mark(BookmarksHubTour::Stop::typeChips, types);
    if (s->tab() == QLatin1String("all") || s->tab() == QLatin1String("mcq"))
        column_->addWidget(filter_controls::mcqTagChips(stats, s->mcqTags(), [s](const QString& k) { s->toggleMcqTag(k); }, content_));
    if (!stats.topics.isEmpty())
        column_->addWidget(filter_controls::topicDropdown(stats.topics, s->topic(), [s](const QString& t) { s->setTopic(t); }, content_));
    QWidget* sortRow = filter_controls::sortRow(s->sort(), [s](const QString& k) { s->setSort(k); }, content_);
    column_->addWidget(sortRow);
    BookmarksHubTour::mark(BookmarksHubTour::Stop::sortRow, sortRow);
}

void UnifiedBookmarksScreen::addInsightsAndSuggestions() {
    // The banner starts closed each time it comes back after a tab without insights.
    const QStringList insights = store_->insights();
    if (insights.isEmpty()) insightsExpanded_ = false;
    else
        column_->addWidget(hub_state_views::insightsBanner(insights, insightsExpanded_, [this] {
            insightsExpanded_ = !insightsExpanded_;
            rebuild();
        }, content_));
    // The card starts closed each time it comes back after the suggestions ran out.
    if (store_->suggestions().isEmpty()) {
        suggestionsExpanded_ = false;
        return;
    }
    suggestions_card::Actions actions;
    actions.onToggle = [this] {
        suggestionsExpanded_ = !suggestionsExpanded_;
        rebuild();
    };
    actions.onAccept = [this](const Json& s) { acceptSuggestion(s); };
    actions.onDismiss = [this](const Json& s) { store_->dismissSuggestion(json_kit::textForm(json_kit::valueAt(s, "question_id"))); };
    column_->addWidget(suggestions_card::build(store_->suggestions(), suggestionsExpanded_, std::move(actions), content_));
}

void UnifiedBookmarksScreen::acceptSuggestion(const Json& suggestion) {
    Haptics::medium();
    const QString qid = json_kit::textForm(json_kit::valueAt(suggestion, "question_id"));
    if (qid.isEmpty()) return;
    const QString examId = json_kit::textForm(json_kit::valueAt(suggestion, "exam_id"));
    const QString displayId = json_kit::textForm(json_kit::valueAt(suggestion, "mcq_display_id"));
    QPointer<UnifiedBookmarksScreen> self(this);
    startTask(QStringLiteral("UnifiedBookmarks.acceptSuggestion"), [self, qid, examId, displayId]() -> QCoro::Task<void> {
        auto task = self->service_->toggleMcqBookmark(examId, true, qid);
        const BookmarkToggleStatus status = co_await std::move(task);
        if (!self) co_return;
        if (status == BookmarkToggleStatus::failed) {
            self->showMessage(QStringLiteral("Could not bookmark — please try again."), 4000);
            co_return;
        }
        self->store_->dismissSuggestion(qid);
        // A queued bookmark is pending, not done: it is sent when the connection is back.
        self->showMessage(status == BookmarkToggleStatus::queued ? QStringLiteral("Bookmark pending — it will be saved when you are back online.")
                                                                 : QStringLiteral("Bookmarked ") + (displayId.isEmpty() ? QStringLiteral("question") : displayId),
                          2000);
        if (status == BookmarkToggleStatus::done) self->store_->load();
    });
}

void UnifiedBookmarksScreen::openPracticeFilter(const QVariantMap& args) {
    QPointer<UnifiedBookmarksScreen> self(this);
    startTask(QStringLiteral("UnifiedBookmarks.practiceFilter"), [self, args]() -> QCoro::Task<void> {
        auto push = kit_host::pushNamed(self, unified_bookmarks::kPracticeFilterRoute, args);
        co_await std::move(push);
        if (self) self->store_->load();
    });
}

void UnifiedBookmarksScreen::openSmartRevision() {
    kit_host::openRoute(this, unified_bookmarks::kSmartRevisionRoute,
                        QVariantMap{{QStringLiteral("topic"), store_->topic().isEmpty() ? QVariant() : QVariant(store_->topic())}});
}

void UnifiedBookmarksScreen::addQuickActions() {
    QWidget* box = hub_quick_actions::quickActions(bookmarkMcqCount(store_->page().stats.byType), store_->tab(),
                                                   [this] { openPracticeFilter(store_->practiceFilterArguments(UnifiedBookmarksHubStore::PracticeFrom::quickActions)); },
                                                   // The same filter screen, already on creating a module.
                                                   [this] {
                                                       QVariantMap args = store_->practiceFilterArguments(UnifiedBookmarksHubStore::PracticeFrom::quickActions);
                                                       args.insert(QStringLiteral("mode"), QStringLiteral("customModule"));
                                                       openPracticeFilter(args);
                                                   },
                                                   [this] { openSmartRevision(); }, content_);
    column_->addWidget(box);
    BookmarksHubTour::mark(BookmarksHubTour::Stop::quickActions, box);
}

// The list / tree toggle shows the view on screen and says what a press does.
void UnifiedBookmarksScreen::rebuildAppBar() {
    appBar_->showView(store_->treeMode(), UnifiedBookmarksHubStore::groupingLabel(store_->groupBy()));
}

// In selection mode a press only selects or deselects. Otherwise the bookmark opens where its
// content lives; when it cannot (its content or question is gone) the hub offers to remove it.
QCoro::Task<void> UnifiedBookmarksScreen::openBookmark(UnifiedBookmark bookmark) {
    if (!store_->selected().isEmpty()) {
        store_->toggleSelect(bookmark.id);
        co_return;
    }
    QPointer<UnifiedBookmarksScreen> self(this);
    Haptics::selection();
    try {
        auto dispatch = dispatchBookmarkTap(bookmark);
        const bool opened = co_await std::move(dispatch);
        if (!self || opened) co_return;
        auto stale = offerStaleRemoval(bookmark);
        co_await std::move(stale);
    } catch (const std::exception& e) {
        qCWarning(lcUnifiedBookmarksHub).noquote() << QStringLiteral("UnifiedBookmarks._openBookmark failed: ") + QString::fromUtf8(e.what()) + QLatin1Char('\n');
        if (self) self->showMessage(QStringLiteral("Could not open this bookmark. It may point to content that was moved or removed."), 3000);
    }
}

// True once an opened screen has closed (or a one-question practice was asked for); false when
// the bookmark has nothing to open.
QCoro::Task<bool> UnifiedBookmarksScreen::dispatchBookmarkTap(UnifiedBookmark bookmark) {
    const BookmarkOpenTarget target = BookmarkOpenTarget::of(bookmark);
    switch (target.kind) {
    case BookmarkOpenTarget::Kind::route: {
        auto push = kit_host::pushNamed(this, target.route, target.arguments);
        co_await std::move(push);
        co_return true;
    }
    case BookmarkOpenTarget::Kind::discussion: {
        auto open = Routes::openDiscussion(this, target.discussionId, {}, target.postId);
        co_await std::move(open);
        co_return true;
    }
    case BookmarkOpenTarget::Kind::practice:
        startSinglePractice(bookmark, QStringLiteral("read"));
        co_return true;
    case BookmarkOpenTarget::Kind::none:
        break;
    }
    co_return false;
}

// A question with Cancel (false) and a danger-filled confirm (true); dismissing it gives neither.
QCoro::Task<std::optional<bool>> UnifiedBookmarksScreen::confirm(QString name, QString title, QString text, QString cancel, QString accept) {
    QWidget* dialog = hub_dialogs::confirm(name, title, text, cancel, accept);
    auto shown = kit_host::showDialog(this, dialog);
    const QVariant answer = co_await std::move(shown);
    if (!answer.isValid()) co_return std::nullopt;
    co_return answer.toBool();
}

QCoro::Task<void> UnifiedBookmarksScreen::removeOne(UnifiedBookmark bookmark) {
    QPointer<UnifiedBookmarksScreen> self(this);
    auto asked = confirm(QStringLiteral("removeOneDialog"), QStringLiteral("Remove bookmark?"), bookmarkRemoveText(bookmark),
                         QStringLiteral("Cancel"), QStringLiteral("Remove"));
    const std::optional<bool> answer = co_await std::move(asked);
    if (!self || answer != true) co_return;
    auto task = self->store_->removeOne(bookmark);
    const int removed = co_await std::move(task);
    if (self) self->showMessage(removed < 1 ? QStringLiteral("Remove failed.") : QStringLiteral("Bookmark removed."), 3000);
}

// The selection may hold bookmarks scrolled out of sight, so removing them is asked first.
QCoro::Task<void> UnifiedBookmarksScreen::removeSelection() {
    QPointer<UnifiedBookmarksScreen> self(this);
    const QString title = QStringLiteral("Remove ") + QStringLiteral("%1 bookmarks").arg(store_->selected().size()) + QStringLiteral("?");
    auto asked = confirm(QStringLiteral("bulkRemoveDialog"), title, QStringLiteral("They can be re-added from the original screen."),
                         QStringLiteral("Cancel"), QStringLiteral("Remove"));
    const std::optional<bool> answer = co_await std::move(asked);
    if (!self || answer != true) co_return;
    auto task = self->store_->removeSelected();
    const int removed = co_await std::move(task);
    if (!self) co_return;
    self->showMessage(removed < 1 ? QStringLiteral("Remove failed.")
                                  : QStringLiteral("Removed %1 bookmark%2.").arg(removed).arg(removed == 1 ? QString() : QStringLiteral("s")),
                      3000);
}

QCoro::Task<void> UnifiedBookmarksScreen::offerStaleRemoval(UnifiedBookmark bookmark) {
    QPointer<UnifiedBookmarksScreen> self(this);
    auto asked = confirm(QStringLiteral("staleSourceDialog"), QStringLiteral("Bookmark unavailable"), bookmarkStaleText(bookmark),
                         QStringLiteral("Keep"), QStringLiteral("Remove bookmark"));
    const std::optional<bool> answer = co_await std::move(asked);
    if (!self || answer != true) co_return;
    auto task = self->store_->removeOne(bookmark);
    const int removed = co_await std::move(task);
    if (self) self->showMessage(removed < 1 ? QStringLiteral("Could not remove — please try again.") : QStringLiteral("Stale bookmark removed."), 2000);
}

void UnifiedBookmarksScreen::startSinglePractice(const UnifiedBookmark& bookmark, const QString& mode) {
    const QString questionId = bookmark.questionId.value_or(QString()).trimmed();
    if (questionId.isEmpty()) {
        showMessage(QStringLiteral("This bookmark has no question to practice yet."), 4000);
        return;
    }
    const QString title = bookmark.title.isEmpty() ? QStringLiteral("Bookmarked MCQ") : bookmark.title;
    QPointer<UnifiedBookmarksScreen> self(this);
    startTask(QStringLiteral("UnifiedBookmarks.singlePractice"), [self, questionId, title, mode]() -> QCoro::Task<void> {
        auto task = self->service_->startBookmarkPractice(mode, {questionId}, title);
        const std::optional<QString> id = co_await std::move(task);
        if (!self) co_return;
        if (!id || id->isEmpty()) {
            self->showMessage(QStringLiteral("Could not start — please retry."), 4000);
            co_return;
        }
        auto push = kit_host::pushNamed(self, QStringLiteral("practicetestExams"), practiceArguments(*id, title));
        co_await std::move(push);
        if (self) self->store_->load();
    });
}

void UnifiedBookmarksScreen::addList() {
    const QList<UnifiedBookmark> visible = store_->visibleBookmarks();
    if (store_->page().bookmarks.isEmpty()) {
        column_->addWidget(hub_state_views::emptyState(store_->tab(), content_));
        return;
    }
    const QList<unified_bookmarks_rules::GroupedRow> rows = unified_bookmarks_rules::flatRows(visible);
    if (rows.isEmpty() && (!store_->query().isEmpty() || store_->staleOnly())) {
        auto* clear = new PillButton(QStringLiteral("Clear filters"), &AppTokens::accent, content_);
        clear->setObjectName(QStringLiteral("clearFilters"));
        clear->setAccessibleName(QStringLiteral("Clear filters"));
        connect(clear, &QAbstractButton::clicked, this, [this] {
            search_->clearQuietly();
            store_->clearLocalSearch();
        });
        const QString text = store_->query().isEmpty() ? QStringLiteral("No stale bookmarks")
                                                        : QStringLiteral("No bookmarks match \"%1\"").arg(store_->query());
        auto* none = new EmptyState(QStringLiteral("search_off"), text, QString(), clear, content_);
        none->setObjectName(QStringLiteral("noMatch"));
        column_->addWidget(none);
        return;
    }
    const bool selectMode = !store_->selected().isEmpty();
    for (const auto& row : rows) {
        if (row.isHeader) {
            column_->addWidget(hub_state_views::topicHeader(row.label, row.count, content_));
            continue;
        }
        const UnifiedBookmark b = visible[row.bookmarkIndex];
        BookmarkCard::Actions actions;
        actions.onTap = [this, b] { startTask(QStringLiteral("UnifiedBookmarks.open"), openBookmark(b)); };
        actions.onLongPress = [this, id = b.id] { store_->toggleSelect(id); };
        actions.onTagTap = [this](const QString& tag) { store_->toggleTagFilter(tag); };
        if (b.isMcq()) {
            actions.onPractice = [this, b] { startSinglePractice(b, QStringLiteral("practice")); };
            actions.onReview = [this, b] { startSinglePractice(b, QStringLiteral("read")); };
            actions.onRemove = [this, b] { startTask(QStringLiteral("UnifiedBookmarks.removeOne"), removeOne(b)); };
        }
        actions.onToggleExpanded = [this, b] { toggleDetails(b); };
        actions.onToggleReveal = [this, id = b.id] {
            if (!revealed_.remove(id)) revealed_.insert(id);
            rebuild();
        };
        BookmarkCard::Inputs inputs;
        inputs.selected = store_->selected().contains(b.id);
        inputs.selectMode = selectMode;
        inputs.stale = store_->isStale(b);
        inputs.activeTag = store_->tagFilter();
        BookmarkCard::ViewState state;
        state.expanded = expanded_.contains(b.id);
        state.loadingPreview = previewLoading_.contains(b.id);
        state.revealed = revealed_.contains(b.id);
        state.preview = previews_.value(b.id);
        column_->addWidget(new BookmarkCard(b, std::move(inputs), std::move(actions), std::move(state), content_));
    }
    if (store_->page().hasMore) {
        loadMore_ = loadMoreFooter();
        column_->addWidget(loadMore_, 0, Qt::AlignHCenter);
    }
}

// The list's end: "Load more" while it has more pages, the kit's small activity indicator while
// the next page is on its way.
QWidget* UnifiedBookmarksScreen::loadMoreFooter() {
    if (store_->loadingMore()) {
        auto* spinner = new KitSpinner(24, 2.5, &AppTokens::accent, content_);
        spinner->setObjectName(QStringLiteral("loadMoreSpinner"));
        spinner->setAccessibleName(QStringLiteral("Loading more bookmarks"));
        return spinner;
    }
    auto* more = new PillButton(QStringLiteral("Load more"), &AppTokens::accent, content_);
    more->setObjectName(QStringLiteral("loadMore"));
    more->setAccessibleName(QStringLiteral("Load more bookmarks"));
    connect(more, &QAbstractButton::clicked, this, [this] { store_->loadMore(); });
    return more;
}

// The next page asked for or given up on: only the list's end says so.
void UnifiedBookmarksScreen::showLoadingMore() {
    if (!loadMore_) return;
    QWidget* fresh = loadMoreFooter();
    const bool hadFocus = loadMore_->hasFocus();
    QLayoutItem* was = column_->replaceWidget(loadMore_, fresh);
    if (!was) {
        delete fresh;
        return;
    }
    delete was;
    loadMore_->deleteLater();
    loadMore_ = fresh;
    fresh->show();
    if (hadFocus) fresh->setFocus();
}

void UnifiedBookmarksScreen::addTree() {
    column_->addWidget(hub_state_views::treeViewHeader(UnifiedBookmarksHubStore::groupingLabel(store_->groupBy()),
                                                       [this] { openGroupBySheet(); }, content_));
    if (store_->treeLoading() || !store_->treeData()) {
        column_->addWidget(new KitSpinner(28, 3, &AppTokens::accent, content_), 0, Qt::AlignHCenter);
        return;
    }
    // The open nodes stay open while the hub redraws the same grouping (fresh data after the
    // cached one); another grouping, or the way back to the list, starts closed.
    if (treeExpandedFor_ != store_->groupBy()) {
        treeExpanded_.clear();
        treeExpandedFor_ = store_->groupBy();
    }
    BookmarkTreeRenderer::Actions actions;
    actions.onExpandedChanged = [this](const QSet<QString>& expanded) { treeExpanded_ = expanded; };
    actions.onPractice = [this](const QString& topic) {
        openPracticeFilter(store_->practiceFilterArguments(UnifiedBookmarksHubStore::PracticeFrom::tree, topic));
    };
    actions.onShowAll = [this](const QString& topic) {
        store_->toggleTree();
        store_->setTopic(topic);
    };
    column_->addWidget(new BookmarkTreeRenderer(store_->groupBy(), json_kit::valueAt(*store_->treeData(), "tree"), std::move(actions), treeExpanded_, content_));
}

// The sheet leaves out the mock grouping while no bookmark came from a mock exam; a pick drops
// the loaded tree and loads the new grouping's.
void UnifiedBookmarksScreen::openGroupBySheet() {
    const bool hideMock = bookmarkCount(store_->page().stats.bySource, QStringLiteral("mock_exam")) == 0;
    QPointer<UnifiedBookmarksHubStore> store(store_);
    startTask(QStringLiteral("UnifiedBookmarks.groupBy"), GroupBySheet::show(this, store_->groupBy(), hideMock, [store](const QString& groupBy) {
        if (store) store->setGroupBy(groupBy);
    }));
}

void UnifiedBookmarksScreen::rebuildBottomBar() {
    const int n = static_cast<int>(store_->selected().size());
    bottom_->setVisible(n > 0);
    tagBar_->setVisible(n == 0);
    bottom_->setCount(n);
    if (n == 0) tagBar_->refresh(store_->tab(), store_->page().stats);
}

// Only the MCQ kinds of the selection can be practised.
void UnifiedBookmarksScreen::practiseSelection() {
    const qsizetype count = store_->selectedPracticeQuestionIds().size();
    if (count == 0) {
        showMessage(QStringLiteral("Selection has no MCQs to practice."), 4000);
        return;
    }
    const QString title = QStringLiteral("%1 bookmarks").arg(count);
    QPointer<UnifiedBookmarksScreen> self(this);
    startTask(QStringLiteral("UnifiedBookmarks.bulkPractice"), [self, title]() -> QCoro::Task<void> {
        auto task = self->store_->practiceSelected();
        const std::optional<QString> id = co_await std::move(task);
        if (!self) co_return;
        if (!id || id->isEmpty()) {
            self->showMessage(QStringLiteral("Could not start — please retry."), 4000);
            co_return;
        }
        kit_host::openRoute(self, QStringLiteral("practicetestExams"), practiceArguments(*id, title));
    });
}

// The sheet's tags as it ticked them: each replaces the selection's tags as it stands (a tag may
// hold a comma).
void UnifiedBookmarksScreen::applyBulkTags(const QStringList& tags) {
    QPointer<UnifiedBookmarksScreen> self(this);
    startTask(QStringLiteral("UnifiedBookmarks.bulkTag"), [self, tags]() -> QCoro::Task<void> {
        auto task = self->store_->tagSelected(tags);
        const int updated = co_await std::move(task);
        if (!self) co_return;
        // The server's count, not the number of ids sent: ids it did not know are not tagged.
        self->showMessage(updated < 1 ? QStringLiteral("Could not apply tags — please retry.")
                                      : QStringLiteral("Tagged %1 bookmark%2.").arg(updated).arg(updated == 1 ? QString() : QStringLiteral("s")),
                          3000);
    });
}

void UnifiedBookmarksScreen::openBulkTagSheet() {
    if (store_->selected().isEmpty()) return;
    // The tags the selection already carries start ticked.
    QStringList initial;
    for (const UnifiedBookmark& b : store_->page().bookmarks)
        if (store_->selected().contains(b.id)) initial += b.tags;
    initial.removeDuplicates();
    auto* sheet = new BulkTagSheet(int(store_->selected().size()), store_->allKnownTags(), initial,
                                   [this](const QStringList& tags) { applyBulkTags(tags); });
    startTask(QStringLiteral("UnifiedBookmarks.bulkTagSheet"), [sheet, self = QPointer<UnifiedBookmarksScreen>(this)]() -> QCoro::Task<void> {
        if (!self) co_return;
        auto shown = kit_host::showSheet(self, sheet);
        co_await std::move(shown);
    });
}

void UnifiedBookmarksScreen::openShareSheet() {
    ShareExportSheet::Actions actions;
    actions.shareList = [this] { shareList(); };
    actions.revisionSheet = [this] { generateRevisionSheet(); };
    actions.cleanup = [this] {
        QPointer<UnifiedBookmarksScreen> self(this);
        startTask(QStringLiteral("UnifiedBookmarks.cleanup"), [self]() -> QCoro::Task<void> {
            auto push = kit_host::pushNamed(self, unified_bookmarks::kCleanupRoute, QVariantMap{});
            co_await std::move(push);
            if (self) self->store_->load();
        });
    };
    auto* sheet = new ShareExportSheet(std::move(actions));
    startTask(QStringLiteral("UnifiedBookmarks.shareSheet"), [sheet, self = QPointer<UnifiedBookmarksScreen>(this)]() -> QCoro::Task<void> {
        if (!self) co_return;
        auto shown = kit_host::showSheet(self, sheet);
        co_await std::move(shown);
    });
}

void UnifiedBookmarksScreen::shareList() {
    const QString text = bookmarkShareSummary(store_->page());
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
    qCDebug(lcUnifiedBookmarksHub).noquote() << QStringLiteral("[Bookmarks share]\n") + text;
    showMessage(QStringLiteral("Bookmark summary copied"), 0);
}

void UnifiedBookmarksScreen::generateRevisionSheet() {
    // A progress dialog that a click outside does not close; the reply closes it.
    QWidget* progress = hub_dialogs::revisionProgress();
    kit_host::openDialog(this, progress, false);
    QPointer<QWidget> dialog(progress);
    QPointer<UnifiedBookmarksScreen> self(this);
    startTask(QStringLiteral("UnifiedBookmarks.revisionSheet"), [self, dialog]() -> QCoro::Task<void> {
        auto task = self->service_->generateRevisionSheet(self->store_->mcqTags(), self->store_->topic());
        const std::optional<Json> data = co_await std::move(task);
        if (!self) co_return;
        if (dialog) kit_host::close(dialog);
        const std::optional<RevisionSheetContent> content = RevisionSheetContent::fromReply(data);
        if (!content) {
            self->showMessage(QStringLiteral("Couldn't generate the revision sheet. Try again in a minute."), 4000);
            co_return;
        }
        self->messageLine_->hideText();
        kit_host::openPage(self, new RevisionSheetViewer(*content), QStringLiteral("bookmarksrevisionsheet"));
    });
}

// The preview is fetched on the first opening and kept for the screen's life, even a reply
// without a usable question; a failed fetch keeps nothing, so the next opening asks again.
void UnifiedBookmarksScreen::toggleDetails(const UnifiedBookmark& bookmark) {
    const QString id = bookmark.id;
    if (!expanded_.remove(id)) expanded_.insert(id);
    const QString questionId = bookmark.questionId.value_or(QString());
    const bool fetch = expanded_.contains(id) && bookmark.isMcq() && !previews_.contains(id) && !previewLoading_.contains(id) && !questionId.isEmpty();
    if (fetch) previewLoading_.insert(id);
    rebuild();
    if (!fetch) return;
    QPointer<UnifiedBookmarksScreen> self(this);
    const QString title = bookmark.title;
    startTask(QStringLiteral("UnifiedBookmarks.preview"), [self, id, questionId, title]() -> QCoro::Task<void> {
        auto task = self->service_->fetchMcqPreview(questionId);
        const std::optional<Json> data = co_await std::move(task);
        if (!self) co_return;
        self->previewLoading_.remove(id);
        if (data) self->previews_.insert(id, McqPreview::fromData(*data, title));
        self->rebuild();
    });
}
