/*
 * Makes, serialises and edits a host's notes, with saved() and removed() matching on the id alone
 * and returning the changed list, so the caller must keep the result.
 */
#include "app/modules/review_queue/store/sticky_note.h"

namespace sticky_note {

QString StickyNote::newId(qint64 nowMs) { return QStringLiteral("n-") + QString::number(nowMs); }

Json StickyNote::toJson() const {
    Json j = Json::object();
    j["id"] = id.toStdString();
    j["title"] = title.toStdString();
    j["body"] = body.toStdString();
    j["color"] = color.toStdString();
    j["updated_at"] = updatedAt.toString(Qt::ISODateWithMs).toStdString();
    return j;
}

QStringList colors() { return {QStringLiteral("yellow"), QStringLiteral("blue"), QStringLiteral("pink"), QStringLiteral("green")}; }

QList<StickyNote> saved(QList<StickyNote> notes, const StickyNote& note) {
    for (StickyNote& n : notes)
        if (n.id == note.id) {
            // Overwriting in place keeps the note's position; only a note with a new id goes to
            // the front.
            n = note;
            return notes;
        }
    notes.prepend(note);
    return notes;
}

QList<StickyNote> removed(QList<StickyNote> notes, const QString& id) {
    notes.removeIf([&](const StickyNote& n) { return n.id == id; });
    return notes;
}

}  // namespace sticky_note
