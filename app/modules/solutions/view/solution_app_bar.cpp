/*
 * Builds the review's top bar once, in the constructor, from a plain set of inputs. A press goes
 * straight to one of the callbacks kept in the bar, so the bar itself decides nothing about the
 * review. The inputs are read during construction and not stored, so a different subtitle or text
 * size tooltip calls for a new bar.
 */
#include "app/modules/solutions/view/solution_app_bar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/status_strip.h"

namespace {

// The bar's round icon buttons report presses through `clicked`.
IconButton* solutionBarButton(const QString& icon, const QString& tooltip, std::function<void()> onTap, QWidget* parent) {
    auto* button = new IconButton(icon, &AppTokens::ink, tooltip, parent);
    // Strong focus lets the button be reached with Tab as well as by a click.
    button->setFocusPolicy(Qt::StrongFocus);
    // `parent` is the connection's context object, so the callback, which captures the bar, is
    // dropped when the bar is destroyed.
    QObject::connect(button, &QAbstractButton::clicked, parent, std::move(onTap));
    return button;
}

}  // namespace

SolutionAppBar::SolutionAppBar(const Inputs& inputs, Actions actions, QWidget* parent)
    : RoundedBox(&AppTokens::surface, [](const QObject*) { return QColor(Qt::transparent); }, 0, parent), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("SolutionAppBar"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(10);
    // The back action may be left empty; the press then does nothing.
    row->addWidget(solutionBarButton(QStringLiteral("arrow_back"), QStringLiteral("Back"), [this] { if (actions_.onBack) actions_.onBack(); }, this));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(1);
    titles->addWidget(new KitText(QStringLiteral("Solutions Review"), [](const QObject* c) {
        TextStyle s = AppTokens::titleMd(c);
        s.font.setWeight(QFont::ExtraBold);
        return s;
    }, this));
    if (inputs.hasQuestions) {
        auto* subtitle = new KitText(inputs.subtitle, [](const QObject* c) { return AppTokens::base(c, 600, 11, AppTokens::muted(c)); }, this);
        subtitle->setSingleLine();
        subtitle->setObjectName(QStringLiteral("SolutionSubtitle"));
        titles->addWidget(subtitle);
    }
    // The stretch gives the titles the spare width and pushes the buttons after them to the right
    // edge.
    row->addLayout(titles, 1);
    if (inputs.hasQuestions) {
        auto* size = solutionBarButton(QStringLiteral("format_size"), inputs.textSizeTooltip, [this] { actions_.onTextSize(); }, this);
        size->setObjectName(QStringLiteral("TextSizeButton"));
        row->addWidget(size);
    }
    // The flag alone is not enough: a review without questions shows no error-book button.
    if (inputs.hasQuestions && inputs.errorBookMenu) {
        auto* book = solutionBarButton(QStringLiteral("menu_book"), QStringLiteral("Error Book"), [this] { actions_.onErrorBookMenu(); }, this);
        book->setObjectName(QStringLiteral("ErrorBookMenuButton"));
        row->addWidget(book);
    }
    outer->addLayout(row);
    auto* rule = new RoundedBox(&AppTokens::border, [](const QObject*) { return QColor(Qt::transparent); }, 0, this);
    rule->setFixedHeight(1);
    outer->addWidget(rule);
}
