#pragma once
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "app/models/json_kit.h"

// The chapters' AI study material, fetched once per chapter and kept in memory for the session
// (one per app scope, emptied at sign-out). A failed load is not kept, so the next opening asks
// again.
class TextbookAiToolsLoader : public QObject {
    Q_OBJECT
public:
    using Fetch = std::function<QCoro::Task<std::optional<Json>>(QString chapterId)>;
    // `fetch` null: the server's chapter AI tools call.
    explicit TextbookAiToolsLoader(Fetch fetch = {}, QObject* parent = nullptr);

    // The chapter's material, or none when there is none to show.
    QCoro::Task<std::optional<Json>> load(QString chapterId);
    // The stored material without a request.
    std::optional<Json> cached(const QString& chapterId) const;
    void clear() { byChapter_.clear(); }

private:
    Fetch fetch_;
    QHash<QString, Json> byChapter_;
};
