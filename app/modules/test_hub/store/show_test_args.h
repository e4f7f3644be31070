#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "app/models/test_exam_paper_list_model.h"

// What the per-test hub is opened with. Read leniently from the route's arguments: a value that
// is not a map counts as an empty map, and each key falls back to its default when it holds
// something else than what it should.
struct ShowTestArgs {
    std::optional<TestExamPaperListModel> paper;
    QString type;
    // The id the caller opened the hub under (a test's exam id, or the id of the list it came from).
    QString id;
    std::optional<QString> brainVariant;
    QStringList interleaveTopicIds;
    int pretestCount = 4;
    std::optional<QString> brainTopicId;
    std::optional<int> resumeIndexHint;
    // Only the cross-device handoff sets it ("autoResume" exactly true): resume the paused
    // session found, once.
    bool autoResume = false;

    static ShowTestArgs fromRoute(const QVariant& arguments);
};
