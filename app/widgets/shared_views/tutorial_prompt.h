#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QWidget;

enum class TutorialPromptChoice { yes, no, dontShowAgain };

// Asks once per screen whether the user wants a guided tour of it. True only when the user
// accepts; "Don't show again" is recorded for the tour id and answers false.
// A tour that records itself as seen only once the student has walked it to its end passes
// `recordWhenTaken` false, so "Yes" alone does not count it as seen. `asking` runs just before
// the question shows, for a page that holds still under it (a lecture pauses).
APP_EXPORT QCoro::Task<bool> maybePromptForTutorial(QWidget* context, QString tourId, QString title, QString body,
                                         bool recordWhenTaken = true, std::function<void()> asking = {});
// Shows the question; the choice, or none when the dialog was dismissed (Escape, backdrop).
APP_EXPORT QCoro::Task<std::optional<TutorialPromptChoice>> promptForTutorial(QWidget* context, QString title, QString body);

// The content of the tour question dialog (sparkles tile, title, body, and three choices).
class APP_EXPORT TutorialPromptDialog : public QWidget {
    Q_OBJECT
public:
    TutorialPromptDialog(const QString& title, const QString& body, QWidget* parent = nullptr);
    // Closes the dialog with `choice` (what the buttons do).
    void choose(TutorialPromptChoice choice);
};
