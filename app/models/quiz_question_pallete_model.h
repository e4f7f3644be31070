#pragma once
// One palette entry of a quiz attempt.
#include "app/models/question_pallete_model.h"
#include "app/models/palette_family.h"

struct QuizQuestionPalleteModel : PaletteFamily<QuestionPalleteModel, QuizQuestionPalleteModel> {};
