/*
 * Builds the result page of one submitted attempt and the ways out of it. The constructor stacks
 * hero() over a rounded panel that holds statsCard() and the "Solutions" button. The figures are
 * written once, from report_, so another report needs a new screen. paintEvent and resizeEvent use
 * banner_ and back_ without a null check and rely on hero() having set them during construction.
 * openSolutions() and goHome() start tasks that hold guarded pointers, because the widgets they
 * work with can be destroyed while a task waits.
 */
#include "app/modules/quiz_of_the_day/view/quiz_solution_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/quiz_of_the_day/quiz_of_the_day.h"
#include "app/modules/quiz_of_the_day/store/quiz_result_text.h"
#include "app/modules/quiz_of_the_day/view/quiz_backdrop.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/asset_image_button.h"
#include "app/modules/quiz_of_the_day/view/quiz_solutions_opener.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_asset_image.h"

namespace {

// The panel under the banner: the screen's background with its top corners rounded (28).
class QuizResultPanel : public QWidget {
public:
    explicit QuizResultPanel(QWidget* parent) : QWidget(parent) {}

protected:
    // Only the rounded shape is filled. The pixels outside it at the top corners are left alone,
    // so the backdrop painted by the screen shows through there.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const QRectF r(rect());
        // The shape runs 28 past the lower edge, where the widget clips it, so only the top
        // corners look round. A panel 500 high gets a shape 528 high whose lower curves begin at
        // 500, just out of sight.
        path.addRoundedRect(r.adjusted(0, 0, 0, 28), 28, 28);
        p.fillPath(path, AppTokens::scaffold(this));
    }
};

SmartAssetImage* quizResultPicture(const QString& path, int side, QWidget* parent) {
    SmartAssetImage::Props props;
    props.assetPath = path;
    props.width = side;
    props.height = side;
    // The box is square whatever the picture's proportions; contain fits the whole picture inside
    // without stretching it.
    props.fit = BoxFit::contain;
    return new SmartAssetImage(std::move(props), parent);
}

// Works on its own copy of the style and replaces only the colour, so size, weight and spacing
// chosen by the caller survive.
TextStyle quizResultWhite(TextStyle s, double opacity = 1.0) {
    QColor white(Qt::white);
    white.setAlphaF(opacity);
    s.color = white;
    return s;
}

// Takes the navigator instead of the screen, since removing every route can destroy the screen
// while the push is still awaited. If the navigator itself is gone, nothing is opened.
QCoro::Task<void> quizResultLeaveForHome(QPointer<Navigator> nav) {
    if (!nav) co_return;
    auto push = nav->pushNamedAndRemoveUntil(quiz_of_the_day::homeRoute(), Navigator::removeAll());
    co_await std::move(push);
}

}  // namespace

QuizSolutionScreen::QuizSolutionScreen(QString title, std::optional<QuizReportByCategoryModel> report, QString userExamId, QString examId,
                                       QWidget* parent)
    : QWidget(parent), title_(std::move(title)), report_(std::move(report)), userExamId_(std::move(userExamId)), examId_(std::move(examId)) {
    setObjectName(QStringLiteral("QuizSolutionScreen"));
    // Without a focus policy the screen could not take keyboard focus itself, and keyPressEvent
    // handles Escape and Back.
    setFocusPolicy(Qt::StrongFocus);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(hero());
    // The panel under the banner, its rounded top corners over the blue.
    auto* sheet = new QuizResultPanel(this);
    auto* sheetCol = new QVBoxLayout(sheet);
    sheetCol->setContentsMargins(0, 8, 0, 0);
    PageScroll page = PageScroll::make(sheet, {20, 24, 20, 20}, 20);
    QWidget* panel = page.body;
    QVBoxLayout* body = page.column;
    body->addWidget(statsCard());
    auto* solutions = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::gradient, QStringLiteral("Solutions"), QString(),
                                                 [this] { openSolutions(); }, 52, panel);
    solutions->setObjectName(QStringLiteral("quizResultSolutions"));
    solutions->setAccessibleName(QStringLiteral("Solutions of this attempt"));
    body->addWidget(solutions);
    // The stretch takes the spare height, so the card and the button stay at the top of a tall
    // window.
    body->addStretch(1);
    sheetCol->addWidget(page.area, 1);
    // The panel has the only stretch in this column, so it takes the height the banner does not
    // need.
    col->addWidget(sheet, 1);
    sheet_parts::keepCentred(panel, 640);
}

QWidget* QuizSolutionScreen::hero() {
    banner_ = new QWidget(this);
    banner_->setObjectName(QStringLiteral("quizResultBanner"));
    auto* col = new QVBoxLayout(banner_);
    // The top margin of 16 is only a starting value: resizeEvent replaces it with a share of the
    // screen's height.
    col->setContentsMargins(20, 16, 20, 28);
    col->setSpacing(8);
    ColumnSides::keep(banner_, 20);
    QWidget* banner = banner_;
    // Over the banner at 8 % of the height (placed in resizeEvent): a translucent rounded square.
    back_ = new AssetImageButton({QStringLiteral("assets/image/quizback.svg"), 40, 22, quiz_backdrop::onBlue(0.22), {}, quiz_backdrop::onBlue(0.45)},
                                [this] { goHome(); }, this);
    back_->setObjectName(QStringLiteral("quizResultBack"));
    back_->setAccessibleName(QStringLiteral("Back to the quiz home"));
    auto* coin = quizResultPicture(QStringLiteral("assets/image/quizCoin.png"), 84, banner);
    coin->setObjectName(QStringLiteral("quizResultCoin"));
    col->addWidget(coin, 0, Qt::AlignHCenter);
    auto* name = sheet_parts::text(titleText(), [](const QObject* c) {
        TextStyle s = quizResultWhite(sheet_parts::weighted(AppTokens::titleLg(c), 800));
        s.font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
        return s;
    }, banner, Qt::AlignHCenter);
    name->setObjectName(QStringLiteral("quizResultTitle"));
    col->addWidget(name);
    col->addWidget(sheet_parts::text(QStringLiteral("Quiz of the Day"), [](const QObject* c) { return quizResultWhite(AppTokens::body(c), 0.7); },
                                     banner, Qt::AlignHCenter));
    return banner;
}

// A missing title falls back to fixed capitals, and a given one is upper-cased to match: "Daily
// Maths" is shown as "DAILY MATHS".
QString QuizSolutionScreen::titleText() const { return title_.isEmpty() ? QStringLiteral("QUIZ OF THE DAY") : title_.toUpper(); }

QWidget* QuizSolutionScreen::statsCard() {
    // The card is made without a parent; adding it to the panel's column in the constructor gives
    // it one, and with that an owner.
    auto* card = new RoundedBox([](const QObject* c) { return AppTokens::surface(c); }, [](const QObject* c) { return AppTokens::border(c); }, 16);
    card->setObjectName(QStringLiteral("quizResultStats"));
    card->setRaised(true);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(18, 16, 18, 16);
    col->setSpacing(14);
    // Each call makes a new line, because a widget can stand in a layout only once.
    const auto divider = [card] {
        auto* d = new RoundedBox([](const QObject* c) { return AppTokens::border(c); }, {}, 0, card);
        d->setFixedHeight(1);
        return d;
    };
    col->addWidget(statRow(QStringLiteral("assets/image/myMark.png"), QStringLiteral("My Marks"), quiz_result_text::marksText(report_), "marks", card));
    col->addWidget(divider());
    col->addWidget(statRow(QStringLiteral("assets/image/myPercantage.png"), QStringLiteral("My Percentage"), quiz_result_text::percentageText(report_), "percentage", card));
    col->addWidget(divider());
    auto* triple = new QHBoxLayout;
    triple->setSpacing(12);
    triple->addWidget(quizResultPicture(QStringLiteral("assets/image/quiztotal.png"), 40, card));
    // Reads one count through a pointer to member, so the three figures share one check for a
    // missing report. With no report each of them is blank rather than 0, which would read as a
    // real result. Inside this method the name hides the figure() member function.
    const auto figure = [this](auto member) { return report_ ? quiz_result_text::integerText((*report_).*member) : QString(); };
    triple->addWidget(miniStat(QStringLiteral("Correct"), figure(&QuizReportByCategoryModel::correctAnswers), "correct", 1, card), 1);
    triple->addWidget(miniStat(QStringLiteral("Incorrect"), figure(&QuizReportByCategoryModel::incorrectAnswers), "incorrect", 2, card), 1);
    triple->addWidget(miniStat(QStringLiteral("Total"), figure(&QuizReportByCategoryModel::questionCount), "total", 0, card), 1);
    col->addLayout(triple);
    return card;
}

QWidget* QuizSolutionScreen::statRow(const QString& icon, const QString& label, const QString& value, const char* name, QWidget* parent) {
    auto* row = new QWidget(parent);
    // Label and value are joined into one accessible name, so that assistive tools can announce
    // the row as a whole.
    row->setAccessibleName(label + QLatin1Char(' ') + value);
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    l->addWidget(quizResultPicture(icon, 40, row));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(sheet_parts::text(label, [](const QObject* c) {
        TextStyle s = AppTokens::caption(c);
        s.color = AppTokens::muted(c);
        return s;
    }, row));
    auto* v = sheet_parts::text(value, [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleMd(c), 800); }, row);
    // figure() finds the value by this object name, for example "quizResult_marks". If the prefix
    // changes here or in miniStat but not there, the lookup returns an empty string without any
    // error.
    v->setObjectName(QStringLiteral("quizResult_") + QString::fromLatin1(name));
    texts->addWidget(v);
    l->addLayout(texts, 1);
    return row;
}

// tone: 0 ink, 1 success, 2 danger.
QWidget* QuizSolutionScreen::miniStat(const QString& label, const QString& value, const char* name, int tone, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setAccessibleName(label + QLatin1Char(' ') + value);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    l->addWidget(sheet_parts::text(label, [](const QObject* c) {
        TextStyle s = AppTokens::caption(c);
        s.color = AppTokens::muted(c);
        return s;
    }, box, Qt::AlignHCenter));
    // The tone is captured by value because the style callback can be called after miniStat has
    // returned.
    auto* v = sheet_parts::text(value, [tone](const QObject* c) {
        TextStyle s = sheet_parts::weighted(AppTokens::titleMd(c), 800);
        s.color = tone == 1 ? AppTokens::success(c) : tone == 2 ? AppTokens::danger(c) : AppTokens::ink(c);
        return s;
    }, box, Qt::AlignHCenter);
    v->setObjectName(QStringLiteral("quizResult_") + QString::fromLatin1(name));
    l->addWidget(v);
    return box;
}

// Reads the text back from the label on screen rather than from report_, so it gives exactly what
// is displayed. An unknown name gives an empty string, the same answer as a figure that is blank.
QString QuizSolutionScreen::figure(const QString& name) const {
    auto* v = findChild<KitText*>(QStringLiteral("quizResult_") + name);
    return v ? v->text() : QString();
}

// Each tap loads the solutions afresh and opens what that load brought: the button stays as it
// is meanwhile, so a second tap simply starts a second load and opens a second report.
void QuizSolutionScreen::openSolutions() {
    // The lambda captures nothing and receives the guarded pointer as an argument. A coroutine
    // keeps its parameters alive in its own frame, whereas captures would belong to the temporary
    // lambda object and be gone after the first suspension.
    startTask(QStringLiteral("quiz result solutions"), [](QPointer<QuizSolutionScreen> self) -> QCoro::Task<void> {
        if (!self) co_return;
        auto open = quiz_solutions_opener::open(self, self->userExamId_);
        co_await std::move(open);
    }(this));
}

// The attempt and this page can no longer be returned to.
void QuizSolutionScreen::goHome() {
    if (auto* nav = Navigator::of(this)) {
        startTask(QStringLiteral("quiz result home"), quizResultLeaveForHome(nav));
        return;
    }
    // Reached only when no navigator is found for this widget; the home route is then opened
    // through the host instead.
    kit_host::openRoute(this, quiz_of_the_day::homeRoute());
}

// Both back keys are accepted, so the event does not travel on to a parent widget that might act
// on it a second time. Other keys keep the default handling.
void QuizSolutionScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        event->accept();
        kit_host::openRoute(this, QStringLiteral("reportscategorylist"), QVariantMap{{QStringLiteral("fromhome"), true}});
        return;
    }
    QWidget::keyPressEvent(event);
}

// The blue behind the banner reaches under the panel's rounded corners.
void QuizSolutionScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The plain background goes first over the whole widget, then the backdrop over its upper
    // part. The backdrop reaches 32 below the banner, more than the panel's corner radius of 28,
    // so no plain background shows in the cut corners.
    p.fillRect(rect(), AppTokens::scaffold(this));
    quiz_backdrop::paint(p, banner_->geometry().adjusted(0, 0, 0, 32), this, backdrop_, quiz_backdrop::Placing::widthFromTop);
}

// Ties the banner's top space and the back button to the window's height. At a height of 800 the
// content starts 128 down and the button sits at 64. The button is in no layout, so nothing else
// positions it.
void QuizSolutionScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    banner_->layout()->setContentsMargins(20, int(height() * 0.16), 20, 28);
    back_->move(20, int(height() * 0.08));
    // The panel is created after the button and would otherwise stack above it.
    back_->raise();
}
