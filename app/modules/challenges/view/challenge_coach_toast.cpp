/*
 * Shows one line of text in a pill that its owner positions by hand over other content. A single
 * opacity, driven by the fade animation, goes into both the pill's fill and the text's colour, so
 * the two appear together. setMessage() shows, replaces or hides the line, and place() has to
 * follow a text change because the pill's height is measured from the current text.
 */
#include "app/modules/challenges/view/challenge_coach_toast.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/modules/challenges/view/challenge_view_parts.h"
#include "app/services/device/device_performance.h"
#include "app/widgets/kit_color.h"

namespace {
constexpr int kCoachFadeMs = 200;
constexpr int kCoachMaxWidth = 460;
}  // namespace

ChallengeCoachToast::ChallengeCoachToast(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("coachPill"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(14, 8, 14, 8);
    // The surface colour is white on the light skin; on the dark one the ink is light, and the
    // text takes the dark surface so that it still reads on the pill.
    text_ = challenge_view::text(QString(),
                                 [this](const QObject* c) {
                                     TextStyle s = challenge_view::bold(c, &AppTokens::body);
                                     s.color = kit_color::at(AppTokens::surface(c), opacity_);
                                     return s;
                                 },
                                 this, QStringLiteral("coachToast"), Qt::AlignCenter);
    col->addWidget(text_);
    fade_ = new QVariantAnimation(this);
    fade_->setDuration(kCoachFadeMs);
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    // The text's style function reads opacity_ when it is asked for a colour, so each step
    // repaints the text as well as the pill.
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        opacity_ = v.toDouble();
        text_->update();
        update();
    });
    hide();
}

void ChallengeCoachToast::setMessage(const std::optional<QString>& message) {
    if (!message) {
        fade_->stop();
        text_->setText(QString());
        hide();
        return;
    }
    // Sending the line that is already showing must not start its fade again.
    if (*message == text_->text() && isVisible()) return;
    text_->setText(*message);
    show();
    raise();
    if (DevicePerformance::enableAnimations()) {
        opacity_ = 0;
        // start() does nothing on a running animation, so a line that arrives in mid-fade needs
        // the stop to begin again from 0.
        fade_->stop();
        fade_->start();
    } else {
        opacity_ = 1;
    }
    update();
}

QString ChallengeCoachToast::message() const { return text_->text(); }

void ChallengeCoachToast::place(int width, int top) {
    // At least 16 px stay free on both sides: a width of 400 gives a 368 px pill at x 16, a width
    // of 1000 gives 460 at x 270. The 28 and 16 below are the layout's margins, 14 and 8 a side.
    const int w = std::min(width - 32, kCoachMaxWidth);
    setGeometry((width - w) / 2, top, w, text_->heightForWidth(w - 28) + 16);
}

// The fade scales the 86 %: halfway in, the pill stands at 43 %.
QColor ChallengeCoachToast::pillColour() const { return kit_color::at(AppTokens::ink(this), 0.86 * opacity_); }

void ChallengeCoachToast::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(pillColour());
    const QRectF box = QRectF(rect());
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}
