#pragma once
// The notes library: the one header other modules include. The catalogue store is app-wide:
//     NotesCategoryStore* notes = AppScope::find<NotesCategoryStore>(widget);
//     startTask("reader detail", notes->onTopicDetailApiCall(contentId));
// Screens open by route name.
#include <QString>

#include "app/modules/notes_library/store/notes_category_store.h"

namespace notes_library {

inline QString homeRoute() { return QStringLiteral("notescategory"); }
inline QString topicListRoute() { return QStringLiteral("notestopiclist"); }
inline QString dailyReviewRoute() { return QStringLiteral("notesdailyreview"); }
inline QString settingsRoute() { return QStringLiteral("srssettings"); }
inline QString readerRoute() { return QStringLiteral("notesreadview"); }

}  // namespace notes_library
