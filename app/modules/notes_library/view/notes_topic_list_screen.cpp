/*
 * Shows the notes of one subcategory grouped by category, with filter chips above. Loading starts
 * at the first show: loadAll() fills categories_ and topics_, and redraw() swaps the body for a
 * new one that buildBody() makes from those members. Changing the filter or folding a category
 * redraws from the data already held, while refresh, retry and the return from the reader fetch
 * again. The load generation keeps an overtaken load from changing the state, and the coroutines
 * hold a QPointer because the screen can be destroyed while they wait.
 */
#include "app/modules/notes_library/view/notes_topic_list_screen.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/helpers/theme_context.h"
#include "app/modules/notes_library/notes_library.h"
#include "app/modules/notes_library/store/notes_library_log.h"
#include "app/modules/notes_library/store/reader_arguments.h"
#include "app/modules/notes_library/store/topic_list_rules.h"
#include "app/modules/notes_library/view/notes_bookmark_dot.h"
#include "app/modules/notes_library/view/notes_status_badge.h"
#include "app/modules/notes_library/view/notes_tours.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/modules/notes_library/view/notes_view_parts.h"
#include "app/shell/navigator.h"
#include "app/widgets/ai_topic_thumbnail.h"
#include "app/widgets/border_line.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"

using topic_list::Filter;

namespace notes_topic_list_detail {

// The fallback stands in for a missing key or a null value, not for an empty string: a
// subcategoryName passed as "" stays empty and doesn't become "Notes".
QString topicListArg(const QVariantMap& map, const char* key, const QString& fallback) {
    const QVariant value = map.value(QLatin1String(key));
    if (!value.isValid() || value.isNull()) return fallback;
    return value.toString();
}

// Plain pointers keep the chip table constant data. The colour is a function, to be asked with the
// widget that is being drawn.
struct TopicChipLook {
    Filter filter;
    const char* label;
    const char* icon;
    QColor (*colour)(const QObject*);
};

// The order here is the order of the chips on screen, and a filter without an entry gets no chip.
const TopicChipLook kTopicChips[] = {{Filter::all, "All", "apps", &AppTokens::accent},
                                     {Filter::inProgress, "In progress", "timelapse", &AppTokens::warning},
                                     {Filter::completed, "Completed", "check_circle", &AppTokens::success},
                                     {Filter::bookmarked, "Bookmarked", "bookmark", &AppTokens::accent},
                                     {Filter::offline, "Offline", "cloud_done", &AppTokens::muted}};

}  // namespace notes_topic_list_detail

using namespace notes_topic_list_detail;

// A variant that can't be read as a map gives an empty one, so a route without arguments ends up
// with the fallbacks: the name "Notes", the tab "all" and empty strings for the rest.
NotesTopicListScreen::Args NotesTopicListScreen::Args::fromRoute(const QVariant& arguments) {
    const QVariantMap map = arguments.toMap();
    Args a;
    a.subcategoryId = topicListArg(map, "subcategoryId", QString());
    a.subcategoryName = topicListArg(map, "subcategoryName", QStringLiteral("Notes"));
    a.categoryName = topicListArg(map, "categoryName", QString());
    a.initialTab = topicListArg(map, "initialTab", QStringLiteral("all"));
    return a;
}

// The filter is resolved from args_, not from the parameter, which has been moved from by then.
// Members are initialised in the order of their declaration, so args_ has to be declared before
// filter_.
NotesTopicListScreen::NotesTopicListScreen(Args args, QWidget* parent)
    : QWidget(parent), args_(std::move(args)), filter_(topic_list::resolveInitialTab(args_.initialTab)) {
    setAccessibleName(args_.subcategoryName);
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(0);
    root_->addWidget(notes_view::appBar(this, args_.subcategoryName, args_.categoryName,
                                        {{QStringLiteral("search"), QStringLiteral("Search notes"),
                                          [this] { notes_view::push(this, QStringLiteral("notessearch")); }},
                                         // The desktop's stand-in for pulling the list down.
                                         {QStringLiteral("refresh"), QStringLiteral("Refresh"), [this] { reload(); }}}));
    chips_ = chips();
    root_->addWidget(chips_);
    body_ = new QWidget(this);
    root_->addWidget(body_, 1);
}

// Qt sends this event each time the screen is shown again, so started_ limits the load, the tour
// marks and the timer to the first time. The flag has to be set before reload(), because redraw()
// and markTourTargets() do nothing without it.
void NotesTopicListScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    reload();
    markTourTargets();
    QPointer<NotesTopicListScreen> self(this);
    // The tour waits a while after the first show and is dropped if the screen has been closed or
    // hidden by then.
    Clock::singleShot(16 + 1200, this, [self] {
        if (self && self->isVisible()) startTask(QStringLiteral("notes topic list tour"), self->maybeRunTopicListWalkthrough());
    });
}

// Asking whether the tour is due takes time, so the pointer is taken before the wait, and the
// screen's existence and visibility are checked again after it.
QCoro::Task<void> NotesTopicListScreen::maybeRunTopicListWalkthrough() {
    QPointer<NotesTopicListScreen> self(this);
    auto should = WalkthroughService::instance().shouldShow(notes_tours::topicList().featureId());
    const bool show = co_await std::move(should);
    if (!show || !self || !self->isVisible()) co_return;
    // The tour's order of steps depends on whether there are notes. This looks at what has been
    // loaded so far, whatever the filter, and doesn't wait for a load still running.
    bool anyTopics = false;
    for (const QList<NotesTopicModel>& topics : std::as_const(self->topics_)) anyTopics = anyTopics || !topics.isEmpty();
    // A tour that fails to start is logged and goes no further, so the list stays usable.
    try {
        notes_tours::topicList().startUnasked(self, notes_tours::topicListOrder(anyTopics));
    } catch (const std::exception& e) {
        qCWarning(lcNotesLibrary).noquote() << QStringLiteral("[walkthrough] topic list tour failed: ") + QString::fromUtf8(e.what());
    }
}

// The chips and the search button; the first card is marked as the list is drawn.
void NotesTopicListScreen::markTourTargets() {
    if (!started_) return;
    const ScreenTour& tour = notes_tours::topicList();
    tour.mark(QString::fromLatin1(notes_tours::kListFilters), chips_);
    // The search button is found by its tooltip, so this text has to stay the same as the one
    // given to the app bar in the constructor; otherwise the tour step loses its target.
    for (IconButton* button : findChildren<IconButton*>())
        if (button->toolTip() == QStringLiteral("Search notes")) tour.mark(QString::fromLatin1(notes_tours::kListSearch), button);
}

void NotesTopicListScreen::reload() { startTask(QStringLiteral("notes topic list load"), loadAll()); }

// The categories first, then every category's notes at once; the list shows when the last
// answer is in. A newer load makes an older one's answers moot.
QCoro::Task<void> NotesTopicListScreen::loadAll() {
    QPointer<NotesTopicListScreen> self(this);
    // Each load takes the next number and compares it after waiting. If load 1 is still waiting
    // when a refresh starts load 2, load 1 finds 2 in loadGeneration_ and ends without touching
    // the list or the spinner.
    const quint64 mine = ++loadGeneration_;
    loading_ = true;
    error_.clear();
    // Puts the spinner up before the first wait.
    redraw();
    try {
        auto fetch = api_.notesTopicCategoryList(args_.subcategoryId);
        QList<NotesTopicCategoryModel> categories = co_await std::move(fetch);
        // The pointer is tested first on purpose: once the screen is gone, even reading
        // loadGeneration_ would touch a destroyed object.
        if (!self || mine != loadGeneration_) co_return;
        categories_ = std::move(categories);
        // QCoro tasks begin to run when they are called, so creating them all before awaiting the
        // first lets the requests run side by side.
        std::vector<std::pair<QString, QCoro::Task<QList<NotesTopicModel>>>> fetches;
        for (const NotesTopicCategoryModel& c : categories_) {
            const QString sid = c.sid.value_or(QString());
            // A category without an id has nothing to fetch. It gets no entry in topics_, so
            // buildBody() finds no notes for it and leaves it out.
            if (!sid.isEmpty()) fetches.emplace_back(sid, api_.notesTopicList(sid));
        }
        // Awaited one after another, though the requests are already under way, so a slow one
        // delays the end but doesn't hold the others back. A category whose request fails stores
        // an empty list, which also replaces notes kept from an earlier load.
        for (auto& [sid, task] : fetches) {
            QList<NotesTopicModel> topics;
            try {
                topics = co_await std::move(task);
            } catch (const std::exception&) {
                // This category drops out of the list; the others stay.
            }
            if (!self) co_return;
            if (mine == loadGeneration_) topics_.insert(sid, topics);
        }
    } catch (const std::exception& e) {
        // Reached when the category list itself fails. The categories of an earlier load may still
        // be held, but buildBody() looks at error_ before it looks at them.
        if (!self) co_return;
        if (mine == loadGeneration_) error_ = QString::fromUtf8(e.what());
    }
    // Success and failure both end here, and only the newest load may take the spinner down.
    if (!self || mine != loadGeneration_) co_return;
    loading_ = false;
    redraw();
}

// The chips are rebuilt because chips() sets the selection as it creates them. replaceWidget()
// hands back the old layout item, which the caller has to delete. The old row goes through
// deleteLater(), as this runs from the tap handler of a chip inside it, and deleting at once would
// destroy that chip in the middle of its own call.
void NotesTopicListScreen::setFilter(Filter filter) {
    filter_ = filter;
    QWidget* next = chips();
    delete root_->replaceWidget(chips_, next);
    chips_->deleteLater();
    chips_ = next;
    // The tour's mark was on the row just replaced, so the new row has to be marked.
    markTourTargets();
    redraw();
}

// remove() tells whether the id was there: if so the category is now closed, if not it is opened.
// Loading leaves the set alone, so open categories stay open after a refresh.
void NotesTopicListScreen::toggleCategory(const QString& sid) {
    if (!expanded_.remove(sid)) expanded_.insert(sid);
    redraw();
}

// Swaps the body in the same way as setFilter() swaps the chips, with the same reason for
// deleteLater(): the call may come from a category header or a retry button inside the old body.
// Before the first show there is nothing to draw yet.
void NotesTopicListScreen::redraw() {
    if (!started_) return;
    QWidget* next = buildBody();
    delete root_->replaceWidget(body_, next);
    body_->deleteLater();
    body_ = next;
}

QWidget* NotesTopicListScreen::chips() {
    const notes_view::ChipRow chips = notes_view::chipRow(this, QStringLiteral("filterChips"), QMargins(16, 4, 16, 8));
    for (const TopicChipLook& look : kTopicChips) {
        // A copy of the chip's filter for the handler, which runs long after the loop has ended.
        const Filter filter = look.filter;
        auto* chip = new notes_view::FilterChip(QString::fromLatin1(look.icon), QString::fromUtf8(look.label), look.colour,
                                                [this, filter] { setFilter(filter); }, chips.row->parentWidget());
        chip->setSelected(filter == filter_);
        chips.row->addWidget(chip);
    }
    notes_view::fitChipRow(chips);
    return chips.area;
}

// The order of the checks matters. Loading comes first so the spinner covers older content, and
// the error comes before the empty check because a failed first load also leaves no categories and
// would otherwise read as "No notes yet".
QWidget* NotesTopicListScreen::buildBody() {
    if (loading_) return notes_view::spinnerBox(this);
    if (!error_.isEmpty())
        return notes_view::emptyState(QStringLiteral("error_outline"), QStringLiteral("Couldn't load notes"), error_, this,
                                      QStringLiteral("Try again"), [this] { reload(); }, &AppTokens::danger);
    if (categories_.isEmpty())
        return notes_view::emptyState(QStringLiteral("menu_book"), QStringLiteral("No notes yet"),
                                      QStringLiteral("New material will show up here as it's published."), this);
    PageScroll scroll = PageScroll::make(this, QMargins(16, 4, 16, 24), 10);
    // The list reads at 0.9 of the app bar's type, following the student's text size.
    theme_context::setRelativeTextScale(scroll.area, 0.9);
    scroll.column->setAlignment(Qt::AlignTop);
    int shownTopics = 0;
    bool firstBlock = true;
    for (const NotesTopicCategoryModel& c : categories_) {
        // Only notes that pass the filter count. A category with 5 notes, 2 of them completed,
        // shows 2 under the Completed chip, and one without a match is skipped, header included.
        QList<NotesTopicModel> matching;
        for (const NotesTopicModel& t : topics_.value(c.sid.value_or(QString())))
            if (topic_list::matches(t, filter_)) matching << t;
        if (matching.isEmpty()) continue;
        auto* block = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, scroll.body);
        auto* column = new QVBoxLayout(block);
        column->setContentsMargins(4, 4, 4, 4);
        column->setSpacing(2);
        column->addWidget(categoryHeader(c, int(matching.size()), block));
        if (expanded_.contains(c.sid.value_or(QString()))) {
            // A thin line parts the open category's header from its notes.
            auto* divider = new BorderLine(block);
            divider->setObjectName(QStringLiteral("topicDivider"));
            column->addWidget(divider);
            bool firstCard = true;
            for (const NotesTopicModel& t : matching) {
                QWidget* card = topicCard(t, c, block);
                // The tour's card step: the first card of the first block, while it is open.
                if (firstBlock && firstCard) notes_tours::topicList().mark(QString::fromLatin1(notes_tours::kListCard), card);
                firstCard = false;
                column->addWidget(card);
            }
        }
        // Cleared after the first block drawn, open or not. While that block is closed no card is
        // marked for the tour, even if a later block is open.
        firstBlock = false;
        shownTopics += int(matching.size());
        scroll.column->addWidget(block);
    }
    // There are categories, but none has a note that passes the filter, so the message is chosen
    // by the filter. The scroll area was made in this call and isn't in the screen's layout yet,
    // so it can be deleted at once.
    if (shownTopics == 0) {
        delete scroll.area;
        return notes_view::emptyState(QStringLiteral("menu_book"), topic_list::emptyTitle(filter_),
                                      topic_list::emptyMessage(filter_), this);
    }
    scroll.column->addStretch(1);
    return scroll.area;
}

// The note count is what the filter lets through, while the page count is the category's own
// figure and doesn't change with the filter.
QWidget* NotesTopicListScreen::categoryHeader(const NotesTopicCategoryModel& c, int matching, QWidget* parent) {
    const QString sid = c.sid.value_or(QString());
    auto* header = new HoverTapArea([this, sid] { toggleCategory(sid); }, 12, 0.06, parent);
    header->setAccessibleName(c.topicName.value_or(QString()));
    header->setObjectName(QStringLiteral("topicCategory:") + sid);
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(8, 8, 8, 8);
    line->setSpacing(12);
    AiTopicThumbnail::Props thumb;
    thumb.imageUrl = c.aiThumbnailLandscape();
    thumb.dominantColor = c.aiDominantColor();
    thumb.width = 64;
    thumb.height = 40;
    thumb.radius = 8;
    line->addWidget(new AiTopicThumbnail(thumb, header));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* title = notes_view::text(c.topicName.value_or(QString()), &AppTokens::titleSm, &AppTokens::ink, header);
    title->setMaxLines(2);
    texts->addWidget(title);
    // The counts and the priority pill wrap under a narrow title rather than squeeze it.
    auto* facts = new ChipFlowLayout(nullptr, 6);
    facts->setCentreLines(true);
    // One matching note and a pdfCount of 12 give "1 note • 12 pages". A missing or zero page
    // count leaves the second part out.
    QString counts = QStringLiteral("%1 %2").arg(matching).arg(matching == 1 ? "note" : "notes");
    const qint64 pages = c.pdfCount.value_or(0);
    if (pages > 0) counts += QStringLiteral(" • %1 %2").arg(pages).arg(pages == 1 ? "page" : "pages");
    facts->addWidget(notes_view::text(counts, &AppTokens::caption, &AppTokens::muted, header));
    const QString priority = c.priorityLabel.value_or(QString()).trimmed();
    if (!priority.isEmpty()) {
        // Copied for the colour function, which is kept after the category reference has gone out
        // of scope.
        const std::optional<QString> colour = c.priorityColor;
        facts->addWidget(notes_view::pill(priority, [colour](const QObject* o) { return notes_view::priorityColour(colour, o); }, header));
    }
    texts->addLayout(facts);
    line->addLayout(texts, 1);
    // Drawn directly in its final direction, since a toggle rebuilds the body and this header with
    // it.
    line->addWidget(new KitIconView(expanded_.contains(sid) ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"),
                                    22, &AppTokens::muted, header));
    return header;
}

// [picture 48x48]      or, without a picture, the 28-unit mark alone
//            (mark)    the 18-unit mark on a surface disc over the bottom-right corner
QWidget* NotesTopicListScreen::topicThumbnail(const NotesTopicModel& t, bool completed, QWidget* parent) {
    const QString picture = topic_list::treeImageOf(t);
    const qint64 page = t.pageNumber.value_or(0);
    // The mark is returned by itself here, so callers get a widget whose size depends on whether
    // there is a picture.
    if (picture.isEmpty()) return new NotesStatusBadge(completed, page, 28, parent);
    // The disc stands 4 units past the picture's corner.
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("topicPicture"));
    holder->setFixedSize(52, 52);
    MorventaImage::Props props;
    props.url = picture;
    props.width = props.height = 48;
    props.borderRadius = 10;
    props.placeholder = new RoundedBox(&AppTokens::accentSoft, {}, 10);
    // A picture that fails leaves the large mark alone in its place, as if it had none.
    auto* failed = new QWidget;
    failed->setObjectName(QStringLiteral("topicPictureFailed"));
    // Sized now: it first shows after the picture's own layout has settled.
    failed->setFixedSize(48, 48);
    auto* failedLine = new QVBoxLayout(failed);
    failedLine->setContentsMargins(0, 0, 0, 0);
    // The same 28-unit mark as for a note without a picture, centred in the 48-unit space the
    // picture would have filled.
    failedLine->addWidget(new NotesStatusBadge(completed, page, 28, failed), 0, Qt::AlignCenter);
    props.errorWidget = failed;
    auto* image = new MorventaImage(props, holder);
    image->setFixedSize(48, 48);
    image->move(0, 0);
    auto* disc = new RoundedBox(&AppTokens::surface, {}, 11, holder);
    disc->setObjectName(QStringLiteral("topicBadgeDisc"));
    disc->setFixedSize(22, 22);
    // Placed at 30, the disc reaches from 30 to 52 both ways, while the picture ends at 48. Its
    // radius of 11 is half its size, which makes it round, and the 18-unit mark leaves a rim of 2.
    disc->move(52 - 22, 52 - 22);
    auto* centre = new QVBoxLayout(disc);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(new NotesStatusBadge(completed, page, 18, disc), 0, Qt::AlignCenter);
    // When the picture fails, its error widget already shows the large mark, so the disc with the
    // small one is hidden to avoid two marks on one note.
    auto hideDiscOnFailure = [disc](MorventaImage::State state) {
        if (state == MorventaImage::State::failed) disc->hide();
    };
    connect(image, &MorventaImage::stateChanged, disc, hideDiscOnFailure);
    // Called once by hand as well: an image that had already failed before the connection was made
    // would send no further signal for it.
    hideDiscOnFailure(image->state());
    return holder;
}

// The tap handler holds copies of the note and its category, because a reload replaces the lists
// these references come from.
QWidget* NotesTopicListScreen::topicCard(const NotesTopicModel& t, const NotesTopicCategoryModel& c, QWidget* parent) {
    const topic_list::Status status = topic_list::statusOf(t);
    auto* card = new HoverTapArea([this, t, c] { openTopic(t, c); }, 10, 0.06, parent);
    card->setAccessibleName(t.title.value_or(QString()));
    card->setObjectName(QStringLiteral("topic:") + t.sId.value_or(QString()));
    auto* line = new QHBoxLayout(card);
    line->setContentsMargins(10, 8, 10, 8);
    line->setSpacing(12);
    const bool done = status == topic_list::Status::completed;
    line->addWidget(topicThumbnail(t, done, card), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    auto* title = notes_view::text(t.title.value_or(QString()), &AppTokens::body, &AppTokens::ink, card);
    title->setMaxLines(2);
    titleRow->addWidget(title, 1);
    titleRow->addWidget(new NotesBookmarkDot(t.isBookmark.value_or(false), 18, card));
    texts->addLayout(titleRow);
    auto* facts = new ChipFlowLayout(nullptr, 8);
    facts->setCentreLines(true);
    // Completed takes success and not started takes muted; any other status counts as under way
    // and takes accent.
    auto* tone = done ? &AppTokens::success : (status == topic_list::Status::notStarted ? &AppTokens::muted : &AppTokens::accent);
    facts->addWidget(notes_view::pill(topic_list::statusLabel(status), tone, card));
    const qint64 page = t.pageNumber.value_or(0);
    // The page is shown just for a note still being read: page 12 gives "Page 12", but a completed
    // note that stopped there shows no page.
    if (page > 0 && !done) {
        // In tabular figures: the page labels of the cards stand alike as the numbers change.
        auto* pageLabel = new KitText(QStringLiteral("Page %1").arg(page), [](const QObject* c) {
            return AppTokens::caption(c).withColor(AppTokens::muted(c)).withTabularFigures();
        }, card);
        pageLabel->setObjectName(QStringLiteral("topicPage"));
        facts->addWidget(pageLabel);
    }
    // This needs page 0 and the label above needs a page over 0, so the two hints never stand
    // together. A missing notStart counts as false and gives no hint.
    if (t.notStart.value_or(false) && page == 0 && !done)
        facts->addWidget(notes_view::text(QStringLiteral("Tap to start"), &AppTokens::caption, &AppTokens::muted, card));
    texts->addLayout(facts);
    line->addLayout(texts, 1);
    line->addWidget(new KitIconView(QStringLiteral("chevron_right"), 18, &AppTokens::muted, card));
    return card;
}

// Without a navigator around the screen the tap ends after the haptic tick. The reader's arguments
// are put together before the task starts, so the task needs neither of the two references.
void NotesTopicListScreen::openTopic(const NotesTopicModel& topic, const NotesTopicCategoryModel& category) {
    Haptics::selection();
    Navigator* navigator = Navigator::of(this);
    if (!navigator) return;
    QPointer<Navigator> nav(navigator);
    QPointer<NotesTopicListScreen> self(this);
    const QVariantMap arguments = reader_arguments::fromTopic(topic, category, args_.categoryName, args_.subcategoryName);
    // The lambda itself is handed over, not its task. A coroutine lambda reads its captures from
    // the lambda object, which therefore has to last until the coroutine ends, as self is used
    // after the wait. Both pointers are guarded because the navigator or this screen may be gone
    // by then.
    startTask(QStringLiteral("notes topic opens the reader"), [nav, self, arguments]() -> QCoro::Task<void> {
        if (!nav) co_return;
        auto open = nav->pushNamed(notes_library::readerRoute(), arguments);
        co_await std::move(open);
        // Status, page and bookmark may have changed in the reader.
        if (self) self->reload();
    });
}

void NotesTopicListScreen::paintEvent(QPaintEvent*) { notes_view::paintScaffold(this); }
