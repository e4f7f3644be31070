#pragma once
#include "app/core/app_export.h"
#include <QImage>
#include <QString>
#include <QWidget>

// A shipped picture ("assets/image/…") `side` square, tinted in `tint` as it paints (so a theme
// change shows at once); the Material icon `fallback` stands in where it is not shipped.
class APP_EXPORT AssetIcon : public QWidget {
    Q_OBJECT
public:
    using ColorFor = QColor (*)(const QObject*);
    AssetIcon(QString asset, QString fallback, int side, ColorFor tint, QWidget* parent = nullptr);
    QString asset() const { return asset_; }
    QString fallback() const { return fallback_; }
    // Whether the shipped picture was found (else the fallback icon is drawn).
    bool shipped() const { return !picture_.isNull(); }
    // Draws the picture centred on a rounded `tileSide` square in `fill`.
    void setTile(ColorFor fill, int tileSide);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString asset_, fallback_;
    ColorFor tint_;
    ColorFor tile_ = nullptr;
    int side_;
    QImage picture_;
};
