#pragma once
#include <QWidget>

#include "app/widgets/smart_content/content_env.h"

class QVBoxLayout;

// A question stem or option wherever an attempt, solution or review screen shows one: converter
// residue stripped, double-dash lines as "•" bullets, then by the student's formatting level:
// `off` shows plain selectable words (no tags, no markers); marker-syntax stems go to the stem
// renderer; other text goes through SmartContent, with its pipe tables cut out and drawn as
// tables between the text pieces. Redraws when the level changes.
class SmartQuestionContent : public QWidget {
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

    Shape shape() const { return shape_; }
    // The text every selectable view shows, in order.
    QString plainText() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void clear();

    QString text_;
    double fontSize_;
    ContentEnv env_;
    QVBoxLayout* column_;
    Shape shape_ = Shape::nothing;
};
