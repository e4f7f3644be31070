#include "app/modules/mock_attempt/view/linear_mock_views.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/smart_content/smart_content.h"

// ---- timer band ---------------------------------------------------------------------------------

LinearMockTimerBand::LinearMockTimerBand(QWidget* parent) : QWidget(parent) {
    setFixedHeight(56);
    setAccessibleName(QStringLiteral("Time left"));
    pulse_ = new QVariantAnimation(this);
    pulse_->setStartValue(0.0);
    pulse_->setKeyValueAt(0.5, 1.0);
    pulse_->setEndValue(0.0);
    pulse_->setDuration(1400);
    pulse_->setLoopCount(-1);
    connect(pulse_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

bool LinearMockTimerBand::isPulsing() const { return pulse_->state() == QAbstractAnimation::Running; }

void LinearMockTimerBand::setValues(const Values& values) {
    values_ = values;
    const bool urgent = values_.remaining > 0 && values_.remaining <= 30;
    if (urgent && !isPulsing()) pulse_->start();
    if (!urgent && isPulsing()) pulse_->stop();
    setAccessibleDescription(QStringLiteral("%1 left, %2 of %3 answered").arg(timeText()).arg(values_.answered).arg(values_.questions));
    update();
}

QString LinearMockTimerBand::timeText() const { return hms_text::format(std::max<qint64>(values_.remaining, 0)); }

QString LinearMockTimerBand::percentText() const {
    const double f = std::clamp(double(values_.remaining) / double(std::max<qint64>(values_.total, 1)), 0.0, 1.0);
    return QStringLiteral("%1%").arg(std::lround(f * 100));
}

// Sketch:
//   ┌────────────────────────────────────────────────────────────────────────┐
//   │ TITLE                        [MOCK]   12/50 answered    01:23:45   62% │
//   │ ████████████████████████████████░░░░░░░░░░░░░░░░░░░░░ (time left bar)  │
//   └────────────────────────────────────────────────────────────────────────┘
void LinearMockTimerBand::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool urgent = values_.remaining <= 30;
    const QColor tone = urgent ? AppTokens::danger(this) : AppTokens::accent(this);
    const QRectF box = QRectF(rect()).adjusted(Space::s12, Space::s4, -Space::s12, -Space::s4);
    p.setPen(Qt::NoPen);
    p.setBrush(urgent ? AppTokens::dangerSoft(this) : AppTokens::surface2(this));
    p.drawRoundedRect(box, 12, 12);
    if (isPulsing()) {
        // The pulse: a danger wash that swells and fades over the soft fill.
        p.setBrush(kit_color::at(AppTokens::danger(this), 0.18 * pulse_->currentValue().toDouble()));
        p.drawRoundedRect(box, 12, 12);
    }
    const QRectF inner = box.adjusted(Space::s12, Space::s6, -Space::s12, -Space::s6);
    const TextStyle titleStyle = AppTokens::base(this, 700, 13, AppTokens::ink(this));
    const TextStyle timeStyle = AppTokens::numeric(this, 16);
    const TextStyle small = AppTokens::caption(this);
    // Right side: percent, time.
    p.setFont(small.font);
    p.setPen(tone);
    const QString percent = percentText();
    const double percentW = QFontMetricsF(small.font).horizontalAdvance(percent) + Space::s4;
    QRectF row(inner.left(), inner.top(), inner.width(), inner.height() - 10);
    p.drawText(QRectF(row.right() - percentW, row.top(), percentW, row.height()), Qt::AlignRight | Qt::AlignVCenter, percent);
    p.setFont(timeStyle.font);
    p.setPen(urgent ? tone : AppTokens::ink(this));
    const QString time = timeText();
    const double timeW = QFontMetricsF(timeStyle.font).horizontalAdvance(time) + Space::s12;
    const double timeRight = row.right() - percentW - Space::s8;
    p.drawText(QRectF(timeRight - timeW, row.top(), timeW, row.height()), Qt::AlignRight | Qt::AlignVCenter, time);
    // Answered count and pill.
    p.setFont(small.font);
    p.setPen(AppTokens::ink2(this));
    const QString answered = QStringLiteral("%1/%2 answered").arg(values_.answered).arg(values_.questions);
    const double answeredW = QFontMetricsF(small.font).horizontalAdvance(answered) + Space::s8;
    const double answeredRight = timeRight - timeW - Space::s8;
    p.drawText(QRectF(answeredRight - answeredW, row.top(), answeredW, row.height()), Qt::AlignRight | Qt::AlignVCenter, answered);
    const QString pill = values_.saved ? QStringLiteral("SAVED") : QStringLiteral("MOCK");
    const TextStyle pillStyle = AppTokens::base(this, 700, 10);
    const double pillW = QFontMetricsF(pillStyle.font).horizontalAdvance(pill) + Space::s12;
    const QRectF pillBox(answeredRight - answeredW - Space::s8 - pillW, row.center().y() - 9, pillW, 18);
    const QColor pillTone = values_.saved ? AppTokens::success(this) : AppTokens::accent(this);
    p.setPen(Qt::NoPen);
    p.setBrush(kit_color::at(pillTone, 0.14));
    p.drawRoundedRect(pillBox, 9, 9);
    p.setFont(pillStyle.font);
    p.setPen(pillTone);
    p.drawText(pillBox, Qt::AlignCenter, pill);
    // Title, cut to the room left.
    p.setFont(titleStyle.font);
    p.setPen(titleStyle.color);
    const QRectF titleBox(row.left(), row.top(), std::max(0.0, pillBox.left() - Space::s8 - row.left()), row.height());
    p.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(titleStyle.font).elidedText(values_.title, Qt::ElideRight, titleBox.width()));
    // Bar of the time left.
    const QRectF track(inner.left(), inner.bottom() - 4, inner.width(), 4);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTokens::border(this));
    p.drawRoundedRect(track, 2, 2);
    const double f = std::clamp(double(values_.remaining) / double(std::max<qint64>(values_.total, 1)), 0.0, 1.0);
    p.setBrush(tone);
    if (f > 0) p.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * f, track.height()), 2, 2);
}

// ---- option card ----------------------------------------------------------------------------------

MockOptionCard::MockOptionCard(QString letter, QString text, std::function<void()> onTap, QWidget* parent, QString image, ContentEnv env)
    : Tappable(parent), onTap_(std::move(onTap)) {
    setAccessibleName(QStringLiteral("Option %1: %2").arg(letter, text));
    // Enter and Space choose this option only while its ring shows that the keys are on it.
    setPressKeysNeedRing(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    column->setSpacing(Space::s8);
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    column->addLayout(row);
    if (image.startsWith(QLatin1String("https://")) || image.startsWith(QLatin1String("http://"))) {
        SmartContent::Props props;
        props.text = QStringLiteral("<p><img src=\"%1\"></p>").arg(image.toHtmlEscaped());
        props.maxImageHeight = 250;
        auto* picture = new SmartContent(props, env, this);
        // The whole card chooses: the picture does not take the click.
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(picture);
    }
    label_ = new KitText(letter + QStringLiteral(". ") + text, [this](const QObject* c) {
        return AppTokens::base(c, selected_ ? 600 : 400, 15, selected_ ? QColor(Qt::white) : AppTokens::ink(c));
    }, this);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label_, 1);
}

QString MockOptionCard::text() const { return label_->text(); }

void MockOptionCard::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    setAccessibleDescription(selected ? QStringLiteral("chosen") : QString());
    label_->setStyleFor([this](const QObject* c) {
        return AppTokens::base(c, selected_ ? 600 : 400, 15, selected_ ? QColor(Qt::white) : AppTokens::ink(c));
    });
    update();
}

void MockOptionCard::tap() {
    if (onTap_) onTap_();
}

void MockOptionCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(selected_ ? AppTokens::accent(this) : AppTokens::border(this), selected_ ? 2 : 1));
    p.setBrush(selected_ ? AppTokens::accent(this) : (hovered() ? AppTokens::surface2(this) : AppTokens::surface(this)));
    p.drawRoundedRect(box, 12, 12);
    // Inside the border, apart from it (on the chosen card's accent fill, in its text colour).
    paintInnerFocusRing(p, box, 12, 4, selected_ ? QColor(Qt::white) : QColor());
}

// ---- submit pill ----------------------------------------------------------------------------------

MockSubmitCta::MockSubmitCta(std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
    setFixedHeight(27);
    setTimeUp(false);
}

QString MockSubmitCta::caption() const { return timeUp_ ? QStringLiteral("Submit exam") : QStringLiteral("Timer running"); }

void MockSubmitCta::setTimeUp(bool timeUp) {
    timeUp_ = timeUp;
    setAccessibleName(caption());
    setToolTip(timeUp ? QString() : QStringLiteral("Submit unlocks when timer ends"));
    setCursor(timeUp ? Qt::PointingHandCursor : Qt::ArrowCursor);
    updateGeometry();
    update();
}

QSize MockSubmitCta::sizeHint() const {
    const QFont f = AppTokens::base(this, 700, 12).font;
    return {int(QFontMetricsF(f).horizontalAdvance(caption())) + 14 + Space::s6 + 2 * Space::s12, 27};
}

void MockSubmitCta::tap() {
    if (timeUp_ && onTap_) onTap_();
}

void MockSubmitCta::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(timeUp_ ? AppTokens::danger(this) : AppTokens::surface2(this));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QColor ink = timeUp_ ? QColor(Qt::white) : AppTokens::muted(this);
    KitIcon::paint(p, QRectF(Space::s12, (height() - 14) / 2.0, 14, 14), timeUp_ ? QStringLiteral("check") : QStringLiteral("lock"), ink, 14);
    p.setFont(AppTokens::base(this, 700, 12).font);
    p.setPen(ink);
    p.drawText(QRectF(Space::s12 + 14 + Space::s6, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, caption());
    paintFocusRing(p, box, box.height() / 2);
}
