#pragma once
#include <QCoroTask>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>

// A generated PDF (the analysis or the AI revision sheet) in the app: the title and a share
// action in the bar, the document in the host's PDF view (pages in one vertical scroll). The
// file sits in the app's private folder and is deleted when the viewer closes; "Save a copy"
// puts a copy where the student chooses.
class AnalysisPdfViewerScreen : public QWidget {
    Q_OBJECT
public:
    // Makes the embedded view for a file; the default asks the running engine for the host's
    // "pelskora/pdf_view" platform view (null when there is none).
    using ViewFactory = std::function<QWidget*(const QVariantMap& params, QWidget* parent)>;
    static void setViewFactory(ViewFactory factory);

    // Where "Save a copy" writes: given the suggested file name, the chosen path (empty:
    // cancelled). The default asks with the system's save dialog.
    using SaveDestination = std::function<QCoro::Task<QString>(QWidget* context, QString suggestedName)>;
    static void setSaveDestination(SaveDestination chooser);

    // `saveName` empty: no "Save a copy" action.
    AnalysisPdfViewerScreen(QString path, QString title, QString saveName = {}, QWidget* parent = nullptr);
    ~AnalysisPdfViewerScreen() override;

    QString path() const { return path_; }
    // The embedded view, or null when the host offers none (a plain note shows instead).
    QWidget* documentView() const { return view_; }

    // Opens the viewer as a page over `context`.
    static void open(QWidget* context, const QString& path, const QString& title, const QString& saveName = {});

    // Copies the file where the student chooses; says whether it was saved.
    QCoro::Task<void> saveCopy();

private:
    QCoro::Task<void> share();

    QString path_;
    QString title_;
    QString saveName_;
    QWidget* view_ = nullptr;
    bool saving_ = false;
};
