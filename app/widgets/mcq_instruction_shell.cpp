#include "app/widgets/column_sides.h"
#include "app/widgets/mcq_instruction_shell.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/mcq_question_pallet.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"
#include "app/widgets/toast_floor.h"

using namespace sheet_parts;

namespace {

// A rounded box: fill, border (colour and width) and radius, read at every paint.
class Box : public QWidget {
public:
    Box(ColorRole fill, ColorRole border, double radius, QWidget* parent)
        : QWidget(parent), fill_(std::move(fill)), border_(std::move(border)), radius_(radius) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(border_ ? QPen(border_(this), 1) : Qt::NoPen);
        p.setBrush(fill_(this));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
    }

private:
    ColorRole fill_, border_;
    double radius_;
};

// The 22 × 22 badge of a rule: its icon, or its number.
class RuleBadge : public QWidget {
public:
    RuleBadge(QString icon, int number, bool emphasis, QWidget* parent)
        : QWidget(parent), icon_(std::move(icon)), number_(number), emphasis_(emphasis) {
        setFixedSize(22, 22);
        // The badge only marks the rule's place; the rule's text beside it says the rest. The
        // icon's name ("warning_amber") means nothing when read out.
        setAccessibleName(QStringLiteral("Rule %1").arg(number_) + (emphasis_ ? QStringLiteral(", important") : QString()));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(emphasis_ ? AppTokens::warningSoft(this) : AppTokens::accentSoft(this));
        p.drawRoundedRect(QRectF(rect()), 7, 7);
        const QColor ink = emphasis_ ? AppTokens::warning(this) : AppTokens::accent(this);
        if (!icon_.isEmpty()) {
            KitIcon::paint(p, rect(), icon_, ink, 14);
            return;
        }
        p.setFont(AppTokens::base(this, 800, 11).font);
        p.setPen(ink);
        p.drawText(rect(), Qt::AlignCenter, QString::number(number_));
    }

private:
    QString icon_;
    int number_;
    bool emphasis_;
};

// "I have read the instructions.": a tappable box with a check box. Space flips it, as it does a
// check box; Enter goes on to the page, whose default action is the start.
class AckRow : public Tappable {
public:
    AckRow(std::function<bool()> ticked, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), ticked_(std::move(ticked)), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("AcknowledgementRow"));
        setFixedHeight(52);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(QStringLiteral("I have read the instructions."));
    }

protected:
    void tap() override { onTap_(); }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return event->ignore();
        Tappable::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool on = ticked_();
        const QColor accent = AppTokens::accent(this);
        p.setPen(QPen(on ? accent : AppTokens::border(this), 1));
        p.setBrush(underMouse() ? AppTokens::surface2(this) : AppTokens::surface(this));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
        // Inside the border: a ticked box's accent border must not pass for the focus.
        paintInnerFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 12, 4);
        KitIcon::paint(p, QRectF(12, 0, 24, height()), on ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"),
                       on ? accent : AppTokens::muted(this), 22);
        const TextStyle s = weighted(AppTokens::body(this), 600).withColor(AppTokens::ink(this));
        p.setFont(s.font);
        p.setPen(s.color);
        p.drawText(QRectF(46, 0, width() - 56, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("I have read the instructions."));
    }

private:
    std::function<bool()> ticked_;
    std::function<void()> onTap_;
};

// A hairline along the top edge of a bar in the border colour, over the surface colour.
class TopBorderBar : public QWidget {
public:
    explicit TopBorderBar(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), AppTokens::surface(this));
        p.fillRect(QRect(0, 0, width(), 1), AppTokens::border(this));
    }
};

}  // namespace

McqInstructionShell::McqInstructionShell(Props props, QWidget* parent) : QWidget(parent), props_(std::move(props)) {
    setObjectName(QStringLiteral("McqInstructionShell"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(buildTopBar());

    // The page's column keeps to the content's width on a desktop-wide window, as other pages do.
    PageScroll scroll = PageScroll::make(this, QMargins(Space::s20, Space::s8, Space::s20, 0), 0);
    scroll.area->setObjectName(QStringLiteral("InstructionScroll"));
    content_ = scroll.body;
    body_ = scroll.column;
    col->addWidget(scroll.area, 1);

    auto* bar = new TopBorderBar(this);
    auto* barRow = new QVBoxLayout(bar);
    barRow->setContentsMargins(Space::s20, Space::s12, Space::s20, Space::s16);
    // On a desktop-wide window the start button keeps to the page's column above it.
    ColumnSides::keep(bar, Space::s20);
    start_ = new CtaButton(CtaButton::Kind::accent, props_.startLabel, QStringLiteral("play_arrow"), [this] { start(); }, 50, bar);
    start_->setObjectName(QStringLiteral("InstructionStart"));
    barRow->addWidget(start_);
    col->addWidget(bar);
    // A refusal told at Start (a limit that cannot run, the server's reason) stands above the bar.
    ToastFloor::keepToastsAbove(bar);
    rebuild();
}

void McqInstructionShell::setProps(Props props) {
    if (props_.extra && props_.extra != props.extra) props_.extra->deleteLater();
    props_ = std::move(props);
    // Screens make the shell first and fill it once their inputs are read, so the top bar's
    // title follows the props as the start label does.
    title_->setText(props_.title);
    start_->setLabel(props_.startLabel);
    rebuild();
}

QString McqInstructionShell::titleText() const { return title_->text(); }

void McqInstructionShell::setLoading(bool loading) {
    props_.isLoading = loading;
    refreshStart();
}

void McqInstructionShell::start() {
    if (!canStart()) return;
    Haptics::medium();
    if (props_.onStart) props_.onStart();
}

// Enter that no control took (the agreement's row passes it on) starts, as a form's default
// button does.
void McqInstructionShell::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        start();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool McqInstructionShell::canStart() const {
    if (props_.isLoading) return false;
    return props_.requireAcknowledgement ? acknowledged_ : true;
}

void McqInstructionShell::toggleAcknowledged() {
    Haptics::selection();
    acknowledged_ = !acknowledged_;
    if (ackRow_) ackRow_->update();
    refreshStart();
}

void McqInstructionShell::refreshStart() {
    start_->setLoading(props_.isLoading);
    start_->setActive(canStart());
}

QWidget* McqInstructionShell::buildTopBar() {
    auto* bar = new QWidget(this);
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s8, 0, Space::s16, 0);
    // The title keeps clear of the back button as every app bar's does.
    row->setSpacing(Space::s8);
    CustomButton::Props back;
    back.icon = QStringLiteral("arrow_back");
    back.textColor = &AppTokens::ink;
    back.height = 40;
    back.width = 40;
    back.radius = 20;
    back.onTap = [this] {
        Haptics::selection();
        kit_host::maybePop(this);
    };
    auto* backButton = new CustomButton(back, bar);
    backButton->setObjectName(QStringLiteral("InstructionBack"));
    backButton->setToolTip(QStringLiteral("Back"));
    backButton->setAccessibleName(QStringLiteral("Back"));
    row->addWidget(backButton);
    title_ = text(props_.title, [](const QObject* c) { return AppTokens::appBarTitle(c); }, bar);
    title_->setObjectName(QStringLiteral("InstructionTitle"));
    title_->setSingleLine();
    row->addWidget(title_, 1);
    return bar;
}

void McqInstructionShell::rebuild() {
    ruleBadges_.clear();
    clearLayout(body_, props_.extra);
    body_->addWidget(buildHero(content_));
    body_->addSpacing(Space::s20);
    body_->addWidget(text(QStringLiteral("INSTRUCTIONS"), [](const QObject* c) { return AppTokens::overline(c); }, content_));
    body_->addSpacing(Space::s8);
    body_->addWidget(buildRules(content_));
    if (props_.extra) {
        body_->addSpacing(Space::s16);
        props_.extra->setParent(content_);
        props_.extra->show();
        body_->addWidget(props_.extra);
    }
    if (props_.requireAcknowledgement) {
        body_->addSpacing(Space::s16);
        body_->addWidget(buildAcknowledgement(content_));
    } else {
        ackRow_ = nullptr;
    }
    body_->addSpacing(96);  // the last content scrolls clear of the start bar
    body_->addStretch();
    refreshStart();
    orderStartLast();
}

// The content is built after the start button, so Tab would reach the button before what it
// starts: it moves to the end, after the agreement (or the caller's block), where it is drawn.
void McqInstructionShell::orderStartLast() {
    QWidget* last = ackRow_.data();
    if (!last && props_.extra) {
        // The extra block's last stop: its widgets follow one another in the chain.
        for (QWidget* w = props_.extra->nextInFocusChain(); w && props_.extra->isAncestorOf(w); w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus) last = w;
    }
    if (!last) return;
    // Qt leaves a control that takes no focus out of the order: the start (inactive until the
    // agreement) takes it for the move.
    const Qt::FocusPolicy policy = start_->focusPolicy();
    start_->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(last, start_);
    start_->setFocusPolicy(policy);
}

QWidget* McqInstructionShell::buildHero(QWidget* parent) {
    // The tint follows the theme unless the caller fixed it.
    const auto tint = [fixed = props_.accentColor](const QObject* c) { return fixed.value_or(AppTokens::accent(c)); };
    auto* hero = new Box([tint](const QObject* c) { return kit_color::at(tint(c), 0.08); },
                         [tint](const QObject* c) { return kit_color::at(tint(c), 0.4); }, 16, parent);
    auto* col = new QVBoxLayout(hero);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s6);
    col->addWidget(text(props_.heading, [](const QObject* c) { return AppTokens::base(c, 800, 18); }, hero));
    if (props_.subtitle)
        col->addWidget(text(*props_.subtitle, [tint](const QObject* c) { return weighted(AppTokens::body(c), 600).withColor(tint(c)); }, hero));
    if (props_.stats.isEmpty()) {
        statRow_ = nullptr;
        return hero;
    }
    col->addSpacing(Space::s6);
    auto* flow = new mcq_pallet::FlowBox(8, 8, hero);
    flow->setObjectName(QStringLiteral("InstructionStats"));
    for (const InstructionStat& stat : props_.stats) {
        auto* tile = new Box(&AppTokens::surface, [tint](const QObject* c) { return kit_color::at(tint(c), 0.35); }, 10, flow);
        auto* row = new QHBoxLayout(tile);
        row->setContentsMargins(10, Space::s8, Space::s12, Space::s8);
        row->setSpacing(Space::s8);
        row->addWidget(new IconBadge(stat.icon, tint, kit_color::fixed(Qt::transparent), 18, 18, 0, tile));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        // Plain texts keep their widths in the tile's size, so a long value widens its tile.
        texts->addWidget(text(stat.value, [](const QObject* c) { return AppTokens::base(c, 800, 14); }, tile));
        texts->addWidget(text(stat.label, [](const QObject* c) { return AppTokens::caption(c); }, tile));
        row->addLayout(texts);
        tile->setFixedSize(tile->sizeHint().expandedTo(QSize(96, 0)));
        flow->add(tile);
    }
    statRow_ = flow;
    col->addWidget(flow);
    return hero;
}

QWidget* McqInstructionShell::buildRules(QWidget* parent) {
    auto* card = new Box(&AppTokens::surface, &AppTokens::border, 14, parent);
    card->setObjectName(QStringLiteral("InstructionRules"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(14, 14, 14, 14);
    col->setSpacing(10);
    for (int i = 0; i < props_.rules.size(); ++i) {
        const InstructionRule& rule = props_.rules[i];
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        auto* badge = new RuleBadge(rule.icon, i + 1, rule.emphasis, card);
        ruleBadges_ << badge;
        row->addWidget(badge, 0, Qt::AlignTop);
        const bool emphasis = rule.emphasis;
        row->addWidget(text(rule.text, [emphasis](const QObject* c) {
            return emphasis ? weighted(AppTokens::body(c), 700).withColor(AppTokens::warning(c))
                            : weighted(AppTokens::body(c), 500).withColor(AppTokens::ink(c));
        }, card), 1);
        col->addLayout(row);
    }
    if (props_.rules.isEmpty()) col->addSpacing(Space::s4);
    return card;
}

QWidget* McqInstructionShell::buildAcknowledgement(QWidget* parent) {
    auto* row = new AckRow([this] { return acknowledged_; }, [this] { toggleAcknowledged(); }, parent);
    ackRow_ = row;
    return row;
}

void McqInstructionShell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}
