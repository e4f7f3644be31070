#pragma once
#include <QCoroTask>
#include <QPointer>

#include "app/modules/bookmark_tests/store/bookmark_new_store.h"
#include "app/modules/timed_exam/timed_exam.h"

// A test of bookmarks or a custom module's test just handed in in the timed exam: the test's
// analysis is read again (the launcher then lists the attempt, and the server has closed it),
// then the attempt's analysis opens with its figures over the test's launcher (opened first when
// the test was resumed from another page).
class BookmarkTestReportOpener : public KeptTestReportOpener {
    Q_OBJECT
public:
    explicit BookmarkTestReportOpener(BookmarkNewStore* store, QObject* parent = nullptr);
    void openReport(QWidget* over, const Submitted& submitted) override;

private:
    static bool isLauncherOf(const QWidget* page, const Submitted& submitted);
    QCoro::Task<void> open(QPointer<QWidget> over, Submitted submitted);

    QPointer<BookmarkNewStore> store_;
};
