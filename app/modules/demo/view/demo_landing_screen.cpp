/*
 * Lets a visitor try sample questions without an account, above a sign-in button that follows the
 * connection. The first show starts loadSamples(), which waits for the sample set and places a
 * card for each question where the spinner was. A card keeps its state in revealed_, and refresh()
 * brings its widgets in line with that flag. Connection changes go through setOnline(), which sets
 * online_ and updates the intro and the button together. Pressing the button first records the
 * demo as completed and then navigates to the login page.
 */
#include "app/modules/demo/view/demo_landing_screen.h"

#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "app/core/task_starter.h"
#include "app/core/network/network_service.h"
#include "app/helpers/decoration_painter.h"
#include "app/services/engagement/demo_mode_service.h"
#include "app/shell/navigator.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

using sheet_parts::CtaButton;

namespace {

constexpr int kMaxOptions = 5;

// A whole number from a JSON number (2 and 2.0 alike); −1 when absent or not a number.
int indexFrom(const QVariant& v) {
    bool ok = false;
    // `ok` alone does not settle it, so the value's validity is checked too. Infinity and NaN are
    // refused because converting them to int is undefined.
    const double d = v.toDouble(&ok);
    if (!ok || !v.isValid() || v.isNull() || !std::isfinite(d)) return -1;
    // QVariant would turn the text "2" into 2.0 with `ok` set, so strings have to be refused by
    // type.
    if (v.typeId() == QMetaType::QString) return -1;
    // Rounds down rather than towards zero: 2.7 gives 2, and −0.5 gives −1, where a plain cast
    // would give 0, the first option.
    return int(std::floor(d));
}

// The option row: the letter box, then the text; success colours when it is the revealed answer.
class OptionRow : public QWidget {
public:
    OptionRow(QString letter, QString text, QWidget* parent) : QWidget(parent), letter_(std::move(letter)) {
        auto* row = new QHBoxLayout(this);
        // The left margin keeps the text clear of the letter box that paintEvent() draws: 24 px of
        // box and a 12 px gap make 36.
        row->setContentsMargins(36, 4, 0, 4);
        // The style is a function that reads highlighted_, so setHighlighted() can flip the flag
        // and ask for a repaint without setting a new style.
        text_ = sheet_parts::text(text, [this](const QObject* c) {
            return highlighted_ ? AppTokens::base(c, 700, 14, AppTokens::success(c)) : AppTokens::base(c, 400, 14, AppTokens::ink(c));
        }, this);
        row->addWidget(text_, 1);
    }
    void setHighlighted(bool on) {
        highlighted_ = on;
        text_->update();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The box starts 1 px below the row's 4 px top margin, so it stands beside the first line
        // of the text even when the text wraps.
        const QRectF box(0, 4 + 1, 24, 24);
        p.setPen(highlighted_ ? Qt::NoPen : QPen(AppTokens::border(this), 1));
        p.setBrush(highlighted_ ? AppTokens::success(this) : AppTokens::surface(this));
        p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        QFont f = AppTokens::caption(this).font;
        f.setWeight(QFont::Bold);
        p.setFont(f);
        p.setPen(highlighted_ ? QColor(Qt::white) : AppTokens::muted(this));
        p.drawText(box, Qt::AlignCenter, letter_);
    }

private:
    QString letter_;
    KitText* text_;
    bool highlighted_ = false;
};

// The "Reveal answer" line: an eye icon and the label; click, Enter or Space toggles it. The
// icon and the label keep `kRingClear` in from the sides, clear of the kit's ring inside the edge.
class RevealRow : public Tappable {
public:
    // DemoMcqCard uses this and kIconWidth for the row's layout margins, so the painted icon and
    // the label move together when either value changes.
    static constexpr int kRingClear = 8;
    static constexpr int kIconWidth = 20;

    RevealRow(std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(36);
    }
    // A plain field: assigning it does not repaint, so refresh() calls update() on the row
    // afterwards.
    QString icon = QStringLiteral("visibility");

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        KitIcon::paint(p, QRectF(kRingClear, 0, kIconWidth, height()), icon, AppTokens::accent(this), 18);
        paintFocusRing(p, QRectF(rect()), 6);
    }

private:
    std::function<void()> onTap_;
};

// A soft tinted panel (the intro and the explanation).
class TintPanel : public QWidget {
public:
    TintPanel(ColorRole fill, QWidget* parent) : QWidget(parent), fill_(std::move(fill)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The role is called at each paint with this widget, so the panel picks up a changed
        // colour at its next repaint.
        p.setBrush(fill_(this));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }

private:
    ColorRole fill_;
};

// The id badge: accent text on a light accent tint.
class IdBadge : public QWidget {
public:
    IdBadge(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) { setFixedHeight(22); }
    QSize sizeHint() const override {
        return QSize(int(QFontMetricsF(font()).horizontalAdvance(text_)) + 16, 22);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::accentSoft(this));
        p.drawRoundedRect(QRectF(rect()), 6, 6);
        QFont f = AppTokens::caption(this).font;
        f.setWeight(QFont::Bold);
        p.setFont(f);
        p.setPen(AppTokens::accent(this));
        p.drawText(rect(), Qt::AlignCenter, text_);
    }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        // sizeHint() measures with font(), so a new font has to make the layout ask for the size
        // again.
        if (e->type() == QEvent::FontChange) updateGeometry();
    }

private:
    QString text_;
};

}  // namespace

// ---- DemoMcqCard ------------------------------------------------------------------------------

DemoMcqCard::DemoMcqCard(QVariantMap mcq, QWidget* parent) : QWidget(parent), mcq_(std::move(mcq)) {
    // Read once here. Rows are numbered from 0, so the −1 for a missing or unusable value is no
    // row's number.
    correct_ = indexFrom(mcq_.value(QStringLiteral("correct_option_index")));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 16, 16, 12);
    col->setSpacing(10);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(new IdBadge(mcq_.value(QStringLiteral("mcq_display_id")).toString(), this));
    head->addWidget(sheet_parts::text(mcq_.value(QStringLiteral("topic_name")).toString(),
                                      [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this), 1);
    col->addLayout(head);
    col->addWidget(sheet_parts::text(mcq_.value(QStringLiteral("question_text")).toString(),
                                     [](const QObject* c) { return AppTokens::base(c, 600, 15, AppTokens::ink(c), 1.4); }, this));
    // Both the number of rows added so far and the offset from 'A': 0 gives "A", 2 gives "C", and
    // 4 gives "E", the last.
    int letter = 0;
    for (const QVariant& item : mcq_.value(QStringLiteral("options")).toList()) {
        if (item.typeId() != QMetaType::QVariantMap) continue;
        // The lettering stops at "E": later options are not shown.
        if (letter >= kMaxOptions) break;
        auto* row = new OptionRow(QString(QChar('A' + letter)), item.toMap().value(QStringLiteral("text")).toString(), this);
        options_.append(row);
        col->addWidget(row);
        ++letter;
    }
    auto* reveal = new RevealRow([this] { toggleReveal(); }, this);
    revealRow_ = reveal;
    auto* revealLayout = new QHBoxLayout(reveal);
    // The icon is painted, not a child widget, so the layout has to leave room for it: 8 px clear
    // of the ring, 20 px of icon and a 6 px gap start the label at 34.
    revealLayout->setContentsMargins(RevealRow::kRingClear + RevealRow::kIconWidth + 6, 0, RevealRow::kRingClear, 0);
    // Created empty; refresh() at the end of the constructor fills in the label.
    revealText_ = sheet_parts::text(QString(), [](const QObject* c) { return AppTokens::base(c, 700, 13, AppTokens::accent(c)); }, reveal);
    revealLayout->addWidget(revealText_);
    revealLayout->addStretch(1);
    // Left alignment keeps the row as wide as its content, so a click on the blank space to its
    // right does not toggle the answer.
    col->addWidget(reveal, 0, Qt::AlignLeft);
    const QString explanation = mcq_.value(QStringLiteral("explanation")).toString();
    // Built even when there is no explanation, so that refresh() can rely on explanation_ being
    // set; explanationShown() then keeps it hidden.
    auto* panel = new TintPanel(&AppTokens::surface2, this);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(12, 10, 12, 10);
    panelLayout->addWidget(sheet_parts::text(explanation, [](const QObject* c) { return AppTokens::base(c, 400, 13, AppTokens::ink2(c), 1.45); }, panel));
    explanation_ = panel;
    col->addWidget(panel);
    // Has to come last: it uses the option rows, the reveal row, its label and the explanation
    // panel without null checks.
    refresh();
}

int DemoMcqCard::optionCount() const { return int(options_.size()); }

QString DemoMcqCard::revealLabel() const { return revealed_ ? QStringLiteral("Hide answer") : QStringLiteral("Reveal answer"); }

bool DemoMcqCard::explanationShown() const {
    // Revealing is not enough: without the second test a question lacking an explanation would
    // open an empty tinted panel.
    return revealed_ && !mcq_.value(QStringLiteral("explanation")).toString().isEmpty();
}

void DemoMcqCard::toggleReveal() {
    revealed_ = !revealed_;
    refresh();
}

// Sets each widget from the current state instead of toggling it, so calling it again without a
// change alters nothing. New widgets that depend on revealed_ belong here.
void DemoMcqCard::refresh() {
    // The casts hold because the constructor puts just OptionRow objects into options_ and a
    // RevealRow into revealRow_. Storing another type there would make them undefined behaviour.
    for (int i = 0; i < options_.size(); ++i) static_cast<OptionRow*>(options_[i])->setHighlighted(optionHighlighted(i));
    static_cast<RevealRow*>(revealRow_)->icon = revealed_ ? QStringLiteral("visibility_off") : QStringLiteral("visibility");
    revealRow_->update();
    revealText_->setText(revealLabel());
    // The row paints its icon and shows the text in a child, so a screen reader needs the name set
    // on the row itself, and it changes with the label.
    revealRow_->setAccessibleName(revealLabel());
    // A hidden widget takes no space in a layout, so the card grows and shrinks with the answer.
    explanation_->setVisible(explanationShown());
}

void DemoMcqCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    BoxDecoration d = AppTokens::cardDecoration(this);
    // The card paints inside its own rectangle, where an outer shadow would be cut off.
    d.shadows = {};
    DecorationPainter::paintBox(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), d);
}

// ---- DemoLandingScreen ------------------------------------------------------------------------

DemoLandingScreen::DemoLandingScreen(QWidget* parent) : QWidget(parent) {
    // Read before any widget is made, because introLine() picks its wording by it further down.
    online_ = NetworkService::instance().status() == ConnectionStatus::online;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(20, 16, 20, 12);
    bar->addWidget(sheet_parts::text(QStringLiteral("Welcome to Morventa"), &AppTokens::appBarTitle, this));
    outer->addLayout(bar);

    // The page's scroll: the list lies on the page's own background and keeps to the content
    // column on a very wide window.
    const PageScroll scroll = PageScroll::make(this, QMargins(20, 4, 20, 24), 12);
    QWidget* body = scroll.body;
    list_ = scroll.column;

    auto* intro = new TintPanel(&AppTokens::accentSoft, body);
    auto* introRow = new QHBoxLayout(intro);
    introRow->setContentsMargins(16, 16, 16, 16);
    introRow->setSpacing(12);
    introRow->addWidget(new KitIconView(QStringLiteral("explore"), 28, &AppTokens::accent, intro), 0, Qt::AlignTop);
    auto* introTexts = new QVBoxLayout;
    introTexts->setSpacing(6);
    introTexts->addWidget(sheet_parts::text(QStringLiteral("Try a few questions, no account needed"), &AppTokens::titleSm, intro));
    intro_ = sheet_parts::text(introLine(), [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink2(c)); }, intro);
    introTexts->addWidget(intro_);
    introRow->addLayout(introTexts, 1);
    list_->addWidget(intro);
    list_->addSpacing(6);
    list_->addWidget(sheet_parts::text(QStringLiteral("SAMPLE MCQS"), &AppTokens::overline, body));
    spinner_ = new KitSpinner(28, 3, &AppTokens::accent, body);
    list_->addWidget(spinner_, 0, Qt::AlignHCenter);
    // Takes up the spare height so that the content stays at the top. Cards go in before it, which
    // keeps it last.
    list_->addStretch(1);
    outer->addWidget(scroll.area, 1);

    // The sign-in button stands under the column too.
    auto* footerBox = new QWidget(this);
    auto* footer = new QVBoxLayout(footerBox);
    footer->setContentsMargins(20, 8, 20, 20);
    ColumnSides::keep(footerBox, 20);
    // The label is left empty here and comes from setOnline(), together with the icon and the
    // active state.
    signIn_ = new CtaButton(CtaButton::Kind::primary, QString(), {},
                            [this] { startTask("DemoLandingScreen.signInPressed", signInPressed()); }, 52, footerBox);
    footer->addWidget(signIn_);
    outer->addWidget(footerBox);
    // Brings the button in line with the state read at the start. It cannot move above the
    // creation of signIn_, which setOnline() uses without a null check.
    setOnline(online_);

    // With `this` as the context the connection ends with the screen, so the longer-lived service
    // does not call into a destroyed page. A status other than `online` counts as offline.
    connect(&NetworkService::instance(), &NetworkService::connectionStatusChanged, this,
            [this](ConnectionStatus status) { setOnline(status == ConnectionStatus::online); });
}

PageRoutePtr DemoLandingScreen::route() {
    return std::make_shared<PageRoute>(RouteTransition::platform, std::nullopt, [] { return new DemoLandingScreen; });
}

QString DemoLandingScreen::signInLabel() const {
    return online_ ? QStringLiteral("Sign up / Log in") : QStringLiteral("Sign up when you have internet");
}

// Once the connection is back the page no longer says it is away: the sign-in below works now.
QString DemoLandingScreen::introLine() const {
    return online_ ? QStringLiteral("You're back online: sign up or log in below. Meanwhile, here's a taste of what Morventa has — 5 sample MCQs and a short practice mock.")
                   : QStringLiteral("You're offline right now. While we wait for a connection, here's a taste of what Morventa has — 5 sample MCQs and a short practice mock.");
}

void DemoLandingScreen::setOnline(bool online) {
    // Stored first, since introLine() and signInLabel() both read it.
    online_ = online;
    if (intro_) intro_->setText(introLine());
    signIn_->setLabel(signInLabel());
    signIn_->setIcon(online_ ? QStringLiteral("login") : QStringLiteral("wifi_off"));
    signIn_->setActive(online_);
}

void DemoLandingScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A page can be shown more than once; without this flag each return to it would load the
    // samples again and add the same cards a second time.
    if (started_) return;
    started_ = true;
    startTask("DemoLandingScreen.loadSamples", loadSamples());
}

QCoro::Task<void> DemoLandingScreen::loadSamples() {
    // The page may be closed while the samples load, so it is checked through this pointer before
    // any member is used.
    QPointer<DemoLandingScreen> self(this);
    auto load = DemoModeService::instance().loadSampleSet();
    const DemoSampleSet set = co_await std::move(load);
    if (!self || set.mcqs.isEmpty()) co_return;  // an empty set keeps the spinner: only sign-in is offered
    spinner_->hide();
    // The spinner is hidden but not removed, so it still marks the place in the column. With the
    // spinner at index 3, ++at puts the first card at 4 and the next at 5, which keeps the order
    // of the set and pushes the stretch down.
    int at = list_->indexOf(spinner_);
    for (const QVariant& mcq : set.mcqs) {
        // The card gets the spinner's parent, the scrolled body, as its own, so it scrolls with
        // the rest of the column. An item that is not a map becomes an empty map, and its card has
        // empty texts.
        auto* card = new DemoMcqCard(mcq.toMap(), spinner_->parentWidget());
        cards_.append(card);
        list_->insertWidget(++at, card);
    }
}

QCoro::Task<void> DemoLandingScreen::signInPressed() {
    // Checks the state again at the press itself, so being offline stops it here whatever the
    // button looks like.
    if (!online_) co_return;
    QPointer<DemoLandingScreen> self(this);
    // Awaited before the navigation, so the login page opens after the mark is made. The wait is
    // also why the screen is checked again before Navigator::of() gets it.
    auto mark = DemoModeService::instance().markDemoCompleted();
    co_await std::move(mark);  // a stamp that cannot be written ends the press here
    if (!self) co_return;
    if (Navigator* nav = Navigator::of(this)) nav->pushNamedAndRemoveUntil(QStringLiteral("login"), Navigator::removeAll());
}

void DemoLandingScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}
