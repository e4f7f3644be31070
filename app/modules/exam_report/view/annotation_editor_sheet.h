#pragma once
#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <functional>

namespace sheet_parts {
class CtaButton;
class NoteField;
}  // namespace sheet_parts

// "My note" on one question of a finished attempt: a text field (focused, the current note in
// it) and "Save". The note is saved once at a time; only a note the platform took closes the
// sheet and reaches `onSaved`. A failed save says so and keeps the sheet open with the text, so
// nothing the student wrote is lost and nothing unsent is shown as a note. Dismissed while the
// save runs, the sheet says nothing more.
class AnnotationEditorSheet : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        // Saves the (trimmed) note → whether the platform took it.
        std::function<QCoro::Task<bool>(QString note)> save;
        // The saved note, after the sheet closed.
        std::function<void(QString note)> onSaved;
        // Where an unsaved note is kept for the signed-in student (composer_drafts); none when
        // empty. A kept note comes back into the field in place of the saved one.
        QString draftKey;
    };
    AnnotationEditorSheet(Actions actions, const QString& initial, QWidget* parent = nullptr);

    sheet_parts::NoteField* field() const { return field_; }
    sheet_parts::CtaButton* saveButton() const { return save_; }

    // Opens the editor over `context`; completes when it closes.
    static QCoro::Task<void> open(QWidget* context, Actions actions, QString initial = {});

private:
    QCoro::Task<void> save();

    void keepDraft();

    Actions actions_;
    QString initial_;
    QString draftOwner_;
    sheet_parts::NoteField* field_;
    sheet_parts::CtaButton* save_;
    bool saving_ = false;
};
