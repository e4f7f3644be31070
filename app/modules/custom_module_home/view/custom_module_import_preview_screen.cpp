/*
 * Shows what a shared module contains and lets the student import it as their own. The first show
 * event starts the preview request, and its answer is stored and drawn by redraw, which rebuilds
 * the scroll body from the loading, preview and importing state. Methods that change this state do
 * so before calling redraw, since it takes no arguments and reads only the fields. Both requests
 * run in small coroutines that report back through a callback, and only while the page still
 * exists. A successful import hands the result to the navigator, which opens the launcher in place
 * of this page.
 */
#include "app/modules/custom_module_home/view/custom_module_import_preview_screen.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/custom_module_home/custom_module_home.h"
#include "app/modules/custom_module_home/store/sheet_content.h"
#include "app/modules/custom_module_home/view/module_view_parts.h"
#include "app/services/custom_modules/custom_module_services.h"
#include "app/shell/navigator.h"
#include "app/widgets/card_frame.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

namespace {

// Takes the id by value, so the coroutine holds its own copy across the wait. An empty optional is
// passed on unchanged, and redraw turns it into the retryable error.
QCoro::Task<void> importPreviewLoad(QPointer<CustomModuleImportPreviewScreen> self, CustomModuleShareService* service, QString id,
                                    std::function<void(std::optional<SharePreview>)> done) {
    auto task = service->preview(id);
    std::optional<SharePreview> preview = co_await std::move(task);
    // The page can be closed while the request is pending. The callback captures a plain this, so
    // it must not run once the guarded pointer has become null.
    if (self) done(std::move(preview));
}

// Same pattern as the preview load: an empty result means the call gave no answer, while a result
// with ok false carries a refusal. importModule words the two differently.
QCoro::Task<void> importPreviewImport(QPointer<CustomModuleImportPreviewScreen> self, CustomModuleShareService* service, QString id,
                                      std::function<void(std::optional<QuickCreateResult>)> done) {
    auto task = service->importShare(id);
    std::optional<QuickCreateResult> result = co_await std::move(task);
    if (self) done(std::move(result));
}

// Takes the icon first, whereas pill expects it last. The neutral colours set these facts apart
// from the accent topic chips and the warning-coloured settings chips.
QWidget* importMeta(const QString& icon, const QString& label, QWidget* parent) {
    return module_view_parts::pill(label, &AppTokens::ink2, &AppTokens::surface2, parent, icon);
}

QWidget* importWhatGetsImported(QWidget* parent) {
    using namespace module_view_parts;
    // cardFrame fills this pointer with the card's inner layout, so rows go into column and not
    // into the card directly.
    QVBoxLayout* column = nullptr;
    auto* card = cardFrame(parent, &column);
    auto* head = new QHBoxLayout;
    head->addWidget(new KitIconView(QStringLiteral("shield"), 18, &AppTokens::accent, card));
    head->addWidget(overline(QStringLiteral("What gets imported"), card), 1);
    column->addLayout(head);
    // The flag says whether the item is imported. It picks both icon and colour below: true gives
    // a check in the success colour, false a cross in the muted one.
    const QList<std::pair<bool, QString>> lines{{true, "Topics + question count + timer + marking"},
                                               {true, "Questions sampled from YOUR subscribed library"},
                                               {false, "NOT the sender's answers or attempts"},
                                               {false, QStringLiteral("NOT your existing modules — this creates a new one")}};
    for (const auto& [yes, line] : lines) {
        auto* row = new QHBoxLayout;
        row->addWidget(new KitIconView(yes ? QStringLiteral("check") : QStringLiteral("close"), 16, yes ? &AppTokens::success : &AppTokens::muted, card));
        row->addWidget(styledText(line, &AppTokens::body, card, 0, &AppTokens::ink2), 1);
        column->addLayout(row);
    }
    return card;
}

}  // namespace

CustomModuleImportPreviewScreen::CustomModuleImportPreviewScreen(QString shareId, QWidget* parent) : QWidget(parent), shareId_(std::move(shareId)) {
    setObjectName(QStringLiteral("customModuleImportPreview"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(module_view_parts::appBar(this, QStringLiteral("Shared module"), {}, QStringLiteral("close")));
    auto scroll = PageScroll::make(this, QMargins(Space::s16, Space::s8, Space::s16, Space::s24), Space::s16);
    sheet_parts::keepCentred(scroll.body, 720);
    body_ = scroll.column;
    root->addWidget(scroll.area, 1);
    bottomBar_ = new QWidget(this);
    auto* bar = new QVBoxLayout(bottomBar_);
    bar->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s16);
    importButton_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Import this module"), QStringLiteral("download"),
                                               [this] { importModule(); }, 48, bottomBar_);
    importButton_->setObjectName(QStringLiteral("importModule"));
    bar->addWidget(importButton_);
    sheet_parts::keepCentred(bottomBar_, 720);
    root->addWidget(bottomBar_);
    // Must come last, because redraw dereferences the body, the bottom bar and the button. As
    // loading_ starts out true, this first pass shows the spinner and hides the bar before any
    // request is made.
    redraw();
}

// Looks the service up on each call through the scope found from this widget. With no scope, or no
// services in it, all pages share one static fallback that lives until the program ends, so the
// returned reference stays valid in that case.
CustomModuleShareService& CustomModuleImportPreviewScreen::service() {
    static CustomModuleShareService fallback;
    AppScope* scope = AppScope::of(this);
    CustomModuleServices* services = scope ? scope->get<CustomModuleServices>() : nullptr;
    return services ? services->share() : fallback;
}

void CustomModuleImportPreviewScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the widget is shown again, so the flag limits the automatic
    // load to the first one. Later loads come from calling loadPreview directly, as the retry
    // button does.
    if (started_) return;
    started_ = true;
    loadPreview();
}

void CustomModuleImportPreviewScreen::loadPreview() {
    // Set before redraw so that a retry replaces the error with the spinner. An earlier preview_
    // stays stored meanwhile, but redraw returns at the loading branch before reading it.
    loading_ = true;
    redraw();
    startTask(QStringLiteral("ImportPreview.load"), importPreviewLoad(this, &service(), shareId_, [this](std::optional<SharePreview> p) {
                  preview_ = std::move(p);
                  loading_ = false;
                  redraw();
              }));
}

// Rebuilds the body from scratch on each call, so no pointer to a body widget may be kept between
// calls. The bottom bar lives outside the body and is only updated.
void CustomModuleImportPreviewScreen::redraw() {
    using namespace module_view_parts;
    clearLayout(body_);
    QWidget* host = body_->parentWidget();
    // Import is offered only for a loaded, valid preview. The optional is tested before its ok
    // field is read. The bar stays visible during an import, because importing_ does not affect
    // it.
    bottomBar_->setVisible(!loading_ && preview_ && preview_->ok);
    importButton_->setLoading(importing_);
    importButton_->setLabel(importing_ ? QStringLiteral("Importing…") : QStringLiteral("Import this module"));
    // Returns nothing, so the branches below can show the error and leave redraw in one statement.
    // It captures by reference, which holds because it is only called within this redraw.
    const auto errorState = [&](const QString& message, bool retry) {
        body_->addSpacing(48);
        body_->addWidget(new KitIconView(QStringLiteral("link_off"), 48, &AppTokens::muted, host), 0, Qt::AlignHCenter);
        auto* t = styledText(message, &AppTokens::body, host);
        t->setAlignment(Qt::AlignHCenter);
        t->setObjectName(QStringLiteral("importError"));
        body_->addWidget(t);
        if (retry)
            body_->addWidget(new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Try again"), QStringLiteral("refresh"),
                                                        [this] { loadPreview(); }, 44, host),
                             0, Qt::AlignHCenter);
        body_->addStretch();
    };
    if (loading_) {
        body_->addSpacing(48);
        body_->addWidget(new KitSpinner(32, 3, &AppTokens::accent, host), 0, Qt::AlignHCenter);
        body_->addStretch();
        return;
    }
    // No preview at all means the load itself failed, so trying again may help. A preview with ok
    // false is an answer about the link, shown with its own message if it has one and without a
    // retry button.
    if (!preview_) return errorState(QStringLiteral("Could not load this shared module."), true);
    if (!preview_->ok) {
        const QString reason = preview_->errorMessage.value_or(QString());
        return errorState(reason.isEmpty() ? QStringLiteral("Share link is no longer valid.") : reason, false);
    }
    const SharePreview& p = *preview_;
    auto* banner = new RoundedBox([](const QObject*) { return sheet_parts::gradientStart(); }, {}, 16, host);
    auto* br = new QHBoxLayout(banner);
    br->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    auto* person = new KitIconView(QStringLiteral("person"), 22, nullptr, banner);
    // The icon gets no colour token, as it sits on the gradient banner and takes a fixed white
    // instead.
    person->setFixedColor(Qt::white);
    br->addWidget(person);
    auto* who = new QVBoxLayout;
    who->addWidget(new KitText(QStringLiteral("Shared by"), [](const QObject* c) { return AppTokens::base(c, 700, 11, QColor(255, 255, 255, 200)); }, banner));
    auto* name = new KitText(p.creatorName.isEmpty() ? QStringLiteral("A study partner") : p.creatorName,
                             [](const QObject* c) { return AppTokens::base(c, 800, 15, QColor(Qt::white)); }, banner);
    name->setObjectName(QStringLiteral("sharedBy"));
    who->addWidget(name);
    br->addLayout(who, 1);
    body_->addWidget(banner);

    QVBoxLayout* column = nullptr;
    auto* card = cardFrame(host, &column);
    auto* title = styledText(p.testName, &AppTokens::titleMd, card, 800);
    title->setObjectName(QStringLiteral("sharedTitle"));
    column->addWidget(title);
    if (!p.description.isEmpty()) column->addWidget(styledText(p.description, &AppTokens::body, card, 0, &AppTokens::ink2));
    // The duration is text and is joined as it stands, while the question count is a number. For
    // example, 40 questions and a duration of "60" give "40 Qs" and "60 min".
    QList<QWidget*> meta{importMeta(QStringLiteral("help_outline"), QStringLiteral("%1 Qs").arg(p.numberOfQuestions), card),
                         importMeta(QStringLiteral("timer"), p.timeDuration + QStringLiteral(" min"), card)};
    if (!p.topics.isEmpty()) meta << importMeta(QStringLiteral("topic"), import_preview_content::topicCount(int(p.topics.size())), card);
    column->addWidget(flow(meta, card, 6));
    if (!p.topics.isEmpty()) {
        column->addWidget(overline(QStringLiteral("Topics"), card));
        QList<QWidget*> chips;
        for (const QString& t : import_preview_content::topicChips(p.topics)) chips << pill(t, &AppTokens::accent, &AppTokens::accentSoft, card);
        column->addWidget(flow(chips, card, 6));
    }
    if (import_preview_content::hasNonDefaultConfig(p)) {
        column->addWidget(overline(QStringLiteral("Settings"), card));
        QList<QWidget*> chips;
        for (const QString& t : import_preview_content::configChips(p)) chips << pill(t, &AppTokens::warning, &AppTokens::warningSoft, card);
        column->addWidget(flow(chips, card, 6));
    }
    body_->addWidget(card);
    body_->addWidget(importWhatGetsImported(host));
    const QString imported = import_preview_content::importedLine(p.importedCount);
    // An empty line means there is nothing to say about earlier imports, so no blank label is
    // added.
    if (!imported.isEmpty()) {
        auto* t = styledText(imported, &AppTokens::caption, host, 0, &AppTokens::muted);
        t->setAlignment(Qt::AlignHCenter);
        t->setObjectName(QStringLiteral("importedLine"));
        body_->addWidget(t);
    }
    body_->addStretch();
}

void CustomModuleImportPreviewScreen::importModule() {
    // Ignores a second tap while a request is running, so one visit does not create two copies at
    // once. The preview is not checked here; the hidden bar keeps the button out of reach until it
    // is valid.
    if (importing_) return;
    Haptics::medium();
    importing_ = true;
    redraw();
    startTask(QStringLiteral("ImportPreview.import"), importPreviewImport(this, &service(), shareId_, [this](std::optional<QuickCreateResult> r) {
                  // Cleared before the outcome is examined, so the button is usable again on each
                  // path, including both failures.
                  importing_ = false;
                  redraw();
                  if (!r) return module_view_parts::snack(this, QStringLiteral("Network error. Try again."));
                  if (!r->ok) {
                      const QString hint = r->hint.value_or(QString());
                      return module_view_parts::snack(this, hint.isEmpty() ? QStringLiteral("Could not import this module.") : hint);
                  }
                  // A successful result may come without a preview. The launcher then gets the
                  // name "Imported module" with 0 minutes and 0 questions, and still the real id.
                  const auto& p = r->preview;
                  const QVariantMap args = custom_module_home::launcherArguments(r->id, p ? p->name : QStringLiteral("Imported module"), p ? p->estimatedMinutes : 0,
                                                                                 p ? p->totalQuestions : 0);
                  // The push yields a task with a value that is not needed here, so the small
                  // coroutine awaits and drops it to give startTask a void task. Without a
                  // navigator the page simply stays open.
                  if (Navigator* nav = Navigator::of(this))
                      startTask(QStringLiteral("ImportPreview.launcher"), [](QCoro::Task<QVariant> t) -> QCoro::Task<void> { co_await std::move(t); }(
                                                                               nav->pushReplacementNamed(QString::fromLatin1(custom_module_home::kLauncherRoute), args)));
              }));
}
