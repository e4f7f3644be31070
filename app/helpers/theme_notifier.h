#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QCoroTask>

#include "app/helpers/theme_manager.h"

// The theme change notifier the root provides above every screen. `changed` tells listeners to
// re-read the theme (the root re-applies it to the whole window).
class APP_EXPORT ThemeNotifier : public QObject {
    Q_OBJECT
public:
    // Starts `ThemeManager::loadTheme` and notifies when it is done; follows the system setting.
    explicit ThemeNotifier(QObject* parent = nullptr);
    ~ThemeNotifier() override;

    // Waits for the new mode to be stored, then notifies.
    QCoro::Task<void> setMode(ThemeMode mode);
    // Flips light/dark and notifies at once (the writes may still be under way).
    void toggleTheme();
    // The system light/dark setting changed: notifies only when the resolved theme changed.
    void didChangePlatformBrightness();

signals:
    void changed();

private:
    QCoro::Task<void> loadThenNotify();
};
