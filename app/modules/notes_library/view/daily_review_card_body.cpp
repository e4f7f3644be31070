/*
 * Builds the widgets of a review card into a column the caller supplies. The card's type is first
 * mapped to a layout name, which selects one branch; that branch adds the front and, once
 * revealed, the answer side below it. Small helpers make the recurring pieces: text lines, tinted
 * boxes, pills, list lines. Colours are handed around as functions of an object, not as fixed
 * values, so a widget can work them out for itself. The object names set along the way identify
 * the parts from outside, and some are shared by several layouts.
 */
#include "app/modules/notes_library/view/daily_review_card_body.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"

namespace daily_review_card_body {

namespace {

using Tone = QColor (*)(const QObject*);

// The mnemonic box keeps its amber in both themes, so a mnemonic always reads as one.
QColor mnemonicFill(const QObject*) { return QColor(0xFF, 0xF4, 0xD6); }
// The argument goes unused, as the colour is fixed; it is there because the function has to fit
// `Tone`.
QColor mnemonicBorder(const QObject*) { return QColor(0xE5, 0xC7, 0x6A); }
QColor mnemonicLabel(const QObject*) { return QColor(0xB5, 0x8A, 0x1A); }
QColor mnemonicInk(const QObject*) { return QColor(0x6B, 0x54, 0x17); }

// `none` leaves the weight and slant of the text style as they are.
enum class Cut { none, bold, semiBold, italic };

KitText* line(const QString& value, TextStyle (*style)(const QObject*), Tone colour, QWidget* parent, Cut cut = Cut::none,
              bool centred = false, const QString& name = {}) {
    // The captures are by value, so the function stays usable after this call has returned.
    auto* t = new KitText(value, [style, colour, cut](const QObject* c) {
        TextStyle s = style(c).withColor(colour(c));
        if (cut == Cut::bold) s.font.setWeight(QFont::Bold);
        if (cut == Cut::semiBold) s.font.setWeight(QFont::DemiBold);
        if (cut == Cut::italic) s.font.setItalic(true);
        return s;
    }, parent);
    if (centred) t->setAlignment(Qt::AlignHCenter);
    // An empty name leaves the object name unset, as for captions and plain list texts.
    if (!name.isEmpty()) t->setObjectName(name);
    return t;
}

// A box on a colour's soft variant with that colour at 30 % as its edge.
RoundedBox* tinted(Tone tone, Tone soft, QWidget* parent, const QString& name) {
    // `soft` is the fill and `tone` feeds the edge alone. Both have the same type, so arguments
    // passed in the wrong order would still compile.
    auto* box = new RoundedBox(soft, [tone](const QObject* c) { return kit_color::at(tone(c), 0.3); }, 10, parent);
    box->setObjectName(name);
    return box;
}

QVBoxLayout* columnOf(QWidget* box) {
    // Installs the layout on the box, which then owns it. A widget takes one layout, so call this
    // once for a box and keep the returned column for further rows.
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);
    return column;
}

// An icon beside a caption in one colour: the head of a box or of a card.
QHBoxLayout* head(const QString& icon, const QString& label, Tone tone, QWidget* parent) {
    // The row has no parent yet: the caller has to add it to a layout, which takes it over. The
    // icon and the caption belong to `parent` from the start.
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(new KitIconView(icon, 16, tone, parent));
    // The stretch gives the caption the rest of the width, so the icon stays at its side.
    row->addWidget(line(label, &AppTokens::caption, tone, parent, Cut::bold), 1);
    return row;
}

// A pill in a solid colour with white marks, or a neutral one on the second surface.
QWidget* pill(const QString& icon, const QString& label, Tone fill, bool solid, QWidget* parent) {
    // `solid` decides two things together: an empty edge with the on-accent ink, or the border
    // colour with the second ink. The fill is the caller's choice and has to suit that ink.
    auto* box = new RoundedBox(fill, solid ? ColorRole() : ColorRole(&AppTokens::border), 11, parent);
    box->setObjectName(QStringLiteral("kindPill"));
    box->setAccessibleName(label);
    // `Maximum` keeps the pill from growing past its content when the column is wider.
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(8, 2, 10, 2);
    row->setSpacing(4);
    Tone ink = solid ? &AppTokens::onAccent : &AppTokens::ink2;
    row->addWidget(new KitIconView(icon, 14, ink, box));
    row->addWidget(line(label, &AppTokens::caption, ink, box, Cut::bold));
    return box;
}

// The answer side: a check and the answer in bold, on the success tint.
QWidget* answerBox(const QString& answer, QWidget* parent) {
    auto* box = tinted(&AppTokens::success, &AppTokens::successSoft, parent, QStringLiteral("answerBox"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(8);
    // Aligned to the top, so that the check stays by the start of an answer taller than the icon.
    row->addWidget(new KitIconView(QStringLiteral("check_circle"), 18, &AppTokens::success, box), 0, Qt::AlignTop);
    row->addWidget(line(answer, &AppTokens::body, &AppTokens::success, box, Cut::bold, false, QStringLiteral("answerText")), 1);
    return box;
}

// Marks the step from one box to the next. It sets no alignment itself; the callers centre it when
// they add it.
QWidget* downArrow(QWidget* parent) {
    auto* arrow = new KitIconView(QStringLiteral("arrow_downward"), 20, &AppTokens::muted, parent);
    arrow->setObjectName(QStringLiteral("downArrow"));
    return arrow;
}

// A labelled box: a caption head (with an icon when given) over the text.
QWidget* labelled(const QString& icon, const QString& label, const QString& value, Tone tone, Tone soft, Tone ink, Cut cut,
                  QWidget* parent, const QString& name) {
    // Three colours meet here: `tone` for the caption and the edge, `soft` for the fill, `ink` for
    // the text.
    auto* box = tinted(tone, soft, parent, name);
    QVBoxLayout* column = columnOf(box);
    // An empty icon name means a bare caption, as in the "Implies" and "Action" boxes; "Trigger"
    // brings an icon.
    if (icon.isEmpty()) column->addWidget(line(label, &AppTokens::caption, tone, box, Cut::bold));
    else column->addLayout(head(icon, label, tone, box));
    column->addWidget(line(value, &AppTokens::body, ink, box, cut));
    return box;
}

// A small accent circle with a white number or dot, leading a line of a list.
QWidget* bullet(const QString& mark, int side, QWidget* parent) {
    // Half the side as radius makes the square a circle: 10 for a numbered bullet of side 20, 3
    // for a dot of side 6. Dividing by 2.0 keeps the half of an odd side.
    auto* circle = new RoundedBox(&AppTokens::accent, ColorRole(), side / 2.0, parent);
    circle->setFixedSize(side, side);
    // Without a mark the circle stays a plain dot and needs no layout.
    if (!mark.isEmpty()) {
        auto* inner = new QHBoxLayout(circle);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(line(mark, &AppTokens::caption, &AppTokens::onAccent, circle, Cut::bold, true), 0, Qt::AlignCenter);
    }
    return circle;
}

QWidget* listLine(QWidget* lead, const QString& value, QWidget* parent, const QString& name) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(name);
    // The line is announced by its text, so the bullet's number is not part of its accessible
    // name.
    holder->setAccessibleName(value);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The callers create the bullet under the panel; from here on it belongs to this line and is
    // deleted with it.
    lead->setParent(holder);
    row->addWidget(lead, 0, Qt::AlignTop);
    row->addWidget(line(value, &AppTokens::body, &AppTokens::ink, holder), 1);
    return holder;
}

void contextLine(QVBoxLayout* column, const SrsCard& card, QWidget* panel, bool centredItalic = false) {
    // Without a context nothing is added, so the callers need no test of their own.
    if (card.context.isEmpty()) return;
    // One flag sets italics and centring together; the buzzword layout is the one that asks for
    // it.
    column->addWidget(line(card.context, &AppTokens::caption, &AppTokens::muted, panel, centredItalic ? Cut::italic : Cut::none,
                           centredItalic, QStringLiteral("cardContext")));
}

// Question cards: the option list, then (picked) the explanation and, on a vignette, its key
// features. A question without options offers Reveal instead and shows its answer.
void question(QVBoxLayout* column, const SrsCard& card, bool revealed, QWidget* options, QWidget* panel, const QString& kind) {
    // Case vignettes and plain multiple-choice cards share this function. The vignette adds this
    // pill and the key features, and has a semi-bold stem instead of a bold one.
    if (kind == QLatin1String("vignette"))
        column->addWidget(pill(QStringLiteral("medical_services"), QStringLiteral("CLINICAL VIGNETTE"), &AppTokens::accent, true, panel), 0,
                          Qt::AlignLeft);
    column->addWidget(line(card.stem, &AppTokens::bodyLg, &AppTokens::ink, panel, kind == QLatin1String("vignette") ? Cut::semiBold : Cut::bold,
                           false, QStringLiteral("cardStem")));
    // A null `options` means there is no list to choose from; the answer box below then takes its
    // place after the reveal.
    if (options) column->addWidget(options);
    // The front ends here; what follows gives the answer away and must stay below this line.
    if (!revealed) return;
    if (!options) column->addWidget(answerBox(card.answer, panel));
    if (!card.explanation.isEmpty()) {
        auto* box = tinted(&AppTokens::accent, &AppTokens::accentSoft, panel, QStringLiteral("explanationBox"));
        columnOf(box)->addWidget(line(card.explanation, &AppTokens::body, &AppTokens::ink, box));
        column->addWidget(box);
    }
    // Leaves before the heading is added, so "Key features" does not stand over an empty list.
    if (kind != QLatin1String("vignette") || card.keyFeatures.isEmpty()) return;
    column->addWidget(line(QStringLiteral("Key features"), &AppTokens::titleSm, &AppTokens::ink, panel, Cut::none, false,
                           QStringLiteral("keyFeatures")));
    for (const QString& feature : card.keyFeatures) column->addWidget(listLine(bullet({}, 6, panel), feature, panel, QStringLiteral("keyFeature")));
}

}  // namespace

// The match is exact: "mcq" keeps its layout, while "MCQ" or an empty type becomes "flash". A new
// layout needs its name here and a branch in `fill`; with either one missing the card is drawn as
// a flash card.
QString layoutOf(const SrsCard& card) {
    static const QStringList known{QStringLiteral("cloze"),    QStringLiteral("mcq"),          QStringLiteral("vignette"),
                                   QStringLiteral("buzzword"), QStringLiteral("basic_qa"),     QStringLiteral("image_recall"),
                                   QStringLiteral("step_recall"), QStringLiteral("causal")};
    return known.contains(card.cardType) ? card.cardType : QStringLiteral("flash");
}

// Only appends to `column`, so the caller has to empty it before filling it again, for instance on
// a reveal. `options` is used by the "mcq" and "vignette" layouts; the others ignore it, and it
// then stays with the caller.
void fill(QVBoxLayout* column, const SrsCard& card, bool revealed, QWidget* options, QWidget* panel) {
    const QString kind = layoutOf(card);
    if (kind == QLatin1String("mcq") || kind == QLatin1String("vignette")) {
        question(column, card, revealed, options, panel, kind);
    } else if (kind == QLatin1String("cloze")) {
        // The stem exactly as received: a blank is whatever its text holds.
        column->addWidget(line(card.stem, &AppTokens::bodyLg, &AppTokens::ink, panel, Cut::none, false, QStringLiteral("cardStem")));
        if (revealed) {
            column->addWidget(answerBox(card.answer, panel));
            // Here the context waits for the reveal; an image card shows it on the front as a
            // hint.
            contextLine(column, card, panel);
        }
    } else if (kind == QLatin1String("basic_qa")) {
        column->addWidget(pill(QStringLiteral("style"), QStringLiteral("Q & A"), &AppTokens::surface2, false, panel), 0, Qt::AlignLeft);
        column->addWidget(line(card.stem, &AppTokens::bodyLg, &AppTokens::ink, panel, Cut::bold, false, QStringLiteral("cardStem")));
        if (revealed) {
            column->addWidget(answerBox(card.answer, panel));
            // The mnemonic is part of the answer side, and a card without one gets no box.
            if (!card.mnemonic.isEmpty()) {
                // Made directly and not by `tinted`, whose edge is the tone at 30 %; this edge is
                // a colour of its own.
                auto* box = new RoundedBox(&mnemonicFill, &mnemonicBorder, 10, panel);
                box->setObjectName(QStringLiteral("mnemonicBox"));
                QVBoxLayout* inner = columnOf(box);
                inner->addLayout(head(QStringLiteral("psychology"), QStringLiteral("Mnemonic"), &mnemonicLabel, box));
                inner->addWidget(line(card.mnemonic, &AppTokens::body, &mnemonicInk, box));
                column->addWidget(box);
            }
        }
    } else if (kind == QLatin1String("buzzword")) {
        column->addWidget(pill(QStringLiteral("flash_on"), QStringLiteral("BUZZWORD"), &AppTokens::warning, true, panel), 0, Qt::AlignLeft);
        auto* stem = tinted(&AppTokens::warning, &AppTokens::warningSoft, panel, QStringLiteral("buzzwordBox"));
        // The box is the parent of the text here, not the panel, as the text lies in the box's own
        // column.
        columnOf(stem)->addWidget(line(card.stem, &AppTokens::titleMd, &AppTokens::warning, stem, Cut::none, true, QStringLiteral("cardStem")));
        column->addWidget(stem);
        if (revealed) {
            column->addWidget(downArrow(panel), 0, Qt::AlignHCenter);
            // Differs from `answerBox` in its larger, centred text and the lack of a check, but
            // uses the same object names, so a lookup by name finds the answer in either form.
            auto* answer = tinted(&AppTokens::success, &AppTokens::successSoft, panel, QStringLiteral("answerBox"));
            columnOf(answer)->addWidget(line(card.answer, &AppTokens::titleMd, &AppTokens::success, answer, Cut::none, true, QStringLiteral("answerText")));
            column->addWidget(answer);
            contextLine(column, card, panel, true);
        }
    } else if (kind == QLatin1String("image_recall")) {
        // Fill, edge and radius equal those `tinted` would give for the accent, but a change made
        // there does not reach this box.
        auto* box = new RoundedBox(&AppTokens::accentSoft, [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.3); }, 10, panel);
        box->setObjectName(QStringLiteral("imageRecallBox"));
        QVBoxLayout* inner = columnOf(box);
        // The page index as the server sends it, not counted from one.
        inner->addLayout(head(QStringLiteral("image_search"), QStringLiteral("Image recall · Page %1").arg(card.pageIndex), &AppTokens::accent, box));
        inner->addWidget(line(card.stem, &AppTokens::body, &AppTokens::ink, box, Cut::semiBold, false, QStringLiteral("cardStem")));
        column->addWidget(box);
        // Stands outside the reveal test, so the hint shows on the front and stays above the
        // answer.
        if (!card.context.isEmpty())
            column->addWidget(line(QStringLiteral("Hint: ") + card.context, &AppTokens::caption, &AppTokens::muted, panel, Cut::italic, false,
                                   QStringLiteral("cardContext")));
        if (revealed) column->addWidget(answerBox(card.answer, panel));
    } else if (kind == QLatin1String("step_recall")) {
        // The number of steps is on the front already: a card with three steps reads "Steps · 3"
        // before any of them is shown.
        column->addLayout(head(QStringLiteral("format_list_numbered"), QStringLiteral("Steps · %1").arg(card.steps.size()), &AppTokens::accent, panel));
        column->addWidget(line(card.stem, &AppTokens::bodyLg, &AppTokens::ink, panel, Cut::bold, false, QStringLiteral("cardStem")));
        // The steps themselves are the answer side, numbered from 1 in list order; the card's
        // answer field is not used in this layout.
        if (revealed)
            for (int i = 0; i < card.steps.size(); ++i)
                column->addWidget(listLine(bullet(QString::number(i + 1), 20, panel), card.steps[i], panel, QStringLiteral("cardStep")));
    } else if (kind == QLatin1String("causal")) {
        // The stem is the first link of the chain and the whole front of the card; the reveal adds
        // the other links below it.
        column->addWidget(labelled(QStringLiteral("bolt"), QStringLiteral("Trigger"), card.stem, &AppTokens::warning, &AppTokens::warningSoft,
                                   &AppTokens::ink, Cut::bold, panel, QStringLiteral("triggerBox")));
        if (revealed) {
            // "Implies" shows even when empty: the chain keeps its middle link.
            column->addWidget(downArrow(panel), 0, Qt::AlignHCenter);
            column->addWidget(labelled({}, QStringLiteral("Implies"), card.implies, &AppTokens::accent, &AppTokens::accentSoft, &AppTokens::ink,
                                       Cut::none, panel, QStringLiteral("impliesBox")));
            // The arrow is inside the test with its box, so a chain without an action ends at
            // "Implies" and no arrow points at nothing.
            if (!card.action.isEmpty()) {
                column->addWidget(downArrow(panel), 0, Qt::AlignHCenter);
                column->addWidget(labelled({}, QStringLiteral("Action"), card.action, &AppTokens::success, &AppTokens::successSoft,
                                           &AppTokens::success, Cut::bold, panel, QStringLiteral("actionBox")));
            }
        }
    } else {
        // A flash card: the stem by a fire on the warning tint; its answer field is not shown.
        auto* box = tinted(&AppTokens::warning, &AppTokens::warningSoft, panel, QStringLiteral("flashBox"));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(8);
        row->addWidget(new KitIconView(QStringLiteral("local_fire_department"), 18, &AppTokens::warning, box), 0, Qt::AlignTop);
        row->addWidget(line(card.stem, &AppTokens::body, &AppTokens::ink, box, Cut::semiBold, false, QStringLiteral("cardStem")), 1);
        column->addWidget(box);
        // The reveal adds the context alone, so a flash card without one looks the same on both
        // sides.
        if (revealed) contextLine(column, card, panel);
    }
}

}  // namespace daily_review_card_body
