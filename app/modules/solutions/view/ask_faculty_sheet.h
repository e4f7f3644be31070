#pragma once
#include <QCoroTask>
#include <QList>
#include <functional>

#include "app/modules/solutions/view/question_request_sheet.h"
#include "app/services/question_insights/faculty_doubt_service.h"

class Tappable;

// "Ask Faculty": the student picks what the doubt is about, types it and sends it; the platform
// answers with AI first and hands it to a faculty member when unsure. The sheet closes after
// the first answer of the service and the screen underneath shows its message.
class AskFacultySheet : public QuestionRequestSheet {
    Q_OBJECT
public:
    // Sends a doubt; the message for the student and whether it was taken.
    using Submit = std::function<QCoro::Task<FacultyDoubtService::Result>(DoubtCategory, QString text, QString displayId, QString id)>;

    AskFacultySheet(QString mcqDisplayId, QString questionId, QString questionText, Submit submit, QWidget* parent = nullptr);

    DoubtCategory category() const { return category_; }
    void selectCategory(DoubtCategory category);
    sheet_parts::NoteField* doubtField() const { return field_; }
    sheet_parts::CtaButton* sendButton() const { return send_; }
    QList<Tappable*> chips() const { return chips_; }
    // Not sending and the doubt has at least two characters.
    bool canSubmit() const override;
    // Sends the doubt; closes the sheet with the service's answer.
    QCoro::Task<void> submitDoubt();

    // Opens the sheet (a dialog on windows at least 720 wide); completes when it closes, after
    // showing the answer on `context`.
    static QCoro::Task<void> show(QWidget* context, QString mcqDisplayId, QString questionId, QString questionText, Submit submit);

signals:
    // The service answered (tests).
    void answered(const FacultyDoubtService::Result& result);

protected:
    QCoro::Task<void> send() override { return submitDoubt(); }

private:

    QString displayId_, questionId_;
    Submit submit_;
    DoubtCategory category_ = DoubtCategory::conceptDoubt;
    QList<Tappable*> chips_;
    sheet_parts::NoteField* field_;
    sheet_parts::CtaButton* send_;
};
