#pragma once
#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

// A report of a faulty question, as the report dialog hands it over, and its delivery: the report
// itself, and when the server does not take it, a post in the question's discussion instead.
namespace question_report {

struct Draft {
    QString reasonValue;            // "wrong_correct", "image_missing", …
    QString reasonCode;             // what the report endpoint expects for the reason
    QString typed;                  // the details as the student typed them
    std::optional<QString> details;  // the typed text trimmed; none when that is empty
};

// "[REPORT:<reason value>] <text as typed>".
QString fallbackPost(const Draft& draft);

using Send = std::function<QCoro::Task<void>(Draft)>;
// Sends the report; when that fails, the fallback post. Throws (the report's error) only when
// both failed, so the caller thanks the student only for something the server took.
QCoro::Task<void> deliver(Draft draft, Send report, Send fallback);

}  // namespace question_report
