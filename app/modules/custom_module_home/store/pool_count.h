#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/custom_test_topic_by_sub_category_model.h"
#include "app/models/json_kit.h"
#include "app/modules/custom_module_home/store/builder_settings.h"

// One chapter the student chose in the builder, with its subject; fixed once chosen.
struct ChosenChapter {
    QString chapterId;
    QString chapterName;
    QString subjectId;
    QString subjectName;
    qint64 questionCount = 0;
};

// What decides the builder's question pool: the chapters in choice order, the chosen topics,
// the loaded topics of the chapters, the filters and the history choice.
struct PoolSelection {
    QList<ChosenChapter> chapters;
    QStringList topicIds;  // chosen, in the order chosen
    QHash<QString, QList<CustomTestTopicBySubCategoryModel>> topicsByChapter;
    BuilderFilters filters;
    QString repeatPolicy = QStringLiteral("all");
};

namespace pool_count {

// The server's name of the history choice ("error_book", "unattempted", "wrong", …, "all").
QString historyMode(const BuilderFilters& filters, const QString& repeatPolicy);
// The text that names a selection in the memory of counts: sorted lists, so the same pool
// chosen in another order is one entry.
QString key(const PoolSelection& s);
// The body of the pool-count request (lists in the order chosen).
Json body(const PoolSelection& s);
// The count from the chapter and topic sizes alone (filters not counted).
qint64 localEstimate(const PoolSelection& s);
// "pool" of a reply as a whole number; nothing when the reply has no number there.
std::optional<qint64> readCount(const std::optional<Json>& reply);

}  // namespace pool_count

// The counts of the last 24 distinct selections. Remembering a key again makes it the newest;
// reading one does not.
class PoolCountMemory {
public:
    static constexpr int kCapacity = 24;
    std::optional<qint64> find(const QString& key) const;
    void remember(const QString& key, qint64 count);
    const QStringList& order() const { return order_; }

private:
    QHash<QString, qint64> counts_;
    QStringList order_;  // oldest first
};
