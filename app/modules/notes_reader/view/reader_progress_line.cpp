#include "app/modules/notes_reader/view/reader_progress_line.h"

#include <QPainter>
#include <algorithm>

#include "app/helpers/app_tokens.h"

ReaderProgressLine::ReaderProgressLine(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("readerProgress"));
    setFixedHeight(2);
}

void ReaderProgressLine::setShare(double share) {
    share_ = std::clamp(share, 0.0, 1.0);
    update();
}

// [accent ──────────────|border ─────────]  the accent runs over the share reached.
void ReaderProgressLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::border(this));
    p.fillRect(QRectF(0, 0, width() * share_, height()), AppTokens::accent(this));
}
