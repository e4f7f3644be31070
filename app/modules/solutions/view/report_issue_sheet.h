#pragma once
#include <QCoroTask>
#include <QList>
#include <functional>
#include <optional>

#include "app/modules/solutions/view/question_request_sheet.h"
#include "app/services/question_insights/question_report_service.h"

class QScrollArea;
class Tappable;

// "Report an issue": the student picks one of the seven reasons, may add a few words and sends
// the report to the editors. The sheet closes after the first answer of the service, whatever
// it is, and the screen underneath shows the service's message (on the danger colour when the
// report was not taken); the student reopens the sheet to try again.
class ReportIssueSheet : public QuestionRequestSheet {
    Q_OBJECT
public:
    // Sends the report: the reason and the details as typed (the service trims them).
    using Submit = std::function<QCoro::Task<QuestionReportService::Result>(ReportReason, QString details)>;

    static constexpr int kDetailsLimit = 1000;

    explicit ReportIssueSheet(Submit submit, QWidget* parent = nullptr);

    std::optional<ReportReason> reason() const { return reason_; }
    void selectReason(ReportReason reason);
    QList<Tappable*> reasonTiles() const { return tiles_; }
    sheet_parts::NoteField* detailsField() const { return field_; }
    sheet_parts::CtaButton* submitButton() const { return submit_button_; }
    // A reason is picked and nothing is being sent.
    bool canSubmit() const override { return reason_.has_value() && !sending(); }
    // Sends the report; closes the sheet with the service's answer.
    QCoro::Task<void> submitReport();

    // Opens the sheet (a dialog on windows at least 720 wide) for the question; completes when it
    // closes, after showing the answer on `context`. `questionSource` is where the question was
    // met ("Question", or the error book's source kind).
    static QCoro::Task<void> show(QWidget* context, QString mcqDisplayId, QString questionId,
                                  QString questionSource = QStringLiteral("Question"), QString userExamId = {});
    // The same with the sender given (tests).
    static QCoro::Task<void> show(QWidget* context, Submit submit);

    // The words of a reason on its tile.
    static QString label(ReportReason reason);
    static QString description(ReportReason reason);

signals:
    // The service answered (tests).
    void answered(const QuestionReportService::Result& result);

protected:
    QCoro::Task<void> send() override { return submitReport(); }

private:
    void keepDetailsShort();

    Submit submit_;
    std::optional<ReportReason> reason_;
    QScrollArea* list_;
    QList<Tappable*> tiles_;
    sheet_parts::NoteField* field_;
    sheet_parts::CtaButton* submit_button_;
};
