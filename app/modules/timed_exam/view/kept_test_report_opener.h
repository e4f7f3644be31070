#pragma once
#include <QObject>
#include <QString>

class QWidget;

// The report of a test the student made (a test of bookmarks, a custom module's test) once it is
// handed in: its analysis is read again (the server closes such an attempt when its test's
// analysis is read) and the attempt's own report opens over `over`, so the student sees its
// score as a bank test's report shows it. The bookmark test builder provides it in the app
// scope; without it the exam only closes and the test's page shows the attempt.
class KeptTestReportOpener : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    struct Submitted {
        QString type;        // "McqBookmark", "MockBookmark" or "Custom"
        QString testId;      // empty for the pool of every bookmark
        bool isAllQSolve = false;
        QString userExamId;  // the attempt handed in
        QString title;       // the test's name
        // False when the server refused the hand-in: the attempt is still open there (and
        // resumable here), and its analysis page hands it in before it shows figures.
        bool handedIn = true;
        qint64 timeUsedSeconds = -1;  // the seconds the test's clock ran (-1: not known)
    };
    // Not awaited by the exam, which is gone by then.
    virtual void openReport(QWidget* over, const Submitted& submitted) = 0;
};
