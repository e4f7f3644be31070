#include "app/modules/video_player/view/faculty_pattern_sheet.h"

#include "app/shell/overlays.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/widgets/kit_icon.h"

namespace {
namespace fpv = video_view_parts;
}

FacultyPatternSheet::FacultyPatternSheet(QString faculty, Fetch fetch, QWidget* parent)
    : QWidget(parent), faculty_(std::move(faculty)), fetch_(std::move(fetch)) {
    setObjectName(QStringLiteral("facultySheet"));
    setMinimumHeight(380);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(Space::s24, Space::s16, Space::s24, Space::s16);
    auto* title = new QHBoxLayout();
    title->addWidget(fpv::iconTile(QStringLiteral("school"), &AppTokens::accent, 36, this));
    title->addWidget(fpv::text(faculty_ + QStringLiteral(" — teaching pattern"), &AppTokens::titleSm, this, 2), 1);
    outer->addLayout(title);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    column_ = new QVBoxLayout(body);
    column_->setContentsMargins(0, Space::s8, 0, Space::s24);
    column_->setSpacing(Space::s8);
    waiting_ = fpv::text(QStringLiteral("Loading the teaching pattern…"), fpv::muted(&AppTokens::body), body);
    column_->addWidget(waiting_, 0, Qt::AlignHCenter);
    column_->addStretch(1);
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    outer->addWidget(scroll, 1);
}

void FacultyPatternSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("faculty pattern"), load());
}

QCoro::Task<void> FacultyPatternSheet::load() {
    QPointer<FacultyPatternSheet> self(this);
    std::optional<FacultyTeachingPattern> pattern;
    if (fetch_) {
        auto call = fetch_(faculty_);
        pattern = co_await std::move(call);
    }
    if (!self) co_return;
    showPattern(pattern);
}

void FacultyPatternSheet::showPattern(const std::optional<FacultyTeachingPattern>& pattern) {
    loading_ = false;
    waiting_->hide();
    QWidget* body = column_->parentWidget();
    int at = 0;
    auto add = [&](QWidget* w) { column_->insertWidget(at++, w); };
    // A pattern over no videos says nothing, whatever else it holds.
    if (!pattern || pattern->videoCount == 0) {
        auto* none = fpv::text(QStringLiteral("No teaching-pattern data yet for ") + faculty_ + QStringLiteral("."), fpv::muted(&AppTokens::body), body);
        none->setObjectName(QStringLiteral("facultyEmpty"));
        add(none);
        return;
    }
    auto* pills = new QWidget(body);
    auto* row = new QHBoxLayout(pills);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s6);
    const QList<std::tuple<QString, QString, VideoTone>> figures{
        {QString::number(pattern->videoCount), QStringLiteral("videos"), &AppTokens::accent},
        {QString::number(std::lround(pattern->avgWordsPerMinute)), QStringLiteral("words/min"), &AppTokens::warning},
        {QString::number(pattern->avgConceptsPerVideo), QStringLiteral("avg concepts/video"), &AppTokens::success}};
    for (const auto& [value, label, tone] : figures) {
        auto* pill = fpv::tonePill(QString(), value + QStringLiteral(" ") + label, tone, pills);
        pill->setObjectName(QStringLiteral("facultyFigure"));
        row->addWidget(pill);
    }
    row->addStretch(1);
    add(pills);
    if (!pattern->teachingStyle.isEmpty()) {
        auto* box = fpv::tintedBox(&AppTokens::accent, 0.12, 0.0, 12, body);
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        line->addWidget(new KitIconView(QStringLiteral("bolt"), 18, &AppTokens::accent, box), 0, Qt::AlignTop);
        line->addWidget(fpv::text(pattern->teachingStyle, &AppTokens::body, box), 1);
        add(box);
    }
    if (!pattern->topConcepts.isEmpty()) {
        add(fpv::text(QStringLiteral("Recurring concepts"), &AppTokens::titleSm, body));
        for (const QString& c : pattern->topConcepts) add(fpv::text(QStringLiteral("•  ") + c, &AppTokens::body, body));
    }
    if (!pattern->signatureMnemonics.isEmpty()) {
        add(fpv::text(QStringLiteral("Signature mnemonics"), &AppTokens::titleSm, body));
        for (const QString& m : pattern->signatureMnemonics) {
            auto* box = fpv::tintedBox(&AppTokens::warning, 0.12, 0.0, 12, body);
            auto* line = new QHBoxLayout(box);
            line->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
            line->addWidget(new KitIconView(QStringLiteral("psychology"), 18, &AppTokens::warning, box), 0, Qt::AlignTop);
            line->addWidget(fpv::text(m, &AppTokens::body, box), 1);
            add(box);
        }
    }
}

QCoro::Task<void> showFacultyPatternSheet(QWidget* context, QString faculty, FacultyPatternSheet::Fetch fetch) {
    auto* sheet = new FacultyPatternSheet(std::move(faculty), std::move(fetch));
    const QWidget* window = context ? context->window() : nullptr;
    const int h = window ? window->height() : 600;
    sheet->setFixedHeight(std::clamp(int(h * 0.7), int(h * 0.4), int(h * 0.95)));
    auto shown = Overlays::showSheet(context, sheet);
    co_await std::move(shown);
}
