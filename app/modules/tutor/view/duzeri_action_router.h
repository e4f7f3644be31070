#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "app/models/json_kit.h"

class QWidget;

// An action a tutor reply proposes: its type, positional params, the chip's label, and whether
// the app knows it.
struct DuzeriAction {
    QString type;
    QStringList params;
    QString display;
    bool known = true;

    static DuzeriAction fromJson(const Json& json);
};

// Where an action leads when it opens a screen: the route and its text arguments.
struct DuzeriActionRoute {
    QString route;
    QVariantMap arguments;
    bool operator==(const DuzeriActionRoute&) const = default;
};

// The route of an action that opens a screen; nothing for the others (and unknown types).
std::optional<DuzeriActionRoute> duzeriActionRoute(const DuzeriAction& action);

// Carries out an action from a chip: opens its screen, shows its hint, or starts its plan task or
// recall card (their outcome arrives as a message). False when the action is unknown, its type
// has no meaning here, or a text it needs is missing.
bool runDuzeriAction(QWidget* context, const DuzeriAction& action);
