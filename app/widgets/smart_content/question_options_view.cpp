/*
 * Shows answer options as lettered rows inside one widget, painting simple rows from text
 * documents and hosting a child view for rows that cannot be drawn that way. rebuild() makes the
 * documents or views, layoutRows() caches their positions for one width, and painting, hit testing
 * and accessibility all read that cache. Mouse, keyboard and assistive tools only emit
 * optionActivated; the choice itself changes through setChosen(). Rows are no widgets of their
 * own, so focus, hover and press are kept as row indexes, and accessible objects are made per row.
 */
#include "app/widgets/smart_content/question_options_view.h"

#include <QAbstractTextDocumentLayout>
#include <algorithm>
#include <cmath>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextDocument>
#include <QTimer>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/services/settings/stem_formatting_service.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/smart_content/smart_question_content.h"

namespace {
namespace question_options_view_detail {

constexpr int kPadX = 12;
constexpr int kPadY = 8;
constexpr int kLetterGap = 10;
constexpr double kRadius = 10;

// Index 0 gives "A.", index 2 gives "C.".
QString letterOf(int index) { return QString(QChar(char16_t(u'A' + index))) + QLatin1Char('.'); }

QFont letterFont(const QWidget* w, double size) { return AppTokens::base(w, 700, size, AppTokens::accent(w)).font; }

// One row, as assistive tools see it: a radio button with its name, place and press action.
// The view owns the row objects (they live as long as its options do).
class OptionAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    OptionAccessible(QuestionOptionsView* view, int row) : view_(view), row_(row) {}

    // Assistive tools can hold this object after the view has gone or its options have shrunk, so
    // both are checked before a row is read.
    bool isValid() const override { return view_ && row_ < view_->count(); }
    // A row has no QObject; Qt finds it through the id it is registered under in
    // OptionsAccessible::child().
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ && view_->window() ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (t == QAccessible::Name) return view_->rowName(row_);
        if (t == QAccessible::Description) return view_->rowText(row_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = view_->rowRect(row_);
        // Assistive tools work in screen coordinates, while rowRect() is in the view's own.
        return QRect(view_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::RadioButton; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.checkable = true;
        s.checked = view_->chosen() == row_;
        s.focused = view_->focusedRow() == row_;
        s.invisible = !view_->isVisible();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast picks the action base explicitly: with two base classes its address differs
        // from the object's, and the void pointer loses the type.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        // Emits the same signal as a click and leaves chosen_ alone, so the receiver decides
        // whether the row becomes chosen.
        if (isValid() && action == pressAction()) emit view_->optionActivated(row_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Turns null when the view is destroyed, which makes isValid() false.
    QPointer<QuestionOptionsView> view_;
    int row_;
};

// The view as a list of its rows. The rows' interfaces are made when first asked for and kept
// by id, as Qt wants for objects without a QObject of their own.
class OptionsAccessible : public QAccessibleWidget {
public:
    explicit OptionsAccessible(QuestionOptionsView* view) : QAccessibleWidget(view, QAccessible::List) {}
    // The registered rows belong to Qt's accessibility cache, so they have to be removed from it
    // explicitly.
    ~OptionsAccessible() override { dropRows(); }

    int childCount() const override { return view()->count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= view()->count()) return nullptr;
        auto it = ids_.constFind(index);
        // An id may no longer lead to an interface; then a new one is made and its id replaces the
        // old entry.
        if (it != ids_.constEnd()) {
            if (QAccessibleInterface* known = QAccessible::accessibleInterface(*it)) return known;
        }
        auto* made = new OptionAccessible(view(), index);
        ids_.insert(index, QAccessible::registerAccessibleInterface(made));
        return made;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Finds only rows that child() has already made; others give -1.
        for (auto it = ids_.constBegin(); it != ids_.constEnd(); ++it)
            if (QAccessible::accessibleInterface(*it) == child) return it.key();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const int row = view()->rowAt(view()->mapFromGlobal(QPoint(x, y)));
        return row >= 0 ? child(row) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const int row = view()->focusedRow();
        return row >= 0 ? child(row) : nullptr;
    }
    // Rows past the new count go (the options changed).
    void dropRows(int from = 0) {
        // Removes the rows from index `from` upwards, so 0 removes all of them. erase() returns
        // the next entry, which is why the loop head does not advance.
        for (auto it = ids_.begin(); it != ids_.end();) {
            if (it.key() < from) {
                ++it;
                continue;
            }
            QAccessible::deleteAccessibleInterface(*it);
            it = ids_.erase(it);
        }
    }

private:
    // The cast holds because the constructor accepts no other widget type.
    QuestionOptionsView* view() const { return static_cast<QuestionOptionsView*>(widget()); }
    mutable QHash<int, QAccessible::Id> ids_;
};

QAccessibleInterface* accessibleFor(const QString&, QObject* object) {
    // Null for other objects lets Qt go on to its other factories.
    if (auto* view = qobject_cast<QuestionOptionsView*>(object)) return new OptionsAccessible(view);
    return nullptr;
}

}  // namespace question_options_view_detail
}  // namespace

using namespace question_options_view_detail;

QuestionOptionsView::QuestionOptionsView(QStringList options, double fontSize, ContentEnv env, QWidget* parent)
    : QWidget(parent), fontSize_(fontSize), env_(env) {
    // The static installs the factory once for the process, however many views are made; the comma
    // expression only gives it a value to hold.
    static const bool accessibleInstalled = (QAccessible::installFactory(accessibleFor), true);
    Q_UNUSED(accessibleInstalled);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (env_.stemFormatting) connect(env_.stemFormatting, &StemFormattingService::levelChanged, this, &QuestionOptionsView::rebuild);
    for (QString& text : options) rows_.push_back(Row{std::move(text), nullptr, nullptr, 0, 0});
    rebuild();
}

QuestionOptionsView::~QuestionOptionsView() = default;

void QuestionOptionsView::setOptions(const QStringList& options) {
    rows_.clear();
    for (const QString& text : options) rows_.push_back(Row{text, nullptr, nullptr, 0, 0});
    // Old indexes mean nothing for the new options: no row is chosen, hovered or pressed, and key
    // focus starts at the first.
    chosen_ = -1;
    focused_ = 0;
    hovered_ = pressed_ = -1;
    if (QAccessible::isActive()) {
        // accessibleFor() makes an OptionsAccessible for this class, which the cast relies on. All
        // row objects are dropped, so none goes on standing for an option that was replaced.
        if (auto* iface = static_cast<OptionsAccessible*>(QAccessible::queryAccessibleInterface(this))) iface->dropRows(0);
    }
    rebuild();
}

// Builds each row's document, or a content view for a row that needs one.
void QuestionOptionsView::rebuild() {
    const QFontMetrics letters(letterFont(this, fontSize_));
    // One width, measured on a wide letter, serves every row, so the option texts line up whatever
    // their letters are.
    letterWidth_ = letters.horizontalAdvance(QStringLiteral("M.")) + 2;
    letterHeight_ = letters.height();
    for (QObject* child : children())
        if (auto* view = qobject_cast<SmartQuestionContent*>(child)) {
            // deleteLater() leaves the old views alive until the event loop runs, so they are
            // hidden now to keep them from showing over the new rows.
            view->hide();
            view->deleteLater();
        }
    for (Row& row : rows_) {
        row.view = nullptr;
        // A null document means the row cannot be painted from one and needs a content view.
        row.document.reset(SmartQuestionContent::singleDocument(this, row.raw, fontSize_, env_));
        if (row.document) continue;
        row.view = new SmartQuestionContent(row.raw, fontSize_, env_, this);
        // Qt does not show a child added to a parent that is already visible.
        if (isVisible()) row.view->show();
    }
    // Forces the next layoutRows() to measure again even if the width is unchanged.
    laidOutWidth_ = -1;
    updateGeometry();
    // A view not yet placed lays its rows out when it gets its width (resizeEvent).
    if (isVisible()) placeViews();
    update();
}

int QuestionOptionsView::letterWidth() const { return letterWidth_; }

// What is left beside the letter: at width 400 with letters 22 wide, 400 - 24 - 22 - 10 = 344. The
// floor of 40 keeps a very narrow view from asking for a zero or negative text width.
int QuestionOptionsView::textWidth(int width) const { return std::max(40, width - 2 * kPadX - letterWidth() - kLetterGap); }

// Measures only when the width differs from the last one, so callers can ask for each row or event
// at little cost. Row contents must not change without resetting laidOutWidth_, as rebuild() does.
void QuestionOptionsView::layoutRows(int width) const {
    if (width == laidOutWidth_) return;
    laidOutWidth_ = width;
    const int tw = textWidth(width);
    const int letterHeight = letterHeight_;
    int top = 0;
    for (const Row& constRow : rows_) {
        // Position and height are cached results, which const callers such as heightForWidth() and
        // rowRect() must be able to refresh.
        Row& row = const_cast<Row&>(constRow);
        int content = 0;
        if (row.document) {
            row.document->setTextWidth(tw);
            // Rounded up, so a fractional height does not cut into the last line.
            content = int(std::ceil(row.document->size().height()));
        } else if (row.view && !row.view->isHidden()) {
            content = row.view->heightForWidth(tw);
        }
        row.top = top;
        // A row is at least as tall as its letter: text 10 high beside a letter of 18 gives 18 +
        // 16 = 34.
        row.height = std::max(content, letterHeight) + 2 * kPadY;
        top += row.height + Space::s8;
    }
    // The gap added after the last row is taken off again.
    laidOutHeight_ = rows_.empty() ? 0 : top - Space::s8;
}

int QuestionOptionsView::heightForWidth(int width) const {
    layoutRows(width);
    return laidOutHeight_;
}

// Without laying the rows out: a layout asks for the hint before it knows the width, and the
// height it uses comes from heightForWidth. Once laid out, the hint is that height.
QSize QuestionOptionsView::sizeHint() const {
    if (laidOutWidth_ > 0) return QSize(laidOutWidth_, laidOutHeight_);
    const int line = letterHeight_ + 2 * kPadY;
    return QSize(kHintWidth, rows_.empty() ? 0 : int(rows_.size()) * (line + Space::s8) - Space::s8);
}
QSize QuestionOptionsView::minimumSizeHint() const { return QSize(120, 0); }

QRect QuestionOptionsView::rowRect(int index) const {
    if (index < 0 || index >= count()) return {};
    // Lays out first, so positions fit the current width even before the first paint.
    layoutRows(width());
    const Row& row = rows_[size_t(index)];
    return QRect(0, row.top, width(), row.height);
}

// A point in the gap between two rows belongs to neither and gives -1.
int QuestionOptionsView::rowAt(const QPoint& point) const {
    for (int i = 0; i < count(); ++i)
        if (rowRect(i).contains(point)) return i;
    return -1;
}

QString QuestionOptionsView::rowText(int index) const {
    if (index < 0 || index >= count()) return {};
    const Row& row = rows_[size_t(index)];
    if (row.document) return row.document->toPlainText().trimmed();
    return row.view ? row.view->plainText().trimmed() : QString();
}

QString QuestionOptionsView::rowName(int index) const {
    if (index < 0 || index >= count()) return {};
    // Gives for example "Option B: 12 cm, chosen". The three values go in with one arg() call, so
    // a "%3" inside the option's own text is not replaced.
    return QStringLiteral("Option %1: %2%3")
        .arg(QChar(char16_t(u'A' + index)), rowText(index), index == chosen_ ? QStringLiteral(", chosen") : QString());
}

bool QuestionOptionsView::isPainted(int index) const {
    return index >= 0 && index < count() && rows_[size_t(index)].document != nullptr;
}

void QuestionOptionsView::setChosen(int index) {
    // Any index without a row clears the choice.
    if (index < -1 || index >= count()) index = -1;
    if (index == chosen_) return;
    const int before = chosen_;
    chosen_ = index;
    // Sent after chosen_ has changed, since assistive tools read the new state back through
    // state(). Both the row that lost the choice and the one that got it are reported; -1 is
    // skipped by notifyState().
    notifyState(before);
    notifyState(chosen_);
    update();
}

void QuestionOptionsView::placeViews() {
    // Painted rows need no placing, so a view without child views puts off its layout until it is
    // painted or measured.
    const bool hostsViews = std::any_of(rows_.begin(), rows_.end(), [](const Row& row) { return row.view != nullptr; });
    if (width() <= 0 || !hostsViews) return;
    layoutRows(width());
    const int left = kPadX + letterWidth() + kLetterGap;
    for (const Row& row : rows_)
        if (row.view) row.view->setGeometry(left, row.top + kPadY, textWidth(width()), row.height - 2 * kPadY);
}

void QuestionOptionsView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeViews();
}

// Sketch, per row:  ╭──────────────────────────────╮
//                   │ A.  option text that wraps   │   chosen: accent-soft fill, accent border
//                   ╰──────────────────────────────╯   focused by keys: the kit's focus ring
void QuestionOptionsView::paintEvent(QPaintEvent* event) {
    layoutRows(width());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont letters = letterFont(this, fontSize_);
    const int left = kPadX + letterWidth() + kLetterGap;
    for (int i = 0; i < count(); ++i) {
        const QRect r = rowRect(i);
        // Rows outside the area to repaint are skipped.
        if (!r.intersects(event->rect())) continue;
        const Row& row = rows_[size_t(i)];
        const bool chosen = i == chosen_;
        const double pen = chosen ? 1.5 : 0.84;
        // Moved inwards by the pen's width, so the border is not cut off at the widget's edge.
        const QRectF box = QRectF(r).adjusted(pen, pen, -pen, -pen);
        QColor fill = chosen ? AppTokens::accentSoft(this) : AppTokens::surface(this);
        if (!chosen && (i == hovered_ || i == pressed_)) fill = AppTokens::surface2(this);
        p.setPen(QPen(chosen ? AppTokens::accent(this) : AppTokens::border(this), pen));
        p.setBrush(fill);
        p.drawRoundedRect(box, kRadius, kRadius);
        // A click sets focused_ too but turns keyboardFocus_ off, so the ring shows only for focus
        // that came by keys.
        if (hasFocus() && i == focused_ && keyboardFocus_) {
            QPainterPath ring;
            ring.addRoundedRect(box.adjusted(-1, -1, 1, 1), kRadius + 1, kRadius + 1);
            p.strokePath(ring, QPen(kit_color::at(AppTokens::accent(this), 0.6), 2));
        }
        p.setPen(AppTokens::accent(this));
        p.setFont(letters);
        // On the option's first line (the document sets its first line a little lower).
        p.drawText(QRect(r.left() + kPadX, r.top() + kPadY + Space::s2, letterWidth(), r.height() - 2 * kPadY), Qt::AlignLeft | Qt::AlignTop,
                   letterOf(i));
        // A hosted view paints its own content as a child widget; such a row gets only its frame
        // and letter here.
        if (!row.document) continue;
        p.save();
        p.translate(r.left() + left, r.top() + kPadY);
        QAbstractTextDocumentLayout::PaintContext context;
        // The clip is wanted in the document's coordinates, so it is shifted back by what the
        // painter was moved. For a row at top 50 with its text at 44, the painter moves by (44,
        // 58) and the clip by (-44, -58).
        context.clip = QRectF(event->rect()).translated(-(r.left() + left), -(r.top() + kPadY));
        context.palette = palette();
        // The default colour, for text that carries none of its own.
        context.palette.setColor(QPalette::Text, AppTokens::ink(this));
        row.document->documentLayout()->draw(&p, context);
        p.restore();
    }
}

void QuestionOptionsView::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint()) : -1;
    if (pressed_ >= 0) {
        // Set before setFocus(), because focusInEvent() leaves the flag as it is for the mouse,
        // and does not run at all if the view already has focus.
        keyboardFocus_ = false;
        focused_ = pressed_;
        setFocus(Qt::MouseFocusReason);
        update();
    }
    event->accept();
}

void QuestionOptionsView::mouseReleaseEvent(QMouseEvent* event) {
    const int row = rowAt(event->position().toPoint());
    const int pressed = pressed_;
    // Cleared before the signal goes out, so a receiver that changes the options finds no press
    // pending.
    pressed_ = -1;
    update();
    // Press and release must meet on the same row, so sliding off it before letting go cancels the
    // click.
    if (event->button() == Qt::LeftButton && row >= 0 && row == pressed) emit optionActivated(row);
}

void QuestionOptionsView::mouseMoveEvent(QMouseEvent* event) {
    const int row = rowAt(event->position().toPoint());
    setCursor(row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Moves within one row do not repaint.
    if (row == hovered_) return;
    hovered_ = row;
    update();
}

void QuestionOptionsView::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    hovered_ = -1;
    update();
}

void QuestionOptionsView::moveFocus(int row) {
    if (row < 0 || row >= count()) return;
    focused_ = row;
    keyboardFocus_ = true;
    notifyFocus();
    update();
}

// Space and Enter choose, up and down move between rows; other keys go on to the page (an exam
// has letter and arrow keys of its own).
void QuestionOptionsView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Activates without choosing, as a click does. The plain return leaves the event accepted,
        // so these keys do not reach the page.
        if (focused_ >= 0 && focused_ < count()) emit optionActivated(focused_);
        return;
    case Qt::Key_Up:
        // On the first row Up falls through to ignore() and goes to the parent, as Down does on
        // the last.
        if (focused_ > 0) return moveFocus(focused_ - 1);
        break;
    case Qt::Key_Down:
        if (focused_ < count() - 1) return moveFocus(focused_ + 1);
        break;
    default: break;
    }
    event->ignore();
}

void QuestionOptionsView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Tab comes in at the first row, Backtab at the last.
    if (event->reason() == Qt::TabFocusReason) focused_ = 0;
    else if (event->reason() == Qt::BacktabFocusReason) focused_ = std::max(0, count() - 1);
    // Other ways in keep the last row; the bounds also hold for an empty view, where the result is
    // 0.
    focused_ = std::clamp(focused_, 0, std::max(0, count() - 1));
    const bool keys = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
                      event->reason() == Qt::ShortcutFocusReason;
    // Tab, Backtab and shortcuts turn the ring on; other reasons, such as the window becoming
    // active again, turn it off.
    if (event->reason() != Qt::MouseFocusReason) keyboardFocus_ = keys;
    notifyFocus();
    update();
}

void QuestionOptionsView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

// Tab walks the rows first; past the last (or before the first) it leaves the view.
bool QuestionOptionsView::focusNextPrevChild(bool next) {
    if (hasFocus()) {
        // With four rows and the last one focused, Tab gives 4, which is no row, so the base class
        // moves on to the next widget.
        const int target = focused_ + (next ? 1 : -1);
        if (target >= 0 && target < count()) {
            moveFocus(target);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

void QuestionOptionsView::notifyFocus() const {
    if (!QAccessible::isActive() || !hasFocus() || focused_ < 0 || focused_ >= count()) return;
    QAccessibleEvent event(const_cast<QuestionOptionsView*>(this), QAccessible::Focus);
    // The child number is the row index, matching OptionsAccessible::child().
    event.setChild(focused_);
    QAccessible::updateAccessibility(&event);
}

void QuestionOptionsView::notifyState(int row) const {
    if (!QAccessible::isActive() || row < 0 || row >= count()) return;
    QAccessible::State changed;
    // Names the flag that changed, not its new value, so a row that loses the choice sets it too.
    changed.checked = true;
    QAccessibleStateChangeEvent event(const_cast<QuestionOptionsView*>(this), changed);
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
}

void QuestionOptionsView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The documents carry resolved colours and sizes: rebuilt once per burst of theme events.
    const bool themeEvent = event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange;
    if (!themeEvent || restylePending_) return;
    restylePending_ = true;
    // Runs once control is back in the event loop, after the burst. With the view as context, the
    // call is dropped if the view is destroyed first.
    QTimer::singleShot(0, this, [this] {
        restylePending_ = false;
        const int chosen = chosen_;
        rebuild();
        chosen_ = chosen;
    });
}
