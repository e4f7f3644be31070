#pragma once
#include <QHash>
#include <QMetaType>
#include <QVariantMap>
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

struct TestCategoryModel;
struct CustomTestSubByCategoryModel;
struct CustomTestTopicBySubCategoryModel;
struct CustomTestExamByTopicModel;

// The picks of the custom-test builder: one catalogue item as a step shows it, the entries the
// steps hand on (maps copied from the item as the server sent it), a step's selection and the
// preview's tree, whose removals keep the four lists consistent.
namespace custom_wizard_picks {

enum class Level { subject, chapter, topic, test };

struct PickItem {
    QString id;
    QString name;
    std::optional<qint64> questionCount;
    QString duration;  // tests only: "HH:MM:SS"
    Json entry;        // what a pick appends
};

// The entries one step hands on, as a route argument ("selectedCategoryItems" …).
struct EntryList {
    QList<Json> items;
};
// The entries under `key` of route arguments (empty when absent or of another kind).
QList<Json> entriesOf(const QVariantMap& args, const QString& key);
QVariant toArgument(const QList<Json>& entries);

// The id key of an entry of `level` ("category_id", "subcategory_id", "topic_id", "exam_id").
const char* idKey(Level level);
// A value of an entry as text (ids may arrive as numbers).
QString textOf(const Json& entry, const char* key);

PickItem fromSubject(const TestCategoryModel& m);
PickItem fromChapter(const CustomTestSubByCategoryModel& m);
PickItem fromTopic(const CustomTestTopicBySubCategoryModel& m);
PickItem fromTest(const CustomTestExamByTopicModel& m);

// The ids of `entries` under `key`, joined with "," in order.
QString joinedIds(const QList<Json>& entries, const char* key);

// One step's picks in the order made, and its select-all flag.
class Selection {
public:
    explicit Selection(Level level) : level_(level) {}

    bool contains(const QString& id) const;
    // A tap on a card: appends the item's entry, or removes every entry of its id.
    void toggle(const PickItem& item, int listed);
    // The select-all pill: empties the picks when on, else picks every listed item once.
    void tapSelectAll(const QList<PickItem>& items);

    const QList<Json>& entries() const { return entries_; }
    int count() const { return int(entries_.size()); }
    bool allFlag() const { return all_; }

    // Tests: the questions and the duration (microseconds) of the picked tests, each once.
    int totalQuestions(const QList<PickItem>& items) const;
    qint64 totalMicros(const QList<PickItem>& items) const;

private:
    Level level_;
    QList<Json> entries_;
    bool all_ = false;
};

// The footer line of a step.
QString summary(Level level, int picked, int questions = 0);
// The count line of a card: "12 Questions"; a chapter without a count shows " Questions" alone,
// any other item "0 Questions".
QString countLine(Level level, const std::optional<qint64>& count);
// The count of listed items, at least two digits ("07", "135").
QString paddedCount(int n);
// The configuration footer: "25 questions · 30 min · shuffled".
QString configurationSummary(int questions, int minutes, bool shuffle);

// The preview's working copy of the picks, with the open flags of its rows.
class PreviewTree {
public:
    PreviewTree(QList<Json> subjects, QList<Json> chapters, QList<Json> topics, QList<Json> tests);

    const QList<Json>& subjects() const { return subjects_; }
    const QList<Json>& chapters() const { return chapters_; }
    const QList<Json>& topics() const { return topics_; }
    const QList<Json>& tests() const { return tests_; }

    QList<Json> chaptersOf(int subjectIndex) const;
    QList<Json> topicsOf(const QString& chapterId) const;
    QList<Json> testsOf(const QString& topicId) const;

    bool subjectOpen(int index) const { return subjectOpen_.value(index, false); }
    bool chapterOpen(const QString& id) const { return chapterOpen_.value(id, false); }
    bool topicOpen(const QString& id) const { return topicOpen_.value(id, false); }

    void toggleCategory(int index);
    void toggleChapter(const QString& id);
    void toggleTopic(const QString& id);
    void removeCategory(int index);
    void removeChapter(const QString& id);
    void removeTopic(const QString& id);
    void removeExam(const QString& id);

private:
    QList<Json> subjects_, chapters_, topics_, tests_;
    QHash<int, bool> subjectOpen_;
    QHash<QString, bool> chapterOpen_, topicOpen_;
};

}  // namespace custom_wizard_picks

QT_DECL_METATYPE_EXTERN_TAGGED(custom_wizard_picks::EntryList, CustomWizardEntryList, )
