#pragma once
#include <QCoroTask>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

// Wraps one API call in a trace of the performance-monitoring service ("api_mcq_by_category_type",
// the only traced call). The trace is best effort: a monitoring service that is missing or
// failing never changes the call's result or failure.
class PerformanceService {
public:
    static constexpr const char* kTraceName = "api_mcq_by_category_type";

    template <typename T>
    static QCoro::Task<T> trackApiCall(std::function<QCoro::Task<T>()> call);

private:
    static QCoro::Task<void> startTrace(QString name);
    static QCoro::Task<void> setAttribute(QString name, QString attribute, QString value);
    static QCoro::Task<void> stopTrace(QString name);
    static QString errorText(std::exception_ptr error);
};

template <typename T>
QCoro::Task<T> PerformanceService::trackApiCall(std::function<QCoro::Task<T>()> call) {
    const QString name = QString::fromLatin1(kTraceName);
    auto start = startTrace(name);
    co_await std::move(start);
    std::exception_ptr failure;
    std::optional<T> result;
    try {
        auto task = call();
        result = co_await std::move(task);
        auto mark = setAttribute(name, QStringLiteral("status"), QStringLiteral("success"));
        co_await std::move(mark);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        auto status = setAttribute(name, QStringLiteral("status"), QStringLiteral("error"));
        co_await std::move(status);
        auto error = setAttribute(name, QStringLiteral("error"), errorText(failure).left(100));
        co_await std::move(error);
    }
    auto stop = stopTrace(name);
    co_await std::move(stop);
    if (failure) std::rethrow_exception(failure);
    co_return std::move(*result);
}
