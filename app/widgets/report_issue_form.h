#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>

#include "app/widgets/query_form.h"

// "Report an Issue" about one question: four issue flags, the query field, "Submit Report"
// (asks "Are you sure you want to report?" first) and a link to the ask-faculty form.
//
// A report is sent once at a time: "Submit Report" is off while one is in flight. Only a report
// the server took closes the form with "Query Successfully Submitted"; when the device is
// offline or the save fails the form stays open with its flags and text, and says so.
class APP_EXPORT ReportIssueForm : public QueryForm {
    Q_OBJECT
public:
    ReportIssueForm(query_controls::FormKind kind, QString questionId, QString questionText, QString optionsText,
                    query_controls::QueryActions actions, QWidget* parent = nullptr);

    QList<query_controls::FlagCheck*> flags() const { return flags_; }
    query_controls::FlagCheck* flag(const QString& label) const;
    sheet_parts::NoteField* queryField() const { return field_; }
    sheet_parts::CtaButton* submitButton() const { return submit_; }
    sheet_parts::CtaButton* askFacultyLink() const { return link_; }
    bool submitting() const { return submitting_; }

    // "Submit Report": the confirmation, then the report when it was confirmed.
    QCoro::Task<void> submit();
    // Sends the report and closes the form when it was saved.
    QCoro::Task<void> addQuery(QString questionId, QString query, bool incorrectQuestion, bool incorrectAnswer,
                               bool explanationIssue, bool otherIssue);
    // Closes this form and opens the ask-faculty form of the same kind.
    void switchToAskFaculty();

    // The confirmation dialog's content (true: "Yes").
    static QWidget* makeConfirmDialog(bool leadWithNo = false);

    // Shows a form of `kind` from `context`; completes when it closes.
    static QCoro::Task<void> show(QWidget* context, query_controls::FormKind kind, QString questionId,
                                  QString questionText, QString optionsText, query_controls::QueryActions actions);

private:
    void setSubmitting(bool on);

    QList<query_controls::FlagCheck*> flags_;
    sheet_parts::NoteField* field_;
    sheet_parts::CtaButton* submit_;
    sheet_parts::CtaButton* link_;
    bool submitting_ = false;
};

// The report form as a card in a centred dialog.
class APP_EXPORT CustomBottomReportIssueWindow : public ReportIssueForm {
    Q_OBJECT
public:
    CustomBottomReportIssueWindow(QString questionId, QString questionText, QString optionsText,
                                  query_controls::QueryActions actions, QWidget* parent = nullptr)
        : ReportIssueForm(query_controls::FormKind::window, std::move(questionId), std::move(questionText),
                          std::move(optionsText), std::move(actions), parent) {}
};

// The report form as a panel along the bottom.
class APP_EXPORT CustomBottomReportIssue : public ReportIssueForm {
    Q_OBJECT
public:
    CustomBottomReportIssue(QString questionId, QString questionText, QString optionsText,
                            query_controls::QueryActions actions, QWidget* parent = nullptr)
        : ReportIssueForm(query_controls::FormKind::sheet, std::move(questionId), std::move(questionText),
                          std::move(optionsText), std::move(actions), parent) {}
};
