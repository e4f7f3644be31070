#pragma once
#include "app/core/app_export.h"
#include <QWidget>

class QTimer;
class QVariantAnimation;
class KitText;

// The branded side panel beside the sign-in, code and registration forms in their wide layout:
// the logo and product name, the host's tagline and eyebrow label, and the platform's twelve
// features shown four at a time, moving on every 5 seconds with a fade.
class APP_EXPORT AuthBrandPanel : public QWidget {
    Q_OBJECT
public:
    struct Feature {
        QString icon;
        QString title;
        QString subtitle;
    };
    static const QList<Feature>& features();
    static constexpr int kPerPage = 4;
    static constexpr int kRotateMs = 5000;
    static constexpr int kFadeMs = 650;

    AuthBrandPanel(QString eyebrow, QString tagline, QWidget* parent = nullptr);

    // Index of the first visible feature (0, 4 or 8).
    int start() const { return start_; }
    QStringList visibleTitles() const;
    // Moves on to the next four features (what the timer does, after the fade out).
    void rotate();
    // Whether the logo shows the shipped app icon (else the pen on the brand gradient).
    // The page dots' widths as drawn now: the active pill 20, the others 6, in between while it moves.
    QList<double> dotWidths() const;
    bool logoDrawsAppIcon() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showSlice();
    void setListOpacity(double opacity);
    QTimer* timer_;
    QVariantAnimation* fade_;
    QWidget* list_ = nullptr;
    QList<KitText*> titles_;
    QList<KitText*> subtitles_;
    QList<QWidget*> icons_;
    QWidget* dots_ = nullptr;
    QWidget* mark_ = nullptr;
    int start_ = 0;
};
