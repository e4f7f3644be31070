#pragma once
#include "app/core/app_export.h"
#include <QWidget>

#include "app/widgets/tappable.h"

// A card whose header folds its content in and out and remembers, per section id, whether the
// student left it open ("eb_collapsible:<id>" in the preferences). Until the saved state has
// been read the body stays hidden, even for a section that starts open; then the saved value,
// or `initiallyExpanded` when none is saved, decides. Each toggle is saved at once.
class APP_EXPORT CollapsibleSection : public QWidget {
    Q_OBJECT
public:
    struct Config {
        QString sectionId;
        QString title;
        QString subtitle;
        QString icon;
        bool initiallyExpanded = false;
    };
    // Takes `child` as the folded content.
    CollapsibleSection(Config config, QWidget* child, QWidget* parent = nullptr);

    static QString prefsKey(const QString& sectionId);

    bool expanded() const { return expanded_; }
    bool hydrated() const { return hydrated_; }
    QAbstractButton* header() const { return header_; }
    // What a press on the header does: a selection tick, flip, save.
    void toggle();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void hydrate();
    void applyState();

    Config config_;
    QAbstractButton* header_;
    QWidget* divider_;
    QWidget* child_;
    bool expanded_ = false;
    bool hydrated_ = false;
};
