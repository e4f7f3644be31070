/*
 * Draws one class as a scrolling page under a bar with a back and a share button. The page is
 * built from a single optional class: the constructor draws what it was handed, the first show
 * starts a fetch, and a fetch that yields a class replaces it. The fetch and a repeating timer
 * both end in rebuild(), which empties the column and fills it with a skeleton, an empty state or
 * the content, so nothing worth keeping may live in the column's widgets. Material and recording
 * links leave through openOutside(), which checks the scheme and reports failure in a toast.
 */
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
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"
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

// Thirty seconds between redraws, so text and sections that depend on the clock can trail it by
// about that long.
constexpr int kDetailTickMs = 30000;

// The style is a function of the object it is drawn for, not a finished font, which is why callers
// pass lambdas; it is moved into the new text.
KitText* detailText(const QString& text, KitText::StyleFor style, QWidget* parent) {
    auto* t = new KitText(text, std::move(style), parent);
    return t;
}

// The host's picture in a circle through the image cache, kept at thumbnail size; a circle with
// a person icon when the class gives no picture.
class LiveClassHostAvatar : public QWidget {
public:
    // Builds one of two forms, a picture or an icon, and decides by the address alone, not by
    // whether the picture later loads. A class without a picture passes an empty string, whose
    // scheme is empty too, so it gets the icon.
    LiveClassHostAvatar(const QString& name, const QString& url, QWidget* parent) : QWidget(parent) {
        setFixedSize(48, 48);
        setAccessibleName(QStringLiteral("Host ") + name);
        const QUrl link(url);
        const QString scheme = link.scheme().toLower();
        if (link.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http"))) {
            // The corner radius of 24 is half the 48 side, which turns the square into a circle.
            picture_ = new AppCachedImage(url, 48, 48, BoxFit::cover, 24, AppImageKind::thumbnail, this);
            picture_->setAccessibleName(accessibleName());
            return;
        }
        // Reached only without a picture. The layout just centres the icon; the circle behind it
        // comes from paintEvent().
        auto* centre = new QHBoxLayout(this);
        centre->setContentsMargins(0, 0, 0, 0);
        auto* person = new KitIconView(QStringLiteral("person"), 24, &AppTokens::muted, this);
        person->setObjectName(QStringLiteral("hostPlaceholder"));
        centre->addWidget(person, 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (picture_) return;  // the picture covers the circle
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath circle;
        circle.addEllipse(QRectF(rect()));
        p.fillPath(circle, AppTokens::surface3(this));
    }

private:
    // Stays null when the address was not a web link; paintEvent() takes that as the sign to draw
    // the circle itself.
    AppCachedImage* picture_ = nullptr;
};

// The tags as chips that wrap onto further lines.
QWidget* detailTagChips(const QStringList& tags, QWidget* parent) {
    // Tags are trimmed for display and blank ones get no chip: " Algebra " and "  " together give
    // one chip reading "Algebra".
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

// The detail's loading shape, bar by bar: the pill, the title, the time, three lines of text,
// a section header and the host card.
QWidget* detailSkeleton(QWidget* parent) {
    auto* shape = new QWidget(parent);
    shape->setObjectName(QStringLiteral("LiveClassDetailSkeleton"));
    shape->setAccessibleName(QStringLiteral("Loading class details"));
    auto* column = new QVBoxLayout(shape);
    column->setContentsMargins(0, 8, 0, 0);  // 20 from the top with the page's own margin
    column->setSpacing(0);
    struct Bar {
        double height, width, gapAfter;
    };
    // Each entry is height, width and the gap below it. The first bar starts at the top margin of
    // 8, is 18 high and leaves 14, so the title's bar begins at 8 + 18 + 14 = 40.
    constexpr Bar kBars[] = {{18, 80, 14}, {22, 280, 8}, {14, 180, 24}, {14, SkeletonLine::kInfinite, 6}, {14, SkeletonLine::kInfinite, 6},
                             {14, 240, 24}, {12, 70, 8}, {56, SkeletonLine::kInfinite, 0}};
    for (const Bar& bar : kBars) {
        auto* line = new SkeletonLine(bar.height, bar.width, 6, shape);
        // A negative width means the bar has no width of its own: it gets no alignment, so the
        // layout may stretch it across the column. The others keep their width at the left edge.
        column->addWidget(line, 0, bar.width < 0 ? Qt::Alignment() : Qt::AlignLeft);
        if (bar.gapAfter > 0) column->addSpacing(int(bar.gapAfter));
    }
    return shape;
}

// A square tile with a rounded corner on a soft fill, holding one icon in its tone.
QWidget* detailIconTile(const QString& icon, QColor (*tone)(const QObject*), QColor (*fill)(const QObject*), QWidget* parent) {
    // Both colours arrive as functions and are passed on uncalled, so no colour value is fixed
    // here. Material rows and the recording card share this tile.
    auto* tile = new RoundedBox(fill, ColorRole(), 10, parent);
    tile->setFixedSize(40, 40);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new KitIconView(icon, 20, tone, tile), 0, Qt::AlignCenter);
    return tile;
}

// One material of the class: its kind's icon tile, its title and a chevron; a tap opens it.
class LiveClassMaterialRow : public Tappable {
public:
    // The look is picked once from the kind. The action is only stored here and runs from tap().
    LiveClassMaterialRow(const QString& kind, const QString& title, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), onTap_(std::move(onTap)) {
        setAccessibleName(title);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(12);
        const MaterialLook look = lookOf(kind);
        auto* tile = detailIconTile(look.icon, look.tone, look.fill, this);
        tile->setObjectName(QStringLiteral("materialTile"));
        // Keeps the chosen icon's name readable on the tile as a dynamic property, next to its
        // object name.
        tile->setProperty("materialIcon", look.icon);
        row->addWidget(tile);
        // The stretch of 1 gives the title all spare width and so pushes the chevron to the right
        // edge.
        row->addWidget(new KitText(title, [](const QObject* o) { return AppTokens::titleSm(o); }, this), 1);
        row->addWidget(new KitIconView(QStringLiteral("chevron_right"), 20, &AppTokens::muted, this));
    }

    // The colours are function pointers, so a look can be returned by value without an object to
    // resolve them against.
    struct MaterialLook {
        QString icon;
        QColor (*tone)(const QObject*);
        QColor (*fill)(const QObject*);
    };
    // pdf, slide and image have their own icon and tone; any other kind is a link.
    static MaterialLook lookOf(const QString& kind) {
        // The comparison is exact and minds case: "pdf" gets the document icon, while "PDF" or an
        // unknown kind falls through to the link look.
        if (kind == QLatin1String("pdf")) return {QStringLiteral("picture_as_pdf"), &AppTokens::danger, &AppTokens::dangerSoft};
        if (kind == QLatin1String("slide")) return {QStringLiteral("slideshow"), &AppTokens::warning, &AppTokens::warningSoft};
        if (kind == QLatin1String("image")) return {QStringLiteral("image"), &AppTokens::success, &AppTokens::successSoft};
        return {QStringLiteral("link"), &AppTokens::accent, &AppTokens::accentSoft};
    }

protected:
    void tap() override {
        // Calling an empty std::function throws, so a row without an action has to be caught here.
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A pen one pixel wide is centred on its path. Moving each edge in by half a pixel keeps
        // the whole stroke inside the widget: a row 300 wide is outlined from 0.5 to 299.5.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(AppTokens::border(this), 1));
        p.setBrush(hovered() ? AppTokens::surface2(this) : AppTokens::surface(this));
        p.drawRoundedRect(box, 12, 12);
        paintFocusRing(p, box, 12);
    }

private:
    std::function<void()> onTap_;
};

}  // namespace live_class_detail_detail
}  // namespace

// The bar, the scroll area and the timer are made once; only the column's content is replaced
// later. rebuild() uses share_ and column_ without a null check, so both must be set before the
// call at the end.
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
    // The stretch on the title keeps the share button at the right edge.
    row->addWidget(live_class_detail_detail::detailText(QStringLiteral("Class details"), [](const QObject* o) { return AppTokens::appBarTitle(o); }, bar), 1);
    share_ = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("share"), [this] { startTask(QStringLiteral("live class share"), share()); }, 36, bar);
    share_->setAccessibleName(QStringLiteral("Share"));
    share_->setToolTip(QStringLiteral("Share"));
    row->addWidget(share_);
    outer->addWidget(bar);
    PageScroll page = PageScroll::make(this, QMargins(20, 12, 20, 20), 10);
    // Pulling runs the same refresh() as the first show, and hands its task back to the refresher.
    auto* puller = new AppRefresh([this] { return refresh(); }, page.area, this);
    puller->setObjectName(QStringLiteral("LiveClassDetailRefresh"));
    outer->addWidget(puller, 1);
    column_ = page.column;
    // The pill, the label and the recording section follow the clock.
    ticker_ = new QTimer(this);
    ticker_->setInterval(live_class_detail_detail::kDetailTickMs);
    // A tick only redraws the class already held; it sends no request.
    connect(ticker_, &QTimer::timeout, this, &LiveClassDetailScreen::rebuild);
    ticker_->start();
    rebuild();
}

// A widget can be shown many times, for instance after being hidden. started_ limits the automatic
// fetch to the first show; later ones come from pulling.
void LiveClassDetailScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("live class detail"), refresh());
}

// Fetches the class by its id and redraws, whatever the outcome. It never clears a class that is
// already held: with one on screen a failure changes nothing, and with none the skeleton gives way
// to "Class not available".
QCoro::Task<void> LiveClassDetailScreen::refresh() {
    // The screen may be destroyed while the request is pending. The QPointer then turns null,
    // which is tested before any member is touched again.
    QPointer<LiveClassDetailScreen> self(this);
    // Without an id there is nothing to ask for. Loading still has to end, or a screen that was
    // handed no class would keep its skeleton.
    if (meetingId_.isEmpty()) {
        loading_ = false;
        rebuild();
        co_return;
    }
    // Stays empty on a missing reply, a status other than 200, a body that carries no object, or
    // an exception; empty means "keep what is held".
    std::optional<ZoomLiveModel> fresh;
    try {
        PlatformHttp http;
        // The id is one path segment, percent-encoded.
        auto sent = http.send(PlatformRequest::get(QStringLiteral("/liveclass/") + EndPoints::encodeSegment(meetingId_), 90000));
        const std::optional<HttpReply> reply = co_await std::move(sent);
        if (reply && reply->statusCode == 200) {
            const Json body = json_kit::parse(reply->body);
            // A wrapped reply carries the class under "data"; a bare one is the class itself.
            // A "data" that is not an object carries no class, so the one on screen stays.
            const Json& data = json_kit::valueAt(body, "data");
            const Json& object = data.is_null() ? body : data;
            if (object.is_object()) fresh = ZoomLiveModel::fromJson(object);
        }
    } catch (const std::exception&) {
        fresh.reset();  // the class stays as it was handed over
    }
    // Must come before the member writes below; up to here the code after the wait uses only
    // locals.
    if (!self) co_return;
    // Cleared on failure as well, so that the skeleton can't outlast the request.
    loading_ = false;
    if (fresh) meeting_ = fresh;
    rebuild();
}

// Replaces the column's content according to two facts, loading_ and whether a class is held. A
// held class wins over loading, so a class handed over at the start stays readable during the
// fetch; the skeleton needs loading without a class, and the empty state needs neither.
void LiveClassDetailScreen::rebuild() {
    // Without this, each tick would add another copy of the page below the last.
    clearLayout(column_);
    // share() has nothing to send without a class, so the button is hidden then.
    share_->setVisible(meeting_.has_value());
    if (loading_ && !meeting_) {
        column_->addWidget(live_class_detail_detail::detailSkeleton(this));
    } else if (!meeting_) {
        column_->addWidget(new EmptyState(QStringLiteral("videocam"), QStringLiteral("Class not available"),
                                          QStringLiteral("This class may have been removed."), nullptr, this));
    } else {
        addContent();
    }
    // Takes up the spare height, so short content stays at the top rather than spreading out.
    column_->addStretch(1);
}

// Upper-cases the title itself, so callers pass it in plain form: "Host" appears as "HOST".
void LiveClassDetailScreen::addSection(const QString& title) {
    column_->addSpacing(8);
    column_->addWidget(live_class_detail_detail::detailText(title.toUpper(), [](const QObject* o) { return AppTokens::overline(o); }, this));
}

// Adds the sections in reading order and leaves out those the class has no data for. The caller
// must have checked meeting_, which is dereferenced here without a test.
void LiveClassDetailScreen::addContent() {
    using live_class_detail_detail::detailText;
    using sheet_parts::CtaButton;
    const ZoomLiveModel& m = *meeting_;
    // The time is read once, so the phase and the pill's text are worked out for the same moment.
    const QDateTime now = Clock::now();
    const live_class_detail_status::Phase phase = live_class_detail_status::phaseOf(m, now);
    auto* head = new QHBoxLayout;
    // Success colours are the default for any phase that is neither live nor past; the two tests
    // below override them.
    QColor (*fg)(const QObject*) = &AppTokens::success;
    QColor (*bg)(const QObject*) = &AppTokens::successSoft;
    if (phase == live_class_detail_status::Phase::live) fg = &AppTokens::danger, bg = &AppTokens::dangerSoft;
    if (phase == live_class_detail_status::Phase::past) fg = &AppTokens::muted, bg = &AppTokens::surface3;
    auto* pill = new RoundedBox(bg, ColorRole(), 10, this);
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(8, 3, 8, 3);
    // fg is captured by value because the text keeps the style function, which can run after this
    // local is gone.
    auto* pillText = detailText(live_class_detail_status::pillText(m, now), [fg](const QObject* o) { return AppTokens::base(o, 700, 11, fg(o)); }, pill);
    pillText->setObjectName(QStringLiteral("statusPill"));
    pillRow->addWidget(pillText);
    head->addWidget(pill);
    head->addStretch(1);
    // A missing count is treated as 0, so this one test hides the count for both and guarantees a
    // value for the dereference below.
    if (m.attendeeCount.value_or(0) > 0) {
        head->addWidget(new KitIconView(QStringLiteral("group"), 16, &AppTokens::muted, this));
        auto* attended = detailText(QStringLiteral("%1 attended").arg(*m.attendeeCount), [](const QObject* o) { return AppTokens::caption(o); }, this);
        attended->setObjectName(QStringLiteral("attendedCount"));
        head->addWidget(attended);
    }
    column_->addLayout(head);
    column_->addWidget(detailText(m.topic.value_or(QStringLiteral("Untitled class")), [](const QObject* o) { return AppTokens::titleLg(o); }, this));
    // The whole line hangs on a start that can be parsed: without one, a known duration is left
    // out too.
    if (const std::optional<QDateTime> start = live_class_timing::parseStart(m.startTime)) {
        auto* line = new QHBoxLayout;
        line->setSpacing(4);
        line->addWidget(new KitIconView(QStringLiteral("schedule"), 14, &AppTokens::muted, this));
        // The C locale keeps day and month names in English whatever the device's language. A
        // start at 18:30 ends in "6:30 PM".
        auto* when = detailText(QLocale::c().toString(*start, QStringLiteral("ddd, d MMM · h:mm AP")), [](const QObject* o) { return AppTokens::caption(o); }, this);
        when->setObjectName(QStringLiteral("classWhen"));
        line->addWidget(when);
        if (m.duration.value_or(0) > 0) {
            line->addSpacing(10);
            line->addWidget(new KitIconView(QStringLiteral("timer"), 14, &AppTokens::muted, this));
            auto* length = detailText(QStringLiteral("%1 min").arg(*m.duration), [](const QObject* o) { return AppTokens::caption(o); }, this);
            length->setObjectName(QStringLiteral("classLength"));
            line->addWidget(length);
        }
        line->addStretch(1);
        column_->addLayout(line);
    }
    const QStringList tags = m.tags.value_or(QStringList());
    if (!tags.isEmpty()) column_->addWidget(live_class_detail_detail::detailTagChips(tags, this));
    const QString description = m.description.value_or(QString()).trimmed();
    if (!description.isEmpty()) column_->addWidget(detailText(description, [](const QObject* o) { return AppTokens::body(o); }, this));
    const QString host = m.hostName.value_or(QString());
    // The name decides the section: a picture or a bio without a name is not shown.
    if (!host.isEmpty()) {
        addSection(QStringLiteral("Host"));
        auto* hostRow = new QHBoxLayout;
        hostRow->setSpacing(12);
        // Aligned to the top so that the circle stays level with the name when a long bio wraps.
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
            // The address is copied into the action, since the local list is gone by the time of a
            // tap.
            column_->addWidget(new live_class_detail_detail::LiveClassMaterialRow(kind, title, [this, url] {
                // An entry without an address still gets its row, but a tap on it does nothing,
                // not even a vibration.
                if (url.isEmpty()) return;
                Haptics::light();
                startTask(QStringLiteral("live class material"), openOutside(url, QStringLiteral("Could not open material.")));
            }, this));
        }
    }
    const QString recording = m.recordingUrl.value_or(QString());
    // A recording address alone is not enough; the class must also be past. As the phase is worked
    // out on each redraw, the card can appear on a timer tick without a new fetch.
    if (phase == live_class_detail_status::Phase::past && !recording.isEmpty()) {
        addSection(QStringLiteral("Recording"));
        // The recording card: a play tile, the line and the passcode, "Open" at the right.
        auto* card = new RoundedBox([](const QObject* o) { return AppTokens::surface(o); }, [](const QObject* o) { return AppTokens::border(o); }, 12, this);
        card->setObjectName(QStringLiteral("recordingCard"));
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(12);
        row->addWidget(live_class_detail_detail::detailIconTile(QStringLiteral("play_arrow"), &AppTokens::accent, &AppTokens::accentSoft, card));
        auto* lines = new QVBoxLayout;
        lines->setSpacing(2);
        lines->addWidget(detailText(QStringLiteral("Watch the recording"), [](const QObject* o) { return AppTokens::titleSm(o); }, card));
        if (!m.recordingPasscode.value_or(QString()).isEmpty())
            lines->addWidget(detailText(QStringLiteral("Passcode: ") + *m.recordingPasscode, [](const QObject* o) { return AppTokens::caption(o); }, card));
        row->addLayout(lines, 1);
        auto* open = new CtaButton(CtaButton::Kind::primary, QStringLiteral("Open"), QString(), [this, recording] {
            Haptics::medium();
            startTask(QStringLiteral("live class recording"), openOutside(recording, QStringLiteral("Could not open recording.")));
        }, 36, card);
        open->setAccessibleName(QStringLiteral("Open recording"));
        row->addWidget(open, 0, Qt::AlignVCenter);
        column_->addWidget(card);
    }
    // Any one of these four is enough to leave the box out.
    if (host.isEmpty() && agenda.isEmpty() && materials.isEmpty() && description.isEmpty()) {
        // The info box: nothing but the time and the tags is known yet.
        auto* info = new RoundedBox([](const QObject* o) { return AppTokens::accentSoft(o); }, ColorRole(), 12, this);
        info->setObjectName(QStringLiteral("detailsPending"));
        auto* row = new QHBoxLayout(info);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(10);
        row->addWidget(new KitIconView(QStringLiteral("info_outline"), 18, &AppTokens::accent, info), 0, Qt::AlignTop);
        row->addWidget(detailText(QStringLiteral("Class details haven't been published yet. Check back closer to the start time."),
                                  [](const QObject* o) { return AppTokens::body(o); }, info), 1);
        column_->addWidget(info);
    }
}

// Opens a link through the platform's launcher. Both strings are taken by value because the
// coroutine can outlive the caller's copies. A refused scheme and an exception from the channel
// both end in the one toast at the bottom, with the text the caller chose.
QCoro::Task<void> LiveClassDetailScreen::openOutside(QString link, QString failure) {
    QPointer<LiveClassDetailScreen> self(this);
    const QUrl url(link);
    const QString scheme = url.scheme().toLower();
    // Links from the server open only in a browser or the meeting app; any other link is
    // refused here and reported like a launcher error.
    const bool allowed = url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http") ||
                                           scheme == QLatin1String("zoommtg") || scheme == QLatin1String("zoomus"));
    // Starts as "refused"; for an allowed link only an exception can still turn it true.
    bool failed = !allowed;
    if (allowed) {
        try {
            const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kUrlLauncher));
            // The address is sent fully percent-encoded, so a space in it travels as %20.
            auto launch = channel.invoke(QStringLiteral("launch"), QVariantMap{{"url", url.toString(QUrl::FullyEncoded)}});
            // A launcher that declines (answers false) has said so itself: no toast on top.
            co_await std::move(launch);
        } catch (const std::exception&) {
            failed = true;
        }
    }
    // The wait may end after the screen has closed; then there is nothing to attach the toast to.
    if (self && failed) AppFeedback::error(self, failure);
}

// Shares two lines of text and a link. A class "Algebra" starting at 18:30 gives its name on the
// first line and the day, month and "6:30 PM" on the second; without a readable start the second
// line is empty.
QCoro::Task<void> LiveClassDetailScreen::share() {
    if (!meeting_) co_return;
    Haptics::light();
    const ZoomLiveModel m = *meeting_;
    const std::optional<QDateTime> start = live_class_timing::parseStart(m.startTime);
    const QString text = m.topic.value_or(QStringLiteral("Live class")) + QLatin1Char('\n') +
                         (start ? QLocale::c().toString(*start, QStringLiteral("d MMM · h:mm AP")) : QString());
    // The mobile address is used only when the class has no joinUrl at all.
    const QString link = m.joinUrl ? *m.joinUrl : m.mobileAppUrl.value_or(QString());
    auto shared = ShareHelpers::openUrlAsLink(this, text, link);
    co_await std::move(shared);
}
