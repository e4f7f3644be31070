/*
 * Shows the result of one exam attempt as a gradient band above a rounded sheet with an overview
 * card and two buttons. The report, title and exam id arrive through the constructor, while the
 * store, looked up at the first show, supplies the loading state and the merit list. Store signals
 * lead to refresh, which replaces the whole body with either a spinner or newly built content. The
 * card's texts come from overviewTexts and are picked by position, so that list and the table in
 * content must change together.
 */
#include "app/modules/report_lists/view/report_main_screen.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/core/task_starter.h"
#include "app/modules/report_lists/store/report_list_text.h"
#include "app/modules/report_lists/view/report_list_parts.h"
#include "app/modules/report_lists/view/report_solutions_opener.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/border_line.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/styled_text.h"

// The merit list names are logged under this category at debug level, so logging rules can switch
// them on or off by its name.
Q_LOGGING_CATEGORY(lcReportMain, "pelskora.reports.main")

namespace {

// Builds one line of the overview card: a 40-pixel picture beside a label with its value below.
// The object name goes to the value text, not to the row.
QWidget* reportMainStat(const QString& asset, const QString& fallbackIcon, const QString& label, const QString& value, const QString& name,
                        QWidget* parent) {
    auto* row = new QWidget(parent);
    // Label and value are joined into one accessible name, so the row can be announced as a whole,
    // for example "My Marks 12/20".
    row->setAccessibleName(label + QStringLiteral(" ") + value);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    line->addWidget(report_list_parts::assetPicture(asset, fallbackIcon, 40, row));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(mutedCaption(label, row));
    auto* v = new KitText(value, [](const QObject* c) {
        TextStyle s = AppTokens::titleSm(c);
        s.font.setWeight(QFont::Bold);
        s.color = AppTokens::ink(c);
        return s;
    }, row);
    v->setObjectName(name);
    texts->addWidget(v);
    line->addLayout(texts, 1);
    return row;
}

// The page's sheet: the scaffold with its top corners rounded.
class ReportMainSheet : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::scaffold(this));
        // The rectangle reaches 28 pixels below the widget, so its lower rounded corners are
        // clipped away and only the top ones show. A sheet 600 high draws a shape 628 high.
        p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 28), 28, 28);
    }
};

}  // namespace

ReportMainScreen::ReportMainScreen(std::optional<ReportByCategoryModel> report, QString title, QString examId, QWidget* parent)
    : QWidget(parent), report_(std::move(report)), title_(std::move(title)), examId_(std::move(examId)) {
    setObjectName(QStringLiteral("ReportMainScreen"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    // This stretch is only a placeholder at index 0; the first refresh removes it and puts the
    // body there.
    column_->addStretch(1);
}

// Both the report and the id inside it are optional, and if either is missing the result is an
// empty string.
QString ReportMainScreen::userExamId() const { return report_ ? report_->userExamId.value_or(QString()) : QString(); }

QStringList ReportMainScreen::overviewTexts() const {
    // A missing report is replaced by a default one, so the list below has five entries in either
    // case and can be indexed without a size check.
    const ReportByCategoryModel r = report_.value_or(ReportByCategoryModel{});
    // The order is a contract with content: 0 title, 1 attempt subtitle, 2 rank, 3 marks, 4
    // percentage. An entry inserted in the middle would shift the numbers used there.
    return {title_,
            report_list_text::attemptSubtitle(r.isAttemptcount, r.Date),
            QStringLiteral("Rank #") + report_list_text::plain(r.userFirstRank),
            report_list_text::marksText(r.mymark) + QStringLiteral("/") + report_list_text::plain(r.mark),
            report_list_text::percentageText(r.percentage) + QStringLiteral("%")};
}

void ReportMainScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Later show events stop here, so the signals are connected and the merit list is requested
    // once per screen.
    if (started_) return;
    started_ = true;
    store_ = AppScope::find<ReportsCategoryStore>(this);
    if (store_) {
        connect(store_, &ReportsCategoryStore::isLoadingChanged, this, [this] { refresh(); });
        connect(store_, &ReportsCategoryStore::changed, this, [this](ReportsCategoryStore::Field f) {
            // Changes of other store fields are ignored. For the merit list the names are logged,
            // with an empty string for an entry that has none, and then the body is rebuilt.
            if (f != ReportsCategoryStore::Field::meritList) return;
            QStringList names;
            for (const auto& m : store_->meritList()) names << m.fullname.value_or(QString());
            qCDebug(lcReportMain).noquote() << "meritname" << names;
            refresh();
        });
        // Started after the connections are in place, so a loading change sent while the request
        // starts already swaps in the spinner.
        startTask(QStringLiteral("report main merit list"), store_->onMeritListApiCall(examId_));
    }
    // Gives the screen its first body without waiting for a signal, and also when no store was
    // found.
    refresh();
}

void ReportMainScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

// Builds the complete page anew at every call and keeps no pointers to its parts. Anything held in
// the old widgets, such as the scroll position, is lost on a rebuild; refresh puts the returned
// page into the layout.
QWidget* ReportMainScreen::content() {
    auto* page = new QWidget(this);
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // The last argument holds the heading to one line in place of the default two.
    col->addWidget(report_list_parts::gradientBand(QStringLiteral("Analysis & Solutions"), [this] { kit_host::maybePop(this); }, page, 1));
    auto* sheet = new ReportMainSheet(page);
    auto* sheetCol = new QVBoxLayout(sheet);
    sheetCol->setContentsMargins(0, 0, 0, 0);
    // The page's scroll keeps the overview to the content column on a very wide window.
    const PageScroll scroll = PageScroll::make(sheet, QMargins(20, 20, 20, 24), 16);
    scroll.area->setObjectName(QStringLiteral("reportMainScroll"));
    sheetCol->addWidget(scroll.area);
    QWidget* body = scroll.body;
    QVBoxLayout* inner = scroll.column;
    // The texts are taken once, so the heading and the three statistics come from the same reading
    // of the report.
    const QStringList t = overviewTexts();
    auto* card = new report_list_parts::CardFrame(body, 16);
    card->setObjectName(QStringLiteral("reportOverviewCard"));
    auto* cardCol = new QVBoxLayout(card);
    cardCol->setContentsMargins(16, 16, 16, 16);
    cardCol->setSpacing(12);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(report_list_parts::awardBadge(card), 0, Qt::AlignTop);
    auto* heading = new QVBoxLayout;
    heading->setSpacing(2);
    auto* title = new KitText(t[0], &report_list_parts::bold, card);
    title->setMaxLines(2);
    heading->addWidget(title);
    auto* subtitle = mutedCaption(t[1], card);
    subtitle->setObjectName(QStringLiteral("reportMainSubtitle"));
    heading->addWidget(subtitle);
    top->addLayout(heading, 1);
    cardCol->addLayout(top);
    // Each entry's text number is an index into t: "My Marks" has 3 and so shows the marks entry.
    // The last field becomes the object name of the value.
    const struct {
        const char* asset;
        const char* fallback;
        const char* label;
        int text;
        const char* name;
    } stats[] = {{"assets/image/firstAttempt.png", "emoji_events", "1st Attempt", 2, "reportMainRank"},
                 {"assets/image/myMark.png", "grade", "My Marks", 3, "reportMainMarks"},
                 {"assets/image/myPercantage.png", "percent", "My Percentage", 4, "reportMainPercentage"}};
    // 16 between the top row and the first line, 12 on either side of each line.
    cardCol->addSpacing(4);
    // Every statistic is preceded by a line, which also separates the first one from the heading
    // above.
    for (const auto& s : stats) {
        cardCol->addWidget(new BorderLine(card));
        cardCol->addWidget(reportMainStat(QString::fromLatin1(s.asset), QString::fromLatin1(s.fallback), QString::fromLatin1(s.label), t[s.text],
                                          QString::fromLatin1(s.name), card));
    }
    inner->addWidget(card);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    // The quiet one of the pair: on the surface with the border's outline, its label semibold in ink.
    auto* solutions = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QStringLiteral("Solutions"), QString(),
                                                 [this] { openSolutions(); }, 48, body);
    // The colours are passed as functions, not as fixed values, in the same way as the text
    // styles.
    solutions->setGhostLook(&AppTokens::surface, &AppTokens::ink);
    solutions->setLabelWeight(600);
    solutions->setObjectName(QStringLiteral("reportMainSolutions"));
    auto* details = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::gradient, QStringLiteral("Detailed Analytics"), QString(),
                                               [this] { openDetails(); }, 48, body);
    details->setObjectName(QStringLiteral("reportMainDetails"));
    // Top-aligned: the gradient button's shadow lies below its face, so both faces line up.
    buttons->addWidget(solutions, 1, Qt::AlignTop);
    buttons->addWidget(details, 1, Qt::AlignTop);
    inner->addLayout(buttons);
    // Takes the height left over in a tall window, so the card and the buttons stay together at
    // the top.
    inner->addStretch(1);
    col->addWidget(sheet, 1);
    return page;
}

void ReportMainScreen::refresh() {
    // The spinner needs both a store and a running load. Without a store the content is shown at
    // once, built from the constructor's data alone.
    QWidget* body = store_ && store_->isLoading()
                        ? report_list_parts::loadingView(this, QStringLiteral("Getting everything ready for you... Just a moment!"))
                        : content();
    if (body_) {
        column_->replaceWidget(body_, body);
        // The deletion waits for the event loop, so a widget inside the old body can finish the
        // event it is handling.
        body_->deleteLater();
    } else {
        // Only the first call comes here: it removes the constructor's stretch and gives the body
        // all the height.
        delete column_->takeAt(0);
        column_->insertWidget(0, body, 1);
    }
    body_ = body;
}

void ReportMainScreen::openSolutions() {
    // The attempt is identified by its user exam id, which is an empty string when the report or
    // its id is missing, and not by examId_.
    startTask(QStringLiteral("report main solutions"), report_solutions_opener::open(this, store_, userExamId()));
}

void ReportMainScreen::openDetails() {
    // The report travels as a copy inside a QVariant, or as an invalid QVariant when there is
    // none, so the receiver has to tell the two apart. The map's keys are case-sensitive, and
    // "userexamId" and "examId" are separate entries: the first comes from the report, the second
    // from the constructor.
    kit_host::openRoute(this, QStringLiteral("testreportdetailsscreen"),
                        QVariantMap{{QStringLiteral("report"), report_ ? QVariant::fromValue(*report_) : QVariant()},
                                    {QStringLiteral("title"), title_},
                                    {QStringLiteral("userexamId"), userExamId()},
                                    {QStringLiteral("examId"), examId_}});
}
