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
class DuzeriSseReader {
public:
    // The events of the complete lines in `bytes` (with what was held back before).
    QList<DuzeriStreamEvent> feed(const QByteArray& bytes);
    // The events of a last line without an ending, at the end of the body.
    QList<DuzeriStreamEvent> finish();
    // Why reading stopped (malformed UTF-8); nothing while reading goes on.
    const std::optional<QString>& failure() const { return failure_; }

    // The event of one line, if it carries one (exposed for tests).
    static std::optional<DuzeriStreamEvent> eventOfLine(const QString& line);

private:
    void takeLine(const QByteArray& line, QList<DuzeriStreamEvent>& out);
    QByteArray pending_;
    std::optional<QString> failure_;
};
