/*
 * Lays out the hub's bar once and forwards each press to the matching callback in `actions_`. The
 * view toggle is two buttons sharing one callback, and `showView()` decides which of them is
 * visible. The bar doesn't switch the view itself: a press only asks, and the icon stays as it is
 * until the owner calls `showView()` with the new state.
 */
#include "app/modules/unified_bookmarks/view/hub_app_bar.h"

#include <QHBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/unified_bookmarks/view/bookmarks_hub_tour.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/status_strip.h"

HubAppBar::HubAppBar(Actions actions, QWidget* parent) : QWidget(parent), actions_(std::move(actions)) {
    auto* bar = new QHBoxLayout(this);
    bar->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    bar->setSpacing(Space::s8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), this);
    back->setObjectName(QStringLiteral("backButton"));
    // The callbacks are called without a check for empty, here and in the buttons below, so the
    // owner must fill every field of `Actions`.
    connect(back, &QAbstractButton::clicked, this, [this] { actions_.onBack(); });
    bar->addWidget(back);
    // The title takes the spare width, which keeps the buttons after it at the far end.
    bar->addWidget(new KitText(QStringLiteral("Bookmarks"), &AppTokens::appBarTitle, this), 1);
    // `fn` points into `actions_`, which lives as long as the bar, so it is still valid at a
    // press. A pointer to a local or to the constructor's parameter would dangle.
    const auto action = [this, bar](const QString& icon, const QString& tip, const QString& name, std::function<void()>* fn) {
        auto* b = new IconButton(icon, &AppTokens::ink2, tip, this);
        b->setObjectName(name);
        b->setAccessibleName(tip);
        connect(b, &QAbstractButton::clicked, this, [fn] { (*fn)(); });
        bar->addWidget(b);
        return b;
    };
    action(QStringLiteral("bolt"), QStringLiteral("Speed Challenge from bookmarks"), QStringLiteral("speedChallengeButton"), &actions_.onSpeedChallenge);
    treeToggle_ = action(QStringLiteral("view_list"), QStringLiteral("Show as tree"), QStringLiteral("treeToggle"), &actions_.onToggleView);
    // Made without the helper because it differs in colour and has no fixed tip: the text names
    // the grouping, which is known only in `showView()`.
    listToggle_ = new IconButton(QStringLiteral("account_tree"), &AppTokens::accent, QString(), this);
    listToggle_->setObjectName(QStringLiteral("listToggle"));
    listToggle_->hide();
    connect(listToggle_, &QAbstractButton::clicked, this, [this] { actions_.onToggleView(); });
    bar->addWidget(listToggle_);
    action(QStringLiteral("calendar_month"), QStringLiteral("Exam-week digest"), QStringLiteral("digestButton"), &actions_.onDigest);
    action(QStringLiteral("ios_share"), QStringLiteral("Share / Export"), QStringLiteral("shareButton"), &actions_.onShare);
}

// With `tree` true and the label "Topic", the list toggle appears with the tip "Showing tree
// (Topic) — tap for list". With `tree` false that tip is still written, but on the hidden button.
void HubAppBar::showView(bool tree, const QString& groupingLabel) {
    treeToggle_->setVisible(!tree);
    listToggle_->setVisible(tree);
    const QString tip = QStringLiteral("Showing tree (") + groupingLabel + QStringLiteral(") — tap for list");
    listToggle_->setToolTip(tip);
    listToggle_->setAccessibleName(tip);
    // The tour stop has to move with the toggle, or it would point at the button that was just
    // hidden.
    BookmarksHubTour::mark(BookmarksHubTour::Stop::viewToggle, tree ? listToggle_ : treeToggle_);
}
