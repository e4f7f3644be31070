#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

// Downloads, while on Wi-Fi, the notes PDFs that lie next to the chapters the user opened
// recently, into "<documents>/notes_prefetch/<content id>.pdf", so they open without waiting
// and offline. Keeps the recent chapters ("notes_prefetch.recent_v1", newest first, at most 50)
// and an index of what is stored ("notes_prefetch.local_index_v1": content id → bytes). Asks the
// device capacity service before each download and reports what it adds and frees.
//
// One pass runs at a time: a pass asked for while one runs (a Wi-Fi event during the background
// cycle's pass) is skipped, since the running pass covers the same chapters.
class APP_EXPORT NotesPrefetchService : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kRecentKey = "notes_prefetch.recent_v1";
    static constexpr const char* kIndexKey = "notes_prefetch.local_index_v1";
    static constexpr int kMaxRecent = 50;
    static constexpr int kDefaultWindow = 5;
    static constexpr qint64 kDownloadAllowanceBytes = 6'291'456;

    static NotesPrefetchService& instance();

    // How many of the newest chapters a pass looks around: clamped to 1..20.
    static void setPrefetchWindow(int count);
    // The window; 5 (stored) when none was set.
    static int resolveWindow();

    // Subscribes to connectivity changes once; each change that includes Wi-Fi starts a pass.
    QCoro::Task<void> initialize();
    // Puts the chapter first in the recent list (an empty id does nothing).
    QCoro::Task<void> recordChapterOpen(QString chapterId);
    QCoro::Task<QStringList> recentChapters();
    // One prefetch pass (nothing when one is already running).
    QCoro::Task<void> runPrefetchPass();
    // Starts a pass without waiting for it (the background sync cycle).
    void startPrefetchPass();
    // Deletes every stored PDF and the index; gives the bytes freed.
    QCoro::Task<qint64> wipe();
    // One connectivity report (a list of connection kinds).
    void handleConnectivity(const QStringList& kinds);

    bool isPassRunning() const { return passRunning_; }

signals:
    // A note's PDF was written to `path` (recorded for the offline lists from the start of the
    // program, see app/api_service/offline_notes_registration.cpp).
    void pdfStored(const QString& contentId, const QString& path);

public:
    // The folder "<documents>/notes_prefetch".
    static QString folder();
    // Forgets the window and the running flag (tests).
    void resetForTesting();

private:
    NotesPrefetchService() = default;
    QCoro::Task<QStringList> fetchAdjacent(QString chapterId);
    QCoro::Task<qint64> downloadPdf(QString contentId);
    static QString filePath(const QString& contentId);
    static QList<QPair<QString, qint64>> localIndex();
    static void setLocalIndex(const QList<QPair<QString, qint64>>& index);

    static inline int window_ = 0;  // 0: not set
    bool subscribed_ = false;
    bool passRunning_ = false;
};
