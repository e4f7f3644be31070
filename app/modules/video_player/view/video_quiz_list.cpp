/*
 * Draws one card per question and keeps the answers in a single hash from question index to option
 * index. A tap on an option records the answer there first and then has that question's card built
 * anew, so colours, marks, explanation and tap handling come from the stored answer and not from
 * edits to existing widgets. The same index addresses a question, its card and its answer. Which
 * option counts as right or wrong, and how a difficulty is toned, is decided by `video_ai_rules`;
 * a rewatch is handed to the owner's callback in seconds.
 */
#include "app/modules/video_player/view/video_quiz_list.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/modules/video_player/store/video_ai_rules.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/letter_circle.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

namespace {

namespace vqv = video_view_parts;

// The difficulty pill's text colour and its soft fill.
struct VideoQuizToneColours {
    // Both fields hold a token function instead of a fixed colour, so the pill is handed the role
    // and looks the colour up itself.
    VideoTone text;
    VideoTone fill;
};

VideoQuizToneColours videoQuizTone(video_ai_rules::QuizTone tone) {
    switch (tone) {
    case video_ai_rules::QuizTone::danger: return {&AppTokens::danger, &AppTokens::dangerSoft};
    case video_ai_rules::QuizTone::warning: return {&AppTokens::warning, &AppTokens::warningSoft};
    // Leaves the switch for the shared return below, which also gives the function a result after
    // the last case. With no `default`, a compiler can still warn when a new tone is not handled
    // here.
    case video_ai_rules::QuizTone::success: break;
    }
    return {&AppTokens::success, &AppTokens::successSoft};
}

}  // namespace

VideoQuizList::VideoQuizList(QList<VideoQuiz> questions, Rewatch rewatch, QWidget* parent)
    : QWidget(parent), questions_(std::move(questions)), rewatch_(std::move(rewatch)) {
    setObjectName(QStringLiteral("quizList"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(Space::s12);
    // Cards are added in question order, so `cards_[i]` belongs to `questions_[i]`; `choose`
    // relies on this to find the card it replaces.
    for (int i = 0; i < questions_.size(); ++i) {
        cards_.append(buildCard(i));
        column_->addWidget(cards_.last());
    }
}

// An absent key means unanswered. Option 0 is a real answer, so a plain number with 0 as its
// default could not tell the two apart.
std::optional<int> VideoQuizList::chosen(int question) const {
    const auto it = chosen_.constFind(question);
    return it == chosen_.constEnd() ? std::nullopt : std::optional<int>(*it);
}

// Calls with an index out of range are ignored, as is a second answer: after `choose(0, 1)`,
// `choose(0, 2)` leaves option 1 in place. The haptic tick comes after these checks, so an ignored
// call gives none.
void VideoQuizList::choose(int question, int option) {
    if (question < 0 || question >= questions_.size() || chosen_.contains(question)) return;
    if (option < 0 || option >= questions_[question].options.size()) return;
    Haptics::selection();
    // Has to come before `buildCard`, which reads the answer back through `chosen`; otherwise the
    // new card would look unanswered and still take taps.
    chosen_.insert(question, option);
    // Only this question's card changes: it is built again in its place.
    QWidget* old = cards_[question];
    cards_[question] = buildCard(question);
    column_->replaceWidget(old, cards_[question]);
    // `replaceWidget` takes the old card out of the layout but leaves it a child of the list, so
    // it would still be painted until deleted. The deletion waits because the tap that led here
    // may come from a row inside that card.
    old->hide();
    old->deleteLater();
    // The tapped row goes away with the old card, so the keyboard focus moves to the new one and
    // stays at this question.
    cards_[question]->setFocus();
}

QWidget* VideoQuizList::buildHeader(QWidget* card, int question) {
    const VideoQuiz& q = questions_[question];
    auto* header = new QWidget(card);
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Space::s6);
    // Indices start at 0 and labels at 1: question 0 reads "Q1".
    line->addWidget(vqv::tonePill(QString(), QStringLiteral("Q%1").arg(question + 1), &AppTokens::accent, header));
    if (!q.sourceTimestamp.isEmpty()) {
        // The timestamp text decides whether the chip appears and what it says, while the jump
        // uses the separate `sourceSeconds`, copied into the callback.
        auto* chip = new VideoTapRow(QStringLiteral("Rewatch from ") + q.sourceTimestamp,
                                     [this, at = q.sourceSeconds] { if (rewatch_) rewatch_(at); }, header, 11);
        chip->setObjectName(QStringLiteral("quizSourceChip"));
        auto* inner = new QHBoxLayout(chip);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(vqv::tonePill(QStringLiteral("play_arrow"), q.sourceTimestamp, &AppTokens::accent, chip));
        line->addWidget(chip);
    }
    if (!q.difficulty.isEmpty()) {
        // The tone is worked out from the difficulty as it arrives; upper case is only for
        // display, so "easy" reads "EASY".
        const VideoQuizToneColours tone = videoQuizTone(video_ai_rules::difficultyTone(q.difficulty));
        auto* pill = vqv::tonePill(QString(), q.difficulty.toUpper(), tone.text, header, vqv::PillLabel::regular, tone.fill);
        pill->setObjectName(QStringLiteral("difficultyPill"));
        line->addWidget(pill);
    }
    line->addStretch(1);
    return header;
}

// The mark depends on the question, this option and the answer so far, and it picks the fill, the
// border, the object name and the icon together. With B correct and C chosen, B is green with a
// check, C is red with a cross, and the others stay plain.
QWidget* VideoQuizList::buildOption(QWidget* card, int question, int option) {
    const VideoQuiz& q = questions_[question];
    const video_ai_rules::QuizMark mark = video_ai_rules::quizMark(q, option, chosen(question));
    QWidget* box = mark == video_ai_rules::QuizMark::correct       ? new RoundedBox(&AppTokens::successSoft, &AppTokens::success, 10, card)
                   : mark == video_ai_rules::QuizMark::wrongChoice ? new RoundedBox(&AppTokens::dangerSoft, &AppTokens::danger, 10, card)
                                                                   : new RoundedBox(&AppTokens::surface, &AppTokens::border, 10, card);
    box->setObjectName(mark == video_ai_rules::QuizMark::correct       ? QStringLiteral("optionCorrect")
                       : mark == video_ai_rules::QuizMark::wrongChoice ? QStringLiteral("optionWrong")
                                                                       : QStringLiteral("optionPlain"));
    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(0, 0, 0, 0);
    const QString letter = video_ai_rules::optionLetter(option);
    // Once the question is answered no option reacts any more.
    std::function<void()> onTap;
    // Captures only indices, which stay valid because `questions_` keeps its size and order after
    // construction.
    if (!chosen(question)) onTap = [this, question, option] { choose(question, option); };
    auto* row = new VideoTapRow(QStringLiteral("Option ") + letter + QStringLiteral(": ") + q.options[option].text, onTap, box, 10);
    row->setObjectName(QStringLiteral("quizOption"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(Space::s8, Space::s6, Space::s8, Space::s6);
    // Aligned to the top so that the letter stays beside the first line when a long answer wraps.
    line->addWidget(new LetterCircle(letter, 24, &AppTokens::accentSoft, &AppTokens::accent, row), 0, Qt::AlignTop);
    line->addWidget(vqv::text(q.options[option].text, &AppTokens::body, row, 4), 1);
    // The icon repeats in shape what the colours say, so the result can be read without telling
    // green from red.
    if (mark == video_ai_rules::QuizMark::correct) line->addWidget(new KitIconView(QStringLiteral("check"), 18, &AppTokens::success, row));
    if (mark == video_ai_rules::QuizMark::wrongChoice) line->addWidget(new KitIconView(QStringLiteral("close"), 18, &AppTokens::danger, row));
    outer->addWidget(row);
    return box;
}

// Reads only `questions_` and `chosen_`, so the constructor and `choose` can both use it: the
// first gets an unanswered card, the second an answered one. The card is parented to the list, but
// the caller has to put it into the column and into `cards_`.
QWidget* VideoQuizList::buildCard(int question) {
    const VideoQuiz& q = questions_[question];
    auto* card = vqv::tintedBox(&AppTokens::border, 0.0, 1.0, 14, this);
    card->setObjectName(QStringLiteral("quizCard"));
    card->setAccessibleName(QStringLiteral("Question %1").arg(question + 1));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    column->setSpacing(Space::s6);
    column->addWidget(buildHeader(card, question));
    column->addWidget(vqv::text(q.question, &AppTokens::titleSm, card));
    for (int i = 0; i < q.options.size(); ++i) column->addWidget(buildOption(card, question, i));
    // The explanation waits for an answer so that it does not give the solution away. The rewatch
    // button sits inside this branch, so it needs an answer, an explanation and a timestamp; the
    // chip in the header needs only the timestamp.
    if (chosen(question) && !q.explanation.isEmpty()) {
        auto* box = new RoundedBox(&AppTokens::accentSoft, ColorRole(), 10, card);
        box->setObjectName(QStringLiteral("quizExplanation"));
        auto* inner = new QVBoxLayout(box);
        inner->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        inner->addWidget(vqv::text(q.explanation, &AppTokens::body, box));
        column->addWidget(box);
        if (!q.sourceTimestamp.isEmpty()) {
            const QString label = QStringLiteral("Rewatch this section (from ") + q.sourceTimestamp + QStringLiteral(")");
            auto* button = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, label, QStringLiteral("replay"),
                                                      [this, at = q.sourceSeconds] { if (rewatch_) rewatch_(at); }, 32, card);
            button->setObjectName(QStringLiteral("rewatchButton"));
            button->setAccessibleName(label);
            column->addWidget(button, 0, Qt::AlignLeft);
        }
    }
    return card;
}
