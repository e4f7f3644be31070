/*
 * Builds a column of outlined buttons from the entries, in their order, and closes the overlay
 * with the tapped entry's value. The menu carries out no action itself: whoever opened the overlay
 * acts on the value it gets back.
 */
#include "app/modules/notes_reader/view/reader_more_menu.h"

#include <QHash>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/shell/overlays.h"
#include "app/widgets/custom_button.h"

ReaderMoreMenu::ReaderMoreMenu(const QList<QPair<QString, QString>>& entries, bool darkPage, bool isRead, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("readerMoreMenu"));
    setAccessibleName(QStringLiteral("More"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 12, 16, 12);
    col->setSpacing(6);
    // The theme row shows "light_mode" on a dark page and "dark_mode" on a light one, while the
    // read-state row shows the present state. An entry whose value is not listed here gets an
    // empty icon name.
    const QHash<QString, QString> icons{{QStringLiteral("theme"), darkPage ? QStringLiteral("light_mode") : QStringLiteral("dark_mode")},
                                        {QStringLiteral("mark-read"), isRead ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked")},
                                        {QStringLiteral("jump"), QStringLiteral("skip_next")}};
    for (const auto& [value, label] : entries) {
        CustomButton::Props props;
        props.text = label;
        props.icon = icons.value(value);
        props.outlined = true;
        props.height = 44;
        props.textAlign = Qt::AlignLeft | Qt::AlignVCenter;
        props.textColor = [](const QObject* c) { return AppTokens::ink(c); };
        // A read note shows its check in the success colour.
        if (value == QLatin1String("mark-read") && isRead) props.iconColor = [](const QObject* c) { return AppTokens::success(c); };
        // The value is copied into the closure because the tap comes long after the loop and the
        // caller's list are done.
        props.onTap = [this, v = value] { Overlays::close(this, v); };
        auto* button = new CustomButton(props, this);
        button->setObjectName(QStringLiteral("readerMenu_") + value);
        button->setAccessibleName(label);
        col->addWidget(button);
    }
}
