#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/modules/dashboard/view/about_content.h"
#include "app/models/get_settings_data_model.h"
#include "app/services/platform/unified_update_manager.h"

class HomeStore;
namespace sheet_parts { class CtaButton; }
class QVBoxLayout;

// Which build runs and how to reach support: the diagnostics panel (version, build, patch,
// platform, update channel, age of the remote configuration) with a manual update check, and
// the e-mail and WhatsApp tiles built from the server's app settings.
class APP_EXPORT AboutScreen : public QWidget {
    Q_OBJECT
public:
    explicit AboutScreen(QWidget* parent = nullptr);

    about_content::Body body() const { return body_; }
    // The label → value rows of the diagnostics panel, in order.
    QList<QPair<QString, QString>> diagnostics() const;
    // The contact tiles shown, by title.
    QStringList contactTitles() const;

    // The manual check; resolves with the message shown (empty when the check failed).
    QCoro::Task<QString> checkForUpdates();
    bool checking() const { return checking_; }
    // The panel's update button: "Check for updates", or, while a check runs, "Checking…"
    // beside a small spinner, switched off.
    static sheet_parts::CtaButton* checkButton(bool checking, std::function<void()> onPress, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    HomeStore* homeStore() const;
    QCoro::Task<void> loadSettings();
    // The installed version, build and patch from the update manager; a failure keeps the last.
    QCoro::Task<void> loadInfo();
    void rebuild();
    QWidget* buildList();
    void refreshPanel();

    QVBoxLayout* column_ = nullptr;
    QPointer<QWidget> shown_;
    about_content::Body body_ = about_content::Body::blank;
    QString version_;
    std::optional<unified_update_manager::UpdateInfo> info_;
    QString email_, phone_;
    // The app settings that carry the support contacts, read when the screen first shows.
    std::optional<GetSettingsDataModel> settings_;
    bool loadingSettings_ = false;
    bool started_ = false;
    bool checking_ = false;
    QPointer<QWidget> panel_;
    QList<QPointer<QWidget>> contacts_;
};
