/*
 * Draws the notes stored on the device from a local table, and a page for one stored note. A list
 * starts on placeholder rows, reads its level once after it is first shown, and from then on swaps
 * in a body built from the rows it holds. Typing in the search field rebuilds that body from
 * memory without going back to the table. Tapping a tile pushes the route of the next level with
 * the id of the tapped row, and the last level hands over a file path, title and title id. The
 * phase decides whether a rebuild may happen, so it has to be moved on before a redraw is asked
 * for.
 */
#include "app/modules/notes_library/view/offline_notes_list.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/modules/notes_library/notes_library.h"
#include "app/modules/notes_library/store/notes_library_log.h"
#include "app/modules/notes_library/view/notes_view_parts.h"
#include "app/services/storage/db_helper.h"
#include "app/services/storage/own_note_file.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/custom_remove_file_bottom_sheet.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/skeleton_list.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/smart_asset_image.h"
#include "app/shell/navigator.h"

namespace offline_notes_detail {

// A missing column becomes an empty string, so a row without a name still gets a tile, with a
// blank label.
QString offlineText(const std::optional<QString>& value) { return value.value_or(QString()); }

// The level's own picture in a tile's square.
QString pictureOf(OfflineNotesList::Level level) {
    switch (level) {
    case OfflineNotesList::Level::category: return QStringLiteral("assets/image/noteCategory.svg");
    case OfflineNotesList::Level::subcategory: return QStringLiteral("assets/image/book-open2.svg");
    case OfflineNotesList::Level::topic:
    // Topics and single notes share the picture returned after the switch.
    case OfflineNotesList::Level::title: break;
    }
    return QStringLiteral("assets/image/notetopic.svg");
}

// The subjects' header: the back arrow and the title in white on the accent band.
QWidget* bandBar(QWidget* page, const QString& title) {
    auto* band = new RoundedBox(&AppTokens::accent, {}, 0, page);
    band->setObjectName(QStringLiteral("offlineBand"));
    band->setMinimumHeight(64);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(8, 8, 16, 8);
    row->setSpacing(8);
    auto* back = new IconButton(QStringLiteral("arrow_back_ios_new"), &AppTokens::onAccent, QStringLiteral("Back"), band);
    QObject::connect(back, &IconButton::clicked, page, [page] {
        // The navigator is looked up at the click, not when the bar is built; if there is none,
        // the click does nothing.
        if (Navigator* nav = Navigator::of(page)) nav->maybePop();
    });
    row->addWidget(back);
    row->addWidget(notes_view::text(title, &AppTokens::appBarTitle, &AppTokens::onAccent, band), 1);
    return band;
}

// A tile: a square with the level's picture and the label; the whole tile opens.
QWidget* offlineTile(const QString& asset, const QString& label, std::function<void()> onTap, QWidget* parent) {
    auto* tile = new HoverTapArea(std::move(onTap), 12, 0.06, parent);
    tile->setAccessibleName(label);
    auto* frame = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, tile);
    // The frame covers the whole tile, so mouse events have to pass through it and its children to
    // reach the tap area underneath.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* holder = new QVBoxLayout(tile);
    holder->setContentsMargins(0, 0, 0, 0);
    holder->addWidget(frame);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(8, 8, 12, 8);
    row->setSpacing(12);
    auto* square = new RoundedBox(&AppTokens::accentSoft, {}, 10, frame);
    // 72 plus the row's margins of 8 above and 8 below gives 88, the value of
    // kPlaceholderRowHeight. Change one and the list jumps when the tiles replace the placeholder.
    square->setFixedSize(72, 72);
    auto* inner = new QVBoxLayout(square);
    SmartAssetImage::Props picture;
    picture.assetPath = asset;
    picture.width = 44;
    picture.height = 44;
    picture.fit = BoxFit::contain;
    auto* image = new SmartAssetImage(picture, square);
    image->setObjectName(QStringLiteral("picture:") + asset);
    inner->addWidget(image, 0, Qt::AlignCenter);
    row->addWidget(square);
    auto* text = notes_view::text(label, &AppTokens::titleSm, &AppTokens::ink, frame);
    text->setMaxLines(2);
    row->addWidget(text, 1);
    row->addWidget(new KitIconView(QStringLiteral("chevron_right"), 18, &AppTokens::muted, frame));
    return tile;
}

}  // namespace offline_notes_detail

using namespace offline_notes_detail;

// Builds the fixed parts from top to bottom: header, results line, search field, body. The table
// is not touched here; showEvent starts that.
OfflineNotesList::OfflineNotesList(Level level, QString id, QWidget* parent) : QWidget(parent), level_(level), id_(std::move(id)) {
    const QString title = level_ == Level::category ? QStringLiteral("Offline Notes") : QStringLiteral("Offline notes");
    setAccessibleName(title);
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(4);
    root_->addWidget(level_ == Level::category ? bandBar(this, title) : notes_view::appBar(this, title, QString(), {}));
    // What the list is filtered by, above the field, also when nothing matches or nothing is stored.
    results_ = notes_view::text(QString(), &AppTokens::caption, &AppTokens::muted, this);
    results_->setObjectName(QStringLiteral("offlineResults"));
    results_->hide();
    auto* resultsRow = new QHBoxLayout;
    resultsRow->setContentsMargins(16, 0, 16, 0);
    resultsRow->addWidget(results_);
    root_->addWidget(ColumnSides::box(resultsRow, this, 16));
    auto* field = new KitTextField(QStringLiteral("Search"), this);
    field->setTrailingIcon(QStringLiteral("search"));
    field->lineEdit()->setAccessibleName(QStringLiteral("Search"));
    field->setObjectName(QStringLiteral("offlineSearch"));
    // Connected after results_ exists, because setSearch writes to it. Text typed before the rows
    // are read is kept in search_ and takes effect at the first redraw.
    connect(field->lineEdit(), &QLineEdit::textChanged, this, &OfflineNotesList::setSearch);
    auto* fieldRow = new QHBoxLayout;
    fieldRow->setContentsMargins(16, 0, 16, 4);
    fieldRow->addWidget(field);
    root_->addWidget(ColumnSides::box(fieldRow, this, 16));
    // Placeholder tiles of the real tiles' height and gap until the rows are read.
    body_ = new SkeletonList(placeholderRows(), kPlaceholderRowHeight, QMargins(16, 4, 16, 16), this);
    body_->setObjectName(QStringLiteral("offlinePlaceholder"));
    root_->addWidget(body_, 1);
}

void OfflineNotesList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown again, but the phase never returns to
    // waiting, so later ones stop here.
    if (phase_ != Phase::waiting) return;
    // Set before the timer is queued, so a second show event ahead of the read cannot queue
    // another one.
    phase_ = Phase::loading;
    // The page and its placeholder are drawn first; the table is read on the next turn.
    QTimer::singleShot(0, this, &OfflineNotesList::readRows);
}

// Read once: coming back from a deeper level shows the rows as first read.
void OfflineNotesList::readRows() {
    try {
        // Opened inside the try, so a failure to open is handled like a failed query.
        DbHelper db;
        switch (level_) {
        case Level::category: rows_ = db.getAllNotesGroupedByCategoryId(); break;
        case Level::subcategory: rows_ = db.getAllNotesGroupedBySubCategoryId(id_); break;
        case Level::topic: rows_ = db.getAllNotesGroupedByTopicId(id_); break;
        case Level::title: rows_ = db.getAllNotesGroupedByTitleId(id_); break;
        }
    } catch (const std::exception& error) {
        // A table that cannot be read is not an empty one: saying "No offline notes" would tell
        // the student their downloads are gone. The failure takes the placeholder's place.
        qCWarning(lcNotesLibrary).noquote() << "offline notes not readable: " << error.what();
        // In this phase redraw returns early, so typing a search changes the results line but
        // leaves the error message standing.
        phase_ = Phase::failed;
        auto* failed = notes_view::emptyState(QStringLiteral("error_outline"), QStringLiteral("Couldn't read your offline notes."),
                                              QString(), this, QString(), {}, &AppTokens::danger);
        failed->setObjectName(QStringLiteral("offlineReadFailed"));
        // replaceWidget hands back the old layout item, which the caller must delete. That frees
        // the item alone; the widget it held is deleted separately on the next line.
        delete root_->replaceWidget(body_, failed);
        body_->deleteLater();
        body_ = failed;
        return;
    }
    // Has to come before redraw, which does nothing in any other phase.
    phase_ = Phase::loaded;
    redraw();
}

// The one source of a row's label: the tile, the search and shownLabels all use it, so what is
// searched is what is drawn.
QString OfflineNotesList::labelOf(const NotesOfflineDataModel& row) const {
    switch (level_) {
    case Level::category: return offlineText(row.categoryName);
    case Level::subcategory: return offlineText(row.subCategoryName);
    case Level::topic: return offlineText(row.topicName);
    case Level::title: break;
    }
    return offlineText(row.title);
}

void OfflineNotesList::setSearch(const QString& text) {
    search_ = text;
    results_->setText(QStringLiteral("Results for “%1”").arg(search_));
    // With the field cleared the line is hidden again, although its text was still set.
    results_->setVisible(!search_.isEmpty());
    redraw();
}

// The search keeps the tiles whose label holds its text, in any case.
bool OfflineNotesList::passesSearch(const QString& label) const {
    // Both sides are lowercased: "CARD" keeps "Cardiology". The search is not trimmed, so "card "
    // with a trailing space does not. An empty search keeps rows with a blank label too, while any
    // other text drops them.
    return search_.isEmpty() || label.toLower().contains(search_.toLower());
}

// Works from rows_ with the same label and filter as buildBody, not from the tiles themselves, so
// a change to the filtering there must be made here as well. Before the read, or after a failed
// one, the result is empty.
QStringList OfflineNotesList::shownLabels() const {
    QStringList out;
    for (const NotesOfflineDataModel& row : rows_) {
        const QString label = labelOf(row);
        if (passesSearch(label)) out << label;
    }
    return out;
}

void OfflineNotesList::redraw() {
    // Keeps the placeholder while rows are still being read, and the error message after a
    // failure.
    if (phase_ != Phase::loaded) return;
    QWidget* next = buildBody();
    delete root_->replaceWidget(body_, next);
    body_->deleteLater();
    // Must follow the swap: were body_ left on the old widget, the next replaceWidget would not
    // find it in the layout.
    body_ = next;
}

QWidget* OfflineNotesList::buildBody() {
    // Judged on the stored rows, before the search. Three rows of which none match give a blank
    // scroll area, not the "No offline notes" message.
    if (rows_.isEmpty()) {
        switch (level_) {
        case Level::topic:
            return notes_view::emptyState(QStringLiteral("cloud_off"), QStringLiteral("No offline topics"),
                                          QStringLiteral("Topics you download for offline reading will appear here."), this);
        // A topic without notes shows a blank body, with no message.
        case Level::title: return new QWidget(this);
        default:
            return notes_view::emptyState(QStringLiteral("cloud_off"), QStringLiteral("No offline notes"),
                                          QStringLiteral("Notes you download for offline reading will appear here."), this);
        }
    }
    PageScroll scroll = PageScroll::make(this, QMargins(16, 4, 16, 16), 12);
    scroll.column->setAlignment(Qt::AlignTop);
    const QString icon = pictureOf(level_);
    for (const NotesOfflineDataModel& row : rows_) {
        const QString label = labelOf(row);
        if (!passesSearch(label)) continue;
        if (level_ == Level::title) qCDebug(lcNotesLibrary).noquote() << "notesCat?.notePath:" << offlineText(row.notePath);
        // The tap handler holds its own copy of the row, so it does not depend on rows_ staying
        // unchanged.
        QWidget* tile = offlineTile(icon, label, [this, row] { open(row); }, scroll.body);
        tile->setObjectName(QStringLiteral("offline:") + label);
        scroll.column->addWidget(tile);
    }
    // Takes up the spare height, so a few tiles stay at the top at their own height.
    scroll.column->addStretch(1);
    return scroll.area;
}

// Sends the tapped row's id, not id_, which is the parent this list was filtered by. On the
// chapters level id_ is the subject, and the chapter's subCategoryId goes out under the key
// "subcategoryId", spelled with a small c.
void OfflineNotesList::open(const NotesOfflineDataModel& row) {
    switch (level_) {
    case Level::category:
        notes_view::push(this, QStringLiteral("downloadednotessubcategory"), QVariantMap{{"categoryId", offlineText(row.categoryId)}});
        break;
    case Level::subcategory:
        notes_view::push(this, QStringLiteral("downloadednotestopic"), QVariantMap{{"subcategoryId", offlineText(row.subCategoryId)}});
        break;
    case Level::topic:
        notes_view::push(this, QStringLiteral("downloadednotestitle"), QVariantMap{{"topicId", offlineText(row.topicId)}});
        break;
    case Level::title:
        notes_view::push(this, QStringLiteral("downloadednotes"),
                         QVariantMap{{"filePath", offlineText(row.notePath)}, {"title", offlineText(row.title)},
                                     {"titleId", offlineText(row.titleId)}});
        break;
    }
}

void OfflineNotesList::paintEvent(QPaintEvent*) { notes_view::paintScaffold(this); }

// The parameters are moved into the members, so the body must read filePath_, title_ and titleId_;
// the parameters no longer hold their values.
DownloadedNotesPage::DownloadedNotesPage(QString filePath, QString title, QString titleId, QWidget* parent)
    : QWidget(parent), filePath_(std::move(filePath)), title_(std::move(title)), titleId_(std::move(titleId)) {
    setAccessibleName(QStringLiteral("Offline notes"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(notes_view::appBar(this, QStringLiteral("Offline notes"), QString(), {}));
    // The note's own stored file, never another PDF that happens to lie in a folder.
    offers_ = isOwnNoteFile(filePath_);
    if (!offers_) {
        root->addWidget(notes_view::emptyState(QStringLiteral("cloud_off"), QStringLiteral("No offline files"),
                                               QStringLiteral("Notes you download for offline reading will appear here."), this),
                        1);
        // Leaves the page with neither the tile nor the Remove button, so a file that fails the
        // check can be neither opened nor removed from here.
        return;
    }
    auto* column = new QVBoxLayout;
    column->setContentsMargins(16, 8, 16, 16);
    auto* row = new QHBoxLayout;
    const QString path = filePath_;
    const QString name = title_;
    QWidget* tile = offlineTile(QStringLiteral("assets/image/book-open2.svg"), title_, [this, path, name] {
        // contentUrl carries a path on this device here, and both flags are fixed to true instead
        // of being read from the row.
        notes_view::push(this, notes_library::readerRoute(),
                         QVariantMap{{"contentUrl", path}, {"title", name}, {"isCompleted", true}, {"isDownloaded", true}});
    }, this);
    tile->setObjectName(QStringLiteral("downloadedNote"));
    row->addWidget(tile, 1);
    auto* remove = new IconButton(QStringLiteral("delete"), &AppTokens::danger, QStringLiteral("Remove"), this);
    remove->setObjectName(QStringLiteral("removeNote"));
    const QString id = titleId_;
    connect(remove, &IconButton::clicked, this, [this, id] {
        // Removal goes by title id, not by file path. The sheet runs as its own task and this page
        // does not read its result.
        startTask(QStringLiteral("downloaded note remove"), CustomRemoveFileBottomSheet::show(this, id));
    });
    row->addWidget(remove);
    column->addLayout(row);
    column->addStretch(1);
    root->addLayout(column, 1);
}

void DownloadedNotesPage::paintEvent(QPaintEvent*) { notes_view::paintScaffold(this); }
