#pragma once
#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

#include "app/models/get_section_list_model.h"
#include "app/models/test_exam_paper_list_model.h"

// What opens the section hub: the mock, its attempt, where the chain of screens stands.
struct SectionHubArgs {
    TestExamPaperListModel paper;
    QString userexamId;
    // Present when the hub follows a finished section (the finished screen's first-section flag).
    std::optional<bool> priorSectionMarker;
    // The overall time left, handed on by the finished section.
    std::optional<QString> remainingTime;
    // The sections already run in this chain of screens, in order.
    QList<GetSectionListModel> sectionsList;
    bool isResuming = false;
    int resumeQuestionIndex = 0;
    int resumeElapsedSeconds = 0;
    int resumeWallClockElapsedSeconds = 0;

    // True when the hub follows a finished section: it starts the next one by itself and cannot
    // be left.
    bool midStrictMockAttempt() const { return remainingTime && !remainingTime->isEmpty(); }
};

// What opens the timed attempt of one section.
struct SectionExamArgs {
    TestExamPaperListModel paper;  // its "test" holds the section's questions
    QString id;                    // the mock's id
    QString userexamId;
    GetSectionListModel sectionData;
    QList<QList<test_data::TestData>> questionList;  // per section, a fallback source of questions
    QList<GetSectionListModel> sectionsList;         // the sections finished before this one
    bool isTrend = false;
    bool isLastSection = false;
    bool isFirstSection = true;
    bool isResuming = false;
    int resumeQuestionIndex = 0;
    int resumeElapsedSeconds = 0;
    int resumeWallClockElapsedSeconds = 0;
    // When the server started the resumed section (its user-section record): the attempt's kept
    // start is read from it, as the resumed clocks are.
    std::optional<QString> sectionCreatedAt;
};

Q_DECLARE_METATYPE(SectionHubArgs)
Q_DECLARE_METATYPE(SectionExamArgs)

namespace sectioned_exam {
// The route names of the hub and of a section's attempt; both carry their arguments under
// kArgsKey.
inline const QString kHubRoute = QStringLiteral("sectionListScreen");
inline const QString kExamRoute = QStringLiteral("sectionExams");
inline const QString kArgsKey = QStringLiteral("args");
}  // namespace sectioned_exam
