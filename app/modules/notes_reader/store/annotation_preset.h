#pragma once
#include <QColor>
#include <QList>
#include <QString>

// The six preset tags a highlight can carry, in the order of the chips.
struct AnnotationPreset {
    QString id;
    QString label;
    QString emoji;
    QColor color;

    static const QList<AnnotationPreset>& all();
    // The preset whose id equals `tag` exactly; null when none does.
    static const AnnotationPreset* forTag(const QString& tag);
};
