/*
 * Builds a scrolling book list whose visible content is a projection of a few fields: the loading
 * flag, the error, the loaded entries, the search text and the cart. Callers change one of those
 * fields and then run rebuild(), which throws away the rows and creates them anew. The first show
 * starts load(), a coroutine that fetches the list, then the showcases, and publishes both in one
 * step. Pull to refresh, Retry and Refresh go through the same coroutine, and a counter lets only
 * the latest run write its result. Tapping a row or the cart bar opens another route with an id or
 * the chosen books.
 */
#include "app/modules/printed_notes/view/hardcopy_catalogue_screen.h"

#include <QGridLayout>
#include <QLineEdit>
#include <vector>
#include <QScrollArea>
#include <QScrollBar>

#include "app/api_service/printed_notes_api.h"
#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/modules/printed_notes/printed_notes.h"
#include "app/modules/printed_notes/store/shop_format.h"
#include "app/modules/printed_notes/view/shop_parts.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/app_refresh.h"

using namespace shop_parts;
using sheet_parts::CtaButton;

namespace {

// Handed to cover() as a plain function in row(), so it can capture nothing and takes its parent
// as an argument. The stretches above and below keep the icon and caption centred at whatever
// height the box gets.
QWidget* coverPlaceholder(QWidget* parent) {
    auto* box = new RoundedBox(&AppTokens::surface2, ColorRole(), 8, parent);
    auto* col = new QVBoxLayout(box);
    col->addStretch(1);
    col->addWidget(new ShopIcon(QStringLiteral("menu_book"), 22, &AppTokens::muted, box), 0, Qt::AlignHCenter);
    col->addWidget(text(QStringLiteral("Cover"), [](const QObject* o) { return AppTokens::caption(o); }, box), 0, Qt::AlignHCenter);
    col->addStretch(1);
    return box;
}

}  // namespace

// Only widgets are built here; the request waits for showEvent(). The closing rebuild()
// dereferences the hero, search holder, rows, tail, cart bar and cart line, so all of them must
// exist before it runs. As loading_ starts out true, that call shows the spinner.
HardcopyCatalogueScreen::HardcopyCatalogueScreen(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Hardcopy notes"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(topBar(this, QStringLiteral("Hardcopy notes")));
    // The cart bar floats over the bottom of the list (both in one grid cell); the list's tail
    // grows while the bar shows so that the last row can still scroll clear of it.
    auto* body = new QWidget(this);
    auto* stack = new QGridLayout(body);
    stack->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(body, 1);
    PageScroll page = PageScroll::make(body, QMargins(16, 8, 16, 0), 12);
    // The pull gets the task of load() itself, whereas reload() hands it to startTask() and
    // returns at once.
    auto* pull = new AppRefresh([this] { return load(); }, page.area, body);
    pull->setObjectName(QStringLiteral("cataloguePull"));
    stack->addWidget(pull, 0, 0);
    column_ = page.column;
    hero_ = hero();
    column_->addWidget(hero_);
    searchHolder_ = new QWidget(this);
    auto* sh = new QVBoxLayout(searchHolder_);
    sh->setContentsMargins(0, 0, 0, 0);
    search_ = new KitTextField(QStringLiteral("Search notes"), searchHolder_);
    search_->setAccessibleName(QStringLiteral("Search notes"));
    search_->lineEdit()->setClearButtonEnabled(true);
    // The search icon sits inside the field's outline, before the text.
    if (auto* fieldRow = qobject_cast<QHBoxLayout*>(search_->layout())) {
        auto* icon = new ShopIcon(QStringLiteral("search"), 20, &AppTokens::muted, search_);
        icon->setObjectName(QStringLiteral("searchIcon"));
        fieldRow->insertWidget(0, icon);
        fieldRow->setSpacing(8);
    }
    // Typing filters the entries already in memory and sends no request. The field lives in
    // searchHolder_, outside rows_, so the rebuild on each change doesn't destroy the field being
    // typed in.
    connect(search_->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& t) {
        query_ = t;
        rebuild();
    });
    sh->addWidget(search_);
    column_->addWidget(searchHolder_);
    rows_ = new QVBoxLayout;
    rows_->setSpacing(12);
    column_->addLayout(rows_);
    tail_ = new QWidget(page.body);
    tail_->setObjectName(QStringLiteral("listTail"));
    column_->addWidget(tail_);
    column_->addStretch(1);
    cartBar_ = new ShopCard(&AppTokens::accent, ColorRole(), 0, 14, [this] { openCheckout(); }, body);
    cartBar_->setObjectName(QStringLiteral("cartBar"));
    cartBar_->setAccessibleName(QStringLiteral("View cart"));
    auto* bar = new QHBoxLayout(cartBar_);
    bar->setContentsMargins(18, 12, 18, 12);
    bar->addWidget(new ShopIcon(QStringLiteral("shopping_bag"), 22, &AppTokens::onAccent, cartBar_));
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    cartLine_ = text(QString(), [](const QObject* o) { return AppTokens::base(o, 700, 15, AppTokens::onAccent(o)); }, cartBar_);
    cartLine_->setObjectName(QStringLiteral("cartLine"));
    lines->addWidget(cartLine_);
    lines->addWidget(text(QStringLiteral("Discounts apply at checkout"), [](const QObject* o) { return AppTokens::base(o, 500, 12, AppTokens::onAccent(o)); }, cartBar_));
    bar->addLayout(lines, 1);
    bar->addWidget(text(QStringLiteral("View cart"), [](const QObject* o) { return AppTokens::base(o, 700, 14, AppTokens::onAccent(o)); }, cartBar_));
    bar->addWidget(new ShopIcon(QStringLiteral("arrow_forward"), 18, &AppTokens::onAccent, cartBar_));
    // The bottom alignment keeps the bar at its own height; without it the holder would fill the
    // whole grid cell it shares with the list.
    auto* barHolder = new QHBoxLayout;
    barHolder->setContentsMargins(16, 0, 16, 16);
    barHolder->addWidget(cartBar_);
    stack->addLayout(barHolder, 0, 0, Qt::AlignBottom);
    rebuild();
}

QWidget* HardcopyCatalogueScreen::hero() {
    auto* box = new QWidget(this);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 4, 0, 4);
    col->setSpacing(4);
    col->addWidget(text(QStringLiteral("Official hardcopy notes"), [](const QObject* o) { return AppTokens::titleLg(o); }, box));
    col->addWidget(text(QStringLiteral("Shipped to your door · 100% printed copy of the digital library"),
                        [](const QObject* o) { return AppTokens::caption(o); }, box));
    return box;
}

// Qt sends a show event each time the page reappears, so started_ limits the automatic load to the
// first one. Coming back from another page keeps the list and the cart as they were.
void HardcopyCatalogueScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    reload();
}

void HardcopyCatalogueScreen::reload() { startTask(QStringLiteral("printed notes catalogue"), load()); }

// Resets to the loading state, which puts the spinner up before the first wait. entries_ keeps the
// previous list until the new one is complete, so the cart subtotal still has prices to work with
// during a refresh.
QCoro::Task<void> HardcopyCatalogueScreen::load() {
    // The page can be destroyed or loaded again while this coroutine is suspended. After a wait,
    // self must be tested before loadSeq_, since that member is gone along with the page. Example:
    // load 1 is waiting when a refresh raises loadSeq_ to 2; when load 1 resumes, 1 differs from 2
    // and it leaves without touching the page.
    QPointer<HardcopyCatalogueScreen> self(this);
    const quint64 seq = ++loadSeq_;
    loading_ = true;
    error_.reset();
    rebuild();
    try {
        PrintedNotesApi api;
        auto list = api.catalogueBooks();
        const QList<Json> books = co_await std::move(list);
        if (!self || seq != loadSeq_) co_return;
        QList<CatalogueEntry> fresh;
        // List members that don't yield an entry are skipped, so one of them doesn't fail the
        // whole load.
        for (const Json& b : books)
            if (auto e = CatalogueEntry::fromListMember(b)) fresh << *e;
        // The showcases of one load go out together and the list shows once all have ended.
        HardcopyShowcaseService* service = AppScope::find<HardcopyShowcaseService>(this);
        // Without a service in scope the books are still listed, just without showcase details.
        if (service) {
            // QCoro tasks begin running when called, so filling the vector starts the requests and
            // the loop below only collects them. fetches[i] belongs to fresh[i], so fresh must not
            // be reordered or resized in between.
            std::vector<QCoro::Task<std::optional<HardcopyShowcase>>> fetches;
            for (const CatalogueEntry& e : fresh) fetches.push_back(service->fetch(e.id));
            for (size_t i = 0; i < fetches.size(); ++i) {
                // A failed showcase costs only its own book the extras. With three books and a
                // failure on the second, the first and third keep theirs and the outer catch isn't
                // reached. This loop touches only local data, so the page check can wait until
                // after it.
                try {
                    fresh[i].showcase = co_await std::move(fetches[i]);
                } catch (const std::exception&) {
                    fresh[i].showcase.reset();
                }
            }
        }
        if (!self || seq != loadSeq_) co_return;
        entries_ = fresh;
        loading_ = false;
        rebuild();
    } catch (const std::exception&) {
        // An outdated load that fails must not put its error over the newer load's state.
        if (!self || seq != loadSeq_) co_return;
        error_ = QStringLiteral("Could not load notes catalogue.");
        loading_ = false;
        rebuild();
    }
}

// The button's look is fixed when a row is built, so the rebuild is what turns "Add" into "Added"
// and updates the bar.
void HardcopyCatalogueScreen::toggleCart(const QString& id) {
    cart_.toggle(id);
    rebuild();
}

// Opens nothing when the cart has no ids, nor when handOver() returns no books for the loaded
// entries.
void HardcopyCatalogueScreen::openCheckout() {
    if (cart_.ids.isEmpty()) return;
    const QVariantList books = cart_.handOver(entries_);
    if (books.isEmpty()) return;
    kit_host::openRoute(this, printed_notes::checkoutRoute(), QVariantMap{{QStringLiteral("books"), books}});
}

// Depends on the cart alone and runs before rebuild() picks a state, so a filled cart keeps its
// bar during loading and errors. The tail goes from 24 to 108 pixels with the first book, giving
// 84 more to scroll, and back when the cart empties.
void HardcopyCatalogueScreen::rebuildCartBar() {
    cartBar_->setVisible(!cart_.ids.isEmpty());
    cartBar_->raise();
    tail_->setFixedHeight(cart_.ids.isEmpty() ? 24 : 108);
    cartLine_->setText(catalogue_rules::cartLine(cart_.ids.size(), cart_.subtotal(entries_)));
}

// Shows exactly one state, tested in this order: loading, error, empty catalogue, no match, rows.
// The order matters because entries_ may still hold an older list while loading or after a
// failure.
void HardcopyCatalogueScreen::rebuild() {
    clearLayout(rows_);
    rebuildCartBar();
    // The greeting and the search belong to the list; the spinner and the error panel stand alone.
    hero_->setVisible(!loading_ && !error_);
    tail_->setVisible(!loading_ && !error_);
    // Counts the whole catalogue and not the matches; otherwise a narrow query could hide the
    // field needed to clear it.
    searchHolder_->setVisible(!loading_ && !error_ && catalogue_rules::showsSearch(entries_.size()));
    if (loading_) {
        rows_->addWidget(new KitSpinner(32, 3, &AppTokens::accent, this), 0, Qt::AlignHCenter);
        return;
    }
    if (error_) {
        rows_->addWidget(messagePanel(QStringLiteral("error_outline"), &AppTokens::danger, *error_, QStringLiteral("Retry"),
                                      [this] { reload(); }, this));
        return;
    }
    if (entries_.isEmpty()) {
        rows_->addWidget(messagePanel(QStringLiteral("menu_book"), &AppTokens::muted, QStringLiteral("No hardcopy notes available right now."),
                                      QStringLiteral("Refresh"), [this] { reload(); }, this));
        return;
    }
    const QList<CatalogueEntry> shown = catalogue_rules::filtered(entries_, query_);
    if (shown.isEmpty()) {
        // Unlike the empty catalogue, this panel has no button, as changing the search text is
        // enough to leave it.
        rows_->addWidget(messagePanel(QStringLiteral("search_off"), &AppTokens::muted,
                                      QStringLiteral("No notes match “") + query_ + QStringLiteral("”"), QString(), {}, this));
        return;
    }
    for (const CatalogueEntry& e : shown) rows_->addWidget(row(e));
}

QWidget* HardcopyCatalogueScreen::row(const CatalogueEntry& e) {
    const bool inCart = cart_.contains(e.id);
    // The click handlers outlive e, which refers to an element of a list local to rebuild(), so
    // they capture this copy of the id.
    const QString id = e.id;
    auto* card = new ShopCard(&AppTokens::surface, inCart ? ColorRole(&AppTokens::accent) : ColorRole(&AppTokens::border), inCart ? 1.2 : 1,
                              14, [this, id] { kit_host::openRoute(this, printed_notes::showcaseRoute(), QVariantMap{{QStringLiteral("book_id"), id}}); },
                              this);
    card->setObjectName(QStringLiteral("catalogueRow"));
    card->setAccessibleName(e.name());
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(12);
    row->addWidget(cover(e.cover(), 60, 85, coverPlaceholder, card), 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(6);
    auto* name = text(e.name(), [](const QObject* o) { return AppTokens::titleSm(o); }, card);
    name->setMaxLines(2);
    col->addWidget(name);
    if (!e.description().isEmpty()) {
        auto* d = text(e.description(), [](const QObject* o) { return AppTokens::caption(o); }, card);
        d->setMaxLines(2);
        col->addWidget(d);
    }
    if (e.showcase) {
        // Each pill needs a count above zero: 120 pages, no volumes and 0 sold gives the single
        // pill "120 pages".
        auto* pills = new QWidget(card);
        auto* flow = new ChipFlowLayout(pills, 6);
        if (e.showcase->book.totalPage > 0)
            flow->addWidget(pill(QStringLiteral("description"), QStringLiteral("%1 pages").arg(e.showcase->book.totalPage), &AppTokens::muted, pills));
        if (!e.showcase->volumes.isEmpty())
            flow->addWidget(pill(QStringLiteral("library_books"), QString::number(e.showcase->volumes.size()) + QStringLiteral(" vols"), &AppTokens::muted, pills));
        if (e.showcase->socialProof.unitsSold > 0)
            flow->addWidget(pill(QStringLiteral("trending_up"), QString::number(e.showcase->socialProof.unitsSold) + QStringLiteral(" sold"), &AppTokens::success, pills));
        col->addWidget(pills);
    }
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    // A price of zero or less leaves the text out instead of showing "₹0".
    if (e.effectivePrice() > 0)
        bottom->addWidget(text(QStringLiteral("₹") + QString::number(e.effectivePrice()), [](const QObject* o) { return AppTokens::base(o, 800, 18, AppTokens::accent(o)); }, card));
    if (e.showcase && !e.showcase->bundleValue.savingsLabel.isEmpty())
        bottom->addWidget(text(e.showcase->bundleValue.savingsLabel, [](const QObject* o) { return AppTokens::base(o, 700, 12, AppTokens::success(o)); }, card));
    bottom->addStretch(1);
    auto* add = new CtaButton(inCart ? CtaButton::Kind::accent : CtaButton::Kind::outline, inCart ? QStringLiteral("Added") : QStringLiteral("Add"),
                              inCart ? QStringLiteral("check") : QStringLiteral("add"), [this, id] { toggleCart(id); }, 34, card);
    add->setObjectName(QStringLiteral("addToCart"));
    // The visible label tells the state and the accessible name tells the action: a book in the
    // cart reads "Added" but is announced as "Remove" plus its name.
    add->setAccessibleName((inCart ? QStringLiteral("Remove ") : QStringLiteral("Add ")) + e.name());
    bottom->addWidget(add);
    col->addLayout(bottom);
    row->addLayout(col, 1);
    return card;
}
