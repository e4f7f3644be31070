#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/modules/error_book/store/error_book_service.h"

class QHBoxLayout;

// A reminder beside a solved or practised question that is already in the student's error
// book: what they chose last time and why it counted, with their retry streak. Nothing shows
// for a question outside the book, while it loads, or when signed out. Beside a question's text
// (`holdRoom`) its room is held from the start for a question with an id, so that the text
// never moves when it appears; over a whole page (a player's, above its title) nothing is held,
// so a question outside the book leaves no blank strip there.
class ErrorContextBanner : public QWidget {
    Q_OBJECT
public:
    explicit ErrorContextBanner(QString questionId, ErrorBookService* service = nullptr, QWidget* parent = nullptr, bool holdRoom = true);

    // A new question: the banner hides at once and loads again; the same id changes nothing.
    void setQuestionId(const QString& questionId);
    bool loading() const { return loading_; }
    const std::optional<ErrorContext>& context() const { return context_; }
    // The banner's line for a context.
    static QString textFor(const ErrorContext& context);

protected:
    void showEvent(QShowEvent* event) override;
    // A host that built the banner by its route name sets the property "questionId" instead.
    bool event(QEvent* event) override;

private:
    QCoro::Task<void> load();
    void rebuild();
    // Holds the room of a one-line reminder while a question with an id is shown.
    void reserve();
    int reservedHeight() const;

    QPointer<ErrorBookService> service_;
    QString questionId_;
    bool holdRoom_ = true;
    bool loading_ = true;
    bool started_ = false;
    std::optional<ErrorContext> context_;
    QHBoxLayout* row_ = nullptr;
};
