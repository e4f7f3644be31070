#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QWidget>
#include <functional>

#include "app/widgets/kit_color.h"
#include "app/widgets/sheet_parts.h"

class QHBoxLayout;
class QVBoxLayout;

// The card of the update, store and maintenance dialogs: an icon beside the title, a body that
// scrolls when it is long, and a row of actions at the bottom right. Enter runs the last
// (main) action; whether Escape or a click outside closes it is the overlay's `dismissible`.
class APP_EXPORT UpdateDialog : public QWidget {
    Q_OBJECT
public:
    UpdateDialog(QString icon, ColorRole iconColor, QString title, QWidget* parent = nullptr);

    QString title() const { return title_; }
    // The column the body is laid out in (inside the scroll area).
    QVBoxLayout* body() const { return body_; }
    void addBodyText(const QString& text, KitText::StyleFor style, const QString& objectName = {});
    // Adds an action at the end of the row; the last one added is the main one.
    sheet_parts::CtaButton* addAction(sheet_parts::CtaButton::Kind kind, const QString& label, const QString& icon,
                                      std::function<void()> onTap, const QString& objectName);
    QList<sheet_parts::CtaButton*> actions() const { return actions_; }

    // The release-notes block: the notes in body style, then one bullet line per entry; a
    // single "Version … is available." line when there are neither.
    static QWidget* releaseNotes(const QString& latestVersion, const QString& notes, const QStringList& bullets);
    // "•  " in heavy weight, then the text in caption style wrapping beside it.
    static QWidget* bulletLine(const QString& text);
    // The body as tall as its text, up to the limit past which it scrolls. The host measures the
    // card before showing it, so this runs once the body is filled and again on every resize.
    void fitBody();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class QScrollArea* scroll_;
    QString title_;
    QVBoxLayout* body_;
    QHBoxLayout* actionsRow_;
    QList<sheet_parts::CtaButton*> actions_;
};
