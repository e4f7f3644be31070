#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "app/modules/tutor/store/duzeri_stream_event.h"

// Turns the body of a streamed tutor reply into events as its bytes arrive. Lines end at a line
// feed, a carriage return with a line feed, or a lone carriage return (a carriage return at the
// end of a piece waits for the next byte). Only lines that start with "data:" (after trimming)
// count; each stands alone, and its payload must be a JSON object with a known "type". A line
// that is not UTF-8 stops the reader with a failure.
//
// A server that means harm cannot make it hold more than it must: one line longer than
// kMaxEventBytes, a body longer than kMaxBodyBytes, or reply text longer than kMaxReplyChars
// stops it with a failure (`limitReached`) instead of buffering without end; what was read before
// stays (the text up to its limit). A body that ends inside an event (its last line unended and
// unreadable) gives an error event saying the reply was cut off.
class DuzeriSseReader {
public:
    // Far above any real reply (a few kilobytes of text in small pieces).
    static constexpr qsizetype kMaxEventBytes = 256 * 1024;
    static constexpr qint64 kMaxBodyBytes = 4LL * 1024 * 1024;
    // The text a reply may grow to: some ten times the longest answer the tutor writes. Every
    // draw of a streaming reply lays out all of it, and a longer one would hold the window for
    // seconds at each draw.
    static constexpr qsizetype kMaxReplyChars = 100'000;

    // The events of the complete lines in `bytes` (with what was held back before).
    QList<DuzeriStreamEvent> feed(const QByteArray& bytes);
    // The events of a last line without an ending, at the end of the body.
    QList<DuzeriStreamEvent> finish();
    // Why reading stopped (malformed UTF-8); nothing while reading goes on.
    const std::optional<QString>& failure() const { return failure_; }
    // True when the failure is a size limit rather than a decoding failure.
    bool limitReached() const { return limitReached_; }

    // The event of one line, if it carries one (exposed for tests).
    static std::optional<DuzeriStreamEvent> eventOfLine(const QString& line);

private:
    void takeLine(const QByteArray& line, QList<DuzeriStreamEvent>& out);
    void stopAtLimit(const QString& why);
    static bool isCutShort(const QByteArray& unendedLine);
    QByteArray pending_;
    qsizetype scanFrom_ = 0;
    qint64 bodyBytes_ = 0;
    qsizetype replyChars_ = 0;
    std::optional<QString> failure_;
    bool limitReached_ = false;
};
