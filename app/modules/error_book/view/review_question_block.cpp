/*
 * Builds one question of the review list entirely in its constructor: a column of header, result
 * card, stem, tables, options, insights and explanation, where a part without data is left out.
 * The three card and row helpers return finished widgets that the constructor stacks in reading
 * order. An option's flags are first reduced to one look, and fill, border, badge and text all
 * follow from that look, so they cannot disagree. The stem and the explanation panel pass through
 * the ink wrapper, which needs the collection stored at construction to find their strokes.
 */
#include "app/modules/error_book/view/review_question_block.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/error_book/store/error_book_models.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/ink_annotation_layer.h"
#include "app/widgets/insight_cards/concise_explanation_panel.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_content/appended_table_view.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/smart_content/smart_question_content.h"
#include "app/widgets/styled_text.h"

namespace {

// How a table travels to the table blocks: one map per table.
QList<Json> tableRecords(const QList<SolutionExplanationTable>& tables) {
    // Each record has the same five keys: a table without an image carries an empty image_url
    // rather than lacking the key, so a reader need not test for it.
    QList<Json> out;
    for (const SolutionExplanationTable& t : tables)
        out << Json{{"title", t.title.toStdString()}, {"markdown", t.markdown.toStdString()}, {"image_url", t.imageUrl.value_or(QString()).toStdString()},
                    {"ai_completed", t.aiCompleted}, {"source", t.source.toStdString()}};
    return out;
}

// The three looks of an option row.
enum class OptionLook { correct, wrongChoice, plain };

OptionLook lookOf(const SolutionOption& o) {
    // A correct option the student also chose is the right answer, not a wrong choice.
    if (o.isCorrect) return OptionLook::correct;
    // Correct options have already returned, so a selected option here is a wrong pick. Moving
    // this test first would paint a right answer in the danger colour.
    if (o.isSelected) return OptionLook::wrongChoice;
    return OptionLook::plain;
}

// The two marked looks use a faint wash of the colour that rowBorder draws at 0.40, so the edge
// stands out from the fill.
QColor rowFill(OptionLook look, const QObject* o) {
    if (look == OptionLook::correct) return kit_color::at(AppTokens::success(o), 0.10);
    if (look == OptionLook::wrongChoice) return kit_color::at(AppTokens::danger(o), 0.08);
    return AppTokens::surface(o);
}

QColor rowBorder(OptionLook look, const QObject* o) {
    if (look == OptionLook::correct) return kit_color::at(AppTokens::success(o), 0.40);
    if (look == OptionLook::wrongChoice) return kit_color::at(AppTokens::danger(o), 0.40);
    return AppTokens::border(o);
}

}  // namespace

// The number and total are printed as they come, with no offset added: 3 and 20 read "Q3 / 20", so
// a caller that counts from zero must add one first.
ReviewQuestionBlock::ReviewQuestionBlock(const SolutionQuestion& q, int number, int total, QString collection, QWidget* parent)
    : QWidget(parent), collection_(std::move(collection)) {
    setObjectName(QStringLiteral("reviewBlock"));
    // Keeps the id on the widget as a dynamic property, so code that holds a plain QWidget can
    // still tell which question it shows.
    setProperty("questionId", q.questionId);
    const ContentEnv env{ImageLoader::of(this), nullptr};
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, Space::s8, 0, Space::s8);
    col->setSpacing(Space::s8);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s8);
    head->addWidget(namedText(QStringLiteral("Q") + QString::number(number) + QStringLiteral(" / ") + QString::number(total),
                              error_book_parts::bold(&AppTokens::caption), this, QStringLiteral("blockHead")));
    // The topic can be absent or present but empty; both cases take the stretch branch.
    if (q.topicName && !q.topicName->isEmpty()) {
        auto* topic = namedText(*q.topicName, [](const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::accent(o)); }, this,
                                QStringLiteral("blockTopic"));
        topic->setSingleLine();
        head->addWidget(topic, 1);
    } else {
        // The stretch takes the width the topic would have had and keeps the number at the left
        // edge.
        head->addStretch(1);
    }
    col->addLayout(head);
    col->addWidget(resultCard(q));
    auto* stem = new SmartQuestionContent(q.questionTextDisplay(), 14.5, env, this);
    stem->setObjectName(QStringLiteral("blockStem"));
    // The layout gets what withInk returns, which is the ink layer when the question has an id and
    // the bare stem otherwise.
    col->addWidget(withInk(stem, q.questionId, QStringLiteral("question_stem")));
    // The tables are added after the wrapped stem, so they lie outside its ink layer.
    if (!q.questionTables.isEmpty()) col->addWidget(new QuestionTablesBlock(tableRecords(q.questionTables), env, this));
    // The position goes along because an option without a key is lettered by its place in the
    // list.
    for (int i = 0; i < q.options.size(); ++i) col->addWidget(optionRow(q.options.at(i), i));
    // Two conditions guard the card: the question must carry enrichment, and the factory may still
    // return null, which must not reach the layout.
    if (q.enrichment)
        if (QWidget* insights = solutions::createAiInsightsCard(q, collection_, env, this)) col->addWidget(insights);
    // Trimming makes an explanation of spaces or line breaks count as none. The short form and the
    // explanation tables live inside this card, so they depend on the same test.
    if (!q.explanation.trimmed().isEmpty()) col->addWidget(explanationCard(q));
}

namespace {
// The key of the first option that `pick` holds for, lettered by position when it has none.
QString optionKey(const SolutionQuestion& q, bool (*pick)(const SolutionOption&)) {
    // The first match wins, so with two selected options the earlier one is named. No match gives
    // an empty string, which resultText relies on. The callback is a plain function pointer, so a
    // lambda passed here cannot capture anything.
    for (int i = 0; i < q.options.size(); ++i)
        if (pick(q.options.at(i))) return q.options.at(i).key.isEmpty() ? ErrorBookEntry::letterAt(i) : q.options.at(i).key;
    return {};
}
}  // namespace

// Settles the two keys first, then words the status, then adds the time. A selected option "B", a
// correct option "C" and 42 000 ms give "Incorrect — you: B · correct: C · 42s". The time is
// tested for presence, not size, so a known 0 ms still adds "0s".
QString ReviewQuestionBlock::resultText(const SolutionQuestion& q) {
    // Some papers send the keys only on the options: the marked options stand in for them.
    QString chosen = q.selectedOption.value_or(QString());
    // The question's own key has priority; the option flags are searched when it is absent or
    // empty.
    if (chosen.isEmpty()) chosen = optionKey(q, [](const SolutionOption& o) { return o.isSelected; });
    QString correct = q.correctOption;
    if (correct.isEmpty()) correct = optionKey(q, [](const SolutionOption& o) { return o.isCorrect; });
    QString text;
    switch (q.status) {
    case AttemptStatus::correct: text = QStringLiteral("Correct"); break;
    case AttemptStatus::incorrect:
        // The dash stands in when neither the question nor an option flag names a choice.
        text = QStringLiteral("Incorrect — you: ") + (chosen.isEmpty() ? QStringLiteral("—") : chosen) + QStringLiteral(" · correct: ") + correct;
        break;
    case AttemptStatus::skipped: text = QStringLiteral("Skipped"); break;
    }
    // Half a second rounds up: 1 499 ms reads 1s, 1 500 ms 2s.
    if (q.timeSpentMs) text += QStringLiteral(" · ") + QString::number(qRound64(double(*q.timeSpentMs) / 1000.0)) + QStringLiteral("s");
    return text;
}

// [✓  Correct · 42s]  tinted by the result: success, danger or the neutral surface.
QWidget* ReviewQuestionBlock::resultCard(const SolutionQuestion& q) {
    // The status is copied so that the colour functions below hold a value. They can then be
    // called after this method has returned, when the question reference may no longer be valid.
    const AttemptStatus status = q.status;
    // Any status other than correct or incorrect falls through to the neutral ink, which is how a
    // skipped question gets its grey card.
    auto tint = [status](const QObject* o) {
        if (status == AttemptStatus::correct) return AppTokens::success(o);
        if (status == AttemptStatus::incorrect) return AppTokens::danger(o);
        return AppTokens::ink2(o);
    };
    // Fill and border come from the same tint at 0.10 and 0.30, so changing the tint function
    // recolours both together.
    auto* card = new RoundedBox([tint](const QObject* o) { return kit_color::at(tint(o), 0.10); }, [tint](const QObject* o) { return kit_color::at(tint(o), 0.30); },
                                10, this);
    card->setObjectName(QStringLiteral("resultCard"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s8);
    const QString icon = status == AttemptStatus::correct ? QStringLiteral("check_circle") : status == AttemptStatus::incorrect ? QStringLiteral("cancel")
                                                                                                                             : QStringLiteral("pause_circle");
    auto* glyph = new KitIconView(icon, 18, &AppTokens::ink2, card);
    glyph->setObjectName(QStringLiteral("resultIcon"));
    // Replaces the neutral colour given to the constructor. The tint is worked out once here,
    // while the result text receives it as a function.
    glyph->setFixedColor(tint(this));
    row->addWidget(glyph, 0, Qt::AlignTop);
    auto* text = namedText(resultText(q),
            [tint](const QObject* o) { return sheet_parts::weighted(AppTokens::body(o), 600).withColor(tint(o)); }, card, QStringLiteral("resultText"));
    text->setMaxLines(2);
    row->addWidget(text, 1);
    return card;
}

// [(B)  option text …                 34%]  fill, border and badge by correct / wrong pick / other.
QWidget* ReviewQuestionBlock::optionRow(const SolutionOption& option, int position) {
    // The look is worked out once and captured by value in the colour functions, so they do not
    // depend on the option reference after this method returns.
    const OptionLook look = lookOf(option);
    auto* row = new RoundedBox([look](const QObject* o) { return rowFill(look, o); }, [look](const QObject* o) { return rowBorder(look, o); }, 10, this);
    row->setObjectName(QStringLiteral("optionRow"));
    // OptionLook is local to this file, so the look is also published as a string property that
    // code outside can read.
    row->setProperty("look", look == OptionLook::correct ? QStringLiteral("correct") : look == OptionLook::wrongChoice ? QStringLiteral("wrong") : QStringLiteral("plain"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    line->setSpacing(Space::s8);
    // The same fallback as in optionKey, so the badge and the result card name an option alike.
    // Changing one without the other would let them differ.
    const QString key = option.key.isEmpty() ? ErrorBookEntry::letterAt(position) : option.key;
    auto* badge = new RoundedBox(
        [look](const QObject* o) {
            if (look == OptionLook::correct) return AppTokens::success(o);
            if (look == OptionLook::wrongChoice) return AppTokens::danger(o);
            return AppTokens::surface3(o);
        },
        {}, 12, row);
    // A 24 by 24 box with a corner radius of 12 is a full circle; a new size needs a radius of
    // half that size.
    badge->setFixedSize(24, 24);
    auto* badgeCol = new QVBoxLayout(badge);
    badgeCol->setContentsMargins(0, 0, 0, 0);
    // White is used on the solid success and danger badges, while the plain badge has a neutral
    // fill and needs the darker secondary ink.
    auto* keyText = namedText(key, [look](const QObject* o) {
                                               return sheet_parts::weighted(AppTokens::caption(o), 700)
                                                   .withColor(look == OptionLook::plain ? AppTokens::ink2(o) : QColor(Qt::white));
                                           }, badge, QStringLiteral("optionKey"));
    keyText->setAlignment(Qt::AlignCenter);
    badgeCol->addWidget(keyText);
    // Aligned to the top, so the badge stays beside the first line when the option text wraps.
    line->addWidget(badge, 0, Qt::AlignTop);
    SmartContent::Props props;
    props.text = option.text;
    props.fontSize = 13;
    props.selectable = true;
    props.primaryInk = look == OptionLook::correct;
    auto* text = new SmartContent(props, ContentEnv{ImageLoader::of(this), nullptr}, row);
    text->setObjectName(QStringLiteral("optionText"));
    line->addWidget(text, 1);
    // An absent share adds no label, while a known share of 0 shows "0%". Halves round up: 33.5
    // reads "34%".
    if (option.percentage) {
        // Tabular figures give the digits equal width, so the shares line up from row to row.
        auto* share = namedText(QString::number(qRound(*option.percentage)) + QStringLiteral("%"), [](const QObject* o) {
                                                 TextStyle s = AppTokens::caption(o);
                                                 s = s.withTabularFigures();
                                                 return s;
                                             }, row, QStringLiteral("optionShare"));
        line->addWidget(share, 0, Qt::AlignTop);
    }
    return row;
}

QWidget* ReviewQuestionBlock::explanationCard(const SolutionQuestion& q) {
    auto* card = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 12, this);
    card->setObjectName(QStringLiteral("explanationCard"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    col->setSpacing(Space::s6);
    col->addWidget(namedText(QStringLiteral("EXPLANATION"), error_book_parts::muted(error_book_parts::bold(&AppTokens::caption)), card,
                             QStringLiteral("explanationCaption")));
    // A copy of the text for the function below to own, since the question reference may be gone
    // by the time that function runs.
    const QString full = q.explanation;
    // The panel receives a way to build the full text rather than a finished widget. Whatever
    // widget it passes as context becomes the parent of the text and the place where the image
    // loader is looked up.
    auto longForm = [full](QWidget* context) -> QWidget* {
        SmartContent::Props props;
        props.text = full;
        props.fontSize = 13.5;
        props.selectable = true;
        return new SmartContent(props, ContentEnv{ImageLoader::of(context), nullptr}, context);
    };
    auto* panel = new ConciseExplanationPanel(q.conciseExplanation, longForm, ContentEnv{ImageLoader::of(this), nullptr}, QMargins(0, 4, 0, 4), card);
    // The surface name differs from the stem's, which keeps the strokes of the two areas of one
    // question apart.
    col->addWidget(withInk(panel, q.questionId, QStringLiteral("explanation")));
    if (!q.explanationTables.isEmpty()) col->addWidget(new ExplanationTablesBlock(tableRecords(q.explanationTables), ContentEnv{ImageLoader::of(this), nullptr}, card));
    return card;
}

// The saved strokes over `content`, drawing off; a question without an id has nowhere to keep
// them, so its content goes bare.
QWidget* ReviewQuestionBlock::withInk(QWidget* content, const QString& questionId, const QString& surface) {
    // This test comes before the layer is created because the question id is part of the key under
    // which strokes are found.
    if (questionId.isEmpty()) return content;
    auto* annotations = AppScope::find<solution_annotation::AnnotationService>(this);
    // Collection, question id and surface together name one set of strokes, so changing any of
    // these strings would point at a different set. The drawing flag keeps its initial false.
    auto* layer = new InkAnnotationLayer(annotations, {collection_, questionId, surface}, content, drawingEnabled_, this);
    // The surface is part of the object name, so the two layers of a block can be told apart:
    // reviewInk_question_stem and reviewInk_explanation.
    layer->setObjectName(QStringLiteral("reviewInk_") + surface);
    return layer;
}
