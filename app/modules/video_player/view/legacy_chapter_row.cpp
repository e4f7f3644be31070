/*
 * Builds one tappable chapter row and paints its background. The constructor turns the zero-based
 * index and the seconds into display text once, then lays out the numbered circle beside the title
 * and time. Painting asks for the colours anew each time, so a repaint picks up the theme in
 * force. A tap goes straight to the callback handed in.
 */
#include "app/modules/video_player/view/legacy_chapter_row.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/video_player/store/legacy_player_rules.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

namespace {

constexpr int kLegacyChapterGap = 15;
constexpr int kLegacyChapterCircle = 30;

// The row's number in its circle.
class LegacyChapterNumber : public QWidget {
public:
    LegacyChapterNumber(int number, QWidget* parent) : QWidget(parent), text_(QString::number(number)) {
        setObjectName(QStringLiteral("legacyChapterNumber"));
        setFixedSize(kLegacyChapterCircle, kLegacyChapterCircle);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::chapterCircle(this));
        p.drawEllipse(QRectF(rect()));
        p.setFont(AppTokens::caption(this).font);
        // The ellipse was drawn with no pen, and text drawn that way would not appear, so a pen
        // must be set again here.
        p.setPen(AppTokens::ink(this));
        p.drawText(rect(), Qt::AlignCenter, text_);
    }

private:
    QString text_;
};

}  // namespace

LegacyChapterRow::LegacyChapterRow(int index, const QString& title, qint64 timecodeSeconds, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), onTap_(std::move(onTap)) {
    const QString clock = legacy_player_rules::clockText(timecodeSeconds);
    setObjectName(QStringLiteral("legacyChapterRow"));
    setCursor(Qt::PointingHandCursor);
    // Index 2 with 245 seconds reads "Chapter 3: Valve murmurs at 00:04:05".
    setAccessibleName(QStringLiteral("Chapter ") + QString::number(index + 1) + QStringLiteral(": ") + title + QStringLiteral(" at ") + clock);
    auto* row = new QHBoxLayout(this);
    // The rule under the row takes the last pixel.
    row->setContentsMargins(kLegacyChapterGap, kLegacyChapterGap, kLegacyChapterGap, 10 + 1);
    row->setSpacing(kLegacyChapterGap);
    // Top alignment keeps the circle beside the title's first line when the title wraps.
    row->addWidget(new LegacyChapterNumber(index + 1, this), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    title_ = sheet_parts::text(title, &AppTokens::body, this);
    title_->setMaxLines(3);
    title_->setObjectName(QStringLiteral("legacyChapterTitle"));
    column->addWidget(title_);
    time_ = sheet_parts::text(clock, [](const QObject* o) { return AppTokens::caption(o).withColor(kit_color::at(AppTokens::ink(o), 0.5)); }, this);
    time_->setObjectName(QStringLiteral("legacyChapterTime"));
    column->addWidget(time_);
    row->addLayout(column, 1);
}

QString LegacyChapterRow::title() const { return title_->text(); }
QString LegacyChapterRow::timecode() const { return time_->text(); }

// Asks for the same token the circle is painted with, so the two agree.
QColor LegacyChapterRow::circleColour() const { return AppTokens::chapterCircle(this); }

void LegacyChapterRow::tap() {
    // Calling an empty std::function throws, so a row without a callback ignores the tap.
    if (onTap_) onTap_();
}

void LegacyChapterRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The hover tint goes down first so that the rule and the focus ring stay on top of it.
    if (hovered()) p.fillRect(rect(), kit_color::at(AppTokens::ink(this), 0.04));
    p.fillRect(QRect(0, height() - 1, width(), 1), AppTokens::hairline(this));
    if (Tappable::focusRingShown(this)) {
        QPainterPath ring;
        // The bottom is inset by 2 to clear the rule: in a row 80 high the ring's path ends at 78,
        // and the rule fills the pixel row from 79 to 80.
        ring.addRect(QRectF(rect()).adjusted(1, 1, -1, -2));
        Tappable::strokeFocusRing(p, ring, this);
    }
}
