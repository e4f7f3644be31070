/*
 * Maps a quiz option's four texts to their keys in one table, which both fromJson and toJson use.
 */
#include "app/models/quiz_options.h"

#include "app/models/model_fields.h"

namespace quiz_of_the_day {

namespace {

using model_fields::field;

// A member added to Options is neither read nor written until it has an entry here.
constexpr auto kQuizOptionFields =
    std::make_tuple(field(&Options::answerImage, "answer_image"), field(&Options::answerTitle, "answer_title"),
                    field(&Options::sId, "_id"), field(&Options::value, "value"));

}  // namespace

Options Options::fromJson(const Json& json) { return model_fields::read<Options>(json, "Options", kQuizOptionFields); }

Json Options::toJson() const { return model_fields::write(*this, kQuizOptionFields); }

}  // namespace quiz_of_the_day
