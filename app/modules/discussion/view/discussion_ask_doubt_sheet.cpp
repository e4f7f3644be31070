/*
 * Builds a sheet with two tappable rows and turns the row pressed into a screen to open. Neither
 * row opens anything itself: it closes the sheet with a route name as the result, and the
 * coroutine show, suspended until then, picks that result up and opens the route. The sheet
 * therefore keeps no record of the choice. A further row would need only a route string to close
 * with, as show treats every non-empty string alike.
 */
#include "app/modules/discussion/view/discussion_ask_doubt_sheet.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/discussion/discussion.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

namespace {

// One choice of the sheet: its icon on an accent-tinted tile, title, subtitle and a chevron;
// the whole row is the target.
class AskOption : public Tappable {
public:
    // onTap is required: tap calls it without a check, and an empty std::function would throw
    // std::bad_function_call.
    AskOption(const QString& icon, const QString& title, const QString& subtitle, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), onTap_(std::move(onTap)) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
        row->setSpacing(Space::s12);
        row->addWidget(new sheet_parts::IconBadge(icon, &AppTokens::accent, [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.12); }, 36,
                                                  20, 10, this));
        auto* col = new QVBoxLayout;
        col->setSpacing(2);
        col->addWidget(new KitText(title, [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 700); }, this));
        col->addWidget(new KitText(subtitle, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this));
        row->addLayout(col, 1);
        row->addWidget(new KitIconView(QStringLiteral("chevron_right"), 20, &AppTokens::muted, this));
        // The labels and icons let the mouse through, so that a press on one of them reaches the
        // row. This has to come after the last child is created, as findChildren returns only
        // those that exist.
        for (QWidget* w : findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleName(title);
        setAccessibleDescription(subtitle);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Inset by half the 1-pixel pen: a stroke centred on 0.5 covers 0 to 1, so the outline
        // falls on whole pixels and isn't cut at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setBrush(hovered() ? AppTokens::surface2(this) : AppTokens::surface(this));
        p.setPen(QPen(AppTokens::border(this), 1));
        p.drawRoundedRect(box, 12, 12);
        paintFocusRing(p, box, 12);
    }

private:
    std::function<void()> onTap_;
};

}  // namespace

DiscussionAskDoubtSheet::DiscussionAskDoubtSheet(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DiscussionAskDoubtSheet"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s16);
    col->setSpacing(Space::s12);
    col->addWidget(new sheet_parts::GrabHandle(40, this), 0, Qt::AlignHCenter);
    col->addWidget(sheet_parts::text(QStringLiteral("Ask a doubt"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleSm(c), 800); }, this));
    col->addWidget(sheet_parts::text(QStringLiteral("Pick what your doubt is about. Specific MCQs get the AI tutor + the discussion thread for that question."),
                                     [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, this));
    // The handlers can hold a plain this, because the options are children of the sheet and are
    // destroyed with it.
    auto* mcq = new AskOption(QStringLiteral("checklist"), QStringLiteral("About a specific MCQ"),
                              QStringLiteral("Search by MCQ id or stem · routes to the MCQ + opens the discuss flow."),
                              [this] { kit_host::close(this, discussion::searchRoute()); }, this);
    mcq->setObjectName(QStringLiteral("AskAboutMcq"));
    col->addWidget(mcq);
    auto* conceptOption = new AskOption(QStringLiteral("psychology"), QStringLiteral("General concept doubt"),
                                  QStringLiteral("Free-form question · not tied to a specific MCQ."),
                                  [this] { kit_host::close(this, QStringLiteral("discussionConceptCompose")); }, this);
    conceptOption->setObjectName(QStringLiteral("AskConceptDoubt"));
    col->addWidget(conceptOption);
}

QCoro::Task<void> DiscussionAskDoubtSheet::show(QWidget* context) {
    // context can be destroyed while the coroutine is suspended; the QPointer then turns null,
    // where the raw pointer would dangle.
    QPointer<QWidget> guard(context);
    auto shown = kit_host::showSheet(context, new DiscussionAskDoubtSheet());
    const QVariant route = co_await std::move(shown);
    // Only a non-empty string opens a route, so a sheet closed with another result, such as an
    // invalid QVariant, leads nowhere.
    if (guard && route.typeId() == QMetaType::QString && !route.toString().isEmpty()) kit_host::openRoute(guard, route.toString());
}
