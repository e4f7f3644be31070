/*
 * Draws the progress strip from two stored shares and a fade animation. setProgress() keeps the
 * new share and starts the fade if the page count differs; each animation step repaints, and
 * paintEvent() blends the old and new accent.
 */
#include "app/modules/notes_reader/view/reader_progress_line.h"

#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>

#include "app/helpers/app_tokens.h"

ReaderProgressLine::ReaderProgressLine(QWidget* parent) : QWidget(parent), fade_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("readerProgress"));
    setFixedHeight(2);
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    fade_->setDuration(kFadeMs);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void ReaderProgressLine::setProgress(double share, int pageCount) {
    const double next = std::clamp(share, 0.0, 1.0);
    if (pageCount != pageCount_) {
        // The old share has to be saved before share_ is overwritten below. Going from 0.5 of 10
        // pages to 0.2 of 40 fades 0.5 out and 0.2 in.
        fadingShare_ = share_;
        pageCount_ = pageCount;
        fade_->stop();
        fade_->start();
    }
    share_ = next;
    update();
}

bool ReaderProgressLine::fading() const { return fade_->state() == QAbstractAnimation::Running; }

// [accent ──────────────|border ─────────]  the accent runs over the share reached; while the
// page count changes the old accent fades out as the new one fades in.
void ReaderProgressLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::border(this));
    // Without a running fade t is 1 and just the current share is drawn. At t = 0.25 the old
    // accent has opacity 0.75 and the new one 0.25.
    const double t = fading() ? fade_->currentValue().toDouble() : 1.0;
    if (t < 1.0) {
        p.setOpacity(1.0 - t);
        p.fillRect(QRectF(0, 0, width() * fadingShare_, height()), AppTokens::accent(this));
    }
    p.setOpacity(t);
    p.fillRect(QRectF(0, 0, width() * share_, height()), AppTokens::accent(this));
}
