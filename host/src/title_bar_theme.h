#pragma once
#include <QObject>
#include <optional>

class QWidget;

namespace host {

// Keeps the window's title bar dark or light with the system's app mode: on Windows the
// "AppsUseLightTheme" setting (re-read at each colourisation change), on Linux the desktop
// portal's color-scheme when a portal answers, else whether the palette is dark.
class TitleBarTheme : public QObject {
    Q_OBJECT
public:
    explicit TitleBarTheme(QWidget* window);

    // Re-reads the system setting and applies it.
    void update();
    // The portal's answer: 1 = prefer dark, 2 = prefer light, 0 = no preference.
    static std::optional<bool> darkFromPortalValue(uint value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void queryPortal();

private:
    void apply(bool dark);
    QWidget* window_;
    std::optional<bool> portalDark_;
};

// The platform's part: sets the native title bar (Linux/X11: the window's theme variant).
void applyPlatformTitleBar(QWidget* window, bool dark);

}  // namespace host
