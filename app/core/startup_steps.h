#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>

class QWidget;

// The start-up sequence of the app module: stage 1 (`main`) prepares the platform facilities
// and local storage, one step after the other, and calls `initializeApp` without awaiting it;
// stage 2 (`initializeApp`) opens Firebase, the database and the theme, starts the Firebase
// service with a time-out and runs the root; stage 3 (`postFirstFrameBootstrap`) starts the
// background services after the first frame without awaiting any of them.
//
// Every step is a named entry that the feature owning it fills; an empty entry is skipped, so
// services that later work adds hook in without touching the order.
struct APP_EXPORT StartupSteps {
    using Step = std::function<QCoro::Task<void>()>;
    using Call = std::function<void()>;

    // Stage 1, in order.
    Call initBinding;                  // 1: UI binding
    Step initWindowManager;            // 4: errors swallowed
    Step initPdfEngine;                // 5: errors logged
    Step enableCryptography;           // 6
    Call registerWalkthroughOverlay;   // 7: guided-tour overlay (finish/dismiss → markTourInactive)
    Step initSecondPdfEngine;          // 9: errors logged
    Step hydrateDeviceTierRules;       // 10: DeviceTierRulesService.hydrateFromCache
    Step initDevicePerformance;        // 11: DevicePerformance.initialize
    Step loadTextScale;                // 12: AppTextScalePref.load
    Step initBoxStore;                 // 13: app-support folder + key-value box store
    Step initSecureHive;               // 14: SecureHive.init
    Step initHiveBoxes;                // 14: HiveBoxes.init
    Step bootstrapMcqSessions;         // 15: McqSessionPersistence.bootstrap
    Call createMcqSessionSync;         // 15: McqSessionSync singleton
    Step bootstrapPendingSubmissions;  // 15: PendingSubmissionQueue.bootstrap
    Call applyImageCacheLimits;        // 16
    Call attachMemoryManager;          // 17: MemoryManager.attach
    Call startFrameTelemetry;          // 17: FrameTelemetryService.start
    Call installStaleCachePurge;       // 18: CachedHttp.purgeStale as the queue's purge hook
    Call startOfflineQueueListener;    // 18: OfflineQueue.startConnectivityListener (not awaited)

    // Stage 2, in order.
    Step initFirebase;                 // 2: Firebase core with the project options
    Call selectDatabaseFactory;        // 3: SQLite through its C interface
    Step openAppDatabase;              // 5: DbHelper.initDatabase("notes_table", "video_table")
    Step restoreEphemeralTheme;        // 6: ThemePickerSheet.restoreEphemeralIfNeeded
    Step loadTheme;                    // 6: ThemeManager.loadTheme
    Step hydrateDebugOverlay;          // 6: DebugOverlayController.hydrate
    Step initFirebaseService;          // 8: FirebaseService.initialize (bounded)
    Call runRoot;                      // 9: hands MyApp to the engine

    // Stage 3: each entry is started in order and not awaited.
    struct Background {
        QString name;
        Call start;
    };
    QList<Background> postFirstFrame;

    // Where the diagnostic ticks read the view (null: no view).
    std::function<QWidget*()> view;
    // Registers a callback for the end of the first frame (the root's frame by default).
    std::function<void(Call)> addPostFrameCallback;

    // Timings (tests shorten them).
    int firebaseTimeoutMs = 8000;
    // A pause before the storage steps; none by default: it only delayed the first frame.
    int settleDelayMs = 0;
    int diagnosticIntervalMs = 2000;
};

// The background steps started after the first frame, in the order they start. A service or
// module fills its entry by name through `ModuleRegistry::addBackgroundTask`; an entry nobody
// fills is skipped.
APP_EXPORT QStringList standardBackgroundOrder();
