#pragma once
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>

#include "host/plugins/pdf_view/pdf_budget.h"
#include "host/plugins/pdf_view/pdf_worker_protocol.h"

class QProcess;

namespace host::plugins {

// The program's side of one PDF reader process (pelskora_pdf_worker beside the program): the
// document is opened and drawn there, so the PDF library can neither stall the program's
// window nor take its memory. Requests go one at a time, each with its deadline from the
// budget; a deadline passed, a reader that ends (its memory cap reached) or an answer that does
// not fit the question ends the reader for good, and every request still open fails.
//
//     auto* worker = new PdfWorker(budget, view);
//     worker->ask(pdf_worker::Request::opening(path, password, budget.maxPages),
//                 [](const pdf_worker::Reply& reply) { … });
class PdfWorker : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const pdf_worker::Reply&)>;

    explicit PdfWorker(PdfBudget budget, QObject* parent = nullptr);
    ~PdfWorker() override;

    // Sends a request; `done` runs once with the reply, or with a failed reply when the reader
    // is gone (marked `notSent` when the request never reached it), later on the event loop
    // (never inside this call). It does not run once this object is destroyed.
    void ask(pdf_worker::Request request, Done done);
    // The same as a task; a destroyed worker answers a failed reply.
    QCoro::Task<pdf_worker::Reply> reply(pdf_worker::Request request);

    // Why the reader stopped; empty while it serves.
    const QString& failure() const { return failure_; }
    // The reader process's id, 0 while none runs.
    qint64 processId() const;

signals:
    // The reader stopped for `reason`; emitted once, before the open requests fail.
    void failed(const QString& reason);

private:
    struct Pending {
        pdf_worker::Request request;
        Done done;
    };
    bool start();
    void sendNext();
    void readReplies();
    void finishHead(const pdf_worker::Reply& reply);
    void fail(const QString& reason);
    void endProcess();
    int deadlineFor(pdf_worker::Op op) const;

    PdfBudget budget_;
    QProcess* process_ = nullptr;
    QTimer deadline_;
    pdf_worker::FrameReader reader_;
    QList<Pending> queue_;
    bool inFlight_ = false;
    QString failure_;
};

}  // namespace host::plugins
