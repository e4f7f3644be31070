#include "app/modules/tutor/view/duzeri_composer.h"

#include "app/widgets/kit_host.h"

#include <QGraphicsDropShadowEffect>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/tutor/store/duzeri_home_rules.h"
#include "app/services/storage/composer_drafts.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/sheet_parts.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollArea>

// The composer's field: its outline takes the current mode's colour while it has the focus.
class DuzeriComposerField : public sheet_parts::NoteField {
public:
    explicit DuzeriComposerField(QWidget* parent) : NoteField(QString(), 1, 4, parent) {}
    void setFocusColour(const QColor& colour) {
        focus_ = colour;
        update();
    }

protected:
    InputDecoration decoration() const override {
        InputDecoration d = NoteField::decoration();
        if (focus_.isValid()) d.focusedBorder.color = focus_;
        return d;
    }

private:
    QColor focus_;
};

DuzeriComposer::DuzeriComposer(std::function<void(QString)> onSend, QWidget* parent) : QWidget(parent), onSend_(std::move(onSend)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s12);
    column->setSpacing(Space::s8);
    // The chips scroll sideways when the window is too narrow for all of them.
    auto* modesScroll = new QScrollArea(this);
    modesScroll->setObjectName(QStringLiteral("duzeriModesRow"));
    modesScroll->setFrameShape(QFrame::NoFrame);
    modesScroll->setWidgetResizable(true);
    modesScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    modesScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    modesScroll->viewport()->setAutoFillBackground(false);
    modesScroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    auto* chips = new QWidget(modesScroll);
    chips->setAutoFillBackground(false);
    modes_ = new QHBoxLayout(chips);
    modes_->setContentsMargins(0, 0, 0, 0);
    modes_->setSpacing(Space::s6);
    modesScroll->setWidget(chips);
    modesScroll->setFixedHeight(40);
    modesBox_ = modesScroll;
    column->addWidget(modesBox_);
    // The role-play pills wrap onto further lines in a narrow window rather than being cut.
    roleplay_ = new QWidget(this);
    roleplayRow_ = new ChipFlowLayout(roleplay_, Space::s6);
    column->addWidget(roleplay_);
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    field_ = new DuzeriComposerField(this);
    field_->editor()->setAccessibleName(QStringLiteral("Message to Duzeri"));
    // Enter sends; the field grows with the text's lines (up to four) rather than by Enter.
    field_->editor()->installEventFilter(this);
    row->addWidget(field_, 1, Qt::AlignBottom);
    CustomButton::Props p;
    send_ = new CustomButton(p, this);
    row->addWidget(send_, 0, Qt::AlignBottom);
    column->addLayout(row);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    buildModeChips();
    buildRoleplayPills();
    refresh();
    // Built in their first look; from now on each change of state blends into the next.
    for (CustomButton* chip : modeChips_) chip->setLookTransition(kChipChangeMs);
    for (const QList<Pill>* group : {&roles_, &difficulties_})
        for (const Pill& pill : *group) pill.button->setLookTransition(kPillChangeMs);
    send_->setLookTransition(kSendChangeMs);
}

CustomButton* DuzeriComposer::newPill(const QString& label) {
    auto* b = new CustomButton(CustomButton::Props{}, this);
    b->setAccessibleName(label);
    b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return b;
}

void DuzeriComposer::buildModeChips() {
    for (const DuzeriModeOption& m : duzeri_home_rules::modes()) {
        CustomButton* chip = newPill(m.label);
        chip->setObjectName(QStringLiteral("duzeriModeChip_") + m.id);
        modes_->addWidget(chip);
        modeChips_ << chip;
    }
    modes_->addStretch();
}

void DuzeriComposer::buildRoleplayPills() {
    const auto add = [this](QList<Pill>& group, const QString& value, const QString& label, const QString& icon) {
        CustomButton* b = newPill(label);
        b->setObjectName(QStringLiteral("duzeriRoleplayPill_") + value);
        roleplayRow_->addWidget(b);
        group << Pill{b, value, label, icon};
    };
    add(roles_, QStringLiteral("patient"), QStringLiteral("Patient"), QStringLiteral("personal_injury"));
    add(roles_, QStringLiteral("examiner"), QStringLiteral("Examiner"), QStringLiteral("school"));
    // The small gap between the role and the difficulty groups (left out where a line wraps there).
    roleplayRow_->addItem(new QSpacerItem(Space::s6, 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
    add(difficulties_, QStringLiteral("easy"), QStringLiteral("Easy"), QString());
    add(difficulties_, QStringLiteral("standard"), QStringLiteral("Standard"), QString());
    add(difficulties_, QStringLiteral("hard"), QStringLiteral("Hard"), QString());
}

void DuzeriComposer::setMode(const QString& mode) {
    if (mode_ == mode) return;
    mode_ = mode;
    refresh();
}

void DuzeriComposer::setBusy(bool busy) {
    if (busy_ == busy) return;
    busy_ = busy;
    refresh();
}

QWidget* DuzeriComposer::field() const { return field_; }

QPlainTextEdit* DuzeriComposer::editor() const { return field_->editor(); }

QString DuzeriComposer::text() const { return field_->text(); }

bool DuzeriComposer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_->editor() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier)) {
            submit();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DuzeriComposer::submit() {
    const QString text = field_->text().trimmed();
    if (text.isEmpty() || busy_) return;
    sending_ = true;
    field_->editor()->clear();
    sending_ = false;
    if (onSend_) onSend_(text);
}

void DuzeriComposer::keepDrafts(const QString& key) {
    if (!draftKey_.isEmpty() || key.isEmpty()) return;
    draftKey_ = key;
    // What is typed here is kept, so leaving the page throws nothing away: nothing to ask.
    setProperty(kit_host::kKeepsTypedInputProperty, true);
    // The page belongs to the student it was built for, whoever signs in before it closes.
    draftOwner_ = composer_drafts::currentOwner();
    if (field_->text().trimmed().isEmpty()) {
        const QString kept = composer_drafts::read(draftKey_, draftOwner_);
        if (!kept.isEmpty()) field_->setText(kept);
    }
    connect(field_->editor(), &QPlainTextEdit::textChanged, this, [this] {
        if (!sending_) keepDraftNow();
    });
}

void DuzeriComposer::keepDraftNow() { composer_drafts::write(draftKey_, draftOwner_, field_->text()); }

void DuzeriComposer::forgetSent() {
    if (!draftKey_.isEmpty()) keepDraftNow();
}

void DuzeriComposer::giveBack(const QString& text) {
    if (!field_->text().trimmed().isEmpty()) return;
    field_->setText(text);
}

void DuzeriComposer::applyPillLook(CustomButton* button, const QString& label, const QString& icon, bool selected, const QColor& colour,
                                   double tint, double outline, std::function<void()> onTap) {
    CustomButton::Props p;
    p.text = label;
    p.icon = icon;
    p.height = 32;
    p.radius = 16;
    p.fontSize = 12;
    p.outlined = !selected;
    if (selected) {
        p.backgroundColor = kit_color::fixed(colour);
        p.textColor = kit_color::fixed(QColor(Qt::white));
    } else {
        // The label turns to the text colour in the dark theme; the icon keeps its own colour.
        p.textColor = [colour](const QObject* c) { return AppTokens::isDark(c) ? AppTokens::ink(c) : colour; };
        p.iconColor = kit_color::fixed(colour);
        p.backgroundColor = kit_color::fixed(kit_color::at(colour, tint));
        p.borderColor = kit_color::fixed(kit_color::at(colour, outline));
    }
    p.onTap = std::move(onTap);
    button->setProps(p);
    button->setAccessibleName(label);
}

// The controls stay; each takes its look for the present state, blending into it from the
// one it showed (a tapped chip fills with its colour as the one before it empties).
void DuzeriComposer::refresh() {
    const QList<DuzeriModeOption> modes = duzeri_home_rules::modes();
    for (int i = 0; i < modes.size() && i < modeChips_.size(); ++i) {
        const DuzeriModeOption& m = modes[i];
        const QString id = m.id;
        const bool selected = id == mode_;
        CustomButton* chip = modeChips_[i];
        applyPillLook(chip, m.label, m.icon, selected, m.colour, 0.10, 0.30, [this, id] { setMode(id); });
        if (selected) {
            // The chosen mode lifts off the row on a soft shadow of its own colour.
            auto* shadow = new QGraphicsDropShadowEffect(chip);
            shadow->setBlurRadius(12);
            shadow->setOffset(0, 3);
            shadow->setColor(kit_color::at(m.colour, 0.35));
            chip->setGraphicsEffect(shadow);
        } else if (chip->graphicsEffect()) {
            chip->setGraphicsEffect(nullptr);
        }
    }
    roleplay_->setVisible(mode_ == QLatin1String("roleplay"));
    const QColor accent = AppTokens::accent(this);
    for (const Pill& pill : roles_)
        applyPillLook(pill.button, pill.label, pill.icon, role_ == pill.value, accent, 0.07, 0.25, [this, value = pill.value] {
            role_ = value;
            refresh();
        });
    for (const Pill& pill : difficulties_)
        applyPillLook(pill.button, pill.label, pill.icon, difficulty_ == pill.value, accent, 0.07, 0.25, [this, value = pill.value] {
            difficulty_ = value;
            refresh();
        });
    const DuzeriModeOption& mode = duzeri_home_rules::modeFor(mode_);
    field_->editor()->setPlaceholderText(mode.hint);
    field_->setFocusColour(mode.colour);
    CustomButton::Props p;
    p.icon = QStringLiteral("send");
    p.height = 44;
    p.width = 44;
    p.radius = 22;
    QColor fill = mode.colour;
    if (busy_) fill.setAlphaF(0.5);
    p.backgroundColor = kit_color::fixed(fill);
    p.textColor = kit_color::fixed(QColor(Qt::white));
    p.isLoading = busy_;
    p.onTap = [this] { submit(); };
    send_->setProps(p);
    send_->setAccessibleName(QStringLiteral("Send"));
}
