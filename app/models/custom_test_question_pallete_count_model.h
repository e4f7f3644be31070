#pragma once
// The palette counts of a custom-test attempt.
#include "app/models/question_pallete_count_model.h"
#include "app/models/palette_family.h"

struct CustomTestQuestionPalleteCountModel : PaletteFamily<QuestionPalleteCountModel, CustomTestQuestionPalleteCountModel> {};
