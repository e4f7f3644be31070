#pragma once
// The palette counts of a quiz attempt.
#include "app/models/question_pallete_count_model.h"
#include "app/models/palette_family.h"

struct QuizQuestionPalleteCountModel : PaletteFamily<QuestionPalleteCountModel, QuizQuestionPalleteCountModel> {};
