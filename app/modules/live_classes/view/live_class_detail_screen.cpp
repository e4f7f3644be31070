#include "app/modules/live_classes/view/live_class_detail_screen.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/helpers/haptics.h"
#include "app/modules/live_classes/store/live_class_detail_status.h"
#include "app/modules/live_classes/store/live_class_timing.h"
#include "app/services/platform/platform_http.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/app_cached_image.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/shared_views/app_skeleton.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/shared_views/share_helpers.h"
#include "app/widgets/shared_views/skeleton_list.h"
#include "app/widgets/sheet_parts.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

namespace {
namespace live_class_detail_detail {

constexpr int kDetailTickMs = 30000;

KitText* detailText(const QString& text, KitText::StyleFor style, QWidget* parent) {
    auto* t = new KitText(text, std::move(style), parent);
    return t;
}

QString detailMaterialIcon(const QString& kind) {
    if (kind == QLatin1String("pdf")) return QStringLiteral("picture_as_pdf");
    if (kind == QLatin1String("slide")) return QStringLiteral("slideshow");
    if (kind == QLatin1String("image")) return QStringLiteral("image");
    return QStringLiteral("link");
}

// The host's picture in a circle through the image cache, kept at thumbnail size; the host's
// initials when the class gives no picture.
class LiveClassHostAvatar : public QWidget {
public:
    LiveClassHostAvatar(const QString& name, const QString& url, QWidget* parent) : QWidget(parent) {
        setFixedSize(48, 48);
        setAccessibleName(QStringLiteral("Host ") + name);
        for (const QString& part : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (part.endsWith(QLatin1Char('.'))) continue;  // "Dr."
            initials_ += part.at(0).toUpper();
            if (initials_.size() == 2) break;
        }
        const QUrl link(url);
        const QString scheme = link.scheme().toLower();
        if (link.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http"))) {
            picture_ = new AppCachedImage(url, 48, 48, BoxFit::cover, 24, AppImageKind::thumbnail, this);
            picture_->setAccessibleName(accessibleName());
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (picture_) return;  // the picture covers the circle
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath circle;
        circle.addEllipse(QRectF(rect()));
        p.fillPath(circle, AppTokens::accentSoft(this));
        const TextStyle style = AppTokens::base(this, 700, 16, AppTokens::accent(this));
        p.setFont(style.font);
        p.setPen(style.color);
        p.drawText(rect(), Qt::AlignCenter, initials_);
    }

private:
    QString initials_;
    AppCachedImage* picture_ = nullptr;
};

// The tags as chips that wrap onto further lines.
QWidget* detailTagChips(const QStringList& tags, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("LiveClassTags"));
    auto* flow = new ChipFlowLayout(box, 6);
    flow->setContentsMargins(0, 2, 0, 2);
    for (const QString& tag : tags) {
        if (tag.trimmed().isEmpty()) continue;
        auto* chip = new RoundedBox([](const QObject* o) { return AppTokens::accentSoft(o); }, ColorRole(), 12, box);
        auto* row = new QHBoxLayout(chip);
        row->setContentsMargins(10, 4, 10, 4);
        row->addWidget(detailText(tag.trimmed(), [](const QObject* o) { return AppTokens::base(o, 600, 12, AppTokens::accent(o)); }, chip));
        flow->addWidget(chip);
    }
    return box;
}

// The detail's loading shape: the pill, the title, the time, a host row and a few lines, in
// the kit's shimmer.
QWidget* detailSkeleton(QWidget* parent) {
    auto* shape = new QWidget;
    auto* column = new QVBoxLayout(shape);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    const auto bar = [shape](int width, int height) {
        auto* b = new RoundedBox([](const QObject* o) { return AppTokens::surface3(o); }, ColorRole(), 6, shape);
        b->setFixedSize(width, height);
        return b;
    };
    column->addWidget(bar(70, 20));
    column->addWidget(bar(320, 26));
    column->addWidget(bar(200, 14));
    column->addSpacing(8);
    auto* host = new QHBoxLayout;
    auto* avatar = new RoundedBox([](const QObject* o) { return AppTokens::surface3(o); }, ColorRole(), 24, shape);
    avatar->setFixedSize(48, 48);
    host->addWidget(avatar);
    host->addWidget(bar(160, 16));
    host->addStretch(1);
    column->addLayout(host);
    for (int w : {360, 340, 240}) column->addWidget(bar(w, 12));
    auto* skeleton = new AppSkeleton(shape, parent);
    skeleton->setObjectName(QStringLiteral("LiveClassDetailSkeleton"));
    skeleton->setAccessibleName(QStringLiteral("Loading class details"));
    return skeleton;
}

}  // namespace live_class_detail_detail
}  // namespace

LiveClassDetailScreen::LiveClassDetailScreen(QString meetingId, std::optional<ZoomLiveModel> meeting, QWidget* parent)
    : QWidget(parent), meetingId_(std::move(meetingId)), meeting_(std::move(meeting)) {
    using sheet_parts::CtaButton;
    setAccessibleName(QStringLiteral("Class details"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 8, 16, 4);
    auto* back = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("arrow_back"), [this] { kit_host::maybePop(this); }, 36, bar);
    back->setAccessibleName(QStringLiteral("Back"));
    row->addWidget(back);
    row->addWidget(live_class_detail_detail::detailText(QStringLiteral("Class details"), [](const QObject* o) { return AppTokens::appBarTitle(o); }, bar), 1);
    share_ = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("share"), [this] { startTask(QStringLiteral("live class share"), share()); }, 36, bar);
    share_->setAccessibleName(QStringLiteral("Share"));
    share_->setToolTip(QStringLiteral("Share"));
    row->addWidget(share_);
    outer->addWidget(bar);
    PageScroll page = PageScroll::make(this, QMargins(20, 12, 20, 20), 10);
    auto* puller = new AppRefresh([this] { return refresh(); }, page.area, this);
    puller->setObjectName(QStringLiteral("LiveClassDetailRefresh"));
    outer->addWidget(puller, 1);
    column_ = page.column;
    // The pill, the label and the recording section follow the clock.
    ticker_ = new QTimer(this);
    ticker_->setInterval(live_class_detail_detail::kDetailTickMs);
    connect(ticker_, &QTimer::timeout, this, &LiveClassDetailScreen::rebuild);
    ticker_->start();
    rebuild();
}

void LiveClassDetailScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("live class detail"), refresh());
}

QCoro::Task<void> LiveClassDetailScreen::refresh() {
    QPointer<LiveClassDetailScreen> self(this);
    if (meetingId_.isEmpty()) {
        loading_ = false;
        rebuild();
        co_return;
    }
    std::optional<ZoomLiveModel> fresh;
    try {
        PlatformHttp http;
        // The id is one path segment, percent-encoded.
        auto sent = http.send(PlatformRequest::get(QStringLiteral("/liveclass/") + EndPoints::encodeSegment(meetingId_), 90000));
        const std::optional<HttpReply> reply = co_await std::move(sent);
        if (reply && reply->statusCode == 200) {
            const Json body = json_kit::parse(reply->body);
            const Json& data = json_kit::valueAt(body, "data");
            const Json& object = data.is_object() ? data : body;
            if (object.is_object()) fresh = ZoomLiveModel::fromJson(object);
        }
    } catch (const std::exception&) {
        fresh.reset();  // the class stays as it was handed over
    }
    if (!self) co_return;
    loading_ = false;
    if (fresh) meeting_ = fresh;
    rebuild();
}

void LiveClassDetailScreen::rebuild() {
    clearLayout(column_);
    share_->setVisible(meeting_.has_value());
    if (loading_ && !meeting_) {
        column_->addWidget(live_class_detail_detail::detailSkeleton(this));
    } else if (!meeting_) {
        column_->addWidget(new EmptyState(QStringLiteral("videocam"), QStringLiteral("Class not available"),
                                          QStringLiteral("This class may have been removed."), nullptr, this));
    } else {
        addContent();
    }
    column_->addStretch(1);
}

void LiveClassDetailScreen::addSection(const QString& title) {
    column_->addSpacing(8);
    column_->addWidget(live_class_detail_detail::detailText(title.toUpper(), [](const QObject* o) { return AppTokens::overline(o); }, this));
}

void LiveClassDetailScreen::addContent() {
    using live_class_detail_detail::detailText;
    using sheet_parts::CtaButton;
    const ZoomLiveModel& m = *meeting_;
    const QDateTime now = Clock::now();
    const live_class_detail_status::Phase phase = live_class_detail_status::phaseOf(m, now);
    auto* head = new QHBoxLayout;
    QColor (*fg)(const QObject*) = &AppTokens::success;
    QColor (*bg)(const QObject*) = &AppTokens::successSoft;
    if (phase == live_class_detail_status::Phase::live) fg = &AppTokens::danger, bg = &AppTokens::dangerSoft;
    if (phase == live_class_detail_status::Phase::past) fg = &AppTokens::muted, bg = &AppTokens::surface3;
    auto* pill = new RoundedBox(bg, ColorRole(), 10, this);
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(8, 3, 8, 3);
    auto* pillText = detailText(live_class_detail_status::pillText(m, now), [fg](const QObject* o) { return AppTokens::base(o, 700, 11, fg(o)); }, pill);
    pillText->setObjectName(QStringLiteral("statusPill"));
    pillRow->addWidget(pillText);
    head->addWidget(pill);
    head->addStretch(1);
    if (m.attendeeCount.value_or(0) > 0)
        head->addWidget(detailText(QStringLiteral("%1 attended").arg(*m.attendeeCount), [](const QObject* o) { return AppTokens::caption(o); }, this));
    column_->addLayout(head);
    column_->addWidget(detailText(m.topic.value_or(QStringLiteral("Untitled class")), [](const QObject* o) { return AppTokens::titleLg(o); }, this));
    if (const std::optional<QDateTime> start = live_class_timing::parseStart(m.startTime)) {
        QString when = QLocale::c().toString(*start, QStringLiteral("ddd, d MMM · h:mm AP"));
        if (m.duration.value_or(0) > 0) when += QStringLiteral("  ·  %1 min").arg(*m.duration);
        column_->addWidget(detailText(when, [](const QObject* o) { return AppTokens::caption(o); }, this));
    }
    const QStringList tags = m.tags.value_or(QStringList());
    if (!tags.isEmpty()) column_->addWidget(live_class_detail_detail::detailTagChips(tags, this));
    const QString description = m.description.value_or(QString()).trimmed();
    if (!description.isEmpty()) column_->addWidget(detailText(description, [](const QObject* o) { return AppTokens::body(o); }, this));
    const QString host = m.hostName.value_or(QString());
    if (!host.isEmpty()) {
        addSection(QStringLiteral("Host"));
        auto* hostRow = new QHBoxLayout;
        hostRow->setSpacing(12);
        hostRow->addWidget(new live_class_detail_detail::LiveClassHostAvatar(host, m.hostAvatarUrl.value_or(QString()), this), 0, Qt::AlignTop);
        auto* hostText = new QVBoxLayout;
        hostText->setSpacing(2);
        hostText->addWidget(detailText(host, [](const QObject* o) { return AppTokens::titleSm(o); }, this));
        if (!m.hostBio.value_or(QString()).isEmpty())
            hostText->addWidget(detailText(*m.hostBio, [](const QObject* o) { return AppTokens::caption(o); }, this));
        hostRow->addLayout(hostText, 1);
        column_->addLayout(hostRow);
    }
    const QStringList agenda = m.agenda.value_or(QStringList());
    if (!agenda.isEmpty()) {
        addSection(QStringLiteral("Agenda"));
        for (const QString& item : agenda) column_->addWidget(detailText(QStringLiteral("•  ") + item, [](const QObject* o) { return AppTokens::body(o); }, this));
    }
    const QList<Json> materials = m.materials.value_or(QList<Json>());
    if (!materials.isEmpty()) {
        addSection(QStringLiteral("Materials"));
        for (const Json& mat : materials) {
            const QString kind = json_kit::lenientText(mat, "kind").value_or(QStringLiteral("link"));
            const QString title = json_kit::lenientText(mat, "title").value_or(QStringLiteral("Material"));
            const QString url = json_kit::lenientText(mat, "url").value_or(QString());
            auto* open = new CtaButton(CtaButton::Kind::outline, title, live_class_detail_detail::detailMaterialIcon(kind), [this, url] {
                if (url.isEmpty()) return;
                Haptics::light();
                startTask(QStringLiteral("live class material"), openOutside(url, QStringLiteral("Could not open material.")));
            }, 44, this);
            open->setTrailingIcon(QStringLiteral("chevron_right"));
            column_->addWidget(open);
        }
    }
    const QString recording = m.recordingUrl.value_or(QString());
    if (phase == live_class_detail_status::Phase::past && !recording.isEmpty()) {
        addSection(QStringLiteral("Recording"));
        column_->addWidget(detailText(QStringLiteral("Watch the recording"), [](const QObject* o) { return AppTokens::titleSm(o); }, this));
        if (!m.recordingPasscode.value_or(QString()).isEmpty())
            column_->addWidget(detailText(QStringLiteral("Passcode: ") + *m.recordingPasscode, [](const QObject* o) { return AppTokens::caption(o); }, this));
        auto* open = new CtaButton(CtaButton::Kind::primary, QStringLiteral("Open"), QStringLiteral("play_circle"), [this, recording] {
            Haptics::medium();
            startTask(QStringLiteral("live class recording"), openOutside(recording, QStringLiteral("Could not open recording.")));
        }, 44, this);
        open->setAccessibleName(QStringLiteral("Open recording"));
        column_->addWidget(open);
    }
    if (host.isEmpty() && agenda.isEmpty() && materials.isEmpty() && description.isEmpty())
        column_->addWidget(detailText(QStringLiteral("Class details haven't been published yet. Check back closer to the start time."),
                                      [](const QObject* o) { return AppTokens::caption(o); }, this));
}

QCoro::Task<void> LiveClassDetailScreen::openOutside(QString link, QString failure) {
    QPointer<LiveClassDetailScreen> self(this);
    const QUrl url(link);
    const QString scheme = url.scheme().toLower();
    bool opened = false;
    // Links from the server open only in a browser or the meeting app.
    const bool allowed = url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http") ||
                                           scheme == QLatin1String("zoommtg") || scheme == QLatin1String("zoomus"));
    if (allowed) {
        try {
            const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kUrlLauncher));
            auto launch = channel.invoke(QStringLiteral("launch"), QVariantMap{{"url", url.toString(QUrl::FullyEncoded)}});
            opened = (co_await std::move(launch)).toBool();
        } catch (const std::exception&) {
            opened = false;
        }
    }
    if (self && !opened) AppFeedback::error(self, failure);
}

QCoro::Task<void> LiveClassDetailScreen::share() {
    if (!meeting_) co_return;
    Haptics::light();
    const ZoomLiveModel m = *meeting_;
    const std::optional<QDateTime> start = live_class_timing::parseStart(m.startTime);
    const QString text = m.topic.value_or(QStringLiteral("Live class")) + QLatin1Char('\n') +
                         (start ? QLocale::c().toString(*start, QStringLiteral("d MMM · h:mm AP")) : QString());
    const QString link = m.joinUrl ? *m.joinUrl : m.mobileAppUrl.value_or(QString());
    auto shared = ShareHelpers::openUrlAsLink(this, text, link);
    co_await std::move(shared);
}
