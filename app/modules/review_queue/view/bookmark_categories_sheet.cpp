/*
 * A sheet that edits the category, note and colour kept for one bookmarked question. show() loads
 * the stored record, builds the sheet from it and waits for it to close. The chips and the note
 * field change only the sheet's own state; the preferences are written when save() or
 * removeRecord() runs, and both then close the sheet. save() hands its record back as a variant
 * map, which show() turns into a BookmarkMeta again through fromAnswer(), so the keys on both
 * sides must match.
 */
#include "app/modules/review_queue/view/bookmark_categories_sheet.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/review_queue/view/review_palette.h"
#include "app/services/storage/preferences.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

namespace {

// A category chip: filled with the accent when chosen, else a faint wash with an accent outline.
class BookmarkCategoryChip : public Tappable {
public:
    // The chip holds no chosen state of its own: it asks the callback at each paint, so whoever
    // changes the choice must also repaint the chips.
    BookmarkCategoryChip(QString label, std::function<bool()> chosen, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), label_(std::move(label)), chosen_(std::move(chosen)), onTap_(std::move(onTap)) {
        setAccessibleName(label_);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(36);
    }
    QSize sizeHint() const override {
        // The width of the label in the same weighted font that paintEvent() uses, plus 14 pixels
        // on each side; a change of font in one place needs the same change in the other.
        return {QFontMetrics(sheet_parts::weighted(AppTokens::caption(this), 600).font).horizontalAdvance(label_) + 28, 36};
    }
    bool chosen() const { return chosen_(); }

protected:
    void tap() override { if (onTap_) onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        const QColor accent = AppTokens::accent(this);
        const bool on = chosen_();
        p.setBrush(on ? accent : review_palette::tint(accent, this));
        p.setPen(QPen(accent, 1));
        p.drawRoundedRect(box, 18, 18);
        const TextStyle s = sheet_parts::weighted(AppTokens::caption(this), 600);
        p.setFont(s.font);
        p.setPen(on ? AppTokens::onAccent(this) : accent);
        p.drawText(box, Qt::AlignCenter, label_);
        paintFocusRing(p, box, 18);
    }

private:
    QString label_;
    std::function<bool()> chosen_;
    std::function<void()> onTap_;
};

// Packs the record for the sheet's answer. fromAnswer() reads these same four keys, and a key
// missing there would come back as an empty value without an error.
QVariantMap bookmarkMetaAnswer(const BookmarkMeta& m) {
    return {{QStringLiteral("category"), m.category}, {QStringLiteral("note"), m.note}, {QStringLiteral("color"), m.color},
            {QStringLiteral("savedAt"), m.savedAt}};
}

}  // namespace

// Without a stored record the sheet starts at "general" and yellow. With one, it keeps the stored
// colour until a category is tapped, even if that category would now give another colour.
BookmarkCategoriesSheet::BookmarkCategoriesSheet(QString questionId, std::optional<BookmarkMeta> stored, Preferences& preferences, QWidget* parent)
    : QWidget(parent), questionId_(std::move(questionId)), preferences_(preferences),
      category_(stored ? stored->category : QStringLiteral("general")), color_(stored ? stored->color : QStringLiteral("yellow")) {
    setObjectName(QStringLiteral("bookmarkCategoriesSheet"));
    setAccessibleName(QStringLiteral("Bookmark"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s16);
    col->setSpacing(Space::s12);
    col->addWidget(new sheet_parts::GrabHandle(40, this), 0, Qt::AlignHCenter);
    auto* head = new QHBoxLayout;
    head->addWidget(new KitIconView(QStringLiteral("bookmark"), 22, &AppTokens::accent, this));
    head->addWidget(new KitText(QStringLiteral("Bookmark"), [](const QObject* c) { return AppTokens::titleMd(c); }, this), 1);
    col->addLayout(head);
    col->addWidget(new KitText(QStringLiteral("Category"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c)); }, this));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(Space::s8);
    for (const BookmarkMeta::Category& c : BookmarkMeta::categories()) {
        // A copy of its own for each chip: the lambdas below capture it by value and run long
        // after this loop has ended.
        const QString id = c.id;
        auto* chip = new BookmarkCategoryChip(c.label, [this, id] { return category_ == id; }, [this, id] { chooseCategory(id); }, this);
        chip->setObjectName(QStringLiteral("category_") + id);
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    col->addLayout(chips);
    col->addWidget(new KitText(QStringLiteral("Note (optional)"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c)); }, this));
    note_ = new sheet_parts::NoteField(QStringLiteral("Why am I saving this?"), 1, 3, this);
    note_->setObjectName(QStringLiteral("bookmarkNote"));
    note_->editor()->setAccessibleName(QStringLiteral("Note"));
    // Set before the textChanged connection exists, so the counter needs the explicit count() call
    // below to start with the right number.
    if (stored) note_->setText(stored->note);
    auto* counter = new KitText(QString(), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this);
    counter->setObjectName(QStringLiteral("noteCounter"));
    counter->setAlignment(Qt::AlignRight);
    // Counts QString units, the same measure the limit check uses: 12 typed letters show as "12/"
    // followed by the limit. The label is captured by value as a pointer, since the lambda
    // outlives the constructor.
    auto count = [this, counter] { counter->setText(QStringLiteral("%1/%2").arg(note_->text().size()).arg(BookmarkMeta::kNoteLimit)); };
    count();
    // At most 280 characters, however they arrive (typed or pasted).
    connect(note_->editor(), &QPlainTextEdit::textChanged, this, [this, count] {
        const QString text = note_->text();
        if (text.size() > BookmarkMeta::kNoteLimit) {
            // setText() would fire textChanged again and re-enter this handler; the blocker
            // silences the editor until the end of this block.
            const QSignalBlocker block(note_->editor());
            note_->setText(text.left(BookmarkMeta::kNoteLimit));
            // Replacing the text does not keep the cursor where it was, so it is put at the end,
            // where typing can go on.
            note_->editor()->moveCursor(QTextCursor::End);
        }
        // Runs after the cut, so the counter shows the length that was kept.
        count();
    });
    col->addWidget(note_);
    col->addWidget(counter);
    auto* row = new QHBoxLayout;
    using sheet_parts::CtaButton;
    // Remove is offered only when there is a record to forget; the stretch after it keeps Save at
    // the right edge either way.
    if (stored) {
        auto* remove = new CtaButton(CtaButton::Kind::danger, QStringLiteral("Remove"), QStringLiteral("delete_outline"), [this] { removeRecord(); }, 40, this);
        remove->setAccessibleName(QStringLiteral("Remove"));
        row->addWidget(remove);
    }
    row->addStretch(1);
    auto* save = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Save"), QStringLiteral("bookmark_added"), [this] { this->save(); }, 40, this);
    save->setAccessibleName(QStringLiteral("Save"));
    row->addWidget(save);
    col->addLayout(row);
}

// Gives the saved record, or nothing when the sheet closes without one. The caller can't tell a
// removal from a dismissal by the answer and has to read the preferences again if that matters.
QCoro::Task<std::optional<BookmarkMeta>> BookmarkCategoriesSheet::show(QWidget* context, QString questionId) {
    Preferences& preferences = Preferences::instance();
    const std::optional<BookmarkMeta> stored = BookmarkMeta::load(preferences, questionId);
    // Checked before the sheet is created, so no widget is left without an owner when there is
    // nothing to open it over.
    if (!context) co_return std::nullopt;
    auto shown = Overlays::showSheet(context, new BookmarkCategoriesSheet(questionId, stored, preferences));
    const QVariant answer = co_await std::move(shown);
    co_return fromAnswer(answer);
}

// The colour follows the category and is set with it, so the two are saved as a pair. The chips
// read category_ while painting and need the update() to show the move.
void BookmarkCategoriesSheet::chooseCategory(const QString& id) {
    category_ = id;
    color_ = BookmarkMeta::colorOf(id);
    for (QWidget* w : findChildren<BookmarkCategoryChip*>()) w->update();
}

// Writes the record before closing, so it is already stored when the code waiting in show()
// resumes.
void BookmarkCategoriesSheet::save() {
    BookmarkMeta meta;
    meta.category = category_;
    // Trimmed only here: the field and its counter keep the outer spaces while the student types.
    meta.note = note_->text().trimmed();
    meta.color = color_;
    meta.savedAt = Clock::now().toLocalTime();
    BookmarkMeta::save(preferences_, questionId_, meta);
    Overlays::close(this, bookmarkMetaAnswer(meta));
}

void BookmarkCategoriesSheet::removeRecord() {
    BookmarkMeta::remove(preferences_, questionId_);
    // Closes without a record, which fromAnswer() reports as none.
    Overlays::close(this);
}

std::optional<BookmarkMeta> BookmarkCategoriesSheet::fromAnswer(const QVariant& answer) {
    // The type is what separates a save from the other ways to close: anything but a map means no
    // record. An empty note is still a record.
    if (answer.typeId() != QMetaType::QVariantMap) return std::nullopt;
    const QVariantMap m = answer.toMap();
    BookmarkMeta meta;
    meta.category = m.value(QStringLiteral("category")).toString();
    meta.note = m.value(QStringLiteral("note")).toString();
    meta.color = m.value(QStringLiteral("color")).toString();
    meta.savedAt = m.value(QStringLiteral("savedAt")).toDateTime();
    return meta;
}
