#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

#include "app/api_service/exam_analytics_api.h"

// The follow-up chat about one question, as its sheet shows it: the thread loaded on open, the
// student's message shown at once while it is sent, then the whole thread as the server returns
// it. One message is in flight at a time. A failure leaves a plain message for the student (the
// server's own wording is never shown) that stays until the sheet closes.
class DoubtChatSession : public QObject {
    Q_OBJECT
public:
    // `userExamId` absent: the chat is not tied to an attempt (nothing of it is sent).
    DoubtChatSession(QString questionId, std::optional<QString> userExamId, ExamAnalyticsApi api = ExamAnalyticsApi(),
                     QObject* parent = nullptr);

    const QList<DoubtChatMessage>& messages() const { return messages_; }
    // The thread has not been loaded yet.
    bool loading() const { return loading_; }
    // A message is on its way.
    bool sending() const { return sending_; }
    // The last failure's message; empty while nothing failed.
    const QString& errorText() const { return errorText_; }

    // Loads the thread (once, when the sheet opens).
    void open();
    // Sends the trimmed text; false when it was ignored (blank, or a message already in flight).
    bool send(const QString& text);

    // What the student reads for a failure.
    static QString failureText(const std::exception_ptr& error);

signals:
    // Any of the values above changed.
    void changed();

private:
    QCoro::Task<void> runOpen(QString questionId, std::optional<QString> userExamId);
    QCoro::Task<void> runSend(QString questionId, QString text, std::optional<QString> userExamId);

    QString questionId_;
    std::optional<QString> userExamId_;
    ExamAnalyticsApi api_;
    QList<DoubtChatMessage> messages_;
    bool loading_ = true;
    bool sending_ = false;
    QString errorText_;
};
