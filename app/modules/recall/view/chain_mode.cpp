/*
 * Builds a card with one row per step of the item, each a numbered badge and a text field, and
 * turns those rows into marked results when the answers are checked. The constructor fills fields_
 * and holders_ in step order, so one index picks the field, its holder and the expected step.
 * check() walks that index once, swaps each field for a stepResult box, takes the button away and
 * passes the verdict to report(). After that fields_ is empty and checked_ stays true, so a second
 * check does nothing.
 */
#include "app/modules/recall/view/chain_mode.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/recall/store/recall_answer.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/styled_text.h"

namespace {
// The marked steps' shades.
using recall_parts::markShade;
QColor chainPassFill(const QObject* c) { return markShade(c, QColor(0xE8, 0xF5, 0xE9), &AppTokens::successSoft); }
QColor chainPassEdge(const QObject* c) { return markShade(c, QColor(0x81, 0xC7, 0x84), &AppTokens::success); }
QColor chainPassInk(const QObject* c) { return markShade(c, QColor(0x2E, 0x7D, 0x32), &AppTokens::success); }
QColor chainFailFill(const QObject* c) { return markShade(c, QColor(0xFF, 0xEB, 0xEE), &AppTokens::dangerSoft); }
QColor chainFailEdge(const QObject* c) { return markShade(c, QColor(0xE5, 0x73, 0x73), &AppTokens::danger); }
QColor chainFailInk(const QObject* c) { return markShade(c, QColor(0xC6, 0x28, 0x28), &AppTokens::danger); }
QColor chainTypedInk(const QObject* c) { return markShade(c, QColor(0xD3, 0x2F, 0x2F), &AppTokens::danger); }

// ┌──────────────────────────┐  a marked step: on a failed step that was answered, "You: " and
// │ You: renin from the gut  │  the typed text in italic red, then the step itself in bold,
// │ Renin release            │  green when passed, red when failed
// └──────────────────────────┘
QWidget* stepResult(bool passed, const QString& typed, const QString& step, QWidget* parent) {
    auto* box = new RoundedBox(passed ? &chainPassFill : &chainFailFill, passed ? &chainPassEdge : &chainFailEdge, 8, parent);
    box->setObjectName(passed ? QStringLiteral("chainPassed") : QStringLiteral("chainFailed"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(10, 8, 10, 8);
    col->setSpacing(2);
    // Trimmed only for the test: spaces alone count as no answer, while the line shows the text
    // just as it was typed.
    if (!passed && !typed.trimmed().isEmpty())
        col->addWidget(namedText(
            QStringLiteral("You: ") + typed, [](const QObject* c) { return recall_parts::tone(AppTokens::caption(c), chainTypedInk(c), 0, true); },
            box, QStringLiteral("chainTyped")));
    // Holds the function, not a colour, so the shade is worked out from the widget each time the
    // style is asked for.
    const recall_parts::Tone ink = passed ? &chainPassInk : &chainFailInk;
    col->addWidget(namedText(
        step, [ink](const QObject* c) { return recall_parts::tone(AppTokens::body(c), ink(c), 700); }, box, QStringLiteral("chainExpected")));
    return box;
}
}  // namespace

// The body reads item_ because the `item` parameter has already been moved into the base class.
ChainMode::ChainMode(VozazaItem item, RecallRate rate, QWidget* parent) : RecallModeView(std::move(item), std::move(rate), nullptr, parent) {
    column()->addWidget(recall_parts::pill(QStringLiteral("linear_scale"), item_.topic.isEmpty() ? QStringLiteral("Chain recall") : item_.topic, this,
                                           QStringLiteral("recallChip")),
                        0, Qt::AlignLeft);
    const recall_parts::ScrollCard sc = recall_parts::scrollingCard(this, QStringLiteral("recallCard"), {14, 14, 14, 14}, 0);
    QWidget* card = sc.card;
    QVBoxLayout* col = sc.column;
    if (!item_.front.isEmpty()) {
        col->addWidget(recall_parts::content(item_.front, 15, card));
        col->addSpacing(10);
    }
    for (int i = 0; i < item_.steps.size(); ++i) {
        if (i) {
            // The connector running down from one badge to the next.
            auto* connector = new RoundedBox([](const QObject* c) { return kit_color::at(AppTokens::muted(c), 0.4); }, {}, 1, card);
            connector->setFixedSize(2, 16);
            auto* cl = new QHBoxLayout;
            // 13 pixels plus half the connector's width of 2 makes 14, the middle of a 28-wide
            // badge.
            cl->setContentsMargins(13, 0, 0, 0);
            cl->addWidget(connector);
            cl->addStretch(1);
            col->addLayout(cl);
        }
        auto* line = new QHBoxLayout;
        line->setSpacing(10);
        line->addWidget(recall_parts::numberBadge(i + 1, 28, card));
        // The holder keeps the field's place in the row, so check() can swap what is inside it
        // without touching the badge or the row's layout.
        auto* holder = new QWidget(card);
        auto* hl = new QVBoxLayout(holder);
        hl->setContentsMargins(0, 0, 0, 0);
        // A long step wraps and the field grows to its lines, so the whole answer stays in
        // sight once the student has moved on (a one-line field kept only its end in view).
        auto* f = new sheet_parts::NoteField(QStringLiteral("Type step "), 1, 8, holder);
        f->editor()->setAccessibleName(QStringLiteral("Step ") + QString::number(i + 1));
        // Key presses go to the inner editor, so the filter sits there and not on the NoteField
        // around it.
        f->editor()->installEventFilter(this);
        hl->addWidget(f);
        fields_.append(f);
        holders_.append(holder);
        line->addWidget(holder, 1);
        col->addLayout(line);
    }
    col->addStretch(1);
    column()->addWidget(card, 1);
    actions_ = new QWidget(this);
    auto* al = new QVBoxLayout(actions_);
    al->setContentsMargins(0, 0, 0, 0);
    al->addWidget(recall_parts::primary(QStringLiteral("Check Chain"), QString(), [this] { check(); }, actions_, QStringLiteral("chainCheck")));
    column()->addWidget(actions_);
}

bool ChainMode::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true swallows the key before the editor sees it. Modifiers are not looked at,
        // so Shift+Enter is stopped too; other keys go on to the base class.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    return RecallModeView::eventFilter(watched, event);
}

void ChainMode::check() {
    if (checked_) return;
    // Set before any work, so the answers are marked and reported at most once.
    checked_ = true;
    int right = 0;
    for (int i = 0; i < fields_.size(); ++i) {
        // The text has to be read before the holder's layout is cleared below, since that takes
        // the field away.
        const QString typed = fields_[i]->text();
        const QString step = item_.steps[i];
        const bool passed = recall_answer::cellMatches(typed, step);
        right += passed ? 1 : 0;
        clearLayout(holders_[i]->layout());
        holders_[i]->layout()->addWidget(stepResult(passed, typed, step, holders_[i]));
    }
    // The fields have left their holders, so their pointers are dropped and fields() returns an
    // empty list from here on.
    fields_.clear();
    clearLayout(actions_->layout());
    // The share is taken over all the steps, not just the answered ones: with 3 right of 4,
    // percentOf gets 3 and 4.
    const recall_answer::Verdict v = recall_answer::fromPercent(recall_answer::percentOf(right, int(item_.steps.size())));
    report(v.rating, v.correct);
}
