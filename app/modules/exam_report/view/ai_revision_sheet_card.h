#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

class ReportServices;
class QStackedLayout;
class QVBoxLayout;

// "AI Revision Sheet" on the strategy tab: the platform's AI writes a one-page revision sheet on
// the concepts behind the attempt's wrong answers; the card shows it in a sheet, prints it as a
// PDF in the in-app viewer, or shares its text. The three share one generated sheet.
class AiRevisionSheetCard : public QWidget {
    Q_OBJECT
public:
    // `services` is not owned.
    AiRevisionSheetCard(qint64 wrong, QString userExamId, ReportServices* services, QWidget* parent = nullptr);

    // The card's text for a wrong-answer count.
    static QString blurb(qint64 wrong);

    // The three actions, each reporting its own failures.
    static void showSheet(QWidget* context, const QString& userExamId, ReportServices* services);
    static QCoro::Task<void> showPdf(QPointer<QWidget> context, QString userExamId, QPointer<ReportServices> services);
    static QCoro::Task<void> share(QPointer<QWidget> context, QString userExamId, QPointer<ReportServices> services);

private:
    QString userExamId_;
    QPointer<ReportServices> services_;
    bool pdfBusy_ = false;
};

// The sheet that shows the revision sheet: a pulsing skeleton while it is written, the text as
// Markdown, or "AI unavailable" with Retry.
class AiRevisionSheetView : public QWidget {
    Q_OBJECT
public:
    AiRevisionSheetView(QString userExamId, ReportServices* services, QWidget* parent = nullptr);

    bool loading() const { return loading_; }
    bool failed() const { return failed_; }
    void retry();

signals:
    // A load finished (tests).
    void settled();

private:
    QCoro::Task<void> load();
    void showBody(const QString& markdown);

    QString userExamId_;
    QPointer<ReportServices> services_;
    QStackedLayout* pages_;
    QWidget* skeleton_;
    QWidget* error_;
    QWidget* body_ = nullptr;
    bool loading_ = true;
    bool failed_ = false;
};
