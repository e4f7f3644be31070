/*
 * Maps a merit list row to and from JSON through one table of members and keys, which both
 * directions walk.
 */
#include "app/models/merit_list_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

// The same keys serve reading and writing, so changing one alters both what is accepted and what
// is sent.
constexpr auto kMeritListModelFields = std::make_tuple(
    field(&MeritListModel::examId, "exam_id"),
    field(&MeritListModel::fullname, "fullname"),
    field(&MeritListModel::score, "score"),
    field(&MeritListModel::rank, "rank"),
    field(&MeritListModel::inCorrect, "inCorrect"),
    field(&MeritListModel::skipped, "skipped"),
    field(&MeritListModel::correct, "correct"),
    field(&MeritListModel::isMyRank, "isMyRank"));

MeritListModel MeritListModel::fromJson(const Json& json) {
    return model_fields::read<MeritListModel>(json, "MeritListModel", kMeritListModelFields);
}

Json MeritListModel::toJson() const { return model_fields::write(*this, kMeritListModelFields); }
