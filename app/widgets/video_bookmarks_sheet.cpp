/*
 * Shows a video's saved bookmarks in a resizable bottom sheet and provides the floating button
 * that saves a new one. The sheet loads the bookmark list and an optional concept timeline
 * separately; each result is stored in a field and followed by rebuild(), which recreates the body
 * from those fields through BookmarkRow::from. Tapping a row seeks and closes, deleting one waits
 * for the server and rebuilds, and dragging the grip changes the share of the window the sheet
 * takes. The button reads the playback position, asks for a label in a dialog and then calls the
 * create action. Coroutines here recheck their widget after a wait before they touch it.
 */
#include "app/widgets/video_bookmarks_sheet.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/ink_on_fill.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/spacing.h"
#include "app/widgets/border_line.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/priority_badge.h"
#include "app/widgets/tappable.h"

namespace video_bookmarks {

namespace {

// A reserved label that marks a bookmark of the whole video. BookmarkRow::from blanks it, so it
// never appears as a title.
const QString kWholeVideo = QStringLiteral("__whole_video__");

// Missing keys, values of another type and non-objects all give an empty string, so callers need
// no checks of their own.
QString text(const Json& j, const char* key) {
    if (!j.is_object() || !j.contains(key) || !j[key].is_string()) return {};
    return QString::fromStdString(j[key].get<std::string>());
}

// Accepts numbers sent as strings too: "12.5" gives 12.5. Whatever is missing or cannot be parsed
// gives 0, which callers cannot tell from a real 0.
double number(const Json& j, const char* key) {
    if (!j.is_object() || !j.contains(key)) return 0;
    const Json& v = j[key];
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) return QString::fromStdString(v.get<std::string>()).toDouble();
    return 0;
}

// Works on its own copy of the style, so the token's style is left unchanged.
TextStyle bold(TextStyle s, QFont::Weight w = QFont::Bold) {
    s.font.setWeight(w);
    return s;
}

// A 36 × 36 tile in warningSoft with a warning-coloured icon.
class HeaderTile : public QWidget {
public:
    // The label dialog further down uses this tile too, reaching it through the video_bookmarks
    // namespace.
    HeaderTile(QString icon, QWidget* parent) : QWidget(parent), icon_(std::move(icon)) { setFixedSize(36, 36); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::warningSoft(this));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
        KitIcon::paint(p, rect(), icon_, AppTokens::warning(this), 18);
    }

private:
    QString icon_;
};

// A pill of small extra-bold text, optionally with a leading sparkle.
class Chip : public QWidget {
public:
    Chip(QString text, ColorRole fill, ColorRole ink, bool sparkle, QWidget* parent)
        : QWidget(parent), text_(std::move(text)), fill_(std::move(fill)), ink_(std::move(ink)), sparkle_(sparkle) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The size is fixed once from the text, which does not change after construction.
        setFixedSize(sizeHint());
    }
    QSize sizeHint() const override {
        // The 18 px cover the 7 px insets and 4 px to spare; the sparkle takes 12 more. A 60 px
        // text with a sparkle gives a 90 px chip, and paintEvent leaves it 90 - 19 - 7 = 64 px.
        // Beyond 220 px the text is elided.
        return QSize(std::min(220, QFontMetrics(font()).horizontalAdvance(text_) + (sparkle_ ? 12 : 0) + 18), 18);
    }

protected:
    // Used for measuring and painting alike, so the width computed in sizeHint matches what is
    // drawn.
    QFont font() const { return AppTokens::base(this, 800, 9).font; }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(fill_(this));
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        double x = 7;
        // The chip's ink where it reads on a solid fill, else one that does.
        const QColor ink = readableInkOn(ink_(this), fill_(this));
        if (sparkle_) {
            KitIcon::paint(p, QRectF(x, 0, 9, height()), QStringLiteral("auto_awesome"), ink, 9);
            x += 12;
        }
        p.setFont(font());
        p.setPen(ink);
        const QString shown = QFontMetrics(font()).elidedText(text_, Qt::ElideRight, int(width() - x - 7));
        p.drawText(QRectF(x, 0, width() - x - 7, height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
    }

private:
    QString text_;
    ColorRole fill_, ink_;
    bool sparkle_;
};

// The leading disc in the bookmark's colour.
class Disc : public QWidget {
public:
    Disc(std::optional<QColor> color, bool whole, QWidget* parent) : QWidget(parent), color_(color), whole_(whole) {
        setFixedSize(36, 36);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // A bookmark without a usable colour gets the warning colour.
        p.setBrush(color_.value_or(AppTokens::warning(this)));
        p.drawEllipse(QRectF(rect()));
        KitIcon::paint(p, rect(), whole_ ? QStringLiteral("bookmark") : QStringLiteral("play_arrow"), Qt::white, 20);
    }

private:
    std::optional<QColor> color_;
    bool whole_;
};

// One clickable row (Enter or Space works too), with its delete button.
class RowView : public Tappable {
public:
    // The two callbacks stay apart: a press on the row runs onTap, while onDelete goes to the
    // button inside it. The row itself is not kept, only the widgets made from it.
    RowView(const BookmarkRow& row, std::function<void()> onTap, std::function<void()> onDelete, QWidget* parent)
        : Tappable(parent), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("BookmarkRow"));
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(row.title);
        auto* line = new QHBoxLayout(this);
        line->setContentsMargins(Space::s20, 10, Space::s12, 10);
        line->setSpacing(14);
        line->addWidget(new Disc(row.color, row.wholeVideo, this), 0, Qt::AlignTop);
        auto* col = new QVBoxLayout;
        col->setSpacing(Space::s4);
        auto* title = new KitText(row.title, [](const QObject* c) { return bold(AppTokens::body(c)).withColor(AppTokens::ink(c)); }, this);
        // Keeps a long label on one line, so the chips stay directly below it.
        title->setSingleLine();
        col->addWidget(title);
        auto* chips = new QHBoxLayout;
        chips->setSpacing(Space::s6);
        // A whole-video bookmark has no moment to show, so a fixed word takes the place of the
        // time.
        if (row.wholeVideo)
            chips->addWidget(new Chip(QStringLiteral("WHOLE VIDEO"), &AppTokens::warning, kit_color::fixed(Qt::white), false, this));
        else
            chips->addWidget(new Chip(timeText(row.positionSeconds), &AppTokens::accent, kit_color::fixed(Qt::white), false, this));
        // The concept's name decides whether the chip appears, but its text is the tag, either the
        // textbook or "AI".
        if (!row.conceptName.isEmpty())
            chips->addWidget(new Chip(row.conceptTag, &AppTokens::accentSoft, &AppTokens::accent, true, this));
        chips->addStretch();
        col->addLayout(chips);
        if (!row.conceptName.isEmpty() && !row.oneLiner.isEmpty()) {
            auto* one = new KitText(row.oneLiner, [](const QObject* c) {
                TextStyle s = AppTokens::caption(c).withColor(AppTokens::ink2(c));
                s.height = 1.4;
                return s;
            }, this);
            one->setMaxLines(2);
            col->addWidget(one);
        }
        line->addLayout(col, 1);
        // Without the button, onDelete is dropped and the row offers no way to delete.
        if (row.deletable) {
            CustomButton::Props bin;
            bin.icon = QStringLiteral("delete_outline");
            bin.textColor = &AppTokens::danger;
            bin.height = 36;
            bin.width = 36;
            // Half of the 36 px side, which makes the button round.
            bin.radius = 18;
            bin.onTap = std::move(onDelete);
            auto* button = new CustomButton(bin, this);
            button->setObjectName(QStringLiteral("DeleteBookmark"));
            button->setToolTip(QStringLiteral("Delete bookmark"));
            line->addWidget(button, 0, Qt::AlignVCenter);
        }
    }

protected:
    void tap() override { onTap_(); }
    // Sketch: a faint accent veil over the row while hovered; the kit's ring inside its edge when
    // the keys reach it (a click's focus shows neither).
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse()) p.fillRect(rect(), kit_color::at(AppTokens::accent(this), 0.04));
        paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 8);
    }

private:
    std::function<void()> onTap_;
};

// The grip along the sheet's top edge: a short rounded bar that darkens under the mouse; dragging
// it reports how far the pointer has moved since the press (upwards is negative).
class DragHandle : public QWidget {
public:
    // Knows nothing of the sheet: onStart lets the owner note its size, and onMove gives the
    // distance from the press, not from the previous move.
    DragHandle(std::function<void()> onStart, std::function<void(int)> onMove, QWidget* parent)
        : QWidget(parent), onStart_(std::move(onStart)), onMove_(std::move(onMove)) {
        setObjectName(QStringLiteral("SheetDragHandle"));
        setFixedHeight(20);
        setCursor(Qt::SizeVerCursor);
        // Makes Qt repaint the grip when the pointer enters or leaves, which the darker colour
        // depends on.
        setAttribute(Qt::WA_Hover);
        setToolTip(QStringLiteral("Drag to resize"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // During a drag the pointer may leave the grip, and the bar stays dark until the release.
        const bool active = underMouse() || dragging_;
        p.setBrush(active ? AppTokens::ink2(this) : AppTokens::borderStrong(this));
        const QRectF bar((width() - 40) / 2.0, 4, 40, 4);
        p.drawRoundedRect(bar, 2, 2);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
        dragging_ = true;
        // Global coordinates are needed because the grip moves with the sheet's top edge; a local
        // position would shift under the pointer as the sheet grows.
        pressY_ = e->globalPosition().y();
        onStart_();
        update();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (dragging_) onMove_(int(std::lround(e->globalPosition().y() - pressY_)));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton || !dragging_) return QWidget::mouseReleaseEvent(e);
        // Reports the final position before the drag ends, so a release without a preceding move
        // still counts.
        onMove_(int(std::lround(e->globalPosition().y() - pressY_)));
        dragging_ = false;
        update();
    }

private:
    std::function<void()> onStart_;
    std::function<void(int)> onMove_;
    bool dragging_ = false;
    double pressY_ = 0;
};

// The stretches above and below keep the message in the middle of whatever height the sheet has.
QWidget* emptyState(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s24, 32, Space::s24, 32);
    col->setSpacing(0);
    col->addStretch();
    auto* disc = new QWidget(box);
    disc->setFixedSize(72, 72);
    // Paints the disc from an event filter, so a plain QWidget does without a subclass for it. The
    // filter is a child of the disc and is deleted with it.
    struct DiscPainter : QObject {
        using QObject::QObject;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() != QEvent::Paint) return false;
            auto* w = static_cast<QWidget*>(o);
            QPainter p(w);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(AppTokens::surface2(w));
            p.drawEllipse(QRectF(w->rect()));
            KitIcon::paint(p, w->rect(), QStringLiteral("bookmark_border"), AppTokens::ink2(w), 36);
            // Ends the paint event here; the widget's own handler does not run.
            return true;
        }
    };
    disc->installEventFilter(new DiscPainter(disc));
    col->addWidget(disc, 0, Qt::AlignHCenter);
    col->addSpacing(Space::s16);
    auto* title = new KitText(QStringLiteral("No bookmarks yet"), [](const QObject* c) { return bold(AppTokens::titleSm(c)); }, box);
    title->setAlignment(Qt::AlignCenter);
    col->addWidget(title);
    col->addSpacing(Space::s4);
    auto* body = new KitText(QStringLiteral("Tap the Bookmark button during playback\nto save a moment you want to revisit."),
                             [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink2(c)); }, box);
    body->setAlignment(Qt::AlignCenter);
    col->addWidget(body);
    col->addStretch();
    return box;
}

}  // namespace

// Negative input counts as 0. For example, 75 gives "01:15" and 3725 gives "1:02:05": minutes and
// seconds have two digits, and hours appear, unpadded, from 3600 on.
QString timeText(qint64 seconds) {
    const qint64 s = std::max<qint64>(0, seconds);
    const qint64 h = s / 3600, m = (s % 3600) / 60, sec = s % 60;
    const QString mmss = QStringLiteral("%1:%2").arg(m, 2, 10, QLatin1Char('0')).arg(sec, 2, 10, QLatin1Char('0'));
    return h > 0 ? QString::number(h) + QLatin1Char(':') + mmss : mmss;
}

// Turns loosely typed JSON into display values, with a default for whatever is missing. The
// enrichment is optional, and without it the concept fields stay empty.
BookmarkRow BookmarkRow::from(const Json& b, const std::optional<Json>& enrichment) {
    BookmarkRow row;
    row.id = text(b, "_id");
    // Rounds down, so 12.9 becomes 12 and a seek lands at or before the saved moment.
    row.positionSeconds = qint64(std::floor(number(b, "position_seconds")));
    const QString label = text(b, "label");
    const QString level = b.is_object() && b.contains("bookmark_level") && b["bookmark_level"].is_string()
                              ? text(b, "bookmark_level")
                              : QStringLiteral("specific");
    // Either sign is enough: the level "file" or the reserved label.
    row.wholeVideo = level == QLatin1String("file") || label == kWholeVideo;
    row.label = label == kWholeVideo ? QString() : label;
    row.color = PriorityBadge::parseColorHex(text(b, "color"));
    // Rows whose id has this prefix are shown without a delete button.
    row.deletable = !row.id.startsWith(QLatin1String("legacy_bc_"));
    // A whole-video bookmark has no position to look up in the timeline, so it gets no concept.
    if (!row.wholeVideo && enrichment && enrichment->is_object() && enrichment->contains("concept_timeline") &&
        (*enrichment)["concept_timeline"].is_array()) {
        for (const Json& entry : (*enrichment)["concept_timeline"]) {
            const double start = number(entry, "seconds");
            double end = number(entry, "end_seconds");
            // An entry without a positive end is taken to last 60 seconds: a start of 120 then
            // covers positions 120 to 179.
            if (end <= 0) end = start + 60;
            // The start is included and the end is not, so a position on the border of two
            // adjoining entries belongs to the later one. The first match in list order wins.
            if (start <= row.positionSeconds && end > row.positionSeconds) {
                row.conceptName = text(entry, "concept");
                const QString tag = text(entry, "related_textbook").toUpper();
                row.conceptTag = tag.isEmpty() ? QStringLiteral("AI") : tag;
                row.oneLiner = text(entry, "one_liner");
                break;
            }
        }
    }
    // The title falls through in this order: the fixed text for a whole video, the user's label,
    // the concept, and last the time, as in "Bookmark @ 01:15".
    if (row.wholeVideo) row.title = QStringLiteral("Saved for later");
    else if (!row.label.isEmpty()) row.title = row.label;
    else if (!row.conceptName.isEmpty()) row.title = row.conceptName;
    else row.title = QStringLiteral("Bookmark @ ") + timeText(row.positionSeconds);
    return row;
}

VideoBookmarksSheet::VideoBookmarksSheet(QString contentId, QString videoUrl, std::function<void(qint64)> onSeek,
                                         VideoBookmarkActions actions, QWidget* parent)
    : QWidget(parent), contentId_(std::move(contentId)), videoUrl_(std::move(videoUrl)), onSeek_(std::move(onSeek)),
      actions_(std::move(actions)) {
    setObjectName(QStringLiteral("VideoBookmarksSheet"));
    setMaximumWidth(640);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // Upward movement is negative, so subtracting it enlarges the sheet. From 0.6 in a 1000 px
    // area, a drag of -100 px asks for 0.7, which setHeightFraction then clamps. Starting from the
    // remembered fraction keeps rounding errors from adding up.
    handle_ = new DragHandle([this] { dragStartFraction_ = fraction_; },
                             [this](int dy) { setHeightFraction(dragStartFraction_ - double(dy) / areaHeight()); }, this);
    col->addWidget(handle_);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(Space::s20, 0, Space::s20, 14);
    header->setSpacing(Space::s12);
    header->addWidget(new HeaderTile(QStringLiteral("bookmark"), this));
    header->addWidget(new KitText(QStringLiteral("Bookmarks"), [](const QObject* c) { return bold(AppTokens::titleMd(c)); }, this), 1);
    count_ = new KitText(QStringLiteral("0"), [](const QObject* c) {
        return bold(AppTokens::caption(c)).withColor(AppTokens::ink2(c));
    }, this);
    count_->setAlignment(Qt::AlignCenter);
    auto* pill = new QWidget(this);
    struct PillPainter : QObject {
        using QObject::QObject;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint) {
                auto* w = static_cast<QWidget*>(o);
                QPainter p(w);
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(Qt::NoPen);
                p.setBrush(AppTokens::surface2(w));
                p.drawRoundedRect(QRectF(w->rect()), w->height() / 2.0, w->height() / 2.0);
            }
            // Lets the event go on to the pill; the count is a child widget and paints itself on
            // top.
            return false;
        }
    };
    pill->installEventFilter(new PillPainter(pill));
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(10, 3, 10, 3);
    pillRow->addWidget(count_);
    header->addWidget(pill, 0, Qt::AlignVCenter);
    col->addLayout(header);
    col->addWidget(new BorderLine(this));

    auto* scroll = new QScrollArea(this);
    // Lets the content fill the viewport, which the stretches in the body need in order to centre
    // the spinner and the empty state.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    content_ = new QWidget(scroll);
    body_ = new QVBoxLayout(content_);
    body_->setContentsMargins(0, Space::s8, 0, Space::s8);
    body_->setSpacing(0);
    scroll->setWidget(content_);
    col->addWidget(scroll, 1);

    // Draws the starting state. The loads come after it because both end in rebuild(), which needs
    // count_, content_ and body_ in place.
    rebuild();
    startTask("VideoBookmarksSheet.loadBookmarks", loadBookmarks());
    // Without a video address there is nothing to look the concepts up by, and the rows do without
    // them.
    if (!videoUrl_.isEmpty()) startTask("VideoBookmarksSheet.loadEnrichment", loadEnrichment());
}

// Returns null when the sheet is shown some other way. A non-null card is sure to have a parent,
// which areaHeight and refit rely on.
QWidget* VideoBookmarksSheet::overlayCard() const {
    // Inside a bottom sheet the content sits in the overlay's card, which sits in the layer that
    // covers the window.
    QWidget* card = parentWidget();
    QWidget* layer = card ? card->parentWidget() : nullptr;
    return layer && layer->objectName() == QLatin1String("OverlayLayer") ? card : nullptr;
}

// The height that fractions refer to: the overlay's layer, else the surrounding window, else 840
// for a sheet standing alone. It is at least 1 because the drag divides by it.
int VideoBookmarksSheet::areaHeight() const {
    if (QWidget* card = overlayCard()) return std::max(1, card->parentWidget()->height());
    return window() && window() != this ? std::max(1, window()->height()) : 840;
}

QSize VideoBookmarksSheet::sizeHint() const {
    // The card around the sheet takes the fraction of the window; its padding comes off the sheet.
    int chrome = 0;
    if (QWidget* card = overlayCard(); card && card->layout()) {
        const QMargins m = card->layout()->contentsMargins();
        chrome = m.top() + m.bottom();
    }
    // With a fraction of 0.6, a 1000 px area and card margins of 12 + 12, the sheet asks for 600 -
    // 24 = 576 px. The height never goes below 240.
    return QSize(640, std::max(240, int(std::lround(fraction_ * areaHeight())) - chrome));
}

// Requests outside the limits are clamped, and one that changes nothing returns before any layout
// work, as when dragging on past a limit.
void VideoBookmarksSheet::setHeightFraction(double fraction) {
    fraction = std::clamp(fraction, kMinFraction, kMaxFraction);
    if (qFuzzyCompare(fraction, fraction_)) return;
    fraction_ = fraction;
    updateGeometry();
    refit();
}

void VideoBookmarksSheet::refit() {
    // The overlay places its card from the content's size only when the window resizes, so a drag
    // resizes the card here: its bottom stays on the window's edge and it grows upwards.
    QWidget* card = overlayCard();
    if (!card) return;
    const int areaH = card->parentWidget()->height();
    // In a 1000 px layer, a fraction of 0.6 gives a 600 px card placed at y = 400, so its bottom
    // stays at 1000.
    const int cardH = std::min(areaH, int(std::lround(fraction_ * areaH)));
    card->setGeometry(card->x(), areaH - cardH, card->width(), cardH);
    card->parentWidget()->update();  // the card's shadow lies on the backdrop
}

// Converts afresh on each call, so enrichment that arrives late reaches rows loaded before it. The
// order matches bookmarks_, which tapRow's index depends on.
QList<BookmarkRow> VideoBookmarksSheet::rows() const {
    QList<BookmarkRow> out;
    for (const Json& b : bookmarks_) out << BookmarkRow::from(b, enrichment_);
    return out;
}

QCoro::Task<void> VideoBookmarksSheet::loadBookmarks() {
    QPointer<VideoBookmarksSheet> self(this);
    QList<Json> list;
    // Without a list action the list stays empty, and the sheet goes on to the empty state instead
    // of spinning forever.
    if (actions_.list) {
        auto task = actions_.list(contentId_);
        list = co_await std::move(task);
    }
    // Data given through showLoaded takes precedence over a load that finishes after it.
    if (!self || self->previewed_) co_return;
    self->bookmarks_ = std::move(list);
    self->loading_ = false;
    self->rebuild();
}

QCoro::Task<void> VideoBookmarksSheet::loadEnrichment() {
    if (!actions_.enrichment) co_return;
    QPointer<VideoBookmarksSheet> self(this);
    auto task = actions_.enrichment(videoUrl_, contentId_);
    std::optional<Json> enrichment = co_await std::move(task);
    // A lookup without a result changes nothing. If this finishes before the list, the value is
    // kept and the rows pick it up once they are built.
    if (!self || !enrichment || self->previewed_) co_return;
    self->enrichment_ = std::move(enrichment);
    self->rebuild();
}

// Recreates the whole body. It must run after every change to bookmarks_ or enrichment_, since the
// row handlers hold indexes into the current list.
void VideoBookmarksSheet::rebuild() {
    count_->setText(QString::number(countShown()));
    // Emptied before the layout, so the list does not go on holding rows that are being removed.
    rowViews_.clear();
    clearLayout(body_);
    if (loading_) {
        auto* spinner = new KitSpinner(28, 3, &AppTokens::accent, content_);
        body_->addStretch();
        body_->addWidget(spinner, 0, Qt::AlignCenter);
        body_->addStretch();
        return;
    }
    if (bookmarks_.isEmpty()) {
        body_->addWidget(emptyState(content_), 1);
        return;
    }
    const QList<BookmarkRow> all = rows();
    for (int i = 0; i < all.size(); ++i) {
        // Lines go between rows only, not above the first or below the last.
        if (i > 0) body_->addWidget(new BorderLine(content_, Space::s20));
        // Deletion goes by id, not by index, because the list may have changed by the time the
        // server answers.
        const QString id = all[i].id;
        auto* view = new RowView(all[i], [this, i] { tapRow(i); },
                                 [this, id] { startTask("VideoBookmarksSheet.deleteRow", deleteRow(id)); }, content_);
        rowViews_ << view;
        body_->addWidget(view);
    }
    // Takes up the spare height, so a few rows stay at the top instead of spreading out.
    body_->addStretch();
}

void VideoBookmarksSheet::showLoaded(QList<Json> bookmarks, std::optional<Json> enrichment) {
    // Makes the loads still under way discard their results.
    previewed_ = true;
    bookmarks_ = std::move(bookmarks);
    enrichment_ = std::move(enrichment);
    loading_ = false;
    rebuild();
}

// Builds the row again from the stored JSON, so the position is the one shown. A whole-video row
// only closes the sheet; a moment seeks first. An index outside the list is ignored.
void VideoBookmarksSheet::tapRow(int index) {
    if (index < 0 || index >= bookmarks_.size()) return;
    const BookmarkRow row = BookmarkRow::from(bookmarks_[index], enrichment_);
    if (!row.wholeVideo && onSeek_) onSeek_(row.positionSeconds);
    emit closedWith();
    kit_host::close(this);
}

// The id is taken by value and so lives in the coroutine's frame; the row handler that supplied it
// can go away during the wait.
QCoro::Task<void> VideoBookmarksSheet::deleteRow(QString id) {
    if (!actions_.remove) co_return;
    QPointer<VideoBookmarksSheet> self(this);
    auto task = actions_.remove(id);
    const bool deleted = co_await std::move(task);
    if (!self || !deleted) co_return;  // a failed delete leaves the row, silently
    // Changes the local list only after the server has confirmed, and drops each entry with this
    // id without loading the list again.
    self->bookmarks_.removeIf([&id](const Json& b) { return text(b, "_id") == id; });
    self->rebuild();
}

void VideoBookmarksSheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTokens::surface(this));
    // The rectangle runs 28 px past the bottom edge, so the lower rounded corners are cut off and
    // only the top ones show.
    p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 28), 28, 28);
}

}  // namespace video_bookmarks

// Hands the new sheet to the host and finishes when the host's task does; a chosen position is
// reported through onSeek, not as a result.
QCoro::Task<void> showVideoBookmarksSheet(QString contentId, QString videoUrl, QWidget* context,
                                          std::function<void(qint64 seconds)> onSeek,
                                          video_bookmarks::VideoBookmarkActions actions) {
    auto* sheet = new video_bookmarks::VideoBookmarksSheet(std::move(contentId), std::move(videoUrl), std::move(onSeek),
                                                           std::move(actions));
    auto shown = kit_host::showSheet(context, sheet);
    co_await std::move(shown);
}

namespace {

// The label dialog: title tile and time, the label field, "Cancel" and "Save".
class LabelDialog : public QWidget {
public:
    // Builds a dialog that answers through its closing value: "Save" and Enter pass the text on,
    // and "Cancel" passes none.
    explicit LabelDialog(qint64 position) {
        setObjectName(QStringLiteral("BookmarkLabelDialog"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(Space::s4, Space::s4, Space::s4, Space::s4);
        col->setSpacing(Space::s16);
        auto* head = new QHBoxLayout;
        head->setSpacing(Space::s12);
        head->addWidget(new video_bookmarks::HeaderTile(QStringLiteral("bookmark_add"), this));
        head->addWidget(new KitText(QStringLiteral("Bookmark @ ") + video_bookmarks::timeText(position),
                                    [](const QObject* c) { return video_bookmarks::bold(AppTokens::titleMd(c)); }, this), 1);
        col->addLayout(head);
        field_ = new KitTextField(QStringLiteral("Label (optional)"), this);
        field_->setFillSurface2(true);
        field_->lineEdit()->setMaxLength(200);
        col->addWidget(field_);
        auto* actions = new QHBoxLayout;
        actions->addStretch();
        CustomButton::Props cancel;
        cancel.text = QStringLiteral("Cancel");
        cancel.textColor = &AppTokens::ink2;
        cancel.height = 40;
        cancel.width = 100;
        // Closes without a value, which press() takes as a cancellation and not as an empty label.
        cancel.onTap = [this] { kit_host::close(this); };
        actions->addWidget(new CustomButton(cancel, this));
        CustomButton::Props save;
        save.text = QStringLiteral("Save");
        save.backgroundColor = &AppTokens::warning;
        save.height = 40;
        save.width = 100;
        save.onTap = [this] { submit(); };
        auto* saveButton = new CustomButton(save, this);
        saveButton->setObjectName(QStringLiteral("SaveBookmark"));
        actions->addWidget(saveButton);
        col->addLayout(actions);
        // Enter in the field takes the same path as "Save".
        connect(field_->lineEdit(), &QLineEdit::returnPressed, this, [this] { submit(); });
        setFocusProxy(field_);
    }
    KitTextField* field() const { return field_; }

private:
    // Closes with the typed label (an empty text when nothing was typed), never with null.
    void submit() { kit_host::close(this, QVariant(field_->text())); }
    KitTextField* field_;
};

}  // namespace

QWidget* VideoBookmarkFab::makeLabelDialog(qint64 positionSeconds) { return new LabelDialog(positionSeconds); }

VideoBookmarkFab::VideoBookmarkFab(QString contentId, std::function<double()> position,
                                   video_bookmarks::VideoBookmarkActions actions, QWidget* parent)
    : Tappable(parent), contentId_(std::move(contentId)), position_(std::move(position)), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("VideoBookmarkFab"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Bookmark"));
}

// The pill needs 16 + 20 + 8 px before the text and 20 after it; the last 8 px in each direction
// are room for the shadow. With a 70 px text the button is 142 × 56 and the pill inside it 134 ×
// 48.
QSize VideoBookmarkFab::sizeHint() const {
    const QFont f = AppTokens::base(this, 700, 14).font;
    return QSize(16 + 20 + 8 + QFontMetrics(f).horizontalAdvance(QStringLiteral("Bookmark")) + 20 + 8, 48 + 8);
}

// Waits twice, for the dialog and then for the server, and checks after each wait that the button
// still exists.
QCoro::Task<void> VideoBookmarkFab::press() {
    QPointer<VideoBookmarkFab> self(this);
    // The position is the one at the press, not at "Save".
    const qint64 position = qint64(std::floor(position_ ? std::max(0.0, position_()) : 0.0));
    auto dialog = kit_host::showDialog(this, makeLabelDialog(position));
    const QVariant result = co_await std::move(dialog);
    if (!result.isValid() || result.isNull()) co_return;  // cancelled
    const QString trimmed = result.toString().trimmed();
    // A label of spaces only counts as none, so the create action gets no value instead of an
    // empty text.
    const std::optional<QString> label = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    if (!self) co_return;
    std::optional<Json> created;
    // Without a create action nothing is created, and the user sees the same message as after a
    // failed save.
    if (self->actions_.create) {
        auto create = self->actions_.create(self->contentId_, label, position);
        created = co_await std::move(create);
    }
    if (!self) co_return;
    if (created) {
        BottomToast::showSnackBar(self, QStringLiteral("Bookmark saved at ") + video_bookmarks::timeText(position),
                                  AppTokens::success(self), 2000);
    } else {
        BottomToast::showSnackBar(self, QStringLiteral("Could not save bookmark"), AppTokens::danger(self), 2000);
    }
}

// Sketch: an extended floating button — a warning-coloured pill with a soft shadow, the
// bookmark-add icon and "Bookmark" in white; hover lightens it; the kit's ring inside it when
// the keys reach it.
QRectF VideoBookmarkFab::paintFloatingSurface(QPainter& p, const Tappable* button, const QColor& fill) {
    p.setRenderHint(QPainter::Antialiasing);
    // Leaves 4 px at the sides, 2 above and 6 below for the shadow. These add up to the 8 px per
    // direction that sizeHint allows for, so the two have to change together.
    const QRectF box = QRectF(button->rect()).adjusted(4, 2, -4, -6);
    BoxDecoration d;
    d.fill = fill;
    d.radius = box.height() / 2;
    d.shadows = AppTokens::shadow1(button);
    DecorationPainter::paintBox(p, box, d);
    // A white veil of about 14 % (36 of 255) over the fill, drawn before the icon and text so that
    // it does not wash them out.
    if (button->hovered()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 36));
        p.drawRoundedRect(box, d.radius, d.radius);
    }
    return box;
}

void VideoBookmarkFab::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF box = paintFloatingSurface(p, this, AppTokens::warning(this));
    // Inside the pill, clear of its edge, so the ring stays off the shadow and the warning fill's
    // outline.
    paintInnerFocusRing(p, box, box.height() / 2, 4);
    KitIcon::paint(p, QRectF(box.left() + 16, box.top(), 20, box.height()), QStringLiteral("bookmark_add"), Qt::white, 20);
    p.setFont(AppTokens::base(this, 700, 14).font);
    p.setPen(Qt::white);
    // The text starts at 44, which is the 16 px inset, the 20 px icon and an 8 px gap; the 52
    // taken off the width leave 8 px free at the right end.
    p.drawText(QRectF(box.left() + 44, box.top(), box.width() - 52, box.height()), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Bookmark"));
}

// Starts the save as a task and returns at once, so the interface keeps running while the dialog
// is open.
void VideoBookmarkFab::tap() { startTask("VideoBookmarkFab.press", press()); }
