#pragma once
// One palette entry of a custom-test attempt.
#include "app/models/question_pallete_model.h"
#include "app/models/palette_family.h"

struct CustomTestQuestionPalleteModel : PaletteFamily<QuestionPalleteModel, CustomTestQuestionPalleteModel> {};
