#pragma once
#include <QString>
#include <optional>

// File names built from server text (ids, titles, rendition labels). Each part is reduced to a
// plain name component so that nothing the server sends can lead a path out of its folder.
class SafeFileName {
public:
    // Keeps letters, digits, "-", "_" and "." (ordinary ids and labels such as "540p" stay as
    // they are). Every other character, every run of two or more dots and a dot at either end
    // becomes "_"; a part that had to change ends with "-" and 8 hex digits of its original's
    // digest, so two texts never share a file.
    static QString part(const QString& text);
    // `folder` + "/" + `name` when `name` is one component that stays inside `folder`;
    // nothing otherwise.
    static std::optional<QString> inFolder(const QString& folder, const QString& name);
};
