#pragma once
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

class HttpTransport;

// The writes the attempt screen makes about one question: the reason a wrong answer was missed
// (tagged on the student's error book) and a manual enrolment in the review queue.
class QuestionActionsApi : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kTagTimeoutMs = 8'000;
    static constexpr qint64 kEnrollTimeoutMs = 15'000;

    // `client`: the HTTP client to send through (not owned); the app's when none is given.
    explicit QuestionActionsApi(HttpTransport* client = nullptr, QObject* parent = nullptr);

    // Tags the question with the reason code. Answering is optional for the student, so nothing
    // is reported back: without a sign-in nothing is sent, and every failure is swallowed.
    QCoro::Task<void> tagReason(QString questionId, QString reason);
    // Puts the question in the review queue: true when the server enrolled it, false when it
    // declined with a conflict (it is already queued); throws for any other answer and when the
    // request itself fails.
    QCoro::Task<bool> enrollManual(QString questionId);

private:
    QCoro::Task<int> post(QString path, Json body, qint64 timeoutMs);
    HttpTransport* client_;
};
