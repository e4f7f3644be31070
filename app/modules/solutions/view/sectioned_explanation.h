#pragma once
#include <QWidget>

#include "app/modules/solutions/store/explanation_sections.h"
#include "app/widgets/smart_content/content_env.h"

// A long explanation as a column of colour-coded blocks (pearls, warnings, mnemonics, sources …)
// with plain text left plain. Text without any marker is drawn whole, its headings included.
class SectionedExplanation : public QWidget {
    Q_OBJECT
public:
    SectionedExplanation(const QString& text, double fontSize, ContentEnv env, QWidget* parent = nullptr);
    // The kinds of the blocks drawn, in order (empty for blank text).
    QList<SectionKind> blockKinds() const { return kinds_; }

private:
    QList<SectionKind> kinds_;
};
