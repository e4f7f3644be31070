#include "app/modules/home_cards/view/exam_countdown_card.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/core/task_starter.h"
#include "app/widgets/on_screen_timer.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/home_cards/view/home_card_parts.h"
#include "app/services/platform/remote_config_service.h"
#include "app/services/account/student_exam.h"
#include "app/core/app_scope.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

namespace {


// "Hide exam countdown?" with its three buttons; the sheet answers "today", "forever" or nothing.
QWidget* countdownHideSheet() {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("countdownHideSheet"));
    sheet->setAccessibleName(QStringLiteral("Hide exam countdown?"));
    auto* col = new QVBoxLayout(sheet);
    col->setContentsMargins(Space::s20, Space::s12, Space::s20, Space::s20);
    col->setSpacing(Space::s12);
    col->addWidget(new sheet_parts::GrabHandle(44, sheet), 0, Qt::AlignHCenter);
    col->addWidget(sheet_parts::text(QStringLiteral("Hide exam countdown?"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleSm(c), 800); }, sheet));
    col->addWidget(sheet_parts::text(QStringLiteral("You can re-enable it from the home menu later."), [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink2(c)); }, sheet));
    QPointer<QWidget> guard(sheet);
    auto button = [&](sheet_parts::CtaButton::Kind kind, const QString& label, const QString& icon, const QVariant& result) {
        auto* b = new sheet_parts::CtaButton(kind, label, icon, [guard, result] {
            if (guard) kit_host::close(guard, result);
        }, 44, sheet);
        b->setAccessibleName(label);
        col->addWidget(b);
        return b;
    };
    button(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Hide for today"), QStringLiteral("hourglass_empty"), QStringLiteral("today"));
    button(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Don't show again"), QStringLiteral("do_not_disturb_on"), QStringLiteral("forever"));
    // The keys start on the choice that changes nothing: an Enter pressed on opening keeps the
    // countdown.
    sheet->setFocusProxy(button(sheet_parts::CtaButton::Kind::ghost, QStringLiteral("Cancel"), QStringLiteral("close"), QVariant()));
    return sheet;
}

// The motivation line, drawn by a child of its own over the panel: it paints its strip of the
// panel's gradient under the text, so it is opaque, and a cross-fade's frames repaint this strip
// alone instead of the card and every page and frame under it.
class MotivationLine : public QWidget {
public:
    using Painter = std::function<void(QPainter&)>;
    MotivationLine(Painter paint, QWidget* card) : QWidget(card), paint_(std::move(paint)) {
        setObjectName(QStringLiteral("countdownMotivation"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.translate(-pos());  // drawn in the card's coordinates
        paint_(p);
    }

private:
    Painter paint_;
};

}  // namespace

ExamCountdownCard::ExamCountdownCard(ConfigSource config, QWidget* parent) : QWidget(parent), source_(std::move(config)) {
    setObjectName(QStringLiteral("ExamCountdownCard"));
    if (!source_) source_ = [] { return RemoteConfigService::instance().examCountdown(); };
    close_ = new home_card_parts::CardDot(QStringLiteral("close"), QStringLiteral("Hide exam countdown"), 26,
                                          [](const QObject*) { return kit_color::at(Qt::white, 0.18); }, [](const QObject*) { return QColor(Qt::white); },
                                          [this] { startTask(QStringLiteral("ExamCountdownCard hide"), askHide()); }, this);
    close_->setObjectName(QStringLiteral("countdownClose"));
    hydrate();
    // The digits and the motivation line only change what is seen: both stop while the home is
    // covered by another page.
    second_ = new OnScreenTimer(this, 1000, [this] { tick(); });
    rotate_ = new OnScreenTimer(this, 12000, [this] { rotateMotivation(); });
    rotate_->setTicksOnReturn(false);
    connect(&RemoteConfigService::instance(), &RemoteConfigService::changed, this, [this] { tick(); });
    motivationLine_ = new MotivationLine([this](QPainter& p) { paintMotivation(p); }, this);
    fade_ = new QVariantAnimation(this);
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    fade_->setDuration(350);
    connect(fade_, &QVariantAnimation::valueChanged, motivationLine_, qOverload<>(&QWidget::update));
    // Folded until a tick finds something to show: a card that starts with nothing (switched
    // off, no or a past target, hidden) must not take the room a layout or a page offers it.
    setFixedHeight(0);
    tick();
}

bool ExamCountdownCard::motivationFading() const { return fade_->state() == QAbstractAnimation::Running; }

ExamCountdownConfig ExamCountdownCard::config() const {
    const StudentExam* exam = AppScope::find<StudentExam>(this);
    return ExamCountdownConfig::from(source_(), exam ? exam->name() : QString());
}

void ExamCountdownCard::hydrate() {
    Preferences& prefs = Preferences::instance();
    const QString storedTarget = prefs.getString(exam_countdown_keys::target).value_or(QString());
    const QString storedDate = prefs.getString(exam_countdown_keys::date).value_or(QString());
    const bool storedForever = prefs.getBool(exam_countdown_keys::forGood).value_or(false);
    const QString today = exam_countdown_plan::dayKey(Clock::now().toLocalTime().date());
    const QString current = config().targetIso;
    if (!storedTarget.isEmpty() && storedTarget != current) {
        prefs.remove(exam_countdown_keys::date);
        prefs.remove(exam_countdown_keys::forGood);
    }
    hydrated_ = true;
    hiddenToday_ = storedDate == today;
    hiddenForGood_ = storedTarget == current && storedForever;
}

void ExamCountdownCard::watchStudentExam() {
    if (studentExam_) return;
    StudentExam* exam = AppScope::find<StudentExam>(this);
    if (!exam) return;
    studentExam_ = exam;
    connect(exam, &StudentExam::changed, this, [this] {
        hydrate();
        tick();
    });
    hydrate();
}

void ExamCountdownCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    watchStudentExam();
    tick();
}

void ExamCountdownCard::tick() {
    const ExamCountdownConfig c = config();
    motivations_ = c.motivations;
    const QDateTime now = Clock::now().toLocalTime();
    const bool visible = c.enabled && c.target && *c.target > now && hydrated_ && !hiddenForGood_ && !hiddenToday_;
    const CountdownRemaining left = visible ? CountdownRemaining::between(now, *c.target) : CountdownRemaining{};
    QList<CountdownCell> cells = visible ? exam_countdown_plan::cells(left) : QList<CountdownCell>{};
    // Seconds show only on the last day: before it a tick that changed no cell repaints nothing.
    const bool changed = cells != cells_;
    cells_ = std::move(cells);
    close_->setVisible(visible && c.allowDismiss);
    motivationLine_->setVisible(visible);
    setAccessibleName(visible ? heading() + QStringLiteral(": ") + cellTexts().join(QStringLiteral(", ")) : QString());
    if (visible != shown_) {
        shown_ = visible;
        fitHeight();
    }
    if (changed) update();
    // Before the last day the digits turn once a minute: the next tick comes just after the
    // minute turns (at most a second late, as a tick each second would be) instead of sixty
    // wake-ups a minute that change nothing.
    const bool secondsShow = std::any_of(cells_.begin(), cells_.end(), [](const CountdownCell& cell) { return cell.label == QLatin1String("SEC"); });
    // While it waits (switched off, no or a past target, hidden) a new configuration brings it
    // back at once through the service's change signal, so the wait need not wake each second.
    if (second_) second_->setIntervalMs(!visible ? kWaitingTickMs : secondsShow ? 1000 : (left.seconds + 1) * 1000);
}

int ExamCountdownCard::tickIntervalMs() const { return second_ ? second_->intervalMs() : 0; }

void ExamCountdownCard::rotateMotivation() {
    motivations_ = config().motivations;
    const int count = int(motivations_.size());
    if (count < 2) return;
    previousMotivation_ = std::clamp(motivation_, 0, count - 1);
    motivation_ = (motivation_ + 1) % count;
    fade_->stop();
    fade_->start();
    motivationLine_->update();
}

void ExamCountdownCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    close_->move(width() - Space::s16 - 26 - Space::s12, Space::s4 + Space::s8);
    motivationLine_->setGeometry(motivationBox().toAlignedRect());
}

QRectF ExamCountdownCard::panelBox() const { return QRectF(rect()).adjusted(Space::s16, Space::s4, -Space::s16, -Space::s4); }

// Below the cells and the date line, inside the panel's straight edges (clear of its corners).
QRectF ExamCountdownCard::motivationBox() const {
    const QRectF box = panelBox();
    const double pad = Space::s16;
    const QRectF row = rows().motivation;
    return QRectF(box.left() + pad, row.top(), box.width() - 2 * pad, row.height());
}

QBrush ExamCountdownCard::panelBrush() const {
    const QRectF box = panelBox();
    QLinearGradient g(box.topLeft(), box.bottomRight());
    const QColor accent = AppTokens::accent(this);
    // The dark theme's accent is light; deepened there so the white text keeps its contrast.
    const QColor start = AppTokens::isDark(this) ? accent.darker(190) : accent;
    g.setColorAt(0, start);
    g.setColorAt(1, start.darker(160));
    return g;
}

// The panel's strip under the line, then the line: a new one cross-fades with the one it replaces.
void ExamCountdownCard::paintMotivation(QPainter& p) const {
    const QRectF mBox = motivationBox();
    p.fillRect(mBox, panelBrush());
    // The lines as the last tick or turn read them: a fade's frames read no configuration.
    if (!shown_ || motivations_.isEmpty()) return;
    p.setRenderHint(QPainter::Antialiasing);
    QFont italic = AppTokens::caption(this).font;
    italic.setItalic(true);
    p.setFont(italic);
    p.setPen(kit_color::at(Qt::white, 0.9));
    const int last = int(motivations_.size()) - 1;
    auto drawLine = [&](int index, double opacity) {
        p.setOpacity(opacity);
        const QString m = motivations_.at(std::clamp(index, 0, last));
        p.drawText(mBox, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(italic).elidedText(m, Qt::ElideRight, int(mBox.width())));
    };
    const double t = motivationFading() ? fade_->currentValue().toDouble() : 1.0;
    if (t < 1.0 && previousMotivation_ >= 0) drawLine(previousMotivation_, 1.0 - t);
    drawLine(motivation_, t);
    p.setOpacity(1.0);
}

QStringList ExamCountdownCard::cellTexts() const {
    QStringList out;
    for (const CountdownCell& c : cells_) out << c.label + QLatin1Char(' ') + c.text();
    return out;
}

QString ExamCountdownCard::heading() const { return QStringLiteral("COUNTDOWN TO ") + config().examName.toUpper(); }

QSize ExamCountdownCard::sizeHint() const { return QSize(640, shown_ ? rows().height : 0); }

// The rows grow with the text: each is at least its height at the normal text size and at
// least one line of its font, so larger text pushes the rows below it down instead of covering
// them.
ExamCountdownCard::Rows ExamCountdownCard::rows() const {
    const auto lineOf = [](const TextStyle& style, int least) { return std::max(least, QFontMetrics(style.font).height()); };
    QFont italic = AppTokens::caption(this).font;
    italic.setItalic(true);
    Rows r;
    const double top = Space::s4 + Space::s16;
    r.head = QRectF(0, top, 0, lineOf(sheet_parts::weighted(AppTokens::caption(this), 800), 18));
    r.number = QRectF(0, r.head.bottom() + 12, 0, lineOf(AppTokens::numeric(this, 30), 40));
    r.label = QRectF(0, r.number.bottom() + 2, 0, lineOf(AppTokens::overline(this), 18));
    r.date = QRectF(0, r.label.bottom() + 6, 0, lineOf(AppTokens::caption(this), 18));
    r.motivation = QRectF(0, r.date.bottom() + 2, 0, std::max(20, QFontMetrics(italic).height()));
    r.height = int(std::ceil(r.motivation.bottom())) + Space::s16 + Space::s4;
    return r;
}

void ExamCountdownCard::fitHeight() {
    setFixedHeight(shown_ ? rows().height : 0);
    motivationLine_->setGeometry(motivationBox().toAlignedRect());
    updateGeometry();
}

void ExamCountdownCard::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) fitHeight();
}

QCoro::Task<void> ExamCountdownCard::askHide() {
    QPointer<ExamCountdownCard> self(this);
    Haptics::selection();
    auto shown = kit_host::showSheet(this, countdownHideSheet());
    const QVariant choice = co_await std::move(shown);
    if (!self) co_return;
    self->applyHide(choice.toString());
}

void ExamCountdownCard::applyHide(const QString& choice) {
    if (choice != QLatin1String("today") && choice != QLatin1String("forever")) return;
    Preferences& prefs = Preferences::instance();
    prefs.setString(exam_countdown_keys::target, config().targetIso);
    if (choice == QLatin1String("today")) {
        prefs.setString(exam_countdown_keys::date, exam_countdown_plan::dayKey(Clock::now().toLocalTime().date()));
        prefs.setBool(exam_countdown_keys::forGood, false);
        hiddenToday_ = true;
    } else {
        prefs.setBool(exam_countdown_keys::forGood, true);
        hiddenForGood_ = true;
    }
    tick();
}

// Sketch: a rounded 20 panel on a diagonal gradient from the accent; white text:
//   [cal] COUNTDOWN TO NEET PG                     (x)
//   [ 03 ]   [ 04 ]   [ 05 ]      cells sharing the width
//    DAYS     HRS      MIN
//   07 Mar 2026
//   "motivation in italics"
void ExamCountdownCard::paintEvent(QPaintEvent*) {
    if (!shown_) return;
    const ExamCountdownConfig c = config();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = panelBox();
    QPainterPath shape;
    shape.addRoundedRect(box, 20, 20);
    p.fillPath(shape, panelBrush());
    const double pad = Space::s16;
    TextStyle head = sheet_parts::weighted(AppTokens::caption(this), 800);
    p.setFont(head.font);
    p.setPen(Qt::white);
    const Rows r = rows();
    const double headRight = box.right() - pad - (close_->isVisible() ? 34 : 0);
    const QRectF headBox(box.left() + pad + 26, r.head.top(), headRight - box.left() - pad - 26, r.head.height());
    KitIcon::paint(p, QRectF(box.left() + pad, headBox.center().y() - 9, 18, 18), QStringLiteral("calendar_month"), Qt::white, 18);
    p.drawText(headBox, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(head.font).elidedText(heading(), Qt::ElideRight, int(headBox.width())));
    const double cellW = (box.width() - 2 * pad) / std::max<qsizetype>(1, cells_.size());
    const TextStyle number = AppTokens::numeric(this, 30);
    const TextStyle label = AppTokens::overline(this);
    for (int i = 0; i < cells_.size(); ++i) {
        const double left = box.left() + pad + i * cellW;
        p.setFont(number.font);
        p.drawText(QRectF(left, r.number.top(), cellW, r.number.height()), Qt::AlignCenter, cells_[i].text());
        p.setFont(label.font);
        p.setPen(kit_color::at(Qt::white, 0.85));
        p.drawText(QRectF(left, r.label.top(), cellW, r.label.height()), Qt::AlignCenter, cells_[i].label);
        p.setPen(Qt::white);
    }
    const TextStyle line = AppTokens::caption(this);
    p.setFont(line.font);
    p.setPen(kit_color::at(Qt::white, 0.9));
    if (c.target) p.drawText(QRectF(box.left() + pad, r.date.top(), box.width() - 2 * pad, r.date.height()), Qt::AlignLeft | Qt::AlignVCenter, exam_countdown_plan::dateLine(*c.target));
    // The motivation line below is its own child's (motivationLine_).
}
