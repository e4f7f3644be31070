/*
 * Asks the server for a share code in the chosen mode, then puts the code with Copy and Share
 * buttons in place of the generate button. code_ drives the sheet: it is empty until a request
 * succeeds, and generate() refuses to run once it is filled, so a sheet obtains at most one code.
 * The request runs in a free coroutine whose callback stores the answer and calls redraw(), the
 * one place that moves the sheet from asking to showing.
 */
#include "app/modules/custom_module_home/view/share_module_sheet.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/api_service/custom_module_social_api.h"
#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/custom_module_home/store/sheet_content.h"
#include "app/modules/custom_module_home/view/module_view_parts.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/share_helpers.h"
#include "app/widgets/sheet_parts.h"

namespace {
// Holds the sheet through a QPointer because it may be closed during the request; `done` uses a
// raw pointer to it and so runs only if it is still there. An empty optional means that no code
// was obtained.
QCoro::Task<void> shareSheetGenerate(QPointer<ShareModuleSheet> self, QString id, QString type, std::function<void(std::optional<QString>)> done) {
    auto task = CustomModuleSocialApi().shareCode(id, type);
    std::optional<QString> code = co_await std::move(task);
    if (self) done(std::move(code));
}
}  // namespace

ShareModuleSheet::ShareModuleSheet(QString moduleId, QString moduleName, QWidget* parent)
    : QWidget(parent), moduleId_(std::move(moduleId)), moduleName_(std::move(moduleName)) {
    using namespace module_view_parts;
    setObjectName(QStringLiteral("shareModuleSheet"));
    auto* column = sheetColumn(this);
    addSheetHeader(column, this, QStringLiteral("share"), QStringLiteral("Share \"%1\"").arg(moduleName_));
    column->addWidget(overline(QStringLiteral("Mode"), this));
    // The second string of each pair is the share type passed with the request; the chip also
    // carries it as its "value" property, which redraw() matches against shareType_.
    const QList<std::pair<QString, QString>> modes{{"Same questions", "exact_questions"}, {"Same config (their Qs)", "config_only"}};
    QList<QWidget*> chips;
    for (const auto& [label, value] : modes) {
        const QString v = value;
        auto* chip = new ModuleChoiceChip(label, v == shareType_ ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"), v == shareType_,
                                          [this, v] {
                                              shareType_ = v;
                                              redraw();
                                          },
                                          this);
        chip->setProperty("value", v);
        chips_ << chip;
        chips << chip;
    }
    column->addWidget(flow(chips, this, 8));
    generateButton_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Generate share code"), QStringLiteral("qr_code"),
                                                 [this] { generate(); }, 48, this);
    generateButton_->setObjectName(QStringLiteral("generateShareCode"));
    column->addWidget(generateButton_);
    // Starts hidden and without a layout. redraw() takes the missing layout as the sign that the
    // contents have yet to be built.
    codeBox_ = new QWidget(this);
    codeBox_->hide();
    column->addWidget(codeBox_);
}

// Unlike a sheet that returns a choice, this one has no result to pass on; the task simply ends
// when the sheet is closed.
QCoro::Task<void> ShareModuleSheet::show(QWidget* context, QString moduleId, QString moduleName) {
    auto shown = kit_host::showSheet(context, new ShareModuleSheet(std::move(moduleId), std::move(moduleName)));
    co_await std::move(shown);
}

// The chips and the generate button are brought up to date on each call. The part that builds the
// code box runs once, on the first call that finds a code.
void ShareModuleSheet::redraw() {
    for (ModuleChoiceChip* chip : chips_) chip->setSelected(chip->property("value").toString() == shareType_);
    generateButton_->setLoading(generating_);
    generateButton_->setLabel(generating_ ? QStringLiteral("Generating…") : QStringLiteral("Generate share code"));
    // Also the way out after a failed request: the button has just got its normal label back and
    // stays visible for another try.
    if (code_.isEmpty()) return;
    generateButton_->hide();
    // A chip tap calls redraw() again after the code has arrived; without this test the code and
    // its buttons would be built a second time.
    if (codeBox_->layout()) return;
    using namespace module_view_parts;
    auto* column = new QVBoxLayout(codeBox_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Space::s12);
    auto* box = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 14, codeBox_);
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    // Absolute spacing adds 6 pixels per character, so a code of 8 characters grows 48 pixels
    // wider than its plain text.
    auto* code = new KitText(code_, [](const QObject* c) {
        TextStyle s = AppTokens::displayMd(c);
        s.font.setWeight(QFont::ExtraBold);
        s.font.setLetterSpacing(QFont::AbsoluteSpacing, 6);
        s.color = AppTokens::ink(c);
        return s;
    }, box);
    code->setObjectName(QStringLiteral("shareCode"));
    code->setAlignment(Qt::AlignHCenter);
    inner->addWidget(code);
    column->addWidget(box);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Copy"), QStringLiteral("content_copy"), [this] { copyCode(); }, 44, codeBox_));
    row->addWidget(new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Share"), QStringLiteral("share"), [this] { systemShare(); }, 44, codeBox_));
    column->addLayout(row);
    // Shown only now that it is filled, so the box does not appear empty.
    codeBox_->show();
}

void ShareModuleSheet::generate() {
    // Stops a second request while one is pending and any request after a code has arrived. The
    // flag is set before the task starts, so a quick second tap already finds it.
    if (generating_ || !code_.isEmpty()) return;
    generating_ = true;
    redraw();
    startTask(QStringLiteral("ShareModuleSheet.generate"), shareSheetGenerate(this, moduleId_, shareType_, [this](std::optional<QString> code) {
                  generating_ = false;
                  // A missing code becomes an empty string, the same state as before the request,
                  // so generate() can run again.
                  code_ = code.value_or(QString());
                  redraw();
              }));
}

void ShareModuleSheet::copyCode() {
    // This method and systemShare() are public and can be called before a code exists; then both
    // do nothing, and the clipboard keeps what it had.
    if (code_.isEmpty()) return;
    QApplication::clipboard()->setText(code_);
    module_view_parts::snack(this, QStringLiteral("Copied \"%1\"").arg(code_));
}

void ShareModuleSheet::systemShare() {
    if (code_.isEmpty()) return;
    // Runs as a task of its own, so the tap returns at once. The shared text is put together from
    // the module's name and the code before the task starts.
    startTask(QStringLiteral("ShareModuleSheet.share"), ShareHelpers::shareOrCopy(this, share_texts::shareCodeText(moduleName_, code_), QString()));
}
