#pragma once
#include "app/core/app_export.h"
#include <QWidget>

class KitText;

// A small muted icon and a progress count in tabular figures ("3 / 12"), or "—" when there is
// nothing to count. The done count shows as given, even above the total.
class APP_EXPORT CountGlyph : public QWidget {
    Q_OBJECT
public:
    CountGlyph(const QString& icon, int done, int total, QWidget* parent = nullptr);
    static QString countText(int done, int total);
    QString text() const;

private:
    KitText* text_;
};
