/*
 * Turns a question's state into the colours of its palette cell and draws the small round mark
 * that stands beside a count. forStatus() holds the rules; forCount() rewrites a summary state as
 * arguments for it, so both take their colours from one place. paintMark() draws from the finished
 * colour record and looks up no tokens itself.
 */
#include "app/widgets/exam_palette_colors.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/ink_on_fill.h"
#include "app/widgets/kit_color.h"

PaletteCellColors ExamPaletteColors::forStatus(const QObject* c, bool isCurrent, QuestionStatus status, bool isGuess,
                                               bool hasAnswer) {
    PaletteCellColors out;
    // The first match wins: marked comes before guess, so a marked guess gets no guess tag, and
    // guess comes before answered and skipped. hasAnswer is read for marked questions alone.
    if (status == QuestionStatus::marked && !hasAnswer) {
        // The number and mark in white or the deepest ink, whichever reads on the fill.
        const QColor ink = inkOnFill(AppTokens::warning(c));
        out = {AppTokens::warning(c), AppTokens::warning(c), ink, kit_color::at(ink, 0.9), std::nullopt, 1};
    } else if (status == QuestionStatus::marked) {
        out = {AppTokens::accentSoft(c), AppTokens::warning(c), AppTokens::ink(c), AppTokens::warning(c), std::nullopt, 2};
    } else if (isGuess) {
        out = {AppTokens::warningSoft(c), AppTokens::warning(c), AppTokens::ink(c), std::nullopt, AppTokens::warning(c), 1};
    } else if (status == QuestionStatus::answered) {
        out = {AppTokens::accent(c), AppTokens::accent(c), inkOnFill(AppTokens::accent(c)), std::nullopt, std::nullopt, 1};
    } else if (status == QuestionStatus::skipped) {
        out = {AppTokens::dangerSoft(c), AppTokens::danger(c), AppTokens::ink(c), std::nullopt, std::nullopt, 1};
    } else {
        out = {AppTokens::surface2(c), AppTokens::border(c), AppTokens::muted(c), std::nullopt, std::nullopt, 1};
    }
    if (isCurrent) {
        // Comes after the state's colours, or they would overwrite the accent border.
        out.border = AppTokens::accent(c);
        out.borderWidth = 2;
    }
    return out;
}

PaletteCellColors ExamPaletteColors::forCount(const QObject* c, AnswerCountState state) {
    switch (state) {
    case AnswerCountState::answered: return forStatus(c, false, QuestionStatus::answered, false, true);
    case AnswerCountState::marked: return forStatus(c, false, QuestionStatus::marked, false, false);
    case AnswerCountState::answeredMarked: return forStatus(c, false, QuestionStatus::marked, false, true);
    case AnswerCountState::skipped: return forStatus(c, false, QuestionStatus::skipped);
    case AnswerCountState::guessed: return forStatus(c, false, QuestionStatus::answered, true, true);
    case AnswerCountState::notVisited: break;
    }
    return forStatus(c, false, QuestionStatus::notVisited);
}

void ExamPaletteColors::paintMark(QPainter& p, const QRectF& box, const PaletteCellColors& colors) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A stroke lies half on either side of its path. For a 12 by 12 box and border 2 the ellipse
    // shrinks to 10 by 10, and the stroke fills out to the box again.
    const double inset = colors.borderWidth / 2;
    p.setPen(QPen(colors.border, colors.borderWidth));
    p.setBrush(colors.fill);
    p.drawEllipse(box.adjusted(inset, inset, -inset, -inset));
    if (colors.guessBadge) {
        p.setPen(Qt::NoPen);
        p.setBrush(*colors.guessBadge);
        p.drawEllipse(QRectF(box.center().x() - 2, box.center().y() - 2, 4, 4));
    }
    p.restore();
}
