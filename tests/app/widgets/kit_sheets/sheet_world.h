#pragma once
#include <QUrl>

#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/shell/kit_sheet_actions.h"
#include "engine/messenger.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"

namespace kit_sheets_testing {

inline QString apiPath(const QString& p) { return QUrl(ServiceRoots::apiRoot()).path() + p; }

// A signed-in world for the sheets that talk to the server: a fake transport, a virtual clock
// that skips retry pauses, and the sheets' default actions, online unless `online` is cleared
// (the actions read it when they run).
struct SheetWorld {
    testing_support::TempStorage dirs;
    engine::Messenger messenger;
    VirtualClock clock;
    testing_support::FakeTransport net;
    bool online = true;
    SheetWorld() {
        messenger.makeCurrent();
        clock.setAutoAdvance(true);
        Clock::setSource(&clock);
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
    }
    ~SheetWorld() { Clock::setSource(nullptr); }
    kit_sheet_actions::IsOnline isOnline() const {
        return [this] { return online; };
    }
    query_controls::QueryActions queries() const { return kit_sheet_actions::queries(isOnline()); }
    StickyNoteActions stickyNotes() const { return kit_sheet_actions::stickyNotes(isOnline()); }
    contact_change::ContactChangeActions contactChange() const { return kit_sheet_actions::contactChange(isOnline()); }
    practice_sheet::PracticeActions practice() const { return kit_sheet_actions::practice(isOnline()); }
    report_action_bar::ReportBarActions reportBar() const { return kit_sheet_actions::reportBar(isOnline()); }

    // The JSON body of the n-th request to `path`.
    Json body(const QString& path, int n = 0) const {
        int seen = 0;
        for (const HttpRequest& r : net.requests)
            if (r.url.path() == apiPath(path) && seen++ == n) return Json::parse(r.body.toStdString());
        return Json();
    }
};

}  // namespace kit_sheets_testing
