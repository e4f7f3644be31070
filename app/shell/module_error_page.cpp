#include "app/shell/module_error_page.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/shell/navigator.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/shared_views/empty_state.h"

ModuleErrorPage::ModuleErrorPage(QString route, QString reason, QWidget* parent)
    : QWidget(parent), route_(std::move(route)), reason_(std::move(reason)) {
    setObjectName(QStringLiteral("ModuleErrorPage"));
    setAccessibleName(QStringLiteral("This page could not be opened"));
    CustomButton::Props back;
    back.text = QStringLiteral("Go back");
    back.width = 200;
    back.backgroundColor = &AppTokens::accent;
    back.textColor = [](const QObject*) { return QColor(Qt::white); };
    back.onTap = [this] {
        if (Navigator* navigator = Navigator::of(this)) navigator->maybePop();
    };
    auto* button = new CustomButton(back);
    button->setObjectName(QStringLiteral("ModuleErrorBack"));
    button->setAccessibleName(QStringLiteral("Go back"));

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto* state = new EmptyState(QStringLiteral("error_outline"), QStringLiteral("This page could not be opened"),
                                 QStringLiteral("Part of the app is missing or damaged. Reinstalling the app brings it back.\n%1")
                                     .arg(reason_),
                                 button, this);
    state->setObjectName(QStringLiteral("ModuleErrorState"));
    col->addWidget(state);
}

void ModuleErrorPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}
