#pragma once
#include <QString>
#include <functional>

// The analytics events of the share and bug-report actions. Recording never fails the caller;
// until an analytics backend is installed the events only go to the developer log.
class AnalyticsService {
public:
    // Logs a share event with its content type ("bug_report", "test_result", "module").
    static void trackShareAction(const QString& contentType);
    // Where events go (tests count them; the analytics plug-in installs its sender).
    static void setSink(std::function<void(const QString& event, const QString& contentType)> sink);
};
