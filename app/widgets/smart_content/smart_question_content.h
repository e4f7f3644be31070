#pragma once
#include "app/core/app_export.h"
#include "app/widgets/smart_content/content_column.h"
#include "app/widgets/smart_content/content_env.h"
#include "app/widgets/smart_content/rich_text_view.h"

class QVBoxLayout;

// A question stem or option wherever an attempt, solution or review screen shows one: converter
// residue stripped, double-dash lines as "•" bullets, then by the student's formatting level:
// `off` shows plain selectable words (no tags, no markers); marker-syntax stems go to the stem
// renderer; other text goes through the content pipeline, with its pipe tables cut out and drawn
// as tables between the text pieces. Redraws when the level changes. A stem or option that is
// one stretch of text (most are) is drawn by this view itself; other shapes are child views.
class APP_EXPORT SmartQuestionContent : public RichTextView {
    Q_OBJECT
public:
    // What the content was drawn as (tests).
    enum class Shape { nothing, plainWords, markedStem, single, pieces };

    SmartQuestionContent(QString text, double fontSize, ContentEnv env, QWidget* parent = nullptr);

    // Pure steps of the pipeline.
    static QString stripMediaMarkers(const QString& text);
    static QString normaliseBullets(const QString& text);
    // Level `off`: tags and stem markers removed, the words kept. Only real tags go: a "<"
    // that does not open a tag (clinical values such as "<5 mg" or "a < b > c") stays.
    static QString stripAllFormat(const QString& text);
    // Forgets the prepared texts kept (see prepared() in the source); each is prepared again
    // when it is next shown.
    static void clearPreparedTexts();

    // The document this view would draw by itself for `text` at `owner` (plain words, or one
    // stretch of text), or null when the text needs child views (tables, pictures, marker
    // stems) or is blank. Lets a view that shows many short texts (a question's options) paint
    // them itself with the same look; the caller owns the document.
    static QTextDocument* singleDocument(const QWidget* owner, const QString& text, double fontSize, ContentEnv env);

    // Shows another text in the same view (the next question's stem): one view reused instead
    // of a new one per question.
    void setText(const QString& text);

    Shape shape() const { return shape_; }
    // The text every selectable view shows, in order (its own and its child views).
    QString plainText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void clear();
    QVBoxLayout* column();
    void showOwnDocument(QTextDocument* document);
    void hostChildren();
    bool hostsChildren() const { return !document() && column_; }

    QString text_;
    double fontSize_;
    ContentEnv env_;
    QVBoxLayout* column_ = nullptr;  // made for the shapes drawn as child views
    Shape shape_ = Shape::nothing;
    ContentColumn content_;  // the views of the single shape
    bool restylePending_ = false;
};
