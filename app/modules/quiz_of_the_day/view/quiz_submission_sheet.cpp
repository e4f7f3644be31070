/*
 * Builds the sheet that asks for the final "Submit", in a version with time left and "Cancel" and
 * one without. The sheet decides nothing itself: clicks go to the callbacks in actions_, and the
 * exam screen answers through setBusy(), tell() and setTimeLeft(). The count rows are made once
 * from the counts passed in and do not change afterwards. Each row's key picks the colour of its
 * dot and names its value label, which is how countText() finds it again.
 */
#include "app/modules/quiz_of_the_day/view/quiz_submission_sheet.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/quiz_of_the_day/store/quiz_result_text.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/kit_scroll_bars.h"

namespace {

// The skin is looked up at each call, and the dot stores its key rather than a colour, so a
// repaint after a skin change uses the right one.
QColor quizCountDot(const QString& key, const QObject* c) { return QuizSubmissionSheet::countDot(key, AppTokens::isDark(c)); }

// A 10-unit dot in the colour of its count.
class QuizCountDot : public QWidget {
public:
    QuizCountDot(QString key, QWidget* parent) : QWidget(parent), key_(std::move(key)) { setFixedSize(10, 10); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(quizCountDot(key_, this));
        p.drawEllipse(rect());
    }

private:
    QString key_;
};

}  // namespace

QuizSubmissionSheet::QuizSubmissionSheet(Mode mode, const std::optional<QuizQuestionPalleteCountModel>& counts, const QString& timeLeft,
                                         Actions actions, QWidget* parent)
    : QWidget(parent), mode_(mode), actions_(std::move(actions)) {
    setObjectName(mode == Mode::submit ? QStringLiteral("quizSubmitSheet") : QStringLiteral("quizTimeUpSheet"));
    // The sheet's tone fills its whole card (the content is centred in it on a wide window), under
    // top corners rounded by 25.
    setProperty(kit_host::kSheetFillProperty, QVariantList{background(false), background(true)});
    setProperty(kit_host::kSheetCornerRadiusProperty, 25.0);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 20, 24, 20);
    col->setSpacing(12);
    col->addWidget(sheet_parts::text(QStringLiteral("Test Submission"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleMd(c)); },
                                     this));
    // Only the submit sheet gets this row. On the time-up sheet timeLeft_ stays null, which
    // setTimeLeft() and timeLeftText() check for.
    if (mode == Mode::submit) {
        auto* row = new QHBoxLayout;
        row->addWidget(sheet_parts::text(QStringLiteral("Time Left"), [](const QObject* c) { return AppTokens::body(c); }, this));
        row->addStretch(1);
        timeLeft_ = sheet_parts::text(timeLeft, [](const QObject* c) {
            TextStyle s = sheet_parts::weighted(AppTokens::body(c));
            s.color = QColor(0xFFFF0000);
            return s;
        }, this);
        timeLeft_->setObjectName(QStringLiteral("quizTimeLeft"));
        timeLeft_->setAccessibleName(QStringLiteral("Time left ") + timeLeft);
        row->addWidget(timeLeft_);
        col->addLayout(row);
    }
    PageScroll page = PageScroll::make(this, {0, 0, 12, 0}, 10);
    auto* scroll = page.area;
    KitScrollBars::keepVisible(scroll);
    auto* rows = page.column;
    // The key does two jobs in countRow(): it selects the dot's colour and becomes part of the
    // value label's object name.
    for (const auto& r : quiz_result_text::countRows(counts)) rows->addWidget(countRow(QString::fromLatin1(r.key), r.label, r.value));
    // Reserves 180, which is 30 for each of six rows, so the layout does not squeeze the list
    // below that; rows that need more are scrolled.
    scroll->setMinimumHeight(6 * 30);
    col->addWidget(scroll);
    message_ = sheet_parts::text(QString(), [](const QObject* c) {
        TextStyle s = AppTokens::caption(c);
        s.color = AppTokens::danger(c);
        return s;
    }, this, Qt::AlignHCenter);
    message_->setObjectName(QStringLiteral("quizSubmitMessage"));
    // A hidden widget takes no room in the layout, so the line leaves no gap until tell() shows
    // it.
    message_->hide();
    col->addWidget(message_);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    if (mode == Mode::submit) {
        col->addWidget(sheet_parts::text(QStringLiteral("Are you sure you want to submit the test?"),
                                         [](const QObject* c) { return AppTokens::body(c); }, this, Qt::AlignHCenter));
        auto* cancel = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QStringLiteral("Cancel"), QString(), [this] {
            // actions_ is read at the moment of the click, so callbacks set later through
            // setActions() take effect. The exam screen relies on this: it creates the sheet with
            // empty actions and fills them in once it has a pointer to the sheet. A callback that
            // is not set makes the click do nothing.
            if (actions_.onCancel) actions_.onCancel();
        }, 48, this);
        cancel->setObjectName(QStringLiteral("quizSubmitCancel"));
        buttons->addWidget(cancel, 1);
    }
    submit_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Submit"), QString(), [this] {
        if (actions_.onSubmit) actions_.onSubmit();
    }, 48, this);
    submit_->setObjectName(QStringLiteral("quizSubmitConfirm"));
    submit_->setAccessibleName(QStringLiteral("Submit the test"));
    // On the time-up sheet this is the only button in the row, so its stretch gives it the full
    // width.
    buttons->addWidget(submit_, 1);
    col->addLayout(buttons);
    // Opened, the sheet's keys are on "Submit", so Enter hands the quiz in; Tab reaches "Cancel".
    setFocusProxy(submit_);
    sheet_parts::keepCentred(this, 560);
}

// The dots are the quiz's own state colours, the same in both skins but for "Not Visited".
QColor QuizSubmissionSheet::countDot(const QString& key, bool dark) {
    if (key == QLatin1String("attempted")) return QColor(0xFF4CAF50);
    if (key == QLatin1String("marked_for_review")) return QColor(0xFF2196F3);
    if (key == QLatin1String("attempted_marked_for_review")) return QColor(0xFFFF9800);
    if (key == QLatin1String("skipped")) return QColor(0xFFF44336);
    if (key == QLatin1String("guess")) return QColor(0xFF795548);
    // Every key not matched above ends here, so a misspelt key is not reported but simply gets the
    // "Not Visited" colour.
    return dark ? QColor(0xFFF5F6FA) : QColor(0xFF000000);
}

// The row starts without a parent and gets one when the constructor adds it to the scrolled
// column.
QWidget* QuizSubmissionSheet::countRow(const QString& key, const QString& label, const QString& value) {
    auto* row = new QWidget;
    row->setAccessibleName(label + QLatin1Char(' ') + value);
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    l->addWidget(new QuizCountDot(key, row));
    // The stretch on the label pushes the value to the right edge, which lines the figures up
    // across the rows.
    l->addWidget(sheet_parts::text(label, [](const QObject* c) { return AppTokens::body(c); }, row), 1);
    auto* v = sheet_parts::text(value, [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c)); }, row);
    v->setObjectName(QStringLiteral("quizCount_") + key);
    l->addWidget(v);
    return row;
}

// Returns the text as displayed, or an empty string when no row has this key.
QString QuizSubmissionSheet::countText(const QString& key) const {
    auto* v = findChild<KitText*>(QStringLiteral("quizCount_") + key);
    return v ? v->text() : QString();
}

QString QuizSubmissionSheet::timeLeftText() const { return timeLeft_ ? timeLeft_->text() : QString(); }

// Text and accessible name change together; otherwise a screen reader would go on announcing the
// time at which the sheet was opened.
void QuizSubmissionSheet::setTimeLeft(const QString& timeLeft) {
    if (!timeLeft_) return;
    timeLeft_->setText(timeLeft);
    timeLeft_->setAccessibleName(QStringLiteral("Time left ") + timeLeft);
}

// Starting a submission hides the message of the previous try, but ending one does not bring it
// back. A failure therefore has to call tell() after setBusy(true), as generateReport() does. That
// method also checks busy() first, so a second click during a run starts nothing.
void QuizSubmissionSheet::setBusy(bool busy) {
    busy_ = busy;
    submit_->setLoading(busy);
    if (busy) message_->hide();
}

void QuizSubmissionSheet::tell(const QString& message) {
    message_->setText(message);
    message_->setAccessibleName(message);
    message_->show();
}

// isVisible() is also false while the sheet itself is not on screen, so a message told before the
// sheet is shown reads as empty until then.
QString QuizSubmissionSheet::message() const { return message_->isVisible() ? message_->text() : QString(); }

// One source for the tone: the constructor hands both variants to the host for the card around the
// sheet, and paintEvent fills the sheet with the matching one, so the two blend without an edge.
QColor QuizSubmissionSheet::background(bool dark) { return dark ? QColor(0xFF1A1D25) : QColor(0xFFFAF9FF); }

void QuizSubmissionSheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background(AppTokens::isDark(this)));
}
