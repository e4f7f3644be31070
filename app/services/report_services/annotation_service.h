#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QMap>
#include <QString>
#include <limits>

#include "app/services/cache/account_timed_cache.h"
#include "app/services/report_services/report_service_client.h"

namespace exam_notes {

// A note of the student per question of a finished attempt: question id → plain text.
using NoteMap = QMap<QString, QString>;

// The private notes a student keeps on the questions of one finished attempt (one short plain
// text per question; an empty text is no note). Lists are remembered per account and attempt
// for the life of the app (until sign-out); a save updates the remembered list only when the
// platform took it, so a note that never reached the server is never shown as saved. Kept apart from the solution
// screens' ink-and-highlight annotations, with which it shares nothing but the word.
class APP_EXPORT AnnotationService {
public:
    explicit AnnotationService(ReportServiceClient client = ReportServiceClient()) : client_(std::move(client)) {}

    // The attempt's notes; an empty map when they cannot be had (not remembered then).
    QCoro::Task<NoteMap> list(QString userExamId);
    // Stores or replaces one note; true when the platform took it.
    QCoro::Task<bool> upsert(QString note, QString questionId, QString userExamId);
    // Forgets every remembered list (sign-out).
    void clearAll() { state_->memo.clear(); }

    // Reads the notes of a list reply (the accepted object): later entries replace earlier ones.
    static NoteMap notesFrom(const Json& object);

private:
    struct State {
        AccountTimedCache<NoteMap> memo{std::numeric_limits<qint64>::max() / 2};
    };
    ReportServiceClient client_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace exam_notes
