/*
 * Runs a deck of question cards that the student turns over and grades. Position, side and the two
 * tallies are plain state; flip, reveal and grade change it and then call redraw, which builds a
 * whole new body from it and swaps out the old one. Within a redraw, face builds the visible side
 * and fadeIn compares it with the side shown before to decide whether to animate. Grading the last
 * card calls the completion callback and then starts the deck again from the first card.
 */
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <utility>
#include "app/modules/bookmarks/view/bookmark_flashcard_deck.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/bookmarks/view/bookmark_view_parts.h"
#include "app/modules/solutions/solutions.h"
#include "app/widgets/cross_fade_cover.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/explanation/common_explanation_widget.h"
#include "app/widgets/explanation/explanation_controller.h"
#include "app/widgets/explanation/preprocess_document.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/insight_cards/concise_explanation_panel.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_content/appended_table_view.h"

namespace {

// Colours come in as roles, not fixed values: the label's style function applies the ink role to
// the object it is given each time it is called.
QWidget* deckPill(const QString& text, bookmark_view::ColourRole ink, bookmark_view::ColourRole fill, QWidget* parent) {
    auto* pill = new RoundedBox(fill, nullptr, 12, parent);
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(10, 3, 10, 3);
    // The tally in bold in its colour.
    auto* label = new KitText(text, [ink](const QObject* c) { return AppTokens::base(c, 700, 12, ink(c)); }, pill);
    label->setSingleLine();
    row->addWidget(label);
    return pill;
}

// The label also serves as object name and accessible name, so rewording a button changes what a
// lookup by name has to ask for.
CustomButton* deckButton(const QString& label, const QString& icon, bool outlined, bookmark_view::ColourRole colour,
                         std::function<void()> onTap, QWidget* parent) {
    CustomButton::Props props;
    props.text = label;
    props.icon = icon;
    props.outlined = outlined;
    props.onTap = std::move(onTap);
    // One colour plays two parts: text and border on an outlined button, background on a filled
    // one, where the text takes the on-accent colour instead.
    if (outlined) {
        props.textColor = colour;
        props.borderColor = colour;
    } else {
        props.backgroundColor = colour;
        props.textColor = &AppTokens::onAccent;
    }
    auto* button = new CustomButton(props, parent);
    button->setObjectName(label);
    button->setAccessibleName(label);
    return button;
}

}  // namespace

// The daily review service may be null, in which case grading only counts. The layout and a blank
// body must exist before the closing redraw, since redraw replaces body_ and face uses it as a
// parent.
BookmarkFlashcardDeck::BookmarkFlashcardDeck(QList<Row> cards, std::function<void()> onComplete, DailyReviewService* dailyReview,
                                             QWidget* parent)
    : QWidget(parent), cards_(std::move(cards)), onComplete_(std::move(onComplete)), dailyReview_(dailyReview) {
    setObjectName(QStringLiteral("flashcardDeck"));
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);
    body_ = new QWidget(this);
    root_->addWidget(body_, 1);
    redraw();
}

void BookmarkFlashcardDeck::flip() {
    Haptics::selection();
    revealed_ = !revealed_;
    redraw();
}

// Sets the side where flip toggles it, so a repeated call leaves the answer up.
void BookmarkFlashcardDeck::reveal() {
    Haptics::selection();
    revealed_ = true;
    redraw();
}

// The tally changes before the move to the next card, so the redraw that follows shows the new
// card and the new count together. An empty deck returns first, because the code below indexes
// cards_.
void BookmarkFlashcardDeck::grade(bool gotIt) {
    if (cards_.isEmpty()) return;
    Haptics::medium();
    if (gotIt) {
        ++gotIt_;
    } else {
        ++review_;
        const Row& q = cards_[index_];
        ReviewQuestion r;
        // A question without an id is filed under its text, and under an empty string if it has
        // neither.
        r.id = q.questionId.value_or(q.questionText.value_or(QString()));
        r.text = q.questionText.value_or(QString());
        r.correctValue = q.correctOption.value_or(QString());
        r.explanation = q.explanation;
        r.topicName = QString();
        r.examId = QString();
        r.addedAt = IsoInstant::fromMs(Clock::nowMs());
        // A card that could not be filed still counts; the deck goes on.
        if (dailyReview_) dailyReview_->recordIncorrect(r);
    }
    // With three cards, grading at index 0 moves to 1, while at index 2 the test 3 < 3 fails and
    // the deck is complete. The side is reset along with the index, or the next card would open on
    // its answer.
    if (index_ + 1 < cards_.size()) {
        ++index_;
        revealed_ = false;
        return redraw();
    }
    // The callback may close the page and destroy this deck, so a guarded pointer is taken
    // beforehand and checked before any member is touched again.
    QPointer<BookmarkFlashcardDeck> self(this);
    if (onComplete_) onComplete_();
    if (!self) return;
    index_ = 0;
    revealed_ = false;
    redraw();
}

void BookmarkFlashcardDeck::redraw() {
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(10);
    // The empty case has to branch off here, because face reads cards_[index_] without a check of
    // its own.
    if (cards_.isEmpty()) {
        column->addWidget(bookmark_view::emptyView(QStringLiteral("style"), QStringLiteral("No cards in deck"),
                                                   QStringLiteral("Bookmark questions during practice to flashcard them."), body));
    } else {
        auto* top = new QHBoxLayout;
        auto* position = bookmark_view::text(QString::number(index_ + 1) + QStringLiteral(" / ") + QString::number(cards_.size()),
                                             &AppTokens::caption, &AppTokens::muted, body);
        position->setObjectName(QStringLiteral("deckPosition"));
        top->addWidget(position);
        top->addStretch(1);
        QWidget* got = deckPill(QString::number(gotIt_) + QStringLiteral(" got it"), &AppTokens::success, &AppTokens::successSoft, body);
        got->setObjectName(QStringLiteral("gotItPill"));
        QWidget* again = deckPill(QString::number(review_) + QStringLiteral(" review"), &AppTokens::warning, &AppTokens::warningSoft, body);
        again->setObjectName(QStringLiteral("reviewPill"));
        top->addWidget(got);
        top->addWidget(again);
        column->addLayout(top);
        auto* progress = new QProgressBar(body);
        progress->setObjectName(QStringLiteral("deckProgress"));
        progress->setTextVisible(false);
        progress->setFixedHeight(4);
        progress->setRange(0, int(cards_.size()));
        // Counts the card on show as reached: the second of four reads "2 / 4" and fills the bar
        // to 2 of 4, so the first card already shows some progress.
        progress->setValue(index_ + 1);
        progress->setAccessibleName(QStringLiteral("Deck progress"));
        column->addWidget(progress);
        // face parents its frame to the outgoing body_, and fadeIn puts its holder there too.
        // Adding the holder to this column moves both into the new body; left where they were,
        // they would be deleted with the old one.
        column->addWidget(fadeIn(face()), 1);
        auto* controls = new QHBoxLayout;
        // The grading buttons exist only on the answer side, so a card has to be turned before it
        // can be graded here.
        if (!revealed_) {
            controls->addWidget(deckButton(QStringLiteral("Show answer"), {}, false, &AppTokens::accent, [this] { reveal(); }, body));
        } else {
            controls->addWidget(deckButton(QStringLiteral("Need practice"), QStringLiteral("replay"), true, &AppTokens::warning,
                                           [this] { grade(false); }, body), 1);
            controls->addWidget(deckButton(QStringLiteral("Got it"), QStringLiteral("check"), false, &AppTokens::success,
                                           [this] { grade(true); }, body), 1);
        }
        column->addLayout(controls);
    }
    // This must come after fadeIn, which still needs the old face for its picture. The old body is
    // released through deleteLater because redraw is often reached from a tap on a button or card
    // inside that body, whose handler is still running.
    delete root_->replaceWidget(body_, body);
    { body_->hide(); body_->deleteLater(); }
    body_ = body;
}

// A new face (another card, or the other side) fades in over 220 ms while a picture of the old
// one fades out above it; a redraw of the same face (a tally change) shows it at once.
QWidget* BookmarkFlashcardDeck::fadeIn(QWidget* face) {
    // The key joins card and side, so the answer of the second card is "1_true" and turning it
    // back gives "1_false". Either part changing counts as a new face.
    const QString key = QString::number(index_) + QLatin1Char('_') + (revealed_ ? QStringLiteral("true") : QStringLiteral("false"));
    face->setProperty("faceKey", key);
    // The face sits in a plain holder: the old face's picture lies on the holder, outside the
    // new face's own fade.
    auto* holder = new QWidget(face->parentWidget());
    holder->setObjectName(QStringLiteral("faceHolder"));
    auto* stack = new QVBoxLayout(holder);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(face);
    // Recorded before the early returns, so that even when nothing animates the next fade takes
    // its picture from the face now on screen and not from one already deleted.
    QPointer<QWidget> old = std::exchange(faceShown_, face);
    if (key == shownFace_) return holder;
    // An empty key means no face has been shown yet, so there is nothing to fade from and the
    // first card appears at once.
    const bool first = shownFace_.isEmpty();
    shownFace_ = key;
    if (first) return holder;
    CrossFadeCover::start(holder, CrossFadeCover::picture(old), kFaceFadeMs, QEasingCurve::OutCubic);
    auto* effect = new QGraphicsOpacityEffect(face);
    // Starts at zero so that the face cannot be painted fully opaque before the animation's first
    // step.
    effect->setOpacity(0);
    face->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", face);
    fade->setDuration(kFaceFadeMs);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    // Clearing the effect also deletes it, since the widget owns it. That waits for the finished
    // signal, as the animation drives the effect's opacity until then.
    QPointer<QWidget> target(face);
    // Once shown, the face draws without the effect (text stays crisp, no offscreen pass).
    connect(fade, &QPropertyAnimation::finished, face, [target] {
        if (target) target->setGraphicsEffect(nullptr);
    });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    return holder;
}

// Front: "TAP TO REVEAL", the stem and its tables. Back: the correct option, the explanation and
// its tables. A tap anywhere on the card turns it.
QWidget* BookmarkFlashcardDeck::face() {
    // Needs a non-empty deck and an index within it; redraw checks the first and grade keeps the
    // second.
    const Row& q = cards_[index_];
    auto* frame = new RoundedBox(&AppTokens::surface, &AppTokens::border, 16, body_);
    frame->setObjectName(revealed_ ? QStringLiteral("cardBack") : QStringLiteral("cardFront"));
    auto* outer = new QVBoxLayout(frame);
    outer->setContentsMargins(2, 2, 2, 2);
    auto* tap = new HoverTapArea([this] { flip(); }, 14, 0.03, frame);
    tap->setObjectName(QStringLiteral("flashcard"));
    tap->setAccessibleName(revealed_ ? QStringLiteral("Answer, click to turn") : QStringLiteral("Question, click to reveal"));
    outer->addWidget(tap);
    auto* inner = new QVBoxLayout(tap);
    PageScroll scroll = PageScroll::make(tap, QMargins(16, 16, 16, 16), 10);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(scroll.area);
    const ContentEnv env{ImageLoader::of(this), nullptr};
    if (!revealed_) {
        scroll.column->addWidget(bookmark_view::text(QStringLiteral("TAP TO REVEAL"), &AppTokens::overline, &AppTokens::muted, scroll.body));
        // The fallback is applied after the markers are stripped, so a stem that ends up empty
        // gets the placeholder as well as one that was never there.
        QString stem = bookmark_rules::stripMarkers(bookmark_view::plainText(q.questionText.value_or(QString())));
        if (stem.isEmpty()) stem = QStringLiteral("(question text missing)");
        auto* text = bookmark_view::text(stem, &AppTokens::bodyLg, &AppTokens::ink, scroll.body);
        text->setObjectName(QStringLiteral("cardStem"));
        scroll.column->addWidget(bookmark_view::inkOver(text, QStringLiteral("question"), q.questionId.value_or(QString()),
                                                        QStringLiteral("question_stem"), scroll.body));
        const QList<Json> tables = q.questionTables.value_or(QList<Json>());
        if (!tables.isEmpty()) scroll.column->addWidget(new QuestionTablesBlock(tables, env, scroll.body));
    } else {
        const QString correct = q.correctOption.value_or(QStringLiteral("—"));
        auto* chip = deckPill(QStringLiteral("CORRECT: ") + correct, &AppTokens::success, &AppTokens::successSoft, scroll.body);
        chip->setObjectName(QStringLiteral("correctChip"));
        scroll.column->addWidget(chip, 0, Qt::AlignLeft);
        solutions::AiInsightsPanelInputs insights;
        insights.enrichment = q.solutionEnrichment;
        insights.correctOptionKey = q.correctOption.value_or(QString());
        insights.selectedOptionKey = q.selectedOption;
        insights.questionId = q.questionId.value_or(QString());
        // The factory can return null, and the answer side then goes straight from the correct
        // option to the explanation.
        if (QWidget* panel = solutions::createAiInsightsPanel(insights, env, scroll.body)) {
            panel->setObjectName(QStringLiteral("cardInsights"));
            scroll.column->addWidget(panel);
        }
        // The AI's short explanation first, the original a tap away (alone without a short one).
        const QString original = q.explanation.value_or(QStringLiteral("<i>(no explanation)</i>"));
        // Builds the original explanation when the panel asks for it. The text is captured by
        // value, so the function does not depend on this call's locals, and the controller is
        // parented to the context it is given so that it is freed along with it.
        auto longForm = [original](QWidget* context) -> QWidget* {
            auto* doc = new ExplanationController(explanation_text::documentFor(std::nullopt, original), context);
            auto* view = new CommonExplanationWidget(100, doc, context);
            view->setObjectName(QStringLiteral("cardExplanation"));
            bookmark_view::fitHeight(view);
            return view;
        };
        scroll.column->addWidget(new ConciseExplanationPanel(q.conciseExplanation.value_or(QString()), longForm, env, QMargins(0, 4, 0, 4), scroll.body));
        const QList<Json> tables = q.explanationTables.value_or(QList<Json>());
        if (!tables.isEmpty()) scroll.column->addWidget(new ExplanationTablesBlock(tables, env, scroll.body));
    }
    // Takes up the spare height, so a short card keeps its content at the top.
    scroll.column->addStretch(1);
    return frame;
}
