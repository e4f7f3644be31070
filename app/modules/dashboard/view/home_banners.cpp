/*
 * Draws the home's closable strips and decides when they show. BannerStrip paints its icon, text
 * and chip itself and runs one callback for a press and another for its close mark.
 * HomeUpdateBanner and SeasonalBanner each wrap one strip and show or hide themselves in
 * refresh(). The update banner stays hidden until its coroutine load() has finished, and stores a
 * dismissed version in Preferences; the seasonal one follows the remote configuration's changed
 * signal and keeps its dismissal in memory.
 */
#include "app/modules/dashboard/view/home_banners.h"

#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/services/deep_links/deep_link_router.h"
#include "app/services/platform/remote_config_service.h"
#include "app/shell/update_manager.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/content_links.h"
#include "app/widgets/status_strip.h"

namespace {
namespace home_banners_detail {

// Pixel sizes shared by measuring, painting and the placing of the close mark, so that the text
// keeps clear of the icon and the mark.
constexpr int kPadX = 14;
constexpr int kPadY = 10;
constexpr int kIcon = 20;
constexpr int kClose = 28;

TextStyle stripText(const QObject* c) { return sheet_parts::weighted(AppTokens::body(c).withColor(AppTokens::ink(c)), 500); }
TextStyle chipText(const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c).withColor(AppTokens::surface(c)), 700); }

// The text's width plus 10 pixels at each side, or 0 without a chip, so that callers can tell
// there is nothing to reserve.
double chipWidth(const QObject* c, const QString& chip) {
    return chip.isEmpty() ? 0 : QFontMetricsF(chipText(c).font).horizontalAdvance(chip) + 20;
}

}  // namespace home_banners_detail
}  // namespace

using namespace home_banners_detail;

namespace home_banners {

BannerStrip::BannerStrip(QString icon, QString text, bool wraps, QString chip, std::function<void()> onTap, std::function<void()> onClose,
                         QWidget* parent)
    : Tappable(parent), icon_(std::move(icon)), text_(std::move(text)), chip_(std::move(chip)), wraps_(wraps), onTap_(std::move(onTap)) {
    setAccessibleName(text_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (onTap_) setCursor(Qt::PointingHandCursor);
    close_ = new IconButton(QStringLiteral("close"), &AppTokens::muted, QStringLiteral("Close"), this);
    close_->setAccessibleName(QStringLiteral("Close banner"));
    close_->resize(kClose, kClose);
    // The close mark is a child button, so a click on it does not reach the strip's own tap.
    // `onClose` is called without a check and must not be empty.
    connect(close_, &QAbstractButton::clicked, this, [onClose = std::move(onClose)] { onClose(); });
}

void BannerStrip::setText(const QString& text) {
    text_ = text;
    setAccessibleName(text_);
    // The height of a wrapping strip depends on its text, so the layout has to ask for it again.
    updateGeometry();
    update();
}

// Gives the text's left edge and width; the height is left at 0 and callers use their own. At
// width 400 without a chip the text runs from 14 + 20 + 10 = 44 to 400 - 14 - 28 - 4 = 354, so 310
// wide. A 60 pixel chip takes 68 more off the right. The width never falls below 40.
QRectF BannerStrip::textBox(int width) const {
    const double left = kPadX + kIcon + 10;
    const double right = width - kPadX - kClose - 4 - (chip_.isEmpty() ? 0 : chipWidth(this, chip_) + 8);
    return QRectF(left, kPadY, std::max(40.0, right - left), 0);
}

int BannerStrip::heightForWidth(int width) const {
    const QFontMetricsF fm(stripText(this).font);
    double textH = fm.height();
    if (wraps_) {
        const QRectF box = textBox(width);
        // Measured in a box 10000 high so that the height limits nothing, at the same width that
        // paintEvent() draws in.
        textH = fm.boundingRect(QRectF(0, 0, box.width(), 10000), Qt::TextWordWrap, text_).height();
    }
    // The close mark sets the least height: one line of 18 gives 28 + 20 = 48, three wrapped lines
    // give 54 + 20 = 74.
    return int(std::max<double>(kClose, textH) + 2 * kPadY);
}

// Uses the width the strip has now, or 400 while it has none, to give a height that fits the
// wrapped text.
QSize BannerStrip::sizeHint() const { return QSize(400, heightForWidth(width() > 0 ? width() : 400)); }

void BannerStrip::tap() {
    // tappable() also covers an empty onTap_, so the call cannot hit an empty function.
    if (tappable()) onTap_();
}

void BannerStrip::setTappable(bool on) {
    tappable_ = on;
    // Asks tappable() rather than `on`, since a strip without a tap action stays plain even when
    // switched on. NoFocus also keeps the keyboard from stopping at a strip that does nothing.
    setCursor(tappable() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(tappable() ? Qt::StrongFocus : Qt::NoFocus);
    update();
}

void BannerStrip::resizeEvent(QResizeEvent* event) {
    Tappable::resizeEvent(event);
    // The 6 pixels move the mark into the side padding: in a strip 400 wide it spans 364 to 392,
    // which leaves 10 pixels after the text.
    close_->move(width() - kPadX - kClose + 6, (height() - kClose) / 2);
}

// [icon]  text …                         (chip)  ×     on the accent at 10 %, radius 14
void BannerStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so that the one pixel border falls on whole pixels and is not
    // cut off.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor accent = AppTokens::accent(this);
    p.setPen(QPen(kit_color::at(accent, 0.25), 1));
    p.setBrush(kit_color::at(accent, tappable() && hovered() ? 0.16 : 0.10));
    p.drawRoundedRect(box, 14, 14);
    KitIcon::paint(p, QRectF(kPadX, 0, kIcon, height()), icon_, accent, kIcon);
    const QRectF tb = textBox(width());
    const TextStyle style = stripText(this);
    p.setFont(style.font);
    p.setPen(style.color);
    const QRectF area(tb.left(), kPadY, tb.width(), height() - 2 * kPadY);
    // Without wrapping the strip is one line high, so longer text is cut with an ellipsis instead.
    if (wraps_) p.drawText(area, Qt::AlignVCenter | Qt::TextWordWrap, text_);
    else p.drawText(area, Qt::AlignVCenter, QFontMetrics(style.font).elidedText(text_, Qt::ElideRight, int(area.width())));
    if (!chip_.isEmpty()) {
        const double cw = chipWidth(this, chip_);
        // Starts 8 pixels after the text, in the room that textBox() kept free for it.
        const QRectF chip(tb.right() + 8, (height() - 24) / 2.0, cw, 24);
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawRoundedRect(chip, 12, 12);
        const TextStyle cs = chipText(this);
        p.setFont(cs.font);
        p.setPen(cs.color);
        p.drawText(chip, Qt::AlignCenter, chip_);
    }
    if (tappable() && focusRingShown(this)) paintFocusRing(p, box, 14);
}

void startAppUpdate(QWidget* context) {
    // The forced run of the update check shows the offer with its download and install steps.
    startTask(QStringLiteral("start app update"), [](QPointer<QWidget> where) -> QCoro::Task<void> {
        // The widget comes in as a parameter, not a capture: parameters are copied into the
        // coroutine's frame, while the closure is gone after this statement. The QPointer turns
        // null if the widget is deleted meanwhile.
        auto run = UpdateManager::checkAndHandle(where, true);
        co_await std::move(run);
    }(QPointer<QWidget>(context)));
}

// A link of spaces counts as none. Only a link that really opened ends the call early; otherwise
// the program's own flow runs.
void openUpdate(QWidget* context, const QString& storeLink, const std::function<void(QWidget*)>& startUpdate) {
    const QString link = storeLink.trimmed();
    if (!link.isEmpty() && content_links::open(link)) return;
    if (startUpdate) startUpdate(context);
}

HomeUpdateBanner::HomeUpdateBanner(std::function<QCoro::Task<AppUpdateStatus>()> check, QWidget* parent,
                                   std::function<void(QWidget* context)> startUpdate)
    : QWidget(parent), check_(std::move(check)), startUpdate_(std::move(startUpdate)) {
    setObjectName(QStringLiteral("HomeUpdateBanner"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s20, Space::s8, Space::s20, Space::s4);
    strip_ = new BannerStrip(QStringLiteral("system_update"), QString(), false, QStringLiteral("Update"), [this] { openStore(); },
                             [this] { dismiss(); }, this);
    col->addWidget(strip_);
    // The strip must exist before this call, which hides the banner while loading_ is still true.
    // load() starts last, as it may finish without suspending and then uses all of this.
    refresh();
    startTask(QStringLiteral("HomeUpdateBanner.load"), load());
}

HomeUpdateBanner* HomeUpdateBanner::over(VersionCheckService* service, QWidget* parent) {
    QPointer<VersionCheckService> guard(service);
    return new HomeUpdateBanner([guard]() -> QCoro::Task<AppUpdateStatus> {
        // The service may be deleted before the check runs. load() catches this and treats it as
        // no status, so the banner stays hidden.
        if (!guard) throw std::runtime_error("no version check");
        auto status = guard->status();
        co_return co_await std::move(status);
    }, parent, &startAppUpdate);
}

// "3.2.0" gives "Update v3.2.0 available"; an empty version gives the general sentence.
QString HomeUpdateBanner::textFor(const QString& latestVersion) {
    return latestVersion.isEmpty() ? QStringLiteral("A newer version is available")
                                   : QStringLiteral("Update v") + latestVersion + QStringLiteral(" available");
}

// A forced update does not earn the strip, even when it is also marked optional or available.
bool HomeUpdateBanner::shows(const std::optional<AppUpdateStatus>& status, bool dismissed) {
    if (!status || status->forceUpdate || dismissed) return false;
    return status->optionalUpdate || status->updateAvailable;
}

QString HomeUpdateBanner::latest() const { return status_ ? status_->latestVersion.value_or(QString()) : QString(); }

QCoro::Task<void> HomeUpdateBanner::load() {
    QPointer<HomeUpdateBanner> self(this);
    std::optional<AppUpdateStatus> status;
    try {
        auto ask = check_();
        status = co_await std::move(ask);
    } catch (...) {
        status.reset();
    }
    // The banner may have been deleted during the wait, so no member is touched before this test.
    if (!self) co_return;
    bool dismissed = false;
    const std::optional<QString> saved = Preferences::instance().getString(QString::fromLatin1(kDismissedKey));
    const QString latestVersion = status ? status->latestVersion.value_or(QString()) : QString();
    // Compared as exact text: with "3.2.0" saved, "3.2.1" shows the banner again. A status without
    // a version never counts as dismissed here.
    dismissed = saved && !latestVersion.isEmpty() && *saved == latestVersion;
    status_ = status;
    loading_ = false;
    dismissed_ = dismissed;
    refresh();
}

void HomeUpdateBanner::openStore() {
    Haptics::selection();
    const QString link = status_ ? status_->storeUrl.value_or(QString()).trimmed() : QString();
    openUpdate(this, link, startUpdate_);
}

void HomeUpdateBanner::dismiss() {
    const QString version = latest();
    // Without a version there is nothing to save, so the dismissal then lasts only as long as this
    // widget.
    if (!version.isEmpty()) Preferences::instance().setString(QString::fromLatin1(kDismissedKey), version);
    dismissed_ = true;
    refresh();
}

void HomeUpdateBanner::refresh() {
    const bool on = !loading_ && shows(status_, dismissed_);
    // The text is set before the banner becomes visible and left alone while it is hidden.
    if (on) strip_->setText(textFor(latest()));
    setVisible(on);
}

// Holds the configuration by reference, so it must outlive the banner. The link is read at the
// press, not stored, so a changed one takes effect at once. dismissed_ is not reset, so a later
// configuration change does not bring a closed banner back.
SeasonalBanner::SeasonalBanner(RemoteConfigService& config, QWidget* parent) : QWidget(parent), config_(config) {
    setObjectName(QStringLiteral("SeasonalBanner"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s20, Space::s8, Space::s20, Space::s4);
    strip_ = new BannerStrip(QStringLiteral("campaign"), QString(), true, QString(),
                             [this] { openLink(config_.seasonalBannerUrl().trimmed()); },
                             [this] {
                                 dismissed_ = true;
                                 refresh();
                             },
                             this);
    col->addWidget(strip_);
    connect(&config_, &RemoteConfigService::changed, this, &SeasonalBanner::refresh);
    refresh();
}

// A link in the program's own scheme is opened here, as the system would hand it back to this
// program anyway (a live class, a mock); any other leaves for its own application, as links of
// server text do.
void SeasonalBanner::openLink(const QString& link) {
    if (link.isEmpty()) return;
    const QUrl url(link, QUrl::StrictMode);
    if (url.isValid() && url.scheme().compare(QLatin1String(deep_link_grammar::kScheme), Qt::CaseInsensitive) == 0) {
        // The return below applies even when no router is found: a link in the program's own
        // scheme is not passed on to the system.
        if (auto* router = AppScope::find<DeepLinkRouter>(this)) router->handle(url);
        return;
    }
    content_links::open(link);
}

void SeasonalBanner::refresh() {
    const QString text = config_.seasonalBannerText().trimmed();
    // Needs the switch on, a text that is more than spaces, and no dismissal.
    const bool on = !dismissed_ && config_.showSeasonalBanner() && !text.isEmpty();
    if (on) {
        // A strip without a link is not a button: nothing happens on a press.
        const bool linked = !config_.seasonalBannerUrl().trimmed().isEmpty();
        strip_->setText(text);
        strip_->setTappable(linked);
    }
    setVisible(on);
}

}  // namespace home_banners
