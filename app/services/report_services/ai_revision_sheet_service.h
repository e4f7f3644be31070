#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <limits>
#include <memory>
#include <optional>

#include "app/services/cache/account_timed_cache.h"
#include "app/services/report_services/report_service_client.h"

// The one-page revision sheet the platform's AI writes, in Markdown, on the concepts behind an
// attempt's wrong answers.
namespace ai_revision {

struct APP_EXPORT RevisionSheet {
    QString markdown;
    QStringList topics;
    static RevisionSheet fromJson(const Json& json);
};

// Asks for an attempt's revision sheet once and remembers it per account and attempt until
// sign-out, so that showing, printing and sharing use one generated sheet. A failure, or a
// sheet with no text, is not remembered: the next action asks again.
class APP_EXPORT AiRevisionSheetService {
public:
    explicit AiRevisionSheetService(ReportServiceClient client = ReportServiceClient()) : client_(std::move(client)) {}

    // The attempt's sheet, or nothing when it cannot be had.
    QCoro::Task<std::optional<RevisionSheet>> generate(QString userExamId);
    void clearAll() { state_->memo.clear(); }

private:
    struct State {
        AccountTimedCache<RevisionSheet> memo{std::numeric_limits<qint64>::max() / 2};
    };
    ReportServiceClient client_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The sheet's text as it is shown: leading blank lines and leading first- or second-level
// headings that name the sheet itself ("# AI Revision Sheet") are dropped.
APP_EXPORT QString normalisedMarkdown(const QString& markdown);

}  // namespace ai_revision
