/*
 * Shows the digest for one window and loads it again when a window is picked. The first show calls
 * setWindow, which draws the spinner and starts load; the reply then makes rebuild draw the cards
 * or the empty note. A pick in the header leads back into setWindow. generation_ ties a reply to
 * its request, so late replies are dropped.
 */
#include "app/modules/unified_bookmarks/view/exam_week_digest_screen.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/unified_bookmarks/unified_bookmarks.h"
#include "app/modules/unified_bookmarks/view/bookmarks_page_parts.h"
#include "app/modules/unified_bookmarks/view/exam_digest_views.h"
#include "app/widgets/kit_host.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"

// Falls back to 7 unless the map holds a number. Fractions are cut, so 14.9 gives 14, and the
// result is not checked against the offered windows.
int ExamWeekDigestScreen::daysFromRoute(const QVariant& arguments) {
    if (arguments.typeId() != QMetaType::QVariantMap) return 7;
    const QVariant v = arguments.toMap().value(QStringLiteral("days_to_exam"));
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || v.typeId() == QMetaType::QString || v.isNull()) return 7;
    return static_cast<int>(d);
}

ExamWeekDigestScreen::ExamWeekDigestScreen(int daysToExam, UnifiedBookmarksService* service, QWidget* parent)
    : QWidget(parent), service_(service), days_(daysToExam) {
    setObjectName(QStringLiteral("examWeekDigestScreen"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(bookmarks_page_parts::appBar(QStringLiteral("Exam week digest"), this));
    PageScroll scroll = PageScroll::make(this, QMargins(Space::s16, 0, Space::s16, Space::s16), Space::s12);
    body_ = scroll.body;
    column_ = scroll.column;
    root->addWidget(scroll.area, 1);
}

void ExamWeekDigestScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    // A service passed to the constructor wins. The lookup waits for the first show, by when the
    // screen can have been placed under its scope.
    if (!service_) service_ = AppScope::find<UnifiedBookmarksService>(this);
    setWindow(days_);
}

void ExamWeekDigestScreen::setWindow(int days) {
    days_ = days;
    loading_ = true;
    rebuild();
    if (service_) startTask(QStringLiteral("ExamWeekDigest.load"), load(++generation_));
}

QCoro::Task<void> ExamWeekDigestScreen::load(quint64 generation) {
    // The screen can be destroyed while the reply is awaited; the pointer then reads null, and it
    // has to be tested before any member is touched. If 14 and then 30 are picked quickly, the
    // first reply carries the older number and is dropped.
    QPointer<ExamWeekDigestScreen> self(this);
    auto task = service_->examDigest(days_);
    std::optional<ExamDigest> digest = co_await std::move(task);
    if (!self || generation != self->generation_) co_return;
    self->digest_ = std::move(digest);
    self->loading_ = false;
    self->rebuild();
}

void ExamWeekDigestScreen::rebuild() {
    clearLayout(column_);
    if (loading_) {
        column_->addWidget(new KitSpinner(36, 3, &AppTokens::accent, body_), 0, Qt::AlignHCenter);
        column_->addStretch(1);
        return;
    }
    // A missing digest and one without days end in the same note, without the header and its
    // chips.
    if (!digest_ || digest_->days.isEmpty()) {
        column_->addWidget(bookmarks_page_parts::centredNote(
            QStringLiteral("No digest available yet — bookmark a few items and we'll generate your personalised revision plan."),
            QStringLiteral("digestEmpty"), body_));
        column_->addStretch(1);
        return;
    }
    // The header names the window that was asked for, days_, not a value from the reply.
    column_->addWidget(exam_digest_views::header(days_, digest_->totalBookmarks, digest_->topicsCovered, [this](int d) { setWindow(d); }, body_));
    const auto openTopic = [this](const QString& topic) {
        kit_host::openRoute(this, unified_bookmarks::kSmartRevisionRoute, QVariantMap{{QStringLiteral("topic"), topic}});
    };
    for (const DigestDay& day : digest_->days) column_->addWidget(exam_digest_views::dayCard(day, openTopic, body_));
    column_->addStretch(1);
}
