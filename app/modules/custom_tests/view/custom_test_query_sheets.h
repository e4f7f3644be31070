#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/widgets/query_controls.h"

namespace sheet_parts {
class CtaButton;
class NoteField;
}

// The three sheets a student raises a query about one custom-test question with: the chooser,
// "Ask Faculty" (the doubt over WhatsApp to the faculty number of the settings) and "Report an
// Issue" (up to four flags and details, confirmed, then posted). Each switch closes its sheet
// and opens the other, empty.
namespace custom_query_sheets {

struct Question {
    QString id;
    QString text;
    QString options;  // "a) …\nb) …\nc) …\nd) …"
};

// Opens a link (the URL-launcher channel by default): false when it cannot be opened.
using LinkOpener = std::function<QCoro::Task<bool>(QUrl)>;
QCoro::Task<bool> openThroughLauncher(QUrl url);

class CustomTestBottomRaiseQuery : public QWidget {
    Q_OBJECT
public:
    CustomTestBottomRaiseQuery(Question question, query_controls::QueryActions actions, QWidget* parent = nullptr);
    static QCoro::Task<void> show(QWidget* context, Question question, query_controls::QueryActions actions);
    void openAskFaculty();
    void openReportIssue();

private:
    Question question_;
    query_controls::QueryActions actions_;
};

class CustomTestBottomAskFaculty : public QWidget {
    Q_OBJECT
public:
    CustomTestBottomAskFaculty(Question question, query_controls::QueryActions actions, LinkOpener opener = &openThroughLauncher,
                               QWidget* parent = nullptr);
    static QCoro::Task<void> show(QWidget* context, Question question, query_controls::QueryActions actions);
    sheet_parts::NoteField* queryField() const { return field_; }
    sheet_parts::CtaButton* sendButton() const { return send_; }
    bool sending() const { return sending_; }
    // "Send on WhatsApp": waits for the faculty number and the name the sheet started loading;
    // without a number no link is opened and the student is told.
    void onSendTap();
    // The link last opened (tests).
    QUrl lastLink() const { return lastLink_; }

signals:
    void sendFinished(bool opened);

private:
    static QCoro::Task<void> send(QPointer<CustomTestBottomAskFaculty> self);
    void updateButton();

    Question question_;
    query_controls::QueryActions actions_;
    LinkOpener opener_;
    sheet_parts::NoteField* field_;
    sheet_parts::CtaButton* send_;
    bool sending_ = false;
    QUrl lastLink_;
    std::optional<QString> number_, name_;
};

class CustomTestBottomReportIssue : public QWidget {
    Q_OBJECT
public:
    CustomTestBottomReportIssue(Question question, query_controls::QueryActions actions, QWidget* parent = nullptr);
    static QCoro::Task<void> show(QWidget* context, Question question, query_controls::QueryActions actions);
    QList<query_controls::FlagCheck*> flags() const { return flags_; }
    sheet_parts::NoteField* detailsField() const { return field_; }
    sheet_parts::CtaButton* submitButton() const { return submit_; }
    // Posts the report without asking (after the confirmation said yes); true when it was saved.
    QCoro::Task<bool> addCustomTestQuery();
    void onReportTap();

private:
    static QCoro::Task<void> confirmAndSend(QPointer<CustomTestBottomReportIssue> self);
    void updateButton();

    Question question_;
    query_controls::QueryActions actions_;
    QList<query_controls::FlagCheck*> flags_;
    sheet_parts::NoteField* field_;
    sheet_parts::CtaButton* submit_;
    bool submitting_ = false;
};

}  // namespace custom_query_sheets
