#pragma once
#include "app/core/app_export.h"
#include <QCache>
#include <QCoroTask>
#include <QObject>
#include <optional>

#include "app/services/cache/account_http.h"
#include "app/services/solution_review/related_content.h"

// A review's questions are "question" in the bank, or "masterquestion" in a mock.
namespace related_content_keys {
// A question's cache key for one account: answers of one student are never shown to another.
APP_EXPORT QString of(const QString& account, const QString& collection, const QString& questionId);
}  // namespace related_content_keys

// The notes and lectures that teach a solved question's concept, and the concepts it builds on.
// Successful answers are kept per account, collection and question (a bounded number of
// questions, dropped at sign-out), so paging through a solution set asks once per question. A
// failure is never kept: the next visit asks again. Calls never throw; "nothing" and an empty
// list both mean there is nothing to show.
class APP_EXPORT RelatedContentService : public QObject {
    Q_OBJECT
public:
    static constexpr int kKeptQuestions = 300;

    explicit RelatedContentService(AccountHttp http = AccountHttp(), QObject* parent = nullptr);

    QCoro::Task<std::optional<RelatedContentResult>> fetch(QString collection, QString questionId);
    // Only concepts with a name.
    QCoro::Task<QList<PrerequisiteConcept>> fetchPrerequisites(QString collection, QString questionId);

    void clearAll();
    const AccountHttp& http() const { return http_; }

private:
    AccountHttp http_;
    QCache<QString, RelatedContentResult> related_{kKeptQuestions};
    QCache<QString, QList<PrerequisiteConcept>> prerequisites_{kKeptQuestions};
};

// How many similar questions the bank holds for a solved question and how the student did on
// them; kept like the related content.
class APP_EXPORT SimilarMCQsService : public QObject {
    Q_OBJECT
public:
    static constexpr int kLimit = 12;

    explicit SimilarMCQsService(AccountHttp http = AccountHttp(), QObject* parent = nullptr);

    QCoro::Task<std::optional<SimilarMCQsResult>> fetch(QString collection, QString questionId);

    void clearAll();
    const AccountHttp& http() const { return http_; }

private:
    AccountHttp http_;
    QCache<QString, SimilarMCQsResult> results_{RelatedContentService::kKeptQuestions};
};
