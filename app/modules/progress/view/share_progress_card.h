#pragma once
#include <QCoroTask>
#include <QWidget>
#include <functional>

#include "app/modules/progress/store/monthly_report_pdf.h"

class CustomButton;

// The last card of the dashboard: shares a short progress text and makes the one-page monthly
// report. While the report is being made both buttons are disabled, so one report at a time.
// The report is written to the temporary folder and handed to the share step, which on this
// desktop says where the file is and offers to open it in the app's PDF viewer; each report is
// a file of its own and stays there.
class ShareProgressCard : public QWidget {
    Q_OBJECT
public:
    // Opens a made report (the file at `path`) over `context`.
    using OpenReport = std::function<void(QWidget* context, const QString& path)>;

    ShareProgressCard(OpenReport openReport, QWidget* parent = nullptr);
    // The current numbers; the actions read them when they start.
    void setInputs(monthly_report_pdf::Inputs inputs);
    bool busy() const { return busy_; }

    // The share text through the share channel (on this desktop: the clipboard).
    QCoro::Task<void> shareTextCard();
    // Makes, saves and opens the report; a failure shows "PDF failed: " and the error.
    QCoro::Task<void> downloadMonthlyReport();

    // Where the report goes: the temporary folder and "morventa_progress_<ms>.pdf".
    static QString reportPath(qint64 nowMs);

private:
    void setBusy(bool busy);
    OpenReport openReport_;
    monthly_report_pdf::Inputs inputs_;
    bool busy_ = false;
    CustomButton* shareButton_;
    CustomButton* downloadButton_;
};
