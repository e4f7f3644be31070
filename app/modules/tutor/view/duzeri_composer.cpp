#include "app/modules/tutor/view/duzeri_composer.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/tutor/store/duzeri_home_rules.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_text_field.h"

DuzeriComposer::DuzeriComposer(std::function<void(QString)> onSend, QWidget* parent) : QWidget(parent), onSend_(std::move(onSend)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s12);
    column->setSpacing(Space::s8);
    modesBox_ = new QWidget(this);
    modes_ = new QHBoxLayout(modesBox_);
    modes_->setContentsMargins(0, 0, 0, 0);
    modes_->setSpacing(Space::s6);
    column->addWidget(modesBox_);
    roleplay_ = new QWidget(this);
    roleplayRow_ = new QHBoxLayout(roleplay_);
    roleplayRow_->setContentsMargins(0, 0, 0, 0);
    roleplayRow_->setSpacing(Space::s6);
    column->addWidget(roleplay_);
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    field_ = new KitTextField(QString(), this);
    field_->lineEdit()->setAccessibleName(QStringLiteral("Message to Duzeri"));
    field_->lineEdit()->setMaxLength(8000);
    connect(field_->lineEdit(), &QLineEdit::returnPressed, this, &DuzeriComposer::submit);
    row->addWidget(field_, 1);
    CustomButton::Props p;
    send_ = new CustomButton(p, this);
    row->addWidget(send_);
    column->addLayout(row);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    refresh();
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

void DuzeriComposer::submit() {
    const QString text = field_->text().trimmed();
    if (text.isEmpty() || busy_) return;
    field_->lineEdit()->clear();
    if (onSend_) onSend_(text);
}

void DuzeriComposer::giveBack(const QString& text) {
    if (!field_->text().trimmed().isEmpty()) return;
    field_->lineEdit()->setText(text);
}

CustomButton* DuzeriComposer::pill(const QString& label, const QString& icon, bool selected, const QColor& colour, std::function<void()> onTap) {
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
        p.textColor = [colour](const QObject* c) { return AppTokens::isDark(c) ? AppTokens::ink(c) : colour; };
        QColor border = colour;
        border.setAlphaF(0.3);
        p.borderColor = kit_color::fixed(border);
    }
    p.onTap = std::move(onTap);
    auto* b = new CustomButton(p, this);
    b->setAccessibleName(label);
    b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return b;
}

void DuzeriComposer::refresh() {
    clearLayout(modes_);
    for (const DuzeriModeOption& m : duzeri_home_rules::modes()) {
        const QString id = m.id;
        modes_->addWidget(pill(m.label, m.icon, id == mode_, m.colour, [this, id] { setMode(id); }));
    }
    modes_->addStretch();
    clearLayout(roleplayRow_);
    roleplay_->setVisible(mode_ == QLatin1String("roleplay"));
    const QColor accent = AppTokens::accent(this);
    const QList<std::tuple<QString, QString, QString>> roles{{QStringLiteral("patient"), QStringLiteral("Patient"), QStringLiteral("personal_injury")},
                                                            {QStringLiteral("examiner"), QStringLiteral("Examiner"), QStringLiteral("school")}};
    for (const auto& [value, label, icon] : roles)
        roleplayRow_->addWidget(pill(label, icon, role_ == value, accent, [this, value = value] {
            role_ = value;
            refresh();
        }));
    roleplayRow_->addSpacing(Space::s12);
    for (const auto& [value, label] : QList<QPair<QString, QString>>{{QStringLiteral("easy"), QStringLiteral("Easy")},
                                                                     {QStringLiteral("standard"), QStringLiteral("Standard")},
                                                                     {QStringLiteral("hard"), QStringLiteral("Hard")}})
        roleplayRow_->addWidget(pill(label, QString(), difficulty_ == value, accent, [this, value = value] {
            difficulty_ = value;
            refresh();
        }));
    roleplayRow_->addStretch();
    const DuzeriModeOption& mode = duzeri_home_rules::modeFor(mode_);
    field_->lineEdit()->setPlaceholderText(mode.hint);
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
