#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QWidget>
#include <optional>

// The help sheet "How annotations work": the tools, the six purpose colours, how ink is drawn,
// the text highlighter and the gestures worth knowing, in five titled sections, then "Got it".
class APP_EXPORT AnnotationLegendSheet : public QWidget {
    Q_OBJECT
public:
    struct Row {
        QString icon;
        QString title;
        QString description;
        std::optional<quint32> tint;  // none: the accent colour
    };
    struct Section {
        QString header;
        QList<Row> rows;
    };
    // The five sections in their order.
    static QList<Section> sections();

    explicit AnnotationLegendSheet(QWidget* parent = nullptr);
    // Opens the sheet over `context` and returns at once.
    static void open(QWidget* context);
};
