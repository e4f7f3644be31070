#include "app/modules/home_cards/view/daily_streak_card.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/home_cards/store/home_card_rules.h"
#include "app/modules/home_cards/view/home_card_parts.h"
#include "app/modules/home_cards/view/home_load_retry.h"
#include "app/modules/home_cards/view/whole_word_tile_row.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

const QString DailyStreakCard::kCollapsedKey = QStringLiteral("daily_streak_card_collapsed_v1");

namespace {

// The header line: badge, title over subtitle, the best chip and the fold arrow, one tap target.
class StreakHeader : public Tappable {
public:
    StreakHeader(std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("streakHeader"));
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    // As tall as its two lines at the text size in force, 56 at the least.
    QSize sizeHint() const override { return QSize(240, int(std::ceil(std::max(56.0, linesHeight() + 16)))); }
    QSize minimumSizeHint() const override { return QSize(120, sizeHint().height()); }
    // Whether the title and the subtitle get their whole line heights in the header.
    bool linesFit() const { return linesHeight() + 4 <= height(); }
    void set(const DailyStreakSnapshot& s, bool collapsed) {
        snap_ = s;
        collapsed_ = collapsed;
        setAccessibleName(title() + QStringLiteral(", ") + (collapsed ? QStringLiteral("expand") : QStringLiteral("collapse")));
        update();
    }
    QString title() const { return DailyStreakCard::headerOf(snap_).title; }
    QString subtitle() const { return DailyStreakCard::headerOf(snap_).subtitle; }
    QString bestChip() const { return DailyStreakCard::headerOf(snap_).best; }

protected:
    void tap() override { onTap_(); }
    // Sketch: [disc with 🔥/✨] title / muted subtitle ............ (best N) ^
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool lit = snap_.currentStreakDays > 0;
        const QRectF disc(Space::s12, (height() - 36) / 2.0, 36, 36);
        p.setPen(Qt::NoPen);
        p.setBrush(lit ? AppTokens::warningSoft(this) : AppTokens::surface2(this));
        p.drawEllipse(disc);
        QFont emoji = AppTokens::body(this).font;
        emoji.setPixelSize(18);
        p.setFont(emoji);
        p.setPen(AppTokens::ink(this));
        p.drawText(disc, Qt::AlignCenter, DailyStreakCard::headerOf(snap_).badge);
        const TextStyle t = titleStyle();
        const TextStyle c = AppTokens::caption(this);
        const QString chip = bestChip();
        const QFontMetricsF chipFm(c.font);
        const double chipW = chip.isEmpty() ? 0 : chipFm.horizontalAdvance(chip) + 16;
        const double chipH = std::max(22.0, chipFm.height() + 6);
        const double left = disc.right() + Space::s12;
        const double right = width() - 40 - (chipW > 0 ? chipW + 8 : 0);
        // The two lines as tall as their fonts, together in the middle of the header.
        const double titleH = QFontMetricsF(t.font).height(), subH = chipFm.height();
        const double top = (height() - (titleH + kLineGap + subH)) / 2.0;
        p.setFont(t.font);
        p.setPen(AppTokens::ink(this));
        p.drawText(QRectF(left, top, right - left, titleH), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(t.font).elidedText(title(), Qt::ElideRight, int(right - left)));
        p.setFont(c.font);
        p.setPen(AppTokens::muted(this));
        p.drawText(QRectF(left, top + titleH + kLineGap, right - left, subH), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(c.font).elidedText(subtitle(), Qt::ElideRight, int(right - left)));
        if (chipW > 0) {
            const QRectF chipBox(right + 8, (height() - chipH) / 2.0, chipW, chipH);
            p.setPen(Qt::NoPen);
            p.setBrush(AppTokens::surface2(this));
            p.drawRoundedRect(chipBox, chipH / 2, chipH / 2);
            p.setPen(AppTokens::ink2(this));
            p.drawText(chipBox, Qt::AlignCenter, chip);
        }
        KitIcon::paint(p, QRectF(width() - 36, 0, 24, height()), collapsed_ ? QStringLiteral("keyboard_arrow_down") : QStringLiteral("keyboard_arrow_up"),
                       AppTokens::muted(this), 20);
        paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 12);
    }

private:
    static constexpr double kLineGap = 2;
    TextStyle titleStyle() const { return sheet_parts::weighted(AppTokens::titleSm(this), 800); }
    double linesHeight() const { return QFontMetricsF(titleStyle().font).height() + kLineGap + QFontMetricsF(AppTokens::caption(this).font).height(); }

    std::function<void()> onTap_;
    DailyStreakSnapshot snap_;
    bool collapsed_ = false;
};

QWidget* streakChip(const QString& icon, const QString& value, const QString& label, ColorRole color, QWidget* parent) {
    auto* chip = new QWidget(parent);
    chip->setObjectName(QStringLiteral("streakChip"));
    chip->setAccessibleName(label + QStringLiteral(" ") + value);
    auto* col = new QVBoxLayout(chip);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    col->addWidget(new sheet_parts::IconBadge(icon, color, [color](const QObject* c) { return kit_color::at(color(c), 0.12); }, 32, 18, 16, chip), 0, Qt::AlignHCenter);
    auto* figure = sheet_parts::text(value, [](const QObject* c) { return AppTokens::numeric(c, 15).withColor(AppTokens::ink(c)); }, chip, Qt::AlignHCenter);
    // "0 pages" stays on one line: broken under its figure, the unit made its tile a line taller
    // than its neighbours.
    figure->setProperty(WholeWordTileRow::kWholeText, true);
    col->addWidget(figure);
    col->addWidget(sheet_parts::text(label, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, chip, Qt::AlignHCenter));
    return chip;
}

}  // namespace

DailyStreakCard::DailyStreakCard(DailyStreakService* service, QWidget* parent) : QWidget(parent), service_(service) {
    setObjectName(QStringLiteral("DailyStreakCard"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, Space::s4, 0, Space::s8);
    column_->setSpacing(0);
    header_ = new StreakHeader([this] { toggleCollapsed(); }, this);
    // The flashcards and Daily Vozaza keep streaks of their own (days with a card reviewed):
    // this one is the study streak, the days with questions answered, and its hover says so.
    header_->setToolTip(QStringLiteral("Study streak: days in a row with questions answered"));
    header_->setAccessibleDescription(header_->toolTip());
    column_->addWidget(header_);
    metrics_ = new QWidget(this);
    column_->addWidget(metrics_);
    collapsed_ = Preferences::instance().getBool(kCollapsedKey).value_or(false);
    rebuild();
}

bool DailyStreakCard::isActive(const DailyStreakSnapshot& s) {
    return s.mcqsSolved != 0 || s.mocksCompleted != 0 || s.notesPagesRead != 0 || s.videosMinutes != 0 || s.studyMinutes != 0;
}

void DailyStreakCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    setMaximumWidth(home_card_parts::dailyCardMaxWidth(this));
    if (started_) return;
    started_ = true;
    // Back in the foreground, and also back on screen or back online: a refresh that failed is
    // not left standing (the service's cache answers when its figures are fresh).
    new HomeLoadRetry(this, [this] { startTask(QStringLiteral("DailyStreakCard again"), refresh(false)); });
    if (service_) connect(service_, &DailyStreakService::snapshotChanged, this, &DailyStreakCard::onSnap);
    startTask(QStringLiteral("DailyStreakCard refresh"), refresh(false));
    timer_ = new QTimer(this);
    timer_->setInterval(kRefreshMs);
    connect(timer_, &QTimer::timeout, this, [this] { startTask(QStringLiteral("DailyStreakCard timer"), refresh(true)); });
    timer_->start();
}

QCoro::Task<void> DailyStreakCard::refresh(bool force) {
    QPointer<DailyStreakCard> self(this);
    if (!service_) co_return;
    auto get = service_->get(force);
    const std::optional<DailyStreakSnapshot> snap = co_await std::move(get);
    if (!self) co_return;
    // A refresh that yields none shows the placeholder again.
    snapshot_ = snap;
    rebuild();
}

void DailyStreakCard::onSnap() {
    if (!service_) return;
    const std::optional<DailyStreakSnapshot> snap = service_->snapshot();
    if (!snap) return;
    snapshot_ = snap;
    rebuild();
}

void DailyStreakCard::toggleCollapsed() {
    Haptics::selection();
    collapsed_ = !collapsed_;
    rebuild();
    Preferences::instance().setBool(kCollapsedKey, collapsed_);
}

// Anchored at the top: the bottom edge moves to the new height while the content keeps its place
// (what does not fit yet is clipped), then the layout takes the card's height over again. The
// card holds its old height until the rows just built have been laid out, so the target is known.
void DailyStreakCard::animateHeight(int from) {
    if (!isVisible() || from <= 0) return;
    if (grow_) grow_->stop();
    setFixedHeight(from);
    heightPending_ = true;
    QPointer<DailyStreakCard> self(this);
    QTimer::singleShot(0, this, [self, from] {
        if (!self) return;
        self->heightPending_ = false;
        self->column_->activate();
        const int to = self->hasHeightForWidth() ? self->heightForWidth(self->width()) : self->sizeHint().height();
        if (to <= 0 || to == from) return self->releaseHeight();
        if (!self->grow_) {
            self->grow_ = new QVariantAnimation(self);
            self->grow_->setDuration(240);
            self->grow_->setEasingCurve(QEasingCurve::InOutCubic);
            DailyStreakCard* card = self;
            connect(card->grow_, &QVariantAnimation::valueChanged, card, [card](const QVariant& v) { card->setFixedHeight(v.toInt()); });
            connect(card->grow_, &QVariantAnimation::finished, card, &DailyStreakCard::releaseHeight);
        }
        self->grow_->setStartValue(from);
        self->grow_->setEndValue(to);
        self->grow_->start();
    });
}

void DailyStreakCard::releaseHeight() {
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
}

bool DailyStreakCard::resizing() const { return heightPending_ || (grow_ && grow_->state() == QAbstractAnimation::Running); }

void DailyStreakCard::rebuild() {
    const int from = isVisible() ? height() : 0;
    fill();
    animateHeight(from);
}

void DailyStreakCard::fill() {
    const DailyStreakSnapshot s = snapshot_.value_or(DailyStreakSnapshot{});
    static_cast<StreakHeader*>(header_)->set(s, collapsed_);
    setMaximumWidth(home_card_parts::dailyCardMaxWidth(this));
    if (QLayout* old = metrics_->layout()) {
        clearLayout(old);
        delete old;
    }
    metrics_->setVisible(!collapsed_);
    if (collapsed_) return;  // the metrics are not built while folded
    auto* col = new QVBoxLayout(metrics_);
    col->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s12);
    col->setSpacing(Space::s8);
    if (!isActive(s)) {
        auto* row = new QHBoxLayout;
        row->addWidget(new KitIconView(QStringLiteral("bolt"), 16, &AppTokens::warning, metrics_));
        row->addWidget(sheet_parts::text(QStringLiteral("Start one MCQ to light up today's stats ⚡"),
                                         [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::ink2(c)); }, metrics_), 1);
        col->addLayout(row);
        return;
    }
    col->addWidget(sheet_parts::text(QStringLiteral("TODAY"), [](const QObject* c) { return AppTokens::overline(c).withColor(AppTokens::muted(c)); }, metrics_));
    // The five counts share the row; with larger text they take two rows rather than break a
    // word ("Readin / g") inside a tile.
    auto* row = new WholeWordTileRow(Space::s8, metrics_);
    row->setObjectName(QStringLiteral("streakMetrics"));
    const QList<std::pair<QString, ColorRole>> looks{{QStringLiteral("quiz"), &AppTokens::accent},
                                                     {QStringLiteral("assignment_turned_in"), &AppTokens::warning},
                                                     {QStringLiteral("menu_book"), &AppTokens::success},
                                                     {QStringLiteral("play_arrow"), kit_color::fixed(QColor(0xFFA463E5))},
                                                     {QStringLiteral("timer"), kit_color::fixed(QColor(0xFF0048D0))}};
    const QList<Metric> metrics = metricsOf(s);
    for (int i = 0; i < metrics.size(); ++i)
        row->addTile(streakChip(looks[i].first, metrics[i].value, metrics[i].label, looks[i].second, row));
    col->addWidget(row);
}

// The counts stand bare under their labels, whatever the number: the labels keep their plural
// at every count, as the header's subtitle does.
QList<DailyStreakCard::Metric> DailyStreakCard::metricsOf(const DailyStreakSnapshot& s) {
    return {{QString::number(s.mcqsSolved), QStringLiteral("MCQs")},
            {QString::number(s.mocksCompleted), QStringLiteral("Mocks")},
            {QString::number(s.notesPagesRead), QStringLiteral("Reading")},
            {QStringLiteral("%1m").arg(s.videosMinutes), QStringLiteral("Video")},
            {home_card_rules::formatStudyTime(s.studyMinutes), QStringLiteral("Study")}};
}

DailyStreakCard::Header DailyStreakCard::headerOf(const DailyStreakSnapshot& s) {
    Header h;
    const bool lit = s.currentStreakDays > 0;
    h.badge = lit ? QStringLiteral("🔥") : QStringLiteral("✨");
    h.title = lit ? QStringLiteral("%1-day streak").arg(s.currentStreakDays) : QStringLiteral("Start your streak today");
    h.subtitle = isActive(s) ? QString::number(s.mcqsSolved) + QStringLiteral(" MCQs · ") +
                                       home_card_rules::formatStudyTime(s.studyMinutes) + QStringLiteral(" today")
                             : QStringLiteral("A quick MCQ lights it up");
    const int b = s.longestStreakDays;
    if (b > 0 && b != s.currentStreakDays) h.best = QStringLiteral("best %1").arg(b);
    return h;
}

bool DailyStreakCard::headerLinesFit() const { return static_cast<StreakHeader*>(header_)->linesFit(); }

QStringList DailyStreakCard::shownTexts() const {
    auto* h = static_cast<StreakHeader*>(header_);
    QStringList out{h->title(), h->subtitle()};
    if (!h->bestChip().isEmpty()) out << h->bestChip();
    if (metrics_->isVisibleTo(this))
        for (KitText* t : metrics_->findChildren<KitText*>()) out << t->text();
    return out;
}

// Sketch: one card on the surface colour, radius 16, with a hairline divider under the header
// when the metrics show.
void DailyStreakCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, Space::s4 + 0.5, -0.5, -Space::s8 - 0.5);
    home_card_parts::paintPanel(p, box, AppTokens::surface(this), AppTokens::border(this), 16);
    if (metrics_->isVisible()) {
        p.setPen(QPen(AppTokens::border(this), 1));
        p.drawLine(QPointF(box.left() + 12, header_->geometry().bottom() + 0.5), QPointF(box.right() - 12, header_->geometry().bottom() + 0.5));
    }
}
