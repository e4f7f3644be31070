#pragma once
// A scripted server for the exam stores' tests: a small paper of four-option questions, and a
// backend that records every answer batch and answers it after a delay of virtual clock time.
#include <QList>
#include <QStringList>
#include <optional>
#include <stdexcept>

#include "app/helpers/clock.h"
#include "app/modules/timed_exam/timed_exam.h"

namespace exam_fixture {

using test_data::TestData;

inline TestData question(int n) {
    Json options = Json::array();
    for (const char* v : {"A", "B", "C", "D"}) options.push_back(Json{{"value", v}, {"answer_title", v}});
    return TestData::fromJson(Json{{"_id", "q" + std::to_string(n)}, {"question_number", n}, {"options", options}});
}

inline QList<TestData> paper(int n, int first = 1) {
    QList<TestData> out;
    for (int i = first; i < first + n; ++i) out << question(i);
    return out;
}

// The store's backend as a script: every batch is recorded, and answered after `replyDelayMs`
// of clock time with the next scripted outcome (saved when the script is empty).
struct ScriptedBackend {
    struct Batch {
        QList<ExamAnsModel> records;
        QString type;
        QStringList ids() const {
            QStringList out;
            for (const ExamAnsModel& r : records) out << r.questionId + QLatin1Char('=') + r.selectedOption;
            return out;
        }
    };
    QList<Batch> batches;
    QList<AnswerBatchOutcome> outcomes;
    qint64 replyDelayMs = 0;
    bool online = true;
    int loads = 0;
    std::optional<QList<TestData>> loadResult;  // empty: the load fails

    ExamStoreBackend backend() {
        ExamStoreBackend b;
        b.saveAnswers = [this](QList<ExamAnsModel> records, QString type) -> QCoro::Task<AnswerBatchOutcome> {
            batches.append({records, type});
            const AnswerBatchOutcome outcome = outcomes.isEmpty() ? AnswerBatchOutcome::saved : outcomes.takeFirst();
            const qint64 delay = replyDelayMs;
            if (delay > 0) {
                auto wait = Clock::sleep(delay);
                co_await wait;
            }
            co_return outcome;
        };
        auto load = [this](QString, QString) -> QCoro::Task<QList<TestData>> {
            ++loads;
            if (!loadResult) throw std::runtime_error("load failed");
            co_return *loadResult;
        };
        b.loadExamQuestions = load;
        b.loadMcqQuestions = load;
        b.isOnline = [this]() -> QCoro::Task<bool> { co_return online; };
        return b;
    }
};

}  // namespace exam_fixture
