#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// What the AI tutor is told about the screen the student is on: the screen's kind, extra
// key-value fields, whether the tutor must hold back (an exam is running) and a one-line summary.
struct APP_EXPORT DuzeriScreenContext {
    QString screen;
    Json extras = Json::object();
    bool restricted = false;
    QString summary;

    // {"screen", "restricted" (only when true), "summary" (only when not empty), then the extra
    // keys; an extra never replaces the three.
    Json toJson() const;
    bool operator==(const DuzeriScreenContext& other) const;
};

// The screen contexts the AI tutor reads, one per open screen that publishes one; the newest is
// the current one, and a screen that closes brings back the context of the screen below it. The
// tutor itself (its ask button and chat) is not part of the app yet: screens publish here so that
// it reads the context from one place when it comes.
class APP_EXPORT DuzeriContextBoard : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Sets `owner`'s context (a screen publishes again as it changes; it stays in its place). An
    // owner's context goes when the owner is destroyed, or earlier by `withdraw`.
    void publish(QObject* owner, const DuzeriScreenContext& context);
    void withdraw(const QObject* owner);
    std::optional<DuzeriScreenContext> current() const;

signals:
    void changed();

private:
    QList<QPair<const QObject*, DuzeriScreenContext>> stack_;
};
