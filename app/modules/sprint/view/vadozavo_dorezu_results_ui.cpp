// The sprint screen after a run: the marks on a ring with their message, the day's leaderboard
// and one solution card per graded answer; or, for a day already played on this device, the
// earlier marks and the leaderboard.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/modules/sprint/view/sprint_parts.h"
#include "app/modules/sprint/view/vadozavo_dorezu_screen.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/ink_annotation_layer.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_content/smart_content.h"

using namespace sprint_parts;

namespace {

// Wraps a token function as a role, so the colour is found for the object the role is called with
// and not while the card is being built.
ColorRole resultsRole(QColor (*token)(const QObject*)) { return [token](const QObject* c) { return token(c); }; }

// The explanation's reading look: paragraphs at 1.55, bold at 800, second- and third-level
// headings at 14 and 13 in 800; the other levels keep the renderer's own.
ContentTheme::ProseLook explanationProse(const QObject* context) {
    // The sizes set here are multiplied by the text scale by hand: at a scale of 1.5 the
    // second-level heading becomes 21 and the third-level one 19.5.
    const double scale = theme_context::textScale(context);
    ContentTheme::ProseLook prose;
    prose.lineHeight = 1.55;
    prose.strongWeight = 800;
    prose.headingSizes = {0, 14 * scale, 13 * scale, 0};
    prose.headingWeights = {0, 800, 800, 0};
    return prose;
}

// One leaderboard row: rank or medal, initials, nickname, and marks over score and time.
QWidget* resultsLbRow(const SprintLeaderboardRow& row, int rank, QWidget* parent) {
    // The rank must be 1 or more, since it is used to index the medals. It also ends each object
    // name, which keeps the names distinct between rows.
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("lbRow%1").arg(rank));
    auto* col = new QVBoxLayout(line);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* r = new QHBoxLayout;
    r->setContentsMargins(0, 8, 0, 8);
    r->setSpacing(10);
    static const char* const medals[] = {"🥇", "🥈", "🥉"};
    // Ranks 1 to 3 take medals[0] to medals[2]; from 4 on the number itself is shown. Both forms
    // get the same fixed width below, so the initials line up down the list.
    auto* rankCell = rank <= 3 ? text(QString::fromUtf8(medals[rank - 1]), [](const QObject* c) { return AppTokens::base(c, 400, 20); }, line,
                                      QStringLiteral("lbRank%1").arg(rank), Qt::AlignCenter)
                               : text(QString::number(rank), sized(13, 800, SprintTone::muted), line, QStringLiteral("lbRank%1").arg(rank), Qt::AlignCenter);
    rankCell->setFixedWidth(30);
    r->addWidget(rankCell);
    auto* badge = new RoundedBox(resultsRole(&AppTokens::accentSoft), ColorRole(), 16, line);
    badge->setFixedSize(32, 32);
    auto* bl = new QHBoxLayout(badge);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->addWidget(text(SprintRules::initials(row.nickname), sized(12, 800, SprintTone::accent), badge, QStringLiteral("lbInitials%1").arg(rank), Qt::AlignCenter));
    r->addWidget(badge);
    // The name takes the width that the fixed cells and the figures leave over, and stays on one
    // line so that a long one cannot make its row taller than the others.
    auto* name = text(row.nickname, inkStyle(13.5, 600), line, QStringLiteral("lbName%1").arg(rank));
    name->setSingleLine();
    r->addWidget(name, 1);
    auto* figures = new QVBoxLayout;
    figures->setSpacing(0);
    // Each question is worth four marks, so the maximum is four times the question count: 10
    // questions read as "31/40" for 31 marks. The line below counts questions instead, as in
    // "8/10".
    figures->addWidget(text(QStringLiteral("%1/%2").arg(row.marks).arg(row.total * 4), sized(13.5, 800, SprintTone::accent), line,
                            QStringLiteral("lbMarks%1").arg(rank), Qt::AlignRight | Qt::AlignVCenter));
    figures->addWidget(text(QStringLiteral("%1/%2 · %3").arg(row.score).arg(row.total).arg(SprintRules::fmtDuration(row.timeTaken)), sized(11, 500, SprintTone::muted), line,
                            QStringLiteral("lbDetail%1").arg(rank), Qt::AlignRight | Qt::AlignVCenter));
    r->addLayout(figures);
    col->addLayout(r);
    auto* rule = new RoundedBox(tint(SprintTone::border, 0.4), ColorRole(), 0, line);  // a faint line under the row
    rule->setFixedHeight(1);
    col->addWidget(rule);
    return line;
}

// The chips of a solution: topic, subject, difficulty, type and reference, each when given.
QWidget* resultsSolMeta(const SprintSolution& s, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("solMeta"));
    auto* flow = new ChipFlowLayout(box, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    // Adds one chip, or nothing when the value is absent or empty. A limit of 0 means the text is
    // shown whole; a positive one shortens it with cut(). The reference below is the one chip that
    // has a limit.
    const auto add = [&](const std::optional<QString>& v, SprintTone t, const QString& name, int limit = 0) {
        if (!v || v->isEmpty()) return;
        flow->addWidget(pill(limit > 0 ? SprintRules::cut(*v, limit) : *v, t, box, name));
    };
    add(s.topicName, SprintTone::accent, QStringLiteral("chipTopic"));
    add(s.subject, SprintTone::accent, QStringLiteral("chipSubject"));
    // The tone is worked out before add() looks at the value, so a missing difficulty has to be
    // replaced by an empty string here; its chip is then dropped.
    add(s.difficulty, SprintRules::difficultyTone(s.difficulty.value_or(QString())), QStringLiteral("chipDifficulty"));
    add(s.questionType, SprintTone::success, QStringLiteral("chipType"));
    add(s.reference, SprintTone::violet, QStringLiteral("chipReference"), 60);
    return box;
}

// Tells solutionCard() whether the chip box would hold anything. It has to test the same five
// fields that resultsSolMeta() turns into chips: a field added there alone would not show on a
// solution that has nothing else.
bool resultsAnyMeta(const SprintSolution& s) {
    // The list holds pointers, so the optional strings are looked at in place and not copied.
    for (const std::optional<QString>* v : {&s.topicName, &s.subject, &s.difficulty, &s.questionType, &s.reference})
        if (*v && !(*v)->isEmpty()) return true;
    return false;
}

}  // namespace

// Draws the ring with the marks, the message, the time and the question count. The marks m may be
// below zero, while maximum is four times count as resultsUi() calls it: 5 questions give "of 20".
void VadozavoDorezuScreen::scoreCard(qint64 m, qint64 maximum, qint64 count) {
    QVBoxLayout* c = nullptr;
    QWidget* box = card(holder_, &c, QStringLiteral("scoreCard"));
    c->setSpacing(8);
    const SprintTone t = SprintRules::scoreTone(m, maximum);
    auto* ring = new ScoreRing(SprintRules::ratio(m, maximum), t, box);
    ring->setObjectName(QStringLiteral("scoreRing"));
    auto* inside = new QVBoxLayout(ring);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->setSpacing(0);
    inside->addStretch(1);
    inside->addWidget(text(QString::number(m), sized(40, 900, m < 0 ? SprintTone::danger : SprintTone::muted, 1.1), ring, QStringLiteral("scoreMarks"), Qt::AlignCenter));
    // The label was made muted just above and is restyled here, because ink is taken from
    // AppTokens::ink and not from a tone. It is found again by its object name, so the name must
    // be changed in both places together; a lookup that finds nothing would give a null pointer.
    if (m >= 0)  // the marks are in ink unless they are below zero
        ring->findChild<KitText*>(QStringLiteral("scoreMarks"))->setStyleFor([](const QObject* o) { return AppTokens::base(o, 900, 40, AppTokens::ink(o), 1.1); });
    inside->addWidget(text(QStringLiteral("of %1").arg(maximum), sized(11, 800, SprintTone::muted), ring, QStringLiteral("scoreMax"), Qt::AlignCenter));
    inside->addStretch(1);
    c->addWidget(ring, 0, Qt::AlignHCenter);
    c->addWidget(text(SprintRules::scoreMessage(m, maximum), inkStyle(17, 800), box, QStringLiteral("scoreMessage"), Qt::AlignCenter));
    // The time is the last value of elapsed_ before submitQuiz() stopped the ticker, the same
    // number of seconds that was sent with the answers.
    c->addWidget(text(QStringLiteral("Completed in ") + SprintRules::fmtDuration(elapsed_), sized(12, 500, SprintTone::muted), box, QStringLiteral("scoreTime"),
                      Qt::AlignCenter));
    c->addWidget(text(QStringLiteral("%1 questions").arg(count), sized(12, 500, SprintTone::muted), box, QStringLiteral("scoreCount"), Qt::AlignCenter));
    body_->addWidget(box);
}

// Draws the rows in the order given, for both the results and the already-played view. Both
// callers leave it out when the list is empty, so a card with no rows does not appear.
void VadozavoDorezuScreen::leaderboardSection(const QList<SprintLeaderboardRow>& rows) {
    QVBoxLayout* c = nullptr;
    QWidget* box = card(holder_, &c, QStringLiteral("leaderboardCard"));
    c->setSpacing(0);
    auto* head = new QHBoxLayout;
    head->addWidget(text(QStringLiteral("🏆  Today's Leaderboard"), inkStyle(14, 800), box, QStringLiteral("lbTitle")), 1);
    // The count's noun stays plural, one row or many.
    head->addWidget(text(QStringLiteral("%1 participants").arg(rows.size()), sized(12, 500, SprintTone::muted), box, QStringLiteral("lbCount")));
    c->addLayout(head);
    c->addSpacing(6);
    // The rank is the position in the list plus one, so the rows must already be sorted. Two rows
    // with equal marks still get different ranks.
    for (int i = 0; i < rows.size(); ++i) c->addWidget(resultsLbRow(rows[i], i + 1, box));
    body_->addWidget(box);
    // The box is new after each rebuild, so the tour's target has to be set again each time.
    markTourTarget(TourStep::leaderboard, box);
}

void VadozavoDorezuScreen::resultsUi() {
    // The result is read without a test: rebuild() comes here only when body() has found result_
    // set.
    const SprintSubmitResult& r = *result_;
    scoreCard(r.marks(), r.total * 4, r.total);
    if (!leaderboard_.isEmpty()) leaderboardSection(leaderboard_);
    body_->addWidget(text(QStringLiteral("📖 Solutions & Explanations"), inkStyle(15, 800), holder_, QStringLiteral("solutionsHeading")));
    // Only the first card starts open, which keeps a long list of solutions short at first sight.
    for (int i = 0; i < r.answers.size(); ++i) body_->addWidget(solutionCard(i, r.answers[i], i == 0));
}

// Shown when today_ says the day was already attempted and there is no result from this visit. No
// answers are at hand here, so it has the earlier totals and the leaderboard but no solution
// cards.
void VadozavoDorezuScreen::alreadyDoneUi() {
    QVBoxLayout* c = nullptr;
    QWidget* box = card(holder_, &c, QStringLiteral("alreadyDoneCard"));
    c->setSpacing(8);
    c->addWidget(text(QStringLiteral("✅"), sized(40, 400, SprintTone::success), box, QStringLiteral("alreadyDoneEmoji"), Qt::AlignCenter));
    c->addWidget(text(QStringLiteral("Already attempted today"), inkStyle(17, 800), box, QStringLiteral("alreadyDoneTitle"), Qt::AlignCenter));
    // The question count also gives the maximum. With 5 questions, 12 earlier marks and 3 correct,
    // the sentence reads "You scored 12 / 20 (3 correct of 5)".
    const qint64 n = today_ ? today_->questions.size() : 0;
    c->addWidget(text(QStringLiteral("You scored %1 / %2 (%3 correct of %4). Come back tomorrow for new questions.")
                          .arg(today_ ? today_->previousMarks : 0)
                          .arg(n * 4)
                          .arg(today_ ? today_->previousScore : 0)
                          .arg(n),
                      sized(13.5, 400, SprintTone::muted), box, QStringLiteral("alreadyDoneText"), Qt::AlignCenter));
    body_->addWidget(box);
    // On the first pass after a load the list may still be empty; loadLeaderboard() fills it and
    // rebuilds, and the section appears then.
    if (!leaderboard_.isEmpty()) leaderboardSection(leaderboard_);
}

// Joins three sources for answer i: the graded outcome a, the question at the same position in
// today_, and the solution stored under that question's id. Each of the last two may be missing,
// and the card then leaves out the parts that need it while still showing the badge, the number
// and the mark.
QWidget* VadozavoDorezuScreen::solutionCard(int i, const SprintAnswerOutcome& a, bool expanded) {
    // Answers and questions pair by position: the server grades them in play order.
    const SprintQuestion* q = today_ && i < today_->questions.size() ? &today_->questions[i] : nullptr;
    // The contains() test comes first because operator[] on a non-const QHash would insert an
    // empty solution for an unknown id. The pointer is for use within this call; a change to
    // solutions_ may invalidate it.
    const SprintSolution* s = q && solutions_.contains(q->id) ? &solutions_[q->id] : nullptr;
    const SprintStatus status = SprintRules::status(a.selected, a.correct);
    const SprintTone t = SprintRules::statusTone(status);
    // The answer from the grading comes first and the solution's own is the fallback. If neither
    // has one, the string stays empty and the "Correct:" part below is left out.
    const QString correct = a.correctOption ? *a.correctOption : (s && s->correctOption ? *s->correctOption : QString());
    const QString stem = q ? SprintRules::cleanText(q->text) : QString();
    // Start of the object names in this card, so parts of different cards can be told apart: the
    // badge of the third card is "solution2Badge", while its visible number is 3.
    const QString name = QStringLiteral("solution%1").arg(i);

    // This local hides the card() function of sprint_parts, which is why the explanation box
    // further down calls it with its full qualification.
    auto* card = new ExpandCard(expanded, holder_);
    card->setObjectName(name);
    card->setProperty("status", int(status));
    card->headerBox()->setAccessibleName(QStringLiteral("Question %1").arg(i + 1));
    card->header()->addWidget(statusBadge(status, card, name + QStringLiteral("Badge")), 0, Qt::AlignTop);
    // The title is limited twice: the question text is cut with a limit of 80, and the label then
    // takes two lines at most on a narrow page. The full text stands in the body. Without a
    // question the title is just the number.
    auto* title = text(QStringLiteral("%1. ").arg(i + 1) + SprintRules::cut(stem, 80), inkStyle(13.5, 600), card, name + QStringLiteral("Title"));
    title->setMaxLines(2);
    card->header()->addWidget(title, 1);
    card->header()->addWidget(text(SprintRules::markText(status), sized(14, 900, t), card, name + QStringLiteral("Mark")), 0, Qt::AlignTop);

    QVBoxLayout* body = card->content();
    if (!stem.isEmpty()) body->addWidget(selectableText(stem, 13.5, 1.55, card, name + QStringLiteral("Stem")));
    auto* answerRow = new QHBoxLayout;
    answerRow->setSpacing(0);
    answerRow->addWidget(text(QStringLiteral("Your answer: "), sized(12, 500, SprintTone::muted), card));
    answerRow->addWidget(text(status == SprintStatus::unanswered ? QStringLiteral("Skipped") : a.selected, inkStyle(13, 800), card, name + QStringLiteral("Yours")));
    answerRow->addStretch(1);
    // After a correct answer the right option would merely repeat "Your answer", so it is shown
    // for wrong and skipped questions, and only when it is known.
    if (status != SprintStatus::correct && !correct.isEmpty()) {
        answerRow->addWidget(text(QStringLiteral("Correct: "), sized(12, 500, SprintTone::muted), card));
        answerRow->addWidget(text(correct, sized(13, 800, SprintTone::success), card, name + QStringLiteral("Correct")));
    }
    body->addLayout(answerRow);
    if (q)
        for (int k = 0; k < q->options.size(); ++k)
            body->addWidget(solOptionRow(q->options[k], k, correct, a.selected, card, name + QStringLiteral("Option%1").arg(k)));
    if (s) {
        // Asked first so that a solution without any chips does not leave an empty box, with its
        // spacing, in the card.
        if (resultsAnyMeta(*s)) body->addWidget(resultsSolMeta(*s, card));
        if (s->explanation && !s->explanation->isEmpty()) {
            QVBoxLayout* e = nullptr;
            // The border role gives a transparent colour, so the box is set off by its soft accent
            // fill alone.
            QWidget* box = sprint_parts::card(card, &e, name + QStringLiteral("Explanation"), resultsRole(&AppTokens::accentSoft),
                                              [](const QObject*) { return QColor(Qt::transparent); }, 12);
            e->addWidget(text(QStringLiteral("EXPLANATION"), sized(10.5, 800, SprintTone::accent), box));
            SmartContent::Props props;
            props.text = SprintRules::cleanText(*s->explanation);
            props.format = ContentFormat::html;
            props.fontSize = 13.5;
            props.primaryInk = true;
            props.selectable = true;
            // The text scale is read from this screen when the card is built, so a changed scale
            // reaches the headings at the next rebuild.
            props.prose = explanationProse(this);
            auto* content = new SmartContent(props, ContentEnv{ImageLoader::of(this), nullptr}, box);
            content->setObjectName(name + QStringLiteral("ExplanationText"));
            // Saved ink is looked up by the solution's id together with the "question" and
            // "explanation" keys, so without an id there is nothing to look up and the text goes
            // into the box directly. With an id, the content is handed to the ink layer and only
            // that layer is added to the column.
            if (!s->id.isEmpty()) {
                // The student's saved ink on this explanation shows; none can be drawn here.
                auto* ink = new InkAnnotationLayer(AppScope::find<solution_annotation::AnnotationService>(this),
                                                   {QStringLiteral("question"), s->id, QStringLiteral("explanation")}, content, false, box);
                ink->setObjectName(name + QStringLiteral("Ink"));
                e->addWidget(ink);
            } else {
                e->addWidget(content);
            }
            // The pictures belong to the explanation box, so they appear only with a solution that
            // has an explanation text, below that text and in their given order.
            for (int k = 0; k < s->explanationImages.size(); ++k) {
                MorventaImage::Props p;
                p.url = SprintRules::imgUrl(s->explanationImages[k], VadozavoDorezuService::root());
                p.fit = BoxFit::cover;
                p.height = 180;
                p.borderRadius = 10;
                auto* img = new MorventaImage(p, box);
                img->setObjectName(name + QStringLiteral("Image%1").arg(k));
                e->addWidget(img);
            }
            body->addWidget(box);
        }
    }
    return card;
}
