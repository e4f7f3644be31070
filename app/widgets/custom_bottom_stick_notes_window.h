#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QWidget>
#include <functional>

namespace sheet_parts {
class CtaButton;
class NoteField;
}  // namespace sheet_parts

// What the sticky-note sheet asks of the screen that opens it. A missing action counts as
// offline: nothing is sent.
struct APP_EXPORT StickyNoteActions {
    // Whether requests may be sent now.
    std::function<bool()> isOnline;
    // Saves the note of a question; a failure throws, so the sheet can say nothing was saved.
    std::function<QCoro::Task<void>(QString questionId, QString text)> createNotes;
    // Reloads a question's note where the app keeps it (not awaited).
    std::function<void(QString questionId)> reloadNotes;
};

// "Stick Notes": the student's private note on one question. The field starts with the saved
// note; "Save" (or "Save & Modify" when a note was passed in) stores the text and closes the
// sheet, "Cancel" closes it without sending anything.
//
// One save at a time: the save button is off while a save is in flight. Only a save the server
// took closes the sheet with "Notes Added Successfully!"; offline or after a failed save the
// sheet stays open with the text and says so.
class APP_EXPORT CustomBottomStickNotesWindow : public QWidget {
    Q_OBJECT
public:
    CustomBottomStickNotesWindow(QString questionId, QString note, StickyNoteActions actions, QWidget* parent = nullptr);
    // Shows the sheet in a dialog; completes when it closes.
    static QCoro::Task<void> show(QWidget* context, QString questionId, QString note, StickyNoteActions actions);

    sheet_parts::NoteField* noteField() const { return field_; }
    sheet_parts::CtaButton* saveButton() const { return save_; }
    sheet_parts::CtaButton* cancelButton() const { return cancel_; }
    bool saving() const { return saving_; }

    // Saves `text` for the question; closes the sheet when it was saved.
    QCoro::Task<void> addNotes(QString questionId, QString text);

private:
    void setSaving(bool on);

    QString questionId_;
    StickyNoteActions actions_;
    sheet_parts::NoteField* field_;
    sheet_parts::CtaButton* save_;
    sheet_parts::CtaButton* cancel_;
    bool saving_ = false;
};
