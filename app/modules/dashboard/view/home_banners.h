#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/services/platform/version_check_service.h"
#include "app/widgets/tappable.h"

class KitText;
class RemoteConfigService;

namespace home_banners {

// A rounded strip tinted with the accent: an icon, the text, an optional small chip and a close
// mark. A press anywhere but the close mark runs `onTap` (when given).
class APP_EXPORT BannerStrip : public Tappable {
    Q_OBJECT
public:
    BannerStrip(QString icon, QString text, bool wraps, QString chip, std::function<void()> onTap, std::function<void()> onClose,
                QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return text_; }
    QAbstractButton* closeButton() const { return close_; }
    bool tappable() const override { return onTap_ && tappable_; }
    // Whether a press runs the tap action (the close mark always works).
    void setTappable(bool on);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(200, heightForWidth(200)); }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF textBox(int width) const;

    QString icon_, text_, chip_;
    bool wraps_;
    bool tappable_ = true;
    std::function<void()> onTap_;
    QAbstractButton* close_;
};

// The program's own update flow over `context`: the forced update check with its offer.
APP_EXPORT void startAppUpdate(QWidget* context);
// Opens an update offer's store page outside the program; without one, or with one the system
// will not open, runs `startUpdate` instead (when given).
APP_EXPORT void openUpdate(QWidget* context, const QString& storeLink, const std::function<void(QWidget*)>& startUpdate);

// "Update v… available" while the version check reports a recommended or available update that
// is not forced; closed, it stays hidden for that version ("home_update_banner_dismissed_v").
class APP_EXPORT HomeUpdateBanner : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kDismissedKey = "home_update_banner_dismissed_v";

    // Asks `check` once for the version status (an error counts as none). `startUpdate` is the
    // program's own update flow, run when the status names no store page or the page cannot be
    // opened (empty: nothing happens then).
    explicit HomeUpdateBanner(std::function<QCoro::Task<AppUpdateStatus>()> check, QWidget* parent = nullptr,
                              std::function<void(QWidget* context)> startUpdate = {});
    // The same over the version check service (nothing shows without one).
    static HomeUpdateBanner* over(VersionCheckService* service, QWidget* parent);

    // The strip's text for a latest version.
    static QString textFor(const QString& latestVersion);
    // Whether a status earns the strip.
    static bool shows(const std::optional<AppUpdateStatus>& status, bool dismissed);

    bool loading() const { return loading_; }
    BannerStrip* strip() const { return strip_; }

private:
    QCoro::Task<void> load();
    void openStore();
    void dismiss();
    void refresh();
    QString latest() const;

    std::function<QCoro::Task<AppUpdateStatus>()> check_;
    std::function<void(QWidget* context)> startUpdate_;
    bool loading_ = true;
    std::optional<AppUpdateStatus> status_;
    bool dismissed_ = false;
    BannerStrip* strip_ = nullptr;
};

// The announcement set in remote configuration ("show_seasonal_banner", "seasonal_banner_text",
// "seasonal_banner_url"), read again on every refresh; closing hides it while it is on screen.
class APP_EXPORT SeasonalBanner : public QWidget {
    Q_OBJECT
public:
    explicit SeasonalBanner(RemoteConfigService& config, QWidget* parent = nullptr);
    BannerStrip* strip() const { return strip_; }
    void refresh();

private:
    void openLink(const QString& link);

    RemoteConfigService& config_;
    bool dismissed_ = false;
    BannerStrip* strip_ = nullptr;
};

}  // namespace home_banners
