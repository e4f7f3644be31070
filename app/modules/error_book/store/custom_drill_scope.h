#pragma once
#include <QStringList>
#include <array>

#include "app/modules/error_book/store/error_book_models.h"

// What the student ticked in the custom-drill sheet: ids per level of the scopes tree, in the
// order they were ticked. Ticking a node leaves its children as they are.
struct CustomDrillSelection {
    enum Level { category = 0, subcategory = 1, topic = 2, paper = 3 };

    std::array<QStringList, 4> ids;

    bool has(Level level, const QString& id) const { return ids[level].contains(id); }
    void toggle(Level level, const QString& id);
    bool empty() const;

    // The active errors the selection covers: a ticked node counts its own errors and its
    // children are not looked at; nothing ticked (or only empty nodes) covers the whole book.
    qint64 total(const ScopesTreeResult& tree) const;

    // The drill's question count: 5 to 100 in steps of 5, 20 at the start.
    static int countFromSlider(int value);
};
