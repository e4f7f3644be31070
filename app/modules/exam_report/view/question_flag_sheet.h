#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

namespace sheet_parts {
class CtaButton;
class NoteField;
}  // namespace sheet_parts

// "Flag this question": one reason of the list (the first chosen at the start), an optional
// comment and "Submit Flag". The flag is sent once at a time (the button turns while it runs);
// the sheet then closes and says whether the platform took it. Dismissed meanwhile, it says
// nothing.
class QuestionFlagSheet : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        // Sends the flag: (trimmed comment, reason key) → whether the platform took it.
        std::function<QCoro::Task<bool>(QString comment, QString reason)> send;
    };
    explicit QuestionFlagSheet(Actions actions, QWidget* parent = nullptr);

    QString reason() const { return reason_; }
    void setReason(const QString& key);
    sheet_parts::NoteField* commentField() const { return comment_; }
    sheet_parts::CtaButton* submitButton() const { return submit_; }
    QList<QWidget*> reasonRows() const { return rows_; }

    // Opens the sheet over `context`; completes when it closes.
    static QCoro::Task<void> open(QWidget* context, Actions actions);

private:
    QCoro::Task<void> submit();

    Actions actions_;
    QString reason_;
    QList<QWidget*> rows_;
    sheet_parts::NoteField* comment_;
    sheet_parts::CtaButton* submit_;
    bool sending_ = false;
};
