/*
 * Lets the exam be worked from the keyboard and explains the keys. A wrapper around the exam page
 * receives key presses, has ExamKeyIntent::from() translate them and calls the matching callback;
 * keys without a meaning go on to the parent. The keyboard button opens a dialog whose panel lists
 * the keys and asks to be closed through a signal, which the opening coroutine turns into closing
 * the dialog. A separate pair of icon buttons passes taps to callbacks for faculty questions and
 * issue reports.
 */
#include "app/widgets/attempt/exam_keyboard_shortcuts.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/attempt/dismiss_button.h"
#include "app/widgets/attempt/exam_key_map.h"
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/tappable.h"

// The layout makes the page a child of this widget, so key presses that a focused child ignores
// climb up to keyPressEvent() here. Callbacks in actions may be empty.
ExamKeyboardShortcuts::ExamKeyboardShortcuts(QWidget* page, Actions actions, int questionCount, QWidget* parent)
    : QWidget(parent), page_(page), actions_(std::move(actions)), questionCount_(questionCount) {
    // It takes the focus (when shown, and by a click on the page) so the keys act, but it is no
    // Tab stop: it has no ring to show, and Tab goes to the page's controls, which draw theirs.
    setFocusPolicy(Qt::ClickFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page_);
}

void ExamKeyboardShortcuts::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Focus is taken on the first show only; a later show leaves it alone.
    if (focused_) return;
    focused_ = true;
    setFocus(Qt::OtherFocusReason);
}

void ExamKeyboardShortcuts::keyPressEvent(QKeyEvent* event) {
    if (handle(*event)) {
        event->accept();
        return;
    }
    // The base class ignores the key, which lets Qt offer it to the parent widget.
    QWidget::keyPressEvent(event);
}

// Returns whether the key has a meaning, not whether something ran: with an empty toggleGuess the
// G key does nothing and still counts as handled, so it goes no further.
bool ExamKeyboardShortcuts::handle(const QKeyEvent& event) {
    const std::optional<ExamKeyIntent> intent = ExamKeyIntent::from(event, questionCount_);
    if (!intent) return false;
    auto run = [](const std::function<void()>& f) { if (f) f(); };
    switch (intent->kind) {
    case ExamKeyIntent::Kind::next: run(actions_.next); break;
    case ExamKeyIntent::Kind::previous: run(actions_.previous); break;
    case ExamKeyIntent::Kind::selectOption: if (actions_.selectOption) actions_.selectOption(intent->index); break;
    case ExamKeyIntent::Kind::toggleReview: run(actions_.toggleReview); break;
    case ExamKeyIntent::Kind::toggleGuess: run(actions_.toggleGuess); break;
    case ExamKeyIntent::Kind::jump: if (actions_.jump) actions_.jump(intent->index); break;
    }
    return true;
}

bool usesExamKeys(const QWidget* page) {
    if (!page) return false;
    // isVisibleTo() asks whether the widget would show if the page did, so the answer does not
    // depend on the page itself being on screen. findChildren() looks below the page only: a page
    // that is itself a wrapper does not count.
    const auto shown = [page](const QWidget* w) { return w->isVisibleTo(page); };
    const auto wrappers = page->findChildren<ExamKeyboardShortcuts*>();
    const auto buttons = page->findChildren<ExamShortcutsHelpButton*>();
    return std::any_of(wrappers.begin(), wrappers.end(), shown) || std::any_of(buttons.begin(), buttons.end(), shown);
}

ExamShortcutsHelpButton::ExamShortcutsHelpButton(QWidget* parent) : Tappable(parent) {
    setFixedSize(32, 32);
    setToolTip(QStringLiteral("Keyboard shortcuts"));
    setAccessibleName(QStringLiteral("Keyboard shortcuts"));
    setCursor(Qt::PointingHandCursor);
}

// The returned task is dropped; a QCoro coroutine keeps running without it until the dialog
// closes.
void ExamShortcutsHelpButton::tap() { showExamShortcutsHelp(this); }

// Sketch: a rounded surface2 square with a hairline border and the keyboard glyph; the kit's
// ring inside the border when the keys reach it.
void ExamShortcutsHelpButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel in on each side leaves room for the border, whose pen runs along the middle of the
    // edge.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface2(this));
    p.drawRoundedRect(box, 8, 8);
    KitIcon::paint(p, QRectF(rect()), QStringLiteral("keyboard"), AppTokens::muted(this), 18);
    paintFocusRing(p, box, 8);
}

namespace {

// One key cap: the label in a monospace face on an outlined chip.
class KeyChip : public QWidget {
public:
    KeyChip(QString label, QWidget* parent) : QWidget(parent), label_(std::move(label)) {
        // Grows by 8 for each character with a floor of 26: "A" would need 20 and gets 26, "Esc"
        // gets 36.
        setFixedSize(std::max(26, 12 + 8 * int(label_.size())), 24);
        setAccessibleName(label_);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTokens::border(this), 1));
        p.setBrush(AppTokens::surface2(this));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        QFont f(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
        f.setPixelSize(12);
        f.setWeight(QFont::Bold);
        p.setFont(f);
        p.setPen(AppTokens::ink(this));
        p.drawText(rect(), Qt::AlignCenter, label_);
    }

private:
    QString label_;
};

// A soft box with a glyph beside a caption (the tip).
QWidget* tipBox(const QString& text, QWidget* parent) {
    auto* box = new RoundedBox([](const QObject* c) { return AppTokens::warningSoft(c); }, {}, 12, parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, 10, Space::s12, 10);
    row->setSpacing(10);
    auto* bulb = new KitIconView(QStringLiteral("lightbulb"), 18, &AppTokens::warning, box);
    bulb->setFixedSize(20, 20);
    // Keeps the bulb level with the first line when the tip takes several.
    row->addWidget(bulb, 0, Qt::AlignTop);
    row->addWidget(new KitText(text, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::ink2(c)); }, box), 1);
    return box;
}

}  // namespace

// Written by hand beside ExamKeyIntent::from(), with nothing tying the two together: a new or
// changed key must be edited in both. Esc is the exception, as the panel's own keyPressEvent()
// deals with it.
QList<QPair<QStringList, QString>> ExamShortcutsHelpPanel::rows() {
    return {
        {{"A", "B", "C", "D"}, QStringLiteral("Select option A / B / C / D")},
        {{"\u2190", "\u2192"}, QStringLiteral("Previous / next question")},
        {{"R"}, QStringLiteral("Mark question for review")},
        {{"G"}, QStringLiteral("Mark answer as a guess")},
        {{"1", "2", "\u2026", "9"}, QStringLiteral("Jump to that question number")},
        {{"Esc"}, QStringLiteral("Close this help panel")},
    };
}

ExamShortcutsHelpPanel::ExamShortcutsHelpPanel(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Keyboard shortcuts"));
    // Lets the panel itself hold the focus, so Escape reaches keyPressEvent() even when no control
    // inside has it.
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Space::s12);
    auto* head = new QHBoxLayout;
    auto* icon = new KitIconView(QStringLiteral("keyboard"), 20, &AppTokens::accent, this);
    icon->setFixedSize(22, 22);
    head->addWidget(icon);
    head->addWidget(new KitText(QStringLiteral("Keyboard shortcuts"), [](const QObject* c) { return AppTokens::titleMd(c); }, this), 1);
    auto* close = new DismissButton(QStringLiteral("Close"), this);
    connect(close, &QAbstractButton::clicked, this, &ExamShortcutsHelpPanel::closeRequested);
    head->addWidget(close);
    column->addLayout(head);
    column->addWidget(new KitText(QStringLiteral("Power-user nav for the exam screen. Works on macOS, Windows, Linux, and web."),
                                  [](const QObject* c) { return AppTokens::caption(c); }, this));
    for (const auto& [keys, description] : rows()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(Space::s12);
        auto* caps = new QWidget(this);
        // One width for all key columns, so the descriptions line up whether a row has one cap or
        // four.
        caps->setFixedWidth(150);
        auto* capsRow = new QHBoxLayout(caps);
        capsRow->setContentsMargins(0, 0, 0, 0);
        capsRow->setSpacing(Space::s4);
        for (const QString& key : keys) capsRow->addWidget(new KeyChip(key, caps));
        capsRow->addStretch();
        row->addWidget(caps);
        row->addWidget(new KitText(description, [](const QObject* c) { return AppTokens::body(c); }, this), 1);
        column->addLayout(row);
    }
    column->addWidget(tipBox(QStringLiteral("Tip \u2014 tapping the same option again deselects it. "
                                                "Use \u2190 \u2192 to move quickly through long sections."), this));
}

void ExamShortcutsHelpPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        emit closeRequested();
        // Returning without the base call leaves the event accepted, so Escape does not travel on
        // to the parent.
        return;
    }
    QWidget::keyPressEvent(event);
}

QCoro::Task<void> showExamShortcutsHelp(QWidget* context) {
    auto* panel = new ExamShortcutsHelpPanel;
    // The panel is also the context object, so the connection goes when the panel does. After the
    // await below the panel may be gone, and no code there may use it.
    QObject::connect(panel, &ExamShortcutsHelpPanel::closeRequested, panel, [panel] { kit_host::close(panel); });
    auto shown = kit_host::showDialog(context, panel, true);
    co_await std::move(shown);
}

namespace {

// A circular icon button in an outline of its colour; the kit's ring inside the outline when the
// keys reach it.
class IconBtn : public Tappable {
public:
    // Colours come as 0xAARRGGBB: QColor::fromRgba() reads the opacity from the top byte, so a
    // value written without the leading FF would be fully transparent.
    IconBtn(QString icon, QString tip, std::function<void()> action, quint32 iconColour, quint32 ringColour, int iconSize, QWidget* parent)
        : Tappable(parent), icon_(std::move(icon)), action_(std::move(action)), iconColour_(iconColour), ringColour_(ringColour),
          iconSize_(iconSize) {
        setFixedSize(32, 32);
        setToolTip(tip);
        setAccessibleName(tip);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void tap() override {
        if (action_) action_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor outline = QColor::fromRgba(ringColour_);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(outline, 1.2));
        p.setBrush(kit_color::at(outline, 0.12));
        p.drawEllipse(box);
        KitIcon::paint(p, QRectF(rect()), icon_, QColor::fromRgba(iconColour_), iconSize_);
        // Half the 30-pixel box gives a radius of 15, which turns the rounded ring into a circle.
        paintFocusRing(p, box, box.width() / 2);
    }

private:
    QString icon_;
    std::function<void()> action_;
    quint32 iconColour_;
    quint32 ringColour_;
    int iconSize_;
};

}  // namespace

AttemptHelpButtons::AttemptHelpButtons(std::function<void()> onAskFaculty, std::function<void()> onReportIssue, QWidget* parent)
    : AttemptHelpButtons(std::move(onAskFaculty), std::move(onReportIssue), Sizes{}, parent) {}

AttemptHelpButtons::AttemptHelpButtons(std::function<void()> onAskFaculty, std::function<void()> onReportIssue, Sizes sizes, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(sizes.gap);
    row->addWidget(new IconBtn(QStringLiteral("school"), QStringLiteral("Ask Faculty"), std::move(onAskFaculty), 0xFF2E6FEE, 0xFF2E6FEE,
                               sizes.icon, this));
    row->addWidget(new IconBtn(QStringLiteral("flag"), QStringLiteral("Report issue"), std::move(onReportIssue), 0xFFE23B3B, 0xFFE23B3B,
                               sizes.icon, this));
}

// Lists the buttons in child order, which is the order the constructor creates them: Ask Faculty,
// then Report issue.
QList<QAbstractButton*> AttemptHelpButtons::buttons() const { return findChildren<QAbstractButton*>(); }

// The dialog card adds 20 of padding on each side: 380 of content makes it 420 wide at most.
QSize ExamShortcutsHelpPanel::sizeHint() const {
    // Wrapping text makes the height depend on the width, so the layout is asked at 380. It
    // answers -1 when nothing in it has a height for width, and then the plain size hint is used.
    const int h = layout()->totalHeightForWidth(380);
    return {380, h > 0 ? h : layout()->sizeHint().height()};
}
