#pragma once
#include <QObject>

class QScreen;

namespace engine { class EventStream; class PluginRegistrar; }

namespace host::plugins {

// Screen information from QScreen. Sizes and positions are in logical pixels.
//
// Channel "pelskora/screen_info":
//   getPrimaryDisplay {}      -> display
//   getAllDisplays {}         -> list of display
//   getCursorScreenPoint {}   -> {x, y}
//   display = {id: text, name: text, size: {width, height}, visiblePosition: {x, y},
//              visibleSize: {width, height}, scaleFactor: number, refreshRate: number,
//              primary: bool}
// Event channel "pelskora/screen_info/events": {event: "displayAdded" | "displayRemoved" |
// "displayChanged", display}.
class ScreenInfoPlugin : public QObject {
    Q_OBJECT
public:
    explicit ScreenInfoPlugin(const engine::PluginRegistrar& registrar);
    static void registerWith(const engine::PluginRegistrar& registrar);

    static QVariantMap describe(const QScreen* screen);

private:
    void watch(QScreen* screen);
    void send(const QString& event, const QVariantMap& display);
    engine::EventStream* events_;
};

}  // namespace host::plugins
