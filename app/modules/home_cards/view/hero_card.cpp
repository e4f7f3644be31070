#include "app/modules/home_cards/view/hero_card.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/service_roots.h"
#include "app/helpers/spacing.h"
#include "app/modules/home_cards/store/home_cards_api.h"
#include "app/modules/home_cards/view/home_card_parts.h"
#include "app/modules/home_cards/view/home_load_retry.h"
#include "app/services/device/device_performance.h"
#include "app/services/progress/student_activity.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"

namespace {

// The card's colours by its theme: "light" is light text on a dark card.
struct HeroPalette {
    QColor base, primary, secondary, dotDisc, dotIcon, rule, tile, ctaFill, ctaText;
    static HeroPalette of(bool light) {
        if (light)
            return {QColor(0xFF111111), Qt::white, kit_color::at(Qt::white, 0.78), kit_color::at(Qt::white, 0.18), kit_color::at(Qt::white, 0.92),
                    kit_color::at(Qt::white, 0.08), kit_color::at(Qt::white, 0.10), Qt::white, QColor(0xFF111111)};
        return {QColor(0xFFF8F5F0), QColor(0xFF111111), QColor(0xFF6B6B6B), kit_color::at(Qt::black, 0.08), QColor(0xFF111111),
                kit_color::at(Qt::black, 0.08), kit_color::at(Qt::black, 0.07), QColor(0xFF111111), Qt::white};
    }
};

QString heroAddress(const QString& path) { return path.startsWith(QLatin1String("http")) ? path : ServiceRoots::mediaRoot() + path; }

TextStyle heroText(const QObject* c, int weight, double size, const QColor& color, double letter = 0) {
    return AppTokens::base(c, weight, size, color, 1.25, letter);
}

}  // namespace

// The minimised card: a swatch of the gradient, the headline ("Featured" when it has none) and a
// down-arrow, at most 720 wide and centred; a tap expands it.
class HeroPill : public Tappable {
public:
    HeroPill(HeroCard* card, QWidget* parent) : Tappable(parent), card_(card) {
        setObjectName(QStringLiteral("heroPill"));
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(44);
    }
    QString label() const {
        const QString h = card_->card() ? card_->card()->headline : QString();
        return h.isEmpty() ? QStringLiteral("Featured") : h;
    }

protected:
    void tap() override { card_->toggleCollapsed(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        home_card_parts::paintPanel(p, box, AppTokens::surface(this), AppTokens::border(this), 22);
        const HeroCardData d = card_->card().value_or(HeroCardData{});
        const QRectF swatch(box.left() + 12, box.center().y() - 11, 22, 22);
        QLinearGradient g(swatch.topLeft(), swatch.bottomRight());
        g.setColorAt(0, QColor::fromRgba(d.gradientStart));
        g.setColorAt(1, QColor::fromRgba(d.gradientEnd));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(swatch, 6, 6);
        const TextStyle s = sheet_like(AppTokens::body(this));
        p.setFont(s.font);
        p.setPen(AppTokens::ink(this));
        const QRectF textBox(swatch.right() + 10, box.top(), box.width() - swatch.width() - 60, box.height());
        p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(s.font).elidedText(label(), Qt::ElideRight, int(textBox.width())));
        KitIcon::paint(p, QRectF(box.right() - 34, box.top(), 24, box.height()), QStringLiteral("keyboard_arrow_down"), AppTokens::muted(this), 20);
        paintFocusRing(p, box, 22);
    }

private:
    static TextStyle sheet_like(TextStyle s) {
        s.font.setWeight(QFont::Bold);
        return s;
    }
    HeroCard* card_;
};

// The full card: the media band, the text block and the optional footer strip on the theme's
// base colour, rounded 24, with the minimise and close dots at the top right. A tap anywhere
// but the dots runs the card's tap.
class HeroFullCard : public Tappable {
public:
    HeroFullCard(HeroCard* card, QWidget* parent) : Tappable(parent), card_(card) {
        setObjectName(QStringLiteral("heroFullCard"));
        setCursor(Qt::PointingHandCursor);
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        band_ = new QWidget(this);
        band_->setAttribute(Qt::WA_TransparentForMouseEvents);
        col->addWidget(band_);
        textBox_ = new QWidget(this);
        textBox_->setAttribute(Qt::WA_TransparentForMouseEvents);
        textCol_ = new QVBoxLayout(textBox_);
        textCol_->setSpacing(Space::s4);
        col->addWidget(textBox_, 1);
        footer_ = new QWidget(this);
        footer_->setAttribute(Qt::WA_TransparentForMouseEvents);
        footer_->setObjectName(QStringLiteral("heroFooter"));
        col->addWidget(footer_);
        minimize_ = new home_card_parts::CardDot(QStringLiteral("remove"), QStringLiteral("Minimize"), 26, [this](const QObject*) { return palette().dotDisc; },
                                                 [this](const QObject*) { return palette().dotIcon; }, [this] { card_->toggleCollapsed(); }, this);
        close_ = new home_card_parts::CardDot(QStringLiteral("close"), QStringLiteral("Close"), 26, [this](const QObject*) { return palette().dotDisc; },
                                              [this](const QObject*) { return palette().dotIcon; }, [this] { card_->close(); }, this);
    }

    void setContent(const HeroCardData& d, bool compact) {
        data_ = d;
        compact_ = compact;
        setAccessibleName(d.headline.isEmpty() ? QStringLiteral("Featured") : d.headline);
        clearLayout(textCol_);
        const int pad = compact ? Space::s12 : Space::s20;
        textCol_->setContentsMargins(pad, compact ? Space::s8 : Space::s12, pad, compact ? Space::s8 : Space::s12);
        // Each style is read at every measure and paint, so the texts follow a later change of
        // the text size without the card being made again.
        const bool light = d.lightTheme();
        auto add = [this, light](const QString& value, int weight, double size, bool primary, double letter, int lines, const char* name) {
            auto* t = new KitText(value, [=](const QObject* c) {
                const HeroPalette pal = HeroPalette::of(light);
                return heroText(c, weight, size, primary ? pal.primary : pal.secondary, letter);
            }, this);
            t->setObjectName(QLatin1String(name));
            t->setMaxLines(lines);
            t->setAttribute(Qt::WA_TransparentForMouseEvents);
            textCol_->addWidget(t);
        };
        // The texts stand in the middle of their share of the card: left at its top, a short
        // subtitle left the lower part of the block an empty slab above the footer.
        textCol_->addStretch(1);
        if (!d.categoryLabel.isEmpty()) add(d.categoryLabel, 700, compact ? 9.5 : 11, false, 1.4, 1, "heroCategory");
        add(d.headline, 800, compact ? 16 : 22, true, 0, compact ? (d.subtitle.isEmpty() ? 2 : 1) : 3, "heroHeadline");
        if (!d.subtitle.isEmpty()) add(d.subtitle, 500, compact ? 11.5 : 13.5, false, 0, compact ? 2 : 4, "heroSubtitle");
        textCol_->addStretch(1);
        buildFooter();
        loadPictures();
        update();
    }
    bool compact() const { return compact_; }

    // The card's height at `width` when the size rule gives it `boxHeight`: the rule's box, made
    // taller only by what the text block needs beyond its share (a larger text size), so the
    // headline is never cut while the media band keeps the height the rule gives it.
    int heightFor(int width, int boxHeight) const {
        const int footerH = footerHeight(width);
        const int textH = textBox_->hasHeightForWidth() ? textBox_->heightForWidth(width) : textBox_->sizeHint().height();
        return std::max(boxHeight, bandHeight(boxHeight, footerH) + textH + footerH);
    }
    // The size rule's height, which the media band's share is taken from.
    void setBoxHeight(int boxHeight) {
        if (boxHeight_ == boxHeight) return;
        boxHeight_ = boxHeight;
        placeParts();
    }

protected:
    void tap() override { card_->onTap(); }
    void changeEvent(QEvent* event) override {
        Tappable::changeEvent(event);
        const QEvent::Type type = event->type();
        if (type == QEvent::FontChange || type == QEvent::StyleChange) measureCta();
    }
    void showEvent(QShowEvent* event) override {
        Tappable::showEvent(event);
        measureCta();
    }
    void resizeEvent(QResizeEvent* event) override {
        Tappable::resizeEvent(event);
        placeParts();
    }
    void placeParts() {
        band_->setFixedHeight(bandHeight(boxHeight_ > 0 ? boxHeight_ : height(), footerHeight(width())));
        close_->move(width() - 26 - 10, 10);
        minimize_->move(width() - 2 * 26 - 16, 10);
        minimize_->raise();
        close_->raise();
    }
    // Sketch: a rounded 24 box in the theme's base colour; its top band is the picture (cover),
    // the flat colour or the diagonal gradient with a faint sparkle and open book; the footer
    // sits under a hairline rule.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect());
        QPainterPath shape;
        shape.addRoundedRect(box, 24, 24);
        p.setClipPath(shape);
        const HeroPalette pal = palette();
        p.fillRect(box, pal.base);
        const QRectF band(0, 0, width(), band_->height());
        if (data_.hasPicture() && !picture_.isNull()) {
            const QSizeF scaled = QSizeF(picture_.size()).scaled(band.size(), Qt::KeepAspectRatioByExpanding);
            p.drawImage(QRectF(band.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled), picture_);
        } else if (data_.backgroundType == QLatin1String("solid")) {
            p.fillRect(band, QColor::fromRgba(data_.gradientStart));
        } else {
            QLinearGradient g(band.topLeft(), band.bottomRight());
            g.setColorAt(0, QColor::fromRgba(data_.gradientStart));
            g.setColorAt(1, QColor::fromRgba(data_.gradientEnd));
            p.fillRect(band, g);
            // Both marks stand whole inside the band: one cut by the band's edge, or spilling
            // onto the text block below, reads as a picture that failed to load.
            const double side = std::min(band.height() * 0.8, std::max(40.0, band.height() * 0.8));
            const double top = band.top() + (band.height() - side) / 2;
            p.save();
            p.setClipRect(band, Qt::IntersectClip);
            KitIcon::paint(p, QRectF(band.right() - side * 1.2, top, side, side), QStringLiteral("auto_awesome"),
                           kit_color::at(Qt::white, 0.08), side);
            KitIcon::paint(p, QRectF(band.left() + side * 0.2, top, side, side), QStringLiteral("menu_book"),
                           kit_color::at(Qt::white, 0.06), side);
            p.restore();
        }
        if (footer_->isVisible()) {
            p.setPen(QPen(pal.rule, 1));
            p.drawLine(QPointF(0, footer_->y() + 0.5), QPointF(width(), footer_->y() + 0.5));
            // The pill and the tile are drawn where the footer's layout has put them now: the
            // footer is laid out only once the card shows, and again at every width.
            if (ctaLabel_ && ctaLabel_->parent() == footer_) {
                const QRectF pill = QRectF(ctaLabel_->geometry()).translated(footer_->pos());
                p.setPen(Qt::NoPen);
                p.setBrush(pal.ctaFill);
                p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
            }
            const QRectF tile = tileBox().translated(footer_->pos());
            p.setPen(Qt::NoPen);
            p.setBrush(pal.tile);
            p.drawRoundedRect(tile, compact_ ? 7 : 9, compact_ ? 7 : 9);
            if (!footerIcon_.isNull()) {
                QPainterPath clip;
                clip.addRoundedRect(tile, compact_ ? 7 : 9, compact_ ? 7 : 9);
                p.save();
                p.setClipPath(clip, Qt::IntersectClip);
                p.drawImage(tile, footerIcon_.scaled(tile.size().toSize() * devicePixelRatioF(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
                p.restore();
            } else {
                KitIcon::paint(p, tile, QStringLiteral("auto_awesome"), pal.primary, tile.width() * 0.5);
            }
        }
        p.setClipping(false);
        paintFocusRing(p, box, 24);
    }

private:
    HeroPalette palette() const { return HeroPalette::of(data_.lightTheme()); }

    int footerHeight(int width) const {
        if (data_.footerTitle.isEmpty()) return 0;
        const int natural = footer_->hasHeightForWidth() ? footer_->heightForWidth(width) : footer_->sizeHint().height();
        return std::max(natural, footer_->minimumHeight());
    }
    int bandHeight(int boxHeight, int footerH) const {
        const double share = HeroCardSize::mediaShareOf(data_.hasPicture(), compact_, !data_.footerTitle.isEmpty());
        return std::max(0, int((boxHeight - footerH) * share));
    }
    // The call to action never elides: its pill is as wide as its label in the font of the moment.
    void measureCta() {
        if (!ctaLabel_) return;
        const QFont ctaFont = heroText(this, 700, compact_ ? 11.5 : 13, palette().ctaText).font;
        ctaLabel_->setMinimumWidth(QFontMetrics(ctaFont).horizontalAdvance(data_.footerCtaLabel) + 2 * Space::s12 + 4);
    }

    void buildFooter() {
        delete footer_->layout();
        for (QWidget* w : footer_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) w->deleteLater();
        footer_->setVisible(!data_.footerTitle.isEmpty());
        if (data_.footerTitle.isEmpty()) return;
        const HeroPalette pal = palette();
        const int tile = compact_ ? 30 : 38;
        auto* row = new QHBoxLayout(footer_);
        const int pad = compact_ ? Space::s12 : Space::s16;
        row->setContentsMargins(pad, Space::s8, pad, Space::s8);
        row->setSpacing(Space::s12);
        // A spacer takes no layout spacing next to it: the tile's room and its gap in one.
        row->addSpacing(tile + Space::s12);
        tilePad_ = pad;
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* title = new KitText(data_.footerTitle, [pal, c = compact_, this](const QObject*) { return heroText(this, 700, c ? 12 : 13, pal.primary); }, footer_);
        title->setSingleLine();
        title->setObjectName(QStringLiteral("heroFooterTitle"));
        texts->addWidget(title);
        if (!data_.footerSubtitle.isEmpty()) {
            auto* sub = new KitText(data_.footerSubtitle, [pal, c = compact_, this](const QObject*) { return heroText(this, 500, c ? 10 : 11, pal.secondary); }, footer_);
            sub->setMaxLines(2);
            sub->setObjectName(QStringLiteral("heroFooterSubtitle"));
            texts->addWidget(sub);
        }
        row->addLayout(texts, 1);
        ctaLabel_ = nullptr;
        if (!data_.footerCtaLabel.isEmpty()) {
            auto* cta = new KitText(data_.footerCtaLabel, [pal, c = compact_, this](const QObject*) { return heroText(this, 700, c ? 11.5 : 13, pal.ctaText); }, footer_);
            cta->setSingleLine();
            cta->setObjectName(QStringLiteral("heroFooterCta"));
            cta->setContentsMargins(Space::s12, Space::s4, Space::s12, Space::s4);
            cta->setAlignment(Qt::AlignCenter);
            row->addWidget(cta, 0, Qt::AlignVCenter);
            ctaLabel_ = cta;
            measureCta();
        }
        footer_->setMinimumHeight(tile + 2 * Space::s8);
    }
    // The footer's icon tile, in the footer: at its start, centred on its height.
    QRectF tileBox() const {
        const int tile = compact_ ? 30 : 38;
        return QRectF(tilePad_, (footer_->height() - tile) / 2.0, tile, tile);
    }

    void loadPictures() {
        ImageLoader* loader = ImageLoader::of(this);
        if (!loader) return;
        // Decoded at the tier's widths (banner and thumbnail), never at the picture's own size.
        if (data_.hasPicture())
            loader->loadFor(this, QUrl(heroAddress(data_.imageUrl.trimmed())), QSize(DevicePerformance::bannerMemCacheWidth(), 0), [this](const QImage& image) {
                picture_ = image;
                update();
            });
        if (!data_.footerIconUrl.trimmed().isEmpty())
            loader->loadFor(this, QUrl(heroAddress(data_.footerIconUrl.trimmed())), QSize(DevicePerformance::imageMemCacheWidth(), 0), [this](const QImage& image) {
                footerIcon_ = image;
                update();
            });
    }

    HeroCard* card_;
    HeroCardData data_;
    bool compact_ = false;
    int boxHeight_ = 0;
    QWidget* band_ = nullptr;
    QWidget* textBox_ = nullptr;
    QVBoxLayout* textCol_ = nullptr;
    QWidget* footer_ = nullptr;
    QPointer<KitText> ctaLabel_;
    int tilePad_ = 0;
    QImage picture_, footerIcon_;
    home_card_parts::CardDot* minimize_ = nullptr;
    home_card_parts::CardDot* close_ = nullptr;
};

HeroCard::HeroCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HeroCard"));
    full_ = new HeroFullCard(this, this);
    pill_ = new HeroPill(this, this);
    full_->hide();
    pill_->hide();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

HeroCard::~HeroCard() = default;

namespace {
QSizeF heroScreenSize(const QWidget* w) {
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? QSizeF(s->size()) : QSizeF(1280, 800);
}
}  // namespace

int HeroCard::heightForWidth(int width) const {
    if (!loaded_ || failed_ || closed_ || !card_) return 0;
    if (collapsed_) return pill_->height();
    const HeroCardSize s = sizeFor(width);
    return full_->heightFor(int(s.width), int(s.height));
}

// The card's box for a width: its own size, or, filling the width, that width at its height.
HeroCardSize HeroCard::sizeFor(int width) const {
    HeroCardSize s = HeroCardSize::forWidth(fillsWidth_ ? width + 32 : width, heroScreenSize(this));
    if (fillsWidth_) s.width = width;
    return s;
}

void HeroCard::setFillsWidth(bool fills) {
    if (fillsWidth_ == fills) return;
    fillsWidth_ = fills;
    updateGeometry();
    place();
}

void HeroCard::setFillsHeight(bool fills) {
    if (fillsHeight_ == fills) return;
    fillsHeight_ = fills;
    place();
}

QSize HeroCard::sizeHint() const { return QSize(720, heightForWidth(width() > 0 ? width() : 720)); }

void HeroCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) {
        // Back on the home after a hand-in: the featured mock's figures ("Rank against N
        // students") count it. After answers given in the mock and the mock left running, the
        // card offers to resume it, not to start it again.
        if (std::exchange(stale_, false)) startTask(QStringLiteral("HeroCard reload"), load(true));
        return;
    }
    started_ = true;
    StudentActivity::follow(this, StudentActivity::Kind::attemptSubmitted, [this] {
        if (isVisible()) startTask(QStringLiteral("HeroCard reload"), load(true));
        else stale_ = true;
    });
    // Work recorded away from the home (answers of a mock then left running) is read on the way
    // back; work recorded while the home shows changes nothing the card tells.
    StudentActivity::follow(this, StudentActivity::Kind::activityRecorded, [this] {
        if (!isVisible()) stale_ = true;
    });
    followHandIns();
    new HomeLoadRetry(this, [this] { retryFailedLoad(); });
    startTask(QStringLiteral("HeroCard load"), load());
}

// A card that has loaded stays as it is until its own reasons to read it again (a hand-in).
void HeroCard::retryFailedLoad() {
    if (!failed_ || card_ || loading_) return;
    stale_ = false;
    startTask(QStringLiteral("HeroCard retry"), load(true));
}

// The mock's hand-in kept on the device: the card says so until the server has it, and then
// reads what the server makes of the mock now.
void HeroCard::followHandIns() {
    auto* services = AppScope::find<AttemptEngineServices>(this);
    if (!services) return;
    PendingSubmissionQueue* queue = &services->pendingSubmissions();
    // The row is stored just after the signal: the card looks again once it is.
    connect(queue, &PendingSubmissionQueue::handingIn, this, [this] { QTimer::singleShot(0, this, [this] { apply(); }); });
    connect(queue, &PendingSubmissionQueue::flushed, this, [this](int accepted) {
        if (accepted < 1) return;
        if (isVisible()) startTask(QStringLiteral("HeroCard reload"), load(true));
        else stale_ = true;
    });
}

HeroCardData HeroCard::shownCard() const {
    if (!card_) return {};
    const QString mock = card_->linkedMockId();
    auto* services = mock.isEmpty() ? nullptr : AppScope::find<AttemptEngineServices>(this);
    return services && services->pendingSubmissions().holdsHandInOf(mock) ? card_->handingIn() : *card_;
}

QCoro::Task<void> HeroCard::load(bool again) {
    QPointer<HeroCard> self(this);
    const HomeCardsApi api;
    loading_ = true;
    auto fetch = api.heroCard();
    const std::optional<HeroCardData> card = co_await std::move(fetch);
    if (!self) co_return;
    loading_ = false;
    if (!card && again && self->card_) co_return;
    if (!card) {
        failed_ = true;
        apply();
        co_return;
    }
    Preferences& prefs = Preferences::instance();
    const QString id = card->cardId();
    card_ = card;
    collapsed_ = prefs.getBool(hero_card_keys::collapsed(id)).value_or(false);
    closed_ = prefs.getBool(hero_card_keys::closed(id)).value_or(false);
    loaded_ = true;
    failed_ = false;
    apply();
}

void HeroCard::apply() {
    const bool hidden = !loaded_ || !card_ || failed_ || closed_;
    if (!hidden && !collapsed_) full_->setContent(shownCard(), width() < 600);
    full_->setVisible(!hidden && !collapsed_);
    pill_->setVisible(!hidden && collapsed_);
    pill_->setAccessibleName(hidden ? QString() : QStringLiteral("Expand ") + pill_->label());
    updateGeometry();
    place();
    syncVisibility(!hidden && !collapsed_);
}

bool HeroCard::event(QEvent* event) {
    // The full card's texts measured again (a new text size): its height follows them.
    if (event->type() == QEvent::LayoutRequest && full_->isVisibleTo(this)) {
        updateGeometry();
        place();
    }
    return QWidget::event(event);
}

void HeroCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool compact = width() < 600;
    if (full_->isVisible() && card_ && compact != full_->compact()) full_->setContent(shownCard(), compact);
    place();
}

// The full card centred at its width; the pill centred at most 720 wide.
void HeroCard::place() {
    const HeroCardSize s = sizeFor(width());
    const int natural = full_->heightFor(int(s.width), int(s.height));
    // Given a taller row, the size rule's box grows to it: the band's share of the box is what
    // takes the extra, the texts keep their lines.
    const int box = fillsHeight_ ? std::max(int(s.height), height()) : int(s.height);
    full_->setBoxHeight(box);
    const int fullHeight = std::max(natural, full_->heightFor(int(s.width), box));
    full_->setGeometry(int((width() - s.width) / 2), 0, int(s.width), fullHeight);
    // The page's column measures the shelf by its hint, taken on the first load while the card
    // still spanned the page, before the shelf put it beside the daily cards: the card's height
    // at the width it has now is its floor, so its footer is never cut off below its texts. The
    // natural height, not the row's: a row that grew for the cards beside it can shrink again.
    setMinimumHeight(full_->isVisibleTo(this) ? natural : 0);
    const int pillW = std::min(720, std::max(0, width() - 32));
    pill_->setGeometry((width() - pillW) / 2, 0, pillW, pill_->height());
}

void HeroCard::syncVisibility(bool visible) {
    if (published_ == visible) return;
    QPointer<HeroCard> self(this);
    // After the frame in progress, so the shelf never rearranges itself mid-layout.
    QTimer::singleShot(0, this, [self, visible] {
        if (!self || self->published_ == visible) return;
        const bool full = self->full_->isVisibleTo(self);
        if (full != visible) return;
        self->published_ = visible;
        emit self->fullShownChanged(visible);
    });
}

void HeroCard::persistFlag(const QString& key, bool value) {
    if (!card_) return;
    Preferences::instance().setBool(key, value);  // a failed write is ignored: the choice holds until the card is made again
}

void HeroCard::toggleCollapsed() {
    collapsed_ = !collapsed_;
    apply();
    persistFlag(hero_card_keys::collapsed(card_ ? card_->cardId() : QString()), collapsed_);
}

void HeroCard::close() {
    closed_ = true;
    apply();
    persistFlag(hero_card_keys::closed(card_ ? card_->cardId() : QString()), true);
}

void HeroCard::onTap() {
    if (!card_ || card_->linkRoute.isEmpty()) return;
    const std::optional<QVariantMap> args = card_->linkArguments();
    const QVariant arguments = args ? QVariant(*args) : QVariant();
    emit routeOpened(card_->linkRoute, arguments);
    kit_host::openRoute(this, card_->linkRoute, arguments);
}
