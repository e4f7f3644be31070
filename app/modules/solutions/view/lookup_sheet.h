#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class KitText;
namespace sheet_parts {
class CtaButton;
}
class QStackedLayout;

// Answers a question about a phrase the student selected in a solution text: the header with
// the title and a close button, the selected text in quotes, and the AI answer with "Copy". The
// answer is asked for once, when the sheet is made; any failure (signed out, refused, timed out)
// shows the offline line instead.
class LookupSheet : public QWidget {
    Q_OBJECT
public:
    // Gives the answer text for a prompt, or nothing when there is none.
    using Ask = std::function<QCoro::Task<std::optional<QString>>(QString prompt)>;
    enum class State { thinking, answered, offline };

    LookupSheet(QString prompt, QString selectedText, QString title, Ask ask, QWidget* parent = nullptr);

    State state() const { return state_; }
    QString answer() const { return answer_; }
    sheet_parts::CtaButton* copyButton() const { return copy_; }
    static QString offlineText() { return QStringLiteral("Vidir is offline right now. Try again in a moment."); }

    // Asks the study coach found from `context`; nothing when it has no answer (or is not there).
    static Ask coachAsk(const QObject* context);

    // Opens the sheet over `context`; completes when it closes.
    static QCoro::Task<void> show(QWidget* context, QString prompt, QString selectedText, QString title, Ask ask);

signals:
    // The request ended (tests).
    void settled();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> run(QString prompt, Ask ask);
    void settle(const std::optional<QString>& answer);
    QWidget* buildThinking();
    QWidget* buildAnswer();
    QWidget* buildOffline();

    State state_ = State::thinking;
    QString answer_;
    QStackedLayout* body_;
    KitText* answerText_ = nullptr;
    sheet_parts::CtaButton* copy_ = nullptr;
};
