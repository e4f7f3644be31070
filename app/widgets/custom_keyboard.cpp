/*
 * Draws a number pad and feeds its presses into a line edit. A press travels from a key's tap
 * through the callback given to the pad into applyKeyboardKey, which edits the field or closes the
 * sheet. showCustomKeyboardSheet joins the two: it takes the focus from the field, builds the pad
 * and starts a task that puts it in a sheet. The field, the context and the pad's own address are
 * held in guarded pointers, because widgets can be destroyed while the task or the pad is still
 * around.
 */
#include "app/widgets/custom_keyboard.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QValidator>
#include <QVBoxLayout>
#include <memory>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

namespace custom_keyboard_detail {

enum SpecialKind { regular, backspace, done };

// One key: rounded, a hairline border and a faint shadow; digits on the surface, "←" on a
// darker surface, "Done" on the blue gradient in white.
class PadKey : public Tappable {
public:
    PadKey(QString label, QString shown, SpecialKind kind, std::function<void(const QString&)> onKey, QWidget* parent)
        : Tappable(parent), label_(std::move(label)), shown_(std::move(shown)), kind_(kind), onKey_(std::move(onKey)) {
        // Only the spoken name changes for the arrow key; label_ keeps the arrow, because that is
        // what applyKeyboardKey compares.
        setAccessibleName(kind_ == backspace ? QStringLiteral("Delete") : label_);
        setMinimumHeight(44);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
    }
    QString label() const { return label_; }

protected:
    void tap() override {
        // The callback gets label_, not the shown text, so a key may display something else
        // without changing what it does.
        if (onKey_) onKey_(label_);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The face is inset to leave room for the shadow inside the widget: in a key 44 high the
        // face runs from 2 to 41 and the shadow, shifted by 1.5, from 3.5 to 42.5.
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 18));
        p.drawRoundedRect(box.translated(0, 1.5), 10, 10);
        if (kind_ == done) {
            QLinearGradient g(box.topLeft(), box.bottomRight());
            g.setColorAt(0, sheet_parts::gradientStart());
            g.setColorAt(1, sheet_parts::gradientEnd());
            p.setBrush(g);
        } else {
            p.setPen(QPen(AppTokens::border(this), 1));
            p.setBrush(kind_ == backspace ? AppTokens::surface2(this) : AppTokens::surface(this));
        }
        p.drawRoundedRect(box, 10, 10);
        // The veil goes over the face but under the label, so the text keeps its full colour.
        // Pressed wins over hovered, with alpha 48 against 20.
        if (isDown() || hovered()) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(128, 128, 128, isDown() ? 48 : 20));
            p.drawRoundedRect(box, 10, 10);
        }
        const TextStyle s = AppTokens::base(this, 700, kind_ == regular ? 20 : 16, kind_ == done ? QColor(Qt::white) : AppTokens::ink(this));
        p.setFont(s.font);
        p.setPen(s.color);
        p.drawText(box, Qt::AlignCenter, shown_.isEmpty() ? label_ : shown_);
        paintFocusRing(p, box, 10);
    }

private:
    QString label_, shown_;
    SpecialKind kind_;
    std::function<void(const QString&)> onKey_;
};

}  // namespace custom_keyboard_detail

using namespace custom_keyboard_detail;

CustomKeyboard::CustomKeyboard(std::function<void(const QString&)> onKey, KeyboardType, QWidget* parent)
    : QWidget(parent), onKey_(std::move(onKey)) {
    setAccessibleName(QStringLiteral("Number pad"));
    // The pad is its own panel: the sheet around it shows no backdrop, card or shadow.
    setProperty(kit_host::kBareSheetProperty, true);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(8, 12, 8, 8);
    // The gaps are the ones given below and no more: 8 under the handle, 3 between the digit
    // rows, 4 around the last row.
    col->setSpacing(0);
    auto* handle = new QWidget(this);
    handle->setFixedSize(44, 4);
    handle->setObjectName(QStringLiteral("PadHandle"));
    col->addWidget(handle, 0, Qt::AlignHCenter);
    col->addSpacing(8);
    // The digits are created before the last row, and Qt's default Tab order follows creation, so
    // Tab walks 1 to 9, 0, the arrow and then "Done".
    buildNumberKeyboard(col);
    col->addSpacing(4);
    auto* last = new QHBoxLayout;
    last->setSpacing(8);
    last->addWidget(buildKey(QString::fromUtf8(kBackspace), QString(), true, backspace));
    last->addWidget(buildKey(QString::fromLatin1(kDone), QString(), true, done));
    col->addLayout(last);
    col->addSpacing(4);
}

// 1 2 3 / 4 5 6 / 7 8 9 / · 0 ·
void CustomKeyboard::buildNumberKeyboard(QVBoxLayout* col) {
    auto* rows = new QVBoxLayout;
    rows->setSpacing(3);
    col->addLayout(rows);
    for (int row = 0; row < 4; ++row) {
        auto* line = new QHBoxLayout;
        line->setSpacing(0);
        for (int c = 0; c < 3; ++c) {
            // The stretches on both sides of 0 have the same factor as a key, which keeps 0 in the
            // middle column under 8.
            if (row == 3 && c != 1) {
                line->addStretch(1);
                continue;
            }
            // Row 1, column 2 gives 1 * 3 + 2 + 1 = 6. The formula would give 11 in the last row,
            // so 0 is set apart.
            const QString digit = row == 3 ? QStringLiteral("0") : QString::number(row * 3 + c + 1);
            line->addWidget(buildKey(digit, QString(), false, regular), 1);
        }
        rows->addLayout(line);
    }
}

// The pad owns the key as its parent; keys_ only refers to it. key() casts the entries of keys_ to
// PadKey without a check, so nothing but a PadKey may be added to that list.
QWidget* CustomKeyboard::buildKey(const QString& label, const QString& displayText, bool, int special) {
    auto* key = new PadKey(label, displayText, SpecialKind(special), onKey_, this);
    keys_ << key;
    return key;
}

QWidget* CustomKeyboard::key(const QString& label) const {
    for (QWidget* k : keys_)
        if (static_cast<PadKey*>(k)->label() == label) return k;
    return nullptr;
}

// The pad's own panel (the sheet around it is bare): the surface with rounded top corners and
// a line along the top edge, then the grab handle.
void CustomKeyboard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    constexpr double radius = 24;
    // The half pixel puts the 1 px line on pixel centres. The bottom edge is pushed 24 px, one
    // radius, below the widget, so the lower corners and the lower line are clipped away and the
    // pad meets the window edge squarely.
    const QRectF panel = QRectF(rect()).adjusted(0.5, 0.5, -0.5, radius);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface(this));
    p.drawRoundedRect(panel, radius, radius);
    // The handle is a plain widget that only reserves its place in the layout; the pad paints the
    // bar at its geometry. At 4 px high, a radius of 2 gives it round ends.
    if (QWidget* handle = findChild<QWidget*>(QStringLiteral("PadHandle"))) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::borderStrong(this));
        p.drawRoundedRect(QRectF(handle->geometry()), 2, 2);
    }
}

// A null field still lets "Done" close the sheet; the other keys then do nothing.
void applyKeyboardKey(QLineEdit* field, const QString& label, const std::function<void()>& close) {
    if (label == QString::fromUtf8(CustomKeyboard::kBackspace)) {
        // Edits happen at the end of the text, wherever the cursor stands. setText emits
        // textChanged but not textEdited, so listeners of the latter do not hear the pad.
        if (field && !field->text().isEmpty()) field->setText(field->text().chopped(1));
        return;
    }
    if (label == QLatin1String(CustomKeyboard::kDone)) {
        if (close) close();
        return;
    }
    if (!field) return;
    // The pad types only what the field would take from the keyboard (its length and pattern).
    QString next = field->text() + label;
    // With a maximum length of 10 and 10 characters present, the result would be 11 long and the
    // key is ignored. Without this check setText would cut the text itself.
    if (next.size() > field->maxLength()) return;
    int pos = int(next.size());
    // setText does not consult the validator, so it is asked here. An intermediate result passes,
    // otherwise a number could not be typed digit by digit. The validator may also rewrite `next`,
    // and the rewritten text is what gets stored.
    if (const QValidator* v = field->validator(); v && v->validate(next, pos) == QValidator::Invalid) return;
    field->setText(next);
}

void showCustomKeyboardSheet(QWidget* context, QLineEdit* field) {
    if (field) field->clearFocus();
    QPointer<QLineEdit> target(field);
    // The pad closes itself on "Done"; it learns its own address once it exists.
    auto self = std::make_shared<QPointer<QWidget>>();
    // The callback must exist before the pad does, so it captures a shared slot that is filled
    // right after construction. The slot does not own the pad and turns null when the pad is
    // destroyed.
    auto* pad = new CustomKeyboard([target, self](const QString& label) {
        applyKeyboardKey(target, label, [self] { if (*self) kit_host::close(*self); });
    });
    *self = pad;
    startTask(QStringLiteral("showCustomKeyboardSheet"), [context = QPointer<QWidget>(context), pad]() -> QCoro::Task<void> {
        // The pad has no parent yet, so when the context has gone before the task runs, it is
        // deleted here or it would leak.
        if (!context) {
            delete pad;
            co_return;
        }
        auto shown = kit_host::showSheet(context, pad);
        co_await std::move(shown);
    });
}
