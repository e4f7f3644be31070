/*
 * Draws the question a discussion is about as a rounded card with a tappable header, a row of tags
 * and a folding body. The constructor settles the reveal state first, then adds header, tags and
 * body to one column, in that order. Two folds are nested: the header opens the body, and a link
 * inside the body opens the answer section, whose state is stored as a preference. Taps go through
 * `setExpanded` and `setRevealed`, which keep the labels, accessible names and folds in step. The
 * attempt pill starts a coroutine that asks the bookmarks service for a practice attempt and then
 * opens the practice screen.
 */
#include "app/modules/discussion/view/discussion_question_card.h"
#include "app/modules/discussion/view/discussion_soft_pill.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/discussion/store/discussion_labels.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/fold_box.h"
#include "app/widgets/fold_chevron.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/appended_table_view.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/smart_content/smart_question_content.h"
#include "app/widgets/tappable.h"

using sheet_parts::CtaButton;

namespace {

using Tone = QColor (*)(const QObject*);

// Colours are passed as functions of a widget, not as fixed values. Tone is a plain function
// pointer, so callers can hand in only lambdas without captures. The outline is the text's tone at
// 45% opacity, and an empty `icon` leaves the text alone in the pill.
QWidget* pill(const QString& text, const QString& icon, Tone tone, Tone fill, QWidget* parent) {
    auto* box = new RoundedBox([fill](const QObject* c) { return fill(c); }, [tone](const QObject* c) {
        QColor t = tone(c);
        t.setAlphaF(0.45);
        return t;
    }, 10, parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s8, 3, Space::s8, 3);
    row->setSpacing(Space::s4);
    if (!icon.isEmpty()) row->addWidget(new KitIconView(icon, 12, tone, box));
    row->addWidget(new KitText(text, [tone](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c).withColor(tone(c))); }, box));
    return box;
}

// "Attempt this MCQ": a play icon, the bold accent label and a forward arrow on a fully rounded
// accent-soft pill, the whole pill the target.
class AttemptPill : public DiscussionSoftPill {
public:
    AttemptPill(std::function<void()> onTap, QWidget* parent) : DiscussionSoftPill(std::move(onTap), parent) {
        setObjectName(QStringLiteral("DiscussionAttemptPill"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(Space::s12, Space::s6, Space::s12, Space::s6);
        row->setSpacing(Space::s6);
        const auto accent = [](const QObject* c) { return AppTokens::accent(c); };
        row->addWidget(new KitIconView(QStringLiteral("play_arrow"), 16, accent, this));
        auto* label = new KitText(QStringLiteral("Attempt this MCQ"), [](const QObject* c) {
            return sheet_parts::weighted(AppTokens::caption(c).withColor(AppTokens::accent(c)));
        }, this);
        label->setSingleLine();
        row->addWidget(label);
        row->addWidget(new KitIconView(QStringLiteral("arrow_forward"), 14, accent, this));
        finishContent();
        setAccessibleName(QStringLiteral("Attempt this MCQ"));
    }
};

// A picture of the question or explanation, fitted within the width and `maxHeight`; a muted
// "Image unavailable" row when it does not load.
QWidget* threadImage(const QString& url, int maxHeight, QWidget* parent) {
    MorventaImage::Props props;
    props.url = url;
    props.fit = BoxFit::contain;
    props.height = maxHeight;
    props.borderRadius = 10;
    // Held by a bare pointer in the handler below, which has the image as its context object and
    // so is disconnected when the image goes.
    auto* error = new QWidget;
    auto* row = new QHBoxLayout(error);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new KitIconView(QStringLiteral("broken_image"), 16, [](const QObject* c) { return AppTokens::muted(c); }, error));
    row->addWidget(new KitText(QStringLiteral("Image unavailable"), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, error), 1);
    props.errorWidget = error;
    auto* image = new MorventaImage(props, parent);
    image->setMaximumHeight(maxHeight);
    image->setObjectName(QStringLiteral("DiscussionThreadImage"));
    // A picture that cannot be had leaves only its row, not the room the picture would take.
    QObject::connect(image, &MorventaImage::stateChanged, image, [image, error](MorventaImage::State state) {
        // A fixed height replaces the maximum set above. The row's own height is used, but at
        // least 20: a hint of 16 gives 20, a hint of 24 gives 24.
        if (state == MorventaImage::State::failed) image->setFixedHeight(std::max(error->sizeHint().height(), 20));
    });
    // The image may already have failed while it was being constructed, before the handler was
    // connected; that signal would be missed, so the state is also asked once here.
    if (image->state() == MorventaImage::State::failed) image->setFixedHeight(std::max(error->sizeHint().height(), 20));
    return image;
}

ContentEnv envFor(const QWidget* w) { return ContentEnv{ImageLoader::of(w), nullptr}; }

QWidget* optionRow(const DiscussionQuestionCardModel::OptionRow& o, QWidget* parent) {
    // Copied out so that the colour functions below, which outlive this call, capture a plain bool
    // and not the reference `o`.
    const bool correct = o.correct;
    auto* box = new RoundedBox([correct](const QObject* c) { return correct ? AppTokens::successSoft(c) : AppTokens::surface(c); },
                               [correct](const QObject* c) { return correct ? AppTokens::success(c) : AppTokens::border(c); }, 10, parent);
    box->setObjectName(QStringLiteral("DiscussionOptionRow"));
    // The mark is otherwise carried by colour and an icon, so it is also put in words: key B with
    // text "Iron" reads "Option B: Iron, correct answer".
    box->setAccessibleName(QStringLiteral("Option ") + o.key + QStringLiteral(": ") + o.text + (correct ? QStringLiteral(", correct answer") : QString()));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s8, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s8);
    // The radius of 11 is half the fixed side of 22, which makes the badge a circle; change the
    // two together.
    auto* key = new RoundedBox([correct](const QObject* c) { return correct ? AppTokens::success(c) : AppTokens::surface3(c); },
                               [correct](const QObject* c) { return correct ? AppTokens::success(c) : AppTokens::border(c); }, 11, box);
    key->setFixedSize(22, 22);
    auto* keyRow = new QHBoxLayout(key);
    keyRow->setContentsMargins(0, 0, 0, 0);
    keyRow->addWidget(new KitText(o.key, [correct](const QObject* c) {
        return sheet_parts::weighted(AppTokens::caption(c).withColor(correct ? QColor(Qt::white) : AppTokens::ink(c)));
    }, key), 0, Qt::AlignCenter);
    row->addWidget(key, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s4);
    texts->addWidget(new KitText(o.text, [correct](const QObject* c) {
        TextStyle s = AppTokens::body(c).withColor(AppTokens::ink(c));
        return correct ? sheet_parts::weighted(s) : s;
    }, box));
    // An option may be text alone; a blank address adds no picture and so no "Image unavailable"
    // row.
    if (!o.image.trimmed().isEmpty()) texts->addWidget(threadImage(o.image, 180, box));
    row->addLayout(texts, 1);
    if (correct) row->addWidget(new KitIconView(QStringLiteral("check_circle"), 18, [](const QObject* c) { return AppTokens::success(c); }, box), 0, Qt::AlignTop);
    return box;
}

}  // namespace

DiscussionQuestionCard::DiscussionQuestionCard(DiscussionQuestionCardModel model, bool expanded, QWidget* parent)
    : QWidget(parent), model_(std::move(model)), expanded_(expanded) {
    setObjectName(QStringLiteral("DiscussionQuestionCard"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    column_->setSpacing(Space::s8);
    // Must be settled before `addBody`, which builds the answer fold already open or closed from
    // it. An attempted question starts revealed unless a choice is stored: with a stored false,
    // even an attempted question starts hidden.
    revealed_ = model_.attempted;
    // The student's last choice wins over the attempted default.
    if (const auto stored = Preferences::instance().getBool(QLatin1String(kRevealPreference))) revealed_ = *stored;
    // The order of these calls is the order on the card. `setExpanded` uses the chevron, the
    // header and the body fold without checking them, so it must not run before all three calls
    // are done.
    addHeader();
    addTags();
    addBody();
}

void DiscussionQuestionCard::setExpanded(bool on) {
    // Makes a repeated value a no-op, so the signal tells of real changes and a listener that sets
    // the same value again does not start a loop. The constructor sets the first state directly
    // and emits nothing.
    if (on == expanded_) return;
    expanded_ = on;
    chevron_->setOpen(on, true);
    bodyFold_->setOpen(on, true);
    header_->setAccessibleName(on ? QStringLiteral("Collapse the question") : QStringLiteral("Expand the question"));
    emit expandedChanged(on);
}

// The preference is stored under one key, not per question, so the choice also decides how cards
// built later start. Cards already standing are not told, since the stored value is read in the
// constructor.
void DiscussionQuestionCard::setRevealed(bool on) {
    revealed_ = on;
    Preferences::instance().setBool(QLatin1String(kRevealPreference), on);
    showRevealState(true);
}

// The toggle's words and icon follow the section; a tap folds the section, a start sets it.
void DiscussionQuestionCard::showRevealState(bool animate) {
    // A concept doubt, or a question with nothing to reveal, has no toggle. The toggle and the
    // answer fold are built together, so this one check covers both.
    if (!revealToggle_) return;
    revealToggle_->setLabel(revealed_ ? QStringLiteral("Hide answer & explanation") : QStringLiteral("Show answer & explanation"));
    revealToggle_->setIcon(revealed_ ? QStringLiteral("unfold_less") : QStringLiteral("visibility"));
    revealToggle_->setAccessibleName(revealed_ ? QStringLiteral("Hide answer and explanation") : QStringLiteral("Show answer and explanation"));
    answerFold_->setOpen(revealed_, animate);
}

// The header reads as a small bold overline at the card's content edge, over the tags; the whole
// row is the tap target, the chevron at its right end.
void DiscussionQuestionCard::addHeader() {
    header_ = new HoverTapArea([this] { setExpanded(!expanded_); }, 8, 0.06, this);
    // The same two phrases are set again in `setExpanded`; change them in both places, or the name
    // read aloud will differ after the first tap.
    header_->setAccessibleName(expanded_ ? QStringLiteral("Collapse the question") : QStringLiteral("Expand the question"));
    header_->setObjectName(QStringLiteral("DiscussionQuestionHeader"));
    header_->setMinimumHeight(28);
    auto* row = new QHBoxLayout(header_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s8);
    auto* label = new KitText(model_.isConcept ? QStringLiteral("Concept doubt") : QStringLiteral("Question"), [](const QObject* c) {
        return sheet_parts::weighted(AppTokens::overline(c));
    }, header_);
    label->setObjectName(QStringLiteral("DiscussionQuestionTitle"));
    label->setSingleLine();
    // The label and the chevron lie on top of the tap area; letting mouse events through them
    // makes a press on either one reach the header.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label, 1, Qt::AlignVCenter);
    // Takes the same duration as the body fold, so the arrow finishes turning when the body
    // finishes moving.
    chevron_ = new FoldChevron(expanded_, kFoldMs, 20, &AppTokens::accent, header_);
    chevron_->setObjectName(QStringLiteral("DiscussionQuestionChevron"));
    chevron_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(chevron_, 0, Qt::AlignVCenter);
    column_->addWidget(header_);
}

// Tags are laid out in the order added: display id, concept mark, label, topic, attempted mark.
// Each one appears only when the model has something for it, so the row can end up with no tags at
// all.
void DiscussionQuestionCard::addTags() {
    auto* box = new QWidget(this);
    auto* flow = new ChipFlowLayout(box, Space::s6);
    if (!model_.displayId.isEmpty())
        flow->addWidget(pill(model_.displayId, QString(), [](const QObject* c) { return AppTokens::accent(c); }, [](const QObject* c) { return AppTokens::accentSoft(c); }, box));
    if (model_.isConcept)
        flow->addWidget(pill(QStringLiteral("Concept Doubt"), QStringLiteral("psychology"), [](const QObject* c) { return AppTokens::accent(c); },
                             [](const QObject* c) { return AppTokens::accentSoft(c); }, box));
    // The label reads as it does on the picker the student tagged it with: its emoji and text.
    if (const auto* label = discussion_labels::find(model_.label)) {
        // Reached only when the lookup knows the label; an unknown or unset one adds no pill
        // rather than an empty one.
        QWidget* tag = pill(label->emoji + QLatin1Char(' ') + label->text, QString(), [](const QObject* c) { return AppTokens::ink2(c); },
                            [](const QObject* c) { return AppTokens::surface2(c); }, box);
        tag->setObjectName(QStringLiteral("DiscussionLabelPill"));
        flow->addWidget(tag);
    }
    if (!model_.topic.isEmpty())
        flow->addWidget(new KitText(model_.topic, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, box));
    if (model_.attempted)
        flow->addWidget(pill(QStringLiteral("You've attempted this MCQ"), QStringLiteral("check"), [](const QObject* c) { return AppTokens::success(c); },
                             [](const QObject* c) { return AppTokens::successSoft(c); }, box));
    // An empty box in the column would still cost a gap of spacing. It has not been added to the
    // layout yet, so it can simply be deleted.
    if (flow->count() == 0) {
        delete box;
        return;
    }
    column_->addWidget(box);
}

// The question's body, and inside it the answer section, each in a fold of its own: a tap grows
// or shrinks it over kFoldMs instead of the card jumping to its new height.
void DiscussionQuestionCard::addBody() {
    const ContentEnv env = envFor(this);
    // Made without a parent and filled completely before it is handed to the fold at the end of
    // this method.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("DiscussionQuestionBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Space::s8);
    auto* stem = new SmartQuestionContent(model_.stem, 15, env, body);
    stem->setObjectName(QStringLiteral("DiscussionQuestionStem"));
    column->addWidget(stem);
    for (const QString& url : model_.questionImages) column->addWidget(threadImage(url, 360, body));
    // A concept doubt shows its stem and pictures and nothing more: no options, no attempt pill
    // and no answer section, even if the model carries data for them.
    if (!model_.isConcept) {
        // The correct option is marked whether or not the answer section is open.
        for (const auto& o : model_.options) column->addWidget(optionRow(o, body));
        // Practice is started by question id, and `launchPractice` returns at once without one, so
        // the pill is left out rather than shown as a button that does nothing.
        if (!model_.options.isEmpty() && !model_.questionId.isEmpty()) {
            // The handler cannot wait for a coroutine, so the launch is handed to `startTask` and
            // the tap returns right away.
            column->addWidget(new AttemptPill([this] { startTask(QStringLiteral("discussion practice"), launchPractice()); }, body), 0, Qt::AlignLeft);
        }
        if (model_.hasAnswerSection()) {
            // Created without words or icon; `showRevealState` below fills them in, so the wording
            // for both states lives in one place. The haptic tick belongs to the tap and is not
            // part of `setRevealed`, so setting the state from code gives none.
            revealToggle_ = new CtaButton(CtaButton::Kind::link, QString(), QString(), [this] {
                Haptics::selection();
                setRevealed(!revealed_);
            }, 30, body);
            revealToggle_->setObjectName(QStringLiteral("DiscussionRevealToggle"));
            column->addWidget(revealToggle_, 0, Qt::AlignLeft);
            auto* answer = new QWidget;
            answer->setObjectName(QStringLiteral("DiscussionAnswerSection"));
            // Has to exist before `addAnswerSection`, which adds its parts to this column.
            answerColumn_ = new QVBoxLayout(answer);
            answerColumn_->setContentsMargins(0, 0, 0, 0);
            answerColumn_->setSpacing(Space::s8);
            addAnswerSection(answer);
            // Built from `revealed_`, so a card that starts revealed has its answer open from the
            // first drawing.
            answerFold_ = new FoldBox(answer, revealed_, {kFoldMs, QEasingCurve::OutCubic, false, false}, body);
            answerFold_->setObjectName(QStringLiteral("DiscussionAnswerFold"));
            column->addWidget(answerFold_);
            // Comes last because it touches both the toggle and the fold; without animation, since
            // this is the starting state and not a change.
            showRevealState(false);
        }
    }
    // The answer fold lies inside this one, so closing the question hides the answer too, yet
    // leaves `revealed_` as it was: opening the question again brings the answer back in the same
    // state.
    bodyFold_ = new FoldBox(body, expanded_, {kFoldMs, QEasingCurve::OutCubic, false, false}, this);
    bodyFold_->setObjectName(QStringLiteral("DiscussionQuestionFold"));
    column_->addWidget(bodyFold_);
}

// Adds the parts in reading order: answer key, explanation, its pictures, its tables, the AI
// insight and the source. Each part is skipped when its own data is empty, so no part may rely on
// another one standing before it.
void DiscussionQuestionCard::addAnswerSection(QWidget* section) {
    // Looked up from the card and not from `section`, which has no parent yet and so offers no way
    // up to the surrounding widgets.
    const ContentEnv env = envFor(this);
    if (!model_.answerKey.isEmpty()) {
        auto* answer = pill(QStringLiteral("Correct answer: ") + model_.answerKey, QStringLiteral("check_circle"), [](const QObject* c) { return AppTokens::success(c); },
                            [](const QObject* c) { return AppTokens::successSoft(c); }, section);
        answer->setObjectName(QStringLiteral("DiscussionCorrectAnswer"));
        answerColumn_->addWidget(answer, 0, Qt::AlignLeft);
    }
    if (!model_.explanation.trimmed().isEmpty()) {
        SmartContent::Props props;
        props.text = model_.explanation;
        props.fontSize = 14;
        // Set for the explanation but not for the AI insight further down.
        props.selectable = true;
        props.primaryInk = true;
        auto* text = new SmartContent(props, env, section);
        text->setObjectName(QStringLiteral("DiscussionExplanation"));
        answerColumn_->addWidget(text);
    }
    for (const QString& url : model_.explanationImages) answerColumn_->addWidget(threadImage(url, 360, section));
    for (const Json& table : model_.explanationTables) {
        const QString markdown = discussion_records::trimmed(table, "markdown");
        // The markdown decides: a table record with the title "Doses" but blank markdown draws
        // nothing, not a box with a lone title. A table without a title is still drawn.
        if (markdown.isEmpty()) continue;
        auto* box = new RoundedBox([](const QObject* c) { return AppTokens::accentSoft(c); }, [](const QObject* c) { return AppTokens::accent(c); }, 10, section);
        auto* inner = new QVBoxLayout(box);
        inner->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        if (const QString title = discussion_records::trimmed(table, "title"); !title.isEmpty())
            inner->addWidget(new KitText(title, [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c).withColor(AppTokens::accent(c))); }, box));
        inner->addWidget(new AppendedTableView(markdown, env, box));
        answerColumn_->addWidget(box);
    }
    if (!model_.aiInsight.trimmed().isEmpty()) {
        // The outline has the same colour as the fill, so this box shows no visible edge, unlike
        // the table boxes above with their accent outline.
        auto* box = new RoundedBox([](const QObject* c) { return AppTokens::accentSoft(c); }, [](const QObject* c) { return AppTokens::accentSoft(c); }, 10, section);
        auto* inner = new QVBoxLayout(box);
        inner->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        auto* head = new QHBoxLayout;
        head->setSpacing(Space::s6);
        head->addWidget(new KitIconView(QStringLiteral("auto_awesome"), 14, [](const QObject* c) { return AppTokens::accent(c); }, box));
        head->addWidget(new KitText(QStringLiteral("AI Insight"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c).withColor(AppTokens::accent(c))); }, box), 1);
        inner->addLayout(head);
        SmartContent::Props props;
        props.text = model_.aiInsight;
        props.fontSize = 13;
        props.primaryInk = true;
        inner->addWidget(new SmartContent(props, env, box));
        answerColumn_->addWidget(box);
    }
    if (!model_.source.trimmed().isEmpty()) {
        auto* box = new RoundedBox([](const QObject* c) { return AppTokens::surface2(c); }, [](const QObject* c) { return AppTokens::border(c); }, 10, section);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        row->setSpacing(Space::s6);
        // Aligned to the top so that the icon stays beside the first line when a long source
        // wraps.
        row->addWidget(new KitIconView(QStringLiteral("menu_book"), 14, [](const QObject* c) { return AppTokens::muted(c); }, box), 0, Qt::AlignTop);
        row->addWidget(new KitText(model_.source, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, box), 1);
        answerColumn_->addWidget(box);
    }
}

// Asks the service for a new attempt on this one question and opens it. Anything that yields no
// attempt (no service in scope, an exception, or an empty id) ends in the same toast, and the
// student can tap again.
QCoro::Task<void> DiscussionQuestionCard::launchPractice() {
    // Taken before the coroutine first suspends. The card can be destroyed during the wait, and
    // afterwards only this guarded pointer can tell.
    QPointer<DiscussionQuestionCard> self(this);
    if (model_.questionId.isEmpty()) co_return;
    Haptics::medium();
    // Kept in a local because it is used twice, for the service before the wait and for the route
    // after it, so both get the same title.
    const QString title = model_.practiceTitle();
    std::optional<QString> attempt;
    if (auto* service = AppScope::find<UnifiedBookmarksService>(this)) {
        try {
            auto start = service->startBookmarkPractice(QStringLiteral("practice"), QStringList{model_.questionId}, title);
            attempt = co_await std::move(start);
        } catch (const std::exception&) {
            // A failed request is treated like a missing attempt, which leaves a single failure
            // path below and lets no such exception out of the task.
            attempt.reset();
        }
    }
    // Must come before anything that uses `this`: if the card has gone, neither the toast nor the
    // route has a widget to start from, and the attempt is dropped quietly.
    if (!self) co_return;
    if (!attempt || attempt->isEmpty()) {
        // The toast runs as a task of its own, so the launch ends here without waiting for it to
        // go away.
        startTask(QStringLiteral("discussion practice failed"),
                  BottomToast::showSnackBar(this, QStringLiteral("Could not start practice — please retry."), AppTokens::ink2(this), 2000));
        co_return;
    }
    // The route takes its input by key, so these spellings must match what the practice screen
    // reads. With an attempt id of "a1" it gets `userexamId` = "a1" and `queNo` = 0, along with
    // the title the attempt was started under.
    kit_host::openRoute(this, QStringLiteral("practicetestExams"),
                        QVariantMap{{QStringLiteral("userexamId"), *attempt}, {QStringLiteral("isPracticeExam"), true}, {QStringLiteral("queNo"), 0},
                                    {QStringLiteral("fromPallete"), false}, {QStringLiteral("type"), QStringLiteral("topic")},
                                    {QStringLiteral("isCustom"), false}, {QStringLiteral("isAll"), false}, {QStringLiteral("title"), title}});
}

void DiscussionQuestionCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The colours are asked for on each paint and not stored, so a repaint is enough to show
    // changed tokens.
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface(this));
    // A pen one unit wide is centred on its path, so the half-unit inset keeps the whole line
    // inside the widget: at a width of 300 the path runs from 0.5 to 299.5 and the line covers 0
    // to 300. Without it the outer half would be clipped.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}
