/*
 * Loads the student's ordered books and keeps the last list and error for the screens to read.
 * Both coroutines ask storeOnline first, then call the API. The store may be destroyed while they
 * are suspended, so a QPointer is checked before members are touched again. A load also carries a
 * generation number that tells it whether a later load or a clear has overtaken it.
 */
#include "app/modules/checkout/store/ordered_book_store.h"

#include <QLoggingCategory>
#include <QPointer>

#include "app/modules/checkout/store/store_online.h"

Q_LOGGING_CATEGORY(lcOrderedBooks, "pelskora.checkout.ordered_books")

void OrderedBookStore::clearAll() {
    // A load suspended on its reply then fails its generation check, so the cleared rows cannot
    // come back.
    ++generation_;
    orderedBooks_.clear();
    error_.reset();
    emit changed();
}

OrderedBookStore::OrderedBookStore(QObject* parent) : InternetStore(parent) {}

OrderedBookStore::OrderedBookStore(const CheckoutApi* api, QObject* parent) : InternetStore(parent), api_(api) {}

QCoro::Task<void> OrderedBookStore::getAllUserBooks() {
    QPointer<OrderedBookStore> self(this);
    // Two overlapping loads get, say, 1 and 2; when the first resumes it finds 2 and leaves
    // without writing.
    const int generation = ++generation_;
    auto on = storeOnline(this);
    const bool connected = co_await std::move(on);
    if (!self || generation != generation_) co_return;
    if (!connected) {
        error_ = QStringLiteral("No internet connection");
        emit changed();
        co_return;
    }
    isLoading_ = true;
    emit isLoadingChanged(true);
    error_.reset();
    emit changed();
    // Results gather in locals, because the members may be touched only after the check that
    // follows the request.
    std::optional<QString> error;
    std::optional<QList<OrderedBookModel>> books;  // none: the list keeps its records
    try {
        auto call = api().getAllUserBooks();
        const QList<Json> rows = co_await std::move(call);
        // A list read: a row that does not read leaves it empty rather than half-filled.
        books.emplace();
        try {
            for (const Json& row : rows) books->append(OrderedBookModel::fromJson(row));
        } catch (const std::exception& e) {
            // The optional stays engaged, so an empty list replaces the old rows; a failed request
            // leaves it unset.
            books->clear();
            qCWarning(lcOrderedBooks).noquote() << "Error parsing response: " << e.what();
            error = QStringLiteral("Failed to parse ordered books: ") + QString::fromUtf8(e.what());
        }
    } catch (const CheckoutApiError& e) {
        // A reply that came back (its status is logged with it), or one that was not a list.
        if (e.status() == 200) qCWarning(lcOrderedBooks).noquote() << "Error parsing response: " << e.what();
        else if (e.status() == 0) qCWarning(lcOrderedBooks).noquote() << "Error fetching ordered books: " << e.what();
        // The status decides only what is logged; the message is kept for every status.
        error = e.message();
    } catch (const std::exception& e) {
        qCWarning(lcOrderedBooks).noquote() << "Error fetching ordered books: " << e.what();
        error = QString::fromUtf8(e.what());
    }
    if (!self || generation != generation_) co_return;
    if (books) orderedBooks_ = std::move(*books);
    error_ = error;
    isLoading_ = false;
    emit isLoadingChanged(false);
    emit changed();
}

QCoro::Task<void> OrderedBookStore::syncFromShiprocket() {
    QPointer<OrderedBookStore> self(this);
    auto on = storeOnline(this);
    const bool connected = co_await std::move(on);
    if (!self) co_return;
    if (!connected) {
        error_ = QStringLiteral("No internet connection");
        emit changed();
        co_return;
    }
    // A failure here is only logged and leaves error_ as it was.
    try {
        auto call = api().syncCourierStatus();
        co_await std::move(call);
    } catch (const std::exception& e) {
        qCWarning(lcOrderedBooks).noquote() << "[OrderedBookStore.syncFromShiprocket] " << e.what();
    }
}
