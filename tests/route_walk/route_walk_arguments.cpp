#include <QDateTime>
#include <QMetaType>
#include <QPair>
#include <QVariantList>
#include <QVariantMap>

#include "app/models/book_model.h"
#include "app/models/get_all_book_model.h"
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

Map customSelection() {
    return Map{{QStringLiteral("selectedCategoryItems"), selected(kSubject, QStringLiteral("Cardiology"))},
               {QStringLiteral("selectedChapterItems"), selected(kChapter, QStringLiteral("Ischaemic heart disease"))},
               {QStringLiteral("selectedTopicItems"), selected(kTopic, QStringLiteral("Acute coronary syndromes"))},
               {QStringLiteral("selectedExamItems"), selected(kPaper, QStringLiteral("Cardiology Test 1"))}};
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
    t[k("allselecttestlist")] = Map{{k("id"), kMock}, {k("testExamPaperListModel"), model<TestExamPaperListModel>()}, {k("type"), QStringLiteral("mock")}};
    t[k("mastertestnotificationscreen")] = Map{};
    t[k("startsectioninstructionscreen")] = Map{{k("id"), kSectionedMock}};
    t[k("sectionquestionpallet")] = Map{};
    t[k("testExams")] = Map{{k("id"), kPaper}};
    t[k("customTestExams")] = Map{};
    t[k("testMasterExams")] = Map{{k("id"), kMock}};
    t[k("quizTestExamScreen")] = Map{};
    t[k("featuredTestExams")] = Map{};
    t[k("practicetestExams")] = Map{{k("id"), kPaper}};
    t[k("PracticeCustomTestExamScreen")] = Map{};
    t[k("practicemastertestExams")] = Map{{k("id"), kMock}};
    t[k("practiceSolutionTestExams")] = Map{{k("id"), kPaper}};
    t[k("mockPracticeSolutionTestExams")] = Map{{k("id"), kMock}, {k("userexamId"), QStringLiteral("ue-1")}};
    t[k("practiceSolutionCustomTestExams")] = Map{{k("id"), kPaper}, {k("userexamId"), QStringLiteral("ue-1")}};
    for (const char* r : {"testreportscreen", "testreportdetailsscreen", "customtestreportscreen", "customtestreportdetailsscreen",
                          "quizsolutionscreen"})
        t[k(r)] = reportKeys(QStringLiteral("Cardiology Test 1"), kPaper);
    for (const char* r : {"mastertestreportscreen", "mastertestreportdetailsscreen"}) t[k(r)] = reportKeys(QStringLiteral("Grand Mock 1"), kMock);
    for (const char* r : {"testnotificationscreen", "solutionTestnotificationscreen"})
        t[k(r)] = Map{{k("declarationTime"), QStringLiteral("2026-12-31T18:00:00.000Z")}};
    t[k("customtestreportsubcategory")] = Map{{k("id"), kSubject}, {k("title"), QStringLiteral("Cardiology")}};
    t[k("customtestsolutionreport")] = Map{{k("filterVal"), QStringLiteral("all")}, {k("userExamId"), QStringLiteral("ue-1")}};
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
    t[k("quizsolutionreportscreen")] = Map{{k("filterVal"), QStringLiteral("all")}, {k("userExamId"), QStringLiteral("ue-1")}};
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
    t[k("notesreadview")] = Map{{k("title"), QStringLiteral("Acute coronary syndromes: core concepts")}, {k("isDownloaded"), false},
                                {k("titleId"), QStringLiteral("lnote-card-acs-core")}, {k("topicId"), kTopic}};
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
    return t;
}

}  // namespace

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
        {"notestopiccategory", {"topic", "subcatId", "topicname"}},
        {"notessubjectdetail", {"subject", "noteid"}},
        {"noteschapterdetail", {"chapter", "subcatId"}},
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
