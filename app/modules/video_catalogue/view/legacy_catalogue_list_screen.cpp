/*
 * Draws one level of the older catalogue (subjects, chapters or topics) as a grid of cards under a
 * row of filter chips. The constructor builds the fixed frame, and the first show connects to the
 * stores and starts the level's load. From then on the store's signals lead through redraw() to a
 * fresh lookup of the offline counts and then to rebuild(), which empties the column and fills it
 * again. The lists stay in the store; the screen itself keeps the filter and the last offline
 * counts. Tapping a card opens the next level with the node's name and id.
 */
#include "app/modules/video_catalogue/view/legacy_catalogue_list_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/helpers/wording.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/video_catalogue/store/video_category_store.h"
#include "app/modules/video_catalogue/view/video_view_parts.h"
#include "app/services/storage/db_helper.h"
#include "app/shell/navigator.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/connectivity_sources.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sideways_row.h"
#include "app/widgets/priority_badge.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/custom_dynamic_height_grid_view.h"
#include "app/widgets/shared_views/skeleton_list.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/status_strip.h"

namespace vp = video_view_parts;
namespace lr = legacy_list_rules;

namespace {
namespace legacy_list_parts {

// A count beside its 20 × 20 status picture ("assets/image/…_status_icon.svg").
QWidget* countLine(const QString& asset, const QString& value, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Space::s4);
    auto* icon = new SmartAssetImage({.assetPath = asset, .width = 20, .height = 20, .fit = BoxFit::contain, .color = {}, .errorBuilder = {}}, box);
    icon->setObjectName(QStringLiteral("legacyStatusIcon"));
    icon->setFixedSize(20, 20);
    line->addWidget(icon);
    // Three counts share a card a third of the page wide: a count wraps under its picture's line
    // rather than lose its word ("1 Compl…") on narrow cards or large text.
    auto* t = vp::text(value, vp::muted(&AppTokens::caption), box);
    // The stretch gives the text the width left beside the picture, which is the width it wraps
    // in.
    line->addWidget(t, 1);
    return box;
}

}  // namespace legacy_list_parts
}  // namespace

using namespace legacy_list_parts;

// `store` may be null; store() then looks it up when it is first needed. Nothing is loaded here,
// and the column stays empty until the first show.
LegacyCatalogueListScreen::LegacyCatalogueListScreen(Level level, QString title, QString parentId, VideoCategoryStore* store,
                                                     QWidget* parent)
    : QWidget(parent), level_(level), title_(std::move(title)), parentId_(std::move(parentId)), store_(store) {
    setObjectName(QStringLiteral("legacyCatalogueList"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    // Uses title_ because the `title` parameter has already been moved from.
    root->addWidget(vp::appBar(this, title_, {}, {}));
    auto* chips = new SidewaysRow(this, QStringLiteral("legacyChips"), QMargins(Space::s16, Space::s4, Space::s16, Space::s8), Space::s6);
    for (const QString& f : lr::nodeFilters()) {
        auto* chip = new VideoFilterChip(f, QStringLiteral("filter_list"), &AppTokens::accent, f == filter_, [this, f] { setFilter(f); }, chips);
        chip->setObjectName(QStringLiteral("chip_") + f);
        chips->row()->addWidget(chip);
    }
    chips->fit();
    root->addWidget(chips);
    // The list area: the grid scrolls by itself; the page's column keeps to a page's width on a
    // wide window, centred.
    auto* area = new QHBoxLayout;
    area->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s16);
    page_ = new QWidget(this);
    column_ = new QVBoxLayout(page_);
    column_->setContentsMargins(0, 0, 0, 0);
    // The zero stretches on both sides get width once page_ has reached the maximum that rebuild()
    // sets, and they share it equally. Until then the page takes the whole width.
    area->addStretch(0);
    area->addWidget(page_, 1);
    area->addStretch(0);
    root->addLayout(area, 1);
}

// Keeps the first store found; while none is found, each call looks again. allNodes() is const and
// reads store_ directly, so it answers an empty list until this has succeeded.
VideoCategoryStore* LegacyCatalogueListScreen::store() {
    if (!store_) store_ = AppScope::find<VideoCategoryStore>(this);
    return store_;
}

// Qt calls this on every show, not just the first. started_ keeps the connections single; a second
// set would run every redraw twice for one signal.
void LegacyCatalogueListScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) {
        // Back on top after a deeper page: its downloads may have changed the counts.
        fetchOfflineCounts();
        return;
    }
    started_ = true;
    if (VideoCategoryStore* s = store()) {
        // `changed` also fires for other lists and for downloads. The field is not looked at, so
        // each of them redraws this page, and a finished download shows in the counts. Having
        // `this` as the context ends the connection when the screen is destroyed.
        connect(s, &VideoCategoryStore::changed, this, [this] { redraw(); });
        connect(s, &VideoCategoryStore::isLoadingChanged, this, [this] { redraw(); });
        connect(s, &InternetStore::isConnectedChanged, this, [this] { redraw(); });
    }
    // The home's own loads (profile, history) hold the grid back as well.
    if (auto* home = AppScope::find<HomeStore>(this)) connect(home, &HomeStore::isLoadingChanged, this, [this] { redraw(); });
    // Loading starts after the connections are made, so no signal of the load is missed. The
    // redraw then fills the page at once instead of waiting for the first signal.
    load();
    redraw();
}

// Starts the request of this level and returns without waiting; the result arrives through the
// store's signals. parentId_ is a category id for chapters and a subcategory id for topics, and
// subjects have no parent.
void LegacyCatalogueListScreen::load() {
    VideoCategoryStore* s = store();
    if (!s) return;
    switch (level_) {
    case Level::subjects:
        // Passes `this` because the store opens the downloaded list above this widget when the
        // machine is offline.
        startTask(QStringLiteral("legacy video subjects"), s->onRegisterApiCall(this, false));
        break;
    case Level::chapters:
        startTask(QStringLiteral("legacy video chapters"), s->onSubCategoryApiCall(parentId_));
        break;
    case Level::topics:
        startTask(QStringLiteral("legacy video topics"), s->onTopicCategoryApiCall(parentId_));
        break;
    }
}

// Turns the store's list for this level into the common node type, in the store's order. Each call
// builds a new list, so the result does not follow later changes in the store.
QList<lr::LegacyNode> LegacyCatalogueListScreen::allNodes() const {
    QList<lr::LegacyNode> out;
    if (!store_) return out;
    switch (level_) {
    case Level::subjects:
        for (const auto& c : store_->videocategory()) out.append(lr::LegacyNode::from(c));
        break;
    case Level::chapters:
        for (const auto& c : store_->videosubcategory()) out.append(lr::LegacyNode::from(c));
        break;
    case Level::topics:
        for (const auto& c : store_->videotopiccategory()) out.append(lr::LegacyNode::from(c));
        break;
    }
    return out;
}

// Reads offlineCounts_ as well as the filter, so the counts have to be fetched before the grid is
// built; fetchOfflineCounts() keeps that order.
QList<lr::LegacyNode> LegacyCatalogueListScreen::filteredNodes() const {
    QList<lr::LegacyNode> out;
    for (const lr::LegacyNode& n : allNodes())
        if (lr::nodeMatches(n, filter_, offlineCounts_)) out.append(n);
    return out;
}

void LegacyCatalogueListScreen::setFilter(const QString& filter) {
    filter_ = filter;
    // redraw() refills the column below and leaves the chips alone, so their selection has to be
    // moved here.
    for (VideoFilterChip* chip : findChildren<VideoFilterChip*>()) chip->setSelected(chip->label() == filter_);
    redraw();
}

// Downloads finished on this page or a deeper one change the counts without telling the list,
// so every redraw but the one the counts' arrival causes asks the database again.
void LegacyCatalogueListScreen::redraw() { fetchOfflineCounts(); }

// Asks the local database for the downloads under each node, then rebuilds the page. The rebuild
// sits outside the try block and so runs after a failed lookup too.
void LegacyCatalogueListScreen::fetchOfflineCounts() {
    QStringList ids;
    // Takes the ids of the whole level rather than of the filtered nodes, because the filter
    // itself is given these counts.
    for (const lr::LegacyNode& n : allNodes()) ids.append(n.id);
    try {
        DbHelper db;
        // The query finishes before offlineCounts_ is cleared, so an exception from it cannot
        // leave the map empty. Each level has its own query because its ids are of a different
        // kind.
        const DbHelper::CountsById counts = level_ == Level::subjects   ? db.getOfflineCountsByCategoryIds(ids)
                                            : level_ == Level::chapters ? db.getOfflineCountsBySubCategoryIds(ids)
                                                                        : db.getOfflineCountsByTopicIds(ids);
        offlineCounts_.clear();
        for (const auto& [id, n] : counts) offlineCounts_.insert(id, n);
    } catch (...) {
        // The previous counts stay.
    }
    // The counts' arrival draws without a lookup of its own.
    rebuild();
}

void LegacyCatalogueListScreen::addPlaceholder() {
    auto* skeleton = new SkeletonList(lr::placeholderRows(level_), 96, QMargins(Space::s24, Space::s16, Space::s24, Space::s16), page_);
    skeleton->setObjectName(QStringLiteral("legacySkeleton"));
    column_->addWidget(skeleton);
}

// Draws the page from the current state of the stores, the filter and the offline counts. It
// fetches nothing itself; fetchOfflineCounts() calls it as its last step.
void LegacyCatalogueListScreen::rebuild() {
    // Clearing comes first, so whichever branch returns below, the column holds one area and
    // nothing from the previous drawing.
    clearLayout(column_);
    page_->setMaximumWidth(PageScroll::columnMaxWidth(this));
    VideoCategoryStore* s = store();
    if (!s) return;
    const auto* home = AppScope::find<HomeStore>(this);
    // Tests the unfiltered list for emptiness, so a filter that matches nothing is not mistaken
    // for a level without content. A missing home store counts as not loading.
    switch (lr::listArea(s->isLoading(), allNodes().isEmpty(), s->isConnected(), home && home->isLoading())) {
    case lr::ListArea::placeholder:
        addPlaceholder();
        column_->addStretch(1);
        return;
    case lr::ListArea::empty: {
        const lr::EmptyText empty = lr::emptyText(level_);
        column_->addWidget(vp::emptyState(empty.icon, &AppTokens::muted, empty.title, empty.message, page_));
        column_->addStretch(1);
        return;
    }
    case lr::ListArea::offline: {
        auto* offline = new NoInternetScreen(ConnectivitySources::app(), page_);
        offline->setObjectName(QStringLiteral("legacyOffline"));
        // Stretch 1 lets the offline view fill the height, while the placeholder and the empty
        // state are kept at the top by a stretch below them.
        column_->addWidget(offline, 1);
        return;
    }
    case lr::ListArea::grid:
        break;
    }
    // Cards stretched to their row's height, so the frames of one row end level.
    const QList<lr::LegacyNode> nodes = filteredNodes();
    // The builder holds its own copy of `nodes`, the same list the item count comes from. Its
    // indexes therefore stay valid if the store or the filter changes before a card is built.
    auto* grid = new CustomDynamicHeightGridView([this, nodes](QWidget* context, int i) { return buildCard(nodes[i], context); },
                                                 int(nodes.size()), 3, Space::s8, 10, false, page_, Qt::Alignment());
    grid->setObjectName(QStringLiteral("legacyGrid"));
    column_->addWidget(grid, 1);
}

// Builds the card of one node: picture, name and description on top, the three progress counts
// below, then the optional extra counts and the priority badge.
QWidget* LegacyCatalogueListScreen::buildCard(const lr::LegacyNode& n, QWidget* parent) {
    // The tap handler copies the node, because `n` is a reference into the list of the current
    // grid and may not outlive this call.
    auto* card = new VideoTapRow(n.name, [this, n] { openNode(n); }, parent);
    card->setObjectName(QStringLiteral("legacyCard"));
    auto* stack = new QVBoxLayout(card);
    stack->setContentsMargins(0, 0, 0, 0);
    auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, card);
    stack->addWidget(box);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    column->setSpacing(Space::s8);
    auto* top = new QHBoxLayout;
    top->setSpacing(Space::s12);
    auto* tile = new SmartAssetImage({.assetPath = level_ == Level::subjects ? QStringLiteral("assets/image/videocategoryIcon.svg")
                                                                             : QStringLiteral("assets/image/book-open2.svg"),
                                      .width = 68, .height = 68, .fit = BoxFit::contain, .color = {}, .errorBuilder = {}},
                                     box);
    tile->setObjectName(QStringLiteral("legacyTile"));
    tile->setFixedSize(68, 68);
    top->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    auto* nameLine = new QHBoxLayout;
    auto* name = vp::text(n.name, &AppTokens::titleSm, box, 3);
    name->setObjectName(QStringLiteral("legacyName"));
    nameLine->addWidget(name, 1);
    // Tests whether a count is present, not its value: a count of 0 still shows "0 Videos", a
    // missing one shows nothing.
    if (n.videoCount) {
        auto* count = vp::text(QStringLiteral("%1 Videos").arg(*n.videoCount), vp::muted(&AppTokens::caption), box, 1);
        count->setObjectName(QStringLiteral("legacyVideoCount"));
        nameLine->addWidget(count, 0, Qt::AlignTop);
    }
    texts->addLayout(nameLine);
    if (!n.description.isEmpty()) {
        auto* d = vp::text(n.description, vp::muted(&AppTokens::caption), box, n.descriptionLines);
        d->setProperty("textMayBeCut", true);
        texts->addWidget(d);
    }
    top->addLayout(texts, 1);
    column->addLayout(top);
    auto* counts = new QHBoxLayout;
    counts->addWidget(countLine(QStringLiteral("assets/image/completed_status_icon.svg"), QStringLiteral("%1 Completed").arg(n.completed), box));
    counts->addWidget(countLine(QStringLiteral("assets/image/inprogress_status_icon.svg"), QStringLiteral("%1 In Progress").arg(n.inProgress), box));
    counts->addWidget(countLine(QStringLiteral("assets/image/notstart_status_icon.svg"), QStringLiteral("%1 Not Started").arg(n.notStarted), box));
    column->addLayout(counts);
    // value() answers 0 for an id without an entry, which hides the offline count below.
    const int offline = offlineCounts_.value(n.id);
    // Unlike the three counts above, which show even at 0, this row exists when there is a
    // bookmark or a download to tell of, so other cards get no empty row.
    if (n.bookmarked > 0 || offline > 0) {
        auto* extra = new QHBoxLayout;
        if (n.bookmarked > 0)
            extra->addWidget(countLine(QStringLiteral("assets/image/bookmark_status_icon.svg"), QStringLiteral("%1 Bookmarked").arg(n.bookmarked), box));
        if (offline > 0)
            extra->addWidget(countLine(QStringLiteral("assets/image/offline_status_icon.svg"), QStringLiteral("%1 Offline Downloaded").arg(offline), box));
        // Keeps one or two counts together at the start of the row instead of spreading them over
        // the card.
        extra->addStretch();
        column->addLayout(extra);
    }
    // A present label brings its divider even when it is empty (the badge then draws nothing).
    if (n.priorityLabel) {
        // The line is a box one pixel high, filled with the border colour; its own outline is
        // transparent so that it does not draw over the fill.
        auto* divider = new RoundedBox(&AppTokens::border, [](const QObject*) { return QColor(Qt::transparent); }, 0, box);
        divider->setObjectName(QStringLiteral("legacyPriorityDivider"));
        divider->setFixedHeight(1);
        column->addWidget(divider);
        column->addWidget(new PriorityBadge(n.priorityLabel, n.priorityColor, box), 0, Qt::AlignHCenter);
    }
    // Lets presses on the pictures and texts fall through to the card, which handles the tap. It
    // has to stay after the last child is created: findChildren() reaches nested widgets, but a
    // widget added later would not get the attribute.
    for (QWidget* w : card->findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return card;
}

// A missing name or id opens nothing: the next page needs both as texts.
void LegacyCatalogueListScreen::openNode(const lr::LegacyNode& n) {
    if (n.id.isEmpty()) return;
    // The callback is handed on to openRoute and may run after this screen has been deleted; the
    // guarded pointer then makes it do nothing.
    QPointer<LegacyCatalogueListScreen> self(this);
    const auto reload = [self] {
        if (self) self->load();
    };
    switch (level_) {
    case Level::subjects:
        // No reload is passed at this level: coming back to the subjects refreshes the offline
        // counts through showEvent() but does not request the list again. "subject" and "vid" are
        // the keys the route table reads for this page.
        vp::openRoute(this, QStringLiteral("videosubjectdetail"), QVariantMap{{QStringLiteral("subject"), n.name}, {QStringLiteral("vid"), n.id}});
        break;
    case Level::chapters:
        vp::openRoute(this, QStringLiteral("Videotopiccategory"), QVariantMap{{QStringLiteral("chapter"), n.name}, {QStringLiteral("subcatId"), n.id}},
                      reload);
        break;
    case Level::topics:
        // "subcatId" carries the id of the tapped topic here, and "subject" carries this page's
        // own title.
        vp::openRoute(this, QStringLiteral("videochapterdetail"),
                      QVariantMap{{QStringLiteral("chapter"), n.name}, {QStringLiteral("subject"), title_}, {QStringLiteral("subcatId"), n.id}},
                      reload);
        break;
    }
}

// Escape goes back one page if there is one to go back to. It is used up either way and does not
// reach the base class; other keys do.
void LegacyCatalogueListScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (Navigator* nav = Navigator::of(this); nav && nav->canPop()) nav->maybePop();
        return;
    }
    QWidget::keyPressEvent(event);
}
