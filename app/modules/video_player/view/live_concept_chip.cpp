/*
 * Keeps a chip over the picture in step with the playing position. follow turns each position into
 * a concept key and compares it with two stored keys, the one shown and the one last closed, to
 * decide whether to hide, refill or merely re-place the chip. dismiss moves the shown key into the
 * closed one, which is what keeps the next tick from bringing the chip back. The chip sets its own
 * geometry, so place runs both from follow and on each resize of the picture.
 */
#include "app/modules/video_player/view/live_concept_chip.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/video_player/store/video_ai_rules.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"

namespace {

// The chip sits on the picture, which is dark in both themes: white text on a dark glass.
KitText* liveConceptText(const QString& text, double opacity, int weight, KitText::StyleFor base, QWidget* parent) {
    auto* label = new KitText(text, [base, opacity, weight](const QObject* o) {
        return sheet_parts::weighted(base(o), weight).withColor(kit_color::at(Qt::white, opacity));
    }, parent);
    label->setMaxLines(1);
    // One line each, cut with an ellipsis on a narrow picture.
    label->setProperty("textMayBeCut", true);
    return label;
}

}  // namespace

LiveConceptChip::LiveConceptChip(Open open, QWidget* picture) : Tappable(picture), open_(std::move(open)) {
    setObjectName(QStringLiteral("liveConceptChip"));
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Space::s12, Space::s8, Space::s8, Space::s8);
    row->setSpacing(Space::s8);
    auto* pin = new KitIconView(QStringLiteral("push_pin"), 16, &AppTokens::warning, this);
    row->addWidget(pin, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(Space::s2);
    name_ = liveConceptText(QString(), 1.0, 700, [](const QObject* o) { return AppTokens::body(o); }, this);
    name_->setObjectName(QStringLiteral("liveConceptName"));
    oneLiner_ = liveConceptText(QString(), 0.7, 400, [](const QObject* o) { return AppTokens::caption(o); }, this);
    oneLiner_->setObjectName(QStringLiteral("liveConceptOneLiner"));
    texts->addWidget(name_);
    texts->addWidget(oneLiner_);
    row->addLayout(texts, 1);
    close_ = new IconButton(QStringLiteral("close"), kit_color::fixed(Qt::white), QStringLiteral("Hide this concept"), this);
    close_->setObjectName(QStringLiteral("liveConceptClose"));
    close_->setAccessibleName(QStringLiteral("Hide this concept"));
    connect(close_, &IconButton::clicked, this, &LiveConceptChip::dismiss);
    row->addWidget(close_, 0, Qt::AlignTop);
    // A child gets no event when its parent is resized, so the chip watches the picture for it. It
    // starts hidden because no concept is known before the first follow.
    picture->installEventFilter(this);
    hide();
}

void LiveConceptChip::follow(const QList<VideoConcept>& timeline, qint64 positionSeconds) {
    const int current = video_ai_rules::currentConcept(timeline, positionSeconds);
    const QString key = current < 0 ? QString() : video_ai_rules::conceptKey(timeline[current]);
    // Only the last closed key is held, and moving on does not clear it. Close A, and A stays
    // hidden even after a visit to B; close B as well, and A shows again when the position returns
    // to it.
    if (key.isEmpty() || key == dismissedKey_) {
        shownKey_.clear();
        hide();
        return;
    }
    // Worked out before shownKey_ is overwritten below. isHidden is about the chip's own state, so
    // a hidden parent does not make every tick count as a new appearance.
    const bool appearing = isHidden() || key != shownKey_;
    // The texts are touched only when the concept changes; further ticks within the same concept
    // skip this block.
    if (key != shownKey_) {
        shownKey_ = key;
        const VideoConcept& c = timeline[current];
        name_->setText(c.conceptName);
        oneLiner_->setText(c.oneLiner);
        oneLiner_->setVisible(!c.oneLiner.isEmpty());
        setAccessibleName(QStringLiteral("Now: ") + c.conceptName + QStringLiteral(". Open the live concepts"));
    }
    // After the texts, because the height depends on whether the one-liner is there, and before
    // show, so that the chip never appears at its old place.
    place();
    // Raising on every tick would lift the chip over siblings that were raised after it.
    if (!appearing) return;
    show();
    raise();
}

void LiveConceptChip::dismiss() {
    // With nothing shown, going on would overwrite the last closed key with an empty one and so
    // forget it.
    if (shownKey_.isEmpty()) return;
    dismissedKey_ = shownKey_;
    shownKey_.clear();
    hide();
}

void LiveConceptChip::tap() {
    if (open_) open_();
}

// 12 px from the picture's left edge, 60 px from its top and right edges.
void LiveConceptChip::place() {
    const QWidget* picture = parentWidget();
    if (!picture) return;
    // A picture 640 wide gives 640 - 12 - 60 = 568. Below 192 the floor of 120 takes over and the
    // right margin shrinks: at 150 the chip ends at 132, 18 from the edge.
    const int width = std::max(120, picture->width() - 12 - 60);
    // heightForWidth is negative when the height does not depend on the width; the size hint then
    // supplies it.
    setGeometry(12, 60, width, heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height());
}

bool LiveConceptChip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    // The resize is only observed and goes on to the base class, so the picture still handles it.
    return Tappable::eventFilter(watched, event);
}

// A rounded glass: black at 55 % with a white outline at 15 %.
void LiveConceptChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kit_color::at(Qt::white, 0.15), 1));
    p.setBrush(kit_color::at(Qt::black, 0.55));
    p.drawRoundedRect(box, 12, 12);
    paintFocusRing(p, box, 12);
}
