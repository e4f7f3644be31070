#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>

#include "app/modules/bookmarks/store/bookmark_rules.h"

class BookMarkStore;

// Gathers every bookmarked question of one kind into one list without duplicates (judged by the
// question text), for the revision screen: the store's categories (loaded when it has none), then
// each category's exams, then each exam's questions, one request after another. Each step reads
// its own reply, never a list another screen may have loaded meanwhile, so a step that could not
// run (offline) adds nothing instead of another exam's questions. A failed category or exam is
// skipped; the rest is gathered.
namespace bookmark_revision {
// The whole gathering; the store may go meanwhile (then nothing more is asked of it). The
// coroutine keeps its own API client, so the screen that started it may close at any await.
QCoro::Task<QList<bookmark_rules::Row>> gather(QPointer<BookMarkStore> store, bookmark_rules::BookmarkKind kind);
}  // namespace bookmark_revision
