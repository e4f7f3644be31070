#pragma once
#include <QObject>
#include <QPointer>

namespace engine { class EventStream; class PluginRegistrar; }

namespace host::plugins {

// Window management of the program's one top-level window. Sizes and positions are logical
// pixels; the position is the frame's top-left corner, the size the content area.
//
// Channel "pelskora/window_manager":
//   ensureInitialized {}                 -> null
//   setTitle {title: text} / getTitle {} -> null / text
//   setSize {width: int, height: int}    -> null;   getSize {} -> {width, height}
//   setMinimumSize {width: int, height: int} -> null (both >= 0)
//   setPosition {x: int, y: int}         -> null;   getPosition {} -> {x, y}
//   center {}                            -> null (on the window's screen)
//   setFullScreen {isFullScreen: bool}   -> null;   isFullScreen {} -> bool
//   focus {} / show {} / hide {} / minimize {} / maximize {} / unmaximize {} / restore {} -> null
//   isVisible {} / isFocused {} / isMaximized {} / isMinimized {} -> bool
//   close {}                             -> null (the normal close: the program ends)
// Event channel "pelskora/window_manager/events": texts "focus", "blur", "resize", "move",
//   "maximize", "unmaximize", "minimize", "restore", "enter-full-screen",
//   "leave-full-screen", "close".
class WindowManagerPlugin : public QObject {
    Q_OBJECT
public:
    explicit WindowManagerPlugin(const engine::PluginRegistrar& registrar);
    static void registerWith(const engine::PluginRegistrar& registrar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window(const QString& method) const;
    void install(const engine::PluginRegistrar& registrar);
    QPointer<QWidget> window_;
    engine::EventStream* events_;
};

}  // namespace host::plugins
