/*
 * Lays a small pressable pill over the picture that offers a playback speed and the reason for it.
 * The owner passes the current suggestion, or none, to follow(), which stores it, sets the text
 * and shows or hides the pill; a press hands the stored suggestion to the callback. The pill is a
 * child of the picture but not in a layout, so it places itself again whenever its text or the
 * picture's size changes.
 */
#include "app/modules/video_player/view/speed_suggestion_banner.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/video_player/store/video_player_rules.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

SpeedSuggestionBanner::SpeedSuggestionBanner(Accept onAccept, QWidget* picture) : Tappable(picture), onAccept_(std::move(onAccept)) {
    setObjectName(QStringLiteral("speedSuggestionBanner"));
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Space::s12, Space::s6, Space::s12, Space::s6);
    row->setSpacing(Space::s6);
    // Black on amber in both themes: the pill lies on the dark picture.
    auto* icon = new KitIconView(QStringLiteral("speed"), 14, &AppTokens::ink, this);
    icon->setFixedColor(Qt::black);
    row->addWidget(icon);
    label_ = new KitText(QString(), [](const QObject* o) {
        return sheet_parts::weighted(AppTokens::caption(o), 700).withColor(Qt::black);
    }, this);
    label_->setObjectName(QStringLiteral("speedSuggestionText"));
    label_->setMaxLines(1);
    row->addWidget(label_);
    // Without the filter the pill would keep its old position when the picture is resized.
    picture->installEventFilter(this);
    // An explicit hide, so isHidden() is true when follow() gets its first suggestion.
    hide();
}

QString SpeedSuggestionBanner::textFor(const VideoSpeedSuggestion& s) {
    return QStringLiteral("Try ") + video_player_rules::fmtSpeed(s.speed) + QStringLiteral("× — ") + s.reason;
}

// isVisible() is also false while a parent is hidden, so the result is empty then too, even with a
// suggestion stored.
QString SpeedSuggestionBanner::text() const { return isVisible() && shown_ ? label_->text() : QString(); }

void SpeedSuggestionBanner::follow(const std::optional<VideoSpeedSuggestion>& suggestion) {
    if (!suggestion) {
        shown_.reset();
        hide();
        return;
    }
    const QString text = textFor(*suggestion);
    // Must be worked out before setText(), which would make the texts equal. A repeat of the same
    // speed and reason updates shown_ but does not raise the pill again.
    const bool appearing = isHidden() || label_->text() != text;
    shown_ = suggestion;
    label_->setText(text);
    setAccessibleName(text);
    // Comes after setText(), because the width follows from the size hint of the new text.
    place();
    if (!appearing) return;
    show();
    raise();
}

void SpeedSuggestionBanner::tap() {
    // The pill stays up after a press; it goes when follow() is called with no suggestion.
    if (shown_ && onAccept_) onAccept_(*shown_);
}

void SpeedSuggestionBanner::place() {
    const QWidget* picture = parentWidget();
    if (!picture) return;
    const QSize hint = sizeHint();
    // The pill takes its natural width, limited to the picture less a margin on both sides, but
    // that limit never drops below 120. If Space::s16 is 16, a picture 400 wide allows 368, so a
    // hint of 250 stays 250 and starts at x = 75; a picture 130 wide gives a limit of 120, not 98.
    const int width = std::min(hint.width(), std::max(120, picture->width() - 2 * Space::s16));
    setGeometry((picture->width() - width) / 2, 110, width, hint.height());
}

bool SpeedSuggestionBanner::eventFilter(QObject* watched, QEvent* event) {
    // Only reacts to the event and passes it on, so the picture still handles its own resize.
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    return Tappable::eventFilter(watched, event);
}

// A full pill of the warning amber at 92 %.
void SpeedSuggestionBanner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the smoothed edge inside the widget. A pill 30 high is drawn 29
    // high with a radius of 14.5, which makes its ends half circles.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kit_color::at(AppTokens::warning(this), 0.92));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    paintFocusRing(p, box, box.height() / 2);
}
