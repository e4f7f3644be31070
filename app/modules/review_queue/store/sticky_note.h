#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

#include "app/helpers/clock.h"
#include "app/models/json_kit.h"

namespace sticky_note {

// One short coloured note the student keeps on a question (the review aids' own record; the
// annotation layer has a sticky note of its own, stored elsewhere).
struct StickyNote {
    QString id;
    QString title;
    QString body;
    QString color = QStringLiteral("yellow");  // "yellow", "blue", "pink" or "green"; others draw yellow
    QDateTime updatedAt = Clock::now();

    // "n-" and the time in milliseconds since the epoch.
    static QString newId(qint64 nowMs);
    // The members in the order id, title, body, color, updated_at.
    Json toJson() const;
    bool operator==(const StickyNote&) const = default;
};

// The colours a note can take, in the order the editor offers them.
QStringList colors();
// A host's list after a save: the note replaces the one with its id, else it goes first.
QList<StickyNote> saved(QList<StickyNote> notes, const StickyNote& note);
// A host's list after a delete: every note with the id is gone.
QList<StickyNote> removed(QList<StickyNote> notes, const QString& id);

}  // namespace sticky_note
