/*
 * Lays out one chapter as a lead, its texts and its start time, and switches between a current and
 * a plain look. The constructor makes both possible leads, the play icon and the number, and
 * leaves it to setCurrent to show one of them and set the title's weight; paintEvent draws the
 * matching face from the same flag. A press only runs the owner's callback and does not make the
 * row current. paintFace takes its state as arguments, so other row widgets can use it too.
 */
#include "app/modules/video_player/view/player_chapter_row.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

namespace vpr = video_player_rules;

PlayerChapterRow::PlayerChapterRow(int index, const vpr::Chapter& chapter, bool current, std::function<void()> onTap, QWidget* parent,
                                   QString timecode)
    : Tappable(parent), onTap_(std::move(onTap)) {
    // Settled first, since both the accessible name and the time label use it. A start of 307
    // seconds reads "5:07", one of 3907 "1:05:07".
    if (timecode.isEmpty()) timecode = vpr::formatSeconds(chapter.startSeconds);
    setObjectName(QStringLiteral("chapterRow"));
    setCursor(Qt::PointingHandCursor);
    // The index counts from 0 and the spoken number from 1: index 0 gives "Chapter 1: Valve
    // murmurs at 1:30".
    setAccessibleName(QStringLiteral("Chapter ") + QString::number(index + 1) + QStringLiteral(": ") + chapter.title + QStringLiteral(" at ") +
                      timecode);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Space::s8, Space::s6, Space::s8, Space::s6);
    row->setSpacing(Space::s8);
    play_ = new KitIconView(QStringLiteral("play_arrow"), 18, &AppTokens::accent, this);
    number_ = new KitText(QString::number(index + 1), [](const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::muted(o)); }, this);
    number_->setObjectName(QStringLiteral("chapterNumber"));
    number_->setAlignment(Qt::AlignCenter);
    // As wide as the icon's 18, so the title does not shift sideways when one lead replaces the
    // other.
    number_->setFixedWidth(18);
    row->addWidget(play_, 0, Qt::AlignTop);
    row->addWidget(number_, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(Space::s2);
    title_ = new KitText(chapter.title, [](const QObject* o) { return AppTokens::body(o); }, this);
    title_->setObjectName(QStringLiteral("chapterTitle"));
    title_->setMaxLines(1);
    title_->setProperty("textMayBeCut", true);
    texts->addWidget(title_);
    // Without a summary no label is made, so the row gets no blank line.
    if (!chapter.summary.isEmpty()) {
        auto* summary = new KitText(chapter.summary, [](const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::muted(o)); }, this);
        summary->setMaxLines(2);
        summary->setProperty("textMayBeCut", true);
        texts->addWidget(summary);
    }
    row->addLayout(texts, 1);
    time_ = new KitText(timecode, [](const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::muted(o)); },
                        this);
    time_->setObjectName(QStringLiteral("chapterTime"));
    row->addWidget(time_, 0, Qt::AlignTop);
    // setCurrent returns early when nothing changes. A plain row would match the default false,
    // skip the setup and show the icon and the number side by side.
    current_ = !current;  // so the first setCurrent applies
    setCurrent(current);
}

void PlayerChapterRow::setCurrent(bool current) {
    if (current == current_) return;
    current_ = current;
    play_->setVisible(current);
    number_->setVisible(!current);
    title_->setStyleFor(current ? KitText::StyleFor([](const QObject* o) { return sheet_parts::weighted(AppTokens::body(o), 700); })
                                : KitText::StyleFor([](const QObject* o) { return AppTokens::body(o); }));
    setProperty("current", current);
    update();
}

// The hidden number label keeps its text while the row is current, so the flag decides, not the
// label.
QString PlayerChapterRow::leadText() const { return current_ ? QString() : number_->text(); }
QString PlayerChapterRow::timecode() const { return time_->text(); }

void PlayerChapterRow::tap() {
    if (onTap_) onTap_();
}

QRectF PlayerChapterRow::paintFace(QPainter& p, const QWidget* row, bool current, bool hovered) {
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel in on each side leaves room for the accent edge: a row of 300 by 48 gets a box of
    // 298 by 46.
    const QRectF box = QRectF(row->rect()).adjusted(1, 1, -1, -1);
    // Being current wins over hovering: a current row under the pointer gets no wash.
    if (current) {
        p.setPen(QPen(AppTokens::accent(row), 1));
        p.setBrush(AppTokens::accentSoft(row));
        p.drawRoundedRect(box, 10, 10);
    } else if (hovered) {
        p.setPen(Qt::NoPen);
        // The wash is the theme's text colour at 4 %, so it stands out slightly from the ground in
        // either theme.
        QColor wash = AppTokens::ink(row);
        wash.setAlphaF(0.04);
        p.setBrush(wash);
        p.drawRoundedRect(box, 10, 10);
    }
    return box;
}

void PlayerChapterRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The face is drawn while the argument is evaluated, so the focus ring comes after it and on
    // top. The box is returned for plain rows too, and the radius of 10 matches the face's
    // corners.
    paintFocusRing(p, paintFace(p, this, current_, hovered()), 10);
}
