/*
 * Shows a question's sticky notes in a sheet where they can be added, edited, recoloured, deleted
 * and saved as cards. The notes and the unsaved drafts live in the sheet's members, and rebuild()
 * draws the list from them, so a change of state ends in a redraw and not in patched widgets.
 * Notes are fetched once, at the first show; later changes to the list go through persist(), which
 * redraws and hands the whole list to the annotation service. The tasks that wait hold a QPointer
 * to the sheet and test it before touching members again.
 */
#include "app/widgets/sticky_notes_sheet.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/wording.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "app/widgets/annotation_tool_button.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

using solution_annotation::StickyNote;

namespace {
// Passed to both the fetch and the save. The two must stay the same, or saved notes would not be
// looked up where they were written.
const QString kStickySurface = QStringLiteral("explanation");

// "Delete this note?" with Cancel and a Delete in the danger colour; closes with true on Delete.
class StickyDeleteConfirm : public QWidget {
public:
    StickyDeleteConfirm() {
        setAccessibleName(QStringLiteral("Delete this note?"));
        setMinimumWidth(300);
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(20, 18, 20, 16);
        col->setSpacing(8);
        col->addWidget(new KitText(QStringLiteral("Delete this note?"), [](const QObject* c) { return AppTokens::titleMd(c); }, this));
        col->addWidget(new KitText(QStringLiteral("This can't be undone."), [](const QObject* c) { return AppTokens::base(c, 500, 13, AppTokens::muted(c)); }, this));
        col->addSpacing(8);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        // Both buttons end the dialog through kit_host::close, and the value given there is the
        // answer confirmDelete() waits for.
        auto* cancel = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QStringLiteral("Cancel"), QString(),
                                                  [this] { kit_host::close(this, false); }, 38, this);
        auto* remove = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::danger, QStringLiteral("Delete"), QString(),
                                                  [this] { kit_host::close(this, true); }, 38, this);
        cancel->setAccessibleName(QStringLiteral("Cancel"));
        remove->setAccessibleName(QStringLiteral("Delete"));
        row->addWidget(cancel);
        row->addWidget(remove);
        col->addLayout(row);
        // Focus starts on Cancel, so a key press that triggers the focused button leaves the note
        // in place.
        cancel->setFocus();
    }
};

// A note's text as a control: a click (or Enter) edits it, holding it asks to delete it.
class StickyNoteBody : public Tappable {
public:
    StickyNoteBody(const QString& body, std::function<void()> onEdit, std::function<void()> onHold, QWidget* parent)
        : Tappable(parent), onEdit_(std::move(onEdit)), onHold_(std::move(onHold)) {
        setAccessibleName(body.left(80));
        setAccessibleDescription(QStringLiteral("Click to edit, hold to delete"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        auto* text = new KitText(body, [](const QObject* c) { return AppTokens::base(c, 500, 13.5, AppTokens::ink(c)); }, this);
        // The label would otherwise be the widget under the pointer; letting the mouse through
        // brings presses to this control, which times the hold.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        col->addWidget(text);
        hold_.setSingleShot(true);
        hold_.setInterval(500);
        // Runs once when the button has been down for 500 ms. held_ is set before the callback so
        // that the release that follows is recognised as the end of a hold, and setDown(false)
        // clears the pressed look because that release is not passed to the base class.
        QObject::connect(&hold_, &QTimer::timeout, this, [this] {
            held_ = true;
            setDown(false);
            if (onHold_) onHold_();
        });
    }
    bool hasHeightForWidth() const override { return true; }
    // The text wraps, so its height depends on the width; asking the layout lets the row grow with
    // a long note.
    int heightForWidth(int w) const override { return layout()->heightForWidth(w); }

protected:
    void tap() override {
        if (onEdit_) onEdit_();
    }
    void mousePressEvent(QMouseEvent* e) override {
        // Each press starts afresh, and only the left button arms the timer. Without the reset,
        // the click after a hold would be swallowed too.
        held_ = false;
        if (e->button() == Qt::LeftButton) hold_.start();
        Tappable::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A release at 200 ms stops the timer in time and goes on as a normal click. At 700 ms the
        // timer has already fired, held_ is true and the release ends here.
        hold_.stop();
        // A hold asked already: the release is not also a click.
        if (held_) {
            e->accept();
            return;
        }
        Tappable::mouseReleaseEvent(e);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintFocusRing(p, QRectF(rect()).adjusted(2, 2, -2, -2), 6);
    }

private:
    std::function<void()> onEdit_, onHold_;
    QTimer hold_;
    bool held_ = false;
};

// A note's box: its colour at 22 % inside a 1-pixel edge at 40 %, and a 4-pixel edge at 80 %
// down its left side.
class StickyNoteTile : public QWidget {
public:
    StickyNoteTile(QString color, QWidget* parent) : QWidget(parent), color_(std::move(color)) {
        setObjectName(QStringLiteral("StickyNoteTile"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor tint = QColor::fromRgba(StickyNotesSheet::colorFromHex(color_));
        // Half a pixel of inset puts the centre of the 1-pixel pen in the middle of the outer
        // pixels, so the edge stays sharp and inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(kit_color::at(tint, 0.4), 1));
        p.setBrush(kit_color::at(tint, 0.22));
        p.drawRoundedRect(box, 12, 12);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 12, 12);
        // The bar down the left is a plain rectangle; the clip cuts its corners to the same
        // 12-pixel rounding as the box.
        p.setClipPath(shape);
        p.fillRect(QRectF(0, 0, 4, height()), kit_color::at(tint, 0.8));
    }

private:
    QString color_;
};

// The colour is parsed once and captured by value, so the role ignores the widget it is asked for
// and does not follow later changes. A new colour needs a new role, which the composer gets when
// rebuild() makes it again.
ColorRole stickyTint(const QString& hex, double opacity) {
    const quint32 argb = StickyNotesSheet::colorFromHex(hex);
    return [argb, opacity](const QObject*) { return kit_color::at(QColor::fromRgba(argb), opacity); };
}
}  // namespace

// These strings are stored in the notes as they stand, and buildSwatches() marks the chosen dot by
// comparing the text. The first entry is also the colour that colorFromHex() falls back to.
QStringList StickyNotesSheet::palette() {
    return {QStringLiteral("#FFE082"), QStringLiteral("#80DEEA"), QStringLiteral("#F48FB1"), QStringLiteral("#A5D6A7"), QStringLiteral("#CE93D8")};
}

// Reads six hex digits as an opaque colour and eight as alpha first: "#80DEEA" loses its hash,
// becomes "FF80DEEA" and gives 0xFF80DEEA. Other lengths and unreadable digits, such as "#FFF" or
// an empty text, give 0xFFFFE082, so a note with a bad colour can still be painted.
quint32 StickyNotesSheet::colorFromHex(const QString& text) {
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('#'))) t = t.mid(1);
    if (t.size() == 6) t = QStringLiteral("FF") + t;
    bool ok = false;
    const quint32 v = t.toUInt(&ok, 16);
    return ok && t.size() == 8 ? v : 0xFFFFE082;
}

// The handle, header and scroll area are made once here; rebuild() later replaces only the
// contents of body_ and the count text. A null service is accepted: loading then ends with no
// notes, and persist() only redraws.
StickyNotesSheet::StickyNotesSheet(solution_annotation::AnnotationService* service, QString collection, QString questionId, bool drawingOn,
                                   std::function<void()> onToggleDrawing, QWidget* parent)
    : QWidget(parent), service_(service), collection_(std::move(collection)), questionId_(std::move(questionId)), drawingOn_(drawingOn),
      onToggleDrawing_(std::move(onToggleDrawing)) {
    setAccessibleName(QStringLiteral("Sticky notes"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 10, 16, 16);
    col->setSpacing(10);
    auto* handle = new RoundedBox(&AppTokens::border, [](const QObject*) { return QColor(Qt::transparent); }, 2, this);
    handle->setFixedSize(36, 4);
    col->addWidget(handle, 0, Qt::AlignHCenter);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new KitIconView(QStringLiteral("sticky_note_2"), 22, &AppTokens::accent, this));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(new KitText(QStringLiteral("Sticky notes"), [](const QObject* c) { return AppTokens::titleMd(c); }, this));
    count_ = new KitText(QString(), [](const QObject* c) { return AppTokens::caption(c); }, this);
    titles->addWidget(count_);
    header->addLayout(titles, 1);
    auto* draw = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, drawingOn_ ? QStringLiteral("Drawing on") : QStringLiteral("Draw"),
                                            drawingOn_ ? QStringLiteral("stop_circle") : QStringLiteral("gesture"), [this] { toggleDrawing(); }, 32, this);
    draw->setToolTip(drawingOn_ ? QStringLiteral("Stop free-hand drawing") : QStringLiteral("Switch to free-hand drawing"));
    draw->setAccessibleName(draw->toolTip());
    // Without a callback there is nothing to switch, so the button is hidden. Its label is fixed
    // at construction, which is enough because pressing it closes the sheet.
    draw->setVisible(bool(onToggleDrawing_));
    header->addWidget(draw);
    col->addLayout(header);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget(scroll);
    body_ = new QVBoxLayout(inner);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(8);
    scroll->setWidget(inner);
    col->addWidget(scroll, 1);
    // Must come after count_ and body_ are set, as both are used there without a check.
    rebuild();
}

void StickyNotesSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget can be shown more than once; the flag keeps a second show from fetching again and
    // replacing the list in memory.
    if (!loadStarted_) load();
}

void StickyNotesSheet::load() {
    loadStarted_ = true;
    // The sheet may be closed while the fetch is under way, so the task works on copies of the
    // service pointer, collection and id, and reaches the sheet only through the QPointer.
    QPointer<StickyNotesSheet> self(this);
    auto service = service_;
    const QString collection = collection_, id = questionId_;
    startTask(QStringLiteral("sticky notes load"), [self, service, collection, id]() -> QCoro::Task<void> {
        QList<StickyNote> notes;
        if (service) {
            auto fetch = service->fetch(collection, id, kStickySurface);
            const auto bundle = co_await std::move(fetch);
            notes = bundle->stickyNotes;
        }
        if (!self) co_return;
        self->notes_ = notes;
        // Has to be cleared before the redraw, because rebuild() draws just the spinner and
        // returns while it is set.
        self->loading_ = false;
        self->rebuild();
        emit self->loadedChanged();
    });
}

QString StickyNotesSheet::countText() const {
    if (notes_.isEmpty()) return QStringLiteral("No notes yet");
    if (notes_.size() == 1) return QStringLiteral("1 note");
    return Wording::count(notes_.size(), QStringLiteral("note"), QStringLiteral("notes"));
}

// Call this after changing notes_. The redraw comes first, so the sheet shows the change without
// waiting for the save.
void StickyNotesSheet::persist() {
    rebuild();
    if (!service_) return;
    // The mutation captures its own copy and does not read the sheet's members when it runs. It
    // replaces the bundle's whole note list and touches no other part of the bundle.
    const QList<StickyNote> next = notes_;
    service_->mutateAndSave(collection_, [next](solution_annotation::AnnotationBundle& b) { b.stickyNotes = next; }, questionId_, kStickySurface);
}

void StickyNotesSheet::startComposing() {
    composing_ = true;
    rebuild();
}
// Stores the draft without a redraw; a composer that is already open shows it at the next
// rebuild().
void StickyNotesSheet::setComposerText(const QString& text) { composerText_ = text; }
void StickyNotesSheet::setComposerColor(const QString& color) {
    composerColor_ = color;
    // The redraw gives the composer its new tint and marks the new swatch. Typed text survives it
    // because the field copies every edit into composerText_.
    rebuild();
}

// A draft that is blank after trimming returns false and changes nothing, so the composer stays
// open.
bool StickyNotesSheet::addNote() {
    const QString body = composerText_.trimmed();
    if (body.isEmpty()) return false;
    StickyNote n;
    n.body = body;
    n.color = composerColor_;
    // The id is the clock in milliseconds times 1000, written as digits: a reading of 1234 gives
    // "1234000". confirmDelete() uses it to find the note again after its dialog.
    n.id = QString::number(QDateTime::currentMSecsSinceEpoch() * 1000);
    notes_.append(n);
    // The draft is reset before persist(), whose redraw would otherwise show the composer again
    // with the old text. The colour is kept, so the next note starts with the one used last.
    composerText_.clear();
    composing_ = false;
    persist();
    return true;
}

void StickyNotesSheet::cancelComposing() {
    composing_ = false;
    composerText_.clear();
    rebuild();
}

// Copies the note into the edit drafts, so the note itself stays as it was until saveEdit(). There
// is one set of drafts: starting on another row drops the unsaved changes of the first.
void StickyNotesSheet::startEditing(int index) {
    if (index < 0 || index >= notes_.size()) return;
    editing_ = index;
    editText_ = notes_[index].body;
    editColor_ = notes_[index].color;
    rebuild();
}

// A bad index or a blank body returns false and leaves the row in editing, so clearing the text is
// not a way to delete a note.
bool StickyNotesSheet::saveEdit(int index, const QString& body, const QString& color) {
    if (index < 0 || index >= notes_.size() || body.trimmed().isEmpty()) return false;
    // Changing a copy of the stored note keeps its id, so the edited note can still be found by
    // it.
    StickyNote n = notes_[index];
    n.body = body.trimmed();
    n.color = color;
    notes_[index] = n;
    editing_.reset();
    persist();
    return true;
}

void StickyNotesSheet::cancelEditing() {
    editing_.reset();
    rebuild();
}

// Removes without asking; the question is put by confirmDelete(). An index outside the list
// neither redraws nor saves.
void StickyNotesSheet::deleteAt(int index) {
    if (index < 0 || index >= notes_.size()) return;
    notes_.removeAt(index);
    if (editing_ && *editing_ >= notes_.size()) editing_.reset();
    persist();
}

QWidget* StickyNotesSheet::makeDeleteConfirm() { return new StickyDeleteConfirm(); }

QCoro::Task<void> StickyNotesSheet::confirmDelete(int index) {
    QPointer<StickyNotesSheet> self(this);
    if (index < 0 || index >= notes_.size()) co_return;
    // The note is named by its id, so a list that changed while the dialog was open deletes
    // the note that was asked about, or none.
    const std::optional<QString> id = notes_[index].id;
    auto asked = kit_host::showDialog(this, makeDeleteConfirm());
    const QVariant answer = co_await std::move(asked);
    // The sheet is tested first because it may have gone while the dialog was open. An invalid
    // answer counts as a no, just like an explicit false.
    if (!self || !(answer.isValid() && answer.toBool())) co_return;
    // A note without an id can only be found by its place, so the original index is used, and
    // deleteAt() checks it against the present list.
    if (!id || id->isEmpty()) {
        self->deleteAt(index);
        co_return;
    }
    // If the question was about index 2 and an earlier note has gone since, the id is found at
    // index 1 and that one is deleted. With no match the loop ends and nothing is removed.
    for (int i = 0; i < self->notes_.size(); ++i) {
        if (self->notes_[i].id != id) continue;
        self->deleteAt(i);
        co_return;
    }
}

QCoro::Task<void> StickyNotesSheet::saveAsCard(int index) {
    QPointer<StickyNotesSheet> self(this);
    if (index < 0 || index >= notes_.size()) co_return;
    // Copied before the wait, so edits or deletions made while the card is being created do not
    // affect it. The trimmed body serves both as the card's text and as the source of its
    // question; a blank note makes no card.
    const StickyNote note = notes_[index];
    const QString body = note.body.trimmed();
    if (body.isEmpty()) co_return;
    auto created = cards_.create(StudentNoteCardsService::questionForNote(body), body, collection_, questionId_, note.id.value_or(QString()));
    const std::optional<StudentNoteCard> card = co_await std::move(created);
    if (!self) co_return;
    // An empty result means the card was not created. The same message goes out through the notice
    // signal and in the toast.
    const QString message = card ? QStringLiteral("Saved to your flashcards") : QStringLiteral("Could not save card right now");
    emit self->notice(message);
    startTask(QStringLiteral("sticky note card notice"), BottomToast::showSnackBar(self, message, AppTokens::ink2(self), 1500));
}

void StickyNotesSheet::toggleDrawing() {
    // Copied to a local because the sheet's members must not be relied on once it has been told to
    // close. Closing comes first, so the callback runs with the sheet already dismissed.
    auto toggle = onToggleDrawing_;
    kit_host::close(this);
    if (toggle) toggle();
}

// Makes one dot per palette colour and reports a click as the colour's text. The active dot is set
// only here, so pick has to store the choice and rebuild for the mark to move, as both callers do.
QWidget* StickyNotesSheet::buildSwatches(const QString& selected, std::function<void(QString)> pick, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    for (const QString& hex : palette()) {
        auto* dot = AnnotationToolButton::swatch(colorFromHex(hex), QStringLiteral("Note colour ") + hex, 22, row);
        dot->setActive(hex == selected);
        // pick and hex are captured by value, since the dots outlive this call.
        connect(dot, &QAbstractButton::clicked, this, [pick, hex] { pick(hex); });
        line->addWidget(dot);
    }
    line->addStretch(1);
    return row;
}

// Builds the note either as text with its actions or, when editing_ names this index, as a field
// with swatches. The handlers capture the index, which holds only for the present order of notes_;
// any code that changes the list must therefore rebuild the rows.
QWidget* StickyNotesSheet::buildRow(int index, QWidget* parent) {
    const StickyNote& note = notes_[index];
    const bool editing = editing_ && *editing_ == index;
    const QString color = editing ? editColor_ : note.color;
    auto* box = new StickyNoteTile(color, parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(14, 10, 8, 8);
    col->setSpacing(6);
    if (editing) {
        auto* field = new sheet_parts::NoteField(QString(), 2, 4, box);
        // Filled before the signal is connected, so setting the text does not count as an edit.
        field->setText(editText_);
        field->setAccessibleName(QStringLiteral("Edit note"));
        // The draft follows every edit because picking a colour rebuilds the row with a new field,
        // which takes its text from editText_.
        connect(field->editor(), &QPlainTextEdit::textChanged, this, [this, field] { editText_ = field->text(); });
        col->addWidget(field);
        col->addWidget(buildSwatches(editColor_, [this](QString hex) {
            // Only the draft colour changes; the note keeps its own until Save, and Cancel brings
            // the old tint back.
            editColor_ = hex;
            rebuild();
        }, box));
        auto* actions = new QHBoxLayout;
        actions->addStretch(1);
        auto* cancel = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QStringLiteral("Cancel"), QString(), [this] { cancelEditing(); }, 34, box);
        auto* save = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Save"), QStringLiteral("check"),
                                                [this, index] { saveEdit(index, editText_, editColor_); }, 34, box);
        cancel->setAccessibleName(QStringLiteral("Cancel editing"));
        save->setAccessibleName(QStringLiteral("Save note"));
        actions->addWidget(cancel);
        actions->addWidget(save);
        col->addLayout(actions);
        return box;
    }
    auto* top = new QHBoxLayout;
    // A click and the pencil button lead to the same edit, a hold and the bin button to the same
    // question, so each action can also be reached without the hold gesture.
    auto* text = new StickyNoteBody(note.body, [this, index] { startEditing(index); },
                                    [this, index] { startTask(QStringLiteral("sticky note delete"), confirmDelete(index)); }, box);
    top->addWidget(text, 1);
    auto* edit = new AnnotationToolButton(QStringLiteral("edit"), QStringLiteral("Edit note"), AnnotationToolButton::Look::plain, box);
    connect(edit, &QAbstractButton::clicked, this, [this, index] { startEditing(index); });
    top->addWidget(edit, 0, Qt::AlignTop);
    auto* remove = new AnnotationToolButton(QStringLiteral("delete"), QStringLiteral("Delete note"), AnnotationToolButton::Look::plain, box);
    connect(remove, &QAbstractButton::clicked, this, [this, index] { startTask(QStringLiteral("sticky note delete"), confirmDelete(index)); });
    top->addWidget(remove, 0, Qt::AlignTop);
    col->addLayout(top);
    auto* card = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("Save as card"), QStringLiteral("style"),
                                            [this, index] { startTask(QStringLiteral("sticky note card"), saveAsCard(index)); }, 28, box);
    card->setAccessibleName(QStringLiteral("Save as card"));
    col->addWidget(card, 0, Qt::AlignRight);
    return box;
}

QWidget* StickyNotesSheet::buildComposer(QWidget* parent) {
    // Fill and edge take the draft colour at this moment, at 18 % and 55 %.
    auto* box = new RoundedBox(stickyTint(composerColor_, 0.18), stickyTint(composerColor_, 0.55), 12, parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(12, 10, 8, 8);
    col->setSpacing(6);
    auto* field = new sheet_parts::NoteField(QStringLiteral("Write a quick note for this question…"), 2, 4, box);
    field->setText(composerText_);
    field->setAccessibleName(QStringLiteral("New note"));
    connect(field->editor(), &QPlainTextEdit::textChanged, this, [this, field] { composerText_ = field->text(); });
    col->addWidget(field);
    col->addWidget(buildSwatches(composerColor_, [this](QString hex) { setComposerColor(hex); }, box));
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* cancel = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QStringLiteral("Cancel"), QString(), [this] { cancelComposing(); }, 34, box);
    auto* save = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Save"), QStringLiteral("check"), [this] { addNote(); }, 34, box);
    cancel->setAccessibleName(QStringLiteral("Cancel note"));
    save->setAccessibleName(QStringLiteral("Save new note"));
    actions->addWidget(cancel);
    actions->addWidget(save);
    col->addLayout(actions);
    // Each redraw makes a new field, so the focus is given again here; after picking a colour the
    // user can go on typing.
    field->editor()->setFocus();
    return box;
}

// Replaces everything in the scroll area with what the members say now. Text held only by a field
// would be lost, which is why the fields copy their text into the drafts as it is typed.
void StickyNotesSheet::rebuild() {
    count_->setText(countText());
    clearLayout(body_);
    QWidget* host = body_->parentWidget();
    // Returning here leaves out the rows and the Add button, so there is nothing to press in the
    // list until the notes have arrived.
    if (loading_) {
        auto* spinner = new KitSpinner(24, 2.5, &AppTokens::accent, host);
        spinner->setAccessibleName(QStringLiteral("Loading notes…"));
        body_->addStretch(1);
        body_->addWidget(spinner, 0, Qt::AlignCenter);
        body_->addStretch(1);
        return;
    }
    // The empty message gives way once the composer is open. Otherwise the code runs on, so the
    // Add button still appears below the message.
    if (notes_.isEmpty() && !composing_) {
        body_->addWidget(new KitIconView(QStringLiteral("note_alt"), 28, &AppTokens::muted, host), 0, Qt::AlignHCenter);
        body_->addWidget(new KitText(QStringLiteral("No notes for this question yet"), [](const QObject* c) { return AppTokens::titleSm(c); }, host), 0, Qt::AlignHCenter);
        auto* hint = new KitText(QStringLiteral("Jot down a mnemonic, an exam tip, or anything you want to remember."),
                                 [](const QObject* c) { return AppTokens::base(c, 500, 12.5, AppTokens::muted(c)); }, host);
        hint->setAlignment(Qt::AlignHCenter);
        body_->addWidget(hint);
    }
    for (int i = 0; i < notes_.size(); ++i) body_->addWidget(buildRow(i, host));
    if (composing_) body_->addWidget(buildComposer(host));
    else {
        auto* add = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Add note"), QStringLiteral("add"), [this] { startComposing(); }, 40, host);
        add->setAccessibleName(QStringLiteral("Add note"));
        body_->addWidget(add);
    }
    // Takes up the spare height, so a short list stays at the top and is not spread over the
    // sheet.
    body_->addStretch(1);
}

// Shows a new sheet and finishes when the dialog or bottom sheet it was put in does. Without a
// context there is no window to measure, so it takes the bottom-sheet path with a minimum height
// of 420.
QCoro::Task<void> StickyNotesSheet::show(QWidget* context, solution_annotation::AnnotationService* service, QString collection, QString questionId,
                                         bool drawingOn, std::function<void()> onToggleDrawing) {
    auto* sheet = new StickyNotesSheet(service, std::move(collection), std::move(questionId), drawingOn, std::move(onToggleDrawing));
    const QWidget* window = context ? context->window() : nullptr;
    // A wide window gets a centred dialog of at most 520, 80 from every side; a narrow one the
    // sheet from the bottom, 60 % of the window high.
    if (window && window->width() >= kDialogFromWidth) {
        sheet->setProperty(kit_host::kDialogSideInsetProperty, 80);
        sheet->setMaximumWidth(520);
        // The 160 is the 80-pixel gap above and below. A window 800 high allows 640, so the dialog
        // is between 420 and 640; one 500 high allows 340, which becomes both limits. The floor of
        // 240 keeps the minimum from passing the maximum in a very low window.
        sheet->setMinimumHeight(std::min(420, std::max(240, window->height() - 160)));
        sheet->setMaximumHeight(std::max(240, window->height() - 160));
        auto shown = kit_host::showDialog(context, sheet);
        co_await std::move(shown);
        co_return;
    }
    // A window 700 high gives 420; one 500 high would give 300 and is raised to 320.
    sheet->setMinimumHeight(window ? std::max(320, int(window->height() * 0.6)) : 420);
    auto shown = kit_host::showSheet(context, sheet);
    co_await std::move(shown);
}
