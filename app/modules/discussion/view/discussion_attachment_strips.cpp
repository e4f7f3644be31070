/*
 * Shows what is attached to a post in two strips that take their content from the caller:
 * setImages and showState are handed the current state, clear their layout and build the row again
 * from it. Both hide themselves when there is nothing to show. Presses go back out through the
 * callbacks given at construction, with a picture's index for the image strip, and the display
 * changes only when new state is handed in. A picture's status picks the tone, icon and label of
 * its badge, and also decides whether the sweep runs and whether the badge can be pressed.
 */
#include "app/modules/discussion/view/discussion_attachment_strips.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/sideways_row.h"
#include "app/widgets/tappable.h"

namespace da = discussion_attachments;
using Status = DiscussionAttachments::Status;

namespace {

// There is no default label, so a compiler's switch warning can point out a status added later;
// the return after the switch covers a value outside the enumerators.
QColor toneOf(Status s, const QObject* c) {
    switch (s) {
    case Status::pending: return AppTokens::muted(c);
    case Status::uploading: return AppTokens::accent(c);
    case Status::uploaded: return AppTokens::success(c);
    case Status::failed: return AppTokens::danger(c);
    }
    return AppTokens::muted(c);
}

// The picture from its file, 64 × 64, cropped to fill; while it uploads, a dark veil over it and
// a 3-pixel bar along its bottom edge whose segment sweeps across while it is shown.
class ThumbPicture : public QWidget {
public:
    // Whether it is uploading is fixed for the widget's life: on a change of status setImages
    // builds a new thumbnail. sweep_ stays null for a picture that isn't uploading, and the event
    // handlers use that as their test.
    ThumbPicture(const QString& path, bool uploading, QWidget* parent) : QWidget(parent) {
        setFixedSize(64, 64);
        QImageReader reader(path);
        // Applies the orientation stored in the file, so that a photo taken with the camera turned
        // shows upright.
        reader.setAutoTransform(true);
        // A file that can't be read gives a null image, which paintEvent replaces with the
        // broken_image icon.
        image_ = reader.read();
        if (!uploading) return;
        sweep_ = new QVariantAnimation(this);
        sweep_->setStartValue(0.0);
        sweep_->setEndValue(1.0);
        sweep_->setDuration(1200);
        sweep_->setLoopCount(-1);
        connect(sweep_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }

protected:
    // The animation loops without end, so it is tied to show and hide; left running, a hidden
    // thumbnail would go on asking for repaints.
    void showEvent(QShowEvent*) override {
        if (sweep_) sweep_->start();
    }
    void hideEvent(QHideEvent*) override {
        if (sweep_) sweep_->pause();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 10, 10);
        p.setClipPath(clip);
        p.fillRect(rect(), AppTokens::surface3(this));
        if (!image_.isNull()) {
            // Scaled until the shorter side fills the square, then centred, so the overhang is cut
            // evenly. A 200 × 100 picture becomes 128 × 64 and is drawn from x = (64 - 128) / 2 =
            // -32, losing 32 pixels on each side.
            const QImage scaled = image_.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            p.drawImage(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
        } else {
            KitIcon::paint(p, QRectF(rect()), QStringLiteral("broken_image"), AppTokens::muted(this), 24);
        }
        if (!sweep_) return;
        p.fillRect(rect(), QColor(0, 0, 0, 89));  // black at 35 %
        QColor track = AppTokens::accent(this);
        track.setAlphaF(0.3);
        const QRectF bar(0, height() - 3, width(), 3);
        p.fillRect(bar, track);
        constexpr double segment = 0.4;
        // The segment enters from outside the left edge and leaves past the right one, so the jump
        // back to the start of the loop isn't seen. At 0 it starts at -0.4 of the width, at 0.5 at
        // 0.3 (19.2 of 64 pixels) and at 1 at 1.0; the clip path cuts what lies outside.
        const double start = -segment + sweep_->currentValue().toDouble() * (1.0 + segment);
        p.fillRect(QRectF(bar.width() * start, bar.top(), bar.width() * segment, bar.height()), AppTokens::accent(this));
    }

private:
    QImage image_;
    QVariantAnimation* sweep_ = nullptr;
};

QString iconOf(Status status) {
    switch (status) {
    case Status::pending: return QStringLiteral("hourglass_empty");
    case Status::uploading: return QStringLiteral("cloud_upload");
    case Status::uploaded: return QStringLiteral("check");
    case Status::failed: return QStringLiteral("refresh");
    }
    return {};
}

// Gives the badge's icon a function rather than a colour, so that the tone is looked up for the
// widget passed in. The pairs repeat those of toneOf, which colours the label and the pill: change
// both together, or the icon no longer matches its badge.
KitIconView::ColorFor toneFor(Status status) {
    switch (status) {
    case Status::pending: return [](const QObject* c) { return AppTokens::muted(c); };
    case Status::uploading: return [](const QObject* c) { return AppTokens::accent(c); };
    case Status::uploaded: return [](const QObject* c) { return AppTokens::success(c); };
    case Status::failed: return [](const QObject* c) { return AppTokens::danger(c); };
    }
    return nullptr;
}

// The state of one picture under its thumbnail: its icon and label on a pill of its tone (12 %
// fill, 45 % border). Only the failed one acts: "Retry" uploads the picture again.
class StatusBadge : public Tappable {
public:
    StatusBadge(Status status, std::function<void()> onRetry, QWidget* parent) : Tappable(parent), status_(status), onRetry_(std::move(onRetry)) {
        setObjectName(QStringLiteral("DiscussionAttachStatus"));
        auto* row = new QHBoxLayout(this);
        // No padding above and below: the caption's own leading keeps the pill inside the
        // thumbnail's row.
        row->setContentsMargins(Space::s6, 0, Space::s6, 0);
        row->setSpacing(3);
        row->addWidget(new KitIconView(iconOf(status), 10, toneFor(status), this));
        auto* label = new KitText(da::statusLabel(status), [status](const QObject* c) {
            return sheet_parts::weighted(AppTokens::caption(c).withColor(toneOf(status, c)));
        }, this);
        label->setSingleLine();
        row->addWidget(label);
        for (QWidget* w : findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The virtual tappable can be called in the constructor because status_ is already set by
        // the initialiser list and the call resolves to this class's own version. A badge that
        // isn't failed stays out of the tab order and reads as its plain status.
        setFocusPolicy(tappable() ? Qt::StrongFocus : Qt::NoFocus);
        setCursor(tappable() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setAccessibleName(tappable() ? QStringLiteral("Retry upload") : da::statusLabel(status));
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }
    bool tappable() const override { return status_ == Status::failed; }
    // setImages sizes the badge by hand from this value, since the thumbnail it sits in has no
    // layout.
    QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    void tap() override {
        if (onRetry_) onRetry_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = toneOf(status_, this), border = fill;
        fill.setAlphaF(0.12);
        border.setAlphaF(0.45);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setBrush(fill);
        p.setPen(QPen(border, 1));
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        paintFocusRing(p, box, box.height() / 2);
    }

private:
    Status status_;
    std::function<void()> onRetry_;
};

// A thumbnail's remove button: a danger disc with a cross, ringed in the surface colour so
// that it stands off the picture whose corner it overlaps.
class RemoveDot : public Tappable {
public:
    // The button has no text, so whoever creates it must set an accessible name; setImages numbers
    // the names from 1.
    RemoveDot(std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
        setFixedSize(22, 22);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // 0.75 is half of the 1.5-pixel ring, which keeps the whole stroke inside the 22 × 22
        // widget.
        const QRectF disc = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        const QColor fill = AppTokens::danger(this);
        p.setBrush(fill);
        p.setPen(QPen(AppTokens::surface(this), 1.5));
        p.drawEllipse(disc);
        // White, unless the theme's danger is too light for it to read (3:1, as an icon needs).
        const QColor white(Qt::white);
        KitIcon::paint(p, disc, QStringLiteral("close"), AppTokens::contrast(white, fill) >= 3 ? white : AppTokens::scaffold(this), 14);
        paintFocusRing(p, disc, disc.height() / 2, fill);
    }

private:
    std::function<void()> onTap_;
};

}  // namespace

DiscussionImagesStrip::DiscussionImagesStrip(std::function<void(int)> onRemove, std::function<void(int)> onRetry, QWidget* parent)
    : QWidget(parent), onRemove_(std::move(onRemove)), onRetry_(std::move(onRetry)) {
    setObjectName(QStringLiteral("DiscussionImagesStrip"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(Space::s12, Space::s8, Space::s12, 0);
    column_->setSpacing(Space::s4);
    hide();
}

QString DiscussionImagesStrip::lineText() const { return line_; }

// The rebuild on each call keeps the indexes right, as a thumbnail's callbacks capture its
// position in this list. After a picture is removed the owner has to call this again, or a press
// on a later thumbnail would report its old position.
void DiscussionImagesStrip::setImages(const QList<DiscussionAttachments::Image>& images) {
    clearLayout(column_);
    setVisible(!images.isEmpty());
    if (images.isEmpty()) {
        // Keeps lineText in step with the display: it is empty while the strip is hidden.
        line_.clear();
        return;
    }
    const da::Line line = da::imagesLine(images);
    line_ = line.text;
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s6);
    const da::LineTone tone = line.tone;
    auto* text = new KitText(line.text, [tone](const QObject* c) {
        const QColor colour = tone == da::LineTone::danger ? AppTokens::danger(c) : tone == da::LineTone::accent ? AppTokens::accent(c) : AppTokens::success(c);
        return sheet_parts::weighted(AppTokens::caption(c).withColor(colour));
    }, this);
    text->setObjectName(QStringLiteral("DiscussionImagesLine"));
    head->addWidget(text);
    if (line.busy) head->addWidget(new KitSpinner(12, 2, [](const QObject* c) { return AppTokens::accent(c); }, this));
    head->addStretch(1);
    column_->addLayout(head);
    // The thumbnails scroll sideways in a row of their own height rather than squeezing when
    // the window is narrow.
    auto* strip = new SidewaysRow(this, QStringLiteral("DiscussionThumbRow"), QMargins(), Space::s8);
    QHBoxLayout* row = strip->row();
    // 92 high; a larger text size grows the badges, and the row with them rather than cut them.
    constexpr int badgeTop = 6 + 64 + 4;
    // The starting 92 leaves 92 - 74 = 18 pixels for a badge. One 24 high raises the row to 74 +
    // 24 = 98, and the tallest badge decides for all.
    int rowHeight = kRowHeight;
    QList<QWidget*> thumbs;
    for (int i = 0; i < images.size(); ++i) {
        const auto& image = images[i];
        auto* thumb = new QWidget(strip);
        thumb->setObjectName(QStringLiteral("DiscussionAttachThumb"));
        auto* pic = new ThumbPicture(image.path, image.status == Status::uploading, thumb);
        // The 6 pixels above the picture make room for the remove button, since a child widget is
        // clipped to its parent.
        pic->move(0, 6);
        // Over the picture's top-right corner by 6 pixels each way.
        auto* remove = new RemoveDot([this, i] { if (onRemove_) onRemove_(i); }, thumb);
        // x comes to 48, so the 22-pixel button ends at 70, inside the thumbnail's 80.
        remove->move(64 + 6 - 22, 0);
        remove->setAccessibleName(QStringLiteral("Remove image %1").arg(i + 1));
        auto* badge = new StatusBadge(image.status, [this, i] { if (onRetry_) onRetry_(i); }, thumb);
        // The width is capped at the thumbnail's 80 pixels, so a long label can't reach over the
        // next picture.
        badge->setGeometry(0, badgeTop, std::min(kThumbWidth, badge->sizeHint().width()), badge->sizeHint().height());
        rowHeight = std::max(rowHeight, badgeTop + badge->height());
        row->addWidget(thumb);
        thumbs << thumb;
    }
    // A second pass, because the final height is known only once the last badge has been measured.
    for (QWidget* thumb : thumbs) thumb->setFixedSize(kThumbWidth, rowHeight);
    strip->fit();
    strip->setFixedHeight(rowHeight);
    column_->addWidget(strip);
}

DiscussionVoiceNoteStrip::DiscussionVoiceNoteStrip(std::function<void()> onStop, std::function<void()> onDiscard, QWidget* parent)
    : QWidget(parent), onStop_(std::move(onStop)), onDiscard_(std::move(onDiscard)) {
    setObjectName(QStringLiteral("DiscussionVoiceNoteStrip"));
    row_ = new QHBoxLayout(this);
    // The first Space::s12 at the sides and the 4 above and below lie outside the box that
    // paintEvent draws; the rest is padding within it. Change these margins together with the
    // insets there.
    row_->setContentsMargins(Space::s12 + Space::s12, Space::s8 + 4, Space::s12 + Space::s8, Space::s8 + 4);
    row_->setSpacing(Space::s8);
    QWidget::hide();
}

// The states are ranked: recording comes first and decides icon, time, colours and button, even if
// an earlier note is still uploading or attached. Without it, uploading and attached share one
// look and differ only in what voiceTitle makes of them.
void DiscussionVoiceNoteStrip::showState(const DiscussionAttachments& a) {
    clearLayout(row_);
    const bool shown = a.recording() || a.voiceUploading() || !a.voiceUrl().isEmpty();
    setVisible(shown);
    if (!shown) {
        title_.clear();
        return;
    }
    // paintEvent reads this for the tint. The early return above leaves the old value in place,
    // which has no effect while the strip is hidden.
    recording_ = a.recording();
    // The time is the running recordSeconds during a recording and the note's own duration
    // afterwards.
    title_ = da::voiceTitle(a.recording(), a.voiceUploading(), a.recording() ? a.recordSeconds() : a.voiceDurationSeconds());
    if (recording_) {
        row_->addWidget(new KitIconView(QStringLiteral("fiber_manual_record"), 16, [](const QObject* c) { return AppTokens::danger(c); }, this));
    } else {
        row_->addWidget(new KitIconView(QStringLiteral("graphic_eq"), 18, [](const QObject* c) { return AppTokens::accent(c); }, this));
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    const bool rec = recording_;
    auto* title = new KitText(title_, [rec](const QObject* c) {
        return sheet_parts::weighted(AppTokens::body(c).withColor(rec ? AppTokens::danger(c) : AppTokens::ink(c)));
    }, this);
    title->setObjectName(QStringLiteral("DiscussionVoiceTitle"));
    texts->addWidget(title);
    // With no transcript text the line is left out altogether, so the title doesn't share its
    // height with an empty row.
    if (const QString t = da::transcriptLine(a.voiceTranscript()); !t.isEmpty()) {
        auto* line = new KitText(t, [](const QObject* c) {
            TextStyle s = AppTokens::caption(c).withColor(AppTokens::muted(c));
            s.font.setItalic(true);
            return s;
        }, this);
        line->setObjectName(QStringLiteral("DiscussionVoiceTranscript"));
        texts->addWidget(line);
    }
    row_->addLayout(texts, 1);
    if (recording_) {
        auto* stop = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::dangerLink, QStringLiteral("Stop"), QStringLiteral("stop"), [this] {
            if (onStop_) onStop_();
        }, 32, this);
        stop->setAccessibleName(QStringLiteral("Stop recording"));
        row_->addWidget(stop);
    } else {
        auto* discard = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("close"), [this] {
            if (onDiscard_) onDiscard_();
        }, 32, this);
        discard->setFixedWidth(36);
        discard->setToolTip(QStringLiteral("Discard voice note"));
        discard->setAccessibleName(QStringLiteral("Discard voice note"));
        row_->addWidget(discard);
    }
}

// A rounded box, tinted red while recording.
void DiscussionVoiceNoteStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The extra 0.5 on each side puts the 1-pixel outline on whole pixels.
    const QRectF box = QRectF(rect()).adjusted(Space::s12 + 0.5, 4.5, -Space::s12 - 0.5, -4.5);
    QColor fill = recording_ ? AppTokens::danger(this) : AppTokens::surface2(this);
    QColor line = recording_ ? AppTokens::danger(this) : AppTokens::border(this);
    // Only the red pair is made translucent; the idle box keeps its theme colours as they are.
    if (recording_) {
        fill.setAlphaF(0.10);
        line.setAlphaF(0.40);
    }
    p.setPen(QPen(line, 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, 12, 12);
}
