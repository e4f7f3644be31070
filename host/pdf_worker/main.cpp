// The PDF reader process: started by the program's PDF view for one document, it answers the
// view's requests on its standard input and output until the input ends.
//
//     pelskora_pdf_worker --memory-mb 256 --parent 4242
//
// It opens nothing on its own: every file it reads is named in a request.
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "host/pdf_worker/pdf_worker_session.h"
#include "host/pdf_worker/worker_process.h"

namespace {

qint64 pdfWorkerArgument(const QStringList& args, const QString& name) {
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1).toLongLong() : 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qint64 parent = pdfWorkerArgument(args, QStringLiteral("--parent"));
    if (parent > 0) pdf_worker_process::endWithParent(parent);
    const qint64 megabytes = pdfWorkerArgument(args, QStringLiteral("--memory-mb"));
    if (megabytes > 0 && !pdf_worker_process::capMemory(megabytes << 20))
        std::fprintf(stderr, "pdf worker: the memory cap was refused; only the deadline holds\n");
    pdf_worker_process::useBinaryStandardStreams();

    PdfWorkerSession session;
    while (const auto payload = host::pdf_worker::readFrame(stdin, host::pdf_worker::kMaxRequestBytes)) {
        const auto request = host::pdf_worker::decodeRequest(*payload);
        if (!request) return 2;
        const host::pdf_worker::Reply reply = session.answer(*request);
        if (!host::pdf_worker::writeReply(stdout, request->op, reply)) return 3;
    }
    return 0;
}
