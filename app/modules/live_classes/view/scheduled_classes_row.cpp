#include "app/modules/live_classes/view/scheduled_classes_row.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/modules/live_classes/live_classes.h"
#include "app/modules/live_classes/store/live_class_timing.h"
#include "app/modules/live_classes/store/meeting_store.h"
#include "app/services/live_class/live_class_log.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"

namespace {

// The card's shipped pictures: the band's picture and calendar badge, and the clock before the
// start time.
const QString kBandPicture = QStringLiteral("assets/image/cardimage.png");
const QString kCalendarBadge = QStringLiteral("assets/image/shedulecalendar.svg");
const QString kClockIcon = QStringLiteral("assets/image/time.svg");
// The widest the home lays its column out (1400) and a 16:10 window of that width.
constexpr QSize kWidestHome(1400, 875);

// An SVG asset drawn into `box`: rendered once per size (at the painter's pixel ratio) and kept,
// so the cards' repaints while the row scrolls only copy it.
void paintSvg(QPainter& p, const QString& assetPath, const QRectF& box) {
    static QHash<QString, QImage> rendered;
    const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QSize pixels = (box.size() * ratio).toSize();
    if (pixels.isEmpty()) return;
    const QString key = assetPath + QLatin1Char('@') + QString::number(pixels.width()) + QLatin1Char('x') + QString::number(pixels.height());
    auto found = rendered.constFind(key);
    if (found == rendered.constEnd()) {
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QSvgRenderer svg(QStringLiteral(":/") + assetPath);
        if (svg.isValid()) {
            QPainter into(&image);
            into.setRenderHint(QPainter::Antialiasing);
            svg.render(&into);
        }
        image.setDevicePixelRatio(ratio);
        found = rendered.insert(key, image);
    }
    p.drawImage(box.topLeft(), *found);
}

// The band's picture, filling `band` (cut at the sides or the top and bottom, never stretched).
// Read once from the program's assets: every card shows the same one, drawn at the card's size
// from the first paint on, so a card never changes its size when a picture comes in.
void paintBandPicture(QPainter& p, const QRectF& band) {
    static const QImage picture(QStringLiteral(":/") + kBandPicture);
    if (picture.isNull() || band.isEmpty()) return;
    const QSizeF covered = QSizeF(picture.size()).scaled(band.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF source((covered.width() - band.width()) / 2 * picture.width() / covered.width(),
                        (covered.height() - band.height()) / 2 * picture.height() / covered.height(),
                        band.width() * picture.width() / covered.width(), band.height() * picture.height() / covered.height());
    p.drawImage(band, picture, source);
}

// The clock icon before the start time.
class ClockIcon : public QWidget {
public:
    explicit ClockIcon(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("ScheduledClassClock"));
        setFixedSize(14, 14);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintSvg(p, kClockIcon, QRectF(rect()));
    }
};

// One scheduled class: a picture band with the calendar badge, the topic, one line of the
// description and the start time.
class ScheduledClassCard : public Tappable {
public:
    ScheduledClassCard(const ZoomLiveModel& meeting, QWidget* parent) : Tappable(parent), meeting_(meeting) {
        setObjectName(QStringLiteral("ScheduledClassCard"));
        const QString topic = meeting.topic.value_or(QString());
        setAccessibleName(QStringLiteral("Scheduled class: ") + topic);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 12);
        column->setSpacing(6);
        band_ = new QWidget(this);
        column->addWidget(band_);
        auto* text = new QVBoxLayout;
        text->setContentsMargins(12, 4, 12, 0);
        text->setSpacing(4);
        auto* title = new KitText(topic, [](const QObject* c) { return AppTokens::titleSm(c); }, this);
        title->setMaxLines(2);
        text->addWidget(title);
        auto* line = new KitText(meeting.description.value_or(QString()), [](const QObject* c) { return AppTokens::caption(c); }, this);
        line->setSingleLine();
        text->addWidget(line);
        auto* when = new QHBoxLayout;
        when->setSpacing(6);
        when->addWidget(new ClockIcon(this));
        when->addWidget(new KitText(ScheduledClassesRow::startText(meeting.startTime), [](const QObject* c) { return AppTokens::caption(c); }, this), 1);
        text->addLayout(when);
        column->addLayout(text);
        column->addStretch();
    }
    void setBandHeight(int h) { band_->setFixedHeight(h); }

protected:
    void tap() override {
        Haptics::selection();
        kit_host::openRoute(this, live_classes::mainRoute());
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        QPainterPath clip;
        clip.addRoundedRect(box, 14, 14);
        p.fillPath(clip, AppTokens::surface(this));
        // The picture band: the class picture under the warm gradient of the live classes, clear
        // at the top and whole at the bottom, with the calendar badge in the middle.
        const QRectF band(box.left(), box.top(), box.width(), band_->height());
        QLinearGradient fade(band.topLeft(), band.bottomLeft());
        fade.setColorAt(0, kit_color::at(AppTokens::warning(this), 0));
        fade.setColorAt(1, AppTokens::warning(this));
        p.save();
        p.setClipPath(clip);
        paintBandPicture(p, band);
        p.fillRect(band, fade);
        p.restore();
        const double badge = std::min(44.0, band.height() * 0.6);
        const QRectF circle(band.center().x() - badge / 2, band.center().y() - badge / 2, badge, badge);
        paintSvg(p, kCalendarBadge, circle);
        p.setPen(QPen(hovered() ? AppTokens::borderStrong(this) : AppTokens::border(this), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(clip);
        paintFocusRing(p, box, 14);
    }

private:
    ZoomLiveModel meeting_;
    QWidget* band_;
};

}  // namespace

ScheduledClassesRow::ScheduledClassesRow(MeetingStore* store, QWidget* parent) : QWidget(parent), store_(store) {
    setObjectName(QStringLiteral("ScheduledClassesRow"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 20, 0, 0);
    column->setSpacing(10);
    heading_ = new KitText(QStringLiteral("Scheduled Classes"), [](const QObject* c) { return AppTokens::titleMd(c); }, this);
    auto* headingRow = new QHBoxLayout;
    // The page that holds the row gives its sides: the heading and the cards start on its line.
    headingRow->setContentsMargins(0, 0, 0, 0);
    headingRow->addWidget(heading_);
    column->addLayout(headingRow);
    area_ = new QScrollArea(this);
    area_->setFrameShape(QFrame::NoFrame);
    area_->setWidgetResizable(true);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->viewport()->setAutoFillBackground(false);
    // The cards lie on the page and scroll sideways without a bar under them, as the home's
    // other strips do.
    area_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; } QScrollBar:horizontal { height: 0px; }"));
    auto* strip = new QWidget(area_);
    row_ = new QHBoxLayout(strip);
    row_->setContentsMargins(0, 0, 0, 4);
    row_->setSpacing(10);
    area_->setWidget(strip);
    column->addWidget(area_);
    rebuild();
}

QString ScheduledClassesRow::startText(const std::optional<QString>& startTime) {
    const QString raw = startTime.value_or(QString());
    // The platform writes the start in either of the class lists' two forms.
    const std::optional<QDateTime> start = live_class_timing::parseStart(startTime);
    if (!start) {
        if (!raw.isEmpty()) qCDebug(lcLiveClass).noquote() << "Date parsing error: unreadable start time";
        return raw.isEmpty() ? QStringLiteral("Date not available") : raw;
    }
    return QLocale::c().toString(*start, QStringLiteral("d MMM, h:mm AP"));
}

int ScheduledClassesRow::cardCount() const { return row_->count(); }

void ScheduledClassesRow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    if (!store_) {
        AppScope* scope = AppScope::of(this);
        store_ = scope ? scope->get<MeetingStore>() : nullptr;
    }
    if (!store_) return;
    connect(store_, &MeetingStore::meetingUpcomingChanged, this, &ScheduledClassesRow::rebuild);
    rebuild();
    startTask(QStringLiteral("home scheduled classes"), store_->fetchUpComingMeeting());
}

void ScheduledClassesRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    sizeCards();
}

void ScheduledClassesRow::rebuild() {
    clearLayout(row_);
    const QList<ZoomLiveModel> classes = store_ ? store_->meetingUpcoming() : QList<ZoomLiveModel>();
    for (const ZoomLiveModel& meeting : classes) row_->addWidget(new ScheduledClassCard(meeting, area_->widget()));
    row_->addStretch();
    // No class, no heading and no room.
    heading_->setVisible(!classes.isEmpty());
    area_->setVisible(!classes.isEmpty());
    sizeCards();
}

void ScheduledClassesRow::sizeCards() {
    // A card is 22 % of the window's width and its picture 15 % of its height, measured on a
    // window no larger than the home's widest column (1400, at 16:10): on a 4K window the cards
    // keep the size they have on a laptop's instead of growing to a third of the column each.
    const QSize window = this->window()->size().boundedTo(kWidestHome);
    const int width = std::max(200, int(window.width() * 0.22));
    const int band = std::max(72, int(window.height() * 0.15));
    int tallest = 0;
    for (auto* card : area_->widget()->findChildren<ScheduledClassCard*>(QString(), Qt::FindDirectChildrenOnly)) {
        card->setBandHeight(band);
        card->setFixedWidth(width);
        const int forWidth = card->hasHeightForWidth() ? card->heightForWidth(width) : 0;
        tallest = std::max({tallest, card->sizeHint().height(), forWidth});
    }
    if (tallest > 0) area_->setFixedHeight(tallest + 12);
}
