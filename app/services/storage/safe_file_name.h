#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <optional>

// File names built from server text (lecture ids, rendition labels, notes and exam ids). Each
// part is reduced to a plain name component, so nothing the server sends can lead a path out of
// its folder, and two different texts never share a file.
class APP_EXPORT SafeFileName {
public:
    // An ordinary part (letters, digits, "-", "_" and inner single dots, at most 80 characters,
    // not a device name Windows reserves) stays as it is: "64f1c0a7e4b0", "540p", "note-card-1".
    // Any other text keeps its plain characters (every other character, every run of dots and a
    // dot at either end become "_", cut at 80) followed by "~" and 12 hex digits of the
    // original's digest. No ordinary part holds "~", so a reduced one never meets a real id.
    static QString part(const QString& text);
    // `folder` + "/" + `name` when `name` is one component that stays inside `folder`;
    // nothing otherwise.
    static std::optional<QString> inFolder(const QString& folder, const QString& name);
    // `folder` + "/" + part(`id`) + `extension`.
    static std::optional<QString> pathFor(const QString& folder, const QString& id, const QString& extension);
};
