#include "app/modules/notes_library/view/older_notes_page.h"

#include <QGridLayout>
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

using older_notes::Page;
using older_notes::Tile;

namespace older_notes_page_detail {

QString olderArg(const QVariantMap& map, const char* key) { return map.value(QLatin1String(key)).toString(); }

QString titleOf(Page page, const QString& given) {
    return page == Page::legacy ? QStringLiteral("Notes") : given;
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
        // Covers follow each completed load; the ones already shown stay meanwhile.
        connect(store_, &NotesCategoryStore::notessubcategoryChanged, this,
                [this] { startTask(QStringLiteral("older notes covers"), loadIllustrations()); });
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
    reload();
}

void OlderNotesPage::reload() {
    if (!store_) return;
    switch (page_) {
    case Page::legacy: startTask(QStringLiteral("older notes subjects"), store_->onRegisterApiCall(this)); break;
    case Page::subject: startTask(QStringLiteral("older notes chapters"), store_->onSubCategoryApiCall(args_.id)); break;
    case Page::topicCategory: startTask(QStringLiteral("older notes topics"), store_->onTopicCategoryApiCall(args_.id)); break;
    case Page::chapter: startTask(QStringLiteral("older notes of a topic"), store_->onTopicApiCall(args_.id)); break;
    }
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

// The notes kept on the device under each tile; on the chapter page, which notes are kept (a
// record whose file is gone is removed).
void OlderNotesPage::countOffline() {
    try {
        DbHelper db;
        if (page_ == Page::chapter) {
            downloaded_.clear();
            for (const Tile& t : allTiles()) {
                const std::optional<NotesOfflineDataModel> row = db.getNoteByTitleId(t.id);
                if (!row) continue;
                if (isOwnNoteFile(row->notePath.value_or(QString()))) downloaded_.insert(t.id);
                else db.deleteAllNotesByTitleId(t.id);
            }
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
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(16, 0, 16, 8);
    row->setSpacing(8);
    for (const QString& label : older_notes::filterLabels(page_)) {
        auto* chip = new notes_view::FilterChip(label == QLatin1String("All") ? QStringLiteral("apps") : QStringLiteral("filter_list"),
                                                label, &AppTokens::accent, [this, label] { setFilter(label); }, box);
        chip->setSelected(label == filter_);
        row->addWidget(chip);
    }
    row->addStretch(1);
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
}

QWidget* OlderNotesPage::buildBody() {
    const QList<Tile> all = allTiles();
    if (storeLoading() && all.isEmpty()) return notes_view::spinnerBox(this);
    if (all.isEmpty())
        return notes_view::emptyState(QStringLiteral("menu_book"), QStringLiteral("No notes yet"),
                                      QStringLiteral("New notes will appear here as soon as they’re published."), this);
    if (store_ && !store_->isConnected()) return new NoInternetScreen(ConnectivitySources::app(), this);
    // While the home store loads (on the chapter page: and page counts are being fetched) the
    // placeholder stays.
    if (auto* home = AppScope::find<HomeStore>(this);
        home && home->isLoading() && (page_ != Page::chapter || (store_ && store_->isLoadingPdf())))
        return notes_view::spinnerBox(this);
    PageScroll scroll = PageScroll::make(this, QMargins(16, 4, 16, 16), 0);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, 1);
    int index = 0;
    for (const Tile& t : all) {
        if (!older_notes::passes(t, page_, filter_)) continue;
        grid->addWidget(tileWidget(t, scroll.body), index / 3, index % 3, Qt::AlignTop);
        ++index;
    }
    scroll.column->addLayout(grid);
    scroll.column->addStretch(1);
    return scroll.area;
}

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
    column->setSpacing(6);
    auto* top = new QHBoxLayout;
    if (page_ == Page::subject || page_ == Page::topicCategory) {
        AiTopicThumbnail::Props thumb;
        thumb.imageUrl = t.thumbnail;
        thumb.dominantColor = t.dominantColor;
        thumb.width = 64;
        thumb.height = 64;
        thumb.radius = 14.4;
        top->addWidget(new AiTopicThumbnail(thumb, frame));
    } else {
        top->addWidget(new KitIconView(page_ == Page::chapter ? QStringLiteral("picture_as_pdf") : QStringLiteral("menu_book"), 28,
                                       &AppTokens::accent, frame));
    }
    top->addStretch(1);
    if (!t.priorityLabel.isEmpty()) {
        const std::optional<QString> colour = t.priorityColor;
        top->addWidget(notes_view::pill(t.priorityLabel, [colour](const QObject* o) { return notes_view::priorityColour(colour, o); }, frame));
    }
    column->addLayout(top);
    auto* title = notes_view::text(t.title, &AppTokens::titleSm, &AppTokens::ink, frame);
    title->setMaxLines(3);
    column->addWidget(title);
    if (page_ == Page::chapter) {
        const std::optional<int> pages = store_ ? store_->pageCountOf(t.pdfUrl) : std::nullopt;
        if (!pages && store_ && !t.pdfUrl.isEmpty()) startTask(QStringLiteral("older notes page count"), store_->fetchPdfPageCount(t.pdfUrl));
        auto* line = new QHBoxLayout;
        line->addWidget(notes_view::text(QStringLiteral("Total Pages - %1").arg(pages.value_or(0)), &AppTokens::caption, &AppTokens::muted, frame), 1);
        auto* mark = new IconButton(t.isBookmark ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"), &AppTokens::accent,
                                    t.isBookmark ? QStringLiteral("Remove bookmark") : QStringLiteral("Bookmark"), frame);
        mark->setObjectName(QStringLiteral("bookmark:") + t.id);
        const QString id = t.id;
        connect(mark, &IconButton::clicked, this, [this, id] { toggleBookmark(id); });
        line->addWidget(mark);
        column->addLayout(line);
        QString status = t.isCompleted ? QStringLiteral("Completed") : t.isPaused ? QStringLiteral("In progress") : QStringLiteral("Not started");
        if (t.downloaded) status += QStringLiteral(" · Offline");
        column->addWidget(notes_view::text(status, &AppTokens::caption, t.isCompleted ? &AppTokens::success : &AppTokens::muted, frame));
        return tile;
    }
    column->addWidget(notes_view::text(QStringLiteral("%1 / %2 read").arg(t.completed).arg(t.notes), &AppTokens::caption, &AppTokens::muted, frame));
    if (t.bookmarks > 0)
        column->addWidget(notes_view::text(QStringLiteral("%1  Bookmarked").arg(t.bookmarks), &AppTokens::caption, &AppTokens::accent, frame));
    if (t.offline > 0)
        column->addWidget(notes_view::text(QStringLiteral("%1 Offline Downloaded").arg(t.offline), &AppTokens::caption, &AppTokens::success, frame));
    return tile;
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
                    {"isDownloaded", t.downloaded}, {"isCompleted", t.isCompleted}, {"isBookMark", t.isBookmark}};
            if (n.notesAnnotation && n.notesAnnotation->is_object())
                args.insert(QStringLiteral("annotationData"), QString::fromStdString(n.notesAnnotation->dump()));
        }
        if (route.isEmpty()) return;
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
    auto many = service->lookupMany(refs);
    const QHash<QString, IllustrationUrls> found = co_await std::move(many);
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
