#pragma once
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/helpers/app_tokens.h"
#include "app/widgets/tappable.h"

class KitText;
class QVBoxLayout;

// Small views the custom-test screens share.
namespace custom_view_parts {

using Role = std::function<TextStyle(const QObject*)>;
Role titleRole();
Role bodyRole();
Role captionRole();
Role boldRole(double size);

KitText* text(const QString& value, Role role, QWidget* parent);
// A centred spinner above "Getting everything ready for you... Just a moment!" (or `line`).
QWidget* loadingView(QWidget* parent, const QString& line = QString());
// A centred message (the no-content line of a step).
QWidget* messageView(const QString& message, QWidget* parent);

// A card of a builder step or of the list: a tile, the name and a count line; a picked card has
// an accent border and a close badge. The whole card is one button.
class PickCard : public Tappable {
    Q_OBJECT
public:
    PickCard(QString title, QString line, QString third, bool picked, std::function<void()> onTap, QWidget* parent = nullptr);
    bool picked() const { return picked_; }
    QString title() const { return title_; }
    QString line() const { return line_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {120, 72}; }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_, line_, third_;
    bool picked_;
    std::function<void()> onTap_;
};

// A small round icon button (trash, close, back).
class RoundIconButton : public Tappable {
    Q_OBJECT
public:
    RoundIconButton(QString icon, QString name, std::function<void()> onTap, QWidget* parent = nullptr, int size = 36);
    QSize sizeHint() const override { return {size_, size_}; }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_;
    std::function<void()> onTap_;
    int size_;
};

// The select-all pill: "Select All" with a check icon, or "Deselect" filled in the danger colour.
class SelectAllPill : public Tappable {
    Q_OBJECT
public:
    SelectAllPill(std::function<void()> onTap, QWidget* parent = nullptr);
    void setOn(bool on);
    bool isOn() const { return on_; }
    QString label() const { return on_ ? QStringLiteral("Deselect") : QStringLiteral("Select All"); }
    QSize sizeHint() const override { return {126, 34}; }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onTap_;
    bool on_ = false;
};

// Lays cards out three to a row, each row as high as its tallest card.
QWidget* cardGrid(const QList<QWidget*>& cards, QWidget* parent, int columns = 3);

// A card: the surface colour with a faint border and rounded corners behind its children.
class CardBox : public QWidget {
    Q_OBJECT
public:
    explicit CardBox(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Paints the page colour behind a screen.
class CustomPage : public QWidget {
    Q_OBJECT
public:
    explicit CustomPage(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace custom_view_parts
