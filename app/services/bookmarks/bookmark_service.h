#pragma once
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include "app/core/app_export.h"
#include "app/models/json_kit.h"

class Preferences;

// One bookmarked question the student opened on this device.
struct APP_EXPORT BookmarkRecent {
    QString questionId;
    QString examId;
    QString label;  // "Q " and the question's number
    QString subjectName;
    bool isMaster = false;  // a mock bookmark
    QDateTime openedAt;
    // Throws json_kit::ModelReadError on a value of the wrong form; a missing or unreadable
    // "openedAt" reads as the time of reading.
    static BookmarkRecent fromJson(const Json& object);
    Json toJson() const;
};

// The rail of recently opened bookmarked questions and the last kind tab of the first-generation
// bookmark screens; kept on this device only, in the preferences store, and emptied when the
// student signs out (the keys stay the same, so nothing is left behind under another name).
// Each change reads, edits and writes the whole list in one synchronous pass, so two opens that
// overlap can never lose an entry.
class APP_EXPORT BookmarkService : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxRecents = 12;
    static constexpr int kMaxPerKind = 8;
    static constexpr const char* kRecentsKey = "bookmark_recents_v1";
    static constexpr const char* kLastTabKey = "bookmark_last_tab_v1";

    // `preferences`: not owned; null means the app's.
    explicit BookmarkService(Preferences* preferences = nullptr, QObject* parent = nullptr)
        : QObject(parent), preferences_(preferences) {}

    void recordOpen(const QString& examId, bool isMaster, const QString& label, const QString& questionId);
    QList<BookmarkRecent> recents() const;
    QList<BookmarkRecent> recentsByKind(bool isMaster) const;
    QString lastTab() const;
    void setLastTab(const QString& tab);
    // Forgets the recents and the tab (sign-out).
    void clear();

private:
    Preferences& prefs() const;
    Preferences* preferences_;
};
