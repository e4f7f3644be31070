#pragma once
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/helpers/app_tokens.h"
#include "app/widgets/tappable.h"

class KitText;
class QVBoxLayout;
class QVariantAnimation;
class SmartAssetImage;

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
    // The tile's picture (the settings illustration, white in the dark theme).
    SmartAssetImage* picture() const { return picture_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {120, 72}; }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRectF tileRect() const;
    void placePicture();

    QString title_, line_, third_;
    bool picked_;
    std::function<void()> onTap_;
    SmartAssetImage* picture_ = nullptr;
};

// A narrow column at the left of an attempt with the button that opens the palette panel.
QWidget* palletRail(std::function<void()> onOpen, QWidget* parent);

// A coloured circle with a white icon (the marks of the practice summary).
class StatusMark : public QWidget {
    Q_OBJECT
public:
    StatusMark(QString icon, QColor (*colour)(const QObject*), QWidget* parent = nullptr);
    QSize sizeHint() const override { return {24, 24}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_;
    QColor (*colour_)(const QObject*);
};

// A small round icon button (trash, close, back); greyed while disabled.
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

// The select-all pill: "Select All" with a check icon on the surface with an accent outline, or
// "Deselect" with a close icon filled in the danger colour; the change of look blends over 200 ms,
// easing in and out.
class SelectAllPill : public Tappable {
    Q_OBJECT
public:
    static constexpr int kLookMs = 200;
    SelectAllPill(std::function<void()> onTap, QWidget* parent = nullptr);
    void setOn(bool on);
    bool isOn() const { return on_; }
    // How far the look has gone towards "Deselect" (0 … 1).
    double lookProgress() const { return progress_; }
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
    double progress_ = 0;
    QVariantAnimation* look_ = nullptr;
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
