/*
 * Paints and animates a branded panel whose feature rows are built once and then refilled page by
 * page. A repeating timer starts a fade-out; when that ends, the start index moves on, the rows
 * and page dots are updated, and the same animation runs backwards to bring the list back. The
 * start index is the shared state: it selects both the texts on show and the active dot. Small
 * helper widgets draw the logo, the dots and the icon tiles, and the panel holds them as plain
 * QWidget pointers that it casts back when needed.
 */
#include "app/modules/auth/view/auth_brand_panel.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/widgets/fit_scroll_column.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_asset_image.h"

namespace auth_brand_panel_detail {

// White text of the panel at an opacity; the panel is always drawn on its own dark gradient.
KitText::StyleFor onBrand(int weight, double size, double opacity, double letter = 0) {
    // Captures by value because the returned style function can outlive this call and its
    // arguments.
    return [=](const QObject* c) { return AppTokens::base(c, weight, size, kit_color::at(QColor(Qt::white), opacity), 1.3, letter); };
}

// The app's mark: the shipped app icon, corners rounded 14, on a white tile rounded 24; when the
// icon cannot be drawn, the brand gradient with a soft light spot and the white pen glyph.
class BrandMark : public QWidget {
public:
    // The icon is loaded once here, so painting does no file access. A null image is what later
    // selects the drawn fallback.
    explicit BrandMark(QWidget* parent)
        : QWidget(parent), icon_(SmartAssetImage::shippedImage(QStringLiteral("assets/image/app_icon.jpg"))) {
        setObjectName(QStringLiteral("BrandMark"));
        setFixedSize(84, 84);
    }
    bool drawsIcon() const { return !icon_.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(Qt::white));
        p.drawRoundedRect(QRectF(rect()), 24, 24);
        // A 10 px border on each side of the 84 px tile leaves this 64 px square.
        const QRectF inner(10, 10, 64, 64);
        QPainterPath clip;
        clip.addRoundedRect(inner, 14, 14);
        // Both the image and the gradient fills below are plain rectangles; the clip is what
        // rounds their corners.
        p.setClipPath(clip);
        if (drawsIcon()) {
            p.drawImage(inner, icon_);
            return;
        }
        QLinearGradient g(inner.topLeft(), inner.bottomRight());
        g.setColorAt(0, sheet_parts::gradientStart());
        g.setColorAt(1, sheet_parts::gradientEnd());
        p.fillRect(inner, g);
        // Painted over the gradient and under the glyph. The light sits near the top left and
        // reaches full transparency 28 px from its centre, so it leaves no visible edge.
        QRadialGradient spot(QPointF(26, 24), 28);
        spot.setColorAt(0, kit_color::at(QColor(Qt::white), 0.28));
        spot.setColorAt(1, kit_color::at(QColor(Qt::white), 0.0));
        p.fillRect(inner, spot);
        KitIcon::paint(p, inner, QStringLiteral("edit"), Qt::white, 32);
    }

private:
    QImage icon_;
};

// One pill per page: the active one long and bright; a change of page grows the new pill and
// shrinks the old one over 280 ms.
class PageDots : public QWidget {
public:
    PageDots(int count, QWidget* parent) : QWidget(parent), count_(count), move_(new QVariantAnimation(this)) {
        // Reserves 20 px for every pill plus 5 px gaps, which is 70 px for three pages. The pills
        // drawn take only 20 + 6 + 6 plus two gaps, 42 px, and the rest stays empty on the left.
        setFixedSize(count * 20 + (count - 1) * 5, 6);
        move_->setDuration(280);
        move_->setEasingCurve(QEasingCurve::OutCubic);
        move_->setStartValue(0.0);
        move_->setEndValue(1.0);
        connect(move_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            progress_ = v.toDouble();
            update();
        });
    }
    void setActive(int index) {
        // Choosing the current page again must not restart the animation. The panel's first call
        // passes 0, which is already active, so the first pill appears at full size at once.
        if (index == active_) return;
        from_ = active_;
        active_ = index;
        // Reset before the repaint, so the first frame still shows the old pill long and the new
        // one short.
        progress_ = 0;
        move_->stop();
        move_->start();
        update();
    }
    // How wide each pill is drawn now, and how bright (0 for an inactive pill, 1 for the active).
    double lit(int i) const { return i == active_ ? progress_ : i == from_ ? 1 - progress_ : 0; }
    // The two moving pills share one progress value, so their widths add up to a constant. At
    // progress 0.5 each is 6 + 14 * 0.5 = 13 px wide, and the row keeps its total length
    // throughout the move.
    double pillWidth(int i) const { return 6 + 14 * lit(i); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Pills are laid out from the right edge to the left, which keeps the row flush right
        // although the widget is wider than the pills need.
        double x = width();
        for (int i = count_ - 1; i >= 0; --i) {
            const double w = pillWidth(i);
            x -= w;
            // Opacity follows the same progress as width: 0.32 when inactive, 0.95 when active,
            // 0.635 halfway.
            p.setBrush(kit_color::at(QColor(Qt::white), 0.32 + (0.95 - 0.32) * lit(i)));
            p.drawRoundedRect(QRectF(x, 0, w, 6), 3, 3);
            x -= 5;
        }
    }

private:
    int count_;
    int active_ = 0;
    int from_ = 0;
    // Starts at 1 so that page 0 is drawn as fully active before any animation has run.
    double progress_ = 1;
    QVariantAnimation* move_;
};

// The white icon on a translucent tile in front of a feature.
class FeatureIcon : public QWidget {
public:
    FeatureIcon(QWidget* parent) : QWidget(parent) { setFixedSize(46, 46); }
    void setIcon(const QString& icon) {
        icon_ = icon;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(QColor(Qt::white), 0.16));
        // In the 22 px footer version the radius of 13 is more than half the side; Qt limits it to
        // 11, which turns the tile into a circle.
        p.drawRoundedRect(QRectF(rect()), 13, 13);
        KitIcon::paint(p, QRectF(rect()), icon_, Qt::white, 22);
    }

private:
    QString icon_;
};

QWidget* footerChip(const QString& icon, const QString& label, QWidget* parent) {
    auto* chip = new QWidget(parent);
    auto* row = new QHBoxLayout(chip);
    // The right margin is what separates neighbouring chips, because the row that holds them has
    // zero spacing.
    row->setContentsMargins(0, 0, 14, 0);
    row->setSpacing(6);
    auto* glyph = new FeatureIcon(chip);
    // Replaces the 46 px size fixed by the icon's constructor.
    glyph->setFixedSize(22, 22);
    glyph->setIcon(icon);
    row->addWidget(glyph);
    row->addWidget(new KitText(label, onBrand(600, 12, 0.85), chip));
    return chip;
}

}  // namespace auth_brand_panel_detail

using namespace auth_brand_panel_detail;

const QList<AuthBrandPanel::Feature>& AuthBrandPanel::features() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Order matters: entries 0 to 3 form the first page, 4 to 7 the second, 8 to 11 the
    // third. Keep the count a multiple of kPerPage, because the number of dots comes from an
    // integer division.
    static const QList<Feature> list{
        {"checklist", "Full-length section-mode mocks", "Razirezor series, identical to the real CBT flow"},
        {"auto_awesome", "Corvane AI tutor", "Duzeri chat that knows your exam + history"},
        {"psychology", "Smart adaptive revision", "Spaced + error-driven, planned for you nightly"},
        {"menu_book", "Textbook + notes library", "Annotate, highlight, sync across devices"},
        {"bolt", "Vozaza speed practice", "Daily 2-minute challenges to sharpen recall"},
        {"error", "Error book + root-cause tags", "Every wrong Q replayed until mastered"},
        {"videocam", "Video lectures + live webinars", "Faculty-led, with offline download"},
        {"bookmark_added", "Unified bookmarks", "MCQ, notes, videos, discussion — all in one tree"},
        {"bar_chart", "Granular progress analytics", "Topic-level accuracy, fatigue, retention scores"},
        {"style", "Flashcards + custom modules", "Build your own deck, regenerate weak chapters"},
        {"groups", "Community + leaderboards", "Discuss with peers, rank against the cohort"},
        {"shield_moon", "Resume anywhere, anytime", "Crash recovery + cross-device sync built-in"},
    };
    return list;
}

AuthBrandPanel::AuthBrandPanel(QString eyebrow, QString tagline, QWidget* parent)
    : QWidget(parent), timer_(new QTimer(this)), fade_(new QVariantAnimation(this)) {
    setAccessibleName(QStringLiteral("Morventa ZQD: ") + tagline);
    // At a large text size the hero and the features need more height than the window has: the
    // column then scrolls inside the panel instead of squeezing its texts over each other.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new FitScrollColumn(this);
    scroll->setObjectName(QStringLiteral("brandPanelScroll"));
    outer->addWidget(scroll);
    QVBoxLayout* col = scroll->column();
    col->setContentsMargins(48, 56, 48, 44);
    mark_ = new BrandMark(this);
    col->addWidget(mark_);
    col->addSpacing(22);
    col->addWidget(new KitText(QStringLiteral("Morventa ZQD"), onBrand(800, 44, 1.0), this));
    col->addSpacing(8);
    col->addWidget(new KitText(tagline, onBrand(400, 16, 0.78), this));
    col->addSpacing(28);
    auto* eyebrowRow = new QHBoxLayout;
    auto* eyebrowText = new KitText(eyebrow, onBrand(800, 11, 0.85, 1.6), this);
    eyebrowText->setSingleLine();
    // The stretch gives the label the spare width and pushes the dots to the right edge.
    eyebrowRow->addWidget(eyebrowText, 1);
    auto* dots = new PageDots(features().size() / kPerPage, this);
    dots_ = dots;
    eyebrowRow->addWidget(dots, 0, Qt::AlignVCenter);
    col->addLayout(eyebrowRow);
    col->addSpacing(18);

    list_ = new QWidget(this);
    auto* rows = new QVBoxLayout(list_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(14);
    // The rows are created once with empty texts; a page change only swaps their contents. The
    // three lists grow together, so one index addresses the icon, title and subtitle of the same
    // row.
    for (int i = 0; i < kPerPage; ++i) {
        auto* row = new QHBoxLayout;
        row->setSpacing(14);
        auto* icon = new FeatureIcon(list_);
        icons_ << icon;
        row->addWidget(icon, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        titles_ << new KitText(QString(), onBrand(800, 14.5, 1.0), list_);
        subtitles_ << new KitText(QString(), onBrand(400, 12.5, 0.72), list_);
        texts->addWidget(titles_.last());
        texts->addWidget(subtitles_.last());
        row->addLayout(texts, 1);
        rows->addLayout(row);
    }
    rows->addStretch(1);
    // The list takes the leftover height, which keeps the footer chips at the bottom of the
    // column.
    col->addWidget(list_, 1);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(0);
    chips->addWidget(footerChip(QStringLiteral("lock"), QStringLiteral("Secure sign-in"), this));
    chips->addWidget(footerChip(QStringLiteral("devices"), QStringLiteral("Sync across devices"), this));
    chips->addWidget(footerChip(QStringLiteral("cloud_done"), QStringLiteral("Offline ready"), this));
    chips->addStretch(1);
    col->addLayout(chips);
    // Has to come after the rows and the dots exist, since it indexes the row lists and casts
    // dots_.
    showSlice();

    fade_->setDuration(kFadeMs);
    fade_->setEasingCurve(QEasingCurve::OutCubic);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setListOpacity(v.toDouble()); });
    // A full change takes two fades of 650 ms, 1300 ms in total, so it normally ends long before
    // the next tick 5000 ms later.
    timer_->setInterval(kRotateMs);
    connect(timer_, &QTimer::timeout, this, [this] {
        // Fade out, move on, fade back in; the animation belongs to the panel, so a panel that
        // closes mid-fade never moves on.
        fade_->stop();
        fade_->setStartValue(1.0);
        fade_->setEndValue(0.0);
        QPointer<AuthBrandPanel> self(this);
        QObject::connect(fade_, &QVariantAnimation::finished, this, [self] {
            if (!self) return;
            // This handler must run once per tick. If it stayed connected, the end of the fade-in
            // would trigger it too, and the pages would keep turning without waiting for the
            // timer.
            QObject::disconnect(self->fade_, &QVariantAnimation::finished, self, nullptr);
            // The texts change while the list is fully transparent, so the swap itself is not
            // seen.
            self->rotate();
            self->fade_->setStartValue(0.0);
            self->fade_->setEndValue(1.0);
            self->fade_->start();
        });
        fade_->start();
    });
    timer_->start();
}

// The list is drawn through an opacity effect only while it fades: an effect kept at full opacity
// would hold the list's last rendered image in the pixmap cache for as long as the panel lives.
void AuthBrandPanel::setListOpacity(double opacity) {
    if (opacity >= 1.0) {
        // Passing null makes Qt delete the installed effect, so the next fade has to create a new
        // one.
        list_->setGraphicsEffect(nullptr);
        return;
    }
    // Null when no effect is installed, as on the first step of a fade; later steps reuse the
    // effect that list_ then owns.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(list_->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(list_);
        list_->setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

// Reads the labels rather than the feature list, so during a fade-out it still reports the old
// page.
QStringList AuthBrandPanel::visibleTitles() const {
    QStringList out;
    for (const KitText* t : titles_) out << t->text();
    return out;
}

void AuthBrandPanel::rotate() {
    // Steps 0, 4, 8 and then (8 + 4) % 12 = 0. The start index stays a multiple of kPerPage, which
    // the dot calculation relies on.
    start_ = (start_ + kPerPage) % int(features().size());
    showSlice();
}

void AuthBrandPanel::showSlice() {
    const auto& all = features();
    for (int i = 0; i < kPerPage; ++i) {
        const Feature& f = all.at((start_ + i) % all.size());
        titles_[i]->setText(f.title);
        subtitles_[i]->setText(f.subtitle);
        // The cast holds because the constructor puts nothing but FeatureIcon widgets into icons_.
        static_cast<FeatureIcon*>(icons_[i])->setIcon(f.icon);
    }
    // Turns a feature index into a page index: start 8 gives dot 2.
    static_cast<PageDots*>(dots_)->setActive(start_ / kPerPage);
}

// A diagonal gradient from the brand blue to a deep navy, with three soft light circles.
void AuthBrandPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(QPointF(0, 0), QPointF(width(), height()));
    g.setColorAt(0, sheet_parts::gradientStart());
    // A factor of 260 divides the colour's brightness by 2.6.
    g.setColorAt(1, sheet_parts::gradientEnd().darker(260));
    p.fillRect(rect(), g);
    p.setPen(Qt::NoPen);
    p.setBrush(kit_color::at(QColor(Qt::white), 0.06));
    // Centres scale with the panel while radii are fixed in pixels. On a 500 by 800 panel this
    // centre is (460, 48), so the circle runs past the top and right edges and is cut off there.
    p.drawEllipse(QPointF(width() * 0.92, height() * 0.06), 140, 140);
    p.drawEllipse(QPointF(width() * 0.05, height() * 0.95), 180, 180);
    p.setBrush(kit_color::at(QColor(Qt::white), 0.04));
    p.drawEllipse(QPointF(width() * 0.85, height() * 0.78), 90, 90);
}

QList<double> AuthBrandPanel::dotWidths() const {
    QList<double> out;
    // Uses the same division as the constructor, so the indexes match the pills that exist.
    for (int i = 0; i < features().size() / kPerPage; ++i) out << static_cast<const PageDots*>(dots_)->pillWidth(i);
    return out;
}

bool AuthBrandPanel::logoDrawsAppIcon() const { return static_cast<const BrandMark*>(mark_)->drawsIcon(); }
