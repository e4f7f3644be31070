#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <functional>

// The operating system's light/dark setting. Qt 6.4 has no colour-scheme API, so the setting is
// read from the GTK theme name when the desktop gives one ("…:dark" or "…-dark") and otherwise
// from the application palette (a dark window colour means a dark system). Tests replace the
// reader.
class APP_EXPORT PlatformBrightness : public QObject {
    Q_OBJECT
public:
    static PlatformBrightness& instance();

    bool isDark() const;
    // Replaces how the setting is read (tests); an empty function restores the platform reader.
    void setReader(std::function<bool()> reader);

    // Starts watching palette/theme changes of the application; `changed` follows them.
    void watchApplication();

signals:
    // The system setting may have changed (listeners re-read `isDark`).
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PlatformBrightness() = default;
    static bool readPlatform();
    std::function<bool()> reader_;
    bool watching_ = false;
};
