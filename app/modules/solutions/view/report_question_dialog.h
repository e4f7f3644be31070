#pragma once
#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/modules/solutions/store/question_report.h"

class KitText;
class Tappable;
namespace sheet_parts {
class CtaButton;
class NoteField;
}  // namespace sheet_parts

// "Report this question": a reason (wrong correct option, broken stem, …), optional details and
// "Submit". The report is sent from the dialog: only a report the server took closes it (the
// screen then thanks the student); a failed one says so and keeps the reason and the text for
// another try. "Cancel" and Escape close it without sending.
class ReportQuestionDialog : public QWidget {
    Q_OBJECT
public:
    // Sends a report; throws when the server took neither it nor its fallback.
    using Sender = std::function<QCoro::Task<void>(question_report::Draft draft)>;
    explicit ReportQuestionDialog(Sender sender, QWidget* parent = nullptr);

    QString reasonValue() const { return reason_; }
    void chooseReason(const QString& value);
    QList<Tappable*> reasonChips() const { return chips_; }
    sheet_parts::NoteField* detailsField() const { return details_; }
    sheet_parts::CtaButton* submitButton() const { return submit_; }
    QString errorText() const;
    QCoro::Task<void> submit();

    // Shows the dialog; true when a report was taken.
    static QCoro::Task<bool> show(QWidget* context, Sender sender);

private:
    Sender sender_;
    QString reason_;
    QList<Tappable*> chips_;
    sheet_parts::NoteField* details_ = nullptr;
    sheet_parts::CtaButton* submit_ = nullptr;
    KitText* error_ = nullptr;
    bool sending_ = false;
};
