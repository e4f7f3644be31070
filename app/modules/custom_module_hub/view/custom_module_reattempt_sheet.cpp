/*
 * Shows a sheet that goes through loading, a failed load, a module without attempts, and the list
 * of filters. The first show starts load, which fetches the counts and stores them; rebuild then
 * picks the view from loading_, preview_ and running_, and has to be called after each change of
 * them. A tap on a filter runs runFilter, which has the service build a new module, closes the
 * sheet and opens the launcher over the page beneath. Both coroutines check that the sheet still
 * exists after their wait.
 */
#include "app/modules/custom_module_hub/view/custom_module_reattempt_sheet.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/bookmark_tests/bookmark_tests.h"
#include "app/modules/custom_module_hub/view/hub_parts.h"
#include "app/services/custom_modules/custom_module_services.h"
#include "app/widgets/accent_button.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/styled_text.h"
#include "app/helpers/wording.h"

namespace {

// The key is the value exchanged with the service; the rest is for display. Title and icon are
// decoded as Latin-1 and the two hints as UTF-8, so a character outside ASCII would come out right
// in a hint but not in a title.
struct ReattemptFilter {
    const char* key;
    const char* title;
    const char* icon;
    const char* description;
    const char* emptyHint;
    hub_parts::Token tone;
};

// Built once and kept, in the order the rows appear on the sheet. Each key is used both to look up
// the count in the preview and to create the module, so a changed key has to match the service in
// both places.
const QList<ReattemptFilter>& reattemptFilters() {
    static const QList<ReattemptFilter> filters{
        {"wrong", "Wrong only", "cancel", "Re-do the Qs you got wrong", "No wrong answers yet on this module", &AppTokens::danger},
        {"error_book", "Error Book", "error_outline", "Qs from this module in your Error Book", "Nothing from this module in your Error Book", &AppTokens::warning},
        {"unattempted", "New only", "fiber_new", "Qs you haven't answered yet", "You've answered every question already", &AppTokens::success},
        {"bookmarked", "Bookmarked", "bookmark_border", "Qs you saved for review", "No bookmarked Qs from this module", &AppTokens::accent},
        {"skipped", "Skipped", "skip_next", "Qs you left blank", "No skipped Qs on this module", &AppTokens::muted},
        {"all", "Full reattempt", "refresh", "Fresh attempt at every question", "Empty", &AppTokens::ink},
    };
    return filters;
}

}  // namespace

// The loading flag starts as true, so this first rebuild draws the spinner and the sheet never
// opens on the error view. The request itself waits for the first show.
CustomModuleReattemptSheet::CustomModuleReattemptSheet(QString moduleId, QString moduleName, QWidget* parent)
    : QWidget(parent), moduleId_(std::move(moduleId)), moduleName_(std::move(moduleName)) {
    setObjectName(QStringLiteral("customModuleReattemptSheet"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s12);
    auto* head = new QHBoxLayout;
    head->addWidget(new KitIconView(QStringLiteral("replay"), 22, &AppTokens::accent, this));
    auto* names = new QVBoxLayout;
    names->addWidget(styledText(QStringLiteral("Reattempt"), &AppTokens::titleMd, this, 800));
    auto* name = styledText(moduleName_, &AppTokens::caption, this, 0, &AppTokens::muted);
    name->setSingleLine();
    names->addWidget(name);
    head->addLayout(names, 1);
    col->addLayout(head);
    body_ = new QVBoxLayout;
    body_->setSpacing(Space::s6);
    col->addLayout(body_);
    col->addStretch();
    rebuild();
}

QCoro::Task<void> CustomModuleReattemptSheet::show(QWidget* context, QString moduleId, QString moduleName) {
    auto* content = new CustomModuleReattemptSheet(std::move(moduleId), std::move(moduleName));
    // Set here and not in the constructor, so a sheet built directly has no opener, and after a
    // filter has run it closes without opening the launcher.
    content->opener_ = context;
    auto sheet = kit_host::showSheet(context, content);
    co_await std::move(sheet);
}

void CustomModuleReattemptSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show loads on its own. After a failure the user asks again through the
    // button, which calls load directly.
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("CustomModuleReattempt.load"), load());
}

// Also serves as the retry. Its first rebuild swaps the "Try again" button for the spinner, so the
// button cannot be tapped again while the request runs.
QCoro::Task<void> CustomModuleReattemptSheet::load() {
    QPointer<CustomModuleReattemptSheet> self(this);
    QPointer<CustomModuleServices> services = AppScope::find<CustomModuleServices>(this);
    loading_ = true;
    rebuild();
    std::optional<ReattemptPreview> preview;
    // Without the service the preview stays empty, which ends in the same view as a failed
    // request.
    if (services) {
        auto get = services->reattempt().preview(moduleId_);
        preview = co_await std::move(get);
    }
    if (!self) co_return;
    preview_ = std::move(preview);
    loading_ = false;
    rebuild();
}

void CustomModuleReattemptSheet::rebuild() {
    using namespace hub_parts;
    clearLayout(body_);
    if (loading_) {
        body_->addWidget(spinner(this));
        return;
    }
    // A missing preview and one marked as not ok look the same to the user. The loading test has
    // to come first, because during a retry the preview of the last try is still stored.
    if (!preview_ || !preview_->ok) {
        body_->addWidget(new KitIconView(QStringLiteral("cloud_off"), 36, &AppTokens::muted, this), 0, Qt::AlignHCenter);
        auto* line = styledText(QStringLiteral("Could not load reattempt options."), &AppTokens::body, this, 0, &AppTokens::ink2);
        line->setObjectName(QStringLiteral("reattemptError"));
        body_->addWidget(line);
        body_->addWidget(accentButton(QStringLiteral("Try again"), QStringLiteral("refresh"),
                                      [this] { startTask(QStringLiteral("CustomModuleReattempt.load"), load()); }, this, true, 44));
        return;
    }
    // The service's flag decides this, not the counts, and it hides all rows, even the full
    // reattempt.
    if (!preview_->hasAttempts) {
        body_->addWidget(new KitIconView(QStringLiteral("replay"), 36, &AppTokens::accent, this), 0, Qt::AlignHCenter);
        body_->addWidget(styledText(QStringLiteral("No attempts yet"), &AppTokens::titleSm, this, 800));
        auto* l = styledText(QStringLiteral("Reattempt filters need at least one attempt of this module. Open the module first and finish an attempt."), &AppTokens::body, this, 0, &AppTokens::ink2);
        l->setObjectName(QStringLiteral("reattemptNoAttempts"));
        l->setMaxLines(3);
        body_->addWidget(l);
        body_->addWidget(accentButton(QStringLiteral("Got it"), {}, [this] { kit_host::close(this); }, this, false, 44));
        return;
    }
    for (const ReattemptFilter& f : reattemptFilters()) {
        const QString key = QString::fromLatin1(f.key);
        const qint64 count = preview_->countFor(key);
        // Filters without questions keep their row, so the user sees why there is nothing to take.
        // "Wrong only" with 3 questions shows a 3 in its own colour and its description; with 0 it
        // turns muted and shows the empty hint.
        const bool empty = count == 0;
        auto* row = new TapPanel(QStringLiteral("%1, %2").arg(QString::fromLatin1(f.title)).arg(Wording::count(count, QStringLiteral("question"))),
                                 [this, key] { startTask(QStringLiteral("CustomModuleReattempt.run"), runFilter(key)); }, this);
        row->setObjectName(QStringLiteral("filter_") + key);
        row->setDisabledLook(empty);
        const Token tone = empty ? &AppTokens::muted : f.tone;
        auto* lay = new QHBoxLayout;
        lay->setSpacing(Space::s12);
        lay->addWidget(new KitIconView(QString::fromLatin1(f.icon), 20, tone, row));
        auto* names = new QVBoxLayout;
        auto* titleRow = new QHBoxLayout;
        titleRow->addWidget(styledText(QString::fromLatin1(f.title), &AppTokens::body, row, 800,
                                       empty ? &AppTokens::muted : &AppTokens::ink));
        titleRow->addWidget(pill(QString::number(count), tone, row));
        titleRow->addStretch();
        names->addLayout(titleRow);
        names->addWidget(styledText(QString::fromUtf8(empty ? f.emptyHint : f.description), &AppTokens::caption, row, 0, &AppTokens::ink2));
        lay->addLayout(names, 1);
        // An empty optional never equals a key, so no row has a spinner while nothing runs, and at
        // most one has it otherwise.
        if (running_ == key) lay->addWidget(new KitSpinner(18, 2, &AppTokens::accent, row));
        else lay->addWidget(new KitIconView(QStringLiteral("chevron_right"), 20, empty ? &AppTokens::muted : &AppTokens::ink2, row));
        row->column()->addLayout(lay);
        row->seal();
        body_->addWidget(row);
    }
}

void CustomModuleReattemptSheet::say(const QString& message) {
    startTask(QStringLiteral("CustomModuleReattempt.toast"), BottomToast::showBottomToastOverlay(AppTokens::ink(this), this, message));
}

// The key is taken by value on purpose: the rebuild below discards the row whose tap handler holds
// the original, while the copy lives in the coroutine until the end.
QCoro::Task<void> CustomModuleReattemptSheet::runFilter(QString key) {
    QPointer<CustomModuleReattemptSheet> self(this);
    QPointer<CustomModuleServices> services = AppScope::find<CustomModuleServices>(this);
    // One creation at a time, whichever row it came from; a tap on another filter meanwhile is
    // ignored, so it cannot build a second module.
    if (running_ || !services) co_return;
    Haptics::medium();
    running_ = key;
    rebuild();
    auto create = services->reattempt().create(moduleId_, key);
    const std::optional<QuickCreateResult> result = co_await std::move(create);
    if (!self) co_return;
    // Cleared before the result is looked at, so that after a failure the row has its arrow back
    // and can be tapped again.
    running_.reset();
    rebuild();
    // No result at all is reported as a network error; a result that is not ok means that the
    // service answered but refused, and may bring its own explanation.
    if (!result) {
        say(QStringLiteral("Network error. Try again."));
        co_return;
    }
    if (!result->ok) {
        // A missing hint and an empty one both lead to the general message.
        const QString hint = result->hint.value_or(QString());
        say(hint.isEmpty() ? QStringLiteral("Could not start this reattempt.") : hint);
        co_return;
    }
    BookmarkLaunch launch;
    launch.type = QStringLiteral("Custom");
    // The preview is optional even on success. With 12 questions and 15 minutes the launcher gets
    // "12" and "15"; without a preview it gets the name of the source module and "0" for both. The
    // id comes from the result itself in either case.
    launch.title = result->preview ? result->preview->name : moduleName_;
    launch.isAll = false;
    launch.duration = QString::number(result->preview ? result->preview->estimatedMinutes : 0);
    launch.questionCount = QString::number(result->preview ? result->preview->totalQuestions : 0);
    launch.testId = result->id;
    launch.isCustom = true;
    // Open the launcher over the page under the sheet, which outlives the sheet.
    QPointer<QWidget> host = opener_;
    // The opener was copied to a local first, so nothing after this call reads a member of the
    // closing sheet. If the page has gone too, no launcher is opened.
    kit_host::close(this);
    if (host) bookmark_tests::openLauncher(host, launch);
}
