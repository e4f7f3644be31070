/*
 * Shows and changes two separate text scales. The exam scale lives in a shared ExamFontScale: the
 * menu button writes to it, its scaleChanged signal rebuilds the menu's check marks, and the same
 * signal makes a wrapped page re-read its styles. The practice sheet works on
 * SolutionFontScalePref instead: it keeps its own copy of the value, redraws from that copy and
 * then stores it. A null model is accepted by all three views, which then show a fallback size and
 * save nothing.
 */
#include "app/widgets/attempt/exam_font_scale_views.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/helpers/theme_context.h"
#include "app/services/settings/exam_font_scale.h"
#include "app/services/settings/solution_font_scale_pref.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"
#include "app/widgets/kit_menu.h"

namespace {

// Where the kit's buttons that fill their square draw the ring: a pixel for the edge and a gap
// in from it.
constexpr double kRingInset = 4.5;

// One menu entry: a bold sample "A" sized by the step, the label, a check on the current step.
class ScaleEntry : public QWidget {
public:
    ScaleEntry(double value, QString label, bool current, QWidget* parent)
        : QWidget(parent), value_(value), label_(std::move(label)), current_(current) {
        // Tied to the paint rectangles below: at 220 wide the label runs from 50 to 180 and the
        // check from 186 to 206, so a new width or a longer label must be tried against them.
        setFixedSize(220, 48);
        // The check mark is only painted, so the name carries the selection for screen readers.
        setAccessibleName(label_ + (current_ ? QStringLiteral(", selected") : QString()));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse()) p.fillRect(rect(), AppTokens::surface2(this));
        QFont sample = AppTokens::body(this).font;
        // 12 pixels at scale 1: 0.85 gives 10.2, drawn at 10, and 1.15 gives 13.8, drawn at 14.
        sample.setPixelSize(int(std::lround(12 + (value_ - 1) * 12)));
        sample.setWeight(QFont::Bold);
        p.setFont(sample);
        p.setPen(AppTokens::ink(this));
        p.drawText(QRectF(12, 0, 28, height()), Qt::AlignCenter, QStringLiteral("A"));
        p.setFont(AppTokens::body(this).font);
        p.drawText(QRectF(50, 0, width() - 90, height()), Qt::AlignVCenter | Qt::AlignLeft, label_);
        if (current_) KitIcon::paint(p, QRectF(width() - 34, 14, 20, 20), QStringLiteral("check"), AppTokens::accent(this), 20);
    }
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    double value_;
    QString label_;
    bool current_;
};

}  // namespace

// The menu must be set before rebuildMenu() runs, since that fills whatever menu() returns.
// Without a scale object the button still opens, with the entry for 1.0 checked and clicks
// ignored.
FontScaleControlButton::FontScaleControlButton(ExamFontScale* scale, QWidget* parent) : QToolButton(parent), scale_(scale) {
    setToolTip(QStringLiteral("Adjust text size"));
    setAccessibleName(QStringLiteral("Adjust text size"));
    setPopupMode(QToolButton::InstantPopup);
    setFixedSize(36, 36);
    setCursor(Qt::PointingHandCursor);
    setMenu(new KitMenu(this));
    if (scale_) connect(scale_, &ExamFontScale::scaleChanged, this, &FontScaleControlButton::rebuildMenu);
    rebuildMenu();
}

// Compares doubles exactly, so it expects the very values the menu offers; any other number, a
// near miss such as 0.851 included, comes out as "Largest".
QString FontScaleControlButton::labelFor(double value) {
    if (value == 0.85) return QStringLiteral("Smaller");
    if (value == 1.0) return QStringLiteral("Default");
    if (value == 1.15) return QStringLiteral("Larger");
    return QStringLiteral("Largest");
}

// Starts from nothing each time: clear() deletes the actions, as the menu is their parent, and
// each action takes its ScaleEntry with it, so no old check mark stays.
void FontScaleControlButton::rebuildMenu() {
    QMenu* m = menu();
    m->clear();
    const double current = scale_ ? scale_->scale() : 1.0;
    for (double value : ExamFontScale::allowedValues()) {
        auto* action = new QWidgetAction(m);
        action->setDefaultWidget(new ScaleEntry(value, labelFor(value), value == current, m));
        // The row is drawn by the ScaleEntry; text and checked state are set on the action too
        // because entries() reads them from there.
        action->setText(labelFor(value));
        action->setCheckable(true);
        action->setChecked(value == current);
        connect(action, &QAction::triggered, this, [this, value] {
            if (scale_) scale_->setScale(value);
        });
        m->addAction(action);
    }
    update();
}

QList<QPair<QString, bool>> FontScaleControlButton::entries() const {
    QList<QPair<QString, bool>> out;
    for (QAction* action : menu()->actions()) out.append({action->text(), action->isChecked()});
    return out;
}

// Sketch: the text-size glyph centred; the kit's ring a little inside the edge, where the kit's
// glyph buttons draw it, when the keys reach it.
void FontScaleControlButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitIcon::paint(p, QRectF(rect()), QStringLiteral("format_size"), AppTokens::ink(this), 20);
    if (Tappable::focusRingShown(this)) {
        QPainterPath ring;
        ring.addRoundedRect(QRectF(rect()).adjusted(kRingInset, kRingInset, -kRingInset, -kRingInset), 6, 6);
        Tappable::strokeFocusRing(p, ring, this);
    }
}

FontScaledTextArea::FontScaledTextArea(QWidget* page, ExamFontScale* scale, QWidget* parent) : QWidget(parent), page_(page) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page_);
    // Runs after the page has joined the layout, which makes it a child; before that
    // findChildren() would miss it.
    apply(scale ? scale->scale() : 1.0);
    if (scale) connect(scale, &ExamFontScale::scaleChanged, this, &FontScaledTextArea::apply);
}

void FontScaledTextArea::apply(double scale) {
    // The mark replaces the app-wide scale for everything inside; the views re-read their
    // styles on the style change.
    theme_context::setTextScale(this, scale);
    // sendEvent() delivers at once and does not take the event over, so one event on the stack
    // serves the whole loop. Widgets added later get no such event from here until the scale
    // changes again.
    QEvent change(QEvent::StyleChange);
    for (QWidget* w : findChildren<QWidget*>()) {
        QApplication::sendEvent(w, &change);
        w->updateGeometry();
        w->update();
    }
}

FontScaleSheetBody::FontScaleSheetBody(SolutionFontScalePref* pref, QWidget* parent)
    : QWidget(parent), pref_(pref), scale_(pref ? pref->value() : SolutionFontScalePref::kMin) {
    setAccessibleName(QStringLiteral("Text size"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s20, Space::s8, Space::s20, Space::s20);
    column->setSpacing(10);
    column->addWidget(new sheet_parts::GrabHandle(44, this), 0, Qt::AlignHCenter);
    column->addWidget(new KitText(QStringLiteral("Text size"), [](const QObject* c) {
        TextStyle s = AppTokens::titleSm(c).withColor(AppTokens::ink(c));
        s.font.setWeight(QFont::ExtraBold);
        return s;
    }, this));
    column->addWidget(new KitText(QStringLiteral("Affects question stem, options, AI Insights, and explanation. Persists across sessions."),
                                  [](const QObject* c) { return AppTokens::caption(c); }, this));
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s16);
    row->addStretch();
    auto makeStep = [this](const QString& icon, const QString& tip, double step) {
        auto* b = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), icon, [this, step] { bump(step); }, 44, this);
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        b->setFixedWidth(56);
        return b;
    };
    smaller_ = makeStep(QStringLiteral("text_decrease"), QStringLiteral("Smaller"), -0.1);
    row->addWidget(smaller_);
    auto* box = new RoundedBox([](const QObject* c) { return AppTokens::surface2(c); }, [](const QObject* c) { return AppTokens::border(c); },
                               12, this);
    box->setFixedSize(110, 60);
    auto* boxCol = new QVBoxLayout(box);
    boxCol->setContentsMargins(0, Space::s6, 0, Space::s6);
    boxCol->setSpacing(0);
    percent_ = new QLabel(box);
    percent_->setAlignment(Qt::AlignCenter);
    QFont pf = AppTokens::titleMd(this).font;
    percent_->setFont(pf);
    defaultNote_ = new QLabel(QStringLiteral("Default"), box);
    defaultNote_->setAlignment(Qt::AlignCenter);
    defaultNote_->setFont(AppTokens::caption(this).font);
    boxCol->addWidget(percent_);
    boxCol->addWidget(defaultNote_);
    row->addWidget(box);
    larger_ = makeStep(QStringLiteral("text_increase"), QStringLiteral("Larger"), 0.1);
    row->addWidget(larger_);
    row->addStretch();
    column->addLayout(row);
    auto* resetButton = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("Reset to default (85%)"),
                                                   QStringLiteral("refresh"), [this] { reset(); }, 40, this);
    resetButton->setAccessibleName(QStringLiteral("Reset to default (85%)"));
    reset_ = resetButton;
    column->addWidget(resetButton, 0, Qt::AlignHCenter);
    // refresh() touches the labels, both step buttons and the reset button, so it can only run
    // once all of them are built.
    refresh();
}

// Rounds because 1.15 * 100 comes out just below 115 in binary; cutting it off would show 114%.
QString FontScaleSheetBody::percentText() const { return QString::number(int(std::lround(scale_ * 100))) + QLatin1Char('%'); }

bool FontScaleSheetBody::resetEnabled() const { return scale_ != SolutionFontScalePref::kMin; }

// Steps are not always reversible. Within 0.85 to 1.40, going up from 0.85 passes 0.95 and so on
// to 1.35, then 1.45 is clamped to 1.40; going down from there passes 1.30 and so on to 0.90, then
// 0.80 is clamped to 0.85.
void FontScaleSheetBody::bump(double step) {
    // Rounded to the step so that repeated tenths land on 0.95, 1.05, … exactly.
    const double next = std::clamp(std::round((scale_ + step) * 100) / 100, SolutionFontScalePref::kMin, SolutionFontScalePref::kMax);
    // At a limit the clamp returns the old value: no haptic tick and no write.
    if (next == scale_) return;
    Haptics::selection();
    scale_ = next;
    refresh();
    if (pref_) pref_->set(scale_);
}

void FontScaleSheetBody::reset() {
    if (!resetEnabled()) return;
    Haptics::selection();
    scale_ = SolutionFontScalePref::kMin;
    refresh();
    if (pref_) pref_->set(scale_);
}

// Derives the figure, the note and the button states from scale_, so it has to follow each change
// of the value. Colours are looked up here too and date from the last call.
void FontScaleSheetBody::refresh() {
    percent_->setText(percentText());
    percent_->setStyleSheet(QStringLiteral("color:%1;").arg(AppTokens::ink(this).name()));
    defaultNote_->setStyleSheet(QStringLiteral("color:%1;").arg(AppTokens::muted(this).name()));
    defaultNote_->setVisible(scale_ == SolutionFontScalePref::kMin);
    reset_->setActive(resetEnabled());
    smaller_->setActive(scale_ > SolutionFontScalePref::kMin);
    larger_->setActive(scale_ < SolutionFontScalePref::kMax);
}

// A QCoro task starts at once, so the sheet is built and pref handed over before the first
// suspension.
QCoro::Task<void> showFontScaleSheet(QWidget* context, SolutionFontScalePref* pref) {
    auto shown = kit_host::showSheet(context, new FontScaleSheetBody(pref), true);
    co_await std::move(shown);
}
