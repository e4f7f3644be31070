#pragma once
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QUrl>

#include "app/helpers/app_tokens.h"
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

// Every marked answer under `root` (verdict boxes, marked steps, cells and chips) reads in the
// theme it is drawn in: in the dark theme its box is dark, and in both its texts stand out from
// the box (by 2.5 to 1 at least, what the tinted verdicts' bold titles give in the light theme).
// The box's colour is read inside its border beside its right edge.
// Returns the first box that does not, empty when all do.
inline QString unreadableMark(QWidget* root, bool dark) {
    static const QStringList names{"recallVerdict", "chainPassed",       "chainFailed",      "imageResult", "conceptResult",
                                   "teachScoreBox", "comparisonPassed", "comparisonFailed"};
    QCoreApplication::processEvents();
    for (const QString& name : names)
        for (QWidget* box : root->findChildren<QWidget*>(name)) {
            if (!box->isVisibleTo(root->window()) || box->width() < 8) continue;
            // Read off the window's picture: a see-through tint shows what lies under it.
            QWidget* window = box->window();
            const QPoint at = box->mapTo(window, QPoint(box->width() - 4, box->height() / 2));
            const QColor fill = window->grab(QRect(at, QSize(1, 1))).toImage().pixelColor(0, 0);
            if (dark && fill.lightness() > 110) return name + QStringLiteral(" glares: ") + fill.name();
            for (const KitText* t : box->findChildren<KitText*>())
                if (AppTokens::contrast(t->textStyle().color, fill) < 2.5)
                    return name + QStringLiteral(" text \"") + t->text() + QStringLiteral("\" ") + t->textStyle().color.name() + QStringLiteral(" on ") + fill.name();
        }
    return {};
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
