// The sprint screen during a run: the question on screen with its options, the counter and the
// running clock, the segment bar, Back and Next or Submit, and the numbered boxes.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/sprint/view/sprint_parts.h"
#include "app/modules/sprint/view/vadozavo_dorezu_screen.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;
using namespace sprint_parts;

namespace {

// A picture of the question or an option: cover fit, rounded corners, nothing when it fails.
QWidget* quizImage(const QString& path, QWidget* parent, const QString& name) {
    MorventaImage::Props props;
    props.url = SprintRules::imgUrl(path, VadozavoDorezuService::root());
    props.fit = BoxFit::cover;
    props.height = 180;
    props.borderRadius = 10;
    auto* empty = new QWidget;
    empty->setFixedSize(0, 0);
    props.errorWidget = empty;
    auto* image = new MorventaImage(props, parent);
    image->setObjectName(name);
    image->setProperty("address", props.url);
    // An image that cannot be had takes no room.
    QObject::connect(image, &MorventaImage::stateChanged, image, [image](MorventaImage::State s) {
        if (s == MorventaImage::State::failed) image->hide();
    });
    return image;
}

// Turns a token function into a role that is called with a context object, so the colour is looked
// up for that object at the time of the call and is not fixed while the view is being built.
ColorRole quizRole(QColor (*token)(const QObject*)) { return [token](const QObject* c) { return token(c); }; }

}  // namespace

// Fills body_ from top to bottom for the question at index_. rebuild() calls it after clearing the
// page, so the widgets made here last until the next rebuild and the run's state has to live in
// the members index_, answers_ and elapsed_. The taps wired here lead to choose(), goTo() and
// submitQuiz().
void VadozavoDorezuScreen::quizUi() {
    // An empty day must stop here: with n at 0 the clamp below would get an upper bound of -1,
    // under its lower bound, which std::clamp does not allow.
    if (!today_ || today_->questions.isEmpty()) return;
    const QList<SprintQuestion>& qs = today_->questions;
    const int n = int(qs.size());
    // Brings a stale position back into the list before it is used as a subscript: with five
    // questions, an index_ of 7 becomes 4.
    index_ = std::clamp(index_, 0, n - 1);
    const SprintQuestion& q = qs[index_];
    // A question without an entry in answers_ gives an empty string, so a missing answer and an
    // empty one both count as open.
    const auto answered = [this](const SprintQuestion& x) { return !answers_.value(x.id).isEmpty(); };

    // 1. "Question 2 of 5" with the clock on the right.
    auto* head = new QHBoxLayout;
    head->setSpacing(4);  // the words' own blanks: a text's edge blanks are not drawn
    head->addWidget(text(QStringLiteral("Question "), sized(13.5, 500, SprintTone::muted), holder_));
    head->addWidget(text(QString::number(index_ + 1), sized(13.5, 800, SprintTone::accent), holder_, QStringLiteral("positionNumber")));
    head->addWidget(text(QStringLiteral(" of "), sized(13.5, 500, SprintTone::muted), holder_));
    head->addWidget(text(QString::number(n), sized(13.5, 800, SprintTone::muted), holder_, QStringLiteral("positionCount")));
    head->addStretch(1);
    auto* pillBox = new RoundedBox(quizRole(&AppTokens::surface), quizRole(&AppTokens::border), 999, holder_);
    pillBox->setObjectName(QStringLiteral("timerPill"));
    auto* pillRow = new QHBoxLayout(pillBox);
    pillRow->setContentsMargins(10, 4, 12, 4);
    pillRow->setSpacing(6);
    auto* dot = new RoundedBox(role(SprintTone::danger), ColorRole(), 3, pillBox);
    dot->setFixedSize(6, 6);
    pillRow->addWidget(dot);
    // Kept in a member so that tick() can change the text without a rebuild. It starts from
    // elapsed_, so a rebuild in the middle of a run, such as after choosing an option, carries on
    // from the last counted second instead of 0:00.
    clockText_ = text(SprintRules::fmtClock(elapsed_), [](const QObject* c) { return AppTokens::numeric(c, 13).withColor(AppTokens::ink(c)); }, pillBox,
                      QStringLiteral("clockText"));
    pillRow->addWidget(clockText_);
    head->addWidget(pillBox);
    body_->addLayout(head);

    // 2. The segment bar.
    QList<SegmentBar::Look> looks;
    // The current question wins over an answered one, so going back to a question with an answer
    // shows it as current. At index_ 1 of 3 with the first two answered, the looks are answered,
    // current, open.
    for (int i = 0; i < n; ++i) looks << (i == index_ ? SegmentBar::Look::current : answered(qs[i]) ? SegmentBar::Look::answered : SegmentBar::Look::open);
    auto* segments = new SegmentBar(looks, holder_);
    segments->setObjectName(QStringLiteral("segmentBar"));
    body_->addWidget(segments);

    // 3. The question card.
    QVBoxLayout* c = nullptr;
    QWidget* qcard = card(holder_, &c, QStringLiteral("questionCard"));
    c->setSpacing(10);
    // The label shows the number that came with the question, while the counter above shows the
    // position in the list; the two need not agree. The left alignment keeps the pill at its own
    // width instead of the card's.
    c->addWidget(pill(QStringLiteral("QUESTION %1").arg(q.number), SprintTone::accent, qcard, QStringLiteral("questionLabel"), 0.14), 0, Qt::AlignLeft);
    for (int i = 0; i < q.images.size(); ++i) c->addWidget(quizImage(q.images[i], qcard, QStringLiteral("questionImage%1").arg(i)));
    c->addWidget(selectableText(SprintRules::cleanText(q.text), 15, 1.5, qcard, QStringLiteral("stem")));
    const QString chosen = answers_.value(q.id);
    for (int k = 0; k < q.options.size(); ++k) {
        const SprintOption& o = q.options[k];
        // The choice is matched by the option's value, not by its position. The test for an empty
        // choice keeps an option with an empty value from looking chosen on a question that has no
        // answer yet.
        const bool on = !chosen.isEmpty() && o.value == chosen;
        // Copies for the tap handler below: it runs long after this function has returned, when
        // the references q and o are no longer there to use.
        const QString id = q.id, value = o.value;
        auto* tile = new TapBox(on ? quizRole(&AppTokens::accentSoft) : quizRole(&AppTokens::surface2), on ? role(SprintTone::accent) : role(SprintTone::border),
                                on ? 1.4 : 1, 12, [this, id, value] { choose(id, value); }, qcard);
        tile->setObjectName(QStringLiteral("option%1").arg(k));
        tile->setAccessibleName(SprintRules::optionLetter(k) + QStringLiteral(". ") + o.title);
        // The state is also put on the tile as a property, next to the colours, so it can be read
        // from the widget without comparing colours.
        tile->setProperty("chosen", on);
        tile->setPressKeysNeedRing(true);
        auto* row = new QHBoxLayout(tile);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(12);
        auto* badge = new RoundedBox(on ? role(SprintTone::accent) : tint(SprintTone::border, 0.4), ColorRole(), 8, tile);
        badge->setFixedSize(26, 26);
        auto* letterRow = new QHBoxLayout(badge);
        letterRow->setContentsMargins(0, 0, 0, 0);
        // The letter comes from the position k, the same position keyPressEvent() works out from
        // the key pressed, so the badge and the keyboard agree. On the filled accent badge the
        // letter takes the on-accent colour; otherwise it is muted.
        letterRow->addWidget(text(SprintRules::optionLetter(k),
                                  on ? KitText::StyleFor([](const QObject* x) { return AppTokens::base(x, 800, 12.5, AppTokens::onAccent(x)); }) : sized(12.5, 800, SprintTone::muted),
                                  badge, QStringLiteral("option%1Letter").arg(k), Qt::AlignCenter));
        row->addWidget(badge, 0, Qt::AlignTop);
        auto* words = new QVBoxLayout;
        words->setSpacing(6);
        words->addWidget(text(o.title, inkStyle(13.5, 400, 1.4), tile, QStringLiteral("option%1Text").arg(k)));
        // The image is optional and may also be present but empty; both cases add no picture.
        if (o.image && !o.image->isEmpty()) words->addWidget(quizImage(*o.image, tile, QStringLiteral("option%1Image").arg(k)));
        row->addLayout(words, 1);
        c->addWidget(tile);
    }
    body_->addWidget(qcard);

    // 4. Back, and Next or Submit.
    auto* nav = new QHBoxLayout;
    nav->setSpacing(10);
    auto* back = new CtaButton(CtaButton::Kind::outline, QStringLiteral("Back"), QStringLiteral("arrow_back"), [this] { goTo(index_ - 1); }, 46, holder_);
    back->setObjectName(QStringLiteral("quizBack"));
    back->setAccessibleName(QStringLiteral("Back"));
    // On the first question Back would ask for index -1. goTo() refuses that as well, so a press
    // that still got through would change nothing.
    back->setActive(index_ > 0);
    nav->addWidget(back, 1);
    // With five questions this holds at index_ 4. Submit then takes the place of Next, so there is
    // no way forward past the end of the list.
    const bool last = index_ + 1 == n;
    if (last) {
        // Submit is the run's one green button: success fill, white label, a check.
        auto* submit = new TapBox(role(SprintTone::success), ColorRole(), 0, 12, [this] { startTask(QStringLiteral("sprint submit"), submitQuiz()); }, holder_);
        submit->setObjectName(QStringLiteral("quizSubmit"));
        submit->setAccessibleName(QStringLiteral("Submit"));
        submit->setFixedHeight(46);
        auto* l = new QHBoxLayout(submit);
        l->setContentsMargins(12, 0, 12, 0);
        l->setSpacing(6);
        l->addStretch(1);
        auto* check = new KitIconView(QStringLiteral("check"), 18, &AppTokens::onAccent, submit);
        check->setFixedColor(Qt::white);
        l->addWidget(check);
        l->addWidget(text(QStringLiteral("Submit"), [](const QObject* x) { return AppTokens::base(x, 700, 14, QColor(Qt::white)); }, submit, QStringLiteral("quizSubmitLabel")));
        l->addStretch(1);
        nav->addWidget(submit, 1);
    } else {
        auto* forward = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Next"), QString(), [this] { goTo(index_ + 1); }, 46, holder_);
        forward->setTrailingIcon(QStringLiteral("arrow_forward"));
        forward->setObjectName(QStringLiteral("quizNext"));
        forward->setAccessibleName(QStringLiteral("Next"));
        nav->addWidget(forward, 1);
    }
    body_->addLayout(nav);

    // 5. The number boxes: any question in any order. One centred row while it fits, wrapping
    // onto more rows when the page is narrower than the boxes.
    auto* boxes = new QWidget(holder_);
    boxes->setObjectName(QStringLiteral("dotNav"));
    boxes->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The exact width of one full row: n boxes of 32 with n - 1 gaps of 6. Five questions give 5 *
    // 38 - 6 = 184. The 32 and the 6 must stay equal to the box size and the flow spacing below,
    // or the row would wrap too early or sit off centre.
    boxes->setMaximumWidth(n * (32 + 6) - 6);
    auto* flow = new ChipFlowLayout(boxes, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < n; ++i) {
        const bool current = i == index_;
        const bool done = answered(qs[i]);
        // Current and answered boxes share the soft fill; the accent border at 1.4 is what sets
        // the current one apart. The handler takes i by value because the loop variable is gone by
        // the time of a tap.
        auto* box = new TapBox(current || done ? quizRole(&AppTokens::accentSoft) : quizRole(&AppTokens::surface),
                               current ? role(SprintTone::accent) : role(SprintTone::border), current ? 1.4 : 1, 8, [this, i] { goTo(i); }, boxes);
        box->setObjectName(QStringLiteral("dot%1").arg(i + 1));
        box->setAccessibleName(QStringLiteral("Question %1").arg(i + 1));
        box->setProperty("look", current ? QStringLiteral("current") : done ? QStringLiteral("answered") : QStringLiteral("open"));
        box->setFixedSize(32, 32);
        auto* l = new QHBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(text(QString::number(i + 1), sized(12.5, 800, current || done ? SprintTone::accent : SprintTone::muted), box, QString(), Qt::AlignCenter));
        flow->addWidget(box);
    }
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    // The stretch of 100 against 1 on either side gives the boxes nearly the whole width until
    // they reach their maximum. Whatever is left then goes to the two sides equally, which centres
    // the row.
    centred->addWidget(boxes, 100);
    centred->addStretch(1);
    body_->addLayout(centred);
}
