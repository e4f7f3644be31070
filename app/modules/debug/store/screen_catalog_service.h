#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <optional>

#include "app/helpers/screen_registry.h"

// How the device's catalogue stands with the server.
enum class CatalogSyncState { idle, syncing, seeded, error };
// "CatalogSyncState.<name>".
APP_EXPORT QString catalogSyncStateText(CatalogSyncState state);

// The QA screen catalogue: the registry's entries merged with edits kept on the device
// ("screen_catalog_overrides_v1") and shared through the server, which admin devices read back.
// The server accepts writes only from admin accounts.
class APP_EXPORT ScreenCatalogService : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kOverridesKey = "screen_catalog_overrides_v1";
    static constexpr const char* kSeededKey = "screen_catalog_seeded_v1";
    // Names this tool as the source of an edit.
    static constexpr const char* kEditedVia = "desktop_qa_screen_catalog";

    struct SeedResult {
        int status = 0;
        int skipped = 0;
        int total = 0;
        int upserted = 0;
    };

    static ScreenCatalogService& instance();
    explicit ScreenCatalogService(QObject* parent = nullptr);

    // Every registry entry merged with its override, in registry order. The first call loads
    // the overrides and starts a sync in the background.
    QCoro::Task<QList<EnrichedScreenEntry>> all();
    // Stores the entry on the device, then sends it; true exactly when the server took it.
    QCoro::Task<bool> save(EnrichedScreenEntry entry);
    // Forgets the seeded mark and checks (and seeds) the server again.
    QCoro::Task<void> forceReseed();
    // Replaces the overrides with the server's entries (no token: nothing happens).
    QCoro::Task<void> refresh();
    QCoro::Task<SeedResult> seedBackend();

    int revision() const { return revision_; }
    CatalogSyncState syncState() const { return state_; }
    std::optional<QString> statusMessage() const { return message_; }
    QMap<QString, EnrichedScreenEntry> overrides() const { return overrides_; }
    // Forgets everything held in memory (tests).
    void resetForTests();

signals:
    void revisionChanged(int revision);
    void syncStateChanged(CatalogSyncState state);

private:
    QCoro::Task<void> refreshAndMaybeAutoSeed();
    void loadOverrides();
    void persistOverrides();
    void bump();
    void setState(CatalogSyncState state, const QString& message);
    static bool hasToken();

    QMap<QString, EnrichedScreenEntry> overrides_;
    int revision_ = 0;
    CatalogSyncState state_ = CatalogSyncState::idle;
    std::optional<QString> message_;
    bool loaded_ = false;
};
