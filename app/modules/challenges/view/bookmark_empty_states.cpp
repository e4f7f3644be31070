/*
 * Builds the empty pages shown for bookmarked chapters and modules. Both start from emptyColumn,
 * which returns the scroll area and hands back the layout of its body through a pointer; each page
 * then adds an icon, a title and a message to that layout. The chapters page keeps its content at
 * the top, while the modules page centres it vertically.
 */
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/challenges/challenges.h"
#include "app/modules/challenges/view/challenge_view_parts.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/rounded_box.h"

namespace {

// A scrollable column (it can always be dragged), the content centred in it.
QWidget* emptyColumn(QWidget* parent, const QString& name, QVBoxLayout** col) {
    auto* area = new QScrollArea(parent);
    area->setObjectName(name);
    area->setFrameShape(QFrame::NoFrame);
    // The body grows to fill the viewport; otherwise the stretches added by the pages would have
    // no spare height to take up.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    *col = new QVBoxLayout(body);
    (*col)->setContentsMargins(24, 40, 24, 24);
    (*col)->setSpacing(10);
    // The layout is already set on the body, as QScrollArea needs it before this call. From here
    // the area owns the body.
    area->setWidget(body);
    // Has to follow setWidget, which switches the body's background filling on; before it, this
    // would be undone.
    body->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    return area;
}

}  // namespace

QWidget* challenges::bookmarkChaptersEmptyState(QWidget* parent) {
    QVBoxLayout* col = nullptr;
    QWidget* area = emptyColumn(parent, QStringLiteral("bookmarkChaptersEmpty"), &col);
    // The layout's parent widget is the body made in emptyColumn, so the icon and texts get it as
    // their parent.
    QWidget* body = col->parentWidget();
    col->addWidget(new KitIconView(QStringLiteral("layers"), 40, &AppTokens::muted, body), 0, Qt::AlignHCenter);
    col->addWidget(challenge_view::text(QStringLiteral("No chapters bookmarked"), [](const QObject* c) { return challenge_view::bold(c, &AppTokens::titleSm); }, body,
                                        QStringLiteral("emptyTitle"), Qt::AlignCenter));
    col->addWidget(challenge_view::text(QStringLiteral("Looks like you haven't saved any questions in this section."),
                                        [](const QObject* c) { return challenge_view::tinted(c, &AppTokens::body, &AppTokens::muted); }, body,
                                        QStringLiteral("emptyMessage"), Qt::AlignCenter));
    // A single stretch below the texts holds them at the top.
    col->addStretch(1);
    return area;
}

QWidget* challenges::bookmarkModulesEmptyState(QWidget* parent) {
    QVBoxLayout* col = nullptr;
    QWidget* area = emptyColumn(parent, QStringLiteral("bookmarkModulesEmpty"), &col);
    QWidget* body = col->parentWidget();
    // Shares the spare height equally with the stretch at the end, which centres the content.
    col->addStretch(1);
    // The radius of 42 is half the fixed side of 84, so the box comes out as a circle.
    auto* circle = new RoundedBox([](const QObject* c) { return AppTokens::accentSoft(c); }, [](const QObject* c) { return AppTokens::accentSoft(c); }, 42, body);
    circle->setFixedSize(84, 84);
    auto* cl = new QVBoxLayout(circle);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->addWidget(new KitIconView(QStringLiteral("folder_open"), 38, &AppTokens::accent, circle), 0, Qt::AlignCenter);
    col->addWidget(circle, 0, Qt::AlignHCenter);
    col->addWidget(challenge_view::text(QStringLiteral("No modules here"), &AppTokens::titleLg, body, QStringLiteral("emptyTitle"),
                                        Qt::AlignCenter));
    col->addWidget(challenge_view::text(QStringLiteral("We're sorry, there's no content available right now. Check back later or explore other sections for more "
                                                       "educational resources."),
                                        &AppTokens::body, body, QStringLiteral("emptyMessage"), Qt::AlignCenter));
    col->addStretch(1);
    return area;
}
