#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QImage>
#include <functional>

#include "app/widgets/tappable.h"

// A square control drawn from one of the app's shipped pictures (an SVG or PNG asset), optionally
// on a small translucent rounded square and tinted (the quiz's back arrow is white in the dark
// skin). Being a Tappable it takes the focus by Tab and presses by Enter and Space.
class APP_EXPORT AssetImageButton : public Tappable {
    Q_OBJECT
public:
    struct Look {
        QString assetPath;               // "assets/image/…"
        int side = 40;                   // the control's square
        int imageWidth = 22;             // the picture's width inside it (height follows)
        QColor backdrop;                 // invalid: none
        std::function<QColor(const QObject*)> tint;  // empty or invalid colour: as drawn
        QColor edge;                     // the square's 1-wide outline; invalid: none
    };
    AssetImageButton(Look look, std::function<void()> onTap, QWidget* parent = nullptr);

    // Whether the picture was found among the shipped assets.
    bool hasPicture() const { return !picture_.isNull(); }
    // The asset path it draws ("assets/image/…").
    QString assetPath() const { return look_.assetPath; }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
    QImage picture_;
    std::function<void()> onTap_;
};
