#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <optional>

class QWidget;

// What the debug panel's "Report bug" and "Copy debug info" do: gather the context, add the
// fill-in template and a screenshot, and hand it to the share channel (the clipboard when no
// share sheet opens). Screenshots are written to a private temporary folder of the app (never
// the shared system temporary folder) and removed once the share no longer needs them; what is
// left over goes at the next report and when the app quits.
class APP_EXPORT BugReporter {
public:
    // Installs the panel's handlers (done when the app module loads).
    static void install();

    // The template lines put before the context block.
    static QString reportHeader();
    static QCoro::Task<void> reportBug(QWidget* capture, QString screenClass, QString filePath, QString route);
    static QCoro::Task<void> copyAll(QWidget* context);
    // A PNG of `capture` at twice its logical size in the private folder, or none.
    static std::optional<QString> captureScreenshot(QWidget* capture);
    // The private temporary folder of the screenshots ("bug_reports_tmp" in the app-support
    // folder, readable by the user alone).
    static QString screenshotFolder();
    // Removes screenshots left from earlier reports.
    static void removeScreenshots();
    // Removes a shared screenshot once nothing needs it: at once, or, while the clipboard still
    // offers the file for pasting, as soon as the clipboard holds something else.
    static void releaseScreenshot(const QString& path);
};
