/*
 * Holds the two-step walkthrough of the library page and runs it once the student has agreed to
 * it. The definition is built on the first call and then shared. The question is awaited in a
 * coroutine that can outlive the page, so the page is held weakly and tested before and after the
 * wait.
 */
#include "app/modules/continue_learning/view/library_tour.h"

#include <QLoggingCategory>
#include <QWidget>

#include "app/widgets/shared_views/tutorial_prompt.h"

Q_LOGGING_CATEGORY(lcLibraryTour, "pelskora.continue_learning.tour")

namespace library_tour {

const ScreenTour& tour() {
    static const ScreenTour t(
        QStringLiteral("home_see_all"), 1,
        {{QString::fromLatin1(kTabs), QStringLiteral("Filter by type"),
          QStringLiteral("Filter by type — Videos, Notes, MCQ Bank, or Mocks. The badge counts each tab's items.")},
         {QString::fromLatin1(kList), QStringLiteral("Jump back in"),
          QStringLiteral("Tap any card to jump back to the exact spot. The kebab menu lets you mark done or remove from this library "
                         "without losing the underlying lesson.")}});
    return t;
}

QCoro::Task<void> promptAndRun(QPointer<QWidget> screen) {
    if (!screen) co_return;
    auto ask = maybePromptForTutorial(screen, QStringLiteral("home_see_all"), QStringLiteral("Tour the Continue Learning library?"),
                                      QStringLiteral("Quick walkthrough — filter by type, jump back to the exact spot, or mark items "
                                                     "done. ~20 seconds."));
    const bool yes = co_await std::move(ask);
    // A yes alone is not enough: the page may have been destroyed while the question was open, and
    // the QPointer then reads null.
    if (!yes || !screen) co_return;
    try {
        tour().start(screen);
    } catch (const std::exception& e) {
        qCWarning(lcLibraryTour).noquote() << QStringLiteral("[walkthrough] see-all tour failed: ") + QString::fromUtf8(e.what());
    }
}

}  // namespace library_tour
