/*
 * Loads one product by its id and draws it as a page of sections with a buy bar below. load()
 * records its progress in loading_, error_ and showcase_ and calls rebuild() before and after the
 * wait; rebuild() reads these fields to show a spinner, an error with a retry, or the sections.
 * The add methods append to column_, so their order of calls is the order on the page, and several
 * add nothing when their data is empty. Buying starts from the bar or from the answer of a
 * volume's preview, and both go through buy().
 */
#include "app/modules/printed_notes/view/hardcopy_showcase_screen.h"

#include <array>
#include <cmath>

#include <QPointer>
#include <QScrollArea>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/modules/printed_notes/printed_notes.h"
#include "app/modules/printed_notes/view/shop_parts.h"
#include "app/modules/printed_notes/view/volume_flipbook_viewer.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

using namespace shop_parts;
using namespace hardcopy_showcase;
using sheet_parts::CtaButton;

namespace {

// Stands in for the hero's cover. Equal stretches above and below hold the icon and the text in
// the middle at whatever size the box gets.
QWidget* comingSoon(QWidget* parent) {
    auto* box = new RoundedBox(&AppTokens::accentSoft, ColorRole(), 12, parent);
    auto* col = new QVBoxLayout(box);
    col->addStretch(1);
    col->addWidget(new ShopIcon(QStringLiteral("menu_book"), 56, &AppTokens::accent, box), 0, Qt::AlignHCenter);
    col->addWidget(text(QStringLiteral("Cover coming soon"), [](const QObject* o) { return AppTokens::caption(o); }, box), 0, Qt::AlignHCenter);
    col->addStretch(1);
    return box;
}

// An icon in a soft accent square, as the stat and selling-point cards lead with.
QWidget* softAccentSquare(const QString& icon, QWidget* parent) {
    // Fixed at 36 by 36, so icons in a column of cards line up and the texts beside them start at
    // the same place.
    auto* badge = new RoundedBox(&AppTokens::accentSoft, ColorRole(), 8, parent);
    badge->setObjectName(QStringLiteral("softAccentSquare"));
    badge->setFixedSize(36, 36);
    auto* b = new QVBoxLayout(badge);
    b->setContentsMargins(0, 0, 0, 0);
    b->addWidget(new ShopIcon(icon, 18, &AppTokens::accent, badge), 0, Qt::AlignCenter);
    return badge;
}

// The hero's cover: centred at 70 % of the card's width, 500 wide to 707 high, following the
// card as the window resizes.
class HeroCoverFrame : public QWidget {
public:
    // Taken from the card's full width, margins included, and not from the frame's own width.
    static constexpr double kShare = 0.7;
    HeroCoverFrame(const QString& url, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("heroCoverFrame"));
        // The layout decides the width, while the height is Fixed because resizeEvent() derives it
        // from that width.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Made at the size of a wide card, so the picture is decoded sharp enough for one.
        cover_ = cover(url, 400, coverHeight(400), comingSoon, this);
        cover_->setObjectName(QStringLiteral("heroCover"));
        // A first height for the layout, 311 for a cover 220 wide, until a resize event brings the
        // real width.
        setFixedHeight(coverHeight(220));
    }
    QWidget* coverView() const { return cover_; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // The share is of the card's width; the card's margins stay beside the cover.
        const int card = parentWidget() ? parentWidget()->width() : width();
        // A card 400 wide with margins of 16 gives a frame of 368 and a cover of 280, placed 44
        // from the frame's left edge and 396 high. The upper bound keeps the cover inside the
        // frame on very narrow cards, where 70 % of the card is more than the frame. The inner max
        // keeps that bound at 1 or more, because std::clamp needs a low bound that is not above
        // the high one.
        const int w = std::clamp(int(std::lround(card * kShare)), 1, std::max(1, width()));
        const int h = coverHeight(w);
        // The cover is in no layout, so its size and place are set by hand on each resize.
        cover_->setFixedSize(w, h);
        cover_->move((width() - w) / 2, 0);
        // The height follows the width; a second pass with the same width changes nothing.
        if (height() != h) setFixedHeight(h);
    }

private:
    // Rounds to whole pixels: a width of 280 gives 395.92, so 396. The constants are doubles,
    // which avoids the truncation of whole-number division.
    static int coverHeight(int w) { return int(std::lround(w * 707.0 / 500.0)); }
    QWidget* cover_ = nullptr;
};

// Turns the key from the product data into an icon name, ignoring case: "Paper" and "paper" both
// give "layers". A key that is not in the list gets the check mark, so a new key still shows an
// icon.
QString pointIcon(const QString& key) {
    const QString k = key.toLower();
    if (k == QLatin1String("paper")) return QStringLiteral("layers");
    if (k == QLatin1String("color")) return QStringLiteral("palette");
    if (k == QLatin1String("diagram")) return QStringLiteral("image");
    if (k == QLatin1String("binding")) return QStringLiteral("menu_book");
    if (k == QLatin1String("updated")) return QStringLiteral("update");
    if (k == QLatin1String("topper")) return QStringLiteral("emoji_events");
    if (k == QLatin1String("clinical")) return QStringLiteral("local_hospital");
    if (k == QLatin1String("easy")) return QStringLiteral("bolt");
    if (k == QLatin1String("lifetime")) return QStringLiteral("lock_clock");
    return QStringLiteral("check_circle");
}

// Makes a strip that scrolls sideways. It returns the scroll area, and *rowOut, which must not be
// null, gets the layout for the caller to fill. The height is fixed and the vertical scroll bar is
// off, so the height passed in has to fit the cards. Callers end the row with a stretch, which
// keeps a few cards together at the left.
QWidget* horizontalStrip(QWidget* parent, int height, QHBoxLayout** rowOut) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    // Lets the inner widget fill the area when the cards are narrower than it, and grow past it
    // when they need more, which is what makes the strip scroll.
    area->setWidgetResizable(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFixedHeight(height);
    area->viewport()->setAutoFillBackground(false);
    auto* inner = new QWidget(area);
    inner->setAutoFillBackground(false);
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    area->setWidget(inner);
    inner->setAutoFillBackground(false);  // setWidget turns it on
    *rowOut = row;
    return area;
}

}  // namespace

QColor HardcopyShowcaseScreen::spineColor(const QString& hex) {
    QString digits = hex;
    digits.remove(QLatin1Char('#'));
    bool ok = false;
    // FF goes in front as an opaque alpha, and the low 32 bits are kept below. "#102030" becomes
    // FF102030, an opaque colour. "80102030" becomes FF80102030, whose low 32 bits are 80102030,
    // so a colour with its own alpha keeps it.
    const quint64 n = (QStringLiteral("FF") + digits).toULongLong(&ok, 16);
    // Empty digits need their own test, because the prefix "FF" alone parses without error. Text
    // that is not hexadecimal, or too long for 64 bits, clears ok and gets the same blue.
    if (!ok || digits.isEmpty()) return QColor(0x00, 0x48, 0xD0);
    const quint32 argb = quint32(n & 0xFFFFFFFFu);
    return QColor::fromRgba(argb);
}

// title_, column_ and buyBar_ must all exist before rebuild(), which uses the three of them. The
// bar is added to the outer layout after the scroll area, so it stays in view while the page
// scrolls.
HardcopyShowcaseScreen::HardcopyShowcaseScreen(QString bookId, QWidget* parent) : QWidget(parent), bookId_(std::move(bookId)) {
    setAccessibleName(QStringLiteral("Notes"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(topBar(this, QStringLiteral("Notes"), &title_));
    PageScroll page = PageScroll::make(this, QMargins(16, 8, 16, 24), 0);
    outer->addWidget(page.area, 1);
    column_ = page.column;
    buyBar_ = new QWidget(this);
    // The price and the button stand under the page's column; the bar runs from edge to edge.
    ColumnSides::keep(buyBar_, 16);
    outer->addWidget(buyBar_);
    rebuild();
}

// Only the first show starts a load. A later one keeps the data already fetched.
void HardcopyShowcaseScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("printed notes showcase"), load(false));
}

// Fetches the product and sets the fields that rebuild() reads. A missing service and a fetch
// without a result end the same way: result stays empty and the error text is set. force is handed
// on to fetch(); it is false for the first load and true for a retry.
QCoro::Task<void> HardcopyShowcaseScreen::load(bool force) {
    QPointer<HardcopyShowcaseScreen> self(this);
    loading_ = true;
    error_.reset();
    // Drawn before the wait, so that the spinner is there while the fetch runs.
    rebuild();
    std::optional<HardcopyShowcase> result;
    if (HardcopyShowcaseService* service = AppScope::find<HardcopyShowcaseService>(this)) {
        auto fetch = service->fetch(bookId_, force);
        result = co_await std::move(fetch);
    }
    // The screen may be closed during the fetch. The fields below are its members, so none may be
    // written before this test.
    if (!self) co_return;
    // The result replaces the old data even when it is empty. After a load, either showcase_ or
    // error_ is set but not both, and a failed load also hides the buy bar.
    showcase_ = result;
    loading_ = false;
    if (!result) error_ = QStringLiteral("Could not load product info.");
    rebuild();
}

// Opens the checkout with one copy of this book. The id is the one the screen was opened with,
// while name, price and counts come from the loaded data, so without that data it does nothing.
void HardcopyShowcaseScreen::buy() {
    if (!showcase_) return;
    const ShowcaseBook& b = showcase_->book;
    const QVariantMap book{{QStringLiteral("id"), bookId_},
                           {QStringLiteral("name"), b.name},
                           {QStringLiteral("price"), b.price},
                           {QStringLiteral("imageUrl"), b.coverImageUrl},
                           {QStringLiteral("qty"), 1},
                           {QStringLiteral("volumeCount"), b.volumeCount},
                           {QStringLiteral("pageCount"), b.totalPage}};
    kit_host::openRoute(this, printed_notes::checkoutRoute(), QVariantMap{{QStringLiteral("books"), QVariantList{book}}});
}

void HardcopyShowcaseScreen::openPreview(const ShowcaseVolume& volume) {
    startTask(QStringLiteral("printed notes preview"), preview(volume));
}

// The volume is taken by value, so the coroutine owns a copy while the viewer is open. The
// reference that openPreview() gets need not last that long.
QCoro::Task<void> HardcopyShowcaseScreen::preview(ShowcaseVolume volume) {
    QPointer<HardcopyShowcaseScreen> self(this);
    auto shown = kit_host::pushPage(this, new VolumeFlipbookViewer(volume), QString());
    const QVariant result = co_await std::move(shown);
    // Only the text "buy" leads on to the checkout; any other result just returns to this page.
    // self is tested first because the screen may be gone when the viewer closes.
    if (self && result.toString() == QLatin1String("buy")) self->buy();
}

// Clears the column and fills it for the present state. The loading test comes first, so a load in
// progress shows the spinner whatever data is there, and showcase_ is dereferenced only after the
// second test has found it set.
void HardcopyShowcaseScreen::rebuild() {
    clearLayout(column_);
    title_->setText(showcase_ ? showcase_->book.name : QStringLiteral("Notes"));
    // Stands before the early returns, so the bar follows showcase_ in the loading and error
    // states too.
    rebuildBuyBar();
    if (loading_) {
        column_->addSpacing(48);
        column_->addWidget(new KitSpinner(32, 3, &AppTokens::accent, this), 0, Qt::AlignHCenter);
        column_->addStretch(1);
        return;
    }
    if (error_ || !showcase_) {
        column_->addWidget(messagePanel(QStringLiteral("error_outline"), &AppTokens::danger, error_.value_or(QString()),
                                        QStringLiteral("Retry"), [this] { startTask(QStringLiteral("showcase retry"), load(true)); }, this));
        return;
    }
    const HardcopyShowcase& s = *showcase_;
    addHero(s);
    // Needs both the flag and a count above 0, so a line with "Only 0" cannot appear. A count of 5
    // with the label "left" reads "Only 5 left".
    if (s.stockIndicator.show && s.stockIndicator.leftCount > 0) {
        column_->addSpacing(12);
        auto* strip = new RoundedBox(&AppTokens::warningSoft, ColorRole(), 10, this);
        strip->setObjectName(QStringLiteral("stockStrip"));
        auto* r = new QHBoxLayout(strip);
        r->setContentsMargins(12, 10, 12, 10);
        r->addWidget(new ShopIcon(QStringLiteral("local_fire_department"), 18, &AppTokens::warning, strip));
        r->addWidget(text(QStringLiteral("Only %1 %2").arg(s.stockIndicator.leftCount).arg(s.stockIndicator.label),
                          [](const QObject* o) { return AppTokens::base(o, 700, 13, AppTokens::warning(o)); }, strip), 1);
        column_->addWidget(strip);
    }
    addVolumes(s);
    addWhatsInside(s);
    addSellingPoints(s);
    addSocialProof(s);
    addComparison(s);
    addDelivery(s);
    addFaq(s);
    column_->addSpacing(40);
    column_->addStretch(1);
}

void HardcopyShowcaseScreen::rebuildBuyBar() {
    // A widget holds one layout at a time, so the old one has to go before a new one can be set.
    // Deleting a layout deletes the layouts nested in it but not the widgets, which is why the
    // next step removes those.
    delete buyBar_->layout();
    // Direct children only: each of them deletes its own children, so a nested widget in this list
    // would be deleted twice.
    qDeleteAll(buyBar_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    // Without data there is no price to show, so the bar is hidden and left empty.
    buyBar_->setVisible(showcase_.has_value());
    if (!showcase_) return;
    const HardcopyShowcase& s = *showcase_;
    auto* row = new QHBoxLayout(buyBar_);
    row->setContentsMargins(16, 10, 16, 14);
    auto* prices = new QVBoxLayout;
    prices->setSpacing(0);
    // The struck price needs a comparison price above the book's own: 1500 against 1200 is shown,
    // 1200 against 1200 is not, and 0 counts as no comparison price.
    if (s.bundleValue.individualPrice > 0 && s.book.price < s.bundleValue.individualPrice) {
        auto* struck = text(QStringLiteral("₹%1").arg(s.bundleValue.individualPrice), [](const QObject* o) {
            TextStyle st = AppTokens::caption(o);
            st.font.setStrikeOut(true);
            return st;
        }, buyBar_);
        struck->setObjectName(QStringLiteral("struckPrice"));
        prices->addWidget(struck);
    }
    prices->addWidget(text(QStringLiteral("₹%1").arg(s.book.price), [](const QObject* o) { return AppTokens::base(o, 900, 22, AppTokens::accent(o)); }, buyBar_));
    if (!s.bundleValue.savingsLabel.isEmpty())
        prices->addWidget(text(s.bundleValue.savingsLabel, [](const QObject* o) { return AppTokens::base(o, 700, 12, AppTokens::success(o)); }, buyBar_));
    row->addLayout(prices);
    auto* buyButton = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Buy now"), QStringLiteral("shopping_bag"), [this] { buy(); }, 48, buyBar_);
    buyButton->setObjectName(QStringLiteral("buyNow"));
    buyButton->setAccessibleName(QStringLiteral("Buy now"));
    row->addWidget(buyButton, 1);
}

// The title takes the free width and pushes the trailing text, if there is one, to the right edge.
// The space below belongs to the heading, so a section adds only the gap above it.
void HardcopyShowcaseScreen::addHeading(const QString& title, const QString& trailing) {
    auto* row = new QHBoxLayout;
    row->addWidget(text(title, [](const QObject* o) { return AppTokens::titleMd(o); }, this), 1);
    if (!trailing.isEmpty()) row->addWidget(text(trailing, [](const QObject* o) { return AppTokens::base(o, 600, 12, AppTokens::accent(o)); }, this));
    column_->addLayout(row);
    column_->addSpacing(10);
}

void HardcopyShowcaseScreen::addHero(const HardcopyShowcase& s) {
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 16, this);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(10);
    // The frame measures its parent's width, so it has to be a direct child of the card and not of
    // some box inside it.
    col->addWidget(new HeroCoverFrame(s.book.coverImageUrl, card));
    col->addWidget(text(s.book.name, [](const QObject* o) { return AppTokens::titleLg(o); }, card));
    if (!s.book.description.isEmpty()) col->addWidget(text(s.book.description, [](const QObject* o) { return AppTokens::body(o); }, card));
    auto* pills = new QWidget(card);
    auto* flow = new ChipFlowLayout(pills, 6);
    // The three count pills each need a number above 0, so a figure that is not given leaves no "0
    // pages" behind. The savings pill follows its own flag.
    if (s.book.volumeCount > 0) flow->addWidget(pill(QStringLiteral("library_books"), QStringLiteral("%1 volumes").arg(s.book.volumeCount), &AppTokens::muted, pills));
    if (s.book.totalPage > 0) flow->addWidget(pill(QStringLiteral("description"), QStringLiteral("%1 pages").arg(s.book.totalPage), &AppTokens::muted, pills));
    if (s.socialProof.unitsSold > 0) flow->addWidget(pill(QStringLiteral("trending_up"), QStringLiteral("%1 sold").arg(s.socialProof.unitsSold), &AppTokens::success, pills));
    if (s.bundleValue.showsBundleSavings) flow->addWidget(pill(QStringLiteral("sell"), s.bundleValue.savingsLabel, &AppTokens::success, pills));
    col->addWidget(pills);
    if (!s.book.inclusion.isEmpty()) {
        auto* box = new RoundedBox(&AppTokens::successSoft, ColorRole(), 10, card);
        auto* r = new QHBoxLayout(box);
        r->setContentsMargins(12, 10, 12, 10);
        r->addWidget(new ShopIcon(QStringLiteral("check_circle"), 18, &AppTokens::success, box), 0, Qt::AlignTop);
        auto* c = new QVBoxLayout;
        c->addWidget(text(QStringLiteral("What's included"), [](const QObject* o) { return AppTokens::titleSm(o); }, box));
        c->addWidget(text(s.book.inclusion, [](const QObject* o) { return AppTokens::caption(o); }, box));
        r->addLayout(c, 1);
        col->addWidget(box);
    }
    column_->addWidget(card);
}

void HardcopyShowcaseScreen::addVolumes(const HardcopyShowcase& s) {
    // The test comes before the spacing, so an empty section leaves no gap on the page. The other
    // sections that can be empty keep the same order.
    if (s.volumes.isEmpty()) return;
    column_->addSpacing(20);
    addHeading(QStringLiteral("Volumes"), s.volumeStats.volumesWithPreview > 0
                                              ? QStringLiteral("%1 previews available").arg(s.volumeStats.volumesWithPreview)
                                              : QString());
    QHBoxLayout* row = nullptr;
    column_->addWidget(horizontalStrip(this, 360, &row));
    for (const ShowcaseVolume& v : s.volumes) {
        // A volume without a preview gets an empty function, so the card has no tap action. Both
        // branches are written as std::function because ?: needs one common type. The lambda
        // copies the volume, so it does not depend on the loop variable or on showcase_.
        auto* card = new ShopCard(&AppTokens::surface, &AppTokens::border, 1, 12,
                                  v.hasPreview ? std::function<void()>([this, v] { openPreview(v); }) : std::function<void()>(), this);
        card->setObjectName(QStringLiteral("volumeCard"));
        card->setAccessibleName(QStringLiteral("Vol %1 — %2").arg(v.volNo).arg(v.label));
        card->setFixedWidth(180);
        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(10, 10, 10, 10);
        col->setSpacing(6);
        // Whole-number arithmetic, so the product comes first: 160 × 707 is 113120, and dividing
        // by 500 gives 226. Dividing 707 by 500 first would give 1. The 160 is the card's width of
        // 180 less its two margins of 10.
        const int cw = 160, ch = 160 * 707 / 500;
        if (!v.coverImageUrl.isEmpty()) {
            // A volume's cover that fails shows the image view's own failure picture.
            col->addWidget(cover(v.coverImageUrl, cw, ch, {}, card));
        } else {
            // Without a cover the volume gets a block of the same size in its spine colour with
            // its number on it, so the titles of neighbouring cards stay level.
            const QColor spine = spineColor(v.spineColorHex);
            auto* area = new RoundedBox(kit_color::fixed(spine), ColorRole(), 8, card);
            area->setObjectName(QStringLiteral("volumeSpine"));
            area->setFixedSize(cw, ch);
            auto* a = new QVBoxLayout(area);
            a->addStretch(1);
            a->addWidget(text(QStringLiteral("Vol %1").arg(v.volNo), [](const QObject* o) { return AppTokens::base(o, 800, 16, QColor(Qt::white)); }, area));
            col->addWidget(area);
        }
        auto* t = text(QStringLiteral("Vol %1 — %2").arg(v.volNo).arg(v.label), [](const QObject* o) { return AppTokens::titleSm(o); }, card);
        t->setMaxLines(2);
        col->addWidget(t);
        if (!v.subtitle.isEmpty()) {
            auto* st = text(v.subtitle, [](const QObject* o) { return AppTokens::caption(o); }, card);
            st->setMaxLines(2);
            col->addWidget(st);
        }
        // Pushes the footer to the bottom of the card, so page counts line up across the strip
        // whether a title takes one line or two.
        col->addStretch(1);
        auto* foot = new QHBoxLayout;
        foot->addWidget(new ShopIcon(QStringLiteral("menu_book"), 14, &AppTokens::muted, card));
        foot->addWidget(text(QStringLiteral("%1 pp").arg(v.pageCount), [](const QObject* o) { return AppTokens::caption(o); }, card), 1);
        // Shown under the same flag that gives the card its tap action, so the pill marks exactly
        // the cards that open something.
        if (v.hasPreview) foot->addWidget(pill(QStringLiteral("auto_stories"), QStringLiteral("Preview"), &AppTokens::accent, card));
        col->addLayout(foot);
        row->addWidget(card);
    }
    row->addStretch(1);
}

void HardcopyShowcaseScreen::addWhatsInside(const HardcopyShowcase& s) {
    // The pointers refer to string literals, which last for the whole run, so the copies put into
    // kept stay good.
    struct Stat { const char* icon; qint64 value; const char* label; };
    const WhatsInsideMetrics& m = s.whatsInside;
    const Stat all[] = {{"menu_book", m.totalPages, "pages"},        {"topic", m.totalTopics, "topics"},
                        {"image", m.totalDiagrams, "diagrams"},       {"checklist", m.totalMcqs, "MCQs"},
                        {"local_hospital", m.totalClinicalCases, "clinical cases"}, {"account_tree", m.totalFlowcharts, "flowcharts"}};
    QList<Stat> kept;
    // Figures of 0 or less are dropped before the grid is laid out, so the remaining cards close
    // up without holes. When none is left, the heading is not drawn either.
    for (const Stat& st : all)
        if (st.value > 0) kept << st;
    if (kept.isEmpty()) return;
    column_->addSpacing(24);
    addHeading(QStringLiteral("What's inside"));
    auto* grid = new QGridLayout;
    grid->setSpacing(10);
    for (int i = 0; i < kept.size(); ++i) {
        auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, this);
        auto* r = new QHBoxLayout(card);
        r->setContentsMargins(12, 10, 12, 10);
        r->addWidget(softAccentSquare(QString::fromLatin1(kept[i].icon), card));
        auto* c = new QVBoxLayout;
        c->setSpacing(0);
        c->addWidget(text(QString::number(kept[i].value), [](const QObject* o) { return AppTokens::titleSm(o); }, card));
        c->addWidget(text(QString::fromLatin1(kept[i].label), [](const QObject* o) { return AppTokens::caption(o); }, card));
        r->addLayout(c, 1);
        // Fills two columns row by row: i = 2 goes to row 1, column 0, and i = 3 to row 1, column
        // 1. An odd number of cards leaves the last cell free.
        grid->addWidget(card, i / 2, i % 2);
    }
    column_->addLayout(grid);
}

void HardcopyShowcaseScreen::addSellingPoints(const HardcopyShowcase& s) {
    if (s.sellingPoints.isEmpty()) return;
    column_->addSpacing(24);
    addHeading(QStringLiteral("Why students love these notes"));
    for (const SellingPoint& p : s.sellingPoints) {
        auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, this);
        auto* r = new QHBoxLayout(card);
        r->setContentsMargins(12, 10, 12, 10);
        // The icon key comes from the data, and pointIcon() has an answer for unknown keys, so no
        // card is without an icon. Aligned to the top, the badge stays beside the title when the
        // body runs long.
        r->addWidget(softAccentSquare(pointIcon(p.icon), card), 0, Qt::AlignTop);
        auto* c = new QVBoxLayout;
        c->addWidget(text(p.title, [](const QObject* o) { return AppTokens::titleSm(o); }, card));
        c->addWidget(text(p.body, [](const QObject* o) { return AppTokens::caption(o); }, card));
        r->addLayout(c, 1);
        column_->addWidget(card);
        column_->addSpacing(8);
    }
}

void HardcopyShowcaseScreen::addSocialProof(const HardcopyShowcase& s) {
    const SocialProof& p = s.socialProof;
    // Sales or testimonials bring up the section; ratings alone do not. Inside it, the rating line
    // and the strip each have a test of their own.
    if (p.unitsSold <= 0 && p.testimonials.isEmpty()) return;
    column_->addSpacing(24);
    auto* line = new QHBoxLayout;
    line->addWidget(new ShopIcon(QStringLiteral("verified_user"), 18, &AppTokens::success, this));
    line->addWidget(text(QStringLiteral("%1 %2").arg(p.unitsSold).arg(p.unitsSoldLabel), [](const QObject* o) { return AppTokens::titleSm(o); }, this), 1);
    column_->addLayout(line);
    if (p.ratingsCount > 0) {
        auto* r = new QHBoxLayout;
        r->addWidget(new ShopIcon(QStringLiteral("star"), 16, &AppTokens::warning, this));
        // The average is formatted with one decimal: 4.666 gives "4.7" and 5 gives "5.0".
        r->addWidget(text(QStringLiteral("%1 · %2 reviews").arg(QString::number(p.ratingsAvg, 'f', 1)).arg(p.ratingsCount),
                          [](const QObject* o) { return AppTokens::caption(o); }, this), 1);
        column_->addLayout(r);
    }
    // Ends after the figures when there are no testimonials, so no empty strip 180 high is left on
    // the page.
    if (p.testimonials.isEmpty()) return;
    column_->addSpacing(8);
    QHBoxLayout* row = nullptr;
    column_->addWidget(horizontalStrip(this, 180, &row));
    for (const ShowcaseTestimonial& t : p.testimonials) {
        auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, this);
        card->setFixedWidth(280);
        auto* c = new QVBoxLayout(card);
        c->setContentsMargins(12, 12, 12, 12);
        auto* head = new QHBoxLayout;
        // A circular avatar: the photo rounded to a circle, else a person on the soft accent.
        QWidget* avatar = cover(t.photoUrl, 36, 36, [](QWidget* parent) {
            // The radius of 18 is half the side of 36, which makes the box a circle. The same 18
            // is passed to cover() below for the photo.
            auto* b = new RoundedBox(&AppTokens::accentSoft, ColorRole(), 18, parent);
            auto* l = new QVBoxLayout(b);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(new ShopIcon(QStringLiteral("person"), 18, &AppTokens::accent, b), 0, Qt::AlignCenter);
            return static_cast<QWidget*>(b);
        }, card, 18);
        avatar->setObjectName(QStringLiteral("testimonialAvatar"));
        head->addWidget(avatar);
        auto* who = new QVBoxLayout;
        who->addWidget(text(t.name, [](const QObject* o) { return AppTokens::titleSm(o); }, card));
        if (!t.examCleared.isEmpty()) who->addWidget(text(t.examCleared, [](const QObject* o) { return AppTokens::base(o, 600, 12, AppTokens::accent(o)); }, card));
        head->addLayout(who, 1);
        c->addLayout(head);
        auto* body = text(t.text, [](const QObject* o) { return AppTokens::caption(o); }, card);
        // The strip has a fixed height, so the text is cut at five lines to keep a long
        // testimonial from outgrowing its card.
        body->setMaxLines(5);
        c->addWidget(body);
        c->addStretch(1);
        row->addWidget(card);
    }
    row->addStretch(1);
}

namespace {

// One line of the comparison: feature, ours and theirs sharing the width 3 : 2 : 2 whatever
// their texts' lengths.
QWidget* comparisonLine(QWidget* line, const std::array<KitText*, 3>& cells) {
    auto* r = new QHBoxLayout(line);
    r->setContentsMargins(10, 8, 10, 8);
    r->setSpacing(8);
    const int shares[] = {3, 2, 2};
    for (int i = 0; i < 3; ++i) {
        cells[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        r->addWidget(cells[i], shares[i]);
    }
    return line;
}

}  // namespace

void HardcopyShowcaseScreen::addComparison(const HardcopyShowcase& s) {
    if (s.comparisonTable.isEmpty()) return;
    column_->addSpacing(24);
    addHeading(QStringLiteral("How we compare"));
    auto* table = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, this);
    auto* col = new QVBoxLayout(table);
    col->setContentsMargins(4, 4, 4, 4);
    col->setSpacing(0);
    auto* header = new RoundedBox(&AppTokens::accentSoft, ColorRole(), 8, table);
    header->setObjectName(QStringLiteral("comparisonHeader"));
    // The header goes through comparisonLine() like the rows below and stands in the same column
    // layout, so it has their width and its titles sit above their cells. The order of the cells
    // is feature, ours, competitor.
    col->addWidget(comparisonLine(header, {text(QStringLiteral("Feature"), [](const QObject* o) { return AppTokens::base(o, 700, 12, AppTokens::muted(o)); }, header),
                                           text(QStringLiteral("Morventa"), [](const QObject* o) { return AppTokens::base(o, 700, 12, AppTokens::accent(o)); }, header),
                                           text(QStringLiteral("Others"), [](const QObject* o) { return AppTokens::base(o, 700, 12, AppTokens::muted(o)); }, header)}));
    for (int i = 0; i < s.comparisonTable.size(); ++i) {
        const ComparisonRow& r = s.comparisonTable[i];
        // A rule stands between rows but not above the first, where the header's fill already
        // marks the edge.
        if (i > 0) {
            auto* divider = new RoundedBox(&AppTokens::border, ColorRole(), 0, table);
            divider->setObjectName(QStringLiteral("comparisonDivider"));
            divider->setFixedHeight(1);
            col->addWidget(divider);
        }
        auto* line = new QWidget(table);
        line->setObjectName(QStringLiteral("comparisonRow"));
        col->addWidget(comparisonLine(line, {text(r.feature, [](const QObject* o) { return AppTokens::body(o); }, line),
                                             text(r.ours, [](const QObject* o) { return AppTokens::base(o, 600, 13, AppTokens::accent(o)); }, line),
                                             text(r.competitor, [](const QObject* o) { return AppTokens::caption(o); }, line)}));
    }
    column_->addWidget(table);
}

// This section has no test for empty data. The rows for shipping and returns are drawn in any
// case, and the other two only when their conditions hold.
void HardcopyShowcaseScreen::addDelivery(const HardcopyShowcase& s) {
    column_->addSpacing(24);
    addHeading(QStringLiteral("Delivery & returns"));
    auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, this);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(12, 12, 12, 12);
    col->setSpacing(10);
    // Called only within this method, so it can capture box and col by reference. An empty caption
    // leaves the title alone in its row, without a blank line below it.
    auto addRow = [&](const QString& icon, const QString& title, const QString& caption) {
        auto* r = new QHBoxLayout;
        auto* badge = new RoundedBox(&AppTokens::successSoft, ColorRole(), 8, box);
        badge->setFixedSize(34, 34);
        auto* b = new QVBoxLayout(badge);
        b->setContentsMargins(0, 0, 0, 0);
        b->addWidget(new ShopIcon(icon, 18, &AppTokens::success, badge), 0, Qt::AlignCenter);
        r->addWidget(badge, 0, Qt::AlignTop);
        auto* c = new QVBoxLayout;
        c->setSpacing(0);
        c->addWidget(text(title, [](const QObject* o) { return AppTokens::titleSm(o); }, box));
        if (!caption.isEmpty()) c->addWidget(text(caption, [](const QObject* o) { return AppTokens::caption(o); }, box));
        r->addLayout(c, 1);
        col->addLayout(r);
    };
    const DeliveryPromise& d = s.deliveryPromise;
    addRow(QStringLiteral("local_shipping"), QStringLiteral("Ships in %1 days").arg(d.shipsInDays), d.packagingNote);
    addRow(QStringLiteral("assignment_return"), QStringLiteral("Easy returns"), d.returnPolicy);
    if (d.codAvailable) addRow(QStringLiteral("payments"), QStringLiteral("Cash on Delivery available"), QStringLiteral("Pay when the courier hands you the package"));
    // A threshold of 0 or less counts as no offer. A value of 999 reads "Free shipping above
    // ₹999".
    if (d.freeShippingAboveInr > 0)
        addRow(QStringLiteral("local_offer"), QStringLiteral("Free shipping above ₹%1").arg(d.freeShippingAboveInr), QStringLiteral("On all paid orders above the threshold"));
    column_->addWidget(box);
}

void HardcopyShowcaseScreen::addFaq(const HardcopyShowcase& s) {
    if (s.faq.isEmpty()) return;
    column_->addSpacing(24);
    addHeading(QStringLiteral("Frequently asked"));
    for (const FaqRow& f : s.faq) {
        // Collapsed at first; the question expands its answer.
        auto* holder = new QWidget(this);
        auto* col = new QVBoxLayout(holder);
        col->setContentsMargins(0, 0, 0, 0);
        // Made before the question, whose callback needs the pointer, but added to the layout
        // after it, so it appears below.
        auto* answer = text(f.a, [](const QObject* o) { return AppTokens::caption(o); }, holder);
        answer->setObjectName(QStringLiteral("faqAnswer"));
        answer->setVisible(false);
        auto* question = new ShopCard(ColorRole(), ColorRole(), 0, 8, {}, holder);
        // Each question opens and closes its own answer and leaves the others alone. The plain
        // pointer holds because both widgets are children of the same holder. Whether an answer is
        // open is kept only in the widget, so a rebuild() closes them all.
        question->setOnTap([answer] { answer->setVisible(!answer->isVisible()); });
        // Lets the question take focus by the Tab key as well as by a click.
        question->setFocusPolicy(Qt::StrongFocus);
        question->setObjectName(QStringLiteral("faqQuestion"));
        question->setAccessibleName(f.q);
        auto* qr = new QHBoxLayout(question);
        qr->setContentsMargins(8, 8, 8, 8);
        qr->addWidget(text(f.q, [](const QObject* o) { return AppTokens::titleSm(o); }, question), 1);
        qr->addWidget(new ShopIcon(QStringLiteral("expand_more"), 18, &AppTokens::muted, question));
        col->addWidget(question);
        col->addWidget(answer);
        column_->addWidget(holder);
    }
}
