/*
 * Builds the review form once in the constructor and keeps its answers in two places. Rating, exam
 * and features live in members, and their setters store the value and then redraw the matching row
 * from it, while the free-text answers stay in their editors until draft() reads them. submit()
 * checks the length and starts send(), which posts one draft, holds the button in its loading
 * state and closes the sheet when the service accepts. The row widgets need their layouts before
 * the first rebuild call, because the rebuild functions fetch the layout from the widget.
 */
#include "app/modules/reading_feed/view/write_review_sheet.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/reading_feed/store/testimonial_rules.h"
#include "app/modules/reading_feed/view/feed_parts.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

namespace {

constexpr int kReviewSheetWidth = 560;
// Shares of the window's height: the form opens tall and can be dragged between half and nearly
// all of it; its fields scroll inside whatever height it has.
constexpr double kReviewSheetOpenShare = 0.85;
// In a window 1000 pixels high the sheet opens at 850 and can be dragged between 500 and 950.
constexpr double kReviewSheetLowestShare = 0.5;
constexpr double kReviewSheetHighestShare = 0.95;

void reviewFieldLabel(const QString& text, QVBoxLayout* column, QWidget* parent) {
    column->addWidget(feed_parts::text(text, parent, &AppTokens::caption, 1, &AppTokens::ink2, 600));
}

// The review text keeps to its limit as it is typed (a paste is cut at the limit).
void capPlainText(QPlainTextEdit* edit, int limit) {
    // The editor is both sender and context, so the connection and its captured pointer end with
    // the editor.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, limit] {
        const QString text = edit->toPlainText();
        if (text.size() <= limit) return;
        // setPlainText would emit textChanged again and re-enter this handler; the blocker holds
        // the signal back until the cut is done.
        const QSignalBlocker block(edit);
        edit->setPlainText(text.left(limit));
        // setPlainText puts the cursor back at the start, so without this the next typed letter
        // would land in front of the text.
        edit->moveCursor(QTextCursor::End);
    });
}

}  // namespace

WriteReviewSheet::WriteReviewSheet(TestimonialService service, QWidget* parent) : QWidget(parent), service_(std::move(service)) {
    setObjectName(QStringLiteral("WriteReviewSheet"));
    setAccessibleName(QStringLiteral("Share your review"));
    setMinimumWidth(kReviewSheetWidth);
    kit_host::setDraggableSheetHeight(this, kReviewSheetOpenShare, kReviewSheetLowestShare, kReviewSheetHighestShare);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PageScroll scroll = PageScroll::make(this, QMargins(Space::s20, Space::s8, Space::s20, Space::s20), Space::s8);
    outer->addWidget(scroll.area);
    QWidget* body = scroll.body;
    QVBoxLayout* col = scroll.column;
    col->addWidget(new sheet_parts::GrabHandle(44, body), 0, Qt::AlignHCenter);
    col->addWidget(feed_parts::text(QStringLiteral("Share your review"), body, &AppTokens::titleLg));
    col->addWidget(feed_parts::text(QStringLiteral("Help future aspirants by sharing your prep story."), body, &AppTokens::body, 0, &AppTokens::muted));
    ratingRow_ = new QWidget(body);
    // The layout installs itself on ratingRow_, which then owns it; rebuildRating() finds it again
    // through layout(), so no pointer is kept.
    new QHBoxLayout(ratingRow_);
    col->addWidget(ratingRow_);
    rebuildRating();

    reviewFieldLabel(QStringLiteral("Your review *"), col, body);
    review_ = new sheet_parts::NoteField(QStringLiteral("What worked for you? Which features made the difference?"), 3, 5, body);
    review_->editor()->setObjectName(QStringLiteral("reviewText"));
    review_->editor()->setAccessibleName(QStringLiteral("Your review"));
    capPlainText(review_->editor(), testimonial_rules::kMaxReviewChars);
    col->addWidget(review_);

    reviewFieldLabel(QStringLiteral("Exam"), col, body);
    examRow_ = new QWidget(body);
    new QHBoxLayout(examRow_);
    col->addWidget(examRow_);
    // Draws the buttons from the default exam_, so one exam is already picked when the form opens.
    rebuildExams();

    auto* pair = new QHBoxLayout;
    auto* airCol = new QVBoxLayout;
    air_ = line(QStringLiteral("reviewAir"), QStringLiteral("e.g. 42"), airCol, QStringLiteral("AIR"));
    auto* yearCol = new QVBoxLayout;
    year_ = line(QStringLiteral("reviewYear"), QStringLiteral("e.g. 2025"), yearCol, QStringLiteral("Year"));
    // Keeps letters, signs and a fifth digit out as the year is typed. An empty field is still
    // possible, and draft() hands whatever text is there to yearOf().
    year_->setValidator(new QIntValidator(0, 9999, year_));
    pair->addLayout(airCol, 1);
    pair->addLayout(yearCol, 1);
    // Adding the pair to col also moves the labels and fields that line() made for the two columns
    // under the widget col lays out.
    col->addLayout(pair);
    speciality_ = line(QStringLiteral("reviewSpeciality"), QStringLiteral("e.g. General Surgery"), col, QStringLiteral("Speciality"));
    institute_ = line(QStringLiteral("reviewInstitute"), QStringLiteral("Your PG / SS institute"), col, QStringLiteral("Institute"));
    duration_ = line(QStringLiteral("reviewDuration"), QStringLiteral("e.g. 8 months"), col, QStringLiteral("Preparation duration"));

    reviewFieldLabel(QStringLiteral("Features that helped you"), col, body);
    featureBox_ = new QWidget(body);
    new ChipFlowLayout(featureBox_, 6);
    col->addWidget(featureBox_);
    rebuildFeatures();

    reviewFieldLabel(QStringLiteral("Your mock journey (optional)"), col, body);
    journey_ = new sheet_parts::NoteField(QStringLiteral("From 30%ile to 95%ile in 6 months..."), 2, 3, body);
    journey_->editor()->setAccessibleName(QStringLiteral("Your mock journey"));
    col->addWidget(journey_);

    submitButton_ = new CtaButton(CtaButton::Kind::primary, QStringLiteral("Submit for review"), QString(), [this] { submit(); }, 48, body);
    submitButton_->setObjectName(QStringLiteral("reviewSubmit"));
    col->addSpacing(Space::s8);
    col->addWidget(submitButton_);
    col->addWidget(feed_parts::text(
        QStringLiteral("Reviews are visible after moderation. Verified-purchase badge is added automatically when applicable."), body,
        &AppTokens::caption, 0, &AppTokens::muted));
}

// Adds a caption and a field to the column and returns the inner QLineEdit, the part that draft()
// reads and validators attach to. The label doubles as the field's accessible name.
QLineEdit* WriteReviewSheet::line(const QString& name, const QString& hint, QVBoxLayout* column, const QString& label) {
    // The rank and year columns belong to no widget yet when they are filled, so parentWidget() is
    // null there and the sheet serves as a temporary parent.
    QWidget* body = column->parentWidget() ? column->parentWidget() : this;
    reviewFieldLabel(label, column, body);
    auto* field = new KitTextField(hint, body);
    field->lineEdit()->setObjectName(name);
    field->lineEdit()->setAccessibleName(label);
    column->addWidget(field);
    return field->lineEdit();
}

void WriteReviewSheet::setRating(int rating) {
    // Out-of-range values are pulled in, 0 to 1 and 9 to 5, so a draft always carries a rating
    // from 1 to 5.
    rating_ = std::clamp(rating, 1, 5);
    rebuildRating();
}

void WriteReviewSheet::setExam(const QString& exam) {
    // Stored before the rebuild, because the argument can refer to the string captured by the very
    // button the rebuild clears away. A name outside the three choices is kept and sent too, but
    // highlights no button.
    exam_ = exam;
    rebuildExams();
}

void WriteReviewSheet::toggleFeature(const QString& feature) {
    // The new list replaces features_ first, since rebuildFeatures() reads the picks from there.
    features_ = testimonial_rules::toggled(features_, feature);
    rebuildFeatures();
}

void WriteReviewSheet::rebuildRating() {
    auto* row = static_cast<QHBoxLayout*>(ratingRow_->layout());
    // Stars and the trailing stretch are both taken out first; otherwise each tap would add
    // another five stars to the row.
    clearLayout(row);
    row->setContentsMargins(0, Space::s8, 0, Space::s8);
    for (int k = 1; k <= 5; ++k) {
        // Every star up to the rating is filled: a rating of 3 gives three "star" icons and then
        // two "star_border".
        auto* star = new CtaButton(CtaButton::Kind::ghost, QString(), k <= rating_ ? QStringLiteral("star") : QStringLiteral("star_border"),
                                   [this, k] {
                                       Haptics::selection();
                                       setRating(k);
                                   },
                                   40, ratingRow_);
        star->setObjectName(QStringLiteral("reviewStar%1").arg(k));
        star->setAccessibleName(QStringLiteral("%1 star%2").arg(k).arg(k == 1 ? QString() : QStringLiteral("s")));
        star->setFixedWidth(44);
        row->addWidget(star);
    }
    // Takes up the spare width so that the fixed-width stars stay together at the start of the
    // row.
    row->addStretch(1);
}

void WriteReviewSheet::rebuildExams() {
    auto* row = static_cast<QHBoxLayout*>(examRow_->layout());
    clearLayout(row);
    row->setContentsMargins(0, 0, 0, 0);
    for (const QString& exam : {QStringLiteral("NEET SS"), QStringLiteral("INI SS"), QStringLiteral("Other")}) {
        auto* option = new CtaButton(exam == exam_ ? CtaButton::Kind::primary : CtaButton::Kind::outline, exam, QString(),
                                     [this, exam] { setExam(exam); }, 40, examRow_);
        option->setObjectName(QStringLiteral("reviewExam_") + exam);
        // Equal stretch gives the three exams the same share of the row whatever the length of
        // their names.
        row->addWidget(option, 1);
    }
}

void WriteReviewSheet::rebuildFeatures() {
    QLayout* flow = featureBox_->layout();
    clearLayout(flow);
    // Chips follow the order of the choices, not the order of picking, so a chip keeps its place
    // in the sequence when toggled.
    for (const QString& feature : testimonial_rules::featureChoices()) {
        const bool picked = features_.contains(feature);
        auto* chip = new CtaButton(picked ? CtaButton::Kind::primary : CtaButton::Kind::outline, feature, picked ? QStringLiteral("check") : QString(),
                                   [this, feature] { toggleFeature(feature); }, 34, featureBox_);
        chip->setObjectName(QStringLiteral("reviewFeature_") + feature);
        flow->addWidget(chip);
    }
}

// Reads the fields afresh on each call and changes nothing, so it can be called at any time. Typed
// texts lose their outer blanks; the rank stays text, while the year is converted by yearOf().
TestimonialDraft WriteReviewSheet::draft() const {
    TestimonialDraft d;
    d.rating = rating_;
    d.description = review_->text().trimmed();
    d.exam = exam_;
    d.air = air_->text().trimmed();
    d.year = testimonial_rules::yearOf(year_->text());
    d.speciality = speciality_->text().trimmed();
    d.institute = institute_->text().trimmed();
    d.featuresUsed = features_;
    d.preparationDuration = duration_->text().trimmed();
    d.mockJourney = journey_->text().trimmed();
    return d;
}

void WriteReviewSheet::submit() {
    // A second tap while a request is under way is dropped, so one sheet never has two submissions
    // running.
    if (submitting_) return;
    if (!testimonial_rules::longEnough(review_->text())) {
        // Shown over the sheet itself, which stays open with the text untouched.
        startTask(QStringLiteral("review toast"),
                  BottomToast::showBottomToastOverlay(AppTokens::danger(this), this, QStringLiteral("Please write at least 30 characters.")));
        return;
    }
    startTask(QStringLiteral("review submit"), send());
}

QCoro::Task<void> WriteReviewSheet::send() {
    // The sheet can be destroyed while the request is awaited; the QPointer then turns null, and
    // no member may be touched after the await until it has been checked.
    QPointer<WriteReviewSheet> self(this);
    submitting_ = true;
    submitButton_->setLoading(true);
    // The draft is taken here, so edits made while the request runs do not change what is sent.
    auto request = service_.submit(draft());
    const TestimonialSubmitResult result = co_await std::move(request);
    if (!self) co_return;  // dismissed meanwhile: the outcome has nowhere to go
    // Cleared on failure as well as on success, so that a refused review can be corrected and sent
    // again.
    submitting_ = false;
    submitButton_->setLoading(false);
    // The outcome is shown on the window rather than on the sheet, because a success closes the
    // sheet straight afterwards.
    QWidget* window = this->window();
    startTask(QStringLiteral("review toast"),
              BottomToast::showBottomToastOverlay(result.ok ? AppTokens::accent(this) : AppTokens::danger(this), window, result.message));
    // Closing comes last, since nothing here may rely on the sheet once it has been told to close.
    if (result.ok) kit_host::close(this, true);
}
