#pragma once
#include <QHash>
#include <QString>
#include <optional>

#include "sandbox/src/sandbox_json.h"
#include "sandbox/src/seed_store.h"

namespace sandbox {

// The seeded question bank and exams ("questions.json", "exams.json", with a paper for every
// topic added by TopicPaperSeed), indexed by id, with the
// shapes the question-paper replies use.
class ContentBank {
public:
    void rebuild(const SeedStore& seed);

    const Json* question(const QString& id) const;
    const Json* exam(const QString& id) const;
    const Json& exams() const { return exams_; }
    const Json& questions() const { return questions_; }
    // The exam's question ids in paper order (all sections, in section order, for a sectioned mock).
    QStringList questionIds(const Json& exam) const;
    // The first exam (in the bank's order) whose paper lists the question; empty when none does.
    QString firstExamOf(const QString& questionId) const { return firstExamOf_.value(questionId); }

    // Whether the paper's results are still to be declared: its declaration time lies ahead. Every
    // reply's "isDeclaration" says exactly this, so no screen shows a rank beside a note that the
    // rank comes later, or a past date as the one to wait for.
    static bool resultsPending(const Json& exam);
    // Moves a mock paper's attempt window to `opensInDays`..`closesInDays` from now (negative:
    // in the past), its ranks declared two days after it closes; the schedule, the series list
    // and the paper's page follow it. False when no mock has that id.
    bool placeMockWindow(const QString& examId, int opensInDays, int closesInDays);

    // One question as a paper lists it: stem, options, key and explanation, numbered from 1.
    static Json paperQuestion(const Json& question, const QString& examId, int number);
    Json paper(const Json& exam) const;

    // Gives every section of every section-wise mock `seconds` of time and the mock the sum, so a
    // walk through the real program can reach the end of such a mock in moments; the number of
    // mocks changed. Until the next rebuild (a reset puts the seeded times back).
    int shortenSections(int seconds);
    // Gives the test `examId` (a paper without sections) `seconds` of time, so a walk can sit it
    // section-wise to its clock in moments; false when there is no such test. Until the next
    // rebuild, as above.
    bool setTestDuration(const QString& examId, int seconds);
    // Adds `count` mocks to the series `categoryId`, each a copy of the mock `fromExamId` (a paper
    // without sections) named "Series Mock <n>" under the id "<categoryId>-<n>", numbered on from
    // the series' papers; a long series for a test of the series list. The number added: 0 when
    // there is no such mock. Until the next rebuild.
    int addSeriesMocks(const QString& fromExamId, const QString& categoryId, int count);

private:
    Json questions_ = Json::array();
    Json exams_ = Json::array();
    QHash<QString, int> questionIndex_;
    QHash<QString, int> examIndex_;
    QHash<QString, QString> firstExamOf_;  // question id -> exam id
};

// A text member of a JSON object; empty when absent or not a text.
QString textOf(const Json& object, const char* key);
// True for a mock exam of the catalogue, false for a test (its "kind" is "test").
bool isMockExam(const Json& exam);

}  // namespace sandbox
