#include "app/modules/discussion/view/discussion_attachment_strips.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

namespace da = discussion_attachments;
using Status = DiscussionAttachments::Status;

namespace {

QColor toneOf(Status s, const QObject* c) {
    switch (s) {
    case Status::pending: return AppTokens::muted(c);
    case Status::uploading: return AppTokens::accent(c);
    case Status::uploaded: return AppTokens::success(c);
    case Status::failed: return AppTokens::danger(c);
    }
    return AppTokens::muted(c);
}

// The picture from its file, 64 × 64, cropped to fill, with a dark veil while it uploads.
class ThumbPicture : public QWidget {
public:
    ThumbPicture(const QString& path, bool uploading, QWidget* parent) : QWidget(parent), uploading_(uploading) {
        setFixedSize(64, 64);
        QImageReader reader(path);
        reader.setAutoTransform(true);
        image_ = reader.read();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 10, 10);
        p.setClipPath(clip);
        p.fillRect(rect(), AppTokens::surface3(this));
        if (!image_.isNull()) {
            const QImage scaled = image_.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            p.drawImage(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
        } else {
            KitIcon::paint(p, QRectF(rect()), QStringLiteral("broken_image"), AppTokens::muted(this), 24);
        }
        if (uploading_) {
            p.fillRect(rect(), QColor(0, 0, 0, 89));
            p.fillRect(QRectF(0, height() - 3, width(), 3), AppTokens::accent(this));
        }
    }

private:
    QImage image_;
    bool uploading_;
};

QWidget* statusBadge(Status status, std::function<void()> onRetry, QWidget* parent) {
    if (status == Status::failed) {
        auto* retry = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::dangerLink, QStringLiteral("Retry"), QStringLiteral("refresh"),
                                                 std::move(onRetry), 22, parent);
        retry->setAccessibleName(QStringLiteral("Retry upload"));
        return retry;
    }
    const QString icon = status == Status::pending ? QStringLiteral("hourglass_empty")
                         : status == Status::uploading ? QStringLiteral("cloud_upload")
                                                       : QStringLiteral("check");
    auto* box = new RoundedBox([status](const QObject* c) { QColor t = toneOf(status, c); t.setAlphaF(0.12); return t; },
                               [status](const QObject* c) { QColor t = toneOf(status, c); t.setAlphaF(0.45); return t; }, 9, parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s6, 2, Space::s6, 2);
    row->setSpacing(3);
    auto* i = new KitIconView(icon, 10, nullptr, box);
    i->setFixedColor(toneOf(status, parent));
    row->addWidget(i);
    auto* label = new KitText(da::statusLabel(status), [status](const QObject* c) {
        return sheet_parts::weighted(AppTokens::caption(c).withColor(toneOf(status, c)));
    }, box);
    label->setSingleLine();
    row->addWidget(label);
    return box;
}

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

void DiscussionImagesStrip::setImages(const QList<DiscussionAttachments::Image>& images) {
    clearLayout(column_);
    setVisible(!images.isEmpty());
    if (images.isEmpty()) {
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
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    for (int i = 0; i < images.size(); ++i) {
        const auto& image = images[i];
        auto* thumb = new QWidget(this);
        thumb->setFixedSize(80, 100);
        thumb->setObjectName(QStringLiteral("DiscussionAttachThumb"));
        auto* pic = new ThumbPicture(image.path, image.status == Status::uploading, thumb);
        pic->move(0, 6);
        auto* remove = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::danger, QString(), QStringLiteral("close"), [this, i] {
            if (onRemove_) onRemove_(i);
        }, 22, thumb);
        remove->setFixedSize(22, 22);
        remove->move(64 - 16, 0);
        remove->setAccessibleName(QStringLiteral("Remove image %1").arg(i + 1));
        QWidget* badge = statusBadge(image.status, [this, i] { if (onRetry_) onRetry_(i); }, thumb);
        badge->adjustSize();
        badge->setGeometry(0, 6 + 64 + 4, std::min(80, badge->sizeHint().width()), badge->sizeHint().height());
        row->addWidget(thumb);
    }
    row->addStretch(1);
    column_->addLayout(row);
}

DiscussionVoiceNoteStrip::DiscussionVoiceNoteStrip(std::function<void()> onStop, std::function<void()> onDiscard, QWidget* parent)
    : QWidget(parent), onStop_(std::move(onStop)), onDiscard_(std::move(onDiscard)) {
    setObjectName(QStringLiteral("DiscussionVoiceNoteStrip"));
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(Space::s12 + Space::s12, Space::s8 + 4, Space::s12 + Space::s8, Space::s8 + 4);
    row_->setSpacing(Space::s8);
    QWidget::hide();
}

void DiscussionVoiceNoteStrip::showState(const DiscussionAttachments& a) {
    clearLayout(row_);
    const bool shown = a.recording() || a.voiceUploading() || !a.voiceUrl().isEmpty();
    setVisible(shown);
    if (!shown) {
        title_.clear();
        return;
    }
    recording_ = a.recording();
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
    const QRectF box = QRectF(rect()).adjusted(Space::s12 + 0.5, 4.5, -Space::s12 - 0.5, -4.5);
    QColor fill = recording_ ? AppTokens::danger(this) : AppTokens::surface2(this);
    QColor line = recording_ ? AppTokens::danger(this) : AppTokens::border(this);
    if (recording_) {
        fill.setAlphaF(0.10);
        line.setAlphaF(0.40);
    }
    p.setPen(QPen(line, 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, 12, 12);
}
