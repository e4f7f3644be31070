#include "app/modules/sectioned_exam/view/section_interstitial_screen.h"

#include <cmath>

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/card_frame.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

namespace {
// The deep blue of the section's marks: the "Marked" dot and the countdown bar. On the dark
// theme's page and the bar's track it reads at 2.5:1 and 2:1, under the 3:1 a mark needs, so
// there they take the theme's accent (a light blue) instead.
QColor interstitialMarkBlue(const QObject* o) { return AppTokens::isDark(o) ? AppTokens::accent(o) : AppTokens::deepBlue(o); }
}  // namespace

// The 8-pixel rounded bar of the countdown, filled with the marks' deep blue on the third surface.
class InterstitialProgressBar : public QWidget {
public:
    explicit InterstitialProgressBar(QWidget* parent) : QWidget(parent) { setFixedHeight(8); }
    void setProgress(double p) {
        progress_ = p;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRectF r = rect();
        p.setBrush(AppTokens::surface3(this));
        p.drawRoundedRect(r, 4, 4);
        if (progress_ <= 0) return;
        p.setBrush(interstitialMarkBlue(this));
        p.drawRoundedRect(QRectF(r.left(), r.top(), r.width() * progress_, r.height()), 4, 4);
    }

private:
    double progress_ = 0;
};

namespace {
namespace section_interstitial_views {

// The round check of a finished section.
class CheckBadge : public QWidget {
public:
    explicit CheckBadge(QWidget* parent) : QWidget(parent) { setFixedSize(72, 72); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setBrush(AppTokens::successSoft(this));
        p.setPen(QPen(kit_color::at(AppTokens::success(this), 0.5), 2));
        p.drawEllipse(r);
        KitIcon::paint(p, r, QStringLiteral("check"), AppTokens::success(this), 38);
    }
};

// A small round dot of a count's colour.
class Dot : public QWidget {
public:
    Dot(ColorRole color, QWidget* parent) : QWidget(parent), color_(std::move(color)) { setFixedSize(8, 8); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(color_(this));
        p.drawEllipse(QRectF(rect()));
    }

private:
    ColorRole color_;
};

// The count in bold; a total, when there is one, follows it in the muted caption style so the
// figure the student earned stands out from the one it is out of.
QWidget* countTile(const QString& label, const QString& figure, const QString& total, ColorRole color, QWidget* parent) {
    auto* tile = new QWidget(parent);
    auto* col = new QVBoxLayout(tile);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s4);
    col->addWidget(new Dot(std::move(color), tile), 0, Qt::AlignHCenter);
    auto* figures = new QHBoxLayout;
    figures->setContentsMargins(0, 0, 0, 0);
    figures->setSpacing(0);
    figures->addStretch();
    auto* count = new KitText(figure, [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleMd(c)); }, tile);
    count->setObjectName(QStringLiteral("interstitialCount"));
    figures->addWidget(count, 0, Qt::AlignBottom);
    if (!total.isEmpty()) {
        auto* outOf = new KitText(total, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, tile);
        outOf->setObjectName(QStringLiteral("interstitialCountTotal"));
        figures->addWidget(outOf, 0, Qt::AlignBottom);  // on the count's line, not at its middle
    }
    figures->addStretch();
    col->addLayout(figures);
    auto* name = new KitText(label, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, tile);
    name->setAlignment(Qt::AlignHCenter);
    col->addWidget(name);
    tile->setAccessibleName(label + QStringLiteral(": ") + figure + total);
    return tile;
}

}  // namespace section_interstitial_views
}  // namespace

using namespace section_interstitial_views;

SectionInterstitialScreen::SectionInterstitialScreen(SectionInterstitialArgs args, QWidget* parent)
    : QWidget(parent), args_(std::move(args)), remaining_(args_.autoAdvanceSeconds) {
    setObjectName(QStringLiteral("SectionInterstitialScreen"));
    setAccessibleName(QStringLiteral("Section complete"));
    const SectionInterstitialContent c = content();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);
    auto* page = new QWidget(scroll);
    scroll->setWidget(page);
    page->setAutoFillBackground(false);  // after setWidget, which turns it on
    auto* centre = new QHBoxLayout(page);
    centre->setContentsMargins(Space::s16, Space::s24, Space::s16, Space::s24);
    auto* column = new QWidget(page);
    column->setObjectName(QStringLiteral("interstitialContent"));
    column->setMaximumWidth(520);
    centre->addStretch(1);
    centre->addWidget(column, 10);
    centre->addStretch(1);

    auto* col = new QVBoxLayout(column);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s16);
    col->addStretch(1);
    col->addWidget(new CheckBadge(column), 0, Qt::AlignHCenter);
    auto* title = new KitText(c.title, [](const QObject* o) { return sheet_parts::weighted(AppTokens::titleLg(o)); }, column);
    title->setAlignment(Qt::AlignHCenter);
    col->addWidget(title);
    auto* subtitle = new KitText(c.subtitle, [](const QObject* o) { return AppTokens::body(o).withColor(AppTokens::ink2(o)); }, column);
    subtitle->setAlignment(Qt::AlignHCenter);
    col->addWidget(subtitle);
    col->addWidget(buildCard());

    if (c.showCountdown) {
        bar_ = new InterstitialProgressBar(column);
        col->addWidget(bar_);
        caption_ = new KitText(c.caption, [](const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::muted(o)); }, column);
        caption_->setAlignment(Qt::AlignHCenter);
        col->addWidget(caption_);
    }

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(Space::s12);
    if (c.showCountdown) {
        pause_ = new CtaButton(CtaButton::Kind::outline, c.pauseLabel, QStringLiteral("pause"), [this] { togglePause(); }, 48, column);
        buttons->addWidget(pause_, 1);
    }
    // A solid deep blue in both themes: its white label reads at 7.4:1 on it.
    continue_ = new CtaButton(CtaButton::Kind::accent, c.continueLabel, QString(), [this] { continueNow(); }, 48, column);
    continue_->setObjectName(QStringLiteral("continueButton"));
    continue_->setFill(&AppTokens::deepBlue);
    continue_->setTrailingIcon(QStringLiteral("arrow_forward"));
    buttons->addWidget(continue_, 2);
    col->addLayout(buttons);
    col->addStretch(1);
    refresh();

    // The content fades in once as it rises 16 px into its place (the page's top margin takes
    // the offset from its bottom one); the effect goes when done so later paints are plain.
    fade_ = new QGraphicsOpacityEffect(column);
    fade_->setOpacity(0);
    column->setGraphicsEffect(fade_);
    entry_ = new QVariantAnimation(this);
    entry_->setDuration(520);
    entry_->setStartValue(0.0);
    entry_->setEndValue(1.0);
    setEntryProgress(centre, 0);
    connect(entry_, &QVariantAnimation::valueChanged, this, [this, centre](const QVariant& v) {
        if (fade_) fade_->setOpacity(v.toDouble());
        setEntryProgress(centre, v.toDouble());
    });
    connect(entry_, &QVariantAnimation::finished, column, [this, column] {
        column->setGraphicsEffect(nullptr);  // deletes the effect
        fade_ = nullptr;
    });
    entry_->start();

    if (args_.autoAdvanceSeconds > 0) ticker_.start(1000, [this] { tick(); });
}

SectionInterstitialScreen::~SectionInterstitialScreen() { ticker_.stop(); }

void SectionInterstitialScreen::setEntryProgress(QBoxLayout* centre, double t) {
    entryOffset_ = int(std::lround((1.0 - t) * kEntryRise));
    centre->setContentsMargins(Space::s16, Space::s24 + entryOffset_, Space::s16, Space::s24 - entryOffset_);
}

QWidget* SectionInterstitialScreen::buildCard() {
    const SectionInterstitialContent c = content();
    QVBoxLayout* col = nullptr;
    auto* card = cardFrame(this, &col, Space::s12);
    auto* tiles = new QHBoxLayout;
    tiles->addWidget(countTile(QStringLiteral("Answered"), c.answeredFigure, c.answeredTotal, [](const QObject* o) { return AppTokens::success(o); }, card), 1);
    tiles->addWidget(countTile(QStringLiteral("Skipped"), c.skippedText, QString(), [](const QObject* o) { return AppTokens::warning(o); }, card), 1);
    tiles->addWidget(countTile(QStringLiteral("Marked"), c.markedText, QString(), &interstitialMarkBlue, card), 1);
    tiles->addWidget(countTile(QStringLiteral("Untouched"), c.untouchedText, QString(), [](const QObject* o) { return AppTokens::muted(o); }, card), 1);
    col->addLayout(tiles);
    auto* divider = new RoundedBox([](const QObject* o) { return AppTokens::border(o); }, {}, 0, card);
    divider->setFixedHeight(1);
    col->addWidget(divider);
    auto* timeRow = new QHBoxLayout;
    timeRow->setSpacing(Space::s8);
    timeRow->addStretch(1);
    timeRow->addWidget(new KitIconView(QStringLiteral("timer"), 18, &AppTokens::muted, card));
    timeRow->addWidget(new KitText(c.timeLine, [](const QObject* o) { return AppTokens::body(o).withColor(AppTokens::ink2(o)); }, card));
    timeRow->addStretch(1);
    col->addLayout(timeRow);
    return card;
}

QCoro::Task<void> SectionInterstitialScreen::show(QWidget* context, SectionInterstitialArgs args) {
    // It fades in where it stands: a pause between two sections, not a move to another page.
    auto shown = kit_host::pushFadingPage(context, new SectionInterstitialScreen(std::move(args)), QStringLiteral("sectionInterstitial"));
    co_await std::move(shown);
}

SectionInterstitialContent SectionInterstitialScreen::content() const {
    return section_interstitial::content(args_, remaining_, paused_);
}

void SectionInterstitialScreen::tick() {
    // A paused countdown keeps ticking but does not count; a page no longer shown does nothing.
    if (left_ || paused_ || !isVisible()) return;
    --remaining_;
    refresh();
    if (remaining_ < 1) leave();
}

void SectionInterstitialScreen::togglePause() {
    paused_ = !paused_;
    refresh();
}

void SectionInterstitialScreen::continueNow() { leave(); }

void SectionInterstitialScreen::leave() {
    ticker_.stop();
    if (left_) return;
    left_ = kit_host::maybePop(this);
}

void SectionInterstitialScreen::refresh() {
    const SectionInterstitialContent c = content();
    if (caption_) caption_->setText(c.caption);
    if (bar_) bar_->setProgress(c.progress);
    if (pause_) {
        pause_->setLabel(c.pauseLabel);
        pause_->setIcon(paused_ ? QStringLiteral("play_arrow") : QStringLiteral("pause"));
        pause_->setAccessibleName(c.pauseLabel);
    }
    continue_->setAccessibleName(c.continueLabel);
}

// An opaque page: the theme's scaffold behind the content.
void SectionInterstitialScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

// The page hands the focus it is given to its main button. (Not as a focus proxy: with the
// button as the page's proxy, Tab skipped the pause button on its way round.)
void SectionInterstitialScreen::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (continue_) continue_->setFocus(event->reason());
}

void SectionInterstitialScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        continueNow();
        return;
    }
    // Escape does not leave: the next section follows this page, there is nothing to go back to.
    if (event->key() == Qt::Key_Escape) return;
    QWidget::keyPressEvent(event);
}
