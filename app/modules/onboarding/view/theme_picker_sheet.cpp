/*
 * Asks for a theme on the first launch and stores the answer, either for good or until the next
 * start. ThemePickerSheet opens the sheet and undoes a choice that was not remembered;
 * ThemePickerSheetState holds the chosen mode and the remember flag and pushes both into its child
 * widgets through refresh(). Taps and arrow keys only change that state, and apply() is what
 * writes it. Leaving with Escape keeps the current theme but still counts the question as
 * answered.
 */
#include "app/modules/onboarding/view/theme_picker_sheet.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>

#include "app/core/task_starter.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/theme_notifier.h"
#include "app/modules/onboarding/view/onboarding_log.h"
#include "app/services/storage/preferences.h"
#include "app/core/app_scope.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

using sheet_parts::CtaButton;

namespace {

QColor brand() { return sheet_parts::gradientStart(); }

// Blends each channel, alpha included, in a straight line: t = 0 gives a, t = 1 gives b, and a red
// of 0.2 and 0.6 at t = 0.5 gives 0.4.
QColor mixColor(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// The owner is both parent and connection context, so onValue is not called once the owner is
// gone. The animation has no start or end value yet; animateTo() sets them before each run.
QVariantAnimation* tween(QWidget* owner, int ms, std::function<void(double)> onValue) {
    auto* a = new QVariantAnimation(owner);
    a->setDuration(ms);
    a->setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(a, &QVariantAnimation::valueChanged, owner, [onValue](const QVariant& v) { onValue(v.toDouble()); });
    return a;
}

// Callers pass the value now on screen as `from`, so a change of mind halfway does not jump:
// switched off at 0.6, the check runs from 0.6 down to 0.
void animateTo(QVariantAnimation* a, double from, double to) {
    a->stop();
    a->setStartValue(from);
    a->setEndValue(to);
    a->start();
}

// The 22 × 22 square check of "Remember my choice" (radius 6; on: brand fill, white check).
class RememberCheck : public QWidget {
public:
    explicit RememberCheck(QWidget* parent) : QWidget(parent) {
        setFixedSize(22, 22);
        anim_ = tween(this, 160, [this](double v) {
            mix_ = v;
            update();
        });
    }
    void setOn(bool on) { animateTo(anim_, mix_, on ? 1.0 : 0.0); }
    // Sets the state without animation, for the moment the sheet is built.
    void setOnNow(bool on) { mix_ = on ? 1 : 0; update(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(mixColor(AppTokens::border(this), brand(), mix_), 2));
        p.setBrush(kit_color::at(brand(), mix_));
        p.drawRoundedRect(box, 6, 6);
        // Near zero the check would be invisible anyway, so it is not drawn at all.
        if (mix_ > 0.01) KitIcon::paint(p, box, QStringLiteral("check"), kit_color::at(Qt::white, mix_), 16);
    }

private:
    QVariantAnimation* anim_;
    double mix_ = 1;
};

// The clickable "Remember my choice" row; Space or Enter toggles it from the keyboard.
class RememberRow : public Tappable {
public:
    // `check` is an output: the row creates the check mark and hands its pointer back, because the
    // sheet, not the row, switches it.
    RememberRow(std::function<void()> onToggle, RememberCheck*& check, QWidget* parent)
        : Tappable(parent), onToggle_(std::move(onToggle)) {
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(QStringLiteral("Remember my choice"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 6, 0, 6);
        row->setSpacing(20);
        check = new RememberCheck(this);
        row->addWidget(check);
        row->addWidget(sheet_parts::text(QStringLiteral("Remember my choice"), [](const QObject* c) {
            return AppTokens::base(c, 700, 14, AppTokens::ink(c));
        }, this), 1);
    }

protected:
    // The row keeps no state of its own. The callback flips the sheet's flag, and the sheet then
    // updates the check.
    void tap() override { onToggle_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 8);
    }

private:
    std::function<void()> onToggle_;
};

// The 36 × 36 gradient tile with the white moon beside the title.
class HeaderTile : public QWidget {
public:
    explicit HeaderTile(QWidget* parent) : QWidget(parent) { setFixedSize(36, 36); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, sheet_parts::gradientStart());
        g.setColorAt(1, sheet_parts::gradientEnd());
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(rect()), 10, 10);
        KitIcon::paint(p, QRectF(rect()), QStringLiteral("dark_mode"), Qt::white, 20);
    }
};

// The room an option leaves round its card for the keyboard's ring: the ring runs outside the
// card's own edge, a surface line apart from it, so it never reads as the chosen card's outline.
constexpr int kRingRoom = 4;
// The gap between two options' cards.
constexpr int kOptionGap = 8;

QString modeName(ThemeMode mode) {
    switch (mode) {
    case ThemeMode::system: return QStringLiteral("Auto");
    case ThemeMode::light: return QStringLiteral("Light");
    case ThemeMode::dark: return QStringLiteral("Dark");
    }
    // Reached only by a value outside the enumerators; the name is then empty.
    return {};
}

}  // namespace

// ---- ThemeOption ------------------------------------------------------------------------------

ThemeOption::ThemeOption(QString icon, QString title, QString description, std::function<void()> onTap, std::function<void()> onConfirm,
                         QWidget* parent)
    : Tappable(parent), icon_(std::move(icon)), title_(std::move(title)), onTap_(std::move(onTap)), onConfirm_(std::move(onConfirm)) {
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(title_);
    auto* row = new QHBoxLayout(this);
    // The tile and the dot are painted, not laid out, so the margins hold their places: 4 + 12 +
    // 36 + 12 = 64 pixels on the left and 4 + 12 + 22 + 12 = 50 on the right. Change them together
    // with the sizes in paintEvent().
    row->setContentsMargins(kRingRoom + 12 + 36 + 12, kRingRoom + 12, kRingRoom + 12 + 22 + 12, kRingRoom + 12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(sheet_parts::text(title_, [](const QObject* c) { return AppTokens::base(c, 800, 15, AppTokens::ink(c)); }, this));
    texts->addWidget(sheet_parts::text(description, [](const QObject* c) {
        return AppTokens::base(c, 400, 11.5, AppTokens::muted(c), 1.4);
    }, this));
    row->addLayout(texts, 1);
    auto* anim = tween(this, 180, [this](double v) {
        mix_ = v;
        update();
    });
    // setSelected() looks the animation up by this name, so the two strings must agree.
    anim->setObjectName(QStringLiteral("selection"));
}

void ThemeOption::setSelected(bool selected) {
    // refresh() calls this for every option each time, so an unchanged one must return here or its
    // animation would restart.
    if (selected == selected_) return;
    selected_ = selected;
    animateTo(findChild<QVariantAnimation*>(QStringLiteral("selection")), mix_, selected ? 1.0 : 0.0);
}

// Enter chooses this option and confirms it in one press. onTap_ has to come first, since the
// confirming callback applies whatever mode the sheet has selected. Other keys go to Tappable.
void ThemeOption::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        onTap_();
        onConfirm_();
        return;
    }
    Tappable::keyPressEvent(event);
}

// [ (tile) Title                 (o) ]
// [        description …             ]   selected: brand edge 2 px on a 10 % brand tint
// The card lies kRingRoom in from the widget's edge; the keyboard's ring runs in that room.
void ThemeOption::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(kRingRoom, kRingRoom, -kRingRoom, -kRingRoom);
    // One pixel further in, so that the edge, up to 2 pixels wide and centred on this outline,
    // stays within the card.
    const QRectF box = card.adjusted(1, 1, -1, -1);
    const QColor edge = mixColor(AppTokens::border(this), brand(), mix_);
    // mix_ runs from 0 (not selected) to 1 (selected) and drives all the colours below, so edge,
    // fill, tile and dot change in step.
    QColor fill = mixColor(AppTokens::surface(this), kit_color::at(brand(), 0.1), mix_);
    // Hovering moves the fill 80 % of the way to the second surface colour. The selected card
    // skips this and keeps its tint.
    if (hovered() && !selected_) fill = mixColor(fill, AppTokens::surface2(this), 0.8);
    p.setPen(QPen(edge, 1 + mix_));
    p.setBrush(fill);
    p.drawRoundedRect(box, 14, 14);
    // The tile starts 12 pixels inside the card and is centred on the widget's height, so it stays
    // in the middle when a long description wraps.
    const QRectF tile(card.left() + 12, (height() - 36) / 2.0, 36, 36);
    p.setPen(QPen(mixColor(AppTokens::border(this), brand(), mix_), 1));
    p.setBrush(mixColor(AppTokens::surface(this), brand(), mix_));
    p.drawRoundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    KitIcon::paint(p, tile, icon_, mixColor(AppTokens::muted(this), Qt::white, mix_), 18);
    const QRectF dot(card.right() - 12 - 22, (height() - 22) / 2.0, 22, 22);
    p.setPen(QPen(mixColor(AppTokens::border(this), brand(), mix_), 2));
    p.setBrush(kit_color::at(brand(), mix_));
    p.drawEllipse(dot.adjusted(1, 1, -1, -1));
    if (mix_ > 0.01) KitIcon::paint(p, dot, QStringLiteral("check"), kit_color::at(Qt::white, mix_), 15);
    // The ring's radius is 14 + 4 - 1 = 17: the card's radius widened by the room around it, less
    // the one-pixel inset.
    paintInnerFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 14 + kRingRoom - 1, 0);
}

// ---- ThemePickerSheetState --------------------------------------------------------------------

ThemePickerSheetState::ThemePickerSheetState(QWidget* parent) : QWidget(parent) {
    selected_ = ThemeManager::preferredMode();
    // What "theme_mode" held when the sheet opened: restored at the next start when the choice
    // is not remembered.
    try {
        // Must be read before apply() can change the key. If the read fails, the sheet goes on as
        // if there had been no earlier value.
        previous_ = Preferences::instance().getString(QString::fromLatin1(ThemePickerSheet::kThemeModeKey));
    } catch (...) {
        previous_.reset();
    }

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(4, 0, 4, 0);
    col->setSpacing(0);
    col->addWidget(new sheet_parts::GrabHandle(42, this), 0, Qt::AlignHCenter);
    col->addSpacing(16);
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new HeaderTile(this));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(sheet_parts::text(QStringLiteral("Choose your theme"),
                                        [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleMd(c), 900); }, this));
    titles->addWidget(sheet_parts::text(QStringLiteral("You can change this anytime in the drawer"),
                                        [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this));
    header->addLayout(titles, 1);
    col->addLayout(header);
    col->addSpacing(18);

    struct Row { ThemeMode mode; const char* icon; const char* description; };
    // The order is part of the logic: option(), refresh() and moveChoice() treat a position in
    // options_ as the number of a ThemeMode. A new or moved row must keep position and enum value
    // equal.
    const Row rows[] = {
        {ThemeMode::system, "brightness_auto",
         "Follows your device setting — light by day, dark at night when you have system dark mode set"},
        {ThemeMode::light, "light_mode", "Bright and high-contrast. Best for daytime reading and well-lit rooms"},
        {ThemeMode::dark, "dark_mode", "Easier on the eyes for late-night study. Saves battery on OLED screens"},
    };
    for (const Row& r : rows) {
        // Copied so that the tap callback holds the mode itself; the rows array is gone when the
        // constructor returns.
        const ThemeMode mode = r.mode;
        auto* option = new ThemeOption(QString::fromLatin1(r.icon), modeName(mode), QString::fromUtf8(r.description),
                                       [this, mode] { select(mode); }, [this] { startTask("ThemePickerSheet.apply", apply()); }, this);
        options_.append(option);
        // Each option already carries 4 pixels of ring room, so two neighbours make up the 8-pixel
        // gap alone and the extra spacing comes to 8 - 2 × 4 = 0.
        if (options_.size() > 1) col->addSpacing(kOptionGap - 2 * kRingRoom);
        col->addWidget(option);
    }
    col->addSpacing(14);
    RememberCheck* check = nullptr;
    col->addWidget(new RememberRow([this] { toggleRemember(); }, check, this));
    // Valid only after the row above is built, as its constructor fills in `check`. The member is
    // cast back to RememberCheck wherever it is used, so nothing else may be stored in it.
    checkBox_ = check;
    note_ = sheet_parts::text(QString(), [](const QObject* c) {
        TextStyle s = AppTokens::base(c, 400, 11, AppTokens::muted(c));
        s.font.setItalic(true);
        return s;
    }, this);
    auto* noteRow = new QHBoxLayout;
    // 42 is the 22-pixel check plus the row's spacing of 20, which lines the note up under the
    // label.
    noteRow->setContentsMargins(42, 0, 0, 0);
    noteRow->addWidget(note_);
    col->addLayout(noteRow);
    col->addSpacing(16);
    applyButton_ = new CtaButton(CtaButton::Kind::primary, QString(), {}, [this] { startTask("ThemePickerSheet.apply", apply()); },
                                 52, this);
    col->addWidget(applyButton_);
    static_cast<RememberCheck*>(checkBox_)->setOnNow(remember_);
    for (ThemeOption* o : options_) o->setSelected(false);
    // The note and the button were created with empty texts; this first refresh fills them in and
    // marks the current mode.
    refresh();
    // Focus given to the sheet goes to the current mode's option, where the arrow keys and Enter
    // work at once.
    setFocusProxy(option(selected_));
}

// A mode beyond the end of the list gives null instead of an out-of-range access.
ThemeOption* ThemePickerSheetState::option(ThemeMode mode) const { return options_.value(int(mode)); }

// Changes only what the sheet shows. The app's theme stays as it is until apply() runs.
void ThemePickerSheetState::select(ThemeMode mode) {
    selected_ = mode;
    refresh();
}

void ThemePickerSheetState::toggleRemember() {
    remember_ = !remember_;
    static_cast<RememberCheck*>(checkBox_)->setOn(remember_);
    refresh();
}

// For example "Use Dark"; Auto is the label for the system mode.
QString ThemePickerSheetState::applyLabel() const { return QStringLiteral("Use ") + modeName(selected_); }

QString ThemePickerSheetState::noteText() const {
    return remember_ ? QStringLiteral("Your theme will stick across launches")
                     : QStringLiteral("Theme will reset to your previous choice next time you open the app");
}

// Brings every dependent widget in line with selected_ and remember_. Call it after changing
// either, or the marked option, the note and the button text fall out of step.
void ThemePickerSheetState::refresh() {
    for (int i = 0; i < options_.size(); ++i) options_[i]->setSelected(i == int(selected_));
    note_->setText(noteText());
    applyButton_->setLabel(applyLabel());
}

// Goes through the scope's ThemeNotifier if there is one, otherwise straight to ThemeManager. No
// member is touched after the wait, so the sheet may disappear meanwhile.
QCoro::Task<void> ThemePickerSheetState::setThemeMode(ThemeMode mode) {
    if (AppScope* scope = AppScope::of(this); scope && scope->get<ThemeNotifier>()) {
        auto set = scope->get<ThemeNotifier>()->setMode(mode);
        co_await std::move(set);
    } else {
        auto set = ThemeManager::setPreferredMode(mode);
        co_await std::move(set);
    }
}

QCoro::Task<void> ThemePickerSheetState::apply() {
    // The button and Enter on an option both lead here, so a second press during the wait is
    // dropped.
    if (applying_) co_return;
    applying_ = true;
    applyButton_->setLoading(true);
    QPointer<ThemePickerSheetState> self(this);
    // Copied before the wait: the preferences further down are written from these values even when
    // the sheet has been destroyed, and a later tap cannot change what is being applied.
    const ThemeMode mode = selected_;
    const bool remember = remember_;
    const std::optional<QString> previous = previous_;
    try {
        auto set = setThemeMode(mode);
        co_await std::move(set);
    } catch (const std::exception& e) {
        // The sheet has no other way out: a failed write must not leave it stuck on screen.
        qCDebug(lcOnboarding).noquote() << QStringLiteral("ThemePickerSheet.apply: theme not stored: ") + QString::fromUtf8(e.what());
    }
    try {
        Preferences& prefs = Preferences::instance();
        // Recorded even if setting the theme failed, so the question is not asked again.
        prefs.setBool(QString::fromLatin1(ThemePickerSheet::kShownKey), true);
        // A remembered choice drops any pending reset. Otherwise the value from before the sheet
        // opened is put aside for restoreEphemeralIfNeeded(): if theme_mode held "A" and the
        // student tries "B", "A" is stored here and returns at the next start. Without an earlier
        // value nothing is written.
        if (remember) prefs.remove(QString::fromLatin1(ThemePickerSheet::kEphemeralKey));
        else if (previous) prefs.setString(QString::fromLatin1(ThemePickerSheet::kEphemeralKey), *previous);
    } catch (...) {
    }
    // From here on members are used, so a sheet destroyed during the wait has to stop now.
    if (!self) co_return;
    applying_ = false;
    applyButton_->setLoading(false);
    emit applied();
    kit_host::close(this);
}

// The home is built anew on every visit of its tab: a sheet closed without being recorded as
// answered would come back each time.
void ThemePickerSheetState::keepCurrent() {
    // A running apply() records the answer and closes the sheet itself; closing here as well would
    // do it twice.
    if (applying_) return;
    try {
        Preferences::instance().setBool(QString::fromLatin1(ThemePickerSheet::kShownKey), true);
    } catch (...) {
    }
    kit_host::close(this);
}

void ThemePickerSheetState::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        // Escape leaves the theme alone and drops an option that was selected but not applied.
        keepCurrent();
        return;
    }
    // The key counts as handled only if an option had the focus; otherwise it goes on to the base
    // class.
    if ((event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) && moveChoice(event->key() == Qt::Key_Down ? 1 : -1)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ThemePickerSheetState::moveChoice(int step) {
    // With the focus elsewhere, or nowhere, the cast gives null, the search gives -1 and the key
    // is left to others.
    const int at = options_.indexOf(qobject_cast<ThemeOption*>(QApplication::focusWidget()));
    if (at < 0) return false;
    // The choice stops at the ends and does not wrap: Down on the last of three options computes
    // 3, is clamped to 2 and stays there.
    const int to = std::clamp(at + step, 0, int(options_.size()) - 1);
    select(ThemeMode(to));
    // The focus moves along with the choice, because the next arrow press counts from the focused
    // option.
    options_[to]->setFocus(Qt::TabFocusReason);
    return true;
}

// ---- ThemePickerSheet -------------------------------------------------------------------------

QCoro::Task<void> ThemePickerSheet::showIfFirstLaunch(QWidget* context) {
    QPointer<QWidget> guard(context);
    try {
        // A key that was never written counts as not shown yet.
        if (Preferences::instance().getBool(QString::fromLatin1(kShownKey)).value_or(false)) co_return;
        if (!guard) co_return;
        auto open = show(guard);
        co_await std::move(open);
    } catch (...) {
    }
}

QCoro::Task<void> ThemePickerSheet::show(QWidget* context) {
    auto open = kit_host::showSheet(context, new ThemePickerSheetState, false);
    co_await std::move(open);
}

// Runs at startup, before the root, so the earlier theme is in place when the first screen is
// built. It moves the value that apply() put aside back into theme_mode.
QCoro::Task<void> ThemePickerSheet::restoreEphemeralIfNeeded() {
    try {
        Preferences& prefs = Preferences::instance();
        const std::optional<QString> saved = prefs.getString(QString::fromLatin1(kEphemeralKey));
        // No stored value means the last choice was remembered or no reset is pending, so
        // theme_mode stays untouched.
        if (!saved) co_return;
        // The key goes only once the mode it holds is back in place.
        if (prefs.setString(QString::fromLatin1(kThemeModeKey), *saved)) prefs.remove(QString::fromLatin1(kEphemeralKey));
    } catch (...) {
    }
    co_return;
}
