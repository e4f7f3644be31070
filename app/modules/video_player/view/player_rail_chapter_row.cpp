/*
 * Builds a tappable chapter row: a number circle, the title over its timecode, and a play icon for
 * the current chapter. The constructor settles the texts, from the chapter or from what the caller
 * passes. setCurrent() then hands the state to the circle, the icon and the timecode's style. The
 * row paints its own face and focus ring beneath those child widgets, and a tap runs the caller's
 * callback.
 */
#include "app/modules/video_player/view/player_rail_chapter_row.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/video_player/view/player_chapter_row.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

namespace vpr = video_player_rules;

namespace {

// The chapter's number in a small circle: white on the accent on the current row, muted on a
// faint wash otherwise.
class PlayerRailChapterNumber : public QWidget {
public:
    PlayerRailChapterNumber(int number, QWidget* parent) : QWidget(parent), text_(QString::number(number)) {
        setObjectName(QStringLiteral("railChapterNumber"));
        setFixedSize(Space::s24, Space::s24);
    }
    void setCurrent(bool current) {
        current_ = current;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(current_ ? AppTokens::accent(this) : kit_color::at(AppTokens::muted(this), 0.16));
        // Half a pixel in on each side keeps the smoothed edge inside the widget's square, where
        // it would otherwise be cut flat.
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        p.setFont(sheet_parts::weighted(AppTokens::caption(this), 700).font);
        // The pen was off for the circle and must come back, or the number would not be drawn.
        p.setPen(current_ ? QColor(Qt::white) : AppTokens::muted(this));
        p.drawText(rect(), Qt::AlignCenter, text_);
    }

private:
    QString text_;
    bool current_ = false;
};

}  // namespace

PlayerRailChapterRow::PlayerRailChapterRow(int index, const vpr::Chapter& chapter, std::function<void()> onTap, QWidget* parent,
                                           QString timecode, bool nameUntitled)
    : Tappable(parent), onTap_(std::move(onTap)) {
    if (timecode.isEmpty()) timecode = vpr::formatSeconds(chapter.startSeconds);
    // `index` counts from 0: an untitled chapter at index 2 becomes "Chapter 3", and without
    // `nameUntitled` its title stays empty.
    const QString title = chapter.title.isEmpty() && nameUntitled ? QStringLiteral("Chapter ") + QString::number(index + 1) : chapter.title;
    setObjectName(QStringLiteral("chapterRow"));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Chapter ") + QString::number(index + 1) + QStringLiteral(": ") + title + QStringLiteral(" at ") + timecode);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Space::s8, Space::s6, Space::s8, Space::s6);
    row->setSpacing(Space::s8);
    number_ = new PlayerRailChapterNumber(index + 1, this);
    row->addWidget(number_, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(Space::s2);
    title_ = new KitText(title, [](const QObject* o) { return sheet_parts::weighted(AppTokens::body(o), 600); }, this);
    title_->setObjectName(QStringLiteral("railChapterTitle"));
    title_->setMaxLines(2);
    title_->setProperty("textMayBeCut", true);
    texts->addWidget(title_);
    time_ = new KitText(timecode, [](const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::muted(o)); }, this);
    time_->setObjectName(QStringLiteral("railChapterTime"));
    texts->addWidget(time_);
    row->addLayout(texts, 1);
    play_ = new KitIconView(QStringLiteral("play_arrow"), 18, &AppTokens::accent, this);
    row->addWidget(play_, 0, Qt::AlignVCenter);
    setCurrent(false);
}

void PlayerRailChapterRow::setCurrent(bool current) {
    // A call that changes nothing stops here, before the restyling and the repaint.
    if (current == current_) return;
    current_ = current;
    // The circle's class is local to this file, so the member has a wider type; the cast holds
    // because the constructor puts this class there.
    static_cast<PlayerRailChapterNumber*>(number_)->setCurrent(current);
    // The layout gives a hidden icon no room, so the title's width changes with the state and its
    // text may wrap anew.
    play_->setVisible(current);
    time_->setStyleFor(current ? KitText::StyleFor([](const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::accent(o)); })
                               : KitText::StyleFor([](const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::muted(o)); }));
    setProperty("current", current);
    update();
}

// Reads the label, so an untitled chapter can answer with the name made up for it.
QString PlayerRailChapterRow::title() const { return title_->text(); }
QString PlayerRailChapterRow::timecode() const { return time_->text(); }

void PlayerRailChapterRow::tap() {
    if (onTap_) onTap_();
}

// Drawn as the chapters sheet's rows are.
void PlayerRailChapterRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // paintFace() is an argument here, so it runs first and the focus ring is drawn over the face,
    // from what that call returned.
    paintFocusRing(p, PlayerChapterRow::paintFace(p, this, current_, hovered()), 10);
}
