#pragma once
#include <QCoroTask>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace sheet_parts { class CtaButton; }

// The embedded player's alert, at most 360 wide: the title, its lines, and along the bottom
// right its buttons (the last one the primary choice). A button closes the dialog with its
// answer; dismissing it answers null.
class WebAlertDialog : public QWidget {
    Q_OBJECT
public:
    struct Button {
        QString label;
        QVariant answer;
    };
    struct Content {
        QString title;
        QStringList lines;
        QList<Button> buttons;
    };

    explicit WebAlertDialog(Content content, QWidget* parent = nullptr);
    // Shows the dialog over `context`'s window; resolves with the chosen answer (null when dismissed).
    static QCoro::Task<QVariant> ask(QWidget* context, Content content);

    const Content& content() const { return content_; }
    QList<sheet_parts::CtaButton*> buttons() const { return buttons_; }

private:
    Content content_;
    QList<sheet_parts::CtaButton*> buttons_;
};
