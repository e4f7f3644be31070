/*
 * Lets a student write, change, delete and look back on reflections about mock attempts, with a
 * card and two sheets. The card draws itself from reflection_, which is fetched once and
 * afterwards changed only by a save or a delete that succeeded. Its buttons start coroutines that
 * open an overlay and wait for it to close; the editor does its own saving and hands the saved
 * reflection back as the overlay's result. The history sheet fetches its own list and gives
 * nothing back. A coroutine that uses its widget after a wait holds a QPointer and checks it
 * first.
 */
#include "app/modules/mock_report/view/reflection_views.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/services/storage/preferences.h"
#include "app/shell/overlays.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/report_cards/collapsible_insight_card.h"
#include "app/widgets/report_cards/tint_box.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"

using sheet_parts::CtaButton;

namespace {
namespace reflection_views_detail {

// The confirmation's "Delete": a deeper red than the kit's danger, in both themes.
constexpr QRgb kDeleteRed = 0xFFB91C1C;
// The history takes this share of the window's height, whatever it lists.
constexpr double kHistoryShare = 0.7;

// Read from the preferences for each request, so a token that changed while the card was open is
// picked up.
QString reflectionToken() { return Preferences::instance().getString(QStringLiteral("token")).value_or(QString()); }

// Converts to local time before taking the date, so the day is the student's own: 20:30 UTC is
// already the next day at UTC+5:30. The English locale keeps the month names in the language of
// the other texts.
QString dayText(const QDateTime& when) { return QLocale(QLocale::English).toString(when.toLocalTime().date(), QStringLiteral("d MMM yyyy")); }

KitText::StyleFor mutedBody() {
    // Returns a function instead of a finished style, so the muted colour is looked up for the
    // widget passed in at each call.
    return [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); };
}

// A small text action with an icon: "Edit", "Delete", "Previous reflections".
CtaButton* linkButton(const QString& label, const QString& icon, std::function<void()> onTap, QWidget* parent) {
    auto* button = new CtaButton(CtaButton::Kind::link, label, icon, std::move(onTap), 32, parent);
    button->setAccessibleName(label);
    return button;
}

// Title, close icon: the head of both sheets.
QWidget* sheetHead(const QString& title, QWidget* sheet, QWidget** closeOut) {
    auto* head = new QWidget(sheet);
    auto* row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    auto* text = new KitText(title, &AppTokens::titleMd, head);
    text->setObjectName(QStringLiteral("sheetTitle"));
    row->addWidget(text, 1);
    auto* close = new IconButton(QStringLiteral("close"), &AppTokens::ink2, QStringLiteral("Close"), head);
    close->setObjectName(QStringLiteral("sheetClose"));
    close->setAccessibleName(QStringLiteral("Close"));
    // The sheet is the context object, so the connection ends with it. No result is passed here,
    // which the editor's show() turns into "nothing saved".
    QObject::connect(close, &IconButton::clicked, sheet, [sheet] { Overlays::close(sheet); });
    row->addWidget(close);
    // The editor asks for the button so that it can disable it during a save; the history sheet
    // passes nullptr.
    if (closeOut) *closeOut = close;
    return head;
}

}  // namespace reflection_views_detail
}  // namespace

using namespace reflection_views_detail;

// ---- card -------------------------------------------------------------------------------------

ReflectionCard::ReflectionCard(QString userExamId, QString examId, std::optional<qint64> attemptNumber, ReflectionService service,
                               QWidget* parent)
    : QWidget(parent), userExamId_(std::move(userExamId)), examId_(std::move(examId)), attemptNumber_(attemptNumber),
      service_(std::move(service)) {
    setObjectName(QStringLiteral("reflectionCard"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    // Draws the loading gap, as nothing has been fetched yet; column_ must be set by now.
    rebuild();
}

void ReflectionCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    // One fetch per card: later show events return above, and from then on the edits made through
    // the card keep reflection_ current.
    started_ = true;
    startTask(QStringLiteral("reflection card"), load());
}

QCoro::Task<void> ReflectionCard::load() {
    QPointer<ReflectionCard> self(this);
    auto fetch = service_.fetch(reflectionToken(), userExamId_);
    auto result = co_await std::move(fetch);
    // Leaving the report during the fetch may destroy the card, so this check comes before any
    // member is written.
    if (!self) co_return;
    reflection_ = std::move(result);
    loading_ = false;
    rebuild();
}

void ReflectionCard::rebuild() {
    // Saving or deleting changes what the card says, not whether the student has it open: the
    // fold of the card drawn before stands in until a saved flag is read.
    const std::optional<bool> keptOpen = card_ ? std::optional<bool>(card_->expanded()) : std::nullopt;
    // Has to come after the fold was read, since card_ points to the widget that is removed here.
    // card_ is not to be used again until the new card is assigned at the end.
    clearLayout(column_);
    // A thin gap holds the place until load() is done. This return can't leave an old card_
    // behind: the first card is only built once loading_ is false, and nothing here sets it back.
    if (loading_) {
        auto* gap = new QWidget(this);
        gap->setFixedHeight(4);
        column_->addWidget(gap);
        return;
    }
    // hasReflection() must imply that reflection_ holds a value, because the branches below
    // dereference it without another check.
    const bool has = hasReflection();
    CollapsibleInsightCard::Config config;
    config.icon = QStringLiteral("edit_note");
    config.storageKey = QStringLiteral("insights.reflection");
    config.eyebrow = attemptNumber_ ? QStringLiteral("ATTEMPT %1 REFLECTION").arg(*attemptNumber_) : QStringLiteral("YOUR REFLECTION");
    config.title = has ? QStringLiteral("Your reflection") : QStringLiteral("Add a reflection");
    // Three cases: the prompt when there is no reflection, the day of the last change when that is
    // known, and a fixed text when a reflection has no updatedAt.
    config.subtitle = !has ? QStringLiteral("Tap to log what felt good, what blanked, what to fix")
                      : reflection_->updatedAt ? QStringLiteral("Updated ") + dayText(*reflection_->updatedAt)
                                               : QStringLiteral("Last attempt");
    // On the first build the card is open if there is nothing written yet, so the prompt shows,
    // and folded if there is a reflection. Later builds keep the fold: saving a first reflection
    // from an open card gives keptOpen true, where !has alone would be false and fold it.
    config.initiallyExpanded = keptOpen.value_or(!has);

    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    col->setSpacing(Space::s8);
    // Stays null without a reflection, so the card gets no Edit or Delete then.
    QWidget* trailing = nullptr;
    if (has) {
        auto* text = new KitText(reflection_->text, &AppTokens::body, body);
        text->setObjectName(QStringLiteral("reflectionText"));
        col->addWidget(text);
        // The tap only starts a member coroutine, which works on the card and not on the button or
        // its lambda. That matters for Edit, Add and Delete, whose coroutines may call rebuild()
        // and so remove the very button that started them.
        auto* history = linkButton(QStringLiteral("Previous reflections"), QStringLiteral("history"),
                                   [this] { startTask(QStringLiteral("reflection history"), openHistory()); }, body);
        history->setObjectName(QStringLiteral("historyButton"));
        col->addWidget(history, 0, Qt::AlignRight);
        trailing = new QWidget;
        auto* actions = new QHBoxLayout(trailing);
        actions->setContentsMargins(0, 0, 0, 0);
        actions->setSpacing(0);
        auto* edit = linkButton(QStringLiteral("Edit"), QStringLiteral("edit"), [this] { startTask(QStringLiteral("reflection edit"), openEditor()); }, trailing);
        edit->setObjectName(QStringLiteral("editButton"));
        auto* remove = linkButton(QStringLiteral("Delete"), QStringLiteral("delete"),
                                  [this] { startTask(QStringLiteral("reflection delete"), confirmDelete()); }, trailing);
        remove->setObjectName(QStringLiteral("deleteButton"));
        actions->addWidget(edit);
        actions->addWidget(remove);
    } else {
        auto* add = new CtaButton(CtaButton::Kind::ghost,
                                  QStringLiteral("Add a quick reflection on this attempt — what felt good, what blanked, what to fix."),
                                  QStringLiteral("add"), [this] { startTask(QStringLiteral("reflection add"), openEditor()); }, 56, body);
        add->setObjectName(QStringLiteral("addReflection"));
        add->setAccessibleName(QStringLiteral("Add a reflection"));
        col->addWidget(add);
    }
    card_ = new CollapsibleInsightCard(config, body, trailing, this);
    column_->addWidget(card_);
}

QCoro::Task<void> ReflectionCard::openEditor() {
    QPointer<ReflectionCard> self(this);
    // The editor starts from the current text, or an empty one when adding, and works with its own
    // copy of the service.
    auto show = ReflectionEditorSheet::show(this, hasReflection() ? reflection_->text : QString(), userExamId_, service_);
    std::optional<MockReflection> saved = co_await std::move(show);
    // An empty result means that the sheet was closed without a save, so the card stays as it is.
    // A saved reflection is taken over directly, without fetching it again.
    if (!self || !saved) co_return;
    reflection_ = std::move(saved);
    rebuild();
}

QCoro::Task<void> ReflectionCard::openHistory() {
    auto show = ReflectionHistorySheet::show(this, examId_, service_);
    // Nothing of the card is used after this wait, so it needs no QPointer, unlike the editor and
    // delete flows.
    co_await std::move(show);
}

// Asks first, then removes on the server, and only then changes the card. There are two waits, and
// the card may go away in either, so self is checked after both.
QCoro::Task<void> ReflectionCard::confirmDelete() {
    QPointer<ReflectionCard> self(this);
    auto* dialog = new QWidget;
    dialog->setObjectName(QStringLiteral("deleteReflectionDialog"));
    auto* col = new QVBoxLayout(dialog);
    col->setSpacing(Space::s12);
    col->addWidget(new KitText(QStringLiteral("Delete reflection?"), &AppTokens::titleMd, dialog));
    col->addWidget(new KitText(QStringLiteral("This removes your reflection on this attempt. Other attempts' reflections stay intact."),
                               mutedBody(), dialog));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // The value passed to close() is what the wait below receives as answer: false here, true for
    // Delete.
    auto* cancel = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Cancel"), {}, [dialog] { Overlays::close(dialog, false); }, 40, dialog);
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    auto* confirm = new CtaButton(CtaButton::Kind::danger, QStringLiteral("Delete"), {}, [dialog] { Overlays::close(dialog, true); }, 40, dialog);
    confirm->setFill(kit_color::fixed(QColor::fromRgba(kDeleteRed)));
    confirm->setObjectName(QStringLiteral("confirmDelete"));
    confirm->setAccessibleName(QStringLiteral("Delete"));
    row->addWidget(cancel);
    row->addWidget(confirm);
    col->addLayout(row);
    auto ask = Overlays::showDialog(this, dialog);
    const QVariant answer = co_await std::move(ask);
    // A dialog closed without a value gives an invalid QVariant, whose toBool() is false, so it
    // counts as Cancel.
    if (!self || !answer.toBool()) co_return;
    auto remove = service_.remove(reflectionToken(), userExamId_);
    const bool removed = co_await std::move(remove);
    // The reflection leaves the card only once the service reports it removed; otherwise the card
    // keeps showing it.
    if (!self || !removed) co_return;
    reflection_.reset();
    rebuild();
}

// ---- editor -----------------------------------------------------------------------------------

ReflectionEditorSheet::ReflectionEditorSheet(QString initialText, QString userExamId, ReflectionService service, QWidget* parent)
    : QWidget(parent), userExamId_(std::move(userExamId)), service_(std::move(service)) {
    setObjectName(QStringLiteral("reflectionEditor"));
    setMinimumWidth(520);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s12);
    col->addWidget(new sheet_parts::GrabHandle(40, this), 0, Qt::AlignHCenter);
    // The title follows from the starting text: empty means adding, anything else editing. close_
    // is filled in here and must be set before setSaving() can run.
    col->addWidget(sheetHead(initialText.isEmpty() ? QStringLiteral("Add Reflection") : QStringLiteral("Edit Reflection"), this, &close_));
    field_ = new sheet_parts::NoteField(QStringLiteral("What felt good, what blanked, what to fix next time..."), 5, 8, this);
    field_->setObjectName(QStringLiteral("reflectionField"));
    field_->editor()->setAccessibleName(QStringLiteral("Reflection"));
    // A hardware keyboard types here: there is no on-screen keyboard to capitalise sentences or
    // for the sheet to rise above.
    field_->setText(initialText);
    // Connected after the starting text is set, because limitLength() writes to counter_, which
    // doesn't exist yet at that point. The call at the end of the constructor makes up for the
    // missed signal.
    connect(field_->editor(), &QPlainTextEdit::textChanged, this, &ReflectionEditorSheet::limitLength);
    col->addWidget(field_);
    counter_ = new KitText(QString(), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this);
    counter_->setObjectName(QStringLiteral("reflectionCounter"));
    counter_->setAlignment(Qt::AlignRight);
    col->addWidget(counter_);
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s12);
    cancel_ = new CtaButton(CtaButton::Kind::outline, QStringLiteral("Cancel"), {}, [this] { Overlays::close(this); }, 48, this);
    cancel_->setAccessibleName(QStringLiteral("Cancel"));
    saveButton_ = new CtaButton(CtaButton::Kind::primary, QStringLiteral("Save Reflection"), QStringLiteral("check"),
                                [this] { startTask(QStringLiteral("reflection save"), save()); }, 48, this);
    saveButton_->setObjectName(QStringLiteral("saveReflection"));
    saveButton_->setAccessibleName(QStringLiteral("Save Reflection"));
    row->addWidget(cancel_, 1);
    // Stretch factors of 1 and 2 give Save about two thirds of the row.
    row->addWidget(saveButton_, 2);
    col->addLayout(row);
    // Sets the first count, and cuts a starting text that is over the limit.
    limitLength();
}

QCoro::Task<std::optional<MockReflection>> ReflectionEditorSheet::show(QWidget* context, QString initialText, QString userExamId,
                                                                       ReflectionService service) {
    // Created without a parent and handed to the overlay, so a caller deals only with the returned
    // reflection, never with the sheet.
    auto* sheet = new ReflectionEditorSheet(std::move(initialText), std::move(userExamId), std::move(service));
    auto open = Overlays::showSheet(context, sheet);
    const QVariant result = co_await std::move(open);
    // Cancel and the close icon end up here with no reflection. canConvert() alone would also
    // accept a type that merely converts, so the exact type is compared as well; a bool, for
    // instance, gives nullopt.
    if (!result.canConvert<MockReflection>() || result.metaType() != QMetaType::fromType<MockReflection>()) co_return std::nullopt;
    co_return result.value<MockReflection>();
}

// Keeps the text within the limit and the counter current.
void ReflectionEditorSheet::limitLength() {
    QString text = field_->text();
    if (text.size() > kMaxLength) {
        // Writing the shortened text back would emit textChanged and run this slot again from
        // inside itself. The blocker silences the editor until the end of this block.
        const QSignalBlocker quiet(field_->editor());
        // Cuts the end of the whole text, wherever the extra characters went in: a paste in the
        // middle stays and pushes out the last words.
        text.truncate(kMaxLength);
        field_->setText(text);
        // Replacing the text loses the cursor's place, so it goes to the end, where typing can go
        // on.
        field_->editor()->moveCursor(QTextCursor::End);
    }
    // text is already shortened here, so the first number never passes the second.
    counter_->setText(QStringLiteral("%1/%2").arg(text.size()).arg(kMaxLength));
}

// Keeps the flag and the three buttons in step. While a request runs, neither Close nor Cancel can
// take the sheet away under it, and the flag makes save() ignore another tap.
void ReflectionEditorSheet::setSaving(bool saving) {
    saving_ = saving;
    close_->setEnabled(!saving);
    cancel_->setActive(!saving);
    saveButton_->setLoading(saving);
}

QCoro::Task<void> ReflectionEditorSheet::save() {
    if (saving_) co_return;
    // Spaces and line breaks at the ends are not sent, and a text made only of them counts as
    // empty. The field keeps what was typed.
    const QString text = field_->text().trimmed();
    if (text.isEmpty()) {
        // The message runs as its own task, so save() ends at once and doesn't wait for it to
        // disappear.
        startTask(QStringLiteral("reflection empty"), BottomToast::showSnackBar(this, QStringLiteral("Reflection cannot be empty."), AppTokens::ink(this), 4000));
        co_return;
    }
    QPointer<ReflectionEditorSheet> self(this);
    setSaving(true);
    auto upsert = service_.upsert(reflectionToken(), text, userExamId_);
    std::optional<MockReflection> saved = co_await std::move(upsert);
    // The sheet can still go away by other means than its buttons, together with the page for
    // example, so it is checked before the buttons are touched.
    if (!self) co_return;
    // Comes before the result is looked at, so that after a failure the sheet stays open with its
    // text and working buttons for another try.
    setSaving(false);
    if (!saved) {
        startTask(QStringLiteral("reflection failed"),
                  BottomToast::showSnackBar(this, QStringLiteral("Couldn't save reflection. Try again."), AppTokens::ink(this), 4000));
        co_return;
    }
    // Wraps the reflection itself, not the optional: show() compares the exact type, and a wrapped
    // optional would read as nothing saved.
    Overlays::close(this, QVariant::fromValue(*saved));
}

// ---- history ----------------------------------------------------------------------------------

ReflectionHistorySheet::ReflectionHistorySheet(QString examId, ReflectionService service, QWidget* parent)
    : QWidget(parent), examId_(std::move(examId)), service_(std::move(service)) {
    setObjectName(QStringLiteral("reflectionHistory"));
    setMinimumWidth(520);
    // One share for all three values leaves no range between them: in a window 900 px high the
    // sheet is 630 px.
    kit_host::setDraggableSheetHeight(this, kHistoryShare, kHistoryShare, kHistoryShare);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s12);
    col->addWidget(new sheet_parts::GrabHandle(40, this), 0, Qt::AlignHCenter);
    col->addWidget(sheetHead(QStringLiteral("Previous Reflections"), this, nullptr));
    auto scroll = PageScroll::make(this, QMargins(0, 0, 0, 0), Space::s8);
    list_ = scroll.column;
    col->addWidget(scroll.area, 1);
    // list_ must be set by now. The spinner is drawn first, then the fetch starts right in the
    // constructor, as show() creates the sheet at the moment it opens.
    rebuild();
    startTask(QStringLiteral("reflection history load"), load());
}

QCoro::Task<void> ReflectionHistorySheet::show(QWidget* context, QString examId, ReflectionService service) {
    // A new sheet for each opening, so the list is fetched afresh and includes a reflection saved
    // a moment ago.
    auto open = Overlays::showSheet(context, new ReflectionHistorySheet(std::move(examId), std::move(service)));
    co_await std::move(open);
}

QCoro::Task<void> ReflectionHistorySheet::load() {
    QPointer<ReflectionHistorySheet> self(this);
    auto list = service_.listForExam(reflectionToken(), examId_);
    MockReflectionList result = co_await std::move(list);
    // The sheet may be closed while its list is still loading; the reply is then dropped.
    if (!self) co_return;
    reflections_ = std::move(result.reflections);
    loading_ = false;
    rebuild();
}

void ReflectionHistorySheet::rebuild() {
    clearLayout(list_);
    // The widget that the scrolling column is laid out on. It is the parent of everything built
    // below, so that the content scrolls with the column.
    QWidget* holder = list_->parentWidget();
    if (loading_) {
        list_->addWidget(new KitSpinner(28, 3, &AppTokens::accent, holder), 0, Qt::AlignCenter);
        return;
    }
    if (reflections_.isEmpty()) {
        auto* empty = new QWidget(holder);
        empty->setObjectName(QStringLiteral("historyEmpty"));
        auto* col = new QVBoxLayout(empty);
        col->setSpacing(Space::s8);
        // This stretch and the one after the note share the spare height, which centres the
        // message vertically.
        col->addStretch(1);
        col->addWidget(new KitIconView(QStringLiteral("sticky_note_2"), 40, &AppTokens::muted, empty), 0, Qt::AlignHCenter);
        auto* title = new KitText(QStringLiteral("No reflections yet for this exam."), &AppTokens::titleSm, empty);
        title->setAlignment(Qt::AlignCenter);
        col->addWidget(title);
        auto* note = new KitText(QStringLiteral("Each attempt can carry one reflection — a private note for your future self."), mutedBody(), empty);
        note->setAlignment(Qt::AlignCenter);
        col->addWidget(note);
        col->addStretch(1);
        list_->addWidget(empty, 1);
        return;
    }
    for (const MockReflection& r : reflections_) {
        auto* entry = new TintBox(&AppTokens::border, 0.0, 1.0, 12, holder);
        entry->setObjectName(QStringLiteral("historyEntry"));
        auto* col = new QVBoxLayout(entry);
        col->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
        col->setSpacing(Space::s8);
        auto* top = new QHBoxLayout;
        // A missing number counts as 0, so both a missing number and 0 get no pill, and the
        // dereference below is only reached with a value.
        if (r.attemptNumber.value_or(0) > 0) {
            auto* pill = new TintPill(QStringLiteral("Attempt %1").arg(*r.attemptNumber), AppTokens::accent(this), entry);
            pill->setObjectName(QStringLiteral("attemptPill"));
            top->addWidget(pill);
        }
        // Added with or without a pill, so the date stays at the right edge in both cases.
        top->addStretch(1);
        if (r.updatedAt) {
            auto* date = new KitText(dayText(*r.updatedAt), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, entry);
            date->setObjectName(QStringLiteral("entryDate"));
            top->addWidget(date);
        }
        col->addLayout(top);
        col->addWidget(new KitText(r.text, &AppTokens::body, entry));
        entry->setAccessibleName(r.text);
        list_->addWidget(entry);
    }
    // Takes up the height left under a short list, so the entries stay together at the top instead
    // of spreading out.
    list_->addStretch(1);
}
