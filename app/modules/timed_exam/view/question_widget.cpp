#include "app/modules/timed_exam/view/question_widget.h"

#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/timed_exam/store/exam_palette_model.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/smart_content/appended_table_view.h"
#include "app/widgets/smart_content/smart_question_content.h"
#include "app/widgets/smart_content/zoomable_exam_image.h"

namespace {
namespace question_widget_detail {
constexpr double kStemFontSize = 16;
constexpr double kStemImageHeight = 220;
}  // namespace question_widget_detail
}  // namespace
using namespace question_widget_detail;

QString QuestionWidget::displayText(const test_data::TestData& q) {
    if (q.questionTextFormatted && !q.questionTextFormatted->isEmpty()) return *q.questionTextFormatted;
    return q.questionText.value_or(QString());
}

QuestionWidget::QuestionWidget(const test_data::TestData& question, ContentEnv env, QWidget* parent) : QWidget(parent), env_(env) {
    setAccessibleName(QStringLiteral("Question"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    build(question);
}

void QuestionWidget::setQuestion(const test_data::TestData& question) {
    const QStringList images = question.questionImage.value_or(QStringList());
    const bool textOnly = images.isEmpty() && question.questionTables.value_or(QList<Json>()).isEmpty();
    const QStringList segments = exam_palette::stemSegments(displayText(question), int(images.size()));
    if (textOnly && imageViews_ == 0 && !showsTables_ && segments.size() == texts_.size()) {
        segments_ = segments;
        for (qsizetype i = 0; i < segments.size(); ++i) texts_[i]->setText(segments[i]);
        return;
    }
    clear();
    build(question);
}

void QuestionWidget::clear() {
    auto* column = static_cast<QVBoxLayout*>(layout());
    clearLayout(column, DroppedWidgets::hideThenDeleteLater);
    texts_.clear();
    segments_.clear();
    imageViews_ = 0;
    showsTables_ = false;
}

void QuestionWidget::build(const test_data::TestData& question) {
    auto* column = static_cast<QVBoxLayout*>(layout());
    const ContentEnv env = env_;
    const QStringList images = question.questionImage.value_or(QStringList());
    segments_ = exam_palette::stemSegments(displayText(question), int(images.size()));
    for (const QString& segment : segments_) {
        auto* text = new SmartQuestionContent(segment, kStemFontSize, env, this);
        texts_ << text;
        column->addWidget(text);
        for (const QString& url : images) {
            auto* image = new ZoomableExamImage(url, kStemImageHeight, url, env.images, this);
            image->setAccessibleName(QStringLiteral("Question image, click to enlarge"));
            // The exam's stem images are read in a desktop window: the badge says "Click", and
            // the full view zooms to twice the size that covers it.
            image->setBadgeText(QStringLiteral("Click to enlarge"));
            image->setMaxCoverZoom(2);
            column->addWidget(image);
            ++imageViews_;
        }
        if (!images.isEmpty()) {
            auto* hint = new KitText(QStringLiteral("Tap the image to zoom In/Out"), [](const QObject* c) {
                TextStyle s = AppTokens::caption(c);
                s.font.setItalic(true);
                s.color = AppTokens::muted(c);
                return s;
            }, this);
            column->addWidget(hint);
        }
    }
    const QList<Json> tables = question.questionTables.value_or(QList<Json>());
    if (!tables.isEmpty()) {
        column->addWidget(new QuestionTablesBlock(tables, env, this));
        showsTables_ = true;
    }
}
