#pragma once
#include "app/core/app_export.h"
#include <QWidget>
#include <functional>

#include "app/models/json_kit.h"
#include "app/widgets/smart_content/content_env.h"

// One question as the renderer gallery shows it.
struct APP_EXPORT RendererSample {
    QString title;
    QString stem;
    QStringList options;
    QList<Json> questionTables;
    // The question's pictures, drawn under its stem as the players draw them.
    QStringList images;
};

// The renderer gallery of the debug tools: every sample question (the question bank's and a set
// of hard cases) drawn through the stem and option renderer, in a light and a dark panel side by
// side.
class APP_EXPORT RendererGalleryPage : public QWidget {
    Q_OBJECT
public:
    RendererGalleryPage(QList<RendererSample> samples, ContentEnv env, std::function<void()> onBack = {}, QWidget* parent = nullptr);

    // The hard cases: nested and wide tables, images in options, marker levels, clinical "<"
    // and ">", right-to-left text and emoji, hostile markup, inline marks.
    static QList<RendererSample> hardCases();
    // Samples from a question list (the question bank's JSON form); "{{origin}}" in image
    // addresses becomes `origin`.
    static QList<RendererSample> fromQuestions(const Json& questions, const QString& origin);

    QWidget* lightPanel() const { return light_; }
    QWidget* darkPanel() const { return dark_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildPanel(bool dark);

    QList<RendererSample> samples_;
    ContentEnv env_;
    QWidget* light_ = nullptr;
    QWidget* dark_ = nullptr;
};
