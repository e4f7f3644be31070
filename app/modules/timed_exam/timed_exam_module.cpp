#include <QCoreApplication>

#include "app/core/module_registry.h"
#include "app/modules/timed_exam/timed_exam.h"

namespace timed_exam_module {

void registerModule(ModuleRegistry& registry) {
    // One exam store for the program; every attempt starts by resetting it.
    registry.addStore<ExamStore>(QStringLiteral("ExamStore"), [](AppScope&) {
        return new ExamStore(ExamStoreBackend::production(), QCoreApplication::instance());
    });
}

}  // namespace timed_exam_module
