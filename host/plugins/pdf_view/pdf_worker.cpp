#include "host/plugins/pdf_view/pdf_worker.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QCoroSignal>

namespace host::plugins {

namespace {

using pdf_worker::Op;
using pdf_worker::Reply;

Reply pdfFailedReply(const QString& reason, bool notSent = false) {
    Reply reply;
    reply.error = reason;
    reply.notSent = notSent;
    return reply;
}

// The reader lives beside the program (and beside the test programs in a build).
QString pdfWorkerProgram() {
    return QStandardPaths::findExecutable(QStringLiteral("pelskora_pdf_worker"), {QCoreApplication::applicationDirPath()});
}

// Holds one reply until a task that waits for it takes it.
class PdfReplyWaiter : public QObject {
    Q_OBJECT
public:
    void finish(const Reply& reply) {
        if (finished_) return;
        finished_ = true;
        reply_ = reply;
        emit done();
    }
    const Reply& reply() const { return reply_; }

signals:
    void done();

private:
    bool finished_ = false;
    Reply reply_;
};

}  // namespace

PdfWorker::PdfWorker(PdfBudget budget, QObject* parent)
    : QObject(parent), budget_(budget), reader_(pdf_worker::kMaxReplyBytes) {
    deadline_.setSingleShot(true);
    deadline_.setTimerType(Qt::PreciseTimer);
    connect(&deadline_, &QTimer::timeout, this, [this] {
        const Op op = queue_.isEmpty() ? Op::open : queue_.first().request.op;
        const bool opening = op == Op::open || op == Op::count;
        fail(QStringLiteral("the document took longer than %1 ms to %2")
                 .arg(deadlineFor(op))
                 .arg(opening ? QStringLiteral("open") : QStringLiteral("draw a page")));
    });
}

PdfWorker::~PdfWorker() { endProcess(); }

// Nothing of the reader is wanted any more: it is ended, not asked to finish, and its process
// object goes once the system has reaped it (the program never waits for it).
void PdfWorker::endProcess() {
    if (!process_) return;
    QProcess* process = std::exchange(process_, nullptr);
    process->disconnect(this);
    // Possibly inside one of the process's own signals: it goes on the next turn.
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->kill();
}

qint64 PdfWorker::processId() const { return process_ ? process_->processId() : 0; }

int PdfWorker::deadlineFor(Op op) const { return op == Op::open || op == Op::count ? budget_.openMs : budget_.pageMs; }

void PdfWorker::ask(pdf_worker::Request request, Done done) {
    if (!failure_.isEmpty()) {
        QTimer::singleShot(0, this, [done = std::move(done), reason = failure_] { done(pdfFailedReply(reason, true)); });
        return;
    }
    queue_.append(Pending{std::move(request), std::move(done)});
    if (!inFlight_) QTimer::singleShot(0, this, &PdfWorker::sendNext);
}

QCoro::Task<Reply> PdfWorker::reply(pdf_worker::Request request) {
    auto* waiter = new PdfReplyWaiter;
    QPointer<PdfReplyWaiter> guard(waiter);
    // Queued, so the waiting task goes on after this worker is gone, not inside its destructor.
    connect(this, &QObject::destroyed, waiter, [waiter] { waiter->finish(pdfFailedReply(QStringLiteral("the PDF reader was closed"))); },
            Qt::QueuedConnection);
    ask(std::move(request), [guard](const Reply& reply) {
        if (guard) guard->finish(reply);
    });
    auto done = qCoro(waiter, &PdfReplyWaiter::done);
    co_await std::move(done);
    Reply answer = waiter->reply();
    waiter->deleteLater();
    co_return answer;
}

bool PdfWorker::start() {
    const QString program = pdfWorkerProgram();
    if (program.isEmpty()) {
        fail(QStringLiteral("the PDF reader is missing beside the program"));
        return false;
    }
    process_ = new QProcess;
    // The reader's warnings go where the program's go; its output is the answers.
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(process_, &QProcess::readyReadStandardOutput, this, &PdfWorker::readReplies);
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) fail(QStringLiteral("the PDF reader could not start"));
    });
    connect(process_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        // Past its memory cap the PDF library ends the reader: the document asked for more
        // than a document may take.
        fail(status == QProcess::CrashExit ? QStringLiteral("the document needed more memory than allowed, or broke the reader")
                                           : QStringLiteral("the PDF reader ended (%1)").arg(code));
    });
    process_->start(program, {QStringLiteral("--memory-mb"), QString::number(budget_.memoryBytes >> 20), QStringLiteral("--parent"),
                              QString::number(QCoreApplication::applicationPid())});
    return true;
}

void PdfWorker::sendNext() {
    if (inFlight_ || queue_.isEmpty() || !failure_.isEmpty()) return;
    if (!process_ && !start()) return;
    inFlight_ = true;
    process_->write(pdf_worker::frame(pdf_worker::encodeRequest(queue_.first().request)));
    deadline_.start(deadlineFor(queue_.first().request.op));
}

void PdfWorker::readReplies() {
    reader_.append(process_->readAllStandardOutput());
    QPointer<PdfWorker> self(this);
    while (self && failure_.isEmpty()) {
        const std::optional<QByteArray> payload = reader_.take();
        if (reader_.broken()) return fail(QStringLiteral("the PDF reader answered more than an answer may hold"));
        if (!payload) return;
        if (!inFlight_) return fail(QStringLiteral("the PDF reader answered a question it was not asked"));
        const std::optional<Reply> reply = pdf_worker::decodeReply(queue_.first().request, *payload, budget_.maxPages);
        if (!reply) return fail(QStringLiteral("the PDF reader's answer does not fit the question"));
        finishHead(*reply);
    }
}

void PdfWorker::finishHead(const Reply& reply) {
    deadline_.stop();
    inFlight_ = false;
    const Pending head = queue_.takeFirst();
    QPointer<PdfWorker> self(this);
    head.done(reply);
    if (self) sendNext();
}

void PdfWorker::fail(const QString& reason) {
    if (!failure_.isEmpty()) return;
    failure_ = reason;
    deadline_.stop();
    qWarning().noquote() << "[pdf-view] the PDF reader stopped:" << reason;
    endProcess();
    const bool headSent = inFlight_;
    inFlight_ = false;
    const QList<Pending> open = std::exchange(queue_, {});
    QPointer<PdfWorker> self(this);
    emit failed(reason);
    for (qsizetype i = 0; i < open.size(); ++i) {
        if (!self) return;
        open[i].done(pdfFailedReply(reason, i > 0 || !headSent));
    }
}

}  // namespace host::plugins

#include "pdf_worker.moc"
