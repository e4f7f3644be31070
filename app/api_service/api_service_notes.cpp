// Notes endpoints.
#include "app/api_service/api_service.h"

#include "app/helpers/end_points.h"
#include "app/models/get_notes_solution_model.h"

QCoro::Task<GetNotesSolutionModel> ApiService::getNotesData(QString questionId) const {
    if (questionId.trimmed().isEmpty()) co_return GetNotesSolutionModel::fromJson(Json::object());
    auto headersTask = standardHeaders();
    const HttpHeaders headers = co_await std::move(headersTask);
    auto get = cachedGet(endpointUrl(EndPoints::getNote(), questionId), headers, 7 * kDayMs);
    const Json body = co_await std::move(get);
    if (!body.is_object()) throw ApiDecodingError(QStringLiteral("expected a JSON object"));
    co_return GetNotesSolutionModel::fromJson(body);
}
