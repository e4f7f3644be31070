#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <utility>
#include <vector>

// The endpoint path table: every named REST path of the platform, each read as the API root
// followed by its path. Callers parse the text after appending what the call needs: "/" and an
// id (percent-encoded, see EndPoints::withId), an id directly for paths that end with "/", or a
// query. The roots come from ServiceRoots and stay fixed for the run.

#define PELSKORA_API_PATHS(X) \
    /* Accounts, profile and settings */ \
    X(clearNotifications, "/CleareNotification") \
    X(getProgressDataDetails, "/getAllProgress") \
    X(getDeclarationTest, "/getDeclarationTest") \
    X(getStanderdUrl, "/getStanderd") \
    X(getStanderdByPreparingId, "/getStanderdByPreparingId") \
    X(notificationList, "/getUsernotification") \
    X(getPreparingForExams, "/preparing/getpreparing") \
    X(restoreUser, "/restoreUser") \
    X(sendOtpToPhone, "/sendRegisterWhatsappOtp") \
    X(userLoginWithWtPhone, "/sendwhatsappOtp") \
    X(getSettings, "/Setting/getSetting") \
    X(updateUserDetails, "/updateuser") \
    X(checkRegistrationUrl, "/user/checkRegistration") \
    X(forgotPass, "/user/forgot-password") \
    X(getUserDetails, "/user/getUser") \
    X(userLoginVerifyOtp, "/user/LoginWithOtp") \
    X(userLoginVerifyOtp2, "/user/LoginWithOtp2") \
    X(userRegisterOtp2, "/user/LoginWithRegisterOtp2") \
    X(logoutUser, "/user/logOutUser") \
    X(userRegister, "/user/register") \
    X(sendOtpToForgotMail, "/user/sendOtpMail") \
    X(sendOtpToMail, "/user/sendRegisterOtpMail") \
    X(verifyUpdateNumberUser, "/verifyUpdateUser") \
    /* Test and MCQ catalogue */ \
    X(testExamByCategory, "/getTestByCategory") \
    X(testExamBySubCategory, "/gettestBySubcategory") \
    X(getAllTest, "/v3/getAllTest") \
    X(getAllTestCategoryByType, "/v3/getAllTestCategoryByType") \
    X(testCategory, "/v3/getByCategory") \
    X(getMcqByCategoryType, "/v3/getByCategoryByType") \
    X(testSubCategory, "/v3/getBySubcategory") \
    X(testTopic, "/v3/getByTopic") \
    X(testExamByTopic, "/v4/getTestByTopic") \
    /* Exam start and question papers */ \
    X(createSectionMasterExam, "/createUserSection") \
    X(testExamPaperData, "/Exam/getAllQuestion") \
    X(practiceTestExamPaperData, "/Exam/getAllQuestion2") \
    X(getExamQuestionList, "/getAllQuestionByType/") \
    X(testSectionExamPaperData, "/getAllSectionQuestion") \
    X(testPracticeExamPaperData, "/getPracticeQuestionList") \
    X(getRegularSectionListUrl, "/getRegularSectionList") \
    X(getRegularSectionQuestionsUrl, "/getRegularSectionQuestions") \
    X(getSectionTestList, "/getSectionTestList") \
    X(createMasterExam, "/UserExam/createFullTestUserExam") \
    X(testMaterExamPaperData, "/v2/getAllQuestion") \
    X(createExam, "/v2/UserExam/create") \
    /* Practice counts and question lists */ \
    X(getCountTestMode, "/getCountTestMode") \
    X(getMcqQuestionList, "/getMcqQuestionList") \
    X(getMcqUserTestList, "/getMcqUserTestList") \
    X(getQuestionCountPractice, "/getQuestionCountForPractice2") \
    X(getMasterExamCount, "/v3/getExamCount") \
    /* Answers and palettes */ \
    X(createUserAnswerByType, "/createUserAnswerByType") \
    X(sectionTestQuestionPallete, "/getSectionQuestionPallete") \
    X(getQuesAnswer, "/UserAnswer/getquestionAns") \
    X(userAnswerMaster, "/UserAnswer/v2/createFullTestAnswer") \
    X(userAnswer, "/UserAnswer/v2/createV2") \
    X(masterTestQuestionPalleteCount, "/v2/getFullTestPalleteCount") \
    X(masterTestQuestionPallete, "/v2/getFullTestquestionPallete") \
    X(testQuestionPalleteCount, "/v2/questionPalleteCountV2") \
    X(testQuestionPallete, "/v2/questionPalleteV2") \
    /* Reports, solutions and analysis */ \
    X(mertiListExam, "/FindMaxScore") \
    X(examReports, "/getAnalysis") \
    X(getexplanation, "/getExplanation") \
    X(compareWithRank, "/getFirstRankAnalysis") \
    X(examReportsRank1, "/getFirstRankAnalysis2") \
    X(getMcqAnalysis, "/getMcqAnalysis") \
    X(getMcqAnalysisAiSummary, "/getMcqAnalysisAiSummary") \
    X(getMockCountPracticeReport, "/getMockPracticeReport") \
    X(reportByStegthTopic, "/getPercentWiseReport/") \
    X(getCountPracticeReport, "/getReportByPracticeSubmit2") \
    X(reportsTopicName, "/getReportByTopicName") \
    X(masterSolutionReportCategory, "/getSolutionByTopicName") \
    X(getAllTrendAnalysis, "/getTrendAnalysis") \
    X(getUserAttemptList, "/getUserAttemptList") \
    X(mertiListMasterExam, "/v2/getMeritList") \
    X(userScore, "/v2/getMeritList2") \
    X(solutionMasterReportCategory, "/v2/getReport") \
    X(masterTestReportByExam, "/v2/getReportBySubmit") \
    X(testReportByExamV2, "/v2/getReportBySubmitV2") \
    X(solutionReportCategory, "/v2/getSolutionV2") \
    /* Report lists, merit lists and leaderboards */ \
    X(getLeaderBoardCategory, "/getLeaderBoardCategory") \
    X(getAllLeaderboardTest, "/getLeaderBoardExam") \
    X(reportsList, "/getreportlist") \
    X(reportListByCategory, "/getreportListByCategory") \
    X(reportListBySubCategory, "/getreportListBySubCategory") \
    X(reportListByTopic, "/getreportListByTopic") \
    X(reportsByTestCategory, "/getTestlistcategory") \
    X(reportsByTestSubCategory, "/getTestlistSubcategory") \
    X(reportsByTestTopic, "/getTestlistTopic") \
    X(reportCategoryNewChange, "/v2/getReportBycategoryV2") \
    X(masterReportsByTestCategory, "/v2/getReportExamList") \
    X(masterreportListByCategory, "/v2/getreportListByCategory") \
    /* Bookmarks */ \
    X(updateBookMark, "/Bookmark/create") \
    X(bookmarkContent, "/createBookmarkContent") \
    X(deleteBookmarkContent, "/deleteBookmarkContent") \
    X(createTest, "/createTest") \
    X(deleteBookmarkTestApi, "/deleteBookmarkTest") \
    X(bookMarkCategory, "/getbooklistcategory") \
    X(bookMarkSubCategory, "/getbooklistSubcategory") \
    X(bookMarkTopic, "/getbooklistTopic") \
    X(getbookmarkAttempt, "/getbookmarkAttempt") \
    X(masterBookMarkExamListv2, "/getBookmarkExamList") \
    X(getBookMarkList, "/getbookmarklist") \
    X(bookmarkCategoryList, "/getbookmarklistcategory") \
    X(bookmarkSubCategoryList, "/getbookmarklistSubcategory") \
    X(bookmarkTopicList, "/getbookmarklistTopic") \
    X(getBookmarkPracticeReport, "/getBookmarkPracticeReport") \
    X(getbookmarksQuestions, "/getbookmarks") \
    X(bookmarkCustomeSubCategoryList, "/getBookmarkSubcategoryList") \
    X(bookmarkTopicListv2, "/getBookmarkTopicList") \
    X(getCustomAnalysisBookmarkApi, "/getCustomUserExamList") \
    X(getBookmarkMCQQuestionListApi, "/getMcqBookmarkQList/") \
    X(getReBookmarkMCQQuestionListApi, "/getMcqPracticeQuestionList/") \
    X(getBookmarkMockQuestionListApi, "/getMockBookmarkQList/") \
    X(getReBookmarkMockQuestionListApi, "/getMockPracticeQuestionList/") \
    X(userVideoBookmarks, "/user/video-bookmarks") \
    X(getAllMyCustomTestBookmarkApi, "/v2/getAllMyCustomTest") \
    X(masterBookMarkExamList, "/v2/getBookmarkExamList") \
    X(masterBookmarkCategoryList, "/v2/getbookmarklistcategory") \
    X(getmasterBookmarksQuestions, "/v2/getbookmarks") \
    /* Custom tests */ \
    X(customTestQuestionPalletes, "/CustomQuestionPallete") \
    X(customTestQuestionPalleteCount, "/CustomQuestionPalleteCount") \
    X(createCustomTestUrl, "/CustomTest/create") \
    X(duplicateCustomTestUrl, "/CustomTest/duplicate") \
    X(testCustomExamPaperData, "/CustomTest/getAllQuestion") \
    X(customTestMetaUrl, "/CustomTest/meta") \
    X(customTestPoolCountUrl, "/CustomTest/pool-count") \
    X(scheduleCustomTestUrl, "/CustomTest/schedule") \
    X(userCustomAnswer, "/CustomUserAnswer/create") \
    X(getCustomTestQuesAnswer, "/CustomUserAnswer/getquestionAns") \
    X(customUserAnswerCreateApi, "/customUserAnswerCreate") \
    X(customUserExamCreateExam, "/customUserExamCreate") \
    X(deleteCustomTestUrl, "/deleteCustomTest") \
    X(getAllMyCustomTest, "/getAllMyCustomTest") \
    X(customTestCategory, "/getCategoryForCusom") \
    X(getCustomAnalysis, "/getCustomAnalysis") \
    X(getCustomCountTestMode, "/getCustomCountTestMode") \
    X(getCustomPracticeQsList, "/getCustomPracticeQsList/") \
    X(getCustomPracticeReport, "/getCustomPracticeReport") \
    X(getCustomCountPracticeReport, "/getCustomPracticeReport") \
    X(getCustomeMcqListApi, "/getCustomQuestionList/") \
    X(customTestReportByCategory, "/getCustomReport") \
    X(customTestReportByExam, "/getCustomReportBySubmit") \
    X(customTestSolutionReportCategory, "/getCustomSolution") \
    X(getCustomSolution2, "/getCustomSolution2") \
    X(customTestExamByTopicId, "/getExamByTopicId") \
    X(customTestSubByCateId, "/getSubcategoryBycategoryId") \
    X(customTestTopicBySubId, "/getTopicBySubCategoryId") \
    X(updateCustomTestUrl, "/updateCustomTest") \
    /* Daily quiz */ \
    X(quizExamPaperData, "/getAllQuestionByQuizId") \
    X(getQuizQuesAnswer, "/getquestionAns") \
    X(quizQuestionPallete, "/quizQuestionPallete") \
    X(quizTestQuestionPalleteCount, "/quizQuestionPalleteCount") \
    X(userQuizAnswer, "/QuizUserAnswer/create") \
    X(createQuizExam, "/QuizUserExam/create") \
    X(quizSolutionReport, "/QuizUserExam/getQuizSolution") \
    X(quizTestReportByExam, "/QuizUserExam/getReportBySubmit") \
    X(getTodayQuiz, "/QuizUserExam/getTodayQuiz") \
    /* Videos and content progress */ \
    X(videoContentProgress, "/ContentProgress") \
    X(markAsCompleted, "/CreateVideoHistory") \
    X(getAllVideoBytopicId, "/getVideoChapter") \
    X(getVimeoVideoData, "/getVimeoVideo") \
    X(videoTopicDetail, "/v2/getVideosByContentId") \
    X(videoCategory, "/v3/getAllVideoCategory") \
    X(videoTopicCategory, "/v3/getVideoBySubcategoryId") \
    X(videoSubCategory, "/v3/getVideoCategoryId") \
    X(videoTopic, "/v4/getVideoBytopicId") \
    X(videoChapterizationData, "/videoChapterization") \
    /* Notes, PDFs and annotations */ \
    X(createExplAnnotation, "/createExplAnnotation") \
    X(createNote, "/createNotes") \
    X(createPdfAnnotationData, "/createNotesAnnotation") \
    X(getNote, "/getNotes") \
    X(getQuestionAnnotations, "/getQuestionAnnotations") \
    X(notesTopicDetail, "/v2/getPdfByContentId") \
    X(notesCategory, "/v3/getAllPdfCategory") \
    X(notesTopicCategory, "/v3/getPdfBySubcategoryId") \
    X(notesTopic, "/v3/getPdfBytopicId") \
    X(notesSubCategory, "/v3/getPdfCategoryId") \
    /* Home, watching history, search and blog */ \
    X(getOfferBanner, "/Banner/getBanner") \
    X(getBlogsLists, "/Blog/getAll") \
    X(getBlogDetails, "/Blog/getByBlogId") \
    X(createWatchingHistoryVideoNote, "/CreateWatchingHistory") \
    X(createWatchingHistoryTest, "/CreateWatchingTest") \
    X(dailyPearlUrl, "/daily-pearl") \
    X(deleteHistoryUrl, "/deleteHistory") \
    X(getFeaturedContents, "/getFindFeatured") \
    X(getGlobalSearch, "/getGlobalSearch") \
    X(getHomePageHistory, "/getHomePageHistory") \
    X(getWatchingHistory, "/getWatchingHistory") \
    X(heroCardUrl, "/hero-card") \
    X(markContinueCompleteUrl, "/markContinueComplete") \
    /* Queries */ \
    X(createCustomTestQuery, "/createCustomQuery") \
    X(createQuizQuery, "/createQuizQuery") \
    X(createQueryMock, "/MockQuery/create") \
    X(createQuerySolutionReport, "/Query/create") \
    /* Printed notes, orders, addresses and payment */ \
    X(createAddress, "/Address/create") \
    X(getAllBookList, "/Book/getAll") \
    X(createBookOrder, "/createBookOrder") \
    X(getAllBookUrl, "/getAllBook") \
    X(getAddresses, "/getAllUserAddress") \
    X(getAllBookOrder, "/getAllUserBookOrder") \
    X(getBookOffer, "/getBookOffer") \
    X(getPaymentMethod, "/Razorpaykey/getRazorpaykey") \
    X(updateAddress, "/updateAddress") \
    /* Live classes */ \
    X(getAllMeetingLive, "/getAllMeeting/live") \
    X(getAllMeetingUpcoming, "/getAllMeeting/upcoming") \
    X(liveClassAttendanceUrl, "/liveclass/attendance") \
    X(liveClassMyAttendanceUrl, "/liveclass/attendance/me") \
    X(liveClassNowLiveUrl, "/liveclass/now-live") \
    X(liveClassSdkSignatureUrl, "/liveclass/sdk-signature") \
    /* AI tutor */ \
    X(duzeriAudioExplain, "/duzeri/audio-explain") \
    X(duzeriChat, "/duzeri/chat") \
    X(duzeriChatMessage, "/duzeri/chat") \
    X(duzeriExport, "/duzeri/chat") \
    X(duzeriSummarize, "/duzeri/chat") \
    X(duzeriChats, "/duzeri/chats") \
    X(duzeriDiagram, "/duzeri/diagram") \
    X(duzeriMemory, "/duzeri/memory") \
    X(duzeriFlashcards, "/duzeri/message") \
    X(duzeriSnippet, "/duzeri/message") \
    X(duzeriMistakeDebrief, "/duzeri/mistake-debrief") \
    X(duzeriMnemonic, "/duzeri/mnemonic") \
    X(duzeriOsceViva, "/duzeri/osce-viva") \
    X(duzeriQuickPrompts, "/duzeri/quick-prompts") \
    X(duzeriRoleplay, "/duzeri/roleplay") \
    X(duzeriScheduledSession, "/duzeri/scheduled-session") \
    X(duzeriScheduledSessions, "/duzeri/scheduled-sessions") \
    X(duzeriSearch, "/duzeri/search") \
    X(duzeriSnippets, "/duzeri/snippets") \
    X(duzeriStudyPlan, "/duzeri/study-plan") \
    X(duzeriTopicDeepDive, "/duzeri/topic-deep-dive") \
    X(duzeriUsage, "/duzeri/usage") \
    /* Review queue, analytics, discussion and question services */ \
    X(analyticsCalibration, "/analytics/calibration") \
    X(analyticsQuestionTime, "/analytics/question-time") \
    X(analyticsTopicStrength, "/analytics/topic-strength") \
    X(discussionPostBase, "/discussion/post") \
    X(discussionThread, "/discussion/q") \
    X(getExamSectionAnalytics, "/exam") \
    X(getExamSeriesAnalytics, "/exam-series") \
    X(getMockComparison, "/exam-series/compare") \
    X(mockAiFlashcards, "/mock") \
    X(questionFlag, "/question") \
    X(reviewQueueGrade, "/review-queue") \
    X(reviewQueueDue, "/review-queue/due") \
    X(reviewQueueEnroll, "/review-queue/enroll") \
    X(reviewQueueEnrollFromAttempt, "/review-queue/enroll-from-attempt") \
    X(reviewQueueStats, "/review-queue/stats") \
    X(userAnswerConfidence, "/user-answer/confidence") \

// An id that cannot be sent as a path segment: "." or "..", which every server resolves to the
// path's own folder or its parent, so a link or a reply could pick another endpoint with it.
class APP_EXPORT UnsafePathSegment : public std::invalid_argument {
public:
    UnsafePathSegment() : std::invalid_argument("an id of \".\" or \"..\" cannot be a path segment") {}
};

class APP_EXPORT EndPoints {
public:
#define PELSKORA_DECLARE_PATH(name, path) static QString name();
    PELSKORA_API_PATHS(PELSKORA_DECLARE_PATH)
#undef PELSKORA_DECLARE_PATH

    // The prediction-service root followed by "/predict_by_marks".
    static QString getNEETPrediction();
    // The API root, then "/liveclass/", then the id (percent-encoded).
    static QString liveClassDetailUrl(const QString& id);

    // The API root (no "/" at the end), for the few paths that are not in the table.
    static QString apiRoot();
    // The API root followed by `path` ("/" + …).
    static QString api(const QString& path);
    // `constant` + "/" + the id percent-encoded as one path segment (ids come from the server
    // or from links, so "/", "?" or "#" in them must not change the path). Throws
    // UnsafePathSegment for "." and "..".
    static QString withId(const QString& constant, const QString& id);
    // `constant` (ending with "/") followed directly by the percent-encoded id; the same refusal.
    static QString appendId(const QString& constant, const QString& id);
    // One id as one path segment: percent-encoded. "." and ".." (also as "%2E" escapes, which a
    // server decodes first) would climb the path to another endpoint, so they are refused with
    // UnsafePathSegment instead of being sent.
    static QString encodeSegment(const QString& id);

    // Every (name, path) of the table, in table order.
    static const std::vector<std::pair<const char*, const char*>>& table();
};
