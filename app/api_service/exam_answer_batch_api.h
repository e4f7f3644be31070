#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <QCoroTask>

struct ExamAnsModel;

// What became of one batch of answers. The exam store needs more than yes or no: an answer the
// server kept is saved, an answer handed to the offline queue is only on its way, and a refused
// sign-in means the student must sign in again before the queue can deliver it.
enum class AnswerBatchOutcome {
    saved,           // the server stored the batch (200/201)
    queued,          // no connection or a 5xx: the offline queue carries the batch
    signInRequired,  // 401: queued under its owner, delivered after the next sign-in
    rejected,        // the server refused the batch (any other status); nothing is queued
};

// The batch save of an attempt's answers ("/createUserAnswerByType", or the custom-answer
// address for bookmark and custom tests), one request per call, queued by the one status rule.
class APP_EXPORT ExamAnswerBatchApi {
public:
    QCoro::Task<AnswerBatchOutcome> save(QList<ExamAnsModel> answers, QString type) const;

    // The offline queue's key of a batch: type, attempt and the hash of the batch's body. The
    // queue replaces a pending row of the same key, and two batches of one attempt carry
    // different answers, so both must stay; a replay of the same batch keeps its key.
    static QString queueKey(const QList<ExamAnsModel>& answers, const QString& type, const QString& bodyText);
};
