#include "app/modules/unified_bookmarks/view/bookmark_progress_dashboard.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/unified_bookmarks/store/practice_dashboard_routes.h"
#include "app/modules/unified_bookmarks/view/bookmarks_page_parts.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"

namespace routes = practice_dashboard_routes;

BookmarkProgressDashboard::BookmarkProgressDashboard(UnifiedBookmarksService* service, std::function<void()> onChanged, QWidget* parent)
    : QWidget(parent), service_(service), onChanged_(std::move(onChanged)) {
    setObjectName(QStringLiteral("bookmarkProgressDashboard"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(Space::s8);
    rebuild();
}

void BookmarkProgressDashboard::load() { startTask(QStringLiteral("BookmarkProgressDashboard.load"), loadNow()); }

QCoro::Task<void> BookmarkProgressDashboard::loadNow() {
    QPointer<BookmarkProgressDashboard> self(this);
    loading_ = true;
    rebuild();
    auto task = service_->practiceDashboard();
    BookmarkPracticeDashboard dashboard = co_await std::move(task);
    if (!self) co_return;
    self->dashboard_ = std::move(dashboard);
    self->loading_ = false;
    self->rebuild();
}

QCoro::Task<void> BookmarkProgressDashboard::openAndReturn(QString route, QVariantMap arguments, bool reload) {
    QPointer<BookmarkProgressDashboard> self(this);
    auto push = kit_host::pushNamed(this, route, arguments);
    co_await std::move(push);
    if (!self) co_return;
    if (self->onChanged_) self->onChanged_();
    if (reload) self->load();
}

QCoro::Task<void> BookmarkProgressDashboard::continueRead() {
    QPointer<BookmarkProgressDashboard> self(this);
    auto task = service_->startPracticeFromFilters(QStringLiteral("read"), {"mcq_bank", "mock_exam"}, QStringLiteral("Bookmarked MCQs (Read)"));
    const std::optional<QString> id = co_await std::move(task);
    if (!self || !id || id->isEmpty()) co_return;
    auto open = self->openAndReturn(routes::kPlayerRoute, routes::readArguments(*id), true);
    co_await std::move(open);
}

void BookmarkProgressDashboard::rebuild() {
    clearLayout(column_);
    if (loading_) {
        column_->addWidget(new KitText(QStringLiteral("Loading bookmark progress…"), &AppTokens::caption, this));
        return;
    }
    if (!dashboard_ || routes::isEmpty(*dashboard_)) return;
    const BookmarkPracticeDashboardPractice& p = dashboard_->practice;
    const auto card = [this](const QString& heading) {
        auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, this);
        auto* col = new QVBoxLayout(box);
        col->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        col->addWidget(new KitText(heading, &AppTokens::overline, box));
        column_->addWidget(box);
        return std::pair{box, col};
    };
    auto [practiceBox, practice] = card(QStringLiteral("PRACTICE PROGRESS"));
    practice->addWidget(new KitText(QStringLiteral("%1% · %2 of %3 bookmarked MCQs answered").arg(p.percent).arg(p.answered).arg(p.total),
                                    &AppTokens::titleSm, practiceBox));
    const QString line = routes::hasResume(p) ? QStringLiteral("Session in progress — resume where you left off")
                         : p.answered <= 0    ? QStringLiteral("No sessions yet — pick filters and tap Start below")
                                              : QStringLiteral("%1% of your bookmarks covered").arg(p.percent);
    practice->addWidget(new KitText(line, &AppTokens::caption, practiceBox));
    if (const auto resume = routes::resumeArguments(p))
        practice->addWidget(bookmarks_page_parts::pill(routes::resumeLabel(p), QStringLiteral("resumePractice"), &AppTokens::accent, [this, args = *resume] {
            startTask(QStringLiteral("BookmarkProgressDashboard.resume"), openAndReturn(routes::kPlayerRoute, args, true));
        }, practiceBox));
    if (!dashboard_->testAttempts.isEmpty()) {
        auto [testsBox, tests] = card(QStringLiteral("PAST TEST ATTEMPTS · %1").arg(dashboard_->testAttempts.size()));
        for (const BookmarkPracticeDashboardAttempt& a : dashboard_->testAttempts.mid(0, 3)) {
            auto* row = new QHBoxLayout;
            row->addWidget(new KitText(QStringLiteral("%1 · %2/%3 · %4%").arg(a.title).arg(a.correct).arg(a.total).arg(a.accuracy), &AppTokens::body, testsBox), 1);
            row->addWidget(bookmarks_page_parts::pill(QStringLiteral("Analyse"), QStringLiteral("analyseAttempt"), &AppTokens::accent, [this, a] {
                startTask(QStringLiteral("BookmarkProgressDashboard.analyse"), openAndReturn(routes::kAnalysisRoute, routes::analysisArguments(a), false));
            }, testsBox));
            row->addWidget(bookmarks_page_parts::pill(QStringLiteral("Review"), QStringLiteral("reviewAttempt"), &AppTokens::ink2, [this, a] {
                startTask(QStringLiteral("BookmarkProgressDashboard.review"), openAndReturn(routes::kSolutionRoute, routes::reviewArguments(a), false));
            }, testsBox));
            tests->addLayout(row);
        }
    }
    const BookmarkPracticeDashboardRead& r = dashboard_->read;
    auto [readBox, read] = card(QStringLiteral("READ MODE"));
    read->addWidget(new KitText(QStringLiteral("%1 of %2 browsed · %3%").arg(r.browsed).arg(r.total).arg(r.percent), &AppTokens::body, readBox));
    read->addWidget(bookmarks_page_parts::pill(QStringLiteral("Continue reading"), QStringLiteral("continueRead"), &AppTokens::accent,
                                               [this] { startTask(QStringLiteral("BookmarkProgressDashboard.read"), continueRead()); }, readBox));
}
