/*
 * Loads the book catalogue and reports it through three change signals. `fetchAllBooks()` numbers
 * each call with `loadSeq_`, and an answer whose number is no longer the newest changes nothing.
 */
#include "app/modules/printed_notes/store/hardcopy_store.h"

#include <QPointer>

#include "app/api_service/api_errors.h"
#include "app/api_service/api_service.h"

HardcopyStore::HardcopyStore(QObject* parent) : QObject(parent) {}

void HardcopyStore::setLoading(bool loading) {
    if (isLoading_ == loading) return;
    isLoading_ = loading;
    emit isLoadingChanged();
}

QString HardcopyStore::toString() const {
    return QStringLiteral("isLoading: %1,\nbooks: %2,\nerror: %3")
        .arg(isLoading_ ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(books_.size())
        .arg(error_.value_or(QStringLiteral("null")));
}

QCoro::Task<void> HardcopyStore::fetchAllBooks() {
    QPointer<HardcopyStore> self(this);
    const quint64 seq = ++loadSeq_;
    setLoading(true);
    if (error_) {
        error_.reset();
        emit errorChanged();
    }
    try {
        auto load = api_.getAllBooks();
        QList<BookModel> books = co_await std::move(load);
        // `self` is tested first, since `loadSeq_` is a member and may not be read once the store
        // is gone. With loads 1 and 2 running, answer 1 leaves here and load 2 alone ends the
        // loading state.
        if (!self || seq != loadSeq_) co_return;
        books_ = std::move(books);
        emit booksChanged();
    } catch (const ApiFailure& e) {
        if (!self || seq != loadSeq_) co_return;
        error_ = e.toString();
        emit errorChanged();
    } catch (const std::exception& e) {
        if (!self || seq != loadSeq_) co_return;
        error_ = QString::fromUtf8(e.what());
        emit errorChanged();
    }
    setLoading(false);
}
