#pragma once
#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace sandbox {

// Draws the sandbox's sample media at start: pictures with QPainter, notes PDFs with QPdfWriter,
// short test-pattern videos with GStreamer's command-line tool. Nothing is downloaded.
class MediaGenerator {
public:
    // EcgMarked: the rhythm strip with round numbered markers over the second beat's P wave (1),
    // QRS complex (2) and T wave (3), for a labelling card.
    enum class Motif { Ecg, EcgMarked, Kidney, Brain, Gut, Lungs, Book, Plain };
    struct Picture {
        QString name;  // path below /media/, e.g. "images/ecg-strip.png"
        int width;
        int height;
        int hue;  // 0-359
        QString title;
        QString subtitle;
        Motif motif;
    };
    struct Document {
        QString name;  // e.g. "pdf/cardiology-notes.pdf"
        QString title;
        QStringList pages;  // one paragraph block per page; the first line of each is its heading
    };
    struct Video {
        QString name;       // e.g. "video/sample.mp4"
        QString pipeline;   // encoder and muxer part of the gst-launch pipeline
        int seconds;
        // The test pattern's frames: a lecture-long clip keeps small with few, tiny frames.
        int width = 320;
        int height = 240;
        int framesPerSecond = 25;
        QString pattern = QStringLiteral("smpte");
    };

    static bool writePicture(const Picture& picture, const QString& path);
    // A 4 s HLS rendition in `folder`: "index.m3u8" and "seg00000.ts"…; the files written.
    static QStringList writeHls(const QString& folder);
    static bool writeDocument(const Document& document, const QString& path);
    // Where `line` (one of the page's lines, after its heading) is drawn on page `pageIndex`
    // (from 0) of the document: left, top, width and height in PDF points from the page's top
    // left, as a highlight names it. Empty when the page has no such line.
    static QRectF lineBox(const Document& document, int pageIndex, const QString& line);
    static bool writeVideo(const Video& video, const QString& path);

private:
    static void drawMotif(class QPainter& p, Motif motif, const class QRectF& area, const QColor& ink);
};

}  // namespace sandbox
