/*
 * Shows one level of the bookmark tree and keeps its list area in step with the store. The first
 * show looks up the store, connects to its signals and starts the level's load. After that, store
 * signals, the search text and the busy flag lead to a redraw, which builds a whole new list
 * widget and swaps it into the layout. Nothing is patched in place, so state that must outlive a
 * redraw belongs in the screen's fields.
 */
#include "app/modules/bookmarks/view/bookmark_list_screen.h"

#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/modules/bookmarks/store/bookmark_rules.h"
#include "app/shell/navigator.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/shared_views/app_refresh.h"

BookmarkListScreen::BookmarkListScreen(Level level, QWidget* parent) : QWidget(parent), level_(std::move(level)) {
    setAccessibleName(level_.title);
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(0);
    root_->addWidget(bookmark_view::appBar(this, level_.title, {}, [this] { goBack(); }));
    if (!level_.hint.isEmpty()) {
        search_ = new bookmark_view::SearchBar(level_.hint, [this](const QString& t) { setQuery(t); }, this);
        root_->addWidget(search_);
    }
    list_ = new QWidget(this);
    root_->addWidget(list_, 1);
}

void BookmarkListScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the screen reappears; without this flag the signals would be
    // connected twice and the load would run again.
    if (started_) return;
    started_ = true;
    store_ = bookmark_view::storeOf(this);
    if (store_) {
        connect(store_, &BookMarkStore::changed, this, [this](BookMarkStore::Field f) {
            if (level_.fields.contains(f)) redraw();
        });
        connect(store_, &BookMarkStore::isLoadingChanged, this, &BookmarkListScreen::redraw);
        connect(store_, &BookMarkStore::isConnectedChanged, this, &BookmarkListScreen::redraw);
        startTask(QStringLiteral("bookmark level load"), level_.load(*store_));
    }
    redraw();
}

QCoro::Task<void> BookmarkListScreen::refresh() {
    QPointer<BookmarkListScreen> self(this);
    if (!store_) co_return;
    auto load = level_.load(*store_);
    co_await std::move(load);
}

void BookmarkListScreen::setQuery(const QString& query) {
    query_ = query;
    redraw();
}

void BookmarkListScreen::clearQuery() {
    if (search_) search_->clear();
    setQuery(QString());
}

void BookmarkListScreen::setBusy(bool busy) {
    // Setting the same value again returns early, as a redraw would rebuild all the cards for
    // nothing.
    if (busy_ == busy) return;
    busy_ = busy;
    redraw();
}

void BookmarkListScreen::goBack() {
    if (level_.backOpensDashboard) return bookmark_view::push(this, QStringLiteral("dashboard"));
    if (Navigator* nav = Navigator::of(this)) nav->maybePop();
}

void BookmarkListScreen::keyPressEvent(QKeyEvent* event) {
    // Escape is taken only when back opens the dashboard; on other levels the key goes on to the
    // default handling.
    if (event->key() == Qt::Key_Escape && level_.backOpensDashboard) {
        event->accept();
        return goBack();
    }
    QWidget::keyPressEvent(event);
}

void BookmarkListScreen::redraw() {
    if (!started_) return;
    QWidget* next = buildList();
    // replaceWidget hands back the old layout item, which the caller must delete. The old widget
    // itself goes through deleteLater, because a redraw can start from a callback inside it, such
    // as the one that clears the query.
    delete root_->replaceWidget(list_, next);
    { list_->hide(); list_->deleteLater(); }
    list_ = next;
}

QWidget* BookmarkListScreen::buildList() {
    if (!store_) return bookmark_view::emptyView(level_.empty.icon, level_.empty.title, level_.empty.message, this);
    if (!store_->isConnected()) return new NoInternetScreen(ConnectivitySources::app(), this);
    // The cards are read before the loading check, so a reload with cards already present keeps
    // them on screen instead of the skeleton.
    const QList<Card> cards = level_.cards(*store_, *this);
    QWidget* body = nullptr;
    if (store_->isLoading() && cards.isEmpty()) {
        body = bookmark_view::loadingList(level_.loadingRows, false, this);
    } else if (cards.isEmpty()) {
        body = bookmark_view::emptyView(level_.empty.icon, level_.empty.title, level_.empty.message, this);
    } else {
        PageScroll scroll = PageScroll::make(this, QMargins(16, 4, 16, 24), 10);
        scroll.area->setObjectName(QStringLiteral("cards"));
        int shown = 0;
        for (const Card& c : cards) {
            if (!bookmark_rules::nameMatches(c.searchName, query_)) continue;
            // The callback is copied because `c` belongs to a local list that is gone by the time
            // the card is tapped.
            const std::function<void()> tap = c.onTap;
            QPointer<BookmarkListScreen> self(this);
            QWidget* card = bookmark_view::nodeCard(c.icon, c.accent, c.tint, c.title, c.subtitle, [self, tap] {
                if (self && !self->busy_ && tap) tap();
            }, scroll.body, c.mutedSubtitle, c.subtitleIcons);
            if (busy_) {
                auto* dim = new QGraphicsOpacityEffect(card);
                dim->setOpacity(0.5);
                card->setGraphicsEffect(dim);
            }
            scroll.column->addWidget(card);
            ++shown;
        }
        scroll.column->addStretch(1);
        // With five cards and a query that matches none, `shown` stays 0. The scroll area is in no
        // layout yet, so it can be deleted at once.
        if (shown == 0) {
            delete scroll.area;
            body = bookmark_view::noMatches(this, [this] { clearQuery(); });
        } else {
            body = scroll.area;
        }
    }
    auto* area = qobject_cast<QAbstractScrollArea*>(body);
    // A body that does not scroll is returned bare, without pull to refresh.
    if (!area) return body;
    QPointer<BookmarkListScreen> self(this);
    return new AppRefresh([self]() -> QCoro::Task<void> {
        if (!self) co_return;
        auto again = self->refresh();
        co_await std::move(again);
    }, area, this);
}

void BookmarkListScreen::paintEvent(QPaintEvent*) { bookmark_view::paintScaffold(this); }
