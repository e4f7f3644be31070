#include "app/shell/maintenance_banner.h"

#include <QPointer>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/services/platform/remote_config_service.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/status_strip.h"

MaintenanceBanner::MaintenanceBanner(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MaintenanceBanner"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto* strip = new StatusStrip(&AppTokens::warningSoft, &AppTokens::warning, &AppTokens::warning,
                                  QStringLiteral("build"), this);
    text_ = new KitText(QString(), [](const QObject* c) {
        TextStyle s = AppTokens::caption(c).withColor(AppTokens::ink(c));
        s.font.setWeight(QFont::DemiBold);
        return s;
    }, strip);
    strip->setTexts(nullptr, text_);
    strip_ = strip;
    col->addWidget(strip_);
    strip_->hide();
    setFixedHeight(0);
    refresh();
    scheduleRefresh();
}

void MaintenanceBanner::scheduleRefresh() {
    // A chain of one-shot waits on the app clock; the banner's destruction ends it.
    QPointer<MaintenanceBanner> self(this);
    Clock::singleShot(kRefreshMs, this, [self] {
        if (!self) return;
        self->refresh();
        self->scheduleRefresh();
    });
}

void MaintenanceBanner::preview(bool on, const QString& message) {
    previewing_ = true;
    on_ = on;
    message_ = message.trimmed();
    rebuild();
}

void MaintenanceBanner::refresh() {
    if (previewing_) return;
    const RemoteConfigService& config = RemoteConfigService::instance();
    const bool on = config.maintenanceMode();
    const QString message = config.maintenanceMessage().trimmed();
    if (on == on_ && message == message_) return;
    on_ = on;
    message_ = message;
    rebuild();
}

void MaintenanceBanner::rebuild() {
    ++rebuilds_;
    text_->setText(shownText());
    strip_->setVisible(on_);
    setFixedHeight(on_ ? strip_->sizeHint().height() : 0);
}
