/*
 * Signs in once to a sandbox server, then slot by slot asks the client for one kind of content and
 * checks the models that come back. The slots share only the session made in initTestCase(); each
 * builds its own ApiService and awaits its calls one after another. Optional text is tested with
 * filled() or given a fallback, so a missing value fails a check instead of being dereferenced. No
 * slot uses a value made by another.
 */
#include <QTest>
#include <memory>

#include "app/api_service/api_service.h"
#include "app/helpers/service_roots.h"
#include "app/models/book_model.h"
#include "app/models/create_exam_model.h"
#include "app/models/get_all_book_model.h"
#include "app/models/get_all_video_topic_detail_model.h"
#include "app/models/get_blog_details_model.h"
#include "app/models/get_blogs_list_model.h"
#include "app/models/get_section_list_model.h"
#include "app/models/get_video_quality_data_model.h"
#include "app/models/global_search_data_model.h"
#include "app/models/login_with_phone_model.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/e2e/sandbox_session.h"
#include "tests/support/temp_app_dirs.h"
#include "tests/support/test_registry.h"

using e2e::isoIn;
using e2e::wrongOption;
using testing_support::awaitTask;

namespace {

// A missing text and an empty one are both false, so neither passes for content a screen could
// show.
bool filled(const std::optional<QString>& text) { return text && !text->isEmpty(); }

}  // namespace

// The sandbox's answers to the video outline and renditions, section list, blog, search and
// printed-book calls read into the app's models through its own API client, with the members
// the screens show filled in.
class CatalogueRepliesSandboxTest : public QObject {
    Q_OBJECT
    std::unique_ptr<e2e::SandboxSession> session_;

private slots:
    void initTestCase() {
        session_ = std::make_unique<e2e::SandboxSession>();
        QVERIFY(session_->started());
        QVERIFY(session_->signInDemo());
    }
    void cleanupTestCase() {
        session_.reset();
    }

    void videoOutlineAndRenditions() {
        ApiService api;
        const GetAllVideoTopicDetailModel outline = awaitTask(api.getAllVideoTopicDetailList(QStringLiteral("top-card-acs")));
        QVERIFY(!outline.message);
        QVERIFY(outline.section && !outline.section->isEmpty());
        const auto& section = outline.section->first();
        QVERIFY(filled(section.sectionName) && filled(section.description));
        QVERIFY(section.chapter && !section.chapter->isEmpty());
        QVERIFY(filled(section.chapter->first().title));
        // The fallback is an empty string, so a chapter without a time fails the comparison.
        QCOMPARE(section.chapter->first().time.value_or(QString()), QStringLiteral("00:00:00"));

        const GetVideoQualityDataModel renditions = awaitTask(api.getVideoQualityDetail(QStringLiteral("vid-card-1")));
        QVERIFY(filled(renditions.thumbnail) && filled(renditions.hlsLink) && filled(renditions.videoLink));
        QVERIFY(renditions.files && !renditions.files->isEmpty() && renditions.download && !renditions.download->isEmpty());
        const auto& file = renditions.files->first();
        QVERIFY(filled(file.quality) && filled(file.rendition) && filled(file.link) && filled(file.sizeShort));
    }

    void sectionList() {
        ApiService api;
        // The section list belongs to an attempt, so one is started first and its id is passed on.
        const CreateExamModel created =
            awaitTask(api.startMasterExamTest(QStringLiteral("mock-sectional-1"), isoIn(0), isoIn(3600), false));
        const QString ue = created.sId.value_or(QString());
        QVERIFY(!ue.isEmpty());
        const QList<GetSectionListModel> sections = awaitTask(api.getSectionLists(QStringLiteral("mock-sectional-1"), ue));
        QVERIFY(!sections.isEmpty());
        for (const GetSectionListModel& s : sections) {
            QVERIFY(filled(s.sectionId) && filled(s.section) && filled(s.status));
            // Two colons mean hours, minutes and seconds: "00:10:00" passes, "10:00" has one colon
            // and fails.
            QVERIFY(s.timeDuration && s.timeDuration->count(QLatin1Char(':')) == 2);
            QVERIFY(s.numberOfQuestions.value_or(0) > 0);
            QVERIFY(s.isLocked && s.isCompleteSection && s.allowSkip && s.lockOnSubmit);
            // Nothing has been opened in this new attempt, so the unvisited count equals the whole
            // section. The fallbacks differ on purpose: with both numbers missing, -1 against 0
            // still fails.
            QCOMPARE(s.notVisited.value_or(-1), s.numberOfQuestions.value_or(0));
        }
    }

    void blogs() {
        ApiService api;
        const QList<GetBlogsListModel> list = awaitTask(api.getBlogsList());
        QVERIFY(list.size() >= 2);
        for (const GetBlogsListModel& b : list) {
            QVERIFY(filled(b.sId) && filled(b.title) && filled(b.excerpt) && filled(b.image) && filled(b.blogCategoryName));
            QVERIFY(b.author && filled(b.author->name));
            QVERIFY(b.readingTime.value_or(0) > 0 && b.toc && !b.toc->isEmpty());
        }
        // The loop above has already checked that each entry has an id, so the dereference here
        // has a value.
        const GetBlogDetailsModel article = awaitTask(api.getBlogsDetails(*list.first().sId));
        QCOMPARE(article.sId, list.first().sId);
        QVERIFY(filled(article.content) && article.author && filled(article.author->credentials));
        QVERIFY(article.comments && !article.comments->isEmpty() && filled(article.comments->first().text));
    }

    // "stroke" is in a video's, a PDF's and a test's title; each comes back as the node a tap opens.
    void globalSearch() {
        ApiService api;
        QSet<QString> kinds;
        for (const auto& [query, type] : {std::pair{"stroke", "all"}, std::pair{"mock", "mockExam"}}) {
            const QList<GlobalSearchDataModel> hits =
                awaitTask(api.getGlobalSearchedListData(QString::fromLatin1(query), QString::fromLatin1(type)));
            for (const GlobalSearchDataModel& hit : hits) {
                QVERIFY(filled(hit.id) && filled(hit.title) && filled(hit.type));
                // A "content" hit is told apart by its contentType, so a PDF hit counts as "PDF";
                // other hits keep their own type, such as "examTopic".
                const QString kind = *hit.type == QLatin1String("content") ? hit.contentType.value_or(QString()) : *hit.type;
                kinds.insert(kind);
                if (kind == QLatin1String("PDF")) QVERIFY(!hit.effectivePdfUrl().isEmpty());
            }
        }
        // Compared as a whole set: an unexpected kind fails just as a missing one does, and
        // repeats of a kind do not matter.
        QCOMPARE(kinds, (QSet<QString>{"video", "PDF", "examTopic", "mockCategory"}));
    }

    void printedBooks() {
        ApiService api;
        const QList<BookModel> books = awaitTask(api.getAllBooks());
        QVERIFY(!books.isEmpty());
        for (const BookModel& b : books) {
            QVERIFY(!b.id.isEmpty() && !b.bookName.isEmpty() && !b.bookImg.isEmpty() && !b.bookType.isEmpty());
            // The combo price must be present and strictly lower; one equal to the price fails.
            QVERIFY(b.price > 0 && b.comboPrice && *b.comboPrice < b.price);
            // The volume number has to match the details listed, so a book of 2 volumes needs two
            // entries.
            QVERIFY(b.weight > 0 && b.breadth > 0 && b.volume == b.volumedetails.size());
            QVERIFY(!b.volumedetails.first().notesOverview.isEmpty());
            QVERIFY(!b.volumedetails.first().notesOverview.first().chapterFile.isEmpty());
        }
        const QList<GetAllBookModel> older = awaitTask(api.getAllHardCopyBook());
        // The older call must list as many books as the newer one; after that only its first entry
        // is looked at.
        QCOMPARE(older.size(), books.size());
        QVERIFY(filled(older.first().bookName) && older.first().price && older.first().volume.value_or(0) > 0);
        QVERIFY(older.first().notesOverview && filled(older.first().notesOverview->first().chapterName));
    }
};

// The class has Q_OBJECT and is defined in a .cpp, so its moc output is included below, after the
// class.
REGISTER_TEST(CatalogueRepliesSandboxTest);
#include "catalogue_replies_sandbox_test.moc"
