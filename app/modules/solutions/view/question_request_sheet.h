#pragma once
#include <QCoroTask>
#include <QWidget>

#include "app/widgets/sheet_parts.h"

class QVBoxLayout;

// The body of the sheets a student sends about a question (ask a faculty, report an issue): the
// grab handle, an icon beside the title and a line under it, labelled sections, the note field
// and one send button. The button reads "Sending…" and spins while the request runs, is active
// only while the sheet may send, and Ctrl+Enter presses it. The sheet closes with the service's
// message and whether the request was taken, for the screen underneath to show. Each sheet
// keeps its own texts, fields and service.
class QuestionRequestSheet : public QWidget {
    Q_OBJECT
public:
    bool sending() const { return sending_; }
    // Whether the sheet may send now (nothing in flight, and what it needs is given).
    virtual bool canSubmit() const = 0;

protected:
    struct Texts {
        QString icon;
        QColor (*iconColour)(const QObject*) = nullptr;
        QString title;
        QString subtitle;
        QString sendLabel;
        // The name the send task is logged under.
        QString taskName;
    };
    // Lays out the handle and the header; the sheet adds its sections, then its send button.
    QuestionRequestSheet(Texts texts, QWidget* parent);

    QVBoxLayout* column() const { return column_; }
    // A section's label in bold, with the room above and below it.
    void addSectionLabel(const QString& label);
    // The section's note field, read out by `accessibleName`.
    sheet_parts::NoteField* addNoteField(const QString& placeholder, int minLines, int maxLines, const QString& accessibleName);
    // The send button at the bottom; it also ends the sheet's layout.
    sheet_parts::CtaButton* addSendButton(sheet_parts::CtaButton::Kind kind, const QString& objectName);
    // The button's label, spinner and state for the moment.
    void refreshSend();
    void setSending(bool sending);
    // Sends what the sheet holds (the sheet checks canSubmit itself).
    virtual QCoro::Task<void> send() = 0;
    // Starts send() as a logged task of its own, once allowed.
    void startSend();
    // Closes the sheet with the service's answer.
    void closeWith(const QString& message, bool ok);

private:
    Texts texts_;
    bool sending_ = false;
    QVBoxLayout* column_;
    sheet_parts::CtaButton* send_ = nullptr;
};
