#include <QDateTime>
#include <QMetaType>
#include <QPair>
#include <QRegularExpression>
#include <QVariantList>
#include <QVariantMap>

#include "app/models/book_model.h"
#include "app/models/custom_test_solution_reports_model.h"
#include "app/models/quiz_solution_reports_model.h"
#include "app/models/get_all_book_model.h"
#include "app/models/my_custom_test_list_model.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/models/zoom_live_model.h"
#include "app/modules/auth/store/registration_data.h"
#include "tests/route_walk/route_walk_rows.h"

namespace route_walk {
namespace {

using Map = QVariantMap;
using List = QVariantList;

// A value of one of the app's model classes (a key whose type is a model must carry a value of
// exactly that type).
template <typename T>
QVariant model(T value = T{}) {
    return QVariant::fromValue(std::move(value));
}

// The seed's first subject, chapter and topic, and the papers of the demo student.
const QString kSubject = QStringLiteral("cat-card");
const QString kChapter = QStringLiteral("sub-card-1");
const QString kTopic = QStringLiteral("top-card-acs");
const QString kPaper = QStringLiteral("exam-card-t1");
const QString kMock = QStringLiteral("mock-grand-1");
const QString kSectionedMock = QStringLiteral("mock-sectional-1");
const QString kEmail = QStringLiteral("asha.menon@pelskora.test");

List selected(const QString& id, const QString& name) { return List{Map{{QStringLiteral("_id"), id}, {QStringLiteral("name"), name}}}; }

Map reportKeys(const QString& title, const QString& exam) {
    return Map{{QStringLiteral("title"), title}, {QStringLiteral("userexamId"), QStringLiteral("ue-1")}, {QStringLiteral("examId"), exam}};
}

// The grand mock as the series list hands it on: its id, name, time and category, and one
// answered question (what a review of the attempt walks through).
QVariant mockPaper();

// One answered question as a solution report lists it (the seed's first cardiology question).
Json solutionRowJson(const char* idKey) {
    return Json{{idKey, "q-card-001"},
                {"exam_id", kPaper.toStdString()},
                {"question_text", "<p>A 58-year-old man has 3 mm ST elevation in leads II, III and aVF. Which artery is most likely occluded?</p>"},
                {"options", Json::array({Json{{"value", "A"}, {"answer_title", "Right coronary artery"}},
                                         Json{{"value", "B"}, {"answer_title", "Left anterior descending artery"}},
                                         Json{{"value", "C"}, {"answer_title", "Left circumflex artery"}}})},
                {"correct_option", "A"},
                {"selected_option", "B"},
                {"is_correct", false},
                {"explanation", "<p>Inferior ST elevation most often comes from an occluded right coronary artery.</p>"}};
}

QVariant mockPaper() {
    return model(TestExamPaperListModel::fromJson(Json{{"_id", kMock.toStdString()},
                                                       {"exam_name", "Grand Mock 1: DM/DrNB super-speciality pattern"},
                                                       {"time_duration", "01:00:00"},
                                                       {"category_id", "cat-mocks"},
                                                       {"test", Json::array({solutionRowJson("_id")})}}));
}

// The first cardiology test as a paper with its one question, as a custom module hands its
// test to the attempt pages.
QVariant cardiologyPaper() {
    Json question = solutionRowJson("_id");
    question.erase("selected_option");
    question.erase("is_correct");
    return model(TestExamPaperListModel::fromJson(Json{{"_id", kPaper.toStdString()},
                                                       {"exam_name", "Cardiology Test 1"},
                                                       {"time_duration", "00:15:00"},
                                                       {"test", Json::array({question})}}));
}

// The same test as a custom test of the student's own, as the custom module's pages keep it.
QVariant customTest() {
    Json question = solutionRowJson("_id");
    question.erase("selected_option");
    question.erase("is_correct");
    return model(my_custom_test_list_model::Data::fromJson(Json{{"_id", "ctest-card-1"},
                                                               {"testName", "Coronary revision"},
                                                               {"time_duration", "00:15:00"},
                                                               {"test", Json::array({question})}}));
}

Map customSelection() {
    return Map{{QStringLiteral("selectedCategoryItems"), selected(kSubject, QStringLiteral("Cardiology"))},
               {QStringLiteral("selectedChapterItems"), selected(kChapter, QStringLiteral("Ischaemic heart disease"))},
               {QStringLiteral("selectedTopicItems"), selected(kTopic, QStringLiteral("Acute coronary syndromes"))},
               {QStringLiteral("selectedExamItems"), selected(kPaper, QStringLiteral("Cardiology Test 1"))}};
}

QString& sandboxOrigin() {
    static QString origin;
    return origin;
}

QHash<QString, QVariant> buildTable() {
    QHash<QString, QVariant> t;
    const auto k = [](const char* key) { return QString::fromLatin1(key); };
    t[k("forgotpassword")] = Map{{k("email"), kEmail}};
    t[k("verifyotp")] = Map{{k("email"), kEmail}, {k("email2"), kEmail}, {k("registrationObj"), model<RegistrationData>()}};
    t[k("verifyotpmail")] = Map{{k("email"), kEmail}};
    t[k("verifyotpphone")] = Map{{k("email"), QStringLiteral("9876500001")}};
    t[k("preparingForScreen")] = Map{{k("registrationData"), model<RegistrationData>()}};
    t[k("googlesignupform")] = Map{{k("username"), QStringLiteral("Asha Menon")}, {k("email"), kEmail}};
    t[k("notificationscreen")] = Map{};
    t[k("searchScreen")] = Map{{k("selectedValue"), QStringLiteral("Cardiology")}, {k("text"), QStringLiteral("STEMI")}};
    t[k("testsubjectdetail")] = Map{{k("subject"), kSubject}};
    t[k("testchapterdetail")] = Map{{k("chapter"), kChapter}, {k("subcatId"), kChapter}};
    t[k("selecttestlist")] = Map{{k("id"), kTopic}, {k("type"), QStringLiteral("topic")}};
    t[k("chooseTestScreen")] = Map{{k("id"), QStringLiteral("cat-mocks")}, {k("type"), QStringLiteral("mock")}};
    t[k("allselecttestlist")] = Map{{k("id"), kMock}, {k("testExamPaperListModel"), mockPaper()}, {k("type"), QStringLiteral("mock")}};
    t[k("mastertestnotificationscreen")] = Map{};
    t[k("startsectioninstructionscreen")] = Map{{k("id"), kSectionedMock}};
    t[k("sectionquestionpallet")] = Map{};
    t[k("testExams")] = Map{{k("id"), kPaper}};
    t[k("customTestExams")] = Map{{k("testData"), cardiologyPaper()}, {k("userexamId"), QStringLiteral("ue-1")}, {k("id"), kPaper}};
    t[k("testMasterExams")] = Map{{k("id"), kMock}};
    t[k("resumeAttempt")] = Map{{k("attemptId"), QStringLiteral("ue-1")}};
    t[k("quizTestExamScreen")] = Map{};
    t[k("featuredTestExams")] = Map{};
    t[k("practicetestExams")] = Map{{k("id"), kPaper}};
    t[k("PracticeCustomTestExamScreen")] = Map{{k("testData"), cardiologyPaper()}, {k("userexamId"), QStringLiteral("ue-1")}, {k("id"), kPaper}};
    t[k("practicemastertestExams")] = Map{{k("id"), kMock}, {k("testData"), mockPaper()}};
    t[k("practiceSolutionTestExams")] = Map{{k("id"), kPaper}};
    t[k("mockPracticeSolutionTestExams")] = Map{{k("id"), kMock}, {k("userexamId"), QStringLiteral("ue-1")}, {k("testData"), mockPaper()}};
    t[k("practiceSolutionCustomTestExams")] = Map{{k("id"), kPaper}, {k("userexamId"), QStringLiteral("ue-1")}, {k("testData"), customTest()}};
    for (const char* r : {"testreportscreen", "testreportdetailsscreen", "customtestreportscreen", "customtestreportdetailsscreen",
                          "quizsolutionscreen"})
        t[k(r)] = reportKeys(QStringLiteral("Cardiology Test 1"), kPaper);
    for (const char* r : {"mastertestreportscreen", "mastertestreportdetailsscreen"}) t[k(r)] = reportKeys(QStringLiteral("Grand Mock 1"), kMock);
    for (const char* r : {"testnotificationscreen", "solutionTestnotificationscreen"})
        t[k(r)] = Map{{k("declarationTime"), QStringLiteral("2026-12-31T18:00:00.000Z")}};
    t[k("customtestreportsubcategory")] = Map{{k("id"), kSubject}, {k("title"), QStringLiteral("Cardiology")}};
    t[k("customtestsolutionreport")] = Map{{k("filterVal"), QStringLiteral("View all")}, {k("userExamId"), QStringLiteral("ue-1")},
                                           {k("solutionReport"), model(QList<CustomTestSolutionReportsModel>{CustomTestSolutionReportsModel::fromJson(solutionRowJson("question_id"))})}};
    t[k("reportlist")] = Map{};
    t[k("reportscategorylist")] = Map{};
    t[k("reportssubcategorylist")] = Map{{k("categoryName"), QStringLiteral("Cardiology")}, {k("categoryId"), kSubject}};
    t[k("reportstopiclist")] = Map{{k("subCateName"), QStringLiteral("Ischaemic heart disease")}, {k("subcatId"), kChapter}};
    t[k("selectexamreportlist")] = Map{{k("id"), kTopic}, {k("type"), QStringLiteral("topic")}};
    t[k("reportsubcategory")] = Map{{k("id"), kSubject}, {k("title"), QStringLiteral("Cardiology")}};
    t[k("reportmainscreen")] = Map{{k("title"), QStringLiteral("Cardiology Test 1")}, {k("examId"), kPaper}};
    t[k("solutionreport")] = Map{{k("filterVal"), QStringLiteral("all")}, {k("userExamId"), QStringLiteral("ue-1")}};
    t[k("masterreportscategorylist")] = Map{};
    t[k("selectmasterexamreportlist")] = Map{{k("id"), QStringLiteral("cat-mocks")}, {k("showPredictive"), false}, {k("type"), QStringLiteral("mock")}};
    t[k("masterreport")] = Map{{k("id"), QStringLiteral("cat-mocks")}, {k("title"), QStringLiteral("Grand mocks")}, {k("isTrend"), false}};
    t[k("masterreportmainscreen")] = Map{{k("title"), QStringLiteral("Grand Mock 1")}, {k("examId"), kMock}};
    t[k("solutionmasterreport")] = Map{{k("filterVal"), QStringLiteral("all")}, {k("userExamId"), QStringLiteral("ue-1")}};
    t[k("quizsolutionreportscreen")] = Map{{k("filterVal"), QStringLiteral("View all")}, {k("userExamId"), QStringLiteral("ue-1")},
                                           {k("solutionReport"), model(QList<QuizSolutionReportsModel>{QuizSolutionReportsModel::fromJson(solutionRowJson("quizQuestion_id"))})}};
    Map custom = customSelection();
    t[k("customtestselectchapter")] = Map{{k("selectedCategoryItems"), custom.value(k("selectedCategoryItems"))}};
    t[k("customtestselecttopic")] = Map{{k("selectedCategoryItems"), custom.value(k("selectedCategoryItems"))},
                                        {k("selectedChapterItems"), custom.value(k("selectedChapterItems"))}};
    Map withTopics = custom;
    withTopics.remove(k("selectedExamItems"));
    t[k("customtestselecttest")] = withTopics;
    Map configuration = custom;
    configuration.insert(k("totalQuestions"), 10);
    configuration.insert(k("totalDurations"), QStringLiteral("15"));
    t[k("customconfiguration")] = configuration;
    Map preview = custom;
    preview.insert(k("counterQuestion"), QStringLiteral("10"));
    preview.insert(k("counterDurations"), QStringLiteral("15"));
    preview.insert(k("testName"), QStringLiteral("Coronary revision"));
    preview.insert(k("testDesc"), QStringLiteral("Ten questions on acute coronary syndromes"));
    t[k("custompreview")] = preview;
    t[k("Videotopiccategory")] = Map{{k("chapter"), kChapter}, {k("subcatId"), kChapter}};
    t[k("videosubjectdetail")] = Map{{k("subject"), kSubject}, {k("vid"), kSubject}};
    t[k("videochapterdetail")] = Map{{k("chapter"), kChapter}, {k("subcatId"), kChapter}, {k("subject"), kSubject}};
    t[k("videoplaydetail")] = Map{{k("titleId"), QStringLiteral("vid-card-1")}, {k("title"), QStringLiteral("STEMI: from ECG to reperfusion")}};
    t[k("videoplaydetaillegacy")] = Map{{k("titleId"), QStringLiteral("vid-card-1")}, {k("title"), QStringLiteral("STEMI: from ECG to reperfusion")}};
    t[k("featuredvideo")] = Map{};
    t[k("notestopiccategory")] = Map{{k("topic"), kTopic}, {k("subcatId"), kChapter}, {k("topicname"), QStringLiteral("Acute coronary syndromes")}};
    t[k("notessubjectdetail")] = Map{{k("subject"), kSubject}, {k("noteid"), kSubject}};
    t[k("noteschapterdetail")] = Map{{k("chapter"), kChapter}, {k("subcatId"), kChapter}};
    for (const char* r : {"downloadednotes", "downloadednotessubcategory", "downloadednotestopic", "downloadednotestitle", "featurednotes",
                          "bookmarkquestionlist"})
        t[k(r)] = Map{};
    Map reader{{k("title"), QStringLiteral("Acute coronary syndromes: core concepts")}, {k("isDownloaded"), false},
               {k("titleId"), QStringLiteral("lnote-card-acs-core")}, {k("topicId"), kTopic}};
    // The note's PDF, where the sandbox serves it (a caller that does not say where opens the
    // reader without it).
    if (!sandboxOrigin().isEmpty()) reader.insert(k("contentUrl"), sandboxOrigin() + QStringLiteral("/media/pdf/cardiology-notes.pdf"));
    t[k("notesreadview")] = reader;
    t[k("bookmarksubcategorylist")] = Map{{k("categoryName"), QStringLiteral("Cardiology")}, {k("categoryId"), kSubject}};
    t[k("bookmarktopiclist")] = Map{{k("subCateName"), QStringLiteral("Ischaemic heart disease")}, {k("subcatId"), kChapter}};
    t[k("bookmarkexamlist")] = Map{{k("id"), kTopic}, {k("title"), QStringLiteral("Acute coronary syndromes")}, {k("type"), QStringLiteral("topic")}};
    t[k("mastrerbookmarkexamlist")] = Map{{k("categoryId"), QStringLiteral("cat-mocks")}, {k("categoryName"), QStringLiteral("Grand mocks")}, {k("type"), QStringLiteral("mock")}};
    t[k("bookmarkexamattemptlist")] = Map{{k("id"), kPaper}, {k("title"), QStringLiteral("Cardiology Test 1")}};
    t[k("bookmarkquestiondetail")] = Map{{k("queIndex"), 0}, {k("examId"), kPaper}};
    t[k("masterbookmarkquestiondetail")] = Map{{k("queIndex"), 0}, {k("examId"), kMock}};
    t[k("duzeriChat")] = Map{{k("chat_id"), QStringLiteral("chat-1")}};
    t[k("liveClassZoomMeeting")] = Map{{k("meeting"), model<ZoomLiveModel>()}};
    t[k("blogdetailsscreen")] = Map{{k("blogId"), QStringLiteral("blog-1")}};
    t[k("hardcopydetails")] = model<BookModel>();
    t[k("trackorder")] = Map{};
    t[k("volumeindex")] = Map{{k("volumeName"), QStringLiteral("Cardiology printed notes")}, {k("volumeNumber"), 1},
                              {k("chapters"), List{Map{{k("chapterName"), QStringLiteral("Coronary disease")}, {k("chapterNumber"), 1}}}}};
    t[k("/chapter-details")] = Map{{k("chapterName"), QStringLiteral("Coronary disease")}, {k("chapterFile"), QStringLiteral("book-card-ch1")}, {k("chapterNumber"), 1}};
    t[k("viewhardcopynotedetails")] = Map{{k("bookDetails"), model<GetAllBookModel>()}};
    t[k("hardcopyaddressscreen")] = Map{{k("totalAmount"), 1499.0}, {k("selectedBooks"), List{Map{{k("_id"), QStringLiteral("book-card")}}}}};
    const QDateTime paid = QDateTime(QDate(2026, 12, 20), QTime(10, 30));
    t[k("paymentstatus")] = Map{{k("paymentId"), QStringLiteral("pay-1")}, {k("amount"), 1499}, {k("dateTime"), paid}};
    t[k("paymentfailed")] = Map{{k("amount"), 1499}, {k("dateTime"), paid}};
    t[k("newpaymentsuccess")] = Map{{k("amount"), QStringLiteral("1499")}, {k("paymentId"), QStringLiteral("pay-1")}, {k("planName"), QStringLiteral("Cardiology printed notes")}};
    // Rows the program has beyond the table above (its exam pages, report pages and cards).
    t[k("examScreen")] = Map{{k("id"), kPaper}};
    t[k("testInstructionScreen")] = Map{{k("id"), kPaper}};
    t[k("instructionScreen")] = Map{{k("id"), kMock}};
    t[k("sectionExams")] = Map{{k("id"), kSectionedMock}};
    t[k("sectionListScreen")] = Map{{k("id"), kSectionedMock}};
    Map report = reportKeys(QStringLiteral("Cardiology Test 1"), kPaper);
    report.insert(k("paper"), model<TestExamPaperListModel>());
    report.insert(k("userExamId"), QStringLiteral("ue-1"));
    t[k("examReportScreen")] = report;
    t[k("instructionScreen")] = Map{{k("id"), kMock}, {k("type"), QStringLiteral("mock")}, {k("testData"), model<TestExamPaperListModel>()}};
    t[k("mcqAnalysisScreen")] = Map{{k("userExamId"), QStringLiteral("ue-1")}, {k("examId"), kPaper}};
    t[k("allLeaderBoardSelectTestList")] = Map{{k("categoryId"), QStringLiteral("cat-mocks")}, {k("id"), QStringLiteral("cat-mocks")}};
    t[k("duzeriQuestionChat")] = Map{{k("question_id"), QStringLiteral("q-card-001")}};
    t[k("duzeriMistakeDebrief")] = Map{{k("question_id"), QStringLiteral("q-card-001")}, {k("selected_option"), QStringLiteral("A")},
                                       {k("correct_option"), QStringLiteral("B")}, {k("exam_id"), kPaper}};
    t[k("challengeResult")] = Map{};
    t[k("mockReadinessCard")] = Map{{k("examId"), kMock}};
    t[k("mockStrategyCard")] = Map{{k("examId"), kMock}};
    t[k("errorBookContextBanner")] = Map{{k("questionId"), QStringLiteral("q-card-001")}};
    // A question the search finds, so its passport shows its cards and not the empty state.
    t[k("mcqPassport")] = Map{{k("questionId"), QStringLiteral("q-card-001")}};
    t[k("bookmarkExamScreen")] = Map{{k("type"), QStringLiteral("McqBookmark")}, {k("testId"), kPaper}, {k("title"), QStringLiteral("Cardiology Test 1")},
                                     {k("questionCount"), QStringLiteral("10")}, {k("time"), QStringLiteral("15")}, {k("isAll"), false}};
    t[k("customModulePlayScreen")] = Map{{k("moduleId"), QStringLiteral("cm-1")}, {k("moduleName"), QStringLiteral("Coronary revision")},
                                         {k("timeDuration"), QStringLiteral("15")}, {k("numberOfQuestions"), QStringLiteral("10")},
                                         {k("type"), QStringLiteral("Custom")}, {k("isAll"), false}};
    return t;
}

}  // namespace

void setSandboxOrigin(const QString& origin) { sandboxOrigin() = origin; }

QVariant goodArguments(const QString& route) {
    static const QHash<QString, QVariant> table = buildTable();
    return table.value(route);
}

const QHash<QString, QString>& expectedGaps() {
    // Every route of the table opens its screen today; a route whose screen is not built yet is
    // listed here with its reason.
    static const QHash<QString, QString> gaps;
    return gaps;
}

const QHash<QString, QString>& pageParts() {
    static const QString homeCard = QStringLiteral("a card of the home page");
    static const QHash<QString, QString> rows = {
        {QStringLiteral("challengeRecommendationCard"), homeCard},
        {QStringLiteral("homeExamCountdown"), homeCard},
        {QStringLiteral("errorBookHomeCard"), homeCard},
        {QStringLiteral("mockStrategyCard"), homeCard},
        {QStringLiteral("vozazaHomeCard"), homeCard},
        {QStringLiteral("homeTopShelf"), QStringLiteral("the shelf at the top of the home page")},
        {QStringLiteral("homeServerCardsRail"), QStringLiteral("the home page's rail of the server's cards")},
        {QStringLiteral("homeSocialRail"), QStringLiteral("the home page's rail of social links")},
        {QStringLiteral("homeScheduledClasses"), QStringLiteral("the home page's strip of today's classes")},
        {QStringLiteral("duzeriMomentsBanner"), QStringLiteral("a banner of the home page")},
        {QStringLiteral("errorBookContextBanner"), QStringLiteral("a banner of the report pages")},
        {QStringLiteral("mockReadinessCard"), QStringLiteral("a card of the mock's instruction page")},
        {QStringLiteral("duzeriAskButton"), QStringLiteral("the floating ask button over the pages")},
        {QStringLiteral("errorBookScopePicker"), QStringLiteral("the body of the error book's scope sheet")},
    };
    return rows;
}

const QHash<QString, QString>& partsHiddenWithoutData() {
    // The demo student starts with no mistakes in the error book, no mock attempt to judge
    // readiness by, and the sandbox serves no server-driven home cards.
    static const QHash<QString, QString> rows = {
        {QStringLiteral("errorBookHomeCard"), QStringLiteral("it takes no space while the error book is empty")},
        {QStringLiteral("errorBookContextBanner"), QStringLiteral("it shows only for a question the error book holds")},
        {QStringLiteral("homeServerCardsRail"), QStringLiteral("it takes no space while the server sends no cards")},
        {QStringLiteral("homeSocialRail"), QStringLiteral("it takes no space until the server's channels and videos come")},
        {QStringLiteral("mockReadinessCard"), QStringLiteral("it takes no space before the student has attempted mocks")},
        {QStringLiteral("mockStrategyCard"), QStringLiteral("it takes no space before the student has attempted mocks")},
    };
    return rows;
}

const QHash<QString, QString>& untitledPages() {
    static const QString attempt = QStringLiteral("an attempt page: its top bar holds the clock and Submit, not a title");
    static const QString liveTab = QStringLiteral("a tab of the live classes page, opened alone without that page's app bar");
    static const QHash<QString, QString> rows = {
        {QStringLiteral("liveclasses"), liveTab},
        {QStringLiteral("liveClassesupcoming"), liveTab},
        {QStringLiteral("liveClassescompleted"), liveTab},
        {QStringLiteral("liveClassZoomMeeting"), QStringLiteral("the meeting fills the window, with its own controls")},
        // The older lecture player opens on its picture (half the window's height, "Back" over
        // it); the lecture's title sits under the picture, beside its download entry.
        {QStringLiteral("videoplaydetaillegacy"), QStringLiteral("the picture fills its top band; the title sits under it")},
        // The daily quiz's attempt bar holds the clock, the palette and Submit; the quiz's name
        // is on the page before (the quiz home), not over the questions.
        {QStringLiteral("quizTestExamScreen"), attempt},
        // The linear mock paints its name in the timer band beside the clock (one drawn widget,
        // no text widget for the walk to read); its side panel's legend is drawn too.
        {QStringLiteral("testMasterExams"), attempt},
    };
    return rows;
}

const QHash<QString, QString>& pagesWithoutBack() {
    static const QString splash = QStringLiteral("a splash moves on to the sign-in or the home by itself");
    static const QHash<QString, QString> rows = {
        {QStringLiteral("mainsplash"), splash},
        {QStringLiteral("splash"), splash},
    };
    return rows;
}

const QHash<QString, QString>& platformFacilityRows() {
    // The meeting runs in a web page: on a machine without GL for web pages it says it could not start.
    static const QHash<QString, QString> rows = {
        {QStringLiteral("liveClassZoomMeeting"), QStringLiteral("Could not start Zoom")},
    };
    return rows;
}

const QHash<QString, QString>& leavesByItself() {
    static const QHash<QString, QString> rows = {
        {QStringLiteral("errorBookQuizMe"), QStringLiteral("with no mistakes to quiz on it closes with a toast")},
        {QStringLiteral("brainquicklaunch"), QStringLiteral("it hands over to the new test's launcher once the test is made")},
        {QStringLiteral("challengeDaily"), QStringLiteral("it hands over to the challenge hub, or to a challenge left open")},
        {QStringLiteral("resumeAttempt"), QStringLiteral("it hands over to the attempt it names, or to the MCQ bank's own tests when this device keeps none")},
    };
    return rows;
}

QStringList notTheMachines(const QStringList& logged) {
    // What the offscreen platform cannot do (child windows, raising a window), the missing sound
    // server of a headless machine, and web pages drawn without GL: none of them is the program's.
    static const QRegularExpression machine(QStringLiteral(
        R"(^This plugin does not support|^PulseAudioService: |^Warning: "Failed to connect: Connection refused"|)"
        R"(^\[webview\] no (shared )?GL context|^Qt WebEngine seems to be initialized from a plugin|No RHI backend)"));
    QStringList out;
    for (const QString& line : logged)
        if (!machine.match(line).hasMatch()) out << line;
    return out;
}

const QHash<QString, QString>& openedFromTheirModules() {
    // Rows the program has beyond the table whose keys are models of their own module (a mock's
    // schedule, a section's arguments, a review bundle): only that module's pages can make them,
    // so the walk reaches these screens through the pages that open them, not by name.
    static const QString reason = QStringLiteral("its keys are models of its own module");
    static const QHash<QString, QString> rows = {
        {QStringLiteral("errorBookReviewMode"), reason},   {QStringLiteral("mockDiscussionsScreen"), reason},
        {QStringLiteral("mockLeaderboardScreen"), reason}, {QStringLiteral("sectionExams"), reason},
        {QStringLiteral("sectionListScreen"), reason},
    };
    return rows;
}

const QList<RequiredKey>& requiredKeys() {
    // Route -> the keys it cannot open without, as the table lists them.
    static const QList<QPair<const char*, QList<const char*>>> rows = {
        {"testsubjectdetail", {"subject"}},
        {"testchapterdetail", {"chapter", "subcatId"}},
        {"selecttestlist", {"id", "type"}},
        {"chooseTestScreen", {"id", "type"}},
        {"allselecttestlist", {"id", "testExamPaperListModel", "type"}},
        {"testreportscreen", {"title", "userexamId", "examId"}},
        {"testreportdetailsscreen", {"title", "userexamId", "examId"}},
        {"testnotificationscreen", {"declarationTime"}},
        {"customtestreportscreen", {"title", "userexamId", "examId"}},
        {"customtestreportdetailsscreen", {"title", "userexamId", "examId"}},
        {"customtestreportsubcategory", {"id", "title"}},
        {"customtestsolutionreport", {"filterVal", "userExamId"}},
        {"mastertestreportscreen", {"title", "userexamId", "examId"}},
        {"mastertestreportdetailsscreen", {"title", "userexamId", "examId"}},
        {"reportssubcategorylist", {"categoryName"}},
        {"reportstopiclist", {"subCateName", "subcatId"}},
        {"selectexamreportlist", {"id", "type"}},
        {"reportsubcategory", {"id", "title"}},
        {"reportmainscreen", {"title"}},
        {"solutionreport", {"filterVal", "userExamId"}},
        {"selectmasterexamreportlist", {"id", "showPredictive", "type"}},
        {"masterreport", {"id", "title"}},
        {"masterreportmainscreen", {"title"}},
        {"solutionmasterreport", {"filterVal", "userExamId"}},
        {"solutionTestnotificationscreen", {"declarationTime"}},
        {"quizsolutionscreen", {"title", "userexamId", "examId"}},
        {"quizsolutionreportscreen", {"filterVal", "userExamId"}},
        {"customtestselectchapter", {"selectedCategoryItems"}},
        {"customtestselecttopic", {"selectedCategoryItems", "selectedChapterItems"}},
        {"customtestselecttest", {"selectedCategoryItems", "selectedChapterItems", "selectedTopicItems"}},
        {"customconfiguration", {"selectedCategoryItems", "selectedChapterItems", "selectedTopicItems", "selectedExamItems", "totalQuestions", "totalDurations"}},
        {"custompreview", {"selectedCategoryItems", "selectedChapterItems", "selectedTopicItems", "selectedExamItems", "counterQuestion", "counterDurations", "testName", "testDesc"}},
        {"Videotopiccategory", {"chapter", "subcatId"}},
        {"videosubjectdetail", {"subject", "vid"}},
        {"videochapterdetail", {"chapter", "subcatId"}},
        {"notesreadview", {"title", "isDownloaded"}},
        {"bookmarksubcategorylist", {"categoryName"}},
        {"bookmarktopiclist", {"subCateName", "subcatId"}},
        {"bookmarkexamlist", {"id", "title", "type"}},
        {"mastrerbookmarkexamlist", {"categoryId", "categoryName", "type"}},
        {"bookmarkexamattemptlist", {"id", "title"}},
        {"bookmarkquestiondetail", {"queIndex"}},
        {"masterbookmarkquestiondetail", {"queIndex"}},
        {"duzeriChat", {"chat_id"}},
        {"liveClassZoomMeeting", {"meeting"}},
        {"blogdetailsscreen", {"blogId"}},
        {"volumeindex", {"volumeName", "volumeNumber", "chapters"}},
        {"/chapter-details", {"chapterName", "chapterFile", "chapterNumber"}},
        {"viewhardcopynotedetails", {"bookDetails"}},
        {"hardcopyaddressscreen", {"totalAmount", "selectedBooks"}},
        {"paymentstatus", {"amount", "dateTime"}},
        {"paymentfailed", {"amount", "dateTime"}},
        {"newpaymentsuccess", {"amount", "paymentId", "planName"}},
    };
    static const QList<RequiredKey> keys = [] {
        QList<RequiredKey> out;
        for (const auto& [route, names] : rows)
            for (const char* key : names) out.append({QString::fromLatin1(route), QString::fromLatin1(key)});
        return out;
    }();
    return keys;
}

const QHash<QString, QString>& lenientKeys() {
    // The result-date notices show their own error page for a missing or unreadable date, as
    // their screens ask; the other rows are opened by the program itself without a listed key.
    static const QString notice = QStringLiteral("the notice shows its error page instead");
    static const QHash<QString, QString> rows = {
        {QStringLiteral("testnotificationscreen"), notice},
        {QStringLiteral("solutionTestnotificationscreen"), notice},
        // The home screen's mock cards open the mock list with its type alone.
        {QStringLiteral("allselecttestlist"), QStringLiteral("the home screen opens it with the type alone")},
        // A blog link names its article by "slug" instead of "blogId".
        {QStringLiteral("blogdetailsscreen"), QStringLiteral("a blog link opens it by its slug")},
        // Several pages open the reader without "isDownloaded" (it then reads as not downloaded).
        {QStringLiteral("notesreadview isDownloaded"), QStringLiteral("pages open the reader without isDownloaded")},
    };
    return rows;
}

const QHash<QString, QString>& lenientTypes() {
    // Rows that still open with a mistyped optional key (it then counts as absent). None today.
    static const QHash<QString, QString> rows;
    return rows;
}

const QHash<QString, QString>& lenientShapes() {
    // Rows that must refuse a value that is not a map but take any value as an empty map: a
    // caller's slip would open the screen without its keys instead of failing. None today.
    static const QHash<QString, QString> rows;
    return rows;
}

}  // namespace route_walk
