#pragma once
// Small builders the challenge screens share: texts in token styles, buttons, the app bar, and
// the loading and error states.
#include <QString>
#include <functional>

#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

class QLayout;
class QVBoxLayout;
class QWidget;

namespace challenge_view {

KitText* text(const QString& text, KitText::StyleFor style, QWidget* parent, const QString& name = {},
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
TextStyle bold(const QObject* c, TextStyle (*base)(const QObject*), int weight = 700);
TextStyle tinted(const QObject* c, TextStyle (*base)(const QObject*), QColor (*color)(const QObject*));
sheet_parts::CtaButton* button(sheet_parts::CtaButton::Kind kind, const QString& label, const QString& icon, std::function<void()> onTap,
                               QWidget* parent, const QString& name, double height = 44);
// A row of a back (or close) button, the title and the trailing widgets.
QWidget* appBar(QWidget* screen, const QString& title, const QString& leadingIcon, std::function<void()> onLeading,
                QList<QWidget*> trailing = {});
// A centred spinner.
QWidget* loadingState(QWidget* parent);
// "message" with a Retry button.
QWidget* errorState(QWidget* parent, const QString& message, std::function<void()> retry);
// A centred muted line.
QWidget* emptyState(QWidget* parent, const QString& message, const QString& name = {});
// A card in the surface colour with the border.
QWidget* card(QWidget* parent, QVBoxLayout** inner, const QString& name = {});
// The option a typed key picks on a question: A to E, or 1 to 5, for the first to the fifth; -1
// for any other key.
int optionForKey(const QString& typed);

}  // namespace challenge_view
