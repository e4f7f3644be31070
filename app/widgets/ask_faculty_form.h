#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QUrl>

#include "app/widgets/query_form.h"

// "Ask Faculty" about one question: the doubt field, "Send to Faculty" (opens a WhatsApp chat
// with the faculty number and the question, options, doubt and sender's name as its text; the
// form stays open) and a link to the report form. The faculty number and the sender's name are
// loaded when the form opens.
class APP_EXPORT AskFacultyForm : public QueryForm {
    Q_OBJECT
public:
    AskFacultyForm(query_controls::FormKind kind, QString questionId, QString questionText, QString optionsText,
                   query_controls::QueryActions actions, QWidget* parent = nullptr);

    sheet_parts::NoteField* doubtField() const { return field_; }
    sheet_parts::CtaButton* sendButton() const { return send_; }
    sheet_parts::CtaButton* reportLink() const { return link_; }

    // The chat link for the current number, name and doubt.
    QUrl chatUrl() const;
    // "Send to Faculty": false when the link could not be opened ("Could not launch WhatsApp").
    QCoro::Task<bool> launchWhatsApp();
    // Closes this form and opens the report form of the same kind.
    void switchToReport();

    static QCoro::Task<void> show(QWidget* context, query_controls::FormKind kind, QString questionId,
                                  QString questionText, QString optionsText, query_controls::QueryActions actions);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> loadNumber();
    QCoro::Task<void> loadName();
    QCoro::Task<void> sendToFaculty();

    QString number_, fullname_;
    bool focused_ = false;
    sheet_parts::NoteField* field_;
    sheet_parts::CtaButton* send_;
    sheet_parts::CtaButton* link_;
};

// The ask-faculty form as a card in a centred dialog.
class APP_EXPORT CustomBottomAskFacultyWindow : public AskFacultyForm {
    Q_OBJECT
public:
    CustomBottomAskFacultyWindow(QString questionId, QString questionText, QString optionsText,
                                 query_controls::QueryActions actions, QWidget* parent = nullptr)
        : AskFacultyForm(query_controls::FormKind::window, std::move(questionId), std::move(questionText),
                         std::move(optionsText), std::move(actions), parent) {}
};

// The ask-faculty form as a panel along the bottom (its field takes the focus on opening).
class APP_EXPORT CustomBottomAskFaculty : public AskFacultyForm {
    Q_OBJECT
public:
    CustomBottomAskFaculty(QString questionId, QString questionText, QString optionsText,
                           query_controls::QueryActions actions, QWidget* parent = nullptr)
        : AskFacultyForm(query_controls::FormKind::sheet, std::move(questionId), std::move(questionText),
                         std::move(optionsText), std::move(actions), parent) {}
};
