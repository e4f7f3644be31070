#pragma once
// Table rows for endpoint tests: a call of one ApiService method, run to completion, summed up
// as a short text ("3 items", "done", "true", "null", "{...}") or as what it threw.
#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "app/api_service/api_service.h"
#include "tests/app/api/api_world.h"
#include "tests/support/await_task.h"

namespace api_testing {

struct EndpointCall {
    std::function<QCoro::Task<QString>(ApiService&)> run;
};

template <typename T>
QCoro::Task<QString> countOf(QCoro::Task<QList<T>> task) {
    const QList<T> list = co_await std::move(task);
    co_return QStringLiteral("%1 items").arg(list.size());
}

inline QCoro::Task<QString> doneOf(QCoro::Task<void> task) {
    co_await std::move(task);
    co_return QStringLiteral("done");
}

template <typename T>
QCoro::Task<QString> valueOf(QCoro::Task<T> task) {
    co_await std::move(task);
    co_return QStringLiteral("model");
}

template <typename T>
QCoro::Task<QString> optionalOf(QCoro::Task<std::optional<T>> task) {
    const std::optional<T> value = co_await std::move(task);
    if (!value) co_return QStringLiteral("null");
    if constexpr (std::is_same_v<T, bool>)
        co_return *value ? QStringLiteral("true") : QStringLiteral("false");
    else if constexpr (std::is_same_v<T, Json>)
        co_return QString::fromStdString(value->dump());
    else
        co_return QStringLiteral("model");
}

inline QCoro::Task<QString> boolOf(QCoro::Task<bool> task) {
    const bool value = co_await std::move(task);
    co_return value ? QStringLiteral("true") : QStringLiteral("false");
}

inline QCoro::Task<QString> jsonOf(QCoro::Task<Json> task) {
    const Json value = co_await std::move(task);
    co_return QString::fromStdString(value.dump());
}

inline QCoro::Task<QString> jsonListOf(QCoro::Task<QList<Json>> task) {
    const QList<Json> list = co_await std::move(task);
    Json array = Json::array();
    for (const Json& item : list) array.push_back(item);
    co_return QString::fromStdString(array.dump());
}

// Runs the call on a fresh ApiService: its summary, or failureText of what it threw.
inline QString runCall(const EndpointCall& call, int timeoutMs = 60000) {
    ApiService api;
    try {
        return testing_support::awaitTask(call.run(api), timeoutMs);
    } catch (...) {
        return failureText(std::current_exception());
    }
}

// The request's path and query as sent, the API root's own path taken off ("/getreportlist?x=1").
inline QString sentPath(const HttpRequest& request) {
    QString path = request.url.path(QUrl::FullyEncoded);
    const QString root = ApiWorld::path(QString());
    if (path.startsWith(root)) path = path.mid(root.size());
    if (request.url.hasQuery()) path += QLatin1Char('?') + request.url.query(QUrl::FullyEncoded);
    return path;
}

}  // namespace api_testing
Q_DECLARE_METATYPE(api_testing::EndpointCall)

#include <QTest>

namespace api_testing {

// The columns of a request table: the call, the verb and path+query it must send, the answer it
// gets (status and body) and what it must come to.
inline void addRequestColumns() {
    QTest::addColumn<EndpointCall>("call");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("outcome");
}

// Runs one row of a request table with the token "tok-1" stored: one request with the standard
// headers, the verb and path of the row, and the row's outcome.
inline void runRequestRow() {
    QFETCH(EndpointCall, call);
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, outcome);
    ApiWorld world;
    world.signIn();
    world.net().setFallback(testing_support::FakeTransport::Answer::json(status, body));
    QCOMPARE(runCall(call), outcome);
    QCOMPARE(world.net().requests.size(), 1);
    QCOMPARE(QString::fromLatin1(world.last().method), method);
    QCOMPARE(sentPath(world.last()), path);
    QCOMPARE(world.last().headers.value("Authorization"), QByteArray("tok-1"));
    QCOMPARE(world.last().headers.value("Content-Type"), QByteArray("application/json"));
}

}  // namespace api_testing

// A table cell holding one call: CALL(api.reportsListAll()) with a summarizer around it.
#define API_CALL(...) ::api_testing::EndpointCall{[](ApiService& api) { return __VA_ARGS__; }}
