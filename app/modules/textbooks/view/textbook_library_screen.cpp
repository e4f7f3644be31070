/*
 * Shows the student's textbooks as a column of tappable cards, with loading, error and empty
 * states in the same scroll area. The first show event starts the load and schedules a tour offer.
 * Each load changes the state fields and then calls rebuild(), which redraws the whole column from
 * them, so fields must be set before that call. A load that succeeds also queues the deep-link
 * check, which may push a book's chapter list through the same open() that the cards use.
 * Callbacks and tasks hold the screen through a QPointer, because it can be destroyed while they
 * wait.
 */
#include "app/modules/textbooks/view/textbook_library_screen.h"

#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/route_args.h"
#include "app/core/route_types.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/textbooks/store/textbook_api.h"
#include "app/modules/textbooks/store/textbook_records.h"
#include "app/modules/textbooks/view/textbook_chapter_list_screen.h"
#include "app/modules/textbooks/view/textbook_view_parts.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/shell/navigator.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/shared_views/app_cached_image.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/tour_host.h"

Q_LOGGING_CATEGORY(lcTextbookLibrary, "pelskora.textbooks")

namespace {
namespace tb_library {

// Wait between the first show and the tour offer, in milliseconds.
constexpr qint64 kTourDelayMs = 900;
// The prompt and markSeen() must be given the same id, so both read it from here.
const char* const kTourId = "textbook_library";

// Accepts a value stored as int or long long and nothing else: 12 gives 12, while a missing key,
// the string "12" or the double 12.0 gives nullopt.
std::optional<int> routeInt(const QVariantMap& map, const QString& key) {
    const QVariant v = map.value(key);
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) return v.toInt();
    return std::nullopt;
}

// One placeholder card: a cover block and three lines.
QWidget* cardSkeleton(QWidget* parent) {
    // card() hands the box's own layout back through this pointer; the code below fills that
    // layout.
    QBoxLayout* row = nullptr;
    QWidget* box = textbook_view::card(parent, &AppTokens::surface, &AppTokens::border, 12, &row, false);
    row->setSpacing(Space::s12);
    row->addWidget(new textbook_view::SkeletonBlock(72, 56, 6, box));
    auto* col = new QVBoxLayout;
    // Zero spacing leaves the gaps between the lines to the explicit addSpacing() calls, which
    // differ (8 and 10).
    col->setSpacing(0);
    col->addWidget(new textbook_view::SkeletonBlock(14, 180, 8, box));
    col->addSpacing(Space::s8);
    col->addWidget(new textbook_view::SkeletonBlock(10, 100, 8, box));
    col->addSpacing(10);
    col->addWidget(new textbook_view::SkeletonBlock(10, 130, 8, box));
    row->addLayout(col);
    row->addStretch(1);
    return box;
}

// The cover's box on the soft accent, holding `inner` in its middle.
QWidget* coverBox(QWidget* inner, QWidget* parent) {
    // The size must match the one cover() gives the image, so a card keeps its layout whether it
    // shows a picture, the spinner or the icon.
    QBoxLayout* l = nullptr;
    QWidget* box = textbook_view::card(parent, &AppTokens::accentSoft, {}, 8, &l, true);
    box->setFixedSize(62, 84);
    l->setContentsMargins(0, 0, 0, 0);
    // The box takes ownership here, so callers may pass a widget made without a parent.
    inner->setParent(box);
    l->addWidget(inner, 0, Qt::AlignCenter);
    return box;
}

// Made without a parent; the caller has to hand it on, as cover() does through coverBox().
QWidget* bookIcon() { return new KitIconView(QStringLiteral("menu_book"), 28, &AppTokens::accent); }

// The cover: the picture cropped to fill (a small spinner while it loads), or the book icon
// on the soft accent when there is no address or the picture does not load.
QWidget* cover(const QString& url, QWidget* parent) {
    // An address of blanks alone counts as no address, so no image widget is made for it.
    if (url.trimmed().isEmpty()) return coverBox(bookIcon(), parent);
    MorventaImage::Props props;
    props.url = url;
    props.fit = BoxFit::cover;
    props.width = 62;
    props.height = 84;
    props.borderRadius = 8;
    // The decode width follows the thumbnail kind and the device's performance tier, not the 62
    // pixels on screen.
    props.cacheWidth = appImageDecodeWidth(AppImageKind::thumbnail, currentPerformanceTier());
    props.placeholder = coverBox(new KitSpinner(16, 2, &AppTokens::accent), nullptr);
    props.errorWidget = coverBox(bookIcon(), nullptr);
    auto* image = new MorventaImage(props, parent);
    image->setFixedSize(62, 84);
    return image;
}

}  // namespace tb_library
}  // namespace

// Builds the fixed frame (app bar, scroll area, refresh wrapper) once; later changes touch only
// the contents of column_. That pointer must be set before the closing rebuild(), which draws the
// placeholder cards because loading_ starts out true. No request is made here; that waits for
// showEvent().
TextbookLibraryScreen::TextbookLibraryScreen(QVariantMap arguments, QWidget* parent) : QWidget(parent), arguments_(std::move(arguments)) {
    setObjectName(QStringLiteral("textbookLibrary"));
    setAccessibleName(QStringLiteral("Textbook Library"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* title = textbook_view::text(QStringLiteral("Textbook Library"), textbook_view::styled(&AppTokens::appBarTitle, {}, 700), nullptr, 1);
    col->addWidget(textbook_view::appBar(this, title));
    PageScroll scroll = PageScroll::make(this, QMargins(Space::s16, Space::s12, Space::s16, Space::s24), 0);
    column_ = scroll.column;
    QPointer<TextbookLibraryScreen> self(this);
    // The refresh task awaits load(), so it ends when the load does and not when the request is
    // sent.
    col->addWidget(new AppRefresh([self]() -> QCoro::Task<void> {
                       if (!self) co_return;
                       auto run = self->load();
                       co_await std::move(run);
                   },
                                  scroll.area, this),
                   1);
    rebuild();
}

// Prefers the total reported with the list over the number of books held: with 4 books and a total
// of 10, the count passed on is 10.
QString TextbookLibraryScreen::headerText() const {
    if (loading_ || error_ || textbooks_.isEmpty()) return {};
    return textbook_records::headerCount(total_.value_or(int(textbooks_.size())));
}

void TextbookLibraryScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the widget is shown again, for example after being hidden.
    // Without this flag each one would reload the list and offer the tour again.
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("textbook library load"), load());
    offerTour();
}

void TextbookLibraryScreen::keyPressEvent(QKeyEvent* event) {
    // Returning without calling the base class leaves the event accepted, so Escape does not
    // travel on to a parent widget.
    if (event->key() == Qt::Key_Escape) return textbook_view::popOf(this);
    QWidget::keyPressEvent(event);
}

// Loads are not serialised: whichever finishes last sets the list.
QCoro::Task<void> TextbookLibraryScreen::load() {
    // Lives in the coroutine's frame, so it can still be tested after the await, when `this` may
    // no longer exist.
    QPointer<TextbookLibraryScreen> self(this);
    loading_ = true;
    error_.reset();
    rebuild();
    try {
        auto fetch = TextbookApi().library();
        TextbookApi::Library library = co_await std::move(fetch);
        // Must come before any member is touched, since the screen may have been closed during the
        // request. The catch branch needs the same test.
        if (!self) co_return;
        textbooks_ = library.textbooks;
        // Falls back to the number of books received when the reply carries no total.
        total_ = library.total ? library.total : std::optional<int>(int(textbooks_.size()));
        loading_ = false;
        rebuild();
        // Runs on a later pass of the event loop, after this rebuild has finished, so a chapter
        // list is not pushed from inside the load.
        QTimer::singleShot(0, this, [self] {
            if (self) self->maybeHandleDeepLink();
        });
    } catch (const std::exception& e) {
        if (!self) co_return;
        // The books of an earlier load stay in textbooks_, but rebuild() and headerText() look at
        // error_ first, so they are not shown.
        error_ = QString::fromUtf8(e.what());
        loading_ = false;
        rebuild();
    }
}

// Throws away the column and draws one of four states. The order of the tests matters: during a
// refresh textbooks_ still holds the old books, and loading_ has to win over them.
void TextbookLibraryScreen::rebuild() {
    clearLayout(column_);
    if (loading_) {
        for (int i = 0; i < 4; ++i) {
            column_->addWidget(tb_library::cardSkeleton(column_->parentWidget()));
            column_->addSpacing(Space::s12);
        }
    } else if (error_) {
        QPointer<TextbookLibraryScreen> self(this);
        column_->addWidget(textbook_view::errorState(QStringLiteral("Could not load the library"), *error_, [self] {
            if (self) startTask(QStringLiteral("textbook library retry"), self->load());
        }, column_->parentWidget()));
    } else if (textbooks_.isEmpty()) {
        column_->addWidget(new EmptyState(QStringLiteral("menu_book"), QStringLiteral("No textbooks available yet"),
                                          QStringLiteral("Admin can upload textbook chapters to make them available here. Pull down to refresh."),
                                          nullptr, column_->parentWidget()));
    } else {
        auto* header = textbook_view::text(headerText(), textbook_view::styled(&AppTokens::caption, &AppTokens::muted, 600),
                                           column_->parentWidget(), 1);
        header->setObjectName(QStringLiteral("libraryHeader"));
        column_->addWidget(header);
        column_->addSpacing(Space::s6);
        auto* rule = new RoundedBox(&AppTokens::border, {}, 0, column_->parentWidget());
        rule->setFixedHeight(1);
        column_->addWidget(rule);
        column_->addSpacing(Space::s12);
        // Registered on every pass through this branch, because the header is a new widget each
        // time and the old one has been cleared.
        if (TourHost* host = TourHost::of(this))
            host->registerTarget(QStringLiteral("tb_header"), header, QString(),
                                 QStringLiteral("Every textbook you have access to. The chip on each card shows reading progress %."));
        for (int i = 0; i < textbooks_.size(); ++i) addCard(textbooks_[i], i);
    }
    // Takes up the spare height, so a short list stays at the top.
    column_->addStretch(1);
    emit stateChanged();
}

void TextbookLibraryScreen::addCard(const Json& textbook, int index) {
    const QString title = textbook_records::textAt(textbook, "title");
    QPointer<TextbookLibraryScreen> self(this);
    // The callback keeps its own copy of the book, so a tap does not depend on textbooks_, which a
    // reload replaces. A book without a title gets "Textbook" as the card's name, while the
    // visible title stays empty.
    auto* card = new textbook_view::TapCard(title.isEmpty() ? QStringLiteral("Textbook") : title, [self, textbook] {
        if (self) self->open(textbook, std::nullopt, std::nullopt);
    }, 12, column_->parentWidget());
    card->setObjectName(QStringLiteral("textbookCard"));
    card->row()->addWidget(tb_library::cover(textbook_records::textAt(textbook, "cover_image_url"), card));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s4);
    texts->addWidget(textbook_view::text(title, textbook_view::styled(&AppTokens::titleSm, {}, 700), card, 2));
    texts->addWidget(textbook_view::text(textbook_records::subtitleFor(textbook), textbook_view::styled(&AppTokens::caption, &AppTokens::muted), card, 1));
    texts->addStretch(1);
    card->row()->addLayout(texts, 1);
    card->row()->addWidget(new KitIconView(QStringLiteral("chevron_right"), 20, &AppTokens::muted, card), 0, Qt::AlignVCenter);
    column_->addWidget(card);
    column_->addSpacing(Space::s12);
    // The tour points at one card, so just the first registers itself.
    if (index == 0)
        if (TourHost* host = TourHost::of(this))
            host->registerTarget(QStringLiteral("tb_first_card"), card, QString(),
                                 QStringLiteral("Tap a book to open the chapter list. Long-press for flashcards or AI tutor mode on the active book."));
}

// Does nothing when the screen has no navigator. The route holds copies of the book, chapter and
// page and builds the chapter list from them, so it needs nothing from this screen afterwards.
void TextbookLibraryScreen::open(const Json& textbook, std::optional<int> chapter, std::optional<int> bookPage) {
    Navigator* navigator = Navigator::of(this);
    if (!navigator) return;
    auto route = std::make_shared<PageRoute>(RouteTransition::slide, std::nullopt,
                                             [textbook, chapter, bookPage] { return new TextbookChapterListScreen(textbook, chapter, bookPage); });
    QPointer<Navigator> guard(navigator);
    startTask(QStringLiteral("textbook chapter list"), [guard, route]() -> QCoro::Task<void> {
        if (!guard) co_return;
        co_await guard->push(route);
    });
}

// Acts on the route's book code once: the flag is set before the push, whether a book matches or not.
void TextbookLibraryScreen::maybeHandleDeepLink() {
    // Reached after each successful load, so without the flag every refresh would push the chapter
    // list again. A failed load does not use the link up; a later retry can still open it.
    if (deepLinkHandled_) return;
    const QString code = arguments_.value(QStringLiteral("textbookCode")).toString().toUpper();
    if (code.isEmpty()) return;
    deepLinkHandled_ = true;
    const int index = textbook_records::findByCode(textbooks_, code);
    if (index < 0) return;
    std::optional<int> page = tb_library::routeInt(arguments_, QStringLiteral("bookPage"));
    // "page" counts only when "bookPage" is absent. With {"textbookCode": "bio1", "chapter": 3,
    // "page": 41} the search is for "BIO1" and the list opens at chapter 3, page 41. A "bookPage"
    // that is present but not an integer gives no page, even if "page" is there.
    if (!arguments_.contains(QStringLiteral("bookPage"))) page = tb_library::routeInt(arguments_, QStringLiteral("page"));
    // The book's chapters go over the library, so Back from them shows the whole shelf.
    open(textbooks_[index], tb_library::routeInt(arguments_, QStringLiteral("chapter")), page);
}

// Offered on every open; the desktop walkthrough skips the steps themselves but records the tour.
void TextbookLibraryScreen::offerTour() {
    QPointer<TextbookLibraryScreen> self(this);
    Clock::singleShot(tb_library::kTourDelayMs, this, [self] {
        // If the screen is gone or hidden when the delay ends, the offer is dropped; showEvent()
        // does not schedule another.
        if (!self || !self->isVisible()) return;
        startTask(QStringLiteral("textbook library tour"), [self]() -> QCoro::Task<void> {
            auto asked = maybePromptForTutorial(self, QString::fromLatin1(tb_library::kTourId), QStringLiteral("Tour the Textbook Library?"),
                                                QStringLiteral("How to find your active book, jump to the last page you read, and use the AI reader features."));
            const bool yes = co_await std::move(asked);
            // The screen can close while the question is open, so it is tested again before the
            // tour uses it. A "no" leaves here without marking the tour as seen.
            if (!yes || !self) co_return;
            try {
                const QStringList keys{QStringLiteral("tb_header"), QStringLiteral("tb_first_card")};
                WalkthroughService::instance().safeStart(TourHost::tourStart(self, keys, keys));
                // Comes after the start, so an exception thrown while starting skips the mark and
                // is only logged.
                startTask(QStringLiteral("textbook tour seen"), WalkthroughService::instance().markSeen(QString::fromLatin1(tb_library::kTourId), 1));
            } catch (const std::exception& e) {
                qCWarning(lcTextbookLibrary).noquote() << QStringLiteral("[walkthrough] textbook library tour failed: ") + QString::fromUtf8(e.what());
            }
        });
    });
}
