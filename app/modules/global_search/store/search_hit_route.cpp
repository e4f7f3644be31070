/*
 * Decides which page a search result opens and with which arguments, and supplies the label, icon
 * and hint of each bucket. For a listed hit the type is tested first, because catalogue levels
 * open lists or close the page; the bucket decides the rest. Direct hits take a shorter path but
 * share the same passport and value helpers. Nothing is opened here: the caller gets a target to
 * act on, which may say that there is nothing to open.
 */
#include "app/modules/global_search/store/search_hit_route.h"

#include "app/models/test_exam_paper_list_model.h"

namespace SearchHitRoute {
namespace {

const QString kTextbookShortName = QStringLiteral("Bailey");

// A missing value becomes an invalid QVariant under a key that is still present, so the receiving
// page can tell "not given" from an empty text. Arguments built with value_or(QString()) below
// lose that difference.
QVariant routeValue(const std::optional<QString>& v) { return v ? QVariant(*v) : QVariant(); }
QVariant routeValue(const std::optional<qint64>& v) { return v ? QVariant(*v) : QVariant(); }

// Shared by questions, error-book entries, bookmarks and direct hits, so the argument names of the
// passport route are kept in one place.
Target passport(const std::optional<QString>& displayId, const QString& questionId) {
    return {Target::Kind::route, QStringLiteral("mcqPassport"),
            QVariantMap{{"mcqDisplayId", routeValue(displayId)}, {"questionId", questionId}}};
}

// The paper a found test or mock opens with: its id (under both the names the catalogue gives it:
// the test's page reads it as "sid"), name and series; its page reads the rest.
QVariant paperOf(const SearchHit& hit) {
    TestExamPaperListModel paper = TestExamPaperListModel::named(hit.id, hit.title, hit.categoryId);
    paper.sid = hit.id;
    return QVariant::fromValue(paper);
}

}  // namespace

// The order of the tests matters: a topic in the MCQ bucket must open its chapter before the
// switch could treat its id as a question's. A subcategory or topic in a bucket that has no list
// page falls through to the switch, and so does a hit without a type.
Target forHit(const SearchHit& hit) {
    const QString type = hit.type.value_or(QString());
    if (type == QLatin1String("subcategory") || type == QLatin1String("topic")) {
        // A topic opens the list of the subcategory above it, so its own id is not used: topic
        // "t9" under subcategory "s4" sends "s4". Without a parent id an empty text is sent.
        const QString subId = type == QLatin1String("subcategory") ? hit.id : hit.subcategoryId.value_or(QString());
        // The title stands in only when the name is missing; a name that is set but empty is
        // passed on as it is.
        const QString name = hit.subcategoryName ? *hit.subcategoryName : hit.title;
        const QString parent = hit.categoryName.value_or(QString());
        // The chapter page takes the parent category as "subjectName", while the notes and video
        // lists below take it as "categoryName".
        if (hit.bucket == SearchBucket::mcq || hit.bucket == SearchBucket::mock)
            return {Target::Kind::route, QStringLiteral("mcqbankchapter"),
                    QVariantMap{{"subcategoryId", subId}, {"subcategoryName", name}, {"subjectName", parent}}};
        if (hit.bucket == SearchBucket::notes || hit.bucket == SearchBucket::video)
            return {Target::Kind::route, hit.bucket == SearchBucket::notes ? QStringLiteral("notestopiclist") : QStringLiteral("videotopiclist"),
                    QVariantMap{{"subcategoryId", subId}, {"subcategoryName", name}, {"categoryName", parent}}};
    }
    // Applies in whichever bucket the category was found, and carries neither route nor arguments.
    if (type == QLatin1String("category")) return {Target::Kind::closePage, {}, {}};
    switch (hit.bucket) {
    case SearchBucket::mock:
        // A mock found by its name opens the mock's own page (its instructions and start), as
        // the mock catalogue opens it; a mock's question opens its passport like any MCQ.
        // Its name and series go with it: the page reads the rest of its paper from that series.
        if (type == QLatin1String("mock")) {
            return {Target::Kind::route, QStringLiteral("allselecttestlist"),
                    QVariantMap{{"id", hit.id}, {"type", QStringLiteral("topic")}, {"showPredictive", true},
                                {"testExamPaperListModel", paperOf(hit)}}};
        }
        // In the mock and MCQ buckets the hit's own id is the question id. Error and bookmark hits
        // carry that id in questionId instead.
        return passport(hit.mcqDisplayId, hit.id);
    case SearchBucket::mcq:
        // A test of the MCQ bank found by its name opens the test's own page (its attempts and
        // start), as its chapter opens it: the paper by its id, under its topic. The page reads
        // the rest of the paper from the server's summary of it.
        if (type == QLatin1String("test")) {
            // The "id" argument is the topic's, while the test's own id travels inside the paper.
            // A hit without a topic sends its own id in both places.
            return {Target::Kind::route, QStringLiteral("ShowTestScreen"),
                    QVariantMap{{"id", hit.topicId.value_or(hit.id)}, {"type", QStringLiteral("topic")},
                                {"testExamPaperListModel", paperOf(hit)}}};
        }
        return passport(hit.mcqDisplayId, hit.id);
    case SearchBucket::notes:
        // The hit's id goes out under two keys. Missing names are sent as empty texts, missing ids
        // and the URL as invalid values.
        return {Target::Kind::route, QStringLiteral("notesreadview"),
                QVariantMap{{"titleId", hit.id}, {"contentId", hit.id}, {"title", hit.title},
                            {"topic_name", hit.topicName.value_or(QString())}, {"category_name", hit.categoryName.value_or(QString())},
                            {"subcategory_name", hit.subcategoryName.value_or(QString())}, {"categoryId", routeValue(hit.categoryId)},
                            {"subcategoryId", routeValue(hit.subcategoryId)}, {"contentUrl", routeValue(hit.contentUrl)},
                            {"isDownloaded", false}, {"isCompleted", false}}};
    case SearchBucket::textbook:
        // A match on page 44 of a chapter starting at page 40 opens page 44. Without a match the
        // start page is sent, and with neither an invalid value.
        return {Target::Kind::route, QStringLiteral("textbooklibrary"),
                QVariantMap{{"textbookCode", routeValue(hit.textbookCode)}, {"chapter", routeValue(hit.chapterNumber)},
                            {"bookPage", routeValue(hit.matchingPage ? hit.matchingPage : hit.bookPageStart)}}};
    case SearchBucket::video:
        // One topic id fills two keys and one content URL fills three, so a change to either value
        // must reach all of its keys.
        return {Target::Kind::route, QStringLiteral("videoplaydetail"),
                QVariantMap{{"titleId", hit.id}, {"contentId", hit.id}, {"topicId", routeValue(hit.topicId)},
                            {"videoTopicId", routeValue(hit.topicId)}, {"title", hit.title},
                            {"topic_name", hit.topicName.value_or(QString())}, {"category_name", hit.categoryName.value_or(QString())},
                            {"subcategory_name", hit.subcategoryName.value_or(QString())}, {"categoryId", routeValue(hit.categoryId)},
                            {"subcategoryId", routeValue(hit.subcategoryId)}, {"videoPlayUrl", routeValue(hit.contentUrl)},
                            {"hlsLink", routeValue(hit.contentUrl)}, {"contentUrl", routeValue(hit.contentUrl)},
                            {"isDownloaded", false}, {"isCompleted", false}, {"pageNo", 0}}};
    case SearchBucket::discussion:
        if (hit.threadId && !hit.threadId->isEmpty())
            return {Target::Kind::discussion, QStringLiteral("discussionThread"), QVariantMap{{"discussionId", *hit.threadId}}};
        // A default target has the kind "nothing", so a discussion without a thread id opens no
        // page.
        return {};
    case SearchBucket::error:
    case SearchBucket::bookmark:
        // Either id is enough. With only a display id, the question id is passed as an empty text.
        if ((hit.mcqDisplayId && !hit.mcqDisplayId->isEmpty()) || (hit.questionId && !hit.questionId->isEmpty()))
            return passport(hit.mcqDisplayId, hit.questionId.value_or(QString()));
        return {};
    }
    return {};
}

// The type and its payload must both be there: "mcq" without a question gives no target, as does
// an unknown type.
std::optional<Target> forDirect(const SearchDirect& direct) {
    if (direct.type == QLatin1String("mcq") && direct.question) return passport(direct.question->mcqDisplayId, direct.question->id);
    if (direct.type == QLatin1String("textbook") && direct.chapter)
        return Target{Target::Kind::route, QStringLiteral("textbooklibrary"),
                      QVariantMap{{"textbookCode", routeValue(direct.chapter->textbookCode)},
                                  {"chapter", routeValue(direct.chapter->chapterNumber)},
                                  {"bookPage", routeValue(direct.bookPage)}}};
    return std::nullopt;
}

// Tests the same two conditions as the textbook branch of forDirect(), so the text is non-empty
// exactly when that jump exists. Without a title or page it reads "Opening textbook at p.1". Both
// values go into one arg() call, so a percent sign in a book title is not taken for a placeholder.
QString directSnack(const SearchDirect& direct) {
    if (direct.type != QLatin1String("textbook") || !direct.chapter) return {};
    const QString book = direct.chapter->textbookTitle.value_or(QStringLiteral("textbook"));
    // A jump without a page opens the chapter at its start: the snack names page 1.
    return QStringLiteral("Opening %1 at p.%2").arg(book, direct.bookPage ? QString::number(*direct.bookPage) : QStringLiteral("1"));
}

// The bucket's numeric value is the index, so the entries must stay in the enum's order: value 3
// gives "Textbook". A new bucket needs its entry at the same position here and in icon().
QString chipLabel(std::optional<SearchBucket> bucket) {
    if (!bucket) return QStringLiteral("All");
    static const char* labels[] = {"MCQs", "Mocks", "Notes", "Textbook", "Videos", "Discuss", "Errors", "Saved"};
    return QLatin1String(labels[int(*bucket)]);
}

QString icon(std::optional<SearchBucket> bucket) {
    if (!bucket) return QStringLiteral("apps");
    static const char* icons[] = {"quiz", "emoji_events", "sticky_note_2", "menu_book", "play_circle", "forum", "error_outline", "bookmark"};
    return QLatin1String(icons[int(*bucket)]);
}

// Chosen by name rather than by position, so the order of the enum does not matter here.
QString hint(std::optional<SearchBucket> bucket) {
    if (!bucket) return QStringLiteral("Search MCQs, topics, notes, videos…");
    switch (*bucket) {
    case SearchBucket::mcq: return QStringLiteral("Search MCQ IDs, topics, stems…");
    case SearchBucket::mock: return QStringLiteral("Search mock questions…");
    case SearchBucket::notes: return QStringLiteral("Search Notes content…");
    case SearchBucket::textbook: return QStringLiteral("Try \u201C%1 p.44\u201D or a topic…").arg(kTextbookShortName);
    case SearchBucket::video: return QStringLiteral("Search videos by topic / title…");
    case SearchBucket::discussion: return QStringLiteral("Search discussions…");
    case SearchBucket::error: return QStringLiteral("Search your error book…");
    case SearchBucket::bookmark: return QStringLiteral("Search saved items…");
    }
    return {};
}

std::optional<SearchBucket> fromPreFilter(const QString& name) { return search_bucket::fromApi(name); }

}  // namespace SearchHitRoute
