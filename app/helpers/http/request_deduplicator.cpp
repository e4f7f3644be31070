#include "app/helpers/http/request_deduplicator.h"

#include <QObject>
#include <QPointer>
#include <coroutine>
#include <optional>

namespace request_dedup_detail {

class Pending : public QObject {
    Q_OBJECT
public:
    bool done = false;
    std::optional<HttpReply> reply;
    std::exception_ptr error;

    void finish() {
        done = true;
        emit finished();
    }

    struct Awaiter {
        Pending* pending;
        QMetaObject::Connection connection;
        ~Awaiter() { QObject::disconnect(connection); }
        bool await_ready() const noexcept { return pending->done; }
        void await_suspend(std::coroutine_handle<> handle) {
            connection = QObject::connect(pending, &Pending::finished, pending, [this, handle] {
                QObject::disconnect(connection);
                handle.resume();
            });
        }
        void await_resume() const noexcept {}
    };

signals:
    void finished();
};

}  // namespace request_dedup_detail

QHash<QString, QSharedPointer<request_dedup_detail::Pending>>& RequestDeduplicator::inFlight() {
    static QHash<QString, QSharedPointer<Pending>> map;
    return map;
}

int RequestDeduplicator::inFlightCount() { return static_cast<int>(inFlight().size()); }

QCoro::Task<void> RequestDeduplicator::drive(QString key, Operation operation, QSharedPointer<Pending> pending) {
    try {
        auto task = operation();
        pending->reply = co_await std::move(task);
    } catch (...) {
        pending->error = std::current_exception();
    }
    // Free the key before any sharing caller resumes, so a caller that asks again from its
    // continuation starts a new request.
    if (inFlight().value(key) == pending) inFlight().remove(key);
    pending->finish();
}

QCoro::Task<HttpReply> RequestDeduplicator::run(QString key, Operation operation) {
    QSharedPointer<Pending> pending = inFlight().value(key);
    if (!pending) {
        pending = QSharedPointer<Pending>::create();
        inFlight().insert(key, pending);
        // Runs on its own; every caller, this one included, waits on `pending`.
        auto driver = drive(key, std::move(operation), pending);
        Q_UNUSED(driver);
    }
    Pending::Awaiter awaiter{pending.data(), {}};
    co_await awaiter;
    if (pending->error) std::rethrow_exception(pending->error);
    // A copy: QCoro's return_value moves from a non-const lvalue, which would empty the
    // shared reply for the other callers.
    HttpReply reply = *pending->reply;
    co_return reply;
}

#include "request_deduplicator.moc"
