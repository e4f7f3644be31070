#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QString>
#include <limits>
#include <optional>

#include "app/services/cache/account_timed_cache.h"
#include "app/services/report_services/report_service_client.h"

// The server's per-section breakdown of one finished attempt of a section-based mock. Readers
// never fail: a missing or mistyped member takes its default; counts may come as texts.
namespace section_analytics {

struct APP_EXPORT SectionTopic {
    QString topic;
    qint64 total = 0;
    qint64 correct = 0;
    qint64 skipped = 0;
    double accuracyPct = 0.0;
    static SectionTopic fromJson(const Json& json);
};

struct APP_EXPORT SectionRow {
    QString sectionId;
    QString sectionName;
    qint64 totalQuestions = 0;
    qint64 correct = 0;
    qint64 wrong = 0;
    qint64 skipped = 0;
    double accuracyPct = 0.0;
    qint64 timeSeconds = 0;
    qint64 avgTimePerQ = 0;
    QList<SectionTopic> topicBreakdown;
    static SectionRow fromJson(const Json& json);
};

struct APP_EXPORT SectionSummary {
    QString bestSection;
    double bestAccuracyPct = 0.0;
    QString worstSection;
    double worstAccuracyPct = 0.0;
    QString costliestSection;
    qint64 costliestWrong = 0;
    static SectionSummary fromJson(const Json& json);
};

struct APP_EXPORT SectionAnalyticsPayload {
    QList<SectionRow> sections;
    SectionSummary summary;
    static SectionAnalyticsPayload fromJson(const Json& json);
};

// The sections of one attempt, remembered per account and attempt until sign-out (a finished
// attempt does not change); a failure is never remembered.
class APP_EXPORT SectionAnalyticsService {
public:
    explicit SectionAnalyticsService(ReportServiceClient client = ReportServiceClient()) : client_(std::move(client)) {}

    QCoro::Task<std::optional<SectionAnalyticsPayload>> get(QString userExamId);
    void clearAll() { state_->memo.clear(); }

private:
    struct State {
        AccountTimedCache<SectionAnalyticsPayload> memo{std::numeric_limits<qint64>::max() / 2};
    };
    ReportServiceClient client_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace section_analytics
