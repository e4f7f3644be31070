/*
 * Shows the mock schedules of one month as a grid of days, with chips that filter them and a sheet
 * that lists a day's mocks. load() fetches the list, and every change of list, filter or month
 * then goes through refresh(), which rebuilds the chips and the grid from schedules_, filterKey_
 * and month_. Filtering and stepping work on the list already held and send no request. The grid
 * and the day sheet apply the same filter and grouping, so a cell and its sheet agree.
 */
#include "app/modules/mock_catalogue/view/mock_calendar_screen.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/mock_catalogue/store/mock_calendar.h"
#include "app/modules/mock_catalogue/view/mock_schedule_card.h"
#include "app/modules/mock_catalogue/view/mock_tone_colors.h"
#include "app/modules/mock_catalogue/view/mock_view_parts.h"
#include "app/services/mock/mock_services.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/status_strip.h"

namespace {
namespace mock_calendar_view {

// Each pair is the visible label and the key handed to mock_calendar::filtered; the key, not the
// label, is compared with filterKey_.
const QList<std::pair<QString, QString>> kChips{{QStringLiteral("All"), QStringLiteral("all")},
                                                {QStringLiteral("NEET SS"), QStringLiteral("neet_ss")},
                                                {QStringLiteral("INI-SS-ET"), QStringLiteral("ini_ss_et")},
                                                {QStringLiteral("Registered"), QStringLiteral("registered")}};

// A choice chip: accent fill when selected, an outline otherwise.
class ChoiceChip : public Tappable {
public:
    // The selection is fixed for the chip's life: a new choice is shown by building new chips, not
    // by changing this one.
    ChoiceChip(QString text, bool selected, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), text_(std::move(text)), selected_(selected), onTap_(std::move(onTap)) {
        setAccessibleName(text_);
        setCheckable(true);
        setChecked(selected_);
        setFixedHeight(34);
        setMinimumWidth(fontMetrics().horizontalAdvance(text_) + 40);
    }
    QSize sizeHint() const override { return {minimumWidth(), 34}; }

protected:
    void tap() override { onTap_(); }
    // Left empty so that a click does not flip the checked state by itself. Tapping the selected
    // chip again must leave it selected, and the screen decides the choice through onTap_.
    void nextCheckState() override {}
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(selected_ ? QPen(Qt::NoPen) : QPen(AppTokens::border(this), 1));
        p.setBrush(selected_ ? AppTokens::accent(this) : AppTokens::surface(this));
        // The radius is half of the chip's 34 pixel height, which makes the ends round.
        p.drawRoundedRect(box, 17, 17);
        const TextStyle style = AppTokens::titleSm(this);
        p.setFont(style.font);
        p.setPen(selected_ ? QColor(Qt::white) : AppTokens::ink(this));
        p.drawText(box, Qt::AlignCenter, text_);
        paintFocusRing(p, box, 17);
    }

private:
    QString text_;
    bool selected_;
    std::function<void()> onTap_;
};

// One day of the grid: the number, a dot when it has mocks; today filled with the accent's
// soft tint and outlined in the accent.
class DayCellView : public Tappable {
public:
    // The cell must have a date, because the constructor and the painting read it without a check;
    // rebuildGrid skips the cells that have none.
    DayCellView(mock_calendar::DayCell cell, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), cell_(std::move(cell)), onTap_(std::move(onTap)) {
        const QString day = QLocale::c().toString(*cell_.date, QStringLiteral("d MMMM"));
        // Gives "5 March, 1 mock" or "5 March, 3 mocks", and just "5 March" for a day without any.
        // The dot is only visual, so the count has to be said here.
        setAccessibleName(cell_.mockCount ? QStringLiteral("%1, %2 mock%3").arg(day).arg(cell_.mockCount).arg(cell_.mockCount == 1 ? "" : "s")
                                          : day);
        // Days without mocks are left out of the Tab order, so keyboard users step only through
        // days that open a sheet.
        setFocusPolicy(cell_.mockCount ? Qt::StrongFocus : Qt::NoFocus);
        setCursor(cell_.mockCount ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setMinimumSize(44, 52);
    }
    bool tappable() const override { return cell_.mockCount > 0; }
    bool hasHeightForWidth() const override { return true; }
    // Cells are a little taller than wide.
    int heightForWidth(int w) const override { return int(w / 0.85); }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
        if (cell_.today) {
            p.setPen(QPen(AppTokens::accent(this), 1.5));
            p.setBrush(AppTokens::accentSoft(this));
        } else {
            p.setPen(QPen(kit_color::at(AppTokens::border(this), 0.4), 1));
            // The hover tint appears only on days that can be opened. Today keeps its accent fill
            // and does not react to hover.
            p.setBrush(hovered() && tappable() ? kit_color::at(AppTokens::ink(this), 0.04) : QColor(Qt::transparent));
        }
        p.drawRoundedRect(box, 10, 10);
        TextStyle style = AppTokens::body(this);
        style.font.setWeight(cell_.today ? QFont::Bold : QFont::Medium);
        p.setFont(style.font);
        p.setPen(cell_.past ? AppTokens::muted(this) : AppTokens::ink(this));
        // The number sits at the bottom of the upper 62 % and the dot is centred at 78 %, so they
        // stay apart. In a 52 pixel cell the box is 48 high: the number ends near 32 and the dot
        // begins near 36.
        const QRectF numberBox(box.left(), box.top(), box.width(), box.height() * 0.62);
        p.drawText(numberBox, Qt::AlignHCenter | Qt::AlignBottom, QString::number(cell_.date->day()));
        if (cell_.dot) {
            p.setPen(Qt::NoPen);
            p.setBrush(mock_tone_colors::of(*cell_.dot, this));
            p.drawEllipse(QPointF(box.center().x(), box.top() + box.height() * 0.78), 3.5, 3.5);
        }
        paintFocusRing(p, box, 10);
    }

private:
    mock_calendar::DayCell cell_;
    std::function<void()> onTap_;
};

// Coroutines take their inputs as parameters: a lambda's captures would not outlive its start.
QCoro::Task<void> loadInto(QPointer<MockCalendarScreen> self, MockScheduleService* schedules, std::function<void(QList<MockScheduleData>)> apply) {
    auto request = schedules->list(100);
    QList<MockScheduleData> list = co_await std::move(request);
    // The screen may be destroyed while the request is pending. This check is what lets the
    // callback from load() use its pointer without testing it again.
    if (self) apply(std::move(list));
}

QCoro::Task<void> showDaySheet(QPointer<MockCalendarScreen> self, QWidget* sheet) {
    // The task may begin after the screen has gone, and a sheet needs a living host.
    if (!self) co_return;
    auto shown = Overlays::showSheet(self, sheet);
    co_await std::move(shown);
}

}  // namespace mock_calendar_view
}  // namespace

using namespace mock_calendar_view;

// A null service is allowed: service() then looks one up through the app scope. The constructor
// builds the fixed parts once, while the chips and day cells are left to refresh(). Loading waits
// for the first show.
MockCalendarScreen::MockCalendarScreen(MockScheduleService* service, QWidget* parent) : QWidget(parent), service_(service) {
    setObjectName(QStringLiteral("mockCalendarScreen"));
    const QDate today = Clock::now().toLocalTime().date();
    // The shown month is held as its first day, so 17 May starts the calendar at 1 May. The date
    // comes from the app clock in local time, as does the "today" of the grid.
    month_ = QDate(today.year(), today.month(), 1);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* refreshButton = new IconButton(QStringLiteral("refresh"), &AppTokens::ink, QStringLiteral("Refresh"), this);
    connect(refreshButton, &IconButton::clicked, this, &MockCalendarScreen::load);
    root->addWidget(mock_view_parts::appBar(this, QStringLiteral("Mock Calendar"), {refreshButton}));

    spinner_ = new KitSpinner(32, 3, &AppTokens::accent, this);
    // Spinner and content share the root layout; refresh() shows one and hides the other, and the
    // hidden one takes no space.
    root->addWidget(spinner_, 1, Qt::AlignCenter);

    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s16);
    column->setSpacing(Space::s12);
    auto* chipsRow = new QWidget(content_);
    chips_ = new QHBoxLayout(chipsRow);
    chips_->setContentsMargins(0, 0, 0, 0);
    chips_->setSpacing(Space::s8);
    ColumnSides::keep(chipsRow, 0);
    column->addWidget(chipsRow);

    auto* header = new QHBoxLayout;
    auto* previous = new IconButton(QStringLiteral("chevron_left"), &AppTokens::ink, QStringLiteral("Previous month"), content_);
    auto* next = new IconButton(QStringLiteral("chevron_right"), &AppTokens::ink, QStringLiteral("Next month"), content_);
    connect(previous, &IconButton::clicked, this, [this] { stepMonth(-1); });
    connect(next, &IconButton::clicked, this, [this] { stepMonth(1); });
    monthLabel_ = new KitText({}, &AppTokens::titleMd, content_);
    monthLabel_->setAlignment(Qt::AlignCenter);
    monthLabel_->setObjectName(QStringLiteral("monthLabel"));
    header->addWidget(previous);
    header->addWidget(monthLabel_, 1);
    header->addWidget(next);
    // The month's steps stand over the calendar's column on a 4K window, not at its far sides.
    column->addWidget(ColumnSides::box(header, content_));

    auto scroll = PageScroll::make(content_, QMargins(), 0);
    auto* gridHost = new QWidget(scroll.body);
    grid_ = new QGridLayout(gridHost);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(Space::s6);
    scroll.column->addWidget(gridHost);
    // Takes up the spare height, so the rows of a short month are not pulled apart.
    scroll.column->addStretch();
    column->addWidget(scroll.area, 1);
    root->addWidget(content_, 1);
    refresh();
}

// Prefers the service given to the constructor, then the one in the app scope. Returns null when
// there is no scope or it holds no MockServices, so callers must expect null.
MockScheduleService* MockCalendarScreen::service() {
    if (service_) return service_;
    AppScope* scope = AppScope::of(this);
    MockServices* services = scope ? scope->get<MockServices>() : nullptr;
    return services ? &services->schedule() : nullptr;
}

void MockCalendarScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A screen is shown again each time it returns from being hidden; only the first show loads,
    // and later reloads come from the refresh button.
    if (started_) return;
    started_ = true;
    load();
}

void MockCalendarScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (Navigator* nav = Navigator::of(this)) nav->maybePop();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Two loads may run at once (a refresh during a load): each applies its list and shows the
// month when it ends, so the one that ends last decides the list.
void MockCalendarScreen::load() {
    MockScheduleService* schedules = service();
    // Without a service the screen shows the calendar with the list it has, instead of a spinner
    // that nothing would end.
    if (!schedules) {
        loading_ = false;
        refresh();
        return;
    }
    loading_ = true;
    // Puts up the spinner before the request starts.
    refresh();
    QPointer<MockCalendarScreen> self(this);
    startTask(QStringLiteral("mock calendar load"), loadInto(self, schedules, [self](QList<MockScheduleData> list) {
                  // The list must be stored and loading_ cleared before refresh(), which returns
                  // early while loading and builds the grid from schedules_.
                  self->schedules_ = std::move(list);
                  self->loading_ = false;
                  self->refresh();
              }));
}

void MockCalendarScreen::refresh() {
    spinner_->setVisible(loading_);
    content_->setVisible(!loading_);
    // The content is hidden during a load, so its rebuild waits for the refresh() that follows the
    // load.
    if (loading_) return;
    rebuildChips();
    monthLabel_->setText(mock_calendar::monthLabel(month_));
    rebuildGrid();
}

void MockCalendarScreen::rebuildChips() {
    // The old chips go first, or each refresh would add another set after them.
    clearLayout(chips_);
    for (const auto& [label, key] : kChips) {
        // A plain copy for the lambda to capture, since C++17 does not let a lambda capture a
        // structured binding.
        const QString chipKey = key;
        chips_->addWidget(new ChoiceChip(label, key == filterKey_, [this, chipKey] { setFilter(chipKey); }, chips_->parentWidget()));
    }
    chips_->addStretch();
}

void MockCalendarScreen::rebuildGrid() {
    clearLayout(grid_);
    QWidget* host = grid_->parentWidget();
    static const QStringList kWeekdays{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (int c = 0; c < 7; ++c) {
        auto* head = new KitText(kWeekdays[c], [](const QObject* o) {
            TextStyle s = AppTokens::caption(o).withColor(AppTokens::muted(o));
            s.font.setWeight(QFont::Bold);
            return s;
        }, host);
        head->setAlignment(Qt::AlignCenter);
        grid_->addWidget(head, 0, c);
        // Equal stretch keeps the seven columns the same width, also where a column has few dated
        // cells.
        grid_->setColumnStretch(c, 1);
    }
    // The filter runs before the grouping, so the counts and dots of the cells cover only the
    // mocks that match the selected chip.
    const auto days = mock_calendar::byDay(mock_calendar::filtered(schedules_, filterKey_));
    const auto cells = mock_calendar::monthCells(month_, days, Clock::now().toLocalTime().date());
    for (int i = 0; i < cells.size(); ++i) {
        // A cell without a date draws nothing but still uses up its index, which keeps the later
        // days under their weekday.
        if (!cells[i].date) continue;
        const QDate date = *cells[i].date;
        // Row 0 holds the weekday names, so days start at row 1. The cell at i = 9 lands in row 2,
        // column 2, under "Wed".
        grid_->addWidget(new DayCellView(cells[i], [this, date] { openDay(date); }, host), 1 + i / 7, i % 7);
    }
}

void MockCalendarScreen::setFilter(const QString& key) {
    filterKey_ = key;
    refresh();
}

void MockCalendarScreen::stepMonth(int step) {
    // The filter stays as it is, so the next month opens with the same chip selected.
    month_ = mock_calendar::stepMonth(month_, step);
    refresh();
}

// The day's cards with no host actions: registration works here, the rest is for the home.
void MockCalendarScreen::openDay(const QDate& day) {
    // Grouped afresh from the current list and filter, as in rebuildGrid; value() gives an empty
    // list for a day that has no entry.
    const QList<MockScheduleData> mocks = mock_calendar::byDay(mock_calendar::filtered(schedules_, filterKey_)).value(day);
    // No sheet is opened for an empty day.
    if (mocks.isEmpty()) return;
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("mockDaySheet"));
    // Opens at 60 % of the window and is dragged by its top edge between 30 % and 90 %.
    kit_host::setDraggableSheetHeight(sheet, 0.6, 0.3, 0.9);
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(Space::s16, 0, Space::s16, Space::s16);
    column->setSpacing(Space::s12);
    column->addWidget(new sheet_parts::GrabHandle(44, sheet), 0, Qt::AlignHCenter);
    auto* title = new KitText(mock_calendar::daySheetTitle(day, mocks.size()), &AppTokens::titleMd, sheet);
    title->setObjectName(QStringLiteral("daySheetTitle"));
    column->addWidget(title);
    auto scroll = PageScroll::make(sheet, QMargins(), Space::s12);
    // Each card gets the same service the calendar loads from, which may be null here too.
    for (const MockScheduleData& s : mocks) scroll.column->addWidget(new MockScheduleCard(s, {}, service(), scroll.body));
    scroll.column->addStretch();
    column->addWidget(scroll.area, 1);
    // The sheet runs as its own task, so this method returns at once while the sheet is still
    // open.
    startTask(QStringLiteral("mock day sheet"), showDaySheet(QPointer<MockCalendarScreen>(this), sheet));
}
