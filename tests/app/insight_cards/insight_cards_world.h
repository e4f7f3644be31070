#pragma once
#include <QObject>
#include <QString>
#include <memory>

#include "app/models/json_kit.h"
#include "tests/app/support/sandbox_screen_world.h"

class QWidget;

namespace insight_cards_test {

// The sandbox window with the per-question services the insight section looks up.
struct CardsWorld {
    testing_support::SandboxScreenWorld world;
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();

    explicit CardsWorld(bool dark = false, QSize size = {760, 1400});
    Json call(const QByteArray& method, const QString& path, const Json& body = Json());
    // A submitted attempt of the cardiology test with Q2 answered wrong; its id.
    QString finishAttempt();
    // `content` scrolling over the whole window.
    void place(QWidget* content);
};

// Every card filled from believable records, for the light and dark screenshots.
QWidget* gallery();

}  // namespace insight_cards_test
