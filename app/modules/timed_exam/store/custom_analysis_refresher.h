#pragma once
#include <QObject>
#include <QString>

// The refresh of a bookmark or custom test's analysis once the student submits it. The bookmark
// test builder offers it by putting an implementation in the app scope; while no module does,
// a submission refreshes nothing and the analysis is read fresh when it is next opened.
class CustomAnalysisRefresher : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Not awaited by the exam: `type` is the exam type ("McqBookmark", "MockBookmark",
    // "Custom"), `testId` never empty.
    virtual void refreshCustomAnalysis(const QString& type, const QString& testId, bool isAllQSolve) = 0;
};
