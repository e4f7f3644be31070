/*
 * Serves a chapter's study material from memory, and asks the injected or default fetch only when
 * nothing is stored.
 */
#include "app/modules/textbooks/store/textbook_ai_tools_loader.h"

#include <QPointer>

#include "app/modules/textbooks/store/textbook_api.h"

TextbookAiToolsLoader::TextbookAiToolsLoader(Fetch fetch, QObject* parent) : QObject(parent), fetch_(std::move(fetch)) {
    if (!fetch_) fetch_ = [](QString id) { return TextbookApi().aiTools(std::move(id)); };
}

QCoro::Task<std::optional<Json>> TextbookAiToolsLoader::load(QString chapterId) {
    if (chapterId.isEmpty()) co_return std::nullopt;
    if (const auto it = byChapter_.constFind(chapterId); it != byChapter_.constEnd()) co_return *it;
    QPointer<TextbookAiToolsLoader> self(this);
    auto fetch = fetch_(chapterId);
    std::optional<Json> result = co_await std::move(fetch);
    // The loader may be destroyed during the wait, so the store is reached only through the
    // guarded pointer; the caller still gets its result either way.
    if (self && result) self->byChapter_.insert(chapterId, *result);
    co_return result;
}

std::optional<Json> TextbookAiToolsLoader::cached(const QString& chapterId) const {
    const auto it = byChapter_.constFind(chapterId);
    return it == byChapter_.constEnd() ? std::nullopt : std::optional<Json>(*it);
}
