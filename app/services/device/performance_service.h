#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

// Wraps one API call in a trace of the performance-monitoring service ("api_mcq_by_category_type",
// the only traced call). The trace is best effort: a monitoring service that is missing or
// failing never changes the call's result or failure.
class APP_EXPORT PerformanceService {
public:
    static constexpr const char* kTraceName = "api_mcq_by_category_type";
    // Longest error text attached to a failed trace.
    static constexpr int kErrorTextLength = 100;

    // Runs `call` inside the trace: marks it "success", or "error" with the first 100 characters
    // of the failure, stops it, then returns the result or rethrows the very same failure.
    template <typename T>
    static QCoro::Task<T> trackApiCall(std::function<QCoro::Task<T>()> call);

private:
    // The plug-in's handle of the started trace; nothing when monitoring is unavailable.
    static QCoro::Task<std::optional<qint64>> startTrace(QString name);
    static QCoro::Task<void> setAttribute(std::optional<qint64> handle, QString attribute, QString value);
    static QCoro::Task<void> stopTrace(std::optional<qint64> handle);
    static QString errorText(std::exception_ptr error);
};

template <typename T>
QCoro::Task<T> PerformanceService::trackApiCall(std::function<QCoro::Task<T>()> call) {
    auto start = startTrace(QString::fromLatin1(kTraceName));
    const std::optional<qint64> handle = co_await std::move(start);
    std::exception_ptr failure;
    std::optional<T> result;
    try {
        auto task = call();
        result = co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        auto status = setAttribute(handle, QStringLiteral("status"), QStringLiteral("error"));
        co_await std::move(status);
        auto error = setAttribute(handle, QStringLiteral("error"), errorText(failure).left(kErrorTextLength));
        co_await std::move(error);
    } else {
        auto status = setAttribute(handle, QStringLiteral("status"), QStringLiteral("success"));
        co_await std::move(status);
    }
    auto stop = stopTrace(handle);
    co_await std::move(stop);
    if (failure) std::rethrow_exception(failure);
    co_return std::move(*result);
}
