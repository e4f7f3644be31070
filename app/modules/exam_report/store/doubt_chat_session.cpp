/*
 * Runs the chat about one question: `open` and `send` each start a coroutine that waits for the
 * server's thread and then replaces the shown messages with it. `send` appends the student's text
 * first, so it is visible during the wait. Both coroutines update the session's fields only after
 * the wait, once they have checked that the session still exists, and then emit `changed`.
 */
#include "app/modules/exam_report/store/doubt_chat_session.h"

#include <QPointer>

#include "app/core/task_starter.h"
#include "app/helpers/http/http_errors.h"

DoubtChatSession::DoubtChatSession(QString questionId, std::optional<QString> userExamId, ExamAnalyticsApi api, QObject* parent)
    : QObject(parent), questionId_(std::move(questionId)), userExamId_(std::move(userExamId)), api_(api) {}

QString DoubtChatSession::failureText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const TransportFailure&) {
        // A failure to reach the server is told apart because the student can act on it; whatever
        // else was thrown gets the general text.
        return QStringLiteral("Couldn't reach the tutor. Check your connection and try again.");
    } catch (...) {
        return QStringLiteral("The tutor couldn't answer just now. Please try again.");
    }
}

void DoubtChatSession::open() { startTask(QStringLiteral("DoubtChatSession.open"), runOpen(questionId_, userExamId_)); }

bool DoubtChatSession::send(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || sending_) return false;
    // Set before the task starts, so a second tap is refused until `runSend` clears the flag,
    // after a failure as well.
    sending_ = true;
    DoubtChatMessage mine;
    mine.text = trimmed;
    messages_.append(mine);
    emit changed();
    startTask(QStringLiteral("DoubtChatSession.send"), runSend(questionId_, trimmed, userExamId_));
    return true;
}

QCoro::Task<void> DoubtChatSession::runOpen(QString questionId, std::optional<QString> userExamId) {
    QPointer<DoubtChatSession> self(this);
    // A copy in the coroutine's own frame, so the request doesn't lean on a member of a session
    // that may be destroyed during the wait.
    const ExamAnalyticsApi api = api_;
    std::exception_ptr error;
    DoubtChatThread thread;
    try {
        auto task = api.openDoubtChat(questionId, userExamId);
        thread = co_await std::move(task);
    } catch (...) {
        // Kept for later instead of handled here: the members may be touched only after the check
        // of `self` below.
        error = std::current_exception();
    }
    if (!self) co_return;
    loading_ = false;
    if (error) errorText_ = failureText(error);
    else messages_ = thread.messages;
    emit changed();
}

QCoro::Task<void> DoubtChatSession::runSend(QString questionId, QString text, std::optional<QString> userExamId) {
    QPointer<DoubtChatSession> self(this);
    const ExamAnalyticsApi api = api_;
    std::exception_ptr error;
    DoubtChatThread thread;
    try {
        auto task = api.sendDoubtMessage(questionId, text, userExamId);
        thread = co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    if (!self) co_return;
    sending_ = false;
    // The reply's thread takes the place of every shown message, the local copy included; on a
    // failure the student's message stays on screen without an answer.
    if (error) errorText_ = failureText(error);
    else messages_ = thread.messages;
    emit changed();
}
