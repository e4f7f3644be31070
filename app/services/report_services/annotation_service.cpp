/*
 * Reads and saves the notes of one attempt, with a memo per account and attempt shared by both
 * paths. list fills the memo after a successful read, and upsert changes it after a successful
 * write.
 */
#include "app/services/report_services/annotation_service.h"

using namespace json_kit;

namespace exam_notes {

NoteMap AnnotationService::notesFrom(const Json& object) {
    NoteMap notes;
    for (const Json& entry : asArray(valueAt(object, "notes"))) {
        // Skipped, so a stray element adds no entry to the map.
        if (!entry.is_object()) continue;
        notes.insert(textForm(valueAt(entry, "question_id")), textForm(valueAt(entry, "note")));
    }
    return notes;
}

QCoro::Task<NoteMap> AnnotationService::list(QString userExamId) {
    const auto state = state_;
    const ReportServiceClient client = client_;
    const QString account = client.account();
    if (account.isEmpty() || userExamId.isEmpty()) co_return NoteMap();
    if (auto memo = state->memo.fresh(account, userExamId)) co_return *memo;
    auto task = client.read("GET", QStringLiteral("/mock/") + ReportServiceClient::seg(userExamId) + QStringLiteral("/annotations"));
    const std::optional<Json> object = co_await std::move(task);
    // Callers see the same empty map for a failed read and for an attempt without notes, but just
    // the latter is remembered.
    if (!object) co_return NoteMap();
    NoteMap notes = notesFrom(*object);
    state->memo.put(account, userExamId, notes);
    co_return notes;
}

// All three arguments are strings, so a swapped order still compiles: the note comes first, the
// attempt last.
QCoro::Task<bool> AnnotationService::upsert(QString note, QString questionId, QString userExamId) {
    const auto state = state_;
    const ReportServiceClient client = client_;
    const QString account = client.account();
    if (account.isEmpty() || userExamId.isEmpty() || questionId.isEmpty()) co_return false;
    const Json body{{"question_id", toStd(questionId)}, {"note", toStd(note)}};
    auto task = client.write(QStringLiteral("/mock/") + ReportServiceClient::seg(userExamId) + QStringLiteral("/annotation"), body);
    if (!co_await std::move(task)) co_return false;
    // Only a list already had is updated: an attempt never listed is read whole from the
    // platform next time, where the saved note now is, rather than shown as this one note.
    if (auto notes = state->memo.fresh(account, userExamId)) {
        // The list was fetched after the write returned, and nothing suspends before put, so a
        // note saved during the wait is kept.
        notes->insert(questionId, note);
        state->memo.put(account, userExamId, *notes);
    }
    co_return true;
}

}  // namespace exam_notes
