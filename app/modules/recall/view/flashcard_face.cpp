/*
 * Draws a flashcard into a tap card, with a layout chosen by the card's type. fill() is the entry
 * point: it empties the column, maps the type to a Face and its Look, colours the card, adds the
 * badge and hands over to the function for that face. Nothing is kept between calls, so turning a
 * card means calling fill() again with the other value of revealed. The only state carried across
 * a turn is the caller's TrapPick, written by the answer buttons and read when the verdict is
 * drawn. The small helpers above the drawing code turn raw card data into text, rows and chips.
 */
#include "app/modules/recall/view/flashcard_face.h"

#include <QHash>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/recall/view/fit_width_picture.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/modules/recall/view/recall_tap_card.h"
#include "app/modules/recall/view/sideways_table.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/styled_text.h"

namespace flashcard_face {

using recall_parts::Tone;

// An unknown or empty type falls back to classic, so a card of a new kind still shows its front
// and back. The match is exact, case included.
Face faceFor(const QString& t) {
    static const QHash<QString, Face> faces{{"trap_buster", Face::trapBuster}, {"versus", Face::versus},           {"vignette", Face::vignette},
                                            {"clinical_pearl", Face::clinicalPearl}, {"one_liner", Face::oneLiner}, {"table_recall", Face::tableRecall},
                                            {"image_label", Face::imageLabel}};
    return faces.value(t, Face::classic);
}

namespace {
// How a face presents itself. tone is a token function and not a colour, so it can be resolved
// later for the object being painted; tinted tells fill() whether to mix that tone into the card's
// surface.
struct Look {
    QString label, emoji;
    Tone tone;
    bool tinted;
};
Look lookOf(Face f) {
    switch (f) {
        case Face::trapBuster: return {QStringLiteral("Trap buster"), QStringLiteral("⚠️"), &AppTokens::danger, true};
        case Face::tableRecall: return {QStringLiteral("Table recall"), QStringLiteral("📊"), &AppTokens::warning, true};
        case Face::versus: return {QStringLiteral("Distinguish"), QStringLiteral("⚔️"), &AppTokens::warning, true};
        case Face::vignette: return {QStringLiteral("Clinical vignette"), QStringLiteral("🏥"), &AppTokens::accent, true};
        case Face::clinicalPearl: return {QStringLiteral("Clinical pearl"), QStringLiteral("🏥"), &AppTokens::success, true};
        case Face::oneLiner: return {QStringLiteral("Quick recall"), QStringLiteral("⚡"), &AppTokens::accent, true};
        case Face::imageLabel: return {QStringLiteral("Image label"), QStringLiteral("🖼️"), &AppTokens::accent, true};
        // Classic leaves the switch for the return below, which also gives the function a result
        // for a value outside the listed ones.
        case Face::classic: break;
    }
    return {QStringLiteral("Classic"), QStringLiteral("🃏"), &AppTokens::accent, false};
}
}  // namespace

QString badgeFor(const QString& cardType) { return lookOf(faceFor(cardType)).label; }
// False for the two faces that carry their own controls: a trap card needs a TRUE or FALSE, and a
// table card has its reveal button. These are also the faces for which fill() adds no reveal hint,
// so the two places must change together.
bool tapTurns(const QString& cardType) {
    const Face f = faceFor(cardType);
    return f != Face::trapBuster && f != Face::tableRecall;
}

int turnFadeMs(const QString& cardType) { return faceFor(cardType) == Face::oneLiner ? 250 : 0; }

VersusSides splitVersus(const QString& front) {
    // The search runs on a lowered copy, so "VS" and "Vs" match too, while the pieces are cut from
    // the original text. "Croup VS Epiglottitis" matches at 5, giving left(5) "Croup" and mid(9)
    // "Epiglottitis". Only the first match splits: "A vs B vs C" becomes "A" and "B vs C".
    const qsizetype at = front.toLower().indexOf(QLatin1String(" vs "));
    // Covers both no match (-1) and a match at 0, which would leave the first side empty. The
    // whole front then becomes side a, and versus() draws a "?" for the empty side b.
    if (at < 1) return {front, QString()};
    return {front.left(at).trimmed(), front.mid(at + 4).trimmed()};
}

QList<QStringList> tableRows(const Flashcard& card) {
    QList<QStringList> rows;
    // Absent rows, or rows that are not an array, give an empty list, which the callers read as
    // having no table.
    if (!card.rows || !card.rows->is_array()) return rows;
    for (const Json& entry : *card.rows) {
        QStringList cells;
        if (entry.is_array()) {
            for (const Json& cell : entry) cells << json_kit::textForm(cell);
        } else if (entry.is_object()) {
            // An object row puts its label in front of its cells, so a label with two cells
            // becomes a row of three, the same shape as a plain array of three.
            cells << json_kit::textForm(json_kit::valueAt(entry, "label"));
            for (const Json& cell : json_kit::asArray(json_kit::valueAt(entry, "cells"))) cells << json_kit::textForm(cell);
        } else {
            // Entries that are neither array nor object are dropped, so the result can have fewer
            // rows than the JSON.
            continue;
        }
        rows << cells;
    }
    return rows;
}

QStringList tableColumns(const Flashcard& card, const QList<QStringList>& rows) {
    // The card's own headers win. Otherwise the names are numbered from 1 by the length of the
    // first row alone: three cells there give "Col 1", "Col 2" and "Col 3".
    if (!card.headers.isEmpty()) return card.headers;
    QStringList cols;
    for (int i = 1; i <= (rows.isEmpty() ? 0 : rows.first().size()); ++i) cols << QStringLiteral("Col ") + QString::number(i);
    return cols;
}

QStringList provenance(const Flashcard& card) {
    QStringList chips;
    if (!card.mcqDisplayId.isEmpty()) chips << QStringLiteral("📋 ") + card.mcqDisplayId;
    if (card.pageNumber) chips << QStringLiteral("📖 p.") + QString::number(*card.pageNumber);
    if (card.timestamp) {
        const qint64 s = *card.timestamp;
        // Minutes and seconds are padded to two digits, and minutes are not carried into hours:
        // 754 gives "12:34" and 3725 gives "62:05".
        chips << QStringLiteral("🎥 %1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
    }
    return chips;
}

namespace {

// The colour arrives as a token function and is looked up inside the style callback, for the
// object that asks, instead of being fixed when the text is created.
KitText* styled(const QString& t, double size, int weight, Tone color, QWidget* parent, const QString& name = {}) {
    return namedText(t, [size, weight, color](const QObject* c) { return AppTokens::base(c, weight, size, color(c)); }, parent, name);
}

// A box tinted with `tone` at `alpha` over the surface, holding a column.
RoundedBox* tintBox(Tone tone, double alpha, QWidget* parent, QVBoxLayout** column, const QString& name = {}) {
    auto* box = new RoundedBox([tone, alpha](const QObject* c) { return kit_color::at(tone(c), alpha); }, {}, 12, parent);
    if (!name.isEmpty()) box->setObjectName(name);
    *column = new QVBoxLayout(box);
    (*column)->setContentsMargins(14, 12, 14, 12);
    (*column)->setSpacing(8);
    // The layout belongs to the box and the box to its parent, so callers only add to the returned
    // column and free nothing.
    return box;
}

QWidget* badge(const Look& look, QWidget* parent) {
    const Tone tone = look.tone;
    auto* box = new RoundedBox([tone](const QObject* c) { return kit_color::at(tone(c), 0.14); }, {}, 12, parent);
    box->setObjectName(QStringLiteral("flashcardBadge"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 4, 10, 4);
    row->setSpacing(4);
    row->addWidget(styled(look.emoji, 12, 400, tone, box));
    auto* label = namedText(look.label, [tone](const QObject* c) {
        TextStyle style = AppTokens::base(c, 700, 10.5, tone(c));
        style.font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
        return style;
    }, box, QStringLiteral("flashcardBadgeText"));
    label->setSingleLine();
    row->addWidget(label);
    // Keeps the badge at the size of its content; without it the box could stretch to fill the
    // space offered.
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return box;
}

void addProvenance(QVBoxLayout* col, const Flashcard& f, QWidget* parent) {
    const QStringList chips = provenance(f);
    // Leaves before any widget is made, so a card without sources gets no stray divider line.
    if (chips.isEmpty()) return;
    auto* strip = new QWidget(parent);
    strip->setObjectName(QStringLiteral("flashcardProvenance"));
    auto* l = new QVBoxLayout(strip);
    l->setContentsMargins(0, 4, 0, 0);
    l->setSpacing(8);
    auto* rule = new RoundedBox(&AppTokens::border, {}, 0, strip);
    rule->setFixedHeight(1);
    l->addWidget(rule);
    auto* flow = new QWidget(strip);
    auto* fl = new ChipFlowLayout(flow, 6);
    fl->setLineGap(4);
    for (const QString& chip : chips) {
        auto* t = styled(chip, 11, 700, &AppTokens::muted, flow, QStringLiteral("provenanceChip"));
        t->setSingleLine();
        fl->addWidget(t);
    }
    l->addWidget(flow);
    col->addWidget(strip);
}

void addRevealHint(QVBoxLayout* col, QWidget* parent, std::function<void()> toggle) {
    col->addSpacing(16);
    auto* b = recall_parts::textButton(QStringLiteral("Tap to reveal"), std::move(toggle), parent, QStringLiteral("flashcardRevealHint"));
    b->setInk(&AppTokens::muted);  // a quiet prompt: the card itself is what turns
    col->addWidget(b, 0, Qt::AlignHCenter);
}

SmartContent* body(const QString& t, double size, QWidget* parent, const QString& name) {
    auto* c = recall_parts::content(t, size, parent);
    c->setObjectName(name);
    return c;
}

void trapBuster(QVBoxLayout* col, const Flashcard& f, bool revealed, const std::function<void()>& toggle, TrapPick* pick, QWidget* card) {
    col->addWidget(styled(QStringLiteral("Common trap. True or False?"), 12, 700, &AppTokens::muted, card));
    col->addWidget(body(f.front, 17, card, QStringLiteral("flashcardFront")));
    if (!revealed) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        // The choice is stored before toggle() runs, so a redraw that it sets off already finds
        // the pick when it reaches the verdict. The lambda holds its own copy of toggle but only
        // the bare pointer pick, so the caller's TrapPick must outlive these buttons.
        const auto choose = [toggle, pick](bool saidTrue) {
            if (pick) *pick = saidTrue;
            if (toggle) toggle();
        };
        // An outlined TRUE beside a FALSE filled in the danger colour, equal in size.
        auto* t = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("TRUE"), QString(), [choose] { choose(true); }, 44, card);
        t->setObjectName(QStringLiteral("trapTrue"));
        t->setAccessibleName(QStringLiteral("TRUE"));
        auto* n = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::danger, QStringLiteral("FALSE"), QString(), [choose] { choose(false); }, 44, card);
        n->setObjectName(QStringLiteral("trapFalse"));
        n->setAccessibleName(QStringLiteral("FALSE"));
        // An answer is given on purpose: the keys that move a study on (Space, Enter) press
        // these only once the student has Tabbed to one and its ring shows, and the page hands
        // its keys to its own reveal rather than to either answer.
        for (sheet_parts::CtaButton* answer : {t, n}) {
            answer->setPressKeysNeedRing(true);
            answer->setProperty(kAnswerControl, true);
        }
        row->addWidget(t, 1);
        row->addWidget(n, 1);
        col->addLayout(row);
        // The hidden side ends here, so neither the answer nor its sources show before a choice is
        // made.
        return;
    }
    if (pick && pick->has_value()) {
        // The statement on a trap card is always treated as false. Choosing FALSE stores false,
        // which makes right true and shows "You called it right"; choosing TRUE leads to "You fell
        // for it". The first star follows the pointer, the second opens the optional.
        const bool right = !**pick;
        // The trap card speaks in its danger colour whichever way the student called it.
        const Tone tone = &AppTokens::danger;
        QVBoxLayout* bl = nullptr;
        col->addWidget(tintBox(tone, 0.10, card, &bl, QStringLiteral("trapVerdict")));
        auto* line = new QHBoxLayout;
        line->addWidget(new KitIconView(right ? QStringLiteral("check_circle") : QStringLiteral("cancel"), 18, tone, card));
        line->addWidget(styled(right ? QStringLiteral("You called it right") : QStringLiteral("You fell for it"), 14, 800, tone, card,
                               QStringLiteral("trapVerdictText")),
                        1);
        bl->addLayout(line);
        bl->addWidget(body(f.back, 14, card, QStringLiteral("flashcardBack")));
    }
    addProvenance(col, f, card);
}

void tableRecall(QVBoxLayout* col, const Flashcard& f, bool revealed, const std::function<void()>& toggle, QWidget* card) {
    col->addWidget(styled(f.front, 15, 700, &AppTokens::ink, card, QStringLiteral("flashcardFront")));
    const QList<QStringList> rows = tableRows(f);
    if (!rows.isEmpty()) {
        // Hidden, every cell (the row labels too) is the same blank, so the table's shape tells
        // nothing; revealed, each keeps its text on one line and a wide table scrolls sideways.
        const QStringList columns = tableColumns(f, rows);
        QList<QStringList> shown = rows;
        // The blanks are counted from the columns and not from each row's own cells: with three
        // columns, a row of two cells is also hidden as three blanks. The masking touches only the
        // copy in shown.
        if (!revealed)
            for (QStringList& row : shown) row = QStringList(columns.size(), QStringLiteral("___"));
        const auto header = [](const QObject* c) { return AppTokens::base(c, 700, 12.5, AppTokens::ink(c)); };
        const auto cell = revealed ? KitText::StyleFor([](const QObject* c) { return AppTokens::base(c, 400, 12.5, AppTokens::ink(c)); })
                                   : KitText::StyleFor([](const QObject* c) { return AppTokens::base(c, 800, 12.5, AppTokens::muted(c)); });
        col->addWidget(new SidewaysTable(columns, shown, header, cell, card));
    } else if (!revealed) {
        col->addWidget(styled(QStringLiteral("(table not provided)"), 13, 400, &AppTokens::muted, card, QStringLiteral("tableMissing")));
    } else {
        col->addWidget(styled(f.back, 13, 400, &AppTokens::muted, card, QStringLiteral("tableMissing")));
    }
    // The button gets toggle directly, as there is no pick to store. Returning here keeps the
    // answer box and the sources off the hidden side.
    if (!revealed) {
        auto* b = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::tonal, QStringLiteral("Reveal table"), QStringLiteral("visibility"), toggle, 40, card);
        b->setObjectName(QStringLiteral("tableReveal"));
        b->setAccessibleName(QStringLiteral("Reveal table"));
        col->addWidget(b);
        return;
    }
    if (!f.back.isEmpty()) {
        QVBoxLayout* bl = nullptr;
        col->addWidget(tintBox(&AppTokens::warning, 0.08, card, &bl, QStringLiteral("tableAnswer")));
        bl->addWidget(body(f.back, 14, card, QStringLiteral("flashcardBack")));
    }
    addProvenance(col, f, card);
}

// The table a card carries, drawn as the table-recall card draws it revealed: its cells are
// part of what is asked, not flattened into a run of words.
void givenTable(QVBoxLayout* col, const Flashcard& f, QWidget* card) {
    const QList<QStringList> rows = tableRows(f);
    // A card without rows adds nothing, so versus() can call this for each of its cards.
    if (rows.isEmpty()) return;
    const auto header = [](const QObject* c) { return AppTokens::base(c, 700, 12.5, AppTokens::ink(c)); };
    const auto cell = [](const QObject* c) { return AppTokens::base(c, 400, 12.5, AppTokens::ink(c)); };
    col->addWidget(new SidewaysTable(tableColumns(f, rows), rows, header, cell, card));
}

void versus(QVBoxLayout* col, const Flashcard& f, bool revealed, QWidget* card) {
    // The table and both sides are drawn in either state; revealing only adds the answer box
    // beneath them.
    givenTable(col, f, card);
    const VersusSides sides = splitVersus(f.front);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    const auto side = [card](const QString& letter, const QString& text, const QString& name) {
        auto* w = new QWidget(card);
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(styled(letter, 22, 900, &AppTokens::warning, w));
        // The "?" stands in for a side that splitVersus() left empty: the front "Asthma" alone
        // shows "Asthma" under A and "?" under B.
        l->addWidget(styled(text.isEmpty() ? QStringLiteral("?") : text, 15, 600, &AppTokens::ink, w, name));
        l->addStretch(1);
        return w;
    };
    // Both sides have stretch 1 and the rule between them has a fixed width, so they share the
    // remaining width equally however long their texts are.
    row->addWidget(side(QStringLiteral("A"), sides.a, QStringLiteral("versusA")), 1);
    auto* rule = new RoundedBox([](const QObject* c) { return kit_color::at(AppTokens::warning(c), 0.30); }, {}, 0, card);
    rule->setFixedWidth(1);
    row->addWidget(rule);
    row->addWidget(side(QStringLiteral("B"), sides.b, QStringLiteral("versusB")), 1);
    col->addLayout(row);
    if (!revealed) return;
    QVBoxLayout* bl = nullptr;
    col->addWidget(tintBox(&AppTokens::warning, 0.10, card, &bl));
    bl->addWidget(body(f.back, 14, card, QStringLiteral("flashcardBack")));
}

void imageLabel(QVBoxLayout* col, const Flashcard& f, bool revealed, QWidget* card) {
    col->addWidget(styled(f.front, 15, 700, &AppTokens::ink, card, QStringLiteral("flashcardFront")));
    // Without an address the picture is left out altogether, and the card goes straight from its
    // front to its labels.
    if (!f.imageUrl.isEmpty()) {
        auto* broken = new RoundedBox(&AppTokens::surface2, {}, 10, card);
        broken->setFixedHeight(160);
        (new QVBoxLayout(broken))->addWidget(new KitIconView(QStringLiteral("broken_image"), 32, &AppTokens::muted, broken), 0, Qt::AlignCenter);
        // Scaled to the card's width, uncropped; while it loads it holds the broken box's height
        // so the card does not jump twice.
        MorventaImage::Props props;
        props.url = f.imageUrl;
        props.fit = BoxFit::contain;
        props.borderRadius = 10;
        props.errorWidget = broken;
        auto* image = new FitWidthPicture(props, 160, card);
        image->setObjectName(QStringLiteral("flashcardImage"));
        col->addWidget(image);
    }
    // The labels are the answers, so they wait for the reveal. Missing labels, or labels that are
    // not an array, leave the card with its front and picture.
    if (!revealed || !f.labels || !f.labels->is_array()) return;
    auto* flow = new QWidget(card);
    flow->setObjectName(QStringLiteral("labelChips"));
    auto* fl = new ChipFlowLayout(flow, 6);
    for (const Json& entry : *f.labels) {
        if (!entry.is_object()) continue;
        auto* chip = new RoundedBox([](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.10); },
                                    [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.30); }, 10, flow);
        auto* cl = new QHBoxLayout(chip);
        cl->setContentsMargins(10, 5, 10, 5);
        auto* t = styled(json_kit::textForm(json_kit::valueAt(entry, "answer")), 13, 700, &AppTokens::accent, chip, QStringLiteral("labelChip"));
        t->setSingleLine();
        cl->addWidget(t);
        fl->addWidget(chip);
    }
    // Entries that are not objects are skipped, which can leave no chips at all. The strip was not
    // yet put into the column, so it can be deleted on the spot, and the card gets no empty gap.
    if (fl->count()) col->addWidget(flow);
    else delete flow;
}

// The faces that keep the front and add the answer below it.
void simpleFace(Face face, QVBoxLayout* col, const Flashcard& f, bool revealed, QWidget* card) {
    // Receives the column of whichever tinted box was made last. The vignette makes two, so its
    // front must go in before the second call points this at the answer box.
    QVBoxLayout* bl = nullptr;
    switch (face) {
        case Face::oneLiner:
            // Empty text gets a placeholder on this face and on the classic one, so the card never
            // looks blank.
            col->addWidget(body(f.front.isEmpty() ? QStringLiteral("(no prompt)") : f.front, 19, card, QStringLiteral("flashcardFront")));
            if (!revealed) return;
            col->addWidget(tintBox(&AppTokens::accent, 0.14, card, &bl));
        {
            // Centred by the text itself, across the box's width: a layout that centres a
            // wrapping text gives it its hint's width but the height for the box's, and cuts
            // its second line at a large text size.
            KitText* back = styled(f.back.isEmpty() ? QStringLiteral("?") : f.back, 24, 800, &AppTokens::accent, card, QStringLiteral("flashcardBack"));
            back->setAlignment(Qt::AlignCenter);
            bl->addWidget(back);
            return;
        }
        case Face::vignette:
            col->addWidget(tintBox(&AppTokens::accent, 0.06, card, &bl));
            bl->addWidget(body(f.front, 15, card, QStringLiteral("flashcardFront")));
            if (!revealed) return;
            col->addWidget(tintBox(&AppTokens::success, 0.10, card, &bl, QStringLiteral("vignetteAnswer")));
            {
                auto* line = new QHBoxLayout;
                line->addWidget(new KitIconView(QStringLiteral("check_circle"), 18, &AppTokens::success, card));
                line->addWidget(styled(QStringLiteral("Diagnosis & reasoning"), 14, 800, &AppTokens::success, card), 1);
                bl->addLayout(line);
            }
            bl->addWidget(body(f.back, 14, card, QStringLiteral("flashcardBack")));
            return;
        case Face::clinicalPearl: {
            col->addWidget(styled(f.front, 16, 700, &AppTokens::ink, card, QStringLiteral("flashcardFront")));
            if (!revealed) return;
            auto* box = new RoundedBox([](const QObject* c) { return kit_color::at(AppTokens::success(c), 0.10); }, {}, 8, card);
            auto* row = new QHBoxLayout(box);
            row->setContentsMargins(0, 0, 12, 0);
            auto* bar = new RoundedBox(&AppTokens::success, {}, 2, box);
            // Only the width is fixed, so the bar can run along the whole height of the answer
            // beside it.
            bar->setFixedWidth(4);
            row->addWidget(bar);
            row->addSpacing(8);
            auto* text = body(f.back, 14, box, QStringLiteral("flashcardBack"));
            row->addWidget(text, 1);
            box->setMinimumHeight(40);
            col->addWidget(box);
            return;
        }
        // The object name follows the side shown, so finding "flashcardBack" on a classic card
        // means that it has been turned.
        default:  // classic: the back takes the front's place
            col->addWidget(revealed ? body(f.back.isEmpty() ? QStringLiteral("(no back)") : f.back, 16, card, QStringLiteral("flashcardBack"))
                                    : body(f.front.isEmpty() ? QStringLiteral("(no front)") : f.front, 16, card, QStringLiteral("flashcardFront")));
            return;
    }
}

}  // namespace

void fill(RecallTapCard* card, const Flashcard& f, bool revealed, std::function<void()> toggle, TrapPick* pick) {
    // The same card is filled again on each turn; without clearing, the new side would be stacked
    // under the old one.
    clearLayout(card->column());
    QVBoxLayout* col = card->column();
    const Face face = faceFor(f.cardType);
    const Look look = lookOf(face);
    // Copied out of the local look so that the callbacks below can capture it by value and still
    // use it after this function has returned.
    const Tone tone = look.tone;
    if (look.tinted) {
        card->setFill([tone](const QObject* c) {
            const QColor s = AppTokens::surface(c), t = tone(c);
            // Mixes 92% surface with 8% tone for each channel, which gives an opaque colour,
            // unlike the outline's use of alpha. A surface red of 1.0 with a tone red of 0.5 gives
            // 0.92 + 0.04 = 0.96.
            return QColor::fromRgbF(s.redF() * 0.92 + t.redF() * 0.08, s.greenF() * 0.92 + t.greenF() * 0.08, s.blueF() * 0.92 + t.blueF() * 0.08);
        });
        card->setOutline([tone](const QObject* c) { return kit_color::at(tone(c), 0.35); });
    } else {
        card->setFill(&AppTokens::surface);
        card->setOutline(&AppTokens::border);
    }
    col->addWidget(badge(look, card), 0, Qt::AlignLeft);
    // These two faces take toggle for their own buttons and add their own sources once revealed.
    // The others know nothing of turning, so the branch below adds the hint or the sources for
    // them.
    if (face == Face::trapBuster) {
        trapBuster(col, f, revealed, toggle, pick, card);
    } else if (face == Face::tableRecall) {
        tableRecall(col, f, revealed, toggle, card);
    } else {
        if (face == Face::versus) versus(col, f, revealed, card);
        else if (face == Face::imageLabel) imageLabel(col, f, revealed, card);
        else simpleFace(face, col, f, revealed, card);
        // Sources appear only with the answer, since a page number or timestamp could hint at it.
        if (revealed) addProvenance(col, f, card);
        else addRevealHint(col, card, toggle);
    }
    // Takes up the spare height below, so the content stays at the top of a tall card.
    col->addStretch(1);
}

}  // namespace flashcard_face
