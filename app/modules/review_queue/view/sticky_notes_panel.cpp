/*
 * Shows a student's sticky notes as a list of cards in a draggable sheet, with dialogs to edit a
 * note and to confirm a delete. The panel works on its own copy of the list, notes_: a change goes
 * into that copy, redraw() rebuilds the cards from it, and then the host is told through onSave_
 * or onDelete_. Edits and deletes run as coroutines that wait for a dialog's answer, so they hold
 * the panel through a QPointer and test it after waiting. The editor keeps a draft and hands it
 * back as a QVariantMap, which fromAnswer() turns into a note again.
 */
#include "app/modules/review_queue/view/sticky_notes_panel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/review_queue/view/review_palette.h"
#include "app/modules/review_queue/view/review_view_parts.h"
#include "app/shell/overlays.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/tappable.h"

namespace {
namespace sticky_notes_detail {

using sticky_note::StickyNote;

// One note as a card washed in its fill and outlined in its swatch: bold title (or
// "(untitled)") with a small bin at the end, then at most four lines of the body.
class NoteCard : public Tappable {
public:
    // The two callbacks part ways here: onDelete moves into the bin button, while onEdit stays
    // with the card for tap().
    NoteCard(const StickyNote& note, std::function<void()> onEdit, std::function<void()> onDelete, QWidget* parent)
        : Tappable(parent), color_(note.color), onEdit_(std::move(onEdit)) {
        setObjectName(QStringLiteral("noteCard"));
        setAccessibleName(QStringLiteral("Edit note ") + StickyNotesPanel::cardTitle(note.title));
        setCursor(Qt::PointingHandCursor);
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(Space::s12, Space::s8, Space::s8, Space::s12);
        col->setSpacing(Space::s4);
        auto* head = new QHBoxLayout;
        auto* title = new KitText(StickyNotesPanel::cardTitle(note.title), [](const QObject* c) {
            return sheet_parts::weighted(AppTokens::body(c).withColor(AppTokens::ink(c)));
        }, this);
        title->setObjectName(QStringLiteral("noteTitle"));
        head->addWidget(title, 1);
        auto* bin = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("delete_outline"), std::move(onDelete), 32, this);
        bin->setAccessibleName(QStringLiteral("Delete note"));
        head->addWidget(bin);
        col->addLayout(head);
        // A note without a body gets no body row, so its card is just the title line.
        if (!note.body.isEmpty()) {
            auto* body = new KitText(note.body, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::ink2(c)); }, this);
            body->setObjectName(QStringLiteral("noteBody"));
            body->setMaxLines(4);
            body->setProperty("textMayBeCut", true);
            col->addWidget(body);
        }
    }

protected:
    void tap() override { if (onEdit_) onEdit_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The 1.5 px outline is centred on the box edge and reaches 0.75 px outside it; the 1 px
        // inset keeps it from being clipped.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setBrush(review_palette::noteFill(color_, this));
        p.setPen(QPen(review_palette::noteSwatch(color_), 1.5));
        p.drawRoundedRect(box, 12, 12);
        paintFocusRing(p, box, 12);
    }

private:
    QString color_;
    std::function<void()> onEdit_;
};

// A round colour dot of the editor; the chosen one has a strong dark ring.
class ColorDot : public Tappable {
public:
    // The dot stores no selected state. It asks `chosen` at every paint, so that callback must be
    // set, whereas an empty onTap is tolerated.
    ColorDot(QString color, std::function<bool()> chosen, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), color_(std::move(color)), chosen_(std::move(chosen)), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("colorDot_") + color_);
        // The colour's key doubles as its spoken name with the first letter raised, so "blue"
        // would be read as "Blue".
        setAccessibleName(color_.left(1).toUpper() + color_.mid(1));
        setFixedSize(36, 36);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void tap() override { if (onTap_) onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool on = chosen_();
        p.setBrush(review_palette::noteSwatch(color_));
        p.setPen(on ? QPen(AppTokens::ink(this), 3) : QPen(AppTokens::border(this), 1));
        // The 36 px widget leaves a 28 px circle. The chosen ring is 3 px wide and reaches 1.5 px
        // beyond it, which still fits inside the 32 px focus ring.
        p.drawEllipse(QRectF(rect()).adjusted(4, 4, -4, -4));
        paintFocusRing(p, QRectF(rect()).adjusted(2, 2, -2, -2), 16);
    }

private:
    QString color_;
    std::function<bool()> chosen_;
    std::function<void()> onTap_;
};

// Packs a note for the trip through the dialog's QVariant answer. The keys must match those in
// StickyNoteEditor::fromAnswer(): a key renamed on one side only would come back as an empty
// value.
QVariantMap stickyNoteAnswer(const StickyNote& n) {
    return {{QStringLiteral("id"), n.id}, {QStringLiteral("title"), n.title}, {QStringLiteral("body"), n.body},
            {QStringLiteral("color"), n.color}, {QStringLiteral("updatedAt"), n.updatedAt}};
}

}  // namespace sticky_notes_detail
}  // namespace

using namespace sticky_notes_detail;

StickyNotesPanel::StickyNotesPanel(QList<StickyNote> notes, OnDelete onDelete, OnSave onSave, QWidget* parent)
    : QWidget(parent), notes_(std::move(notes)), onDelete_(std::move(onDelete)), onSave_(std::move(onSave)) {
    setObjectName(QStringLiteral("stickyNotesPanel"));
    setAccessibleName(QStringLiteral("Notes"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s16);
    root->setSpacing(Space::s8);
    root->addWidget(new sheet_parts::GrabHandle(40, this), 0, Qt::AlignHCenter);
    auto* header = new QHBoxLayout;
    auto* icon = new KitIconView(QStringLiteral("sticky_note_2"), 22, &AppTokens::warning, this);
    header->addWidget(icon);
    header->addWidget(new KitText(QStringLiteral("Notes"), [](const QObject* c) { return AppTokens::titleMd(c); }, this), 1);
    using sheet_parts::CtaButton;
    auto* add = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("add"), [this] { addNote(); }, 36, this);
    add->setAccessibleName(QStringLiteral("Add note"));
    header->addWidget(add);
    auto* close = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("close"), [this] { Overlays::close(this); }, 36, this);
    close->setAccessibleName(QStringLiteral("Close"));
    header->addWidget(close);
    root->addLayout(header);
    // Only this area scrolls; the handle and header stay above it. list_ has to be set before
    // redraw() runs, since redraw() clears and fills it.
    PageScroll scroll = PageScroll::make(this, QMargins(0, 0, 0, 0), Space::s8);
    list_ = scroll.column;
    root->addWidget(scroll.area, 1);
    redraw();
}

QCoro::Task<void> StickyNotesPanel::show(QWidget* context, QList<StickyNote> notes, OnDelete onDelete, OnSave onSave) {
    auto* panel = new StickyNotesPanel(std::move(notes), std::move(onDelete), std::move(onSave));
    // The sheet starts at seven tenths of the window and is dragged between 40 % and 95 %.
    kit_host::setDraggableSheetHeight(panel, 0.7, 0.4, 0.95);
    auto shown = Overlays::showSheet(context, panel);
    co_await std::move(shown);
}

// Rebuilds the whole column from notes_ and does not look for differences, so callers change
// notes_ first and call this afterwards.
void StickyNotesPanel::redraw() {
    clearLayout(list_);
    if (notes_.isEmpty()) {
        // The spare height is split 1 to 2 around the hint: with 300 px left over, 100 go above it
        // and 200 below, so it sits higher than the middle.
        list_->addStretch(1);
        list_->addWidget(new KitIconView(QStringLiteral("sticky_note_2"), 40, &AppTokens::muted, this), 0, Qt::AlignHCenter);
        auto* empty = mutedCaption(QStringLiteral("No notes yet — tap + to add"), this);
        empty->setObjectName(QStringLiteral("notesEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        list_->addWidget(empty);
        list_->addStretch(2);
        return;
    }
    // The cards' callbacks hold this guarded pointer, so a call after the panel is gone does
    // nothing.
    QPointer<StickyNotesPanel> self(this);
    for (const StickyNote& note : notes_) {
        // The id and the note are captured by value because `note` refers into notes_, which an
        // edit or delete replaces while callbacks may still hold them.
        const QString id = note.id;
        list_->addWidget(new NoteCard(note, [self, note] { if (self) self->editNote(note); }, [self, id] { if (self) self->deleteNote(id); }, this));
    }
    // Takes up the spare height, so a few cards stay at the top at their own size.
    list_->addStretch(1);
}

void StickyNotesPanel::addNote() {
    StickyNote note;
    // The id is fixed before the editor opens and passes through it unchanged, so the saved note
    // carries the same id as the card already in the list.
    note.id = StickyNote::newId(Clock::nowMs());
    note.title = QStringLiteral("New note");
    note.updatedAt = Clock::now().toLocalTime();
    // Shown at once; the host hears of it only when it is saved.
    notes_.prepend(note);
    redraw();
    // Cancelling this first edit leaves the "New note" card in notes_, and onSave_ is not called
    // for it.
    editNote(note);
}

void StickyNotesPanel::editNote(const StickyNote& note) { startTask(QStringLiteral("sticky note edit"), editTask(this, note)); }

// Both parameters are taken by value so that they live in the coroutine's frame: addNote() passes
// a local that is gone by the time the dialog answers.
QCoro::Task<void> StickyNotesPanel::editTask(QPointer<StickyNotesPanel> self, StickyNote note) {
    auto asked = Overlays::showDialog(self, new StickyNoteEditor(note));
    const QVariant answer = co_await std::move(asked);
    // The panel may have been closed while the dialog was open; then nothing is changed, saved or
    // signalled.
    if (!self) co_return;
    // Save closes the editor with a map and Cancel closes it without a value, so an answer of
    // another type counts as "no change". settled() is still emitted, so a listener hears the end
    // of a cancelled edit too.
    if (answer.typeId() != QMetaType::QVariantMap) {
        emit self->settled();
        co_return;
    }
    const StickyNote edited = StickyNoteEditor::fromAnswer(answer);
    // The list is updated and redrawn before the host's save is awaited, so the card shows the new
    // text without waiting for it.
    self->notes_ = sticky_note::saved(self->notes_, edited);
    self->redraw();
    if (self->onSave_) {
        auto saving = self->onSave_(edited);
        co_await std::move(saving);
    }
    // Tested again because the panel can also disappear while the host is saving.
    if (self) emit self->settled();
}

void StickyNotesPanel::deleteNote(const QString& id) { startTask(QStringLiteral("sticky note delete"), deleteTask(this, id)); }

// Asks first, then removes the note. `id` is a copy because the caller's string belongs to a card
// callback, which redraw() may discard before onDelete_ needs it.
QCoro::Task<void> StickyNotesPanel::deleteTask(QPointer<StickyNotesPanel> self, QString id) {
    auto* ask = new QWidget;
    ask->setAccessibleName(QStringLiteral("Delete this note?"));
    auto* col = new QVBoxLayout(ask);
    col->setContentsMargins(Space::s20, Space::s20, Space::s20, Space::s16);
    col->setSpacing(Space::s12);
    col->addWidget(new KitText(QStringLiteral("Delete this note?"), [](const QObject* c) { return AppTokens::body(c); }, ask));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    using sheet_parts::CtaButton;
    // The two buttons differ only in the value they close with: false keeps the note, true deletes
    // it.
    auto* cancel = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Cancel"), QString(), [ask] { Overlays::close(ask, false); }, 40, ask);
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    auto* del = new CtaButton(CtaButton::Kind::danger, QStringLiteral("Delete"), QString(), [ask] { Overlays::close(ask, true); }, 40, ask);
    del->setAccessibleName(QStringLiteral("Delete"));
    row->addWidget(cancel);
    row->addWidget(del);
    col->addLayout(row);
    auto asked = Overlays::showDialog(self, ask);
    const QVariant answer = co_await std::move(asked);
    if (!self) co_return;
    // An empty QVariant converts to false, so a dialog that ends without a value keeps the note.
    if (answer.toBool()) {
        self->notes_ = sticky_note::removed(self->notes_, id);
        self->redraw();
        if (self->onDelete_) {
            auto deleting = self->onDelete_(id);
            co_await std::move(deleting);
        }
    }
    // Emitted after a refusal as well as after a delete, as long as the panel still exists.
    if (self) emit self->settled();
}

// ---- the editor --------------------------------------------------------------------------

StickyNoteEditor::StickyNoteEditor(StickyNote note, QWidget* parent) : QWidget(parent), note_(std::move(note)), color_(note_.color) {
    setObjectName(QStringLiteral("stickyNoteEditor"));
    setAccessibleName(QStringLiteral("Note"));
    setMinimumWidth(420);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s20, Space::s20, Space::s20, Space::s16);
    col->setSpacing(Space::s12);
    col->addWidget(new KitText(QStringLiteral("Note"), [](const QObject* c) { return AppTokens::titleMd(c); }, this));
    auto label = [this](const QString& text) {
        return new KitText(text, [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c).withColor(AppTokens::muted(c)), 600); }, this);
    };
    col->addWidget(label(QStringLiteral("Title")));
    auto* title = new KitTextField(QStringLiteral("Title"), this);
    // result() finds this field and the body field by object name and uses the pointers unchecked,
    // so a name changed here must change there too.
    title->setObjectName(QStringLiteral("noteTitleField"));
    title->lineEdit()->setAccessibleName(QStringLiteral("Title"));
    title->lineEdit()->setText(note_.title);
    col->addWidget(title);
    col->addWidget(label(QStringLiteral("Body")));
    auto* body = new sheet_parts::NoteField(QStringLiteral("Body"), 3, 6, this);
    body->setObjectName(QStringLiteral("noteBodyField"));
    body->editor()->setAccessibleName(QStringLiteral("Body"));
    body->setText(note_.body);
    col->addWidget(body);
    auto* dots = new QHBoxLayout;
    dots->addStretch(1);
    // Each dot compares its own copy of the colour with color_, so one member decides which dot is
    // ringed.
    for (const QString& c : sticky_note::colors())
        dots->addWidget(new ColorDot(c, [this, c] { return color_ == c; }, [this, c] { chooseColor(c); }, this));
    dots->addStretch(1);
    col->addLayout(dots);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    using sheet_parts::CtaButton;
    auto* cancel = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Cancel"), QString(), [this] { Overlays::close(this); }, 40, this);
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    auto* save = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Save"), QString(), [this] {
        // result() is evaluated before close() is entered, so the fields are read while the editor
        // still exists.
        Overlays::close(this, stickyNoteAnswer(result()));
    }, 40, this);
    save->setAccessibleName(QStringLiteral("Save"));
    row->addWidget(cancel);
    row->addWidget(save);
    col->addLayout(row);
}

// Two dots change, the one losing the ring and the one gaining it, so all are repainted. The
// search is for Tappable because ColorDot has no Q_OBJECT and so no type of its own for
// findChildren() to match.
void StickyNoteEditor::chooseColor(const QString& color) {
    color_ = color;
    for (QWidget* w : findChildren<Tappable*>()) w->update();
}

// Starts from the original note so that the id is kept, then overlays the draft. The title is
// trimmed, so "  Fluids " becomes "Fluids" and only spaces become an empty title; the body stays
// as typed. The time is set to now even if nothing was altered.
StickyNote StickyNoteEditor::result() const {
    StickyNote out = note_;
    out.title = findChild<KitTextField*>(QStringLiteral("noteTitleField"))->text().trimmed();
    out.body = findChild<sheet_parts::NoteField*>(QStringLiteral("noteBodyField"))->text();
    out.color = color_;
    out.updatedAt = Clock::now().toLocalTime();
    return out;
}

// The reverse of stickyNoteAnswer(). A missing key gives an empty string or an invalid date, not
// an error, so editTask() checks that the answer is a map before calling this.
StickyNote StickyNoteEditor::fromAnswer(const QVariant& answer) {
    const QVariantMap m = answer.toMap();
    StickyNote n;
    n.id = m.value(QStringLiteral("id")).toString();
    n.title = m.value(QStringLiteral("title")).toString();
    n.body = m.value(QStringLiteral("body")).toString();
    n.color = m.value(QStringLiteral("color")).toString();
    n.updatedAt = m.value(QStringLiteral("updatedAt")).toDateTime();
    return n;
}
