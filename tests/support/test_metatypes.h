#pragma once
// Value types that QTest data tables of several test files carry, declared to Qt's meta-type
// system once: test files build in batches, where a declaration in each file would register
// the same type twice.
#include <QMetaType>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// Json's id comes from one function of the support library instead of Q_DECLARE_METATYPE, whose
// registration (Qt probes every comparison and stream operator of the JSON type) would otherwise
// be compiled again in every batch that includes this header, seconds each.
int testJsonMetaTypeId();
template <>
inline int qMetaTypeId<Json>() {
    return testJsonMetaTypeId();
}
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<qint64>)
