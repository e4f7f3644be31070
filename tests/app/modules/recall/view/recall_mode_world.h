#pragma once
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QUrl>

#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/modules/recall/store/vozaza_service.h"
#include "app/modules/recall/view/recall_mode_view.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/kit_text.h"
#include "engine/messenger.h"
#include "tests/support/build_paths.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/save_shot.h"

// Saves a picture of `w` under the build tree's screenshots/recall (to be looked at).
inline void recallModeShot(QWidget* w, const QString& name) {
    const QString dir = build_paths::built(QStringLiteral("screenshots/recall"));
    QDir().mkpath(dir);
    QCoreApplication::processEvents();
    testing_support::saveShot(w->grab(), dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// One card mode on its own: a signed-in student, a fake server for the calls the mode makes, a
// virtual clock for the time on the card, and the ratings the mode hands to the session.
struct RecallModeWorld {
    struct Rated {
        VozazaRating rating;
        qint64 ms;
        bool correct;
    };

    RecallModeWorld() {
        messenger.makeCurrent();
        Clock::setSource(&clock);
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
    }
    ~RecallModeWorld() { Clock::setSource(nullptr); }

    static QString path(const QString& tail) { return QUrl(ServiceRoots::apiRoot() + QStringLiteral("/vozaza") + tail).path(); }

    // The session's callback: records each rating.
    RecallRate rate() {
        return [this](VozazaItem, VozazaRating r, qint64 ms, bool correct) -> QCoro::Task<void> {
            rated.append({r, ms, correct});
            co_return;
        };
    }

    // Waits (on real time, for replies of the fake server) until `done` holds.
    template <typename F>
    static bool waitFor(F done, int ms = 3000) {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > ms) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    // The texts of the visible kit texts of that name under `root`.
    static QStringList texts(const QWidget* root, const QString& name) {
        QStringList out;
        for (const KitText* t : root->findChildren<KitText*>(name))
            if (t->isVisibleTo(root->window())) out << t->text();
        return out;
    }

    static void click(QWidget* w) {
        QVERIFY(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }

    testing_support::TempStorage dirs;
    engine::Messenger messenger;
    VirtualClock clock;
    testing_support::FakeTransport fake;
    VozazaService service;
    QList<Rated> rated;
};
