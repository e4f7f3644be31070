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
    // keys; an extra under one of the three keys replaces its value in place.
    Json toJson() const;
    bool operator==(const DuzeriScreenContext& other) const;
};

// The screen contexts the AI tutor reads, one per open screen that publishes one; the newest is
// the current one, and a screen that closes brings back the context of the screen below it. The
// floating Ask button and the Ask sheet read the current context from here, show its summary and
// send its wire form with the chat they start, so no screen has to hand it to them.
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
