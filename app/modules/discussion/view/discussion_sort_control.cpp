#include "app/modules/discussion/view/discussion_sort_control.h"

#include "app/widgets/kit_menu.h"

DiscussionSortControl::DiscussionSortControl(QString sort, std::function<void(const QString&)> onChoose, QWidget* parent)
    : CtaButton(Kind::link, shortName(sort), QStringLiteral("sort"), [this] { openMenu(); }, 30, parent),
      sort_(std::move(sort)), onChoose_(std::move(onChoose)) {
    setObjectName(QStringLiteral("DiscussionSortControl"));
    setToolTip(QStringLiteral("Sort"));
    setAccessibleName(QStringLiteral("Sort"));
}

QString DiscussionSortControl::shortName(const QString& sort) {
    if (sort == QLatin1String("oldest")) return QStringLiteral("Oldest");
    if (sort == QLatin1String("top")) return QStringLiteral("Helpful");
    return QStringLiteral("Newest");
}

QList<QPair<QString, QString>> DiscussionSortControl::options() {
    return {{QStringLiteral("new"), QStringLiteral("Newest first")},
            {QStringLiteral("oldest"), QStringLiteral("Oldest first")},
            {QStringLiteral("top"), QStringLiteral("Most helpful")}};
}

void DiscussionSortControl::openMenu() {
    // A live event may redraw the thread, and delete this control, while the menu is open: the
    // choice still counts, so the callback is held by the menu's run, not read from the control.
    const auto choose = onChoose_;
    KitMenu menu(this, false);
    menu.setObjectName(QStringLiteral("DiscussionSortMenu"));
    for (const auto& [value, label] : options()) {
        QAction* action = menu.addAction(label);
        action->setObjectName(value);
        action->setCheckable(true);
        action->setChecked(value == sort_);
    }
    QAction* chosen = menu.exec(mapToGlobal(QPoint(0, height())));
    if (!chosen || !choose) return;
    choose(chosen->objectName());
}
