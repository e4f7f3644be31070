#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/modules/review_queue/store/sticky_note.h"

class QVBoxLayout;

// The notes the student keeps on one question, as coloured cards: + adds one, a tap edits its
// title, body and colour, the bin deletes it after asking. The panel stores nothing: it calls the
// host's save action with every saved note and its delete action with every deleted id.
class StickyNotesPanel : public QWidget {
    Q_OBJECT
public:
    using OnSave = std::function<QCoro::Task<void>(sticky_note::StickyNote)>;
    using OnDelete = std::function<QCoro::Task<void>(QString)>;

    StickyNotesPanel(QList<sticky_note::StickyNote> notes, OnDelete onDelete, OnSave onSave, QWidget* parent = nullptr);
    // Opens the panel over `context`; completes when it closes.
    static QCoro::Task<void> show(QWidget* context, QList<sticky_note::StickyNote> notes, OnDelete onDelete, OnSave onSave);

    const QList<sticky_note::StickyNote>& notes() const { return notes_; }
    // The flows (the controls run them; tests too).
    void addNote();
    void editNote(const sticky_note::StickyNote& note);
    void deleteNote(const QString& id);
    // "(untitled)" for an empty title.
    static QString cardTitle(const QString& title) { return title.isEmpty() ? QStringLiteral("(untitled)") : title; }

signals:
    // A flow finished (saved, deleted or cancelled) (tests).
    void settled();

private:
    void redraw();
    static QCoro::Task<void> editTask(QPointer<StickyNotesPanel> self, sticky_note::StickyNote note);
    static QCoro::Task<void> deleteTask(QPointer<StickyNotesPanel> self, QString id);

    QList<sticky_note::StickyNote> notes_;
    OnDelete onDelete_;
    OnSave onSave_;
    QVBoxLayout* list_;
};

// The editor of one note: "Title", "Body" (at most 6 lines shown) and the four colour dots;
// "Save" closes with the edited note (as a JSON object), "Cancel" with nothing.
class StickyNoteEditor : public QWidget {
    Q_OBJECT
public:
    explicit StickyNoteEditor(sticky_note::StickyNote note, QWidget* parent = nullptr);
    // The note Save gives: the title trimmed, the body as typed, the chosen colour, now.
    sticky_note::StickyNote result() const;
    QString chosenColor() const { return color_; }
    void chooseColor(const QString& color);
    // The note a Save answer carries.
    static sticky_note::StickyNote fromAnswer(const QVariant& answer);

private:
    sticky_note::StickyNote note_;
    QString color_;
};
