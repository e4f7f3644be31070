/*
 * Loads the curated modules once, on the first show event, and shows them as a column of cards
 * under a heading with their number. The reply goes to `apply`, which replaces the spinner and
 * rebuilds the column from `items_`, or folds the section to zero height when there is nothing in
 * it. A tapped card passes its own JSON entry to the callback given at construction, so the
 * section itself opens nothing.
 */
#include "app/modules/custom_module_home/view/faculty_picks_section.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/api_service/custom_module_social_api.h"
#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/custom_module_home/store/sheet_content.h"
#include "app/modules/custom_module_home/view/module_view_parts.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

namespace {

// `apply` works on the section through a raw pointer, so the reply is dropped if the section was
// destroyed during the request.
QCoro::Task<void> facultyPicksLoad(QPointer<FacultyPicksSection> self, std::function<void(std::optional<QList<Json>>)> apply) {
    auto task = CustomModuleSocialApi().curated();
    std::optional<QList<Json>> items = co_await std::move(task);
    if (self) apply(std::move(items));
}

// Builds one card from the raw entry. The name, the meta line and the arrow are present on each
// card; notes and accuracy get a line only when they have text, so a sparse entry makes a lower
// card without gaps.
QWidget* facultyPickCard(const Json& pick, std::function<void()> onTap, QWidget* parent) {
    using namespace module_view_parts;
    const auto opened = curated_content::opened(pick);
    auto* card = new ModuleTapCard(opened.name, std::move(onTap), parent);
    card->setObjectName(QStringLiteral("facultyPickCard"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    row->setSpacing(Space::s12);
    row->addWidget(new sheet_parts::IconBadge(QStringLiteral("verified"), &AppTokens::accent, &AppTokens::accentSoft, 36, 20, 10, card), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(Space::s2);
    // A null name shows as "Faculty Pick"; other values go through `textForm`, so a name that
    // isn't a string still gives text.
    auto* name = styledText(json_kit::valueAt(pick, "testName").is_null() ? QStringLiteral("Faculty Pick") : json_kit::textForm(json_kit::valueAt(pick, "testName")), &AppTokens::titleSm, card, 800);
    name->setSingleLine();
    column->addWidget(name);
    auto* meta = styledText(curated_content::metaLine(pick), &AppTokens::caption, card, 0, &AppTokens::ink2);
    meta->setObjectName(QStringLiteral("facultyPickMeta"));
    column->addWidget(meta);
    // Trimmed before the test, so notes made of blanks add no empty line.
    const QString notes = json_kit::textForm(json_kit::valueAt(pick, "facultyNotes")).trimmed();
    if (!notes.isEmpty()) {
        auto* n = styledText(notes, &AppTokens::caption, card, 0, &AppTokens::muted);
        n->setMaxLines(2);
        column->addWidget(n);
    }
    const QString accuracy = curated_content::accuracyLine(pick);
    if (!accuracy.isEmpty()) column->addWidget(styledText(accuracy, &AppTokens::caption, card, 700, &AppTokens::success));
    row->addLayout(column, 1);
    row->addWidget(new KitIconView(QStringLiteral("chevron_right"), 20, &AppTokens::muted, card));
    return card;
}

}  // namespace

FacultyPicksSection::FacultyPicksSection(std::function<void(const Json&)> onOpen, QWidget* parent) : QWidget(parent), onOpen_(std::move(onOpen)) {
    setObjectName(QStringLiteral("facultyPicks"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(Space::s8);
    spinner_ = new KitSpinner(20, 2, &AppTokens::accent, this);
    column_->addWidget(spinner_, 0, Qt::AlignHCenter);
}

// Nothing is requested while the section stays hidden. `started_` is set before the task starts
// and isn't reset, so a later show event doesn't load again, even after a failure.
void FacultyPicksSection::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("FacultyPicks.load"), facultyPicksLoad(this, [this](std::optional<QList<Json>> items) { apply(std::move(items)); }));
}

void FacultyPicksSection::apply(std::optional<QList<Json>> items) {
    // A transport failure keeps what was shown (nothing at first).
    if (items) items_ = std::move(*items);
    clearLayout(column_);
    // `clearLayout` has just emptied the column, spinner included, so the pointer must not be
    // kept.
    spinner_ = nullptr;
    if (items_.isEmpty()) {
        // A fixed height sets both the minimum and the maximum to 0. The two calls after this
        // block undo both, which is needed for a section that was folded before to grow again.
        setFixedHeight(0);
        return;
    }
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s6);
    head->addWidget(new KitIconView(QStringLiteral("workspace_premium"), 18, &AppTokens::accent, this));
    head->addWidget(styledText(QStringLiteral("Faculty Picks"), &AppTokens::titleSm, this, 800));
    auto* count = styledText(QString::number(items_.size()), &AppTokens::caption, this, 0, &AppTokens::muted);
    count->setObjectName(QStringLiteral("facultyPickCount"));
    head->addWidget(count);
    head->addStretch();
    column_->addLayout(head);
    // Each handler owns a copy of its pick, so it doesn't depend on `items_` staying unchanged.
    // `onOpen_` is called without a test and has to be a callable function.
    for (const Json& pick : items_) column_->addWidget(facultyPickCard(pick, [this, pick] { onOpen_(pick); }, this));
}
