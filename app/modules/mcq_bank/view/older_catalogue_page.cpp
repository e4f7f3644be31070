/*
 * Runs the three older catalogue pages as one widget that differs by its Page value. The first
 * show finds the store, connects to it and starts the page's load; later changes in the store lead
 * to `refresh`, which replaces the body when its content key has changed. Filter chips only ask
 * the store for a new list, and the result comes back the same way. A tapped tile hands its
 * position to `open`, which reads the store again and goes to the next page through the Navigator.
 * The classes at the end only fix the page and its arguments.
 */
#include "app/modules/mcq_bank/view/older_catalogue_page.h"

#include "app/modules/home_cards/home_cards.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/modules/mcq_bank/mcq_bank.h"
#include "app/modules/mcq_bank/view/catalogue_tile.h"
#include "app/modules/mcq_bank/view/status_toggle_widget.h"
#include "app/modules/test_store/test_store.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/status_strip.h"

using older_catalogue::Content;
using older_catalogue::Page;
using older_catalogue::State;

namespace older_catalogue_page_detail {

// Tells the store which level's status filter to reset. The switch has no default, so a compiler
// that checks enum switches can point out a page added later.
TestCategoryStore::Level levelOf(Page page) {
    switch (page) {
    case Page::subject: return TestCategoryStore::Level::subcategory;
    case Page::chapter: return TestCategoryStore::Level::topic;
    case Page::tests: break;
    }
    return TestCategoryStore::Level::test;
}

// The store field whose change redraws the page. It has to name the same list that `tilesFor`
// reads for that page, or new data would arrive unseen.
TestCategoryStore::Field shownField(Page page) {
    switch (page) {
    case Page::subject: return TestCategoryStore::Field::filtterTestSubcategory;
    case Page::chapter: return TestCategoryStore::Field::filtterTestTopic;
    case Page::tests: break;
    }
    return TestCategoryStore::Field::filtterTestExam;
}

// Equal keys draw the same list area, so a redraw is skipped.
QString keyOf(const Content& content) {
    // The state's number comes first, then one part per tile in order. A grid with one tile "t1",
    // labelled "Learning" and with 12 practised, gives "3;t1|Learning|12". As order counts, a
    // reordered list is drawn again and its tiles get fresh positions.
    QStringList parts{QString::number(int(content.state))};
    for (const auto& tile : content.tiles) parts << tile.id + QLatin1Char('|') + tile.status.label + QLatin1Char('|') +
                                                        QString::number(tile.practised);
    return parts.join(QLatin1Char(';'));
}

// A scroll area's viewport does not show the page behind it: it fills itself with the page's
// background colour.
void fillWithScaffold(QAbstractScrollArea* area) {
    QPalette palette = area->viewport()->palette();
    palette.setColor(QPalette::Window, AppTokens::scaffold(area));
    palette.setColor(QPalette::Base, AppTokens::scaffold(area));
    area->viewport()->setPalette(palette);
    area->viewport()->setBackgroundRole(QPalette::Window);
    area->viewport()->setAutoFillBackground(true);
}

// The push runs on after this returns, so it takes everything it needs as parameters.
QCoro::Task<void> openOn(QPointer<Navigator> navigator, QString route, QVariant arguments, bool replace) {
    // The guarded pointer is tested here because the navigator may be destroyed before the task
    // gets to run.
    if (!navigator) co_return;
    if (replace) {
        auto swap = navigator->pushReplacementNamed(route, arguments);
        co_await std::move(swap);
    } else {
        auto open = navigator->pushNamed(route, arguments);
        co_await std::move(open);
    }
}

void push(QWidget* from, const QString& route, const QVariant& arguments, bool replace) {
    // A widget with no navigator above it makes the call do nothing.
    Navigator* navigator = Navigator::of(from);
    if (!navigator) return;
    startTask(QStringLiteral("older catalogue opens ") + route, openOn(QPointer<Navigator>(navigator), route, arguments, replace));
}

}  // namespace older_catalogue_page_detail

using namespace older_catalogue_page_detail;

// `store` may be null, in which case the first show looks it up. The constructor starts no load
// and draws no list.
OlderCataloguePage::OlderCataloguePage(Page page, QString title, QString id, QString level, TestCategoryStore* store,
                                       QWidget* parent)
    : QWidget(parent), page_(page), title_(std::move(title)), id_(std::move(id)), level_(std::move(level)), store_(store) {
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(8);
    root_->addWidget(buildAppBar());
    // "Choose Test" offers to continue the newest unfinished activity above its filter.
    if (page_ == Page::tests) root_->addWidget(home_card_views::createResumeBanner(this));
    toggle_ = new StatusToggleWidget(StatusToggleWidget::catalogueLabels(), [this](const QString& status) { filter(status); }, this);
    root_->addWidget(toggle_);
    // An empty placeholder, which gives `refresh` a widget to replace the first time and keeps the
    // list's place under the toggle.
    body_ = new QWidget(this);
    root_->addWidget(body_, 1);
}

QWidget* OlderCataloguePage::buildAppBar() {
    auto* bar = new QWidget(this);
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 16, 0);
    row->setSpacing(8);
    auto* back = new IconButton(QStringLiteral("arrow_back_ios_new"), &AppTokens::ink, QStringLiteral("Back"), bar);
    connect(back, &IconButton::clicked, this, [this] {
        // The navigator is looked up at the moment of the click, so nothing has to be held between
        // clicks.
        if (Navigator* nav = Navigator::of(this)) nav->maybePop();
    });
    row->addWidget(back);
    auto* title = new KitText(page_ == Page::tests ? older_catalogue::testListTitle() : title_, &AppTokens::appBarTitle, bar);
    title->setSingleLine();
    row->addWidget(title, 1);
    auto* bookmarks = new IconButton(QStringLiteral("bookmark_border"), &AppTokens::accent, QStringLiteral("Bookmarked"), bar);
    connect(bookmarks, &IconButton::clicked, this, [this] { push(this, QStringLiteral("bookMarkScreen1"), {}, false); });
    row->addWidget(bookmarks);
    return bar;
}

Content OlderCataloguePage::content() const {
    // A default Content has the state loading and no tiles.
    if (!store_) return {};
    return older_catalogue::contentFor(page_, *store_);
}

void OlderCataloguePage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come again, for instance when the page reappears after being hidden. The flag
    // keeps the connections from being made twice and the list from being loaded anew.
    if (started_) return;
    started_ = true;
    // A store given to the constructor takes precedence over the one in the scope.
    if (!store_) {
        AppScope* scope = AppScope::of(this);
        store_ = scope ? scope->get<TestCategoryStore>() : nullptr;
    }
    fillWithScaffold(toggle_);
    if (!store_) return;
    const TestCategoryStore::Field field = shownField(page_);
    // The store reports changes to its other fields through the same signal; only this page's list
    // matters here.
    connect(store_, &TestCategoryStore::changed, this, [this, field](TestCategoryStore::Field changed) {
        if (changed == field) refresh();
    });
    // Loading and connection feed the choice of state in `contentFor`, so either can change the
    // body while the list stays the same.
    connect(store_, &TestCategoryStore::isLoadingChanged, this, &OlderCataloguePage::refresh);
    connect(store_, &TestCategoryStore::isConnectedChanged, this, &OlderCataloguePage::refresh);
    // The connections are made before the load starts, so changes it makes straight away are not
    // missed. The `refresh` after it draws the present state even if no signal has come yet.
    startLoad();
    refresh();
}

// The chips start on "All" each time the page opens, so the page's load shows the whole list.
void OlderCataloguePage::startLoad() {
    // Needs a store: `showEvent` calls this only after its null check.
    store_->resetStatusFilter(levelOf(page_));
    QPointer<TestCategoryStore> store = store_;
    const QString id = id_;
    const QString level = level_;
    switch (page_) {
    case Page::subject:
        startTask(QStringLiteral("subject page load"), store->onSubCategoryApiCall(id));
        break;
    case Page::chapter:
        startTask(QStringLiteral("chapter page load"), store->onTopicApiCall(id));
        break;
    case Page::tests:
        // The test list alone sends a level along with the id, as it can be opened from different
        // levels.
        startTask(QStringLiteral("test list load"), store->onTestExamByCategoryApiCall(id, level));
        break;
    }
}

// Only starts the store's filter for this page's level. The body is left alone until the store
// reports a change.
void OlderCataloguePage::filter(const QString& status) {
    if (!store_) return;
    switch (page_) {
    case Page::subject: startTask(QStringLiteral("subject page filter"), store_->statusSubCategoryFilter(this, status)); break;
    case Page::chapter: startTask(QStringLiteral("chapter page filter"), store_->statusTopicFilter(this, status)); break;
    case Page::tests: startTask(QStringLiteral("test list filter"), store_->statusTestExamFilter(this, status)); break;
    }
}

// Every signal from the store that concerns the page ends here, often several for one load, so
// most of the work is avoided by comparing keys first.
void OlderCataloguePage::refresh() {
    const Content now = content();
    const QString key = keyOf(now);
    if (key == shownKey_ && body_) return;
    shownKey_ = key;
    QWidget* next = buildBody(now);
    // `replaceWidget` puts the new body in the old one's position and hands back the old layout
    // item, which the caller owns; it does not delete the old widget.
    delete root_->replaceWidget(body_, next);
    // Deferred deletion, because the call may have begun in a handler of a tile inside the old
    // body, which must still exist when that handler returns.
    body_->deleteLater();
    body_ = next;
}

// Makes a new widget for the state, parented to the page; `refresh` puts it in the layout.
QWidget* OlderCataloguePage::buildBody(const Content& content) {
    switch (content.state) {
    case State::offline:
        return new NoInternetScreen(ConnectivitySources::app(), this);
    case State::loading: {
        auto* box = new QWidget(this);
        auto* layout = new QVBoxLayout(box);
        layout->addWidget(new KitSpinner(28, 3, &AppTokens::accent, box), 1, Qt::AlignCenter);
        return box;
    }
    case State::empty: {
        auto* box = new QWidget(this);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(32, 24, 32, 24);
        auto* message = new KitText(older_catalogue::emptyMessage(), [](const QObject* c) {
            TextStyle s = AppTokens::body(c);
            s.color = AppTokens::muted(c);
            return s;
        }, box);
        message->setAlignment(Qt::AlignCenter);
        message->setMaximumWidth(520);
        layout->addWidget(message, 1, Qt::AlignCenter);
        return box;
    }
    case State::grid:
        break;
    }
    // The grid: rows as tall as their tallest tile, equal columns, inside the page's scroll.
    const int perRow = page_ == Page::tests ? 2 : 3;
    PageScroll scroll = PageScroll::make(this, QMargins(16, 4, 16, 16), 0);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(page_ == Page::tests ? 10 : 8);
    grid->setVerticalSpacing(page_ == Page::tests ? 10 : 12);
    // Every column gets the same stretch even if it holds no tile, so a single tile in a row of
    // three still takes a third of the width.
    for (int column = 0; column < perRow; ++column) grid->setColumnStretch(column, 1);
    for (int index = 0; index < content.tiles.size(); ++index) {
        // The lambda keeps the tile's position, not its data; `open` turns it back into an item.
        auto* tile = new CatalogueTile(page_, content.tiles[index], [this, index] { open(index); }, scroll.body);
        // Fills row by row: index 4 lands in row 1, column 1 with three per row, and in row 2,
        // column 0 with two.
        grid->addWidget(tile, index / perRow, index % perRow);
    }
    scroll.column->addLayout(grid);
    // Takes the height left over, so a short grid stays at the top instead of spreading out.
    scroll.column->addStretch(1);
    return scroll.area;
}

void OlderCataloguePage::open(int index) {
    if (!store_) return;
    // Read again from the store, because the list may have changed since the body was drawn; the
    // range check below covers one that has shrunk. `tilesFor` adds one tile per item in the
    // store's order, so on the test list the same index also finds the paper's model.
    const QList<older_catalogue::Tile> tiles = older_catalogue::tilesFor(page_, *store_);
    if (index < 0 || index >= tiles.size()) return;
    const older_catalogue::Tile& tile = tiles[index];
    switch (page_) {
    case Page::subject:
        // The chapter page carries the subject's title, as the older catalogue always did.
        push(this, mcq_bank::chapterPageRoute(), QVariantMap{{"chapter", title_}, {"subcatId", tile.id}}, false);
        break;
    case Page::chapter:
        // Stops here with a toast instead of opening an empty test list. A topic whose count is
        // missing arrives as 0 and is refused too.
        if (tile.testCount < 1) {
            startTask(QStringLiteral("no test toast"), BottomToast::showBottomToastOverlay(AppTokens::danger(this), this,
                                                                                            QStringLiteral("No Test Found!")));
            return;
        }
        push(this, mcq_bank::testListRoute(), QVariantMap{{"id", tile.id}, {"type", QStringLiteral("topic")}}, false);
        break;
    case Page::tests:
        // The hub takes the list's place, so back from it returns to the page before the list.
        push(this, QStringLiteral("ShowTestScreen"),
             QVariantMap{{"testExamPaperListModel", QVariant::fromValue(store_->filtterTestExam().value(index))},
                         {"id", id_},
                         {"type", level_}},
             true);
        break;
    }
}

void OlderCataloguePage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

// The subject's title is kept for more than the app bar: `open` passes it on as the chapter page's
// "chapter" argument.
TestsSubjectDetail::TestsSubjectDetail(QString subject, QString categoryId, TestCategoryStore* store, QWidget* parent)
    : OlderCataloguePage(Page::subject, std::move(subject), std::move(categoryId), QStringLiteral("category"), store, parent) {}

TestChapterDetail::TestChapterDetail(QString chapter, QString subcategoryId, TestCategoryStore* store, QWidget* parent)
    : OlderCataloguePage(Page::chapter, std::move(chapter), std::move(subcategoryId), QStringLiteral("subcategory"), store,
                         parent) {}

// Takes no title, since the app bar uses `testListTitle()` for this page. `type` becomes the
// level, which goes to the store with the id when loading and to the hub as "type" when a paper is
// opened.
SelectTestList::SelectTestList(QString id, QString type, TestCategoryStore* store, QWidget* parent)
    : OlderCataloguePage(Page::tests, QString(), std::move(id), std::move(type), store, parent) {}
