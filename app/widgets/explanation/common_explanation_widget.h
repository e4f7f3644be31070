#pragma once
#include "app/core/app_export.h"
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QTextEdit>
#include <QTextObjectInterface>
#include <functional>

#include "app/widgets/explanation/explanation_controller.h"

// Draws the "divider" embed: a rule 2 px thick across the full width in the border colour.
class APP_EXPORT DividerEmbedBuilder : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    explicit DividerEmbedBuilder(QWidget* view);
    static QString key() { return QStringLiteral("divider"); }
    QSizeF intrinsicSize(QTextDocument* doc, int posInDocument, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int posInDocument, const QTextFormat& format) override;

private:
    QPointer<QWidget> view_;
};

// Draws the "image" embed: a web address (http or https) loaded through the app's image loader,
// or plain base64 image bytes, fitted to the width with corners of radius 8 and 8 px above and
// below. Anything else (a data address included) draws nothing and takes no space.
class APP_EXPORT ImageEmbedBuilder : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    explicit ImageEmbedBuilder(QWidget* view);
    static QString key() { return QStringLiteral("image"); }
    // The picture of an embed value once known (null: nothing to draw, or still loading).
    QImage imageFor(const QString& source);
    QSizeF intrinsicSize(QTextDocument* doc, int posInDocument, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int posInDocument, const QTextFormat& format) override;
    // The embed value of an image object format.
    static QString sourceOf(const QTextFormat& format);
    // Plain base64 image bytes decoded; null when the text is not base64 or not an image.
    static QImage decodeBase64(const QString& value);

signals:
    // A web picture arrived; the document lays out again.
    void imageArrived();

private:
    QPointer<QWidget> view_;
    QHash<QString, QImage> images_;
    QSet<QString> asked_;
};

// A read-only rich-text view of an explanation document: 16 px inner margin, its text scaled by
// `fontScalePercent`, styles by the explanation style rule for the app's light or dark theme,
// dividers and images drawn by the two embed builders. Text can be selected (the highlighter
// next to it acts on the selection). Tapping an image opens it in a dialog where it can be
// zoomed and moved. The controller belongs to the host; the view switches it to read-only when
// first shown.
class APP_EXPORT CommonExplanationWidget : public QTextEdit {
    Q_OBJECT
public:
    CommonExplanationWidget(int fontScalePercent, ExplanationController* controller, QWidget* parent = nullptr);

    ExplanationController* controller() const { return controller_; }
    int fontScalePercent() const { return fontScalePercent_; }
    // Applies the style rule to every stretch again (theme or document change).
    void restyle();
    // The pixel size and colour the style rule gave the text at `position` (tests).
    QTextCharFormat formatAt(int position) const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void openImageAt(const QPoint& viewportPos);

    int fontScalePercent_;
    QPointer<ExplanationController> controller_;
    bool shownOnce_ = false;
    bool restyling_ = false;
    ImageEmbedBuilder* images_;
};
