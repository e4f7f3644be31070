#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// The sample questions shown before sign-in on an offline first launch.
struct APP_EXPORT DemoSampleSet {
    QVariantList mcqs;     // MCQ maps only
    QVariantMap miniMock;  // not shown by the landing screen
};

// The pre-login demo: the sample set shipped with the app and the stamps that decide whether
// the demo is offered.
class APP_EXPORT DemoModeService {
public:
    static DemoModeService& instance();

    // Read once from "assets/demo/sample_set.json" and kept; an unreadable or malformed file
    // (not JSON, "mcqs" not a list, "mini_mock" not an object) gives an empty set, also kept.
    QCoro::Task<DemoSampleSet> loadSampleSet();
    // Stores the current time under "demo.completed_at".
    QCoro::Task<void> markDemoCompleted();
    // No "demo.first_launch_at" yet: this is the first launch.
    bool isFirstLaunch() const;
    bool hasCompletedDemo() const;
    // Offline, first launch and not yet completed.
    bool shouldShowDemo(bool isOffline) const;
    void stampFirstLaunchIfNeeded();

    // Another sample file, and forgetting the kept set (tests).
    void setSamplePath(const QString& path);

private:
    static DemoSampleSet readSampleSet(const QByteArray& text);

    QString path_ = QStringLiteral(":/assets/demo/sample_set.json");
    std::optional<DemoSampleSet> set_;
};
