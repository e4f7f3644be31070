#pragma once
#include "app/core/app_export.h"
#include <QWidget>

class KitText;

// The maintenance strip of the update gate: shown while the remote "maintenance_mode" is on,
// with the remote "maintenance_message" or a built-in text; re-read every 30 s on the app
// clock, rebuilding only when something changed. No close button, no action.
class APP_EXPORT MaintenanceBanner : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kRefreshMs = 30'000;
    static QString defaultMessage() {
        return QStringLiteral("Morventa ZQD is under maintenance. Please check back shortly.");
    }

    explicit MaintenanceBanner(QWidget* parent = nullptr);

    bool on() const { return on_; }
    QString message() const { return message_; }
    // The text shown while on.
    QString shownText() const { return message_.isEmpty() ? defaultMessage() : message_; }
    int rebuilds() const { return rebuilds_; }

    // Reads the two remote values and rebuilds when either changed.
    void refresh();
    // Shows fixed values and stops following remote configuration (previews).
    void preview(bool on, const QString& message);

private:
    void scheduleRefresh();
    void rebuild();

    bool on_ = false;
    QString message_;
    QWidget* strip_ = nullptr;
    KitText* text_ = nullptr;
    int rebuilds_ = 0;
    bool previewing_ = false;
};
