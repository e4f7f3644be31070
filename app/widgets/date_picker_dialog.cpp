#include "app/widgets/date_picker_dialog.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_style_sheet.h"
#include "app/helpers/theme_context.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/sheet_parts.h"

namespace {

QIcon chevron(const QString& name, const QColor& color, int size) {
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    KitIcon::paint(p, QRectF(0, 0, size, size), name, color, size);
    p.end();
    return QIcon(pixmap);
}

QTextCharFormat headerFormat(const QObject* c, const QColor& color, int weight) {
    QTextCharFormat format;
    format.setForeground(color);
    QFont font = AppTokens::body(c).font;
    font.setWeight(QFont::Weight(weight));
    format.setFont(font);
    return format;
}

const char* kCalendarSheet = R"(
QCalendarWidget QWidget#qt_calendar_navigationbar { background: {surface}; padding: 4px; }
QCalendarWidget QToolButton { color: {ink}; background: transparent; border: none; border-radius: 8px; padding: 6px 10px;
  font-size: {title}px; font-weight: 700; }
QCalendarWidget QToolButton:hover { background: {surface3}; }
QCalendarWidget QToolButton::menu-indicator { image: none; width: 0; }
QCalendarWidget QSpinBox { padding: 4px 6px; border-radius: 8px; }
QCalendarWidget QAbstractItemView { background: {surface}; alternate-background-color: {surface}; color: {ink};
  outline: none; border: none; selection-background-color: {accent}; selection-color: {onAccent}; }
QCalendarWidget QAbstractItemView:disabled { color: {muted}; }
)";

QString cssColor(const QColor& c) { return c.name(QColor::HexArgb); }

}  // namespace

DatePickerDialog::DatePickerDialog(const Options& options, QWidget* parent) : QWidget(parent), light_(options.light) {
    if (light_) {
        // The whole picker, its style sheet included, reads the light tokens.
        theme_context::setDark(this, false);
        setStyleSheet(AppStyleSheet::build(this));
    }
    setAccessibleName(options.title);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 20, 20, 16);
    col->setSpacing(12);
    col->addWidget(sheet_parts::text(options.title, [](const QObject* c) { return AppTokens::titleMd(c); }, this));
    calendar_ = new QCalendarWidget(this);
    if (options.minimum.isValid()) calendar_->setMinimumDate(options.minimum);
    if (options.maximum.isValid()) calendar_->setMaximumDate(options.maximum);
    if (options.initial.isValid()) calendar_->setSelectedDate(options.initial);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setAccessibleName(QStringLiteral("Calendar"));
    styleCalendar();
    col->addWidget(calendar_);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    using sheet_parts::CtaButton;
    auto* cancel = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Cancel"), QString(), [this] { kit_host::close(this); }, 40, this);
    auto* ok = new CtaButton(CtaButton::Kind::primary, QStringLiteral("OK"), QString(),
                             [this] { kit_host::close(this, calendar_->selectedDate()); }, 40, this);
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    ok->setAccessibleName(QStringLiteral("OK"));
    cancel->setMinimumWidth(100);
    ok->setMinimumWidth(100);
    row->addWidget(cancel);
    row->addWidget(ok);
    col->addLayout(row);
    connect(calendar_, &QCalendarWidget::activated, this, [this](const QDate& d) { kit_host::close(this, d); });
    // The host gives the keys to the dialog it shows: they go to the days, so the arrows move
    // the day at once and Enter picks it (Escape, unused by the days, closes the dialog).
    setFocusProxy(calendar_);
}

// The stock calendar draws Qt's own navigation arrows, red weekends and the system font: every
// part of it is drawn with the tokens instead.
void DatePickerDialog::styleCalendar() {
    const QColor ink = AppTokens::ink(this);
    calendar_->setFont(AppTokens::body(this).font);
    calendar_->setHeaderTextFormat(headerFormat(this, AppTokens::muted(this), QFont::DemiBold));
    // Weekends draw as the other days (in the view's text colour, the ink): a format of their own
    // would also recolour their names in the header row.
    for (Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday}) calendar_->setWeekdayTextFormat(day, QTextCharFormat());
    const QColor accent = AppTokens::accent(this);
    const QColor onAccent = accent.lightness() > 170 ? QColor(0x0A, 0x0D, 0x14) : QColor(Qt::white);
    QString sheet = QString::fromUtf8(kCalendarSheet);
    sheet.replace(QStringLiteral("{surface3}"), cssColor(AppTokens::surface3(this)))
        .replace(QStringLiteral("{surface}"), cssColor(AppTokens::surface(this)))
        .replace(QStringLiteral("{ink}"), cssColor(ink))
        .replace(QStringLiteral("{muted}"), cssColor(AppTokens::muted(this)))
        .replace(QStringLiteral("{accent}"), cssColor(accent))
        .replace(QStringLiteral("{onAccent}"), cssColor(onAccent))
        .replace(QStringLiteral("{title}"), QString::number(AppTokens::titleSm(this).font.pixelSize()));
    calendar_->setStyleSheet(sheet);
    const int iconSize = 22;
    for (const auto& [name, icon] : {std::pair{"qt_calendar_prevmonth", "chevron_left"}, std::pair{"qt_calendar_nextmonth", "chevron_right"}}) {
        if (auto* button = calendar_->findChild<QToolButton*>(QLatin1String(name))) {
            button->setIcon(chevron(QLatin1String(icon), accent, iconSize));
            button->setIconSize(QSize(iconSize, iconSize));
            button->setAccessibleName(QLatin1String(name) == QLatin1String("qt_calendar_prevmonth") ? QStringLiteral("Previous month")
                                                                                                    : QStringLiteral("Next month"));
        }
    }
}

// The picker is built before it is placed: its colours are those of the window it is placed in.
// A light picker over a dark window has its card, its parent once placed, drawn light too.
bool DatePickerDialog::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange && parentWidget()) {
        if (light_) theme_context::setDark(parentWidget(), false);
        styleCalendar();
    }
    return QWidget::event(event);
}

QCoro::Task<std::optional<QDate>> DatePickerDialog::pick(QWidget* context, Options options) {
    QPointer<QWidget> guard(context);
    auto shown = kit_host::showDialog(context, new DatePickerDialog(options));
    const QVariant picked = co_await std::move(shown);
    if (!guard || picked.typeId() != QMetaType::QDate) co_return std::nullopt;
    co_return picked.toDate();
}

namespace {
// Arguments by value: they live in the coroutine's own frame for as long as it waits.
QCoro::Task<void> datePickerDialogThen(QPointer<QWidget> context, DatePickerDialog::Options options,
                                       std::function<void(QDate)> onPicked) {
    if (!context) co_return;
    auto shown = DatePickerDialog::pick(context, std::move(options));
    const std::optional<QDate> picked = co_await std::move(shown);
    if (context && picked && onPicked) onPicked(*picked);
}
}  // namespace

void DatePickerDialog::pickThen(QWidget* context, Options options, std::function<void(QDate)> onPicked) {
    startTask(QStringLiteral("pickDate"), datePickerDialogThen(context, std::move(options), std::move(onPicked)));
}
