#include "sandbox/src/media_generator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QProcess>
#include <functional>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace sandbox {

namespace {

// Files are written under a private name and renamed into place, so two sandboxes starting at
// once never read each other's half-written file.
QString scratchName(const QString& path) {
    return path + QStringLiteral(".part-%1").arg(QRandomGenerator::global()->generate(), 0, 16);
}

bool moveInto(const QString& scratch, const QString& path) {
    QFile::remove(path);
    if (QFile::rename(scratch, path)) return true;
    QFile::remove(scratch);
    return QFileInfo(path).size() > 0;  // another sandbox got there first
}

void drawEcg(QPainter& p, const QRectF& a, const QColor& ink) {
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    for (qreal x = a.left(); x < a.right(); x += a.height() / 10) p.drawLine(QPointF(x, a.top()), QPointF(x, a.bottom()));
    for (qreal y = a.top(); y < a.bottom(); y += a.height() / 10) p.drawLine(QPointF(a.left(), y), QPointF(a.right(), y));
    QPainterPath trace;
    const qreal mid = a.center().y();
    const qreal beat = a.width() / 4;
    trace.moveTo(a.left(), mid);
    for (int i = 0; i < 4; ++i) {
        const qreal x = a.left() + i * beat;
        trace.lineTo(x + beat * 0.30, mid);
        trace.quadTo(x + beat * 0.36, mid - a.height() * 0.08, x + beat * 0.42, mid);  // P
        trace.lineTo(x + beat * 0.50, mid);
        trace.lineTo(x + beat * 0.53, mid + a.height() * 0.06);                        // Q
        trace.lineTo(x + beat * 0.57, mid - a.height() * 0.38);                        // R
        trace.lineTo(x + beat * 0.61, mid + a.height() * 0.12);                        // S
        trace.lineTo(x + beat * 0.65, mid);
        trace.quadTo(x + beat * 0.78, mid - a.height() * 0.14, x + beat * 0.90, mid);  // T
        trace.lineTo(x + beat, mid);
    }
    p.setPen(QPen(ink, 3));
    p.drawPath(trace);
}

// Numbered markers above the waves of the second beat, drawn the way drawEcg lays it out.
void drawEcgMarkers(QPainter& p, const QRectF& a) {
    const qreal mid = a.center().y();
    const qreal beat = a.width() / 4;
    const qreal x = a.left() + beat;
    const qreal radius = qMax<qreal>(10, a.height() * 0.07);
    const QList<QPointF> peaks{{x + beat * 0.36, mid - a.height() * 0.08}, {x + beat * 0.57, mid - a.height() * 0.38}, {x + beat * 0.78, mid - a.height() * 0.14}};
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(int(radius * 1.2));
    font.setBold(true);
    p.setFont(font);
    for (int i = 0; i < peaks.size(); ++i) {
        const QPointF at(peaks[i].x(), peaks[i].y() - radius * 2.2);
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(at.x(), at.y() + radius), QPointF(peaks[i].x(), peaks[i].y() - 4));
        p.setBrush(Qt::white);
        p.drawEllipse(at, radius, radius);
        p.setPen(QColor(0x21, 0x21, 0x21));
        p.drawText(QRectF(at.x() - radius, at.y() - radius, radius * 2, radius * 2), Qt::AlignCenter, QString::number(i + 1));
        p.setBrush(Qt::NoBrush);
    }
}

}  // namespace

void MediaGenerator::drawMotif(QPainter& p, Motif motif, const QRectF& a, const QColor& ink) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 4));
    const QPointF c = a.center();
    const qreal r = qMin(a.width(), a.height()) / 2.6;
    switch (motif) {
    case Motif::Ecg: drawEcg(p, a, ink); break;
    case Motif::EcgMarked:
        drawEcg(p, a, ink);
        drawEcgMarkers(p, a);
        break;
    case Motif::Kidney:
        p.drawEllipse(QRectF(c.x() - r * 1.4, c.y() - r, r * 1.1, r * 2));
        p.drawEllipse(QRectF(c.x() + r * 0.3, c.y() - r, r * 1.1, r * 2));
        for (int i = 0; i < 5; ++i) p.drawEllipse(QPointF(c.x() - r * 0.85, c.y() - r * 0.6 + i * r * 0.3), r * 0.08, r * 0.08);
        break;
    case Motif::Brain:
        p.drawEllipse(QRectF(c.x() - r * 1.3, c.y() - r, r * 2.6, r * 1.8));
        p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r * 0.8));
        for (int i = 1; i < 4; ++i) p.drawArc(QRectF(c.x() - r * i * 0.3, c.y() - r * 0.7, r * i * 0.6, r * 1.2), 0, 180 * 16);
        break;
    case Motif::Gut: {
        QPainterPath path;
        path.moveTo(c.x() - r, c.y() - r);
        for (int i = 0; i < 6; ++i)
            path.quadTo(c.x() + (i % 2 ? -r : r) * 1.2, c.y() - r + (i + 0.5) * r / 3, c.x() + (i % 2 ? -r : r) * 0.2, c.y() - r + (i + 1) * r / 3);
        p.drawPath(path);
        break;
    }
    case Motif::Lungs:
        p.drawRoundedRect(QRectF(c.x() - r * 1.2, c.y() - r, r * 1.0, r * 2), r * 0.5, r * 0.5);
        p.drawRoundedRect(QRectF(c.x() + r * 0.2, c.y() - r, r * 1.0, r * 2), r * 0.5, r * 0.5);
        p.drawLine(QPointF(c.x(), c.y() - r * 1.3), QPointF(c.x(), c.y() - r * 0.3));
        break;
    case Motif::Book:
        p.drawRect(QRectF(c.x() - r * 0.8, c.y() - r, r * 1.6, r * 2));
        p.drawLine(QPointF(c.x() - r * 0.6, c.y() - r), QPointF(c.x() - r * 0.6, c.y() + r));
        break;
    case Motif::Plain: break;
    }
}

namespace {

// `font` at `pixels`, or smaller until `text` fits `width`: a long caption ("Gastroenterology"
// on a narrow cover) is lettered whole instead of cut at the picture's edge.
QFont fittedFont(QFont font, int pixels, const QString& text, qreal width) {
    font.setPixelSize(pixels);
    while (font.pixelSize() > 8 && QFontMetricsF(font).horizontalAdvance(text) > width) font.setPixelSize(font.pixelSize() - 1);
    return font;
}

}  // namespace

bool MediaGenerator::writePicture(const Picture& pic, const QString& path) {
    QImage image(pic.width, pic.height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, pic.width, pic.height);
    bg.setColorAt(0, QColor::fromHsv(pic.hue, 170, 120));
    bg.setColorAt(1, QColor::fromHsv((pic.hue + 30) % 360, 200, 60));
    p.fillRect(image.rect(), bg);
    const QRectF art(pic.width * 0.05, pic.height * 0.08, pic.width * 0.9, pic.height * 0.6);
    drawMotif(p, pic.motif, art, QColor::fromHsv((pic.hue + 180) % 360, 90, 255));
    const QRectF textArea(pic.width * 0.05, pic.height * 0.70, pic.width * 0.9, pic.height * 0.14);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    p.setFont(fittedFont(font, qMax(12, pic.height / 12), pic.title, textArea.width()));
    p.setPen(Qt::white);
    p.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter, pic.title);
    font.setBold(false);
    p.setFont(fittedFont(font, qMax(10, pic.height / 20), pic.subtitle, textArea.width()));
    p.drawText(textArea.translated(0, pic.height * 0.13), Qt::AlignLeft | Qt::AlignVCenter, pic.subtitle);
    p.end();
    // The lettering travels in the file too, so that what a picture is captioned can be read
    // back without looking at its pixels.
    image.setText(QStringLiteral("Title"), pic.title);
    image.setText(QStringLiteral("Description"), pic.subtitle);
    const QString scratch = scratchName(path);
    if (!image.save(scratch, "PNG")) return false;
    return moveInto(scratch, path);
}

namespace {

// One page's text, laid out the same way for drawing it and for finding a line on it.
void layOutDocumentPage(QTextDocument& text, const MediaGenerator::Document& doc, int index, qreal width) {
    text.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    text.setTextWidth(width);
    const QStringList lines = doc.pages[index].split(QLatin1Char('\n'));
    QString html = QStringLiteral("<p style='color:#777'>%1 · page %2 of %3</p><h2>%4</h2>")
                       .arg(doc.title.toHtmlEscaped()).arg(index + 1).arg(doc.pages.size())
                       .arg(lines.value(0).toHtmlEscaped());
    for (int l = 1; l < lines.size(); ++l) html += QStringLiteral("<p>%1</p>").arg(lines[l].toHtmlEscaped());
    text.setHtml(html);
}

void setUpDocumentWriter(QPdfWriter& writer) {
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(96);
}

}  // namespace

bool MediaGenerator::writeDocument(const Document& doc, const QString& path) {
    const QString scratch = scratchName(path);
    {
        QPdfWriter writer(scratch);
        setUpDocumentWriter(writer);
        writer.setTitle(doc.title);
        writer.setCreator(QStringLiteral("sandbox"));
        QPainter p(&writer);
        const QRect page = writer.pageLayout().paintRectPixels(writer.resolution());
        for (int i = 0; i < doc.pages.size(); ++i) {
            if (i > 0) writer.newPage();
            QTextDocument text;
            layOutDocumentPage(text, doc, i, page.width());
            text.drawContents(&p);
        }
    }
    if (QFileInfo(scratch).size() == 0) {
        QFile::remove(scratch);
        return false;
    }
    return moveInto(scratch, path);
}

QRectF MediaGenerator::lineBox(const Document& doc, int pageIndex, const QString& line) {
    if (pageIndex < 0 || pageIndex >= doc.pages.size()) return {};
    const int lineIndex = doc.pages[pageIndex].split(QLatin1Char('\n')).indexOf(line);
    if (lineIndex < 1) return {};
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter writer(&sink);
    setUpDocumentWriter(writer);
    const QRect page = writer.pageLayout().paintRectPixels(writer.resolution());
    QTextDocument text;
    layOutDocumentPage(text, doc, pageIndex, page.width());
    // The caption and the heading come first, then one block per line.
    const QTextBlock block = text.findBlockByNumber(lineIndex + 1);
    if (!block.isValid()) return {};
    text.documentLayout()->blockBoundingRect(block);  // lays the page out up to the block
    if (!block.layout() || block.layout()->lineCount() == 0) return {};
    const QTextLine first = block.layout()->lineAt(0);
    const QPointF at = block.layout()->position();
    const QRectF pixels(at.x() + first.x(), at.y() + first.y(), first.naturalTextWidth(), first.height());
    const qreal toPoints = 72.0 / writer.resolution();
    const QPointF origin = writer.pageLayout().paintRect(QPageLayout::Point).topLeft();
    return {origin.x() + pixels.left() * toPoints, origin.y() + pixels.top() * toPoints, pixels.width() * toPoints,
            pixels.height() * toPoints};
}

namespace {

// Runs one gst-launch pipeline to its end. On a busy machine an encoder now and then stalls: it
// was seen to stop a build, and the HLS pipeline to hang for the whole wait in a cold build on
// two cores. A run that has not finished in 20 s is killed and tried again, three times in all,
// each after `reset` clears what the last one left. A run that does not stall takes well under a
// second there too, and the wait holds one of the build's job slots.
bool mediaGeneratorRunPipeline(const QString& tool, const QString& pipeline, const std::function<bool()>& produced,
                               const std::function<void()>& reset) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        QProcess gst;
        gst.start(tool, QStringList{QStringLiteral("-q")} + QProcess::splitCommand(pipeline));
        const bool finished = gst.waitForFinished(20000);
        if (finished && gst.exitStatus() == QProcess::NormalExit && gst.exitCode() == 0 && produced()) return true;
        gst.kill();
        gst.waitForFinished(5000);
        reset();
    }
    return false;
}

}  // namespace

bool MediaGenerator::writeVideo(const Video& video, const QString& path) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
    if (tool.isEmpty()) return false;
    const QString scratch = scratchName(path);
    const QString pipeline =
        QStringLiteral("videotestsrc num-buffers=%1 pattern=%2 ! video/x-raw,width=%3,height=%4,framerate=%5/1 "
                       "! %6 ! filesink location=%7")
            .arg(video.seconds * video.framesPerSecond)
            .arg(video.pattern)
            .arg(video.width)
            .arg(video.height)
            .arg(video.framesPerSecond)
            .arg(video.pipeline, scratch);
    const bool made = mediaGeneratorRunPipeline(tool, pipeline, [&] { return QFileInfo(scratch).size() > 0; },
                                                [&] { QFile::remove(scratch); });
    return made && moveInto(scratch, path);
}

// Each 2 s segment is its own small pipeline into an MPEG-TS file, its clock carried on from the
// one before, and the playlist is written here. The HLS sink element did the same in one run, but
// on a busy build machine it was seen to hang at the end of the stream on every try.
QStringList MediaGenerator::writeHls(const QString& folder) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
    if (tool.isEmpty()) return {};
    QDir dir(folder);
    const QStringList listed{QStringLiteral("*.m3u8"), QStringLiteral("*.ts")};
    if (dir.exists(QStringLiteral("index.m3u8"))) return dir.entryList(listed, QDir::Files);
    dir.mkpath(QStringLiteral("."));
    constexpr int kSegments = 2;
    constexpr int kSegmentSeconds = 2;
    QString playlist = QStringLiteral("#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:%1\n#EXT-X-MEDIA-SEQUENCE:0\n")
                           .arg(kSegmentSeconds);
    for (int segment = 0; segment < kSegments; ++segment) {
        const QString name = QStringLiteral("seg%1.ts").arg(segment, 5, 10, QLatin1Char('0'));
        const QString path = dir.filePath(name);
        const QString pipeline =
            QStringLiteral("videotestsrc num-buffers=%1 pattern=smpte timestamp-offset=%2 "
                           "! video/x-raw,width=320,height=240,framerate=25/1 "
                           "! openh264enc bitrate=300000 ! h264parse ! mpegtsmux ! filesink location=%3")
                .arg(kSegmentSeconds * 25)
                .arg(qint64(segment) * kSegmentSeconds * 1000000000LL)
                .arg(path);
        if (!mediaGeneratorRunPipeline(tool, pipeline, [&] { return QFileInfo(path).size() > 0; },
                                       [&] { QFile::remove(path); })) {
            dir.removeRecursively();
            return {};
        }
        playlist += QStringLiteral("#EXTINF:%1.000,\n%2\n").arg(kSegmentSeconds).arg(name);
    }
    playlist += QStringLiteral("#EXT-X-ENDLIST\n");
    // The playlist comes last and whole, so a folder holding it always holds every segment.
    QSaveFile out(dir.filePath(QStringLiteral("index.m3u8")));
    if (!out.open(QIODevice::WriteOnly) || out.write(playlist.toUtf8()) < 0 || !out.commit()) {
        dir.removeRecursively();
        return {};
    }
    return dir.entryList(listed, QDir::Files);
}

}  // namespace sandbox
