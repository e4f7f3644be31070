/*
 * Lays out one question as a column of stem text, pictures with a hint, and tables, sized by the
 * look it was given. Both constructors end in build(), which also records whether the window
 * counted as wide. Later changes come through setQuestion() or resizeEvent(): they either reuse
 * the text views or run clear() and then build(). The counters and lists kept by build() are what
 * setQuestion() checks to choose between the two.
 */
#include "app/modules/timed_exam/view/question_widget.h"

#include <QLoggingCategory>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/timed_exam/store/exam_palette_model.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/smart_content/appended_table_view.h"
#include "app/widgets/smart_content/smart_question_content.h"
#include "app/widgets/smart_content/zoomable_exam_image.h"

Q_LOGGING_CATEGORY(lcQuestionWidget, "pelskora.exam.question")

namespace {
namespace question_widget_detail {
constexpr double kStemImageHeight = 220;

bool fetchableAddress(const QString& url) {
    const QString u = url.trimmed();
    return u.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) || u.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}
}  // namespace question_widget_detail
}  // namespace
using namespace question_widget_detail;

// An empty formatted text counts as missing and falls back to the plain one; with neither, the
// result is an empty string.
QString QuestionWidget::displayText(const test_data::TestData& q) {
    if (q.questionTextFormatted && !q.questionTextFormatted->isEmpty()) return *q.questionTextFormatted;
    return q.questionText.value_or(QString());
}

// The default look has no wide mark, so a question made this way is not rebuilt on resize.
QuestionWidget::QuestionWidget(const test_data::TestData& question, ContentEnv env, QWidget* parent)
    : QuestionWidget(question, env, QuestionLook{}, parent) {}

QuestionWidget::QuestionWidget(const test_data::TestData& question, ContentEnv env, QuestionLook look, QWidget* parent)
    : QWidget(parent), env_(env), look_(look) {
    setAccessibleName(QStringLiteral("Question"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    build(question);
}

// The window's width, not the view's: the sizes follow the screen the student sees.
bool QuestionWidget::wide() const {
    if (look_.wideFrom <= 0) return false;
    const QWidget* w = window();
    return (w && w != this ? w->width() : width()) >= look_.wideFrom;
}

// Follows the width the question was built for, not the present one, so it agrees with what is on
// screen.
double QuestionWidget::stemFontSize() const { return builtWide_ ? look_.wideStemFont : look_.stemFont; }

// Crossing the wide mark changes the stem's and hint's sizes: the question is drawn again.
void QuestionWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // With a mark of 1300, going from 1250 to 1299 changes nothing and reaching 1300 rebuilds.
    // build() updates builtWide_, so further resizes on the same side do no work.
    if (look_.wideFrom > 0 && wide() != builtWide_) {
        clear();
        build(question_);
    }
}

void QuestionWidget::setQuestion(const test_data::TestData& question) {
    const QStringList images = question.questionImage.value_or(QStringList());
    const bool textOnly = images.isEmpty() && question.questionTables.value_or(QList<Json>()).isEmpty();
    const QStringList segments = exam_palette::stemSegments(displayText(question), int(images.size()));
    // Texts are swapped in place only when the old and new question both show text alone, in
    // equally many segments and at the same width class; anything else needs new widgets.
    if (textOnly && imageViews_ == 0 && !showsTables_ && segments.size() == texts_.size() && wide() == builtWide_) {
        // Kept up to date here too, as a later resize rebuilds from question_.
        question_ = question;
        segments_ = segments;
        for (qsizetype i = 0; i < segments.size(); ++i) texts_[i]->setText(segments[i]);
        return;
    }
    clear();
    build(question);
}

// Leaves question_ alone, because resizeEvent() passes it by reference to build() right
// afterwards.
void QuestionWidget::clear() {
    auto* column = static_cast<QVBoxLayout*>(layout());
    clearLayout(column, DroppedWidgets::hideThenDeleteLater);
    texts_.clear();
    segments_.clear();
    imageViews_ = 0;
    showsTables_ = false;
}

// Only adds to the column and the counters, so an earlier question must be removed with clear()
// first.
void QuestionWidget::build(const test_data::TestData& question) {
    auto* column = static_cast<QVBoxLayout*>(layout());
    const ContentEnv env = env_;
    question_ = question;
    // Set before any text is made, since stemFontSize() and the hint's size depend on it.
    builtWide_ = wide();
    QStringList images = question.questionImage.value_or(QStringList());
    // Segments are worked out from the full picture count, as in setQuestion(), before pictures
    // are dropped below.
    segments_ = exam_palette::stemSegments(displayText(question), int(images.size()));
    if (look_.skipUnfetchableStemImages) {
        // Only web addresses can be fetched: any other is left out rather than drawn as a broken box.
        for (qsizetype i = images.size() - 1; i >= 0; --i) {
            // Going from the last picture to the first keeps the indexes still to be checked valid
            // after a removal.
            if (fetchableAddress(images[i])) continue;
            qCWarning(lcQuestionWidget).noquote() << "Error decoding base64 string: " + QStringLiteral("not a picture address");
            images.removeAt(i);
        }
    }
    const std::optional<double> hintSize = builtWide_ ? look_.wideCaptionFont : look_.captionFont;
    for (const QString& segment : segments_) {
        auto* text = new SmartQuestionContent(segment, stemFontSize(), env, this);
        texts_ << text;
        column->addWidget(text);
        // Each segment is followed by the whole picture list and one hint: two segments with two
        // pictures make four image views and two hints.
        for (const QString& url : images) {
            auto* image = new ZoomableExamImage(url, kStemImageHeight, url, env.images, this);
            image->setAccessibleName(QStringLiteral("Question image, click to enlarge"));
            // The exam's stem images are read in a desktop window: the badge says "Click", and
            // the full view zooms to twice the size that covers it.
            image->setBadgeText(QStringLiteral("Click to enlarge"));
            image->setMaxCoverZoom(look_.stemImageMaxCoverZoom);
            image->setDecodeWidth(look_.stemImageDecodeWidth);
            image->setFitsWidth(look_.stemImagesFitWidth);
            column->addWidget(image);
            ++imageViews_;
        }
        if (!images.isEmpty()) {
            auto* hint = new KitText(QStringLiteral("Tap the image to zoom In/Out"), [hintSize](const QObject* c) {
                // A size from the look replaces only the caption's size and keeps its weight;
                // without one the caption style is used, and both end up italic and muted.
                TextStyle s = hintSize ? AppTokens::base(c, AppTokens::caption(c).font.weight(), *hintSize, AppTokens::muted(c)) : AppTokens::caption(c);
                s.font.setItalic(true);
                s.color = AppTokens::muted(c);
                return s;
            }, this);
            hint->setObjectName(QStringLiteral("questionImageHint"));
            column->addWidget(hint);
        }
    }
    const QList<Json> tables = question.questionTables.value_or(QList<Json>());
    if (!tables.isEmpty()) {
        column->addWidget(new QuestionTablesBlock(tables, env, this));
        showsTables_ = true;
    }
}
