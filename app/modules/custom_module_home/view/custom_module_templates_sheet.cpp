/*
 * Lists the module templates and turns a tapped one into a module, then replaces itself with that
 * module's launcher. The first show event loads the list into `templates_`, and `redraw` rebuilds
 * the rows from it and from `busyId_`, which marks the template being created and blocks further
 * taps. After a redraw, a resize or a layout request from the rows, `fitList` sets the height of
 * the scroll area again. Replies reach the sheet through a `QPointer` check, so a reply that comes
 * after closing is dropped.
 */
#include "app/modules/custom_module_home/view/custom_module_templates_sheet.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/custom_module_home/custom_module_home.h"
#include "app/modules/custom_module_home/view/module_view_parts.h"
#include "app/services/custom_modules/custom_module_services.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

namespace {

// Looks up the templates service from the scope around `w`; with no scope or no module services a
// shared static instance takes its place, so the caller can take the address without a null check.
CustomModuleTemplatesService& templatesServiceOf(QWidget* w) {
    static CustomModuleTemplatesService fallback;
    AppScope* scope = AppScope::of(w);
    CustomModuleServices* services = scope ? scope->get<CustomModuleServices>() : nullptr;
    return services ? services->templates() : fallback;
}

// The list is handed over only if the sheet outlived the request; `done` writes to the sheet's
// members through a raw pointer.
QCoro::Task<void> templatesSheetList(QPointer<CustomModuleTemplatesSheet> self, CustomModuleTemplatesService* service,
                                     std::function<void(QList<CustomModuleTemplate>)> done) {
    auto task = service->list();
    QList<CustomModuleTemplate> list = co_await std::move(task);
    if (self) done(std::move(list));
}

// Same guard as for the list. If the sheet closes during the request, the launcher isn't opened
// either, since that step is part of `done`.
QCoro::Task<void> templatesSheetCreate(QPointer<CustomModuleTemplatesSheet> self, CustomModuleTemplatesService* service, QString id,
                                       std::function<void(std::optional<QuickCreateResult>)> done) {
    auto task = service->create(id);
    std::optional<QuickCreateResult> result = co_await std::move(task);
    if (self) done(std::move(result));
}

}  // namespace

// Maps a hint to an icon name: "compare" gives "compare_arrows", "bolt" stays "bolt", and a hint
// outside the table gives "auto_awesome". A new hint needs an entry here, even when the icon has
// the same name.
QString CustomModuleTemplatesSheet::iconFor(const QString& hint) {
    static const QHash<QString, QString> kIcons{{"menu_book", "menu_book"}, {"compare", "compare_arrows"}, {"bolt", "bolt"},
                                                {"flag", "flag"},           {"fitness_center", "fitness_center"}};
    return kIcons.value(hint, QStringLiteral("auto_awesome"));
}

CustomModuleTemplatesSheet::CustomModuleTemplatesSheet(QWidget* parent) : QWidget(parent) {
    using namespace module_view_parts;
    setObjectName(QStringLiteral("templatesSheet"));
    auto* column = sheetColumn(this);
    // The header sits in a widget of its own so that `fitList` can measure it and subtract it from
    // the room for the rows.
    header_ = new QWidget(this);
    auto* head = new QVBoxLayout(header_);
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(Space::s12);
    addSheetHeader(head, header_, QStringLiteral("dashboard_customize"), QStringLiteral("Module templates"));
    head->addWidget(styledText(QStringLiteral("Pre-built study patterns — pick + go."), &AppTokens::caption, header_, 0,
                               &AppTokens::muted));
    column->addWidget(header_);
    // The rows scroll inside the panel, which never takes more than 85 % of the window.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("templatesList"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* body = new QWidget(scroll_);
    list_ = new QVBoxLayout(body);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(Space::s8);
    scroll_->setWidget(body);
    // Rows that arrive or change size ask the list for room: it is fitted again then.
    body->installEventFilter(this);
    column->addWidget(scroll_, 1);
    // Must stay last: `redraw` fills `list_` and then calls `fitList`, which reads `header_` and
    // `scroll_`. As `loaded_` is still false, this draws the spinner.
    redraw();
}

void CustomModuleTemplatesSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitList();
}

bool CustomModuleTemplatesSheet::eventFilter(QObject* watched, QEvent* event) {
    // The fit is queued so that it runs after the body has handled its own layout request; fitting
    // right here would measure rows that aren't laid out yet and change sizes in the middle of the
    // event. The event itself is passed on to the base class.
    if (watched == scroll_->widget() && event->type() == QEvent::LayoutRequest) QMetaObject::invokeMethod(this, [this] { fitList(); }, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

// The list is as tall as its rows, up to what is left of 85 % of the window under the header.
void CustomModuleTemplatesSheet::fitList() {
    QWidget* body = scroll_->widget();
    // The viewport may have no width before the first layout, and the height is asked for at least
    // one pixel.
    const int width = std::max(1, scroll_->viewport()->width());
    const int forWidth = body->hasHeightForWidth() ? body->heightForWidth(width) : -1;
    // Wrapped text makes the height depend on the width, so the larger of the two answers counts.
    // The -1 for a body without such a dependence loses to the size hint.
    const int natural = std::max(forWidth, body->sizeHint().height());
    // A sheet not yet placed is its own window and can't serve as the measure of the panel, so a
    // fixed 640 stands in. The first fit of a sheet built without a parent takes this path and
    // later fits correct it.
    const QWidget* top = window() && window() != this ? window() : nullptr;
    const int panel = top ? int(top->height() * 0.85) : 640;
    // Above the list: the header, the column's gap, the sheet's own margins and the panel's.
    const int above = header_->sizeHint().height() + Space::s12 + Space::s12 + Space::s20 + 2 * 20;
    // With a window 800 high the panel may take 680; if 180 of that lies above the list, 500 is
    // left. Rows needing 300 get 300, rows needing 900 get 500 and scroll. In a very low window
    // the limit stays at 120, though shorter rows still get just their own height.
    const int want = std::min(natural, std::max(120, panel - above));
    // Setting a height causes new layout and resize events, which lead back here. Skipping an
    // unchanged height lets that cycle come to rest.
    if (scroll_->height() != want || scroll_->minimumHeight() != want) scroll_->setFixedHeight(want);
}

QCoro::Task<QVariant> CustomModuleTemplatesSheet::show(QWidget* context) {
    auto shown = kit_host::showSheet(context, new CustomModuleTemplatesSheet);
    co_return co_await std::move(shown);
}

// `started_` limits the load to the first show event, as Qt can send more of them. `loaded_` is
// set together with the list, so `redraw` can tell "not here yet" from "here but empty".
void CustomModuleTemplatesSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("TemplatesSheet.list"), templatesSheetList(this, &templatesServiceOf(this), [this](QList<CustomModuleTemplate> list) {
                  templates_ = std::move(list);
                  loaded_ = true;
                  redraw();
              }));
}

// Rebuilds all the rows instead of updating them, so a change of `busyId_` needs nothing more than
// another call. Each way out ends with `fitList`, because spinner, empty note and rows differ in
// height.
void CustomModuleTemplatesSheet::redraw() {
    using namespace module_view_parts;
    clearLayout(list_);
    QWidget* host = scroll_->widget();
    if (!loaded_) {
        list_->addWidget(new KitSpinner(28, 3, &AppTokens::accent, host), 0, Qt::AlignHCenter);
        fitList();
        return;
    }
    if (templates_.isEmpty()) {
        list_->addWidget(new KitIconView(QStringLiteral("dashboard_customize"), 36, &AppTokens::muted, host), 0, Qt::AlignHCenter);
        auto* t = styledText(QStringLiteral("No templates available right now"), &AppTokens::body, host, 0, &AppTokens::muted);
        t->setAlignment(Qt::AlignHCenter);
        t->setObjectName(QStringLiteral("templatesEmpty"));
        list_->addWidget(t);
        fitList();
        return;
    }
    for (const CustomModuleTemplate& t : templates_) {
        // The tap handler holds its own copy of the template; a reference into `templates_` would
        // break when the list is replaced.
        auto* row = new ModuleTapCard(t.name, [this, t] { use(t); }, host);
        row->setObjectName(QStringLiteral("templateRow"));
        row->setProperty("templateId", t.id);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
        layout->setSpacing(Space::s12);
        layout->addWidget(new sheet_parts::IconBadge(iconFor(t.iconHint), &AppTokens::accent, &AppTokens::accentSoft, 40, 22, 10, row), 0, Qt::AlignTop);
        auto* column = new QVBoxLayout;
        column->setSpacing(Space::s4);
        column->addWidget(styledText(t.name, &AppTokens::titleSm, row, 800));
        auto* d = styledText(t.description, &AppTokens::caption, row, 0, &AppTokens::ink2);
        d->setMaxLines(2);
        column->addWidget(d);
        auto* pills = new QHBoxLayout;
        pills->setSpacing(Space::s6);
        // The two texts are filled separately, each with its own `%1`: 20 questions and 30 minutes
        // give "20 Qs · 30 min".
        pills->addWidget(pill(QStringLiteral("%1 Qs").arg(t.questionCount) + QStringLiteral(" · %1 min").arg(t.estimatedMinutes), &AppTokens::ink2, &AppTokens::surface2, row));
        if (!t.needs.isEmpty())
            pills->addWidget(pill(QStringLiteral("pick ") + t.needs.first(), &AppTokens::warning, &AppTokens::warningSoft, row));
        pills->addStretch();
        column->addLayout(pills);
        layout->addLayout(column, 1);
        // The row being created shows a spinner in place of its arrow; the others keep the arrow,
        // though `use` ignores their taps until the reply is in.
        if (busyId_ == t.id) layout->addWidget(new KitSpinner(18, 2, &AppTokens::accent, row));
        else layout->addWidget(new KitIconView(QStringLiteral("chevron_right"), 20, &AppTokens::muted, row));
        list_->addWidget(row);
    }
    fitList();
}

// Handles a tap in three steps: ignore it while another creation runs, explain it when the
// template needs a choice first, otherwise create. `needs.first()` requires a non-empty list, so
// `needsPicking` may be true only for a template that has an entry in `needs`.
void CustomModuleTemplatesSheet::use(const CustomModuleTemplate& t) {
    if (!busyId_.isEmpty()) return;
    if (t.needsPicking()) {
        module_view_parts::snack(this, QStringLiteral("This template needs a %1 pick. Use the Builder for now — picker coming soon.").arg(t.needs.first()));
        return;
    }
    Haptics::medium();
    busyId_ = t.id;
    redraw();
    startTask(QStringLiteral("TemplatesSheet.create"), templatesSheetCreate(this, &templatesServiceOf(this), t.id, [this, t](std::optional<QuickCreateResult> r) {
                  // The mark is cleared before the result is looked at, so each failure below
                  // leaves the rows ready for another tap. No result at all gets a general text; a
                  // refusal shows the service's hint if it has one.
                  busyId_.clear();
                  redraw();
                  if (!r) return module_view_parts::snack(this, QStringLiteral("Could not create. Try again."));
                  if (!r->ok) {
                      const QString hint = r->hint.value_or(QString());
                      return module_view_parts::snack(this, hint.isEmpty() ? QStringLiteral("Could not build a module from this template.") : hint);
                  }
                  // The sheet closes first, so the launcher's back lands on the refreshed home.
                  QPointer<QWidget> below = window();
                  const auto& p = r->preview;
                  // Without a preview the template's name and zero counts are used, so the
                  // launcher gets "0" for both. The arguments and `below` are prepared before the
                  // close, as the sheet's own members shouldn't be relied on after it; what
                  // follows uses locals alone.
                  const QVariantMap args = custom_module_home::launcherArguments(r->id, p ? p->name : t.name, p ? p->estimatedMinutes : 0, p ? p->totalQuestions : 0);
                  kit_host::close(this);
                  if (below) kit_host::openRoute(below, QString::fromLatin1(custom_module_home::kLauncherRoute), args);
              }));
}
