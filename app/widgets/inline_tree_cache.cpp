#include "app/widgets/inline_tree_cache.h"

#include "app/helpers/clock.h"

InlineTreeCache& InlineTreeCache::instance() {
    static InlineTreeCache cache;
    return cache;
}

void InlineTreeCache::invalidateModule(const QString& module) {
    // The separator is part of the prefix, so "bm.sub" leaves "bm.subx" alone.
    const QString prefix = module + QStringLiteral("::");
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it.key().startsWith(prefix)) it = entries_.erase(it);
        else ++it;
    }
}

// The app clock gives milliseconds; ages are compared in microseconds so that the limit of
// exactly five minutes is inclusive at the clock's own precision.
qint64 InlineTreeCache::nowUs() { return Clock::nowMs() * 1000; }
