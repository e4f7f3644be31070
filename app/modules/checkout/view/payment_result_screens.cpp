/*
 * Builds the three pages shown after a payment and handles the ways out of them. The first two
 * have no layout of their own: their constructors create a head, a sheet and a badge, and
 * resizeEvent places these by hand, so the parts have no position until the first resize. The
 * third is a scrolling receipt filled from an argument map. Its first show may start
 * spawnBookOrder, whose reply passes through orderFailed_ to showOrderState, and the Retry button
 * runs the same coroutine again. The first and third pages share goDashboardClearing as their way
 * home.
 */
#include "app/modules/checkout/view/payment_result_screens.h"
#include "app/helpers/theme_context.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/api_service/checkout_api.h"
#include "app/core/route_args.h"
#include "app/core/task_starter.h"
#include "app/helpers/responsive_helper.h"
#include "app/modules/checkout/checkout.h"
#include "app/modules/checkout/store/payment_result_texts.h"
#include "app/modules/checkout/store/variant_json.h"
#include "app/modules/checkout/view/ordered_book_list_screen.h"
#include "app/modules/checkout/view/payment_status_badge.h"
#include "app/modules/checkout/view/rising_sheet.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/styled_text.h"

using checkout_view::text;

namespace {

// Clears the page stack as well as opening the dashboard, so Back from there cannot reach a
// finished payment. When no navigator is found for `from`, nothing happens.
void goDashboardClearing(QWidget* from) {
    if (Navigator* nav = Navigator::of(from)) {
        auto task = nav->pushNamedAndRemoveUntil(QStringLiteral("dashboard"), Navigator::removeAll());
        // The push yields a QVariant that is not needed here, so a small coroutine awaits it and
        // returns nothing. The task is passed as a by-value parameter because parameters live in
        // the coroutine's frame; a capture would be gone with the temporary lambda while the push
        // was still under way.
        startTask(QStringLiteral("payment result home"), [](QCoro::Task<QVariant> t) -> QCoro::Task<void> { co_await std::move(t); }(std::move(task)));
    }
}

// The success screen's head: the logo 24 below the top, the sheet's edge far enough below it
// for the badge's upper half, and the band reaching one corner radius under that edge.
constexpr int kSuccessLogoTop = 24;
constexpr int kSuccessBadgeSide = 72;
// 24 + 180 + 36 + 8 = 248. The logo ends at 204 and the badge's upper half begins at 248 - 36 =
// 212, which leaves 8 between them. The 180 is the logo side that BrandBand asks for, so the two
// must change together.
constexpr int kSuccessSheetTop = kSuccessLogoTop + 180 + kSuccessBadgeSide / 2 + 8;
// 248 + 28 = 276. The 28 has to match the radius given to the RisingSheet below: with a shorter
// band the sheet's cut corners would show the page behind them instead of the gradient.
constexpr int kSuccessBandHeight = kSuccessSheetTop + 28;
constexpr double kStatusBadgeLeft = 0.35;

// Hands the same label back so that it can be wrapped inside an addWidget call. It centres the
// text within the label; the label itself still fills the column's width.
KitText* centred(KitText* t) {
    t->setAlignment(Qt::AlignCenter);
    return t;
}

// A tinted summary card: icon, caption, bold title, and one small button.
QWidget* summaryCard(QWidget* parent, ColorRole fill, const QString& icon, ColorRole iconColour, const QString& caption,
                     const QString& title, sheet_parts::CtaButton* button) {
    auto* card = new RoundedBox(std::move(fill), [](const QObject* c) { return AppTokens::border(c); }, 14, parent);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 12, 14, 12);
    row->addWidget(new sheet_parts::IconBadge(icon, std::move(iconColour), [](const QObject* c) { return AppTokens::surface(c); }, 40, 22, 20, card));
    auto* col = new QVBoxLayout;
    // Caption and title share a column with stretch 1, so they take the spare width and push the
    // button to the card's right edge.
    col->addWidget(text(caption, restyled(AppTokens::caption, 0, AppTokens::muted), card));
    col->addWidget(text(title, restyled(AppTokens::body, 700, AppTokens::ink), card));
    row->addLayout(col, 1);
    // Callers create the button without a parent; from here the card owns it and deletes it.
    button->setParent(card);
    row->addWidget(button);
    return card;
}

// One of the app's own pictures at a fixed size, scaled to fit.
SmartAssetImage* artwork(const QString& asset, const QString& name, std::optional<QSize> size, QWidget* parent) {
    SmartAssetImage::Props props;
    props.assetPath = asset;
    props.fit = BoxFit::contain;
    // Without a size the picture keeps no fixed extent and follows its layout, as the status
    // page's head needs.
    if (size) {
        props.width = size->width();
        props.height = size->height();
    }
    auto* image = new SmartAssetImage(props, parent);
    image->setObjectName(name);
    // Fixing the widget too stops a layout from stretching or squeezing it away from the size
    // given in the props.
    if (size) image->setFixedSize(*size);
    return image;
}

// The brand gradient behind the app's logo at the head of the receipt; the sheet below rises
// over its lower part.
class BrandBand : public QWidget {
public:
    // The side margins of 16 are a starting value: the success screen's resizeEvent rewrites them
    // through layout(), so this widget must keep a layout. The stretch under the logo holds it at
    // the top whatever the band's height.
    explicit BrandBand(QWidget* parent) : QWidget(parent) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(16, kSuccessLogoTop, 16, 0);
        column->addWidget(artwork(QStringLiteral("assets/image/app_logo.png"), QStringLiteral("appLogo"), QSize(180, 180), this), 0,
                          Qt::AlignHCenter | Qt::AlignTop);
        column->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        sheet_parts::fillGradient(p, rect());
    }
};

}  // namespace

// `amount` is printed as it comes, after the rupee sign, so the caller decides its format. Band,
// sheet and badge are siblings directly under the screen, and everything that scrolls goes into
// the sheet's own column.
PaymentSuccessScreen::PaymentSuccessScreen(QString amount, QString paymentId, QString planName, std::optional<QString> bookName,
                                           QWidget* parent)
    : ScaffoldPage(parent) {
    setObjectName(QStringLiteral("PaymentSuccessScreen"));
    band_ = new BrandBand(this);
    band_->setObjectName(QStringLiteral("brandBand"));
    sheet_ = new RisingSheet([](const QObject* c) { return AppTokens::scaffold(c); }, 28, this);
    sheet_->setObjectName(QStringLiteral("successSheet"));
    auto* sheetColumn = new QVBoxLayout(sheet_);
    sheetColumn->setContentsMargins(0, 0, 0, 0);
    // The top margin is 36 + 14 = 50: the badge's lower half covers the first 36 of the sheet and
    // 14 more keep the first line off it.
    PageScroll scroll = PageScroll::make(sheet_, QMargins(16, kSuccessBadgeSide / 2 + 14, 16, 24), 10);
    sheetColumn->addWidget(scroll.area);
    // Kept because resizeEvent changes this column's side margins with the window's width.
    column_ = scroll.column;
    // A child of the screen, not of the sheet: Qt clips children to their parent, and half of this
    // badge lies above the sheet's edge.
    badge_ = new sheet_parts::IconBadge(QStringLiteral("check"), [](const QObject*) { return QColor(Qt::white); },
                                        [](const QObject* c) { return AppTokens::success(c); }, kSuccessBadgeSide, 40,
                                        kSuccessBadgeSide / 2.0, this);
    badge_->setObjectName(QStringLiteral("successBadge"));
    QWidget* body = scroll.body;
    auto* col = scroll.column;
    col->addWidget(centred(text(QStringLiteral("inclusive of GST"), restyled(AppTokens::caption, 0, AppTokens::muted), body)));
    col->addWidget(centred(text(QStringLiteral("₹") + amount, restyled(AppTokens::displayMd, 800,
                                                                       AppTokens::ink), body, QStringLiteral("paidAmount"))));
    col->addWidget(centred(text(QStringLiteral("Payment Successful!"), restyled(AppTokens::titleLg, 700, AppTokens::ink), body)));
    col->addWidget(centred(text(QStringLiteral("Congratulations!! Your payment was \nsuccessful."), restyled(AppTokens::body, 0,
                                                                                                             AppTokens::muted), body)));
    col->addWidget(centred(text(QStringLiteral("Payment ID : ") + paymentId, restyled(AppTokens::caption, 0, AppTokens::muted), body,
                                QStringLiteral("paymentIdLine"))));
    col->addSpacing(10);
    // Capturing `this` is sound because the button ends up inside the screen's own widget tree and
    // is destroyed with it.
    auto* start = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Start Learning"), QString(),
                                             [this] { goDashboardClearing(this); }, 36);
    start->setFill([](const QObject* c) { return AppTokens::success(c); });  // the plan card's own colour
    start->setObjectName(QStringLiteral("startLearning"));
    start->setAccessibleName(QStringLiteral("Start Learning"));
    col->addWidget(summaryCard(body, [](const QObject* c) { return AppTokens::successSoft(c); }, QStringLiteral("workspace_premium"),
                               [](const QObject* c) { return AppTokens::success(c); }, QStringLiteral("Your Plan"), planName, start));
    // A purchase without a book has no value here and gets the plan card alone. An empty but
    // present name would still produce the order card.
    if (bookName) {
        auto* track = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Track Order"), QString(),
                                                 [this] { kit_host::openPage(this, new OrderedBookListScreen(new OrderedBookStore), QStringLiteral("orderedbooklistscreen")); },
                                                 36);
        // The brand blue, flat: the order card's button is not the gradient's large call to action.
        track->setFill([](const QObject*) { return QColor(0xFF0048D0); });
        track->setObjectName(QStringLiteral("trackOrder"));
        track->setAccessibleName(QStringLiteral("Track Order"));
        col->addWidget(summaryCard(body, [](const QObject* c) { return AppTokens::accentSoft(c); }, QStringLiteral("menu_book"),
                                   [](const QObject* c) { return AppTokens::accent(c); }, QStringLiteral("Your Order"), *bookName, track));
    }
    // Takes up the leftover height, so on a tall window the cards stay together under the text
    // instead of spreading out.
    col->addStretch(1);
}

// The three parts are placed from the constants above, so the head keeps its height and the sheet
// alone grows or shrinks with the window. At a height of 800 the sheet gets 800 - 248 = 552.
void PaymentSuccessScreen::resizeEvent(QResizeEvent* event) {
    ScaffoldPage::resizeEvent(event);
    band_->setGeometry(0, 0, width(), kSuccessBandHeight);
    // A window shorter than 248 gives the sheet a height of 0 rather than a negative one.
    sheet_->setGeometry(0, kSuccessSheetTop, width(), std::max(0, height() - kSuccessSheetTop));
    // Centres the badge on the sheet's edge: with a height of 72 its top is at 248 - 36 = 212.
    badge_->move((width() - badge_->width()) / 2, kSuccessSheetTop - badge_->height() / 2);
    // The badge overlaps both band and sheet, and among siblings the topmost is drawn last, so it
    // has to stay in front.
    badge_->raise();
    // The cards' side margins, widened so the content stays within its width cap, centred.
    const int side = width() > 600 ? 32 : 16;
    band_->layout()->setContentsMargins(side, kSuccessLogoTop, side, 0);
    // The cap can be infinite, meaning no limit; converting infinity to int is undefined, hence
    // the isfinite test before the cast. For a width of 1000 and a cap of 600, spare is (1000 - 64
    // - 600) / 2 = 168 and each side margin becomes 32 + 168 = 200. A window narrower than the cap
    // gives spare 0.
    const double cap = ResponsiveHelper::contentMaxWidth(this);
    const int spare = std::isfinite(cap) ? std::max(0, (width() - 2 * side - int(cap)) / 2) : 0;
    // Top and bottom are read back and written unchanged, since the top one holds the room for the
    // badge.
    const QMargins m = column_->contentsMargins();
    column_->setContentsMargins(side + spare, m.top(), side + spare, m.bottom());
}

// Returning without ignore() leaves the key event accepted, so a parent widget does not act on the
// same Back press. Other keys go to QWidget, which ignores them and lets them travel on to the
// parent.
void PaymentSuccessScreen::keyPressEvent(QKeyEvent* event) {
    // Back does not return to the payment: it leads home.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) return goDashboardClearing(this);
    QWidget::keyPressEvent(event);
}

// One layout serves both outcomes: `kind` selects the object name, badge, title, colour, message
// and button label, and only a success shows the payment id line.
PaymentStatusScreen::PaymentStatusScreen(Kind kind, qint64 amount, QDateTime when, std::optional<QString> paymentId, QWidget* parent)
    : ScaffoldPage(parent) {
    const bool ok = kind == Kind::success;
    setObjectName(ok ? QStringLiteral("PaymentSuccessfulScreen") : QStringLiteral("PaymentFailedScreen"));
    // The upper third: the payment picture on the brand gradient, clear of the badge's upper half.
    head_ = new QWidget(this);
    auto* headColumn = new QVBoxLayout(head_);
    // The badge's upper half hangs over the bottom of this area, so that much plus 8 is kept free
    // of the picture.
    headColumn->setContentsMargins(24, 24, 24, PaymentStatusBadge::kDiameter / 2 + 8);
    // No size is passed because the head's height changes with the window and the picture is to
    // fit whatever is left.
    headColumn->addWidget(artwork(QStringLiteral("assets/image/payment_logo.png"), QStringLiteral("paymentLogo"), std::nullopt, head_));
    sheet_ = new RisingSheet([](const QObject* c) { return AppTokens::surface(c); }, 28, this);
    sheet_->setObjectName(QStringLiteral("statusSheet"));
    auto* sheet = sheet_;
    auto* col = new QVBoxLayout(sheet);
    // Mirrors the head's margin: the badge's lower half plus 16 stays free above the first line.
    // The margins count towards the sheet's minimum height, which resizeEvent reads.
    col->setContentsMargins(28, PaymentStatusBadge::kDiameter / 2 + 16, 28, 28);
    col->setSpacing(8);
    badge_ = new PaymentStatusBadge(ok ? PaymentStatusBadge::Status::success : PaymentStatusBadge::Status::failed, this);
    col->addWidget(centred(text(QStringLiteral("inclusive of GST"), restyled(AppTokens::caption, 0, AppTokens::muted), sheet)));
    col->addWidget(centred(text(QStringLiteral("₹ ") + QString::number(amount), restyled(AppTokens::displayMd, 700, AppTokens::ink), sheet,
                                QStringLiteral("statusAmount"))));
    col->addWidget(centred(text(ok ? QStringLiteral("Payment Successful!") : QStringLiteral("Payment Failed!"),
                                restyled(AppTokens::titleLg, 700,
                                         ok ? AppTokens::success : AppTokens::danger), sheet, QStringLiteral("statusTitle"))));
    col->addWidget(centred(text(ok ? QStringLiteral("Congratulations!! Your payment was successful.")
                                   : QStringLiteral("Hey, seems like there was some trouble.\nWe are there with you, just hold back."),
                                restyled(AppTokens::body, 0, AppTokens::ink2), sheet)));
    // This stretch and the equal one below share the spare height, so the id and time float midway
    // between the message and the button, which stays at the bottom.
    col->addStretch(1);
    if (ok)
        col->addWidget(centred(text(QStringLiteral("Payment ID : ") + paymentId.value_or(QString()), restyled(AppTokens::caption, 0,
                                                                                                              AppTokens::muted), sheet)));
    col->addWidget(centred(text(payment_result::dateTimeText(when), restyled(AppTokens::caption, 0,
                                                                             AppTokens::muted), sheet, QStringLiteral("statusWhen"))));
    col->addStretch(1);
    auto* go = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::gradient, ok ? QStringLiteral("Let’s Start") : QStringLiteral("Retry Payment"),
                                          QString(), [this] { kit_host::openRoute(this, QStringLiteral("dashboard")); }, 44, sheet);
    go->setObjectName(QStringLiteral("statusAction"));
    // Taken from the label, so the spoken name follows the outcome without a second choice on
    // `ok`.
    go->setAccessibleName(go->label());
    col->addWidget(go);
    sheet_parts::keepCentred(sheet, 640);
}

// The sheet takes the lower two thirds (less when its content needs more) and the badge sits
// across its top edge, its left edge at 35 % of the width.
void PaymentStatusScreen::resizeEvent(QResizeEvent* event) {
    ScaffoldPage::resizeEvent(event);
    // With height 900 and a sheet that needs 500, top is min(300, 400) = 300, the plain third. If
    // the sheet needs 700, top drops to 200 and the head gives up the room. If even the whole
    // window is too small, as with height 600 and a need of 700, the negative result is raised to
    // 0 and the head disappears.
    const int top = std::max(0, std::min(height() / 3, height() - sheet_->minimumSizeHint().height()));
    head_->setGeometry(0, 0, width(), top);
    sheet_->setGeometry(0, top, width(), height() - top);
    // At a width of 400 the visible circle starts at x = 140. placeOnEdge allows for the shadow
    // around the circle, so plain move() with these numbers would put it too far right and down.
    badge_->placeOnEdge(qRound(width() * kStatusBadgeLeft), top);
    badge_->raise();
}

// The brand gradient behind the sheet.
void PaymentStatusScreen::paintEvent(QPaintEvent*) {
    // Painted over the whole page rather than the head, so the gradient also shows in the sheet's
    // rounded corners whatever `top` is.
    QPainter p(this);
    sheet_parts::fillGradient(p, rect());
}

// Everything is read from args_, which also stays in the object because the order request is built
// from it later, on each attempt. Missing entries shorten the page: no gateway order, no breakdown
// or no e-mail simply means no such line or card.
PaymentSuccessV2Screen::PaymentSuccessV2Screen(QVariantMap args, QWidget* parent) : ScaffoldPage(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("PaymentSuccessV2Screen"));
    // A missing key and a null value both come back as nullopt; any other value, a number for
    // instance, is turned into text through its JSON form. Callers then fold nullopt into an empty
    // string and test that alone.
    const auto textOf = [this](const char* key) -> std::optional<QString> {
        const QString k = QString::fromLatin1(key);
        if (!args_.contains(k) || args_.value(k).isNull()) return std::nullopt;
        return json_kit::textForm(jsonFromVariant(args_.value(k)));
    };
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QWidget(this);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(20, 16, 20, 8);
    barRow->addWidget(text(QStringLiteral("Order placed"), restyled(AppTokens::titleLg, 700,
                                                                    AppTokens::ink), bar, QStringLiteral("receiptTitle")));
    outer->addWidget(bar);
    PageScroll scroll = PageScroll::make(this, QMargins(20, 12, 20, 24), 10);
    outer->addWidget(scroll.area, 1);
    QWidget* body = scroll.body;
    auto* col = scroll.column;
    const QColor teal(0x14, 0xA3, 0x8B);
    col->addWidget(new sheet_parts::IconBadge(QStringLiteral("local_shipping"), kit_color::fixed(teal), kit_color::fixed(kit_color::at(teal, 0.14)),
                                              80, 56, 40, body),
                   0, Qt::AlignHCenter);
    col->addWidget(centred(text(QStringLiteral("Order placed!"), [](const QObject* c) {
        TextStyle s = AppTokens::titleLg(c);
        // Pixel sizes set by hand do not follow the text scale by themselves, so it is multiplied
        // in: at a scale of 1.25 the size is 24 * 1.25 = 30.
        s.font.setPixelSize(int(std::lround(24 * theme_context::textScale(c))));
        s.font.setWeight(QFont::ExtraBold);
        return s;
    }, body)));
    col->addWidget(centred(text(QStringLiteral("Your hardcopy notes are on their way"), restyled(AppTokens::titleMd, 700,
                                                                                                 AppTokens::muted), body)));
    // The receipt's fine print (the gateway order and the GST note) sits a step below captions.
    const KitText::StyleFor smallCaption = [](const QObject* c) {
        TextStyle s = AppTokens::caption(c);
        s.color = AppTokens::muted(c);
        // Rounded to the nearest whole pixel: a scale of 1.25 gives 12.5, which lround takes to
        // 13.
        s.font.setPixelSize(int(std::lround(10 * theme_context::textScale(c))));
        return s;
    };
    const QString gatewayOrder = textOf("razorpay_order_id").value_or(QString());
    if (!gatewayOrder.isEmpty())
        col->addWidget(centred(text(QStringLiteral("Payment ID: ") + gatewayOrder, smallCaption, body,
                                    QStringLiteral("receiptPaymentId"))));
    const QVariant breakdownValue = args_.value(QStringLiteral("pricing_breakdown"));
    // Anything but a map, including a missing value, leaves out the whole summary card.
    if (RouteArgs::isMap(breakdownValue)) {
        const payment_result::Breakdown b = payment_result::Breakdown::from(jsonFromVariant(breakdownValue));
        auto* card = new RoundedBox([](const QObject* c) { return AppTokens::surface(c); }, [](const QObject* c) { return AppTokens::border(c); }, 14, body);
        card->setObjectName(QStringLiteral("orderSummary"));
        auto* cc = new QVBoxLayout(card);
        cc->setContentsMargins(16, 14, 16, 14);
        cc->addWidget(text(QStringLiteral("Order summary"), restyled(AppTokens::titleSm, 800, AppTokens::ink), card));
        // Adds one label and value row to the card. The bool `teal` hides the colour of that name
        // declared above, which is why the colour is written out again inside. The lambda captures
        // by reference and is used only within this block, while `card` and `cc` are in scope.
        const auto line = [&](const QString& label, const QString& value, bool teal) {
            auto* r = new QHBoxLayout;
            r->addWidget(text(label, restyled(AppTokens::caption, 0, AppTokens::muted), card), 1);
            r->addWidget(text(value, teal ? KitText::StyleFor([](const QObject* c) {
                                  TextStyle s = AppTokens::caption(c);
                                  s.color = QColor(0x14, 0xA3, 0x8B);
                                  s.font.setWeight(QFont::Bold);
                                  return s;
                              })
                                          : restyled(AppTokens::caption, 700, AppTokens::ink),
                              card));
            cc->addLayout(r);
        };
        for (const auto& book : b.books)
            line(book.name.isEmpty() ? QStringLiteral("Hardcopy notes") : book.name, QStringLiteral("₹") + QString::number(book.unitPrice), false);
        // This row and the delivery and coupon rows appear only for amounts above 0. A discount of
        // 50 at 10 percent reads "Combo discount (-10%)" with "-₹50"; a percentage below 1 drops
        // the bracket and keeps the amount.
        if (b.comboDiscount > 0)
            line(b.comboPercent >= 1 ? QStringLiteral("Combo discount (-") + QString::number(b.comboPercent) + QStringLiteral("%)")
                                     : QStringLiteral("Combo discount"),
                 QStringLiteral("-₹") + QString::number(b.comboDiscount), true);
        if (b.deliveryAmount > 0)
            line(QStringLiteral("Delivery") + (b.courier.isEmpty() ? QString() : QStringLiteral(" (") + b.courier + QLatin1Char(')')),
                 QStringLiteral("₹") + QString::number(b.deliveryAmount), false);
        if (b.couponDiscount > 0)
            line(QStringLiteral("Coupon (") + b.couponCode + QLatin1Char(')'), QStringLiteral("-₹") + QString::number(b.couponDiscount), true);
        auto* total = new QHBoxLayout;
        total->addWidget(text(QStringLiteral("Total paid"), restyled(AppTokens::titleSm, 800, AppTokens::ink), card), 1);
        // The total comes from the breakdown and is not added up from the rows, so a row left out
        // above does not change it.
        total->addWidget(text(QStringLiteral("₹") + QString::number(b.grandTotal), restyled(AppTokens::titleMd, 900,
                                                                                            AppTokens::accent), card,
                              QStringLiteral("totalPaid")));
        cc->addLayout(total);
        // A rate of 18 and an amount of 90 read "incl. GST 18% (₹90)".
        auto* gst = text(QStringLiteral("incl. GST ") + QString::number(b.gstRate) + QStringLiteral("% (₹") + QString::number(b.gstAmount) +
                             QLatin1Char(')'),
                         smallCaption, card, QStringLiteral("gstNote"));
        gst->setAlignment(Qt::AlignRight);
        cc->addWidget(gst);
        col->addWidget(card);
    }
    const QString orderNumber = textOf("order_number").value_or(QString());
    auto* notes = new RoundedBox([](const QObject* c) { return AppTokens::surface(c); }, [](const QObject* c) { return AppTokens::border(c); }, 14, body);
    auto* nr = new QHBoxLayout(notes);
    nr->setContentsMargins(14, 12, 14, 12);
    const QColor amber(0xE8, 0x9B, 0x20);
    nr->addWidget(new sheet_parts::IconBadge(QStringLiteral("local_shipping"), kit_color::fixed(amber), kit_color::fixed(kit_color::at(amber, 0.14)),
                                             40, 22, 10, notes));
    auto* nc = new QVBoxLayout;
    nc->addWidget(text(QStringLiteral("Hardcopy notes"), restyled(AppTokens::titleSm, 800, AppTokens::ink), notes));
    nc->addWidget(text(orderNumber.isEmpty() ? QStringLiteral("Ships in 2-4 working days") : QStringLiteral("Order #") + orderNumber,
                       restyled(AppTokens::caption, 0, AppTokens::muted), notes, QStringLiteral("receiptOrderNumber")));
    orderLine_ = text(QString(), restyled(AppTokens::caption, 600, AppTokens::danger), notes, QStringLiteral("receiptOrderFailed"));
    // Hidden explicitly, since a child that is not would appear along with the page.
    // showOrderState is what reveals this line and the Retry button, and always both together.
    orderLine_->hide();
    nc->addWidget(orderLine_);
    nr->addLayout(nc, 1);
    // Retry starts the same coroutine as the first attempt; the request is rebuilt from the
    // unchanged args_, so both send the same order.
    retry_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("Retry"), QStringLiteral("refresh"),
                                        [this] { startTask(QStringLiteral("receipt order retry"), spawnBookOrder()); }, 32, notes);
    retry_->setObjectName(QStringLiteral("receiptRetry"));
    retry_->setAccessibleName(QStringLiteral("Retry the book order"));
    retry_->hide();
    nr->addWidget(retry_);
    // Tracking needs a number to look up, so without one there is no button. The lambda copies
    // orderNumber because the local is gone by the time the button is pressed.
    if (!orderNumber.trimmed().isEmpty()) {
        auto* track = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("Track →"), QString(),
                                                 [this, orderNumber] {
                                                     kit_host::openRoute(this, QStringLiteral("trackorder"),
                                                                         QVariantMap{{QStringLiteral("orderId"), orderNumber}});
                                                 },
                                                 32, notes);
        track->setObjectName(QStringLiteral("receiptTrack"));
        track->setAccessibleName(QStringLiteral("Track order"));
        nr->addWidget(track);
    }
    col->addWidget(notes);
    const QString email = textOf("email").value_or(QString());
    if (!email.isEmpty())
        col->addWidget(centred(text(QStringLiteral("📧 Receipt sent to ") + email, restyled(AppTokens::caption, 0, AppTokens::muted), body,
                                    QStringLiteral("receiptEmail"))));
    auto* home = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Back to home"), QString(),
                                            [this] { goDashboardClearing(this); }, 50, body);
    home->setObjectName(QStringLiteral("backToHome"));
    home->setAccessibleName(QStringLiteral("Back to home"));
    col->addWidget(home);
    col->addStretch(1);
    sheet_parts::keepCentred(body, 640);
}

// A page can be shown more than once, for example after being hidden, so started_ is set before
// the task begins and later shows return early. An order is placed only when both the book and the
// address are given; otherwise no request is made and, as orderFailed_ stays false, no retry
// appears.
void PaymentSuccessV2Screen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    const QString book = args_.value(QStringLiteral("hardcopy_book_id")).toString();
    const QString address = args_.value(QStringLiteral("shipping_address_id")).toString();
    if (!book.isEmpty() && !address.isEmpty()) startTask(QStringLiteral("receipt book order"), spawnBookOrder());
}

// Sends the order and shows its outcome. showEvent and the Retry button both run it through
// startTask, so the page stays usable while the request is under way.
QCoro::Task<void> PaymentSuccessV2Screen::spawnBookOrder() {
    // The page may be closed during the wait. The guarded pointer turns null when it is destroyed,
    // and the check after co_await must come before any member is touched.
    QPointer<PaymentSuccessV2Screen> self(this);
    // Turned off before the request so that a second press cannot start another one;
    // showOrderState turns it on again once the reply is in.
    retry_->setActive(false);
    const Json body = payment_result::receiptOrder(args_.value(QStringLiteral("hardcopy_book_id")).toString(),
                                                   args_.value(QStringLiteral("shipping_address_id")).toString(),
                                                   args_.value(QStringLiteral("delivery_type")).toString(),
                                                   args_.value(QStringLiteral("razorpay_order_id")).toString());
    const CheckoutApi api;
    auto call = api.createBookOrders(body, args_.value(QStringLiteral("razorpay_order_id")).toString());
    const BookOrderReply reply = co_await std::move(call);
    if (!self) co_return;
    // The server makes this order once per gateway order, so a retry never doubles it.
    orderFailed_ = !(reply.status == 200 || reply.status == 201);
    // The text is cleared on success, so a retry that works does not leave the earlier message
    // behind.
    orderLine_->setText(orderFailed_ ? QStringLiteral("Your book order could not be placed yet: ") + reply.message : QString());
    showOrderState();
}

// Brings the message and button in line with orderFailed_. The button is reactivated in either
// case, undoing the setActive(false) made before the request; after a success it is hidden anyway.
void PaymentSuccessV2Screen::showOrderState() {
    orderLine_->setVisible(orderFailed_);
    retry_->setVisible(orderFailed_);
    retry_->setActive(true);
}
