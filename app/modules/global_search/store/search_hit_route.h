#pragma once
#include <QString>
#include <QVariantMap>
#include <optional>

#include "app/services/search/search_records.h"

// Where a result opens, from the hit's own bucket and type; and the labels of the buckets.
namespace SearchHitRoute {

struct Target {
    enum class Kind { route, discussion, closePage, nothing } kind = Kind::nothing;
    QString route;
    QVariantMap arguments;
};

Target forHit(const SearchHit& hit);
// Where a direct hit jumps: the MCQ's passport or the textbook page; none for anything else.
std::optional<Target> forDirect(const SearchDirect& direct);
// The snack bar shown before a textbook jump ("Opening Bailey at p.44"); empty for an MCQ jump.
QString directSnack(const SearchDirect& direct);

// "All", "MCQs", "Mocks" … (none for All).
QString chipLabel(std::optional<SearchBucket> bucket);
QString icon(std::optional<SearchBucket> bucket);
QString hint(std::optional<SearchBucket> bucket);
// The bucket of a route's "preFilter"; none (All) for "all" and every unknown name.
std::optional<SearchBucket> fromPreFilter(const QString& name);

}  // namespace SearchHitRoute
