/*
 * A tap on the chip asks the review service for a narration script and shows the answer in a
 * playback sheet, or a toast when the script comes back empty. tap() raises the busy flag and
 * starts go(), which waits for the reply and lowers the flag on each path where the button still
 * exists. Painting reads the same flag, so each change of it is followed by update(). The sheet is
 * built complete from the script and its estimated length and keeps no link to the button or the
 * request.
 */
#include "app/modules/review_queue/view/audio_explain_button.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/review_queue/store/mcq_review_service.h"
#include "app/modules/review_queue/view/review_palette.h"
#include "app/modules/review_queue/view/review_view_parts.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/styled_text.h"

namespace {
QColor audioExplainTeal(const QObject* c) { return review_palette::color(review_figures::Tone::teal, c); }
}  // namespace

AudioExplainButton::AudioExplainButton(QString questionText, Json options, QString correctOption, std::optional<QString> explanation,
                                       McqReviewService* service, QWidget* parent)
    : Tappable(parent), questionText_(std::move(questionText)), options_(std::move(options)), correctOption_(std::move(correctOption)),
      explanation_(std::move(explanation)), service_(service) {
    setObjectName(QStringLiteral("audioExplainButton"));
    setAccessibleName(QStringLiteral("Listen"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(40);
    setMinimumWidth(120);
}

QSize AudioExplainButton::sizeHint() const { return {120, 40}; }

// Resolves the service on demand: the one passed in, else the one found in the app scope, else a
// private one. The result is kept in a QPointer, so if that service is destroyed the pointer turns
// null and the next call looks again.
McqReviewService* AudioExplainButton::service() {
    if (!service_) service_ = AppScope::find<McqReviewService>(this);
    // The fallback is a child of the button, so it is deleted along with it.
    if (!service_) service_ = new McqReviewService(nullptr, this);
    return service_;
}

void AudioExplainButton::tap() {
    if (busy_) return;
    // The flag must be up before go() is called: a coroutine that finishes without suspending has
    // already lowered it by the time the call returns, and raising it afterwards would leave the
    // button busy for good.
    busy_ = true;
    update();
    startTask(QStringLiteral("audio explanation"), go(this));
}

// Static, with a QPointer in place of `this`, because the button can be destroyed while the
// request is on its way. The pointer is copied into the coroutine, so after the co_await it can be
// tested before anything of the button is touched.
QCoro::Task<void> AudioExplainButton::go(QPointer<AudioExplainButton> self) {
    mcq_review::AudioScript reply;
    try {
        auto call = self->service()->audioExplain(self->questionText_, self->options_, self->correctOption_, self->explanation_);
        reply = co_await std::move(call);
    } catch (const std::exception&) {
        // A request that never got an answer: the button is tappable again, nothing is shown.
        if (self) {
            self->busy_ = false;
            self->update();
            emit self->settled();
        }
        co_return;
    }
    // The button went away during the wait, so the reply is dropped: there is nothing to open a
    // sheet over and no flag to lower.
    if (!self) co_return;
    // An empty script is a reply that came but holds nothing to show, so it gets a toast, unlike
    // the exception path above, which ends without a message.
    if (!reply.script.isEmpty())
        review_view_parts::openSheet(self, new AudioPlaybackSheet(reply.script, reply.estimatedSeconds));
    else
        review_view_parts::toast(self, QStringLiteral("Audio script generation failed"));
    self->busy_ = false;
    self->update();
    // Emitted last, when the flag is already down, so a listener sees busy() as false.
    emit self->settled();
}

// A teal chip: headphones (or a small spinner while busy) and "Listen".
void AudioExplainButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = audioExplainTeal(this);
    // Inset by one pixel so that the outline and its smoothed edge are not clipped at the widget's
    // border.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setBrush(review_palette::tint(c, this));
    p.setPen(QPen(c, 1));
    p.drawRoundedRect(box, 20, 20);
    if (busy_) {
        p.setPen(QPen(c, 2));
        p.setBrush(Qt::NoBrush);
        // Qt measures arc angles in sixteenths of a degree, so this draws three quarters of a
        // ring, 14 pixels wide and centred vertically, in the space the icon otherwise takes.
        p.drawArc(QRectF(14, height() / 2.0 - 7, 14, 14), 0, 270 * 16);
    } else {
        KitIcon::paint(p, QRectF(12, 0, 20, height()), QStringLiteral("headphones"), c, 18);
    }
    const TextStyle s = sheet_parts::weighted(AppTokens::body(this));
    p.setFont(s.font);
    p.setPen(c);
    // The text starts at 38 in both states, so the label does not shift when the icon and the ring
    // change places; the width leaves 8 pixels free on the right.
    p.drawText(QRectF(38, 0, width() - 46, height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Listen"));
    paintFocusRing(p, box, 20);
}

AudioPlaybackSheet::AudioPlaybackSheet(QString script, qint64 estimatedSeconds, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("audioPlaybackSheet"));
    setAccessibleName(QStringLiteral("Listen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s16);
    col->setSpacing(Space::s12);
    auto* header = new QHBoxLayout;
    auto* icon = new KitIconView(QStringLiteral("headphones"), 22, &AppTokens::accent, this);
    icon->setFixedColor(audioExplainTeal(this));
    header->addWidget(icon);
    header->addWidget(new KitText(QStringLiteral("Listen"), [](const QObject* c) { return AppTokens::titleMd(c); }, this));
    auto* estimate = mutedCaption(estimateText(estimatedSeconds), this);
    estimate->setObjectName(QStringLiteral("audioEstimate"));
    // The estimate takes the spare width, which pushes the close button to the right edge.
    header->addWidget(estimate, 1);
    auto* close = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("close"),
                                             [this] { Overlays::close(this); }, 36, this);
    close->setAccessibleName(QStringLiteral("Close"));
    header->addWidget(close);
    col->addLayout(header);
    PageScroll scroll = PageScroll::make(this, QMargins(0, 0, 0, 0), 0);
    QScrollArea* area = scroll.area;
    area->setObjectName(QStringLiteral("audioScriptArea"));
    // The script is rendered as markdown and can be selected, so the student can copy from it.
    SmartContent::Props props;
    props.text = std::move(script);
    props.format = ContentFormat::markdown;
    props.fontSize = 15;
    props.selectable = true;
    props.primaryInk = true;
    auto* content = new SmartContent(props, ContentEnv{}, scroll.body);
    content->setObjectName(QStringLiteral("audioScript"));
    scroll.column->addWidget(content);
    // The stretch takes up the height left below a short script, keeping the text at the top of
    // the area.
    scroll.column->addStretch(1);
    // At most half the window tall; a longer script scrolls inside.
    const QWidget* window = parent ? parent->window() : nullptr;
    area->setMaximumHeight(window ? window->height() / 2 : 360);
    area->setMinimumHeight(160);
    col->addWidget(area, 1);
    auto* notice = new review_view_parts::TintPanel([](const QObject* c) { return AppTokens::warning(c); }, false, this);
    auto* row = new QHBoxLayout(notice);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->addWidget(new KitIconView(QStringLiteral("info_outline"), 16, &AppTokens::warning, notice), 0, Qt::AlignTop);
    row->addWidget(new KitText(QStringLiteral("Voice playback is not available on this device yet; the sheet shows the narration script until then."),
                               [](const QObject* c) { return AppTokens::caption(c); }, notice),
                   1);
    col->addWidget(notice);
}
