/*
 * Supplies what both report pages build or trigger in common: a summary card, buttons, a colour
 * scheme, a retake and the way back. A missing report travels through the summary as empty values
 * for the row formatters. The actions work on the page they are given: the retake watches whether
 * it still exists and is visible, and the way back reads the navigator's routes to choose between
 * closing pages and opening the categories.
 */
#include "app/modules/test_report/view/test_report_parts.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/mock_report/mock_report.h"
#include "app/modules/test_report/view/test_report_colors.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/collapsible_insight_card.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_asset_image.h"

namespace test_report_parts {

namespace {

// Wraps a style function instead of a finished style, so the muted colour is looked up for the
// context each time the style is asked for. base is captured by value because the wrapper outlives
// this call.
KitText::StyleFor muted(KitText::StyleFor base) {
    return [base](const QObject* c) { return base(c).withColor(AppTokens::muted(c)); };
}

QWidget* divider(QWidget* parent) {
    auto* line = new RoundedBox(&AppTokens::border, {}, 0, parent);
    line->setFixedHeight(1);
    return line;
}

// The figure's picture beside a caption over its value; the icon stands in on a tinted tile
// when the picture cannot be read.
QWidget* figureRow(const QString& picture, const QString& icon, const QString& label, const QString& value, const char* name,
                   QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QLatin1String(name));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, Space::s4, 0, Space::s4);
    line->setSpacing(Space::s12);
    SmartAssetImage::Props props;
    props.assetPath = picture;
    props.width = props.height = 40;
    // May run after figureRow has returned, so the icon name is captured by value. The tile keeps
    // the picture's 40 by 40, and the texts beside it stay where they are.
    props.errorBuilder = [icon](QWidget* context, const QString&) -> QWidget* {
        auto* tile = new RoundedBox(&AppTokens::accentSoft, {}, 10, context);
        tile->setFixedSize(40, 40);
        auto* tileRow = new QHBoxLayout(tile);
        tileRow->setContentsMargins(0, 0, 0, 0);
        tileRow->addWidget(new KitIconView(icon, 22, &AppTokens::accent, tile), 0, Qt::AlignCenter);
        return tile;
    };
    auto* image = new SmartAssetImage(props, row);
    image->setObjectName(QStringLiteral("figurePicture"));
    line->addWidget(image);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    texts->addWidget(new KitText(label, muted(&AppTokens::caption), row));
    auto* figure = new KitText(value, &AppTokens::titleSm, row);
    figure->setObjectName(QStringLiteral("value"));
    texts->addWidget(figure);
    line->addLayout(texts, 1);
    row->setAccessibleName(label + QStringLiteral(": ") + value);
    return row;
}

}  // namespace

QWidget* attemptSummary(const TestReportArgs& args, bool expanded, QWidget* parent) {
    namespace row = mock_report::report_row;
    // Can be empty, since a page may open before its report has loaded. Each figure is then passed
    // on as nullopt and the formatter chooses what to show; the signs around it are added here.
    const auto& report = args.report;
    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s8);
    col->addWidget(figureRow(QStringLiteral("assets/image/firstAttempt.png"), QStringLiteral("emoji_events"), QStringLiteral("1st Attempt"),
                             QStringLiteral("Rank #") + row::numberText(report ? report->userFirstRank : std::nullopt), "firstRank", body));
    col->addWidget(divider(body));
    col->addWidget(figureRow(QStringLiteral("assets/image/myMark.png"), QStringLiteral("grading"), QStringLiteral("My Marks"),
                             row::marksText(report) + QStringLiteral("/") + row::numberText(report ? report->mark : std::nullopt),
                             "myMarks", body));
    col->addWidget(divider(body));
    col->addWidget(figureRow(QStringLiteral("assets/image/myPercantage.png"), QStringLiteral("percent"), QStringLiteral("My Percentage"),
                             row::percentageText(report ? report->percentage : std::nullopt) + QStringLiteral("%"), "myPercentage", body));

    CollapsibleInsightCard::Config config;
    config.icon = QStringLiteral("workspace_premium");
    config.picture = QString::fromLatin1(kAward);
    config.tintPicture = true;
    config.tileSide = kAwardTile;
    config.title = args.title;
    config.subtitle = row::attemptLine(report, Clock::now().date());
    config.initiallyExpanded = expanded;
    auto* card = new CollapsibleInsightCard(config, body, nullptr, parent);
    card->setObjectName(QStringLiteral("attemptCard"));
    card->setAccessibleName(args.title);
    return card;
}

CustomButton* cardButton(const QString& text, const QString& icon, bool primary, std::function<void()> onTap, QWidget* parent) {
    CustomButton::Props props;
    props.text = text;
    props.icon = icon;
    props.height = 44;
    props.onTap = std::move(onTap);
    // Primary and secondary differ in colours only: fixed white on the accent, or a pair that both
    // follow the theme's tokens.
    if (primary) {
        props.backgroundColor = &AppTokens::accent;
        props.textColor = kit_color::fixed(Qt::white);
    } else {
        props.backgroundColor = &AppTokens::surface2;
        props.textColor = &AppTokens::ink;
    }
    auto* button = new CustomButton(props, parent);
    button->setAccessibleName(text);
    return button;
}

ReportSheetPage::Look pageLook(double titleShare) {
    ReportSheetPage::Look look;
    look.backdrop = &test_report_colors::backdrop;
    look.headerInk = &test_report_colors::onBackdrop;
    look.panel = &test_report_colors::panel;
    look.titleShare = titleShare;
    return look;
}

// args is taken by value because the coroutine can suspend: a reference could point at arguments
// destroyed with the page.
QCoro::Task<void> retake(QWidget* page, TestReportArgs args) {
    QPointer<QWidget> self(page);
    // Started as a task of its own and not awaited, so the retake does not wait for the notice to
    // end.
    startTask(QStringLiteral("TestReport.retakeNotice"),
              BottomToast::showSnackBar(page, QStringLiteral("Setting up practice attempt…"), AppTokens::ink(page), 1000));
    // A module's test has no bank paper: its questions and its practice attempt are the module's,
    // asked for as a custom test's with the module as the main id.
    auto open = args.isCustomTest() ? attempt_engine::retakeAndOpen(page, args.examId, args.title, RetakeKind::custom, args.examId)
                                    : attempt_engine::retakeAndOpen(page, args.examId, args.title, RetakeKind::regular);
    const bool opened = co_await std::move(open);
    // The page can be deleted while the attempt is being opened, which turns self null. A page
    // that is merely hidden gets no message either.
    if (opened || !self || !self->isVisible()) co_return;
    startTask(QStringLiteral("TestReport.retakeFailed"),
              BottomToast::showSnackBar(self, QStringLiteral("Could not start practice attempt — please try again."), AppTokens::ink(self),
                                        3000));
}

void openCategories(QWidget* page) {
    kit_host::openRoute(page, QStringLiteral("reportscategorylist"), QVariantMap{{QStringLiteral("fromhome"), true}});
}

// Searches down from the top of the route stack for the first page that is not part of the
// attempt, then closes everything above it. Take dashboard, customModuleDetailScreen,
// customModuleInstructionScreen, testExams, testreportscreen: below goes from 3 to 1, and 5 - 1 -
// 1 = 3 pops bring the module's page up.
void leaveReport(QWidget* page, bool moduleTest) {
    // The pages a module's timed test passes through between its page and this report.
    static const QStringList attemptPages{QStringLiteral("customModuleInstructionScreen"), QStringLiteral("testExams"),
                                          QStringLiteral("testreportscreen"), QStringLiteral("testreportdetailsscreen")};
    Navigator* nav = Navigator::of(page);
    const QWidget* top = nav ? nav->topPage() : nullptr;
    // Pages are closed only if the given page is the top one or lies inside it; otherwise the pops
    // would hit pages that do not belong to this report.
    if (nav && top && (top == page || top->isAncestorOf(page))) {
        const QStringList routes = nav->routeNames();
        // The last route is the page being left, so the search begins one under it. With a single
        // route below is -1 and the categories open.
        int below = int(routes.size()) - 2;
        while (below >= 0 && attemptPages.contains(routes[below])) --below;
        // The module's page by either of its names (the hub's own, the hand-off's).
        const bool modulePage = below >= 0 && routes[below].compare(QLatin1String("customModuleDetailScreen"), Qt::CaseInsensitive) == 0;
        // A module's test without its module page underneath stops at whatever page was found:
        // dashboard, testreportscreen gives below 0 and one pop. For another test the same stack
        // falls through to the categories.
        if (modulePage || (moduleTest && below >= 0)) {
            // The count comes from the list taken before the first pop, so closing pages does not
            // alter it. page may be gone after the loop and is not used again.
            for (int pops = int(routes.size()) - 1 - below; pops > 0; --pops) nav->pop();
            return;
        }
    }
    openCategories(page);
}

}  // namespace test_report_parts
