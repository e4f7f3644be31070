// The sample-page PDFs of the printed-notes showcases: "/api/printed-notes/preview/<book>-v<n>-<pages>.pdf"
// is drawn on first request (a title page and numbered sample pages) and kept, so a volume's
// preview is always longer than its free preview limit and the viewer's limit can be seen.
#include <QBuffer>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include "sandbox/src/reply.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

// The page count comes from the requested name, so this caps how much one request can draw; the
// name's two digits alone would allow 99.
constexpr int kMaxPages = 40;

QByteArray drawPreview(const QString& book, int volume, int pages) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A5));
    // Set before the painter starts: the margins and font sizes below are in pixels, and at 96 dpi
    // the 22-pixel title is 16.5 points.
    writer.setResolution(96);
    writer.setTitle(QStringLiteral("%1 volume %2 sample").arg(book).arg(volume));
    QPainter p(&writer);
    const QRect page = p.viewport();
    for (int i = 1; i <= pages; ++i) {
        // The writer opens with its first page ready, so a call for page 1 would leave a blank
        // sheet in front.
        if (i > 1) writer.newPage();
        p.fillRect(page, QColor(250, 248, 242));
        QFont title = p.font();
        title.setPixelSize(22);
        title.setBold(true);
        p.setFont(title);
        p.setPen(QColor(20, 40, 90));
        // After the title page, integer division puts two pages in a chapter, except the first:
        // page 2 is chapter 1, pages 3 and 4 are chapter 2.
        p.drawText(page.adjusted(40, 40, -40, 0), Qt::AlignTop | Qt::AlignLeft,
                   i == 1 ? QStringLiteral("Volume %1 — sample pages").arg(volume) : QStringLiteral("Chapter %1").arg((i + 1) / 2));
        QFont body = p.font();
        body.setPixelSize(13);
        body.setBold(false);
        p.setFont(body);
        p.setPen(QColor(40, 40, 40));
        p.drawText(page.adjusted(40, 90, -40, -60), Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap,
                   QStringLiteral("High-yield summary, tables and a clinical vignette for page %1 of this printed volume. "
                                  "Colour boxes mark what examiners ask most often.").arg(i));
        p.drawText(page.adjusted(0, 0, 0, -24), Qt::AlignBottom | Qt::AlignHCenter, QStringLiteral("%1").arg(i));
    }
    // Ending the painter writes the closing part of the PDF, so the buffer is complete only after
    // this.
    p.end();
    return buffer.data();
}

QHash<QString, QByteArray>& drawn() {
    static QHash<QString, QByteArray> cache;
    return cache;
}

}  // namespace

SANDBOX_ROUTES(printed_notes_preview) {
    Router& router = server.router();
    router.add("GET", "/api/printed-notes/preview/:file", [](const Request& q, Response& r) {
        static const QRegularExpression shape(QStringLiteral("^(book-[a-z]+)-v([0-9]{1,2})-([0-9]{1,2})\\.pdf$"));
        const QString file = q.params.value(QStringLiteral("file"));
        const auto m = shape.match(file);
        // A name of the wrong shape counts as 0 pages and gets the same 404 as "-0.pdf" or
        // "-41.pdf".
        const int pages = m.hasMatch() ? m.captured(3).toInt() : 0;
        if (!m.hasMatch() || pages < 1 || pages > kMaxPages) return reply::fail(r, Status::NotFound, QStringLiteral("No such preview"));
        // Looked up only after the checks, so a refused name leaves no entry. A new name gets an
        // empty one, which the next line fills.
        QByteArray& pdf = drawn()[file];
        if (pdf.isEmpty()) pdf = drawPreview(m.captured(1), m.captured(2).toInt(), pages);
        reply::text(r, pdf, "application/pdf");
    });
}
