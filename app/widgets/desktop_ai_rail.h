#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class KitIconView;
class QVBoxLayout;
class QVariantAnimation;

// One tool of the rail: the button's label, subtitle (may be empty) and icon name; the panel
// that unfolds under it (optional, built from the context when it opens); and what a tap does
// (called on every tap, also for a tool with a panel).
struct APP_EXPORT DesktopAIRailAction {
    QString label;
    QString subtitle;
    QString icon;
    std::function<QWidget*(QWidget* context)> panelBuilder;
    std::function<void()> onTap;
};

namespace desktop_ai_rail {

// A tool's button: a card with an icon tile, the label and subtitle and a trailing chevron
// (tools with a panel) or arrow; a click or Enter/Space on its top row folds the panel.
class APP_EXPORT RailButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPanelMs = 220;
    explicit RailButton(DesktopAIRailAction action, QWidget* parent = nullptr);

    bool expanded() const { return expanded_; }
    bool hasPanel() const { return bool(action_.panelBuilder); }
    QWidget* panel() const { return panel_; }
    QWidget* topRow() const { return top_; }
    QString trailingIcon() const;
    // What a tap on the top row does.
    void tap();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openPanel();
    void closePanel();

    DesktopAIRailAction action_;
    QWidget* top_;
    QWidget* panelArea_;
    QVBoxLayout* panelLayout_;
    QWidget* panel_ = nullptr;
    KitIconView* trailing_;
    QVariantAnimation* fold_;
    bool expanded_ = false;
    bool hovered_ = false;
};

}  // namespace desktop_ai_rail

// The side pane of the reading screens: a header with the sparkle and the title, then the
// tools' buttons in order and the host's footer below them, all scrolling together.
class APP_EXPORT DesktopAIRail : public QWidget {
    Q_OBJECT
public:
    DesktopAIRail(QString title, QList<DesktopAIRailAction> actions, QWidget* footer = nullptr,
                  QWidget* parent = nullptr);

    QString title() const { return title_; }
    QList<desktop_ai_rail::RailButton*> buttons() const { return buttons_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    QList<desktop_ai_rail::RailButton*> buttons_;
};
