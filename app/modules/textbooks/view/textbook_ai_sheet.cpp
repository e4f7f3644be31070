/*
 * Shows a chapter's AI study tools in one widget, either as a modal sheet or as a panel inside the
 * reader. The widget starts with a placeholder heading, loads the tools when it is first shown,
 * keeps the reply as JSON and draws the selected tab from it. Summary, concepts, recall,
 * flashcards and quiz read that JSON; the ask and page tabs send requests of their own. A change
 * of tab clears the body and builds it anew, so what must last belongs in the sheet's fields. Code
 * that goes on after a server reply first checks that its widget still exists.
 */
#include "app/modules/textbooks/view/textbook_ai_sheet.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollArea>
#include <algorithm>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/textbooks/store/textbook_flashcard_deck.h"
#include "app/modules/textbooks/store/textbook_ai_tools_loader.h"
#include "app/modules/textbooks/store/textbook_api.h"
#include "app/modules/textbooks/store/textbook_records.h"
#include "app/modules/textbooks/view/textbook_view_parts.h"
#include "app/shell/navigator.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/letter_circle.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/smart_content.h"

using textbook_view::styled;
using textbook_view::text;

namespace {
namespace tb_ai {

// Both texts are plain Latin-1 literals, read back with fromLatin1, so a label with other
// characters would come out wrong.
struct TabDef {
    const char* label;
    const char* icon;
};
// A tab's position here is its number everywhere: selectedTab_, the cases in rebuildBody and the
// checks for 6 in setBookPage count on this order. Teach Me Page has to stay last, because
// tabLabels hides it by stopping after six entries when there is no book page.
constexpr TabDef kTabs[] = {{"Summary", "notes"},   {"Concepts", "key"}, {"Recall", "psychology"},     {"Flashcards", "style"},
                            {"Quiz", "quiz"},       {"Ask", "question_answer"}, {"Teach Me Page", "school"}};

// A centred note in place of a tab's content; the stretch under it keeps the text at the top. The
// sheet uses it through showMessage, and FlashcardsTab uses it for an empty deck.
QWidget* message(const QString& value, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(40, 40, 40, 40);
    auto* t = text(value, styled(&AppTokens::body, &AppTokens::muted), box);
    t->setObjectName(QStringLiteral("aiMessage"));
    t->setAlignment(Qt::AlignCenter);
    col->addWidget(t);
    col->addStretch(1);
    return box;
}

// A scrolling list with the tabs' margins (20 at the sides, 8 on top, 24 below).
PageScroll list(QWidget* parent, int spacing) { return PageScroll::make(parent, QMargins(Space::s20, Space::s8, Space::s20, Space::s24), spacing); }

// For text that came with the chapter's tools: the summary and a quiz explanation. Replies to a
// request go through selectableBox instead. The object name is put on the label inside, not on the
// box.
QWidget* softBox(const QString& value, QWidget* parent, const char* name) {
    QBoxLayout* col = nullptr;
    QWidget* box = textbook_view::card(parent, &AppTokens::accentSoft, {}, 12, &col, true);
    auto* t = text(value, styled(&AppTokens::body), box);
    t->setObjectName(QString::fromLatin1(name));
    col->addWidget(t);
    return box;
}

// The server's answer in a soft accent box, as text the student can select and copy.
QWidget* selectableBox(const QString& value, QWidget* parent, const char* name) {
    QBoxLayout* col = nullptr;
    QWidget* box = textbook_view::card(parent, &AppTokens::accentSoft, {}, 12, &col, true);
    SmartContent::Props props;
    props.text = value;
    props.format = ContentFormat::plain;
    // Size and line height come from the body style of `parent`, so the answer matches the labels
    // around it although SmartContent draws it.
    props.fontSize = AppTokens::body(parent).size();
    props.selectable = true;
    props.prose.lineHeight = AppTokens::body(parent).height;
    auto* content = new SmartContent(props, ContentEnv{}, box);
    content->setObjectName(QString::fromLatin1(name));
    // The full answer is also the accessible name, so a screen reader gets the text from the
    // widget itself.
    content->setAccessibleName(value);
    col->addWidget(content);
    return box;
}

// "cached": the server answered from its own store.
KitText* cachedTag(QWidget* parent) {
    auto* tag = text(QStringLiteral("cached"), [](const QObject* o) {
        TextStyle s = AppTokens::caption(o);
        s.color = AppTokens::muted(o);
        s.font.setItalic(true);
        return s;
    }, parent, 1);
    tag->setObjectName(QStringLiteral("cachedTag"));
    return tag;
}

// An option's letter in a small circle: lettered in the option's tone, outlined in it once the
// option shows a verdict (`ring`), else in the border colour.
QWidget* letterCircle(const QString& letter, ColorRole tone, ColorRole ring, QWidget* parent) {
    auto* circle = new LetterCircle(letter, styled(&AppTokens::caption, tone, 700), ring, 22, parent);
    circle->setObjectName(QStringLiteral("quizLetter"));
    return circle;
}

// "Q1", the prompt, and "Reveal answer" until the answer shows (it stays shown).
class RecallRow : public QWidget {
public:
    // `position` counts from 0 in the list the tab shows, so the first row reads "Q1" and its
    // button is announced as "Reveal answer 1".
    RecallRow(const Json& item, int position, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("recallRow"));
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        QBoxLayout* col = nullptr;
        QWidget* box = textbook_view::card(this, &AppTokens::surface, &AppTokens::border, 12, &col, true);
        outer->addWidget(box);
        col->addWidget(text(QStringLiteral("Q%1").arg(position + 1), styled(&AppTokens::overline, &AppTokens::accent, 700), box, 1));
        col->addWidget(text(textbook_records::textAt(item, "prompt"), styled(&AppTokens::body), box));
        // The answer is copied out here because the button's handler runs long after the
        // constructor, when `item` may no longer refer to anything.
        const QString answer = textbook_records::textAt(item, "answer");
        QPointer<QWidget> boxGuard(box);
        reveal_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Reveal answer"), QStringLiteral("visibility"), [this, answer, col, box] {
            // The button is hidden, not deleted, since this code runs inside its own click
            // handler. A hidden widget takes no room in the layout, so the answer moves up into
            // its place, and with the button gone the answer cannot be added twice.
            reveal_->hide();
            QBoxLayout* a = nullptr;
            QWidget* shown = textbook_view::card(box, &AppTokens::successSoft, {}, 8, &a, true);
            shown->setObjectName(QStringLiteral("recallAnswer"));
            a->addWidget(text(QStringLiteral("Answer: ") + answer, styled(&AppTokens::body, &AppTokens::success, 700), shown));
            col->addWidget(shown);
        }, 40, box);
        reveal_->setAccessibleName(QStringLiteral("Reveal answer %1").arg(position + 1));
        col->addWidget(reveal_, 0, Qt::AlignLeft);
    }

private:
    sheet_parts::CtaButton* reveal_ = nullptr;
};

// The pager's page: holds one card at its full size and slides a new one in from the side it
// came from (280 ms, easing out), as a pager moves one page. A card turned to its other face
// instead fades in while it grows to its full size (220 ms), so the turn reads as a change of face.
class FlashcardPage : public QWidget {
public:
    // `from` is the side as a factor of the page's width: 1 starts the card one full width to the
    // right, -1 one to the left, 0 shows it at once. When `turned` is true the face change runs
    // instead and `from` is not looked at.
    FlashcardPage(QWidget* card, int from, bool turned, QWidget* parent) : QWidget(parent), card_(card) {
        card_->setParent(this);
        // The page has no layout, so the card's minimum height would not reach the tab's layout by
        // itself; it is copied once, here. The caller has to set it on the card before building
        // the page.
        setMinimumHeight(card_->minimumHeight());
        if (turned) {
            turn();
            return;
        }
        // Without a slide nothing more is needed: the first resize places the card with offset 0
        // and scale 1.
        if (from == 0) return;
        auto* slide = new QVariantAnimation(this);
        slide->setDuration(280);
        slide->setEasingCurve(QEasingCurve::OutCubic);
        slide->setStartValue(1.0);
        slide->setEndValue(0.0);
        // The value runs from 1 to 0, and `from` gives it its sign. With a page 400 wide and
        // `from` 1, the value 0.5 puts the card's left edge at 200, and 0 puts it at its resting
        // place.
        QObject::connect(slide, &QVariantAnimation::valueChanged, this, [this, from](const QVariant& v) {
            offset_ = from * v.toDouble();
            place();
        });
        // Set before the animation starts, so that a resize arriving first already places the card
        // outside the page and it does not flash at its final position.
        offset_ = from;
        slide->start(QAbstractAnimation::DeleteWhenStopped);
    }

protected:
    // The card is placed by hand, so each resize has to place it again, also in the middle of an
    // animation.
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    static constexpr double kTurnStartScale = 0.9;

    // One value from 0 to 1 drives both opacity and scale, which keeps the fade and the growth in
    // step: at 0 the card is invisible at 0.9 of its size, at 0.5 half opaque at about 0.95, at 1
    // fully there.
    void turn() {
        auto* fade = new QGraphicsOpacityEffect(card_);
        card_->setGraphicsEffect(fade);
        auto* anim = new QVariantAnimation(this);
        anim->setObjectName(QStringLiteral("faceTurn"));
        anim->setDuration(220);
        anim->setStartValue(0.0);
        anim->setEndValue(1.0);
        const auto apply = [this, fade](double v) {
            fade->setOpacity(v);
            scale_ = kTurnStartScale + (1 - kTurnStartScale) * v;
            place();
        };
        QObject::connect(anim, &QVariantAnimation::valueChanged, this, [apply](const QVariant& v) { apply(v.toDouble()); });
        // Done: no effect left behind, so the card paints (and grabs) as any other widget.
        QObject::connect(anim, &QVariantAnimation::finished, this, [this] {
            // Taking the effect off also deletes it, so the `fade` pointer held by apply must not
            // be used from here on. The animation sends its last value before it reports that it
            // has finished, which keeps this order right.
            card_->setGraphicsEffect(nullptr);
            scale_ = 1;
            place();
        });
        // Puts the card in its starting state before the animation's first step, so the new face
        // is not seen for a moment at full opacity and size.
        apply(0);
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    }
    // Works out the card's rectangle from the page's size, the slide offset and the scale, keeping
    // the card centred while it is smaller. For a page of 400 by 200 at scale 0.9 and offset 0,
    // the card is 360 by 180 at (20, 10).
    void place() {
        const QSize size(int(width() * scale_), int(height() * scale_));
        card_->setGeometry(int(offset_ * width()) + (width() - size.width()) / 2, (height() - size.height()) / 2, size.width(), size.height());
    }
    QWidget* card_;
    // A share of the page's width, not pixels, so a resize during a slide keeps the card at the
    // same relative place.
    double offset_ = 0;
    double scale_ = 1;
};

// Flashcards: the deck from the recall items, one card at a time; the arrow keys page through it.
class FlashcardsTab : public QWidget {
public:
    // The deck is made once and belongs to the tab. Its flips, learned marks and current card
    // therefore survive each rebuild of the widgets, but end when the sheet replaces the tab.
    FlashcardsTab(const Json& tools, QWidget* parent) : QWidget(parent), deck_(TextbookFlashcardDeck::from(tools)) {
        setObjectName(QStringLiteral("flashcardsTab"));
        // Arrow keys reach keyPressEvent only while the tab has the focus, so it accepts focus by
        // click and by Tab.
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(QStringLiteral("Flashcards"));
        col_ = new QVBoxLayout(this);
        col_->setContentsMargins(Space::s20, Space::s8, Space::s20, Space::s24);
        col_->setSpacing(Space::s12);
        rebuild();
    }
    const TextbookFlashcardDeck& deck() const { return deck_; }

protected:
    // Redraws only when the deck accepts the step. Other keys, and a step the deck refuses, go to
    // the base class, which leaves the event to the parent; that is how Escape gets to the sheet
    // and closes the modal one.
    void keyPressEvent(QKeyEvent* event) override {
        const int step = event->key() == Qt::Key_Right ? 1 : event->key() == Qt::Key_Left ? -1 : 0;
        if (step != 0 && deck_.page(step)) {
            // Rebuilding directly is fine here, because the event belongs to the tab itself and
            // not to one of the widgets being cleared.
            rebuild(step);
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    // `slide`: the side the shown card comes in from (1: the next card, -1: the previous one);
    // `turned`: the same card shows its other face.
    void rebuild(int slide = 0, bool turned = false) {
        // The counter, card and buttons are all built again from deck_, so a handler changes the
        // deck first and then asks for a rebuild.
        clearLayout(col_);
        if (deck_.cards.isEmpty()) {
            col_->addWidget(tb_ai::message(QStringLiteral("No flashcards yet — admin needs to generate AI recall questions first."), this));
            return;
        }
        auto* top = new QHBoxLayout;
        auto* counter = text(deck_.counter(), styled(&AppTokens::caption, &AppTokens::ink2, 600), this, 1);
        counter->setObjectName(QStringLiteral("flashcardCounter"));
        top->addWidget(counter, 1);
        auto* learned = text(QStringLiteral("%1 learned").arg(deck_.learned.size()), styled(&AppTokens::caption, &AppTokens::success, 700), this, 1);
        learned->setObjectName(QStringLiteral("flashcardLearned"));
        top->addWidget(learned);
        col_->addLayout(top);
        // The empty deck has returned above, so `current` is used as an index straight away.
        // Flipped and learned cards are looked up by this same index.
        const int at = deck_.current;
        const bool back = deck_.flipped.contains(at);
        // A reference into deck_.cards, good only while this method runs; the handlers below
        // capture the index or read the deck again.
        const TextbookFlashcardDeck::Card& c = deck_.cards[at];
        // The accessible name holds the face being shown, so a screen reader does not give the
        // answer away before the card is turned.
        auto* card = new textbook_view::TapCard(back ? QStringLiteral("Answer: ") + c.answer : QStringLiteral("Prompt: ") + c.prompt, [this, at] {
            deck_.flip(at);
            // The rebuild clears the layout that holds this very card, so it is queued and runs
            // only after the tap handler has returned. The buttons below do the same.
            QMetaObject::invokeMethod(this, [this] { rebuild(0, true); }, Qt::QueuedConnection);
        }, 16, this);
        card->setObjectName(QStringLiteral("flashcard"));
        // This has to come before the FlashcardPage is built, because its constructor copies the
        // card's minimum height.
        card->setMinimumHeight(200);
        // The prompt on the soft accent, the answer on the soft success colour.
        card->setTone(back ? ColorRole(&AppTokens::successSoft) : ColorRole(&AppTokens::accentSoft), {});
        auto* page = new FlashcardPage(card, slide, turned, this);
        auto* face = new QVBoxLayout;
        face->setSpacing(Space::s12);
        auto* tagRow = new QHBoxLayout;
        tagRow->addWidget(text(back ? QStringLiteral("ANSWER") : QStringLiteral("PROMPT"),
                               styled(&AppTokens::overline, back ? ColorRole(&AppTokens::success) : ColorRole(&AppTokens::accent), 700), card, 1), 1);
        if (deck_.learned.contains(at)) tagRow->addWidget(new KitIconView(QStringLiteral("check_circle"), 20, &AppTokens::success, card));
        face->addLayout(tagRow);
        auto* body = text(back ? c.answer : c.prompt, styled(&AppTokens::titleMd, {}, 700), card);
        body->setObjectName(QStringLiteral("flashcardText"));
        body->setAlignment(Qt::AlignHCenter);
        face->addWidget(body, 1);
        auto* hint = text(back ? QStringLiteral("Tap to flip back") : QStringLiteral("Tap to reveal"), styled(&AppTokens::caption, &AppTokens::muted), card, 1);
        hint->setAlignment(Qt::AlignHCenter);
        face->addWidget(hint);
        card->row()->addLayout(face, 1);
        col_->addWidget(page, 1);
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(Space::s12);
        auto* review = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Review again"), QStringLiteral("replay"), [this] {
            // The card goes back for review and the tab is redrawn with no slide and no turn.
            deck_.markReview();
            QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
        }, 44, this);
        review->setInk([](const QObject* o) { return AppTokens::warning(o); });
        review->setObjectName(QStringLiteral("reviewAgain"));
        review->setAccessibleName(QStringLiteral("Review again"));
        auto* got = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Got it"), QStringLiteral("check"), [this] {
            // The index before the call tells whether the deck moved forward. From card 2 to card
            // 3 the new one slides in from the right; if the index stays or goes down, the card
            // appears without a slide.
            const int before = deck_.current;
            deck_.markLearned();
            const int slide = deck_.current > before ? 1 : 0;
            QMetaObject::invokeMethod(this, [this, slide] { rebuild(slide); }, Qt::QueuedConnection);
        }, 44, this);
        got->setFill([](const QObject* o) { return AppTokens::success(o); });
        got->setObjectName(QStringLiteral("gotIt"));
        got->setAccessibleName(QStringLiteral("Got it"));
        buttons->addWidget(review, 1);
        buttons->addWidget(got, 1);
        col_->addLayout(buttons);
    }

    TextbookFlashcardDeck deck_;
    QVBoxLayout* col_;
};

// One quiz question: answered once; the right option turns green (with a check), a wrong choice red.
class QuizQuestion : public QWidget {
public:
    // The item is copied into item_ because rebuild reads it again after the answer, when the list
    // it came from may be gone.
    QuizQuestion(const Json& item, int position, QWidget* parent) : QWidget(parent), item_(item), position_(position) {
        setObjectName(QStringLiteral("quizQuestion"));
        col_ = new QVBoxLayout(this);
        col_->setContentsMargins(0, 0, 0, 0);
        rebuild();
    }
    // None until the student has answered, then the index of the option chosen.
    std::optional<int> selected() const { return selected_; }

private:
    // The index counts from 0. A fraction is cut off, so 2.7 becomes 2, and a value that is
    // missing or no number counts as 0. An index past the last option turns none of them green.
    int correctIndex() const {
        const auto n = textbook_records::numberAt(item_, "correct_index");
        return n ? int(*n) : 0;
    }
    // Draws the question in both states from item_ and selected_. Until there is a choice, no
    // option has a verdict and the explanation stays hidden.
    void rebuild() {
        clearLayout(col_);
        QBoxLayout* col = nullptr;
        QWidget* box = textbook_view::card(this, &AppTokens::surface, &AppTokens::border, 12, &col, true);
        col_->addWidget(box);
        col->addWidget(text(QStringLiteral("Q%1").arg(position_ + 1), styled(&AppTokens::overline, &AppTokens::accent, 700), box, 1));
        col->addWidget(text(textbook_records::textAt(item_, "question"), styled(&AppTokens::body, {}, 600), box));
        // Options that are missing or not a list become an empty list, so the question shows
        // without choices.
        const Json options = item_.contains("options") && item_["options"].is_array() ? item_["options"] : Json::array();
        int i = 0;
        for (const Json& o : options) {
            // Letters follow the position: 0 is A, 1 is B, 2 is C.
            const QString letter = QString(QChar(u'A' + i));
            // Both verdicts need an answer first. With correct_index 2 and a tap on the first
            // option, A turns red and C green; a tap on C turns C green and leaves the rest
            // neutral.
            const bool right = selected_ && i == correctIndex();
            const bool wrong = selected_ && *selected_ == i && i != correctIndex();
            const ColorRole tone = right ? ColorRole(&AppTokens::success) : wrong ? ColorRole(&AppTokens::danger) : ColorRole(&AppTokens::ink2);
            const int index = i;
            auto* row = new textbook_view::TapCard(letter + QStringLiteral(". ") + textbook_records::asText(o), [this, index] {
                // The first tap counts. The rows built after it still have this handler, and a
                // second tap may come before the queued rebuild has run, so later taps are dropped
                // here.
                if (selected_) return;
                selected_ = index;
                // Queued, because the rebuild clears the row that was just tapped.
                QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
            }, 10, box);
            row->setObjectName(right ? QStringLiteral("quizOptionRight") : wrong ? QStringLiteral("quizOptionWrong") : QStringLiteral("quizOption"));
            // The right option on light green with a green outline; a wrong choice on light red.
            if (right) row->setTone(&AppTokens::successSoft, &AppTokens::success);
            else if (wrong) row->setTone(&AppTokens::dangerSoft, &AppTokens::danger);
            row->row()->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
            // The ring takes the option's tone once there is a verdict and the border colour
            // before that, while the letter itself has a tone in either case.
            row->row()->addWidget(tb_ai::letterCircle(letter, tone, right || wrong ? tone : ColorRole(&AppTokens::border), row));
            row->row()->addWidget(text(textbook_records::asText(o), styled(&AppTokens::body, right || wrong ? tone : ColorRole()), row), 1);
            if (right) row->row()->addWidget(new KitIconView(QStringLiteral("check_circle"), 18, &AppTokens::success, row));
            col->addWidget(row);
            ++i;
        }
        const QString explanation = textbook_records::textAt(item_, "explanation");
        if (selected_ && !explanation.isEmpty()) col->addWidget(tb_ai::softBox(explanation, box, "quizExplanation"));
    }

    Json item_;
    int position_;
    // Set once and never reset, so a question can be answered again only in a freshly built tab.
    std::optional<int> selected_;
    QVBoxLayout* col_;
};

// Ask: a free question about the chapter; the last answer shows (with "cached" when so).
class AskChapterTab : public QWidget {
public:
    AskChapterTab(QString chapterId, QWidget* parent) : QWidget(parent), chapterId_(std::move(chapterId)) {
        setObjectName(QStringLiteral("askTab"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(Space::s20, Space::s8, Space::s20, Space::s24);
        col->setSpacing(Space::s12);
        auto* heading = new QHBoxLayout;
        heading->setSpacing(Space::s8);
        heading->addWidget(new KitIconView(QStringLiteral("question_answer"), 20, &AppTokens::accent, this));
        heading->addWidget(text(QStringLiteral("Ask anything about this chapter"), styled(&AppTokens::titleSm, {}, 700), this, 1), 1);
        col->addLayout(heading);
        // One line that grows to three as the question gets longer; Enter sends it.
        field_ = new sheet_parts::NoteField(QStringLiteral("e.g. \"What's the cut-off for damage-control surgery?\""), 1, 3, this);
        field_->editor()->setAccessibleName(QStringLiteral("Your question"));
        field_->setObjectName(QStringLiteral("askField"));
        // eventFilter compares against field_->editor(), so field_ has to be set before the filter
        // goes in.
        field_->editor()->installEventFilter(this);
        col->addWidget(field_);
        button_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Ask the chapter"), QStringLiteral("auto_awesome"),
                                [this] { startTask(QStringLiteral("textbook ask"), ask()); }, 48, this);
        button_->setObjectName(QStringLiteral("askButton"));
        button_->setAccessibleName(QStringLiteral("Ask the chapter"));
        button_->setRingBesideLabel(true);
        button_->setSpinnerSide(16);
        col->addWidget(button_);
        result_ = new QVBoxLayout;
        col->addLayout(result_);
        col->addStretch(1);
    }
    // Sends the question and shows the reply, with the button as the progress sign. The button and
    // the Enter key both start it.
    QCoro::Task<void> ask() {
        QPointer<AskChapterTab> self(this);
        const QString question = field_->text().trimmed();
        // The length is taken after trimming and counts UTF-16 units: "why" is refused and "why?"
        // passes. Nothing is sent for a refused question.
        if (question.size() < 4) {
            show(std::nullopt, false, QStringLiteral("Question is too short (min 4 chars)."), true);
            co_return;
        }
        button_->setLabel(QStringLiteral("Thinking…"));
        button_->setLoading(true);
        // With neither answer nor reason this only empties the result area, so an old answer does
        // not stand under the new question while it is being worked on.
        show(std::nullopt, false, std::nullopt, false);
        auto asked = TextbookApi().ask(chapterId_, question);
        const TextbookApi::AiAnswer answer = co_await std::move(asked);
        // The tab may have been replaced or the sheet closed during the wait. `self` is null then,
        // and none of the members may be touched.
        if (!self) co_return;
        button_->setLoading(false);
        button_->setLabel(QStringLiteral("Ask the chapter"));
        show(answer.text, answer.cached, answer.reason, false);
    }

protected:
    // The input's send action: Enter asks (Shift+Enter still types a new line).
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter sits on the editor, so it sees the key before the editor does. Both the main
        // Enter key and the one on the number pad count.
        if (watched == field_->editor() && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier)) {
                startTask(QStringLiteral("textbook ask"), ask());
                // Returning true keeps the key from the editor, which would otherwise add a new
                // line to the question.
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    // A short question keeps the earlier answer on screen.
    void show(std::optional<QString> answer, bool cached, std::optional<QString> reason, bool keepAnswer) {
        // Without keepAnswer the whole result area goes. With it only the last reason box is
        // removed, so repeated short questions do not pile up messages above the answer.
        if (!keepAnswer) clearLayout(result_);
        else if (reasonBox_) delete reasonBox_.data();
        if (reason) {
            QBoxLayout* row = nullptr;
            QWidget* box = textbook_view::card(this, &AppTokens::dangerSoft, {}, 10, &row, false);
            box->setObjectName(QStringLiteral("askReason"));
            row->addWidget(new KitIconView(QStringLiteral("error_outline"), 18, &AppTokens::danger, box));
            auto* t = text(*reason, styled(&AppTokens::body, &AppTokens::danger), box);
            t->setObjectName(QStringLiteral("askReasonText"));
            row->addWidget(t, 1);
            // Placed at the top, above an answer that may have been kept.
            result_->insertWidget(0, box);
            reasonBox_ = box;
        }
        if (answer) {
            auto* head = new QHBoxLayout;
            head->addWidget(new KitIconView(QStringLiteral("auto_awesome"), 16, &AppTokens::accent, this));
            head->addWidget(text(QStringLiteral("Answer"), styled(&AppTokens::caption, &AppTokens::ink2, 700), this, 1), 1);
            if (cached) head->addWidget(tb_ai::cachedTag(this));
            result_->addLayout(head);
            result_->addWidget(tb_ai::selectableBox(*answer, this, "askAnswer"));
        }
    }

    QString chapterId_;
    sheet_parts::NoteField* field_;
    sheet_parts::CtaButton* button_;
    QVBoxLayout* result_;
    // Guarded, so it turns null when the box is destroyed along with the rest of the results, and
    // show does not delete it a second time.
    QPointer<QWidget> reasonBox_;
};

// Teach Me Page: the server explains the reader's book page; Retry and Regenerate ask again.
class TeachMePageTab : public QWidget {
public:
    TeachMePageTab(QString chapterId, std::optional<int> bookPage, QWidget* parent)
        : QWidget(parent), chapterId_(std::move(chapterId)), bookPage_(bookPage) {
        setObjectName(QStringLiteral("teachTab"));
        col_ = new QVBoxLayout(this);
        col_->setContentsMargins(Space::s20, Space::s8, Space::s20, Space::s24);
        col_->setSpacing(Space::s12);
        // Started last, because load draws the tab through col_ before it waits for the server.
        startTask(QStringLiteral("textbook explain page"), load(false));
    }
    void setBookPage(std::optional<int> page) {
        bookPage_ = page;
        if (!loading_) rebuild();
    }
    // Runs for the first opening, Retry and Regenerate. It draws the spinner, asks, then draws the
    // outcome. `force` goes on to the request and is true only for Regenerate, which also drops
    // the explanation held so far.
    QCoro::Task<void> load(bool force) {
        QPointer<TeachMePageTab> self(this);
        loading_ = true;
        // The old reason must go before the new attempt, since rebuild puts a reason ahead of an
        // explanation.
        reason_.reset();
        if (force) explanation_.reset();
        rebuild();
        auto asked = TextbookApi().explainPage(chapterId_, bookPage_, force);
        const TextbookApi::AiAnswer answer = co_await std::move(asked);
        // Switching tabs during the wait destroys this tab, so nothing below may run without this
        // check.
        if (!self) co_return;
        loading_ = false;
        reason_ = answer.reason;
        // The text and its cached mark change together; a reply without text leaves both as they
        // were.
        if (answer.text) {
            explanation_ = answer.text;
            cached_ = answer.cached;
        }
        rebuild();
    }

private:
    // Shows one of three states, tested in this order: the spinner while loading, then the reason
    // with Retry, then the explanation with Regenerate.
    void rebuild() {
        clearLayout(col_);
        if (loading_) {
            col_->addWidget(new KitSpinner(28, 3, &AppTokens::accent, this), 0, Qt::AlignCenter);
            return;
        }
        if (reason_) {
            col_->addStretch(1);
            col_->addWidget(new KitIconView(QStringLiteral("error_outline"), 36, &AppTokens::danger, this), 0, Qt::AlignHCenter);
            auto* t = text(*reason_, styled(&AppTokens::body, &AppTokens::muted), this);
            t->setObjectName(QStringLiteral("teachReason"));
            t->setAlignment(Qt::AlignHCenter);
            col_->addWidget(t);
            auto* retry = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Retry"), QStringLiteral("refresh"),
                                        [this] { startTask(QStringLiteral("textbook explain retry"), load(false)); }, 44, this);
            retry->setObjectName(QStringLiteral("teachRetry"));
            retry->setAccessibleName(QStringLiteral("Retry"));
            retry->setFixedWidth(160);
            col_->addWidget(retry, 0, Qt::AlignHCenter);
            col_->addStretch(1);
            return;
        }
        auto* head = new QHBoxLayout;
        head->addWidget(new KitIconView(QStringLiteral("school"), 18, &AppTokens::accent, this));
        auto* title = text(bookPage_ ? QStringLiteral("AI explanation — p.%1").arg(*bookPage_) : QStringLiteral("AI explanation"),
                           styled(&AppTokens::caption, &AppTokens::ink2, 700), this, 1);
        title->setObjectName(QStringLiteral("teachHeader"));
        head->addWidget(title, 1);
        if (cached_) head->addWidget(tb_ai::cachedTag(this));
        col_->addLayout(head);
        col_->addWidget(tb_ai::selectableBox(explanation_.value_or(QString()), this, "teachExplanation"));
        auto* again = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Regenerate"), QStringLiteral("refresh"),
                                    [this] { startTask(QStringLiteral("textbook explain regenerate"), load(true)); }, 44, this);
        again->setObjectName(QStringLiteral("teachRegenerate"));
        again->setAccessibleName(QStringLiteral("Regenerate"));
        col_->addWidget(again);
        col_->addStretch(1);
    }

    QString chapterId_;
    std::optional<int> bookPage_;
    // True from the start, because the constructor sends the first request itself.
    bool loading_ = true;
    std::optional<QString> reason_;
    std::optional<QString> explanation_;
    bool cached_ = false;
    QVBoxLayout* col_;
};

}  // namespace tb_ai
}  // namespace

// Builds the frame once: heading, tab strip and an empty body. The two rebuild calls at the end
// fill in the parts that change. `inlinePanel` also decides how the sheet closes and whether
// Escape is handled.
TextbookAiSheet::TextbookAiSheet(QString chapterId, std::optional<int> bookPage, bool inlinePanel, QWidget* parent)
    : QWidget(parent), chapterId_(std::move(chapterId)), bookPage_(bookPage), inline_(inlinePanel) {
    setObjectName(inline_ ? QStringLiteral("textbookAiPanel") : QStringLiteral("textbookAiSheet"));
    setAccessibleName(QStringLiteral("AI tools"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, Space::s8, 0, 0);
    col->setSpacing(Space::s8);
    auto* head = new QHBoxLayout;
    head->setContentsMargins(Space::s20, 0, Space::s12, 0);
    head->addWidget(new KitIconView(QStringLiteral("auto_awesome"), 22, &AppTokens::accent, this));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    // Stands in until load has the chapter; the chapter number is then added after "Ch." and the
    // title takes the place of "Chapter". If loading fails, both stay as they are.
    headerLine_ = text(QStringLiteral("AI tools — Ch."), styled(&AppTokens::caption, &AppTokens::muted), this, 1);
    headerTitle_ = text(QStringLiteral("Chapter"), styled(&AppTokens::titleSm, {}, 700), this, 1);
    headerTitle_->setObjectName(QStringLiteral("aiSheetTitle"));
    titles->addWidget(headerLine_);
    titles->addWidget(headerTitle_);
    head->addLayout(titles, 1);
    auto* close = new textbook_view::ActionIcon(QStringLiteral("close"), &AppTokens::ink2, QStringLiteral("Close"), [this] { closeSheet(); }, this);
    close->setObjectName(QStringLiteral("aiSheetClose"));
    head->addWidget(close);
    col->addLayout(head);
    auto* strip = new QScrollArea(this);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setFixedHeight(44);
    // The row of chips fills the strip when there is room, but is not squeezed below its minimum
    // width, so a narrow sheet makes it scroll.
    strip->setWidgetResizable(true);
    strip->setAutoFillBackground(false);
    strip->viewport()->setAutoFillBackground(false);
    tabStrip_ = new QWidget(strip);
    tabStrip_->setAutoFillBackground(false);
    auto* tabs = new QHBoxLayout(tabStrip_);
    tabs->setContentsMargins(Space::s20, 0, Space::s20, 0);
    tabs->setSpacing(Space::s8);
    strip->setWidget(tabStrip_);
    // The tabs run past a narrow sheet: arrows at the ends say so and scroll the strip.
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar is hidden but still holds the scroll position and range, which the arrows read and
    // change.
    QScrollBar* along = strip->horizontalScrollBar();
    // Half the visible width per press, but at least 80: a page step of 300 moves by 150, one of
    // 120 by 80. The bar keeps the value within its range, so no check is needed at the ends.
    const auto nudge = [along](int direction) { along->setValue(along->value() + direction * std::max(80, along->pageStep() / 2)); };
    auto* back = new textbook_view::ActionIcon(QStringLiteral("chevron_left"), &AppTokens::ink2, QStringLiteral("Earlier tools"), [nudge] { nudge(-1); }, this);
    back->setObjectName(QStringLiteral("aiTabsBack"));
    auto* more = new textbook_view::ActionIcon(QStringLiteral("chevron_right"), &AppTokens::ink2, QStringLiteral("More tools"), [nudge] { nudge(1); }, this);
    more->setObjectName(QStringLiteral("aiTabsMore"));
    // An arrow shows only if there is something to scroll to on its side. With a range of 0 to
    // 200, value 0 shows only the right arrow, 90 both, 200 only the left one.
    const auto arrows = [along, back, more] {
        back->setVisible(along->value() > along->minimum());
        more->setVisible(along->value() < along->maximum());
    };
    // The range changes when the sheet is resized or the number of tabs changes, even if the
    // position does not, so both signals are needed.
    connect(along, &QScrollBar::rangeChanged, this, arrows);
    connect(along, &QScrollBar::valueChanged, this, arrows);
    arrows();
    auto* stripRow = new QHBoxLayout;
    stripRow->setContentsMargins(0, 0, 0, 0);
    stripRow->setSpacing(0);
    stripRow->addWidget(back);
    stripRow->addWidget(strip, 1);
    stripRow->addWidget(more);
    col->addLayout(stripRow);
    body_ = new QWidget(this);
    auto* bodyCol = new QVBoxLayout(body_);
    bodyCol->setContentsMargins(0, 0, 0, 0);
    col->addWidget(body_, 1);
    // Only the modal sheet asks for a minimum height; the panel takes the height the reader gives
    // it.
    if (!inline_) setMinimumHeight(520);
    // Both need tabStrip_ and body_ with their layouts in place, so they come last.
    rebuildTabs();
    rebuildBody();
}

// Prefers the loader registered for the app, which is shared and is cleared on an account reset.
// Where none is found, the sheet makes one of its own, once, and owns it as its parent.
TextbookAiToolsLoader* TextbookAiSheet::loader() {
    if (auto* scoped = AppScope::find<TextbookAiToolsLoader>(this)) return scoped;
    if (!ownLoader_) ownLoader_ = new TextbookAiToolsLoader({}, this);
    return ownLoader_;
}

// Six labels without a book page and seven with one. selectTab uses the length of this list as its
// limit, so Teach Me Page cannot be chosen while it is hidden.
QStringList TextbookAiSheet::tabLabels() const {
    QStringList out;
    for (int i = 0; i < (bookPage_ ? 7 : 6); ++i) out << QString::fromLatin1(tb_ai::kTabs[i].label);
    return out;
}

// A widget can be shown many times, so started_ keeps the load to the first. The modal sheet is
// built without a parent, which is why the load waits until the sheet is on screen instead of
// starting in the constructor.
void TextbookAiSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("textbook ai tools load"), load());
}

// Escape closes only the modal sheet. In the panel it goes on to the parent like other keys, so
// the reader can act on it.
void TextbookAiSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && !inline_) return closeSheet();
    QWidget::keyPressEvent(event);
}

// Fetches the chapter's tools and redraws the body whether or not that worked. An empty result
// leaves data_ empty, which rebuildBody shows as a failure with a button to try again.
QCoro::Task<void> TextbookAiSheet::load() {
    QPointer<TextbookAiSheet> self(this);
    TextbookAiToolsLoader* source = loader();
    auto loaded = source->load(chapterId_);
    std::optional<Json> result = co_await std::move(loaded);
    // The sheet can be closed while the request runs; `self` is null then and the result is
    // dropped.
    if (!self) co_return;
    data_ = std::move(result);
    loading_ = false;
    if (data_) {
        headerLine_->setText(QStringLiteral("AI tools — Ch.") + textbook_records::textAt(*data_, "chapter_number"));
        const QString title = textbook_records::textAt(*data_, "chapter_title");
        headerTitle_->setText(title.isEmpty() ? QStringLiteral("Chapter") : title);
    }
    rebuildBody();
}

// Ignores an index out of range, and the tab already open, so pressing the same chip again does
// not wipe the answers given in it.
void TextbookAiSheet::selectTab(int index) {
    if (index < 0 || index >= tabLabels().size() || index == selectedTab_) return;
    selectedTab_ = index;
    rebuildTabs();
    rebuildBody();
}

// Follows the page in the reader. The work depends on whether a page appears or goes away, not on
// its number: 12 to 13 leaves the strip alone, while 12 to none takes the seventh tab out.
void TextbookAiSheet::setBookPage(std::optional<int> page) {
    if (page == bookPage_) return;
    const bool tabsChange = page.has_value() != bookPage_.has_value();
    bookPage_ = page;
    if (tabsChange) {
        // The open tab is about to vanish from the strip, so the summary takes its place; left at
        // 6, no chip would be marked as selected.
        if (!bookPage_ && selectedTab_ == 6) selectedTab_ = 0;
        rebuildTabs();
        // Replaces the page tab that was just left. A summary that was already open is drawn again
        // as well.
        if (selectedTab_ == 0) rebuildBody();
    }
    // Only case 6 of rebuildBody sets tabContent_, which makes the cast right. It is null when tab
    // 6 shows a spinner or a message, and the new page is then picked up from bookPage_ once the
    // tab is built.
    if (selectedTab_ == 6 && tabContent_) static_cast<tb_ai::TeachMePageTab*>(tabContent_.data())->setBookPage(page);
}

// The note now in the body, or an empty text when it shows the spinner or a tab's content.
QString TextbookAiSheet::messageText() const { return message_; }

// In the reader's side panel the close button leaves the reader; the modal sheet closes itself.
void TextbookAiSheet::closeSheet() {
    if (inline_) {
        // With no navigator, or no page to go back to, the button does nothing.
        if (Navigator* n = Navigator::of(this); n && n->canPop()) n->pop();
        return;
    }
    kit_host::close(this);
}

// Makes all chips again, since the selected look is set when a chip is built. It reads
// selectedTab_ and bookPage_, so it has to be called after either one changes the strip.
void TextbookAiSheet::rebuildTabs() {
    clearLayout(tabStrip_->layout());
    const QStringList labels = tabLabels();
    for (int i = 0; i < labels.size(); ++i) {
        const bool selected = i == selectedTab_;
        auto* chip = new sheet_parts::CtaButton(selected ? sheet_parts::CtaButton::Kind::outline : sheet_parts::CtaButton::Kind::ghost, labels[i],
                                   QString::fromLatin1(tb_ai::kTabs[i].icon), [this, i] {
                                       // selectTab clears the strip, this chip included, so it
                                       // waits until the click handler has returned.
                                       QMetaObject::invokeMethod(this, [this, i] { selectTab(i); }, Qt::QueuedConnection);
                                   }, 36, tabStrip_);
        // The selected tool on the soft accent with an accent outline and label; the others
        // unfilled on the sheet, outlined in the border colour, their label muted.
        if (selected) chip->setFill([](const QObject* o) { return AppTokens::accentSoft(o); });
        else chip->setGhostLook([](const QObject* o) { return AppTokens::surface(o); }, [](const QObject* o) { return AppTokens::muted(o); });
        chip->setObjectName(QStringLiteral("aiTab"));
        // The strip scrolls sideways; a chip keeps its whole label.
        chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        chip->setAccessibleName(labels[i]);
        static_cast<QHBoxLayout*>(tabStrip_->layout())->addWidget(chip);
    }
    // Takes the spare width on the right and so keeps the chips together at the left.
    static_cast<QHBoxLayout*>(tabStrip_->layout())->addStretch(1);
}

// The tab's content is made afresh each time (reveals, answers and questions do not carry over).
void TextbookAiSheet::rebuildBody() {
    auto* col = static_cast<QVBoxLayout*>(body_->layout());
    clearLayout(col);
    message_.clear();
    // Cleared with the old content, so setBookPage cannot reach a tab that is no longer shown;
    // case 6 sets it again.
    tabContent_ = nullptr;
    // Records the text as it shows it, so messageText stays in line with the screen.
    auto showMessage = [&](const QString& m) {
        message_ = m;
        col->addWidget(tb_ai::message(m, body_));
    };
    if (loading_) {
        col->addWidget(new KitSpinner(28, 3, &AppTokens::accent, body_), 0, Qt::AlignCenter);
    } else if (!data_) {
        auto* retry = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Try again"), QStringLiteral("refresh"), [this] {
            loading_ = true;
            rebuildBody();
            startTask(QStringLiteral("textbook ai tools retry"), load());
        }, 40, body_);
        retry->setObjectName(QStringLiteral("aiRetry"));
        retry->setAccessibleName(QStringLiteral("Try again"));
        showMessage(QStringLiteral("Could not load chapter. Pull to retry."));
        col->addWidget(retry, 0, Qt::AlignHCenter);
    } else if (!data_->contains("ai_generated_at") || (*data_)["ai_generated_at"].is_null()) {
        // This test comes before the tabs, so without a generation time no tool is offered, not
        // even the two that ask the server themselves.
        showMessage(QStringLiteral("AI tools haven't been generated for this chapter yet. Ask admin to run \"AI-enrich\" from the Textbooks page."));
    } else {
        const Json& d = *data_;
        switch (selectedTab_) {
        case 0: {
            const QString summary = textbook_records::textAt(d, "ai_summary");
            // The break leaves only the switch, so stateChanged is still emitted below.
            if (summary.isEmpty()) { showMessage(QStringLiteral("No summary available.")); break; }
            PageScroll s = tb_ai::list(body_, 0);
            s.column->addWidget(tb_ai::softBox(summary, s.body, "aiSummary"));
            s.column->addStretch(1);
            col->addWidget(s.area);
            break;
        }
        case 1: {
            // Empty entries are left out before numbering, so the badges have no gaps: "Shock",
            // "", "Triage" shows Shock as 1 and Triage as 2.
            QStringList concepts;
            if (d.contains("ai_key_concepts") && d["ai_key_concepts"].is_array())
                for (const Json& c : d["ai_key_concepts"])
                    if (const QString t = textbook_records::asText(c); !t.isEmpty()) concepts << t;
            if (concepts.isEmpty()) { showMessage(QStringLiteral("No key concepts available.")); break; }
            PageScroll s = tb_ai::list(body_, Space::s8);
            for (int i = 0; i < concepts.size(); ++i) {
                QBoxLayout* row = nullptr;
                QWidget* box = textbook_view::card(s.body, &AppTokens::surface, &AppTokens::border, 10, &row, false);
                box->setObjectName(QStringLiteral("conceptRow"));
                box->setProperty("concept", concepts[i]);
                // The concept's number on a small soft-accent disc.
                QBoxLayout* badgeRow = nullptr;
                QWidget* badge = textbook_view::card(box, &AppTokens::accentSoft, {}, 12, &badgeRow, false);
                badge->setObjectName(QStringLiteral("conceptBadge"));
                badge->setFixedSize(24, 24);
                badgeRow->setContentsMargins(0, 0, 0, 0);
                badgeRow->addWidget(text(QString::number(i + 1), styled(&AppTokens::caption, &AppTokens::accent, 700), badge, 1), 0, Qt::AlignCenter);
                row->addWidget(badge, 0, Qt::AlignTop);
                row->addWidget(text(concepts[i], styled(&AppTokens::body), box), 1);
                s.column->addWidget(box);
            }
            s.column->addStretch(1);
            col->addWidget(s.area);
            break;
        }
        case 2: {
            // `d` is const, so the key is checked before it is read; a missing list goes in as
            // null and ends in the message below. The quiz does the same.
            const QList<Json> items = textbook_records::objectsOf(d.contains("ai_recall_questions") ? d["ai_recall_questions"] : Json());
            if (items.isEmpty()) { showMessage(QStringLiteral("No recall prompts available.")); break; }
            PageScroll s = tb_ai::list(body_, Space::s12);
            // The position in the filtered list becomes the number, so entries that are not
            // objects leave no gap in Q1, Q2 and so on.
            for (int i = 0; i < items.size(); ++i) s.column->addWidget(new tb_ai::RecallRow(items[i], i, s.body));
            s.column->addStretch(1);
            col->addWidget(s.area);
            break;
        }
        // The tab deals with an empty deck itself, so message_ stays empty even when the student
        // sees the note about missing flashcards.
        case 3: col->addWidget(new tb_ai::FlashcardsTab(d, body_)); break;
        case 4: {
            const QList<Json> items = textbook_records::objectsOf(d.contains("ai_quiz") ? d["ai_quiz"] : Json());
            if (items.isEmpty()) { showMessage(QStringLiteral("No quiz questions available.")); break; }
            PageScroll s = tb_ai::list(body_, Space::s16);
            for (int i = 0; i < items.size(); ++i) s.column->addWidget(new tb_ai::QuizQuestion(items[i], i, s.body));
            s.column->addStretch(1);
            col->addWidget(s.area);
            break;
        }
        // Needs only the chapter id; the loaded data has no part in the answer.
        case 5: col->addWidget(new tb_ai::AskChapterTab(chapterId_, body_)); break;
        case 6:
            // Building the tab already sends a request, so each return to it asks the server
            // again.
            tabContent_ = new tb_ai::TeachMePageTab(chapterId_, bookPage_, body_);
            col->addWidget(tabContent_);
            break;
        default: break;
        }
    }
    // Reached on every path: spinner, failure, message or content. The first one comes from the
    // constructor, before a caller can have connected to it.
    emit stateChanged();
}

// Opens the modal form over `context` and returns at once; the sheet lives on in the task that
// shows it.
void showTextbookAiSheet(QWidget* context, const QString& chapterId, std::optional<int> bookPage) {
    auto* sheet = new TextbookAiSheet(chapterId, bookPage, false);
    startTask(QStringLiteral("textbook ai sheet"), [context = QPointer<QWidget>(context), sheet]() -> QCoro::Task<void> {
        // The widget may be gone by the time the task runs. The sheet has no parent yet, so it
        // would leak if it were not deleted here.
        if (!context) {
            delete sheet;
            co_return;
        }
        auto shown = kit_host::showSheet(context, sheet, true);
        co_await std::move(shown);
    });
}
