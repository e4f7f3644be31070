#pragma once
// The older grid catalogue's books: one store per opening of "purchasehardcopy", nothing else
// holds it.
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <optional>

#include "app/models/book_model.h"

#include "app/api_service/api_service.h"

class HardcopyStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
public:
    explicit HardcopyStore(QObject* parent = nullptr);

    // The catalogue, in reply order.
    const QList<BookModel>& books() const { return books_; }
    // A load is running.
    bool isLoading() const { return isLoading_; }
    // The text of the last load's failure.
    std::optional<QString> error() const { return error_; }
    // "isLoading: …,\nbooks: …,\nerror: …"
    QString toString() const;

    // Loads the catalogue ("/getAllBook"); never throws. A failure keeps the books held.
    QCoro::Task<void> fetchAllBooks();

signals:
    void isLoadingChanged();
    void booksChanged();
    void errorChanged();

private:
    void setLoading(bool loading);
    ApiService api_;
    QList<BookModel> books_;
    bool isLoading_ = false;
    std::optional<QString> error_;
    quint64 loadSeq_ = 0;
};
