#pragma once
#include <QCoroTask>
#include <QString>
#include <exception>

namespace custom_module_hub {

// Awaits a screen's start or resume steps and gives the text of what they threw, or a null text
// when they ran to their end: each screen logs the failure under its own name and tells the
// student in its own words, rather than leaving it to the task runner's log.
inline QCoro::Task<QString> failureOf(QCoro::Task<void> steps) {
    QString error;
    try {
        co_await std::move(steps);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error = QStringLiteral("unknown error");
    }
    co_return error;
}

}  // namespace custom_module_hub
