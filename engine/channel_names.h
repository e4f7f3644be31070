/*
 * Gives the two sides compile-time strings to meet on: names are matched as text, and a call under
 * a name nobody registered is answered with "not_implemented". The constants are compiled into
 * whatever includes them, so after a change both the host and the app module must be rebuilt. The
 * first namespace holds channels and error codes, the second view types, and some constants exist
 * in both.
 */
#pragma once
// Names shared by the app module and the host's plug-ins: method channels, event channels and
// platform-view types. Each plug-in's header documents the methods, arguments and answers.

namespace engine::channels {

inline constexpr char kAppLinks[] = "pelskora/app_links";
// Events travel on a stream of their own, here the method channel's name plus "/events"; this name
// goes to an EventChannel, the one above to method calls.
inline constexpr char kAppLinksEvents[] = "pelskora/app_links/events";
inline constexpr char kAudioPlayer[] = "pelskora/audio_player";
inline constexpr char kAudioPlayerEvents[] = "pelskora/audio_player/events";
inline constexpr char kAutoUpdater[] = "pelskora/auto_updater";
inline constexpr char kBattery[] = "pelskora/battery";
inline constexpr char kBatteryEvents[] = "pelskora/battery/events";
inline constexpr char kConnectivity[] = "pelskora/connectivity";
inline constexpr char kConnectivityEvents[] = "pelskora/connectivity/events";
inline constexpr char kFileSelector[] = "pelskora/file_selector";
inline constexpr char kFirebaseCore[] = "pelskora/firebase_core";
inline constexpr char kFirebaseAnalytics[] = "pelskora/firebase_analytics";
inline constexpr char kFirebaseCrashlytics[] = "pelskora/firebase_crashlytics";
inline constexpr char kFirebaseMessaging[] = "pelskora/firebase_messaging";
inline constexpr char kFirebaseMessagingEvents[] = "pelskora/firebase_messaging/events";
inline constexpr char kFirebasePerformance[] = "pelskora/firebase_performance";
inline constexpr char kRemoteConfig[] = "pelskora/firebase_remote_config";
// Breaks the pattern: this stream ends in "/updates", so its name cannot be formed by adding
// "/events" to the method channel's.
inline constexpr char kRemoteConfigUpdates[] = "pelskora/firebase_remote_config/updates";
inline constexpr char kInAppWebView[] = "pelskora/inapp_webview";
inline constexpr char kInAppWebViewEvents[] = "pelskora/inapp_webview/events";
inline constexpr char kSecureStorage[] = "pelskora/secure_storage";
// The text is "tts", not the words of the constant, so use the constant rather than spelling the
// channel out.
inline constexpr char kTextToSpeech[] = "pelskora/tts";
inline constexpr char kTextToSpeechEvents[] = "pelskora/tts/events";
inline constexpr char kLocalAuth[] = "pelskora/local_auth";
inline constexpr char kLocalNotifications[] = "pelskora/local_notifications";
inline constexpr char kLocalNotificationsEvents[] = "pelskora/local_notifications/events";
inline constexpr char kPermissions[] = "pelskora/permissions";
inline constexpr char kAudioRecorder[] = "pelskora/audio_recorder";
inline constexpr char kAudioRecorderEvents[] = "pelskora/audio_recorder/events";
inline constexpr char kScreenInfo[] = "pelskora/screen_info";
inline constexpr char kScreenInfoEvents[] = "pelskora/screen_info/events";
inline constexpr char kShare[] = "pelskora/share";
inline constexpr char kSpeechToText[] = "pelskora/speech_to_text";
inline constexpr char kPdfView[] = "pelskora/pdf_view";
inline constexpr char kPdfViewEvents[] = "pelskora/pdf_view/events";
inline constexpr char kUrlLauncher[] = "pelskora/url_launcher";
inline constexpr char kVideoPlayer[] = "pelskora/video_player";
inline constexpr char kVideoPlayerEvents[] = "pelskora/video_player/events";
inline constexpr char kWakeLock[] = "pelskora/wakelock";
inline constexpr char kWebView[] = "pelskora/webview";
inline constexpr char kWebViewEvents[] = "pelskora/webview/events";
inline constexpr char kWindowManager[] = "pelskora/window_manager";
inline constexpr char kWindowManagerEvents[] = "pelskora/window_manager/events";

// Error codes beyond engine::kNotImplemented and engine::kBadArguments.
inline constexpr char kUnavailable[] = "unavailable";  // the machine has no such facility
// Kept apart from "unavailable" so that a caller can tell a facility that went wrong from one that
// is absent.
inline constexpr char kFailed[] = "failed";            // the facility reported an error

}  // namespace engine::channels

namespace engine::views {

// Platform-view types for Engine::createPlatformView. Every view takes an integer "viewId"
// chosen by the app; the view's channel addresses it by that id.
inline constexpr char kInAppWebView[] = "pelskora/inapp_webview";
// Same constant name and same text as in engine::channels: here it selects the kind of view to
// create, there the channel. Qualify the name, since importing both namespaces makes it ambiguous.
inline constexpr char kWebView[] = "pelskora/webview";
inline constexpr char kPdfView[] = "pelskora/pdf_view";
inline constexpr char kVideoPlayer[] = "pelskora/video_player";

}  // namespace engine::views
