#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QString>
#include <limits>
#include <memory>
#include <optional>

#include "app/services/cache/account_timed_cache.h"
#include "app/services/report_services/report_service_client.h"

// Flashcards the platform's AI makes from an attempt's wrong answers: a concept, a question side
// and an answer side each.
namespace ai_flashcards {

struct APP_EXPORT Flashcard {
    QString front;
    QString back;
    QString conceptName;  // "concept"
    QString topic;
    static Flashcard fromJson(const Json& json);
};

// Asks for an attempt's cards once and remembers them per account and attempt until sign-out.
// A failure is never remembered; neither is an empty deck, so the student can ask again.
class APP_EXPORT AiFlashcardsService {
public:
    explicit AiFlashcardsService(ReportServiceClient client = ReportServiceClient()) : client_(std::move(client)) {}

    // The attempt's cards (possibly none), or nothing when they cannot be had.
    QCoro::Task<std::optional<QList<Flashcard>>> generate(QString userExamId);
    void clearAll() { state_->memo.clear(); }

private:
    struct State {
        AccountTimedCache<QList<Flashcard>> memo{std::numeric_limits<qint64>::max() / 2};
    };
    ReportServiceClient client_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace ai_flashcards
