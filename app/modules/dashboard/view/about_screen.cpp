/*
 * Shows the about page: an app bar above one exchangeable body, which holds the diagnostics card
 * and the contact tiles once everything has loaded. The first showEvent() connects to the home
 * store and starts two independent loads, one for the support contacts and one for the update
 * info. Changes of loading, connection or contacts go through rebuild(), which replaces the whole
 * body; changes of update info or of a running check go through refreshPanel(), which refills just
 * the card. Code that resumes after an await checks a QPointer before it touches the screen again.
 */
#include "app/modules/dashboard/view/about_screen.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/spacing.h"
#include "app/api_service/api_service.h"
#include "app/modules/dashboard/store/dashboard_log.h"
#include "app/modules/dashboard/store/home_store.h"
#include "app/modules/dashboard/view/page_app_bar.h"
#include "app/services/platform/remote_config_service.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/smart_content/content_links.h"
#include "app/widgets/styled_text.h"

using sheet_parts::CtaButton;

namespace {
namespace about_screen_detail {

constexpr int kMaxWidth = 640;
constexpr int kLabelWidth = 130;

// A surface card around a column of content.
class Card : public QWidget {
public:
    explicit Card(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        BoxDecoration d = AppTokens::cardDecoration(this);
        d.borderWidth = 0.5;
        // The half-pixel inset keeps the thin border inside the widget, where its outer edge is
        // not cut off.
        DecorationPainter::paintBox(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), d);
    }
};

// The app's own icon, rounded; the school glyph on its badge stands in when the build ships
// without the picture.
class AppIcon : public QWidget {
public:
    // The picture is loaded before the body runs, so its absence decides here between painting and
    // a child badge. The "drawsPicture" property records which of the two was chosen.
    explicit AppIcon(QWidget* parent)
        : QWidget(parent), icon_(SmartAssetImage::shippedImageAt(QStringLiteral("assets/image/app_icon.jpg"), kIconSide)) {
        setObjectName(QStringLiteral("aboutAppIcon"));
        setProperty("drawsPicture", !icon_.isNull());
        setFixedSize(kIconSide, kIconSide);
        if (icon_.isNull()) {
            auto* col = new QVBoxLayout(this);
            col->setContentsMargins(0, 0, 0, 0);
            col->addWidget(new sheet_parts::IconBadge(QStringLiteral("school"), &AppTokens::accent, &AppTokens::accentSoft, kIconSide, 34, 16, this));
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (icon_.isNull()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The image is drawn as a full square, and the clip path is what rounds its corners.
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 16, 16);
        p.setClipPath(clip);
        p.drawImage(QRectF(rect()), icon_);
    }

private:
    static constexpr int kIconSide = 64;
    QImage icon_;
};

// ( icon )  Title                                  →
//           value, one line
class ContactTile : public Tappable {
public:
    // The tap handler is called without a check, so it must not be empty. The title doubles as the
    // accessible name, which AboutScreen::contactTitles() reads back.
    ContactTile(QString icon, QString title, QString value, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), icon_(std::move(icon)), title_(std::move(title)), value_(std::move(value)), onTap_(std::move(onTap)) {
        setAccessibleName(title_);
        setAccessibleDescription(value_);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(68);
    }
    QString title() const { return title_; }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        BoxDecoration d = AppTokens::cardDecoration(this);
        d.borderWidth = 0.5;
        if (hovered()) d.fill = AppTokens::surface2(this);
        DecorationPainter::paintBox(p, box, d);
        // Centred vertically: in the fixed height of 68 the 40-pixel circle starts at (68 - 40) /
        // 2 = 14.
        const QRectF circle(Space::s16, (height() - 40) / 2.0, 40, 40);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::accentSoft(this));
        p.drawEllipse(circle);
        KitIcon::paint(p, circle, icon_, AppTokens::accent(this), 20);
        const double left = circle.right() + Space::s12;
        // Keeps the text clear of the arrow, whose box begins 40 pixels from the right edge, with
        // 4 more as a gap. If left is 68 in a tile 640 wide, the text gets 528 and ends at 596,
        // while the arrow box starts at 600.
        const double textW = width() - left - 44;
        const TextStyle t = sheet_parts::weighted(AppTokens::body(this), 700);
        p.setFont(t.font);
        p.setPen(t.color);
        p.drawText(QRectF(left, 14, textW, 20), Qt::AlignLeft | Qt::AlignVCenter, title_);
        const TextStyle v = AppTokens::caption(this).withColor(AppTokens::muted(this));
        p.setFont(v.font);
        p.setPen(v.color);
        p.drawText(QRectF(left, 36, textW, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(v.font).elidedText(value_, Qt::ElideRight, int(textW)));
        KitIcon::paint(p, QRectF(width() - 40, 0, 24, height()), QStringLiteral("arrow_forward"), AppTokens::muted(this), 18);
        if (focusRingShown(this)) paintFocusRing(p, box, 16);
    }

private:
    QString icon_, title_, value_;
    std::function<void()> onTap_;
};

}  // namespace about_screen_detail
}  // namespace

using namespace about_screen_detail;

// Sets up the frame only; column_ stays empty until the first rebuild(), which showEvent()
// triggers. The application's own version is kept as the fallback for the Version row while no
// update info is there.
AboutScreen::AboutScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AboutScreen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new PageAppBar(QStringLiteral("About"), this));
    column_ = new QVBoxLayout;
    column_->setContentsMargins(0, 0, 0, 0);
    col->addLayout(column_, 1);
    version_ = QCoreApplication::applicationVersion();
}

// May answer null; callers then go on without a home store.
HomeStore* AboutScreen::homeStore() const {
    return AppScope::find<HomeStore>(this);
}

// The support contacts come with the app settings; a failed read leaves the tiles out.
QCoro::Task<void> AboutScreen::loadSettings() {
    QPointer<AboutScreen> self(this);
    // The flag goes up before rebuild() reads it, so the body is blank while the contacts load,
    // unless the home store calls for the spinner or the offline page.
    loadingSettings_ = true;
    rebuild();
    std::optional<GetSettingsDataModel> settings;
    try {
        auto read = ApiService().getSettingsData();
        settings = co_await std::move(read);
    } catch (const std::exception& e) {
        qCDebug(lcDashboard).noquote() << "[About] settings not read:" << e.what();
    }
    // The screen may have been destroyed during the wait, so no member is touched before this
    // check.
    if (!self) co_return;
    loadingSettings_ = false;
    // After a failed read the earlier settings stay in place; the flag is lowered either way, so
    // the list can still appear.
    if (settings) settings_ = std::move(settings);
    rebuild();
}

void AboutScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come again whenever the page is hidden and reshown; the guard prevents doubled
    // connections and repeated loads.
    if (started_) return;
    started_ = true;
    if (HomeStore* home = homeStore()) {
        connect(home, &HomeStore::isLoadingChanged, this, &AboutScreen::rebuild);
        connect(home, &HomeStore::isConnectedChanged, this, &AboutScreen::rebuild);
    }
    // The task runs up to its first wait right away, and its opening rebuild() puts a body into
    // the column without waiting for the network.
    startTask(QStringLiteral("AboutScreen.settings"), loadSettings());
    startTask(QStringLiteral("AboutScreen.info"), loadInfo());
}

// Also called by checkForUpdates() to read the state after a check. A failed read keeps the
// earlier info_, and the handler touches no member, so it needs no check that the screen still
// exists.
QCoro::Task<void> AboutScreen::loadInfo() {
    QPointer<AboutScreen> self(this);
    try {
        auto read = UnifiedUpdateManager::instance().getInfo();
        const unified_update_manager::UpdateInfo info = co_await std::move(read);
        if (!self) co_return;
        info_ = info;
        refreshPanel();
    } catch (const std::exception& e) {
        qCDebug(lcDashboard).noquote() << "[About] update info not read:" << e.what();
    }
}

void AboutScreen::rebuild() {
    HomeStore* home = homeStore();
    // A missing home store counts as loaded and connected, so the page can still reach its list.
    const about_content::Body next =
        about_content::body(home && home->isLoading(), !home || home->isConnected(), loadingSettings_);
    QString email, phone;
    if (settings_) {
        email = settings_->email.value_or(QString()).trimmed();
        phone = settings_->phone.value_or(QString()).trimmed();
    }
    // Several signals can lead to the same result; leaving the widget alone then keeps its scroll
    // position. The test of shown_ lets the first call through, when there is nothing to compare
    // with yet.
    if (shown_ && next == body_ && email == email_ && phone == phone_) return;
    body_ = next;
    email_ = email;
    phone_ = phone;
    if (shown_) {
        column_->removeWidget(shown_);
        // Deletion waits for the event loop, so a handler of the old body that is still on the
        // stack can finish first.
        shown_->deleteLater();
    }
    switch (next) {
    case about_content::Body::spinner: {
        auto* box = new QWidget(this);
        auto* centre = new QVBoxLayout(box);
        centre->addStretch(1);
        centre->addWidget(new KitSpinner(28, 3, &AppTokens::accent, box), 0, Qt::AlignHCenter);
        centre->addStretch(1);
        shown_ = box;
        break;
    }
    case about_content::Body::offline:
        shown_ = new NoInternetWidget(ConnectivitySources::app(), this);
        break;
    case about_content::Body::blank:
        shown_ = new QWidget(this);
        break;
    case about_content::Body::list:
        // buildList() reads email_ and phone_, which is why they are stored before the switch.
        shown_ = buildList();
        break;
    }
    column_->addWidget(shown_, 1);
}

// Besides returning the new body it points panel_ at the new card and refills contacts_, so later
// refreshes reach the list now shown.
QWidget* AboutScreen::buildList() {
    auto* host = new QWidget(this);
    auto* hostColumn = new QVBoxLayout(host);
    hostColumn->setContentsMargins(0, 0, 0, 0);
    const PageScroll page = PageScroll::make(host, QMargins(Space::s16, Space::s20, Space::s16, Space::s24), 0);
    hostColumn->addWidget(page.area);
    auto* content = new QWidget(page.body);
    content->setMaximumWidth(kMaxWidth);
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(Space::s16);
    // The content takes nearly all the width until it meets its maximum, then the two side
    // stretches share the rest: of 1000 free pixels it gets 640 and each side 180.
    auto* centre = new QHBoxLayout;
    centre->addStretch(1);
    centre->addWidget(content, 100);
    centre->addStretch(1);
    page.column->addLayout(centre);
    page.column->addStretch(1);

    panel_ = new Card(content);
    list->addWidget(panel_);
    // Fills the card from what is already known, so update info that arrived before the list was
    // built shows at once.
    refreshPanel();

    // The app's mark and the invitation to get in touch.
    auto* brand = new QHBoxLayout;
    brand->setSpacing(Space::s12);
    brand->addWidget(new AppIcon(content));
    auto* names = new QVBoxLayout;
    names->setSpacing(Space::s4);
    names->addStretch(1);
    names->addWidget(sheet_parts::text(QStringLiteral("Morventa ZQD"), &AppTokens::titleMd, content));
    names->addWidget(mutedCaption(QStringLiteral("We're here to help — pick a channel."), content));
    names->addStretch(1);
    brand->addLayout(names, 1);
    list->addLayout(brand);

    auto* contacts = new QVBoxLayout;
    contacts->setSpacing(Space::s8);
    // Drops the tiles of the previous list, which go away together with that list.
    contacts_.clear();
    // A contact that is missing or blank after trimming gets no tile. The handlers hold their own
    // copy of the value and build the link when tapped; a link that cannot be opened is just
    // logged.
    if (!email_.isEmpty())
        contacts->addWidget(contacts_.emplace_back(new ContactTile(QStringLiteral("mail"), QStringLiteral("Email"), email_, [email = email_] {
            if (!content_links::open(about_content::emailLink(email))) qCDebug(lcDashboard) << "Could not launch email";
        }, content)));
    // The tile shows the same country prefix that whatsAppLink() puts before the digits.
    if (!phone_.isEmpty())
        contacts->addWidget(contacts_.emplace_back(new ContactTile(QStringLiteral("chat"), QStringLiteral("WhatsApp"), QStringLiteral("+91 ") + phone_, [phone = phone_] {
            if (!content_links::open(about_content::whatsAppLink(phone))) qCDebug(lcDashboard) << "Could not launch WhatsApp";
        }, content)));
    list->addLayout(contacts);
    return host;
}

// Builds the label and value pairs in display order. The version falls back to the application's
// own; the build number has no fallback and becomes a dash when empty.
QList<QPair<QString, QString>> AboutScreen::diagnostics() const {
    const QString dash = QStringLiteral("—");
    auto pick = [&dash](const QString& known, const QString& fallback) {
        return !known.isEmpty() ? known : !fallback.isEmpty() ? fallback : dash;
    };
    const unified_update_manager::UpdateInfo info = info_.value_or(unified_update_manager::UpdateInfo{});
    return {
        {QStringLiteral("Version"), pick(info.version, version_)},
        {QStringLiteral("Build"), pick(info.buildNumber, QString())},
        {QStringLiteral("Code push patch"), info.patchNumber ? QString::number(*info.patchNumber) : dash},
        {QStringLiteral("Platform"), info_ ? info.platform : about_content::platformLabel()},
        {QStringLiteral("Update channel"), info_ ? info.channel : about_content::channelLabel()},
        {QStringLiteral("Config synced"), about_content::formatSynced(RemoteConfigService::instance().lastFetchedAt(), Clock::now())},
    };
}

QStringList AboutScreen::contactTitles() const {
    QStringList out;
    for (const QPointer<QWidget>& tile : contacts_)
        if (tile && tile->isVisible()) out << tile->accessibleName();
    return out;
}

// Rebuilds the card's content from info_, version_ and checking_, so callers change those first
// and then call this. Without a card there is nothing to do, as buildList() fills a new one
// itself.
void AboutScreen::refreshPanel() {
    if (!panel_) return;
    // A widget holds one layout at a time, and Qt refuses a second while the first is set; the old
    // one must be gone before the new one is created.
    if (QLayout* old = panel_->layout()) {
        clearLayout(old);
        delete old;
    }
    auto* col = new QVBoxLayout(panel_);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s8);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s8);
    head->addWidget(new KitIconView(QStringLiteral("info"), 20, &AppTokens::accent, panel_), 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(Space::s2);
    titles->addWidget(sheet_parts::text(QStringLiteral("App diagnostics"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 700); }, panel_));
    titles->addWidget(mutedCaption(QStringLiteral("Read these to support when reporting an issue."), panel_));
    head->addLayout(titles, 1);
    col->addLayout(head);
    col->addSpacing(Space::s4);
    for (const auto& [label, value] : diagnostics()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(Space::s8);
        auto* l = mutedCaption(label, panel_);
        // One fixed label width lines up the values of all rows; top alignment keeps a label
        // beside the first line of a value that wraps.
        l->setFixedWidth(kLabelWidth);
        row->addWidget(l, 0, Qt::AlignTop);
        auto* v = sheet_parts::text(value, [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c), 600); }, panel_);
        // Joins label and value, as in "Build: 42", so that a screen reader does not read a bare
        // number.
        v->setAccessibleName(label + QStringLiteral(": ") + value);
        row->addWidget(v, 1, Qt::AlignTop);
        col->addLayout(row);
    }
    col->addSpacing(Space::s8);
    // The wrapping coroutine drops the text that checkForUpdates() returns, because that method
    // shows the message itself.
    col->addWidget(checkButton(checking_, [this] { startTask(QStringLiteral("AboutScreen.check"), [this]() -> QCoro::Task<void> {
                                   auto run = checkForUpdates();
                                   co_await std::move(run);
                               }); }, panel_));
}

// The busy look leaves the button's own label and icon empty, since they would be painted under
// the spinner row placed inside it. The accessible name is set in both states, so the button never
// goes unnamed.
sheet_parts::CtaButton* AboutScreen::checkButton(bool checking, std::function<void()> onPress, QWidget* parent) {
    auto* check = new CtaButton(CtaButton::Kind::outline, checking ? QString() : QStringLiteral("Check for updates"),
                                checking ? QString() : QStringLiteral("refresh"), std::move(onPress), 44, parent);
    check->setAccessibleName(checking ? QStringLiteral("Checking…") : QStringLiteral("Check for updates"));
    if (checking) {
        // While a check runs the button says so beside a small spinner in its middle.
        auto* busy = new QHBoxLayout(check);
        busy->setContentsMargins(0, 0, 0, 0);
        busy->setSpacing(Space::s8);
        busy->addStretch(1);
        auto* spinner = new KitSpinner(16, 2, &AppTokens::accent, check);
        spinner->setObjectName(QStringLiteral("checkingSpinner"));
        busy->addWidget(spinner, 0, Qt::AlignVCenter);
        busy->addWidget(sheet_parts::text(QStringLiteral("Checking…"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 700).withColor(AppTokens::muted(c)); }, check),
                        0, Qt::AlignVCenter);
        busy->addStretch(1);
    }
    // One check at a time: the button is off while it runs.
    check->setActive(!checking);
    return check;
}

// Runs one manual check and answers its message. The answer is empty when a check is already
// running, when the check fails, or when the screen is gone before the end.
QCoro::Task<QString> AboutScreen::checkForUpdates() {
    if (checking_) co_return QString();
    QPointer<AboutScreen> self(this);
    // Set before the refresh, because refreshPanel() passes this flag to checkButton().
    checking_ = true;
    refreshPanel();
    QString message;
    try {
        auto run = UnifiedUpdateManager::instance().manualCheck();
        message = (co_await std::move(run)).message;
        if (!self) co_return QString();
        // The rows show the state the check left behind.
        auto info = loadInfo();
        co_await std::move(info);
    } catch (const std::exception& e) {
        qCDebug(lcDashboard).noquote() << QStringLiteral("manual update check failed: ") + QString::fromUtf8(e.what());
        // An empty message suppresses the snack bar below. This handler uses locals alone, since
        // the screen may be gone by now.
        message.clear();
    }
    if (!self) co_return QString();
    checking_ = false;
    // The second refresh brings back the pressable button, whether the check succeeded or failed.
    refreshPanel();
    if (!message.isEmpty()) startTask(QStringLiteral("about snack"), BottomToast::showSnackBar(this, message, AppTokens::ink2(this), 3000));
    co_return message;
}

void AboutScreen::keyPressEvent(QKeyEvent* event) {
    // Escape is consumed here and leaves the page; other keys go on to the default handling.
    if (event->key() == Qt::Key_Escape) {
        PageAppBar::goBack(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

void AboutScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}
