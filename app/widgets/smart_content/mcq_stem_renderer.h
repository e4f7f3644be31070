#pragma once
#include "app/core/app_export.h"
#include <QWidget>

#include "app/services/settings/stem_formatting_service.h"
#include "app/widgets/smart_content/content_env.h"

class RichTextView;

// A stem written in the marker syntax, styled per category as far as the student's formatting
// level allows, with trap words as red badges; selectable. Restyles when the level or the theme
// changes.
class APP_EXPORT McqStemRenderer : public QWidget {
    Q_OBJECT
public:
    McqStemRenderer(QString text, double fontSize, double lineHeight, ContentEnv env, QWidget* parent = nullptr);

    RichTextView* view() const { return view_; }
    StemFormattingLevel level() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();

    QString text_;
    double fontSize_;
    double lineHeight_;
    ContentEnv env_;
    RichTextView* view_;
};

// The fixed sample stem drawn at one level, for the formatting settings (not selectable, the
// smaller badge).
class APP_EXPORT McqStemPreview : public QWidget {
    Q_OBJECT
public:
    McqStemPreview(StemFormattingLevel level, QWidget* parent = nullptr);

    RichTextView* view() const { return view_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    StemFormattingLevel level_;
    RichTextView* view_;
};
