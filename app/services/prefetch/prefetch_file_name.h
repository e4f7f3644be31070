#pragma once
#include <QString>

// File names for ids that come from the server. An ordinary id ("64f1c0a7e4b0", "note-card-1")
// is used as it is; an id with anything else in it (a path separator, "..", a colon, spaces) is
// reduced to letters, digits, "-", "_" and inner dots and given a short hash of the original, so
// two different ids never share a file and no id can lead a path out of its folder.
class PrefetchFileName {
public:
    // The base name for `id` (without extension).
    static QString safeBaseName(const QString& id);
    // `folder` + "/" + safe base name + `extension`; empty when the result would not lie directly
    // inside `folder` (which cannot happen for a safe base name, but is checked all the same).
    static QString pathInside(const QString& folder, const QString& id, const QString& extension);
};
