#include "app/modules/live_classes/view/scheduled_classes_row.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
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
        when->addWidget(new KitIconView(QStringLiteral("schedule"), 14, [](const QObject* c) { return AppTokens::muted(c); }, this));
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
        // The picture band: the warm gradient of the live classes, clear at the top.
        const QRectF band(box.left(), box.top(), box.width(), band_->height());
        QLinearGradient fade(band.topLeft(), band.bottomLeft());
        fade.setColorAt(0, kit_color::at(AppTokens::warning(this), 0.25));
        fade.setColorAt(1, AppTokens::warning(this));
        p.save();
        p.setClipPath(clip);
        p.fillRect(band, fade);
        p.restore();
        const double badge = std::min(44.0, band.height() * 0.6);
        const QRectF circle(band.center().x() - badge / 2, band.center().y() - badge / 2, badge, badge);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface(this));
        p.drawEllipse(circle);
        KitIcon::paint(p, circle, QStringLiteral("calendar_month"), AppTokens::warning(this), badge * 0.55);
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
    const QWidget* window = this->window();
    const int width = std::max(200, int(window->width() * 0.22));
    const int band = std::max(72, int(window->height() * 0.15));
    int tallest = 0;
    for (auto* card : area_->widget()->findChildren<ScheduledClassCard*>(QString(), Qt::FindDirectChildrenOnly)) {
        card->setBandHeight(band);
        card->setFixedWidth(width);
        const int forWidth = card->hasHeightForWidth() ? card->heightForWidth(width) : 0;
        tallest = std::max({tallest, card->sizeHint().height(), forWidth});
    }
    if (tallest > 0) area_->setFixedHeight(tallest + 12);
}
