#pragma once
#include "app/modules/test_hub/store/show_test_hub.h"

class AppScope;

// Where a hub's data comes from in the running program.
namespace hub_sources {

// The solution report of an attempt, from the server: the rows as the report route takes them
// and how many there are (none on any failure).
QCoro::Task<QPair<QVariant, int>> solutionReport(QString userExamId);
// The tests of one topic.
QCoro::Task<QList<TestExamPaperListModel>> topicPapers(QString topicId);
// The paper of one test by its id, from the server's copy of its questions; none when unknown.
QCoro::Task<std::optional<TestExamPaperListModel>> paperById(QString examId);
// Every source from the app scope's services (a service the scope lacks reads as nothing).
ShowTestHub::Sources fromScope(AppScope& scope);

}  // namespace hub_sources
