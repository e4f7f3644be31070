/*
 * Holds the data behind a four-step picker (subject, chapter, topic, test) and its preview. Models
 * become PickItems whose JSON entry carries the item's id and its parents' ids. Selection collects
 * those entries, toArgument and entriesOf carry them through a QVariant, and PreviewTree joins the
 * four lists again by the ids. The links are plain string keys, so a key renamed in one place
 * stops matching without a compile error.
 */
#include "app/modules/custom_tests/store/custom_wizard_picks.h"

#include <QSet>

#include "app/models/custom_test_exam_by_topic_model.h"
#include "app/models/custom_test_sub_by_category_model.h"
#include "app/models/custom_test_topic_by_sub_category_model.h"
#include "app/models/test_category_model.h"
#include "app/modules/custom_tests/store/custom_test_durations.h"

// Instantiates the metatype of EntryList, which the QVariant conversions below rely on.
QT_IMPL_METATYPE_EXTERN_TAGGED(custom_wizard_picks::EntryList, CustomWizardEntryList)

namespace custom_wizard_picks {

namespace {
// An absent count is written as JSON null, so the key is present in the entry either way.
Json picksCount(const std::optional<qint64>& n) { return n ? Json(*n) : Json(); }
Json picksText(const std::optional<QString>& t) { return json_kit::write(t); }

// Removes the entries whose text under key is in ids. An empty set removes nothing, so removing a
// parent without children leaves the lower lists alone.
void picksDrop(QList<Json>& list, const char* key, const QSet<QString>& ids) {
    list.removeIf([key, &ids](const Json& e) { return ids.contains(textOf(e, key)); });
}
}  // namespace

QList<Json> entriesOf(const QVariantMap& args, const QString& key) {
    const QVariant v = args.value(key);
    // A missing argument or one of another type gives an empty list, not an error.
    return v.canConvert<EntryList>() ? v.value<EntryList>().items : QList<Json>{};
}

QVariant toArgument(const QList<Json>& entries) { return QVariant::fromValue(EntryList{entries}); }

// The returned key must be the one under which the matching from... function stores the item's own
// id; Selection finds its entries through it.
const char* idKey(Level level) {
    switch (level) {
    case Level::subject: return "category_id";
    case Level::chapter: return "subcategory_id";
    case Level::topic: return "topic_id";
    case Level::test: return "exam_id";
    }
    return "";
}

// Ids are compared through this text form. A value that is not an object, or that lacks the key,
// gives an empty text.
QString textOf(const Json& entry, const char* key) {
    if (!entry.is_object()) return {};
    const auto it = entry.find(key);
    return it == entry.end() ? QString() : json_kit::textForm(*it);
}

// The duration stays empty here and for chapters and topics, since only tests carry one.
PickItem fromSubject(const TestCategoryModel& m) {
    Json e = Json::object();
    // The subject's own id ("_id"), not its "category_id" field.
    e["category_id"] = picksText(m.sId);
    e["category_name"] = picksText(m.categoryName);
    e["question_count"] = picksCount(m.questionCount);
    return PickItem{m.sId.value_or(QString()), m.categoryName.value_or(QString()), m.questionCount, {}, e};
}

PickItem fromChapter(const CustomTestSubByCategoryModel& m) {
    Json e = Json::object();
    e["subcategory_id"] = picksText(m.sId);
    e["subcategory_name"] = picksText(m.subcategoryName);
    // The parent's id: PreviewTree::chaptersOf compares it with the subject's "category_id".
    e["category_id"] = picksText(m.categoryId);
    e["question_count"] = picksCount(m.questionCount);
    return PickItem{m.sId.value_or(QString()), m.subcategoryName.value_or(QString()), m.questionCount, {}, e};
}

PickItem fromTopic(const CustomTestTopicBySubCategoryModel& m) {
    Json e = Json::object();
    e["topic_id"] = picksText(m.sId);
    e["topic_name"] = picksText(m.topicName);
    // The link to the chapter, used by topicsOf and by the removals.
    e["subcategory_id"] = picksText(m.subcategoryId);
    e["category_id"] = picksText(m.categoryId);
    e["question_count"] = picksCount(m.questionCount);
    return PickItem{m.sId.value_or(QString()), m.topicName.value_or(QString()), m.questionCount, {}, e};
}

PickItem fromTest(const CustomTestExamByTopicModel& m) {
    Json e = Json::object();
    e["exam_id"] = picksText(m.sId);
    e["exam_name"] = picksText(m.examName);
    e["category_id"] = picksText(m.categoryId);
    e["subcategory_id"] = picksText(m.subcategoryId);
    // The link to the topic, used by testsOf. A test is tied to its chapter and subject through
    // that topic, not through the two ids above.
    e["topic_id"] = picksText(m.topicId);
    e["question_count"] = picksCount(m.questionCount);
    // An absent duration becomes a readable zero, which adds nothing in totalMicros.
    return PickItem{m.sId.value_or(QString()), m.examName.value_or(QString()), m.questionCount,
                    m.timeDuration.value_or(QStringLiteral("00:00:00")), e};
}

// Keeps the order and any duplicates of the entries; an entry without the key leaves an empty
// piece between commas.
QString joinedIds(const QList<Json>& entries, const char* key) {
    QStringList ids;
    for (const Json& e : entries) ids << textOf(e, key);
    return ids.join(QLatin1Char(','));
}

bool Selection::contains(const QString& id) const {
    for (const Json& e : entries_)
        if (textOf(e, idKey(level_)) == id) return true;
    return false;
}

// Matches by id, so a second tap removes every entry with the item's id. For tests with listed at
// 3, the third pick turns all_ on, and dropping one of them turns it off again.
void Selection::toggle(const PickItem& item, int listed) {
    if (contains(item.id)) {
        entries_.removeIf([this, &item](const Json& e) { return textOf(e, idKey(level_)) == item.id; });
        // Tests: the pill follows the selection both ways; other steps keep it as tapped.
        if (level_ == Level::test && count() < listed) all_ = false;
        return;
    }
    entries_.append(item.entry);
    if (level_ == Level::test && count() == listed) all_ = true;
}

// The pill's state decides, not the entries: with all_ on, a tap clears everything, even if some
// items were already taken out by hand. With all_ off, earlier picks are replaced by the whole
// list, each id once.
void Selection::tapSelectAll(const QList<PickItem>& items) {
    const bool wasOn = all_;
    entries_.clear();
    if (!wasOn) {
        QSet<QString> seen;
        for (const PickItem& item : items)
            if (!seen.contains(item.id)) {
                seen.insert(item.id);
                entries_.append(item.entry);
            }
    }
    all_ = !wasOn;
}

// Sums over the given items, not the stored entries, so a picked id that is not among them adds
// nothing. counted keeps an id listed twice from being added twice, and an absent question count
// adds 0.
int Selection::totalQuestions(const QList<PickItem>& items) const {
    int total = 0;
    QSet<QString> counted;
    for (const PickItem& item : items)
        if (!counted.contains(item.id) && contains(item.id)) {
            counted.insert(item.id);
            total += int(item.questionCount.value_or(0));
        }
    return total;
}

// Counts like totalQuestions; a duration that cannot be read adds 0. Picks of "01:00:00" and
// "00:30:00" give 5,400,000,000.
qint64 Selection::totalMicros(const QList<PickItem>& items) const {
    qint64 total = 0;
    QSet<QString> counted;
    for (const PickItem& item : items)
        if (!counted.contains(item.id) && contains(item.id)) {
            counted.insert(item.id);
            total += custom_test_durations::parseDuration(item.duration).value_or(0);
        }
    return total;
}

// Gives "1 subject selected", or for tests "2 tests · 45 questions pooled". questions is used at
// the test level only.
QString summary(Level level, int picked, int questions) {
    const char* noun = level == Level::subject ? "subject" : level == Level::chapter ? "chapter" : level == Level::topic ? "topic" : "test";
    if (picked == 0) return QStringLiteral("Select at least one %1 to continue.").arg(QLatin1String(noun));
    QString line = QStringLiteral("%1 %2%3").arg(picked).arg(QLatin1String(noun), picked == 1 ? QString() : QStringLiteral("s"));
    if (level != Level::test) return line + QStringLiteral(" selected");
    return line + QStringLiteral(" \u00B7 %1 question%2 pooled").arg(questions).arg(questions == 1 ? QString() : QStringLiteral("s"));
}

QString countLine(Level level, const std::optional<qint64>& count) {
    // A chapter without a count shows no number, while the other levels show 0.
    if (!count && level == Level::chapter) return QStringLiteral(" Questions");
    return QStringLiteral("%1 Questions").arg(count.value_or(0));
}

// 7 gives "07" and 120 gives "120".
QString paddedCount(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

// One question, 30 minutes and shuffle give "1 question · 30 min · shuffled".
QString configurationSummary(int questions, int minutes, bool shuffle) {
    return QStringLiteral("%1 question%2 \u00B7 %3 min \u00B7 %4")
        .arg(questions)
        .arg(questions == 1 ? QString() : QStringLiteral("s"))
        .arg(minutes)
        .arg(shuffle ? QStringLiteral("shuffled") : QStringLiteral("in order"));
}

PreviewTree::PreviewTree(QList<Json> subjects, QList<Json> chapters, QList<Json> topics, QList<Json> tests)
    : subjects_(std::move(subjects)), chapters_(std::move(chapters)), topics_(std::move(topics)), tests_(std::move(tests)) {}

// The index is a position in the current subjects_, while the match runs by id; a position out of
// range gives no chapters.
QList<Json> PreviewTree::chaptersOf(int subjectIndex) const {
    if (subjectIndex < 0 || subjectIndex >= subjects_.size()) return {};
    const QString id = textOf(subjects_[subjectIndex], "category_id");
    QList<Json> out;
    for (const Json& c : chapters_)
        if (textOf(c, "category_id") == id) out << c;
    return out;
}

QList<Json> PreviewTree::topicsOf(const QString& chapterId) const {
    QList<Json> out;
    for (const Json& t : topics_)
        if (textOf(t, "subcategory_id") == chapterId) out << t;
    return out;
}

QList<Json> PreviewTree::testsOf(const QString& topicId) const {
    QList<Json> out;
    for (const Json& t : tests_)
        if (textOf(t, "topic_id") == topicId) out << t;
    return out;
}

// Opening one subject closes the others, but only their own flags: the chapter and topic flags
// under those subjects stay as they were.
void PreviewTree::toggleCategory(int index) {
    const bool open = !subjectOpen(index);
    if (open)
        for (auto it = subjectOpen_.begin(); it != subjectOpen_.end(); ++it) it.value() = false;
    subjectOpen_[index] = open;
    // The whole subject opens down to its tests, and closes with all its rows.
    for (const Json& c : chaptersOf(index)) {
        const QString chapterId = textOf(c, "subcategory_id");
        chapterOpen_[chapterId] = open;
        for (const Json& t : topicsOf(chapterId)) topicOpen_[textOf(t, "topic_id")] = open;
    }
}

// At most one chapter is left open by this call, across all subjects and not just within its own.
// The topic flags are not touched.
void PreviewTree::toggleChapter(const QString& id) {
    const bool open = !chapterOpen(id);
    if (open)
        for (auto it = chapterOpen_.begin(); it != chapterOpen_.end(); ++it) it.value() = false;
    chapterOpen_[id] = open;
}

// Works like toggleChapter, over the topics of the whole tree.
void PreviewTree::toggleTopic(const QString& id) {
    const bool open = !topicOpen(id);
    if (open)
        for (auto it = topicOpen_.begin(); it != topicOpen_.end(); ++it) it.value() = false;
    topicOpen_[id] = open;
}

void PreviewTree::removeCategory(int index) {
    if (index < 0 || index >= subjects_.size()) return;
    // Read before removeAt, since afterwards the same index names the next subject.
    const QString id = textOf(subjects_[index], "category_id");
    subjects_.removeAt(index);
    // The ids are gathered from the top down before each list is cut: once the chapters are gone,
    // their topics could no longer be found, nor the tests of those topics.
    QSet<QString> chapterIds, topicIds;
    for (const Json& c : chapters_)
        if (textOf(c, "category_id") == id) chapterIds.insert(textOf(c, "subcategory_id"));
    chapters_.removeIf([&id](const Json& c) { return textOf(c, "category_id") == id; });
    for (const Json& t : topics_)
        if (chapterIds.contains(textOf(t, "subcategory_id"))) topicIds.insert(textOf(t, "topic_id"));
    picksDrop(topics_, "subcategory_id", chapterIds);
    picksDrop(tests_, "topic_id", topicIds);
    // The subject flags are keyed by position, and positions after the removed one shift by one,
    // so old flags would land on the wrong subjects. Clearing them closes every subject.
    subjectOpen_.clear();
}

// Takes the chapter's topics and their tests along; topicIds must be collected before topics_ is
// cut. The subject stays even when this was its last chapter.
void PreviewTree::removeChapter(const QString& id) {
    QSet<QString> topicIds;
    for (const Json& t : topics_)
        if (textOf(t, "subcategory_id") == id) topicIds.insert(textOf(t, "topic_id"));
    picksDrop(chapters_, "subcategory_id", {id});
    picksDrop(topics_, "subcategory_id", {id});
    picksDrop(tests_, "topic_id", topicIds);
    // Drops the open state of every chapter, not only of the removed one.
    chapterOpen_.clear();
}

// Tests hang directly on the topic's id, so no ids need collecting first. The chapter above stays.
void PreviewTree::removeTopic(const QString& id) {
    picksDrop(topics_, "topic_id", {id});
    picksDrop(tests_, "topic_id", {id});
    topicOpen_.clear();
}

// Leaves the topic in place even without tests, and keeps all open states.
void PreviewTree::removeExam(const QString& id) { picksDrop(tests_, "exam_id", {id}); }

}  // namespace custom_wizard_picks
