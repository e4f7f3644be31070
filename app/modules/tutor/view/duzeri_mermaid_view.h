#pragma once
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>

class CustomButton;
class KitSpinner;
class KitText;
class QHBoxLayout;
class QLabel;
class QTimer;

namespace engine {
class EventChannel;
}

// One mermaid diagram: drawn by the shipped mermaid in the host's web view (strict security, no
// navigation, no new windows), sized to the height the page reports; a header switches between
// diagram and source, opens it on a page of its own and copies the source. Without a web view or
// the shipped script, or when the page cannot draw (it fails to load, or never reports), it shows
// the source.
class DuzeriMermaidView : public QWidget {
    Q_OBJECT
public:
    // What a test may replace: the web view's maker and how long a loaded page may stay silent.
    struct Options {
        std::function<QWidget*(const QVariantMap&, QWidget*)> viewFactory;
        int reportTimeoutMs = 15'000;
    };

    DuzeriMermaidView(QString source, int heightLimit, QWidget* parent = nullptr)
        : DuzeriMermaidView(std::move(source), heightLimit, Options{}, parent) {}
    DuzeriMermaidView(QString source, int heightLimit, Options options, QWidget* parent = nullptr);
    ~DuzeriMermaidView() override;

    void setSource(const QString& source);
    const QString& source() const { return source_; }
    bool isShowingSource() const { return showingSource_; }
    bool isUnavailable() const { return unavailable_; }
    bool isRendered() const { return rendered_; }
    int diagramHeight() const { return height_; }
    // The diagram area's height: the reported height, at least 120 and at most the limit.
    int diagramAreaHeight() const;
    // The header's label ("diagram", "mermaid (source)", "mermaid (source only)").
    QString headerLabel() const;
    const std::optional<QString>& error() const { return error_; }

    // Applies one message of the page ({"type":"h","value":n} or {"type":"err","value":text}).
    void onPageMessage(const QString& text);

    // The diagram's web view, while there is one.
    QWidget* webView() const { return web_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Keeps the selectable source in the theme's colours and the text scale.
    void changeEvent(QEvent* event) override;
    // Keeps the web view over the whole diagram area as the area grows or shrinks.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void start();
    void load();
    void refresh();
    void openFullPage();
    void giveUpOnThePage();
    void styleSource();
    // The code box's fill, which the page shows where the diagram leaves it empty.
    QColor boxColor() const;

    QString source_;
    int heightLimit_;
    int height_ = 220;
    bool rendered_ = false;
    bool showingSource_ = false;
    bool unavailable_ = false;
    bool started_ = false;
    std::optional<QString> error_;
    Options options_;
    qint64 viewId_;
    QTimer* silence_ = nullptr;
    QPointer<QWidget> web_;
    engine::EventChannel* events_ = nullptr;
    KitText* label_ = nullptr;
    CustomButton* toggle_ = nullptr;
    CustomButton* open_ = nullptr;
    QWidget* diagram_ = nullptr;
    QWidget* busy_ = nullptr;
    QWidget* sourceBox_ = nullptr;
    KitText* warning_ = nullptr;
    QLabel* code_ = nullptr;
};
