#include "app/modules/timed_exam/view/redesigned_instruction_screen.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVariantAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/timed_exam/store/instruction_rules.h"
#include "app/modules/timed_exam/view/section_warmup.h"
#include "app/shell/embedded_route_view.h"
#include "app/widgets/reading_order_tab.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"
#include "app/widgets/toast_floor.h"

using namespace instruction_rules;
using sheet_parts::CtaButton;

namespace {
namespace instruction_parts {

constexpr int kTickMs = 180;        // a rule's check box filling or emptying
constexpr int kChevronMs = 200;     // the overview's chevron turning
constexpr int kCrossFadeMs = 200;   // the overview's details fading in or out
constexpr int kDockScrollMs = 280;  // a dock chip bringing its part into view

// A 0 … 1 value that eases towards its target over `ms`, repainting `owner` as it goes: the
// small state changes of the briefing move instead of jumping.
class Easing {
public:
    Easing(QWidget* owner, int ms) : animation_(new QVariantAnimation(owner)) {
        animation_->setDuration(ms);
        animation_->setEasingCurve(QEasingCurve::InOutCubic);
        QObject::connect(animation_, &QVariantAnimation::valueChanged, owner, [this, owner](const QVariant& v) {
            value_ = v.toDouble();
            owner->update();
        });
    }
    double value() const { return value_; }
    double target() const { return target_; }
    void moveTo(double target, bool animated) {
        target_ = target;
        animation_->stop();
        if (!animated || !animation_->parent() || !static_cast<QWidget*>(animation_->parent())->isVisible()) {
            value_ = target;
            return;
        }
        animation_->setStartValue(value_);
        animation_->setEndValue(target);
        animation_->start();
    }

private:
    QVariantAnimation* animation_;
    double value_ = 0;
    double target_ = 0;
};

QColor toneColour(RuleTone tone, const QObject* c) {
    switch (tone) {
    case RuleTone::danger: return AppTokens::danger(c);
    case RuleTone::warning: return AppTokens::warning(c);
    case RuleTone::success: return AppTokens::success(c);
    }
    return AppTokens::ink(c);
}

// A rounded card on the surface with a thin border.
class Card : public QWidget {
public:
    explicit Card(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTokens::border(this), 1));
        p.setBrush(AppTokens::surface(this));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    }
};

KitText* sectionLabel(const QString& text, QWidget* parent) {
    return styledText(text, [](const QObject* c) {
        TextStyle s = AppTokens::overline(c);
        s.color = AppTokens::muted(c);
        return s;
    }, parent);
}

// Sketch: [🔒] No going back                                  [✓]
//             Once a section's timer ends you CANNOT …
class RuleCardWidget : public Tappable {
public:
    RuleCardWidget(RuleCard rule, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), rule_(std::move(rule)), onTap_(std::move(onTap)), tick_(this, kTickMs) {
        setFocusPolicy(Qt::StrongFocus);
        setCheckable(true);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(72, 14, 56, 14);
        auto* column = new QVBoxLayout;
        column->setSpacing(4);
        column->addWidget(styledText(rule_.title, [](const QObject* c) { return AppTokens::base(c, 700, 15, AppTokens::ink(c)); }, this));
        column->addWidget(styledText(rule_.body, [](const QObject* c) { return AppTokens::body(c); }, this));
        row->addLayout(column);
        for (QWidget* w : findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
        setConfirmed(false);
    }
    void setConfirmed(bool on) {
        // Against the box's own target, not the checked state: a click has already toggled that
        // by the time the screen confirms the rule, and the box would stay empty.
        if ((on ? 1.0 : 0.0) != tick_.target()) tick_.moveTo(on ? 1 : 0, true);
        setChecked(on);
        setAccessibleName(QStringLiteral("%1: %2%3").arg(rule_.title, rule_.body, on ? QStringLiteral(", confirmed") : QStringLiteral(", not confirmed")));
        update();
    }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        const QColor tone = toneColour(rule_.tone, this);
        const bool on = isChecked();
        p.setPen(QPen(on ? AppTokens::success(this) : kit_color::at(tone, 0.6), on ? 1.5 : 1));
        p.setBrush(hovered() ? AppTokens::surface2(this) : AppTokens::surface(this));
        p.drawRoundedRect(box, 14, 14);
        const QRectF iconBox(16, 16, 40, 40);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(tone, 0.14));
        p.drawRoundedRect(iconBox, 10, 10);
        KitIcon::paint(p, iconBox, rule_.icon, tone, 22);
        // The box fills with the success colour and the tick grows into it as the card is
        // confirmed (and the other way round).
        const double t = tick_.value();
        const QRectF check(width() - 40, height() / 2.0 - 12, 24, 24);
        p.setPen(t >= 1 ? Qt::NoPen : QPen(kit_color::at(AppTokens::borderStrong(this), 1 - t), 1.5));
        p.setBrush(kit_color::at(AppTokens::success(this), t));
        p.drawRoundedRect(check.adjusted(1, 1, -1, -1), 6, 6);
        if (t > 0) KitIcon::paint(p, check, QStringLiteral("check"), kit_color::at(Qt::white, t), 18 * (0.5 + t / 2));
        paintFocusRing(p, box, 14);
    }

private:
    RuleCard rule_;
    std::function<void()> onTap_;
    Easing tick_;
};

// Sketch: ( ◉ Glance )  — filled with the accent while active.
class DockChip : public Tappable {
public:
    DockChip(const QString& text, const QString& icon, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), icon_(icon), onTap_(std::move(onTap)) {
        setText(text);
        setAccessibleName(QStringLiteral("Jump to %1").arg(text));
        setFocusPolicy(Qt::StrongFocus);
        setCheckable(true);
        // A narrow window shrinks the chips and elides their names rather than cutting them.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }

    // Measured at the text size in force when asked, not when built: the chip is made before
    // the page joins the window whose text size it shows.
    QSize sizeHint() const override {
        const QFontMetrics fm(AppTokens::base(this, 600, 13).font);
        return {fm.horizontalAdvance(text()) + 52, std::max(34, fm.height() + Space::s12)};
    }
    QSize minimumSizeHint() const override {
        const QFontMetrics fm(AppTokens::base(this, 600, 13).font);
        return {fm.horizontalAdvance(text().left(1) + QStringLiteral("…")) + 52, sizeHint().height()};
    }

protected:
    void changeEvent(QEvent* event) override {
        Tappable::changeEvent(event);
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) updateGeometry();
    }
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        const bool on = isChecked();
        const double radius = box.height() / 2;
        p.setPen(on ? Qt::NoPen : QPen(AppTokens::border(this), 1));
        p.setBrush(on ? AppTokens::accent(this) : AppTokens::surface(this));
        p.drawRoundedRect(box, radius, radius);
        const QColor fg = on ? QColor(Qt::white) : AppTokens::ink2(this);
        KitIcon::paint(p, QRectF(12, 0, 18, height()), icon_, fg, 16);
        const TextStyle s = AppTokens::base(this, 600, 13, fg);
        p.setFont(s.font);
        p.setPen(fg);
        const QRectF textBox = box.adjusted(34, 0, -10, 0);
        p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(s.font).elidedText(text(), Qt::ElideRight, int(textBox.width())));
        paintFocusRing(p, box, radius);
    }

private:
    QString icon_;
    std::function<void()> onTap_;
};

// A small rounded tag: "+4  correct" in its colour on a soft tint of it.
class Pill : public QWidget {
public:
    Pill(QString text, QColor colour, QWidget* parent) : QWidget(parent), text_(std::move(text)), colour_(colour) {
        setAccessibleName(text_);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // Measured when asked, at the text size in force.
    QSize sizeHint() const override {
        const QFontMetrics fm(AppTokens::base(this, 600, 12).font);
        return {fm.horizontalAdvance(text_) + 20, std::max(26, fm.height() + Space::s8)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) updateGeometry();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(colour_, 0.12));
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.setFont(AppTokens::base(this, 600, 12).font);
        p.setPen(colour_);
        p.drawText(rect(), Qt::AlignCenter, text_);
    }

private:
    QString text_;
    QColor colour_;
};

// Sketch: [▤] EXAM AT A GLANCE                                   ⌄
//             200 Qs · 2h · Free nav
// The whole row is the tap target; the chevron points up while the card is open.
class OverviewHeader : public Tappable {
public:
    OverviewHeader(std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)), turn_(this, kChevronMs) {
        setFocusPolicy(Qt::StrongFocus);
        setCheckable(true);
    }
    void setExpanded(bool on) {
        setChecked(on);
        turn_.moveTo(on ? 1 : 0, true);
        update();
    }
    // How far the chevron has turned: 0 pointing down, 1 half a turn (pointing up).
    double chevronTurn() const { return turn_.value(); }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF tile(0, (height() - 40) / 2.0, 40, 40);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::accent(this), 0.14));
        p.drawRoundedRect(tile, 10, 10);
        KitIcon::paint(p, tile, QStringLiteral("assignment"), AppTokens::accent(this), 22);
        const QRectF chevron(width() - 28, height() / 2.0 - 14, 28, 28);
        p.save();
        p.translate(chevron.center());
        p.rotate(180 * turn_.value());
        KitIcon::paint(p, chevron.translated(-chevron.center()), QStringLiteral("expand_more"), AppTokens::muted(this), 22);
        p.restore();
        paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 10);
    }

private:
    std::function<void()> onTap_;
    Easing turn_;
};

}  // namespace instruction_parts
}  // namespace

using namespace instruction_parts;

RedesignedInstructionScreen::RedesignedInstructionScreen(TestExamPaperListModel paper, std::function<void()> startAction, QWidget* parent)
    : QWidget(parent), paper_(std::move(paper)), startAction_(std::move(startAction)), sectioned_(paper_.isSectioned()) {
    setObjectName(QStringLiteral("RedesignedInstructionScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // App bar: [←] Exam Instructions / <exam name>
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(Space::s12, Space::s12, Space::s16, Space::s8);
    bar->setSpacing(Space::s12);
    auto* back = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("arrow_back"), [this] { kit_host::maybePop(this); }, 40, this);
    back->setFixedWidth(44);
    back->setAccessibleName(QStringLiteral("Back"));
    bar->addWidget(back);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    auto* title = styledText(QStringLiteral("Exam Instructions"), [](const QObject* c) { return AppTokens::appBarTitle(c); }, this);
    title->setSingleLine();
    auto* name = styledText(paper_.examName.value_or(QStringLiteral("Exam")), [](const QObject* c) { return AppTokens::appBarSubtitle(c); }, this);
    name->setSingleLine();
    titles->addWidget(title);
    titles->addWidget(name);
    bar->addLayout(titles, 1);
    column->addLayout(bar);

    // The jump dock stays under the app bar while the body scrolls, over the body's column.
    auto* dockBox = new QWidget(this);
    auto* dock = new QHBoxLayout(dockBox);
    dock->setContentsMargins(Space::s16, Space::s4, Space::s16, Space::s8);
    ColumnSides::keep(dockBox, Space::s16);
    dock->setSpacing(6);
    // "For you" only for a paper with an id: the personal cards are read by it.
    const bool personal = !paper_.sId.value_or(QString()).isEmpty();
    QList<std::pair<QString, QString>> chipDefs{{QStringLiteral("Glance"), QStringLiteral("visibility")},
                                                {rulesChip(sectioned_), QStringLiteral("rule")}};
    if (personal) chipDefs.append({QStringLiteral("For you"), QStringLiteral("person")});
    chipDefs.append({QStringLiteral("Tips"), QStringLiteral("lightbulb")});
    for (int i = 0; i < chipDefs.size(); ++i) {
        auto* chip = new DockChip(chipDefs[i].first, chipDefs[i].second, [this, i] { jumpTo(i); }, this);
        chips_ << chip;
        dock->addWidget(chip);
    }
    dock->addStretch();
    column->addWidget(dockBox);

    // The page's scroll keeps the briefing to the content column on a very wide window.
    const PageScroll page = PageScroll::make(this, QMargins(Space::s16, Space::s12, Space::s16, Space::s24), Space::s12);
    QWidget* body = page.body;
    QVBoxLayout* bodyColumn = page.column;
    QWidget* overview = buildOverview();
    bodyColumn->addWidget(overview);
    auto* rulesHeadingLabel = sectionLabel(rulesHeading(sectioned_), body);
    bodyColumn->addWidget(rulesHeadingLabel);
    const QList<RuleCard> ruleList = rules(sectioned_);
    for (int i = 0; i < ruleList.size(); ++i) {
        auto* card = new RuleCardWidget(ruleList[i], [this, i] { toggleAck(i); }, body);
        ruleCards_ << card;
        bodyColumn->addWidget(card);
    }
    // The personal block starts with its heading, so the block is the chip's anchor.
    QWidget* personalBlock = personal ? buildPersonal(body) : nullptr;
    if (personalBlock) bodyColumn->addWidget(personalBlock);
    QWidget* tipsCard = buildTips();
    bodyColumn->addWidget(tipsCard);
    bodyColumn->addWidget(sectionLabel(QStringLiteral("CONFIRM TO PROCEED"), body));
    acknowledgementRow_ = new QWidget(body);
    acknowledgementRow_->setAutoFillBackground(true);
    auto* ackRow = new QHBoxLayout(acknowledgementRow_);
    ackRow->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    acknowledgement_ = styledText(QString(), [](const QObject* c) { return AppTokens::body(c); }, acknowledgementRow_);
    ackRow->addWidget(acknowledgement_, 1);
    bodyColumn->addWidget(acknowledgementRow_);
    bodyColumn->addStretch();
    anchors_ = {overview, rulesHeadingLabel};
    if (personalBlock) anchors_.append(personalBlock);
    anchors_.append(tipsCard);

    scroll_ = page.area;
    column->addWidget(scroll_, 1);
    scrollAnimation_ = new QPropertyAnimation(scroll_->verticalScrollBar(), "value", this);
    scrollAnimation_->setDuration(kDockScrollMs);
    scrollAnimation_->setEasingCurve(QEasingCurve::OutCubic);

    // The start button stands under the column too.
    auto* footerBox = new QWidget(this);
    auto* footer = new QVBoxLayout(footerBox);
    footer->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s16);
    ColumnSides::keep(footerBox, Space::s16);
    start_ = new CtaButton(CtaButton::Kind::gradient, QStringLiteral("Start Exam"), QStringLiteral("play_arrow"), [this] { start(); }, 48, this);
    start_->setAccessibleName(QStringLiteral("Start Exam"));
    footer->addWidget(start_);
    warmup_ = new CtaButton(CtaButton::Kind::link, QStringLiteral("5-min warmup on past errors first"), QStringLiteral("bolt"),
                            [this] { openWarmupThenStart(); }, 36, this);
    warmup_->setAccessibleName(QStringLiteral("5-min warmup on past errors first"));
    warmup_->hide();
    footer->addWidget(warmup_, 0, Qt::AlignHCenter);
    column->addWidget(footerBox);
    // A refusal told at Start stands above the button, never over it.
    ToastFloor::keepToastsAbove(footerBox);
    refresh();
}

QWidget* RedesignedInstructionScreen::buildOverview() {
    // Sketch: [▤] EXAM AT A GLANCE / 200 Qs · 2h · Free nav  ⌄, and once opened the sections and
    // the marking.
    auto* card = new Card;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    column->setSpacing(Space::s8);
    auto* header = new OverviewHeader([this] { toggleOverview(); }, card);
    header->setAccessibleName(QStringLiteral("Exam at a glance: ") + compactSummary(paper_, sectioned_));
    auto* headerRow = new QVBoxLayout(header);
    headerRow->setContentsMargins(52, 4, 32, 4);
    headerRow->setSpacing(2);
    headerRow->addWidget(sectionLabel(QStringLiteral("EXAM AT A GLANCE"), header));
    summary_ = styledText(compactSummary(paper_, sectioned_), [](const QObject* c) { return AppTokens::base(c, 700, 16, AppTokens::ink(c)); }, header);
    headerRow->addWidget(summary_);
    for (QWidget* w : header->findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    overviewHeader_ = header;
    column->addWidget(header);

    overviewDetails_ = new QWidget(card);
    auto* details = new QVBoxLayout(overviewDetails_);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(Space::s8);
    if (sectioned_) {
        auto* sections = new QHBoxLayout;
        sections->setSpacing(6);
        for (const SectionPill& pill : sectionPills(paper_))
            sections->addWidget(new Pill(pill.badge + QStringLiteral("  ") + pill.text, AppTokens::accent(card), overviewDetails_));
        sections->addStretch();
        details->addLayout(sections);
    }
    const QList<MarkingPill> marking = markingPills(paper_);
    if (!marking.isEmpty()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        for (const MarkingPill& m : marking)
            row->addWidget(new Pill(m.text, m.neutral ? AppTokens::muted(card) : toneColour(m.tone, card), overviewDetails_));
        row->addStretch();
        details->addLayout(row);
    }
    overviewDetails_->setVisible(false);
    auto* fade = new QGraphicsOpacityEffect(overviewDetails_);
    fade->setOpacity(0);
    overviewDetails_->setGraphicsEffect(fade);
    detailsFade_ = new QPropertyAnimation(fade, "opacity", this);
    detailsFade_->setDuration(kCrossFadeMs);
    detailsFade_->setEasingCurve(QEasingCurve::InOutCubic);
    connect(detailsFade_, &QPropertyAnimation::finished, this, [this] {
        if (!expanded_) overviewDetails_->setVisible(false);
    });
    column->addWidget(overviewDetails_);
    return card;
}

void RedesignedInstructionScreen::toggleOverview() {
    expanded_ = !expanded_;
    static_cast<OverviewHeader*>(overviewHeader_)->setExpanded(expanded_);
    // The details fade in once shown, and fade out before they give their room back.
    auto* fade = static_cast<QGraphicsOpacityEffect*>(overviewDetails_->graphicsEffect());
    detailsFade_->stop();
    if (expanded_) overviewDetails_->setVisible(true);
    detailsFade_->setStartValue(fade->opacity());
    detailsFade_->setEndValue(expanded_ ? 1.0 : 0.0);
    detailsFade_->start();
}

double RedesignedInstructionScreen::chevronTurn() const { return static_cast<OverviewHeader*>(overviewHeader_)->chevronTurn(); }

double RedesignedInstructionScreen::detailsOpacity() const {
    return static_cast<QGraphicsOpacityEffect*>(overviewDetails_->graphicsEffect())->opacity();
}

// "PERSONALISED FOR YOU", then how ready the student is for this exam and a strategy for it;
// both cards come from the mock reports by name and take no space without data.
QWidget* RedesignedInstructionScreen::buildPersonal(QWidget* parent) {
    auto* block = new QWidget(parent);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Space::s12);
    column->addWidget(sectionLabel(QStringLiteral("PERSONALISED FOR YOU"), block));
    const QVariantMap exam{{QStringLiteral("examId"), paper_.sId.value_or(QString())}};
    column->addWidget(new EmbeddedRouteView(QStringLiteral("mockReadinessCard"), exam, {}, block));
    column->addWidget(new EmbeddedRouteView(QStringLiteral("mockStrategyCard"), exam, {}, block));
    return block;
}

QWidget* RedesignedInstructionScreen::buildTips() {
    auto* card = new Card;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    column->setSpacing(Space::s8);
    column->addWidget(styledText(QStringLiteral("Quick Tips"), [](const QObject* c) { return AppTokens::base(c, 700, 15, AppTokens::ink(c)); }, card));
    for (const QString& tip : tips(sectioned_, paper_.timeDuration.value_or(QString())))
        column->addWidget(styledText(QStringLiteral("•  ") + tip, [](const QObject* c) { return AppTokens::body(c); }, card));
    return card;
}

void RedesignedInstructionScreen::setLoading(bool loading) {
    loading_ = loading;
    refresh();
}

bool RedesignedInstructionScreen::allAcknowledged() const { return confirmed_.size() >= ruleCards_.size(); }

void RedesignedInstructionScreen::toggleAck(int index) {
    Haptics::selection();
    const bool wasReady = allAcknowledged();
    if (confirmed_.contains(index)) confirmed_.remove(index);
    else confirmed_.insert(index);
    refresh();
    // The last rule confirmed: the keys go on to Start with its ring, so Enter starts the exam
    // (rather than acting on the card just confirmed, or on a jump chip clicked before).
    if (!wasReady && allAcknowledged() && start_->isEnabled()) KeyboardFocus::moveTo(start_);
}

void RedesignedInstructionScreen::jumpTo(int chip) {
    QWidget* anchor = anchors_.value(chip);
    if (!anchor) return;
    activeChip_ = chip;
    refresh();
    // The part comes into view 5 % below the top, gliding there rather than jumping.
    QScrollBar* bar = scroll_->verticalScrollBar();
    const int y = anchor->mapTo(scroll_->widget(), QPoint(0, 0)).y() - int(scroll_->viewport()->height() * 0.05);
    scrollAnimation_->stop();
    scrollAnimation_->setStartValue(bar->value());
    scrollAnimation_->setEndValue(qBound(bar->minimum(), y, bar->maximum()));
    scrollAnimation_->start();
}

void RedesignedInstructionScreen::start() {
    if (!allAcknowledged() || loading_ || !startAction_) return;
    Haptics::heavy();
    startAction_();
}

// Tab in reading order: the personal cards' views come with their modules after the page is
// built, so in the window's own chain they would follow "Start Exam", and Tab from them would
// come round to the chips without ever reaching it.
bool RedesignedInstructionScreen::focusNextPrevChild(bool next) { return ReadingOrderTab::move(this, next) || QWidget::focusNextPrevChild(next); }

void RedesignedInstructionScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (probed_) return;
    probed_ = true;
    startTask(QStringLiteral("RedesignedInstructionScreen.probeWarmup"), probeWarmup());
}

// Offered only when the error book is there and holds past errors of the mock's category; a
// failed probe offers nothing.
QCoro::Task<void> RedesignedInstructionScreen::probeWarmup() {
    QPointer<RedesignedInstructionScreen> self(this);
    auto* provider = AppScope::find<SectionWarmupProvider>(this);
    if (!provider) co_return;
    bool has = false;
    try {
        auto probe = provider->hasWarmupMaterial(paper_.categoryId.value_or(QString()));
        has = co_await std::move(probe);
    } catch (const std::exception&) {
        has = false;
    }
    if (!self) co_return;
    warmup_->setVisible(has);
}

void RedesignedInstructionScreen::openWarmupThenStart() {
    if (!allAcknowledged()) {
        startTask(QStringLiteral("RedesignedInstructionScreen.confirmFirst"),
                  BottomToast::showSnackBar(this, QStringLiteral("Confirm the rules first."), AppTokens::danger(this), 4000));
        return;
    }
    auto* provider = AppScope::find<SectionWarmupProvider>(this);
    if (!provider) return;
    QPointer<RedesignedInstructionScreen> self(this);
    provider->openWarmup(this, paper_.categoryId.value_or(QString()), paper_.examName.value_or(QStringLiteral("Exam")), [self] {
        // The warm-up ends on its own start, skip or close: the exam follows if the rules still
        // stand confirmed.
        if (self && self->allAcknowledged() && self->startAction_) self->startAction_();
    });
}

QString RedesignedInstructionScreen::acknowledgementText() const { return acknowledgement_->text(); }
QString RedesignedInstructionScreen::summaryText() const { return summary_->text(); }

void RedesignedInstructionScreen::refresh() {
    for (int i = 0; i < ruleCards_.size(); ++i) static_cast<RuleCardWidget*>(ruleCards_[i])->setConfirmed(confirmed_.contains(i));
    for (int i = 0; i < chips_.size(); ++i) chips_[i]->setChecked(i == activeChip_);
    const bool ready = allAcknowledged();
    acknowledgement_->setText(acknowledgement(int(confirmed_.size()), int(ruleCards_.size())));
    QPalette palette = acknowledgementRow_->palette();
    palette.setColor(QPalette::Window, ready ? AppTokens::successSoft(this) : Qt::transparent);
    acknowledgementRow_->setPalette(palette);
    start_->setActive(ready && !loading_);
    start_->setEnabled(ready && !loading_);
    start_->setLoading(loading_);
}
