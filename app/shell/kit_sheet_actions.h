#pragma once
#include "app/core/app_export.h"
#include <functional>

class VideoEnrichmentService;

#include "app/widgets/contact_change_flow.h"
#include "app/widgets/custom_bottom_stick_notes_window.h"
#include "app/widgets/practice_bottom_sheet.h"
#include "app/widgets/query_controls.h"
#include "app/widgets/report_action_bar.h"
#include "app/widgets/video_bookmarks_sheet.h"

// The actions of the kit's sheets that talk to the server, done the plain way: straight through
// ApiService, each reading its reply the way the store it stands for does. A screen that opens
// one of these sheets passes them in; when the feature that owns the data (sign-in, reports,
// tests, bookmarks) has its own store, its screens pass the store's actions instead, and this
// file is the one place that changes.
//
// `isOnline` says whether requests may be sent now; the loads below answer their offline value
// without sending anything when it says no. By default it reads the network service, which
// counts as online until its first measurement.
namespace kit_sheet_actions {

using IsOnline = std::function<bool()>;
APP_EXPORT bool networkOnline();

APP_EXPORT query_controls::QueryActions queries(IsOnline isOnline = &networkOnline);
// The same forms about a question of a mock: the report goes to the mock queries, and the
// chooser and forms carry the mock screens' wording.
APP_EXPORT query_controls::QueryActions mockQueries(IsOnline isOnline = &networkOnline);
APP_EXPORT StickyNoteActions stickyNotes(IsOnline isOnline = &networkOnline);
APP_EXPORT contact_change::ContactChangeActions contactChange(IsOnline isOnline = &networkOnline);
APP_EXPORT practice_sheet::PracticeActions practice(IsOnline isOnline = &networkOnline);
APP_EXPORT report_action_bar::ReportBarActions reportBar(IsOnline isOnline = &networkOnline);
// The enrichment comes from `enrichment` (the scope's lecture enrichment service, so every sheet
// shares its memory); without one the actions keep their own.
APP_EXPORT video_bookmarks::VideoBookmarkActions videoBookmarks(VideoEnrichmentService* enrichment = nullptr);

}  // namespace kit_sheet_actions
