#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

enum class TutorialPromptChoice { yes, no, dontShowAgain };

// Asks once per screen whether the user wants a guided tour of it. True only when the user
// accepts; "Don't show again" is recorded for the tour id and answers false.
// A tour that records itself as seen only once the student has walked it to its end passes
// `recordWhenTaken` false, so "Yes" alone does not count it as seen. `atWork` tells whether the
// student is busy on the page (an exam under way, a lecture playing or about to): then the
// question is not put, and nothing is recorded.
APP_EXPORT QCoro::Task<bool> maybePromptForTutorial(QWidget* context, QString tourId, QString title, QString body,
                                         bool recordWhenTaken = true, std::function<bool()> atWork = {});
// Shows the question; the choice, or none when the dialog was dismissed (Escape, backdrop).
APP_EXPORT QCoro::Task<std::optional<TutorialPromptChoice>> promptForTutorial(QWidget* context, QString title, QString body);

// Closes the tour question when the page that asked it leaves the view.
class APP_EXPORT PromptPageWatch : public QObject {
    Q_OBJECT
public:
    // `withdrawn` is set when the page leaves the view with the question still up.
    PromptPageWatch(QWidget* dialog, std::shared_ptr<bool> withdrawn);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> dialog_;
    std::shared_ptr<bool> withdrawn_;
};

// The content of the tour question dialog (sparkles tile, title, body, and three choices).
class APP_EXPORT TutorialPromptDialog : public QWidget {
    Q_OBJECT
public:
    TutorialPromptDialog(const QString& title, const QString& body, QWidget* parent = nullptr);
    // Closes the dialog with `choice` (what the buttons do).
    void choose(TutorialPromptChoice choice);
};
