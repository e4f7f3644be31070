#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

// Draws the debug aids over the app while the controller's switch is on: a route strip along
// the bottom edge (clicks pass through), a bug bubble, and the panel with facts about the
// screen on top and its actions. Off, it shows its child alone.
class APP_EXPORT DebugOverlay : public QWidget {
    Q_OBJECT
public:
    explicit DebugOverlay(QWidget* child, QWidget* parent = nullptr);

    QWidget* child() const { return child_; }
    bool panelOpen() const { return panelOpen_; }
    void setPanelOpen(bool open);
    // The strip's text: "📄 <screen class> · 🔗 <route>".
    QString stripText() const;
    // The panel's value rows, label → value, in display order.
    QList<QPair<QString, QString>> panelRows() const;

    // What "Report bug" and "Copy debug info" do (the bug-report service installs them). Without
    // a copy handler the panel's facts are copied; without a report handler the button is off.
    using ReportHandler = std::function<void(QWidget* capture, QString screenClass, QString filePath, QString route)>;
    static void setReportHandler(ReportHandler handler);
    static void setCopyHandler(std::function<void(QWidget* context)> handler);
    // Opens the design gallery (set by the root).
    static void setGalleryOpener(std::function<void(QWidget* context)> opener);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onControllerChanged();
    void rebuild();
    void layoutChrome();
    void buildPanel();
    QCoro::Task<void> turnOff();
    QString screenClass() const;
    QString filePath() const;

    QWidget* child_;
    QWidget* strip_ = nullptr;
    QLabel* stripLabel_ = nullptr;
    QPushButton* bubble_ = nullptr;
    QWidget* panel_ = nullptr;
    QList<QLabel*> valueLabels_;
    QPushButton* reportButton_ = nullptr;
    QTimer* tick_ = nullptr;
    QDateTime now_;
    bool panelOpen_ = false;
    bool rebuildQueued_ = false;
};
