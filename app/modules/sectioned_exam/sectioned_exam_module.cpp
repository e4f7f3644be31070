#include <QCoreApplication>
#include <QPointer>

#include "app/core/module_registry.h"
#include "app/modules/sectioned_exam/sectioned_exam.h"
#include "app/modules/sectioned_exam/view/section_routes.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/services/cache/account_reset.h"
#include "app/services/community/daily_streak_service.h"

namespace sectioned_exam_module {

void registerModule(ModuleRegistry& registry) {
    // One store for the section-wise attempt under way; it lives as long as the program, so the
    // overall time and the finished sections carry from one section screen to the next.
    registry.addStore<SectionExamStore>(QStringLiteral("SectionExamStore"), [](AppScope& scope) {
        SectionExamBackend backend = SectionExamBackend::production();
        // Looked up at each save: the streak service may be provided after this store.
        QPointer<AppScope> where(&scope);
        backend.markActivity = [where] {
            if (auto* streak = where ? where->get<DailyStreakService>() : nullptr) streak->markActivity();
        };
        auto* store = new SectionExamStore(std::move(backend), QCoreApplication::instance());
        // The leaving student's attempt is never shown to, or sent for, the next one.
        AccountReset::watch(store, [store] { store->clearAll(); });
        return store;
    });
    // No warm-up until the error book, which registers the real provider under this name, loads
    // on this first lookup.
    registry.addStore<SectionWarmupProvider>(QStringLiteral("SectionWarmupProvider"), [](AppScope&) -> SectionWarmupProvider* { return nullptr; });
    registry.addRoutes(sectioned_exam::routeRows());
}

}  // namespace sectioned_exam_module
