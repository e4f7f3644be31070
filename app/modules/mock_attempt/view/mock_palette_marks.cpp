/*
 * Keeps a mock attempt's question marks and refreshes them as a whole from the app-wide test
 * store. A load takes a new generation number, awaits the store's palette call and replaces the
 * marks only if no later load has begun. The change signal then tells the views to repaint.
 */
#include "app/modules/mock_attempt/view/mock_palette_marks.h"

#include <QLoggingCategory>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/modules/test_store/test_store.h"

Q_LOGGING_CATEGORY(lcMockPalette, "pelskora.mock_attempt.palette")

MockPaletteMarks::MockPaletteMarks(MockLaunch launch, QWidget* context)
    : QObject(context), launch_(std::move(launch)), context_(context) {
    marks_.resize(launch_.questions().size());
}

void MockPaletteMarks::load() { startTask(QStringLiteral("MockPaletteMarks.load"), fetch(++generation_)); }

QCoro::Task<void> MockPaletteMarks::fetch(int generation) {
    // The await may outlast this object, so the guarded pointer is tested before any member is
    // read again.
    QPointer<MockPaletteMarks> self(this);
    AppScope* scope = context_ ? AppScope::of(context_) : nullptr;
    TestCategoryStore* store = scope ? scope->get<TestCategoryStore>() : nullptr;
    if (!store) co_return;
    qCDebug(lcMockPalette) << "isPracticeExam:" << (launch_.isPracticeExam ? QVariant(*launch_.isPracticeExam) : QVariant());
    qCDebug(lcMockPalette).noquote() << "userexamId:" << launch_.userExamId;
    auto loading = store->getMasterQuestionPallete(launch_.userExamId);
    co_await std::move(loading);
    // A reload started meanwhile paints when it ends; this one leaves the marks to it.
    if (!self || generation != generation_) co_return;
    marks_ = mock_answer_rules::marksOf(launch_.questions(), store->masterTestQuePallete());
    loaded_ = true;
    emit marksChanged();
}
