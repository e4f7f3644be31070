#pragma once
#include "app/widgets/custom_button.h"
#include <QPointer>
#include <QWidget>

class DuzeriStore;
namespace sheet_parts {
class NoteField;
}
class QHBoxLayout;
class QVBoxLayout;

// The start page of one of the tutor's special modes: a mnemonic or a diagram answers in place;
// a role-play, an OSCE viva or a deep dive opens a prepared chat in place of this page.
class DuzeriModeStartScreen : public QWidget {
    Q_OBJECT
public:
    struct Mode {
        QString description, hint, button;
    };
    // The texts of a mode; empty texts and "Start" for an unknown one.
    static Mode modeFor(const QString& id);

    DuzeriModeStartScreen(QString modeId, QString label, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The start button: the sparkle and the mode's label, or a white ring and "Working…".
    CustomButton::Props buttonLook(bool busy, CustomButton::Props props) const;
    void start();
    void refreshChoices();
    void showResult(const QString& text, const QString& mermaid);
    void setBusy(bool busy);

    QString modeId_;
    QString role_ = QStringLiteral("patient");
    QString difficulty_ = QStringLiteral("standard");
    bool busy_ = false;
    QWidget* content_ = nullptr;
    QHBoxLayout* roles_ = nullptr;
    QHBoxLayout* difficulties_ = nullptr;
    sheet_parts::NoteField* input_ = nullptr;
    CustomButton* button_ = nullptr;
    QVBoxLayout* result_ = nullptr;
};
