#include "app/api_service/endpoint_kit.h"

#include <QObject>
#include <coroutine>
#include <memory>

#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/resilient_http_shim.h"

namespace endpoint_kit {

QCoro::Task<HttpReply> shim(QByteArray method, QUrl url, std::optional<Json> body, Mode mode) {
    ApiService api;
    auto headersTask = api.standardHeaders(mode);
    const HttpHeaders headers = co_await std::move(headersTask);
    const QByteArray bytes = body ? QByteArray::fromStdString(body->dump()) : QByteArray();
    auto send = resilient_http_shim::send(method, url, headers, bytes);
    co_return co_await std::move(send);
}

QCoro::Task<HttpReply> getAccepted(QUrl url, QList<int> accepted, QString failure) {
    auto send = shim("GET", url);
    HttpReply reply = co_await std::move(send);
    expect(reply, accepted, failure);
    co_return reply;
}

namespace {

// The meeting point of a request and its time limit: whichever comes first resumes the waiter.
struct Race {
    std::coroutine_handle<> waiter;
    bool settled = false;
    std::optional<HttpReply> reply;
    std::exception_ptr error;

    void settle() {
        if (settled) return;
        settled = true;
        if (waiter) std::exchange(waiter, nullptr).resume();
    }
};

struct RaceAwaiter {
    std::shared_ptr<Race> race;
    bool await_ready() const noexcept { return race->settled; }
    void await_suspend(std::coroutine_handle<> handle) { race->waiter = handle; }
    void await_resume() const noexcept {}
};

QCoro::Task<void> runInto(std::shared_ptr<Race> race, QCoro::Task<HttpReply> request) {
    std::optional<HttpReply> reply;
    std::exception_ptr error;
    try {
        reply = co_await std::move(request);
    } catch (...) {
        error = std::current_exception();
    }
    if (race->settled) co_return;
    race->reply = std::move(reply);
    race->error = error;
    race->settle();
}

}  // namespace

QCoro::Task<std::optional<HttpReply>> within(QCoro::Task<HttpReply> request, qint64 limitMs) {
    auto race = std::make_shared<Race>();
    QObject timerScope;
    Clock::singleShot(limitMs, &timerScope, [race] { race->settle(); });
    runInto(race, std::move(request));
    co_await RaceAwaiter{race};
    if (race->error) std::rethrow_exception(race->error);
    co_return race->reply;
}

QString path(const QString& base, std::initializer_list<QString> ids) {
    QString out = base;
    for (const QString& id : ids) out = EndPoints::withId(out, id);
    return out;
}

QUrl withQuery(const QString& address, const QString& key, const QString& value) {
    return QUrl(address + QLatin1Char('?') + key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value)));
}

bool isAccepted(int status, const QList<int>& accepted) { return accepted.contains(status); }

void expect(const HttpReply& reply, const QList<int>& accepted, const QString& failure) {
    if (!isAccepted(reply.statusCode, accepted)) throw ApiFailure(failure);
}

QList<Json> objectsOf(const Json& array) {
    QList<Json> out;
    if (!array.is_array()) return out;
    for (const Json& item : array)
        if (item.is_object()) out.append(item);
    return out;
}

std::optional<QString> serverMessage(const QByteArray& body) {
    const Json value = json_kit::parse(body);
    if (!value.is_object()) return std::nullopt;
    for (const Json* holder : {&value, &json_kit::valueAt(value, "err")}) {
        const Json& message = json_kit::valueAt(*holder, "message");
        if (message.is_string() && !message.get<std::string>().empty())
            return QString::fromStdString(message.get<std::string>());
    }
    return std::nullopt;
}

}  // namespace endpoint_kit
