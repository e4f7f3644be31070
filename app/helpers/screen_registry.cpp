/*
 * Maps route names to the class and source path of their screens, and derives the texts a row
 * leaves out. The rows sit in one static map that `addEntries` changes and the lookups and
 * listings read. `enrich` joins the parts: it resolves a row, keeps the values the row states, and
 * fills the gaps with a title split from the class name, a link made from the route name and a
 * category taken from the path. Its result is a copy, which `mergeWith` can lay edits over and
 * `toApiPayload` can turn into named pairs, with the table left as it was.
 */
#include "app/helpers/screen_registry.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// The optional fields default to no value, which is not the same as empty text: `enrich` derives a
// field only when it has no value, so an empty string passed here would be kept as the final
// answer. The rows below give just the class and path, except `screenCatalog`, which states all
// six fields.
ScreenRegistryEntry entry(const char* screenClass, const char* filePath, std::optional<QString> displayName = {},
                          std::optional<QString> deepLink = {}, std::optional<QString> category = {},
                          std::optional<QString> description = {}) {
    // Filled by position, so this must follow the field order of `ScreenRegistryEntry`. The last
    // four share one type, and swapping two of them would still compile.
    return {QString::fromUtf8(screenClass), QString::fromUtf8(filePath), displayName, deepLink, category, description};
}

// These three tests cover ASCII only. An accented letter counts as neither lower nor upper case,
// so no word break is ever placed beside it.
bool isLower(QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); }
bool isUpper(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

// Returns the map itself, not a copy, so `addEntries` writes through this reference and later
// lookups see the change. The static is built on the first call, which makes the table usable from
// another file's static initialisers. Its construction is thread-safe, but no lock covers later
// use: rows must not be added while another thread reads.
QMap<QString, ScreenRegistryEntry>& ScreenRegistry::table() {
    // Keys match exactly, capitals and leading slash included: `searchScreen` is found,
    // `searchscreen` is not. Two keys may lead to one screen, as `trackorder` and
    // `trackorderscreen` do, but a key can hold only one row. The paths do more than inform: the
    // folder after `lib/modules/` becomes the category, so moving a screen to another folder here
    // also changes the group it is listed under.
    static QMap<QString, ScreenRegistryEntry> rows = {
        {QStringLiteral("mainsplash"), entry("MainSplashScreen", "lib/modules/splash/main_splash_screen")},
        {QStringLiteral("splash"), entry("SplashScreen", "lib/modules/splash/splash_screen")},
        {QStringLiteral("login"), entry("LoginScreen", "lib/modules/login/login_screen")},
        {QStringLiteral("loginwithpass"), entry("LoginWithPhoneScreen", "lib/modules/login/login_with_phone_screen")},
        {QStringLiteral("verifyotpmail"), entry("VerifyOtpMailScreen", "lib/modules/login/verify_otp_mail")},
        {QStringLiteral("forgotpassword"), entry("ForgotPasswordScreen", "lib/modules/login/forgot_password_screen")},
        {QStringLiteral("forgotemail"), entry("ForgotEmailIdScreen", "lib/modules/login/forgot_email_id_screen")},
        {QStringLiteral("registration"), entry("SignupScreen", "lib/modules/signup/signup_screen")},
        {QStringLiteral("registrationwithpass"), entry("SignupWithPhoneScreen", "lib/modules/signup/signup_with_phone_screen")},
        {QStringLiteral("preparingForScreen"), entry("PreparingForScreen", "lib/modules/signup/preparing_for_screen")},
        {QStringLiteral("googlesignupform"), entry("GoogleSignupForm", "lib/modules/signup/google_signup_form")},
        {QStringLiteral("editprofile"), entry("EditProfile", "lib/modules/signup/edit_profile")},
        {QStringLiteral("verifyotp"), entry("VerifyOtpScreen", "lib/modules/verifyotp/verify_otp_screen")},
        {QStringLiteral("verifyotpphone"), entry("VerifyOtpPhoneScreen", "lib/modules/verifyotp/verify_otp_phone_screen")},
        {QStringLiteral("verifychangemobileotp"), entry("VerifyChangeMobileOtp", "lib/modules/verifyotp/verify_change_mobile_otp")},
        {QStringLiteral("dashboard"), entry("DashboardScreen", "lib/modules/dashboard/dashboard_screen")},
        {QStringLiteral("home"), entry("HomeScreen", "lib/modules/dashboard/home_screen")},
        {QStringLiteral("searchScreen"), entry("SearchScreen", "lib/modules/dashboard/search_screen")},
        {QStringLiteral("continueWatchingScreen"), entry("ContinueWatchingScreen", "lib/modules/dashboard/continue_watching_screen")},
        {QStringLiteral("notificationscreen"), entry("NotificationsScreen", "lib/modules/dashboard/notifications_screen")},
        {QStringLiteral("aboutuspage"), entry("AboutScreen", "lib/modules/dashboard/about_screen")},
        {QStringLiteral("featuredTestExams"), entry("FeaturedTestExamScreen", "lib/modules/dashboard/featured_test_exam_screen")},
        {QStringLiteral("profilev2"), entry("ProfileScreenV2", "lib/modules/dashboard/profile_screen_v2")},
        {QStringLiteral("progressScreen"), entry("ProgressScreen", "lib/modules/progress/progress_screen")},
        {QStringLiteral("newcheckoutplan"), entry("NewCheckoutScreen", "lib/modules/new_subscription_plans/new_checkout_screen")},
        {QStringLiteral("newselectoffersPlan"), entry("NewSelectOffersScreen", "lib/modules/new_subscription_plans/new_select_offers_screen")},
        {QStringLiteral("newaddaddress"), entry("NewAddAddressScreen", "lib/modules/new_subscription_plans/new_add_address_screen")},
        {QStringLiteral("selectdeliverytype"), entry("SelectDeliveryTypeScreen", "lib/modules/new_subscription_plans/select_delivery_type_screen")},
        {QStringLiteral("newpaymentsuccess"), entry("NewPaymentSuccessScreen", "lib/modules/new_subscription_plans/payment_success_screen")},
        {QStringLiteral("paymentsuccessscreen"), entry("PaymentSuccessfulScreen", "lib/modules/subscriptionplans/payment_successful_screen")},
        {QStringLiteral("paymentfailed"), entry("PaymentFailedScreen", "lib/modules/subscriptionplans/payment_failed_screen")},
        {QStringLiteral("paymentstatus"), entry("PaymentSuccessfulScreen", "lib/modules/subscriptionplans/payment_successful_screen")},
        {QStringLiteral("paymentsuccessv2"), entry("PaymentSuccessV2Screen", "lib/modules/subscriptionplans/payment_success_v2_screen")},
        {QStringLiteral("videolectures"), entry("VideoCategoryScreen", "lib/modules/videolectures/video_category")},
        {QStringLiteral("videohome"), entry("VideoHomeScreen", "lib/modules/videolectures/video_home_screen")},
        {QStringLiteral("videoplaydetail"), entry("VideoPlayDetailScreen", "lib/modules/videolectures/video_play_detail_screen")},
        {QStringLiteral("videoplaydetaillegacy"), entry("VideoPlayDetailScreen (legacy)", "lib/modules/videolectures/video_play_detail_legacy")},
        {QStringLiteral("videosubjectdetail"), entry("VideoSubjectDetailScreen", "lib/modules/videolectures/video_subject_detail_screen")},
        {QStringLiteral("videochapterdetail"), entry("VideoChapterDetailScreen", "lib/modules/videolectures/video_chapter_detail_screen")},
        {QStringLiteral("Videotopiccategory"), entry("VideoTopicCategoryScreen", "lib/modules/videolectures/video_topic_category")},
        {QStringLiteral("notescategory"), entry("NotesCategoryScreen", "lib/modules/notes/notes_category")},
        {QStringLiteral("notesreadview"), entry("NotesReadViewScreen", "lib/modules/notes/note_reader_screen")},
        {QStringLiteral("notesdailyreview"), entry("NotesDailyReviewScreen", "lib/modules/notes/daily_review_screen")},
        {QStringLiteral("srssettings"), entry("SrsSettingsScreen", "lib/modules/notes/srs_settings_screen")},
        {QStringLiteral("noteslegacy"), entry("NotesLegacyScreen", "lib/modules/notes/notes_legacy_screen")},
        {QStringLiteral("notesbrowsesearch"), entry("NotesBrowseScreen", "lib/modules/notes/notes_browse_screen")},
        {QStringLiteral("notessearch"), entry("NotesSearchScreen", "lib/modules/notes/notes_search_screen")},
        {QStringLiteral("notestopiclist"), entry("NotesTopicListScreen", "lib/modules/notes/notes_topic_list_screen")},
        {QStringLiteral("notestopiccategory"), entry("NotesTopicCategoryScreen", "lib/modules/notes/notes_topic_category")},
        {QStringLiteral("notessubjectdetail"), entry("NotesSubjectDetailScreen", "lib/modules/notes/notes_subject_detail_screen")},
        {QStringLiteral("noteschapterdetail"), entry("NotesChapterDetailScreen", "lib/modules/notes/notes_chapter_detail_screen")},
        {QStringLiteral("downloadednotes"), entry("DownloadedNotesScreen", "lib/modules/notes/downloaded_notes_screen")},
        {QStringLiteral("downloadednotescategory"), entry("DownloadedNotesCategoryScreen", "lib/modules/notes/downloaded_notes_category_screen")},
        {QStringLiteral("testcategory"), entry("TestCategoryScreen", "lib/modules/test/test_category")},
        {QStringLiteral("mcqbankchapter"), entry("McqBankChapterScreen", "lib/modules/test/mcq_bank_chapter_screen")},
        {QStringLiteral("testsubjectdetail"), entry("TestSubjectDetailScreen", "lib/modules/test/test_subject_detail")},
        {QStringLiteral("testchapterdetail"), entry("TestChapterDetailScreen", "lib/modules/test/test_chapter_detail")},
        {QStringLiteral("selecttestlist"), entry("SelectTestListScreen", "lib/modules/test/select_test_list_screen")},
        {QStringLiteral("allselecttestlist"), entry("AllSelectTestListScreen", "lib/modules/test/all_select_test_list_screen")},
        {QStringLiteral("testExams"), entry("TestExamScreen", "lib/modules/test/test_exam_screen")},
        {QStringLiteral("practicetestExams"), entry("PracticeTestExamScreen", "lib/modules/test/practice_test_exam_screen")},
        {QStringLiteral("practiceSolutionTestExams"), entry("PracticeTestSolutionExamScreen", "lib/modules/test/practice_test_solution_exam_screen")},
        {QStringLiteral("testreportscreen"), entry("TestReportScreen", "lib/modules/test/test_report_screen")},
        {QStringLiteral("testreportdetailsscreen"), entry("TestReportDetailsScreen", "lib/modules/test/test_report_details_screen")},
        {QStringLiteral("chooseTestScreen"), entry("ChooseTestScreen", "lib/modules/masterTest/choose_test_screen")},
        {QStringLiteral("mockPracticeSolutionTestExams"), entry("PracticeMockSolutionExamScreen", "lib/modules/masterTest/practice_mock_solution_exam_screen")},
        {QStringLiteral("practicemastertestExams"), entry("PracticeMasterTestExamScreen", "lib/modules/masterTest/practice__master_test_exam_screen")},
        {QStringLiteral("sectionExams"), entry("SectionExamScreen", "lib/modules/masterTest/sectionwisemasterTest/section_exam_screen")},
        {QStringLiteral("startsectioninstructionscreen"), entry("StartSectionInstructionScreen", "lib/modules/masterTest/sectionwisemasterTest/start_section_instruction_screen")},
        {QStringLiteral("mastertestreportscreen"), entry("MasterTestReportScreen", "lib/modules/masterTest/master_test_report_screen")},
        {QStringLiteral("mastertestreportdetailsscreen"), entry("MasterTestReportDetailsScreen", "lib/modules/masterTest/master_test_report_details_screen")},
        {QStringLiteral("mockexamhome"), entry("MockExamHomeScreen", "lib/modules/masterTest/mock_exam_home_screen")},
        {QStringLiteral("alltestcategory"), entry("AllTestCategoryScreen", "lib/modules/masterTest/allTest_category")},
        {QStringLiteral("practiceSolutionCustomTestExams"), entry("PracticeCustomTestSolutionScreen", "lib/modules/masterTest/practice_custom_test_solution_screen")},
        {QStringLiteral("customtestreportscreen"), entry("CustomTestReportScreen", "lib/modules/customtests/custom_test_report_screen")},
        {QStringLiteral("customtestreportdetailsscreen"), entry("CustomTestReportDetailsScreen", "lib/modules/customtests/custom_test_report_details_screen")},
        {QStringLiteral("customConfiguration"), entry("CustomModuleBuilderScreen", "lib/modules/customtests/custom_module_builder_screen")},
        {QStringLiteral("custompreview"), entry("CustomModuleImportPreviewScreen", "lib/modules/customtests/custom_module_import_preview_screen")},
        {QStringLiteral("customtestlist"), entry("CustomModuleHomeScreen", "lib/modules/customtests/custom_module_home_screen")},
        {QStringLiteral("custommoduleimport"), entry("CustomModuleImportPreviewScreen", "lib/modules/customtests/custom_module_import_preview_screen")},
        {QStringLiteral("customTestExams"), entry("CustomTestExamScreen", "lib/modules/customtests/custom_test_exam_screen")},
        {QStringLiteral("PracticeCustomTestExamScreen"), entry("PracticeCustomTestExamScreen", "lib/modules/customtests/practice_custom_test_exam_screen")},
        {QStringLiteral("customtestreportsubcategory"), entry("CustomTestReportSubCategory", "lib/modules/customtests/custom_test_report_sub_category")},
        {QStringLiteral("settings"), entry("SettingsScreen", "lib/modules/settings/settings_screen")},
        {QStringLiteral("deleteaccount"), entry("DeleteAccountScreen", "lib/modules/settings/delete_account_screen")},
        {QStringLiteral("notificationpreferences"), entry("NotificationPreferencesScreen", "lib/modules/settings/notification_preferences_screen")},
        {QStringLiteral("readingSettings"), entry("ReadingSettingsScreen", "lib/modules/mcq_review_v3/screens/reading_settings_screen")},
        {QStringLiteral("reviewQueueV3"), entry("ReviewQueueScreen", "lib/modules/mcq_review_v3/screens/review_queue_screen")},
        {QStringLiteral("studyPlan"), entry("StudyPlanScreen", "lib/modules/mcq_review_v3/screens/study_plan_screen")},
        {QStringLiteral("scheduledSessions"), entry("ScheduledSessionsScreen", "lib/modules/mcq_review_v3/screens/scheduled_sessions_screen")},
        {QStringLiteral("performanceTrends"), entry("PerformanceTrendsScreen", "lib/modules/mcq_review_v3/screens/performance_trends_screen")},
        {QStringLiteral("bookmarklist"), entry("BookmarkListScreen", "lib/modules/bookmarks/bookmark_list_screen")},
        {QStringLiteral("bookmarkrevision"), entry("BookmarkRevisionScreen", "lib/modules/bookmarks/bookmark_revision_screen")},
        {QStringLiteral("bookmarksubcategorylist"), entry("BookmarkSubcategoryScreen", "lib/modules/bookmarks/bookmark_subcategory_screen")},
        {QStringLiteral("bookmarkexamlist"), entry("SelectBookmarkByExam", "lib/modules/bookmarks/select_bookmark_by_exam")},
        {QStringLiteral("mastrerbookmarkexamlist"), entry("SelectMasterBookmarkByExam", "lib/modules/bookmarks/masterBookmarks/select_master_bookmark_by_exam")},
        {QStringLiteral("reportmainscreen"), entry("ReportMainScreen", "lib/modules/reports/report_main_screen")},
        {QStringLiteral("masterreportmainscreen"), entry("MasterReportMainScreen", "lib/modules/reports/master reports/master_report_main")},
        {QStringLiteral("reportsubcategory"), entry("ReportSubCategory", "lib/modules/reports/report_sub_category")},
        {QStringLiteral("attemptrevision"), entry("AttemptRevisionScreen", "lib/modules/reports/attempt_revision_screen")},
        {QStringLiteral("rankList"), entry("RankListScreen", "lib/modules/reports/rank_list_screen")},
        {QStringLiteral("blogscreen"), entry("BlogScreen", "lib/modules/testimonial_and_blog/blog_screen")},
        {QStringLiteral("blogdetailsscreen"), entry("BlogDetailsScreen", "lib/modules/testimonial_and_blog/blog_details_screen")},
        {QStringLiteral("testimonialscreen"), entry("TestimonialScreen", "lib/modules/testimonial_and_blog/testimonial_screen")},
        {QStringLiteral("socialmedia"), entry("SocialMediaScreen", "lib/modules/social/social_media_screen")},
        {QStringLiteral("liveclassmainscreen"), entry("LiveClassMainScreen", "lib/modules/liveclass/live_class_main_screen")},
        {QStringLiteral("liveClassDetail"), entry("LiveClassDetailScreen", "lib/modules/liveclass/live_class_detail_screen")},
        {QStringLiteral("liveClassZoomMeeting"), entry("ZoomMeetingScreen", "lib/modules/liveclass/zoom_meeting_screen")},
        {QStringLiteral("booklistscreen"), entry("BookListScreen", "lib/modules/hardcopyNotes/book_list_screen")},
        {QStringLiteral("hardcopyaddressscreen"), entry("AddressDetailsScreen (hardcopy)", "lib/modules/hardcopyNotes/address_details")},
        {QStringLiteral("viewhardcopynotedetails"), entry("ViewHardCopyNoteDetails", "lib/modules/hardcopyNotes/view_hard_copy_note_details")},
        {QStringLiteral("purchasehardcopy"), entry("PurchaseHardcopyScreen", "lib/modules/hardcopy/purchase_hardcopy_screen")},
        {QStringLiteral("hardcopydetailsscreen"), entry("HardcopyDetailsScreen", "lib/modules/hardcopy/hardcopy_details_screen")},
        {QStringLiteral("hardcopydetails"), entry("HardcopyDetailsScreen", "lib/modules/hardcopy/hardcopy_details_screen")},
        {QStringLiteral("volumeindex"), entry("ModuleIndexScreen", "lib/modules/hardcopy/module_index_screen")},
        {QStringLiteral("/chapter-details"), entry("ChapterDetailsScreen", "lib/modules/hardcopy/chapter_details_screen")},
        {QStringLiteral("trackorder"), entry("TrackOrderScreen", "lib/modules/orders/track_order_screen")},
        {QStringLiteral("trackorderscreen"), entry("TrackOrderScreen", "lib/modules/orders/track_order_screen")},
        {QStringLiteral("duzeriHome"), entry("DuzeriHomeScreen", "lib/modules/duzeri/duzeri_home_screen")},
        {QStringLiteral("duzeriChat"), entry("DuzeriChatScreen", "lib/modules/duzeri/duzeri_chat_screen")},
        {QStringLiteral("duzeriModeStart"), entry("DuzeriModeStartScreen", "lib/modules/duzeri/duzeri_mode_start_screen")},
        {QStringLiteral("duzeriMemory"), entry("DuzeriMemoryScreen", "lib/modules/duzeri/duzeri_memory_screen")},
        {QStringLiteral("duzeriSnippets"), entry("DuzeriSnippetsScreen", "lib/modules/duzeri/duzeri_snippets_screen")},
        {QStringLiteral("quizscreen"), entry("QuizScreen", "lib/modules/quiztest/quiz_screen")},
        {QStringLiteral("quizTestExamScreen"), entry("QuizExamScreen", "lib/modules/quiztest/quiz_exam_screen")},
        {QStringLiteral("quizsolutionscreen"), entry("QuizSolutionScreen", "lib/modules/quiztest/quiz_solution_screen")},
        {QStringLiteral("dailyreview"), entry("DailyReviewScreen", "lib/modules/daily_review/daily_review_screen")},
        {QStringLiteral("bookmarksunified"), entry("UnifiedBookmarksScreen", "lib/modules/bookmarks_unified/unified_bookmarks_screen")},
        {QStringLiteral("bookmarkspracticefilter"), entry("BookmarkPracticeFilterScreen", "lib/modules/bookmarks_unified/bookmark_practice_filter_screen")},
        {QStringLiteral("bookmarkssmartrevision"), entry("SmartRevisionScreen", "lib/modules/bookmarks_unified/smart_revision_screen")},
        {QStringLiteral("bookmarksexamdigest"), entry("ExamWeekDigestScreen", "lib/modules/bookmarks_unified/exam_week_digest_screen")},
        {QStringLiteral("offlineQueueDebug"), entry("OfflineQueueDebugScreen", "lib/modules/debug/offline_queue_debug_screen")},
        {QStringLiteral("screenCatalog"), entry("ScreenCatalogScreen", "lib/modules/debug/screen_catalog_screen", QStringLiteral("Screen catalog (debug)"), QStringLiteral("/debug/screens"), QStringLiteral("Debug"),
                                          QStringLiteral("Browse every named route + edit display names and deep links."))},
        {QStringLiteral("deleteHistoryScreen"), entry("DeleteHistoryScreen", "lib/modules/history/delete_history_screen")},
    };
    return rows;
}

// A row under an existing key is replaced whole, not merged field by field. Adding `screenCatalog`
// again with just a class and path would drop its stated title, link, category and description,
// and `enrich` would go back to derived ones.
void ScreenRegistry::addEntries(const QMap<QString, ScreenRegistryEntry>& entries) {
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) table().insert(it.key(), it.value());
}

// Tells a known route from an unknown one, which `resolve` does not. The row is returned as a
// copy, so it stays valid when the table changes afterwards.
std::optional<ScreenRegistryEntry> ScreenRegistry::lookup(const QString& routeName) {
    // `constFind` leaves the map alone, where `operator[]` would add an empty row for each unknown
    // name, and that row would then turn up in `allRouteNames`.
    const auto it = table().constFind(routeName);
    if (it == table().constEnd()) return std::nullopt;
    return *it;
}

// Always gives a row, so `enrich` needs no branch for names that are not in the table. Callers
// that must know whether a route is registered should use `lookup`.
ScreenRegistryEntry ScreenRegistry::resolve(const QString& routeName) {
    if (auto found = lookup(routeName)) return *found;
    // The route name takes the place of the class, and the path lies outside `lib/modules/`. For
    // an unknown `fooBar`, `enrich` therefore arrives at the title "foo Bar", the link "/foo-bar"
    // and the category "Other". The empty braces mean no value, which is what lets those texts be
    // derived.
    return ScreenRegistryEntry{routeName, QStringLiteral("lib/app/routes"), {}, {}, {}, {}};
}

QStringList ScreenRegistry::allRouteNames() {
    // A list of its own, so rows added later neither show up in it nor disturb a caller going
    // through it.
    QStringList names = table().keys();
    // Character-code order ("/chapter-details" first, capitals before lowercase).
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseSensitive) < 0; });
    // The order is set by the sort and does not rest on the container: a hash in place of the map
    // would give the same list.
    return names;
}

// One entry for each row, in the order of `allRouteNames`. The work is done again on every call,
// and the result is a snapshot that does not follow later additions.
QList<EnrichedScreenEntry> ScreenRegistry::allEnriched() {
    QList<EnrichedScreenEntry> out;
    for (const QString& name : allRouteNames()) out << enrich(name);
    return out;
}

// Stated values win and derived ones fill the gaps. For `login`, whose row has only a class and a
// path, this gives the title "Login", the link "/login", the category "Login" and an empty
// description. For `screenCatalog` the row's own "/debug/screens" is kept, not the
// "/screen-catalog" that its name would yield.
EnrichedScreenEntry ScreenRegistry::enrich(const QString& routeName) {
    const ScreenRegistryEntry e = resolve(routeName);
    EnrichedScreenEntry out;
    out.routeName = routeName;
    out.screenClass = e.screenClass;
    out.filePath = e.filePath;
    // `value_or` has its argument computed even when the row states a value. That costs a little
    // time and changes nothing, because the derivations have no side effects.
    out.displayName = e.displayName.value_or(displayNameFromWidget(e.screenClass, routeName));
    // Built from the route name and not from the class, so two routes to one screen keep separate
    // links: `trackorder` and `trackorderscreen` share the title "Track Order" but get
    // "/trackorder" and "/trackorderscreen".
    out.deepLink = e.deepLink.value_or(deepLinkFromRoute(routeName));
    out.category = e.category.value_or(categoryFromFilePath(e.filePath));
    // The one optional field with nothing to derive it from; a missing description becomes empty
    // text.
    out.description = e.description.value_or(QString());
    return out;
}

// Makes a title from a class name by dropping the common ending and putting a space at each change
// from lower to upper case: `VideoPlayDetailScreen` becomes "Video Play Detail".
QString ScreenRegistry::displayNameFromWidget(const QString& screenClass, const QString& routeName) {
    QString name = screenClass;
    // The numbers passed to `chop` are the lengths of the two endings and must change with them.
    // The tests run one after the other, so a name ending in `PageScreen` loses both parts. They
    // look only at the very end: `ProfileScreenV2` keeps the word and becomes "Profile Screen V2".
    if (name.endsWith(QLatin1String("Screen"))) name.chop(6);
    if (name.endsWith(QLatin1String("Page"))) name.chop(4);
    // Reached when the class name is empty or made of nothing but the endings. The route name then
    // serves, with its first letter raised: class `Screen` on route `reviewQueue` gives "Review
    // Queue". Only when that is empty too is the title empty.
    if (name.isEmpty()) {
        if (routeName.isEmpty()) return {};
        name = routeName.at(0).toUpper() + routeName.mid(1);
    }
    QString out;
    for (int i = 0; i < name.size(); ++i) {
        out += name.at(i);
        // The length test comes first, because the last character has no neighbour to look at.
        // Runs of capitals stay together, so `QRCode` is left whole, and a digit does not open a
        // new word: `Top10List` stays as it is, although the link rule below does split there.
        if (i + 1 < name.size() && isLower(name.at(i)) && isUpper(name.at(i + 1))) out += QLatin1Char(' ');
    }
    return out;
}

// Turns a camel-case route name into a lower-case path with hyphens: `performanceTrends` becomes
// "/performance-trends". A name written all in lower case has no visible word limits and stays in
// one piece, as `videohome` does in "/videohome".
QString ScreenRegistry::deepLinkFromRoute(const QString& routeName) {
    QString out;
    for (int i = 0; i < routeName.size(); ++i) {
        out += routeName.at(i);
        const QChar c = routeName.at(i);
        // A capital starts a new word after a lower-case letter or a digit, but not after another
        // capital. `reviewQueueV3` gives "/review-queue-v3", with the 3 still joined to its V, and
        // `top10List` would give "/top10-list".
        if (i + 1 < routeName.size() && (isLower(c) || isDigit(c)) && isUpper(routeName.at(i + 1))) out += QLatin1Char('-');
    }
    // Lower-casing has to wait until here, since the loop finds the word limits by the capitals.
    // An empty route name gives just "/".
    return QLatin1Char('/') + out.toLower();
}

// Names the group of a screen after the first folder below `lib/modules/`, with each of its words
// capitalised: `new_subscription_plans` becomes "New Subscription Plans". Deeper folders play no
// part, so the screens under `masterTest/sectionwisemasterTest` are grouped with the others of
// `masterTest`.
QString ScreenRegistry::categoryFromFilePath(const QString& filePath) {
    // Static, so the pattern is compiled once and not for each row of a full listing. The closing
    // slash is part of the match: a file lying directly in `lib/modules/` has no folder to name
    // and falls to "other".
    static const QRegularExpression pattern(QStringLiteral("lib/modules/([^/]+)/"));
    const auto match = pattern.match(filePath);
    const QString folder = match.hasMatch() ? match.captured(1) : QStringLiteral("other");
    QStringList words;
    // Only underscores and hyphens part the words; capitals do not, so `masterTest` comes out as
    // "MasterTest".
    for (const QString& part : folder.split(QRegularExpression(QStringLiteral("[_-]")))) {
        // The empty test guards `at(0)`, which must not be called on an empty string. Empty parts
        // come from two separators in a row: `a__b` splits into three, and the join then leaves
        // two spaces between "A" and "B".
        words << (part.isEmpty() ? part : part.at(0).toUpper() + part.mid(1));
    }
    // Only the first letter of each part was raised and the rest kept, so `mcq_review_v3` reads
    // "Mcq Review V3".
    return words.join(QLatin1Char(' '));
}

// A list of pairs keeps the fields in the order written here, where a map would sort them by key.
// All six go out each time, empty ones included, so a receiver sees an empty description as a
// present key. `screenClass` is not among them.
QList<QPair<QString, QString>> EnrichedScreenEntry::toApiPayload() const {
    // The keys are the names the receiver sees; renaming a C++ member must not change them.
    return {{QStringLiteral("route_name"), routeName}, {QStringLiteral("display_name"), displayName},
            {QStringLiteral("deep_link"), deepLink},   {QStringLiteral("category"), category},
            {QStringLiteral("description"), description}, {QStringLiteral("file_path"), filePath}};
}

// Lays edits over a copy and leaves this entry as it was. Empty text means "keep" for the title,
// link and category, so those can be replaced here but not cleared. The four arguments share one
// type and do not follow the order of the fields, so a mix-up would compile: check the order at
// each call.
EnrichedScreenEntry EnrichedScreenEntry::mergeWith(const QString& category_, const QString& deepLink_,
                                                   const QString& description_, const QString& displayName_) const {
    // Starting from a full copy carries over the route name, class and path, which no argument can
    // change.
    EnrichedScreenEntry out = *this;
    if (!displayName_.isEmpty()) out.displayName = displayName_;
    if (!deepLink_.isEmpty()) out.deepLink = deepLink_;
    if (!category_.isEmpty()) out.category = category_;
    // Taken as given, without the empty test above, so empty text clears it. A caller changing
    // only the link must pass the present description along: `mergeWith({}, "/x", {}, {})` sets
    // the link, keeps title and category, and leaves no description.
    out.description = description_;
    return out;
}
