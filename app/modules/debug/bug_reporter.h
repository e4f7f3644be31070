#pragma once
#include <QCoroTask>
#include <QString>
#include <optional>

class QWidget;

// What the debug panel's "Report bug" and "Copy debug info" do: gather the context, add the
// fill-in template and a screenshot, and hand it to the share channel (the clipboard when no
// share sheet opens). Screenshots are written to a private folder in the app-support folder
// and removed once the share no longer needs them.
class BugReporter {
public:
    // Installs the panel's handlers (done when the app module loads).
    static void install();

    // The template lines put before the context block.
    static QString reportHeader();
    static QCoro::Task<void> reportBug(QWidget* capture, QString screenClass, QString filePath, QString route);
    static QCoro::Task<void> copyAll(QWidget* context);
    // A PNG of `capture` at twice its logical size in the private folder, or none.
    static std::optional<QString> captureScreenshot(QWidget* capture);
    // The private folder of the screenshots ("bug_reports" in the app-support folder).
    static QString screenshotFolder();
    // Removes screenshots left from earlier reports.
    static void removeScreenshots();
};
