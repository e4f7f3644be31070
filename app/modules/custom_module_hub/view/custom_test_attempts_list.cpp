/*
 * Lays out a module's attempts as a foldable block: a head with the count and a summary of the
 * latest attempt, and, when open, chips to choose an attempt and a card for the chosen one.
 * Everything is built once in the constructor from the props, and taps only report through the
 * callbacks without changing the block. Showing another fold state or choice therefore takes a new
 * list with new props. That is why the animations start from the opposite state: they make the new
 * widget look like a continuation of the old one.
 */
#include "app/modules/custom_module_hub/view/custom_test_attempts_list.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVariantAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/custom_module_hub/store/module_attempts.h"
#include "app/modules/custom_module_hub/view/hub_parts.h"
#include "app/widgets/accent_button.h"
#include "app/widgets/card_frame.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/styled_text.h"

namespace {

// Sketch: the "expand more" chevron, turned by its angle about its centre: 0 folded, 180 open.
class TurningChevron : public QWidget {
public:
    // The angle is set to its final value first, and this is all that happens without animation.
    // With it, a new chevron for an open list runs from 0 to 180, and one for a folded list from
    // 180 to 0.
    TurningChevron(bool expanded, bool animate, QWidget* parent) : QWidget(parent), angle_(expanded ? 180 : 0) {
        setObjectName(QStringLiteral("attemptsChevron"));
        setFixedSize(20, 20);
        setProperty("turn", angle_);
        if (!animate) return;
        auto* turn = new QVariantAnimation(this);
        turn->setStartValue(expanded ? 0.0 : 180.0);
        turn->setEndValue(expanded ? 180.0 : 0.0);
        turn->setDuration(CustomTestAttemptsList::kTurnMs);
        // Back to the start angle before the first paint, otherwise the chevron would flash in its
        // final position and then jump back.
        angle_ = turn->startValue().toDouble();
        setProperty("turn", angle_);
        connect(turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            angle_ = v.toDouble();
            setProperty("turn", angle_);  // where the turn stands, for tests and tools
            update();
        });
        turn->start(QAbstractAnimation::DeleteWhenStopped);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Moves the origin to the centre, rotates, and moves it back; for the 20 by 20 widget that
        // is 10 each way. Without the two shifts the icon would swing around the top left corner
        // and out of view.
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(angle_);
        p.translate(-width() / 2.0, -height() / 2.0);
        KitIcon::paint(p, rect(), QStringLiteral("expand_more"), AppTokens::ink2(this), 20);
    }

private:
    double angle_;
};

// Fades `body` in from clear over the fold's fade time.
void fadeIn(QWidget* body) {
    // Set to clear before the body is first painted, so it does not show at full strength for a
    // moment. The body takes ownership of the effect, and removing it when the fade ends also
    // deletes it.
    auto* effect = new QGraphicsOpacityEffect(body);
    effect->setOpacity(0);
    body->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", body);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setDuration(CustomTestAttemptsList::kFadeMs);
    // Drop the effect at the end: a widget under one is drawn through an off-screen copy.
    QObject::connect(fade, &QPropertyAnimation::finished, body, [body] { body->setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

// The card's secondary actions sit on the neutral surface in ink, so that the one accent
// button (Re-attempt) is the card's call to action.
CustomButton* secondaryAction(const QString& label, const QString& icon, std::function<void()> onTap, QWidget* parent) {
    CustomButton* b = accentButton(label, icon, std::move(onTap), parent, true, 44);
    // Starts from the button's current props and changes three colours, so the label, icon and
    // handler given above are kept when the set is written back.
    CustomButton::Props p = b->props();
    p.backgroundColor = &AppTokens::surface2;
    p.textColor = &AppTokens::ink;
    p.borderColor = &AppTokens::border;
    b->setProps(p);
    return b;
}

}  // namespace

CustomTestAttemptsList::CustomTestAttemptsList(Props props, QWidget* parent) : QWidget(parent), props_(std::move(props)) {
    using namespace hub_parts;
    setObjectName(QStringLiteral("testAttemptsList"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(Space::s8);
    const int count = int(props_.attempts.size());
    // No attempts leave an empty widget. Reading the last element below needs at least one, so
    // this return has to stay ahead of it.
    if (count == 0) return;
    // The last element counts as the latest, so the attempts have to come in order from oldest to
    // newest. The attempt numbers rely on the same order.
    const mcq_exam_data::Attempt& latest = props_.attempts.last();
    auto* head = new TapPanel(props_.expanded ? QStringLiteral("Test attempts, hide") : QStringLiteral("Test attempts, show"), props_.onToggle, this);
    head->setObjectName(QStringLiteral("attemptsHead"));
    auto* top = new QHBoxLayout;
    top->setSpacing(Space::s8);
    top->addWidget(new KitIconView(QStringLiteral("timer"), 20, &AppTokens::accent, head));
    top->addWidget(styledText(QStringLiteral("TEST ATTEMPTS"), &AppTokens::caption, head, 800, &AppTokens::muted));
    QWidget* countPill = pill(module_attempts::countPill(count), &AppTokens::accent, head);
    countPill->setObjectName(QStringLiteral("attemptsCount"));
    top->addWidget(countPill);
    top->addStretch();
    top->addWidget(new TurningChevron(props_.expanded, props_.animate, head));
    head->column()->addLayout(top);
    auto* summary = styledText(module_attempts::summaryLine(latest, count, props_.now), &AppTokens::body, head, 600);
    summary->setObjectName(QStringLiteral("attemptsSummary"));
    summary->setMaxLines(2);
    head->column()->addWidget(summary);
    head->seal();
    outer->addWidget(head);
    // Folded, the block ends here: chips and card are not built at all, rather than hidden.
    if (!props_.expanded) return;
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("attemptsBody"));
    auto* bodyCol = new QVBoxLayout(body);
    bodyCol->setContentsMargins(0, 0, 0, 0);
    bodyCol->setSpacing(Space::s8);
    auto* divider = new RoundedBox(&AppTokens::border, {}, 0, body);
    divider->setFixedHeight(1);
    bodyCol->addWidget(divider);
    outer->addWidget(body);
    if (props_.animate) fadeIn(body);
    // Used below as an index without a further check, so it has to lie between 0 and count - 1
    // whatever selection the props carry.
    const int chosen = module_attempts::chosenIndex(count, props_.selected);
    // With a single attempt there is nothing to choose, so the chip row is left out.
    if (count > 1) {
        auto* chips = new QWidget(body);
        chips->setObjectName(QStringLiteral("attemptChips"));
        auto* row = new QHBoxLayout(chips);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(Space::s8);
        for (int i = 0; i < count; ++i) {
            // The index is captured by value, so each chip reports its own position, counted from
            // 0. The chosen chip alone passes false for the flag after its parent, as the
            // Re-attempt button does, which sets it apart from the others.
            auto* chip = accentButton(module_attempts::chipLabel(i, props_.attempts[i]), {}, [this, i] {
                if (props_.onSelect) props_.onSelect(i);
            }, chips, i != chosen, 44);
            CustomButton::Props p = chip->props();
            p.height = 32;
            chip->setProps(p);
            chip->setObjectName(i == chosen ? QStringLiteral("chosenChip") : QStringLiteral("attemptChip"));
            row->addWidget(chip);
        }
        row->addStretch();
        auto* scroll = new QScrollArea(body);
        // The scroll area takes over the chip row, which already has its layout and all its chips
        // by now. Being resizable, it stretches the row when there is room; many chips scroll
        // sideways.
        scroll->setWidget(chips);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Fixes the height to what the chips need plus a small margin, as a scroll area would
        // otherwise claim more vertical room. It is measured after the chips got their reduced
        // height.
        scroll->setFixedHeight(chips->sizeHint().height() + Space::s4);
        bodyCol->addWidget(scroll);
    }
    // The card counts from 1: index 0 is shown as "#1" and "Attempt 1".
    bodyCol->addWidget(attemptCard(props_.attempts[chosen], chosen + 1, body));
}

// Builds the card from one attempt; the caller gives the number to show, since the attempt is not
// asked for its position.
QWidget* CustomTestAttemptsList::attemptCard(const mcq_exam_data::Attempt& a, int number, QWidget* parent) {
    using namespace hub_parts;
    QVBoxLayout* col = nullptr;
    QWidget* box = cardFrame(parent, &col, Space::s12);
    box->setObjectName(QStringLiteral("attemptCard"));
    auto* top = new QHBoxLayout;
    top->setSpacing(Space::s12);
    auto* badge = new RoundedBox(&AppTokens::accentSoft, {}, 8, box);
    badge->setFixedSize(40, 40);
    auto* badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(0, 0, 0, 0);
    badgeRow->addWidget(styledText(QStringLiteral("#%1").arg(number), &AppTokens::titleSm, badge, 800,
                                   &AppTokens::accent), 0, Qt::AlignCenter);
    top->addWidget(badge, 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->setSpacing(Space::s2);
    auto* title = styledText(QStringLiteral("Attempt %1").arg(number), &AppTokens::titleSm, box, 800);
    title->setObjectName(QStringLiteral("attemptTitle"));
    names->addWidget(title);
    names->addWidget(styledText(a.userExamType.isEmpty() ? QStringLiteral("All Questions") : a.userExamType, &AppTokens::caption, box, 0,
                                &AppTokens::ink2));
    const QString when = module_attempts::timestamp(a, props_.now);
    // An attempt without a usable time gets no line at all, so no empty gap is left under the
    // type.
    if (!when.isEmpty()) names->addWidget(styledText(when, &AppTokens::caption, box, 0, &AppTokens::muted));
    top->addLayout(names, 1);
    auto* score = new QVBoxLayout;
    score->setSpacing(Space::s2);
    auto* marks = styledText(QStringLiteral("%1 / %2").arg(a.mymark).arg(a.totalMarks), &AppTokens::titleMd, box, 800);
    marks->setAlignment(Qt::AlignRight);
    score->addWidget(marks);
    // The percentage is text and gets its sign here: "72" becomes "72% accuracy", so the value
    // must come without one.
    auto* acc = styledText(a.accuracyPercentage + QStringLiteral("% accuracy"), &AppTokens::caption, box, 0, &AppTokens::ink2);
    acc->setObjectName(QStringLiteral("attemptAccuracy"));
    acc->setAlignment(Qt::AlignRight);
    score->addWidget(acc);
    top->addLayout(score);
    col->addLayout(top);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(Space::s8);
    // Each handler keeps its own copy of the callback and of the attempt. The attempt comes in as
    // a reference, and the tap happens long after this function has returned. A callback that was
    // not set makes the tap do nothing.
    const auto bind = [a](const AttemptAction& act) {
        return [act, a] {
            if (act) act(a);
        };
    };
    actions->addWidget(secondaryAction(QStringLiteral("Analysis"), QStringLiteral("insights"), bind(props_.onAnalysis), box), 1);
    actions->addWidget(secondaryAction(QStringLiteral("Solutions"), QStringLiteral("menu_book"), bind(props_.onSolutions), box), 1);
    actions->addWidget(accentButton(QStringLiteral("Re-attempt"), QStringLiteral("refresh"), bind(props_.onReattempt), box, false, 44), 1);
    col->addLayout(actions);
    return box;
}
