#include "app/widgets/exam_palette_colors.h"

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"

PaletteCellColors ExamPaletteColors::forStatus(const QObject* c, bool isCurrent, QuestionStatus status, bool isGuess,
                                               bool hasAnswer) {
    PaletteCellColors out;
    if (status == QuestionStatus::marked && !hasAnswer) {
        out = {AppTokens::warning(c), AppTokens::warning(c), Qt::white, kit_color::at(Qt::white, 0.9), std::nullopt, 1};
    } else if (status == QuestionStatus::marked) {
        out = {AppTokens::accentSoft(c), AppTokens::warning(c), AppTokens::ink(c), AppTokens::warning(c), std::nullopt, 2};
    } else if (isGuess) {
        out = {AppTokens::warningSoft(c), AppTokens::warning(c), AppTokens::ink(c), std::nullopt, AppTokens::warning(c), 1};
    } else if (status == QuestionStatus::answered) {
        out = {AppTokens::accent(c), AppTokens::accent(c), Qt::white, std::nullopt, std::nullopt, 1};
    } else if (status == QuestionStatus::skipped) {
        out = {AppTokens::dangerSoft(c), AppTokens::danger(c), AppTokens::ink(c), std::nullopt, std::nullopt, 1};
    } else {
        out = {AppTokens::surface2(c), AppTokens::border(c), AppTokens::muted(c), std::nullopt, std::nullopt, 1};
    }
    if (isCurrent) {
        out.border = AppTokens::accent(c);
        out.borderWidth = 2;
    }
    return out;
}
