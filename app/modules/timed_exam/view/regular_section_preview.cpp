/*
 * Draws a sectioned test as a summary card above a column of section rows, and passes a tap on a
 * row to the model that launches the section. The model owns the state: its changed signal leads
 * to redraw, which empties the column and builds it again from what the model holds at that
 * moment. Rows are therefore snapshots, and a new lock, completion or launch state reaches the
 * screen only through a rebuild. The backend built at the end gives the model its way back to the
 * screen: one callback shows notices, the other fills the exam store, pushes the exam page and
 * reports whether the section was submitted.
 */
#include "app/modules/timed_exam/view/regular_section_preview.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QTextLayout>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/timed_exam/store/exam_launch.h"
#include "app/modules/timed_exam/store/exam_store.h"
#include "app/modules/timed_exam/view/exam_screen.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"

using namespace regular_sections;

namespace {
namespace regular_section_preview_detail {

KitText* italic(const QString& text, QWidget* parent) {
    // The style is handed over as a function of the context object, not as a finished value, so
    // the tokens are looked up against whatever object it is called with.
    return new KitText(text, [](const QObject* c) {
        TextStyle s = AppTokens::caption(c);
        s.color = AppTokens::muted(c);
        s.font.setItalic(true);
        return s;
    }, parent);
}

// Sketch: [⏱] 2h 15m total                                  33%
//             1 of 3 completed                          ▂▂▂▂────
class SummaryCard : public QWidget {
public:
    SummaryCard(QString total, QString progress, int percent, QWidget* parent)
        : QWidget(parent), total_(std::move(total)), progress_(std::move(progress)), percent_(percent) {
        setFixedHeight(64);
        // The two texts go in with one arg call, so a percent marker inside the first is not
        // mistaken for the second's place; the number then fills %3, and the sign after it stays
        // as text. The sketch's figures read "2h 15m total, 1 of 3 completed, 33%".
        setAccessibleName(QStringLiteral("%1, %2, %3%").arg(total_, progress_).arg(percent_));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTokens::border(this), 1));
        p.setBrush(AppTokens::surface(this));
        // The half-pixel inset puts the centre of the 1-pixel pen inside the widget; on the bare
        // rectangle half of the outline would be clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        KitIcon::paint(p, QRectF(12, 0, 28, height()), QStringLiteral("timer"), AppTokens::accent(this), 22);
        const TextStyle bold = AppTokens::base(this, 700, 15, AppTokens::ink(this));
        const TextStyle muted = AppTokens::base(this, 500, 12, AppTokens::muted(this));
        p.setFont(bold.font);
        p.setPen(bold.color);
        // The text starts at 48 and ends at width - 112, which leaves 8 pixels before the bar's
        // left edge at width - 104. A change to the bar's width has to be carried into the 160
        // here and in the progress line below.
        p.drawText(QRectF(48, 12, width() - 160, 20), Qt::AlignLeft | Qt::AlignVCenter, total_);
        p.setFont(muted.font);
        p.setPen(muted.color);
        p.drawText(QRectF(48, 34, width() - 160, 18), Qt::AlignLeft | Qt::AlignVCenter, progress_);
        const QRectF bar(width() - 104, 40, 88, 4);
        p.setFont(bold.font);
        p.setPen(bold.color);
        p.drawText(QRectF(bar.left(), 12, bar.width(), 22), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1%").arg(percent_));
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::success(this), 0.2));
        p.drawRoundedRect(bar, 2, 2);
        p.setBrush(AppTokens::success(this));
        // The filled part lies over the pale track drawn just before it: 33 percent of 88 pixels
        // gives about 29.
        p.drawRoundedRect(QRectF(bar.left(), bar.top(), bar.width() * percent_ / 100.0, bar.height()), 2, 2);
    }

private:
    QString total_;
    QString progress_;
    int percent_;
};

// The section as a timed exam over `page`; true when the student submitted it.
QCoro::Task<bool> openSectionExam(QPointer<QWidget> page, QString hubId, QString userExamId, TestExamPaperListModel paper,
                                  GetSectionListModel section) {
    // The page is held by a QPointer because it may be destroyed before or during the exam. A page
    // already gone gives the same answer as an exam left without submitting. The parameters are
    // values, so the coroutine's frame keeps them alive while it waits.
    if (!page) co_return false;
    // The exam shows what the exam store holds: this section's questions.
    if (auto* exams = AppScope::find<ExamStore>(page)) {
        // Disposal has to come before setData, or it would act on the questions just put in.
        exams->disposeStore();
        exams->setData(paper.test.value_or(QList<test_data::TestData>()), QStringLiteral("McqExam"));
    }
    ExamLaunch launch;
    launch.paper = paper;
    launch.id = hubId;
    launch.userexamId = userExamId;
    launch.remainingTime = section.timeDuration.value_or(QString());
    launch.examName = section.section.value_or(QString());
    launch.type = QStringLiteral("McqExam");
    launch.customTestId = hubId;
    launch.isAllQSolve = true;
    launch.returnsResult = true;
    auto opened = kit_host::pushPage(page, new ExamScreen(std::move(launch)), QStringLiteral("examScreen"));
    const QVariant result = co_await std::move(opened);
    // An invalid QVariant converts to false, so a page closed without a result counts as not
    // submitted.
    co_return result.toBool();
}

}  // namespace regular_section_preview_detail
}  // namespace

using namespace regular_section_preview_detail;

// ---- one row ---------------------------------------------------------------------------------------

RegularSectionRow::RegularSectionRow(const GetSectionListModel& section, int position, bool launching, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), section_(section), position_(position), locked_(section.isLocked.value_or(false)),
      complete_(section.isCompleteSection.value_or(false)), launching_(launching), onTap_(std::move(onTap)) {
    // A locked row is skipped by keyboard focus as well, in line with tappable(), which refuses
    // it.
    setFocusPolicy(locked_ ? Qt::NoFocus : Qt::StrongFocus);
    setFixedHeight(60);
    // Completed wins over in progress, while locked is added to either, so a row can be announced
    // as ", in progress, locked". A section without a status matches nothing and adds no text.
    QString state = complete_ ? QStringLiteral(", completed") : (section_.status == QStringLiteral("in_progress") ? QStringLiteral(", in progress") : QString());
    if (locked_) state += QStringLiteral(", locked");
    setAccessibleName(QStringLiteral("%1%2, %3 questions, %4").arg(sectionName(section_, position_), state).arg(section_.numberOfQuestions.value_or(0))
                          .arg(section_.timeDuration.value_or(QStringLiteral("no time set"))));
    if (launching_) {
        auto* spinner = new KitSpinner(18, 2, &AppTokens::accent, this);
        // The row has no final width yet, so the spinner starts at the origin; paintEvent finds it
        // by its object name and moves it into place. The two names must stay equal.
        spinner->setGeometry(0, 0, 18, 18);
        spinner->setObjectName(QStringLiteral("SectionLaunchSpinner"));
    }
}

// Both the wrapping in nameLines and the painting take their font from here, so the measured lines
// fit as drawn.
TextStyle RegularSectionRow::nameStyle() const { return AppTokens::base(this, 700, 14, locked_ ? AppTokens::muted(this) : AppTokens::ink(this)); }

// Room between the badge and the figures at the right.
double RegularSectionRow::nameWidth() const {
    // This text, its font and the margins must match those in paintEvent, or names would wrap at
    // one width and be drawn at another. With a row of 400 and figures 80 wide, the room is 400 -
    // 44 - 88 - 56 = 212, the same as textRight - 56 there. A row too narrow gives 0 instead of a
    // negative width.
    const QString right = QStringLiteral("%1 Q   %2").arg(section_.numberOfQuestions.value_or(0)).arg(section_.timeDuration.value_or(QStringLiteral("—")));
    const int rightWidth = QFontMetrics(AppTokens::base(this, 600, 12).font).horizontalAdvance(right) + 8;
    return std::max(0.0, double(width() - 44 - rightWidth - 56));
}

QStringList RegularSectionRow::nameLines() const {
    const QString name = sectionName(section_, position_);
    const QFont font = nameStyle().font;
    QTextLayout layout(name, font);
    layout.beginLayout();
    QStringList lines;
    const double room = nameWidth();
    while (lines.size() < 2) {
        QTextLine line = layout.createLine();
        // An invalid line means the text is used up, so a short name gives one line.
        if (!line.isValid()) break;
        // Setting the width is what breaks the line; textLength below is meaningful only after it.
        line.setLineWidth(room);
        if (lines.size() == 1) {
            // The second line takes the rest of the name, cut to the room left.
            lines << QFontMetrics(font).elidedText(name.mid(line.textStart()).trimmed(), Qt::ElideRight, int(room));
            break;
        }
        lines << name.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

void RegularSectionRow::tap() {
    // The callback may be empty, and calling an empty std::function throws.
    if (onTap_) onTap_();
}

void RegularSectionRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPen edge(AppTokens::border(this), 1);
    // Launching outranks completion, so a completed section that is started again shows the accent
    // edge.
    if (launching_) edge = QPen(AppTokens::accent(this), 1.4);
    else if (complete_) edge = QPen(kit_color::at(AppTokens::success(this), 0.4), 1);
    p.setPen(edge);
    p.setBrush(locked_ ? AppTokens::surface2(this) : (hovered() ? AppTokens::surface2(this) : AppTokens::surface(this)));
    p.drawRoundedRect(box, 12, 12);

    const QRectF badge(14, height() / 2.0 - 15, 30, 30);
    const QColor tone = complete_ ? AppTokens::success(this) : (locked_ ? AppTokens::muted(this) : AppTokens::accent(this));
    p.setPen(Qt::NoPen);
    p.setBrush(kit_color::at(tone, 0.14));
    p.drawEllipse(badge);
    // The lock is tested first here, but completion is tested first for the tone: a section that
    // is both shows a lock in the success colour.
    if (locked_) KitIcon::paint(p, badge, QStringLiteral("lock"), tone, 16);
    else if (complete_) KitIcon::paint(p, badge, QStringLiteral("check"), tone, 18);
    else {
        const TextStyle n = AppTokens::base(this, 700, 13, tone);
        p.setFont(n.font);
        p.setPen(n.color);
        p.drawText(badge, Qt::AlignCenter, QString::number(position_ + 1));
    }

    const QString right = QStringLiteral("%1 Q   %2").arg(section_.numberOfQuestions.value_or(0)).arg(section_.timeDuration.value_or(QStringLiteral("—")));
    const TextStyle small = AppTokens::base(this, 600, 12, AppTokens::ink2(this));
    const int rightWidth = QFontMetrics(small.font).horizontalAdvance(right) + 8;
    const double textRight = width() - 44 - rightWidth;
    const QString status = complete_ ? QStringLiteral("Completed") : (section_.status == QStringLiteral("in_progress") ? QStringLiteral("In progress") : QString());
    const TextStyle name = nameStyle();
    p.setFont(name.font);
    p.setPen(name.color);
    // The name's lines and the status line under them sit together in the row's middle.
    const QStringList lines = nameLines();
    const double lineHeight = QFontMetricsF(name.font).height();
    const double statusHeight = status.isEmpty() ? 0 : 16;
    // Centres the whole block. In a height of 60, two lines of 17 and a status of 16 start at (60
    // - 34 - 16) / 2 = 5, which puts the lines at 5 and 22 and the status at 39.
    double y = (height() - lines.size() * lineHeight - statusHeight) / 2;
    for (const QString& line : lines) {
        p.drawText(QRectF(56, y, textRight - 56, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
    if (!status.isEmpty()) {
        const TextStyle s = AppTokens::base(this, 500, 12, complete_ ? AppTokens::success(this) : AppTokens::warning(this));
        p.setFont(s.font);
        p.setPen(s.color);
        p.drawText(QRectF(56, y, textRight - 56, statusHeight), Qt::AlignLeft | Qt::AlignVCenter, status);
    }
    p.setFont(small.font);
    p.setPen(small.color);
    p.drawText(QRectF(textRight, 0, rightWidth, height()), Qt::AlignRight | Qt::AlignVCenter, right);
    if (launching_) {
        // Placed during painting, when the current size is known: at 400 by 60 it goes to 366, 21,
        // which centres its 18 pixels vertically. It takes the chevron's end of the row, so the
        // chevron is left out while launching.
        if (auto* spinner = findChild<QWidget*>(QStringLiteral("SectionLaunchSpinner"))) spinner->move(width() - 34, height() / 2 - 9);
    } else if (!locked_) {
        KitIcon::paint(p, QRectF(width() - 40, 0, 28, height()), QStringLiteral("chevron_right"), AppTokens::muted(this), 20);
    }
    paintFocusRing(p, box, 12);
}

// ---- the preview -----------------------------------------------------------------------------------

RegularSectionPreview::RegularSectionPreview(QString hubId, QString userExamId, RegularSectionsModel::Backend backend, QWidget* parent)
    : QWidget(parent), model_(new RegularSectionsModel(std::move(hubId), std::move(userExamId), std::move(backend), this)) {
    setObjectName(QStringLiteral("RegularSectionPreview"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(Space::s8);
    // Connected before load() is called, because a QCoro task runs at once up to its first
    // suspension and a change signalled in that stretch would otherwise be missed.
    connect(model_, &RegularSectionsModel::changed, this, &RegularSectionPreview::redraw);
    redraw();
    startTask(QStringLiteral("regular sections"), model_->load());
}

RegularSectionPreview::Summary RegularSectionPreview::summary() const {
    int completed = 0;
    int inProgress = 0;
    int minutes = 0;
    // Absent fields count as not complete, no status and an empty duration. The two counters are
    // independent, so a completed section still marked in_progress adds to both. With no sections,
    // the helpers below receive n = 0.
    for (const auto& s : model_->sections()) {
        if (s.isCompleteSection.value_or(false)) ++completed;
        if (s.status.value_or(QString()) == QLatin1String("in_progress")) ++inProgress;
        minutes += minutesOf(s.timeDuration.value_or(QString()));
    }
    const int n = int(model_->sections().size());
    return {totalTimeText(minutes), progressLine(n, completed, inProgress), completedPercent(n, completed)};
}

QString RegularSectionPreview::summaryText() const {
    const Summary s = summary();
    return s.total + QStringLiteral(" · ") + s.progress + QStringLiteral(" · %1%").arg(s.percent);
}

void RegularSectionPreview::redraw() {
    // Emptied before the layout is cleared, so that rows() does not keep pointers to widgets being
    // removed.
    rows_.clear();
    clearLayout(column_);
    // The spinner stands in only while there is nothing to show; a reload with sections already
    // present keeps the list on screen.
    if (model_->loading() && model_->sections().isEmpty()) {
        column_->addWidget(new KitSpinner(18, 2, &AppTokens::accent, this), 0, Qt::AlignLeft);
        return;
    }
    if (!model_->showsList()) {
        column_->addWidget(italic(QStringLiteral("Section list will appear here once admin finishes configuring it."), this));
        return;
    }
    const Summary figures = summary();
    column_->addWidget(new SummaryCard(figures.total, figures.progress, figures.percent, this));
    column_->addWidget(new KitText(QStringLiteral("SECTIONS"), [](const QObject* c) {
        TextStyle s = AppTokens::overline(c);
        s.color = AppTokens::muted(c);
        return s;
    }, this));
    QPointer<RegularSectionsModel> model(model_);
    for (int i = 0; i < int(model_->sections().size()); ++i) {
        // The callback holds the index and a guarded pointer to the model, and nothing of the row,
        // so it does not depend on the row surviving the rebuild that a launch may bring. The
        // index is the position in the list as of this redraw.
        auto* row = new RegularSectionRow(model_->sections()[i], i, model_->launching() == i, [model, i] {
            if (model) startTask(QStringLiteral("regular section launch"), model->launch(i));
        }, this);
        rows_ << row;
        column_->addWidget(row);
    }
    column_->addWidget(italic(QStringLiteral("Tap a section to start it. Sections are time-boxed individually."), this));
}

RegularSectionsModel::Backend RegularSectionPreview::productionBackend(QWidget* context, QString hubId, QString userExamId) {
    RegularSectionsModel::Backend b = RegularSectionsModel::Backend::production();
    // The callbacks are stored in the backend and may outlive the page, so they share a guarded
    // pointer; a notice for a page that is gone is dropped.
    QPointer<QWidget> page(context);
    b.notify = [page](QString message, bool error) {
        if (!page) return;
        // The snack bar writes in white: the dark theme's light accent is deepened to carry it.
        QColor colour = error ? AppTokens::danger(page) : AppTokens::accent(page);
        // A factor of 170 divides the colour's HSV value by 1.7, so a value of 255 becomes 150.
        // Colours at or below the lightness limit are used as they are.
        if (colour.lightnessF() > 0.55) colour = colour.darker(170);
        startTask(QStringLiteral("section notice"), BottomToast::showSnackBar(page, message, colour, error ? 4000 : 3000));
    };
    b.openExam = [page, hubId, userExamId](TestExamPaperListModel paper, GetSectionListModel section) {
        // The task's result is true only for a submitted section. The destroyed-page case is
        // handled inside openSectionExam, so there is no check here.
        return openSectionExam(page, hubId, userExamId, std::move(paper), std::move(section));
    };
    return b;
}
