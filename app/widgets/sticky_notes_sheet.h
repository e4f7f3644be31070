#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/services/annotations/solution_annotation_bundle.h"
#include "app/services/question_insights/student_note_cards_service.h"

class KitText;
class QVBoxLayout;
namespace sheet_parts {
class NoteField;
}
namespace solution_annotation {
class AnnotationService;
}

// The sheet in which a student keeps short notes on one question (mnemonics, exam tips): the
// sticky-note list of the question's "explanation" bundle, loaded and saved through the
// annotation service. Lists, adds, edits (body and colour) and deletes notes (after asking),
// turns a note into a flashcard of the student's deck; a Draw button closes the sheet and hands
// over to the host's free-hand drawing.
class APP_EXPORT StickyNotesSheet : public QWidget {
    Q_OBJECT
public:
    // Windows at least this wide get the notes as a centred dialog, narrower ones as a sheet.
    static constexpr int kDialogFromWidth = 720;

    static QStringList palette();
    // "#RRGGBB" (or "RRGGBB") as an opaque colour; anything unreadable is amber.
    static quint32 colorFromHex(const QString& text);

    StickyNotesSheet(solution_annotation::AnnotationService* service, QString collection, QString questionId, bool drawingOn,
                     std::function<void()> onToggleDrawing, QWidget* parent = nullptr);

    // Opens the sheet over `context` and completes when it closes.
    static QCoro::Task<void> show(QWidget* context, solution_annotation::AnnotationService* service, QString collection, QString questionId,
                                bool drawingOn = false, std::function<void()> onToggleDrawing = {});

    bool loading() const { return loading_; }
    const QList<solution_annotation::StickyNote>& notes() const { return notes_; }
    QString countText() const;
    bool composing() const { return composing_; }
    std::optional<int> editingIndex() const { return editing_; }

    void startComposing();
    void setComposerText(const QString& text);
    void setComposerColor(const QString& color);
    // Adds the composed note; false when its text is blank.
    bool addNote();
    void cancelComposing();
    void startEditing(int index);
    // Saves the edited note (id and anchor kept); false when the text is blank.
    bool saveEdit(int index, const QString& body, const QString& color);
    void cancelEditing();
    void deleteAt(int index);
    // Asks "Delete this note?" and deletes only on "Delete"; completes when answered.
    QCoro::Task<void> confirmDelete(int index);
    // The confirmation's content (true: "Delete").
    static QWidget* makeDeleteConfirm();
    // Makes a flashcard of the note and says whether it worked; a blank note makes none.
    QCoro::Task<void> saveAsCard(int index);
    void toggleDrawing();
    // Where the cards go (tests point it at their own transport).
    void setCardsService(StudentNoteCardsService cards) { cards_ = std::move(cards); }

signals:
    void loadedChanged();
    // "Saved to your flashcards" or "Could not save card right now".
    void notice(const QString& message);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void persist();
    void rebuild();
    QWidget* buildRow(int index, QWidget* parent);
    QWidget* buildComposer(QWidget* parent);
    QWidget* buildSwatches(const QString& selected, std::function<void(QString)> pick, QWidget* parent);

    QPointer<solution_annotation::AnnotationService> service_;
    QString collection_;
    QString questionId_;
    bool drawingOn_ = false;
    std::function<void()> onToggleDrawing_;
    QList<solution_annotation::StickyNote> notes_;
    bool loading_ = true;
    bool loadStarted_ = false;
    bool composing_ = false;
    QString composerText_;
    QString composerColor_ = QStringLiteral("#FFE082");
    std::optional<int> editing_;
    QString editText_;
    QString editColor_;
    StudentNoteCardsService cards_;
    KitText* count_ = nullptr;
    QVBoxLayout* body_ = nullptr;
};
