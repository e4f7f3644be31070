#pragma once
#include <QPointer>
#include <QWidget>
#include <optional>

class CustomButton;
class KitSpinner;
class KitText;
class QHBoxLayout;

namespace engine {
class EventChannel;
}

// One mermaid diagram: drawn by the shipped mermaid in the host's web view (strict security, no
// navigation, no new windows), sized to the height the page reports; a header switches between
// diagram and source, opens it on a page of its own and copies the source. Without a web view or
// the shipped script it shows the source.
class DuzeriMermaidView : public QWidget {
    Q_OBJECT
public:
    DuzeriMermaidView(QString source, int heightLimit, QWidget* parent = nullptr);
    ~DuzeriMermaidView() override;

    void setSource(const QString& source);
    const QString& source() const { return source_; }
    bool isShowingSource() const { return showingSource_; }
    bool isUnavailable() const { return unavailable_; }
    bool isRendered() const { return rendered_; }
    int diagramHeight() const { return height_; }
    const std::optional<QString>& error() const { return error_; }

    // Applies one message of the page ({"type":"h","value":n} or {"type":"err","value":text}).
    void onPageMessage(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void start();
    void load();
    void refresh();
    void openFullPage();

    QString source_;
    int heightLimit_;
    int height_ = 220;
    bool rendered_ = false;
    bool showingSource_ = false;
    bool unavailable_ = false;
    bool started_ = false;
    std::optional<QString> error_;
    qint64 viewId_;
    QPointer<QWidget> web_;
    engine::EventChannel* events_ = nullptr;
    KitText* label_ = nullptr;
    CustomButton* toggle_ = nullptr;
    CustomButton* open_ = nullptr;
    QWidget* diagram_ = nullptr;
    QWidget* busy_ = nullptr;
    QWidget* sourceBox_ = nullptr;
    KitText* warning_ = nullptr;
    KitText* code_ = nullptr;
};
