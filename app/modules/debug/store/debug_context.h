#pragma once
#include "app/core/app_export.h"
#include <QSizeF>
#include <QString>
#include <QStringList>

// One snapshot of where the tester is, who is signed in (only whether, and what identifies
// nothing), which build runs and on what machine: the body of a bug report.
struct APP_EXPORT DebugContext {
    QString screen;
    QString file;
    QString route;
    QStringList trail;  // newest first
    QSizeF size;
    bool dark = false;
    QString locale;
    QString platform;  // this machine's system: "linux", "windows" or "macos"
    double textScale = 1;
    QString version;
    QString buildNumber;
    QString packageName;
    QString mode = QStringLiteral("release");
    QString model;
    QString osVersion;
    QString orientation;
    double pixelRatio = 1;
    QString network;
    bool loggedIn = false;
    bool pushTokenPresent = false;
    QString deviceTail;
    QString at;

    // The report block, lines joined by "\n" (no line feed at the end).
    QString formatted() const;

    // The last `keep` characters of a text (all of a shorter one; empty for none).
    static QString tail(const QString& text, int keep);
    // How much of the device id a report may carry: 4 characters, which identify nothing.
    static constexpr int kDeviceTailLength = 4;
    // The plain names of the connection kinds joined by "+", "offline" when none is left.
    static QString networkLabel(const QStringList& kinds);
};
