#pragma once
// Value types that QTest data tables of several test files carry, declared to Qt's meta-type
// system once: test files build in batches, where a declaration in each file would register
// the same type twice.
#include <QMetaType>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

Q_DECLARE_METATYPE(Json)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<qint64>)
