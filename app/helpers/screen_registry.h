#pragma once
#include "app/core/app_export.h"
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// One registered screen: its class, its source file (without extension) and optional
// hand-written catalogue fields.
struct APP_EXPORT ScreenRegistryEntry {
    QString screenClass;
    QString filePath;
    std::optional<QString> displayName;
    std::optional<QString> deepLink;
    std::optional<QString> category;
    std::optional<QString> description;
};

// A registry entry with every field resolved (empty text stands for none), as the QA catalogue
// and the server see it.
struct APP_EXPORT EnrichedScreenEntry {
    QString routeName;
    QString screenClass;
    QString filePath;
    QString displayName;
    QString deepLink;
    QString category;
    QString description;

    // "route_name", "display_name", "deep_link", "category", "description", "file_path", in order.
    QList<QPair<QString, QString>> toApiPayload() const;
    // Non-empty texts replace display name, deep link and category; the description always.
    EnrichedScreenEntry mergeWith(const QString& category, const QString& deepLink, const QString& description,
                                  const QString& displayName) const;
};

// The fixed catalogue of the app's named routes (independent of the route table).
class APP_EXPORT ScreenRegistry {
public:
    // Adds entries that modules register at start (an entry of the same route replaces the
    // catalogue's).
    static void addEntries(const QMap<QString, ScreenRegistryEntry>& entries);
    static std::optional<ScreenRegistryEntry> lookup(const QString& routeName);
    // The entry, or a substitute naming the route itself in "lib/app/routes".
    static ScreenRegistryEntry resolve(const QString& routeName);
    // Every route name, sorted by character codes.
    static QStringList allRouteNames();
    static QList<EnrichedScreenEntry> allEnriched();
    static EnrichedScreenEntry enrich(const QString& routeName);

    static QString displayNameFromWidget(const QString& screenClass, const QString& routeName);
    static QString deepLinkFromRoute(const QString& routeName);
    static QString categoryFromFilePath(const QString& filePath);

private:
    static QMap<QString, ScreenRegistryEntry>& table();
};
