/*
 * Shows the attempts at one exam as cards, in an ordinary mode and a mock mode that differ in the
 * store list they read, the load they start and the routes they open. The first show finds the
 * store, connects to it and starts the load; from then on the store's signals lead to refresh(),
 * which rebuilds the whole body from the current state. Cards remember their position in the list
 * instead of the attempt itself, so the actions look the row up again when tapped. The mode has to
 * be settled before the first show, which is why forMock sets it straight after construction.
 */
#include "app/modules/report_lists/view/report_attempts_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/core/task_starter.h"
#include "app/modules/error_book/error_book.h"
#include "app/modules/report_lists/store/report_list_text.h"
#include <QMenu>
#include "app/modules/report_lists/view/report_list_parts.h"
#include "app/modules/report_lists/view/report_solutions_opener.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/widgets/band_button.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/kit_menu.h"
#include "app/widgets/styled_text.h"

namespace {

// A count cell: the label over the value, a coloured badge on the right.
QWidget* reportAttemptsCell(const QString& label, const QString& value, const QString& asset, QString icon, QColor colour, QWidget* parent) {
    auto* cell = new RoundedBox([](const QObject* c) { return AppTokens::surface(c); }, [](const QObject* c) { return AppTokens::border(c); }, 10,
                                parent);
    cell->setObjectName(QStringLiteral("reportCountCell"));
    cell->setAccessibleName(label + QStringLiteral(": ") + value);
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(10, 8, 10, 8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* l = mutedCaption(label, cell);
    l->setSingleLine();
    l->setProperty("textMayBeCut", true);
    texts->addWidget(l);
    texts->addWidget(new KitText(value, &report_list_parts::bold, cell));
    row->addLayout(texts, 1);
    QColor from = colour;
    // The fade behind the badge starts fully transparent, except for the cell labelled "Left
    // Questions", which starts at alpha 0x42, or 66 of 255. The choice hangs on the visible label,
    // so rewording that label changes the badge too.
    from.setAlpha(label == QLatin1String("Left Questions") ? 0x42 : 0);
    row->addWidget(report_list_parts::gradientBadge(from, colour, asset, icon, 32, cell));
    return cell;
}

}  // namespace

ReportAttemptsScreen::ReportAttemptsScreen(QString examId, QString title, QWidget* parent)
    : QWidget(parent), examId_(std::move(examId)), title_(std::move(title)) {
    setObjectName(QStringLiteral("ReportAttemptsScreen"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(12);
    column_->addWidget(report_list_parts::gradientBand(title_, [this] { kit_host::maybePop(this); }, this));
    // Holds position 1 of the column until the first refresh() swaps it for the body. The band
    // must stay at position 0, as forMock reaches it by that index.
    column_->addStretch(1);
}

// The mode and the arguments are filled in after the constructor, which does not need them;
// categoryId() below reads the arguments, so they must be stored first. The id is converted to
// text whatever its type, while a title counts only if it really is a string: a number passed as
// the title gives an empty one.
ReportAttemptsScreen* ReportAttemptsScreen::forMock(const QVariantMap& args, QWidget* parent) {
    const QVariant title = args.value(QStringLiteral("title"));
    auto* s = new ReportAttemptsScreen(args.value(QStringLiteral("id")).toString(),
                                       title.metaType() == QMetaType::fromType<QString>() ? title.toString() : QString(), parent);
    s->mock_ = true;
    s->mockArgs_ = args;
    s->setObjectName(QStringLiteral("MasterReportScreen"));
    // The series' error book from the header, when the mock's category is known.
    if (!s->categoryId().isEmpty()) {
        auto* chip = new BandButton(QStringLiteral("auto_stories"), QStringLiteral("Error Book"),
                                    [s] { ErrorBookEntryPoints::openErrorBookWithPicker(s, s->categoryId(), s->title_); }, s);
        chip->setObjectName(QStringLiteral("masterReportErrorBook"));
        // The chip is created as a child of the screen and moves under the band when it joins the
        // band's layout.
        if (auto* band = s->column_->itemAt(0)->widget(); band && band->layout()) band->layout()->addWidget(chip);
    }
    return s;
}

// Only a real string counts. A category passed as the number 12 gives the empty text, and so no
// error book chip in the header.
QString ReportAttemptsScreen::categoryId() const {
    const QVariant v = mockArgs_.value(QStringLiteral("category_id"));
    return v.metaType() == QMetaType::fromType<QString>() ? v.toString() : QString();
}

// The one place that picks the list for the mode. Without a store it returns a static empty list,
// so callers can test the size without a null check, and a valid index implies that the store
// exists. The result refers to the store's own list, so use it at once and do not keep it across a
// reload.
const QList<ReportByCategoryModel>& ReportAttemptsScreen::attempts() const {
    static const QList<ReportByCategoryModel> none;
    if (!store_) return none;
    return mock_ ? store_->masterreportscategory() : store_->reportscategory();
}

void ReportAttemptsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come again whenever the screen is hidden and shown. Without this guard each
    // return would connect the signals a second time and start another load.
    if (started_) return;
    started_ = true;
    store_ = AppScope::find<ReportsCategoryStore>(this);
    if (store_) {
        // The connections come before the load starts, so a loading change raised right at its
        // start is not missed.
        connect(store_, &ReportsCategoryStore::isLoadingChanged, this, [this] { refresh(); });
        // The store reports changes of other fields as well; rebuilding only for this mode's list
        // avoids throwing the cards away for nothing.
        connect(store_, &ReportsCategoryStore::changed, this, [this](ReportsCategoryStore::Field f) {
            if (f == (mock_ ? ReportsCategoryStore::Field::masterreportscategory : ReportsCategoryStore::Field::reportscategory)) refresh();
        });
        connect(store_, &InternetStore::isConnectedChanged, this, [this] { refresh(); });
        if (mock_) startTask(QStringLiteral("mock attempts load"), store_->onMasterReportByCategoryApiCall(examId_));
        else startTask(QStringLiteral("report attempts load"), store_->onReportByCategoryApiCall(examId_));
    }
    // Draws the first body even when no store was found, in which case it is the empty view.
    refresh();
}

void ReportAttemptsScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

// Builds one attempt's card. The row is read only during this call, while the buttons keep just
// the index, because a reference into the store's list would dangle after a reload.
QWidget* ReportAttemptsScreen::card(const ReportByCategoryModel& row, int index) {
    using report_list_text::plain;
    auto* box = new report_list_parts::CardFrame;
    box->setObjectName(QStringLiteral("reportAttemptCard"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(14, 14, 14, 14);
    col->setSpacing(12);
    auto* head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(report_list_parts::awardBadge(box), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    auto* name = new KitText(title_, &report_list_parts::bold, box);
    name->setMaxLines(2);
    texts->addWidget(name);
    auto* subtitle = mutedCaption(report_list_text::attemptSubtitle(row.isAttemptcount, row.Date), box);
    subtitle->setObjectName(QStringLiteral("reportAttemptSubtitle"));
    texts->addWidget(subtitle);
    head->addLayout(texts, 1);
    // Both menu entries need the attempt's id, so an attempt without one gets no menu button.
    if (mock_ && !row.userExamId.value_or(QString()).isEmpty()) {
        auto* more = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("more_vert"), [this, index, box] {
            KitMenu menu(box);
            menu.setObjectName(QStringLiteral("masterReportMoreMenu"));
            menu.addIconAction(QStringLiteral("menu_book"), QStringLiteral("Error Book"), QStringLiteral("error_book"));
            menu.addIconAction(QStringLiteral("replay"), QStringLiteral("Retake errors only"), QStringLiteral("quiz_me"));
            // The menu returns null when it is dismissed without a choice. The data strings given
            // to the two entries above are the ones openMore() compares against, so they have to
            // change together.
            if (QAction* chosen = menu.exec(QCursor::pos())) openMore(index, chosen->data().toString());
        }, 36, box);
        more->setAccessibleName(QStringLiteral("More"));
        more->setToolTip(QStringLiteral("More"));
        more->setFixedWidth(40);
        more->setObjectName(QStringLiteral("masterReportMore"));
        head->addWidget(more, 0, Qt::AlignTop);
    }
    col->addLayout(head);
    // Mock cards leave the marks and counts out and go straight from the heading to the buttons.
    if (!mock_) addFigures(col, row, box);
    addActions(col, index, box);
    return box;
}

void ReportAttemptsScreen::addFigures(QVBoxLayout* col, const ReportByCategoryModel& row, QWidget* box) {
    using report_list_text::plain;
    auto* total = new RoundedBox([](const QObject* c) {
        QColor s = AppTokens::accentSoft(c);
        // Scales the alpha the theme gives instead of replacing it: a soft accent at 0.5 ends up
        // at 0.2.
        s.setAlphaF(s.alphaF() * 0.4);
        return s;
    }, ColorRole(), 12, box);
    auto* totalRow = new QHBoxLayout(total);
    totalRow->setContentsMargins(12, 10, 12, 10);
    totalRow->addWidget(report_list_parts::assetPicture(QStringLiteral("assets/image/analysisTotalMark.png"), QStringLiteral("workspace_premium"), 36, total));
    auto* totalTexts = new QVBoxLayout;
    totalTexts->addWidget(mutedCaption(QStringLiteral("Total Marks"), total));
    auto* mark = new KitText(plain(row.mymark), &report_list_parts::bold, total);
    mark->setObjectName(QStringLiteral("reportAttemptMarks"));
    totalTexts->addWidget(mark);
    totalRow->addLayout(totalTexts, 1);
    col->addWidget(total);

    auto* grid = new QGridLayout;
    grid->setSpacing(10);
    const QString up = QStringLiteral("assets/image/analysisUpArrow.svg");
    const QString clock = QStringLiteral("assets/image/analysisClock.svg");
    // This QColor constructor ignores the alpha byte, so the colours are opaque. The cell then
    // sets its own alpha on a copy for the start of the badge's fade.
    grid->addWidget(reportAttemptsCell(QStringLiteral("Right Questions"), plain(row.correctAnswers), up, QStringLiteral("north_east"), QColor(0xFF1EC96C), box), 0, 0);
    grid->addWidget(reportAttemptsCell(QStringLiteral("Left Questions"), plain(row.leftqusestion), clock, QStringLiteral("schedule"), QColor(0xFFF6B33A), box), 0, 1);
    grid->addWidget(reportAttemptsCell(QStringLiteral("Wrong Questions"), plain(row.incorrectAnswers), up, QStringLiteral("south_east"), QColor(0xFFEB5757), box), 1, 0);
    grid->addWidget(reportAttemptsCell(QStringLiteral("Max Questions"), plain(row.Question), clock, QStringLiteral("schedule"), QColor(0xFF6C63FF), box), 1, 1);
    col->addLayout(grid);
}

void ReportAttemptsScreen::addActions(QVBoxLayout* col, int index, QWidget* box) {
    auto* actions = new QHBoxLayout;
    actions->setSpacing(12);
    // The quiet one of the pair, a plain card-style button: on the surface with the border's
    // outline, its label semibold in ink.
    auto* analysis = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QStringLiteral("Analysis"), QString(),
                                                [this, index] { openAnalysis(index); }, 44, box);
    analysis->setGhostLook(&AppTokens::surface, &AppTokens::ink);
    analysis->setLabelWeight(600);
    analysis->setObjectName(QStringLiteral("reportAttemptAnalysis"));
    auto* solutions = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::gradient, QStringLiteral("Solutions"), QString(),
                                                 [this, index] { openSolutions(index); }, 44, box);
    solutions->setObjectName(QStringLiteral("reportAttemptSolutions"));
    // Top-aligned: the gradient button's shadow lies below its face, so both faces line up.
    actions->addWidget(analysis, 1, Qt::AlignTop);
    actions->addWidget(solutions, 1, Qt::AlignTop);
    col->addLayout(actions);
}

void ReportAttemptsScreen::openAnalysis(int index) {
    // The index dates from when the card was built, and the list may have become shorter since.
    // The check also covers a missing store, as attempts() is then empty.
    if (index < 0 || index >= attempts().size()) return;
    const ReportByCategoryModel& row = attempts()[index];
    if (mock_) {
        // The row is copied into the arguments, so the opened page does not depend on the store's
        // list staying as it is.
        QVariantMap args{{QStringLiteral("report"), QVariant::fromValue(row)},
                         {QStringLiteral("showPredictive"), mockArgs_.value(QStringLiteral("showPredictive")).toBool()},
                         {QStringLiteral("title"), title_},
                         {QStringLiteral("isTrend"), mockArgs_.value(QStringLiteral("isTrend")).toBool()},
                         {QStringLiteral("userexamId"), row.userExamId.value_or(QString())},
                         {QStringLiteral("examId"), examId_}};
        // Passed on in its original type, and only when the caller supplied it. The opened page
        // can thus tell a missing category from an empty one, which categoryId() would blur.
        if (mockArgs_.contains(QStringLiteral("category_id"))) args.insert(QStringLiteral("category_id"), mockArgs_.value(QStringLiteral("category_id")));
        kit_host::openRoute(this, QStringLiteral("mastertestreportdetailsscreen"), args);
        return;
    }
    kit_host::openRoute(this, QStringLiteral("testreportdetailsscreen"),
                        QVariantMap{{QStringLiteral("report"), QVariant::fromValue(row)},
                                    {QStringLiteral("title"), title_},
                                    {QStringLiteral("userexamId"), row.userExamId.value_or(QString())},
                                    {QStringLiteral("examId"), examId_}});
}

void ReportAttemptsScreen::openSolutions(int index) {
    if (index < 0 || index >= attempts().size()) return;
    if (mock_) {
        startTask(QStringLiteral("mock attempt solutions"), openMockSolutions(this, attempts()[index].userExamId.value_or(QString())));
        return;
    }
    // Here store_ cannot be null, and reportscategory() is the same list attempts() has just
    // checked in this mode, so the index holds.
    startTask(QStringLiteral("report attempt solutions"),
              report_solutions_opener::open(this, store_, store_->reportscategory()[index].userExamId.value_or(QString())));
}

// The parameters are taken by value because a coroutine keeps its own copies of them across a
// suspension, where references could outlive what they refer to. The QPointer turns null if the
// screen is destroyed, hence the test before reading its store.
QCoro::Task<void> ReportAttemptsScreen::openMockSolutions(QPointer<ReportAttemptsScreen> self, QString userExamId) {
    auto open = report_solutions_opener::openMock(self.data(), self ? self->store_ : nullptr, std::move(userExamId), QStringLiteral("View all"));
    co_await std::move(open);
}

// Checks the index and the id again, since the menu was open for a while and the list may have
// changed under it. A choice that matches neither string does nothing.
void ReportAttemptsScreen::openMore(int index, const QString& choice) {
    if (index < 0 || index >= attempts().size()) return;
    const QString attempt = attempts()[index].userExamId.value_or(QString());
    if (attempt.isEmpty()) return;
    if (choice == QLatin1String("error_book")) ErrorBookEntryPoints::openErrorBookWithPicker(this, categoryId(), title_, title_, attempt);
    else if (choice == QLatin1String("quiz_me")) ErrorBookEntryPoints::openQuizMeWithPicker(this, title_, attempt, categoryId(), title_);
}

// The order of the cases matters. Loading comes first, so a reload hides the old cards; the
// offline view replaces cards only when there are attempts to show; what remains is the empty
// view. Reading isConnected() needs no null check, because a list with rows means the store
// exists. cards_ goes back to 0 here and stays there unless cards are drawn.
void ReportAttemptsScreen::refresh() {
    cards_ = 0;
    QWidget* body = nullptr;
    if (store_ && store_->isLoading()) {
        body = report_list_parts::loadingView(this, QStringLiteral("Getting everything ready for you... Just a moment!"));
    } else if (!attempts().isEmpty() && !store_->isConnected()) {
        body = new NoInternetWidget(ConnectivitySources::app(), this);
    } else if (!attempts().isEmpty()) {
        QList<QWidget*> views;
        const auto& list = attempts();
        for (int i = 0; i < list.size(); ++i) views << card(list[i], i);
        cards_ = int(views.size());
        body = report_list_parts::scrollColumn(views, this);
    } else {
        body = report_list_parts::emptyView(this, false);
    }
    if (body_) {
        // The new body takes over the old one's place and stretch in the column. The old one is
        // deleted later, not at once, because a rebuild may be triggered while one of its widgets
        // is still handling an event.
        column_->replaceWidget(body_, body);
        body_->deleteLater();
    } else {
        // On the first call, position 1 holds the stretch from the constructor. takeAt passes its
        // ownership to the caller, so it is deleted here, and the body gets a stretch of 1 to fill
        // the room below the band.
        delete column_->takeAt(1);
        column_->insertWidget(1, body, 1);
    }
    body_ = body;
}
