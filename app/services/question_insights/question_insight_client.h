#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

#include "app/services/cache/account_timed_cache.h"
#include "app/services/platform/platform_http.h"
#include "app/services/question_insights/question_insights_log.h"

// The shared half of the per-question insight clients: one GET of "/question/<id>/<suffix>"
// with the bearer token and a 6-second limit, read through the "success"/"data" envelope.
class APP_EXPORT QuestionInsightClientBase : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kTimeoutMs = 6'000;

    // What the server said: the "data" object of a successful reply, or nothing for any other
    // answer (another status below 500, "success" not true, no "data", a body that is no object).
    using Answer = std::optional<Json>;

    QuestionInsightClientBase(QString suffix, PlatformHttp http, QObject* parent);

    // Whose answers these are: the student's id ("user_id"), else a tag of the stored token;
    // empty when signed out.
    QString account() const;
    const QString& suffix() const { return suffix_; }
    // Sign-out: every kept answer goes; replies still on the way are not kept.
    virtual void clearAll() = 0;

protected:
    // The server's answer, or no answer at all (time-out, transport failure, a 5xx).
    QCoro::Task<std::optional<Answer>> ask(QString questionId) const;
    quint64 generation_ = 0;

private:
    QString suffix_;
    PlatformHttp http_;
};

// One member of the family: answers kept per account and question for its time to live, the
// "nothing to show" answers and the failures included, so a card whose server is down or slow
// does not ask again (and wait 6 s again) at every visit. Requests in flight are not shared.
template <typename Result>
class QuestionInsightClient : public QuestionInsightClientBase {
public:
    // Reads the model from "data"; nothing when the answer holds nothing to show. Throws
    // json_kit::ModelReadError on a value of the wrong type (the answer then counts as empty).
    using Reader = std::optional<Result> (*)(const Json& data);

    QuestionInsightClient(QString suffix, qint64 timeToLiveMs, Reader reader, PlatformHttp http, QObject* parent)
        : QuestionInsightClientBase(std::move(suffix), std::move(http), parent), reader_(reader), cache_(timeToLiveMs) {}

    // The question's result, or nothing (empty id, signed out, nothing to show, failure). Never
    // throws.
    QCoro::Task<std::optional<Result>> fetch(QString questionId) {
        const QString account = this->account();
        if (questionId.isEmpty() || account.isEmpty()) co_return std::nullopt;
        if (auto kept = cache_.fresh(account, questionId)) co_return *kept;
        QPointer<QuestionInsightClientBase> self(this);
        const quint64 generation = generation_;
        const Reader reader = reader_;
        const QString what = suffix();
        auto asked = ask(questionId);
        const std::optional<Answer> answer = co_await std::move(asked);
        std::optional<Result> result;
        try {
            if (answer && *answer) result = reader(**answer);
        } catch (const std::exception& e) {
            qCDebug(lcQuestionInsights).noquote() << "question" << what << "reply unreadable:" << e.what();
            result.reset();
        }
        if (self && generation_ == generation) cache_.put(account, questionId, result);
        co_return result;
    }

    void clearAll() override {
        ++generation_;
        cache_.clear();
    }

private:
    Reader reader_;
    AccountTimedCache<std::optional<Result>> cache_;
};
