#include "app/modules/notes_library/view/older_notes_page.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/notes_library/notes_library.h"
#include "app/modules/notes_library/store/notes_library_log.h"
#include "app/modules/notes_library/view/notes_view_parts.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/services/enrichment/illustration_lookup_service.h"
#include "app/services/storage/db_helper.h"
#include "app/services/storage/own_note_file.h"
#include "app/shell/navigator.h"
#include "app/widgets/ai_topic_thumbnail.h"
#include "app/widgets/connectivity_sources.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/border_line.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/priority_badge.h"
#include "app/widgets/shared_views/custom_dynamic_height_grid_view.h"
#include "app/widgets/shared_views/skeleton_list.h"
#include "app/widgets/asset_image_button.h"
#include "app/widgets/smart_asset_image.h"
#include "app/helpers/theme_manager.h"

using older_notes::Page;
using older_notes::Tile;

namespace older_notes_page_detail {

QString olderArg(const QVariantMap& map, const char* key) { return map.value(QLatin1String(key)).toString(); }

QString titleOf(Page page, const QString& given) {
    return page == Page::legacy ? QStringLiteral("Notes") : given;
}

// The grid inside the page's margins, no wider than a page's column on a wide window (centred,
// the page's background beside it).
QWidget* olderNotesGridPage(QWidget* grid, QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(16, 4, 16, 16);
    row->setSpacing(0);
    grid->setMaximumWidth(PageScroll::columnMaxWidth(parent));
    row->addStretch(0);
    row->addWidget(grid, 1);
    row->addStretch(0);
    return page;
}

}  // namespace older_notes_page_detail

using namespace older_notes_page_detail;

OlderNotesPage::Args OlderNotesPage::Args::fromRoute(Page page, const QVariantMap& map) {
    Args a;
    switch (page) {
    case Page::legacy: break;
    case Page::subject:
        a.title = olderArg(map, "subject");
        a.id = olderArg(map, "noteid");
        break;
    case Page::topicCategory:
        a.title = olderArg(map, "topic");
        a.id = olderArg(map, "subcatId");
        a.topicName = olderArg(map, "topicname");
        break;
    case Page::chapter:
        a.title = olderArg(map, "chapter");
        a.id = olderArg(map, "subcatId");
        break;
    }
    return a;
}

OlderNotesPage::OlderNotesPage(Page page, Args args, NotesCategoryStore* store, QWidget* parent, VideoCategoryStore* lectures)
    : QWidget(parent), page_(page), args_(std::move(args)), store_(store), lectures_(lectures) {
    setAccessibleName(titleOf(page_, args_.title));
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(4);
    // The desktop's stand-in for pulling the list down.
    root_->addWidget(notes_view::appBar(this, titleOf(page_, args_.title), QString(),
                                        {{QStringLiteral("refresh"), QStringLiteral("Refresh"), [this] { reload(); }}}));
    chips_ = new QWidget(this);
    root_->addWidget(chips_);
    body_ = new QWidget(this);
    root_->addWidget(body_, 1);
}

void OlderNotesPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    if (!store_) store_ = AppScope::find<NotesCategoryStore>(this);
    if (!store_) return redraw();
    auto onList = [this] {
        countOffline();
        redraw();
    };
    switch (page_) {
    case Page::legacy: connect(store_, &NotesCategoryStore::notescategoryChanged, this, onList); break;
    case Page::subject:
        connect(store_, &NotesCategoryStore::notessubcategoryChanged, this, onList);
        // Covers follow the first completed load; a reload after a child page closes keeps them.
        connect(store_, &NotesCategoryStore::notessubcategoryChanged, this, [this] {
            if (coversAsked_) return;
            coversAsked_ = true;
            startTask(QStringLiteral("older notes covers"), loadIllustrations());
        });
        break;
    case Page::topicCategory: connect(store_, &NotesCategoryStore::notestopiccategoryChanged, this, onList); break;
    case Page::chapter:
        connect(store_, &NotesCategoryStore::notestopicChanged, this, onList);
        connect(store_, &NotesCategoryStore::pdfPageCountsChanged, this, &OlderNotesPage::redraw);
        break;
    }
    connect(store_, &NotesCategoryStore::isLoadingChanged, this, &OlderNotesPage::redraw);
    connect(store_, &NotesCategoryStore::isConnectedChanged, this, &OlderNotesPage::redraw);
    // The home's own loads (profile, progress) hold the grid back as well.
    if (auto* home = AppScope::find<HomeStore>(this)) connect(home, &HomeStore::isLoadingChanged, this, &OlderNotesPage::redraw);
    if (page_ == Page::chapter) connect(store_, &NotesCategoryStore::isLoadingPdfChanged, this, &OlderNotesPage::redraw);
    countOffline();
    setFilter(filter_);
    // Opened without a connection, the subjects page is left for the downloads by the store.
    if (page_ == Page::legacy && store_) startTask(QStringLiteral("older notes subjects"), store_->onRegisterApiCall(this));
    else reload();
}

void OlderNotesPage::reload() {
    if (!store_) return;
    switch (page_) {
    case Page::legacy: startTask(QStringLiteral("older notes subjects again"), reloadSubjectsOnline()); break;
    case Page::subject: startTask(QStringLiteral("older notes chapters"), store_->onSubCategoryApiCall(args_.id)); break;
    case Page::topicCategory: startTask(QStringLiteral("older notes topics"), store_->onTopicCategoryApiCall(args_.id)); break;
    case Page::chapter: startTask(QStringLiteral("older notes of a topic"), reloadNotes()); break;
    }
}

// The scan follows every load of the notes: offline the store keeps its old rows without telling
// anyone, and those rows are still scanned. A scan does not redraw by itself; its rows show at
// the list's next redraw.
QCoro::Task<void> OlderNotesPage::reloadNotes() {
    QPointer<OlderNotesPage> self(this);
    auto load = store_->onTopicApiCall(args_.id);
    co_await std::move(load);
    if (self) self->countOffline();
}

// Once the subjects page stands, a connection lost meanwhile shows the offline page in place of
// its grid (the store's flag redraws it); only the first load leaves the page for the downloads.
QCoro::Task<void> OlderNotesPage::reloadSubjectsOnline() {
    QPointer<OlderNotesPage> self(this);
    QPointer<NotesCategoryStore> store(store_);
    auto check = store->checkConnectionStatus();
    co_await std::move(check);
    if (!self || !store || !store->isConnected()) co_return;
    auto load = store->onRegisterApiCall(this);
    co_await std::move(load);
}

QList<Tile> OlderNotesPage::allTiles() const {
    QList<Tile> tiles;
    if (!store_) return tiles;
    switch (page_) {
    case Page::legacy: for (const auto& m : store_->notescategory()) tiles << older_notes::tileOf(m); break;
    case Page::subject: for (const auto& m : store_->notessubcategory()) tiles << older_notes::tileOf(m); break;
    case Page::topicCategory: for (const auto& m : store_->notestopiccategory()) tiles << older_notes::tileOf(m); break;
    case Page::chapter: for (const auto& m : store_->notestopic()) tiles << older_notes::tileOf(m); break;
    }
    for (Tile& t : tiles) {
        if (const auto cover = covers_.constFind(t.id); cover != covers_.constEnd()) {
            t.thumbnail = cover->first;
            t.dominantColor = cover->second;
        }
        t.offline = offline_.value(t.id);
        t.downloaded = downloaded_.contains(t.id);
    }
    return tiles;
}

QList<Tile> OlderNotesPage::shownTiles() const {
    QList<Tile> out;
    for (const Tile& t : allTiles())
        if (older_notes::passes(t, page_, filter_)) out << t;
    return out;
}

// Whether the note is kept on the device: its record names a file that is there. A record whose
// file has gone (removed outside the app) is deleted on the spot, so the note counts as not
// downloaded from then on.
bool OlderNotesPage::noteKept(DbHelper& db, const QString& noteId) {
    const std::optional<NotesOfflineDataModel> row = db.getNoteByTitleId(noteId);
    if (!row) return false;
    if (isOwnNoteFile(row->notePath.value_or(QString()))) {
        qCDebug(lcNotesLibrary) << "downExists";
        return true;
    }
    db.deleteAllNotesByTitleId(noteId);
    return false;
}

// The tile's own answer, asked each time it is built (a file deleted since the last scan shows
// at once); an unreadable table answers no.
bool OlderNotesPage::tileKept(const QString& noteId) const {
    try {
        DbHelper db;
        return noteKept(db, noteId);
    } catch (const std::exception& error) {
        qCWarning(lcNotesLibrary).noquote() << "offline note not readable: " << error.what();
        return false;
    }
}

// The notes kept on the device under each tile; on the chapter page, which notes are kept.
void OlderNotesPage::countOffline() {
    try {
        DbHelper db;
        if (page_ == Page::chapter) {
            downloaded_.clear();
            for (const Tile& t : allTiles())
                if (noteKept(db, t.id)) downloaded_.insert(t.id);
            return;
        }
        QStringList ids;
        for (const Tile& t : allTiles()) ids << t.id;
        const DbHelper::CountsById counts = page_ == Page::legacy ? db.getOfflineNotesCountsByCategoryIds(ids)
                                            : page_ == Page::subject ? db.getOfflineNotesCountsBySubCategoryIds(ids)
                                                                     : db.getOfflineNotesCountsByTopicIds(ids);
        offline_.clear();
        for (const auto& [id, n] : counts) offline_.insert(id, n);
    } catch (const std::exception& error) {
        qCWarning(lcNotesLibrary).noquote() << "offline counts not readable: " << error.what();
    }
}

void OlderNotesPage::setFilter(const QString& filter) {
    filter_ = filter;
    // Six chips: on a narrow window the row scrolls sideways instead of cutting their labels.
    const notes_view::ChipRow chips = notes_view::chipRow(this, QStringLiteral("olderNotesChips"), QMargins(16, 0, 16, 8));
    for (const QString& label : older_notes::filterLabels(page_)) {
        auto* chip = new notes_view::FilterChip(label == QLatin1String("All") ? QStringLiteral("apps") : QStringLiteral("filter_list"),
                                                label, &AppTokens::accent, [this, label] { setFilter(label); }, chips.area);
        chip->setSelected(label == filter_);
        chips.row->addWidget(chip);
    }
    notes_view::fitChipRow(chips);
    QWidget* box = chips.area;
    delete root_->replaceWidget(chips_, box);
    chips_->deleteLater();
    chips_ = box;
    redraw();
}

bool OlderNotesPage::storeLoading() const { return store_ && store_->isLoading(); }

void OlderNotesPage::redraw() {
    if (!started_) return;
    QWidget* next = buildBody();
    delete root_->replaceWidget(body_, next);
    body_->deleteLater();
    body_ = next;
    // Placed and shown now rather than on the layout's next turn, so a quick run of redraws
    // (page counts landing one by one) never leaves the page without a body.
    if (isVisible()) {
        root_->activate();
        body_->show();
    }
}

QWidget* OlderNotesPage::buildBody() {
    const QList<Tile> all = allTiles();
    // The placeholder rows sit at the top of the body, the space below them left blank.
    const auto placeholder = [this] {
        auto* box = new QWidget(this);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new SkeletonList(older_notes::placeholderRows(page_), 96, QMargins(16, 16, 16, 16), box));
        column->addStretch(1);
        return box;
    };
    if (storeLoading()) return placeholder();
    // The empty state is judged on the whole list: a filter that keeps nothing leaves a blank grid.
    if (all.isEmpty()) {
        const older_notes::EmptyText empty = older_notes::emptyTextOf(page_);
        return notes_view::emptyState(empty.icon, empty.title, empty.message, this);
    }
    if (store_ && !store_->isConnected()) return new NoInternetScreen(ConnectivitySources::app(), this);
    // While the home store loads (on the chapter page: and page counts are being fetched) the
    // placeholder stays.
    if (auto* home = AppScope::find<HomeStore>(this);
        home && home->isLoading() && (page_ != Page::chapter || (store_ && store_->isLoadingPdf())))
        return placeholder();
    QList<Tile> shown;
    for (const Tile& t : all)
        if (older_notes::passes(t, page_, filter_)) shown << t;
    // Tiles stretched to their row's height, so the frames of one row end level.
    auto* grid = new CustomDynamicHeightGridView(
        [this, shown](QWidget* context, int index) -> QWidget* {
            Tile t = shown[index];
            // A note's tile asks again whether its copy is on the device: the reader opens on
            // that answer. The "Offline Notes" filter keeps the rows of the last scan.
            if (page_ == Page::chapter) t.downloaded = tileKept(t.id);
            return tileWidget(t, context);
        },
        int(shown.size()), 3, 8, 10, false, nullptr, Qt::Alignment());
    grid->setObjectName(QStringLiteral("olderNotesGrid"));
    return olderNotesGridPage(grid, this);
}

namespace older_notes_page_detail {

// A shipped picture at a fixed size.
QWidget* picture(const QString& asset, int side, QWidget* parent) {
    SmartAssetImage::Props props;
    props.assetPath = asset;
    props.width = side;
    props.height = side;
    props.fit = BoxFit::contain;
    auto* image = new SmartAssetImage(props, parent);
    image->setObjectName(QStringLiteral("picture:") + asset);
    return image;
}

// The 64-pixel rounded box a tile's picture sits in.
QWidget* pictureBox(const QString& asset, QWidget* parent) {
    auto* box = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 14.4, parent);
    box->setFixedSize(64, 64);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(picture(asset, 44, box), 0, Qt::AlignCenter);
    return box;
}

// An icon before a count and its word ("3 Completed").
QWidget* iconCount(const QString& asset, const QString& words, QColor (*colour)(const QObject*), QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(picture(asset, 20, box));
    auto* label = notes_view::text(words, &AppTokens::caption, colour, box);
    label->setObjectName(QStringLiteral("count:") + asset);
    row->addWidget(label);
    return box;
}

// The bookmark toggle of a note tile: one of the two shipped bookmark pictures, 25 by 25.
AssetImageButton* bookmarkToggle(bool marked, std::function<void()> onTap, QWidget* parent) {
    auto* mark = new AssetImageButton({.assetPath = marked ? QStringLiteral("assets/image/bookmarkfill_video_icon.svg")
                                                           : QStringLiteral("assets/image/bookmark_video_icon.svg"),
                                       .side = 25, .imageWidth = 25, .backdrop = {}, .tint = {}, .edge = {}},
                                      std::move(onTap), parent);
    mark->setAccessibleName(marked ? QStringLiteral("Remove bookmark") : QStringLiteral("Bookmark"));
    mark->setToolTip(mark->accessibleName());
    return mark;
}

}  // namespace older_notes_page_detail

QWidget* OlderNotesPage::tileWidget(const Tile& t, QWidget* parent) {
    auto* tile = new HoverTapArea([this, t] { open(t); }, 14, 0.06, parent);
    tile->setAccessibleName(t.title);
    tile->setObjectName(QStringLiteral("older:") + t.id);
    auto* frame = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, tile);
    auto* holder = new QVBoxLayout(tile);
    holder->setContentsMargins(0, 0, 0, 0);
    holder->addWidget(frame);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(15, 15, 15, 15);
    column->setSpacing(8);
    if (page_ == Page::chapter) {
        addNoteRows(t, frame, column);
        return tile;
    }
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    if (page_ == Page::subject && t.thumbnail && !t.thumbnail->isEmpty()) {
        AiTopicThumbnail::Props thumb;
        thumb.imageUrl = t.thumbnail;
        thumb.dominantColor = t.dominantColor;
        thumb.width = 64;
        thumb.height = 64;
        thumb.radius = 14.4;
        top->addWidget(new AiTopicThumbnail(thumb, frame), 0, Qt::AlignTop);
    } else {
        top->addWidget(pictureBox(older_notes::pictureOf(page_), frame), 0, Qt::AlignTop);
    }
    auto* title = notes_view::text(t.title, page_ == Page::topicCategory ? &AppTokens::titleMd : &AppTokens::titleSm, &AppTokens::ink, frame);
    title->setObjectName(QStringLiteral("title"));
    title->setMaxLines(3);
    top->addWidget(title, 1, Qt::AlignTop);
    if (t.shownNotes) {
        auto* count = notes_view::text(QStringLiteral("%1 Notes").arg(*t.shownNotes), &AppTokens::caption, &AppTokens::muted, frame);
        count->setObjectName(QStringLiteral("noteCount"));
        top->addWidget(count, 0, Qt::AlignTop);
    }
    column->addLayout(top);
    auto* description = notes_view::text(t.description, &AppTokens::caption, &AppTokens::muted, frame);
    description->setObjectName(QStringLiteral("description"));
    description->setMaxLines(page_ == Page::legacy ? 2 : 1);
    column->addWidget(description);
    // The three counts share a line when the tile is wide enough and wrap whole on a narrow one.
    auto* statusBox = new QWidget(frame);
    auto* status = new ChipFlowLayout(statusBox, 12);
    status->setContentsMargins(0, 0, 0, 0);
    status->addWidget(iconCount(QStringLiteral("assets/image/completed_status_icon.svg"), QString::number(t.completed) + QStringLiteral(" Completed"),
                                &AppTokens::ink2, statusBox));
    status->addWidget(iconCount(QStringLiteral("assets/image/inprogress_status_icon.svg"),
                                QString::number(t.inProgress) + QStringLiteral(" In Progress"), &AppTokens::ink2, statusBox));
    status->addWidget(iconCount(QStringLiteral("assets/image/notstart_status_icon.svg"),
                                QString::number(t.notStarted) + QStringLiteral(" Not Started"), &AppTokens::ink2, statusBox));
    column->addWidget(statusBox);
    auto* badges = new QHBoxLayout;
    badges->setSpacing(12);
    if (t.bookmarks > 0)
        badges->addWidget(iconCount(QStringLiteral("assets/image/bookmark_status_icon.svg"), QString::number(t.bookmarks) + QStringLiteral("  Bookmarked"),
                                    &AppTokens::accent, frame));
    if (t.offline > 0)
        badges->addWidget(iconCount(QStringLiteral("assets/image/offline_status_icon.svg"),
                                    QString::number(t.offline) + QStringLiteral(" Offline Downloaded"), &AppTokens::success, frame));
    badges->addStretch(1);
    column->addLayout(badges);
    if (t.hasPriority) {
        auto* divider = new BorderLine(frame);
        divider->setObjectName(QStringLiteral("priorityDivider"));
        column->addWidget(divider);
        auto* badge = new PriorityBadge(t.priorityLabel, t.priorityColor, frame);
        badge->setObjectName(QStringLiteral("priority"));
        column->addWidget(badge, 0, Qt::AlignHCenter);
    }
    return tile;
}

// A note tile: its PDF picture, the title with its page count and the bookmark toggle, then
// its reading status.
void OlderNotesPage::addNoteRows(const Tile& t, QWidget* frame, QVBoxLayout* column) {
    const std::optional<int> pages = store_ ? store_->pageCountOf(t.pdfUrl) : std::nullopt;
    if (!pages && store_ && !t.pdfUrl.isEmpty()) startTask(QStringLiteral("older notes page count"), store_->fetchPdfPageCount(t.pdfUrl));
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(pictureBox(older_notes::pictureOf(page_), frame), 0, Qt::AlignTop);
    auto* title = notes_view::text(t.title, &AppTokens::titleSm, &AppTokens::ink, frame);
    title->setObjectName(QStringLiteral("title"));
    title->setMaxLines(3);
    // The title keeps a column a fifth of the window wide (narrower only where the tile has no
    // more room), the bookmark at the tile's right end.
    title->setMinimumWidth(0);
    title->setMaximumWidth(noteTitleWidth());
    title->setSizePolicy(QSizePolicy::Ignored, title->sizePolicy().verticalPolicy());
    top->addWidget(title, 1, Qt::AlignTop);
    top->addStretch(0);
    const QString id = t.id;
    // The toggle is a child of this page, so it never outlives it.
    auto* mark = bookmarkToggle(t.isBookmark, [this, id] { toggleBookmark(id); }, frame);
    mark->setObjectName(QStringLiteral("bookmark:") + t.id);
    top->addWidget(mark, 0, Qt::AlignTop);
    column->addLayout(top);
    // The page count sits under the title's row, clear of the picture's height.
    auto* count = notes_view::text(QStringLiteral("Total Pages - ") + QString::number(pages.value_or(0)), &AppTokens::caption, &AppTokens::muted, frame);
    count->setObjectName(QStringLiteral("pages"));
    column->addWidget(count);
    const older_notes::NoteStatus status = older_notes::noteStatusOf(t);
    // A row of the column's own (not a boxed widget), so a status that wraps keeps its height.
    auto* line = new QHBoxLayout;
    line->setSpacing(2);
    line->addWidget(picture(status.icon, 20, frame), 0, Qt::AlignTop);
    auto* words = notes_view::text(status.text, &AppTokens::caption, t.isCompleted ? &AppTokens::success : &AppTokens::ink2, frame);
    words->setObjectName(QStringLiteral("status"));
    // One line, cut with an ellipsis on a narrow tile: the grid sizes its cells by their
    // natural height, which a wrapped status would outgrow.
    words->setSingleLine();
    line->addWidget(words, 1);
    column->addLayout(line);
}

int OlderNotesPage::noteTitleWidth() const { return qRound(window()->width() * 0.2); }

void OlderNotesPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (page_ != Page::chapter || !body_) return;
    const int width = noteTitleWidth();
    for (QWidget* title : body_->findChildren<QWidget*>(QStringLiteral("title"))) title->setMaximumWidth(width);
}

void OlderNotesPage::open(const Tile& t) {
    QString route;
    QVariantMap args;
    switch (page_) {
    case Page::legacy:
        route = QStringLiteral("notessubjectdetail");
        args = {{"subject", t.title}, {"noteid", t.sid}};
        break;
    case Page::subject:
        route = QStringLiteral("notestopiccategory");
        args = {{"topicname", args_.title}, {"topic", t.title}, {"subcatId", t.id}};
        break;
    case Page::topicCategory:
        route = QStringLiteral("noteschapterdetail");
        args = {{"topicname", args_.topicName}, {"chapter", t.title}, {"subcatId", t.id}, {"subcaptername", args_.title}};
        break;
    case Page::chapter: {
        if (!store_) return;
        for (const NotesTopicModel& n : store_->notestopic()) {
            if (n.sId.value_or(QString()) != t.id || n.contentUrl.value_or(QString()).isEmpty()) continue;
            route = notes_library::readerRoute();
            args = {{"topic_name", n.topicName.value_or(QString())}, {"category_name", n.categoryName.value_or(QString())},
                    {"subcategory_name", n.subcategoryName.value_or(QString())}, {"categoryId", n.categoryId.value_or(QString())},
                    {"subcategoryId", n.subcategoryId.value_or(QString())}, {"contentUrl", n.effectivePdfUrl()},
                    {"title", n.title.value_or(QString())}, {"titleId", t.id}, {"contentId", t.id},
                    {"isDownloaded", t.downloaded}, {"isCompleted", t.isCompleted}, {"isBookMark", t.isBookmark},
                    {"topicId", t.topicId}, {"pageNo", t.pageNumber ? QVariant(*t.pageNumber) : QVariant()}};
            if (n.notesAnnotation && n.notesAnnotation->is_object())
                args.insert(QStringLiteral("annotationData"), QString::fromStdString(n.notesAnnotation->dump()));
        }
        if (route.isEmpty()) {
            startTask(QStringLiteral("older notes no file"),
                      BottomToast::showBottomToastOverlay(ThemeManager::redAlert(), this, QStringLiteral("No File is Found!")));
            return;
        }
        break;
    }
    }
    Navigator* navigator = Navigator::of(this);
    if (!navigator) return;
    QPointer<Navigator> nav(navigator);
    QPointer<OlderNotesPage> self(this);
    startTask(QStringLiteral("older notes opens ") + route, [nav, self, route, args]() -> QCoro::Task<void> {
        if (!nav) co_return;
        auto push = nav->pushNamed(route, args);
        co_await std::move(push);
        if (self) self->reload();
    });
}

QCoro::Task<void> OlderNotesPage::loadIllustrations() {
    QPointer<OlderNotesPage> self(this);
    auto* lookup = AppScope::find<IllustrationLookupService>(this);
    if (!lookup || !store_) co_return;
    QList<IllustrationRef> refs;
    for (const NotesSubCategoryModel& m : store_->notessubcategory())
        if (!m.sId.value_or(QString()).isEmpty()) refs << IllustrationRef{IllustrationScope::subcategory, *m.sId};
    if (refs.isEmpty()) co_return;
    QPointer<IllustrationLookupService> service(lookup);
    QHash<QString, IllustrationUrls> found;
    try {
        auto many = service->lookupMany(refs);
        found = co_await std::move(many);
    } catch (const std::exception& error) {
        qCWarning(lcNotesLibrary).noquote() << "[notesSubjectDetail.illustrations] " << error.what();
        co_return;
    }
    if (!self) co_return;
    for (auto it = found.constBegin(); it != found.constEnd(); ++it)
        covers_.insert(it.key(), {it->landscape_url, it->dominant_color});
    redraw();
}

VideoCategoryStore* OlderNotesPage::lectureStore() {
    if (!lectures_) lectures_ = AppScope::find<VideoCategoryStore>(this);
    return lectures_;
}

void OlderNotesPage::toggleBookmark(const QString& noteId) {
    VideoCategoryStore* lectures = lectureStore();
    if (!store_ || !lectures || lectures->isBookmarkPending(noteId)) return;  // a second tap waits for the first call
    bool now = false;
    for (const NotesTopicModel& n : store_->notestopic())
        if (n.sId.value_or(QString()) == noteId) now = !n.isBookmark.value_or(false);
    store_->setNoteBookmark(noteId, now);
    startTask(QStringLiteral("older notes bookmark"), bookmark(noteId, now));
}

// Content bookmarks, of lectures and notes alike, go through the video store. The flip shows at
// once; a write the server refused is undone, one the offline queue keeps stays flipped.
QCoro::Task<void> OlderNotesPage::bookmark(QString noteId, bool bookmarked) {
    QPointer<NotesCategoryStore> store(store_);
    QPointer<VideoCategoryStore> lectures(lectureStore());
    if (!lectures) co_return;
    auto send = bookmarked ? lectures->onCreateBookmarkContentApiCall(noteId) : lectures->onRemoveBookmarkContentApiCall(noteId);
    const bool kept = co_await std::move(send);
    if (kept) co_return;
    qCWarning(lcNotesLibrary).noquote() << "bookmark not saved for a note";
    if (store) store->setNoteBookmark(noteId, !bookmarked);
}

void OlderNotesPage::paintEvent(QPaintEvent*) { notes_view::paintScaffold(this); }
