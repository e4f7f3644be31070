/*
 * Edits one note in a sheet and saves it through a callback supplied by the caller. The field
 * starts with the saved note, a kept draft replaces it if there is one, and from then on each edit
 * updates the draft. A successful save clears the draft, closes the sheet and then tells the
 * caller, while a failed one leaves the sheet open for another try. The sheet can be dismissed
 * during a save, so the code after the wait checks for that first.
 */
#include "app/modules/exam_report/view/annotation_editor_sheet.h"

#include <QPlainTextEdit>

#include "app/services/storage/composer_drafts.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/exam_report/view/report_view_parts.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"

using namespace sheet_parts;

AnnotationEditorSheet::AnnotationEditorSheet(Actions actions, const QString& initial, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)), initial_(initial) {
    setObjectName(QStringLiteral("annotationEditorSheet"));
    setAccessibleName(QStringLiteral("My note"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s4, 0, Space::s4, Space::s4);
    col->setSpacing(Space::s12);
    col->addWidget(new GrabHandle(44, this), 0, Qt::AlignHCenter);
    auto* title = new QHBoxLayout;
    title->setSpacing(Space::s8);
    title->addWidget(new KitIconView(QStringLiteral("edit_note"), 22, &AppTokens::accent, this));
    title->addWidget(text(QStringLiteral("My note"), [](const QObject* c) { return weighted(AppTokens::titleMd(c)); }, this), 1);
    col->addLayout(title);
    field_ = new NoteField(QStringLiteral("Write what you learned — syncs across devices and shows up in Error Book + Bookmarks."), 3, 8, this);
    field_->setObjectName(QStringLiteral("noteField"));
    field_->setAccessibleName(QStringLiteral("My note"));
    // The saved note goes in before keepDraft runs, so that a draft can replace it. keepDraft
    // connects its listener last, so neither of these fills is written back as a draft.
    field_->setText(initial);
    col->addWidget(field_);
    keepDraft();
    save_ = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Save"), QStringLiteral("save"),
                          [this] { startTask(QStringLiteral("AnnotationEditorSheet.save"), save()); }, 48, this);
    save_->setObjectName(QStringLiteral("saveNote"));
    save_->setAccessibleName(QStringLiteral("Save"));
    col->addWidget(save_);
    setTabOrder(field_, save_);
    // Focus given to the sheet itself goes to the text editor.
    setFocusProxy(field_->editor());
    keepCentred(this, 560);
    submitOnCtrlEnter(this, save_);
    // The field takes the focus as soon as the sheet shows.
    QTimer::singleShot(0, field_->editor(), [edit = field_->editor()] { edit->setFocus(Qt::OtherFocusReason); });
}

// What the student types and has not saved outlives the sheet (an ended sign-in closes it): it is
// kept under the student the sheet opened for, and only a note that differs from the saved one.
void AnnotationEditorSheet::keepDraft() {
    // Without a key there is nowhere to keep a draft, so none is read and edits are not tracked.
    if (actions_.draftKey.isEmpty()) return;
    draftOwner_ = composer_drafts::currentOwner();
    const QString kept = composer_drafts::read(actions_.draftKey, draftOwner_);
    if (!kept.isEmpty()) field_->setText(kept);
    connect(field_->editor(), &QPlainTextEdit::textChanged, this, [this] {
        const QString text = field_->text();
        // The comparison ignores outer spaces, but the draft keeps them. With "abc" saved, typing
        // "abc " writes an empty string, meaning no draft, while "abc d" is stored as typed.
        composer_drafts::write(actions_.draftKey, draftOwner_, text.trimmed() == initial_.trimmed() ? QString() : text);
    });
}

QCoro::Task<void> AnnotationEditorSheet::save() {
    // A second click or Ctrl+Enter during a save stops here, as does a sheet that was given no
    // save action.
    if (saving_ || !actions_.save) co_return;
    saving_ = true;
    save_->setLoading(true);
    const QString note = field_->text().trimmed();
    QPointer<AnnotationEditorSheet> self(this);
    // Taken now because the sheet is closed before the last toast, which still needs a window to
    // appear on.
    QPointer<QWidget> window(this->window());
    auto task = actions_.save(note);
    const bool saved = co_await std::move(task);
    if (!self) co_return;  // dismissed meanwhile
    // The text and its draft stay as they are; only the flag and the button are reset, so the
    // student can try again.
    if (!saved) {
        self->saving_ = false;
        self->save_->setLoading(false);
        report_view_parts::toast(window, QStringLiteral("Could not save note."));
        co_return;
    }
    // Copied out first, because closing can destroy the sheet and actions_ with it.
    const auto onSaved = self->actions_.onSaved;
    // The draft is cleared before the close, while the key and owner can still be read from the
    // sheet.
    composer_drafts::write(self->actions_.draftKey, self->draftOwner_, QString());
    kit_host::close(self);
    if (onSaved) onSaved(note);
    report_view_parts::toast(window, QStringLiteral("Note saved."));
}

// The context is used only before the wait, so it need not outlive the sheet for this task's sake.
QCoro::Task<void> AnnotationEditorSheet::open(QWidget* context, Actions actions, QString initial) {
    auto shown = kit_host::showSheet(context, new AnnotationEditorSheet(std::move(actions), initial));
    co_await std::move(shown);
}
