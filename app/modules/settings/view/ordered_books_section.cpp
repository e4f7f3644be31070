/*
 * Draws the book orders from whatever state the store is in. Three store signals (list changed,
 * loading changed, connection changed) lead to rebuild(), which empties the column and fills it
 * again. start() launches the fetch and does not wait for it; the outcome reaches the page through
 * those same signals. A tap on a card opens the tracking route with arguments taken from the order
 * when the card was built.
 */
#include "app/modules/settings/view/ordered_books_section.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/settings/view/settings_parts.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

namespace {
namespace ordered_books_detail {

// Whole rupees without digit grouping or decimals: 1250 becomes "₹1250".
QString rupees(qint64 amount) { return QStringLiteral("₹") + QString::number(amount); }

// A small muted label above its bold value. Both texts and the layout belong to the returned box,
// so deleting the box removes the lot.
QWidget* infoColumn(const QString& label, const QString& value, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    col->addWidget(mutedCaption(label, box));
    col->addWidget(sheet_parts::text(value, [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c), 700); }, box));
    return box;
}

}  // namespace ordered_books_detail
}  // namespace

using namespace ordered_books_detail;

OrderedBooksSection::OrderedBooksSection(QWidget* parent) : QWidget(parent), store_(new OrderedBookStore(this)) {
    setObjectName(QStringLiteral("profileOrderedBooks"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(Space::s12);
    // The handlers are tied to this widget as receiver, so Qt drops the connections when it is
    // destroyed. The last signal is declared by InternetStore, which OrderedBookStore has as a
    // base.
    connect(store_, &OrderedBookStore::changed, this, &OrderedBooksSection::rebuild);
    connect(store_, &OrderedBookStore::isLoadingChanged, this, &OrderedBooksSection::rebuild);
    connect(store_, &InternetStore::isConnectedChanged, this, &OrderedBooksSection::rebuild);
    // Draws the store's present state at once, since no signal may have come yet.
    rebuild();
}

void OrderedBooksSection::start() { startTask(QStringLiteral("ProfileOverview.books"), store_->getAllUserBooks()); }

// The sum behind the card's "Total:" line. A price of 500, delivery of 40 and discount of 60 give
// 480; with the price alone known the result is 500.
qint64 OrderedBooksSection::totalOf(const OrderedBookModel& book) {
    return book.price.value_or(0) + book.deliveryCharge.value_or(0) - book.discountPrice.value_or(0);
}

QVariantMap OrderedBooksSection::trackArguments(const OrderedBookModel& book) {
    return {{QStringLiteral("orderId"), book.orderId.value_or(QString())},
            {QStringLiteral("productName"), book.bookName.value_or(QString())},
            {QStringLiteral("bookType"), book.bookType.value_or(QString())},
            {QStringLiteral("quantity"), book.quantity.value_or(1)}};
}

void OrderedBooksSection::rebuild() {
    // Starting from an empty column keeps repeated signals from stacking a second set of cards
    // below the first.
    clearLayout(column_);
    // The order of the tests is the order of precedence. Being offline wins over a running load
    // and over books already fetched, so a lost connection replaces the list with the placeholder
    // until the connection signal triggers another rebuild.
    if (!store_->isConnected()) {
        auto* offline = new NoInternetWidget(ConnectivitySources::app(), this);
        offline->setObjectName(QStringLiteral("profileBooksOffline"));
        column_->addWidget(offline);
        return;
    }
    // A load hides the present list as well; the cards come back when the loading signal calls
    // rebuild() again.
    if (store_->isLoading()) {
        auto* spinner = new KitSpinner(28, 3, AppTokens::accent, this);
        spinner->setObjectName(QStringLiteral("profileBooksLoading"));
        column_->addWidget(spinner, 0, Qt::AlignCenter);
        return;
    }
    // Reached when connected and not loading, so an empty list here is not a fetch still under
    // way.
    if (store_->orderedBooks().isEmpty()) return column_->addWidget(emptyState());
    for (const OrderedBookModel& book : store_->orderedBooks()) column_->addWidget(bookCard(book));
}

// Returns a card parented to the section but not yet placed; rebuild() adds it to the column.
QWidget* OrderedBooksSection::emptyState() {
    auto* card = new settings_parts::Card(this);
    card->setObjectName(QStringLiteral("profileBooksEmpty"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s16, Space::s24, Space::s16, Space::s24);
    col->setSpacing(Space::s8);
    col->addWidget(new sheet_parts::IconBadge(QStringLiteral("menu_book"), &AppTokens::accent, &AppTokens::accentSoft, 56, 28, 28, card), 0, Qt::AlignHCenter);
    auto* title = boldBody(QStringLiteral("No books ordered yet"), card);
    title->setAlignment(Qt::AlignCenter);
    col->addWidget(title);
    auto* sub = mutedCaption(QStringLiteral("Your ordered books will appear here"), card);
    sub->setAlignment(Qt::AlignCenter);
    col->addWidget(sub);
    return card;
}

QWidget* OrderedBooksSection::bookCard(const OrderedBookModel& book) {
    // Captured by value in the tap handler. The book is a reference into the store's list, which
    // may have changed by the time of the tap.
    const QVariantMap args = trackArguments(book);
    auto* card = new settings_parts::TapCard([this, args] { kit_host::openRoute(this, QStringLiteral("trackorder"), args); }, this);
    // Orders without an id share the bare name "orderedBook_", so a lookup by object name tells
    // apart just those that have one.
    card->setObjectName(QStringLiteral("orderedBook_") + book.orderId.value_or(QString()));
    // Missing and empty names are treated alike. The dereference runs only on the non-empty
    // branch, so the optional holds a value there; the type and order id below follow the same
    // pattern.
    const QString name = book.bookName.value_or(QString()).isEmpty() ? QStringLiteral("Unknown Book") : *book.bookName;
    card->setAccessibleName(name);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto* strip = new RoundedBox(&AppTokens::accentSoft, nullptr, 10, card);
    auto* head = new QHBoxLayout(strip);
    head->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    head->setSpacing(Space::s8);
    head->addWidget(new sheet_parts::IconBadge(QStringLiteral("menu_book"), &AppTokens::accent, &AppTokens::accentSoft, 20, 18, 10, strip));
    const QString type = book.bookType.value_or(QString()).isEmpty() ? QStringLiteral("Hardcopy Book") : *book.bookType;
    // The stretch factor 1 gives the type label the spare width and pushes the order id pill to
    // the right edge.
    head->addWidget(sheet_parts::text(type, [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c), 700).withColor(AppTokens::accent(c)); }, strip), 1);
    auto* pill = new RoundedBox(&AppTokens::surface, nullptr, 10, strip);
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(Space::s8, 2, Space::s8, 2);
    const QString orderId = book.orderId.value_or(QString()).isEmpty() ? QStringLiteral("N/A") : *book.orderId;
    pillRow->addWidget(sheet_parts::text(QStringLiteral("Order ID: ") + orderId, &AppTokens::caption, pill));
    head->addWidget(pill);
    col->addWidget(strip);

    // Created without a parent and attached to the card's column at the end. The widgets put in it
    // name the card as parent themselves, so they are owned from the start.
    auto* body = new QVBoxLayout;
    body->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    body->setSpacing(Space::s8);
    auto* title = boldBody(name, card);
    title->setMaxLines(2);
    body->addWidget(title);
    // Left out altogether when missing or empty, so no blank line or extra spacing remains.
    if (!book.description.value_or(QString()).isEmpty()) {
        auto* description = mutedCaption(*book.description, card);
        description->setMaxLines(2);
        body->addWidget(description);
    }
    auto* info = new QHBoxLayout;
    info->setSpacing(Space::s24);
    info->addWidget(infoColumn(QStringLiteral("Price"), rupees(book.price.value_or(0)), card));
    info->addWidget(infoColumn(QStringLiteral("Quantity"), QString::number(book.quantity.value_or(1)), card));
    // Shown for a discount above zero, which also proves the optional holds a value. Price and
    // quantity, by contrast, appear in any case with 0 and 1 as fallbacks.
    if (book.discountPrice.value_or(0) > 0) info->addWidget(infoColumn(QStringLiteral("Discount"), rupees(*book.discountPrice), card));
    info->addStretch(1);
    body->addLayout(info);
    if (book.deliveryCharge.value_or(0) > 0) {
        auto* delivery = new QHBoxLayout;
        delivery->addWidget(mutedCaption(QStringLiteral("Delivery Charge:"), card));
        delivery->addStretch(1);
        delivery->addWidget(boldBody(rupees(*book.deliveryCharge), card));
        body->addLayout(delivery);
    }
    auto* totalBox = new RoundedBox(&AppTokens::surface2, nullptr, 8, card);
    auto* total = new QHBoxLayout(totalBox);
    total->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    total->addWidget(boldBody(QStringLiteral("Total:"), totalBox));
    total->addStretch(1);
    // Computed from the order's fields rather than the texts above, so it is right even when the
    // discount or delivery row is left out.
    auto* amount = sheet_parts::text(rupees(totalOf(book)), [](const QObject* c) { return sheet_parts::weighted(AppTokens::bodyLg(c), 800).withColor(AppTokens::accent(c)); }, totalBox);
    amount->setObjectName(QStringLiteral("orderedBookTotal"));
    total->addWidget(amount);
    body->addWidget(totalBox);
    col->addLayout(body);
    return card;
}
