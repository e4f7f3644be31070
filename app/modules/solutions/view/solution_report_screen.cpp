/*
 * Shows a list of report rows as a solution review, or a short message page with a back control
 * when the filter leaves nothing. The constructor makes that choice: it filters the rows, bundles
 * what is left for the shared solution screen and listens for bookmark changes. The first show
 * does the work that looks up services through AppScope: it requests the note of the first
 * question and hands the rows to the daily review. Two lists are kept for this, the full one for
 * the daily review and the filtered one for display.
 */
#include "app/modules/solutions/view/solution_report_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/solutions/store/solution_report_rows.h"
#include "app/modules/solutions/view/shared_solution_screen.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/tappable.h"

namespace {

// The empty page's back control: the shipped back-arrow picture in the ink colour.
class AssetBackButton : public Tappable {
public:
    explicit AssetBackButton(QWidget* parent) : Tappable(parent) {
        setFixedSize(36, 36);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(QStringLiteral("Back"));
        setToolTip(QStringLiteral("Back"));
        setFocusPolicy(Qt::StrongFocus);
        SmartAssetImage::Props props;
        props.assetPath = QStringLiteral("assets/image/arrow_back.svg");
        props.width = 24;
        props.height = 24;
        props.color = AppTokens::ink(this);
        // If the picture cannot be loaded, a drawn icon of the same size and ink colour takes its
        // place, so the button never stays blank.
        props.errorBuilder = [](QWidget* context, const QString&) -> QWidget* { return new KitIconView(QStringLiteral("arrow_back"), 24, &AppTokens::ink, context); };
        auto* picture = new SmartAssetImage(props, this);
        // Mouse events pass through the picture to the button, whatever the picture widget would
        // do with them.
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The 24 pixel picture is centred in the 36 pixel button: (36 - 24) / 2 = 6 on each side.
        picture->setGeometry(6, 6, 24, 24);
    }

protected:
    // The press is handled through the clicked signal that buildEmptyPage connects, so nothing is
    // left to do here.
    void tap() override {}
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hovered()) {
            p.setPen(Qt::NoPen);
            p.setBrush(kit_color::at(AppTokens::ink(this), 0.08));
            p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
        paintFocusRing(p, QRectF(rect()).adjusted(2, 2, -2, -2), 16);
    }
};

}  // namespace

SolutionReportScreen::SolutionReportScreen(QList<solution_reports_model::SolutionReportsModel> rows, bool hasRows, QString filter,
                                           QWidget* parent, Heading heading)
    : QWidget(parent), rows_(std::move(rows)), hasRows_(hasRows), filter_(std::move(filter)) {
    setObjectName(QStringLiteral("SolutionReportScreen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    working_ = solution_report_rows::filtered(rows_, filter_);
    // On this path review_ stays null, so users of review() must check it.
    if (working_.isEmpty()) {
        col->addWidget(buildEmptyPage());
        return;
    }
    SolutionReviewBundle bundle = solution_report_rows::reportBundle(working_);
    // A title of spaces only counts as none and leaves the bundle's own title; "  Anatomy "
    // becomes "Anatomy".
    if (!heading.examTitle.trimmed().isEmpty()) bundle.examTitle = heading.examTitle.trimmed();
    if (heading.examType) bundle.examType = *heading.examType;
    // The review opens at index 0 of the filtered rows, the same row whose note showEvent
    // requests. The two must change together.
    review_ = new SharedSolutionScreen(std::move(bundle), 0, [this] { kit_host::maybePop(this); }, this);
    // A bookmark made or removed here joins or leaves the daily review's bookmarks.
    connect(review_, &SharedSolutionScreen::bookmarkSaved, this, [this](const QString& questionId, bool bookmarked) {
        auto* services = AppScope::find<AttemptEngineServices>(this);
        if (!services) return;
        // The search covers the full list and stops at the first match, so a question that occurs
        // in two rows is recorded once.
        for (const auto& row : rows_)
            if (row.questionId.value_or(QString()) == questionId) return services->dailyReviewRecorder().bookmarkToggleSolution(row, bookmarked);
    });
    col->addWidget(review_);
    // Keyboard focus given to this screen goes on to the review inside it.
    setFocusProxy(review_);
}

void SolutionReportScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the widget is shown again, so this flag keeps the note
    // request and the daily review hand-over to the first one.
    if (opened_) return;
    opened_ = true;
    // The note of the question the review opens at, so the note tool shows it at once; an empty
    // list asks with the empty id.
    if (auto* store = AppScope::find<ReportsCategoryStore>(this))
        startTask(QStringLiteral("solution report note"),
                  store->onGetNotesData(working_.isEmpty() ? QString() : working_.first().questionId.value_or(QString())));
    // The caller's flag decides here, not the length of the list: with false, nothing is handed to
    // the daily review.
    if (!hasRows_) return;
    // Bookmarked, wrong and marked rows join the daily review, whatever the filter shows.
    if (auto* services = AppScope::find<AttemptEngineServices>(this)) {
        // The recorder takes optional rows, so each row is wrapped; no entry in this list is
        // unset.
        QList<std::optional<solution_reports_model::SolutionReportsModel>> all;
        for (const auto& row : rows_) all << row;
        services->dailyReviewRecorder().ingestSolutionReport(all);
    }
}

QWidget* SolutionReportScreen::buildEmptyPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("SolutionReportEmpty"));
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(12, 8, 12, 8);
    bar->setSpacing(10);
    auto* back = new AssetBackButton(page);
    back->setObjectName(QStringLiteral("SolutionReportBack"));
    connect(back, &QAbstractButton::clicked, this, [this] { kit_host::maybePop(this); });
    bar->addWidget(back);
    bar->addWidget(new KitText(QStringLiteral("Solutions Review"), [](const QObject* c) {
        TextStyle s = AppTokens::titleMd(c);
        s.font.setWeight(QFont::ExtraBold);
        return s;
    }, page), 1);
    col->addLayout(bar);
    col->addStretch(1);
    // The message keeps to the page's column on a very wide window.
    auto* message = new QWidget(page);
    auto* lines = new QVBoxLayout(message);
    lines->setContentsMargins(0, 0, 0, 0);
    ColumnSides::keep(message, 0);
    lines->addWidget(new KitIconView(QStringLiteral("help_outline"), 48, &AppTokens::muted, message), 0, Qt::AlignHCenter);
    auto* heading = new KitText(QStringLiteral("No questions to review"), [](const QObject* c) {
        TextStyle s = AppTokens::titleMd(c);
        s.font.setWeight(QFont::ExtraBold);
        return s;
    }, page);
    heading->setAlignment(Qt::AlignCenter);
    lines->addWidget(heading);
    auto* line = new KitText(solution_report_rows::emptyLine(filter_), [](const QObject* c) {
        TextStyle s = AppTokens::body(c);
        s.color = AppTokens::muted(c);
        return s;
    }, page);
    line->setObjectName(QStringLiteral("SolutionReportEmptyLine"));
    line->setAlignment(Qt::AlignCenter);
    lines->addWidget(line);
    col->addWidget(message);
    // Stretch 1 above and 2 below set the message higher than the middle: of 300 spare pixels,
    // about 100 go above it and 200 below.
    col->addStretch(2);
    // Focus starts on the page's one control, so the keyboard can leave the page without tabbing
    // first.
    back->setFocus(Qt::OtherFocusReason);
    return page;
}

void SolutionReportScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The colour is looked up at each paint and not stored, so a repaint picks up its current
    // value.
    p.fillRect(rect(), AppTokens::scaffold(this));
}
