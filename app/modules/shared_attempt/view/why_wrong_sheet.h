#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

class QuestionActionsApi;
class Tappable;

// After a wrong practice answer: "Why did you miss this?" with six reasons and "Skip". The chosen
// reason tags the question on the student's error book; answering is optional.
class WhyWrongSheet : public QWidget {
    Q_OBJECT
public:
    struct Reason {
        QString code, label, icon;
    };
    static const QList<Reason>& reasons();

    explicit WhyWrongSheet(QWidget* parent = nullptr);
    QList<Tappable*> rows() const { return rows_; }
    Tappable* skipButton() const { return skip_; }

    // Opens the sheet over `context` and, once it closed with a reason, sends the tag through
    // `api` (when given) without waiting. The chosen code; none after "Skip", a dismissal or an
    // empty question id (then nothing is shown).
    static QCoro::Task<std::optional<QString>> show(QWidget* context, QString questionId, QuestionActionsApi* api);

private:
    QList<Tappable*> rows_;
    Tappable* skip_ = nullptr;
};
