#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class Box;
class BoxStore;
class McqSessionPersistence;

// Keeps the saved sessions usable when the device misbehaves: opens the session boxes so that a
// damaged box is recreated instead of blocking every attempt, tells the student once per run
// when saving fails because the disk is full, and answers whether a mock is being attempted.
class APP_EXPORT SessionHealth : public QObject {
    Q_OBJECT
public:
    // Shows the storage-full notice over `context` (a screen); false when it could not be shown.
    using NoticePresenter = std::function<bool(QObject* context)>;

    // Installs the storage-full handler into the session store.
    explicit SessionHealth(McqSessionPersistence& sessions, QObject* parent = nullptr);

    // Opens a box; when that fails for a damaged or unusable file, sets the file aside (so its
    // entries are not destroyed) and opens a new, empty box once. A refusal that protects
    // stored entries (the wrong key state) is not recovered. Throws the store's error.
    static Box& safeOpenBox(BoxStore& boxes, const QString& name);

    // The screen in which the notice may be shown (the shared practice attempt screen sets it
    // while it is open).
    void setAttachedContext(QObject* context) { attachedContext_ = context; }
    QObject* attachedContext() const { return attachedContext_; }
    void setNoticePresenter(NoticePresenter presenter) { presenter_ = std::move(presenter); }
    // Where the notice shows when no screen is attached (a timed test's screen attaches none):
    // the app's page on top.
    void setFallbackContext(std::function<QObject*()> fallback) { fallback_ = std::move(fallback); }
    // A save failed for lack of space: the student is told once, over the attached screen or
    // else over the app's page.
    void reportStorageFull();

    // Shows the notice at most once per run; a notice that could not be shown does not count.
    void notifyStorageFull(QObject* context);
    bool storageFullShown() const { return storageFullShown_; }
    // The current session is a mock that is not completed.
    bool isMockInProgress() const;

private:
    McqSessionPersistence& sessions_;
    QPointer<QObject> attachedContext_;
    NoticePresenter presenter_;
    std::function<QObject*()> fallback_;
    bool storageFullShown_ = false;
};
