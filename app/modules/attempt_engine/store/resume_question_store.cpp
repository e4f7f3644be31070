/*
 * Loads the questions of one exam into memory for the resume paths and converts a paper question
 * into the form the practice screens take. The fetch is a coroutine: it asks for connectivity,
 * then the API, and replaces the kept list as a whole, so a reader sees either the former list or
 * the complete new one. An exception on the way ends here, so callers judge the outcome by the
 * list. The conversion is a plain function that shares no state with the store.
 */
#include "app/modules/attempt_engine/store/resume_question_store.h"

#include <QPointer>

#include "app/api_service/api_service.h"
#include "app/core/network/connectivity_monitor.h"
#include "app/modules/attempt_engine/store/attempt_log.h"

QCoro::Task<void> QuestionListStore::onGetExamPaperDataApiCall(QString examId, bool forceRefresh) {
    // The store can be destroyed while the coroutine is suspended, so this guarded pointer is
    // tested after an await before a member is touched.
    QPointer<QuestionListStore> self(this);
    try {
        auto check = ConnectivityMonitor::instance().checkConnectivity();
        const QStringList kinds = co_await std::move(check);
        // Offline, the call ends before loading_ is set, and the questions fetched earlier stay in
        // place.
        if (ConnectivityMonitor::isOffline(kinds)) co_return;
    } catch (const std::exception&) {
        // No connectivity report: the fetch itself tells.
    }
    if (!self) co_return;
    loading_ = true;
    qCDebug(lcAttempt) << "storeexam";
    try {
        const ApiService api;
        auto fetch = api.examQuestionPaperData(examId, forceRefresh);
        QList<ExamPaperDataModel> questions = co_await std::move(fetch);
        if (!self) co_return;
        int tables = 0;
        // Counted for the log line alone; a question without a table list adds 0.
        for (const ExamPaperDataModel& q : questions) tables += q.questionTables ? int(q.questionTables->size()) : 0;
        examPaperData_ = std::move(questions);
        qCDebug(lcAttempt).noquote() << QStringLiteral("[exam-load] questions=%1 tables=%2 forceRefresh=%3")
                                             .arg(examPaperData_.size())
                                             .arg(tables)
                                             .arg(forceRefresh ? "true" : "false");
    } catch (const std::exception& e) {
        if (!self) co_return;
        qCDebug(lcAttempt).noquote() << "Error fetching testlist: " + QString::fromUtf8(e.what());
        // Without this, the questions of the exam fetched before would pass for those of this one.
        examPaperData_.clear();
    }
    loading_ = false;
}

test_data::TestData testDataFromPaperQuestion(const ExamPaperDataModel& q) {
    test_data::TestData t;
    t.questionImage = q.questionImage;
    t.explanationImage = q.explanationImage;
    t.sId = q.sId;
    t.examId = q.examId;
    t.questionText = q.questionText;
    t.questionTextFormatted = q.questionTextFormatted;
    t.correctOption = q.correctOption;
    t.selectedOption = q.selectedOption;
    t.correctPercentage = q.correctPercentage;
    t.explanation = q.explanation;
    t.explanationTables = q.explanationTables;
    t.questionTables = q.questionTables;
    t.createdAt = q.createdAt;
    t.updatedAt = q.updatedAt;
    t.id = q.id;
    // When the source has no option list, the copy's stays unset too, which keeps "no options
    // given" distinct from an empty list.
    if (q.options) {
        QList<test_data::Options> options;
        for (const OptionData& o : *q.options) {
            test_data::Options copy;
            copy.answerImage = o.answerImage;
            copy.answerTitle = o.answerTitle;
            copy.sId = o.sId;
            copy.value = o.value;
            copy.percentage = o.percentage;
            options.append(copy);
        }
        t.options = options;
    }
    t.questionNumber = q.questionNumber;
    t.statusColor = q.statusColor;
    t.txtColor = q.txtColor;
    t.bookmarks = q.bookmarks;
    t.mcqDisplayId = q.mcqDisplayId;
    t.topicName = q.topicName;
    t.subtopicName = q.subtopicName;
    t.difficulty = q.difficulty;
    t.calibratedDifficultyLabel = q.calibratedDifficultyLabel;
    t.estimatedTimeSeconds = q.estimatedTimeSeconds;
    t.questionType = q.questionType;
    t.textbookReferences = q.textbookReferences;
    t.textbookRefs = q.textbookRefs;
    return t;
}
